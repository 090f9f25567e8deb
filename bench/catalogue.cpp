/*
 * Builds a reproducible made-up catalogue of media titles and returns it as encoded file bytes
 * together with counts of what it holds. A seeded random source draws from fixed Czech word lists
 * to fill 22 quoted, comma-separated fields per row, one row per title. Every draw advances the
 * one shared random state, so adding, removing or reordering any draw changes every later row.
 * Rows are built into one string and encoded only once at the end.
 */
#include "catalogue.h"

#include "store/textcodec.h"

#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace catalogue {

namespace {

// splitmix64: small, fast and the same everywhere.
class Random
{
public:
    // The same seed always yields the same sequence of values.
    explicit Random(std::uint64_t seed)
        : m_state(seed)
    {
    }
    std::uint64_t next()
    {
        // The state moves by a fixed step and the result is then scrambled by two
        // xor-shift-multiply rounds, so nearby states still give unrelated outputs.
        std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // Reduces a 64-bit draw modulo n to give 0 to n-1, so n must be positive; chance(30) is true
    // when below(100) gives 0 to 29.
    int below(int n) { return int(next() % std::uint64_t(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename List> const QString &pick(const List &list)
    {
        return list.at(below(int(list.size())));
    }

private:
    std::uint64_t m_state;
};

QStringList words(const char *text)
{
    // Drops empty parts, so runs of spaces in the word lists do not yield empty words.
    return QString::fromUtf8(text).split(u' ', Qt::SkipEmptyParts);
}

QStringList items(const char *text)
{
    // Keeps entries that contain spaces, such as "Vážná hudba", as single items.
    return QString::fromUtf8(text).split(u'|');
}

struct Vocabulary
{
    QStringList nouns =
        words("příběh cesta noc den léto zima podzim jaro město řeka hora les moře dům zahrada "
              "hvězda měsíc slunce vítr bouře kámen srdce duše láska píseň tanec sen vzpomínka "
              "návrat odchod útěk hledání tajemství poklad král královna princ princezna rytíř "
              "drak čarodějnice kouzelník detektiv vražda stopa svědek zločin soud zpráva dopis "
              "deník kronika legenda pohádka báseň symfonie koncert sonáta opera muzikál album "
              "vlak loď letadlo silnice most brána věž hrad zámek chalupa vesnice náměstí ulice "
              "škola učitel žák lékař sestra doktor hráč trenér vítěz poražený přítel nepřítel");
    QStringList adjectives =
        words("velký malý starý nový dlouhý krátký tichý hlučný temný světlý zlatý stříbrný "
              "červený modrý zelený černý bílý šedý poslední první ztracený nalezený zapomenutý "
              "slavný neznámý věčný krutý něžný divoký klidný horský mořský lesní městský český "
              "moravský slezský pražský brněnský jižní severní východní západní tajný zakázaný");
    QStringList joiners = words("a i v na pod nad za před u s bez do od přes mezi");
    QStringList media = items("CD|DVD|Blu-ray|VHS|Audiokazeta|Gramofonová deska|Kniha|MiniDisc");
    QStringList genres = items("Akční|Animovaný|Dobrodružný|Dokumentární|Drama|Fantasy|Horor|"
                               "Komedie|Krimi|Muzikál|Pohádka|Romantický|Sci-fi|Thriller|Válečný|"
                               "Western|Jazz|Rock|Pop|Vážná hudba|Lidová hudba|Dechovka");
    QStringList languages = items("čeština|slovenština|angličtina|němčina|francouzština|"
                                  "italština|španělština|ruština|polština");
    QStringList subtitles = items("bez titulků|české|slovenské|anglické|německé|francouzské");
    QStringList formats = items("PAL|NTSC|MPEG-2|MPEG-4|DivX|XviD|MP3|WMA|OGG|FLAC");
    QStringList sizes = items("650 MB|700 MB|4,7 GB|8,5 GB|25 GB|A4|A5|B5");
    QStringList sounds =
        items("Mono|Stereo|Dolby Digital 2.0|Dolby Digital 5.1|DTS|Dolby Surround");
    QStringList pictures = items("4:3|16:9|2,35:1|Širokoúhlý|Celoobrazovkový|Černobílý|Barevný");
    QStringList firstNames = words("Jan Petr Pavel Tomáš Jiří Josef Martin Lukáš Jana Marie Eva "
                                   "Hana Lenka Kateřina Věra Zdeňka Alžběta Šárka Ondřej Radek");
    QStringList surnames = words("Novák Svoboda Novotný Dvořák Černý Procházka Kučera Veselý "
                                 "Horák Němec Pokorný Marek Pospíšil Hájek Jelínek Růžička "
                                 "Beneš Fiala Sedláček Doležal Zeman Kolář Navrátil Čermák");
};

QString capitalised(QString text)
{
    // Only the first character is uppercased; the rest is left as it is.
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

// A phrase of count words: adjectives, nouns and now and then a short joining word.
QString phrase(Random &random, const Vocabulary &v, int count)
{
    QString out;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            out += u' ';
        // A 0 to 2 gives an adjective (30%), 3 or 4 gives a joiner, and anything else gives a
        // noun.
        const int kind = random.below(10);
        // Joiners never open or close a phrase; at those places a 3 or 4 falls through to a noun.
        if (kind < 3)
            out += random.pick(v.adjectives);
        else if (kind < 5 && i > 0 && i + 1 < count)
            out += random.pick(v.joiners);
        else
            out += random.pick(v.nouns);
    }
    return capitalised(out);
}

QString sentence(Random &random, const Vocabulary &v, int words)
{
    return phrase(random, v, words) + u'.';
}

QString date(Random &random)
{
    // Gives dates without zero padding, such as 3.11.2006: days 1 to 28, months 1 to 12, years
    // 2005 to 2007.
    return QStringLiteral("%1.%2.%3")
        .arg(1 + random.below(28))
        .arg(1 + random.below(12))
        .arg(2005 + random.below(3));
}

void appendField(QString &out, const QString &field, bool first)
{
    // Puts a comma before every field except the row's first; the field text goes between the
    // quotes unchanged.
    if (!first)
        out += u',';
    out += u'"';
    out += field;
    out += u'"';
}

} // namespace

Generated generate(int titles, int mostLent)
{
    // With 1000 titles and mostLent 30 this gives 33, so rows 33, 66 and so on are lent until the
    // cap at 188 stops at 30. For mostLent 0 or below it gives 7; for 0 the cap then lends
    // nothing.
    const int lentEvery = mostLent > 0 ? std::max(1, titles / mostLent) : 7;
    const Vocabulary v;
    // The seed depends on the title count, so equal sizes give equal bytes and different sizes
    // give different catalogues.
    Random random(0x4d6564696f726b61ULL + std::uint64_t(titles));
    Generated g;
    g.titles = titles;
    g.needle = QStringLiteral("zlatovlásky");

    // IDs run 00001, 00002, ... and the file lists them in text order, as the program saves a
    // category sorted by ID (past 99999 the text order no longer follows the number).
    std::vector<QString> ids;
    ids.reserve(std::size_t(titles));
    for (int i = 1; i <= titles; ++i)
        ids.push_back(QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')));
    // Sorting the zero-padded strings leaves 1 to 99999 in numeric order; the row for title i
    // takes ids[i - 1].
    std::sort(ids.begin(), ids.end());
    g.lastRow = titles - 1;

    QString text;
    // Reserves about 280 characters per row up front.
    text.reserve(qsizetype(titles) * 280);
    // Holds all 22 fields; each row clears them first, so an optional field that is not drawn
    // stays an empty quoted value.
    QStringList f(22);
    for (int i = 1; i <= titles; ++i) {
        for (QString &s : f)
            s.clear();
        f[0] = ids[std::size_t(i - 1)];
        // Mostly 1 to 3 words; 30% of titles get up to 4 more, so at most 7.
        const int titleWords = 1 + random.below(3) + (random.chance(30) ? random.below(5) : 0);
        f[1] = phrase(random, v, titleWords);
        // The phrase is still drawn before it is replaced here, so the random sequence for later
        // fields matches every other row's.
        if (i - 1 == g.lastRow)
            f[1] = QStringLiteral("Poslední výprava Zlatovlásky");
        if (random.chance(45))
            f[2] = phrase(random, v, 1 + random.below(4));
        f[3] = random.pick(v.media);
        f[4] = random.pick(v.genres);
        f[5] = QString::number(1950 + random.below(58));
        f[6] = random.pick(v.languages);
        if (random.chance(60))
            f[7] = random.pick(v.subtitles);
        // Usually 1; 15% of rows draw 1 to 4.
        f[8] = QString::number(1 + (random.chance(15) ? random.below(4) : 0));
        if (random.chance(80))
            f[9] = QString::number(20 + random.below(160));
        if (random.chance(70))
            f[10] = random.pick(v.formats);
        if (random.chance(50))
            f[11] = QString::number(128 + 32 * random.below(40));
        if (random.chance(60))
            f[12] = random.pick(v.sizes);
        if (random.chance(40))
            f[13] = random.chance(50) ? QStringLiteral("720x576") : QStringLiteral("1920x1080");
        if (random.chance(60))
            f[14] = random.pick(v.sounds);
        if (random.chance(50))
            f[15] = random.pick(v.pictures);
        // Lending data fills fields 16 to 19 together; rows that are not lent leave all four
        // empty.
        if (i % lentEvery == 0 && (mostLent < 0 || g.lent < mostLent)) {
            ++g.lent;
            f[16] = date(random);
            f[17] = date(random);
            f[18] = random.pick(v.firstNames) + u' ' + random.pick(v.surnames);
            // The number part runs from 600000000 to 699999998. The e-mail form takes the surname,
            // the second word of field 18, in lower case.
            f[19] = random.chance(50)
                        ? QStringLiteral("+420 %1").arg(600000000 + random.below(99999999))
                        : f[18].section(u' ', 1).toLower() + QStringLiteral("@seznam.cz");
        }
        // 0 to 39 leaves no description (40%), 40 to 84 gives one sentence of 4 to 29 words (45%),
        // and 85 to 99 gives two (15%).
        const int descKind = random.below(100);
        if (descKind >= 40 && descKind < 85) {
            f[20] = sentence(random, v, 4 + random.below(26));
        } else if (descKind >= 85) { // a description of two lines
            ++g.twoLineDescriptions;
            // The CR LF sits inside the quoted field, so one row of this kind spans two text
            // lines.
            f[20] = sentence(random, v, 4 + random.below(16)) + QStringLiteral("\r\n")
                    + sentence(random, v, 4 + random.below(16));
        }
        if (random.chance(25))
            f[21] = QStringLiteral("C:\\Obaly\\%1.jpg").arg(f[0]);

        for (int k = 0; k < 22; ++k)
            appendField(text, f[k], k == 0);
        text += QLatin1String(textcodec::lineEnd);
    }
    // Converts the whole text at once into the stored bytes.
    g.bytes = textcodec::encode(text);
    return g;
}

} // namespace catalogue
