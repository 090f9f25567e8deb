// Working with the title list through its widgets: deleting a title, the live filter and its
// counters, the search row when it finds nothing more, and the lending dates sorted as dates.
#include "main/detailpanel.h"
#include "main/frmmain.h"
#include "main/titlelistmodel.h"
#include "support/widgets.h"
#include "ui/messages.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

namespace {

// Both the writing of the titles file and the check of its bytes use this category name.
// startWithBooks also starts on "books".
const QString key = QStringLiteral("books");

// Five books, two of them lent; three by Čapek.
QList<QStringList> books()
{
    // Field 0 is the ID and field 1 the title. The pairs set other fields: 2 holds the author, 16
    // the lending date and 18 the client, so 00003 and 00005 are the lent ones. The author is
    // spelled in capitals in 00005 so that the filter is seen to ignore case and diacritics, and
    // its date uses another format.
    return {titleFields("00001", "Válka s mloky", {{2, "Karel Čapek"}}),
            titleFields("00002", "Babička", {{2, "Božena Němcová"}}),
            titleFields("00003", "Krakatit",
                        {{2, "Karel Čapek"}, {16, "5.12.2026"}, {18, "Novák Jan"}}),
            titleFields("00004", "Žluťoučký kůň", {{20, "Příběh\r\no koni"}}),
            titleFields("00005", "Bílá nemoc",
                        {{2, "KAREL ČAPEK"}, {16, "2026-01-10"}, {18, "Dvořák Eva"}})};
}

std::unique_ptr<frmMain> startWithBooks(const ProgramFolder &folder)
{
    // The titles are written before the window starts, so it loads them on opening.
    folder.writeTitles(key, books());
    return startShown(folder, QStringLiteral("books"));
}

QLineEdit *filterBox(frmMain &w)
{
    return lineEdit(&w, QStringLiteral("txtFilter"));
}

// The file's records without the titles of these IDs.
QByteArray booksWithout(const QStringList &ids)
{
    // The expected file after a deletion is built from the same records minus the deleted IDs, so
    // every kept record must come out byte for byte as before.
    QList<QStringList> kept;
    for (const QStringList &book : books()) {
        if (!ids.contains(book.first()))
            kept << book;
    }
    return recordFileBytes(kept);
}

} // namespace

class tst_ListWork : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Messages are captured instead of shown, so the tests read them with takeMessages and answer
    // them in advance with setNextChoices.
    void init() { ui::captureMessages(true); }
    // Any captured message that a test did not take fails it here.
    void cleanup() { QCOMPARE(ui::takeMessages().size(), 0); }

    void deleteTitle_data();
    void deleteTitle();
    void deleteWithoutSelectionOrAnswer();
    void deletedIdsAreNotGivenAgain();
    void filterShowsMatchesAndCounts();
    void saveWithFilterWritesEveryTitle_data();
    void saveWithFilterWritesEveryTitle();
    void searchSaysWhenNothingMore();
    void datesSortByHeaderClick();
};

void tst_ListWork::deleteTitle_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QString>("selectedAfter");
    // lentTo is empty for titles not lent, and then the question must not mention a loan.
    QTest::addColumn<QString>("lentTo"); // named in the question

    QTest::newRow("menu, a middle row") << "menu"
                                        << "" << 1 << "00002"
                                        << "00003"
                                        << "";
    QTest::newRow("Delete key, a lent title") << "key"
                                              << "" << 2 << "00003"
                                              << "00004"
                                              << "Novák Jan";
    QTest::newRow("pop-up menu, the last row") << "popup"
                                               << "" << 4 << "00005"
                                               << "00004"
                                               << "Dvořák Eva";
    // With "capek" only 00001, 00003 and 00005 show, so row 1 is 00003. After it goes, 00005 moves
    // up into row 1 and is selected. Deleting the last row of the full list selects 00004, the one
    // before it.
    QTest::newRow("with a filter on") << "key"
                                      << "capek" << 1 << "00003"
                                      << "00005"
                                      << "Novák Jan";
}

