// Undo and redo of every kind of change of titles, through the title menu's items and their
// keys, with the file's bytes checked after each step; and a click after an edit that re-sorts
// the list, which must select the title the pointer was on when the button went down.
#include "main/frmmain.h"
#include "main/titlelistmodel.h"
#include "store/textcodec.h"
#include "support/widgets.h"
#include "ui/filechooser.h"
#include "ui/messages.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QUndoStack>
#include <QtTest>

namespace {

const QString key = QStringLiteral("magazine");

// Five titles whose order by title is their order by ID, the last one lent.
QList<QStringList> titles()
{
    return {
        titleFields("00001", "Amélie", {{TitleRecord::Album, "Jeunet"}}),
        titleFields("00002", "Cesta do hlubin", {{TitleRecord::Year, "1939"}}),
        titleFields("00003", "Dům"), titleFields("00004", "Kolja"),
        titleFields("00005", "Pelíšky",
                    {{TitleRecord::Pujceni, "1.12.2026"}, {TitleRecord::Client, "Nováková Eva"}})};
}

// The main window on the titles, sorted by title (as the file is), shown.
std::unique_ptr<frmMain> startSortedByTitle(const ProgramFolder &folder)
{
    folder.writeTitles(key, titles());
    auto w = startShown(folder, key);
    w->sortByColumn(TitleRecord::Title);
    return w;
}

QLineEdit *box(frmMain &w, const char *name)
{
    return child<QLineEdit>(w, QLatin1String(name));
}

// Alt+Backspace, with the keyboard focus in that widget of the active main window.
void keys(QWidget *where, Qt::KeyboardModifiers modifiers)
{
    where->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(where->window()))
        qFatal("the main window did not become active");
    where->setFocus();
    QTest::keyClick(where, Qt::Key_Backspace, modifiers);
}

} // namespace

class tst_Undo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void everyChangeUndoesToTheBytesBefore_data();
    void everyChangeUndoesToTheBytesBefore();
    void menuNamesTheStep();
    void escTakesBackTheTyping();
    void nothingChangedIsNoStep();
    void historyStaysWithItsCategory();
    void undoOfAFailedSaveStaysUnsaved();
    void undoShowsADeletedTitleTheFilterHides();
    void undoAfterAnotherProgramsChangeAsks_data();
    void undoAfterAnotherProgramsChangeAsks();
    void clickAfterAnEditSelectsTheTitleAimedAt();
};

void tst_Undo::init()
{
    ui::captureMessages(true);
    ui::takeMessages();
}

void tst_Undo::everyChangeUndoesToTheBytesBefore_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("row");
    for (const char *change : {"typing", "paste", "album", "empty", "add", "edit", "delete", "lend",
                               "return", "import"}) {
        QTest::newRow(change) << QString::fromLatin1(change)
                              << (QByteArray(change) == "return" ? 4 : 1);
    }
}

