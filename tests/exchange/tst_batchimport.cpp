#include "exchange/batchimport.h"
#include "store/categorystore.h"
#include "store/textcodec.h"
#include "support/fixture.h"

#include <QtTest>

#include <quazip.h>
#include <quazipfile.h>

using F = TitleRecord;

namespace {

// A video collection as Tellico writes it: format 11 under <tellico>, format 5 under <bookcase>
// (then zipped as bookcase.xml).
QByteArray videos(int version, const QString &entries)
{
    const QString root = version >= 7 ? "tellico" : "bookcase";
    return (QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<%1 syntaxVersion=\"%2\">\n"
                    "<collection title=\"Filmy\" type=\"3\">\n")
                .arg(root)
                .arg(version)
            + entries + "</collection>\n</" + root + ">\n")
        .toUtf8();
}

const QString twoFilms =
    "<entry id=\"1\"><title>Pelíšky</title><years><year>1999</year></years>"
    "<directors><director>Jan Hřebejk</director></directors></entry>\n"
    "<entry id=\"2\"><title>Kolja</title><years><year>1996</year></years></entry>\n";

void writeZip(const QString &path, const QString &name, const QByteArray &bytes)
{
    QuaZip zip(path);
    QVERIFY(zip.open(QuaZip::mdCreate));
    QuaZipFile file(&zip);
    QVERIFY(file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)));
    file.write(bytes);
    file.close();
    zip.close();
}

} // namespace

// "mediorka --import": the same import as the dialog's, its answers given by the options.
class tst_BatchImport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formats_data();
    void formats();
    void unstorableAndDuplicates();
    void lockedFolderWritesNothing();
};

void tst_BatchImport::formats_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("version"); // 0: CSV
    QTest::addColumn<bool>("zipped");
    QTest::newRow("CSV") << "seznam.csv" << 0 << false;
    QTest::newRow("Tellico 11, XML") << "sbirka.xml" << 11 << false;
    QTest::newRow("Tellico 11, .tc") << "sbirka.tc" << 11 << true;
    QTest::newRow("Bookcase 5, .bc") << "sbirka.bc" << 5 << true;
}

// Each format ends in the films' file, the director as a description line where a Tellico
// value has no place of its own; exit 0 and the dialog's counts.
void tst_BatchImport::formats()
{
    QFETCH(QString, name);
    QFETCH(int, version);
    QFETCH(bool, zipped);
    ProgramFolder folder;
    folder.write("vtkmedia.ini", "[Application]\r\nloadTitle=films\r\n");
    const QString file = folder.path(name);
    if (version == 0)
        writeFile(
            file,
            QString("Název;Rok;Režie\r\nPelíšky;1999;Jan Hřebejk\r\nKolja;1996;\r\n").toUtf8());
    else if (zipped)
        writeZip(file, version <= 6 ? "bookcase.xml" : "tellico.xml", videos(version, twoFilms));
    else
        writeFile(file, videos(version, twoFilms));

    const batchimport::Outcome outcome =
        batchimport::run({file, QString(), false, false, QString()}, folder.paths());
    QCOMPARE(outcome.exitCode, 0);
    QVERIFY2(outcome.said.contains("Do kategorie Filmy přidáno titulů: 2."),
             qPrintable(outcome.said));
    QStringList pelisky = titleFields("00001", "Pelíšky", {{F::Year, "1999"}, {F::Count, "1"}});
    if (version > 0) {
        pelisky[F::Desc] = "Director: Jan Hřebejk";
        QVERIFY2(outcome.said.contains("Director → řádek popisu (1)"), qPrintable(outcome.said));
    }
    QCOMPARE(folder.titlesFile("films"),
             recordFileBytes(
                 {pelisky, titleFields("00002", "Kolja", {{F::Year, "1996"}, {F::Count, "1"}})}));
}

// Without --replace-unstorable a character Windows-1250 lacks refuses the file, listed; with it
// the titles come with the replacements. A second run adds the titles again unless
// --skip-duplicates leaves them out.
void tst_BatchImport::unstorableAndDuplicates()
{
    ProgramFolder folder;
    const QString file = folder.path("sbirka.xml");
    writeFile(file, videos(11, "<entry id=\"7\"><title>Après vous…</title></entry>\n"));
    batchimport::Outcome outcome =
        batchimport::run({file, "films", false, false, QString()}, folder.paths());
    QCOMPARE(outcome.exitCode, 1);
    QVERIFY2(outcome.said.contains("Nic se neimportovalo")
                 && outcome.said.contains("položka 7, Titul: è → e"),
             qPrintable(outcome.said));
    QCOMPARE(folder.titlesFile("films"), QByteArray());

    outcome = batchimport::run({file, "films", true, false, QString()}, folder.paths());
    QCOMPARE(outcome.exitCode, 0);
    QVERIFY(outcome.said.contains("Nahrazených znaků: 1."));
    const QByteArray once =
        recordFileBytes({titleFields("00001", "Apres vous…", {{F::Count, "1"}})});
    QCOMPARE(folder.titlesFile("films"), once);

    outcome = batchimport::run({file, "films", true, true, QString()}, folder.paths());
    QCOMPARE(outcome.exitCode, 1); // nothing left to import
    QVERIFY2(outcome.said.contains("které už v kategorii byly: 1."), qPrintable(outcome.said));
    QCOMPARE(folder.titlesFile("films"), once);

    outcome = batchimport::run({file, "films", true, false, QString()}, folder.paths());
    QCOMPARE(outcome.exitCode, 0);
    QVERIFY(outcome.said.contains("Už v kategorii jsou"));
    QVERIFY(folder.titlesFile("films").startsWith(once) && folder.titlesFile("films") != once);
}

// A folder another program holds imports nothing.
void tst_BatchImport::lockedFolderWritesNothing()
{
    ProgramFolder folder;
    const QString file = folder.path("sbirka.xml");
    writeFile(file, videos(11, twoFilms));
    CategoryStore other; // the program that has it open
    QVERIFY(!other.setFolder(folder.path("database")).heldElsewhere);
    const batchimport::Outcome outcome =
        batchimport::run({file, "films", false, false, folder.path("database")}, folder.paths());
    QCOMPARE(outcome.exitCode, 1);
    QVERIFY2(outcome.said.contains("Nic se neimportovalo"), qPrintable(outcome.said));
    QCOMPARE(folder.titlesFile("films"), QByteArray());
}

QTEST_GUILESS_MAIN(tst_BatchImport)
#include "tst_batchimport.moc"
