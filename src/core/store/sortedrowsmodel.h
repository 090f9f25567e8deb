#pragma once

#include "store/collation.h"
#include "store/headerroles.h"
#include "store/titlenumbers.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

// A table of records kept sorted by one column in either direction, the way the title list and
// the client register show their rows: row order is the display order; each row keeps its load
// order, which breaks ties and, for the title list, gives the row colour. A list says what text
// a record holds in each column (recordField).
// A filter can hide rows: the model's rows (rowCount, index, the row numbers of its functions)
// are then the shown ones, while every record stays in the table in its place (totalRows).
// The columns' header texts can be replaced (translation); their string numbers and their widths
// in twips come in the header roles (headerroles.h).
struct ColumnInfo
{
    const char *header; // built-in text, UTF-8
    int stringNumber;
    int width; // twips
};

template <typename Record> class SortedRowsModel : public QAbstractTableModel
{
public:
    // The ranks of the texts of each column that has been sorted, by load index.
    using Ranks = std::vector<std::vector<quint64>>;

    SortedRowsModel(const ColumnInfo *columns, int count, QObject *parent)
        : QAbstractTableModel(parent)
        , m_columns(columns)
        , m_columnCount(count)
        , m_orders(std::size_t(count), collation::Order::Text)
        , m_ranks(std::size_t(count))
    {
        for (int c = 0; c < count; ++c)
            m_headers.append(QString::fromUtf8(columns[c].header));
    }

    // The rows shown: all of them unless a filter hides some.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : shownCount();
    }

    // Every record, shown or hidden.
    int totalRows() const { return int(m_rows.size()); }

    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_columnCount;
    }

    // The cells and their flags as QAbstractTableModel gives them, without its calls of
    // rowCount() and columnCount(): a list view asks for both for every row whenever it lays
    // its rows out.
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override
    {
        if (parent.isValid() || row < 0 || column < 0 || row >= shownCount()
            || column >= m_columnCount)
            return QModelIndex();
        return createIndex(row, column);
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid() || index.model() != this || index.row() >= shownCount()
            || index.column() >= m_columnCount)
            return Qt::NoItemFlags;
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= m_columnCount)
            return QVariant();
        if (role == Qt::DisplayRole)
            return m_headers.at(section);
        if (role == headerroles::stringNumber)
            return m_columns[section].stringNumber;
        if (role == headerroles::width)
            return m_columns[section].width;
        return QVariant();
    }

    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role) override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
            || section >= m_columnCount)
            return false;
        m_headers[section] = value.toString();
        Q_EMIT headerDataChanged(orientation, section, section);
        return true;
    }

    // The header text a column had before any translation.
    QString builtInHeader(int column) const
    {
        return (column < 0 || column >= m_columnCount)
                   ? QString()
                   : QString::fromUtf8(m_columns[column].header);
    }

    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    // How a column's texts are ordered (text order unless set).
    void setColumnOrder(int column, collation::Order order)
    {
        if (column >= 0 && column < m_columnCount) {
            m_orders[std::size_t(column)] = order;
            m_ranks[std::size_t(column)].clear();
            m_sortedColumn = -1;
        }
    }

    // Sorts by the column; selections and other persistent indexes follow their rows.
    void sort(int column, Qt::SortOrder order) override { sortBy(column, order); }
    void sortBy(int column, Qt::SortOrder order)
    {
        if (column < 0 || column >= columnCount())
            return;
        m_sortColumn = column;
        m_sortOrder = order;
        changeShownRows(
            [this] {
                sortRows();
                rebuildShown();
            },
            Shown::SameRows);
    }

    // The live filter: shows only the rows that hold the text in one of their shown columns
    // (those of a width), letter case and diacritics aside (collation::appendFolded); the empty
    // text shows every row. Rows stay where they are; selections follow their rows, and one
    // whose row is hidden is dropped. A row edited afterwards keeps being shown or hidden until
    // the filter is set again or the rows are replaced.
    void setFilterText(const QString &text)
    {
        if (text == m_filterText && (m_filtering || text.isEmpty()))
            return;
        QByteArray needle;
        const bool held = collation::appendFolded(needle, text);
        const bool narrower = m_filtering && m_needleHeld && held && needle.contains(m_needle);
        m_filterText = text;
        if (!m_filtering && text.isEmpty())
            return;
        changeShownRows([this, narrower, needle, held] {
            m_needle = needle;
            m_needleHeld = held;
            m_filtering = !m_filterText.isEmpty();
            if (m_filtering) {
                if (narrower) {
                    // Each added letter can only hide more rows: only the shown ones are read.
                    for (int position : m_shown)
                        matchRow(m_rows[std::size_t(position)]);
                } else {
                    matchAll();
                }
            }
            rebuildShown();
        });
    }
    QString filterText() const { return m_filterText; }
    bool isFiltered() const { return m_filtering; }

    // Find-next of a search row: the 1-based position of the first shown row after searchPos
    // (from the top when searchPos is at or past the end) whose text in the column contains the
    // needle, letter case and diacritics aside as in the filter (collation::appendFolded); 0
    // when no row from there on holds it. Any other column means the first.
    int findNext(int searchPos, int column, const QString &needle) const
    {
        if (column < 0 || column >= m_columnCount)
            column = 0;
        QByteArray folded;
        if (!collation::appendFolded(folded, needle))
            return 0; // a character no stored text can hold
        const int rows = rowCount();
        int start = searchPos + 1;
        if (start > rows || start < 1)
            start = 1;
        QByteArray cellFolded;
        for (int i = start; i <= rows; ++i) {
            const QStringView cell = recordField(shownRow(i - 1).record, column);
            cellFolded.resize(cell.size());
            const char *end = collation::foldInto(cellFolded.data(), cell);
            if (QByteArrayView(cellFolded.constData(), end - cellFolded.constData())
                    .contains(folded))
                return i;
        }
        return 0;
    }

    // The number for a new record's ID (field 0): the count of all records plus one when no
    // record has that number yet (IDs 1 to n), else one past the highest number, so that an
    // ID is never given twice, whatever was deleted or is hidden.
    qint64 nextNumber() const
    {
        TitleNumbers numbers;
        for (const Row &r : m_rows)
            numbers.count(recordField(r.record, 0));
        return numbers.next();
    }

