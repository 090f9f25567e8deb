/*
 * Checks how per-category field names set on FieldCaptions replace the language's captions.
 * caption() carries the language caption's access key over to the name, and header() gives the
 * bare name for list headers, for one category or several at once. The same names go to and from
 * the [Captions] section of the settings file beside other sections. They also feed
 * csvcategory::ColumnNames, so an exported CSV header maps back to its fields. Letterhead's round
 * trip through its own section is checked here too.
 */
#include "exchange/csvcategory.h"
#include "reports/letterhead.h"
#include "store/fieldcaptions.h"
#include "store/textcodec.h"
#include "support/fixture.h"

#include <QTemporaryDir>
#include <QtTest>

class tst_FieldCaptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each private slot is a Qt Test function, run in declaration order; a slot ending in _data
    // fills the table its partner reads with QFETCH.
    void caption_data();
    void caption();
    void namesSurviveTheSettingsFile();
    void headerOfSeveralCategories();
    void letterheadSurvivesTheSettingsFile();
    void csvHeaderNamesTheRenamedField();
};

// Columns are the field, the category's own name for it, the caption the language gives it, and
// the caption expected. The language's ampersand picks a letter. The rows show it moving to the
// first such letter in the name (Šíř&ka picks k, so Výš&ka) or dropped when the name lacks that
// letter. A literal ampersand in the name is doubled so it shows as itself, and a colon is added
// only when the name has none.
void tst_FieldCaptions::caption_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("expected");

    QTest::newRow("access key kept") << int(TitleRecord::Album) << "Autor"
                                     << "&Album:"
                                     << "&Autor:";
    QTest::newRow("access key inside the name") << int(TitleRecord::HeWi) << "Výška"
                                                << "Šíř&ka x Výška:"
                                                << "Výš&ka:";
    QTest::newRow("no such letter") << int(TitleRecord::Title) << "Název"
                                    << "Tit&ul:"
                                    << "Název:";
    QTest::newRow("no access key") << int(TitleRecord::Medium) << "Inv. číslo"
                                   << "Nosič:"
                                   << "Inv. číslo:";
    QTest::newRow("ampersand shown as itself") << int(TitleRecord::Year) << "Rock & roll"
                                               << "&Rok:"
                                               << "&Rock && roll:";
    QTest::newRow("quotes") << int(TitleRecord::Genre) << "Druh \"A\""
                            << "Žá&nr:"
                            << "Druh \"A\":";
    QTest::newRow("own colon") << int(TitleRecord::Sound) << "Zvuk:"
                               << "&Zvuk:"
                               << "&Zvuk:";
    // The name is trimmed before use, so this row gives the same caption as the first.
    QTest::newRow("blanks around") << int(TitleRecord::Album) << "  Autor "
                                   << "&Album:"
                                   << "&Autor:";
    QTest::newRow("no name") << int(TitleRecord::Album) << ""
                             << "&Album:"
                             << "&Album:";
    // Id and Client are not renamable: the language caption stays even with a name set for them.
    QTest::newRow("the ID keeps its caption") << int(TitleRecord::Id) << "Číslo"
                                              << "&ID:"
                                              << "&ID:";
    QTest::newRow("the lending fields keep theirs") << int(TitleRecord::Client) << "Čtenář"
                                                    << "Klient:"
                                                    << "Klient:";
}

void tst_FieldCaptions::caption()
{
    QFETCH(int, field);
    QFETCH(QString, name);
    QFETCH(QString, language);
    QFETCH(QString, expected);
    FieldCaptions captions;
    captions.setName("books", field, name);
    QCOMPARE(captions.caption("books", field, language), expected);
    // Other categories keep the language's caption.
    QCOMPARE(captions.caption("films", field, language), language);
    // header() gives the trimmed name with neither access key nor colon, and the fallback when the
    // field cannot be renamed or the name is blank; the expression restates that rule for every
    // row.
    QCOMPARE(captions.header("books", field, "Album"),
             FieldCaptions::renamable(field) && !name.trimmed().isEmpty() ? name.trimmed()
                                                                          : QString("Album"));
}

