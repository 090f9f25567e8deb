/*
 * Drives the main window frmMain through its menu actions to test CSV export, the CSV import
 * dialog and the collection archive import (mFimportTellico), checking the bytes written, saved
 * settings, messages, counters and undo/redo. Every user answer is queued before the action runs:
 * ui::setNextChoices for questions, FileChooser::setNextAnswer for file dialogs. Modal dialogs are
 * handled in callbacks run by duringModal or whenModal. Messages are captured rather than shown.
 * init turns capture on, and cleanup fails any test that leaves a message unread or a file answer
 * unused, so each test drains them with said() or ui::takeMessages(). Each test works in a fresh
 * ProgramFolder.
 */
#include "dialogs/imagebox.h"
#include "exchange/frmimportcsv.h"
#include "main/detailpanel.h"
#include "main/frmmain.h"
#include "main/titlelistmodel.h"
#include "store/textcodec.h"
#include "support/widgets.h"
#include "ui/filechooser.h"
#include "ui/messages.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <QUndoStack>
#include <QtTest>

#include <quazip.h>
#include <quazipfile.h>

using F = TitleRecord;

namespace {

// The key of the films category, whose titles live in database/films.mkd.
const QString files = QStringLiteral("films");

// Takes and clears every captured message, which cleanup requires. The messages are joined with a
// separator line, so one check can search them all at once.
QString said()
{
    QStringList texts;
    for (const ui::Said &s : ui::takeMessages())
        texts << s.text;
    return texts.join(QStringLiteral("\n---\n"));
}

// Each column's target combobox is named cboTarget(n) and stores the field number as item data,
// with -1 for an unused column.
void chooseField(QDialog *dialog, int column, int field)
{
    auto *target = child<QComboBox>(dialog, QStringLiteral("cboTarget(%1)").arg(column));
    target->setCurrentIndex(target->findData(field));
}

void clickImport(QDialog *dialog)
{
    QTest::mouseClick(child<QPushButton>(dialog, "cmdImport"), Qt::LeftButton);
}

// The register window as "&Klienti..." opens it: the surnames it lists and its count, then
// closed again (it stays loaded).
QStringList registerShows(frmMain &window)
{
    QStringList shown;
    // whenModal is set up before trigger opens the window. The handler reads column 1 (the
    // surname) of each row, then the count label, and rejects so the action returns.
    whenModal([&](QDialog *dialog) {
        const QAbstractItemModel *clients = child<QTreeView>(dialog, "lvClients")->model();
        for (int row = 0; row < clients->rowCount(); ++row)
            shown << clients->index(row, 1).data().toString();
        shown << child<QLabel>(dialog, "lblClients")->text();
        dialog->reject();
    });
    trigger(window, "mTclients");
    return shown;
}

QString info(QDialog *dialog)
{
    return child<QLabel>(dialog, "lblInfo")->text();
}

// Writes each entry in order through its own QuaZipFile on the one archive. A failed open fails
// the calling test.
void writeZip(const QString &path, const QList<QPair<QString, QByteArray>> &entries)
{
    QuaZip zip(path);
    QVERIFY(zip.open(QuaZip::mdCreate));
    for (const auto &e : entries) {
        QuaZipFile file(&zip);
        QVERIFY(file.open(QIODevice::WriteOnly, QuaZipNewInfo(e.first)));
        file.write(e.second);
        file.close();
    }
    zip.close();
}

// The optional text goes after the collection element, where the tests put the borrowers.
QByteArray tellicoXml(const QString &entries, const QString &after = QString())
{
    return (QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<tellico xmlns=\"http://periapsis.org/tellico/\" syntaxVersion=\"11\">\n"
                    "<collection title=\"Filmotéka\" type=\"3\">\n")
            + entries + "</collection>\n" + after + "</tellico>\n")
        .toUtf8();
}

// The program folder with the films category open and one title in it.
std::unique_ptr<frmMain> startOnFilms(const ProgramFolder &folder)
{
    // A films category holding only 00001 Kolja (1996). loadTitle=films makes the window open on
    // that category.
    folder.writeTitles(files, {titleFields("00001", "Kolja", {{F::Year, "1996"}})});
    folder.write("vtkmedia.ini", "[Application]\r\nloadTitle=films\r\n");
    return startMainWindow(folder);
}

} // namespace

