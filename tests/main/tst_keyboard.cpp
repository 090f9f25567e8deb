// The title list and the main window from the keyboard: Tab into the list and the moving keys,
// Down and Enter from the filter box into the list, a loan without the mouse, the search row
// folding like the filter, an edited title kept shown under the filter, the keyboard back
// where it was after a dialog, and category files named in another letter case.
#include "lending/loanwatch.h"
#include "main/frmmain.h"
#include "main/titlelistmodel.h"
#include "support/widgets.h"
#include "ui/messages.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

namespace {

const QString key = QStringLiteral("books");

// Five books; three by Čapek (the author is the album).
QList<QStringList> books()
{
    return {titleFields("00001", "Válka s mloky", {{2, "Karel Čapek"}}),
            titleFields("00002", "Babička", {{2, "Božena Němcová"}}),
            titleFields("00003", "Krakatit", {{2, "Karel Čapek"}}),
            titleFields("00004", "Žluťoučký kůň"),
            titleFields("00005", "Bílá nemoc", {{2, "KAREL ČAPEK"}})};
}

std::unique_ptr<frmMain> startWithBooks(const ProgramFolder &folder)
{
    return startShown(folder, QStringLiteral("books"));
}

QLineEdit *filterBox(frmMain &w)
{
    return lineEdit(&w, QStringLiteral("txtFilter"));
}

QString selectedId(frmMain &w)
{
    const int row = w.selectedRow();
    return row < 0 ? QString() : cell(w, row, TitleRecord::Id);
}

} // namespace

class tst_Keyboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        ui::captureMessages(true);
        ui::takeBeeps();
    }

    void listMovingKeys_data();
    void listMovingKeys();
    void tabIntoEmptyList();
    void filterIntoList_data();
    void filterIntoList();
    void lendWithoutMouse();
    void searchFoldsLikeFilter_data();
    void searchFoldsLikeFilter();
    void filterKeepsEditedTitle();
    void categoryFileInAnyCase_data();
    void categoryFileInAnyCase();
};

void tst_Keyboard::listMovingKeys_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QList<int>>("keys"); // pressed in the list after Tab took the keyboard there
    QTest::addColumn<QString>("selected");

    using K = QList<int>;
    QTest::newRow("Tab alone") << "" << K{} << "00001";
    QTest::newRow("Down") << "" << K{Qt::Key_Down} << "00002";
    QTest::newRow("Down, Down, Up") << "" << K{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up} << "00002";
    QTest::newRow("End") << "" << K{Qt::Key_End} << "00005";
    QTest::newRow("End, Home") << "" << K{Qt::Key_End, Qt::Key_Home} << "00001";
    QTest::newRow("PageDown") << "" << K{Qt::Key_PageDown} << "00005";
    QTest::newRow("PageDown, PageUp") << "" << K{Qt::Key_PageDown, Qt::Key_PageUp} << "00001";
    QTest::newRow("under a filter, End") << "capek" << K{Qt::Key_End} << "00005";
    QTest::newRow("under a filter, Down") << "capek" << K{Qt::Key_Down} << "00003";
}

// Tab into the list selects the current title (or the first) and shows it; the moving keys
// then move the selection, the panel following.
void tst_Keyboard::listMovingKeys()
{
    QFETCH(QString, filter);
    QFETCH(QList<int>, keys);
    QFETCH(QString, selected);
    ProgramFolder folder;
    folder.writeTitles(key, books());
    auto w = startWithBooks(folder);
    typeText(filterBox(*w), filter);
    titleView(*w)->selectionModel()->clear();
    QVERIFY(titleView(*w)->focusPolicy() & Qt::TabFocus);
    titleView(*w)->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), titleView(*w));
    for (int k : keys)
        QTest::keyClick(titleView(*w), Qt::Key(k));
    QCOMPARE(selectedId(*w), selected);
    QCOMPARE(panelId(*w), selected);
    QCOMPARE(ui::takeBeeps(), 0);
}

void tst_Keyboard::tabIntoEmptyList()
{
    ProgramFolder folder;
    folder.writeTitles(key, books());
    auto w = startWithBooks(folder);
    typeText(filterBox(*w), QStringLiteral("nikde"));
    titleView(*w)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(titleView(*w), Qt::Key_Down);
    QCOMPARE(w->selectedRow(), -1);
    QCOMPARE(panelId(*w), QString());
    // Back with a title shown, the selection comes with the keyboard.
    filterBox(*w)->clear();
    titleView(*w)->clearFocus();
    titleView(*w)->setFocus(Qt::BacktabFocusReason);
    QCOMPARE(selectedId(*w), QStringLiteral("00001"));
}

