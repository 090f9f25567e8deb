#pragma once

#include "store/storedfile.h"

#include <QDialog>
#include <QPointer>

class Catalogue;
class ClientListModel;
struct ClientRecord;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QTreeView;

// The client register: the list of clients with its search row, the five input boxes and the
// buttons to add, change, empty, delete and use a client. Loaded on its first opening and
// afterwards only hidden, so its list, boxes, search and sort survive between openings; the main
// window unloads it when the program closes.
class frmClients : public QDialog
{
    Q_OBJECT

public:
    explicit frmClients(Catalogue *main);

    // Reads the client file into the list.
    void loadClients();
    // Writes the list to the client file in display order. On failure the user is told the
    // file and the reason, the list stays as it is and counts as unsaved, and false comes back.
    bool saveCli();
    bool hasUnsavedChanges() const { return m_unsaved; }
    // Before the register is closed: saves unsaved changes and, when that fails, asks whether
    // to try again, discard them or stay. False when the user stays.
    bool mayClose();

    // Who opened the register (a lending::ClientCaller) and the two boxes of that window that
    // "&Použít" fills.
    void setClientCaller(int caller, QLineEdit *client, QLineEdit *contact);
    int clientCaller() const { return m_clientCaller; }

    ClientListModel *model() const { return m_model; }
    QTreeView *clientView() const { return lvClients; }
    // 0-based row of the selection, or -1.
    int selectedRow() const;
    int searchPosition() const { return m_searchPos; }

    // The buttons' actions. Adding empties the boxes, so a second click adds nobody twice.
    void addClient();
    void changeClient();
    void clearBoxes();
    // "&Smazat" (and the Delete key in the list): a client who has titles out in any category
    // is not deleted, and the message lists them; else asks ("Ne" the default), takes the
    // client out, saves and reloads. The other clients keep their IDs.
    void deleteClient();
    void useClient();
    void findNext();

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildSearchRow();
    void buildList();
    void buildInputs();
    void buildButtons();
    void load();
    // After a button changed the list: save it and, when that worked, read the file back.
    void saveAndReload();
    // The selected client into the five boxes, and back: the boxes into a client's fields
    // (all but the ID), without double quotes.
    void fillBoxes();
    void emptyBoxes();
    void storeBoxes(ClientRecord *client) const;
    void onColumnChosen();
    QString clientFilePath() const;
    QString noteText() const;
    void tellNoSelection();

    Catalogue *m_main;
    ClientListModel *m_model = nullptr;

    QLineEdit *txtSearch = nullptr;
    QComboBox *cboCols = nullptr;
    QToolButton *cmdSearch = nullptr;
    QLabel *lblClients = nullptr;
    QLabel *lblCols = nullptr;
    QTreeView *lvClients = nullptr;
    QLineEdit *txtSurName = nullptr;
    QLineEdit *txtName = nullptr;
    QLineEdit *txtAddress = nullptr;
    QLineEdit *txtContact = nullptr;
    QPlainTextEdit *txtNote = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdChange = nullptr;
    QPushButton *cmdClear = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdClose = nullptr;
    QLabel *lblMGS = nullptr;

    int m_clientCaller = 0;
    QPointer<QLineEdit> m_targetClient;
    QPointer<QLineEdit> m_targetContact;
    int m_searchPos = 0;
    StoredFile m_file;
    bool m_unsaved = false;
};
