/*
 * Drives the main window through its widgets and checks what each action leaves in the title
 * model, the detail panel, the status bar and the bytes of the titles file. Each test builds its
 * own ProgramFolder, writes one or more category files into it and starts a fresh window. Without
 * an ini file naming another category, the window opens "magazine", whose titles live in
 * database/magazine.mkd. Edits go into the model at once and mark it with "*". They reach the file
 * only when the selection, category, folder or window changes, or when a save is called. Every
 * test must take each message it causes, because cleanup fails on any left over.
 */
#include "dialogs/imagebox.h"
#include "lending/lendingblock.h"
#include "main/detailpanel.h"
#include "main/frmmain.h"
#include "main/titlelistmodel.h"
#include "support/widgets.h"
#include "ui/filechooser.h"
#include "ui/messages.h"
#include "ui/twips.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

namespace {

// Field 2 is shown in txtAlbum, 5 in txtYear, 20 in txtDesc and 21 is the cover path. The first
// title's cover points at a file that does not exist, and the third description keeps a CR LF line
// end.
QList<QStringList> films()
{
    return {titleFields("00001", "Pelíšky",
                        {{2, "Album 1"}, {5, "1999"}, {21, "/nonexistent/cover.png"}}),
            titleFields("00002", "Amélie", {{5, "2001"}}),
            titleFields("00003", "Cesta do hlubin", {{5, "1939"}, {20, "Řádek 1\r\nŘádek 2"}})};
}

// Nine titles; "ab" in the title of the 3rd and the 7th.
QList<QStringList> nine()
{
    // IDs are ten apart and padded to five digits, so i = 3 gives "00030". Only rows 2 and 6 hold
    // "Zlab", so a search for "ab" in the title column hits just those two.
    QList<QStringList> t;
    for (int i = 1; i <= 9; ++i)
        t << titleFields(QStringLiteral("%1").arg(i * 10, 5, 10, QLatin1Char('0')),
                         (i == 3 || i == 7) ? QStringLiteral("Zlab %1").arg(i)
                                            : QStringLiteral("Film %1").arg(i));
    return t;
}

} // namespace

class tst_MainWork : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { ui::captureMessages(true); }
    void cleanup() { QCOMPARE(ui::takeMessages().size(), 0); }

    void clickShowsTitleInPanel();
    void typingStoresAndClickSaves();
    void numericFieldsAndQuotes();
    void editWithoutSelectionChangesNothing();
    void keyAndRightClickSaveFirst();
    void panelConveniences();
    void emptyTitleKeepsId();
    void unsavedEditsAreNeverDropped_data();
    void unsavedEditsAreNeverDropped();
    void search();
    void searchOptions();
    void headerSorting();
    void databaseFolder();
    void searchRowAndNarrowLayout();
    void calendarAndDates();
};