protected:
    struct Row
    {
        Record record;
        int loadIndex;
    };

    // The shown row at that (model) row.
    Row &shownRow(int row)
    {
        return m_rows[m_filtering ? std::size_t(m_shown[std::size_t(row)]) : std::size_t(row)];
    }
    const Row &shownRow(int row) const
    {
        return m_rows[m_filtering ? std::size_t(m_shown[std::size_t(row)]) : std::size_t(row)];
    }

    // Replaces every row; the rows are numbered in the given (file) order and then sorted, and
    // the filter, when set, is applied to them.
    void replaceRows(std::vector<Record> records)
    {
        beginResetModel();
        m_rows.clear();
        m_sortedColumn = -1;
        forgetRanks();
        m_folded.clear();
        m_foldedMade = false;
        m_matches.clear();
        m_rows.reserve(records.size());
        int loadIndex = 0;
        for (Record &r : records)
            m_rows.push_back({std::move(r), loadIndex++});
        m_nextLoadIndex = loadIndex;
        sortRows();
        if (m_filtering)
            matchAll();
        rebuildShown();
        endResetModel();
    }

    // Replaces every row by rows that keep their load indexes (below nextLoadIndex), in this
    // order; they are not sorted again. The filter, when set, is applied to them. Fresh
    // records are new behind every load index; else a load index stands for the record it stood
    // for before.
    void replaceRowsInOrder(std::vector<Row> rows, int nextLoadIndex, bool fresh)
    {
        beginResetModel();
        m_rows = std::move(rows);
        m_sortedColumn = -1;
        if (fresh) {
            forgetRanks();
            m_folded.clear();
            m_foldedMade = false;
            m_matches.clear();
        }
        m_nextLoadIndex = nextLoadIndex;
        if (m_foldedMade)
            m_folded.resize(std::size_t(m_nextLoadIndex));
        for (const Row &r : m_rows) {
            if (m_foldedMade && m_folded[std::size_t(r.loadIndex)].isNull())
                m_folded[std::size_t(r.loadIndex)] = foldedText(r.record);
        }
        if (m_filtering)
            matchAll();
        rebuildShown();
        endResetModel();
    }

    // Puts a row at that position of the display order (0 to totalRows()), with its own load
    // index (below nextLoadIndex, the index numbering goes on after it). It is shown even when
    // the filter would hide it: the user is to see what came. Its model row comes back.
    int insertRowAt(Row row, int position, int nextLoadIndex)
    {
        position = std::clamp(position, 0, totalRows());
        m_nextLoadIndex = std::max(m_nextLoadIndex, nextLoadIndex);
        if (m_foldedMade) {
            m_folded.resize(std::size_t(m_nextLoadIndex));
            m_folded[std::size_t(row.loadIndex)] = foldedText(row.record);
        }
        m_matches.resize(std::size_t(m_nextLoadIndex), 1);
        m_matches[std::size_t(row.loadIndex)] = 1;
        const int shownRow =
            m_filtering
                ? int(std::lower_bound(m_shown.begin(), m_shown.end(), position) - m_shown.begin())
                : position;
        beginInsertRows(QModelIndex(), shownRow, shownRow);
        m_sortedColumn = -1;
        m_rows.insert(m_rows.begin() + position, std::move(row));
        rebuildShown();
        endInsertRows();
        return shownRow;
    }

    // Takes the row at that position of the display order out, shown or hidden.
    void removeRowAt(int position)
    {
        if (position < 0 || position >= totalRows())
            return;
        const int shownRow = shownRowOf(position);
        if (shownRow < 0) {
            m_rows.erase(m_rows.begin() + position);
            rebuildShown();
            return;
        }
        beginRemoveRows(QModelIndex(), shownRow, shownRow);
        m_rows.erase(m_rows.begin() + position);
        rebuildShown();
        endRemoveRows();
    }

    // The position in display order of the row with that load index, or -1.
    int positionOfLoadIndex(int loadIndex) const
    {
        for (std::size_t i = 0; i < m_rows.size(); ++i) {
            if (m_rows[i].loadIndex == loadIndex)
                return int(i);
        }
        return -1;
    }
    // The model row that shows the position, or -1 when the filter hides it.
    int shownRowOf(int position) const
    {
        if (!m_filtering)
            return position;
        const auto found = std::lower_bound(m_shown.begin(), m_shown.end(), position);
        return found != m_shown.end() && *found == position ? int(found - m_shown.begin()) : -1;
    }

    // Moves the rows with these load indexes, whose texts changed, to their sorted places
    // among the others, as a change of the layout: selections follow their rows. Rows still
    // in their place stay. Many of them at once (an import): the whole table is sorted again,
    // to the same order, rather than each one looked for.
    void placeRows(const std::vector<int> &loadIndexes)
    {
        constexpr std::size_t fewRows = 16;
        if (loadIndexes.size() > fewRows) {
            changeShownRows([this] {
                sortRows();
                rebuildShown();
            });
            return;
        }
        std::vector<int> misplaced;
        for (int loadIndex : loadIndexes) {
            const int position = positionOfLoadIndex(loadIndex);
            if (position >= 0 && !inPlace(position))
                misplaced.push_back(loadIndex);
        }
        if (!misplaced.empty()) {
            changeShownRows([this, &misplaced] {
                for (int loadIndex : misplaced) {
                    const int position = positionOfLoadIndex(loadIndex);
                    Row moved = std::move(m_rows[std::size_t(position)]);
                    m_rows.erase(m_rows.begin() + position);
                    const auto at =
                        std::partition_point(m_rows.begin(), m_rows.end(),
                                             [&](const Row &r) { return sortsBefore(r, moved); });
                    m_rows.insert(at, std::move(moved));
                }
                rebuildShown();
            });
        }
        m_sortedColumn = m_sortColumn; // in order again
        m_sortedDescending = m_sortOrder == Qt::DescendingOrder;
    }

    // Adds a record after every row that sorts before it or the same, and returns its model
    // row; -1 when the filter hides it.
    int insertSorted(const Record &record)
    {
        const QStringView key = sortText(record, m_sortColumn);
        const collation::Order order = m_orders[std::size_t(m_sortColumn)];
        const bool descending = m_sortOrder == Qt::DescendingOrder;
        const auto pos = std::partition_point(m_rows.begin(), m_rows.end(), [&](const Row &r) {
            return collation::compare(sortText(r.record, m_sortColumn), key, order, descending)
                   <= 0;
        });
        const int position = int(pos - m_rows.begin());
        Row added{record, m_nextLoadIndex++};
        m_sortedColumn = -1;
        if (m_foldedMade) {
            m_folded.resize(std::size_t(m_nextLoadIndex));
            m_folded.back() = foldedText(added.record);
        }
        m_matches.resize(std::size_t(m_nextLoadIndex), 1);
        if (m_filtering)
            matchRow(added);
        if (m_filtering && !m_matches[std::size_t(added.loadIndex)]) {
            m_rows.insert(pos, std::move(added));
            rebuildShown(); // the shown rows are the same, at other positions
            return -1;
        }
        const int row =
            m_filtering
                ? int(std::lower_bound(m_shown.begin(), m_shown.end(), position) - m_shown.begin())
                : position;
        beginInsertRows(QModelIndex(), row, row);
        m_rows.insert(pos, std::move(added));
        rebuildShown();
        endInsertRows();
        return row;
    }

    // Takes the shown row out of the table.
    void removeShownRow(int row)
    {
        if (row < 0 || row >= rowCount())
            return;
        const std::size_t position =
            m_filtering ? std::size_t(m_shown[std::size_t(row)]) : std::size_t(row);
        beginRemoveRows(QModelIndex(), row, row);
        m_rows.erase(m_rows.begin() + qsizetype(position));
        rebuildShown();
        endRemoveRows();
    }

    // After a row's record changed: what the filter reads of it follows. Whether the row is
    // shown does not change (the user may be typing into it).
    void recordChanged(const Row &row)
    {
        if (m_foldedMade)
            m_folded[std::size_t(row.loadIndex)] = foldedText(row.record);
        for (std::vector<quint64> &ranks : m_ranks) {
            if (std::size_t(row.loadIndex) < ranks.size())
                ranks[std::size_t(row.loadIndex)] = ~quint64(0);
        }
        m_sortedColumn = -1;
    }

    // After a column's texts changed for any rows, by something besides the records (a count
    // kept beside them): the column is sorted afresh when next asked.
    void columnTextsChanged(int column)
    {
        if (column >= 0 && column < m_columnCount)
            m_ranks[std::size_t(column)].clear();
        m_sortedColumn = -1;
    }

    // The text by which a record sorts in the column: what the column shows, unless a list
    // orders a column otherwise.
    virtual QStringView sortText(const Record &record, int column) const
    {
        return recordField(record, column);
    }
    // The text of a record's field (column).
    virtual QStringView recordField(const Record &record, int column) const = 0;

    // The ranks made so far, by column: kept aside while other records are shown, and given back
    // when the same records come again (the same texts behind the same load indexes).
    Ranks takeRanks() { return std::exchange(m_ranks, Ranks(std::size_t(m_columnCount))); }
    void giveRanks(Ranks ranks)
    {
        if (ranks.size() == std::size_t(m_columnCount))
            m_ranks = std::move(ranks);
    }

    std::vector<Row> m_rows;

