#include "launcher_user.h"

#include <windows.h>

#include <string.h>

#include "../../launch/shell/child_process.h"
#include "../../launch/core/object_rights.h"
#include "system_function.h"

size_t launcherUser(uint8_t* sid) {
    HANDLE token;
    if (!OpenProcessToken(thisProcess(), TOKEN_QUERY, &token)) return 0;
    KernelHandle owner(token);
    union {
        TOKEN_USER user;
        uint8_t room[sizeof(TOKEN_USER) + sidBytesLimit];
    } information;
    DWORD size = 0;
    if (!GetTokenInformation(token, TokenUser, &information, sizeof information, &size)) return 0;
    const uint8_t* told = static_cast<const uint8_t*>(information.user.User.Sid);
    const size_t length = sidLength(told, sidBytesLimit);
    memcpy(sid, told, length);
    return length;
}
