#pragma once

#include <QString>

class QWidget;
struct AppPaths;

namespace about {

// "&Obsah...": opens every help file that is present, in order, with the desktop's program for
// it (the guide of the language file's language when there is one, see helpFilePaths); when none is
// there, tells the user where they are expected (firstLine heads that message). A file that no
// program opens is named in a message, to be opened by hand.
void openHelp(QWidget *parent, const AppPaths &paths, const QString &firstLine);

} // namespace about
