/*
 * Tests the Tellico importer from end to end. tellico::readXml or tellico::readFile turns bytes, a
 * bare XML file or a zip archive into a ReadResult, which holds a problem code and a collection.
 * tellico::prepare maps that collection onto TitleRecord fields for a category and a database
 * folder, and tellico::writeImages stores the covers it gathered. The helpers in the anonymous
 * namespace build every XML file and archive at run time, mostly in temporary folders. Refusals
 * are checked through the messages exchangetexts builds, and the Windows-1250 fallbacks through
 * closestform and replacements.
 */
#include "exchange/exchangetexts.h"
#include "exchange/replacements.h"
#include "exchange/tellico.h"
#include "store/closestform.h"
#include "store/shortdate.h"
#include "support/fixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <quazip.h>
#include <quazipfile.h>

using F = TitleRecord;
using FieldTexts = QList<QPair<int, QString>>;

namespace {

// A collection file laid out by Tellico's DTD: the document type, the root with its
// namespace, one collection with its field list, the entries, then what follows the collection
// (images, borrowers).
QByteArray collectionXml(const QString &type, const QString &entries,
                         const QString &inCollection = QString(), const QString &after = QString())
{
    // The field list declares only _default, so each entry element is read under its own name. The
    // text is assembled as a QString and encoded as UTF-8 at the end, matching the encoding the
    // declaration names, so the Czech titles reach the reader unchanged. The inCollection text
    // lands after the entries but inside the collection; the after text lands between the
    // collection and the root's end.
    return (QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<!DOCTYPE tellico PUBLIC \"-//Robby Stephenson/DTD Tellico V11.0//EN\" "
                    "\"http://periapsis.org/tellico/dtd/v11/tellico.dtd\">\n"
                    "<tellico xmlns=\"http://periapsis.org/tellico/\" syntaxVersion=\"11\">\n"
                    " <collection title=\"Moje sbírka\" type=\"")
            + type
            + "\">\n"
              "  <fields>\n"
              "   <field name=\"_default\"/>\n"
              "  </fields>\n"
            + entries + inCollection + " </collection>\n" + after + "</tellico>\n")
        .toUtf8();
}

// Entries are written in the order given, which oddFiles and readerLimits rely on. QVERIFY and
// QCOMPARE return only from this helper on failure; QtTest still records the failure, so the
// calling test is marked failed even though it runs on.
void writeZip(const QString &path, const QList<QPair<QString, QByteArray>> &files)
{
    // QuaZip::mdCreate creates the archive at path, so each call starts from an empty zip.
    QuaZip zip(path);
    QVERIFY(zip.open(QuaZip::mdCreate));
    for (const auto &f : files) {
        QuaZipFile file(&zip);
        QVERIFY(file.open(QIODevice::WriteOnly, QuaZipNewInfo(f.first)));
        // Comparing the written count with the size catches a short write, which would otherwise
        // surface later as an unrelated reading problem.
        QCOMPARE(file.write(f.second), f.second.size());
        file.close();
    }
    zip.close();
}

// Fills the six register fields in the order id, surname, name, address, contact, and an empty
// last one. For example, client("00001", "Malá", "Eva", "Brno", "777 123") is what the import
// later shows as contact "777 123 / Brno".
ClientRecord client(const QString &id, const QString &surName, const QString &name,
                    const QString &address = QString(), const QString &contact = QString())
{
    ClientRecord c;
    c.fields = {id, surName, name, address, contact, QString()};
    return c;
}

// Passed to prepare and to shortDateText, so the loan dates the test expects are formatted the
// same way the import formats them.
const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);

// A book collection as each syntax version of Tellico wrote it: formats 1 to 3 without a type,
// the unit naming the entries (<book>) and <attributes> listing the fields; formats 4 to 6 with
// a type under the root <bookcase>; formats 7 to 11 under <tellico> with its namespace. Two
// entries: one with a dozen kinds of fields (a list of several authors, a date, a number, a
// paragraph, a table, a field of the file's own, Tellico's own dates), one with a title only.
QByteArray formatXml(int version)
{
    // Two thresholds pick the layout. Version 2 gives a bookcase root, <attributes>/<attribute>
    // and <book> units. Version 5 gives a bookcase root with type "2", <fields>/<field> and
    // <entry>. Version 9 gives the namespaced tellico root.
    const bool old = version <= 3;
    const bool bookcase = version <= 6;
    const QString unit = old ? "book" : "entry";
    QString xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml += bookcase ? QString("<bookcase syntaxVersion=\"%1\">\n").arg(version)
                    : QString("<tellico xmlns=\"http://periapsis.org/tellico/\" "
                              "syntaxVersion=\"%1\">\n")
                          .arg(version);
    xml += old ? " <collection title=\"Knihovna\" unit=\"book\" unitTitle=\"Books\">\n"
               : " <collection title=\"Knihovna\" type=\"2\">\n";
    const QString fields = old ? "attributes" : "fields";
    const QString field = old ? "attribute" : "field";
    // The declared fields give signatura and isbn their titles, which later become the labels of
    // their description lines ("ISBN#: ...").
    xml += QString("  <%1>\n   <%2 name=\"_default\"/>\n"
                   "   <%2 name=\"signatura\" title=\"Signatura\" type=\"1\"/>\n"
                   "   <%2 name=\"isbn\" title=\"ISBN#\" type=\"1\"/>\n  </%1>\n")
               .arg(fields, field);
    // The comments carry an escaped <br/>, which the import turns into a line break. pur_date has
    // a zero-padded month and day, which everyFormat expects to be kept as written.
    xml +=
        QString("  <%1 id=\"1\">\n"
                "   <title>Babička</title>\n"
                "   <authors><author>Božena Němcová</author><author>Jan Novák</author></authors>\n"
                "   <publisher>Odeon</publisher>\n"
                "   <isbn>80-207-0001-1</isbn>\n"
                "   <pub_year>1855</pub_year>\n"
                "   <genres><genre>klasika</genre><genre>próza</genre></genres>\n"
                "   <keywords><keyword>venkov</keyword><keyword>babička</keyword></keywords>\n"
                "   <rating>5</rating>\n"
                "   <pur_date><year>2001</year><month>02</month><day>03</day></pur_date>\n"
                "   <comments>první&lt;br/&gt;druhý</comments>\n"
                "   <signatura>A-12</signatura>\n"
                "   <chapters><chapter><column>Úvod</column><column>1</column></chapter>"
                "<chapter><column>Závěr</column><column>99</column></chapter></chapters>\n"
                "   <cdate><year>2020</year><month>1</month><day>1</day></cdate>\n"
                "  </%1>\n"
                "  <%1 id=\"2\"><title>Máj</title></%1>\n")
            .arg(unit);
    xml += " </collection>\n";
    xml += bookcase ? "</bookcase>\n" : "</tellico>\n";
    return xml.toUtf8();
}

} // namespace

