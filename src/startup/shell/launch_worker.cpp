// The worker never touches a window: it posts to the splash window status texts, the word to hide
// once the application's window shows (ShowWindowAsync), and one second after it is done, WM_QUIT.
#include "launch_worker.h"

#include "../../launch/core/command_string.h"
#include "../../launch/core/launch_log.h"
#include "../../launch/shell/path_exists.h"
#include "../../launch/shell/post_status.h"
#include "../../launch/core/selection_order.h"
#include "../../launch/shell/windows_platform.h"
#include "../../ui/shell/error_message.h"
#include "../core/launcher_state.h"

namespace {

const char fallbackPage[] = "start\\launcher.html";

void reportMissingArchive() {
    CommandString message;
    message.appendText(launcherState.exeDirectory).appendText("quarvel.jar");
    message.appendText(" does not exist.");
    logArchiveMissing(message.textOrEmpty());
    showLauncherError(message.textOrEmpty());
}

void openFallbackPage() {
    logNothingStarted(fallbackPage);
    postStatus(fallbackPage);
    const HINSTANCE opened =
        ShellExecuteA(nullptr, "open", fallbackPage, nullptr, launcherState.exeDirectory, SW_HIDE);
    const INT_PTR result = reinterpret_cast<INT_PTR>(opened);
    logPageOpened(result > 32, result);
    if (result > 32) return;
    CommandString message;
    message.appendText("File open error\n").appendText(launcherState.exeDirectory);
    message.appendText(fallbackPage).appendText("\nPlease try to open this file manually.");
    showLauncherError(message.textOrEmpty());
}

}  // namespace

DWORD WINAPI launchWorker(void*) {
    if (!pathExists("quarvel.jar", 0)) {
        reportMissingArchive();
    } else if (!chooseAndLaunch(windowsPlatform)) {
        openFallbackPage();
    }
    // The launcher ends one second after it is done. The splash window gives way as soon as the
    // application's window is visible, looked at every 10 ms; where nothing started, it keeps the
    // page's name until the end.
    const DWORD done = GetTickCount();
    HWND shown = launcherState.applicationWindow;
    do {
        if (shown != nullptr && IsWindowVisible(shown)) {
            ShowWindowAsync(launcherState.splashWindow, SW_HIDE);
            shown = nullptr;
        }
        Sleep(10);
    } while (GetTickCount() - done < 1000);
    PostMessageA(launcherState.splashWindow, WM_QUIT, 0, 0);
    return 0;
}
