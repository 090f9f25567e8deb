#pragma once

#include "store/titlerecord.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>

#include <vector>

// The open category: the only copy of its titles in memory. Row order is the display order,
// kept sorted by the sort column and direction; each row remembers its load order, which gives
// its colour. Colours, weight and icons come from data(); nothing is stored per cell.
class TitleListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int columnCount_ = TitleRecord::FieldCount;
    static constexpr int rawTextRole = Qt::UserRole + 1;

    explicit TitleListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role) override;

    // Replaces every row; the rows are numbered in the given (file) order and then sorted.
    void setTitles(std::vector<TitleRecord> titles);
    void clear();
    // Adds a title at its sorted place and returns its row.
    int addTitle(const TitleRecord &title);

    const TitleRecord &title(int row) const { return m_rows[std::size_t(row)].title; }
    void setField(int row, int field, const QString &value);
    int lentCount() const;

    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    void sortBy(int column, Qt::SortOrder order);

    // The colour of every second title in load order.
    void setAlternateColour(const QColor &colour) { m_alternate = colour; }

private:
    struct Row
    {
        TitleRecord title;
        int loadIndex;
    };
    void sortRows();

    std::vector<Row> m_rows;
    QStringList m_headers;
    int m_sortColumn = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    int m_nextLoadIndex = 0;
    QColor m_alternate;
};
