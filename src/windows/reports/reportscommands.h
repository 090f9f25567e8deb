#pragma once

class Catalogue;

namespace reports {

// Connects the main window's commands of this part to their windows.
void attachCommands(Catalogue *main);

} // namespace reports