class tst_ExchangeWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { ui::captureMessages(true); }
    void cleanup()
    {
        // A message no test consumed means something was said that the test did not expect.
        QCOMPARE(ui::takeMessages().size(), 0);
        // An unused queued file answer means an expected file dialog never opened.
        QCOMPARE(FileChooser::pendingAnswers(), 0);
    }

    void exportWritesTheCategoryAndKeepsTheSeparator();
    void importCsvThroughTheDialog();
    void csvDialogFollowsTheChoicesAndRefusesUnstorableText();
    void csvThatCannotBeReadWritesNothing();
    void importTellicoIntoTheChosenCategory();
    void tellicoWithAnEscapingCoverWritesNothing();
    void tellicoWhoseSaveFailsLeavesNothing();
    void tellicoReplacementsAndDuplicatesThroughTheDialog();
    void coversMoveWithTheFolder();
    void csvMappingIsRememberedForItsHeader();
    void filteredExportAsksWhichTitles();
    void importCountsTheTitlesAFilterHides();
};

void tst_ExchangeWindows::exportWritesTheCategoryAndKeepsTheSeparator()
{
    ProgramFolder folder;
    folder.writeTitles(files, {titleFields("00001", "Pelíšky", {{F::Desc, "a\r\nb"}}),
                               titleFields("00002", "Amélie", {{F::Album, "x;y"}})});
    folder.write("vtkmedia.ini", "[Application]\r\nloadTitle=films\r\n");
    auto w = startMainWindow(folder);
    // The expected bytes put 00002 Amélie before 00001 Pelíšky, so the export follows this title
    // sort.
    w->sortByColumn(F::Title); // the display order is the file's order

    const QString path = folder.path("seznam.csv");
    ui::setNextChoices({1}); // comma
    FileChooser::setNextAnswer(path);
    trigger(*w, "mFexportCsv");
    QVERIFY(said().contains("středník"));
    const QByteArray bytes = folder.read("seznam.csv");
    // 22 quoted captions, the ID included. Each row also has 22 fields: Amélie's has ID, title and
    // album plus 19 empty fields, and Pelíšky's has ID and title, 18 empty fields, the description
    // with its CR LF, and an empty cover.
    const QString expected =
        "\"ID\",\"Titul\",\"Album\",\"Nosič\",\"Žánr\",\"Rok\",\"Jazyk\",\"Titulky\","
        "\"Počet medií\",\"Délka\",\"Formát\",\"Přenos. rychlost\",\"Velikost\",\"Výška-Šířka\","
        "\"Zvuk\",\"Obraz\",\"Půjčení\",\"Jak dlouho\",\"Klient\",\"Kontakt\",\"Popis\",\"Potisk\""
        "\r\n\"00002\",\"Amélie\",\"x;y\""
        + QString(",\"\"").repeated(19) + "\r\n\"00001\",\"Pelíšky\""
        + QString(",\"\"").repeated(18) + ",\"a\r\nb\",\"\"\r\n";
    QCOMPARE(bytes, QByteArray("\xEF\xBB\xBF") + expected.toUtf8());
    // The chosen separator is saved in the settings under CSV/Separator.
    QCOMPARE(folder.setting("CSV", "Separator"), QString("comma"));

    // Cancelled at the question: nothing is asked or written after it.
    ui::setNextChoices({2});
    // Only the question message is captured, and no file answer is queued, so a second question or
    // a file dialog would fail the test.
    trigger(*w, "mFexportCsv");
    QCOMPARE(ui::takeMessages().size(), 1);
    QCOMPARE(folder.read("seznam.csv"), bytes);

    // The semicolon the next time, remembered as such; the message names the file and count.
    ui::setNextChoices({0});
    FileChooser::setNextAnswer(path);
    trigger(*w, "mFexportCsv");
    const QString done = said();
    QVERIFY2(
        done.contains("Do souboru " + QDir::toNativeSeparators(path) + " se zapsalo titulů: 2."),
        qPrintable(done));
    QVERIFY(folder.read("seznam.csv").contains("\"ID\";\"Titul\";"));
    QCOMPARE(folder.setting("CSV", "Separator"), QString("semicolon"));

    // A file that cannot be written is told of.
    ui::setNextChoices({0});
    // The parent folders do not exist, so writing fails.
    FileChooser::setNextAnswer(folder.path("missing/folder/x.csv"));
    trigger(*w, "mFexportCsv");
    QVERIFY(said().contains("x.csv nelze uložit"));
}