// Registers the list of field and text pairs with Qt's metatype system, which QTest::addColumn and
// QFETCH need for this column type.
Q_DECLARE_METATYPE(FieldTexts)

class tst_Tellico : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each *_data slot fills the rows that QtTest feeds, one at a time, to the slot of the same
    // name without the suffix.
    void collections_data();
    void collections();
    void loansAndCoversFromAnArchive();
    void coverInsideTheXml();
    void badFiles_data();
    void badFiles();
    void entriesThatStopOrSkip();
    void readerLimits_data();
    void readerLimits();
    void everyFormat_data();
    void everyFormat();
    void valuesWithoutAPlace();
    void oddFiles_data();
    void oddFiles();
    void closestForms_data();
    void closestForms();
    void coversBesideAndLinked();
};

// type is Tellico's collection type number, written as text into the type attribute. category is
// the name tellico::categoryOf must give for it, and fields lists every TitleRecord field expected
// to be non-empty.
void tst_Tellico::collections_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("category");
    QTest::addColumn<FieldTexts>("fields");

    // Here the subtitle takes the album, so the author becomes a description line. The description
    // holds the comments with <br/> turned into CRLF, a blank line, then "Label: value" lines
    // joined by CRLF. The purchase date keeps the unpadded "2001-2-3" as written.
    QTest::newRow("books")
        << "2"
        << "<entry id=\"1\"><title>Babička</title><subtitle>Obrazy venkovského života</subtitle>"
           "<authors><author>Božena Němcová</author></authors><binding>Hardback</binding>"
           "<pub_year>1855</pub_year><genres><genre>klasika</genre><genre>próza</genre></genres>"
           "<languages><language>čeština</language></languages>"
           "<comments>první&lt;br/&gt;druhý</comments>"
           "<pur_date calendar=\"gregorian\"><year>2001</year><month>2</month><day>3</day>"
           "</pur_date></entry>"
        << "books"
        << FieldTexts{{F::Title, "Babička"},
                      {F::Album, "Obrazy venkovského života"},
                      {F::Medium, "Hardback"},
                      {F::Year, "1855"},
                      {F::Genre, "klasika, próza"},
                      {F::Language, "čeština"},
                      {F::Count, "1"},
                      {F::Desc, "první\r\ndruhý\r\n\r\nAuthor: Božena Němcová\r\n"
                                "Purchase Date: 2001-2-3"}};
    // Shows a list joined by ", " in a field (the subtitles), the double quotes of the plot turned
    // into single ones, and the plot, the comments and the cast each separated by a blank line. A
    // table row's columns are joined by " - ".
    QTest::newRow("videos")
        << "3"
        << "<entry id=\"7\"><title>Pelíšky</title><medium>DVD</medium><year>1999</year>"
           "<genres><genre>komedie</genre></genres><subtitles><subtitle>čeština</subtitle>"
           "<subtitle>English</subtitle></subtitles><running-time>115</running-time>"
           "<format>PAL</format><audio-tracks><audio-track>Dolby Digital 5.1</audio-track>"
           "</audio-tracks><aspect-ratios><aspect-ratio>16:9</aspect-ratio></aspect-ratios>"
           "<casts><cast><column>Jiří Kodet</column><column>Kraus</column></cast></casts>"
           "<plot>Děj \"v\" bytovce.</plot><comments>Dárek</comments></entry>"
        << "films"
        << FieldTexts{{F::Title, "Pelíšky"},
                      {F::Medium, "DVD"},
                      {F::Year, "1999"},
                      {F::Genre, "komedie"},
                      {F::SubTitle, "čeština, English"},
                      {F::Time, "115"},
                      {F::Format, "PAL"},
                      {F::Sound, "Dolby Digital 5.1"},
                      {F::Picture, "16:9"},
                      {F::Desc, "Děj 'v' bytovce.\r\n\r\nDárek\r\n\r\nCast: Jiří Kodet - Kraus"}};
    // For music the artists fill the album, and each track row becomes part of the "Tracks:" line.
    QTest::newRow("music")
        << "4"
        << "<entry id=\"2\"><title>Dole v dole</title><artists><artist>Kabát</artist>"
           "<artist>Hosté</artist></artists><medium>Compact Disc</medium><year>2003</year>"
           "<tracks><track><column>Pohoda</column><column>Kabát</column></track></tracks>"
           "</entry>"
        << "music"
        << FieldTexts{{F::Title, "Dole v dole"},
                      {F::Album, "Kabát, Hosté"},
                      {F::Medium, "Compact Disc"},
                      {F::Year, "2003"},
                      {F::Desc, "Tracks: Pohoda - Kabát"}};
    // Types 11 and 13 both map to "games"; the platform takes the medium field.
    QTest::newRow("video games") << "11"
                                 << "<entry id=\"3\"><title>Mafia</title><platform>PC</platform>"
                                    "<genres><genre>akční</genre></genres><year>2002</year>"
                                    "<description>Lost Heaven</description></entry>"
                                 << "games"
                                 << FieldTexts{{F::Title, "Mafia"},
                                               {F::Medium, "PC"},
                                               {F::Genre, "akční"},
                                               {F::Year, "2002"},
                                               {F::Desc, "Lost Heaven"}};
    // A list that has no field of its own is joined by "; " in its description line, as in "3; 4".
    QTest::newRow("board games")
        << "13"
        << "<entry id=\"1\"><title>Osadníci z Katanu</title><year>1995</year>"
           "<num-players><num-player>3</num-player><num-player>4</num-player></num-players>"
           "</entry>"
        << "games"
        << FieldTexts{{F::Title, "Osadníci z Katanu"},
                      {F::Year, "1995"},
                      {F::Desc, "Number of Players: 3; 4"}};
    QTest::newRow("comics")
        << "6"
        << "<entry id=\"1\"><title>Čtyřlístek</title><subtitle>Velká jízda</subtitle>"
           "<issue>12</issue><pub_year>1971</pub_year></entry>"
        << "magazine"
        << FieldTexts{{F::Title, "Čtyřlístek"},
                      {F::Album, "Velká jízda"},
                      {F::Year, "1971"},
                      {F::Desc, "Issue: 12"}};
    QTest::newRow("bibliography")
        << "5"
        << "<entry id=\"1\"><title>Rukověť</title><entry-type>book</entry-type><year>1990</year>"
           "</entry>"
        << "books"
        << FieldTexts{{F::Title, "Rukověť"}, {F::Year, "1990"}, {F::Desc, "Entry Type: book"}};
    // Types 8 and 1 both fall to "other" and carry only the title, besides the count every row
    // expects.
    QTest::newRow("coins") << "8"
                           << "<entry id=\"1\"><title>Dukát</title></entry>"
                           << "other" << FieldTexts{{F::Title, "Dukát"}};
    QTest::newRow("a collection of one's own") << "1"
                                               << "<entry id=\"1\"><title>Cokoli</title></entry>"
                                               << "other" << FieldTexts{{F::Title, "Cokoli"}};
}

