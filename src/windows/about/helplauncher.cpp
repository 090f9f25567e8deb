/*
 * Opens the help files for the current language with the desktop, and tells the user by message
 * when none exist or when any fails to open.
 */
#include "about/helplauncher.h"

#include "about/desktop.h"
#include "about/helpfiles.h"
#include "lang/texts.h"
#include "store/apppaths.h"
#include "ui/messages.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace about {

void openHelp(QWidget *parent, const AppPaths &paths, const QString &firstLine)
{
    const QStringList files = helpFilePaths(paths, texts::text(texts::LanguageLocale));
    const auto present = [](const QString &path) { return QFileInfo(path).isFile(); };
    // Only when no file exists is the missing-help text shown; when some exist, the absent ones
    // are skipped.
    if (std::none_of(files.cbegin(), files.cend(), present)) {
        ui::message(parent, missingHelpText(firstLine, files), ui::Icon::None);
        return;
    }
    // Help always answers: a file that no program opened is named, to be opened by hand.
    const QPointer<QWidget> owner = parent;
    // QPointer is used because failedLater may run after parent is gone.
    const auto tell = [owner](const QStringList &notOpened) {
        QStringList lines{texts::text(texts::HelpNotOpened)};
        for (const QString &path : notOpened)
            lines << QDir::toNativeSeparators(path);
        ui::message(owner, texts::lines(lines), ui::Icon::Warning);
    };
    QStringList notOpened;
    for (const QString &path : files) {
        // Failures known at once are gathered into one message; a later failure gets a message of
        // its own.
        if (present(path) && !openFileWithDesktop(path, [tell, path] { tell({path}); }))
            notOpened << path;
    }
    if (!notOpened.isEmpty())
        tell(notOpened);
}

} // namespace about