void tst_ExchangeWindows::importCsvThroughTheDialog()
{
    ProgramFolder folder;
    auto w = startOnFilms(folder);
    // Windows-1250 with semicolons, as an older spreadsheet saves it.
    folder.write("seznam.csv",
                 textcodec::encode(QString("Název;Rok;Barva;Popis\r\n"
                                           "Pelíšky;1999;komedie;\"Vánoce\r\n1967\"\r\n"
                                           ";2001;;bez názvu\r\n"
                                           "Amélie z Montmartru;2001;romantický;\r\n")));
    FileChooser::setNextAnswer(folder.path("seznam.csv"));
    bool checked = false;
    QVERIFY(duringModal(action(*w, "mFimportCsv"), [&](QDialog *d) {
        QCOMPARE(d->objectName(), QString("frmImport"));
        QCOMPARE(child<QLabel>(d, "lblEncoding")->text(), QString("Windows-1250"));
        QCOMPARE(child<QComboBox>(d, "cboSeparator")->currentData().toChar(), QChar(';'));
        QVERIFY(child<QCheckBox>(d, "chkHeader")->isChecked());
        QCOMPARE(child<QComboBox>(d, "cboCategory")->currentText(), QString("Filmy"));
        // The import goes into the open category, so the category cannot be changed.
        QVERIFY(!child<QComboBox>(d, "cboCategory")->isEnabled());
        auto *preview = child<QTableWidget>(d, "tblPreview");
        QCOMPARE(preview->horizontalHeaderItem(2)->text(), QString("Barva"));
        // Row 0 is an extra row above the records (rowCount is 1 plus the records), so row 1 is
        // Pelíšky. Its two-line description is shown on one line.
        QCOMPARE(preview->item(1, 3)->text(), QString("Vánoce 1967"));
        QCOMPARE(preview->verticalHeaderItem(2)->text(), QString("4")); // the file's line
        QCOMPARE(child<QComboBox>(d, "cboTarget(0)")->currentData().toInt(), int(F::Title));
        // "Barva" matches no field, so its column starts unused. The next line maps it to the
        // genre.
        QCOMPARE(child<QComboBox>(d, "cboTarget(2)")->currentData().toInt(), -1);
        QVERIFY(info(d).contains("Titulů k importu: 2."));
        QVERIFY(info(d).contains("Bez titulu, přeskočí se: řádky 4."));
        QVERIFY(child<QLabel>(d, "lblNote")->text().contains("films.mkd"));
        chooseField(d, 2, F::Genre);
        checked = true;
        clickImport(d);
    }));
    QVERIFY(checked);
    const QString told = said();
    QVERIFY2(told.contains("Do kategorie Filmy přidáno titulů: 2.")
                 && told.contains("Přeskočené řádky bez titulu: 4."),
             qPrintable(told));
    // New titles are numbered after the existing 00001. Each gets a count of 1, and the
    // description keeps its CR LF.
    QCOMPARE(folder.titlesFile(files),
             recordFileBytes(
                 {titleFields("00001", "Kolja", {{F::Year, "1996"}}),
                  titleFields("00002", "Pelíšky",
                              {{F::Genre, "komedie"},
                               {F::Year, "1999"},
                               {F::Count, "1"},
                               {F::Desc, "Vánoce\r\n1967"}}),
                  titleFields("00003", "Amélie z Montmartru",
                              {{F::Genre, "romantický"}, {F::Year, "2001"}, {F::Count, "1"}})}));
    QCOMPARE(titleCounter(*w), 3);
}

