// The Windows side of termination.h: the end of the session (Qt's commit data request) and
// WM_CLOSE, which `taskkill` sends to every top-level window of the program. A WM_CLOSE to the
// main window while a modal window runs would close the main window under the modal one's
// loop: it is answered as a request to end instead. Without a modal window Qt's own handling of
// WM_CLOSE is the user's close.
#include "ui/termination.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QSessionManager>
#include <QWidget>
#include <QWindow>

#include <windows.h>

namespace {

class CloseFilter : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "windows_generic_MSG")
            return false;
        const MSG *msg = static_cast<const MSG *>(message);
        if (msg->message != WM_CLOSE)
            return false;
        QWidget *open = QApplication::activePopupWidget();
        if (!open)
            open = QApplication::activeModalWidget();
        // The modal window's own close (its title bar's button) stays Qt's.
        if (!open || (open->windowHandle() && HWND(open->windowHandle()->winId()) == msg->hwnd))
            return false;
        closeWindowsOnRequest();
        return true;
    }
};

} // namespace

void closeWindowsOnTermination()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    static CloseFilter filter;
    qApp->installNativeEventFilter(&filter);
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp,
                     [](QSessionManager &) { closeWindowsOnRequest(); });
}