void tst_MainWork::clickShowsTitleInPanel()
{
    ProgramFolder folder;
    folder.writeTitles(QStringLiteral("magazine"), films());
    auto w = startMainWindow(folder);
    w->show();

    clickRow(*w, 2);
    // Status panel 7 gives the selected row counted from 1, so row 2 shows "3".
    QCOMPARE(statusPanel(*w, 7), QStringLiteral("3"));
    QCOMPARE(child<QLabel>(*w, QStringLiteral("lblID"))->text(), QStringLiteral("00003"));
    QCOMPARE(child<QLineEdit>(*w, QStringLiteral("txtTitle"))->text(),
             QStringLiteral("Cesta do hlubin"));
    QCOMPARE(child<QLineEdit>(*w, QStringLiteral("txtYear"))->text(), QStringLiteral("1939"));
    QCOMPARE(child<QPlainTextEdit>(*w, QStringLiteral("txtDesc"))->toPlainText(),
             QStringLiteral("Řádek 1\nŘádek 2"));
    QCOMPARE(marker(*w), QString());
    // Showing a title is not an edit: the description's line ends stay CR LF.
    QCOMPARE(cell(*w, 2, 20), QStringLiteral("Řádek 1\r\nŘádek 2"));

    // A readable cover shows; a missing one gives an empty picture, quietly.
    QImage cover(40, 30, QImage::Format_RGB32);
    cover.fill(Qt::darkGreen);
    QVERIFY(cover.save(folder.path(QStringLiteral("cover.png"))));
    // Only row 1 gets a readable cover, so the checks below see a picture for it and none for row
    // 0, whose path stays as written. No message is raised for the missing file, or cleanup would
    // fail.
    QVERIFY(changeField(*w, 1, 21, folder.path(QStringLiteral("cover.png"))));
    clickRow(*w, 1);
    QVERIFY(child<ImageBox>(*w, QStringLiteral("imgImage"))->hasPicture());
    clickRow(*w, 0);
    QCOMPARE(child<QLineEdit>(*w, QStringLiteral("txtAlbum"))->text(), QStringLiteral("Album 1"));
    QVERIFY(!child<ImageBox>(*w, QStringLiteral("imgImage"))->hasPicture());
    QCOMPARE(detailPanel(*w)->imagePath(), QStringLiteral("/nonexistent/cover.png"));
}

void tst_MainWork::typingStoresAndClickSaves()
{
    ProgramFolder folder;
    folder.writeTitles(QStringLiteral("magazine"), films());
    const QByteArray before = folder.titlesFile(QStringLiteral("magazine"));
    auto w = startMainWindow(folder);
    w->show();
    clickRow(*w, 1);

    auto *title = child<QLineEdit>(*w, QStringLiteral("txtTitle"));
    title->clear();
    typeText(title, QStringLiteral("Byl \"jednou\" Čech"));
    // Typing goes into the model cell at once, with each double quote turned into an apostrophe,
    // while the box keeps what was typed.
    QCOMPARE(cell(*w, 1, 1), QStringLiteral("Byl 'jednou' Čech"));
    QCOMPARE(title->text(), QStringLiteral("Byl \"jednou\" Čech"));
    QCOMPARE(marker(*w), QStringLiteral("*"));
    QCOMPARE(folder.titlesFile(QStringLiteral("magazine")), before);

    auto *desc = child<QPlainTextEdit>(*w, QStringLiteral("txtDesc"));
    desc->setFocus();
    QTest::keyClicks(desc, QStringLiteral("a"));
    QTest::keyClick(desc, Qt::Key_Return);
    QTest::keyClicks(desc, QStringLiteral("b"));
    // The Return key in the description box is stored as CR LF in the cell.
    QCOMPARE(cell(*w, 1, 20), QStringLiteral("a\r\nb"));

    clickRow(*w, 2); // the click writes the file first, then shows the clicked title
    QCOMPARE(marker(*w), QString());
    QCOMPARE(child<QLineEdit>(*w, QStringLiteral("txtTitle"))->text(),
             QStringLiteral("Cesta do hlubin"));
    const QByteArray after = folder.titlesFile(QStringLiteral("magazine"));
    // The literal is split after \xC8 because a following 'e' would otherwise be read as part of
    // the hex escape. Č is written as that single byte, so the file is not UTF-8.
    QVERIFY(after.contains("\"00002\",\"Byl 'jednou' \xC8"
                           "ech\""));
    QVERIFY(after.contains("\"a\r\nb\""));

    clickRow(*w, 0); // nothing pending: nothing written
    // The file is removed so that the next click can only bring it back by writing, and it must
    // not.
    folder.remove(QStringLiteral("database/magazine.mkd"));
    clickRow(*w, 1);
    QVERIFY(!folder.exists(QStringLiteral("database/magazine.mkd")));
}