// Each collection type goes to its category, and each field Tellico has to its field.
void tst_Tellico::collections()
{
    QFETCH(QString, type);
    QFETCH(QString, entry);
    QFETCH(QString, category);
    QFETCH(FieldTexts, fields);

    // readXml reads the bytes directly, so no file or archive step takes part here.
    const tellico::ReadResult read = tellico::readXml(collectionXml(type, entry));
    QCOMPARE(int(read.problem), int(tellico::Problem::None));
    QCOMPARE(read.collection.title, QString("Moje sbírka"));
    QCOMPARE(tellico::categoryOf(read.collection.type), category);

    // No clients are passed, so no loan matching is involved.
    const tellico::Import import = tellico::prepare(read.collection, category, "/db", {});
    QVERIFY(import.writable());
    QCOMPARE(import.titles.size(), std::size_t(1));
    // Every other field starts empty and the count is "1" even where the row names none. Comparing
    // the whole list with fieldsOf therefore also fails on any field filled that the row does not
    // expect.
    QStringList expected(F::FieldCount);
    expected[F::Count] = "1";
    for (const auto &f : fields)
        expected[f.first] = f.second;
    QCOMPARE(fieldsOf(import.titles.front()), expected);
}

void tst_Tellico::loansAndCoversFromAnArchive()
{
    QTemporaryDir dir;
    const QString database = dir.filePath("database");
    // Twelve bytes: they begin as a PNG file does, followed by four letters. The explicit length
    // keeps QByteArray from stopping at the first nul, should the bytes ever hold one.
    const QByteArray picture("\x89PNG\r\n\x1A\nobal", 12);
    // Entries 1 and 2 share one cover. Entry 3 names a cover that the archive lacks. Entry 4 has
    // no cover but is lent.
    const QString entries =
        "<entry id=\"1\"><title>Pelíšky</title><cover>obal.png</cover></entry>\n"
        "<entry id=\"2\"><title>Amélie</title><cover>obal.png</cover></entry>\n"
        "<entry id=\"3\"><title>Samotáři</title><cover>nikde.png</cover></entry>\n"
        "<entry id=\"4\"><title>Kolja</title></entry>\n";
    // The <image> element carries no data, so the picture's bytes must come from images/obal.png
    // in the archive.
    const QString images = "<images><image id=\"obal.png\" format=\"PNG\" width=\"1\" "
                           "height=\"1\"/></images>\n";
    // Three borrowers. The first has a due date and a note, the second matches a register client,
    // and the third writes the first one's name as "surname, name".
    const QString borrowers =
        "<borrowers>\n"
        " <borrower name=\"Jan Novák\" uid=\"a\"><loan uid=\"l1\" entryRef=\"1\" "
        "loanDate=\"2024-03-05\" dueDate=\"2024-04-05\">poznámka</loan></borrower>\n"
        " <borrower name=\"Eva Malá\" uid=\"b\"><loan uid=\"l2\" entryRef=\"2\" "
        "loanDate=\"2024-03-06\"/></borrower>\n"
        " <borrower name=\"Novák, Jan\" uid=\"c\"><loan uid=\"l3\" entryRef=\"4\" "
        "loanDate=\"2024-03-07\"/></borrower>\n"
        "</borrowers>\n";
    const QString path = dir.filePath("sbirka.tc");
    writeZip(path, {{"tellico.xml", collectionXml("3", entries, images, borrowers)},
                    {"images/obal.png", picture}});

    const tellico::ReadResult read = tellico::readFile(path);
    QCOMPARE(int(read.problem), int(tellico::Problem::None));
    QCOMPARE(read.collection.entries.size(), 4);
    QCOMPARE(read.collection.images.value("obal.png"), picture);

    // Two register clients. Only the first matches a borrower, with its name given the other way
    // round.
    const std::vector<ClientRecord> clients{
        client("00001", "Malá", "Eva", "Brno", "777 123"),
        client("00002", "Dlouhý", "Petr"),
    };
    tellico::Import import = tellico::prepare(read.collection, "films", database, clients, czech);
    QVERIFY(import.writable());
    // Three loans in total, one for each borrower.
    QCOMPARE(import.loans, 3);
    const auto &t = import.titles;
    QCOMPARE(t[0].fieldText(F::Pujceni), shortDateText(QDate(2024, 3, 5), czech));
    QCOMPARE(t[0].fieldText(F::JakDlouho), shortDateText(QDate(2024, 4, 5), czech));
    // A borrower outside the register gets the surname first and no contact.
    QCOMPARE(t[0].fieldText(F::Client), QString("Novák Jan"));
    QCOMPARE(t[0].fieldText(F::Contact), QString());
    // The first entry counts as lent: it has a client and both dates.
    QVERIFY(t[0].isLent());
    // A client of the register: its name as the register hands it, and its contact.
    QCOMPARE(t[1].fieldText(F::Client), QString("Malá Eva"));
    QCOMPARE(t[1].fieldText(F::Contact), QString("777 123 / Brno"));
    // The second loan had no due date, so the due-date field stays empty.
    QCOMPARE(t[1].fieldText(F::JakDlouho), QString());
    // Entry 3 has no loan, so it is not lent.
    QVERIFY(!t[2].isLent());
    // Both spellings of the unregistered borrower lead to a single new client, whose surname and
    // name are split as the register holds them.
    QCOMPARE(t[3].fieldText(F::Client), QString("Novák Jan")); // "Novák, Jan" is the same one
    QCOMPARE(import.newClients.size(), std::size_t(1));
    QCOMPARE(import.newClients.front().surName(), QString("Novák"));
    QCOMPARE(import.newClients.front().name(), QString("Jan"));

    // One cover file for the two entries that show it, in images/films of the database folder.
    // Stored relative to the database folder, so that they move with it.
    const QString cover = QDir(database).filePath("images/films/obal.png");
    QCOMPARE(t[0].fieldText(F::Image), QDir::toNativeSeparators("images/films/obal.png"));
    QCOMPARE(t[1].fieldText(F::Image), QDir::toNativeSeparators("images/films/obal.png"));
    QCOMPARE(t[2].fieldText(F::Image), QString());
    // Only entries that named a missing cover are listed; entry 4, which named none, is not.
    QCOMPARE(import.entriesWithoutImage, QStringList{"3"});
    // imageFiles is keyed by absolute target path, so one picture shared by two entries is one
    // key.
    QCOMPARE(import.imageFiles.keys(), QStringList{cover});

    QString failed, reason;
    // Writing goes through writeImages, which reports through the two out strings when it fails;
    // the bytes on disk must equal the archive's.
    QVERIFY(tellico::writeImages(import, &failed, &reason));
    QCOMPARE(readFile(cover), picture);

    // Imported again: the same picture is there already; another one of that name is kept, and
    // the cover takes a name of its own.
    QVERIFY(tellico::prepare(read.collection, "films", database, clients).imageFiles.isEmpty());
    // Different bytes under the same name make prepare pick the next free name, obal-2.png, and
    // point the cover at it.
    writeFile(cover, "jiný obrázek");
    import = tellico::prepare(read.collection, "films", database, clients);
    const QString second = QDir(database).filePath("images/films/obal-2.png");
    QCOMPARE(import.imageFiles.keys(), QStringList{second});
    QCOMPARE(import.titles[0].fieldText(F::Image),
             QDir::toNativeSeparators("images/films/obal-2.png"));
    QCOMPARE(import.imageFiles.keys(), QStringList{second});
}

