/*
 * Shows a TitleDocument's titles as a sortable, filterable list and keeps the document's order in
 * step with it. setDocument connects the document's signals to the model. A reset rebuilds and
 * resorts the rows; a replaced order is taken as it is; single changes, additions and removals
 * each adjust one row. Slots changed or added collect in m_changed until placeChangedTitles sorts
 * them into place. After each sort or placing, passOrder hands the row order back as the
 * document's file order. The sort ranks of a document that is left are kept, and are given back
 * when it returns with the same generation.
 */
#include "main/titlelistmodel.h"

#include "store/textcodec.h"
#include "store/titlefields.h"

#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <array>

namespace {

// One column a field, as titlefields.h describes it.
const ColumnInfo *listColumns()
{
    // Built once, on first use. Any field that titlefields::all() does not list keeps a
    // value-initialised ColumnInfo.
    static const auto columns = [] {
        std::array<ColumnInfo, TitleRecord::FieldCount> list{};
        for (const titlefields::Field &f : titlefields::all())
            list[f.field] = {f.column.header, f.column.stringNumber, f.column.width};
        return list;
    }();
    return columns.data();
}

// A lent title: red, bold, and a red tag on its picture.
const QColor lentColour(255, 0, 0);

// The two pictures of the list, drawn on a 16 by 16 grid: a box, and a box with a red tag for a
// lent title.
QIcon boxIcon(bool lent)
{
    QPixmap pixmap(TitleListModel::iconSize, TitleListModel::iconSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(120, 80, 30));
    p.setBrush(QColor(222, 184, 120));
    p.drawRect(QRectF(1.5, 4.5, 13, 10));
    p.setBrush(QColor(240, 210, 150));
    p.drawRect(QRectF(1.5, 2.5, 13, 3));
    if (lent) {
        p.setPen(Qt::NoPen);
        p.setBrush(lentColour);
        // The tag covers the lower right quarter of the 16-pixel picture, drawn over the box.
        p.drawEllipse(QRectF(8, 8, 8, 8));
    }
    p.end();
    return QIcon(pixmap);
}

} // namespace

TitleListModel::TitleListModel(QObject *parent)
    : SortedRowsModel(listColumns(), TitleRecord::FieldCount, parent)
{
    // The lending dates sort as dates.
    setColumnOrder(TitleRecord::Pujceni, collation::Order::Date);
    setColumnOrder(TitleRecord::JakDlouho, collation::Order::Date);
}

QVariant TitleListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const QVariant header = SortedRowsModel::headerData(section, orientation, role);
    // Only the horizontal display text is renamed. Other roles and the row headers pass through
    // from the base.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return header;
    // The language file's header is the fallback when the category has no caption of its own for
    // the field.
    return m_captions.header(m_category, section, header.toString());
}

