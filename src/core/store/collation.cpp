#include "store/collation.h"

#include "lending/shortdate.h"
#include "store/textcodec.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>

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

// One byte a UTF-16 code unit: the folded character as a Windows-1250 byte; 0 for a character
// the code page does not hold, as for the no-character between two columns.
std::array<char, 0x10000> makeFoldTable()
{
    std::array<char, 0x10000> table;
    table.fill(0);
    const char16_t *codePage = textcodec::decodingTable();
    for (int b = 0; b < 256; ++b) {
        const QChar c(codePage[b]);
        QChar folded = c;
        if (c.unicode() == 0x00A0) {
            folded = u' ';
        } else if (c == u'\u0141' || c == u'\u0142') { // Ł ł: no decomposition
            folded = u'l';
        } else if (c == u'\u0110' || c == u'\u0111') { // Đ đ
            folded = u'd';
        } else if (c.isLetter()) {
            const QChar base = QString(c).normalized(QString::NormalizationForm_D).at(0);
            folded = textcodec::canEncode(base.toLower().unicode()) ? base.toLower() : c.toLower();
        }
        table[c.unicode()] = textcodec::encode(QStringView(&folded, 1)).at(0);
    }
    return table;
}

const std::array<char, 0x10000> &foldTable()
{
    static const auto table = std::make_unique<std::array<char, 0x10000>>(makeFoldTable());
    return *table;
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

// Sorts by the keys; equal keys keep the order of their row numbers. Ties, when asked for,
// get whether each item's key equals the one before it.
template <typename Key>
void sortByKeys(std::vector<int> &items, std::vector<std::pair<Key, int>> &keyed, bool descending,
                std::vector<char> *ties)
{
    const auto before = [descending](const std::pair<Key, int> &a, const std::pair<Key, int> &b) {
        const int c = a.first < b.first ? -1 : (b.first < a.first ? 1 : 0);
        if (c != 0)
            return descending ? c > 0 : c < 0;
        return a.second < b.second;
    };
    if (!std::is_sorted(keyed.begin(), keyed.end(), before))
        std::sort(keyed.begin(), keyed.end(), before);
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        items[i] = keyed[i].second;
        if (ties)
            (*ties)[i] = i > 0 && !(keyed[i - 1].first < keyed[i].first)
                         && !(keyed[i].first < keyed[i - 1].first);
    }
}

// sortRows, telling the ties (see sortByKeys).
void sortWithTies(std::vector<int> &items, const std::function<QStringView(int)> &textOf,
                  bool descending, Order order, std::vector<char> *ties);

} // namespace

bool isDate(QStringView text)
{
    return DateReader().read(text).isValid();
}

int compare(QStringView a, QStringView b)
{
    if (isDigits(a) && isDigits(b))
        return sign(a.compare(b));
    return sign(czechCollator().compare(a, b));
}

int compare(QStringView a, QStringView b, Order order, bool descending)
{
    if (order == Order::Date) {
        const DateReader reader;
        const QDate da = reader.read(a);
        const QDate db = reader.read(b);
        if (da.isValid() != db.isValid())
            return da.isValid() ? -1 : 1; // dates first, in both directions
        if (da.isValid()) {
            const int c = sign(int(da.toJulianDay() - db.toJulianDay()));
            return descending ? -c : c;
        }
    }
    const int c = compare(a, b);
    return descending ? -c : c;
}

namespace {

void sortWithTies(std::vector<int> &items, const std::function<QStringView(int)> &textOf,
                  bool descending, Order order, std::vector<char> *ties)
{
    if (order == Order::Date) {
        // The dates by day, then the other texts by the text order.
        const DateReader reader;
        struct Dated
        {
            qint64 day;
            int row;
        };
        std::vector<Dated> dates;
        std::vector<int> others;
        for (int row : items) {
            const QDate date = reader.read(textOf(row));
            if (date.isValid())
                dates.push_back({date.toJulianDay(), row});
            else
                others.push_back(row);
        }
        std::sort(dates.begin(), dates.end(), [descending](const Dated &a, const Dated &b) {
            if (a.day != b.day)
                return descending ? a.day > b.day : a.day < b.day;
            return a.row < b.row;
        });
        std::vector<char> otherTies(others.size());
        sortWithTies(others, textOf, descending, Order::Text, ties ? &otherTies : nullptr);
        std::size_t i = 0;
        for (const Dated &d : dates) {
            if (ties)
                (*ties)[i] = i > 0 && dates[i - 1].day == d.day;
            items[i++] = d.row;
        }
        for (std::size_t o = 0; o < others.size(); ++o) {
            if (ties)
                (*ties)[i] = otherTies[o] != 0;
            items[i++] = others[o];
        }
        return;
    }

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
        sortByKeys(items, keyed, descending, ties);
        return;
    }
    if (allDigits) {
        sortByKeys(items, texts, descending, ties);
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
    for (std::size_t i = 0; i < entries.size(); ++i) {
        items[i] = entries[i].row;
        if (ties)
            (*ties)[i] = i > 0 && entries[i - 1].key.compare(entries[i].key) == 0;
    }
}

} // namespace

void sortRows(std::vector<int> &items, const std::function<QStringView(int)> &textOf,
              bool descending, Order order)
{
    sortWithTies(items, textOf, descending, order, nullptr);
}

std::vector<quint64> rankRows(const std::vector<int> &items,
                              const std::function<QStringView(int)> &textOf, Order order)
{
    // Positions into items, sorted ascending; then each gets the rank of its tie group.
    std::vector<int> positions(items.size());
    std::iota(positions.begin(), positions.end(), 0);
    std::vector<char> ties(items.size());
    const auto textAt = [&](int position) { return textOf(items[std::size_t(position)]); };
    sortWithTies(positions, textAt, false, order, &ties);
    std::vector<quint64> ranks(items.size());
    // The first rank leaves room before it too.
    const DateReader reader;
    quint64 rank = rankStep;
    bool datesEnded = order != Order::Date;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (!datesEnded && !reader.read(textAt(positions[i])).isValid()) {
            datesEnded = true;
            rank = otherTexts + rankStep;
        } else if (i > 0 && !ties[i]) {
            rank += rankStep;
        }
        ranks[std::size_t(positions[i])] = rank;
    }
    return ranks;
}

bool containsCaseInsensitive(QStringView cell, QStringView needle)
{
    return cell.contains(needle, Qt::CaseInsensitive);
}

bool appendFolded(QByteArray &out, QStringView text)
{
    const qsizetype start = out.size();
    out.resize(start + text.size());
    foldInto(out.data() + start, text);
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return textcodec::canEncode(c.unicode()); });
}

char *foldInto(char *out, QStringView text)
{
    const char *table = foldTable().data();
    for (const QChar c : text)
        *out++ = table[c.unicode()];
    return out;
}

} // namespace collation
