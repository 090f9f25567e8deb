#pragma once

class Catalogue;

namespace about {

// Connects the main window's commands of this part to their windows.
void attachCommands(Catalogue *main);

} // namespace about
