#include "store/collation.h"

#include "store/shortdate.h"
#include "store/textcodec.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>

namespace collation {

namespace {

// Czech order, made by the program itself so that it is the same on every system (Qt's
// collation differs between ICU and Windows). It is the order of ICU's Czech collation (which
// tst_collation checks against) for every character Windows-1250 holds: three levels, as the
// Unicode collation algorithm has them, compared one after the other over the whole text:
// the letters (Czech alphabet: "č" after "c", "ch" after "h", "ř" after "r", "š", "ž"), then
// the accents, then letter case and variants (a no-break space after a space).
//
// The characters in the order of their first level, each group one letter or sign; within a
// group the accents and the case are the second and third level. A character of the code page
// missing here (a control character, the soft hyphen) is ignored, as ICU ignores it.
// The groups stand in rows as they are read.
// clang-format off
constexpr const char16_t *letterGroups[] = {
    u"\t", u"\n", u"\v", u"\f", u"\r", u" \u00A0", u"_", u"-", u"\u2013", u"\u2014", u",", u";",
    u":", u"!", u"?", u".", u"\u00B7", u"'", u"\u2018", u"\u2019", u"\u201A", u"\u2039",
    u"\u203A", u"\"", u"\u201C", u"\u201D", u"\u201E", u"\u00AB", u"\u00BB", u"(", u")", u"[",
    u"]", u"{", u"}", u"\u00A7", u"\u00B6", u"@", u"*", u"/", u"\\", u"&", u"#", u"%", u"\u2030",
    u"\u2020", u"\u2021", u"\u2022", u"`", u"\u00B4", u"^", u"\u02D8", u"\u02D9", u"\u00A8",
    u"\u02DD", u"\u00B8", u"\u02DB", u"\u02C7", u"\u00B0", u"\u00A9", u"\u00AE", u"+", u"\u00B1",
    u"\u00F7", u"\u00D7", u"<", u"=", u">", u"\u00AC", u"|", u"\u00A6", u"~", u"\u00A4", u"$",
    u"\u20AC", u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9",
    u"aAáÁăĂâÂäÄąĄ", u"bB", u"cCćĆçÇ", u"čČ", u"dDďĎđĐ", u"eEéÉěĚëËęĘ", u"fF", u"gG", u"hH",
    u"\uFFFF" /* ch */, u"iIíÍîÎ", u"jJ", u"kK", u"lLĺĹľĽłŁ", u"mM", u"nNńŃňŇ", u"oOóÓôÔöÖőŐ",
    u"pP", u"qQ", u"rRŕŔ", u"řŘ", u"sSśŚşŞ", u"šŠ", u"tTťŤţŢ", u"uUúÚůŮüÜűŰ", u"vV", u"wW", u"xX",
    u"yYýÝ", u"zZźŹżŻ", u"žŽ", u"\u00B5"};
// clang-format on

// The accents in their second-level order; a letter with one is its base letter followed by
// the accent. "đ" and "ł" carry a stroke, "ß" is "ss" with a mark between.
constexpr char16_t accents[] = {0x0301, 0x0300, 0x0306, 0x0302, 0x030C, 0x030A, 0x0308,
                                0x030B, 0x0303, 0x0307, 0x0327, 0x0328, 0x0304};
constexpr quint8 noAccent = 1;
constexpr quint8 strokeAccent = noAccent + 1 + std::size(accents);
constexpr quint8 sharpSAccent = strokeAccent + 1;
// Third level: small letters and signs, capitals, variants (a no-break space, "™", "…").
constexpr quint8 small = 1;
constexpr quint8 capital = 2;
constexpr quint8 variant = 3;

struct Weight
{
    quint16 letter = 0; // first level; 0: ignored
    quint8 accent = noAccent;
    quint8 form = small;
};

struct CzechTable
{
    std::array<Weight, 0x10000> weights;
    quint16 ch = 0; // the letter "ch"
};

CzechTable makeCzechTable()
{
    CzechTable table;
    quint16 letter = 0;
    for (const char16_t *group : letterGroups) {
        ++letter;
        const QString chars = QString::fromUtf16(group);
        if (chars == u"\uFFFF") {
            table.ch = letter;
            continue;
        }
        const QString base = chars.left(1).normalized(QString::NormalizationForm_D);
        QList<std::pair<quint8, bool>> seen; // accent and capital of the characters before
        for (const QChar c : chars) {
            Weight &w = table.weights[c.unicode()];
            w.letter = letter;
            const QString decomposed =
                QString(c.toLower()).normalized(QString::NormalizationForm_D);
            if (c == u'đ' || c == u'Đ' || c == u'ł' || c == u'Ł') {
                w.accent = strokeAccent;
            } else if (decomposed.size() == base.size() + 1 && decomposed.startsWith(base)) {
                const char16_t *found =
                    std::find(std::begin(accents), std::end(accents), decomposed.back().unicode());
                w.accent = quint8(noAccent + 1 + (found - std::begin(accents)));
            }
            const bool isCapital = c.isUpper();
            w.form = seen.contains(std::pair{w.accent, isCapital}) ? variant
                     : isCapital                                   ? capital
                                                                   : small;
            seen.append({w.accent, isCapital});
        }
    }
    return table;
}

const CzechTable &czechTable()
{
    static const auto table = std::make_unique<CzechTable>(makeCzechTable());
    return *table;
}

// The Czech sort key of a text: byte strings compare as the texts do. The first level takes
// three bytes a letter (a character the code page lacks sorts after all letters, by its code),
// the other two a byte each, the levels parted by a zero byte.
QByteArray czechKey(QStringView text)
{
    const CzechTable &table = czechTable();
    struct Element
    {
        quint32 letter; // 0: an accent of the letter before, no first level
        quint8 accent;
        quint8 form;
    };
    QVarLengthArray<Element, 128> elements;
    // Three bytes a letter: 1 and the letter, or 2 and the code of a character the code page
    // lacks.
    constexpr quint32 known = 0x10000;
    constexpr quint32 foreign = 0x20000;
    const auto letterOf = [&](QChar c) { return known | table.weights[c.unicode()].letter; };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if ((c == u'c' || c == u'C') && i + 1 < text.size()
            && (text[i + 1] == u'h' || text[i + 1] == u'H')) {
            // ch < cH < Ch < CH
            const quint8 form = quint8(1 + (c == u'C' ? 2 : 0) + (text[i + 1] == u'H' ? 1 : 0));
            elements.append({known | table.ch, noAccent, form});
            ++i;
            continue;
        }
        switch (c.unicode()) {
        case 0x00DF: // ß
            elements.append({letterOf(u's'), noAccent, small});
            elements.append({0, sharpSAccent, small});
            elements.append({letterOf(u's'), noAccent, small});
            continue;
        case 0x2122: // ™
            elements.append({letterOf(u't'), noAccent, variant});
            elements.append({letterOf(u'm'), noAccent, variant});
            continue;
        case 0x2026: // …
            for (int dot = 0; dot < 3; ++dot)
                elements.append({letterOf(u'.'), noAccent, variant});
            continue;
        default:
            break;
        }
        const Weight &w = table.weights[c.unicode()];
        if (w.letter == 0) {
            if (!textcodec::canEncode(c.unicode()))
                elements.append({foreign | c.unicode(), noAccent, small});
            continue; // ignored
        }
        elements.append({known | w.letter, noAccent, w.form});
        if (w.accent != noAccent)
            elements.append({0, w.accent, small});
    }
    QByteArray key;
    key.reserve(elements.size() * 5 + 2);
    for (const Element &e : elements) {
        if (e.letter != 0) {
            key.append(char(e.letter >> 16)); // 1 or 2, above the zero byte between the levels
            key.append(char(e.letter >> 8));
            key.append(char(e.letter));
        }
    }
    key.append('\0');
    for (const Element &e : elements)
        key.append(char(e.accent));
    key.append('\0');
    for (const Element &e : elements)
        key.append(char(e.form));
    return key;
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
    if (a.isEmpty() || b.isEmpty()) // an empty text comes first, even before ignored characters
        return sign(int(a.size() - b.size()));
    return sign(czechKey(a).compare(czechKey(b)));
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
    std::vector<std::pair<QByteArray, int>> keyed;
    keyed.reserve(texts.size());
    for (const auto &[text, row] : texts)
        keyed.emplace_back(czechKey(text), row);
    sortByKeys(items, keyed, descending, ties);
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
