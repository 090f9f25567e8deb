#include "console.h"
#include "exchange/batchimport.h"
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
#include <QCoreApplication>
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

    const QStringList arguments = console::arguments(argc, argv);
    const commandline::Request early = commandline::parse(arguments, paths.programName);
    if (early.kind == commandline::Request::Help || early.kind == commandline::Request::Version) {
        console::print(stdout, early.output);
        return 0;
    }
    // An import runs without a display: its usage errors are told here (a window's command line
    // is read again once Qt has taken its own options out).
    if (early.kind == commandline::Request::Error
        && arguments.contains(QLatin1String("--import"))) {
        console::print(stderr, early.output);
        return 2;
    }
    if (early.kind == commandline::Request::Import) {
        // No window: the same import as the dialog's, its answers given by the options.
        QCoreApplication core(argc, argv);
        const batchimport::Outcome outcome =
            batchimport::run({early.importFile, early.category, early.replaceUnstorable,
                              early.skipDuplicates, early.folder},
                             paths);
        console::print(outcome.exitCode == 0 ? stdout : stderr, outcome.said + u'\n');
        return outcome.exitCode;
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
