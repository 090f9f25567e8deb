/*
 * Tests the program's own text handling: the Czech sort order behind collation::sortRows and
 * collation::compare, case-insensitive search, folding of text to unaccented lower-case bytes of
 * the Windows-1250 code page, and DateReader's reading of typed dates in several locales. Each
 * sort case is checked twice: as a sorted list in both directions, and pair by pair through
 * compare, so the two functions must agree. sameOrderAsIcu compares the order with Qt's Czech
 * QCollator on many generated texts. Data-driven tests take their rows from the matching _data
 * function.
 */
#include "store/collation.h"
#include "store/shortdate.h"
#include "store/textcodec.h"

#include <QCollator>
#include <QtTest>

#include <numeric>

class tst_Collation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sortOrder_data();
    void sortOrder();
    void tiesKeepRowOrder();
    void sameOrderAsIcu();
    void search_data();
    void search();
    void folding_data();
    void folding();
    void everyCodePageLetterFolds();
    void dates_data();
    void dates();
};

void tst_Collation::sortOrder_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("ascending");

    // The letter ch sorts between h and i, č comes after c and ž after z. Zebra before žába shows
    // that a capital does not move a word ahead of its letters.
    QTest::newRow("Czech letters")
        << QStringList{"hrad", "chata", "cukr", "čaj", "Zebra", "žába", "ivan", "Ábel", "abc"}
        << QStringList{"abc", "Ábel", "cukr", "čaj", "hrad", "chata", "ivan", "Zebra", "žába"};
    QTest::newRow("IDs") << QStringList{"00120", "00012", "00001", "10000"}
                         << QStringList{"00001", "00012", "00120", "10000"};
    // Digits are compared one character at a time, not as numbers: "10" comes before "9", and the
    // empty text comes first.
    QTest::newRow("numbers as text")
        << QStringList{"9", "10", "", "1"} << QStringList{"", "1", "10", "9"};
    // The same character-by-character rule at any length: "1234567890123456789" is a prefix of the
    // 20-digit text, so it comes first.
    QTest::newRow("digits longer than sixteen")
        << QStringList{"99999999999999999", "12345678901234567890", "9", "1234567890123456789"}
        << QStringList{"1234567890123456789", "12345678901234567890", "9", "99999999999999999"};
    QTest::newRow("digits among words")
        << QStringList{"b", "10", "a", "9"} << QStringList{"10", "9", "a", "b"};
    // Accents decide only where the letters are equal, and case only where the accents are equal
    // too. Das comes before ďas because the mark on ď outranks the capital D at the same place.
    QTest::newRow("letters, then accents, then case")
        << QStringList{"ac", "Áb", "áb", "Ab", "ab", "ďas", "das", "Das", "ďáb"}
        << QStringList{"ab", "Ab", "áb", "Áb", "ac", "ďáb", "das", "Das", "ďas"};
    // ch is one letter after h in any mix of case, and among equal letters the lower case comes
    // first, so chata leads and CHata ends.
    QTest::newRow("ch in any case")
        << QStringList{"CHata", "chata", "Chata", "cHata", "hrad", "čaj", "cihla"}
        << QStringList{"cihla", "čaj", "hrad", "chata", "cHata", "Chata", "CHata"};
    // Spaces and signs sort before digits, and digits before letters, in the order the list gives.
    QTest::newRow("blanks and signs before digits and letters")
        << QStringList{"ab", "a-b", "a1", "a.b", "a b", "a\u00A0b", "a\u2026"}
        << QStringList{"a b", "a\u00A0b", "a-b", "a\u2026", "a.b", "a1", "ab"};
}

void tst_Collation::sortOrder()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, ascending);
    // The descending result must be the exact reverse, which holds because no two texts in a row
    // are equal under the collation.
    for (const bool descending : {false, true}) {
        std::vector<int> rows(std::size_t(texts.size()));
        std::iota(rows.begin(), rows.end(), 0);
        // sortRows reorders row numbers and reads each row's text through the given function.
        collation::sortRows(
            rows, [&](int r) { return QStringView(texts.at(r)); }, descending);
        QStringList sorted;
        for (int r : rows)
            sorted << texts.at(r);
        QStringList expected = ascending;
        if (descending)
            std::reverse(expected.begin(), expected.end());
        QCOMPARE(sorted, expected);
    }
    // Each neighbour must compare strictly lower, so a row with two equal texts would fail here.
    for (qsizetype i = 1; i < ascending.size(); ++i)
        QVERIFY2(collation::compare(ascending.at(i - 1), ascending.at(i)) < 0,
                 qPrintable(ascending.at(i - 1) + u' ' + ascending.at(i)));
}

