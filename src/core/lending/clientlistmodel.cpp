/*
 * Shows the client register as a table sorted through SortedRowsModel: the six record fields, then
 * two loan-count columns filled from the counts setLoanCounts receives, keyed by trimmed client
 * text. Each count is kept twice: as shown, empty for zero, and as a zero-padded key, so the
 * models' text sort orders the counts as numbers. recordField feeds the cells and sortText the
 * sorting; both look the counts up through countsOf.
 */
#include "lending/clientlistmodel.h"
#include "store/textcodec.h"

namespace {

// The middle number of each column is its caption's string number; the two count columns use
// ClientTitlesColumn and ClientOverdueColumn.
const ColumnInfo columns[ClientListModel::ColumnCount] = {
    {"ID", 74, 900},        {"Přijmení", 100, 1800},    {"Jméno", 101, 1800},
    {"Adresa", 102, 2300},  {"Kontakt", 93, 1800},      {"Poznámka", 103, 2100},
    {"Titulů", 2440, 1150}, {"Po termínu", 2441, 1150},
};

constexpr int countDigits = 10;

QString countText(int count)
{
    return count > 0 ? QString::number(count) : QString();
}

// Pads to ten digits so that text comparison matches numeric order: 7 gives "0000000007" and 12
// gives "0000000012", and 7 sorts first.
QString countKey(int count)
{
    return QStringLiteral("%1").arg(count, countDigits, 10, QLatin1Char('0'));
}

} // namespace

ClientListModel::ClientListModel(QObject *parent)
    : SortedRowsModel(columns, ColumnCount, parent)
{
}

void ClientListModel::setLoanCounts(const QHash<QString, loans::ClientLoanCount> &counts)
{
    // The counts are replaced as a whole; a client absent from the new counts shows empty cells
    // and sorts as zero.
    m_counts.clear();
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const loans::ClientLoanCount &c = it.value();
        m_counts.insert(it.key(), {countText(c.out), countText(c.overdue), countKey(c.out),
                                   countKey(c.overdue)});
    }
    columnTextsChanged(TitlesColumn);
    columnTextsChanged(OverdueColumn);
    // Only the two count columns are reported, over every row; the guard avoids an index range
    // ending at row -1.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, TitlesColumn), index(rowCount() - 1, OverdueColumn));
}

const ClientListModel::CountTexts *ClientListModel::countsOf(const ClientRecord &client) const
{
    // The key must be built the same way as the keys passed to setLoanCounts, trimmed client text,
    // or the lookup misses.
    const auto it = m_counts.constFind(clientrecord::clientText(client).trimmed());
    return it == m_counts.cend() ? nullptr : &it.value();
}

QStringView ClientListModel::recordField(const ClientRecord &client, int column) const
{
    if (column < ClientRecord::FieldCount)
        return client.field(column);
    const CountTexts *counts = countsOf(client);
    if (!counts)
        return {};
    return column == TitlesColumn ? QStringView(counts->out) : QStringView(counts->overdue);
}

QStringView ClientListModel::sortText(const ClientRecord &client, int column) const
{
    if (column < ClientRecord::FieldCount)
        return client.field(column);
    // A client with no entry sorts exactly like a count of zero.
    static const QString none = countKey(0);
    const CountTexts *counts = countsOf(client);
    if (!counts)
        return none;
    return column == TitlesColumn ? QStringView(counts->outKey) : QStringView(counts->overdueKey);
}

QVariant ClientListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return QVariant();
    if (role != Qt::DisplayRole)
        return QVariant();
    // A note of several lines shows on one line.
    return textcodec::oneLine(recordField(client(index.row()), index.column()));
}

void ClientListModel::setClient(int row, const ClientRecord &client)
{
    if (row < 0 || row >= rowCount())
        return;
    // The row is a shown-row index; the record is replaced in place and the whole row is reported
    // changed.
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
