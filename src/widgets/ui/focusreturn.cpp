/*
 * Gives the keyboard back after a modal window closes, through one event filter on the
 * application. When a modal window is shown, the filter records the widget that had the focus (or
 * the active window when no widget had it), keyed by that modal window. When the window hides, the
 * entry is taken out and the focus is handed back once the current event is done. Entries are
 * QPointers, so a widget deleted in the meantime reads as null and is skipped.
 */
#include "ui/focusreturn.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace ui {

namespace {

class FocusReturn : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        // The filter never consumes an event; it only watches Show and Hide of modal top-level
        // windows.
        if (type != QEvent::Show && type != QEvent::Hide)
            return false;
        auto *window = qobject_cast<QWidget *>(watched);
        if (!window || !window->isWindow() || !window->isModal())
            return false;
        if (type == QEvent::Show) {
            QWidget *had = QApplication::focusWidget();
            if (!had)
                had = QApplication::activeWindow();
            // Nothing is recorded when the focus already lies inside the modal window itself.
            if (had && had->window() != window)
                m_before.insert(window, had);
            return false;
        }
        // `take` removes the entry, so each show is answered by one hide at most. A hide without a
        // recorded show yields null and does nothing.
        const QPointer<QWidget> back = m_before.take(window);
        // The single shot uses `back` as its context, so it is dropped if that widget is deleted
        // before it runs.
        if (back)
            QTimer::singleShot(0, back, [back] { giveBack(back); });
        return false;
    }

private:
    static void giveBack(QWidget *back)
    {
        QWidget *window = back->window();
        if (!window->isVisible())
            return;
        // Another modal window came up meanwhile: it has the keyboard.
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != window)
            return;
        if (QApplication::activeWindow() != window)
            window->activateWindow();
        // The window gets its focus set only when it has no focus widget of its own, so a box that
        // a command focused meanwhile keeps the focus.
        if (!window->focusWidget() && back != window && back->isVisible() && back->isEnabled())
            back->setFocus(Qt::ActiveWindowFocusReason);
    }

    QHash<QObject *, QPointer<QWidget>> m_before;
};

} // namespace

void returnFocusAfterModals()
{
    // The static guard makes a second call do nothing while the filter object lives.
    static QPointer<FocusReturn> installed;
    auto *app = QCoreApplication::instance();
    if (!app || installed)
        return;
    installed = new FocusReturn(app);
    app->installEventFilter(installed);
}

} // namespace ui
