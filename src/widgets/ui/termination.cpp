#include "ui/termination.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <limits>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The signal handler may only write to a file descriptor; the event loop reads it.
int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
}

// While a modal window was asked to close, the event loop level it ran at: the main windows
// are closed only below it, after its exec() has returned to the code that opened it.
int closedLoopLevel = std::numeric_limits<int>::max();

// The modal windows asked to close during this request: one still open afterwards refused
// (its unsaved changes could not be saved and the user stayed), which ends the request.
QList<QPointer<QWidget>> asked;

// How often the request looks again whether the modal windows have returned.
constexpr int retryMs = 10;

void closeWindows(QSocketNotifier *notifier)
{
    const int level = QThread::currentThread()->loopLevel();
    QWidget *open = QApplication::activePopupWidget();
    if (!open)
        open = QApplication::activeModalWidget();
    const auto finish = [notifier] {
        closedLoopLevel = std::numeric_limits<int>::max();
        asked.clear();
        notifier->setEnabled(true);
    };
    if (open && asked.contains(open)) {
        finish(); // the window stays open, as it would after the user's close
        return;
    }
    if (open) {
        asked.append(open);
        // Answered as Esc answers it: a dialog is rejected, a message box or menu closed.
        if (auto *dialog = qobject_cast<QDialog *>(open))
            dialog->reject();
        else
            open->close();
        closedLoopLevel = std::min(closedLoopLevel, level);
    }
    if (open || level >= closedLoopLevel) {
        QTimer::singleShot(retryMs, qApp, [notifier] { closeWindows(notifier); });
        return;
    }
    closedLoopLevel = std::numeric_limits<int>::max();
    asked.clear();
    QApplication::closeAllWindows();
    notifier->setEnabled(true);
}

} // namespace

void closeWindowsOnTermination()
{
    if (signalPipe[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [notifier] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(signalPipe[1], &byte, 1);
        notifier->setEnabled(false); // one request is enough; a second one waits for this one
        closeWindows(notifier);
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signal, &action, nullptr);
}