void tst_Keyboard::filterIntoList_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("selected"); // empty: nothing shown, the keys stay in the box

    QTest::newRow("Enter") << "krakat" << int(Qt::Key_Return) << "00003";
    QTest::newRow("keypad Enter") << "krakat" << int(Qt::Key_Enter) << "00003";
    QTest::newRow("Down, three shown") << "capek" << int(Qt::Key_Down) << "00001";
    QTest::newRow("Enter, nothing shown") << "nikde" << int(Qt::Key_Return) << "";
    QTest::newRow("Enter, no filter") << "" << int(Qt::Key_Return) << "00001";
}

void tst_Keyboard::filterIntoList()
{
    QFETCH(QString, filter);
    QFETCH(int, key);
    QFETCH(QString, selected);
    ProgramFolder folder;
    folder.writeTitles(::key, books());
    auto w = startWithBooks(folder);
    w->focusFilter();
    typeText(filterBox(*w), filter);
    QTest::keyClick(filterBox(*w), Qt::Key(key));
    QCOMPARE(selectedId(*w), selected);
    QCOMPARE(panelId(*w), selected);
    QCOMPARE(QApplication::focusWidget(),
             selected.isEmpty() ? static_cast<QWidget *>(filterBox(*w)) : titleView(*w));
    QCOMPARE(filterBox(*w)->text(), filter);
    QCOMPARE(ui::takeBeeps(), selected.isEmpty() ? 1 : 0);
    // Down from there goes on in the list.
    if (titleModel(*w)->rowCount() > 1) {
        QTest::keyClick(titleView(*w), Qt::Key_Down);
        QCOMPARE(w->selectedRow(), 1);
    }
}

// A loan at the desk: part of the title in the filter, Enter, Ctrl+Z, the date and Enter; the
// keyboard is back in the list for the next one.
void tst_Keyboard::lendWithoutMouse()
{
    ProgramFolder folder;
    folder.writeTitles(key, books());
    LoanWatch::setFixedToday(QDate(2007, 3, 3));
    auto w = startWithBooks(folder);
    w->focusFilter();
    typeText(filterBox(*w), QStringLiteral("krakat"));
    QTest::keyClick(filterBox(*w), Qt::Key_Return);
    QString opened;
    whenModal(
        [&](QDialog *d) {
            QVERIFY(QTest::qWaitForWindowActive(d));
            // Lent today for the standard 21 days: the keys start in the client box.
            QCOMPARE(lineEdit(d, "txtPujceni")->text(), QStringLiteral("3.3.2007"));
            QCOMPARE(lineEdit(d, "txtJakDlouho")->text(), QStringLiteral("24.3.2007"));
            QCOMPARE(d->focusWidget(), lineEdit(d, "txtClient"));
            typeText(d->focusWidget(), QStringLiteral("Dvořák"));
            ui::setNextChoices({1}); // not in the register: "Použít jen jméno"
            QTest::keyClick(d->focusWidget(), Qt::Key_Return);
            QVERIFY(d->isHidden());
        },
        &opened);
    QTest::keyClick(titleView(*w), Qt::Key_Z, Qt::ControlModifier);
    LoanWatch::setFixedToday(QDate());
    QCOMPARE(opened, QStringLiteral("frmPujceni"));
    QList<QStringList> expected = books();
    expected[2][TitleRecord::Pujceni] = QStringLiteral("3.3.2007");
    expected[2][TitleRecord::JakDlouho] = QStringLiteral("24.3.2007");
    expected[2][TitleRecord::Client] = QStringLiteral("Dvořák");
    QCOMPARE(folder.titlesFile(key), recordFileBytes(expected));
    QTRY_COMPARE(QApplication::focusWidget(), titleView(*w));
    QCOMPARE(selectedId(*w), QStringLiteral("00003"));
    QCOMPARE(ui::takeMessages().size(), 1);
}

void tst_Keyboard::searchFoldsLikeFilter_data()
{
    QTest::addColumn<QString>("needle");
    QTest::addColumn<QStringList>("found"); // the IDs one click after another finds

    QTest::newRow("without diacritics") << "capek" << QStringList{"00001", "00003", "00005"};
    QTest::newRow("upper case with them") << "ČAPEK" << QStringList{"00001", "00003", "00005"};
    QTest::newRow("Němcová as nemcova") << "nemcova" << QStringList{"00002"};
    QTest::newRow("a character no file holds") << "čapek☃" << QStringList{};
}

