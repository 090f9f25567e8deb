/*
 * Holds the register's clients between the client file and the window, with three copies of them:
 * the list being edited, what the file is known to hold, and the exact bytes and clients of the
 * last whole read. load sets all three. setClients changes only the edited list. save compares the
 * edited list with the read copy to choose which bytes to write.
 */
#include "lending/clientregister.h"

#include "store/titlenumbers.h"

ClientRegister::ClientRegister(QObject *parent)
    : QObject(parent)
{
}

ClientRegister::LoadResult ClientRegister::load(const QString &path)
{
    LoadResult result;
    m_file = StoredFile(path);
    QByteArray bytes;
    result.readable = m_file.read(&bytes, &result.reason);
    clientrecord::LoadResult parsed = clientrecord::parseClients(bytes);
    // A file that could not be read parses as no bytes, so damage counts only when the file was
    // readable.
    result.damaged = result.readable && parsed.damaged;
    result.damagedLines = std::move(parsed.damagedLines);

    m_clients = std::move(parsed.clients);
    // Loaded clients count as saved, because hasUnsavedChanges compares the edited list against
    // this copy.
    m_inFile = m_clients;
    m_readWhole = result.readable && !result.damaged;
    if (m_readWhole) {
        m_readBytes = std::move(bytes);
        m_readClients = m_clients;
    } else {
        // Marking the file damaged is what has its backup made before a save goes over it.
        m_file.setDamaged(true);
        m_readBytes.clear();
        m_readClients.clear();
    }
    Q_EMIT clientsChanged();
    return result;
}

qint64 ClientRegister::nextClientNumber() const
{
    TitleNumbers numbers;
    for (const ClientRecord &client : m_clients)
        numbers.count(client.id());
    return numbers.next();
}

void ClientRegister::setClients(std::vector<ClientRecord> clients)
{
    m_clients = std::move(clients);
    Q_EMIT clientsChanged();
}

StoredFile::SaveResult ClientRegister::save()
{
    // A file in another form than the program writes (a Ctrl-Z at its end, say) keeps its bytes
    // as long as it holds the same clients.
    const bool asRead = m_readWhole && m_clients == m_readClients;
    const StoredFile::SaveResult result =
        m_file.save(asRead ? m_readBytes : clientrecord::fileBytes(m_clients));
    if (result.ok())
        m_inFile = m_clients;
    return result;
}
