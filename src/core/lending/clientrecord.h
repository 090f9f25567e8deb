#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <vector>

// One client of the register: six text fields, in the order of the client file and of the
// list's columns.
struct ClientRecord
{
    enum Field { Id, SurName, Name, Address, Contact, Note, FieldCount };

    std::array<QString, FieldCount> fields;

    const QString &field(int index) const { return fields[std::size_t(index)]; }
    const QString &id() const { return fields[Id]; }
    const QString &surName() const { return fields[SurName]; }
    const QString &name() const { return fields[Name]; }
    const QString &address() const { return fields[Address]; }
    const QString &contact() const { return fields[Contact]; }
    const QString &note() const { return fields[Note]; }

    bool operator==(const ClientRecord &other) const { return fields == other.fields; }
};

// What belongs to a client record besides its fields: the client file data/clients.mkd, which
// holds one quoted record of six fields per client in the same layout as the database files, the
// number of a new client and the texts the register hands back.
namespace clientrecord {

struct LoadResult
{
    std::vector<ClientRecord> clients;
    bool damaged = false;    // some of it could not be read as written; `clients` holds what read
    QList<int> damagedLines; // 1-based lines where the damage was found
};

// The clients of the client file's bytes.
LoadResult parseClients(QByteArrayView bytes);

// The whole file for these clients, in their order, as Windows-1250 bytes.
QByteArray fileBytes(const std::vector<ClientRecord> &clients);

// The number of a new client: at least five digits with leading zeros (1 gives 00001).
QString clientId(int number);

// What the register hands to the window that asked for a client: "surname name" and
// "contact / address".
QString clientText(const ClientRecord &client);
QString contactText(const ClientRecord &client);

} // namespace clientrecord
