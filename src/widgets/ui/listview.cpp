/*
 * Sets up the program's long lists. ListView repaints a change that spans many rows as a whole.
 * `setUp` configures a tree view with the ListDelegate, single row selection, uniform rows and
 * column widths from the header data, and returns a HeaderSort that is a child of the view. The
 * remaining functions select rows and keep the search row's column chooser and its numbering in
 * step.
 */
#include "ui/listview.h"

#include "store/headerroles.h"
#include "ui/busycursor.h"
#include "ui/listdelegate.h"
#include "ui/twips.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTreeView>

void ListView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                           const QList<int> &roles)
{
    // More rows than a screen holds: the rows are all of one height, so nothing but the
    // visible part has to be painted again.
    constexpr int manyRows = 256;
    // The count is the row difference: a change over rows 0 to 255 (difference 255) takes the
    // standard path, while rows 0 to 256 only repaint the viewport.
    if (bottomRight.row() - topLeft.row() < manyRows) {
        QTreeView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    viewport()->update();
}

namespace listview {

HeaderSort *setUp(QTreeView *view, QAbstractItemModel *model)
{
    view->setModel(model);
    view->setItemDelegate(new ListDelegate(view));
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setFrameShape(QFrame::NoFrame);
    QHeaderView *header = view->header();
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    // Widths come in twips and are converted to pixels. A column whose width header data is 0, or
    // missing (toInt gives 0), is hidden.
    for (int c = 0; c < model->columnCount(); ++c) {
        const int width = model->headerData(c, Qt::Horizontal, headerroles::width).toInt();
        if (width == 0)
            view->setColumnHidden(c, true);
        else
            header->resizeSection(c, twips::toPixels(width));
    }
    // The HeaderSort is a child of the view, so it is deleted with it.
    return new HeaderSort(view);
}

int selectedRow(const QAbstractItemView *view)
{
    const QModelIndexList rows = view->selectionModel()->selectedRows();
    // With single selection there is at most one selected row; the first is taken.
    return rows.isEmpty() ? -1 : rows.first().row();
}

void selectRow(QAbstractItemView *view, int row)
{
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    // ClearAndSelect together with Rows makes the row current and the only one selected.
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect
                                                       | QItemSelectionModel::Rows);
    view->setFocus();
}

void fillColumnChooser(QComboBox *chooser, const QStringList &headers)
{
    const int chosen = chooser->currentIndex();
    chooser->clear();
    for (int c = 0; c < headers.size(); ++c)
        chooser->addItem(QStringLiteral("%1 ").arg(c + 1, 2, 10, QLatin1Char('0')) + headers.at(c));
    // The old index is kept only when it lies between 1 and the last header. An empty chooser
    // (-1), the first item, or an index past the new headers all give 0.
    chooser->setCurrentIndex(chosen > 0 && chosen < headers.size() ? chosen : 0);
}

int chosenColumn(const QComboBox *chooser)
{
    // findText gives -1 for text matching no item, which turns into 0; the first item gives 1.
    return chooser->findText(chooser->currentText(), Qt::MatchExactly) + 1;
}

int searchedColumn(int chosen, int columns)
{
    // With 5 columns, chosen 3 searches column 2, while chosen 1, 0 or 6 all search column 0.
    return (chosen <= 1 || chosen > columns) ? 0 : chosen - 1;
}

} // namespace listview

HeaderSort::HeaderSort(QTreeView *view)
    : QObject(view)
    , m_view(view)
    , m_descending(std::size_t(view->model()->columnCount()), false)
{
    QHeaderView *header = view->header();
    header->setSortIndicatorShown(true);
    header->setSortIndicator(0, Qt::AscendingOrder);
    header->setSectionsClickable(true);
    connect(header, &QHeaderView::sectionClicked, this, &HeaderSort::click);
}

void HeaderSort::click(int column)
{
    // Columns outside the range of the flags are ignored.
    if (column < 0 || column >= int(m_descending.size()))
        return;
    // Only a repeated click on the sorted column flips its flag; another column keeps its own. For
    // example: column 2 sorts ascending, clicking it again sorts descending, column 0 then sorts
    // ascending, and column 2 again sorts descending.
    if (column == m_sortColumn)
        m_descending[std::size_t(column)] = !m_descending[std::size_t(column)];
    m_sortColumn = column;
    const Qt::SortOrder order =
        m_descending[std::size_t(column)] ? Qt::DescendingOrder : Qt::AscendingOrder;
    BusyCursor busy;
    m_view->model()->sort(column, order);
    m_view->header()->setSortIndicator(column, order);
    // The selected row is read after the sort, so the scroll goes to where the selection now lies.
    const int row = listview::selectedRow(m_view);
    if (row >= 0)
        m_view->scrollTo(m_view->model()->index(row, 0));
}
