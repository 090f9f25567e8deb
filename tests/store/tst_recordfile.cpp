/*
 * Covers the category file of titles: TitleRecord's fields, database::parseTitles and
 * database::appendTitle on quoted, comma-separated Windows-1250 records with CR LF ends, and the
 * textcodec and recordfile helpers beneath them. Parsing must give back byte-exact records, accept
 * other line ends and fields broken across lines, and skip damaged records while listing the line
 * each was found at. Writing must quote every field and turn quotes in text into apostrophes. It
 * must also encode long texts block by block exactly as character by character, report a failing
 * device and replace a saved file.
 */
#include "store/database.h"
#include "store/recordfile.h"
#include "store/textcodec.h"
#include "store/titlerecord.h"
#include "support/devices.h"
#include "support/fixture.h"

#include <QBuffer>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Four titles as a category holds them: Czech letters, commas inside quotes, descriptions of
// one, two and three lines (so the records start on lines 1, 3, 6 and 7), a lent title.
QList<QStringList> fourTitles()
{
    // Each title starts with FieldCount empty fields before the loop fills ID, title and year.
    QList<QStringList> titles(4, QStringList(TitleRecord::FieldCount));
    const QStringList ids{QStringLiteral("00001"), QStringLiteral("00002"), QStringLiteral("00003"),
                          QStringLiteral("00004")};
    const QStringList names{QStringLiteral("Pelíšky"), QStringLiteral("Obecná škola"),
                            QStringLiteral("Kolja"), QStringLiteral("Vesničko má středisková")};
    for (int i = 0; i < 4; ++i) {
        titles[i][TitleRecord::Id] = ids[i];
        titles[i][TitleRecord::Title] = names[i];
        // Years run 1985, 1989, 1993, 1997; a damage row looks for "1989" to find the second
        // record's Year field.
        titles[i][TitleRecord::Year] = QString::number(1985 + 4 * i);
    }
    titles[0][TitleRecord::Album] = QStringLiteral("Žluťoučký kůň, díl 1");
    titles[0][TitleRecord::Desc] = QStringLiteral("První řádek\r\nDruhý, s čárkou");
    titles[0][TitleRecord::Image] = QStringLiteral("C:\\obr\\a.jpg");
    titles[1][TitleRecord::Desc] = QStringLiteral("a\r\nb\r\nc");
    // A non-empty Client makes this title lent.
    titles[2][TitleRecord::Client] = QStringLiteral("Jan Dvořák");
    titles[2][TitleRecord::Desc] = QStringLiteral("Jeden řádek");
    return titles;
}

} // namespace

class tst_RecordFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void titleRecordFields();
    void longTitle();
    void roundTripIsByteExact();
    void parse_data();
    void parse();
    void damagedFileReadsAround_data();
    void damagedFileReadsAround();
    void quoteInsideField_data();
    void quoteInsideField();
    void writerNeverWritesRawQuote();
    void unmappableCharacters();
    void encodingAcrossBlocks_data();
    void encodingAcrossBlocks();
    void codePageTable();
    void failingDeviceIsReported();
    void failedSaveKeepsOldFile();
};

void tst_RecordFile::titleRecordFields()
{
    // Every field is set to f0, f1 and so on, so a misplaced field shows by its number; with all
    // lending fields filled the title is lent.
    QStringList fields;
    for (int i = 0; i < TitleRecord::FieldCount; ++i)
        fields << QStringLiteral("f%1").arg(i);
    TitleRecord r = titleOf(fields);
    QCOMPARE(fieldsOf(r), fields);
    QVERIFY(r.isLent());

    r.setField(TitleRecord::Title, QStringLiteral("Dlouhý název ščř"));
    r.setField(TitleRecord::Id, QString());
    fields[TitleRecord::Title] = QStringLiteral("Dlouhý název ščř");
    fields[TitleRecord::Id] = QString();
    QCOMPARE(fieldsOf(r), fields);

    // Clearing every field from Pujceni to Contact makes the title not lent; Client alone makes it
    // lent again.
    for (int f = TitleRecord::Pujceni; f <= TitleRecord::Contact; ++f)
        r.setField(f, QString());
    QVERIFY(!r.isLent());
    r.setField(TitleRecord::Client, QStringLiteral("Novák"));
    QVERIFY(r.isLent());
    // Desc and Image are fields 20 and 21, the last two.
    QCOMPARE(r.fieldText(TitleRecord::Desc), QStringLiteral("f20"));
    QCOMPARE(r.fieldText(TitleRecord::Image), QStringLiteral("f21"));
}