void tst_ExchangeWindows::csvDialogFollowsTheChoicesAndRefusesUnstorableText()
{
    ProgramFolder folder;
    auto w = startOnFilms(folder);
    folder.write("a.csv",
                 QString("Titul,Popis;x\r\nPelíšky,Ďábel 😈;y\r\nSamotáři,;z\r\n").toUtf8());
    FileChooser::setNextAnswer(folder.path("a.csv"));
    QVERIFY(duringModal(action(*w, "mFimportCsv"), [&](QDialog *d) {
        auto *preview = child<QTableWidget>(d, "tblPreview");
        // Each line has one comma and one semicolon, so both separators give two columns.
        QCOMPARE(preview->columnCount(), 2); // two commas win over one semicolon
        // Read with semicolons, the first line is no header any more and there are two columns
        // of other texts.
        auto *separator = child<QComboBox>(d, "cboSeparator");
        separator->setCurrentIndex(separator->findData(QChar(';')));
        QCOMPARE(preview->columnCount(), 2);
        // Split by semicolons, the first line no longer matches field names. Its columns get
        // generic captions, and the header box is cleared.
        QCOMPARE(preview->horizontalHeaderItem(1)->text(), QString("Sloupec 2"));
        QVERIFY(!child<QCheckBox>(d, "chkHeader")->isChecked());
        QVERIFY(info(d).contains("Titulů k importu: 3."));
        // Back to commas, and the header taken as data by hand.
        separator->setCurrentIndex(separator->findData(QChar(',')));
        // Switching back to commas detects the header again.
        QVERIFY(child<QCheckBox>(d, "chkHeader")->isChecked());
        child<QCheckBox>(d, "chkHeader")->setChecked(false);
        // Unchecking the header makes the first line a record: 1 extra row plus 3 records.
        QCOMPARE(preview->rowCount(), 1 + 3);
        child<QCheckBox>(d, "chkHeader")->setChecked(true);
        QCOMPARE(preview->rowCount(), 1 + 2);

        // Choosing a field for a column never takes another column's away.
        chooseField(d, 1, F::Title);
        QCOMPARE(child<QComboBox>(d, "cboTarget(0)")->currentData().toInt(), int(F::Title));
        chooseField(d, 1, F::Desc);

        // The devil cannot be stored: the replacements are listed, and "Zrušit" writes
        // nothing and leaves the dialog open.
        ui::setNextChoices({1});
        clickImport(d);
        QVERIFY(d->isVisible());
        const QString told = said();
        // The emoji has no replacement in the code page, so it is dropped.
        QVERIFY2(told.contains("řádek 2, Popis: 😈 → (vynechá se)"), qPrintable(told));
        QCOMPARE(folder.titlesFile(files),
                 recordFileBytes({titleFields("00001", "Kolja", {{F::Year, "1996"}})}));
        // "Nahradit" imports with the replacements.
        ui::setNextChoices({0});
        clickImport(d);
        QVERIFY(!d->isVisible());
    }));
    const QString told = said();
    QVERIFY2(told.contains("přidáno titulů: 2") && told.contains("Nahrazených znaků: 1."),
             qPrintable(told));
    QCOMPARE(titleCounter(*w), 3);
    // The stored description is the text without the emoji, in Windows-1250.
    QVERIFY(folder.titlesFile(files).contains(textcodec::encode(QString("Ďábel "))));
}

void tst_ExchangeWindows::csvThatCannotBeReadWritesNothing()
{
    ProgramFolder folder;
    auto w = startOnFilms(folder);
    const QByteArray before = folder.titlesFile(files);
    folder.write("obrazek.csv", QByteArray("\x89PNG\r\n\x1A\n\x00\x00\x00\rIHDR", 16));
    FileChooser::setNextAnswer(folder.path("obrazek.csv"));
    // duringModal returns false because the binary file is refused before the dialog opens.
    QVERIFY(!duringModal(action(*w, "mFimportCsv"), [](QDialog *) {}));
    const QString told = said();
    QVERIFY2(told.contains("obrazek.csv není textový soubor CSV"), qPrintable(told));
    QCOMPARE(folder.titlesFile(files), before);
}

