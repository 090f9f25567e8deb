#include "about/desktop.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace about {

namespace {
UrlOpener urlOpener;
ProgramStarter programStarter;
} // namespace

bool openWithDesktop(const QUrl &url)
{
    if (urlOpener)
        return urlOpener(url);
    return QDesktopServices::openUrl(url);
}

bool startProgram(const QString &program)
{
    if (programStarter)
        return programStarter(program);
    return QProcess::startDetached(program, {});
}

QString findSystemInfoTool()
{
#if defined(Q_OS_WIN)
    const char *const candidates[] = {"msinfo32"};
#else
    // Programs that show the hardware and the system, before the general system monitors.
    const char *const candidates[] = {"hardinfo2",
                                      "hardinfo",
                                      "kinfocenter",
                                      "gnome-system-monitor",
                                      "plasma-systemmonitor",
                                      "ksysguard",
                                      "mate-system-monitor",
                                      "xfce4-taskmanager",
                                      "lxtask"};
#endif
    for (const char *name : candidates) {
        const QString path = QStandardPaths::findExecutable(QLatin1String(name));
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

void setUrlOpener(UrlOpener opener)
{
    urlOpener = std::move(opener);
}

void setProgramStarter(ProgramStarter starter)
{
    programStarter = std::move(starter);
}

} // namespace about
