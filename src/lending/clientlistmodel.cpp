/*
 * Table model of client records for a Qt view that stores each record beside the ordinal it was
 * loaded or added under. setClients numbers and sorts a whole list, addClient inserts one row at
 * its sorted place, and sortBy re-sorts while carrying persistent indexes along by those ordinals.
 * data serves the cell texts, and headerData serves the header texts, column widths and string
 * numbers. Headers start from the fixed column table and can be replaced through setHeaderData,
 * while builtInHeader keeps returning the table's text.
 */
#include "lending/clientlistmodel.h"

#include "lang/translateform.h"
#include "store/collation.h"

#include <algorithm>
#include <numeric>

namespace {

// One entry per client column, indexed by column number.
struct ColumnInfo
{
    const char *header;
    // Handed out by headerData under translation::stringNumberRole.
    int stringNumber;
    int width; // twips
};

// Indexed by column: builtInHeader reads the header text, and headerData reads the string number
// and the width.
const ColumnInfo columns[ClientRecord::FieldCount] = {
    {"ID", 74, 840},         {"Přijmení", 100, 1800}, {"Jméno", 101, 1800},
    {"Adresa", 102, 3600},   {"Kontakt", 93, 1800},   {"Poznámka", 103, 3600},
};

} // namespace

// m_headers starts as a copy of the built-in texts, so setHeaderData can overwrite them while
// builtInHeader still returns the originals.
ClientListModel::ClientListModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    for (int c = 0; c < columnCount_; ++c)
        m_headers.append(builtInHeader(c));
}

QString ClientListModel::builtInHeader(int column)
{
    // A column outside the table gives an empty string instead of reading past it.
    if (column < 0 || column >= columnCount_)
        return QString();
    return QString::fromUtf8(columns[column].header);
}

int ClientListModel::rowCount(const QModelIndex &parent) const
{
    // Flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ClientListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columnCount_;
}

QVariant ClientListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()) || index.column() >= columnCount_)
        return QVariant();
    // Both roles below use the same stored text; only DisplayRole alters it.
    const QString &text = m_rows[std::size_t(index.row())].client.field(index.column());
    switch (role) {
    case Qt::DisplayRole:
        if (text.contains(u'\n') || text.contains(u'\r')) {
            // A note of several lines shows as one line in the list.
            QString oneLine = text;
            // CR LF is replaced first so the pair becomes one space; replacing lone CR and LF
            // first would turn "a\r\nb" into "a  b" with two spaces.
            oneLine.replace(QLatin1String("\r\n"), QLatin1String(" "));
            oneLine.replace(u'\r', u' ').replace(u'\n', u' ');
            return oneLine;
        }
        return text;
    // UserRole hands out the text unchanged, line breaks included.
    case Qt::UserRole:
        return text;
    default:
        return QVariant();
    }
}

QVariant ClientListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount_)
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_headers.at(section);
    // These two roles read the fixed table, so setHeaderData does not affect them.
    if (role == translation::stringNumberRole)
        return columns[section].stringNumber;
    if (role == Qt::UserRole)
        return columns[section].width;
    return QVariant();
}

bool ClientListModel::setHeaderData(int section, Qt::Orientation orientation,
                                    const QVariant &value, int role)
{
    // Only horizontal display text can change; any other request returns false.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= columnCount_)
        return false;
    m_headers[section] = value.toString();
    Q_EMIT headerDataChanged(orientation, section, section);
    return true;
}

void ClientListModel::setClients(std::vector<ClientRecord> clients)
{
    // The reset brackets the swap so views drop their indexes before the old rows go.
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(clients.size());
    // Load indexes follow the vector order. Five clients get 0 to 4, so m_nextLoadIndex becomes 5
    // and the next added client takes 5.
    int loadIndex = 0;
    for (ClientRecord &c : clients)
        m_rows.push_back({std::move(c), loadIndex++});
    m_nextLoadIndex = loadIndex;
    sortRows();
    endResetModel();
}

int ClientListModel::addClient(const ClientRecord &client)
{
    const QString &key = client.field(m_sortColumn);
    const bool descending = m_sortOrder == Qt::DescendingOrder;
    // After every row that sorts before it or the same: the new row is the latest loaded.
    const auto pos = std::partition_point(m_rows.begin(), m_rows.end(), [&](const Row &r) {
        const int c = collation::compare(r.client.field(m_sortColumn), key);
        // partition_point needs a leading run of rows for which this test holds. In ascending
        // order those are the rows comparing less or equal. Example: keys A, B, B, C and new key
        // B; the test holds for A, B, B, so pos is 3 and the new row lands after both Bs.
        return descending ? c >= 0 : c <= 0;
    });
    const int row = int(pos - m_rows.begin());
    beginInsertRows(QModelIndex(), row, row);
    // The new row takes the next load index, so a later sort still places it after older rows with
    // equal text.
    m_rows.insert(pos, Row{client, m_nextLoadIndex++});
    endInsertRows();
    return row;
}

