#pragma once

#include "lending/clientrecord.h"
#include "store/storedfile.h"

#include <QList>
#include <QObject>
#include <QString>

#include <vector>

// The client register: the clients of the client file data/clients.mkd, the only copy of them in
// memory while the register window is loaded, and the file they are read from and written to.
// The clients are kept in the order of the file; a change hands over the whole list in the order
// it is to be written (the register window's display order). A save writes them and keeps them:
// what was written is what the register holds, so nothing is read back, and the file's
// fingerprint still tells when another program changes it afterwards.
class ClientRegister : public QObject
{
    Q_OBJECT

public:
    explicit ClientRegister(QObject *parent = nullptr);

    struct LoadResult
    {
        bool readable = true; // false: the file is there but could not be read (reason)
        QString reason;
        bool damaged = false;    // some of it could not be read as written
        QList<int> damagedLines; // 1-based lines where the damage was found
    };
    // Reads the client file; a missing file is an empty register. What could be read is held,
    // nothing counts as unsaved, and a file that did not read whole is copied to its backup
    // before the first save over it (so an unreadable file is never replaced by an empty
    // register without its copy).
    LoadResult load(const QString &path);

    const QString &path() const { return m_file.path(); }
    QString backupPath() const { return m_file.backupPath(); }

    const std::vector<ClientRecord> &clients() const { return m_clients; }
    int count() const { return int(m_clients.size()); }
    // The number of a new client's ID: the count plus one when no client has that number yet,
    // else one past the highest number, so that an ID is never given twice.
    qint64 nextClientNumber() const;

    // Replaces the clients, in the order the file is to hold them. Not saved until save().
    void setClients(std::vector<ClientRecord> clients);

    // Whether the clients differ from what the file holds as far as is known here (read or
    // written last). Changing back to that, by hand or by undo, leaves nothing unsaved.
    bool hasUnsavedChanges() const { return m_clients != m_inFile; }
    // Whether another program changed the file since it was read or written here.
    bool changedOnDisk() const { return m_file.changedOnDisk(); }
    // Writes the clients over the file (its backup first when it did not read whole). The
    // clients as the file held them when read are written as the bytes that were read, so a
    // file that is changed and changed back is the same file, byte for byte. On failure the
    // clients stay as they are and count as unsaved.
    StoredFile::SaveResult save();

Q_SIGNALS:
    // The clients are others: after a load and after setClients.
    void clientsChanged();

private:
    StoredFile m_file;
    std::vector<ClientRecord> m_clients;
    std::vector<ClientRecord> m_inFile; // what the file holds, as last read or written
    // The bytes of the last whole read and the clients they hold (no bytes after a damaged or
    // unreadable read).
    QByteArray m_readBytes;
    std::vector<ClientRecord> m_readClients;
    bool m_readWhole = false;
};
