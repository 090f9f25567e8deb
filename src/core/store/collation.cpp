#include "store/collation.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace collation {

namespace {

const QCollator &czechCollator()
{
    static const QCollator collator{QLocale(QLocale::Czech, QLocale::CzechRepublic)};
    return collator;
}

bool isDigits(QStringView text)
{
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

int sign(int v)
{
    return (v > 0) - (v < 0);
}

} // namespace

int compare(QStringView a, QStringView b)
{
    if (isDigits(a) && isDigits(b))
        return sign(a.compare(b));
    return sign(czechCollator().compare(a, b));
}

void sortRows(std::vector<int> &items, const std::function<QStringView(int)> &textOf,
              bool descending)
{
    struct Text
    {
        QStringView text;
        int row;
    };
    std::vector<Text> texts;
    texts.reserve(items.size());
    bool allDigits = true;
    for (int row : items) {
        texts.push_back({textOf(row), row});
        allDigits = allDigits && isDigits(texts.back().text);
    }
    if (allDigits) {
        const auto before = [descending](const Text &a, const Text &b) {
            const int c = a.text.compare(b.text);
            if (c != 0)
                return descending ? c > 0 : c < 0;
            return a.row < b.row;
        };
        if (!std::is_sorted(texts.begin(), texts.end(), before))
            std::sort(texts.begin(), texts.end(), before);
        for (std::size_t i = 0; i < texts.size(); ++i)
            items[i] = texts[i].row;
        return;
    }

    // One collation key per row, made once, keeps the sort itself cheap.
    struct Entry
    {
        QCollatorSortKey key;
        int row;
    };
    const QCollator &collator = czechCollator();
    std::vector<Entry> entries;
    entries.reserve(items.size());
    for (const Text &t : texts)
        entries.push_back({collator.sortKey(t.text.toString()), t.row});
    std::sort(entries.begin(), entries.end(), [descending](const Entry &a, const Entry &b) {
        const int c = a.key.compare(b.key);
        if (c != 0)
            return descending ? c > 0 : c < 0;
        return a.row < b.row;
    });
    for (std::size_t i = 0; i < entries.size(); ++i)
        items[i] = entries[i].row;
}

bool containsCaseInsensitive(QStringView cell, QStringView needle)
{
    return cell.contains(needle, Qt::CaseInsensitive);
}

} // namespace collation
