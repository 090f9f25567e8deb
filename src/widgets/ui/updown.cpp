/*
 * Two arrow buttons laid beside a line edit that step the number in it. Both buttons fill the
 * widget, repeat while held and take no focus, so the edit keeps the focus. Each click calls
 * stepBy with 1 or -1, which reads value() and writes the clamped result back into the edit.
 */
#include "ui/updown.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

UpDown::UpDown(QLineEdit *buddy, int minimum, int maximum, QWidget *parent)
    : QWidget(parent)
    , m_buddy(buddy)
    , m_minimum(minimum)
    , m_maximum(maximum)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_up = new QToolButton(this);
    m_up->setObjectName(QStringLiteral("up"));
    m_up->setArrowType(Qt::UpArrow);
    m_down = new QToolButton(this);
    m_down->setObjectName(QStringLiteral("down"));
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton *b : {m_up, m_down}) {
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(b);
    }
    connect(m_up, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { stepBy(-1); });
    // Sit directly right of the box, as high as it is.
    const QRect box = buddy->geometry();
    setGeometry(box.right() + 1, box.top(), 17, box.height());
}

qlonglong UpDown::value() const
{
    bool ok = false;
    const qlonglong shown = m_buddy->text().toLongLong(&ok);
    return ok ? shown : m_minimum;
}

void UpDown::stepBy(int steps)
{
    // However long the number shown, the step must not overflow.
    const qlonglong from = std::clamp<qlonglong>(value(), std::numeric_limits<int>::min(),
                                                 std::numeric_limits<int>::max());
    // Clamping to the int range first keeps from + steps far from the long long limits. For
    // example, "5000000000" with bounds 0..100 becomes 2147483647, then 2147483648, then 100.
    const qlonglong next = std::clamp<qlonglong>(from + steps, m_minimum, m_maximum);
    m_buddy->setText(QString::number(next));
}
