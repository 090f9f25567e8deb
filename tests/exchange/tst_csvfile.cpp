/*
 * Tests CSV text handling and the step from CSV tables to title records. The csvfile functions
 * work on raw text: appendRecord and fileBytes write it, decode turns bytes into text,
 * detectSeparator picks a separator, and parse yields a Table of records with their line numbers.
 * The csvcategory functions build on that Table: looksLikeHeader, matchColumns, buildTitles and
 * numberTitles, with readSource doing decoding, separator and header detection for a file. Most
 * tests are data-driven, each _data slot feeding rows to its namesake through QFETCH.
 * roundTripReproducesEveryField chains these calls in import order: exportText, fileBytes,
 * readSource, matchColumns, buildTitles, numberTitles.
 */
#include "exchange/csvcategory.h"
#include "exchange/csvfile.h"
#include "exchange/exchangetexts.h"
#include "lang/language.h"
#include "store/textcodec.h"
#include "store/titlefields.h"
#include "store/titlenumbers.h"
#include "support/fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using csvcategory::unused;
using F = TitleRecord;

namespace {

// A value with CR LF inside. It serves as a cell and as a description, so every exported record
// that holds it spans two file lines.
QString twoLines()
{
    return QStringLiteral("první řádek\r\ndruhý řádek");
}

// A title with every field filled, and the texts a spreadsheet might trip over.
TitleRecord fullTitle(int number)
{
    // Fills every field with distinct text so a value landing in the wrong column fails the
    // comparison. The Id is the number padded to five digits, so 7 becomes "00007".
    TitleRecord title;
    title.setField(F::Id, QStringLiteral("%1").arg(number, 5, 10, QLatin1Char('0')));
    // The loop starts at F::Title, so it leaves the Id set above untouched. The text holds the
    // title number and the field index, for example "2-5 Žluťoučký kůň".
    for (int f = F::Title; f < F::FieldCount; ++f)
        title.setField(f, QStringLiteral("%1-%2 Žluťoučký kůň").arg(number).arg(f));
    // Comma, semicolon and tab all appear here, so the field needs quoting under each of the three
    // separators.
    title.setField(F::Album, QStringLiteral("čárka, středník; tab\tkonec"));
    title.setField(F::Desc, twoLines());
    title.setField(F::Count, QStringLiteral("3"));
    // Even-numbered titles empty the fields from Pujceni to Contact and the Image. The round trip
    // then covers both filled and empty values of those fields.
    if (number % 2 == 0) {
        for (int f = F::Pujceni; f <= F::Contact; ++f)
            title.setField(f, QString());
        title.setField(F::Image, QString());
    }
    return title;
}

// Turns a braced list into a QList<int>, so data rows can write fields({...}) for the expected
// column targets.
QList<int> fields(std::initializer_list<int> list)
{
    return QList<int>(list);
}

} // namespace

class tst_CsvFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cellsSurviveWritingAndReading_data();
    void cellsSurviveWritingAndReading();
    void writtenBytes();
    void reading_data();
    void reading();
    void decoding_data();
    void decoding();
    void separator_data();
    void separator();
    void header_data();
    void header();
    void columnMatching_data();
    void columnMatching();
    void roundTripReproducesEveryField_data();
    void roundTripReproducesEveryField();
    void buildingTitles();
    void severalColumnsToOneField();
    void unreadableFiles_data();
    void unreadableFiles();
    void newTitlesNumberedByTheAddRule();
};

// The rows cover what forces quoting: separators, quotes, blanks at the ends, the empty cell, and
// each kind of line end inside a cell or at its end. The formula-like cell must also read back
// unchanged.
void tst_CsvFile::cellsSurviveWritingAndReading_data()
{
    QTest::addColumn<QString>("cell");
    QTest::newRow("plain") << "Pelíšky";
    QTest::newRow("empty") << "";
    QTest::newRow("blanks kept") << "  dva  ";
    QTest::newRow("quotes") << "Řekl \"ahoj\" a \"\"";
    QTest::newRow("only a quote") << "\"";
    QTest::newRow("comma") << "Praha, Brno";
    QTest::newRow("semicolon") << "a;b;c";
    QTest::newRow("tab") << "a\tb";
    QTest::newRow("CR LF inside") << twoLines();
    QTest::newRow("LF inside") << "a\nb";
    QTest::newRow("lone CR inside") << "a\rb";
    QTest::newRow("line end at the end") << "konec\r\n";
    QTest::newRow("Czech letters") << "ěščřžýáíéúů ĚŠČŘŽÝÁÍÉÚŮ ďťň";
    QTest::newRow("looks like a formula") << "=SUM(A1)";
}

