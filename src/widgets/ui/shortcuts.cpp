#include "ui/shortcuts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace ui {

namespace {

class MenuShortcutsFirst : public QObject
{
public:
    explicit MenuShortcutsFirst(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || widget->window() != m_window)
            return false;
        const QKeySequence pressed(static_cast<QKeyEvent *>(event)->keyCombination());
        const auto actions = m_window->findChildren<QAction *>();
        for (const QAction *action : actions) {
            // A shortcut of one widget (Delete in the title list) leaves the boxes their keys.
            if (action->isEnabled() && !action->shortcut().isEmpty()
                && action->shortcutContext() != Qt::WidgetShortcut
                && action->shortcut().matches(pressed) == QKeySequence::ExactMatch) {
                // Not taken by the box, so the shortcut runs.
                event->ignore();
                return true;
            }
        }
        return false;
    }

private:
    QWidget *m_window;
};

} // namespace

void letMenuShortcutsWin(QWidget *window)
{
    qApp->installEventFilter(new MenuShortcutsFirst(window));
}

} // namespace ui
