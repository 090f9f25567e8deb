/*
 * Paints list cells on a fast path wherever it can. `paint` first rules out the cases it does not
 * handle. `initCell` then fills the option from a single multiData call, and `paint` draws the
 * panel, icon, text and focus frame itself, in the rectangles the style computes. The text is
 * drawn from the shapes kept in `m_texts`, which is mutable because `paint` is const. Any cell the
 * fast path cannot draw goes to the style's CE_ItemViewItem with the standard initStyleOption. The
 * filter on the view empties `m_texts` whenever the view's font, style, language or direction
 * changes.
 */
#include "ui/listdelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QPainter>
#include <QStyle>

#include <array>
#include <utility>

namespace {

// The styles that draw an item's text as Qt's common style does: in the text colour of the
// item's palette (the highlighted text colour when selected), on one line in the text
// rectangle less the focus frame's margin on either side.
bool drawsCommonItemText(const QStyle *style)
{
    // The check goes by the style's name alone; any other style gets the standard painting.
    const QString name = style->name();
    return name == u"fusion" || name == u"windows";
}

} // namespace

ListDelegate::ListDelegate(QAbstractItemView *view)
    : QStyledItemDelegate(view)
    , m_view(view)
{
    // The filter sits on the view so that `eventFilter` sees the view's change events.
    view->installEventFilter(this);
}

void ListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const
{
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    QStyleOptionViewItem cell = option;
    QColor textColour;
    // The cheap checks come first, so `initCell` runs only when they pass. It fills `cell` and
    // `textColour`, and `isOneLine` then checks the text it set.
    if (!drawsCommonItemText(style) || option.direction != Qt::LeftToRight
        || (option.features & QStyleOptionViewItem::WrapText)
        || (option.state & QStyle::State_Editing) || !initCell(&cell, index, &textColour)
        || !ShapedTexts::isOneLine(cell.text)) {
        // The fallback starts again from `option`, because `cell` may already have been partly
        // filled by `initCell`.
        QStyleOptionViewItem standard = option;
        initStyleOption(&standard, index);
        style->drawControl(QStyle::CE_ItemViewItem, &standard, painter, widget);
        return;
    }

    // The cell as the common style draws it (its CE_ItemViewItem), its text aside: the panel
    // (selection, background), the picture, the text, the focus frame; the places are the
    // style's.
    const QString text = std::exchange(cell.text, QString());
    cell.features &= ~QStyleOptionViewItem::HasDisplay;
    const bool enabled = cell.state & QStyle::State_Enabled;
    const bool selected = cell.state & QStyle::State_Selected;
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, widget);

    if (cell.features & QStyleOptionViewItem::HasDecoration) {
        const QRect place = style->subElementRect(QStyle::SE_ItemViewItemDecoration, &cell, widget);
        // Clipping is set up, and later restored, only when the icon's place reaches outside the
        // cell.
        const bool clipped = !cell.rect.contains(place);
        if (clipped) {
            painter->save();
            painter->setClipRect(cell.rect, Qt::IntersectClip);
        }
        // Disabled takes precedence over selected when choosing the icon mode; the icon state is
        // On only for an open item.
        cell.icon.paint(painter, place, cell.decorationAlignment,
                        !enabled   ? QIcon::Disabled
                        : selected ? QIcon::Selected
                                   : QIcon::Normal,
                        (cell.state & QStyle::State_Open) ? QIcon::On : QIcon::Off);
        if (clipped)
            painter->restore();
    }

    if (!text.isEmpty()) {
        // The text rectangle is narrowed by the focus frame's margin plus one on each side. A
        // metric of 2, for example, gives 3 pixels on either side.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect place = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, widget)
                                .adjusted(margin, 0, -margin, 0);
        // Disabled cells use the Disabled group, and enabled cells in an inactive window use
        // Inactive. A selected cell always takes HighlightedText; otherwise the role's foreground
        // colour is used when given, else the palette's Text.
        QPalette::ColorGroup group = enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(cell.state & QStyle::State_Active))
            group = QPalette::Inactive;
        // The pen is restored afterwards, so later drawing on the shared painter is unaffected.
        const QPen pen = painter->pen();
        painter->setPen(selected ? cell.palette.color(group, QPalette::HighlightedText)
                        : textColour.isValid() ? textColour
                                               : cell.palette.color(group, QPalette::Text));
        m_texts.draw(painter, place, cell.rect, text, cell.font, cell.displayAlignment,
                     cell.textElideMode);
        painter->setPen(pen);
    }

    if (cell.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // This copies the base QStyleOption part (state, palette, direction, font metrics) from
        // the cell; the rectangle is then replaced with the style's focus rectangle.
        focus.QStyleOption::operator=(cell);
        focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &cell, widget);
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        // The focus frame is drawn against Highlight on a selected cell and against Window
        // otherwise.
        focus.backgroundColor =
            cell.palette.color(enabled ? QPalette::Normal : QPalette::Disabled,
                               selected ? QPalette::Highlight : QPalette::Window);
        painter->save();
        painter->setClipRect(cell.rect, Qt::IntersectClip);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
        painter->restore();
    }
}

