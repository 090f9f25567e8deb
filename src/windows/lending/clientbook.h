#pragma once

#include "lending/clientrecord.h"

#include <QObject>
#include <QString>

#include <optional>
#include <vector>

class Catalogue;
class ClientListModel;
class ClientRegister;
class QUndoStack;
class QWidget;

// The client register of the program's data folder for as long as the main window lives: the
// clients and their file (ClientRegister), the list of them in display order (ClientListModel;
// the file follows that order) and the history of the user's changes (steps that undo and redo
// them). Not a window: the register window shows it and changes it, the lending boxes complete
// from it, and an import adds its new clients to it. Read on first use (lending::clientBook);
// every change is saved at once. The questions and messages about the file go over the window
// that asked for the change (asker).
class ClientBook : public QObject
{
    Q_OBJECT

public:
    explicit ClientBook(Catalogue *main);

    ClientRegister *clientRegister() const { return m_register; }
    ClientListModel *model() const { return m_model; }
    QUndoStack *history() const { return m_steps; }
    bool isLoaded() const { return m_loaded; }

    // Reads the client file into the register, which starts a fresh history. An unreadable or
    // damaged file is told of, with the backup it gets before the first save over it.
    void load(QWidget *asker);
    // Writes the register to the client file; when another program changed the file meanwhile,
    // asks first (overwrite, take theirs, cancel). On failure the user is told the file and the
    // reason, the clients stay as they are and count as unsaved, and false comes back.
    bool save(QWidget *asker);
    bool hasUnsavedChanges() const;
    // Before the register is left (its window closed, the program closed): saves unsaved
    // changes and, when that fails, asks whether to try again, discard them or stay. False
    // when the user stays.
    bool mayClose(QWidget *asker);

    // After the list took a change of the user's where it shows it (a client added, changed or
    // deleted: the one before and after), the register takes the list's clients, in its order,
    // as a step of the history; then the file is saved.
    void takeChange(std::optional<ClientRecord> clientBefore,
                    std::optional<ClientRecord> clientAfter, QWidget *asker);
    // A client typed into a lending box, added as the register window's "Při&dat klienta" adds
    // one: the first word the surname, the rest the name, and the contact. False when it was
    // not saved (the user was told).
    bool addTypedClient(const QString &client, const QString &contact, QWidget *asker);
    // Adds clients from elsewhere (an import) at their sorted places, with new IDs, and saves.
    // The history starts afresh, since its steps do not know these clients. When the save fails
    // the register is read again without them and false comes back.
    bool addClients(std::vector<ClientRecord> clients, QWidget *asker);
    // The clients as they were before such an import, when the import is taken back or could
    // not be finished: put back and saved (nothing is written when the file holds them
    // already), with a fresh history. False when that save failed (the user was told).
    bool setClientsBack(std::vector<ClientRecord> clients, QWidget *asker);

private:
    Catalogue *m_main;
    ClientRegister *m_register;
    ClientListModel *m_model;
    QUndoStack *m_steps;
    bool m_loaded = false;
};

namespace lending {

// The main window's ClientBook, made by attachCommands and read on this first call.
ClientBook *clientBook(Catalogue *main);

} // namespace lending
