#pragma once

#include "store/sortedrowsmodel.h"
#include "store/titlenumbers.h"
#include "store/titlerecord.h"

#include <QColor>

// The open category: the only copy of its titles in memory, in display order. Colours, weight
// and icons come from data(); nothing is stored per cell. With a filter set, the rows are the
// shown titles; totalRows() and recordInOrder() reach every title.
class TitleListModel : public SortedRowsModel<TitleRecord>
{
    Q_OBJECT

public:
    // The size of the pictures of the rows (pixels), square.
    static constexpr int iconSize = 16;

    explicit TitleListModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;

    // Replaces every row; the rows are numbered in the given (file) order and then sorted.
    void setTitles(std::vector<TitleRecord> titles) { replaceRows(std::move(titles)); }
    void clear() { replaceRows({}); }
    // Adds a title at its sorted place and returns its row (-1 when the filter hides it).
    int addTitle(const TitleRecord &title) { return insertSorted(title); }
    // Adds many titles at once, each at its sorted place (an import).
    void addTitles(std::vector<TitleRecord> titles) { appendRows(std::move(titles)); }
    // Takes the title of the row out of the category.
    void removeTitle(int row) { removeShownRow(row); }

    // The title of a shown row.
    const TitleRecord &title(int row) const { return shownRow(row).record; }
    void setField(int row, int field, const QString &value);
    // The lent titles of the category, and those of them shown.
    int lentCount() const;
    int shownLentCount() const;
    // The number of a new title: the count plus one when no title has that number yet (IDs 1
    // to n), else one past the highest number, so that an ID is never given twice.
    qint64 nextTitleNumber() const { return nextNumber(); }
    // The same rule for several new titles: the list's IDs counted.
    TitleNumbers titleNumbers() const;

    // The colour of every second title in load order.
    void setAlternateColour(const QColor &colour) { m_alternate = colour; }

private:
    QColor m_alternate;
};