// Written between two neighbours with either separator, a cell reads back exactly.
void tst_CsvFile::cellsSurviveWritingAndReading()
{
    QFETCH(QString, cell);
    // Every cell is tried with all three separators, not only the one it happens to contain.
    for (const QChar separator : {csvfile::comma, csvfile::semicolon, csvfile::tab}) {
        QString text;
        // The second record places the cell first and last, with an empty field between. This
        // covers the positions next to record boundaries.
        csvfile::appendRecord(text, QStringList{"před", cell, "po"}, separator);
        csvfile::appendRecord(text, QStringList{cell, "", cell}, separator);
        const csvfile::Table table = csvfile::parse(text, separator);
        // 0 means parse found every opened quote closed.
        QCOMPARE(table.unclosedQuoteLine, 0);
        QCOMPARE(table.records.size(), 2);
        QCOMPARE(table.records.at(0).fields, (QStringList{"před", cell, "po"}));
        QCOMPARE(table.records.at(1).fields, (QStringList{cell, "", cell}));
    }
}

void tst_CsvFile::writtenBytes()
{
    QString text;
    csvfile::appendRecord(text, QStringList{"a\"b", "", "č;d"}, csvfile::semicolon);
    // Every field is quoted, the empty one included. An inner quote is doubled, and the record
    // ends in CR LF.
    QCOMPARE(text, QString("\"a\"\"b\";\"\";\"č;d\"\r\n"));
    const QByteArray bytes = csvfile::fileBytes(text);
    // fileBytes starts with the UTF-8 byte order mark (EF BB BF) and encodes the text as UTF-8.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF\"a\"\"b\""));
    QVERIFY(bytes.endsWith("\"\xC4\x8D;d\"\r\n")); // č in UTF-8
}

// For each text this lists the expected records, the 1-based line each record starts on, the line
// of an unclosed quote (0 if none), and the lines of records whose field count differs from the
// usual one.
void tst_CsvFile::reading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QStringList>>("records");
    QTest::addColumn<QList<int>>("lines");
    QTest::addColumn<int>("unclosedQuoteLine");
    QTest::addColumn<QList<int>>("raggedLines");

    QTest::newRow("unquoted, LF, no final line end")
        << "a,b\nc,d" << QList<QStringList>{{"a", "b"}, {"c", "d"}} << QList<int>{1, 2} << 0
        << QList<int>{};
    QTest::newRow("empty lines are no records")
        << "a\r\n\r\n\nb\r\n"
        << QList<QStringList>{{"a"}, {"b"}} << QList<int>{1, 4} << 0 << QList<int>{};
    QTest::newRow("lone CR ends a line")
        << "a,b\rc,d\r" << QList<QStringList>{{"a", "b"}, {"c", "d"}} << QList<int>{1, 2} << 0
        << QList<int>{};
    QTest::newRow("a final separator gives an empty field")
        << "a,\r\nb," << QList<QStringList>{{"a", ""}, {"b", ""}} << QList<int>{1, 2} << 0
        << QList<int>{};
    QTest::newRow("a quote inside an unquoted field is a character")
        << "5\" disk,x" << QList<QStringList>{{"5\" disk", "x"}} << QList<int>{1} << 0
        << QList<int>{};
    // The quotes only delimit, so "a" followed by b reads as "ab".
    QTest::newRow("text after the closing quote stays in the field")
        << "\"a\"b,c" << QList<QStringList>{{"ab", "c"}} << QList<int>{1} << 0 << QList<int>{};
    QTest::newRow("a field of lines moves the line count on")
        << "\"1\n2\n3\",x\r\ny" << QList<QStringList>{{"1\n2\n3", "x"}, {"y"}} << QList<int>{1, 4}
        << 0 << QList<int>{4};
    QTest::newRow("ragged records: another count than most")
        << "a,b,c\r\nd,e\r\nf,g,h\r\ni,j,k,l"
        << QList<QStringList>{{"a", "b", "c"}, {"d", "e"}, {"f", "g", "h"}, {"i", "j", "k", "l"}}
        << QList<int>{1, 2, 3, 4} << 0 << QList<int>{2, 4};
    QTest::newRow("a quote that never closes")
        << "a,b\r\nc,\"d\r\ne,f\r\n"
        << QList<QStringList>{{"a", "b"}} << QList<int>{1} << 2 << QList<int>{};
}

