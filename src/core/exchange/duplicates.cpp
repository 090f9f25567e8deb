/*
 * Finds imported titles that match one of the category's. Each title is reduced to a key built
 * from its title, album and year. The keys of the category go into a set, and each imported title
 * is looked up in it.
 */
#include "exchange/duplicates.h"

#include "store/collation.h"

#include <QSet>

namespace duplicates {

namespace {

// Title, album and year as they compare.
QByteArray keyOf(const TitleRecord &title)
{
    QByteArray key;
    for (const int f : {TitleRecord::Title, TitleRecord::Album, TitleRecord::Year}) {
        const QStringView text = title.field(f).trimmed();
        QByteArray folded;
        // When collation cannot fold the text, plain Unicode case folding is used instead.
        if (!collation::appendFolded(folded, text))
            folded = text.toString().toCaseFolded().toUtf8();
        // The unit separator between the parts keeps "ab" plus "c" apart from "a" plus "bc".
        key += folded + '\x1f';
    }
    return key;
}

} // namespace

QList<int> find(const std::vector<TitleRecord> &titles, int count,
                const std::function<const TitleRecord &(int)> &titleAt)
{
    QSet<QByteArray> there;
    there.reserve(count);
    for (int i = 0; i < count; ++i)
        there.insert(keyOf(titleAt(i)));
    // Positions come out in ascending order, as duplicates::remove expects.
    QList<int> found;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        if (there.contains(keyOf(titles[i])))
            found << int(i);
    }
    return found;
}

} // namespace duplicates