void tst_ExchangeWindows::importTellicoIntoTheChosenCategory()
{
    ProgramFolder folder;
    auto w = startOnFilms(folder);
    // An existing client numbered 00001, so the borrower from the archive must become 00002.
    folder.write("data/clients.mkd", recordFileBytes({{"00001", "Malá", "Eva", "", "", ""}}));
    // The explicit length keeps the 9 bytes of the cover as given.
    const QByteArray cover("\x89PNG-obal", 9);
    // The register window is loaded before the import, and shows what it adds and takes back.
    QCOMPARE(registerShows(*w), (QStringList{"Malá", "1"}));
    writeZip(
        folder.path("sbirka.tc"),
        {{"tellico.xml", tellicoXml("<entry id=\"1\"><title>Pelíšky</title><year>1999</year>"
                                    "<cover>obal.png</cover></entry>\n"
                                    "<entry id=\"2\"><title>Amélie</title></entry>\n"
                                    "<images><image id=\"obal.png\" format=\"PNG\"/></images>\n",
                                    "<borrowers><borrower name=\"Jan Novák\"><loan entryRef=\"1\" "
                                    "loanDate=\"2024-03-05\"/></borrower></borrowers>\n")},
         {"images/obal.png", cover}});
    FileChooser::setNextAnswer(folder.path("sbirka.tc"));
    QVERIFY(duringModal(action(*w, "mFimportTellico"), [&](QDialog *d) {
        QCOMPARE(d->windowTitle(), QString(" Import Tellico"));
        auto *category = child<QComboBox>(d, "cboCategory");
        QCOMPARE(category->currentData().toString(), QString("films")); // a video collection
        QVERIFY(info(d).contains("Sbírka „Filmotéka“: položek 2."));
        QVERIFY(info(d).contains("Půjčených: 1; nových klientů: 1."));
        // The user takes the books instead; the covers follow the category.
        category->setCurrentIndex(category->findData("books"));
        // Choosing the books category moves the cover folder to images/books.
        QVERIFY(info(d).contains(QDir::toNativeSeparators(folder.path("database/images/books"))));
        QVERIFY(child<QLabel>(d, "lblNote")->text().contains("books.mkd"));
        auto *preview = child<QTableWidget>(d, "tblPreview");
        QCOMPARE(preview->rowCount(), 2);
        // Each preview column header shows the source field and, below an arrow, the field it maps
        // to.
        QCOMPARE(preview->horizontalHeaderItem(0)->text(), QString("Title\n→ Titul"));
        clickImport(d);
    }));
    const QString told = said();
    QVERIFY2(told.contains("Do kategorie Knihy přidáno titulů: 2.")
                 && told.contains("Do seznamu klientů přidáno: 1."),
             qPrintable(told));
    // After the import the window shows the category the titles went into.
    QCOMPARE(w->currentKey(), QString("books"));
    const QString coverPath = folder.path("database/images/books/obal.png");
    QCOMPARE(readFile(coverPath), cover);
    const QByteArray books = folder.titlesFile("books");
    // The loan date is read from the model, so the test does not fix its format. The borrower is
    // stored surname first, and the cover is stored as a relative path with native separators.
    QVERIFY(books.startsWith(
        recordBytes(titleFields("00001", "Pelíšky",
                                {{F::Year, "1999"},
                                 {F::Count, "1"},
                                 {F::Pujceni, titleModel(*w)->title(0).fieldText(F::Pujceni)},
                                 {F::Client, "Novák Jan"},
                                 {F::Image, QDir::toNativeSeparators("images/books/obal.png")}}))));
    // The loan date keeps the year from loanDate.
    QVERIFY(titleModel(*w)->title(0).fieldText(F::Pujceni).contains("2024"));
    QVERIFY(books.endsWith(recordBytes(titleFields("00002", "Amélie", {{F::Count, "1"}}))));
    // The borrower is appended to the client file with the next number.
    QCOMPARE(folder.read("data/clients.mkd"),
             recordFileBytes(
                 {{"00001", "Malá", "Eva", "", "", ""}, {"00002", "Novák", "Jan", "", "", ""}}));
    QCOMPARE(lentCounter(*w), 1);
    QCOMPARE(registerShows(*w), (QStringList{"Malá", "Novák", "2"}));

    // One step back takes the titles, the cover and the new client; one step on brings them.
    const QByteArray clientsAfter = folder.read("data/clients.mkd");
    // One undo removes the titles, the copied cover and the added client together.
    trigger(*w, "mTundo");
    QCOMPARE(folder.titlesFile("books"), QByteArray());
    QVERIFY(!QFile::exists(coverPath));
    QCOMPARE(folder.read("data/clients.mkd"),
             recordFileBytes({{"00001", "Malá", "Eva", "", "", ""}}));
    QCOMPARE(registerShows(*w), (QStringList{"Malá", "1"}));
    // Redo writes the same bytes again: titles, cover and clients.
    trigger(*w, "mTredo");
    QCOMPARE(folder.titlesFile("books"), books);
    QCOMPARE(readFile(coverPath), cover);
    QCOMPARE(folder.read("data/clients.mkd"), clientsAfter);
    // Taken back and never to come again (the history goes): nothing of it is left.
    trigger(*w, "mTundo");
    // Clearing the history drops the undone import for good. Its cover file must then be gone from
    // the folder, not only hidden.
    w->history()->clear();
    QVERIFY(QDir(folder.path("database/images/books")).isEmpty());
}

void tst_ExchangeWindows::tellicoWithAnEscapingCoverWritesNothing()
{
    ProgramFolder folder;
    auto w = startOnFilms(folder);
    const QByteArray before = folder.titlesFile(files);
    // The cover path climbs out of the images folder to the program's settings file. The archive
    // holds an entry of the same name that would overwrite it.
    writeZip(folder.path("zly.tc"),
             {{"tellico.xml", tellicoXml("<entry id=\"4\"><title>X</title>"
                                         "<cover>../../../vtkmedia.ini</cover></entry>")},
              {"images/../../../vtkmedia.ini", "[Application]\r\nCPath=/\r\n"}});
    FileChooser::setNextAnswer(folder.path("zly.tc"));
    // The archive is refused before any dialog opens.
    QVERIFY(!duringModal(action(*w, "mFimportTellico"), [](QDialog *) {}));
    const QString told = said();
    QVERIFY2(told.contains("Položka 4") && told.contains("../../../vtkmedia.ini")
                 && told.contains("Nic se neimportovalo."),
             qPrintable(told));
    QCOMPARE(folder.titlesFile(files), before);
    QVERIFY(!folder.exists("database/images"));
    // The settings file keeps its CPath value, so the archive entry was not written over it.
    QCOMPARE(folder.setting("Application", "CPath"), QString("<none>"));
}

