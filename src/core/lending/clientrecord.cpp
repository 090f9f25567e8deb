/*
 * Turns the client file's bytes into client records and back through the shared record layout and
 * text codec, and builds the texts other windows take from a client. parseClients and fileBytes
 * handle the same six fields in the order of the Field enum, so a record read and written again
 * keeps its field order.
 */
#include "lending/clientrecord.h"

#include "store/recordfile.h"
#include "store/textcodec.h"

namespace clientrecord {

LoadResult parseClients(QByteArrayView bytes)
{
    LoadResult result;
    recordfile::ParseResult parsed = recordfile::parseRecords(
        bytes, ClientRecord::FieldCount, [&result](const QByteArrayView *fields) {
            ClientRecord client;
            for (int i = 0; i < ClientRecord::FieldCount; ++i)
                client.fields[std::size_t(i)] = textcodec::decode(fields[i]);
            result.clients.push_back(std::move(client));
        });
    // A damaged parse still hands back every client that did read, so the caller decides what to
    // do with a partial register.
    result.damaged = parsed.status == recordfile::ReadStatus::Damaged;
    result.damagedLines = std::move(parsed.damagedLines);
    return result;
}

QByteArray fileBytes(const std::vector<ClientRecord> &clients)
{
    QByteArray text;
    std::array<QStringView, ClientRecord::FieldCount> views;
    for (const ClientRecord &client : clients) {
        for (int i = 0; i < ClientRecord::FieldCount; ++i)
            views[std::size_t(i)] = client.field(i);
        recordfile::appendRecord(text, views.data(), ClientRecord::FieldCount);
    }
    return text;
}

QString clientId(int number)
{
    return recordfile::recordId(number);
}

QString clientText(const ClientRecord &client)
{
    // This is the text that findClient and isLentTo compare a title's client field against.
    return client.surName() + u' ' + client.name();
}

QString contactText(const ClientRecord &client)
{
    return client.contact() + QLatin1String(" / ") + client.address();
}

} // namespace clientrecord
