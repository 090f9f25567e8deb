#pragma once

// Where the keyboard goes after a message box or a dialog: back to the window that had it, on
// the box that had it there (or the one the command put it into meanwhile). A window manager
// usually does this; without one (a kiosk, a plain X server) nothing would give the window the
// keyboard back, and every key after the first question would go nowhere.
namespace ui {

// Watches every modal window of the application from now on; calling it again changes nothing.
void returnFocusAfterModals();

} // namespace ui
