#include "lending/clientrecord.h"

#include "store/recordfile.h"
#include "store/textcodec.h"

#include <QFile>
#include <QFileInfo>

namespace clientfile {

LoadResult parseClients(QByteArrayView bytes)
{
    LoadResult result;
    result.found = true;
    recordfile::ParseResult parsed = recordfile::parseRecords(
        bytes, ClientRecord::FieldCount, [&result](const QByteArrayView *fields) {
            ClientRecord client;
            for (int i = 0; i < ClientRecord::FieldCount; ++i)
                client.fields[std::size_t(i)] = textcodec::decode(fields[i]);
            result.clients.push_back(std::move(client));
        });
    result.damaged = parsed.status == recordfile::ReadStatus::Damaged;
    result.damagedLines = std::move(parsed.damagedLines);
    return result;
}

LoadResult loadClients(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        LoadResult result;
        // A register not yet started is no fault; one that is there but cannot be read is.
        if (QFileInfo::exists(path)) {
            result.unreadable = true;
            result.errorString = file.errorString();
        }
        return result;
    }
    return parseClients(file.readAll());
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
    return QStringLiteral("%1").arg(number, 5, 10, QLatin1Char('0'));
}

QString clientText(const ClientRecord &client)
{
    return client.surName() + u' ' + client.name();
}

QString contactText(const ClientRecord &client)
{
    return client.contact() + QLatin1String(" / ") + client.address();
}

QString withoutQuotes(QString text)
{
    return text.replace(u'"', u'\'');
}

} // namespace clientfile
