/*
 * Holds the open category's titles as a table model whose row order is the display order.
 * setTitles numbers the rows in the given order (their load index), then sortRows orders them by
 * the sort column and direction. addTitle finds the new row's place by binary search and gives it
 * the next load index. sortBy re-sorts and moves persistent indexes by load index, because load
 * indexes stay with their titles while rows move. data() works out colour, weight and icon on each
 * call from the load index and the lent state.
 */
#include "main/titlelistmodel.h"

#include "lang/translateform.h"
#include "store/collation.h"

#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <numeric>

namespace {

struct ColumnInfo
{
    const char *header;
    int width; // twips
};

// One entry per field, in field order; headerData returns the width under Qt::UserRole, and the
// last column's width is 0.
const ColumnInfo columns[TitleRecord::FieldCount] = {
    {"ID", 960},          {"Titul", 2400},      {"Album", 2400},
    {"Nosič", 960},       {"Žánr", 1200},       {"Rok", 960},
    {"Jazyk", 1200},      {"Titulky", 1200},    {"Počet medií", 960},
    {"Délka", 960},       {"Formát", 1080},     {"Přenos. rychlost", 1080},
    {"Velikost", 1080},   {"Výška-Šířka", 1200}, {"Zvuk", 1200},
    {"Obraz", 960},       {"Půjčení", 960},     {"Jak dlouho", 960},
    {"Klient", 1800},     {"Kontakt", 1800},    {"Popis", 3600},
    {"Potisk", 0},
};
constexpr int firstHeaderNumber = 74;
constexpr int lastColouredColumn = 16; // row text and sub-items 1 to 16 alternate
constexpr int lastLentColumn = 20;     // row text and sub-items 1 to 20 show the lending

// The two 16 by 16 pictures of the list: a box, and a box with a red tag for a lent title.
QIcon boxIcon(bool lent)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(120, 80, 30));
    p.setBrush(QColor(222, 184, 120));
    p.drawRect(QRectF(1.5, 4.5, 13, 10));
    p.setBrush(QColor(240, 210, 150));
    p.drawRect(QRectF(1.5, 2.5, 13, 3));
    // The tag is a circle in the lower right corner, drawn over the box's edge.
    if (lent) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 0, 0));
        p.drawEllipse(QRectF(8, 8, 8, 8));
    }
    p.end();
    return QIcon(pixmap);
}

} // namespace

TitleListModel::TitleListModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    // These texts are only the starting headers; setHeaderData replaces them one at a time.
    for (const ColumnInfo &c : columns)
        m_headers.append(QString::fromUtf8(c.header));
}

int TitleListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TitleListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columnCount_;
}

QVariant TitleListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return QVariant();
    const Row &row = m_rows[std::size_t(index.row())];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole: {
        const QStringView text = row.title.field(column);
        // Only the description is flattened. "\r\n" is replaced first, so the pair gives one
        // space, not two; "a\r\nb" shows as "a b".
        if (column == TitleRecord::Desc && (text.contains(u'\n') || text.contains(u'\r'))) {
            QString oneLine = text.toString();
            oneLine.replace(QLatin1String("\r\n"), QLatin1String(" "));
            oneLine.replace(u'\r', u' ').replace(u'\n', u' ');
            return oneLine;
        }
        return text.toString();
    }
    // The field text unchanged, line breaks included, for code that needs the stored value.
    case rawTextRole:
        return row.title.fieldText(column);
    case Qt::DecorationRole: {
        if (column != 0)
            return QVariant();
        // Both icons are built once, on first use, and shared by every model.
        static const QIcon box1 = boxIcon(false);
        static const QIcon box2 = boxIcon(true);
        return row.title.isLent() ? box2 : box1;
    }
    case Qt::ForegroundRole:
        // A lent title is red in columns 0 to 20 and overrides the alternating colour. Columns 17
        // to 20 are otherwise left to the view's default.
        if (column <= lastLentColumn && row.title.isLent())
            return QColor(255, 0, 0);
        if (column <= lastColouredColumn)
            return (row.loadIndex % 2 == 0) ? QColor(Qt::black) : m_alternate;
        return QVariant();
    case Qt::FontRole:
        if (column <= lastLentColumn && row.title.isLent()) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant TitleListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount_)
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_headers.at(section);
    // The translation number runs on from firstHeaderNumber: section 2 gives firstHeaderNumber +
    // 2.
    if (role == translation::stringNumberRole)
        return firstHeaderNumber + section;
    if (role == Qt::UserRole)
        return columns[section].width;
    return QVariant();
}

bool TitleListModel::setHeaderData(int section, Qt::Orientation orientation,
                                   const QVariant &value, int role)
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= columnCount_)
        return false;
    m_headers[section] = value.toString();
    Q_EMIT headerDataChanged(orientation, section, section);
    return true;
}

