#include "lending/clientbook.h"

#include "catalogue/catalogue.h"
#include "lang/texts.h"
#include "lending/clientlistmodel.h"
#include "lending/clientregister.h"
#include "lending/clientsteps.h"
#include "store/titlefields.h"
#include "ui/busycursor.h"
#include "ui/messages.h"
#include "ui/savequestions.h"

#include <QFileInfo>
#include <QUndoStack>
#include <QWidget>

ClientBook::ClientBook(Catalogue *main)
    : QObject(main->ownerWindow())
    , m_main(main)
    , m_register(new ClientRegister(this))
    , m_model(new ClientListModel(this))
    , m_steps(new QUndoStack(this))
{
    setObjectName(QStringLiteral("clientBook"));
    // Each step holds the register twice (the texts themselves are shared): the last hundred
    // steps are plenty and keep a long session's memory in bounds.
    m_steps->setUndoLimit(100);
    connect(m_register, &ClientRegister::clientsChanged, m_model,
            [this] { m_model->setClients(m_register->clients()); });
    // Changes the user has not been asked about are not lost when the program closes.
    main->onClosing(this, [this] { return mayClose(m_main->ownerWindow()); });
}

void ClientBook::load(QWidget *asker)
{
    m_loaded = true;
    // Steps taken on other clients than the file's would put those back.
    m_steps->clear();
    const ClientRegister::LoadResult loaded =
        m_register->load(m_main->paths().dataFile(QStringLiteral("clients.mkd")));
    const QString backupName = QFileInfo(m_register->backupPath()).fileName();
    if (!loaded.readable) {
        // The register stays empty; its first save keeps the file's bytes as the backup.
        ui::message(asker,
                    texts::unreadableFile(texts::ClientFileUnreadable, m_register->path(),
                                          loaded.reason, backupName),
                    ui::Icon::Warning);
    } else if (loaded.damaged) {
        ui::message(asker,
                    texts::damagedFile(m_register->path(), loaded.damagedLines,
                                       texts::text(texts::ClientsRead).arg(m_register->count()),
                                       backupName),
                    ui::Icon::Warning);
    }
}

bool ClientBook::hasUnsavedChanges() const
{
    return m_register->hasUnsavedChanges();
}

bool ClientBook::save(QWidget *asker)
{
    if (m_register->changedOnDisk()) {
        switch (ui::askChangedOnDisk(asker, m_register->path())) {
        case ui::OnDisk::Overwrite:
            break;
        case ui::OnDisk::Reload:
            load(asker); // this change gives way to the other program's
            return false;
        case ui::OnDisk::Cancel:
            return false;
        }
    }
    const StoredFile::SaveResult result = m_register->save();
    if (result.ok())
        return true;
    ui::message(asker, texts::saveFailed(result), ui::Icon::Warning);
    return false;
}

bool ClientBook::mayClose(QWidget *asker)
{
    while (hasUnsavedChanges()) {
        if (save(asker))
            return true;
        if (!hasUnsavedChanges())
            return true; // the user took the file as another program left it
        switch (ui::askAfterFailedSave(asker)) {
        case ui::Unsaved::SaveAgain:
            break;
        case ui::Unsaved::Discard:
            load(asker); // and with the file's clients, a fresh history
            return true;
        case ui::Unsaved::Stay:
            return false;
        }
    }
    return true;
}

void ClientBook::takeChange(std::optional<ClientRecord> clientBefore,
                            std::optional<ClientRecord> clientAfter, QWidget *asker)
{
    m_steps->push(new ClientStep(m_register, m_register->clients(), m_model->clients(),
                                 std::move(clientBefore), std::move(clientAfter)));
    save(asker);
}

bool ClientBook::addTypedClient(const QString &client, const QString &contact, QWidget *asker)
{
    const QString words = fieldtext::withoutQuotes(client.simplified());
    if (words.isEmpty())
        return true;
    BusyCursor busy;
    const qsizetype blank = words.indexOf(u' ');
    ClientRecord added;
    added.fields[ClientRecord::Id] = clientrecord::clientId(int(m_register->nextClientNumber()));
    added.fields[ClientRecord::SurName] = blank < 0 ? words : words.left(blank);
    added.fields[ClientRecord::Name] = blank < 0 ? QString() : words.mid(blank + 1);
    added.fields[ClientRecord::Contact] = fieldtext::withoutQuotes(contact.trimmed());
    // The list puts the client at its sorted place; the file follows the list's order.
    m_model->addClient(added);
    takeChange(std::nullopt, added, asker);
    return !hasUnsavedChanges();
}

bool ClientBook::addClients(std::vector<ClientRecord> clients, QWidget *asker)
{
    if (clients.empty())
        return true;
    BusyCursor busy;
    for (ClientRecord &client : clients) {
        client.fields[ClientRecord::Id] = clientrecord::clientId(int(m_model->nextClientNumber()));
        m_model->addClient(client);
    }
    m_steps->clear();
    m_register->setClients(m_model->clients());
    if (save(asker))
        return true;
    load(asker); // the clients it could not save are not kept
    return false;
}

bool ClientBook::setClientsBack(std::vector<ClientRecord> clients, QWidget *asker)
{
    BusyCursor busy;
    m_steps->clear();
    m_register->setClients(std::move(clients));
    return !hasUnsavedChanges() || save(asker);
}

namespace lending {

ClientBook *clientBook(Catalogue *main)
{
    auto *book =
        main->ownerWindow()->findChild<ClientBook *>(QString(), Qt::FindDirectChildrenOnly);
    if (book && !book->isLoaded())
        book->load(main->ownerWindow());
    return book;
}

} // namespace lending
