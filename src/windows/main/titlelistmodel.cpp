#include "main/titlelistmodel.h"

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
    static const auto columns = [] {
        std::array<ColumnInfo, TitleRecord::FieldCount> list{};
        for (const titlefields::Field &f : titlefields::all())
            list[f.field] = {f.column.header, f.column.stringNumber, f.column.width};
        return list;
    }();
    return columns.data();
}

constexpr int lastColouredColumn = 16; // row text and sub-items 1 to 16 alternate
constexpr int lastLentColumn = 20;     // row text and sub-items 1 to 20 show the lending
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

QVariant TitleListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const Row &row = shownRow(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return column == TitleRecord::Desc ? oneLine(row.record.field(column))
                                           : row.record.fieldText(column);
    case Qt::DecorationRole: {
        if (column != 0)
            return QVariant();
        static const QIcon box1 = boxIcon(false);
        static const QIcon box2 = boxIcon(true);
        return row.record.isLent() ? box2 : box1;
    }
    case Qt::ForegroundRole:
        if (column <= lastLentColumn && row.record.isLent())
            return lentColour;
        if (column <= lastColouredColumn)
            return (row.loadIndex % 2 == 0) ? QColor(Qt::black) : m_alternate;
        return QVariant();
    case Qt::FontRole:
        if (column <= lastLentColumn && row.record.isLent()) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return QVariant();
    default:
        return QVariant();
    }
}

void TitleListModel::setField(int row, int field, const QString &value)
{
    if (row < 0 || row >= rowCount() || field < 0 || field >= TitleRecord::FieldCount)
        return;
    Row &shown = shownRow(row);
    TitleRecord &title = shown.record;
    const bool wasLent = title.isLent();
    title.setField(field, value);
    recordChanged(shown);
    const int first = wasLent != title.isLent() ? 0 : field;
    const int last = wasLent != title.isLent() ? TitleRecord::FieldCount - 1 : field;
    Q_EMIT dataChanged(index(row, first), index(row, last));
}

int TitleListModel::lentCount() const
{
    return int(std::count_if(m_rows.begin(), m_rows.end(),
                             [](const Row &r) { return r.record.isLent(); }));
}

int TitleListModel::shownLentCount() const
{
    if (!isFiltered())
        return lentCount();
    int lent = 0;
    for (int row = 0; row < rowCount(); ++row)
        lent += shownRow(row).record.isLent() ? 1 : 0;
    return lent;
}

TitleNumbers TitleListModel::titleNumbers() const
{
    TitleNumbers numbers;
    for (const Row &r : m_rows)
        numbers.count(r.record.field(TitleRecord::Id));
    return numbers;
}
