/*
 * Builds the lending part of a window (four captioned boxes, two calendar buttons, a client button
 * and one month calendar) at positions given in twips from Options::origin, and then handles its
 * editing. The two calendar buttons share the calendar: each records in m_calendarTarget which
 * date box a clicked day goes into. The client box is completed from the register callback as the
 * user types, and m_offered keeps the offered clients in the same row order as the completion
 * list. Before storing, the window calls checkDates and settleClient (which runs checkClient);
 * each returns false with the cursor left in the box to mend. Until setClientRegister is called,
 * typing offers no completions and settleClient sees an empty register.
 */
#include "lending/lendingblock.h"

#include "lang/texts.h"
#include "lending/clientmatch.h"
#include "lending/loandate.h"
#include "store/shortdate.h"
#include "store/titlefields.h"
#include "ui/messages.h"
#include "ui/twips.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCompleter>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStringListModel>
#include <QToolButton>

namespace {

// In twips, from the top left corner of the date-lent box.
constexpr int boxWidth = 2055;
// Box i's top is at origin y + i * 360, so the four rows start at 0, 360, 720 and 1080 twips below
// the origin.
constexpr int pitch = 360;          // from one box to the next
constexpr int captionOffset = 1320; // captions stand this far left of the boxes
constexpr int buttonSize = 375;
constexpr int buttonGap = 105;  // between a box and its button
constexpr int buttonRaise = 60; // a button stands this much higher than its box
// Relative to the origin, because it is translated by (x, y) at construction: left x - 360, top y
// - 1320, 2385 by 2370 twips, so the calendar covers the boxes and the space above them.
constexpr QRect calendarPlace(-360, -1320, 2385, 2370); // the calendar opens over the boxes

// A small calendar page, or a person for the client button.
QIcon buttonIcon(bool calendar)
{
    // Drawn on a transparent 20 by 20 pixmap so that the button's own background shows around the
    // picture.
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

// "contact / address" as "&Použít" writes it; nothing for a client who has neither.
QString contactOf(const ClientRecord &client)
{
    // A client with neither a contact nor an address yields an empty QString, and clientChosen
    // then leaves the contact box as it is.
    return client.contact().isEmpty() && client.address().isEmpty()
               ? QString()
               : clientrecord::contactText(client);
}

// The lending boxes stand out in the colours of a tool tip.
void colourLendingBox(QLineEdit *box, const QPalette &palette)
{
    // Starts from the box's own palette so that only Base and Text change; the two colours are
    // taken from the palette passed in, which is the parent's.
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
    pal.setColor(QPalette::Text, palette.color(QPalette::ToolTipText));
    box->setPalette(pal);
}

} // namespace

LendingBlock::LendingBlock(QWidget *parent, const Options &options)
    : QObject(parent)
{
    const int x = options.origin.x();
    const int y = options.origin.y();
    // Captions and names as the field table gives them.
    for (int i = 0; i < fieldCount; ++i) {
        // The order of fields sets the rows from the top: date lent, lent until, client, contact.
        const titlefields::Field &field = titlefields::field(fields[std::size_t(i)]);
        const fieldwidget::Widgets made = fieldwidget::create(field, parent, options.form);
        made.caption->setGeometry(twips::toPixels(x - captionOffset, y + i * pitch,
                                                  twips::captionWidth, twips::boxHeight));
        m_captions[std::size_t(i)] = made.caption;

        // Every lending field is taken to be made as a QLineEdit; static_cast does not check this.
        auto *box = static_cast<QLineEdit *>(made.control);
        colourLendingBox(box, parent->palette());
        // Only the contact box takes its width from Options; the other three are boxWidth wide.
        const int width = field.field == TitleRecord::Contact ? options.contactWidth : boxWidth;
        box->setGeometry(twips::toPixels(x, y + i * pitch, width, twips::boxHeight));
        m_boxes[std::size_t(i)] = box;
    }

    // Pointers to the public members let one loop create and store all three buttons; the index i
    // picks the object name, the icon and the row.
    QToolButton **buttons[3] = {&cmdPujceni, &cmdJakDlouho, &cmdClient};
    const char *buttonNames[3] = {"cmdPujceni", "cmdJakDlouho", "cmdClient"};
    for (int i = 0; i < 3; ++i) {
        auto *button = new QToolButton(parent);
        button->setObjectName(QLatin1String(buttonNames[i]));
        // i < 2 gives the calendar icon to the two date buttons and the person icon to the client
        // button.
        button->setIcon(buttonIcon(i < 2));
        // Example: every button's left edge is x + 2160, and the tops are y - 60, y + 300 and y +
        // 660, so each button sits beside its own row, 60 twips higher than it.
        button->setGeometry(twips::toPixels(x + boxWidth + buttonGap, y - buttonRaise + i * pitch,
                                            buttonSize, buttonSize));
        // With TabFocus, a button does not take focus when clicked, so the box being edited keeps
        // it.
        button->setFocusPolicy(Qt::TabFocus);
        *buttons[i] = button;
    }

    mvCalendar = new QCalendarWidget(parent);
    mvCalendar->setObjectName(QStringLiteral("mvCalendar"));
    mvCalendar->setGridVisible(false);
    mvCalendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    mvCalendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    mvCalendar->setGeometry(twips::toPixels(calendarPlace.translated(x, y)));
    // Without an auto-filled background, the boxes under the calendar would show through it.
    mvCalendar->setAutoFillBackground(true);

    connect(cmdPujceni, &QToolButton::clicked, this, [this] { toggleCalendar(DateLentBox); });
    connect(cmdJakDlouho, &QToolButton::clicked, this, [this] { toggleCalendar(LentUntilBox); });
    connect(cmdClient, &QToolButton::clicked, this, &LendingBlock::clientRequested);
    connect(mvCalendar, &QCalendarWidget::clicked, this, &LendingBlock::dayClicked);
    box(TitleRecord::Pujceni)->installEventFilter(this);
    box(TitleRecord::JakDlouho)->installEventFilter(this);

    m_completions = new QStringListModel(this);
    m_completer = new QCompleter(m_completions, this);
    m_completer->setObjectName(QStringLiteral("clientCompleter"));
    // The model's list is shown as it is given; clientTyped does all the matching itself.
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    // Set with setWidget rather than attached to the box as its completer, so the completer does
    // not react to typing by itself; clientTyped fills it and opens it.
    m_completer->setWidget(box(TitleRecord::Client));
    connect(box(TitleRecord::Client), &QLineEdit::textEdited, this, &LendingBlock::clientTyped);
    // qOverload picks the QModelIndex form of activated, whose row indexes m_offered.
    connect(m_completer, qOverload<const QModelIndex &>(&QCompleter::activated), this,
            [this](const QModelIndex &index) { clientChosen(index.row()); });
    // Starts hidden, showing today, with no target.
    reset();
}

void LendingBlock::setClientRegister(
    std::function<std::vector<ClientRecord>()> clients,
    std::function<bool(const QString &client, const QString &contact)> add)
{
    // Either function may be empty: with no client list typing offers nothing, and with no add
    // function a name to be added is not saved.
    m_clientSource = std::move(clients);
    m_addClient = std::move(add);
}

void LendingBlock::setClient(const QString &client, const QString &contact)
{
    box(TitleRecord::Client)->setText(client);
    box(TitleRecord::Contact)->setText(contact);
}

bool LendingBlock::settleClient(bool typedOnly)
{
    QLineEdit *clientBox = box(TitleRecord::Client);
    if (typedOnly && !clientBox->isModified())
        return true;
    const std::vector<ClientRecord> clients =
        m_clientSource ? m_clientSource() : std::vector<ClientRecord>();
    switch (checkClient(clients, typedOnly)) {
    case ClientAnswer::Registered:
    case ClientAnswer::NameOnly:
        return true;
    case ClientAnswer::AddToRegister:
        // Fails when there is no add function or when it returns false; the code then falls
        // through to putting the cursor back in the client box.
        if (m_addClient && m_addClient(clientBox->text(), box(TitleRecord::Contact)->text()))
            return true;
        break;
    case ClientAnswer::Mend:
        break;
    }
    clientBox->setFocus(Qt::OtherFocusReason);
    return false;
}

bool LendingBlock::isCompleting() const
{
    return m_completer->popup()->isVisible();
}

void LendingBlock::clientTyped(const QString &text)
{
    if (!m_clientSource)
        return;
    // The register is asked for again on every edit, so a client added in the meantime appears at
    // once.
    const std::vector<ClientRecord> clients = m_clientSource();
    // Cleared together with the list so that row i of the popup stays client i of m_offered.
    m_offered.clear();
    QStringList shown;
    for (int i : clientmatch::completions(clients, text)) {
        const ClientRecord &client = clients[std::size_t(i)];
        m_offered.push_back(client);
        // The contact tells apart two clients of one name.
        shown << clientrecord::clientText(client) + QLatin1String("   ") + contactOf(client);
    }
    m_completions->setStringList(shown);
    // When nothing matches, the popup is hidden so that an outdated list does not stay open.
    if (shown.isEmpty()) {
        m_completer->popup()->hide();
        return;
    }
    // Wide enough for the contact that tells two clients apart.
    QAbstractItemView *popup = m_completer->popup();
    QRect place = box(TitleRecord::Client)->rect();
    // Example: a box 150 px wide, a longest row of 220 px, a 1 px frame and a 16 px scroll bar
    // give max(150, 220 + 2 + 16) = 238 px.
    place.setWidth(std::max(place.width(), popup->sizeHintForColumn(0) + 2 * popup->frameWidth()
                                               + popup->verticalScrollBar()->sizeHint().width()));
    m_completer->complete(place);
    // Enter picks the first, the best match; the arrows choose another.
    m_completer->popup()->setCurrentIndex(m_completions->index(0));
}

LendingBlock::ClientAnswer LendingBlock::checkClient(const std::vector<ClientRecord> &clients,
                                                     bool typedOnly)
{
    QLineEdit *clientBox = box(TitleRecord::Client);
    QLineEdit *contactBox = box(TitleRecord::Contact);
    // The same early exit as in settleClient, so that checkClient also works when called on its
    // own.
    if (typedOnly && !clientBox->isModified())
        return ClientAnswer::Registered;
    const QString typed = clientBox->text();
    // A blank or whitespace-only box holds no client, so there is nothing to check.
    if (typed.trimmed().isEmpty())
        return ClientAnswer::Registered;
    if (const int found = clientmatch::registered(clients, typed); found >= 0) {
        const ClientRecord &client = clients[std::size_t(found)];
        // The typed name is replaced by the register's spelling of it, since the register match
        // can differ in letter case or diacritics.
        if (clientBox->text() != clientrecord::clientText(client))
            clientBox->setText(clientrecord::clientText(client));
        // A contact the user has already typed is kept; only an empty contact box is filled.
        if (contactBox->text().trimmed().isEmpty())
            contactBox->setText(contactOf(client));
        // Clearing the flag makes a later typedOnly check skip this box until the user types
        // again.
        clientBox->setModified(false);
        return ClientAnswer::Registered;
    }
    enum { Add, NameOnly, Mend };
    // The answer indexes follow the button order Add, NameOnly, Mend, and Mend is the answer
    // offered by default.
    const int answer = ui::choose(
        clientBox->window(), texts::text(texts::NotInRegisterQuestion).arg(typed.trimmed()),
        {texts::text(texts::AddToRegisterButton), texts::text(texts::NameOnlyButton),
         texts::text(texts::MendButton)},
        Mend, Mend, ui::Icon::Question);
    switch (answer) {
    case Add:
        clientBox->setModified(false);
        return ClientAnswer::AddToRegister;
    case NameOnly:
        clientBox->setModified(false);
        return ClientAnswer::NameOnly;
    // Any answer other than the first two, Mend included, sends the cursor back to the box.
    default:
        clientBox->setFocus(Qt::OtherFocusReason);
        return ClientAnswer::Mend;
    }
}

void LendingBlock::clientChosen(int row)
{
    // A row the current list does not have, or -1, is ignored.
    if (row < 0 || row >= int(m_offered.size()))
        return;
    const ClientRecord client = m_offered[std::size_t(row)];
    QLineEdit *clientBox = box(TitleRecord::Client);
    clientBox->setText(clientrecord::clientText(client));
    // A client with no contact and no address leaves whatever the contact box already holds.
    if (const QString contact = contactOf(client); !contact.isEmpty())
        box(TitleRecord::Contact)->setText(contact);
    clientBox->setFocus(Qt::OtherFocusReason);
}

void LendingBlock::reset()
{
    mvCalendar->hide();
    // So that the next opening on an empty box starts at today.
    mvCalendar->setSelectedDate(QDate::currentDate());
    m_calendarTarget = NoCalendarTarget;
}

void LendingBlock::toggleCalendar(int target)
{
    // The target is set even when this call closes the calendar. For example, after opening it
    // from the date-lent button, the lent-until button closes it with LentUntilBox as the target.
    m_calendarTarget = target;
    if (mvCalendar->isHidden()) {
        // It opens at the box's date, or at today when the box holds none.
        const QDate shown = dateFromText(
            (target == DateLentBox ? box(TitleRecord::Pujceni) : box(TitleRecord::JakDlouho))
                ->text());
        mvCalendar->setSelectedDate(shown.isValid() ? shown : QDate::currentDate());
        // Raised above the sibling widgets it overlaps.
        mvCalendar->raise();
        mvCalendar->show();
    } else {
        mvCalendar->hide();
    }
}

void LendingBlock::dayClicked()
{
    QLineEdit *target = m_calendarTarget == DateLentBox    ? box(TitleRecord::Pujceni)
                        : m_calendarTarget == LentUntilBox ? box(TitleRecord::JakDlouho)
                                                           : nullptr;
    if (!target)
        return;
    // QLineEdit::setText resets the modified flag, so a picked day counts as not typed for a
    // typedOnly check.
    target->setText(shortDateText(mvCalendar->selectedDate()));
    mvCalendar->hide();
}

bool LendingBlock::checkDates(const QDate &today, bool typedOnly)
{
    QLineEdit *lentBox = box(TitleRecord::Pujceni);
    QLineEdit *dueBox = box(TitleRecord::JakDlouho);
    const DateReader dates;
    // Example: a caption "&Lent:" is shown in messages as "Lent".
    const auto caption = [this](int index) {
        QString text = m_captions[std::size_t(index)]->text();
        text.remove(u'&');
        if (text.endsWith(u':'))
            text.chop(1);
        return text.trimmed();
    };
    // Focus and selection are set before the message so that the box is in view, and again after
    // it because the message box holds focus while it is open. The lambda always returns false, so
    // the callers return its result directly.
    const auto refuse = [&](QLineEdit *wrong, int index) {
        wrong->setFocus(Qt::OtherFocusReason);
        wrong->selectAll();
        ui::message(wrong->window(),
                    texts::text(texts::DateNotRead)
                        .arg(wrong->text().trimmed(), caption(index), shortDateText(today)),
                    ui::Icon::Warning);
        wrong->setFocus(Qt::OtherFocusReason);
        return false;
    };
    // Only a Completed verdict rewrites the box, for example a day and month alone that gets its
    // year added.
    const auto take = [&](QLineEdit *typedBox, const QDate &from) {
        const loandate::Typed typed = loandate::read(typedBox->text(), from, dates);
        if (typed.verdict == loandate::Verdict::Completed)
            typedBox->setText(typed.text);
        return typed;
    };

    // Without typedOnly, both boxes are checked whatever their flags say.
    const bool lentTyped = !typedOnly || lentBox->isModified();
    const bool dueTyped = !typedOnly || dueBox->isModified();
    if (!lentTyped && !dueTyped)
        return true;
    // The date lent is read from 1 January of today's year, so a day and month alone fall within
    // that year. A box that was not typed into is read against today only for the comparison
    // below; it is neither rewritten nor refused.
    const loandate::Typed lent = lentTyped ? take(lentBox, QDate(today.year(), 1, 1))
                                           : loandate::read(lentBox->text(), today, dates);
    if (lentTyped && lent.verdict == loandate::Verdict::Refused)
        return refuse(lentBox, 0);
    // The due date is read on from the date lent, or from today when the date-lent box holds no
    // date.
    const QDate from = lent.date.isValid() ? lent.date : today;
    const loandate::Typed due =
        dueTyped ? take(dueBox, from) : loandate::read(dueBox->text(), from, dates);
    if (dueTyped && due.verdict == loandate::Verdict::Refused)
        return refuse(dueBox, 1);
    // Only two dates that both read correctly are compared.
    if (lent.date.isValid() && due.date.isValid() && due.date < lent.date) {
        enum { Yes, No };
        const int answer =
            ui::choose(dueBox->window(),
                       texts::text(texts::DueBeforeLent)
                           .arg(caption(1), shortDateText(due.date), shortDateText(lent.date)),
                       texts::yesNo(), No, No, ui::Icon::Question);
        if (answer != Yes) {
            dueBox->setFocus(Qt::OtherFocusReason);
            dueBox->selectAll();
            return false;
        }
    }
    // Looked at once: leaving the box again asks no more.
    lentBox->setModified(false);
    dueBox->setModified(false);
    return true;
}

bool LendingBlock::eventFilter(QObject *watched, QEvent *event)
{
    // Only the two date boxes are watched this way.
    if (event->type() == QEvent::MouseButtonDblClick
        && (watched == box(TitleRecord::Pujceni) || watched == box(TitleRecord::JakDlouho))) {
        static_cast<QLineEdit *>(watched)->setText(shortDateText(QDate::currentDate()));
        // Returning true consumes the double-click, so the box does not also act on it.
        return true;
    }
    return QObject::eventFilter(watched, event);
}