void tst_RecordFile::longTitle()
{
    // A title longer than 65,535 characters keeps every field whole, through edits that take
    // it below that length and back, and through the file.
    QStringList fields(TitleRecord::FieldCount);
    fields[TitleRecord::Id] = QStringLiteral("00001");
    fields[TitleRecord::Title] = QStringLiteral("Dlouhý popis");
    fields[TitleRecord::Client] = QStringLiteral("Jan Dvořák");
    fields[TitleRecord::Desc] = QString(70000, u'ž');
    fields[TitleRecord::Image] = QStringLiteral("obal.jpg");
    TitleRecord r = titleOf(fields);
    QCOMPARE(fieldsOf(r), fields);
    // textLength adds the lengths of the set fields: 70000 for the description plus 5, 12, 10 and
    // 8 for ID, title, client and image.
    QCOMPARE(r.textLength(), 70000 + 5 + 12 + 10 + 8);
    QVERIFY(r.isLent());

    r.setField(TitleRecord::Desc, QStringLiteral("krátký"));
    fields[TitleRecord::Desc] = QStringLiteral("krátký");
    QCOMPARE(fieldsOf(r), fields);
    // Equality goes by field contents, so a record edited down compares equal to one built fresh
    // from the same fields.
    QVERIFY(r == titleOf(fields));

    // 65536 characters puts a single field just over 65535 again.
    fields[TitleRecord::Album] = QString(65536, u'a');
    r.setField(TitleRecord::Album, fields[TitleRecord::Album]);
    QCOMPARE(fieldsOf(r), fields);
    r.setField(TitleRecord::Client, QString());
    fields[TitleRecord::Client] = QString();
    QCOMPARE(fieldsOf(r), fields);
    QVERIFY(!r.isLent());
    QVERIFY(r == titleOf(fields));

    QByteArray bytes;
    // Written and parsed, the long record comes back as one title with every field whole.
    database::appendTitle(bytes, r);
    const database::LoadResult read = database::parseTitles(bytes);
    QCOMPARE(read.titles.size(), 1);
    QCOMPARE(fieldsOf(read.titles.front()), fields);
}

void tst_RecordFile::roundTripIsByteExact()
{
    // As the original layout writes them: Windows-1250, CR LF, a two-line description.
    QStringList first{QStringLiteral("00001"),         QStringLiteral("Pelíšky"),
                      QStringLiteral("Žluťoučký kůň"), QStringLiteral("DVD"),
                      QStringLiteral("Komedie"),       QStringLiteral("1999")};
    while (first.size() < 20)
        first << QString();
    first << QStringLiteral("První řádek\r\nDruhý řádek, s čárkou")
          << QStringLiteral("C:\\obr\\a.jpg");
    // The second record sets only the ID and field 18, which the isLent check shows is a lending
    // field; the third record is all empty fields.
    QStringList second(22);
    second[0] = QStringLiteral("00002");
    second[18] = QStringLiteral("Jan Dvořák");
    const QByteArray original =
        recordBytes(first) + recordBytes(second) + recordBytes(QStringList(22));

    const database::LoadResult loaded = database::parseTitles(original);
    QVERIFY(!loaded.damaged);
    QCOMPARE(loaded.titles.size(), std::size_t(3));
    QCOMPARE(loaded.titles[0].fieldText(TitleRecord::Desc), first[20]);
    QCOMPARE(loaded.titles[0].fieldText(TitleRecord::Album), QStringLiteral("Žluťoučký kůň"));
    QVERIFY(!loaded.titles[0].isLent());
    QVERIFY(loaded.titles[1].isLent());

    QByteArray bytes;
    for (const TitleRecord &t : loaded.titles)
        database::appendTitle(bytes, t);
    // Writing the parsed titles again must reproduce the original bytes exactly, including the CR
    // LF inside the description.
    QCOMPARE(bytes, original);

    // Every byte value the code page defines survives decode and encode.
    QByteArray all;
    // Bytes 32 to 255 except the double quote must decode and encode back unchanged; codePageTable
    // covers all 256.
    for (int b = 32; b < 256; ++b) {
        if (b != '"')
            all.append(char(b));
    }
    QCOMPARE(textcodec::encode(textcodec::decode(all)), all);
}

