#pragma once

#include "lending/clientrecord.h"

#include <QUndoCommand>

#include <optional>
#include <vector>

class ClientRegister;

// One change of the client register (a client added, changed or deleted) as a step of the
// register's history (ClientBook). The register is small, so the step simply holds its clients
// before and after the change, each list in the order the file holds it: undo and redo hand the
// register one or the other, and the file written from it is the file as it was, byte for byte.
// Saving is the ClientBook's business, after the step, since a save may ask questions and read the
// file anew, which starts a fresh history.
class ClientStep : public QUndoCommand
{
public:
    // The client the step is about, as it is before and after; the one before is missing when
    // the step adds it, the one after when the step deletes it.
    ClientStep(ClientRegister *clients, std::vector<ClientRecord> before,
               std::vector<ClientRecord> after, std::optional<ClientRecord> clientBefore,
               std::optional<ClientRecord> clientAfter);

    void undo() override;
    void redo() override;

    const std::optional<ClientRecord> &clientBefore() const { return m_clientBefore; }
    const std::optional<ClientRecord> &clientAfter() const { return m_clientAfter; }

    // The step's name as the undo and redo items show it: "Přidat klienta „surname name“", ...
    static QString name(const std::optional<ClientRecord> &clientBefore,
                        const std::optional<ClientRecord> &clientAfter);

private:
    ClientRegister *m_clients;
    std::vector<ClientRecord> m_before;
    std::vector<ClientRecord> m_after;
    std::optional<ClientRecord> m_clientBefore;
    std::optional<ClientRecord> m_clientAfter;
};
