#pragma once

#include "lending/clientrecord.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class Catalogue;
class ClientBook;
class ClientListModel;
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
// the buttons to add, change, empty, delete and use a client. A view of the ClientBook, which
// holds the clients, their file and the history of changes. Every add, change and delete is a
// step that Alt+Backspace undoes and Shift+Alt+Backspace redoes (the two small buttons under
// "Poznámka" and the list's context menu show them); each of them saves the file, and so does
// each undo and redo unless it comes back to what the file holds.
// Loaded on its first opening and afterwards only hidden, so its list, boxes, search, sort and
// history survive between openings; the main window unloads it when the program closes.
class frmClients : public QDialog
{
    Q_OBJECT

public:
    explicit frmClients(Catalogue *main);

    // Whether the register holds changes that are not in its file.
    bool hasUnsavedChanges() const;

    // Who opened the register (a lending::ClientCaller) and what "&Použít" does with the
    // chosen client's "surname name" and "contact / address" for that window.
    void setClientCaller(int caller,
                         std::function<void(const QString &client, const QString &contact)> use);
    int clientCaller() const { return m_clientCaller; }
    // Ready for a pick: no client selected, the cursor in the search box; the boxes are
    // emptied unless they hold typing.
    void prepareToChoose();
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
    // The number of clients the register holds.
    void showCount();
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
    QString noteText() const;
    void tellNoSelection();

    Catalogue *m_main;
    ClientBook *m_book;
    ClientListModel *m_model;
    QUndoStack *m_steps;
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
    std::function<void(const QString &client, const QString &contact)> m_use;
};
