#pragma once

#include "lending/loanhistory.h"
#include "lending/loans.h"

#include <QDate>
#include <QObject>

class Catalogue;
class QLabel;

// The loans of the main window's database folder, kept up to date as the main window works:
// the whole folder is read when another folder is taken, a category again each time the main
// window has loaded it into its list (after every save, so after every return or loan), and the
// files that another program changed whenever the loans window opens. Shows the number of
// overdue loans in a panel of the main window's status bar, in red when there are any. What a
// save of the open category changed in its loans (loans, due dates, returns, by whatever way:
// the lend dialog, the panel, an undo) is appended to the loan history.
class LoanWatch : public QObject
{
    Q_OBJECT

public:
    explicit LoanWatch(Catalogue *main);

    const loans::LoanBook &book() const { return m_book; }
    // Reads again the category files that another program changed.
    void refresh();
    int overdueCount() const { return m_book.overdueCount(today()); }
    // The loan history file of the program's data folder.
    QString historyPath() const;

    // The day the loans are measured against: today, unless a test fixed another one.
    static QDate today();
    // Test hook: the day to use instead of today; an invalid date goes back to the real one.
    static void setFixedToday(const QDate &day);

Q_SIGNALS:
    // The loans, or the day they are measured against, have changed.
    void changed();

private:
    void onCategoryLoaded(const QString &key);
    void showCount();
    void checkDay();
    void writeHistory(const std::vector<loanhistory::Record> &events);

    Catalogue *m_main;
    loans::LoanBook m_book;
    QLabel *m_panel = nullptr;
    QDate m_day;
    bool m_historyFailed = false;
};

namespace lending {

// The main window's LoanWatch, made by attachCommands.
LoanWatch *loanWatch(Catalogue *main);

} // namespace lending
