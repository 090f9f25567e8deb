#pragma once

#include <QString>
#include <QStringView>

#include <functional>
#include <vector>

// How the lists order and search their texts.
namespace collation {

// Sorts items (row numbers) by their texts in Czech order: letter case and diacritics as a Czech
// reader expects, "ch" after "h". Rows with equal texts keep the order of their row numbers, in
// either direction. Texts made only of digits (IDs) compare character by character, which for
// them is the same order and much cheaper; rows already in order are left as they are.
void sortRows(std::vector<int> &items, const std::function<QStringView(int)> &textOf,
              bool descending);

// -1, 0 or 1 by the same order as sortRows.
int compare(QStringView a, QStringView b);

// True when the cell contains the needle as a plain substring, letter case aside (Czech letters
// included). No collation rule takes part: diacritics count, "ch" is two letters.
bool containsCaseInsensitive(QStringView cell, QStringView needle);

} // namespace collation
