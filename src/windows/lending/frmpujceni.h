#pragma once

#include <QDate>
#include <QDialog>
#include <QStringList>

#include <functional>

class LendingBlock;
class QLabel;
class QPushButton;
class Catalogue;
class TitleRecord;

// The lend dialog: the selected title's ID, title, album and year, and its four lending boxes.
// "&Půjčení" accepts the dialog with the four fields to store (the lend command writes them into
// the title and saves) and unloads it; "Zavří&t" and Esc only hide it, so that its calendar keeps
// its state until the next lending. Closing it by its title-bar button unloads it.
class frmPujceni : public QDialog
{
    Q_OBJECT

public:
    explicit frmPujceni(Catalogue *main);

    // Shows the title's ID, title, album, year, client and contact, and the dates of a new loan:
    // lent today, due after the standard loan period (none when loanDays is 0).
    void fillFrom(const TitleRecord &title, const QDate &today, int loanDays);
    // After "&Půjčení": the four lending fields as they are to be stored, date lent first.
    QStringList lendingFields() const { return m_lendingFields; }
    LendingBlock *lending() const { return m_lending; }
    // True once "&Půjčení" or the title-bar button has unloaded the dialog: the next lending
    // loads it afresh.
    bool isUnloaded() const { return m_unloaded; }

    // Asked by "&Půjčení" with the client typed, after the dates: whether the loan may go on
    // (the limit of titles per client).
    void setClientCheck(std::function<bool(const QString &client)> check)
    {
        m_clientCheck = std::move(check);
    }

    // "&Půjčení": nothing while the date-lent box is empty; dates that do not read are refused
    // and a due date before the date lent is asked about (LendingBlock::checkDates).
    void confirm();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void load();

    Catalogue *m_main;
    QLabel *lblID = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblAlbum = nullptr;
    QLabel *lblYear = nullptr;
    LendingBlock *m_lending = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QStringList m_lendingFields;
    QDate m_today;
    std::function<bool(const QString &)> m_clientCheck;
    bool m_unloaded = false;
};
