#pragma once

#include "lending/clientrecord.h"
#include "reports/reminderpage.h"
#include "reports/reportpages.h"

#include <QDialog>
#include <QPointer>

class Catalogue;
class frmHistory;
class LoanListModel;
class LoanWatch;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeView;
class SearchRow;

// Loans at a glance: every lent title of the ten categories of the database folder, the overdue
// ones first, with the search row of the title list, the jump to a title in the main window and
// the reminder sheet of a client. It only reads: returns and loans are made in the main window,
// and the list follows them while the window is open. Loaded on first use and afterwards only
// hidden, until the main window closes.
class frmLoans : public QDialog
{
    Q_OBJECT

public:
    frmLoans(Catalogue *main, LoanWatch *watch);

    // "Výpů&jčky...": shows the window, with the category files that another program changed
    // read again.
    void showLoans();

    LoanListModel *model() const { return m_model; }
    QTreeView *loanView() const { return lvLoans; }
    // 0-based row of the selection, or -1.
    int selectedRow() const;

    // The search row's find-next; the search position is the 1-based row of the last hit.
    void findNext();
    // Opens the selected loan's category in the main window and selects its title there.
    void showSelectedTitle();
    // The reminder sheet of the selected loan's client, printed (the preview) or exported.
    void printReminder();
    void exportReminder();
    // "Upomínky všem po termínu...": one document with a page for every client who has a title
    // overdue, previewed (and printed from there) or exported, as the user chooses.
    void remindAll();
    // "&Historie...": the loan history window, read afresh.
    void showHistory();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildSearchRow();
    void showSearchHeaders();
    void buildList();
    void buildButtons();
    void applyLayout();
    // The rows again from the watch's loans, keeping the sort and the selected loan.
    void rebuild();
    void showStatus();
    // The category names as the main window's tabs show them.
    QStringList categoryNames() const;
    // The page, and the report's name (its heading) in *name when given.
    QString reminderPage(reports::Output output, QString *name = nullptr);
    // The client's reminder: the register's entry when it has the client, else the loan's
    // contact; every title they have out.
    reports::Reminder reminderOf(const QString &clientText, const QString &loanContact,
                                 const std::vector<ClientRecord> &clients,
                                 const QStringList &names) const;
    std::vector<ClientRecord> registerClients() const;
    reports::ReminderTexts reminderTexts() const;
    // The name an exported page is offered: what it is, today's date and the .htm extension.
    QString exportName(const QString &what) const;

    Catalogue *m_main;
    LoanWatch *m_watch;
    LoanListModel *m_model = nullptr;

    SearchRow *m_search = nullptr;
    QTreeView *lvLoans = nullptr;
    QLabel *lblLoans = nullptr;
    QPushButton *cmdShow = nullptr;
    QPushButton *cmdReminder = nullptr;
    QPushButton *cmdReminderExport = nullptr;
    QPushButton *cmdClose = nullptr;
    QPushButton *cmdHistory = nullptr;
    QPushButton *cmdRemindAll = nullptr;
};