void tst_CsvFile::reading()
{
    QFETCH(QString, text);
    QFETCH(QList<QStringList>, records);
    QFETCH(QList<int>, lines);
    QFETCH(int, unclosedQuoteLine);
    QFETCH(QList<int>, raggedLines);
    // Every row here uses the comma, so only the parsing is tested and not separator detection.
    const csvfile::Table table = csvfile::parse(text, csvfile::comma);
    QList<QStringList> read;
    QList<int> readLines;
    for (const csvfile::Record &r : table.records) {
        read << r.fields;
        readLines << r.line;
    }
    QCOMPARE(read, records);
    QCOMPARE(readLines, lines);
    QCOMPARE(table.unclosedQuoteLine, unclosedQuoteLine);
    QCOMPARE(table.raggedLines(), raggedLines);
}

// The encoding is compared as an int. binaryLine is the line where binary content was found, or 0
// for text.
void tst_CsvFile::decoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("binaryLine");

    const QString czech = "Název;Žánr\r\nPelíšky;komedie\r\n";
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + czech.toUtf8()
                                    << int(csvfile::Encoding::Utf8WithBom) << czech << 0;
    QTest::newRow("UTF-8 without BOM")
        << czech.toUtf8() << int(csvfile::Encoding::Utf8) << czech << 0;
    // textcodec::encode gives the Czech text as Windows-1250 bytes. With no mark and not valid
    // UTF-8, the expected encoding is Windows1250.
    QTest::newRow("Windows-1250") << textcodec::encode(czech) << int(csvfile::Encoding::Windows1250)
                                  << czech << 0;
    // Builds UTF-16 little-endian by hand: the FF FE mark, then each code unit low byte first. For
    // example, 'N' (U+004E) becomes 4E 00.
    QByteArray utf16("\xFF\xFE");
    for (const QChar c : czech) {
        utf16 += char(c.unicode() & 0xFF);
        utf16 += char(c.unicode() >> 8);
    }
    QTest::newRow("UTF-16 with its mark") << utf16 << int(csvfile::Encoding::Utf16) << czech << 0;
    // A trailing 0x1A byte is dropped from the text and does not become an extra record.
    QTest::newRow("an old end mark is no content")
        << QByteArray("a,b\r\n\x1A") << int(csvfile::Encoding::Utf8) << "a,b\r\n"
        << 0;
    // What a category may hold comes back from its export: only a NUL makes a file binary.
    QTest::newRow("control characters are text")
        << QByteArray("a\x01"
                      "b;\x1F\x0B\r\n")
        << int(csvfile::Encoding::Utf8) << QStringLiteral("a\u0001b;\u001F\u000B\r\n") << 0;
    // The explicit length 15 keeps the NUL and the bytes after it, because the char* constructor
    // alone would stop at the NUL. The NUL lies on the third line, so binaryLine is 3.
    QTest::newRow("binary junk") << QByteArray("a,b\r\nc,d\n\x89PNG\x00\x01\x02", 15)
                                 << int(csvfile::Encoding::Windows1250) << QString() << 3;
}

