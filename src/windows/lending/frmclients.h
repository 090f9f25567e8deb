#pragma once

#include "lending/clientrecord.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

class Catalogue;
class ClientListModel;
class ClientRegister;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QTreeView;
class QUndoStack;
class SearchRow;

// The client register window: the list of clients with its search row, the five input boxes and
// the buttons to add, change, empty, delete and use a client. A view of the ClientRegister it
// owns, which holds the clients and their file. Every add, change and delete is a step that
// Alt+Backspace undoes and Shift+Alt+Backspace redoes (the two small buttons under "Poznámka" and
// the list's context menu show them); each of them saves the file, and so does each undo and redo
// unless it comes back to what the file holds.
// Loaded on its first opening and afterwards only hidden, so its list, boxes, search, sort and
// history survive between openings; the main window unloads it when the program closes.
class frmClients : public QDialog
{
    Q_OBJECT

public:
    explicit frmClients(Catalogue *main);
    ~frmClients() override;

    // Reads the client file into the register, which starts a fresh history.
    void loadClients();
    // Writes the register to the client file; when another program changed the file meanwhile,
    // asks first (overwrite, take theirs, cancel). On failure the user is told the file and the
    // reason, the clients stay as they are and count as unsaved, and false comes back.
    bool saveCli();
    bool hasUnsavedChanges() const;
    // Before the register is closed: saves unsaved changes and, when that fails, asks whether
    // to try again, discard them or stay. False when the user stays.
    bool mayClose();

    // Who opened the register (a lending::ClientCaller) and the two boxes of that window that
    // "&Použít" fills.
    void setClientCaller(int caller, QLineEdit *client, QLineEdit *contact);
    int clientCaller() const { return m_clientCaller; }
    // Ready for a pick: no client selected, the cursor in the search box; the boxes are
    // emptied unless they hold typing.
    void prepareToChoose();
    // A client typed into a lending box added as "&Přidat" adds one: the first word the
    // surname, the rest the name, the contact box's text the contact. False when it was not
    // saved (the user was told).
    bool addTypedClient(const QString &client, const QString &contact);

    ClientRegister *clientRegister() const { return m_register; }
    ClientListModel *model() const { return m_model; }
    QTreeView *clientView() const { return lvClients; }
    // 0-based row of the selection, or -1.
    int selectedRow() const;

    // The buttons' actions. Adding empties the boxes, so a second click adds nobody twice.
    void addClient();
    void changeClient();
    void clearBoxes();
    // "&Smazat" (and the Delete key in the list): a client who has titles out in any category
    // is not deleted, and the message lists them; else asks ("Ne" the default), takes the
    // client out and saves. The other clients keep their IDs.
    void deleteClient();
    void useClient();
    void findNext();
    // Alt+Backspace and Shift+Alt+Backspace: take back the last step, or take again the step
    // taken back last, then select the client concerned (or the one in its place when the step
    // took it out) and save. Nothing happens when there is no such step.
    void undo();
    void redo();

    // Adds clients from elsewhere (an import) at their sorted places, with new IDs, and saves.
    // The history starts afresh, since its steps do not know these clients. When the save fails
    // the register is read again without them and false comes back.
    bool addClients(std::vector<ClientRecord> clients);
    // The clients as they were before such an import, when the import could not be finished:
    // put back and saved (nothing is written when the file holds them already). False when
    // that save failed (the user was told).
    bool setClientsBack(std::vector<ClientRecord> clients);

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildSearchRow();
    void buildList();
    void buildInputs();
    void buildButtons();
    void buildUndo();
    void load();
    // The register's clients into the list and the count.
    void showClients();
    // After the list took a change of the user's where it shows it (a client added, changed or
    // deleted: the one before and after), the register takes the list's clients, in its order,
    // as a step of the history; then the file is saved.
    void takeChange(std::optional<ClientRecord> clientBefore,
                    std::optional<ClientRecord> clientAfter);
    // Undo or redo (`step`), which leaves `shown` in the register and takes `leaving` out; then
    // the selection, the boxes and the save.
    void stepTo(std::optional<ClientRecord> shown, const std::optional<ClientRecord> &leaving,
                const std::function<void()> &step);
    void updateUndoActions();
    // The list's row of the client, or -1.
    int rowOf(const ClientRecord &client) const;
    // The selected client into the five boxes, and back: the boxes into a client's fields
    // (all but the ID), without double quotes.
    void fillBoxes();
    void emptyBoxes();
    void clearSelection();
    void storeBoxes(ClientRecord *client) const;
    QString clientFilePath() const;
    QString noteText() const;
    void tellNoSelection();

    Catalogue *m_main;
    ClientRegister *m_register = nullptr;
    ClientListModel *m_model = nullptr;
    QUndoStack *m_steps = nullptr;
    QAction *m_undoAction = nullptr;
    QAction *m_redoAction = nullptr;

    QLabel *lblClients = nullptr;
    SearchRow *m_search = nullptr;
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
    QToolButton *cmdUndo = nullptr;
    QToolButton *cmdRedo = nullptr;
    QLabel *lblMGS = nullptr;

    int m_clientCaller = 0;
    QPointer<QLineEdit> m_targetClient;
    QPointer<QLineEdit> m_targetContact;
};
