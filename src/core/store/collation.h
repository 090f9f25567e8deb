#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <functional>
#include <vector>

// How the lists order, search and filter their texts.
namespace collation {

// How a column's texts are ordered. Text: Czech order, as sortRows describes it. Date: the
// dates that the lending fields hold (DateReader) in the order of the calendar, in either
// direction, and after them, in both directions, the texts that are no date in text order of
// that direction.
enum class Order { Text, Date };

// Sorts items (row numbers) by their texts in Czech order: letter case and diacritics as a Czech
// reader expects, "ch" after "h". Rows with equal texts keep the order of their row numbers, in
// either direction. Texts made only of digits (IDs) compare character by character, which for
// them is the same order and much cheaper; rows already in order are left as they are.
void sortRows(std::vector<int> &items, const std::function<QStringView(int)> &textOf,
              bool descending, Order order = Order::Text);

// The rank of each item's text in the order of sortRows, ascending: items with equal texts have
// equal ranks, a later text a higher one. Ranks leave room between them (rankStep), so that a
// changed text can be given a rank of its own without ranking the others again. In the date
// order the top bit (otherTexts) marks the texts that are no date, which come after the dates
// in both directions.
std::vector<quint64> rankRows(const std::vector<int> &items,
                              const std::function<QStringView(int)> &textOf, Order order);
inline constexpr quint64 rankStep = quint64(1) << 24;
inline constexpr quint64 otherTexts = quint64(1) << 63;
// The key by which a rank sorts in that direction: the lower, the earlier.
inline quint64 sortKey(quint64 rank, bool descending)
{
    return descending ? (rank & otherTexts) | (~rank & ~otherTexts) : rank;
}

// Whether the date order reads the text as a date.
bool isDate(QStringView text);

// -1, 0 or 1 by the same order as sortRows, ascending.
int compare(QStringView a, QStringView b);
// Negative when a stands before b in a list sorted that way, 0 for equal places.
int compare(QStringView a, QStringView b, Order order, bool descending);

// True when the cell contains the needle as a plain substring, letter case aside (Czech letters
// included). No collation rule takes part: diacritics count, "ch" is two letters.
bool containsCaseInsensitive(QStringView cell, QStringView needle);

// Folded text, as the live filter compares it: one byte a character, letter case and diacritics
// aside ("Č", "č" and "c" are one letter, "ł" is "l"), a no-break space a blank, every other
// character as it is. Only characters that Windows-1250 holds can be folded, and every stored
// text is made of them.
// Appends the text folded; false (and nothing usable appended) when a character is not one of
// them.
bool appendFolded(QByteArray &out, QStringView text);
// Writes the stored text folded into room for text.size() bytes and returns the end; a
// character Windows-1250 lacks becomes a zero byte, which no folded needle holds.
char *foldInto(char *out, QStringView text);

} // namespace collation
