#include "ui/listdelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QStyle>

#include <utility>

namespace {

// The styles that draw an item's text as Qt's common style does: in the text colour of the
// item's palette (the highlighted text colour when selected), on one line in the text
// rectangle less the focus frame's margin on either side.
bool drawsCommonItemText(const QStyle *style)
{
    const QString name = style->name();
    return name == u"fusion" || name == u"windows";
}

} // namespace

ListDelegate::ListDelegate(QAbstractItemView *view)
    : QStyledItemDelegate(view)
    , m_view(view)
{
    view->installEventFilter(this);
}

void ListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const
{
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    if (!drawsCommonItemText(style) || cell.direction != Qt::LeftToRight
        || (cell.features & QStyleOptionViewItem::WrapText) || (cell.state & QStyle::State_Editing)
        || !ShapedTexts::isOneLine(cell.text)) {
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
        return;
    }

    // The style draws the cell without its text ...
    const QString text = std::exchange(cell.text, QString());
    cell.features &= ~QStyleOptionViewItem::HasDisplay;
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    if (text.isEmpty())
        return;

    // ... and the text goes where the style would put it, in its colour.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect rect = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, widget)
                           .adjusted(margin, 0, -margin, 0);
    QPalette::ColorGroup group =
        (cell.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(cell.state & QStyle::State_Active))
        group = QPalette::Inactive;
    const QPen pen = painter->pen();
    painter->setPen(cell.palette.color(group, (cell.state & QStyle::State_Selected)
                                                  ? QPalette::HighlightedText
                                                  : QPalette::Text));
    m_texts.draw(painter, rect, cell.rect, text, cell.font, cell.displayAlignment,
                 cell.textElideMode);
    painter->setPen(pen);
}

bool ListDelegate::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_view)
        return QStyledItemDelegate::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::ApplicationFontChange:
    case QEvent::StyleChange:
    case QEvent::LanguageChange:
    case QEvent::LayoutDirectionChange:
        m_texts.clear();
        break;
    default:
        break;
    }
    return false;
}