void tst_MainWork::numericFieldsAndQuotes()
{
    ProgramFolder folder;
    folder.writeTitles(QStringLiteral("magazine"), films());
    auto w = startMainWindow(folder);
    w->show();
    clickRow(*w, 0);

    // Pasted text reaches the numeric boxes unchanged; the file still never gets a raw quote.
    child<QLineEdit>(*w, QStringLiteral("txtYear"))->setText(QStringLiteral("19\"99"));
    // The year box passes a double quote into the cell unchanged, while the genre's edit text gets
    // apostrophes at once.
    QCOMPARE(cell(*w, 0, 5), QStringLiteral("19\"99"));
    child<QComboBox>(*w, QStringLiteral("cboGenre"))->setEditText(QStringLiteral("Sci-\"fi\""));
    QCOMPARE(cell(*w, 0, 4), QStringLiteral("Sci-'fi'"));
    clickRow(*w, 1);
    const QByteArray file = folder.titlesFile(QStringLiteral("magazine"));
    QVERIFY(file.contains("\"19'99\""));
    // Three records of 22 fields, each field in a pair of quotes, give 3 × 22 × 2 = 132 quotes, so
    // no raw quote from the year is left in the file.
    QCOMPARE(file.count('"'), 3 * 44);

    // The spinners step from the value shown and write it as an edit.
    clickRow(*w, 2);
    // The up button of UpDown2 steps the year shown for row 2 from 1939 to 1940 and marks the
    // title as edited.
    QTest::mouseClick(child<QWidget>(*w, QStringLiteral("UpDown2"))
                          ->findChild<QToolButton *>(QStringLiteral("up")),
                      Qt::LeftButton);
    QCOMPARE(cell(*w, 2, 5), QStringLiteral("1940"));
    QCOMPARE(marker(*w), QStringLiteral("*"));
}

void tst_MainWork::editWithoutSelectionChangesNothing()
{
    ProgramFolder folder;
    auto w = startMainWindow(folder);
    w->show();
    // With nothing selected, typing has no title to go into, so no marker appears, and closing
    // writes no file.
    QTest::keyClicks(child<QLineEdit>(*w, QStringLiteral("txtTitle")), QStringLiteral("Nic"));
    QCOMPARE(marker(*w), QString());
    QCOMPARE(titleModel(*w)->rowCount(), 0);
    w->close();
    QVERIFY(!folder.exists(QStringLiteral("database/magazine.mkd")));
}

void tst_MainWork::keyAndRightClickSaveFirst()
{
    ProgramFolder folder;
    folder.writeTitles(QStringLiteral("magazine"), films());
    auto w = startMainWindow(folder);
    w->show();
    clickRow(*w, 0);
    child<QLineEdit>(*w, QStringLiteral("txtAlbum"))->setText(QStringLiteral("Klávesou"));
    // Moving the selection with the arrow key writes the pending album before showing 00002.
    QTest::keyClick(titleView(*w), Qt::Key_Down);
    QVERIFY(folder.titlesFile(QStringLiteral("magazine")).contains("Kl\xE1vesou"));
    QCOMPARE(marker(*w), QString());
    QCOMPARE(child<QLabel>(*w, QStringLiteral("lblID"))->text(), QStringLiteral("00002"));

    child<QLineEdit>(*w, QStringLiteral("txtAlbum"))->setText(QStringLiteral("Pravým"));
    // A right-click saves the pending edit before the title menu opens. The menu is hidden at the
    // end so that it does not outlive the test.
    clickRow(*w, 1, Qt::RightButton);
    QVERIFY(folder.titlesFile(QStringLiteral("magazine")).contains("Prav\xFDm"));
    auto *menu = child<QMenu>(*w, QStringLiteral("mTitle"));
    QTRY_VERIFY(menu->isVisible());
    menu->hide();
}

