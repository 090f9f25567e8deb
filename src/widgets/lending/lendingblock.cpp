#include "lending/lendingblock.h"

#include "lending/shortdate.h"
#include "store/titlefields.h"
#include "ui/fieldbox.h"
#include "ui/twips.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

namespace {

// In twips, from the top left corner of the date-lent box.
constexpr int boxWidth = 2055;
constexpr int pitch = 360;          // from one box to the next
constexpr int captionOffset = 1320; // captions stand this far left of the boxes
constexpr int buttonSize = 375;
constexpr int buttonGap = 105;  // between a box and its button
constexpr int buttonRaise = 60; // a button stands this much higher than its box
constexpr QRect calendarPlace(-360, -1320, 2385, 2370); // the calendar opens over the boxes

// A small calendar page, or a person for the client button.
QIcon buttonIcon(bool calendar)
{
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (calendar) {
        p.setPen(QColor(60, 60, 60));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 3.5, 15, 14));
        p.fillRect(QRectF(3, 4, 14, 4), QColor(200, 40, 40));
        p.setPen(QColor(90, 90, 90));
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 4; ++c)
                p.drawPoint(QPointF(5 + c * 3.3, 11 + r * 3.5));
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 90, 160));
        p.drawEllipse(QRectF(6.5, 2.5, 7, 7));
        p.drawRoundedRect(QRectF(3.5, 10.5, 13, 8), 4, 4);
    }
    return QIcon(pixmap);
}

QLineEdit *lendingBox(QWidget *parent, const char *name, const QPalette &palette)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    fieldbox::prepareLine(box);
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
    pal.setColor(QPalette::Text, palette.color(QPalette::ToolTipText));
    box->setPalette(pal);
    return box;
}

} // namespace

LendingBlock::LendingBlock(QWidget *parent, const Options &options)
    : QObject(parent)
{
    const int x = options.origin.x();
    const int y = options.origin.y();
    // Captions and names as the field table gives them.
    QLineEdit **boxes[fieldCount] = {&txtPujceni, &txtJakDlouho, &txtClient, &txtContact};
    for (int i = 0; i < fieldCount; ++i) {
        const titlefields::Field &field = titlefields::field(TitleRecord::Pujceni + i);
        QLabel *caption = fieldbox::caption(parent, field.caption);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        caption->setGeometry(twips::toPixels(x - captionOffset, y + i * pitch, twips::captionWidth,
                                             twips::boxHeight));
        captions[i] = caption;

        QLineEdit *box = lendingBox(parent, field.control, parent->palette());
        *boxes[i] = box;
        const int width = field.field == TitleRecord::Contact ? options.contactWidth : boxWidth;
        box->setGeometry(twips::toPixels(x, y + i * pitch, width, twips::boxHeight));
        if (options.captionsFocus) {
            caption->setBuddy(box);
            caption->installEventFilter(this);
        }
    }

    QToolButton **buttons[3] = {&cmdPujceni, &cmdJakDlouho, &cmdClient};
    const char *buttonNames[3] = {"cmdPujceni", "cmdJakDlouho", "cmdClient"};
    for (int i = 0; i < 3; ++i) {
        auto *button = new QToolButton(parent);
        button->setObjectName(QLatin1String(buttonNames[i]));
        button->setIcon(buttonIcon(i < 2));
        button->setGeometry(twips::toPixels(x + boxWidth + buttonGap, y - buttonRaise + i * pitch,
                                            buttonSize, buttonSize));
        button->setFocusPolicy(Qt::TabFocus);
        *buttons[i] = button;
    }

    mvCalendar = new QCalendarWidget(parent);
    mvCalendar->setObjectName(QStringLiteral("mvCalendar"));
    mvCalendar->setGridVisible(false);
    mvCalendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    mvCalendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    mvCalendar->setGeometry(twips::toPixels(calendarPlace.translated(x, y)));
    mvCalendar->setAutoFillBackground(true);

    connect(cmdPujceni, &QToolButton::clicked, this, [this] { toggleCalendar(DateLentBox); });
    connect(cmdJakDlouho, &QToolButton::clicked, this, [this] { toggleCalendar(LentUntilBox); });
    connect(cmdClient, &QToolButton::clicked, this, &LendingBlock::clientRequested);
    connect(mvCalendar, &QCalendarWidget::clicked, this, &LendingBlock::dayClicked);
    txtPujceni->installEventFilter(this);
    txtJakDlouho->installEventFilter(this);
    reset();
}

void LendingBlock::reset()
{
    mvCalendar->hide();
    mvCalendar->setSelectedDate(QDate::currentDate());
    m_calendarTarget = NoCalendarTarget;
}

void LendingBlock::toggleCalendar(int target)
{
    m_calendarTarget = target;
    if (mvCalendar->isHidden()) {
        mvCalendar->raise();
        mvCalendar->show();
    } else {
        mvCalendar->hide();
    }
}

void LendingBlock::dayClicked()
{
    QLineEdit *target = m_calendarTarget == DateLentBox    ? txtPujceni
                        : m_calendarTarget == LentUntilBox ? txtJakDlouho
                                                           : nullptr;
    if (!target)
        return;
    target->setText(shortDateText(mvCalendar->selectedDate()));
    mvCalendar->hide();
}

bool LendingBlock::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick
        && (watched == txtPujceni || watched == txtJakDlouho)) {
        static_cast<QLineEdit *>(watched)->setText(shortDateText(QDate::currentDate()));
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        for (QLabel *caption : captions) {
            if (watched == caption && caption->buddy()) {
                caption->buddy()->setFocus(Qt::MouseFocusReason);
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