// Ampersands, quotes, an equals sign, Czech letters and 200 characters are written in
// Windows-1250 beside the other sections and read back as they were; a name taken away is
// the language's caption again.
void tst_FieldCaptions::namesSurviveTheSettingsFile()
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("vtkmedia.ini");
    writeFile(ini, "[Application]\r\nloadTitle=books\r\n");
    // Fifteen repeats of the 14-character phrase make 210 characters, cut to 200; the next check
    // guards that count.
    const QString longName = QString("Žluťoučký kůň ").repeated(15).left(200);
    QCOMPARE(longName.size(), 200);

    FieldCaptions captions;
    captions.setName("books", TitleRecord::Album, "Autor & spol. \"A\" = B");
    captions.setName("books", TitleRecord::Medium, longName);
    captions.setName("films", TitleRecord::Album, "Režisér");
    // music has no names, so its write adds nothing to the file.
    for (const char *key : {"books", "films", "music"})
        QVERIFY(captions.write(ini, key));
    // The expected bytes show one [Captions] section appended after the existing lines, keys
    // written as category.Field and values raw with no quoting or escaping, all encoded through
    // textcodec with CR LF ends.
    QCOMPARE(readFile(ini), textcodec::encode("[Application]\r\nloadTitle=books\r\n[Captions]\r\n"
                                              "books.Album=Autor & spol. \"A\" = B\r\n"
                                              "books.Medium="
                                              + longName + "\r\nfilms.Album=Režisér\r\n"));

    const FieldCaptions read = FieldCaptions::read(ini);
    QVERIFY(read == captions);
    QCOMPARE(read.name("books", TitleRecord::Medium), longName);

    // A blank name counts as none: writing books again removes books.Album from the file, and
    // reading gives an empty name while still comparing equal to the in-memory object.
    captions.setName("books", TitleRecord::Album, " ");
    QVERIFY(captions.write(ini, "books"));
    QCOMPARE(FieldCaptions::read(ini).name("books", TitleRecord::Album), QString());
    QVERIFY(FieldCaptions::read(ini) == captions);
}

// A list of titles of several categories names a field by its own name only when all of them
// give it that name.
void tst_FieldCaptions::headerOfSeveralCategories()
{
    FieldCaptions captions;
    captions.setName("books", TitleRecord::Title, "Název");
    captions.setName("films", TitleRecord::Title, "Název");
    QCOMPARE(captions.header(QStringList{"books", "films"}, TitleRecord::Title, "Titul"),
             QString("Název"));
    // music gives no name, so the fallback wins even though books gives one.
    QCOMPARE(captions.header(QStringList{"books", "music"}, TitleRecord::Title, "Titul"),
             QString("Titul"));
    QCOMPARE(captions.header(QStringList{"music"}, TitleRecord::Title, "Titul"), QString("Titul"));
    // An empty list of categories also falls back.
    QCOMPARE(captions.header(QStringList{}, TitleRecord::Title, "Titul"), QString("Titul"));
}

void tst_FieldCaptions::letterheadSurvivesTheSettingsFile()
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("vtkmedia.ini");
    // Before the file exists the letterhead reads as empty.
    QVERIFY(Letterhead::read(ini).isEmpty());
    const Letterhead letterhead{"Knihovna <b>Lhota</b> & spol.", "Náves 1, \"Lhota\"",
                                "Út 16–18, Čt 9–11"};
    QVERIFY(letterhead.write(ini));
    // Markup, ampersand and quotes are written as they stand under [Letterhead], one line each for
    // Name, Address and Hours.
    QCOMPARE(readFile(ini), textcodec::encode(u"[Letterhead]\r\nName=Knihovna <b>Lhota</b> & "
                                              "spol.\r\nAddress=Náves 1, \"Lhota\"\r\n"
                                              "Hours=Út 16–18, Čt 9–11\r\n"));
    QVERIFY(Letterhead::read(ini) == letterhead);
}

// A CSV file exported with the category's own names maps back to the same fields; an own name
// goes before a usual name of another field ("Název" is the title's).
void tst_FieldCaptions::csvHeaderNamesTheRenamedField()
{
    FieldCaptions captions;
    captions.setName("books", TitleRecord::Album, "Autor & spol.");
    captions.setName("books", TitleRecord::Medium, "Název");
    // The first argument is left empty; the second gives the category's own names, which fieldOf
    // matches ignoring case, as the lower-case lookup on the next line shows.
    const csvcategory::ColumnNames names({}, captions.names("books"));
    QCOMPARE(names.fieldOf(u"autor & spol."), int(TitleRecord::Album));
    // Medium's own name wins over Title's usual name; the default ColumnNames still gives Title,
    // and Album's usual name still reaches Album.
    QCOMPARE(names.fieldOf(u"Název"), int(TitleRecord::Medium));
    QCOMPARE(names.fieldOf(u"Album"), int(TitleRecord::Album));
    QCOMPARE(csvcategory::ColumnNames().fieldOf(u"Název"), int(TitleRecord::Title));
}

// QTEST_GUILESS_MAIN gives the tests a QCoreApplication without a GUI.
QTEST_GUILESS_MAIN(tst_FieldCaptions)
#include "tst_fieldcaptions.moc"
