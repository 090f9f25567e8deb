/*
 * Holds the fixed category table and answers lookups by position or by key. Positions index the
 * table directly, so its row order is the order callers get.
 */
#include "store/category.h"

#include <array>

namespace categories {

namespace {
const std::array<Category, count> table{{
    {"magazine", "Časopisy", 7, "mDmagazine"},
    {"documents", "Dokumenty", 8, "mDdocuments"},
    {"films", "Filmy", 9, "mDfilms"},
    {"foto", "Fotografie", 10, "mDphoto"},
    {"music", "Hudba", 11, "mDmusic"},
    {"games", "Hry", 12, "mDgames"},
    {"books", "Knihy", 13, "mDbooks"},
    {"mix", "Smíšený", 14, "mDmix"},
    {"software", "Software", 15, "mDsoftware"},
    {"other", "Ostatní", 16, "mDother"},
}};
} // namespace

const Category &at(int position)
{
    // std::array::at throws std::out_of_range for a negative position or one at count or above,
    // instead of reading past the table.
    return table.at(std::size_t(position));
}

int positionOfKey(const QString &key)
{
    for (int i = 0; i < count; ++i) {
        if (key == QLatin1String(table[std::size_t(i)].key))
            return i;
    }
    return 0;
}

} // namespace categories