void ClientListModel::setClient(int row, const ClientRecord &client)
{
    if (row < 0 || row >= int(m_rows.size()))
        return;
    m_rows[std::size_t(row)].client = client;
    // The row keeps its position even if its sort key changed; the whole row is reported as
    // changed.
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount_ - 1));
}

std::vector<ClientRecord> ClientListModel::clients() const
{
    std::vector<ClientRecord> all;
    all.reserve(m_rows.size());
    for (const Row &r : m_rows)
        all.push_back(r.client);
    return all;
}

void ClientListModel::sortBy(int column, Qt::SortOrder order)
{
    // An unknown column leaves both the sort column and the direction unchanged.
    if (column < 0 || column >= columnCount_)
        return;
    m_sortColumn = column;
    m_sortOrder = order;

    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Persistent indexes are followed through the sort by their rows' load index, the one value a
    // row keeps when it moves.
    const QModelIndexList before = persistentIndexList();
    std::vector<int> loadIndexBefore;
    loadIndexBefore.reserve(std::size_t(before.size()));
    for (const QModelIndex &i : before)
        loadIndexBefore.push_back(m_rows[std::size_t(i.row())].loadIndex);

    sortRows();

    // Load indexes run from 0 to m_nextLoadIndex - 1, so a vector of that size maps each one to
    // its new row.
    std::vector<int> rowOfLoadIndex(std::size_t(m_nextLoadIndex), -1);
    for (std::size_t r = 0; r < m_rows.size(); ++r)
        rowOfLoadIndex[std::size_t(m_rows[r].loadIndex)] = int(r);
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        after.append(index(rowOfLoadIndex[std::size_t(loadIndexBefore[std::size_t(i)])],
                           before.at(i).column()));
    // Each old index is replaced by one in the same column at its row's new position.
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ClientListModel::sortRows()
{
    // Positions in load order, so that equal texts keep their load order; then sort the
    // positions and move the rows once.
    std::vector<int> order(m_rows.size());
    std::iota(order.begin(), order.end(), 0);
    // order lists row positions by load index. Example: rows with load indexes 2, 0, 1 give order
    // 1, 2, 0.
    std::sort(order.begin(), order.end(), [this](int a, int b) {
        return m_rows[std::size_t(a)].loadIndex < m_rows[std::size_t(b)].loadIndex;
    });
    // byRank holds ranks into order, not row positions. The key lookup and the final move both go
    // through order, so collation::sortRows sees the rows in load order.
    std::vector<int> byRank(order.size());
    std::iota(byRank.begin(), byRank.end(), 0);
    collation::sortRows(
        byRank,
        [&](int r) {
            return QStringView(m_rows[std::size_t(order[std::size_t(r)])].client.field(m_sortColumn));
        },
        m_sortOrder == Qt::DescendingOrder);
    std::vector<Row> sorted;
    sorted.reserve(m_rows.size());
    for (int r : byRank)
        sorted.push_back(std::move(m_rows[std::size_t(order[std::size_t(r)])]));
    // The swap installs the moved rows; the old vector keeps only moved-from rows and is dropped.
    m_rows.swap(sorted);
}

int ClientListModel::findNext(int searchPos, int column, const QString &needle) const
{
    // An out-of-range column falls back to the ID column.
    if (column < 0 || column >= columnCount_)
        column = ClientRecord::Id;
    const int rows = rowCount();
    // searchPos is 1-based like the result, so the search starts at the row after it. Example with
    // 5 rows: searchPos 3 checks rows 4 and 5, while searchPos 5 or 0 starts again at row 1.
    int start = searchPos + 1;
    if (start > rows || start < 1)
        start = 1;
    // The needle is converted once, before the loop.
    const QString wanted = collation::searchForm(needle);
    for (int i = start; i <= rows; ++i) {
        if (collation::containsText(m_rows[std::size_t(i - 1)].client.field(column), wanted))
            return i;
    }
    // 0 means not found; passed back as searchPos, it starts the next search from the top.
    return 0;
}