void tst_MainWork::panelConveniences()
{
    ProgramFolder folder;
    folder.writeTitles(QStringLiteral("magazine"), films());
    auto w = startMainWindow(folder);
    w->show();
    // The focus checks below are made only once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    clickRow(*w, 1);

    // A double-click in the title box copies the title into the album box and the cell, which
    // counts as an edit.
    QTest::mouseDClick(child<QLineEdit>(*w, QStringLiteral("txtTitle")), Qt::LeftButton);
    QCOMPARE(child<QLineEdit>(*w, QStringLiteral("txtAlbum"))->text(), QStringLiteral("Amélie"));
    QCOMPARE(cell(*w, 1, 2), QStringLiteral("Amélie"));
    QCOMPARE(marker(*w), QStringLiteral("*"));

    QTest::mouseClick(child<QLabel>(*w, QStringLiteral("lblLab(23)")), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), child<QWidget>(*w, QStringLiteral("txtContact")));
    QTest::mouseClick(child<QLabel>(*w, QStringLiteral("lblLab(7)")), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), child<QWidget>(*w, QStringLiteral("txtYear")));
    // This label moves no focus, so focus stays in txtYear from the click before.
    QTest::mouseClick(child<QLabel>(*w, QStringLiteral("lblLab(19)")), Qt::LeftButton); // "Kbps"
    QCOMPARE(QApplication::focusWidget(), child<QWidget>(*w, QStringLiteral("txtYear")));
}

void tst_MainWork::emptyTitleKeepsId()
{
    ProgramFolder folder;
    folder.writeTitles(QStringLiteral("magazine"), films());
    auto w = startMainWindow(folder);
    w->show();
    clickRow(*w, 0);
    // mTclean empties every field but the ID. The title stays where it was remembered, and with a
    // blank title it sorts first.
    trigger(*w, "mTclean");
    QCOMPARE(titleModel(*w)->rowCount(), 3);
    const int row = w->selectedRow();
    QCOMPARE(row, 0); // re-selected at the remembered position; the blank title sorts first
    QCOMPARE(cell(*w, 0, 0), QStringLiteral("00001"));
    for (int f = 1; f < 22; ++f)
        QCOMPARE(cell(*w, 0, f), QString());
    // The file's first record starts with the kept ID followed by empty quoted fields.
    QVERIFY(folder.titlesFile(QStringLiteral("magazine")).startsWith("\"00001\",\"\",\"\""));
    // The panel shows the emptied title, so the next keystroke cannot carry the old texts back.
    QCOMPARE(child<QLineEdit>(*w, QStringLiteral("txtTitle"))->text(), QString());
    QCOMPARE(child<QLabel>(*w, QStringLiteral("lblID"))->text(), QStringLiteral("00001"));
}

void tst_MainWork::unsavedEditsAreNeverDropped_data()
{
    // Each way of leaving the title must write the pending txtHeWi edit (field 13) before it goes:
    // switching tab 6, the books category, another folder, closing, or a search hit that moves the
    // selection.
    QTest::addColumn<QString>("leaveBy");
    QTest::newRow("tab") << "tab";
    QTest::newRow("menu") << "menu";
    QTest::newRow("folder") << "folder";
    QTest::newRow("close") << "close";
    QTest::newRow("search hit") << "search";
}