void tst_CsvFile::decoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, encoding);
    QFETCH(QString, text);
    QFETCH(int, binaryLine);
    const csvfile::Decoded decoded = csvfile::decode(bytes);
    QCOMPARE(int(decoded.encoding), encoding);
    QCOMPARE(decoded.binaryLine, binaryLine);
    // The text is compared only for files accepted as text.
    if (binaryLine == 0)
        QCOMPARE(decoded.text, text);
}

void tst_CsvFile::separator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::newRow("comma") << "a,b,c\r\n1,2,3\r\n" << csvfile::comma;
    // Commas total three and semicolons three. But each line holds exactly one semicolon while the
    // commas vary from 0 to 2, and the expected answer is the semicolon.
    QTest::newRow("semicolon, commas in the text")
        << "Název;Album\r\nJedna, dvě;tři\r\nČtyři;pět, šest, sedm\r\n"
        << csvfile::semicolon;
    QTest::newRow("tab") << "a\tb\r\n\"x;y\"\t\"1,2\"\r\n" << csvfile::tab;
    // Semicolons inside quotes are ignored. Outside the quotes each line holds one comma.
    QTest::newRow("quoted separators do not count") << "\"a;b;c\",d\r\n\"e;f\",g\r\n"
                                                    << csvfile::comma;
    // With no separator anywhere, the comma is expected.
    QTest::newRow("one column") << "Pelíšky\r\nAmélie\r\n" << csvfile::comma;
}

void tst_CsvFile::separator()
{
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QCOMPARE(csvfile::detectSeparator(text), separator);
}

void tst_CsvFile::header_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("header");
    QTest::newRow("Czech captions") << "Titul,Rok\r\nPelíšky,1999\r\n" << true;
    QTest::newRow("English captions") << "Title,Year\r\nCosy Dens,1999\r\n" << true;
    // A first line of text above lines with a year column counts as a header.
    QTest::newRow("text above numbers") << "Co,Kolik\r\nPelíšky,1999\r\nAmélie,2001\r\n" << true;
    QTest::newRow("data from the first line") << "Pelíšky,komedie\r\nAmélie,romantický\r\n"
                                              << false;
    // A first line that starts with a number is taken as data.
    QTest::newRow("numbers in the first line") << "1,Pelíšky\r\n2,Amélie\r\n" << false;
}

void tst_CsvFile::header()
{
    QFETCH(QString, text);
    QFETCH(bool, header);
    const csvcategory::ColumnNames names;
    QCOMPARE(csvcategory::looksLikeHeader(csvfile::parse(text, csvfile::comma), names), header);
}

void tst_CsvFile::columnMatching_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("header");
    QTest::addColumn<QList<int>>("targets");

    // The ampersand and the trailing colon in "Žá&nr:" do not stop it from matching the genre.
    QTest::newRow("Czech column headers and captions")
        << "Titul;Žá&nr:;Popis;Počet medií;Obrázek:\r\n"
        << true << fields({F::Title, F::Genre, F::Desc, F::Count, F::Image});
    QTest::newRow("English file's headers, any case")
        << "TITLE;year;Subtitles;Bit rate;Lent until;Cover\r\n"
        << true << fields({F::Title, F::Year, F::SubTitle, F::BitRate, F::JakDlouho, F::Image});
    QTest::newRow("usual names, accents optional")
        << "Nazev;Interpret;Rok vydání;Poznámka;Duration\r\n"
        << true << fields({F::Title, F::Album, F::Year, F::Desc, F::Time});
    // The ID column and the unknown "Barva" stay unused. "Title" stays unused as well, because
    // "Titul" already took the title field: the first column to claim a field keeps it.
    QTest::newRow("unknown, repeated, and the ID stay unused")
        << "ID;Titul;Barva;Title;Rok\r\n"
        << true << fields({unused, F::Title, unused, unused, F::Year});
    // With no header, a first column of numbers is skipped as IDs, and the rest follow the
    // export's field order from the title on.
    QTest::newRow("no header, IDs first: the export's order")
        << "00001;Pelíšky;;DVD\r\n7;Amélie;x;VHS\r\n"
        << false << fields({unused, F::Title, F::Album, F::Medium});
    QTest::newRow("no header, titles first") << "Pelíšky;Album;DVD\r\nAmélie;;VHS\r\n"
                                             << false << fields({F::Title, F::Album, F::Medium});
    // The header row matches no field, yet it still counts as a header. Its columns take fields by
    // position, as in a file without a header.
    QTest::newRow("a header naming nothing goes by place") << "a;b\r\nPelíšky;x\r\n"
                                                           << true << fields({F::Title, F::Album});
    // 23 semicolons make 24 empty columns. The first 21 take every field from Title to Image in
    // export order, and the 3 left over stay unused.
    QTest::newRow("columns beyond the fields stay unused")
        << QString(";").repeated(23) + "\r\n"
        << false
        << QList<int>{F::Title,    F::Album, F::Medium,  F::Genre,   F::Year,      F::Language,
                      F::SubTitle, F::Count, F::Time,    F::Format,  F::BitRate,   F::Size,
                      F::HeWi,     F::Sound, F::Picture, F::Pujceni, F::JakDlouho, F::Client,
                      F::Contact,  F::Desc,  F::Image,   unused,     unused,       unused};
}