void tst_Tellico::coverInsideTheXml()
{
    QTemporaryDir dir;
    // The picture is stored base64-encoded as the text of the <image> element, and the reader must
    // decode it back to these bytes.
    const QByteArray picture("GIF89a-obal");
    const QString images = "<images><image id=\"x.gif\" format=\"GIF\" width=\"1\" height=\"1\">"
                           + QString::fromLatin1(picture.toBase64()) + "</image></images>\n";
    // A bare XML file rather than an archive, so the image data can only come from the XML itself.
    writeFile(
        dir.filePath("tellico.xml"),
        collectionXml("2", "<entry id=\"1\"><title>A</title><cover>x.gif</cover></entry>", images));
    const tellico::ReadResult read = tellico::readFile(dir.filePath("tellico.xml"));
    QCOMPARE(int(read.problem), int(tellico::Problem::None));
    const tellico::Import import = tellico::prepare(read.collection, "books", dir.path(), {});
    // The target is images/<category>/<id> under the database folder, here the temporary folder
    // itself.
    QCOMPARE(import.imageFiles.value(dir.filePath("images/books/x.gif")), picture);
}

void tst_Tellico::badFiles_data()
{
    QTest::addColumn<QString>("name");
    // The problem column holds a tellico::Problem as an int, and said is a fragment the refusal
    // message must contain.
    QTest::addColumn<QByteArray>("bytes"); // empty: an archive without tellico.xml
    QTest::addColumn<int>("problem");
    QTest::addColumn<QString>("said");

    using P = tellico::Problem;
    // The .tc name alone does not make the file an archive: content that is neither zip nor XML is
    // refused as no collection.
    QTest::newRow("a .tc that is not a zip")
        << "a.tc" << QByteArray("just some text") << int(P::NotCollection)
        << "není to archiv ZIP ani soubor XML";
    QTest::newRow("a zip without tellico.xml")
        << "b.tc" << QByteArray() << int(P::NoXml) << "neobsahuje soubor tellico.xml";
    // The title is never closed. The error is reported on the fourth line, the one holding the
    // entry, after the declaration, the root and the collection.
    QTest::newRow("malformed XML")
        << "c.xml"
        << QByteArray("<?xml version=\"1.0\"?>\n<tellico>\n<collection type=\"2\">\n"
                      "<entry id=\"1\"><title>x</entry>\n")
        << int(P::BadXml) << "na řádku 4 chybu XML";
    QTest::newRow("XML of something else") << "d.xml" << QByteArray("<html><body/></html>")
                                           << int(P::NotTellico) << "chybí v něm sbírka";
    // A type outside those the importer knows is refused, and the message quotes the type.
    QTest::newRow("an unknown collection type")
        << "e.xml" << collectionXml("99", "<entry id=\"1\"><title>x</title></entry>")
        << int(P::UnknownType) << "neznámý typ „99“";
}

