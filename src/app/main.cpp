#include "main/frmmain.h"
#include "store/apppaths.h"
#include "store/heap.h"
#include "ui/twips.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>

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
    if (!displayAvailable()) {
        std::fprintf(stderr,
                     "Mediorka needs a graphical display; none is available here. Start it with "
                     "a virtual one: xvfb-run -a %s\n",
                     argc > 0 ? argv[0] : "mediorka");
        return 1;
    }
    // Process-wide, before anything is loaded: a category's bytes go back to the system.
    heap::keepLargeBlocksSeparate();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mediorka"));
    twips::calibrate(QApplication::font());

    const QFileInfo program(QCoreApplication::applicationFilePath());
    const AppPaths paths{program.absolutePath(), program.completeBaseName()};
    frmMain window(paths);
    window.startUp();
    window.show();
    return QApplication::exec();
}