void tst_CsvFile::columnMatching()
{
    QFETCH(QString, text);
    QFETCH(bool, header);
    QFETCH(QList<int>, targets);
    ProgramFolder folder;
    // Both language files are loaded, so Czech and English captions are both recognised.
    const csvcategory::ColumnNames names(
        {folder.path("languages/cestina.abc"), folder.path("languages/english.abc")});
    const csvfile::Table table = csvfile::parse(text, csvfile::semicolon);
    QCOMPARE(csvcategory::matchColumns(table, header, names), targets);
}

void tst_CsvFile::roundTripReproducesEveryField_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("language");
    // A genre holding control characters checks that the export and import keep them.
    QTest::addColumn<QString>("held"); // what an old file left in the genre field
    QTest::newRow("semicolon, built-in headers") << csvfile::semicolon << QString() << QString();
    QTest::newRow("comma, English headers") << csvfile::comma << "english" << QString();
    QTest::newRow("control characters a category holds")
        << csvfile::semicolon << QString() << QStringLiteral("a\u0001b\u000B\u001F");
}

// A category exported and imported into an empty one gives back every field of every title.
void tst_CsvFile::roundTripReproducesEveryField()
{
    QFETCH(QChar, separator);
    QFETCH(QString, language);
    QFETCH(QString, held);
    ProgramFolder folder;
    QStringList headers;
    const QString languageFile = folder.path("languages/" + language + ".abc");
    // One header per field, the Id included. It is the built-in caption when no language is given,
    // else the caption read from the language file by its string number. The lookup error is not
    // checked.
    for (int f = 0; f < F::FieldCount; ++f) {
        const titlefields::Field &field = titlefields::field(f);
        language::LookupError error;
        headers << (language.isEmpty()
                        ? QString::fromUtf8(field.column.header)
                        : language::getText(field.column.stringNumber, languageFile, &error));
    }
    std::vector<TitleRecord> original;
    // Four titles, so both kinds from fullTitle appear: odd ones with loan fields and a cover,
    // even ones without.
    for (int n = 1; n <= 4; ++n) {
        original.push_back(fullTitle(n));
        if (!held.isEmpty())
            original.back().setField(F::Genre, held);
    }
    // exportText gets a count and a function from index to title, so it reads the titles without
    // owning their container.
    const QString text = csvcategory::exportText(
        headers, int(original.size()), [&](int i) -> const TitleRecord & { return original[i]; },
        separator);
    QTemporaryDir dir;
    // The export is written through fileBytes, so the file carries the BOM that readSource must
    // report as Utf8WithBom.
    writeFile(dir.filePath("out.csv"), csvfile::fileBytes(text));

    const csvcategory::ColumnNames names(
        {folder.path("languages/cestina.abc"), folder.path("languages/english.abc")});
    // readSource finds the encoding, separator and header on its own. The following checks confirm
    // each matches what was written.
    const csvcategory::Source source = csvcategory::readSource(dir.filePath("out.csv"), names);
    QCOMPARE(int(source.problem), int(csvcategory::Source::Problem::None));
    QCOMPARE(int(source.encoding), int(csvfile::Encoding::Utf8WithBom));
    QCOMPARE(source.separator, separator);
    QVERIFY(source.header);
    const QList<int> targets = csvcategory::matchColumns(source.table, true, names);
    csvcategory::Titles imported = csvcategory::buildTitles(source.table, true, targets);
    QVERIFY(imported.untitledLines.isEmpty());
    QCOMPARE(imported.quotesReplaced, 0);
    QCOMPARE(imported.lines, (QList<int>{2, 4, 6, 8})); // each description takes two lines
    // The imported titles have no Id until numberTitles assigns them from an empty TitleNumbers.
    // The field-by-field comparison below, Id included, expects the same 00001 to 00004 that
    // fullTitle gave.
    TitleNumbers numbers;
    csvcategory::numberTitles(imported.titles, numbers);
    QCOMPARE(imported.titles.size(), original.size());
    for (std::size_t i = 0; i < original.size(); ++i)
        QCOMPARE(fieldsOf(imported.titles[i]), fieldsOf(original[i]));
}

