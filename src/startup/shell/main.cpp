// The launcher's entry: fix the surroundings, ask about installing, show the splash window, start
// the worker, then only dispatch messages until the worker (or the window's end) posts WM_QUIT.
//
// The process starts at launcherEntry rather than in the C runtime's start-up code: the launcher
// needs none of what that code sets up (argument vectors, global constructors, TLS callbacks), and
// leaving it out keeps the program small. msvcrt.dll initialises itself when it is loaded. No
// global of the launcher may therefore need a dynamic initializer: they are all constants or zero.
#include <windows.h>

#include "../../launch/core/launch_log.h"
#include "../../ui/shell/display_dpi.h"
#include "../../ui/shell/install_offer.h"
#include "../../ui/shell/splash_window.h"
#include "ansi_path.h"
#include "../core/command_line.h"
#include "launch_worker.h"
#include "../core/launcher_state.h"
#include "../core/letters.h"
#include "log_file.h"
#include "surroundings.h"
#include "system_function.h"

namespace {

typedef BOOL(WINAPI* SetDefaultDllDirectoriesCall)(DWORD directories);
typedef BOOL(WINAPI* SetDllDirectoryCall)(LPCSTR folder);

// A launcher run from a writable folder (an extracted disc image) would otherwise load any DLL
// planted beside it under the name of one that it loads later by name. Systems before Windows 7
// with KB2533623 lack the first call and systems before XP SP1 the second, so both are looked up.
void restrictDllSearch() {
    const DWORD searchSystem32 = 0x00000800;  // LOAD_LIBRARY_SEARCH_SYSTEM32
    const SetDefaultDllDirectoriesCall setDefault =
        systemFunction<SetDefaultDllDirectoriesCall>(kernel32, "SetDefaultDllDirectories");
    if (setDefault != nullptr) setDefault(searchSystem32);
    const SetDllDirectoryCall setDirectory =
        systemFunction<SetDllDirectoryCall>(kernel32, "SetDllDirectoryA");
    if (setDirectory != nullptr) setDirectory("");  // drops the current folder from the search
}

// The command line is read once, in UTF-16, in which every name reaches the launcher exactly. The
// -javahome folder is made ANSI as every other name is, exactly or in its short form: the ANSI
// command line has look-alikes where the code page lacks a letter (D:\Lodz for D:\Łódź), which
// could name another folder. Where it has neither form, a '?' stands for each letter the code page
// lacks, which names nothing. The application's arguments are no names the launcher knows of: they
// keep the form the ANSI command line gives them, the system's conversion, look-alikes and all.
void readCommandLine() {
    static char javaHome[pathBytes];  // zero: its last byte ends it whatever a conversion leaves
    const CommandLineParts<wchar_t> parts = splitCommandLine(commandLineTail(GetCommandLineW()));
    if (parts.javaHome != nullptr) {
        // The value ends for its conversion alone: the command line stays as the system keeps it.
        const wchar_t delimiter = *parts.javaHomeEnd;
        *parts.javaHomeEnd = 0;
        ansiPath(parts.javaHome, javaHome, pathBytes - 1);
        *parts.javaHomeEnd = delimiter;
        launcherState.javaHomeOverride = javaHome;
    }
    // Room for the longest command line there is, 32,767 units, in UTF-8.
    static char arguments[3 * 32768];
    if (parts.arguments != nullptr && WideCharToMultiByte(CP_ACP, 0, parts.arguments, -1, arguments,
                                                          sizeof arguments, nullptr, nullptr) > 0) {
        launcherState.appArguments = arguments;
    }
}

int launcherMain(HINSTANCE instance, int showCommand) {
    logReceivedCommandLine();
    readCommandLine();
    logParsedCommandLine(launcherState.javaHomeOverride, launcherState.appArguments);
    fixExeDirectory();
    findDocumentsFolder();
    if (!offerInstallation(instance)) return 0;

    registerSplashClass(instance);
    RECT workArea = {0, 0, 0, 0};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0);
    launcherState.workArea = {workArea.left, workArea.top, workArea.right, workArea.bottom};
    launcherState.systemDpi = systemDpi();
    HWND splash = createSplashWindow(instance);
    if (splash == nullptr) return 0;
    launcherState.splashWindow = splash;
    ShowWindow(splash, showCommand);
    UpdateWindow(splash);

    // Without a worker the splash window simply stays until it is closed. The systems of the 9x
    // line refuse a thread without a place for its identifier.
    DWORD workerId = 0;
    HANDLE worker = CreateThread(nullptr, 0, launchWorker, nullptr, 0, &workerId);
    if (worker != nullptr) CloseHandle(worker);

    MSG message;
    message.wParam = 0;
    // GetMessageA answers -1 on failure; only 0 means WM_QUIT, but looping on -1 would spin.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}

}  // namespace

// The kernel enters here with only 4-byte stack alignment on x86.
extern "C" __attribute__((force_align_arg_pointer)) void launcherEntry() {
    restrictDllSearch();
    readCodePages();
    openLogFile();
    STARTUPINFOA startup;
    GetStartupInfoA(&startup);
    const int showCommand =
        (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : SW_SHOWDEFAULT;
    const int exitCode = launcherMain(GetModuleHandleA(nullptr), showCommand);
    logExit(exitCode);
    closeLaunchLog();
    ExitProcess(static_cast<UINT>(exitCode));
}