// The category cannot be saved after the covers and the new client were written: they go again,
// the titles leave the list and its history, and the user is told nothing was imported.
void tst_ExchangeWindows::tellicoWhoseSaveFailsLeavesNothing()
{
    ProgramFolder folder;
    auto w = startOnFilms(folder);
    const QByteArray clients = recordFileBytes({{"00001", "Malá", "Eva", "", "", ""}});
    folder.write("data/clients.mkd", clients);
    writeZip(folder.path("sbirka.tc"),
             {{"tellico.xml",
               tellicoXml("<entry id=\"1\"><title>Pelíšky</title><cover>obal.png</cover></entry>\n"
                          "<images><image id=\"obal.png\" format=\"PNG\"/></images>\n",
                          "<borrowers><borrower name=\"Jan Novák\"><loan entryRef=\"1\" "
                          "loanDate=\"2024-03-05\"/></borrower></borrowers>\n")},
              {"images/obal.png", QByteArray("\x89PNG-obal", 9)}});
    // The category's file cannot be replaced: a folder stands in its place.
    const QString filmsFile = folder.path("database/films.mkd");
    // Replacing the category file with a folder of the same name makes saving fail after the cover
    // and client are written.
    QVERIFY(QFile::remove(filmsFile));
    QVERIFY(QDir().mkpath(filmsFile));
    ui::setNextChoices({0}); // it changed on disk: overwrite
    FileChooser::setNextAnswer(folder.path("sbirka.tc"));
    QVERIFY(duringModal(action(*w, "mFimportTellico"), [](QDialog *d) { clickImport(d); }));
    const QString told = said();
    QVERIFY2(told.contains("nelze uložit") && told.endsWith("Nic se neimportovalo."),
             qPrintable(told));
    // The cover copied during the import is removed again.
    QVERIFY(QDir(folder.path("database/images/films")).isEmpty());
    QCOMPARE(folder.read("data/clients.mkd"), clients);
    QCOMPARE(titleCounter(*w), 1);
    // The failed import leaves no unsaved changes and no undo or redo step.
    QVERIFY(!w->hasUnsavedChanges());
    QVERIFY(!w->history()->canUndo() && !w->history()->canRedo());
}

// A Tellico file with a character Windows-1250 lacks and a title the category holds already:
// the preview names the duplicate and makes skipping it the default; the replacements are listed
// before anything is written, "Zrušit" writes nothing, "Nahradit" imports with them.
void tst_ExchangeWindows::tellicoReplacementsAndDuplicatesThroughTheDialog()
{
    ProgramFolder folder;
    auto w = startOnFilms(folder);
    const QByteArray before = folder.titlesFile(files);
    // KOLJA with the same year matches the existing Kolja despite the letter case. The second
    // entry holds a character the code page lacks.
    folder.write("sbirka.xml",
                 tellicoXml("<entry id=\"1\"><title>KOLJA</title><year>1996</year></entry>\n"
                            "<entry id=\"2\"><title>Après vous…</title></entry>\n"));
    FileChooser::setNextAnswer(folder.path("sbirka.xml"));
    QVERIFY(duringModal(action(*w, "mFimportTellico"), [&](QDialog *d) {
        QVERIFY2(info(d).contains("Už v kategorii jsou (stejný název, album a rok): KOLJA"),
                 qPrintable(info(d)));
        // cmdImportNew imports only the titles the category lacks. It is shown because there is a
        // duplicate, and it is the default button.
        auto *skip = child<QPushButton>(d, "cmdImportNew");
        QVERIFY(skip->isVisible() && skip->isDefault());
        // Choice 1 cancels at the replacements question. The dialog stays open and nothing is
        // written.
        ui::setNextChoices({1});
        QTest::mouseClick(skip, Qt::LeftButton);
        QVERIFY(d->isVisible());
        const QString told = said();
        QVERIFY2(told.contains("položka 2, Titul: è → e"), qPrintable(told));
        QCOMPARE(folder.titlesFile(files), before);
        ui::setNextChoices({0});
        QTest::keyClick(d, Qt::Key_Return); // the default: without the duplicate
        QVERIFY(!d->isVisible());
    }));
    const QString told = said();
    QVERIFY2(told.contains("přidáno titulů: 1") && told.contains("Nahrazených znaků: 1.")
                 && told.contains("které už v kategorii byly: 1."),
             qPrintable(told));
    // Kolja plus the new title, stored with è replaced by e.
    QCOMPARE(titleCounter(*w), 2);
    QVERIFY(folder.titlesFile(files).contains(textcodec::encode(QString("Apres vous…"))));
}