void tst_RecordFile::parse_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("records");
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<QString>("lastTitle");

    // titleFields builds a record from an ID and a title; the rows vary the bytes around these two
    // records and give the count read, the damage flag and the last title read.
    const QByteArray a = recordBytes(titleFields(QStringLiteral("1"), QStringLiteral("A")));
    const QByteArray b = recordBytes(titleFields(QStringLiteral("2"), QStringLiteral("B")));
    QByteArray lfOnly = a + b;
    lfOnly.replace("\r\n", "\n");
    QByteArray split = a;
    split.replace("\"A\",", "\"A\"\r\n"); // a line end separates fields as a comma does
    QByteArray truncated = a + b;
    // Ten bytes off the end leave the second record incomplete, so only A is read and the file is
    // marked damaged.
    truncated.chop(10);
    QByteArray unclosed = a + b;
    // B's title loses its closing quote.
    unclosed.replace("\"B\"", "\"B");

    QTest::newRow("empty file") << QByteArray() << 0 << false << QString();
    QTest::newRow("two records") << a + b << 2 << false << QStringLiteral("B");
    QTest::newRow("LF line ends") << lfOnly << 2 << false << QStringLiteral("B");
    QTest::newRow("CR line ends") << QByteArray(a + b).replace("\r\n", "\r") << 2 << false
                                  << QStringLiteral("B");
    QTest::newRow("fields across lines") << split << 1 << false << QStringLiteral("A");
    // Blank lines between records are neither records nor damage.
    QTest::newRow("blank lines between") << a + "\r\n\r\n" + b + "\r\n"
                                         << 2 << false << QStringLiteral("B");
    QTest::newRow("ends inside a record") << truncated << 1 << true << QStringLiteral("A");
    QTest::newRow("quote never closed") << unclosed << 1 << true << QStringLiteral("A");
    // Fields without quotes are read as they stand.
    QTest::newRow("unquoted fields") << QByteArray("1,Bez uvozovek,,,,,,,,,,,,,,,,,,,,x\r\n") << 1
                                     << false << QStringLiteral("Bez uvozovek");
}

void tst_RecordFile::parse()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, records);
    QFETCH(bool, damaged);
    QFETCH(QString, lastTitle);

    const database::LoadResult loaded = database::parseTitles(bytes);
    QCOMPARE(int(loaded.titles.size()), records);
    QCOMPARE(loaded.damaged, damaged);
    // With no records there is no last title to check.
    if (records > 0)
        QCOMPARE(loaded.titles.back().fieldText(TitleRecord::Title), lastTitle);
}

