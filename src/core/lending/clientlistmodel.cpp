#include "lending/clientlistmodel.h"
#include "store/textcodec.h"

namespace {

const ColumnInfo columns[ClientRecord::FieldCount] = {
    {"ID", 74, 840},       {"Přijmení", 100, 1800}, {"Jméno", 101, 1800},
    {"Adresa", 102, 3600}, {"Kontakt", 93, 1800},   {"Poznámka", 103, 3600},
};

} // namespace

ClientListModel::ClientListModel(QObject *parent)
    : SortedRowsModel(columns, ClientRecord::FieldCount, parent)
{
}

QVariant ClientListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return QVariant();
    if (role != Qt::DisplayRole)
        return QVariant();
    // A note of several lines shows on one line.
    return textcodec::oneLine(client(index.row()).field(index.column()));
}

void ClientListModel::setClient(int row, const ClientRecord &client)
{
    if (row < 0 || row >= rowCount())
        return;
    Row &shown = shownRow(row);
    shown.record = client;
    recordChanged(shown);
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

std::vector<ClientRecord> ClientListModel::clients() const
{
    std::vector<ClientRecord> all;
    all.reserve(m_rows.size());
    for (const Row &r : m_rows)
        all.push_back(r.record);
    return all;
}