// Imported covers are stored relative to the database folder: the whole folder moved elsewhere
// shows them still. A cover stored with an absolute path whose file is gone is found by its name
// in the category's cover folder.
void tst_ExchangeWindows::coversMoveWithTheFolder()
{
    QByteArray png;
    {
        // A real PNG is encoded in memory, so ImageBox can load and show it.
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::darkRed);
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(picture.save(&buffer, "PNG"));
    }
    // Kept in a unique_ptr so the first folder can be deleted before the second one is opened.
    auto first = std::make_unique<ProgramFolder>();
    {
        // The window is destroyed at the end of this block, before its files are copied.
        auto w = startOnFilms(*first);
        writeZip(first->path("sbirka.tc"),
                 {{"tellico.xml", tellicoXml("<entry id=\"1\"><title>Pelíšky</title>"
                                             "<cover>obal.png</cover></entry>\n")},
                  {"images/obal.png", png}});
        FileChooser::setNextAnswer(first->path("sbirka.tc"));
        QVERIFY(duringModal(action(*w, "mFimportTellico"), [](QDialog *d) { clickImport(d); }));
        // Drains the import's messages, as cleanup requires.
        said();
    }
    ProgramFolder moved;
    const QString from = first->path("database");
    // Copies only the category files and the cover folder from the old database folder. The local
    // name files hides the namespace constant here.
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString relative = QDir(from).relativeFilePath(file);
        if (relative.endsWith(".mkd") || relative.startsWith("images/"))
            writeFile(moved.path("database/" + relative), readFile(file));
    }
    moved.write("vtkmedia.ini", "[Application]\r\nloadTitle=films\r\n");
    first.reset(); // the old place is gone
    // One more title whose cover was stored with a path of the old place.
    QByteArray titles = moved.titlesFile("films");
    // The absolute path points to a folder that does not exist, while a file of that name exists
    // in the moved cover folder.
    titles += recordBytes(titleFields(
        "00003", "Samotáři", {{F::Image, "/stara/slozka/database/images/films/obal.png"}}));
    moved.write("database/films.mkd", titles);

    auto w = startMainWindow(moved);
    // The window is shown and exposed so the detail panel loads pictures.
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    auto *image = child<ImageBox>(*w, "imgImage");
    const auto rowOf = [&w](const QString &title) {
        for (int r = 0; r < titleModel(*w)->rowCount(); ++r) {
            if (titleModel(*w)->title(r).fieldText(F::Title) == title)
                return r;
        }
        return -1;
    };
    clickRow(*w, rowOf("Kolja"));
    QVERIFY(!image->hasPicture());
    clickRow(*w, rowOf("Pelíšky"));
    // The stored relative path resolves against the moved database folder.
    QCOMPARE(detailPanel(*w)->imagePath(), moved.path("database/images/films/obal.png"));
    QVERIFY(image->hasPicture());
    clickRow(*w, rowOf("Samotáři"));
    // The missing absolute path falls back, by file name, to the category's cover folder.
    QCOMPARE(detailPanel(*w)->imagePath(), moved.path("database/images/films/obal.png"));
    QVERIFY(image->hasPicture());
}