void tst_Collation::tiesKeepRowOrder()
{
    const QStringList texts{"b", "a", "b", "a", "b"};
    for (const bool descending : {false, true}) {
        std::vector<int> rows{0, 1, 2, 3, 4};
        collation::sortRows(
            rows, [&](int r) { return QStringView(texts.at(r)); }, descending);
        // Equal texts keep their row order in both directions: descending puts the b rows 0, 2, 4
        // first, still in their original order.
        QCOMPARE(rows, descending ? std::vector<int>({0, 2, 4, 1, 3})
                                  : std::vector<int>({1, 3, 0, 2, 4}));
    }
}

// The program's own Czech order is ICU's Czech collation (which Qt uses on Linux) for every text
// made of Windows-1250 characters: random texts, and texts that differ in one character only,
// which the accents and the letter case decide.
void tst_Collation::sameOrderAsIcu()
{
#if defined(Q_OS_WIN)
    QSKIP("Qt for Windows is built without ICU");
#else
    const QCollator icu{QLocale(QLocale::Czech, QLocale::CzechRepublic)};
    QString codePage;
    // Every character that bytes 1 to 255 decode to; byte 0 is left out.
    for (int b = 1; b < 256; ++b)
        codePage += textcodec::decode(QByteArray(1, char(b)));
    // Letters with and without marks and case, the parts of ch, and separators, so that near ties
    // come up often.
    const QString common = QStringLiteral("aAáÁcCčČhHeEěĚiIsSšŠuUůŮ -.1");
    // Hex code units for the failure message, so that invisible or similar-looking characters can
    // be told apart.
    const auto codes = [](const QString &text) {
        QStringList list;
        for (const QChar c : text)
            list << QString::number(c.unicode(), 16);
        return list.join(u' ');
    };
    // A fixed seed makes any failure repeat on the next run.
    QRandomGenerator random(2007);
    const auto randomText = [&](int length) {
        QString text;
        for (int i = 0; i < length; ++i) {
            // About one character in three comes from the whole code page, the rest from the
            // common set.
            const QString &from = random.bounded(3) == 0 ? codePage : common;
            text += from.at(random.bounded(int(from.size())));
        }
        return text;
    };
    for (int i = 0; i < 40000; ++i) {
        const QString a = randomText(random.bounded(6));
        // Odd rounds compare two independent texts of up to five characters. Even rounds copy a
        // and change one character below.
        QString b = i % 2 ? randomText(random.bounded(6)) : a;
        if (i % 2 == 0 && !b.isEmpty())
            b[random.bounded(int(b.size()))] = common.at(random.bounded(int(common.size())));
        const int expected = icu.compare(a, b);
        const int own = collation::compare(a, b);
        // QCollator may return any negative or positive value, so only its sign is compared; ICU 5
        // becomes 1 and must meet own 1.
        QVERIFY2((expected > 0) - (expected < 0) == own,
                 qPrintable(QStringLiteral("%1 | %2: ICU %3, own %4")
                                .arg(codes(a), codes(b))
                                .arg(expected)
                                .arg(own)));
    }
#endif
}

void tst_Collation::search_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<bool>("found");
    QTest::newRow("case") << "The Matrix"
                          << "MATRIX" << true;
    QTest::newRow("Czech capital")
        << QStringLiteral("ČESKÉ NEBE") << QStringLiteral("české") << true;
    // Case is ignored but accents are not, so č does not match c.
    QTest::newRow("no diacritics folding") << QStringLiteral("čaj") << "caj" << false;
    QTest::newRow("ID substring") << "00120"
                                  << "12" << true;
    // Blanks are matched as they are, without being merged into one.
    QTest::newRow("blanks literally") << "a  b"
                                      << "  " << true;
    QTest::newRow("blanks missing") << "ab"
                                    << " " << false;
}

void tst_Collation::search()
{
    QFETCH(QString, cell);
    QFETCH(QString, needle);
    QFETCH(bool, found);
    QCOMPARE(collation::containsCaseInsensitive(cell, needle), found);
}

