#pragma once

#include "ui/shapedtexts.h"

#include <QStyledItemDelegate>

class QAbstractItemView;

// Paints the cells of a long list as Qt's standard delegate does, for a fraction of its cost:
// the style draws each cell's panel and focus frame where it places them (so selection and
// colours look as the style makes them), and the text is drawn once from its kept shape
// (ShapedTexts) instead of being laid out, shortened and laid out again for every cell of every
// paint. This follows the common style's way of drawing an item, which Fusion and Windows keep;
// other styles (which may draw an item in a way of their own), check boxes, pictures other than
// icons, wrapped text, text of several lines and right-to-left layouts get the standard
// painting. The kept texts are dropped when the view's font, style, language or direction
// changes.
class ListDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ListDelegate(QAbstractItemView *view);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    // The texts kept shaped.
    int shapedTextCount() const { return m_texts.count(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Fills the cell's option in as the standard delegate's initStyleOption() does, from the
    // roles the long lists give, except that a text colour (ForegroundRole) is handed back
    // instead of being put into the palette (which copies the palette for every cell). False
    // for a cell only the standard painting draws: a check box, a picture that is not an icon.
    bool initCell(QStyleOptionViewItem *cell, const QModelIndex &index, QColor *textColour) const;

    QAbstractItemView *m_view;
    mutable ShapedTexts m_texts;
};