// Files that hold no readable collection are refused with a message naming them.
void tst_Tellico::badFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, problem);
    QFETCH(QString, said);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    // The empty row gets an archive holding other files only, so the zip opens but has no
    // tellico.xml.
    if (bytes.isEmpty())
        writeZip(path, {{"images/a.png", "png"}, {"readme.txt", "hello"}});
    else
        writeFile(path, bytes);
    const tellico::ReadResult read = tellico::readFile(path);
    QCOMPARE(int(read.problem), problem);
    const QString message = exchangetexts::tellicoProblem(read, path);
    // Both the file's name and the expected fragment must be in the message; QVERIFY2 prints the
    // message when they are not.
    QVERIFY2(message.contains(name) && message.contains(said), qPrintable(message));
}

// Entries without a title are left out and named; a cover whose name leads out of the image
// folder, and texts that Windows-1250 cannot store, stop the whole import.
void tst_Tellico::entriesThatStopOrSkip()
{
    // Every case reads a books collection and prepares it without clients against the same
    // database folder.
    const auto prepared = [](const QString &entries) {
        const tellico::ReadResult read = tellico::readXml(collectionXml("2", entries));
        return tellico::prepare(read.collection, "books", "/data/db", {});
    };
    // A title of only a space counts as missing, just as an absent one does. Their ids are kept in
    // file order, while the titled entry still imports.
    tellico::Import import = prepared("<entry id=\"1\"><title>A</title></entry>"
                                      "<entry id=\"2\"><title> </title><year>1990</year></entry>"
                                      "<entry id=\"3\"><year>1991</year></entry>");
    QVERIFY(import.writable());
    QCOMPARE(import.titles.size(), std::size_t(1));
    QCOMPARE(import.untitledEntries, (QStringList{"2", "3"}));

    // A parent-folder path, one that climbs out after descending a level, and one with
    // backslashes. Each must be refused even though entry 1 before it is harmless.
    for (const QString cover : {"../../etc/passwd", "a/../../b.png", "..\\..\\x.png"}) {
        import = prepared("<entry id=\"1\"><title>A</title></entry><entry id=\"5\"><title>B</title>"
                          "<cover>"
                          + cover + "</cover></entry>");
        QVERIFY2(!import.writable(), qPrintable(cover));
        // The refusal names the id of the offending entry, and nothing is gathered for writing.
        QCOMPARE(import.unsafeImageEntry, QString("5"));
        QVERIFY(import.imageFiles.isEmpty());
        const QString message = exchangetexts::tellicoRefusal(import, "sbirka.tc");
        QVERIFY2(message.contains("Položka 5 v souboru sbirka.tc") && message.contains(cover)
                     && message.contains("Nic se neimportovalo"),
                 qPrintable(message));
    }

    import = prepared("<entry id=\"8\"><title>東京物語</title></entry>"
                      "<entry id=\"9\"><title>Łódź</title></entry>");
    QVERIFY(!import.writable());
    QCOMPARE(import.unstorableEntries, 1);
    const QString message = exchangetexts::tellicoRefusal(import, "x.tc");
    QVERIFY2(message.contains("položka 8: „東“ „京“ „物“ „語“"), qPrintable(message));
}

void tst_Tellico::readerLimits_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // empty: an archive of many large covers
    QTest::addColumn<int>("problem");
    QTest::addColumn<QString>("said"); // the limit named

    using P = tellico::Problem;
    // %1 takes the title text, which carries the content that reaches each limit.
    const QString entry = "<entry id=\"1\"><title>%1</title></entry>";
    QByteArray deep;
    // The 100,000 nested <a> elements sit inside the title and go far past the limit of 256 levels
    // that the message names.
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    for (int i = 0; i < 100000; ++i)
        deep += "</a>";
    QTest::newRow("nested 100,000 levels deep")
        << "deep.xml" << collectionXml("2", entry.arg(QString::fromLatin1(deep))) << int(P::TooDeep)
        << "hlouběji než 256 úrovní";

    // An internal DOCTYPE subset declares the entity e as 4,000 characters of x.
    const QByteArray declared = "<?xml version=\"1.0\"?>\n<!DOCTYPE tellico [<!ENTITY e \""
                                + QByteArray(4000, 'x') + "\">]>\n";
    QByteArray references;
    for (int i = 0; i < 100000; ++i)
        references += "&e;";
    // Replaces everything before <tellico> with the prolog that declares the entity, keeping the
    // collection as collectionXml builds it.
    const auto withEntity = [&](const QByteArray &title) {
        QByteArray xml = collectionXml("2", entry.arg(QString::fromLatin1(title)));
        return declared + xml.mid(xml.indexOf("<tellico"));
    };
    // 100,000 references of 4,000 characters each would expand to 400,000,000 characters, beyond
    // the 4,194,304 the message names.
    QTest::newRow("an entity used 100,000 times")
        << "entities.xml" << withEntity(references) << int(P::TooMuchEntityText)
        << "víc než 4194304 znaků";
    // Two references expand to 8,000 characters, well under the limit, so the entity itself must
    // still be read.
    QTest::newRow("an entity used a few times is read")
        << "entity.xml" << withEntity("&e;&e;") << int(P::None) << QString();

    // One character over tellico::mostEntryText, the limit the message names.
    QTest::newRow("entries with more text than the import reads")
        << "long.xml" << collectionXml("2", entry.arg(QString(tellico::mostEntryText + 1, u'x')))
        << int(P::TooMuchText) << "víc než 33554432 znaků";

    QTest::newRow("covers larger than one import reads, together")
        << "covers.tc" << QByteArray() << int(P::TooManyImageBytes) << "nejvýše 256.0 MB";
}