bool ListDelegate::initCell(QStyleOptionViewItem *cell, const QModelIndex &index,
                            QColor *textColour) const
{
    // These names index `data` below, so their order must match the roles listed there.
    enum { Display, Font, Alignment, Foreground, Check, Decoration, Background };
    std::array<QModelRoleData, 7> data{
        {QModelRoleData(Qt::DisplayRole), QModelRoleData(Qt::FontRole),
         QModelRoleData(Qt::TextAlignmentRole), QModelRoleData(Qt::ForegroundRole),
         QModelRoleData(Qt::CheckStateRole), QModelRoleData(Qt::DecorationRole),
         QModelRoleData(Qt::BackgroundRole)}};
    // All seven roles are fetched from the model in one call.
    index.multiData(data);
    // A role counts as given only when its value is valid and not null.
    const auto given = [&data](int role) {
        const QVariant &value = data[std::size_t(role)].data();
        return value.isValid() && !value.isNull();
    };
    // A cell with a check state goes to the standard painting.
    if (given(Check))
        return false;

    cell->index = index;
    if (given(Font)) {
        // The model's font is resolved onto the view's font, so attributes it leaves unset keep
        // the view's values; the font metrics are rebuilt to match.
        cell->font = qvariant_cast<QFont>(data[Font].data()).resolve(cell->font);
        cell->fontMetrics = QFontMetrics(cell->font);
    }
    if (given(Alignment))
        cell->displayAlignment = Qt::Alignment::fromInt(data[Alignment].data().toInt());
    // Any value convertible to a brush supplies the text colour. An absent role leaves
    // `textColour` invalid, and `paint` then uses the palette.
    if (data[Foreground].data().canConvert<QBrush>())
        *textColour = qvariant_cast<QBrush>(data[Foreground].data()).color();
    if (given(Decoration)) {
        // A decoration that is not a QIcon, such as a pixmap or a colour, sends the cell to the
        // standard painting.
        if (data[Decoration].data().userType() != QMetaType::QIcon)
            return false;
        cell->icon = qvariant_cast<QIcon>(data[Decoration].data());
        if (!cell->icon.isNull()) {
            cell->features |= QStyleOptionViewItem::HasDecoration;
            const QIcon::Mode mode = !(cell->state & QStyle::State_Enabled)   ? QIcon::Disabled
                                     : (cell->state & QStyle::State_Selected) ? QIcon::Selected
                                                                              : QIcon::Normal;
            const QIcon::State state = (cell->state & QStyle::State_Open) ? QIcon::On : QIcon::Off;
            // The decoration size can only shrink to the icon's actual size. For example, a 16×16
            // slot with an icon available only at 12×12 becomes 12×12.
            cell->decorationSize = cell->decorationSize.boundedTo(
                cell->icon.actualSize(cell->decorationSize, mode, state));
        }
    }
    if (given(Display)) {
        cell->features |= QStyleOptionViewItem::HasDisplay;
        // The display value is turned into text with the delegate's displayText, using the cell's
        // locale.
        cell->text = displayText(data[Display].data(), cell->locale);
    }
    // An absent background role converts to a default brush.
    cell->backgroundBrush = qvariant_cast<QBrush>(data[Background].data());
    cell->styleObject = nullptr;
    return true;
}

bool ListDelegate::eventFilter(QObject *watched, QEvent *event)
{
    // Events of any other object, such as an editor, are left to the base class.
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
    // The view still receives every event; the filter only empties the kept texts.
    return false;
}