// The mapping chosen for a header row is offered the next time a file with that header comes;
// a column left unused is named in the final message.
void tst_ExchangeWindows::csvMappingIsRememberedForItsHeader()
{
    ProgramFolder folder;
    auto w = startOnFilms(folder);
    folder.write("a.csv", QString("Název;Regál;Poznámka\r\nPelíšky;A3;x\r\n").toUtf8());
    FileChooser::setNextAnswer(folder.path("a.csv"));
    QVERIFY(duringModal(action(*w, "mFimportCsv"), [&](QDialog *d) {
        // "Regál" matches no field. "Poznámka" matches the description, and the next two choices
        // swap that.
        QCOMPARE(child<QComboBox>(d, "cboTarget(1)")->currentData().toInt(), -1);
        chooseField(d, 1, F::Desc); // both to the description
        chooseField(d, 2, -1);
        QVERIFY2(info(d).contains("Nepoužité sloupce: Poznámka."), qPrintable(info(d)));
        clickImport(d);
    }));
    // The unused column is named again in the final message after the import.
    QVERIFY(said().contains("Nepoužité sloupce: Poznámka."));
    folder.write("b.csv", QString("Název;Regál;Poznámka\r\nSamotáři;B1;y\r\n").toUtf8());
    FileChooser::setNextAnswer(folder.path("b.csv"));
    QVERIFY(duringModal(action(*w, "mFimportCsv"), [&](QDialog *d) {
        // The second file has the same header row, so the mapping chosen for the first file is
        // offered.
        QCOMPARE(child<QComboBox>(d, "cboTarget(0)")->currentData().toInt(), int(F::Title));
        QCOMPARE(child<QComboBox>(d, "cboTarget(1)")->currentData().toInt(), int(F::Desc));
        QCOMPARE(child<QComboBox>(d, "cboTarget(2)")->currentData().toInt(), -1);
        d->reject();
    }));
}

// With a filter on, the export asks whether to write only the titles shown or all of them, and
// the message says how many it wrote.
void tst_ExchangeWindows::filteredExportAsksWhichTitles()
{
    ProgramFolder folder;
    folder.writeTitles(files, {titleFields("00001", "Pelíšky"), titleFields("00002", "Amélie")});
    folder.write("vtkmedia.ini", "[Application]\r\nloadTitle=films\r\n");
    auto w = startMainWindow(folder);
    lineEdit(w.get(), "txtFilter")->setText("amélie");
    // QTRY_COMPARE keeps checking until the filter has reduced the list to one row.
    QTRY_COMPARE(titleModel(*w)->rowCount(), 1);
    const QString path = folder.path("seznam.csv");
    ui::setNextChoices({0, 0}); // semicolon; only those shown
    FileChooser::setNextAnswer(path);
    trigger(*w, "mFexportCsv");
    // The message reports 1 of 2 titles shown, and only Amélie is written.
    QString told = said();
    QVERIFY2(told.contains("ukazuje 1 z 2 titulů") && told.contains("se zapsalo titulů: 1."),
             qPrintable(told));
    QVERIFY(!folder.read("seznam.csv").contains("Pelíšky"));
    ui::setNextChoices({0, 1}); // all of them
    FileChooser::setNextAnswer(path);
    trigger(*w, "mFexportCsv");
    told = said();
    QVERIFY2(told.contains("se zapsalo titulů: 2."), qPrintable(told));
    const QByteArray bytes = folder.read("seznam.csv");
    QVERIFY(bytes.contains("Pelíšky") && bytes.contains("Amélie"));
}

// A category holds at most 32,767 titles: the titles a filter hides count too.
void tst_ExchangeWindows::importCountsTheTitlesAFilterHides()
{
    ProgramFolder folder;
    QList<QStringList> titles;
    // 32,766 titles with five-digit Ids, so adding 2 would make 32,768, one past the limit.
    for (int i = 1; i <= 32766; ++i)
        titles << titleFields(QString("%1").arg(i, 5, 10, QChar('0')), QString("T%1").arg(i));
    folder.writeTitles(files, titles);
    folder.write("vtkmedia.ini", "[Application]\r\nloadTitle=films\r\n");
    const QByteArray before = folder.titlesFile(files);
    auto w = startMainWindow(folder);
    lineEdit(w.get(), "txtFilter")->setText("T32766");
    // Only one title is shown, yet the import is refused on the full count of 32,766.
    QTRY_COMPARE(titleModel(*w)->rowCount(), 1);
    folder.write("dva.csv", "Titul\r\nPelíšky\r\nAmélie\r\n");
    FileChooser::setNextAnswer(folder.path("dva.csv"));
    QVERIFY(duringModal(action(*w, "mFimportCsv"), [&](QDialog *d) { clickImport(d); }));
    const QString told = said();
    QVERIFY2(told.contains("má 32766 titulů a import by přidal dalších 2"), qPrintable(told));
    // The refused import leaves the category file as it was.
    QCOMPARE(folder.titlesFile(files), before);
}

// These tests create windows and dialogs, so they need the GUI application that QTEST_MAIN
// provides.
QTEST_MAIN(tst_ExchangeWindows)
#include "tst_exchangewindows.moc"
