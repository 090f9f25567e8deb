#pragma once

#include <QObject>
#include <QPoint>

class QCalendarWidget;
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
    // The lending fields: date lent, lent until, client, contact (TitleRecord::Pujceni on).
    static constexpr int fieldCount = 4;

    // The box the calendar writes the chosen day into.
    enum CalendarTarget { NoCalendarTarget = 0, DateLentBox = 1, LentUntilBox = 2 };

    struct Options
    {
        QPoint origin;             // top left of txtPujceni, in twips
        int contactWidth = 2055;   // twips
        bool captionsFocus = true; // a click on a caption puts the focus into its box
    };

    LendingBlock(QWidget *parent, const Options &options);

    QLineEdit *txtPujceni = nullptr;
    QLineEdit *txtJakDlouho = nullptr;
    QLineEdit *txtClient = nullptr;
    QLineEdit *txtContact = nullptr;
    QToolButton *cmdPujceni = nullptr;
    QToolButton *cmdJakDlouho = nullptr;
    QToolButton *cmdClient = nullptr;
    QCalendarWidget *mvCalendar = nullptr;
    QLabel *captions[fieldCount] = {}; // lblLab(20) to lblLab(23)

    // A CalendarTarget.
    int calendarTarget() const { return m_calendarTarget; }
    // Back to the state of a freshly loaded window: calendar hidden on today, no target.
    void reset();

Q_SIGNALS:
    // The client button: the window opens the client register for these boxes.
    void clientRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void toggleCalendar(int target);
    void dayClicked();

    int m_calendarTarget = NoCalendarTarget;
};