void tst_MainWork::unsavedEditsAreNeverDropped()
{
    QFETCH(QString, leaveBy);
    ProgramFolder folder;
    folder.writeTitles(QStringLiteral("magazine"), films());
    folder.writeTitles(QStringLiteral("books"), nine());
    auto w = startMainWindow(folder);
    w->show();
    clickRow(*w, 0);
    child<QLineEdit>(*w, QStringLiteral("txtHeWi"))->setText(QStringLiteral("640x480"));

    if (leaveBy == QLatin1String("tab")) {
        child<QTabBar>(*w, QStringLiteral("tasType"))->setCurrentIndex(6);
    } else if (leaveBy == QLatin1String("menu")) {
        trigger(*w, "mDbooks");
    } else if (leaveBy == QLatin1String("folder")) {
        FileChooser::setNextAnswer(folder.path(QStringLiteral("elsewhere")));
        trigger(*w, "mFopen");
    } else if (leaveBy == QLatin1String("close")) {
        w->close();
    } else {
        child<QComboBox>(*w, QStringLiteral("cboCols"))->setCurrentIndex(1);
        child<QLineEdit>(*w, QStringLiteral("txtSearch"))->setText(QStringLiteral("Amé"));
        // "Amé" is found only in Amélie, row 1, so the search moves the selection away from the
        // edited row 0.
        w->findNext();
        QCOMPARE(w->selectedRow(), 1);
    }
    QVERIFY(folder.titlesFile(QStringLiteral("magazine")).contains("\"640x480\""));
    QCOMPARE(marker(*w), QString());

    // A save that fails keeps the user where the edits are.
    if (leaveBy == QLatin1String("tab")) {
        child<QTabBar>(*w, QStringLiteral("tasType"))->setCurrentIndex(0);
        clickRow(*w, 1);
        child<QLineEdit>(*w, QStringLiteral("txtHeWi"))->setText(QStringLiteral("1x1"));
        // The database folder goes away (a drive unplugged).
        QVERIFY(QFile::rename(folder.path(QStringLiteral("database")),
                              folder.path(QStringLiteral("gone"))));
        ui::setNextChoices({2}); // stay with the edits
        child<QTabBar>(*w, QStringLiteral("tasType"))->setCurrentIndex(6);
        QCOMPARE(ui::takeMessages().size(), 2); // the failed save, then the question
        QCOMPARE(child<QTabBar>(*w, QStringLiteral("tasType"))->currentIndex(), 0);
        QCOMPARE(cell(*w, 1, 13), QStringLiteral("1x1"));
        QCOMPARE(marker(*w), QStringLiteral("*"));
        ui::setNextChoices({2});
        QVERIFY(!w->close()); // refused: the user keeps the edits
        QCOMPARE(ui::takeMessages().size(), 2);
        ui::setNextChoices({1}); // discard them
        QVERIFY(w->close());
        // With choice 1 the edits are dropped and the window closes.
        QCOMPARE(ui::takeMessages().size(), 2);
    }
}

void tst_MainWork::search()
{
    ProgramFolder folder;
    folder.writeTitles(QStringLiteral("books"), nine());
    folder.write(QStringLiteral("vtkmedia.ini"), "[Application]\r\nloadTitle=books\r\n");
    auto w = startMainWindow(folder);
    w->show();
    auto *text = child<QLineEdit>(*w, QStringLiteral("txtSearch"));
    auto *cols = child<QComboBox>(*w, QStringLiteral("cboCols"));

    // An empty search text asks a question and selects nothing.
    w->findNext();
    const QList<ui::Said> said = ui::takeMessages();
    QCOMPARE(said.size(), 1);
    QCOMPARE(said.first().text, QStringLiteral("Nebyl zadán text pro hledání"));
    QCOMPARE(said.first().icon, ui::Icon::Question);
    QCOMPARE(w->selectedRow(), -1);

    cols->setCurrentIndex(1);
    QCOMPARE(child<QLabel>(*w, QStringLiteral("lblCols"))->text(), QStringLiteral("2"));
    QTest::keyClicks(text, QStringLiteral("AB"));
    // "AB" is matched regardless of case in Zlab 3 (row 2) and Zlab 7 (row 6). The third click
    // finds nothing more, which leaves no row selected and names the text in the status bar. The
    // fourth click starts over at row 2.
    const QList<int> expected{2, 6, -1, 2};
    for (int hit : expected) {
        QTest::mouseClick(child<QToolButton>(*w, QStringLiteral("cmdSearch")), Qt::LeftButton);
        QCOMPARE(w->selectedRow(), hit);
        if (hit >= 0)
            QCOMPARE(child<QLineEdit>(*w, QStringLiteral("txtTitle"))->text(), cell(*w, hit, 1));
        else
            QVERIFY(w->statusBar()->currentMessage().contains(QStringLiteral("AB")));
    }
    // A changed search text starts again at the top.
    QTest::mouseClick(child<QToolButton>(*w, QStringLiteral("cmdSearch")), Qt::LeftButton);
    QCOMPARE(w->selectedRow(), 6);
    // Backspace and B leave the text as "AB" again, yet the edit alone makes the next search start
    // over at row 2 instead of reporting nothing after row 6.
    QTest::keyClick(text, Qt::Key_Backspace);
    QTest::keyClicks(text, QStringLiteral("B"));
    QTest::mouseClick(child<QToolButton>(*w, QStringLiteral("cmdSearch")), Qt::LeftButton);
    QCOMPARE(w->selectedRow(), 2);
}