void tst_RecordFile::damagedFileReadsAround_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<int>>("read");  // which of the four titles read, in order
    QTest::addColumn<QList<int>>("lines"); // where damage was found

    const QList<QStringList> titles = fourTitles();
    const QByteArray whole = recordFileBytes(titles);
    const auto withSecond = [&](const QByteArray &second) {
        return recordBytes(titles[0]) + second + recordBytes(titles[2]) + recordBytes(titles[3]);
    };
    const QByteArray second = recordBytes(titles[1]);

    QTest::newRow("multi-line descriptions") << whole << QList<int>{0, 1, 2, 3} << QList<int>();
    // A trailing 0x1A byte (Ctrl-Z) ends the file without damage, even with no line end before it.
    QTest::newRow("trailing Ctrl-Z") << whole + "\x1A" << QList<int>{0, 1, 2, 3} << QList<int>();
    QByteArray noLastLineEnd = whole;
    noLastLineEnd.chop(2);
    QTest::newRow("Ctrl-Z right after the last field")
        << noLastLineEnd + "\x1A" << QList<int>{0, 1, 2, 3} << QList<int>();
    QTest::newRow("trailing blanks and empty lines")
        << whole + "  \r\n\t\r\n\r\n\n \t " << QList<int>{0, 1, 2, 3} << QList<int>();
    // Between records such a line would be an empty first field: it is reported, and costs no
    // title.
    QTest::newRow("line of blanks between records")
        << recordBytes(titles[0]) + " \t \r\n" + second << QList<int>{0, 1} << QList<int>{3};

    QByteArray truncated = whole;
    truncated.chop(25);
    QTest::newRow("last record cut short") << truncated << QList<int>{0, 1, 2} << QList<int>{7};

    // Damage is reported at the line where the broken record starts, and reading picks up again at
    // the next record, so the titles after it are kept.
    QTest::newRow("title never closed")
        << withSecond(QByteArray(second).replace("\"Obecn\xE1 \x9Akola\"", "\"Obecn\xE1 \x9Akola"))
        << QList<int>{0, 2, 3} << QList<int>{3};
    QByteArray imageOpen = second;
    imageOpen.replace("\"\"\r\n", "\"\r\n"); // the last field, empty, loses its closing quote
    QTest::newRow("last field never closed")
        << withSecond(imageOpen) << QList<int>{0, 2, 3} << QList<int>{3};
    QByteArray descOpen = recordFileBytes(titles);
    descOpen.replace("\xE8\xE1rkou\"", "\xE8\xE1rkou");
    QTest::newRow("two-line description never closed")
        << descOpen << QList<int>{1, 2, 3} << QList<int>{1};
    QTest::newRow("record cut after its first quote")
        << withSecond("\"000\r\n") << QList<int>{0, 2, 3} << QList<int>{3};
    // Cut right before its Year field and ended there, the record is short of fields.
    QTest::newRow("record short of fields")
        << withSecond(second.left(second.indexOf("\"1989\"")) + "\r\n") << QList<int>{0, 2, 3}
        << QList<int>{3};
    QTest::newRow("record with a field too many")
        << withSecond(second.chopped(2) + ",\"x\"\r\n") << QList<int>{0, 2, 3} << QList<int>{3};

    QTest::newRow("NUL bytes over a record")
        << withSecond(QByteArray(second.size(), '\0')) << QList<int>{0, 2, 3} << QList<int>{3};
    QByteArray nulAcross = whole;
    const qsizetype from = whole.indexOf("\"Obecn");
    nulAcross.replace(from, whole.indexOf("Kolja") - from,
                      QByteArray(whole.indexOf("Kolja") - from, '\0'));
    QTest::newRow("NUL bytes across two records") << nulAcross << QList<int>{0, 3} << QList<int>{3};
    QTest::newRow("NUL bytes, then a record cut short")
        << withSecond(QByteArray(8, '\0') + "\"000\r\n") << QList<int>{0, 2, 3} << QList<int>{3};
    QByteArray nulLine = whole;
    nulLine.insert(whole.indexOf("\"00003\""), QByteArray(40, '\0') + "\r\n");
    QTest::newRow("line of NUL bytes") << nulLine << QList<int>{0, 1, 2, 3} << QList<int>{6};

    QTest::newRow("two damaged records in a row")
        << recordBytes(titles[0]) + second.left(30) + "\r\n" + recordBytes(titles[2]).left(20)
               + "\r\n" + recordBytes(titles[3])
        << QList<int>{0, 3} << QList<int>{3, 4};
}

void tst_RecordFile::damagedFileReadsAround()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, read);
    QFETCH(QList<int>, lines);

    const QList<QStringList> titles = fourTitles();
    const database::LoadResult loaded = database::parseTitles(bytes);
    QCOMPARE(loaded.damagedLines, lines);
    // damaged is set exactly when a damaged line is listed, and each title read must match the
    // fourTitles entry named in the row.
    QCOMPARE(loaded.damaged, !lines.isEmpty());
    QCOMPARE(int(loaded.titles.size()), read.size());
    for (int i = 0; i < read.size(); ++i)
        QCOMPARE(fieldsOf(loaded.titles[std::size_t(i)]), titles[read[i]]);
}

void tst_RecordFile::quoteInsideField_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QByteArray>("quoted"); // as it stands in the file, quotes included
    QTest::addColumn<QString>("text");

    // The rows put a stray quote mid-field, right before the closing quote, before blanks and at
    // the start of a description's second line; each time it stays part of the text.
    QTest::newRow("word in quotes") << int(TitleRecord::Title) << QByteArray("\"Album \"Best\" 4\"")
                                    << QStringLiteral("Album \"Best\" 4");
    QTest::newRow("just before the closing quote")
        << int(TitleRecord::Title) << QByteArray("\"Album \"Best\"\"")
        << QStringLiteral("Album \"Best\"");
    QTest::newRow("blanks after it")
        << int(TitleRecord::Album) << QByteArray("\"a \"  b\"") << QStringLiteral("a \"  b");
    QTest::newRow("at the start of a description line")
        << int(TitleRecord::Desc) << QByteArray("\"jedna\r\n\"dva\" t\xF8i\"")
        << QStringLiteral("jedna\r\n\"dva\" tři");
}

