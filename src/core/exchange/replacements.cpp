/*
 * Finds the title fields holding characters that Windows-1250 cannot store, and replaces those
 * characters with their closest form. find only reports the fields, while apply rewrites them.
 */
#include "exchange/replacements.h"

#include "store/textcodec.h"

namespace replacements {

QList<Found> find(const std::vector<TitleRecord> &titles, const QStringList &rows)
{
    QList<Found> found;
    for (std::size_t t = 0; t < titles.size(); ++t) {
        for (int f = TitleRecord::Title; f < TitleRecord::FieldCount; ++f) {
            const QStringView text = titles[t].field(f);
            if (textcodec::findUnencodable(text) >= 0)
                found.append({rows.value(qsizetype(t)), f, closestform::replacementsIn(text)});
        }
    }
    return found;
}

int apply(std::vector<TitleRecord> &titles)
{
    int replaced = 0;
    for (TitleRecord &title : titles) {
        for (int f = TitleRecord::Title; f < TitleRecord::FieldCount; ++f) {
            const QStringView text = title.field(f);
            qsizetype i = textcodec::findUnencodable(text);
            if (i < 0)
                continue;
            for (; i >= 0; i = textcodec::findUnencodable(text, i + 1)) {
                ++replaced;
                // A surrogate pair is one character, so skipping its low half counts an emoji
                // once, not twice.
                if (text[i].isHighSurrogate())
                    ++i;
            }
            // The field is rewritten once, after counting, from a view of its old text.
            title.setField(f, closestform::storable(text));
        }
    }
    return replaced;
}

} // namespace replacements