void tst_MainWork::searchOptions()
{
    ProgramFolder folder;
    folder.writeTitles(QStringLiteral("magazine"),
                       {titleFields("00012", "The Matrix"), titleFields("00120", "ČESKÝ SEN"),
                        titleFields("00200", "x  y")});
    auto w = startMainWindow(folder);
    auto *text = child<QLineEdit>(*w, QStringLiteral("txtSearch"));
    auto *cols = child<QComboBox>(*w, QStringLiteral("cboCols"));

    // The selection is cleared before each search so that it starts from the top. The lambda
    // returns the hit's ID, or an empty string when nothing is found.
    const auto first = [&](const QString &needle, const QString &column) {
        text->setText(needle);
        cols->setEditText(column);
        titleView(*w)->clearSelection();
        w->findNext();
        return w->selectedRow() < 0 ? QString() : cell(*w, w->selectedRow(), 0);
    };
    // Matching ignores case, including for Č, and a double space is searched as it stands.
    QCOMPARE(first(QStringLiteral("matrix"), QStringLiteral("02 Titul")), QStringLiteral("00012"));
    QCOMPARE(first(QStringLiteral("český"), QStringLiteral("02 Titul")), QStringLiteral("00120"));
    QCOMPARE(first(QStringLiteral("  "), QStringLiteral("02 Titul")), QStringLiteral("00200"));
    // A typed column that matches no item searches the ID column.
    QCOMPARE(first(QStringLiteral("12"), QStringLiteral("nothing")), QStringLiteral("00012"));
    QCOMPARE(child<QLabel>(*w, QStringLiteral("lblCols"))->text(), QStringLiteral("0"));
    // "12" is searched in the IDs, so the next hit after 00012 is 00120, while 00200 never
    // matches.
    w->findNext();
    QCOMPARE(cell(*w, w->selectedRow(), 0), QStringLiteral("00120"));
}

