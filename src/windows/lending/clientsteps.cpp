/*
 * Undoes and redoes one change of the client register by handing the register either the full
 * client list from before the change or the one from after. The step's text is built from the
 * client the change concerns.
 */
#include "lending/clientsteps.h"

#include "lang/texts.h"
#include "lending/clientregister.h"

// name runs in the base initializer, before the members are initialized, so it still sees the
// parameters before they are moved.
ClientStep::ClientStep(ClientRegister *clients, std::vector<ClientRecord> before,
                       std::vector<ClientRecord> after, std::optional<ClientRecord> clientBefore,
                       std::optional<ClientRecord> clientAfter)
    : QUndoCommand(name(clientBefore, clientAfter))
    , m_clients(clients)
    , m_before(std::move(before))
    , m_after(std::move(after))
    , m_clientBefore(std::move(clientBefore))
    , m_clientAfter(std::move(clientAfter))
{
}

void ClientStep::undo()
{
    m_clients->setClients(m_before);
}

void ClientStep::redo()
{
    m_clients->setClients(m_after);
}

QString ClientStep::name(const std::optional<ClientRecord> &clientBefore,
                         const std::optional<ClientRecord> &clientAfter)
{
    // A change is named by the client as the user knew it before.
    const texts::Number step = !clientBefore  ? texts::StepClientAdd
                               : !clientAfter ? texts::StepClientDelete
                                              : texts::StepClientChange;
    const ClientRecord &client = clientBefore ? *clientBefore : *clientAfter;
    return texts::text(step).arg(clientrecord::clientText(client).trimmed());
}
