#pragma once

class frmMain;

namespace about {

// Connects the main window's commands of this part to their windows.
void attachCommands(frmMain *window);

} // namespace about
