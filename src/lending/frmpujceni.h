#pragma once

#include <QDialog>

class LendingBlock;
class QLabel;
class QPushButton;
class frmMain;

// The lend dialog: the selected title's ID, title, album and year, and its four lending boxes.
// "&Půjčení" writes the boxes into the title's row, sets the main window's save request and
// unloads the dialog; "&Zavřít" and Esc only hide it, so that its calendar keeps its state until
// the next lending. Closing it by its title-bar button unloads it.
class frmPujceni : public QDialog
{
    Q_OBJECT

public:
    explicit frmPujceni(frmMain *main);

    // Shows the title at the row of the main window's list and remembers the row for "&Půjčení".
    void fillFrom(int row);
    LendingBlock *lending() const { return m_lending; }
    // True once "&Půjčení" or the title-bar button has unloaded the dialog: the next lending
    // loads it afresh.
    bool isUnloaded() const { return m_unloaded; }

    // "&Půjčení": nothing while the date-lent box is empty.
    void confirm();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void load();

    frmMain *m_main;
    QLabel *lblID = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblAlbum = nullptr;
    QLabel *lblYear = nullptr;
    LendingBlock *m_lending = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    int m_row = -1;
    bool m_unloaded = false;
};