void tst_MainWork::headerSorting()
{
    ProgramFolder folder;
    folder.writeTitles(QStringLiteral("magazine"), {titleFields("00001", "Chata", {{5, "9"}}),
                                                    titleFields("00002", "hrad", {{5, "10"}}),
                                                    titleFields("00003", "Čaj", {{5, "2000"}}),
                                                    titleFields("00004", "cukr", {{5, "1"}})});
    folder.writeTitles(QStringLiteral("films"), films());
    auto w = startMainWindow(folder);
    w->show();
    QHeaderView *header = titleView(*w)->header();
    // Clicks 5 pixels inside the section, halfway down the header.
    const auto clickHeader = [&](int section) {
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
    };
    clickRow(*w, 2); // Čaj stays selected wherever it moves
    QCOMPARE(child<QLabel>(*w, QStringLiteral("lblID"))->text(), QStringLiteral("00003"));

    clickHeader(0);
    // The list starts in ID order, so the first click on the ID header reverses it.
    QCOMPARE(column(*titleModel(*w), 0), QStringList({"00004", "00003", "00002", "00001"}));
    clickHeader(0);
    QCOMPARE(column(*titleModel(*w), 0), QStringList({"00001", "00002", "00003", "00004"}));
    clickHeader(1);
    // Titles sort without regard to case and in Czech order: c before č before h before ch, so
    // "Chata" comes last.
    QCOMPARE(column(*titleModel(*w), 1), QStringList({"cukr", "Čaj", "hrad", "Chata"}));
    QCOMPARE(cell(*w, w->selectedRow(), 0), QStringLiteral("00003"));
    clickHeader(1);
    QCOMPARE(column(*titleModel(*w), 1), QStringList({"Chata", "hrad", "Čaj", "cukr"}));
    clickHeader(5);
    // The year column sorts as text, so "2000" comes before "9".
    QCOMPARE(column(*titleModel(*w), 5), QStringList({"1", "10", "2000", "9"}));
    clickHeader(1); // the title column's flag was left descending
    // Each column keeps its own direction, so returning to the title column gives descending order
    // again rather than ascending.
    QCOMPARE(column(*titleModel(*w), 1), QStringList({"Chata", "hrad", "Čaj", "cukr"}));
    QCOMPARE(header->sortIndicatorSection(), 1);
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    // The panel was not refilled by sorting.
    QCOMPARE(child<QLabel>(*w, QStringLiteral("lblID"))->text(), QStringLiteral("00003"));

    QVERIFY(w->saveDatabase(QStringLiteral("magazine")));
    QVERIFY(folder.titlesFile(QStringLiteral("magazine")).startsWith("\"00001\",\"Chata\""));
    trigger(*w, "mDfilms");
    // The films file holds Pelíšky, Amélie, Cesta do hlubin, yet they show in descending title
    // order, so the title sort carries over to the other category.
    QCOMPARE(column(*titleModel(*w), 1), QStringList({"Pelíšky", "Cesta do hlubin", "Amélie"}));
}

void tst_MainWork::databaseFolder()
{
    ProgramFolder folder;
    // The films file sits in "mine" rather than in the default database folder, so the window
    // starts with an empty list.
    folder.write(QStringLiteral("mine/films.mkd"), recordFileBytes(films()));
    folder.write(QStringLiteral("vtkmedia.ini"), "[Application]\r\nloadTitle=films\r\n");
    auto w = startMainWindow(folder);
    QCOMPARE(titleModel(*w)->rowCount(), 0);

    FileChooser::setNextAnswer(folder.path(QStringLiteral("mine")));
    trigger(*w, "mFopen");
    QCOMPARE(w->databaseFolder(), folder.path(QStringLiteral("mine")));
    QCOMPARE(child<QLabel>(*w, QStringLiteral("lblPath"))->toolTip(),
             QDir::toNativeSeparators(folder.path(QStringLiteral("mine"))));
    QCOMPARE(titleModel(*w)->rowCount(), 3);

    // An empty answer stands for a cancelled choice. It gives one message, goes back to the
    // default database folder and empties the list.
    FileChooser::setNextAnswer(QString()); // cancelled
    trigger(*w, "mFopen");
    const QList<ui::Said> said = ui::takeMessages();
    QCOMPARE(said.size(), 1);
    QCOMPARE(said.first().text, QStringLiteral("Nebyl vybrán žádny adresář"));
    QCOMPARE(w->databaseFolder(), folder.path(QStringLiteral("database")));
    QCOMPARE(titleModel(*w)->rowCount(), 0);

    FileChooser::setNextAnswer(folder.path(QStringLiteral("mine")));
    trigger(*w, "mFopen");
    w->close();
    // A second window started on the same folder opens "mine" again, so the chosen folder is kept
    // across closing.
    auto again = startMainWindow(folder);
    QCOMPARE(again->databaseFolder(), folder.path(QStringLiteral("mine")));
    QCOMPARE(titleModel(*again)->rowCount(), 3);
}