// No file makes the reader take more than its limits: each is found before the memory for it
// is taken, and told with the limit it reached.
void tst_Tellico::readerLimits()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, problem);
    QFETCH(QString, said);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (bytes.isEmpty()) {
        // Nine covers of 30 MB each, every one under the limit of a single image.
        const QByteArray cover(30 * 1024 * 1024, '\0');
        QString entries;
        QList<QPair<QString, QByteArray>> files;
        for (int i = 1; i <= 9; ++i) {
            entries +=
                QString("<entry id=\"%1\"><title>T%1</title><cover>c%1.png</cover></entry>").arg(i);
            files.append({QString("images/c%1.png").arg(i), cover});
        }
        // tellico.xml goes first in the archive, ahead of the covers.
        files.prepend({"tellico.xml", collectionXml("2", entries)});
        writeZip(path, files);
    } else {
        writeFile(path, bytes);
    }
    const tellico::ReadResult read = tellico::readFile(path);
    QCOMPARE(int(read.problem), problem);
    // The only passing row checks that the two entity references were expanded: 2 × 4,000 gives
    // the 8,000 characters expected.
    if (problem == int(tellico::Problem::None)) {
        QCOMPARE(read.collection.entries.size(), 1);
        QCOMPARE(read.collection.entries.first().values.value("title"),
                 QStringList{QString(8000, u'x')});
        return;
    }
    // A refused file leaves neither entries nor images behind, so no half-read collection reaches
    // prepare.
    QVERIFY(read.collection.entries.isEmpty());
    QVERIFY(read.collection.images.isEmpty());
    const QString message = exchangetexts::tellicoProblem(read, path);
    QVERIFY2(message.contains(name) && message.contains(said), qPrintable(message));
}

void tst_Tellico::everyFormat_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("archived"); // the XML's name in a zip; empty: a bare XML file
    // Two rows for each syntax from 1 to tellico::newestSyntax. Zipped files are named
    // bookcase.xml up to format 6 and tellico.xml from 7 on.
    for (int version = 1; version <= tellico::newestSyntax; ++version) {
        QTest::addRow("format %d, XML", version) << version << QString();
        QTest::addRow("format %d, zipped", version)
            << version << QString(version <= 6 ? "bookcase.xml" : "tellico.xml");
    }
}

// Every format Tellico reads gives the same titles, each kind of value in its place: the title,
// the authors in the album, the year of publication, the genres, the comments as the text of
// the description and every other value as a line under it; Tellico's own dates are left out.
void tst_Tellico::everyFormat()
{
    QFETCH(int, version);
    QFETCH(QString, archived);
    QTemporaryDir dir;
    // The .tc extension is used only for the zipped rows.
    const QString path = dir.filePath(archived.isEmpty() ? "sbirka.xml" : "sbirka.tc");
    if (archived.isEmpty())
        writeFile(path, formatXml(version));
    else
        writeZip(path, {{archived, formatXml(version)}});

    const tellico::ReadResult read = tellico::readFile(path);
    QCOMPARE(int(read.problem), int(tellico::Problem::None));
    // Formats 1 to 3 carry no type attribute, yet the collection must still come out as books.
    QCOMPARE(read.collection.type, int(tellico::Books));
    const tellico::Import import = tellico::prepare(read.collection, "books", dir.path(), {});
    QVERIFY(import.writable());
    QCOMPARE(import.titles.size(), std::size_t(2));
    const TitleRecord &t = import.titles.front();
    QCOMPARE(t.fieldText(F::Title), QString("Babička"));
    QCOMPARE(t.fieldText(F::Album), QString("Božena Němcová, Jan Novák"));
    QCOMPARE(t.fieldText(F::Year), QString("1855"));
    QCOMPARE(t.fieldText(F::Genre), QString("klasika, próza"));
    // The order of the lines follows the entry's elements. The declared titles label isbn and
    // signatura. Lists join with "; " and table columns with " - ". The padded date is kept as
    // written, and the genres stay in their field rather than becoming a line. cdate appears
    // nowhere.
    QCOMPARE(t.fieldText(F::Desc), QString("první\r\ndruhý\r\n\r\n"
                                           "Publisher: Odeon\r\n"
                                           "ISBN#: 80-207-0001-1\r\n"
                                           "Keywords: venkov; babička\r\n"
                                           "Rating: 5\r\n"
                                           "Purchase Date: 2001-02-03\r\n"
                                           "Signatura: A-12\r\n"
                                           "Chapter: Úvod - 1; Závěr - 99"));
    QCOMPARE(import.titles.back().fieldText(F::Title), QString("Máj"));

    // Where each field went, for the preview and the message.
    QHash<QString, QPair<int, bool>> placed;
    // Each placement gives a source field's name, the TitleRecord field it filled (-1 for none),
    // and whether it went in as a description line.
    for (const tellico::Placement &p : import.placements)
        placed.insert(p.name, {p.field, p.line});
    QCOMPARE(placed.value("author"), qMakePair(int(F::Album), false));
    QCOMPARE(placed.value("pub_year"), qMakePair(int(F::Year), false));
    QCOMPARE(placed.value("isbn"), qMakePair(int(F::Desc), true));
    QCOMPARE(placed.value("cdate"), qMakePair(-1, false));
}

