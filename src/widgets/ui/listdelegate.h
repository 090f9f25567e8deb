#pragma once

#include "ui/shapedtexts.h"

#include <QStyledItemDelegate>

class QAbstractItemView;

// Paints the cells of a long list as Qt's standard delegate does, for a fraction of its cost:
// the style draws each cell's panel, picture and focus (so selection and colours look as the
// style makes them), and the text is drawn once from its kept shape (ShapedTexts) instead of
// being laid out, shortened and laid out again for every cell of every paint. Styles that may
// draw an item's text in a way of their own (any but Fusion and Windows), wrapped text, text of
// several lines and right-to-left layouts get the standard painting. The kept texts are dropped
// when the view's font, style, language or direction changes.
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
    QAbstractItemView *m_view;
    mutable ShapedTexts m_texts;
};
