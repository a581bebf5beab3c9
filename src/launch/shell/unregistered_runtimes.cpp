// The folder search's view of the file system: environment variables read whole and made ANSI
// paths, folders listed by their entries' wide names (with the short name beside each) made ANSI
// exactly, and at most the start of a file read, never through a link named like it. Where others
// may write, what is checked is held open until its runtime has started.
#include "unregistered_runtimes.h"

#include <windows.h>
#include <string.h>

#include "../../startup/shell/ansi_path.h"
#include "../../startup/shell/launcher_user.h"
#include "../../startup/shell/system_function.h"
#include "child_process.h"
#include "../core/runtime_places.h"
#include "../core/object_rights.h"

namespace {

void listFolder(const char* folder, FolderVisit visit, void* context) {
    wchar_t pattern[MAX_PATH];
    const int length = MultiByteToWideChar(CP_ACP, 0, folder, -1, pattern, MAX_PATH - 2);
    if (length == 0) return;
    memcpy(pattern + length - 1, L"\\*", sizeof L"\\*");
    WIN32_FIND_DATAW found;
    const HANDLE listing = FindFirstFileW(pattern, &found);
    if (listing == INVALID_HANDLE_VALUE) return;
    char name[pathBytes], shortName[3 * 14];
    do {
        // The empty text for a name that has no exact ANSI form.
        if (!exactAnsi(found.cFileName, name, sizeof name)) name[0] = '\0';
        if (!exactAnsi(found.cAlternateFileName, shortName, sizeof shortName)) shortName[0] = '\0';
    } while (visit(context, name, shortName, found.dwFileAttributes) &&
             FindNextFileW(listing, &found));
    FindClose(listing);
}

bool isFile(const char* path) {
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// A symbolic link or a mount point named like the file is not followed, and only a disk file is
// read (a pipe could keep the search waiting); a file with another reparse point (deduplicated on
// a server, a cloud placeholder) is read as any other. Only a file with a reparse point is looked
// up for its tag: the search for one costs far more than its attributes, and the folder search
// reads a release file for every home.
size_t readStart(const char* path, char* buffer, size_t capacity) {
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) return 0;
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        WIN32_FIND_DATAA found;
        const HANDLE search = FindFirstFileA(path, &found);
        if (search == INVALID_HANDLE_VALUE) return 0;
        FindClose(search);
        const DWORD tag = found.dwReserved0;  // the reparse point's tag
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
            (tag == IO_REPARSE_TAG_SYMLINK || tag == IO_REPARSE_TAG_MOUNT_POINT)) {
            return 0;
        }
    }
    const HANDLE opened =
        CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                    SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return 0;
    KernelHandle file(opened);
    if (GetFileType(file) != FILE_TYPE_DISK) return 0;
    DWORD read = 0;
    if (!ReadFile(file, buffer, static_cast<DWORD>(capacity), &read, nullptr)) return 0;
    return read;
}

// What the homes of shared places are held by, from their check until the next search: the
// runtime started from one is the one judged. A search holds at most a few objects for each of its
// at most 32 homes a place; past this many it takes no more.
HANDLE heldObjects[4096];
size_t heldCount;  // only the worker searches
const size_t heldLimit = sizeof heldObjects / sizeof *heldObjects;

// The last final path told while its object is held, and that object.
char toldPath[pathBytes];
HANDLE toldObject;

size_t held() {
    return heldCount;
}

void letGo(size_t keep) {
    toldPath[0] = '\0';
    while (heldCount > keep) CloseHandle(heldObjects[--heldCount]);
}

// Opens for its security descriptor and attributes alone, as a client that a named pipe's server
// may identify but not act as, and without sharing its deletion: while held it can be neither
// renamed nor deleted, nor, on NTFS, any folder above it. `follow` 0 follows a link at the name's
// last step. Past heldLimit objects nothing more is opened, so nothing more is taken.
HANDLE openHeld(const char* path, DWORD follow) {
    if (heldCount == heldLimit) return INVALID_HANDLE_VALUE;
    const HANDLE opened = CreateFileA(
        path, READ_CONTROL | FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
        OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION | follow,
        nullptr);
    if (opened != INVALID_HANDLE_VALUE) heldObjects[heldCount++] = opened;
    return opened;
}

// 1, which is no descriptor, where it cannot be opened or read. The final path just told is held
// already: its object is read, not opened again.
size_t hold(const char* path, uint8_t* descriptor) {
    HANDLE opened = toldObject;
    if (strcmp(path, toldPath) != 0) {
        opened = openHeld(path, FILE_FLAG_OPEN_REPARSE_POINT);
        if (opened == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? 0 : 1;
        }
    }
    DWORD length = 0;
    return GetKernelObjectSecurity(opened, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                                   descriptor, descriptorBytesLimit, &length) &&
                   length > 0
               ? length
               : 1;
}

// What `path` leads to stays held, so that the final path told stays true.
bool finalPath(const char* path, char* resolved) {
    const HANDLE opened = openHeld(path, 0);
    if (opened == INVALID_HANDLE_VALUE) return false;
    wchar_t wide[MAX_PATH + 8];
    const DWORD told = finalPathName(opened, wide, MAX_PATH + 8, 0);  // VOLUME_NAME_DOS
    // \\?\C:\... and \\?\UNC\server\share\..., as C:\... and \\server\share\...
    wchar_t* named = wide + 4;
    if (told <= 4 || told >= MAX_PATH + 8 || memcmp(wide, L"\\\\?\\", 8) != 0) return false;
    if (memcmp(named, L"UNC\\", 8) == 0) *(named += 2) = L'\\';
    if (!ansiPath(named, resolved)) return false;
    toldObject = opened;
    memcpy(toldPath, resolved, strlen(resolved) + 1);
    return true;
}

}  // namespace

const FolderAccess windowsFolders = {
    readAnsiVariable, listFolder, isFile, readStart, hold, held, letGo, finalPath, launcherUser};

void collectUnregisteredRuntimes(RuntimeList& list) {
    letGo(0);
    collectFolderRuntimes(windowsFolders, list);
}

void releaseHeldHomes() {
    letGo(0);
}