void tst_Undo::everyChangeUndoesToTheBytesBefore()
{
    QFETCH(QString, change);
    QFETCH(int, row);
    ProgramFolder folder;
    auto w = startSortedByTitle(folder);
    const QByteArray before = folder.titlesFile(key);
    clickRow(*w, row);

    if (change == "typing" || change == "paste" || change == "album") {
        QLineEdit *title = box(*w, "txtTitle");
        if (change == "typing") {
            retype(title, QStringLiteral("Zahrada"));
        } else if (change == "paste") {
            QApplication::clipboard()->setText(QStringLiteral("Žlutý pes"));
            title->selectAll();
            QTest::keyClick(title, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::mouseDClick(title, Qt::LeftButton);
        }
        // Saved when the list moves on.
        clickRow(*w, 0);
    } else if (change == "empty") {
        trigger(*w, "mTclean");
    } else if (change == "add") {
        whenModal([](QDialog *d) {
            typeText(lineEdit(d, "txtTitle"), QStringLiteral("Bylo nebylo"));
            QTest::mouseClick(child<QPushButton>(d, "cmdOK"), Qt::LeftButton);
        });
        trigger(*w, "mTadd");
    } else if (change == "edit") {
        whenModal([](QDialog *d) {
            retype(lineEdit(d, "txtTitle"), QStringLiteral("Zahrada"));
            QTest::mouseClick(child<QPushButton>(d, "cmdOK"), Qt::LeftButton);
        });
        trigger(*w, "mTedit");
    } else if (change == "delete") {
        ui::setNextChoices({0});
        trigger(*w, "mTdelete");
    } else if (change == "lend") {
        whenModal([](QDialog *d) {
            retype(lineEdit(d, "txtPujceni"), QStringLiteral("2.12.2026"));
            retype(lineEdit(d, "txtClient"), QStringLiteral("Dvořák Jan"));
            ui::setNextChoices({1}); // not in the register: "Použít jen jméno"
            QTest::mouseClick(child<QPushButton>(d, "cmdOK"), Qt::LeftButton);
            ui::takeMessages();
        });
        trigger(*w, "mTpujceni");
    } else if (change == "return") {
        ui::setNextChoices({0});
        trigger(*w, "mTvraceni");
    } else if (change == "import") {
        folder.write("nove.csv", textcodec::encode(QStringLiteral("Název;Rok\r\nBabička;1940\r\n"
                                                                  "Žert;1969\r\n")));
        FileChooser::setNextAnswer(folder.path("nove.csv"));
        QVERIFY(duringModal(action(*w, "mFimportCsv"), [](QDialog *d) {
            QTest::mouseClick(child<QPushButton>(d, "cmdImport"), Qt::LeftButton);
        }));
    }
    const QByteArray after = folder.titlesFile(key);
    QVERIFY2(after != before, "the change reached the file");
    QVERIFY(!w->hasUnsavedChanges());

    // Undo from the menu, redo by its keys in the list, undo by its keys in a panel box.
    trigger(*w, "mTundo");
    QCOMPARE(folder.titlesFile(key), before);
    QVERIFY(!w->hasUnsavedChanges());
    keys(titleView(*w), Qt::ShiftModifier | Qt::AltModifier);
    QCOMPARE(folder.titlesFile(key), after);
    keys(box(*w, "txtAlbum"), Qt::AltModifier);
    QCOMPARE(folder.titlesFile(key), before);
    QCOMPARE(column(*titleModel(*w), TitleRecord::Title).size(), titles().size());
    // The panel shows the title the step concerned, as it is now.
    if (w->selectedRow() >= 0)
        QCOMPARE(box(*w, "txtTitle")->text(), titleModel(*w)->title(w->selectedRow()).fieldText(1));
    QVERIFY(!action(*w, "mTundo")->isEnabled());
    QVERIFY(action(*w, "mTredo")->isEnabled());
    // Only the question before a delete or a return, or the import's report.
    const bool told = change == "delete" || change == "return" || change == "import";
    QCOMPARE(ui::takeMessages().size(), told ? 1 : 0);
}

void tst_Undo::menuNamesTheStep()
{
    ProgramFolder folder;
    auto w = startSortedByTitle(folder);
    QAction *undo = action(*w, "mTundo");
    QAction *redo = action(*w, "mTredo");
    QCOMPARE(undo->text(), QStringLiteral("&Zpět"));
    QVERIFY(!undo->isEnabled());
    QCOMPARE(undo->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Backspace));
    QCOMPARE(redo->shortcut(), QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_Backspace));

    clickRow(*w, 3);
    trigger(*w, "mTclean");
    QCOMPARE(undo->text(), QStringLiteral("&Zpět: Vyprázdnit „Kolja“"));
    trigger(*w, "mTundo");
    QCOMPARE(undo->text(), QStringLiteral("&Zpět"));
    QCOMPARE(redo->text(), QStringLiteral("Z&novu: Vyprázdnit „Kolja“"));
    // A new change: the step taken back cannot come again.
    clickRow(*w, 0);
    trigger(*w, "mTclean");
    QVERIFY(!redo->isEnabled());
    QCOMPARE(redo->text(), QStringLiteral("Z&novu"));
}