private:
    int shownCount() const { return int(m_filtering ? m_shown.size() : m_rows.size()); }

    // Runs a change of the shown rows (their order or which are shown): persistent indexes (the
    // selection) follow their records, or drop when hidden. A change of which rows are shown
    // is a change of the layout. The same rows in another order (a sort) are told as a change
    // of every row's data instead: the rows are where they were, only their records moved, and
    // a view spares itself laying out every row again.
    enum class Shown { OtherRows, SameRows };
    template <typename Change> void changeShownRows(Change change, Shown shown = Shown::OtherRows)
    {
        const bool layout = shown == Shown::OtherRows;
        if (layout)
            Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        const QModelIndexList before = persistentIndexList();
        std::vector<int> loadIndexBefore;
        loadIndexBefore.reserve(std::size_t(before.size()));
        for (const QModelIndex &i : before)
            loadIndexBefore.push_back(shownRow(i.row()).loadIndex);

        change();

        std::vector<int> rowOfLoadIndex(std::size_t(m_nextLoadIndex), -1);
        for (int r = 0; r < rowCount(); ++r)
            rowOfLoadIndex[std::size_t(shownRow(r).loadIndex)] = r;
        QModelIndexList after;
        after.reserve(before.size());
        for (qsizetype i = 0; i < before.size(); ++i) {
            const int row = rowOfLoadIndex[std::size_t(loadIndexBefore[std::size_t(i)])];
            after.append(row < 0 ? QModelIndex() : index(row, before.at(i).column()));
        }
        changePersistentIndexList(before, after);
        if (layout)
            Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
        else if (rowCount() > 0)
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }

    // Whether row a comes before row b in the sorted order: by the sort column's text, equal
    // texts by load order, in both directions.
    bool sortsBefore(const Row &a, const Row &b) const
    {
        const int c = collation::compare(
            sortText(a.record, m_sortColumn), sortText(b.record, m_sortColumn),
            m_orders[std::size_t(m_sortColumn)], m_sortOrder == Qt::DescendingOrder);
        return c != 0 ? c < 0 : a.loadIndex < b.loadIndex;
    }
    bool inPlace(int position) const
    {
        const std::size_t p = std::size_t(position);
        return (p == 0 || sortsBefore(m_rows[p - 1], m_rows[p]))
               && (p + 1 == m_rows.size() || sortsBefore(m_rows[p], m_rows[p + 1]));
    }

    // What the filter reads of a record: its shown columns folded, each closed by a zero byte,
    // so that no text is found across two columns.
    QByteArray foldedText(const Record &record) const
    {
        qsizetype length = 0;
        for (int c = 0; c < m_columnCount; ++c) {
            if (m_columns[c].width != 0)
                length += recordField(record, c).size() + 1;
        }
        QByteArray text(length, Qt::Uninitialized);
        char *end = text.data();
        for (int c = 0; c < m_columnCount; ++c) {
            if (m_columns[c].width == 0)
                continue;
            end = collation::foldInto(end, recordField(record, c));
            *end++ = '\0';
        }
        return text;
    }

    void matchRow(const Row &row)
    {
        m_matches[std::size_t(row.loadIndex)] =
            m_needleHeld && m_folded[std::size_t(row.loadIndex)].contains(m_needle);
    }

    // Reads every row anew; the folded texts are made on the first use of a filter after a load.
    void matchAll()
    {
        if (!m_foldedMade) {
            m_folded.resize(std::size_t(m_nextLoadIndex));
            for (const Row &r : m_rows)
                m_folded[std::size_t(r.loadIndex)] = foldedText(r.record);
            m_foldedMade = true;
        }
        m_matches.assign(std::size_t(m_nextLoadIndex), 0);
        for (const Row &r : m_rows)
            matchRow(r);
    }

    void rebuildShown()
    {
        m_shown.clear();
        if (!m_filtering)
            return;
        for (std::size_t i = 0; i < m_rows.size(); ++i) {
            if (m_matches[std::size_t(m_rows[i].loadIndex)])
                m_shown.push_back(int(i));
        }
    }

    // Sorts the rows by the sort column's ranks: equal ranks by load order, in both directions.
    // Rows sorted by the same column the other way round are turned over instead.
    void sortRows()
    {
        const std::vector<quint64> &ranks = ranksOf(m_sortColumn);
        const bool descending = m_sortOrder == Qt::DescendingOrder;
        const auto rankAt = [&](std::size_t i) { return ranks[std::size_t(m_rows[i].loadIndex)]; };
        if (m_sortedColumn == m_sortColumn && m_sortedDescending != descending) {
            turnOver(rankAt);
        } else {
            std::vector<std::pair<quint64, int>> keyed; // the key, the position
            keyed.reserve(m_rows.size());
            for (std::size_t i = 0; i < m_rows.size(); ++i)
                keyed.emplace_back(collation::sortKey(rankAt(i), descending), int(i));
            const auto before = [this](const std::pair<quint64, int> &a,
                                       const std::pair<quint64, int> &b) {
                if (a.first != b.first)
                    return a.first < b.first;
                return m_rows[std::size_t(a.second)].loadIndex
                       < m_rows[std::size_t(b.second)].loadIndex;
            };
            // Rows straight from a file saved in the list's order are in place already.
            if (!std::is_sorted(keyed.begin(), keyed.end(), before)) {
                std::sort(keyed.begin(), keyed.end(), before);
                std::vector<Row> sorted;
                sorted.reserve(m_rows.size());
                for (const auto &k : keyed)
                    sorted.push_back(std::move(m_rows[std::size_t(k.second)]));
                m_rows.swap(sorted);
            }
        }
        m_sortedColumn = m_sortColumn;
        m_sortedDescending = descending;
    }

    // Rows sorted one way become sorted the other: turned over, the texts that are no date put
    // back after the dates, and each run of equal texts put back in load order.
    template <typename RankAt> void turnOver(RankAt rankAt)
    {
        std::reverse(m_rows.begin(), m_rows.end());
        const auto firstDate = std::find_if(m_rows.begin(), m_rows.end(), [&](const Row &r) {
            return (rankAt(std::size_t(&r - m_rows.data())) & collation::otherTexts) == 0;
        });
        std::rotate(m_rows.begin(), firstDate, m_rows.end());
        for (std::size_t i = 0; i < m_rows.size();) {
            std::size_t end = i + 1;
            while (end < m_rows.size() && rankAt(end) == rankAt(i))
                ++end;
            std::reverse(m_rows.begin() + qsizetype(i), m_rows.begin() + qsizetype(end));
            i = end;
        }
    }

    // The ranks of the column's texts by load index (collation::rankRows), made when the column
    // is first sorted and kept: a changed or added record gets a rank of its own among the
    // others; when there is no room for it, or many changed, the column is ranked again.
    const std::vector<quint64> &ranksOf(int column)
    {
        constexpr quint64 unknown = ~quint64(0);
        std::vector<quint64> &ranks = m_ranks[std::size_t(column)];
        const collation::Order order = m_orders[std::size_t(column)];
        const auto textAt = [this, column](int position) {
            return sortText(m_rows[std::size_t(position)].record, column);
        };
        ranks.resize(std::size_t(m_nextLoadIndex), unknown);
        std::vector<int> unranked;
        for (std::size_t i = 0; i < m_rows.size(); ++i) {
            if (ranks[std::size_t(m_rows[i].loadIndex)] == unknown)
                unranked.push_back(int(i));
        }
        if (unranked.empty())
            return ranks;
        const auto rankAll = [&] {
            std::vector<int> positions(m_rows.size());
            std::iota(positions.begin(), positions.end(), 0);
            const std::vector<quint64> made = collation::rankRows(positions, textAt, order);
            for (std::size_t i = 0; i < m_rows.size(); ++i)
                ranks[std::size_t(m_rows[i].loadIndex)] = made[i];
        };
        constexpr std::size_t fewShare = 8;
        if (unranked.size() > m_rows.size() / fewShare) {
            rankAll();
            return ranks;
        }
        // The ranked rows in rank order; each unranked one is looked up among them.
        std::vector<std::pair<quint64, int>> ranked;
        ranked.reserve(m_rows.size());
        for (std::size_t i = 0; i < m_rows.size(); ++i) {
            const quint64 rank = ranks[std::size_t(m_rows[i].loadIndex)];
            if (rank != unknown)
                ranked.emplace_back(rank, int(i));
        }
        std::sort(ranked.begin(), ranked.end());
        for (int position : unranked) {
            const QStringView text = textAt(position);
            const auto at = std::partition_point(ranked.begin(), ranked.end(), [&](const auto &r) {
                return collation::compare(textAt(r.second), text, order, false) < 0;
            });
            quint64 rank = 0;
            if (at != ranked.end()
                && collation::compare(textAt(at->second), text, order, false) == 0) {
                rank = at->first;
            } else {
                const quint64 low = at == ranked.begin() ? 0 : std::prev(at)->first;
                const quint64 high = at == ranked.end() ? low + 2 * collation::rankStep : at->first;
                rank = low + (high - low) / 2;
                const bool other = order == collation::Order::Date && !collation::isDate(text);
                if (rank == low || rank == high || ((rank & collation::otherTexts) != 0) != other) {
                    rankAll(); // no room between its neighbours
                    return ranks;
                }
            }
            ranked.insert(at, {rank, position});
            ranks[std::size_t(m_rows[std::size_t(position)].loadIndex)] = rank;
        }
        return ranks;
    }

    // Every column's ranks are to be made again (new records behind the load indexes).
    void forgetRanks()
    {
        for (std::vector<quint64> &ranks : m_ranks)
            ranks.clear();
    }

    const ColumnInfo *m_columns;
    int m_columnCount;
    std::vector<collation::Order> m_orders; // by column
    Ranks m_ranks;                          // by column, then by load index
    // The rows are sorted by this column that way (-1: not known to be sorted any more).
    int m_sortedColumn = -1;
    bool m_sortedDescending = false;
    QStringList m_headers;
    int m_sortColumn = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    int m_nextLoadIndex = 0;

    // The filter: its text and the text folded (not held: no row can hold it), whether it is
    // set, whether each record matches it (by load index), the shown rows' positions in m_rows,
    // and what the filter reads of each record (by load index; empty until a filter is used).
    QString m_filterText;
    QByteArray m_needle;
    bool m_needleHeld = true;
    bool m_filtering = false;
    std::vector<char> m_matches;
    std::vector<int> m_shown;
    std::vector<QByteArray> m_folded;
    bool m_foldedMade = false;
};
