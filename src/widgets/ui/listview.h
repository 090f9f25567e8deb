#pragma once

#include "store/titlefields.h"

#include <QObject>
#include <QStringList>
#include <QTreeView>

#include <vector>

class QAbstractItemModel;
class QAbstractItemView;
class QComboBox;

// What the program's long lists (titles, clients) share.
class HeaderSort;

// The view of a long list: a tree view of one level that repaints a change of many rows (the
// rows sorted again) as a whole, where the standard view would first work out where every
// changed cell lies, one by one.
class ListView : public QTreeView
{
    Q_OBJECT

public:
    using QTreeView::QTreeView;

protected:
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;
};

namespace listview {

// Sets a long list up over its model: rows of cells painted by a ListDelegate, single selection,
// uniform row heights (so only the visible rows cost anything), column widths in twips from the
// model's header data in headerroles::width (a width of 0 hides the column), and header clicks
// that sort.
HeaderSort *setUp(QTreeView *view, QAbstractItemModel *model);

// The 0-based row of the selection, or -1.
int selectedRow(const QAbstractItemView *view);

// Scrolls the row into view, selects it and gives the list the keyboard focus.
void selectRow(QAbstractItemView *view, int row);

// The search row above a long list: the captions of its box txtSearch and of its column chooser
// cboCols, the chooser's items, and the column that the chosen number (kept in the hidden
// lblCols) stands for.
inline constexpr titlefields::Caption searchCaption{0, "Hledat:", 37};
inline constexpr titlefields::Caption columnCaption{1, "Ve sloupci:", 38};
// Replaces the chooser's items by the headers, numbered from 01 ("01 ID"); the column chosen
// stays chosen when there is one, else the first.
void fillColumnChooser(QComboBox *chooser, const QStringList &headers);
// The 1-based number of the item that the chooser's text names exactly; 0 for any other text.
int chosenColumn(const QComboBox *chooser);
// The column a search looks in for the chosen number: numbers 2 to `columns` their column, any
// other (0, 1, a typed number past the last column) the first column, the ID.
int searchedColumn(int chosen, int columns);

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
