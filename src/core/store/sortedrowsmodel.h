#pragma once

#include "lang/language.h"
#include "store/collation.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <algorithm>
#include <numeric>
#include <vector>

// A table of records kept sorted by one column in either direction, the way the title list and
// the client register show their rows: row order is the display order; each row keeps its load
// order, which breaks ties and, for the title list, gives the row colour. A record type gives
// field(int) as text.
// The columns' header texts can be replaced (translation); their string numbers come in role
// stringNumberRole and their widths in twips in Qt::UserRole.
struct ColumnInfo
{
    const char *header; // built-in text, UTF-8
    int stringNumber;
    int width; // twips
};

template <typename Record> class SortedRowsModel : public QAbstractTableModel
{
public:
    SortedRowsModel(const ColumnInfo *columns, int count, QObject *parent)
        : QAbstractTableModel(parent)
        , m_columns(columns)
        , m_columnCount(count)
    {
        for (int c = 0; c < count; ++c)
            m_headers.append(QString::fromUtf8(columns[c].header));
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }

    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_columnCount;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= m_columnCount)
            return QVariant();
        if (role == Qt::DisplayRole)
            return m_headers.at(section);
        if (role == translation::stringNumberRole)
            return m_columns[section].stringNumber;
        if (role == Qt::UserRole)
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

    // Sorts by the column; selections and other persistent indexes follow their rows.
    void sort(int column, Qt::SortOrder order) override { sortBy(column, order); }
    void sortBy(int column, Qt::SortOrder order)
    {
        if (column < 0 || column >= columnCount())
            return;
        m_sortColumn = column;
        m_sortOrder = order;

        Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        const QModelIndexList before = persistentIndexList();
        std::vector<int> loadIndexBefore;
        loadIndexBefore.reserve(std::size_t(before.size()));
        for (const QModelIndex &i : before)
            loadIndexBefore.push_back(m_rows[std::size_t(i.row())].loadIndex);

        sortRows();

        std::vector<int> rowOfLoadIndex(std::size_t(m_nextLoadIndex), -1);
        for (std::size_t r = 0; r < m_rows.size(); ++r)
            rowOfLoadIndex[std::size_t(m_rows[r].loadIndex)] = int(r);
        QModelIndexList after;
        after.reserve(before.size());
        for (qsizetype i = 0; i < before.size(); ++i)
            after.append(index(rowOfLoadIndex[std::size_t(loadIndexBefore[std::size_t(i)])],
                               before.at(i).column()));
        changePersistentIndexList(before, after);
        Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

    // Find-next of a search row: the 1-based position of the first row after searchPos (from
    // the top when searchPos is at or past the end) whose text in the column contains the needle,
    // letter case aside; 0 when no row from there on holds it. Any other column means the first.
    int findNext(int searchPos, int column, const QString &needle) const
    {
        if (column < 0 || column >= m_columnCount)
            column = 0;
        const int rows = rowCount();
        int start = searchPos + 1;
        if (start > rows || start < 1)
            start = 1;
        for (int i = start; i <= rows; ++i) {
            const QStringView cell = m_rows[std::size_t(i - 1)].record.field(column);
            if (collation::containsCaseInsensitive(cell, needle))
                return i;
        }
        return 0;
    }

protected:
    struct Row
    {
        Record record;
        int loadIndex;
    };

    // Replaces every row; the rows are numbered in the given (file) order and then sorted.
    void replaceRows(std::vector<Record> records)
    {
        beginResetModel();
        m_rows.clear();
        m_rows.reserve(records.size());
        int loadIndex = 0;
        for (Record &r : records)
            m_rows.push_back({std::move(r), loadIndex++});
        m_nextLoadIndex = loadIndex;
        sortRows();
        endResetModel();
    }

    // Adds records after the rows there are, numbered on in load order, and sorts them into
    // place; one reset of the model, however many they are.
    void appendRows(std::vector<Record> records)
    {
        beginResetModel();
        m_rows.reserve(m_rows.size() + records.size());
        for (Record &r : records)
            m_rows.push_back({std::move(r), m_nextLoadIndex++});
        sortRows();
        endResetModel();
    }

    // Adds a record after every row that sorts before it or the same, and returns its row.
    int insertSorted(const Record &record)
    {
        const QStringView key = sortText(record, m_sortColumn);
        const bool descending = m_sortOrder == Qt::DescendingOrder;
        const auto pos = std::partition_point(m_rows.begin(), m_rows.end(), [&](const Row &r) {
            const int c = collation::compare(sortText(r.record, m_sortColumn), key);
            return descending ? c >= 0 : c <= 0;
        });
        const int row = int(pos - m_rows.begin());
        beginInsertRows(QModelIndex(), row, row);
        m_rows.insert(pos, Row{record, m_nextLoadIndex++});
        endInsertRows();
        return row;
    }

    // The text by which a record sorts in the column: what the column shows, unless a list
    // orders a column otherwise (dates in date order).
    virtual QStringView sortText(const Record &record, int column) const
    {
        return record.field(column);
    }

    // A text of several lines as the list shows it: on one line.
    static QString oneLine(QStringView text)
    {
        QString line = text.toString();
        if (line.contains(u'\n') || line.contains(u'\r')) {
            line.replace(QLatin1String("\r\n"), QLatin1String(" "));
            line.replace(u'\r', u' ').replace(u'\n', u' ');
        }
        return line;
    }

    std::vector<Row> m_rows;

private:
    void sortRows()
    {
        // Positions in load order, so that equal texts keep their load order; rows straight
        // from a file are in it already.
        std::vector<int> order(m_rows.size());
        std::iota(order.begin(), order.end(), 0);
        const bool inLoadOrder =
            std::is_sorted(m_rows.begin(), m_rows.end(),
                           [](const Row &a, const Row &b) { return a.loadIndex < b.loadIndex; });
        if (!inLoadOrder) {
            std::sort(order.begin(), order.end(), [this](int a, int b) {
                return m_rows[std::size_t(a)].loadIndex < m_rows[std::size_t(b)].loadIndex;
            });
        }
        std::vector<int> byRank(order.size());
        std::iota(byRank.begin(), byRank.end(), 0);
        collation::sortRows(
            byRank,
            [&](int r) {
                return sortText(m_rows[std::size_t(order[std::size_t(r)])].record, m_sortColumn);
            },
            m_sortOrder == Qt::DescendingOrder);
        if (inLoadOrder && std::is_sorted(byRank.begin(), byRank.end()))
            return; // already in place, as a file saved in the list's order loads
        std::vector<Row> sorted;
        sorted.reserve(m_rows.size());
        for (int r : byRank)
            sorted.push_back(std::move(m_rows[std::size_t(order[std::size_t(r)])]));
        m_rows.swap(sorted);
    }

    const ColumnInfo *m_columns;
    int m_columnCount;
    QStringList m_headers;
    int m_sortColumn = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    int m_nextLoadIndex = 0;
};
