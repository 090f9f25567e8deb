#pragma once

// When the session or a `kill` asks the program to end (SIGTERM, SIGHUP, SIGINT), its windows
// are closed as if the user closed them: pending edits are saved and the settings written,
// instead of the process vanishing with them. A modal window open at that moment (a dialog, a
// message box, a file chooser, a menu) is answered as Esc answers it first, and the windows are
// closed only once its event loop has returned, so that no window is deleted while its own
// loop is still running. Installing it a second time changes nothing.
void closeWindowsOnTermination();
