#pragma once

#include <QObject>

#include <vector>

class QAbstractItemModel;
class QAbstractItemView;
class QTreeView;

// What the program's long lists (titles, clients) share.
class HeaderSort;

namespace listview {

// Sets a long list up over its model: rows of cells, single selection, uniform row heights (so
// only the visible rows cost anything), column widths in twips from the model's header data in
// Qt::UserRole (a width of 0 hides the column), and header clicks that sort.
HeaderSort *setUp(QTreeView *view, QAbstractItemModel *model);

// The 0-based row of the selection, or -1.
int selectedRow(const QAbstractItemView *view);

// Scrolls the row into view, selects it and gives the list the keyboard focus.
void selectRow(QAbstractItemView *view, int row);

} // namespace listview

// Sorting by a click on a column header: each column keeps its own direction flag, ascending at
// first; a click on the column the list is sorted by reverses that column's flag. The list keeps
// its selection, scrolled into view.
class HeaderSort : public QObject
{
    Q_OBJECT

public:
    explicit HeaderSort(QTreeView *view);

    void click(int column);

private:
    QTreeView *m_view;
    std::vector<bool> m_descending;
    int m_sortColumn = 0;
};
