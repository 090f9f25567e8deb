#include "ui/termination.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <limits>
#include <utility>

namespace {

// Whether a request is being answered, and what to call when it has been.
bool answering = false;
std::function<void()> whenDone;

// While a modal window was asked to close, the event loop level it ran at: the main windows
// are closed only below it, after its exec() has returned to the code that opened it.
int closedLoopLevel = std::numeric_limits<int>::max();

// The modal windows asked to close during this request: one still open afterwards refused
// (its unsaved changes could not be saved and the user stayed), which ends the request.
QList<QPointer<QWidget>> asked;

// How often the request looks again whether the modal windows have returned.
constexpr int retryMs = 10;

void finish()
{
    closedLoopLevel = std::numeric_limits<int>::max();
    asked.clear();
    answering = false;
    if (const auto done = std::exchange(whenDone, nullptr))
        done();
}

void closeWindows()
{
    const int level = QThread::currentThread()->loopLevel();
    QWidget *open = QApplication::activePopupWidget();
    if (!open)
        open = QApplication::activeModalWidget();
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
        QTimer::singleShot(retryMs, qApp, closeWindows);
        return;
    }
    QApplication::closeAllWindows();
    finish();
}

} // namespace

void closeWindowsOnRequest(const std::function<void()> &done)
{
    if (answering)
        return;
    answering = true;
    whenDone = done;
    closeWindows();
}