QString TitleListModel::languageHeader(int column) const
{
    return SortedRowsModel::headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

void TitleListModel::setCaptions(const FieldCaptions &captions, const QString &category)
{
    m_captions = captions;
    m_category = category;
    // Every header is told to repaint, since the new captions may rename any column.
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void TitleListModel::setDocument(TitleDocument *document)
{
    if (m_document == document)
        return;
    if (m_document) {
        // Only the old document's connections to this model are cut. Its ranks are stored under
        // its address with its generation, so a later return can tell whether it was read again.
        m_document->disconnect(this);
        const TitleDocument *shown = m_document;
        m_keptRanks.insert(shown, {shown, shown->generation(), takeRanks()});
    }
    // Entries whose document has been deleted, so that their QPointer has gone null, are dropped.
    m_keptRanks.removeIf([](const auto &kept) { return kept.value().owner.isNull(); });
    m_document = document;
    if (document) {
        // A reset (titles read again) rebuilds and resorts. A replaced order keeps the document's
        // order and only marks the newly seen slots for the next save.
        connect(document, &TitleDocument::titlesReset, this, [this] { showDocument(true); });
        connect(document, &TitleDocument::orderReplaced, this, [this] { showDocument(false); });
        connect(document, &TitleDocument::titleChanged, this, &TitleListModel::onTitleChanged);
        connect(document, &TitleDocument::titleAdded, this, &TitleListModel::onTitleAdded);
        connect(document, &TitleDocument::titleRemoved, this, &TitleListModel::onTitleRemoved);
    }
    // This also runs with a null document, which empties the rows.
    showDocument(true);
}

void TitleListModel::showDocument(bool sort)
{
    const int count = m_document ? m_document->count() : 0;
    const int slots = m_document ? m_document->slotCount() : 0;
    // One flag a slot, marking which slots the old rows held. It is filled only when the order is
    // taken as it is.
    std::vector<char> shownBefore(std::size_t(slots), 0);
    if (!sort) {
        for (const Row &r : m_rows)
            shownBefore[std::size_t(r.loadIndex)] = 1;
    }
    std::vector<Row> rows;
    rows.reserve(std::size_t(count));
    if (sort)
        m_changed.clear();
    for (int position = 0; position < count; ++position) {
        const int slot = m_document->slotAt(position);
        // Each row's load index is its slot, so positionOfLoadIndex finds a title by its slot. For
        // example, if the old rows held slots 0 and 2 and the new order is 2, 3, 0, then slot 3
        // goes into m_changed.
        rows.push_back({{slot}, slot});
        // Titles that were not in the list (an import) are placed at the next save.
        if (!sort && !shownBefore[std::size_t(slot)])
            m_changed.push_back(slot);
    }
    replaceRowsInOrder(std::move(rows), slots, sort);
    if (sort && m_document) {
        // A document shown before and not read again since: its ranks hold.
        KeptRanks kept = m_keptRanks.take(m_document.data());
        if (kept.owner == m_document && kept.generation == m_document->generation())
            giveRanks(std::move(kept.ranks));
    }
    if (sort) {
        // Titles straight from a file: sorted by the list's column; the file order follows.
        sortBy(sortColumn(), sortOrder());
        passOrder();
    }
}

void TitleListModel::sort(int column, Qt::SortOrder order)
{
    // A header click sorts and also reorders the file, since the document follows the list.
    sortBy(column, order);
    passOrder();
}

int TitleListModel::rowOfSlot(int slot) const
{
    // The slot is looked up as a load index. shownRowOf gives -1 when the filter hides that
    // position.
    const int position = positionOfLoadIndex(slot);
    return position < 0 ? -1 : shownRowOf(position);
}

void TitleListModel::onTitleChanged(int slot, int firstField, int lastField)
{
    const int position = positionOfLoadIndex(slot);
    if (position < 0)
        return;
    recordChanged(m_rows[std::size_t(position)]);
    // Remembered for placeChangedTitles; the row stays where it is until then.
    m_changed.push_back(slot);
    const int row = shownRowOf(position);
    // A hidden row gets no dataChanged, since there is no row to repaint.
    if (row >= 0)
        Q_EMIT dataChanged(index(row, firstField), index(row, lastField));
}

void TitleListModel::onTitleAdded(int slot, int position)
{
    // The document's position is used as the row's position. This works because the rows are in
    // document order, which passOrder keeps.
    insertRowAt({{slot}, slot}, position, m_document->slotCount());
    m_changed.push_back(slot);
}

void TitleListModel::onTitleRemoved(int slot, int position)
{
    Q_UNUSED(slot);
    // The slot is not needed: the position alone names the row, since the rows are in document
    // order.
    removeRowAt(position);
}

void TitleListModel::placeChangedTitles()
{
    if (m_changed.empty())
        return;
    std::vector<int> changed;
    // Swapped out first, so m_changed is already empty while the placing runs.
    changed.swap(m_changed);
    placeRows(changed);
    passOrder();
}

void TitleListModel::passOrder()
{
    if (!m_document)
        return;
    std::vector<int> order;
    order.reserve(m_rows.size());
    // Every title goes into the order, hidden or not, because the rows were built from the
    // document's whole count.
    for (const Row &r : m_rows)
        order.push_back(r.loadIndex);
    m_document->setOrder(std::move(order));
}

QVariant TitleListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const Row &row = shownRow(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        // The description is flattened to one line so that a multi-line text fits its row.
        return column == TitleRecord::Desc ? textcodec::oneLine(titleOf(row).field(column))
                                           : titleOf(row).fieldText(column);
    case Qt::DecorationRole: {
        if (column != 0)
            return QVariant();
        // Both pictures are drawn on first use and shared by every row.
        static const QIcon box1 = boxIcon(false);
        static const QIcon box2 = boxIcon(true);
        return titleOf(row).isLent() ? box2 : box1;
    }
    case Qt::ForegroundRole:
        if (titlefields::isLendingColumn(column) && titleOf(row).isLent())
            return lentColour;
        if (titlefields::isColouredColumn(column))
            return (row.loadIndex % 2 == 0) ? QColor(Qt::black) : m_alternate;
        return QVariant();
    case Qt::FontRole:
        if (titlefields::isLendingColumn(column) && titleOf(row).isLent()) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return QVariant();
    default:
        return QVariant();
    }
}

int TitleListModel::lentCount() const
{
    return m_document ? m_document->lentCount() : 0;
}

int TitleListModel::shownLentCount() const
{
    // Unfiltered, the document's own count is the answer; filtered, the shown rows are counted one
    // by one.
    if (!isFiltered())
        return lentCount();
    int lent = 0;
    for (int row = 0; row < rowCount(); ++row)
        lent += titleOf(shownRow(row)).isLent() ? 1 : 0;
    return lent;
}