// "Ano" to the question: the title leaves the list and the file, the rest keeps its bytes and
// IDs, and the title that took its place is selected and shown.
void tst_ListWork::deleteTitle()
{
    QFETCH(QString, how);
    QFETCH(QString, filter);
    QFETCH(int, row);
    QFETCH(QString, deleted);
    QFETCH(QString, selectedAfter);
    QFETCH(QString, lentTo);

    ProgramFolder folder;
    auto w = startWithBooks(folder);
    if (!filter.isEmpty())
        typeText(filterBox(*w), filter);
    clickRow(*w, row);
    QCOMPARE(panelId(*w), deleted);

    // Choice 0 answers the question with its first button, "&Ano".
    ui::setNextChoices({0});
    if (how == QLatin1String("menu")) {
        trigger(*w, "mTdelete");
    } else if (how == QLatin1String("key")) {
        QTest::keyClick(titleView(*w), Qt::Key_Delete);
    } else {
        clickRow(*w, row, Qt::RightButton);
        auto *menu = child<QMenu>(*w, QStringLiteral("mTitle"));
        // The menu can show only after the click has been handled, so the check is retried until
        // it is visible.
        QTRY_VERIFY(menu->isVisible());
        QAction *remove = action(*w, "mTdelete");
        QVERIFY(menu->actions().contains(remove));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(remove).center());
    }

    const QList<ui::Said> said = ui::takeMessages();
    QCOMPARE(said.size(), 1);
    // The IDs run 00001 to 00005 in book order, so the ID minus one indexes the deleted book's
    // title.
    const QString title = books().at(deleted.toInt() - 1).at(1);
    QVERIFY(
        said[0].text.startsWith(QStringLiteral("Smazat titul „%1“ (ID %2)?").arg(title, deleted)));
    QCOMPARE(said[0].text.contains(QStringLiteral("Titul je půjčený.")), !lentTo.isEmpty());
    if (!lentTo.isEmpty())
        QVERIFY(said[0].text.contains(QStringLiteral("Klient: ") + lentTo));
    QCOMPARE(said[0].buttons, (QStringList{"&Ano", "&Ne"}));
    // The default button is index 1, "&Ne".
    QCOMPARE(said[0].defaultIndex, 1);

    QCOMPARE(folder.titlesFile(key), booksWithout({deleted}));
    // totalRows counts titles hidden by the filter too: with "capek" on, only two rows show, yet
    // four are expected.
    QCOMPARE(titleModel(*w)->totalRows(), 4);
    QCOMPARE(panelId(*w), selectedAfter);
    QCOMPARE(titleModel(*w)->title(w->selectedRow()).fieldText(0), selectedAfter);
    QCOMPARE(marker(*w), QString());
    // The filter text stays after the deletion.
    QCOMPARE(filterBox(*w)->text(), filter);
}

void tst_ListWork::deleteWithoutSelectionOrAnswer()
{
    ProgramFolder folder;
    auto w = startWithBooks(folder);
    const QByteArray before = folder.titlesFile(key);

    // Nothing selected: nothing asked, nothing deleted.
    trigger(*w, "mTdelete");
    QCOMPARE(ui::takeMessages().size(), 0);

    // "Ne" (the default, also Esc) keeps the title.
    clickRow(*w, 0);
    // No choice is queued before this Delete, and the title and the file stay as they were.
    QTest::keyClick(titleView(*w), Qt::Key_Delete);
    QCOMPARE(ui::takeMessages().size(), 1);
    QCOMPARE(titleModel(*w)->rowCount(), 5);
    QCOMPARE(folder.titlesFile(key), before);

    // The Delete key of a text box deletes text, not the title.
    auto *title = child<QLineEdit>(*w, QStringLiteral("txtTitle"));
    title->setFocus();
    title->setCursorPosition(0);
    QTest::keyClick(title, Qt::Key_Delete);
    // Delete at position 0 removes the "V" of "Válka s mloky".
    QCOMPARE(title->text(), QStringLiteral("álka s mloky"));
    QCOMPARE(ui::takeMessages().size(), 0);
    QCOMPARE(titleModel(*w)->rowCount(), 5);

    // The only title: the list ends empty, and so does the file.
    ProgramFolder single;
    single.writeTitles(key, {books().first()});
    // The ini file names books as the category to load, so startMainWindow opens the one-title
    // file.
    single.write(QStringLiteral("vtkmedia.ini"), "[Application]\r\nloadTitle=books\r\n");
    auto one = startMainWindow(single);
    one->show();
    clickRow(*one, 0);
    ui::setNextChoices({0});
    trigger(*one, "mTdelete");
    QCOMPARE(ui::takeMessages().size(), 1);
    QCOMPARE(titleModel(*one)->rowCount(), 0);
    // Deleting the only title leaves the file with no bytes, not a blank record.
    QCOMPARE(single.titlesFile(key), QByteArray());
    QCOMPARE(one->selectedRow(), -1);
    // With no title left, the delete action is disabled.
    QVERIFY(!action(*one, "mTdelete")->isEnabled());
}

