/*
 * Opens URLs and files with the desktop, starts programs and looks for a system information tool.
 * setUrlOpener and setProgramStarter install functions that replace the system calls entirely
 * while they are set; an empty function brings the system calls back.
 */
#include "about/desktop.h"

#include <QCoreApplication>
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

bool openFileWithDesktop(const QString &path, std::function<void()> failedLater)
{
    // While an opener is set, failedLater is never called.
    if (urlOpener)
        return urlOpener(QUrl::fromLocalFile(path));
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // xdg-open is started here rather than left to QDesktopServices, which cannot hear that it
    // found no program for the file.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!opener.isEmpty()) {
        // The process is parented to the application so it outlives this call; it deletes itself
        // when it finishes or fails to start.
        auto *process = new QProcess(QCoreApplication::instance());
        process->setProgram(opener);
        process->setArguments({path});
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        // The child reads nothing from the program's input, and its output goes to the program's
        // own channels.
        process->setStandardInputFile(QProcess::nullDevice());
        QObject::connect(process, &QProcess::finished, process,
                         [process, failedLater](int exitCode, QProcess::ExitStatus status) {
                             // Only a normal exit with a nonzero code counts as failure; a crash
                             // just frees the process.
                             if (status == QProcess::NormalExit && exitCode != 0 && failedLater)
                                 failedLater();
                             process->deleteLater();
                         });
        QObject::connect(process, &QProcess::errorOccurred, process,
                         [process, failedLater](QProcess::ProcessError error) {
                             // Other errors are followed by finished, which handles them; a failed
                             // start never reaches finished.
                             if (error != QProcess::FailedToStart)
                                 return;
                             if (failedLater)
                                 failedLater();
                             process->deleteLater();
                         });
        process->start();
        // True means only that xdg-open is starting; any failure arrives later through
        // failedLater.
        return true;
    }
#else
    // Windows opens the file with the program it names for it, and says at once when none is.
    static_cast<void>(failedLater);
#endif
    // Also reached on Unix when xdg-open is not installed.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool startProgram(const QString &program)
{
    if (programStarter)
        return programStarter(program);
    // The program is started with no arguments and is not waited for.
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
    // The first candidate found on PATH wins, returned as an absolute path; if none is found, the
    // result is an empty string.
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
