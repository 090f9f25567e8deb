#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;
class QRect;

// The texts a list draws, kept shaped (their glyphs in their places) for the next paint. A long
// list shows the same values again and again (a genre, a year, a medium, a language), and
// shaping a text is most of what drawing it costs: each text is shaped once for a font, and once
// more for each width it has to be shortened to.
//
// What is kept is bounded: two generations of at most `generationTexts` texts or
// `generationCharacters` characters. A text drawn again moves into the current generation; when
// that is full it becomes the older one and the older one is dropped, so what the list shows
// stays while what was scrolled away goes. The owner clears it when fonts may have changed.
class ShapedTexts
{
public:
    static constexpr int generationTexts = 1000;
    static constexpr int generationCharacters = 25000;

    // Draws the text from left to right on one line into `rect` as Qt's item views place an
    // item's text: aligned there (the vertical place from the whole text's height) and, when it
    // is wider than the rectangle, shortened with an ellipsis by `mode`; nothing is drawn
    // outside `clip`. The text holds no line break.
    void draw(QPainter *painter, const QRect &rect, const QRect &clip, const QString &text,
              const QFont &font, Qt::Alignment alignment, Qt::TextElideMode mode);
    void clear();
    // The texts held, whole or shortened, in both generations.
    int count() const;

    // Whether draw() can draw the text: it holds no line break.
    static bool isOneLine(const QString &text);

private:
    struct Key
    {
        QString text;
        int width = -1; // the width it is shortened to; -1 for the whole text
        Qt::TextElideMode mode = Qt::ElideNone;
        bool operator==(const Key &other) const
        {
            return width == other.width && mode == other.mode && text == other.text;
        }
        friend size_t qHash(const Key &key, size_t seed = 0)
        {
            return qHash(key.text, seed) ^ size_t(key.width) ^ (size_t(key.mode) << 24);
        }
    };
    struct Shaped
    {
        QList<QGlyphRun> glyphs; // placed from the top left corner of the line
        QRectF ink;              // what the glyphs cover, from there (an accent may stand out)
        qreal width = 0;
        int height = 0;
    };
    // The texts of one font.
    struct Fonted
    {
        QFont font;
        QHash<Key, Shaped> texts;
    };
    struct Generation
    {
        std::vector<Fonted> fonts;
        int texts = 0;
        qsizetype characters = 0;
    };

    // The text, whole or shortened as the key says, as shaped before, else shaped now.
    const Shaped &shaped(const Key &key, const QFont &font);
    static QHash<Key, Shaped> *textsOf(Generation &generation, const QFont &font);
    static Shaped shape(const QString &text, const QFont &font);

    Generation m_current;
    Generation m_previous;
};