// A title added after a deletion never takes the ID of a title still there.
void tst_ListWork::deletedIdsAreNotGivenAgain()
{
    ProgramFolder folder;
    auto w = startWithBooks(folder);
    clickRow(*w, 1);
    ui::setNextChoices({0});
    trigger(*w, "mTdelete");
    QCOMPARE(ui::takeMessages().size(), 1);

    // The dialog is modal, so its handling is registered before the action that opens it.
    whenModal([](QDialog *d) {
        typeText(child<QLineEdit>(*d, QStringLiteral("txtTitle")), QStringLiteral("Nová"));
        QTest::mouseClick(child<QPushButton>(*d, QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    trigger(*w, "mTadd");
    // The new title gets 00006, one past the highest ID, and 00002 is not given again.
    QCOMPARE(column(*titleModel(*w), 0),
             (QStringList{"00001", "00003", "00004", "00005", "00006"}));
    // The record follows a CR LF, so it is appended after the others, and á is written as the
    // single byte 0xE1 of a one-byte encoding.
    QVERIFY(folder.titlesFile(key).contains("\r\n\"00006\",\"Nov\xE1\","));
}

void tst_ListWork::filterShowsMatchesAndCounts()
{
    ProgramFolder folder;
    auto w = startWithBooks(folder);
    clickRow(*w, 2); // Krakatit
    // Panel 3 counts titles and panel 5 counts the lent ones. With a filter on, each shows shown /
    // total.
    QCOMPARE(statusPanel(*w, 3), QStringLiteral("5"));
    QCOMPARE(statusPanel(*w, 5), QStringLiteral("2"));

    // Ctrl+F puts the focus into the filter box; typing filters at once, diacritics aside.
    QTest::keyClick(w.get(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), filterBox(*w));
    typeText(filterBox(*w), QStringLiteral("capek"));
    QCOMPARE(column(*titleModel(*w), 1), (QStringList{"Válka s mloky", "Krakatit", "Bílá nemoc"}));
    QCOMPARE(statusPanel(*w, 3), QStringLiteral("3 / 5"));
    // Both lent titles are by Čapek, so both lent ones remain among the three shown.
    QCOMPARE(statusPanel(*w, 5), QStringLiteral("2 / 2"));
    QCOMPARE(panelId(*w), QStringLiteral("00003")); // still selected, at its new place
    // Panel 7 gives the selected row counted from 1, and 0 when nothing is selected.
    QCOMPARE(statusPanel(*w, 7), QStringLiteral("2"));

    retype(filterBox(*w), QStringLiteral("zlutoucky KUN"));
    QCOMPARE(column(*titleModel(*w), 0), QStringList{"00004"});
    QCOMPARE(statusPanel(*w, 5), QStringLiteral("0 / 2"));
    QCOMPARE(panelId(*w), QString()); // Krakatit is hidden: nothing selected, the panel empty
    QCOMPARE(statusPanel(*w, 7), QStringLiteral("0"));

    // The search row searches the shown rows: Babička is passed over.
    retype(filterBox(*w), QStringLiteral("karel"));
    child<QComboBox>(*w, QStringLiteral("cboCols"))->setCurrentIndex(1);
    // Under "karel" the shown rows are 00001, 00003 and 00005. Searching their titles for "a" hits
    // Válka s mloky and then Krakatit, and Babička is never reached even though it holds an "a".
    child<QLineEdit>(*w, QStringLiteral("txtSearch"))->setText(QStringLiteral("a"));
    w->findNext();
    QCOMPARE(panelId(*w), QStringLiteral("00001"));
    w->findNext();
    QCOMPARE(panelId(*w), QStringLiteral("00003"));

    // Esc in the box clears the filter: every title shows again, the counters plain.
    filterBox(*w)->setFocus();
    QTest::keyClick(filterBox(*w), Qt::Key_Escape);
    QCOMPARE(filterBox(*w)->text(), QString());
    QCOMPARE(titleModel(*w)->rowCount(), 5);
    QCOMPARE(statusPanel(*w, 3), QStringLiteral("5"));
    // Clearing the filter keeps Krakatit selected.
    QCOMPARE(panelId(*w), QStringLiteral("00003"));

    // The filter stays through a category switch and back.
    typeText(filterBox(*w), QStringLiteral("NEMOC"));
    trigger(*w, "mDmusic");
    // The filter still applies in the music category, which has no titles, so panel 3 shows 0 of
    // 0.
    QCOMPARE(statusPanel(*w, 3), QStringLiteral("0 / 0"));
    trigger(*w, "mDbooks");
    QCOMPARE(column(*titleModel(*w), 0), QStringList{"00005"});
}

void tst_ListWork::saveWithFilterWritesEveryTitle_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("panel edit, then a click") << "panel";
    QTest::newRow("sorted, edited, saved") << "sorted";
    QTest::newRow("lent through the dialog") << "lend";
}

// The filter only hides rows: what a save writes with a filter on is, byte for byte, what the
// same change writes without one.
void tst_ListWork::saveWithFilterWritesEveryTitle()
{
    QFETCH(QString, how);
    // The two files are indexed by the filtered flag, false being 0 and true 1.
    QByteArray written[2];
    for (const bool filtered : {false, true}) {
        ProgramFolder folder;
        auto w = startWithBooks(folder);
        if (how == QLatin1String("sorted"))
            w->sortByColumn(1);
        if (filtered)
            typeText(filterBox(*w), QStringLiteral("mloky"));
        // The row is looked up by ID because sorting and filtering both move 00001.
        const int row = column(*titleModel(*w), 0).indexOf(QStringLiteral("00001"));
        clickRow(*w, row);
        if (how == QLatin1String("lend")) {
            whenModal([](QDialog *d) {
                retype(lineEdit(d, "txtPujceni"), QStringLiteral("1.1.2027"));
                QTest::mouseClick(child<QPushButton>(d, "cmdOK"), Qt::LeftButton);
            });
            trigger(*w, "mTpujceni");
        } else {
            // The typed double quotes reach the file as apostrophes, as the last check shows.
            retype(child<QLineEdit>(*w, QStringLiteral("txtAlbum")),
                   QStringLiteral("Čapek \"K.\""));
            QVERIFY(w->saveChanges());
        }
        // Only Válka s mloky matches "mloky", so one row shows with the filter on.
        QCOMPARE(titleModel(*w)->rowCount(), filtered ? 1 : 5);
        written[filtered] = folder.titlesFile(key);
    }
    QCOMPARE(written[true], written[false]);
    // Records are separated by CR LF, so five records give four separators before an ID.
    QVERIFY(written[false].count("\r\n\"0000") == 4); // five records, each on its line
    QVERIFY(written[false].contains(how == QLatin1String("lend") ? "\"1.1.2027\""
                                                                 : "\"\xC8"
                                                                   "apek 'K.'\""));
}

void tst_ListWork::searchSaysWhenNothingMore()
{
    ProgramFolder folder;
    auto w = startWithBooks(folder);
    child<QComboBox>(*w, QStringLiteral("cboCols"))->setCurrentIndex(1); // the title
    QTest::keyClicks(child<QLineEdit>(*w, QStringLiteral("txtSearch")), QStringLiteral("ka"));
    auto *search = child<QToolButton>(*w, QStringLiteral("cmdSearch"));

    QTest::mouseClick(search, Qt::LeftButton);
    QTest::mouseClick(search, Qt::LeftButton);
    QTest::mouseClick(search, Qt::LeftButton);
    // "ka" is in Válka, Babička and Krakatit, so three clicks end at 00003.
    QCOMPARE(panelId(*w), QStringLiteral("00003"));
    QCOMPARE(w->statusBar()->currentMessage(), QString());

    // No further hit: said in the status bar, and no row stays marked as a hit.
    QTest::mouseClick(search, Qt::LeftButton);
    QCOMPARE(w->statusBar()->currentMessage(),
             QStringLiteral("Text „ka“ už v dalších řádcích není; další hledání začne od "
                            "začátku."));
    QCOMPARE(w->selectedRow(), -1);
    QVERIFY(titleView(*w)->selectionModel()->selectedIndexes().isEmpty());
    QCOMPARE(panelId(*w), QString());

    // Then again from the top.
    QTest::mouseClick(search, Qt::LeftButton);
    // After the message, the search starts over at the first row.
    QCOMPARE(panelId(*w), QStringLiteral("00001"));
    QCOMPARE(w->statusBar()->currentMessage(), QString());
}

void tst_ListWork::datesSortByHeaderClick()
{
    ProgramFolder folder;
    // The lending dates mix two full date formats, a date without a year, a text that is no date,
    // and one title with none.
    folder.writeTitles(key,
                       {titleFields("00001", "A", {{16, "14 dní"}}),
                        titleFields("00002", "B", {{16, "5.12.2026"}}),
                        titleFields("00003", "C", {{16, "2026-12-04"}}),
                        titleFields("00004", "D", {{16, "5.12."}}),
                        titleFields("00005", "E", {{16, "1.2.2007"}}), titleFields("00006", "F")});
    folder.write(QStringLiteral("vtkmedia.ini"), "[Application]\r\nloadTitle=books\r\n");
    auto w = startMainWindow(folder);
    w->show();
    QHeaderView *header = titleView(*w)->header();
    const int lent = TitleRecord::Pujceni;
    // Clicks 5 pixels inside the lending date section, halfway down the header.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(lent) + 5, header->height() / 2));
    // The full dates sort as dates whatever their format: 1.2.2007, then 2026-12-04, then
    // 5.12.2026. They are followed by the empty one, "14 dní" and "5.12." in text order.
    QCOMPARE(column(*titleModel(*w), 1), (QStringList{"E", "C", "B", "F", "A", "D"}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(lent) + 5, header->height() / 2));
    // A second click reverses that order exactly.
    QCOMPARE(column(*titleModel(*w), 1), (QStringList{"B", "C", "E", "D", "A", "F"}));
}

QTEST_MAIN(tst_ListWork)
#include "tst_listwork.moc"