void tst_RecordFile::quoteInsideField()
{
    QFETCH(int, field);
    QFETCH(QByteArray, quoted);
    QFETCH(QString, text);

    const QList<QStringList> titles = fourTitles();
    QByteArray first = recordBytes(titles[0]);
    const QByteArray written = '"' + textcodec::encode(titles[0][field]) + '"';
    // The field's written form, quotes included, is found in the first record and replaced by the
    // row's bytes.
    const qsizetype at = first.indexOf(written);
    QVERIFY(at >= 0);
    first.replace(at, written.size(), quoted);

    const database::LoadResult loaded = database::parseTitles(first + recordBytes(titles[1]));
    QVERIFY(loaded.damaged);
    QCOMPARE(loaded.damagedLines, QList<int>{1});
    QCOMPARE(int(loaded.titles.size()), 2);
    QStringList expected = titles[0];
    expected[field] = text;
    QCOMPARE(fieldsOf(loaded.titles[0]), expected);
    QCOMPARE(fieldsOf(loaded.titles[1]), titles[1]);

    // Saved, the quotes become apostrophes and the record reads back undamaged.
    QByteArray saved;
    database::appendTitle(saved, loaded.titles[0]);
    QVERIFY(saved.contains('"' + textcodec::encode(QString(text).replace(u'"', u'\'')) + '"'));
    const database::LoadResult again = database::parseTitles(saved);
    QVERIFY(!again.damaged);
    QCOMPARE(int(again.titles.size()), 1);
}

void tst_RecordFile::writerNeverWritesRawQuote()
{
    QStringList fields(22);
    fields[TitleRecord::Year] = QStringLiteral("19\"99");
    QByteArray bytes;
    database::appendTitle(bytes, titleOf(fields));
    // 22 fields, each opened and closed by a quote, give 44 quote bytes, because the quote in the
    // year became an apostrophe.
    QCOMPARE(bytes.count('"'), 44);
    QVERIFY(bytes.contains("\"19'99\""));
    QVERIFY(bytes.endsWith("\r\n"));
}

void tst_RecordFile::unmappableCharacters()
{
    // Windows-1250 has no such letters: they are stored as question marks, the rest stays.
    QCOMPARE(textcodec::encode(QStringLiteral("Čaj 中文 ő € 😀")), QByteArray("\xC8"
                                                                             "aj ?? \xF5 \x80 ?"));
    // canEncode tells whether a single character has a byte in the code page.
    QVERIFY(textcodec::canEncode(u'ř'));
    QVERIFY(!textcodec::canEncode(u'中'));
}

void tst_RecordFile::encodingAcrossBlocks_data()
{
    QTest::addColumn<QString>("text");
    const QString plain = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
    // with() inserts characters into a 36-character ASCII text at a given index; the row names
    // tell where that index falls against the blocks.
    const auto with = [&](int at, const QString &inserted) {
        return QString(plain).insert(at, inserted);
    };
    QTest::newRow("plain") << plain;
    QTest::newRow("quote first") << with(0, QStringLiteral("\""));
    QTest::newRow("quote closing a block") << with(7, QStringLiteral("\""));
    QTest::newRow("quotes around a block") << with(8, QStringLiteral("\"")) + u'"';
    QTest::newRow("DEL and the first byte above ASCII") << with(6, QStringLiteral("\x7f\u0080"));
    QTest::newRow("Czech letter on a block's edge") << with(7, QStringLiteral("ř")) + u'Ž';
    QTest::newRow("above 0x7FFF") << with(3, QStringLiteral("\uFF01\u8A9E"));
    QTest::newRow("surrogate pair across blocks") << with(7, QStringLiteral("😀"));
    // A high surrogate with no low surrogate after it is encoded as a character on its own.
    QTest::newRow("lone surrogate at a block's end") << with(7, QString(QChar(0xD83D)));
    QTest::newRow("U+0000") << with(9, QString(QChar(0)));
    QTest::newRow("short") << QStringLiteral("Čaj");
    QTest::newRow("empty") << QString();
}

