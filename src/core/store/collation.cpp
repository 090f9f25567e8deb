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

// Texts of digits up to this long sort by one number each, made once: every character its digit
// plus one, in base 11, padded with zeros (shorter texts first, as character by character).
// The numbers lie side by side, so the sort does not chase every text through memory.
constexpr qsizetype packedDigits = 16; // 11^16 < 2^64
constexpr quint64 packedBase = 11;

quint64 packedKey(QStringView digits)
{
    quint64 key = 0;
    for (qsizetype i = 0; i < packedDigits; ++i)
        key = key * packedBase + (i < digits.size() ? quint64(digits[i].unicode() - u'0') + 1 : 0);
    return key;
}

// Sorts by the keys; equal keys keep the order of their row numbers.
template <typename Key>
void sortByKeys(std::vector<int> &items, std::vector<std::pair<Key, int>> &keyed, bool descending)
{
    const auto before = [descending](const std::pair<Key, int> &a, const std::pair<Key, int> &b) {
        const int c = a.first < b.first ? -1 : (b.first < a.first ? 1 : 0);
        if (c != 0)
            return descending ? c > 0 : c < 0;
        return a.second < b.second;
    };
    if (!std::is_sorted(keyed.begin(), keyed.end(), before))
        std::sort(keyed.begin(), keyed.end(), before);
    for (std::size_t i = 0; i < keyed.size(); ++i)
        items[i] = keyed[i].second;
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
    std::vector<std::pair<QStringView, int>> texts;
    texts.reserve(items.size());
    bool allDigits = true;
    qsizetype longest = 0;
    for (int row : items) {
        texts.emplace_back(textOf(row), row);
        allDigits = allDigits && isDigits(texts.back().first);
        longest = std::max(longest, texts.back().first.size());
    }
    if (allDigits && longest <= packedDigits) {
        std::vector<std::pair<quint64, int>> keyed;
        keyed.reserve(texts.size());
        for (const auto &[text, row] : texts)
            keyed.emplace_back(packedKey(text), row);
        sortByKeys(items, keyed, descending);
        return;
    }
    if (allDigits) {
        sortByKeys(items, texts, descending);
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
    for (const auto &[text, row] : texts)
        entries.push_back({collator.sortKey(text.toString()), row});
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
