#include "ui/numerickeyfilter.h"

#include "lang/texts.h"
#include "store/titlefields.h"
#include "ui/fieldbox.h"
#include "ui/messages.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QValidator>

#include <utility>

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
    case Qt::Key_Delete:
    case Qt::Key_Escape:
    case Qt::Key_Backtab:
        return -1;
    default:
        break;
    }

    if (mods == Qt::ControlModifier) {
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
        return 13;
    default:
        break;
    }

    const QString text = event->text();
    if (text.isEmpty())
        return -1;
    return int(text.at(0).unicode());
}

bool canReach(QStringView text, int minimum, int maximum)
{
    if (text.isEmpty())
        return true;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return true;
    }
    const qsizetype longest = QString::number(maximum).size();
    if (text.size() > longest)
        return false;
    const qlonglong shown = text.toString().toLongLong();
    // The numbers the text can still become: those it starts, one added digit after another.
    qlonglong low = shown;
    qlonglong span = 1;
    for (qsizetype length = text.size(); length <= longest; ++length) {
        if (low <= maximum && low + span - 1 >= minimum)
            return true;
        low *= 10;
        span *= 10;
    }
    return false;
}

QStringView refusedCharacter(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 32 || !acceptsCharacter(c.unicode())) {
            const qsizetype length =
                c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2
                                                                                              : 1;
            return text.sliced(i, length);
        }
    }
    return {};
}

} // namespace numeric

bool numericKeyFilter(const QKeyEvent *event)
{
    // Ctrl with a key is the box's own editing (Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+Z ...), which types
    // nothing; what it brings in is checked as a whole. Ctrl with Alt is AltGr on some systems.
    const Qt::KeyboardModifiers mods = event->modifiers();
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier))
        return true;
    const int code = numeric::typedCharacter(event);
    if (code < 0 || numeric::acceptsCharacter(code))
        return true;
    ui::beep();
    return false;
}

namespace {

// The messages wait until the current event is over, so that the box is never left in the middle
// of its own editing while a message box runs.
struct Pending
{
    QPointer<QWidget> box;
    QString text;
};
QList<Pending> pending;

void tellPending()
{
    const QList<Pending> told = std::exchange(pending, {});
    for (const Pending &refusal : told)
        ui::message(refusal.box, refusal.text, ui::Icon::Warning);
}

void refuse(QWidget *box, const QString &text)
{
    ui::beep();
    for (const Pending &refusal : std::as_const(pending)) {
        if (refusal.box == box && refusal.text == text)
            return;
    }
    pending.append({box, text});
    if (pending.size() == 1)
        QMetaObject::invokeMethod(QCoreApplication::instance(), &tellPending, Qt::QueuedConnection);
}

// The rule on whatever reaches the box's text other than by a key the filter let through (a
// paste, a drop, an input method). The validator the box had before (the code-page check) is
// asked first.
class NumberGuard : public fieldbox::BoxGuard
{
public:
    NumberGuard(QLineEdit *box, int minimum, int maximum)
        : BoxGuard(box)
        , m_minimum(minimum)
        , m_maximum(maximum)
        , m_programs(box->text())
    {
    }

protected:
    void programSet(const QString &text) const override { m_programs = text; }

    bool userMay(const QString &shown, const QString &input) const override
    {
        // Undo may always go back to what the program showed.
        if (input == m_programs)
            return true;
        const QStringView added = fieldbox::insertedPart(shown, input);
        if (added.isEmpty())
            return true;
        const QStringView refused = numeric::refusedCharacter(added);
        if (!refused.isEmpty()) {
            refuse(box(), texts::text(texts::NumberDigitsOnly).arg(refused.toString()));
            return false;
        }
        if (m_maximum > m_minimum && !numeric::canReach(input, m_minimum, m_maximum)) {
            refuse(box(), texts::text(texts::NumberOutOfBounds).arg(m_minimum).arg(m_maximum));
            return false;
        }
        return true;
    }

private:
    int m_minimum;
    int m_maximum;
    mutable QString m_programs;
};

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
        if (event->type() == QEvent::KeyPress && !numericKeyFilter(static_cast<QKeyEvent *>(event)))
            return true;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void installNumericKeyFilter(QLineEdit *box, int minimum, int maximum)
{
    new NumericKeyFilter(box);
    box->setValidator(new NumberGuard(box, minimum, maximum));
}

void installNumericKeyFilter(QLineEdit *box, const titlefields::Field &field)
{
    if (field.field == TitleRecord::Year && field.number)
        installNumericKeyFilter(box, field.number->spinner.minimum, field.number->spinner.maximum);
    else
        installNumericKeyFilter(box);
}