void tst_CsvFile::buildingTitles()
{
    const QString text = "Titul;Počet;Popis\r\n"
                         "Pelíšky;;\"a\nb\"\r\n" // line 2: count to 1, LF to CR LF
                         ";;\r\n"                // line 4: nothing at all
                         ";2;bez titulu\r\n"     // line 5
                         "\"Řekl \"\"ne\"\"\";;\r\n"
                         "Smajlík 😀;;ł a 中\r\n" // line 7: three that Windows-1250 lacks
                         "   ;;jen mezery\r\n";  // line 8
    const csvfile::Table table = csvfile::parse(text, csvfile::semicolon);
    const csvcategory::Titles titles =
        csvcategory::buildTitles(table, true, fields({F::Title, F::Count, F::Desc}));
    // Of the six records after the header, only the three with a real title become titles.
    QCOMPARE(titles.titles.size(), std::size_t(3));
    QCOMPARE(titles.lines, (QList<int>{2, 6, 7}));
    QCOMPARE(titles.untitledLines, (QList<int>{5, 8}));
    // An empty count becomes "1".
    QCOMPARE(titles.titles[0].fieldText(F::Count), QString("1"));
    // A lone LF inside a field is widened to CR LF.
    QCOMPARE(titles.titles[0].fieldText(F::Desc), QString("a\r\nb"));
    // The Id stays empty until numberTitles runs.
    QCOMPARE(titles.titles[0].fieldText(F::Id), QString());
    // The doubled quotes in the title become single quotes, and quotesReplaced counts that one
    // field.
    QCOMPARE(titles.titles[1].fieldText(F::Title), QString("Řekl 'ne'"));
    QCOMPARE(titles.quotesReplaced, 1);
    // unstorableRecords counts records. unstorable pairs each record's line with the characters
    // the code page lacks, in the order they occur.
    QCOMPARE(titles.unstorableRecords, 1);
    QCOMPARE(titles.unstorable.first().first, 7);
    QCOMPARE(titles.unstorable.first().second, QString("😀中")); // ł is in the code page

    const QString said =
        exchangetexts::unstorable({{"7", titles.unstorable.first().second}}, 12, false);
    // Each character appears in its own quotes after the line label.
    QVERIFY2(said.contains("řádek 7: „😀“ „中“"), qPrintable(said));
    QVERIFY2(said.contains("11"), qPrintable(said));
}