void tst_Undo::escTakesBackTheTyping()
{
    ProgramFolder folder;
    auto w = startSortedByTitle(folder);
    const QByteArray before = folder.titlesFile(key);
    clickRow(*w, 2);
    typeText(box(*w, "txtTitle"), QStringLiteral(" a zahrada"));
    retype(box(*w, "txtAlbum"), QStringLiteral("Čapek"));
    QCOMPARE(marker(*w), QStringLiteral("*"));
    // Typing in two boxes is two steps, and Esc takes back both.
    QCOMPARE(w->history()->count(), 2);
    QTest::keyClick(box(*w, "txtAlbum"), Qt::Key_Escape);
    QCOMPARE(box(*w, "txtTitle")->text(), QStringLiteral("Dům"));
    QCOMPARE(box(*w, "txtAlbum")->text(), QString());
    QCOMPARE(cell(*w, 2, TitleRecord::Title), QStringLiteral("Dům"));
    QCOMPARE(marker(*w), QString());
    clickRow(*w, 0);
    QCOMPARE(folder.titlesFile(key), before);
    // What was taken back can come again.
    QVERIFY(action(*w, "mTredo")->isEnabled());
}

void tst_Undo::nothingChangedIsNoStep()
{
    ProgramFolder folder;
    auto w = startSortedByTitle(folder);
    const QByteArray before = folder.titlesFile(key);
    clickRow(*w, 1);
    // The edit dialog confirmed as it came, and a title copied into the album it already is.
    whenModal(
        [](QDialog *d) { QTest::mouseClick(child<QPushButton>(d, "cmdOK"), Qt::LeftButton); });
    trigger(*w, "mTedit");
    retype(box(*w, "txtAlbum"), QStringLiteral("Cesta do hlubin"));
    clickRow(*w, 0);
    QCOMPARE(w->history()->count(), 1); // the album typed, nothing else
    clickRow(*w, 1);
    QTest::mouseDClick(box(*w, "txtTitle"), Qt::LeftButton);
    QCOMPARE(w->history()->count(), 1);
    QVERIFY(!w->hasUnsavedChanges());
    trigger(*w, "mTundo");
    QCOMPARE(folder.titlesFile(key), before);
}

void tst_Undo::historyStaysWithItsCategory()
{
    ProgramFolder folder;
    auto w = startSortedByTitle(folder);
    const QByteArray before = folder.titlesFile(key);
    clickRow(*w, 1);
    ui::setNextChoices({0});
    trigger(*w, "mTdelete");
    trigger(*w, "mDfilms");
    QVERIFY(!action(*w, "mTundo")->isEnabled());
    trigger(*w, "mDmagazine");
    trigger(*w, "mTundo");
    QCOMPARE(folder.titlesFile(key), before);

    // Another program changes the file: a fresh history.
    trigger(*w, "mTredo");
    trigger(*w, "mDfilms");
    folder.writeTitles(key, titles());
    trigger(*w, "mDmagazine");
    QVERIFY(!action(*w, "mTundo")->isEnabled());
    QCOMPARE(titleModel(*w)->rowCount(), titles().size());
}

void tst_Undo::undoOfAFailedSaveStaysUnsaved()
{
    ProgramFolder folder;
    auto w = startSortedByTitle(folder);
    const QByteArray before = folder.titlesFile(key);
    clickRow(*w, 1);
    trigger(*w, "mTclean");
    const QByteArray emptied = folder.titlesFile(key);
    // The folder goes away (a drive unplugged): the undo is done, but not saved.
    QVERIFY(QFile::rename(folder.path("database"), folder.path("gone")));
    trigger(*w, "mTundo");
    QCOMPARE(ui::takeMessages().size(), 1);
    QCOMPARE(cell(*w, w->selectedRow(), TitleRecord::Title), QStringLiteral("Cesta do hlubin"));
    QVERIFY(w->hasUnsavedChanges());
    QVERIFY(QFile::rename(folder.path("gone"), folder.path("database")));
    QCOMPARE(folder.titlesFile(key), emptied);
    QVERIFY(w->saveChanges());
    QCOMPARE(folder.titlesFile(key), before);
}

void tst_Undo::undoShowsADeletedTitleTheFilterHides()
{
    ProgramFolder folder;
    auto w = startSortedByTitle(folder);
    clickRow(*w, 3);
    ui::setNextChoices({0});
    trigger(*w, "mTdelete"); // Kolja
    lineEdit(w.get(), "txtFilter")->setText(QStringLiteral("dům"));
    QCOMPARE(titleModel(*w)->rowCount(), 1);
    trigger(*w, "mTundo");
    // Back, shown and selected although the filter would hide it: the user sees what came.
    QCOMPARE(titleModel(*w)->rowCount(), 2);
    QCOMPARE(cell(*w, w->selectedRow(), TitleRecord::Title), QStringLiteral("Kolja"));
    QCOMPARE(box(*w, "txtTitle")->text(), QStringLiteral("Kolja"));
    QCOMPARE(statusPanel(*w, 3), QStringLiteral("2 / 5"));
}