// The search row finds what the filter finds, click after click, and says when nothing more.
void tst_Keyboard::searchFoldsLikeFilter()
{
    QFETCH(QString, needle);
    QFETCH(QStringList, found);
    ProgramFolder folder;
    folder.writeTitles(key, books());
    auto w = startWithBooks(folder);
    QTest::mouseClick(child<QToolButton>(*w, QStringLiteral("cmdSearchO")), Qt::LeftButton);
    auto *columns = child<QComboBox>(*w, QStringLiteral("cboCols"));
    columns->setCurrentIndex(2); // 03 Album
    typeText(child<QLineEdit>(*w, QStringLiteral("txtSearch")), needle);
    for (const QString &id : found) {
        QTest::keyClick(child<QLineEdit>(*w, QStringLiteral("txtSearch")), Qt::Key_Return);
        QCOMPARE(selectedId(*w), id);
    }
    if (found.isEmpty()) {
        QTest::keyClick(child<QLineEdit>(*w, QStringLiteral("txtSearch")), Qt::Key_Return);
        QCOMPARE(w->selectedRow(), -1);
        QVERIFY(!w->statusBar()->currentMessage().isEmpty());
    }
    // The filter shows the same titles.
    typeText(filterBox(*w), needle);
    QCOMPARE(column(*titleModel(*w), TitleRecord::Id), found);
}

// A title edited so that it stops matching stays shown and selected while the user types, and
// the typing goes on in the same box; moving away saves it.
void tst_Keyboard::filterKeepsEditedTitle()
{
    ProgramFolder folder;
    folder.writeTitles(key, books());
    auto w = startWithBooks(folder);
    typeText(filterBox(*w), QStringLiteral("capek"));
    clickRow(*w, 1);
    QCOMPARE(panelId(*w), QStringLiteral("00003"));
    QLineEdit *album = lineEdit(w.get(), QStringLiteral("txtAlbum"));
    album->setFocus();
    retype(album, QStringLiteral("Jiný"));
    QCOMPARE(column(*titleModel(*w), TitleRecord::Id), (QStringList{"00001", "00003", "00005"}));
    QCOMPARE(selectedId(*w), QStringLiteral("00003"));
    QCOMPARE(QApplication::focusWidget(), album);
    typeText(album, QStringLiteral(" autor"));
    QCOMPARE(album->text(), QStringLiteral("Jiný autor"));
    QCOMPARE(marker(*w), QStringLiteral("*"));
    clickRow(*w, 2);
    QCOMPARE(selectedId(*w), QStringLiteral("00005"));
    QList<QStringList> expected = books();
    expected[2][TitleRecord::Album] = QStringLiteral("Jiný autor");
    QCOMPARE(folder.titlesFile(key), recordFileBytes(expected));
    QCOMPARE(ui::takeMessages().size(), 0);
}

void tst_Keyboard::categoryFileInAnyCase_data()
{
    QTest::addColumn<QStringList>("files"); // in database/, the books' titles in the first
    QTest::addColumn<bool>("told");         // the other names are told about

    QTest::newRow("upper case") << QStringList{"BOOKS.MKD"} << false;
    QTest::newRow("mixed case") << QStringList{"Books.Mkd"} << false;
#if !defined(Q_OS_WIN) // where file names differ in letter case
    QTest::newRow("both, the exact name first") << QStringList{"books.mkd", "Books.mkd"} << true;
#endif
}

// A folder from Windows: the category file is read and saved under the name it has, and no
// second file comes beside it; with two names, the exact one is used and the user told.
void tst_Keyboard::categoryFileInAnyCase()
{
    QFETCH(QStringList, files);
    QFETCH(bool, told);
    ProgramFolder folder;
    const QByteArray other = recordFileBytes({titleFields("00001", "Jiná kniha")});
    for (const QString &file : files)
        folder.write("database/" + file, file == files.first() ? recordFileBytes(books()) : other);
    auto w = startWithBooks(folder);
    QCOMPARE(titleModel(*w)->rowCount(), 5);
    const QList<ui::Said> said = ui::takeMessages();
    QCOMPARE(said.size(), told ? 1 : 0);
    if (told)
        QVERIFY(said.first().text.contains(files.at(1)));

    QVERIFY(changeField(*w, 0, TitleRecord::Year, QStringLiteral("1936")));
    QList<QStringList> expected = books();
    expected[0][TitleRecord::Year] = QStringLiteral("1936");
    QCOMPARE(folder.read("database/" + files.first()), recordFileBytes(expected));
    for (const QString &file : files.mid(1))
        QCOMPARE(folder.read("database/" + file), other);
    // No file of another letter case came beside them.
    QStringList names;
    for (const QString &name : QDir(folder.path("database")).entryList(QDir::Files)) {
        if (name.compare(QStringLiteral("books.mkd"), Qt::CaseInsensitive) == 0)
            names << name;
    }
    names.sort();
    QStringList sorted = files;
    sorted.sort();
    QCOMPARE(names, sorted);
}

QTEST_MAIN(tst_Keyboard)
#include "tst_keyboard.moc"
