#pragma once

class frmMain;

namespace lending {

// Connects the main window's commands of this part to their windows.
void attachCommands(frmMain *window);

} // namespace lending