void tst_Collation::folding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("folded");
    QTest::newRow("Czech") << QStringLiteral("Žluťoučký kůň úpěl ďábelské ódy")
                           << QByteArray("zlutoucky kun upel dabelske ody");
    QTest::newRow("capitals") << QStringLiteral("ČAPEK, ŘÍJEN, ŮL")
                              << QByteArray("capek, rijen, ul");
    QTest::newRow("Slovak, Polish, Hungarian") << QStringLiteral("Ľúbostná ĺ ŕ ô ä Łódź Ąę őű")
                                               << QByteArray("lubostna l r o a lodz ae ou");
    QTest::newRow("no-break space") << QStringLiteral("a\u00A0b") << QByteArray("a b");
    // Signs and punctuation keep their code-page bytes unchanged, which is why the expected bytes
    // come from textcodec::encode.
    QTest::newRow("signs stay") << QStringLiteral("1:35 & <b> „x“ €")
                                << textcodec::encode(QStringLiteral("1:35 & <b> „x“ €"));
}

void tst_Collation::folding()
{
    QFETCH(QString, text);
    // The leading x shows that appendFolded appends rather than replaces; mid(1) drops it again.
    QByteArray out("x");
    QVERIFY(collation::appendFolded(out, text));
    QTEST(out.mid(1), "folded");
    // What Windows-1250 cannot hold folds to nothing that a stored text could match.
    QVERIFY(!collation::appendFolded(out, QStringLiteral("ж")));
    QVERIFY(!collation::appendFolded(out, QStringLiteral("😀")));
}

// Each Latin letter of the code page folds to one lower-case letter without a mark, and its capital
// to the same.
void tst_Collation::everyCodePageLetterFolds()
{
    for (int b = 0; b < 256; ++b) {
        // The character that byte b decodes to through the code page's table.
        const QChar c(textcodec::decodingTable()[b]);
        // Only Latin letters are checked, and ß is left out of the check.
        if (!c.isLetter() || c.script() != QChar::Script_Latin || c == u'ß')
            continue;
        QByteArray folded;
        QVERIFY(collation::appendFolded(folded, QStringView(&c, 1)));
        QByteArray lower;
        const QChar l = c.toLower();
        QVERIFY(collation::appendFolded(lower, QStringView(&l, 1)));
        // A capital and its lower case must fold to the same bytes.
        QCOMPARE(folded, lower);
        // The first folded byte must be a plain ASCII letter.
        QVERIFY2(folded.at(0) >= 'a' && folded.at(0) <= 'z', qPrintable(QString(c)));
    }
}

void tst_Collation::dates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDate>("date");
    const QDate dec5(2026, 12, 5);
    QTest::newRow("Czech form") << "5.12.2026"
                                << "cs_CZ" << dec5;
    QTest::newRow("blanks after the dots") << " 5. 12. 2026 "
                                           << "cs_CZ" << dec5;
    // A dotted date is read day first even under the en_US locale.
    QTest::newRow("leading zeros") << "05.12.2026"
                                   << "en_US" << dec5;
    QTest::newRow("ISO") << "2026-12-05"
                         << "cs_CZ" << dec5;
    // Slash dates follow the locale: month first in the US, day first in Britain, and both rows
    // give the same date.
    QTest::newRow("US short form") << "12/5/2026"
                                   << "en_US" << dec5;
    QTest::newRow("British short form") << "05/12/2026"
                                        << "en_GB" << dec5;
    // The Hungarian form puts the year first and ends with a dot.
    QTest::newRow("Hungarian") << "2026. 12. 05."
                               << "hu_HU" << dec5;
    // Each row from here on is refused with an invalid QDate: a missing or two-digit year, a span,
    // an impossible day, mixed separators, trailing words, or nothing at all.
    QTest::newRow("no year") << "5.12."
                             << "cs_CZ" << QDate();
    QTest::newRow("two-digit year") << "5.12.26"
                                    << "cs_CZ" << QDate();
    QTest::newRow("a span") << "14 dní"
                            << "cs_CZ" << QDate();
    QTest::newRow("no such day") << "31.2.2026"
                                 << "cs_CZ" << QDate();
    QTest::newRow("mixed separators") << "5.12/2026"
                                      << "cs_CZ" << QDate();
    QTest::newRow("text after it") << "5.12.2026 ráno"
                                   << "cs_CZ" << QDate();
    QTest::newRow("empty") << ""
                           << "cs_CZ" << QDate();
}

void tst_Collation::dates()
{
    QFETCH(QString, text);
    QFETCH(QString, locale);
    QTEST(DateReader(QLocale(locale)).read(text), "date");
    // What the lending fields write, read back.
    const QDate today(2026, 7, 31);
    // Whatever shortDateText writes for a locale must read back as the same date under that
    // locale.
    QCOMPARE(DateReader(QLocale(locale)).read(shortDateText(today, QLocale(locale))), today);
}

QTEST_APPLESS_MAIN(tst_Collation)
#include "tst_collation.moc"
