#pragma once

#include <functional>

// When the session or a `kill` asks the program to end (SIGTERM, SIGHUP, SIGINT on POSIX; the end
// of the Windows session, or WM_CLOSE from `taskkill` while a modal window runs), its windows
// are closed as if the user closed them: pending edits are saved and the settings written,
// instead of the process vanishing with them. A modal window open at that moment (a dialog, a
// message box, a file chooser, a menu) is answered as Esc answers it first, and the windows are
// closed only once its event loop has returned, so that no window is deleted while its own
// loop is still running. Installing it a second time changes nothing.
// The system's side is in termination_posix.cpp and termination_win.cpp.
void closeWindowsOnTermination();

// What the system's request to end runs (closeWindowsOnTermination installs it): closes the
// windows as described above, then calls done. A request while one is still being answered is
// dropped.
void closeWindowsOnRequest(const std::function<void()> &done = {});
