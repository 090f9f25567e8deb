#include "ui/shapedtexts.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

bool ShapedTexts::isOneLine(const QString &text)
{
    for (const QChar c : text) {
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
    }
    return true;
}

void ShapedTexts::draw(QPainter *painter, const QRect &rect, const QRect &clip, const QString &text,
                       const QFont &font, Qt::Alignment alignment, Qt::TextElideMode mode)
{
    if (m_current.texts >= generationTexts || m_current.characters >= generationCharacters) {
        m_previous = std::move(m_current);
        m_current = Generation();
    }
    const Shaped &whole = shaped({text}, font);
    // The whole text's height places the line, shortened or not.
    const int height = whole.height;
    const bool shorten = mode != Qt::ElideNone && whole.width > rect.width();
    const Shaped &shown = shorten ? shaped({text, rect.width(), mode}, font) : whole;

    // The room left beside the text, counted as the text layout counts, in 64ths of a pixel (a
    // half rounded down), so that the glyphs stand where it puts them.
    const Qt::Alignment horizontal = QStyle::visualAlignment(Qt::LeftToRight, alignment);
    const int room = rect.width() * 64 - qRound(shown.width * 64);
    const int before = (horizontal & Qt::AlignRight)     ? room
                       : (horizontal & Qt::AlignHCenter) ? room / 2
                                                         : 0;
    const qreal x = rect.x() + before / 64.0;
    const int y =
        QStyle::alignedRect(Qt::LeftToRight, alignment, QSize(rect.width(), height), rect).y();

    const bool clipped = !QRectF(clip).contains(shown.ink.translated(x, y));
    if (clipped) {
        painter->save();
        painter->setClipRect(clip, Qt::IntersectClip);
    }
    for (const QGlyphRun &run : shown.glyphs)
        painter->drawGlyphRun(QPointF(x, y), run);
    if (clipped)
        painter->restore();
}

void ShapedTexts::clear()
{
    m_current = Generation();
    m_previous = Generation();
}

int ShapedTexts::count() const
{
    int texts = 0;
    for (const Generation *generation : {&m_current, &m_previous}) {
        for (const Fonted &fonted : generation->fonts)
            texts += int(fonted.texts.size());
    }
    return texts;
}

const ShapedTexts::Shaped &ShapedTexts::shaped(const Key &key, const QFont &font)
{
    QHash<Key, Shaped> *current = textsOf(m_current, font);
    if (!current) {
        m_current.fonts.push_back({font, {}});
        current = &m_current.fonts.back().texts;
    }
    const auto found = current->constFind(key);
    if (found != current->cend())
        return *found;

    const QHash<Key, Shaped> *previous = textsOf(m_previous, font);
    const auto before = previous ? previous->constFind(key) : QHash<Key, Shaped>::const_iterator();
    Shaped shaped;
    if (previous && before != previous->cend()) {
        shaped = *before;
    } else {
        // Shortened as the item views do it (TextLongestVariant: the text is one variant, even
        // with a U+009C in it).
        shaped = shape(key.width < 0 ? key.text
                                     : QFontMetrics(font).elidedText(key.text, key.mode, key.width,
                                                                     Qt::TextLongestVariant),
                       font);
    }
    ++m_current.texts;
    m_current.characters += key.text.size();
    return *current->insert(key, std::move(shaped));
}

QHash<ShapedTexts::Key, ShapedTexts::Shaped> *ShapedTexts::textsOf(Generation &generation,
                                                                   const QFont &font)
{
    for (Fonted &fonted : generation.fonts) {
        if (fonted.font == font)
            return &fonted.texts;
    }
    return nullptr;
}

ShapedTexts::Shaped ShapedTexts::shape(const QString &text, const QFont &font)
{
    // One line as wide as the text, laid out as the item views lay an item's text out.
    QTextLayout layout(text, font);
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::ManualWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.setCacheEnabled(true); // the glyphs below come from this shaping
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    Shaped shaped{layout.glyphRuns(), QRectF(0, 0, line.naturalTextWidth(), line.height()),
                  line.naturalTextWidth(), qRound(layout.boundingRect().height())};
    // A pixel more on every side for the edges of the glyphs' smoothing.
    for (const QGlyphRun &run : std::as_const(shaped.glyphs))
        shaped.ink |= run.boundingRect().adjusted(-1, -1, 1, 1);
    return shaped;
}
