#include "folder_identity.h"

#include <windows.h>

#include <string.h>

#include "../../startup/shell/system_function.h"
#include "child_process.h"

bool identifyFolder(const char* path, FolderIdentity& identity) {
    // Opened for nothing but its attributes; a folder opens only with backup semantics.
    const HANDLE opened = CreateFileA(
        path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return false;
    KernelHandle folder(opened);
    // FILE_ID_INFO (Windows 8 and later): the 64-bit file index is not unique on ReFS.
    static const HandleInformationCall information =
        systemFunction<HandleInformationCall>(kernel32, "GetFileInformationByHandleEx");
    if (information != nullptr && information(folder, 18, &identity, sizeof identity)) return true;
    BY_HANDLE_FILE_INFORMATION told;
    if (!GetFileInformationByHandle(folder, &told)) return false;
    identity = {told.dwVolumeSerialNumber, {}};
    memcpy(identity.id, &told.nFileIndexHigh, 8);
    return true;
}
