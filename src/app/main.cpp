#include "console.h"
#include "lang/texts.h"
#include "lang/uilocale.h"
#include "main/commandline.h"
#include "main/frmmain.h"
#include "store/apppaths.h"
#include "store/heap.h"
#include "ui/messages.h"
#include "ui/termination.h"
#include "ui/twips.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>

namespace {

// Qt aborts with a long message when there is no display; say it plainly instead.
bool displayAvailable()
{
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    return !qEnvironmentVariableIsEmpty("DISPLAY")
           || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
           || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#else
    return true;
#endif
}

} // namespace

int main(int argc, char *argv[])
{
    // The layout and the language file decide what --help prints.
    const AppPaths paths = AppPaths::locate(console::programFile(argc, argv));
    if (QFileInfo::exists(paths.langPath()))
        texts::setLanguageFile(paths.langPath());

    const commandline::Request early =
        commandline::parse(console::arguments(argc, argv), paths.programName);
    if (early.kind == commandline::Request::Help || early.kind == commandline::Request::Version) {
        console::print(stdout, early.output);
        return 0;
    }
    if (!displayAvailable()) {
        console::print(stderr, texts::text(texts::NoDisplay).arg(paths.programName) + u'\n');
        return 1;
    }

    // Process-wide, before anything is loaded: a category's bytes go back to the system.
    heap::keepLargeBlocksSeparate();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mediorka"));
    QApplication::setDesktopFileName(QStringLiteral("example.mediorka.Mediorka"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/mediorka.png")));
    twips::calibrate(QApplication::font());
    uilocale::apply();
    // From the start: a request to end that comes while the folder is being opened is
    // answered once the window runs.
    closeWindowsOnTermination();

    // Qt has taken its own options (-style, -platform ...) out; what is left is ours.
    const commandline::Request request =
        commandline::parse(QApplication::arguments().mid(1), paths.programName);
    if (request.kind == commandline::Request::Error) {
        console::print(stderr, request.output);
        return 2;
    }

    if (!request.folderProblem.isEmpty())
        ui::message(nullptr, request.folderProblem, ui::Icon::Warning);

    QString failedPath;
    QString reason;
    if (!paths.prepareUserFolders(&failedPath, &reason)) {
        ui::message(nullptr,
                    texts::lines({texts::text(texts::UserFolderFailed).arg(failedPath), reason}),
                    ui::Icon::Warning);
    }

    frmMain window(paths);
    window.startUp(request.folder);
    window.show();
    return QApplication::exec();
}