// The description lines can be switched off; a video's year list and a coin's year are years;
// a director has no place of its own in films but a line; 50 authors, a table of 1,000 rows and
// a description that grows past 64 KB stay whole.
void tst_Tellico::valuesWithoutAPlace()
{
    // lines is passed to prepare as the switch for description lines, together with a default
    // QLocale.
    const auto prepared = [](const QString &type, const QString &entry, const QString &key,
                             bool lines = true) {
        const tellico::ReadResult read = tellico::readXml(collectionXml(type, entry));
        return tellico::prepare(read.collection, key, "/db", {}, QLocale(), lines);
    };
    tellico::Import import =
        prepared("3",
                 "<entry id=\"1\"><title>Amélie</title><years><year>2001</year></years>"
                 "<directors><director>Jean-Pierre Jeunet</director></directors></entry>",
                 "films");
    // A list of years still fills the year field. The director fills no field of its own, so it
    // becomes the whole description.
    QCOMPARE(import.titles.front().fieldText(F::Year), QString("2001"));
    QCOMPARE(import.titles.front().fieldText(F::Album), QString());
    QCOMPARE(import.titles.front().fieldText(F::Desc), QString("Director: Jean-Pierre Jeunet"));

    import = prepared("8",
                      "<entry id=\"1\"><title>Dukát</title><year>1923</year>"
                      "<country>ČSR</country></entry>",
                      "other", false);
    QCOMPARE(import.titles.front().fieldText(F::Year), QString("1923"));
    QCOMPARE(import.titles.front().fieldText(F::Desc), QString());
    QCOMPARE(import.placements.last().field, -1); // switched off: left out, and said so

    QString authors, rows;
    for (int i = 1; i <= 50; ++i)
        authors += QString("<author>Autor %1</author>").arg(i);
    for (int i = 1; i <= 1000; ++i)
        rows += QString("<row><column>%1</column><column>x</column></row>").arg(i);
    // 70,000 characters, past 64 KB (65,536), to show that the description is not cut at that
    // size.
    const QString plot(70000, u'p');
    import = prepared("2",
                      "<entry id=\"1\"><title>Sborník</title><authors>" + authors
                          + "</authors><comments>" + plot + "</comments><rows>" + rows
                          + "</rows></entry>",
                      "books");
    const TitleRecord &t = import.titles.front();
    // 50 authors joined by ", " give exactly 49 separators.
    QCOMPARE(t.fieldText(F::Album).count(", "), 49);
    QVERIFY(t.fieldText(F::Album).endsWith("Autor 50"));
    const QString desc = t.fieldText(F::Desc);
    // The row elements have no declared field, so their line is labelled "Row". The plot holds
    // only p characters, so every "; " counted comes from the 1,000 rows: 999 separators.
    QVERIFY(desc.startsWith(plot + "\r\n\r\nRow: 1 - x; 2 - x"));
    QVERIFY(desc.endsWith("1000 - x"));
    QCOMPARE(desc.count("; "), 999);
}

void tst_Tellico::oddFiles_data()
{
    QTest::addColumn<QString>("name");
    // title is the first entry's title for rows that read. For the refused row it is instead the
    // version the message must name.
    QTest::addColumn<QByteArray>("bytes"); // empty: a zip with both tellico.xml and bookcase.xml
    QTest::addColumn<int>("problem");
    QTest::addColumn<QString>("title"); // the first entry's, when it reads

    using P = tellico::Problem;
    const QByteArray plain = collectionXml("2", "<entry id=\"1\"><title>A</title></entry>");
    QByteArray prefixed = plain;
    // Only the root element takes the prefix, whose name contains a dot.
    prefixed.replace("<tellico xmlns=\"http://periapsis.org/tellico/\"",
                     "<tc.x:tellico xmlns:tc.x=\"http://periapsis.org/tellico/\"");
    prefixed.replace("</tellico>", "</tc.x:tellico>");
    QTest::newRow("a namespace prefix with a dot") << "a.xml" << prefixed << int(P::None) << "A";
    // Bytes before the XML declaration, which the reader must get past.
    QTest::newRow("an invisible character before the document")
        << "b.xml" << QByteArray("\xE2\x80\x8B") + plain << int(P::None) << "A";
    QByteArray afterDeclaration = plain;
    // The inserted bytes go right after the "?>" that closes the declaration.
    afterDeclaration.insert(afterDeclaration.indexOf("?>") + 2, "\xEF\xBB\xBF\xE2\x80\x8B");
    QTest::newRow("an invisible character after the declaration")
        << "c.xml" << afterDeclaration << int(P::None) << "A";
    // An element name with accented letters, a dot, an underscore and a digit, which must not stop
    // the reading of the entry.
    QTest::newRow("an unusual element name")
        << "d.xml"
        << collectionXml("2", "<entry id=\"1\"><title>A</title><můj.údaj_2>x</můj.údaj_2></entry>")
        << int(P::None) << "A";
    QByteArray newer = plain;
    newer.replace("syntaxVersion=\"11\"", "syntaxVersion=\"12\"");
    // One above the syntax of the other rows; the message must contain "verze 12".
    QTest::newRow("a newer syntax version") << "e.xml" << newer << int(P::NewerSyntax) << "12";
    // Both names are in the archive, bookcase.xml first, and the expected title "new" shows that
    // tellico.xml is the one read.
    QTest::newRow("a zip with both names") << "f.tc" << QByteArray() << int(P::None) << "new";
    QByteArray noType = formatXml(1);
    // A format 1 file under a .bc name, read as plain XML.
    QTest::newRow("format 1 without a type") << "g.bc" << noType << int(P::None) << "Babička";
}

