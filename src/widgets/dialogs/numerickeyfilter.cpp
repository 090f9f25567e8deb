/*
 * Turns a key press into the character code it would type, tests that code against the numeric
 * rule, and beeps on refusal. An event filter parented to the box drops refused key presses, and
 * it is deleted along with the box.
 */
#include "dialogs/numerickeyfilter.h"

#include "ui/messages.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace numeric {

bool acceptsCharacter(int code)
{
    if (code >= '0' && code <= '9')
        return true;
    switch (code) {
    case 8:  // Backspace
    case 9:  // Tab
    case 12: // form feed
    case '%':
    case '&':
    case '\'':
    case '(':
    case '.':
        return true;
    default:
        return false;
    }
}

int typedCharacter(const QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);

    // Keys that type no character, whatever text the platform attaches to them.
    switch (key) {
    // These return -1 even when the event carries text, so they pass to the box.
    case Qt::Key_Delete:
    case Qt::Key_Escape:
    case Qt::Key_Backtab:
        return -1;
    default:
        break;
    }

    if (mods == Qt::ControlModifier) {
        // Ctrl with a letter gives 1 to 26. Ctrl+H (8), Ctrl+I (9) and Ctrl+L (12) are accepted.
        // Ctrl+C (3) and Ctrl+V (22) are refused, so those key presses are dropped with a beep.
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return key - Qt::Key_A + 1;
        switch (key) {
        case Qt::Key_BracketLeft:
            return 27;
        case Qt::Key_Backslash:
            return 28;
        case Qt::Key_BracketRight:
            return 29;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Ctrl+Enter types 10, which the rule refuses.
            return 10;
        case Qt::Key_Backspace:
            return 127;
        default:
            break;
        }
    } else if (mods & (Qt::AltModifier | Qt::MetaModifier)) {
        // Menu and label accelerators, not typing.
        if (!(mods & Qt::ControlModifier))
            return -1;
    }

    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A plain Enter types 13, which the rule refuses, so it beeps.
        return 13;
    default:
        break;
    }

    const QString text = event->text();
    if (text.isEmpty())
        return -1;
    // Only the first UTF-16 unit of the text is tested.
    return int(text.at(0).unicode());
}

} // namespace numeric

bool numericKeyFilter(const QKeyEvent *event)
{
    const int code = numeric::typedCharacter(event);
    // Keys that type nothing always pass.
    if (code < 0 || numeric::acceptsCharacter(code))
        return true;
    ui::beep();
    return false;
}

namespace {

class NumericKeyFilter : public QObject
{
public:
    explicit NumericKeyFilter(QLineEdit *box)
        : QObject(box)
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Returning true consumes the key press, so the box never sees it.
        if (event->type() == QEvent::KeyPress && !numericKeyFilter(static_cast<QKeyEvent *>(event)))
            return true;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void installNumericKeyFilter(QLineEdit *box)
{
    // The filter is owned by the box as its QObject parent.
    new NumericKeyFilter(box);
}
