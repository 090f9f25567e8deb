/*
 * Compares and sorts cell texts in two ways: when both texts are all digits they compare by UTF-16
 * code units, and otherwise they compare by Czech collation. sortRows makes the same choice once
 * for a whole column and then sorts row indexes. searchForm and containsText give a lowercase
 * substring match for filtering.
 */
#include "store/collation.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace collation {

namespace {

const QCollator &czechCollator()
{
    // Built on the first call and kept as a function-local static, so compare and sortRows share
    // the one collator.
    static const QCollator collator{QLocale(QLocale::Czech, QLocale::CzechRepublic)};
    return collator;
}

bool isDigits(QStringView text)
{
    for (const QChar c : text) {
        // An empty text passes the loop and counts as digits.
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
    // The digit path is taken only when every row is digits; a single non-digit row sends the
    // whole column through collation.
    const bool allDigits = std::all_of(items.begin(), items.end(),
                                       [&](int row) { return isDigits(textOf(row)); });
    if (allDigits) {
        std::sort(items.begin(), items.end(), [&](int a, int b) {
            const int c = textOf(a).compare(textOf(b));
            if (c != 0)
                return descending ? c > 0 : c < 0;
            // Ties fall back to ascending row number even when descending, so equal texts keep
            // their row order.
            return a < b;
        });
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
    for (int row : items)
        entries.push_back({collator.sortKey(textOf(row).toString()), row});
    std::sort(entries.begin(), entries.end(), [descending](const Entry &a, const Entry &b) {
        const int c = a.key.compare(b.key);
        if (c != 0)
            return descending ? c > 0 : c < 0;
        return a.row < b.row;
    });
    for (std::size_t i = 0; i < entries.size(); ++i)
        items[i] = entries[i].row;
}

QString searchForm(QStringView text)
{
    // Only the case changes, so "É" matches "é" but not "e".
    return text.toString().toLower();
}

bool containsText(QStringView cell, const QString &needleSearchForm)
{
    // An empty needle matches every cell.
    if (needleSearchForm.isEmpty())
        return true;
    return searchForm(cell).contains(needleSearchForm);
}

} // namespace collation