// The oddities Tellico tolerates are read; a syntax newer than any known is refused, naming it.
void tst_Tellico::oddFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, problem);
    QFETCH(QString, title);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    // The empty row writes bookcase.xml before tellico.xml, so reading tellico.xml cannot depend
    // on it coming first.
    if (bytes.isEmpty())
        writeZip(
            path,
            {{"bookcase.xml", collectionXml("2", "<entry id=\"1\"><title>old</title></entry>")},
             {"tellico.xml", collectionXml("2", "<entry id=\"1\"><title>new</title></entry>")}});
    else
        writeFile(path, bytes);
    const tellico::ReadResult read = tellico::readFile(path);
    QCOMPARE(int(read.problem), problem);
    if (problem != int(tellico::Problem::None)) {
        const QString message = exchangetexts::tellicoProblem(read, path);
        QVERIFY2(message.contains(name) && message.contains("verze " + title), qPrintable(message));
        return;
    }
    // Entry values are lists of strings, one per value, keyed by element name.
    QCOMPARE(read.collection.entries.first().values.value("title"), QStringList{title});
}

void tst_Tellico::closestForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("storable");
    // Letters with no place in Windows-1250 lose their accents, while "…" and "ö", which the code
    // page holds, stay.
    QTest::newRow("accents") << "Après vous… à Malmö"
                             << "Apres vous… a Malmö";
    // "ß" is kept because the code page has it; "Æ" becomes two letters.
    QTest::newRow("letters of their own") << "Søren Ærø, Straße"
                                          << "Soren AEro, Straße";
    // Cyrillic is transliterated letter by letter, one letter becoming up to four, as "Щ" gives
    // "Shch".
    QTest::newRow("Cyrillic") << "Жуков Щукин"
                              << "Zhukov Shchukin";
    QTest::newRow("Greek") << "Ωμέγα"
                           << "Omega";
    // The two Japanese characters and the emoji vanish, leaving the spaces around them, which
    // gives a leading space and a double space. The check mark becomes "v".
    QTest::newRow("no form: left out") << "東京 ok 😈 ✓"
                                       << " ok  v";
}

// Each character Windows-1250 cannot hold becomes its closest form, or is left out.
void tst_Tellico::closestForms()
{
    QFETCH(QString, text);
    QFETCH(QString, storable);
    // closestform::storable gives the converted text directly. The rest checks that replacements
    // gives the same result on a title's description.
    QCOMPARE(closestform::storable(text), storable);
    std::vector<TitleRecord> titles(1);
    titles.front().setField(F::Desc, text);
    const QList<replacements::Found> found = replacements::find(titles, {"7"});
    // find reports replacements exactly when the text is not already storable.
    QCOMPARE(found.isEmpty(), text == storable);
    // apply rewrites the titles in place, so the description afterwards holds the storable form.
    replacements::apply(titles);
    QCOMPARE(titles.front().fieldText(F::Desc), storable);
}

// Covers Tellico keeps outside its file: in "<name>_files" beside it, or linked as local files
// (a path or a file:// URL). Only pictures are read; a link to a file that is gone, or that is
// no picture, leaves its entry without a cover, and the import goes on.
void tst_Tellico::coversBesideAndLinked()
{
    QTemporaryDir dir;
    // The first bytes match those of a PNG and a JPEG file, so the reader takes them as pictures,
    // unlike the plain text in c.jpg.
    const QByteArray png("\x89PNG\r\n\x1A\nbeside", 14);
    const QByteArray jpeg("\xFF\xD8\xFF\xE0linked", 10);
    // The folder is named after the XML file, sbirka.xml, without its extension, followed by
    // _files; a bare cover name is looked up there.
    writeFile(dir.filePath("sbirka_files/a.png"), png);
    writeFile(dir.filePath("fotky/b.jpg"), jpeg);
    writeFile(dir.filePath("fotky/c.jpg"), "no picture");
    const QString b = QUrl::fromLocalFile(dir.filePath("fotky/b.jpg")).toString();
    const QString entries =
        "<entry id=\"1\"><title>A</title><cover>a.png</cover></entry>"
        "<entry id=\"2\"><title>B</title><cover>"
        + b
        + "</cover></entry>"
          "<entry id=\"3\"><title>C</title><cover>"
        + dir.filePath("fotky/c.jpg")
        + "</cover></entry>"
          "<entry id=\"4\"><title>D</title><cover>file:///nikde/d.png</cover></entry>";
    writeFile(dir.filePath("sbirka.xml"), collectionXml("3", entries));
    const tellico::ReadResult read = tellico::readFile(dir.filePath("sbirka.xml"));
    QCOMPARE(int(read.problem), int(tellico::Problem::None));
    const QString database = dir.filePath("db");
    const tellico::Import import = tellico::prepare(read.collection, "films", database, {});
    QVERIFY(import.writable());
    // The keys join the database folder and the relative path with "/", while the cover field
    // shows native separators.
    QCOMPARE(import.imageFiles.value(database + "/images/films/a.png"), png);
    QCOMPARE(import.imageFiles.value(database + "/images/films/b.jpg"), jpeg);
    QCOMPARE(import.imageFiles.size(), 2);
    QCOMPARE(import.titles[1].fieldText(F::Image), QDir::toNativeSeparators("images/films/b.jpg"));
    // Entry 3's file exists but is no picture, and entry 4's path does not exist. Both are listed,
    // and the import stays writable.
    QCOMPARE(import.entriesWithoutImage, (QStringList{"3", "4"}));
}

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(tst_Tellico)
#include "tst_tellico.moc"