void tst_Undo::undoAfterAnotherProgramsChangeAsks_data()
{
    QTest::addColumn<int>("answer"); // overwrite, take theirs, cancel
    QTest::newRow("overwrite") << 0;
    QTest::newRow("theirs") << 1;
    QTest::newRow("cancel") << 2;
}

void tst_Undo::undoAfterAnotherProgramsChangeAsks()
{
    QFETCH(int, answer);
    ProgramFolder folder;
    auto w = startSortedByTitle(folder);
    const QByteArray before = folder.titlesFile(key);
    clickRow(*w, 1);
    trigger(*w, "mTclean");
    // Another program adds a title meanwhile.
    const QByteArray theirs = folder.titlesFile(key) + recordBytes(titleFields("00006", "Žert"));
    folder.write("database/magazine.mkd", theirs);
    ui::setNextChoices({answer});
    trigger(*w, "mTundo");
    QCOMPARE(ui::takeMessages().size(), 1);
    switch (answer) {
    case 0: // the undone list over their file
        QCOMPARE(folder.titlesFile(key), before);
        QVERIFY(!w->hasUnsavedChanges());
        break;
    case 1: // their file, with a history of its own
        QCOMPARE(folder.titlesFile(key), theirs);
        QCOMPARE(titleModel(*w)->rowCount(), 6);
        QVERIFY(!action(*w, "mTundo")->isEnabled());
        QVERIFY(!action(*w, "mTredo")->isEnabled());
        break;
    default: // nothing written; the undone title waits unsaved
        QCOMPARE(folder.titlesFile(key), theirs);
        QVERIFY(w->hasUnsavedChanges());
        QCOMPARE(cell(*w, 1, TitleRecord::Title), QStringLiteral("Cesta do hlubin"));
    }
}

void tst_Undo::clickAfterAnEditSelectsTheTitleAimedAt()
{
    ProgramFolder folder;
    auto w = startSortedByTitle(folder);
    QTreeView *list = titleView(*w);
    clickRow(*w, 0);
    // "Amélie" becomes "Most": it sorts after "Kolja" once saved.
    retype(box(*w, "txtTitle"), QStringLiteral("Most"));
    QCOMPARE(cell(*w, 1, TitleRecord::Title), QStringLiteral("Cesta do hlubin"));

    // Press and release on the row below, where "Cesta do hlubin" is.
    const QRect cesta = list->visualRect(titleModel(*w)->index(1, TitleRecord::Title));
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, cesta.center());
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, cesta.center());
    QCOMPARE(column(*titleModel(*w), TitleRecord::Title),
             (QStringList{"Cesta do hlubin", "Dům", "Kolja", "Most", "Pelíšky"}));
    QCOMPARE(w->selectedRow(), 0);
    QCOMPARE(box(*w, "txtTitle")->text(), QStringLiteral("Cesta do hlubin"));
    // The next keys go into the title aimed at.
    const QString length = cell(*w, 0, TitleRecord::Time);
    const QString mostLength = cell(*w, 3, TitleRecord::Time);
    typeText(box(*w, "txtTime"), QStringLiteral("5"));
    QCOMPARE(cell(*w, 0, TitleRecord::Time), length + QStringLiteral("5"));
    QCOMPARE(cell(*w, 3, TitleRecord::Time), mostLength);

    // A key: Down goes to the title that was below before the save moved anything.
    clickRow(*w, 2); // Kolja
    retype(box(*w, "txtTitle"), QStringLiteral("Adam"));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(box(*w, "txtTitle")->text(), QStringLiteral("Most"));

    // A double click opens the edit dialog on the title aimed at.
    clickRow(*w, 0);
    retype(box(*w, "txtTitle"), QStringLiteral("Zebra"));
    const QRect second = list->visualRect(titleModel(*w)->index(1, TitleRecord::Title));
    QString edited;
    whenModal([&](QDialog *d) { edited = lineEdit(d, "txtTitle")->text(); });
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(edited, QStringLiteral("Cesta do hlubin"));
}

QTEST_MAIN(tst_Undo)
#include "tst_undo.moc"