void tst_MainWork::searchRowAndNarrowLayout()
{
    ProgramFolder folder;
    auto w = startMainWindow(folder);
    w->resize(twips::toPixels(11880), twips::toPixels(8000));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QTreeView *list = titleView(*w);
    const QRect before = list->geometry();
    QVERIFY(!child<QLineEdit>(*w, QStringLiteral("txtSearch"))->isVisibleTo(w.get())
            || before.top() <= twips::toPixels(690) + 1);

    QTest::mouseClick(child<QToolButton>(*w, QStringLiteral("cmdSearchO")), Qt::LeftButton);
    // Showing the search row moves only the list's top down to 1095 twips and leaves its bottom
    // where it was. The second click puts the whole geometry back.
    QCOMPARE(list->geometry().top(), twips::toPixels(1095));
    QCOMPARE(list->geometry().bottom(), before.bottom());
    QTest::mouseClick(child<QToolButton>(*w, QStringLiteral("cmdSearchO")), Qt::LeftButton);
    QCOMPARE(list->geometry(), before);

    // Narrower than the panel: the scroll bar shows and moves the panel sideways.
    auto *bar = child<QScrollBar>(*w, QStringLiteral("fsbInfo"));
    QVERIFY(bar->isVisible());
    QVERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    QCOMPARE(child<QWidget>(*w, QStringLiteral("picInfo2"))->x(),
             twips::toPixels(-(bar->maximum() + 45)));
    w->resize(twips::toPixels(16500), w->height());
    QTRY_VERIFY(!bar->isVisible());
}

void tst_MainWork::calendarAndDates()
{
    ProgramFolder folder;
    folder.writeTitles(QStringLiteral("magazine"), films());
    auto w = startMainWindow(folder);
    w->show();
    clickRow(*w, 0);
    LendingBlock *block = detailPanel(*w)->lending();
    QVERIFY(block->mvCalendar->isHidden());

    QTest::mouseClick(block->cmdPujceni, Qt::LeftButton);
    QVERIFY(block->mvCalendar->isVisible());
    // Clicking the lent-until button while the calendar is open closes it and switches its target
    // to that box, target 2. The next click opens it again.
    QTest::mouseClick(block->cmdJakDlouho, Qt::LeftButton); // closes, now for the lent-until box
    QVERIFY(block->mvCalendar->isHidden());
    QCOMPARE(block->calendarTarget(), 2);
    QTest::mouseClick(block->cmdJakDlouho, Qt::LeftButton);
    block->mvCalendar->setSelectedDate(QDate(2007, 3, 3));
    Q_EMIT block->mvCalendar->clicked(QDate(2007, 3, 3));
    QVERIFY(block->mvCalendar->isHidden());
    QCOMPARE(block->box(TitleRecord::Pujceni)->text(), QString());
    // The clicked date goes only into the lent-until box (field 17) and its cell, not into the
    // lent box, and that alone makes the title count as lent.
    QVERIFY(block->box(TitleRecord::JakDlouho)->text().contains(QStringLiteral("2007")));
    QCOMPARE(cell(*w, 0, 17), block->box(TitleRecord::JakDlouho)->text());
    QCOMPARE(marker(*w), QStringLiteral("*"));
    QVERIFY(titleModel(*w)->title(0).isLent());

    block->box(TitleRecord::JakDlouho)->setText(QStringLiteral("old"));
    QTest::mouseDClick(block->box(TitleRecord::JakDlouho), Qt::LeftButton);
    // A double-click replaces the lent-until text with a date in the current year.
    QVERIFY(block->box(TitleRecord::JakDlouho)
                ->text()
                .contains(QString::number(QDate::currentDate().year())));
    QTest::mouseDClick(block->box(TitleRecord::Client), Qt::LeftButton);
    // A double-click on the client box clears it.
    QCOMPARE(block->box(TitleRecord::Client)->text(), QString());
}

QTEST_MAIN(tst_MainWork)
#include "tst_mainwork.moc"
