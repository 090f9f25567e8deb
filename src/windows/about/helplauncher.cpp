#include "about/helplauncher.h"

#include "about/desktop.h"
#include "about/helpfiles.h"
#include "store/apppaths.h"
#include "ui/messages.h"

#include <QFileInfo>
#include <QUrl>

#include <algorithm>

namespace about {

void openHelp(QWidget *parent, const AppPaths &paths, const QString &firstLine)
{
    const QStringList files = helpFilePaths(paths);
    const auto present = [](const QString &path) { return QFileInfo(path).isFile(); };
    if (std::none_of(files.cbegin(), files.cend(), present)) {
        ui::message(parent, missingHelpText(firstLine, files), ui::Icon::None);
        return;
    }
    // A file the desktop cannot open (or one gone meanwhile) is passed over in silence.
    for (const QString &path : files) {
        if (present(path))
            openWithDesktop(QUrl::fromLocalFile(path));
    }
}

} // namespace about
