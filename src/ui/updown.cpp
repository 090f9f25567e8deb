/*
 * Builds two stacked, auto-repeating arrow buttons beside a text box. Each click calls stepBy,
 * which clamps the value and writes it into the box. The value lives only here and is not read
 * back from the box text.
 */
#include "ui/updown.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

UpDown::UpDown(QLineEdit *buddy, int minimum, int maximum, QWidget *parent)
    : QWidget(parent)
    , m_buddy(buddy)
    , m_minimum(minimum)
    , m_maximum(maximum)
    , m_value(minimum)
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
        // Clicks leave the keyboard focus in the box.
        b->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(b);
    }
    connect(m_up, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { stepBy(-1); });
    // Sit directly right of the box, as high as it is.
    const QRect box = buddy->geometry();
    // Placed once, from the box's geometry at construction: 17 pixels wide, in the parent's
    // coordinates. A later move of the box does not move the spinner.
    setGeometry(box.right() + 1, box.top(), 17, box.height());
}

void UpDown::setValue(int value)
{
    // Clamps only; the box text changes in stepBy, not here.
    m_value = std::clamp(value, m_minimum, m_maximum);
}

void UpDown::stepBy(int steps)
{
    setValue(m_value + steps);
    m_buddy->setText(QString::number(m_value));
}