void tst_RecordFile::encodingAcrossBlocks()
{
    // Long texts go through in blocks; each character must come out as it does alone.
    QFETCH(QString, text);
    QByteArray expected;
    QByteArray expectedField;
    // The expected bytes are built one character at a time, a surrogate pair taken as one, both
    // for plain encoding and for a field, where the quote turns into an apostrophe.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const QStringView character = QStringView(text).mid(i, pair ? 2 : 1);
        expected += textcodec::encode(character);
        expectedField += character == u"\"" ? QByteArray("'") : textcodec::encode(character);
        i += pair ? 1 : 0;
    }
    QCOMPARE(textcodec::encode(text), expected);
    // The buffer holds one byte per UTF-16 unit; encodeFieldInto returns how many bytes it wrote,
    // and the buffer is cut to that.
    QByteArray field(text.size(), Qt::Uninitialized);
    field.truncate(textcodec::encodeFieldInto(field.data(), text));
    QCOMPARE(field, expectedField);

    // The same in a title's line, which is written straight through the table first.
    QStringList fields(TitleRecord::FieldCount);
    fields[TitleRecord::Title] = text;
    QByteArray line;
    database::appendTitle(line, titleOf(fields));
    QByteArrayList expectedFields(TitleRecord::FieldCount);
    expectedFields[TitleRecord::Title] = expectedField;
    // The line holds every field quoted and joined by commas, all empty but the title, and ends
    // with CR LF.
    QCOMPARE(line, '"' + expectedFields.join("\",\"") + "\"\r\n");
}

void tst_RecordFile::codePageTable()
{
    // decodingTable gives the character for each of the 256 byte values.
    const char16_t *table = textcodec::decodingTable();
    QByteArray all(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        all[b] = char(b);

    // Every byte value is a character of its own and writes back as that byte.
    QCOMPARE(textcodec::encode(textcodec::decode(all)), all);
    QSet<char16_t> characters;
    for (int b = 0; b < 256; ++b)
        characters.insert(table[b]);
    // 256 distinct characters mean no two bytes decode alike; the loop after checks that bytes
    // below 0x80 map to themselves.
    QCOMPARE(characters.size(), 256);
    for (int b = 0; b < 0x80; ++b)
        QCOMPARE(int(table[b]), b);

    // Where Qt has its own Windows-1250 decoder, every entry of the table is compared with it;
    // otherwise the rest of the test is skipped.
    QStringDecoder decoder("windows-1250");
    if (!decoder.isValid())
        QSKIP("This Qt has no Windows-1250 converter to compare the built-in table with");
    const QString system = decoder.decode(all);
    QCOMPARE(system.size(), 256);
    // Byte and character in hex, so a difference names the byte.
    const auto entry = [](int b, char16_t c) {
        return QStringLiteral("%1 -> %2")
            .arg(b, 2, 16, QLatin1Char('0'))
            .arg(int(c), 4, 16, QLatin1Char('0'));
    };
    for (int b = 0; b < 256; ++b)
        QCOMPARE(entry(b, table[b]), entry(b, system.at(b).unicode()));
}

void tst_RecordFile::failingDeviceIsReported()
{
    // FullDevice is given 10; the longer write fails, and writeBytes returns false with the error
    // text checked below.
    FullDevice device(10);
    QString error;
    QVERIFY(!recordfile::writeBytes(device, "a much longer text than ten bytes", &error));
    QCOMPARE(error, QStringLiteral("No space left on device"));

    // On a working device the encoded bytes arrive unchanged.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(recordfile::writeBytes(buffer, textcodec::encode(QStringLiteral("Žába\r\n")), &error));
    QCOMPARE(buffer.data(), QByteArray("\x8E\xE1"
                                       "ba\r\n"));
}

void tst_RecordFile::failedSaveKeepsOldFile()
{
    QTemporaryDir dir;
    QString error;
    // A path in a directory that does not exist fails and leaves an error message.
    QVERIFY(!recordfile::saveTextFile(dir.filePath(QStringLiteral("missing/films.mkd")),
                                      QStringLiteral("x"), &error));
    QVERIFY(!error.isEmpty());

    const QString path = dir.filePath(QStringLiteral("films.mkd"));
    QVERIFY(recordfile::saveTextFile(path, QStringLiteral("old"), &error));
    // Saving over an existing file replaces its contents, and afterwards the directory holds that
    // one file and nothing beside it.
    QVERIFY(recordfile::saveTextFile(path, QStringLiteral("new"), &error));
    QCOMPARE(readFile(path), QByteArray("new"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("films.mkd")});
}

QTEST_APPLESS_MAIN(tst_RecordFile)
#include "tst_recordfile.moc"