// The library's spreadsheet: ISBN and shelf both to the description, two genre columns to the
// genre. No column is lost: text fields join the values with "; ", the description takes a line
// "Header: value" for each column, and an empty cell adds nothing.
void tst_CsvFile::severalColumnsToOneField()
{
    const QString text = "Inv. číslo;Název;Žánr;Podžánr;ISBN;Regál\r\n"
                         "1;Babička;próza;klasika;80-1;A3\r\n"
                         "2;Máj;poezie;;;B1\r\n";
    const csvfile::Table table = csvfile::parse(text, csvfile::semicolon);
    const csvcategory::Titles titles = csvcategory::buildTitles(
        table, true, fields({-1, F::Title, F::Genre, F::Genre, F::Desc, F::Desc}));
    QCOMPARE(titles.titles.size(), std::size_t(2));
    // Two columns mapped to the genre are joined with "; ".
    QCOMPARE(titles.titles[0].fieldText(F::Genre), QString("próza; klasika"));
    QCOMPARE(titles.titles[0].fieldText(F::Desc), QString("ISBN: 80-1\r\nRegál: A3"));
    // The empty subgenre adds neither text nor a separator.
    QCOMPARE(titles.titles[1].fieldText(F::Genre), QString("poezie"));
    // The empty ISBN adds no description line, so only the shelf line remains.
    QCOMPARE(titles.titles[1].fieldText(F::Desc), QString("Regál: B1"));
}

void tst_CsvFile::unreadableFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // A non-zero size makes the test grow the file to that size without writing the content.
    QTest::addColumn<qint64>("size"); // a file made that large (sparse), when not 0
    QTest::addColumn<int>("problem");
    QTest::addColumn<QString>("said");

    using P = csvcategory::Source::Problem;
    QTest::newRow("empty") << QByteArray() << qint64(0) << int(P::Empty) << "neobsahuje žádné";
    QTest::newRow("only line ends")
        << QByteArray("\r\n\r\n") << qint64(0) << int(P::Empty) << "neobsahuje žádné";
    QTest::newRow("binary") << QByteArray("GIF89a\x01\x00\x00", 9) << qint64(0) << int(P::Binary)
                            << "na řádku 1 obsahuje binární";
    QTest::newRow("unbalanced quotes") << QByteArray("a;b\r\n\"c;d\r\n") << qint64(0)
                                       << int(P::UnclosedQuote) << "otevřené na řádku 2";
    // 50 × 1024 × 1024 bytes is shown as 50.0 MB, so the message's MB is 1024 × 1024 bytes.
    QTest::newRow("50 MB") << QByteArray() << qint64(50) * 1024 * 1024 << int(P::TooBig)
                           << "příliš velký (50.0 MB)";
}

// Each file that cannot be imported is refused with a message naming it and, where it helps,
// the line.
void tst_CsvFile::unreadableFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, size);
    QFETCH(int, problem);
    QFETCH(QString, said);
    QTemporaryDir dir;
    const QString path = dir.filePath("vstup.csv");
    writeFile(path, bytes);
    // QFile::resize extends the written file to the requested size.
    if (size > 0)
        QVERIFY(QFile::resize(path, size));
    const csvcategory::Source source = csvcategory::readSource(path, csvcategory::ColumnNames());
    QCOMPARE(int(source.problem), problem);
    // csvProblem is given the path so the message can name the file.
    const QString message = exchangetexts::csvProblem(source, path);
    QVERIFY2(message.contains("vstup.csv") && message.contains(said), qPrintable(message));
}

// The rule of the add-title dialog, for many titles at once: the count plus one while that is
// free, else one past the highest.
void tst_CsvFile::newTitlesNumberedByTheAddRule()
{
    TitleNumbers empty;
    QCOMPARE(empty.take(), qint64(1));
    TitleNumbers free;
    // Every Id counts toward the total, "no number" included. That gives a count of 3, and 3 + 1 =
    // 4 is free, so the first take gives 4 and the next gives 5.
    for (const char *id : {"00001", "00003", "no number"})
        free.count(QString::fromLatin1(id));
    QCOMPARE(free.take(), qint64(4));
    QCOMPARE(free.take(), qint64(5));
    TitleNumbers clash;
    // The count is 2, but 3 is already used. That takes one past the highest number, 3 + 1 = 4.
    for (const char *id : {"00002", "00003"})
        clash.count(QString::fromLatin1(id));
    QCOMPARE(clash.take(), qint64(4)); // 3 is taken: one past the highest
    QCOMPARE(clash.take(), qint64(5));
}

// No widgets are created here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_CsvFile)
#include "tst_csvfile.moc"
