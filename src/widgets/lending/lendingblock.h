#pragma once

#include "lending/clientrecord.h"
#include "store/titlerecord.h"
#include "ui/fieldwidget.h"

#include <QDate>
#include <QObject>
#include <QPoint>

#include <array>

#include <functional>
#include <vector>

class QCalendarWidget;
class QCompleter;
class QStringListModel;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

// The four lending boxes (date lent, lent until, client, contact) with their captions, the two
// calendar buttons, the client button and the pop-up month calendar. Built the same on the
// main window's panel, the edit dialog and the lend dialog.
class LendingBlock : public QObject
{
    Q_OBJECT

public:
    // The lending fields: date lent, lent until, client, contact.
    static constexpr int fieldCount = 4;
    static constexpr std::array<int, fieldCount> fields = {
        TitleRecord::Pujceni, TitleRecord::JakDlouho, TitleRecord::Client, TitleRecord::Contact};

    // The box the calendar writes the chosen day into.
    enum CalendarTarget { NoCalendarTarget = 0, DateLentBox = 1, LentUntilBox = 2 };

    struct Options
    {
        QPoint origin;           // top left of the date-lent box, in twips
        int contactWidth = 2055; // twips
        // The window the block stands in (whether a caption leads to its box).
        fieldwidget::Form form = fieldwidget::Form::Panel;
    };

    LendingBlock(QWidget *parent, const Options &options);

    // The box and the caption (lblLab(20) to lblLab(23)) of one of the lending fields.
    QLineEdit *box(int field) const { return m_boxes[std::size_t(field - fields[0])]; }
    QLabel *caption(int field) const { return m_captions[std::size_t(field - fields[0])]; }

    QToolButton *cmdPujceni = nullptr;
    QToolButton *cmdJakDlouho = nullptr;
    QToolButton *cmdClient = nullptr;
    QCalendarWidget *mvCalendar = nullptr;

    // A CalendarTarget.
    int calendarTarget() const { return m_calendarTarget; }
    // Back to the state of a freshly loaded window: calendar hidden on today, no target.
    void reset();

    // Holds the two date boxes to the rule of a loan's dates (loandate): a day and month alone
    // is completed in its box (the date lent within today's year, the due date on or after the
    // date lent); a box that holds no date is told of by its caption and keeps the cursor; a
    // due date before the date lent is asked about. With typedOnly, a box the user has not
    // typed into since it was filled is left as it is (dates kept in the files stay). False
    // when the dates are not to be stored as they stand; the cursor is then in the box to mend.
    bool checkDates(const QDate &today, bool typedOnly);

    // The client register behind the client box: the clients it completes from as the user
    // types (letter case and diacritics aside, clientmatch), asked for at each change of the
    // typed text, and what adds a typed name to the register (false when that was not saved).
    // Choosing a client writes "surname name" into the client box and "contact / address" into
    // the contact box.
    void setClientRegister(std::function<std::vector<ClientRecord>()> clients,
                           std::function<bool(const QString &client, const QString &contact)> add);
    // Writes a client chosen elsewhere (the register window) into the client and contact boxes.
    void setClient(const QString &client, const QString &contact);
    // What a client name not in the register is to become.
    enum class ClientAnswer { Registered, AddToRegister, NameOnly, Mend };
    // The client box against the register: an empty box, or a name the register holds (it is
    // then written as the register writes it, and an empty contact box gets the contact), is
    // Registered; another name asks "Přidat do registru / Použít jen jméno / Opravit"
    // ("Opravit" the default, which puts the cursor back into the box). With typedOnly, a box
    // the user has not typed into since it was filled is Registered.
    ClientAnswer checkClient(const std::vector<ClientRecord> &clients, bool typedOnly);
    // The client box against the register: a name the user chose to add is added to it. False
    // when the name is to be mended, or could not be added; the cursor is then in the client
    // box.
    bool settleClient(bool typedOnly);
    // Whether the completion list is open under the client box (Enter then picks from it).
    bool isCompleting() const;
    QCompleter *clientCompleter() const { return m_completer; }

Q_SIGNALS:
    // The client button: the window opens the client register for these boxes.
    void clientRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void toggleCalendar(int target);
    void dayClicked();
    void clientTyped(const QString &text);
    void clientChosen(int row);

    std::array<QLineEdit *, fieldCount> m_boxes{};
    std::array<QLabel *, fieldCount> m_captions{};
    int m_calendarTarget = NoCalendarTarget;
    std::function<std::vector<ClientRecord>()> m_clientSource;
    std::function<bool(const QString &client, const QString &contact)> m_addClient;
    std::vector<ClientRecord> m_offered; // the clients the completion list shows, in its order
    QCompleter *m_completer = nullptr;
    QStringListModel *m_completions = nullptr;
};
