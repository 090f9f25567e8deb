#pragma once

#include "store/titlerecord.h"

#include <QList>

#include <functional>
#include <vector>

// Imported titles that a category holds already.
namespace duplicates {

// The positions of the titles equal to one of the category's (titleAt(0) to titleAt(count - 1)):
// the same title, album and year, letter case and diacritics aside.
QList<int> find(const std::vector<TitleRecord> &titles, int count,
                const std::function<const TitleRecord &(int)> &titleAt);

// The titles without those at the positions (ascending), and their rows likewise.
template <typename Rows>
void remove(std::vector<TitleRecord> &titles, Rows &rows, const QList<int> &positions)
{
    for (auto it = positions.crbegin(); it != positions.crend(); ++it) {
        titles.erase(titles.begin() + *it);
        if (*it < rows.size())
            rows.removeAt(*it);
    }
}

} // namespace duplicates