void TitleListModel::setTitles(std::vector<TitleRecord> titles)
{
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(titles.size());
    int loadIndex = 0;
    // Load indexes run 0, 1, 2… in file order. m_nextLoadIndex carries on from there, so an added
    // title numbers after every loaded one.
    for (TitleRecord &t : titles)
        m_rows.push_back({std::move(t), loadIndex++});
    m_nextLoadIndex = loadIndex;
    // Sorting inside the reset means views only ever see the sorted order.
    sortRows();
    endResetModel();
}

void TitleListModel::clear()
{
    setTitles({});
}

int TitleListModel::addTitle(const TitleRecord &title)
{
    // The binary search assumes the rows are ordered by the current column and direction.
    // Ascending keys A, B, B, C with a new B: the predicate holds for A, B, B and fails at C, so
    // the new row goes to row 3, after its equals, as its higher load index requires.
    const QStringView key = title.field(m_sortColumn);
    const bool descending = m_sortOrder == Qt::DescendingOrder;
    // After every row that sorts before it or the same (the new row is the latest loaded).
    const auto pos = std::partition_point(m_rows.begin(), m_rows.end(), [&](const Row &r) {
        const int c = collation::compare(r.title.field(m_sortColumn), key);
        return descending ? c >= 0 : c <= 0;
    });
    const int row = int(pos - m_rows.begin());
    beginInsertRows(QModelIndex(), row, row);
    m_rows.insert(pos, Row{title, m_nextLoadIndex++});
    endInsertRows();
    return row;
}

void TitleListModel::setField(int row, int field, const QString &value)
{
    if (row < 0 || row >= int(m_rows.size()) || field < 0 || field >= columnCount_)
        return;
    TitleRecord &title = m_rows[std::size_t(row)].title;
    const bool wasLent = title.isLent();
    title.setField(field, value);
    // A change of lent state alters colour, weight and icon across the row, so the whole row is
    // reported; otherwise only the edited cell is.
    const int first = wasLent != title.isLent() ? 0 : field;
    const int last = wasLent != title.isLent() ? columnCount_ - 1 : field;
    Q_EMIT dataChanged(index(row, first), index(row, last));
}

int TitleListModel::lentCount() const
{
    // Counted on each call by walking every row.
    return int(std::count_if(m_rows.begin(), m_rows.end(),
                             [](const Row &r) { return r.title.isLent(); }));
}

void TitleListModel::sortBy(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount_)
        return;
    m_sortColumn = column;
    m_sortOrder = order;

    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The persistent indexes are read after layoutAboutToBeChanged, and each is recorded by its
    // row's load index, which stays with the title while rows move.
    const QModelIndexList before = persistentIndexList();
    std::vector<int> loadIndexBefore;
    loadIndexBefore.reserve(std::size_t(before.size()));
    for (const QModelIndex &i : before)
        loadIndexBefore.push_back(m_rows[std::size_t(i.row())].loadIndex);

    sortRows();

    // Maps each load index to its row after sorting, so every old persistent index can be rebuilt
    // in the same column.
    std::vector<int> rowOfLoadIndex(std::size_t(m_nextLoadIndex), -1);
    for (std::size_t r = 0; r < m_rows.size(); ++r)
        rowOfLoadIndex[std::size_t(m_rows[r].loadIndex)] = int(r);
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        after.append(index(rowOfLoadIndex[std::size_t(loadIndexBefore[std::size_t(i)])],
                           before.at(i).column()));
    // Persistent indexes, such as the view's current selection, now point at the same titles in
    // their new rows.
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TitleListModel::sortRows()
{
    // Sort a list of positions, then move the rows once.
    std::vector<int> order(m_rows.size());
    std::iota(order.begin(), order.end(), 0);
    // Positions in load order, so that equal texts keep their load order.
    std::sort(order.begin(), order.end(), [this](int a, int b) {
        return m_rows[std::size_t(a)].loadIndex < m_rows[std::size_t(b)].loadIndex;
    });
    // byRank holds ranks into order. The key function maps rank r to the row order[r], so the sort
    // sees the rows in load order.
    std::vector<int> byRank(order.size());
    std::iota(byRank.begin(), byRank.end(), 0);
    collation::sortRows(
        byRank,
        [&](int r) { return m_rows[std::size_t(order[std::size_t(r)])].title.field(m_sortColumn); },
        m_sortOrder == Qt::DescendingOrder);
    std::vector<Row> sorted;
    sorted.reserve(m_rows.size());
    // Each row is moved once into the new vector, which then replaces m_rows.
    for (int r : byRank)
        sorted.push_back(std::move(m_rows[std::size_t(order[std::size_t(r)])]));
    m_rows.swap(sorted);
}
