/*
 * Drives the main window through its first start, category switching, saving and closing, using a
 * throwaway program folder, and checks what it leaves behind: the tab, the status panels, the
 * menus, the title model and the settings file. Each test builds a ProgramFolder holding settings
 * and record files and starts a window with startMainWindow. It then acts through menu actions,
 * the tab bar or the window's own methods. init turns on message capture, and cleanup fails any
 * test that leaves a captured message untaken, so every expected message must be taken with
 * ui::takeMessages. Each data-driven test pairs a _data function of rows with a body that fetches
 * them.
 */
#include "main/frmmain.h"
#include "main/layout.h"
#include "main/titlelistmodel.h"
#include "store/textcodec.h"
#include "support/widgets.h"
#include "ui/messages.h"
#include "ui/translateform.h"
#include "ui/twips.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTabBar>
#include <QTreeView>
#include <QtTest>

namespace {

// Finds the category tab bar by its object name; the tests read and set its current index to see
// or choose which category is open.
QTabBar *tabs(frmMain &w)
{
    return w.findChild<QTabBar *>(QStringLiteral("tasType"));
}

// Returns true only when all six title commands are enabled; a mixed state warns and counts as
// off.
bool titleMenusEnabled(frmMain &w)
{
    bool all = true, any = false;
    for (const char *name :
         {"mTedit", "mTclean", "mTpujceni", "mTvraceni", "mTprint", "mTexport"}) {
        const bool on = action(w, name)->isEnabled();
        all = all && on;
        any = any || on;
    }
    // all and any differ only in a mixed state, for example two of the six actions on and four
    // off.
    if (all != any)
        qWarning("title menus partly enabled");
    return all;
}

// Three titles, the second lent only by its client, written out of ID order.
QList<QStringList> threeTitles()
{
    // Field 20 holds a two-line description joined by CRLF, field 18 the client of 00001, and
    // field 21 an image path.
    return {titleFields("00003", "Pelíšky", {{20, "Dva řádky\r\npopisu"}}),
            titleFields("00001", "Amélie", {{18, "Jan Novák"}}),
            titleFields("00002", "Čtvrtý", {{21, "/tmp/none.png"}})};
}

} // namespace

class tst_frmMain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Messages go to a capture list instead of dialogs, so the tests read them with
    // ui::takeMessages and answer questions with ui::setNextChoices.
    void init() { ui::captureMessages(true); }
    // A test passes only if it took every message it caused; an unexpected warning fails it here.
    void cleanup() { QCOMPARE(ui::takeMessages().size(), 0); }

    void firstStartWithoutAnything();
    void opensLastCategoryWithMarks();
    void settingsAtStart_data();
    void settingsAtStart();
    void closeWritesSettings_data();
    void closeWritesSettings();
    void switchingByTabAndMenu();
    void rememberedRowAfterSwitch();
    void saveIsByteExact();
    void failedSaveKeepsChanges();
    void damagedFileIsKeptBeforeSave();
    void beyond32767Titles();
    void windowPlaceRemembered_data();
    void windowPlaceRemembered();
    void menusReadRight();
    void alternateRowsNeverLookSelected_data();
    void alternateRowsNeverLookSelected();
};

void tst_frmMain::firstStartWithoutAnything()
{
    // The checks below expect the state of a first start: tab 0, no titles and the database folder
    // inside the program folder.
    ProgramFolder folder(false);
    auto w = startMainWindow(folder);
    QCOMPARE(tabs(*w)->currentIndex(), 0);
    QCOMPARE(titleModel(*w)->rowCount(), 0);
    // Panels 3, 5 and 7 each show 0 when the open category has no titles.
    QCOMPARE(statusPanel(*w, 3), QStringLiteral("0"));
    QCOMPARE(statusPanel(*w, 5), QStringLiteral("0"));
    QCOMPARE(statusPanel(*w, 7), QStringLiteral("0"));
    QCOMPARE(statusPanel(*w, 2), QStringLiteral("Celkem titulů:"));
    QVERIFY(!titleMenusEnabled(*w));
    // With no titles only adding stays on, and the save command is hidden.
    QVERIFY(action(*w, "mTadd")->isEnabled());
    QVERIFY(!action(*w, "mTsave")->isVisible());
    QCOMPARE(w->databaseFolder(), folder.path(QStringLiteral("database")));
    // The model has 22 columns, the last (index 21, headed Potisk) hidden in the view, while the
    // column chooser lists only the 21 others, numbered from 01.
    QCOMPARE(titleModel(*w)->columnCount(), 22);
    QCOMPARE(titleModel(*w)->headerData(21, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Potisk"));
    QVERIFY(titleView(*w)->isColumnHidden(21));

    auto *cols = w->findChild<QComboBox *>(QStringLiteral("cboCols"));
    QCOMPARE(cols->count(), 21);
    QCOMPARE(cols->itemText(0), QStringLiteral("01 ID"));
    QCOMPARE(cols->itemText(20), QStringLiteral("21 Popis"));

    // Closing writes the settings: WindowState 0 for a window that is not maximised, and magazine
    // as the key of the category open at start.
    w->close();
    QCOMPARE(folder.setting("Application", "WindowState"), QStringLiteral("0"));
    // Written with the system's separators, as the old program wrote it.
    QCOMPARE(folder.setting("Application", "CPath"),
             QDir::toNativeSeparators(folder.path(QStringLiteral("database"))));
    QCOMPARE(folder.setting("Application", "loadTitle"), QStringLiteral("magazine"));
}

void tst_frmMain::opensLastCategoryWithMarks()
{
    ProgramFolder folder;
    // The settings name music as the last category, so the start opens its three titles.
    folder.writeTitles(QStringLiteral("music"), threeTitles());
    folder.write(QStringLiteral("vtkmedia.ini"), "[Application]\r\nloadTitle=music\r\n");
    auto w = startMainWindow(folder);
    TitleListModel *m = titleModel(*w);

    // Tab 4 is the music category, as the switching test also expects when it uses mDmusic.
    QCOMPARE(tabs(*w)->currentIndex(), 4);
    QCOMPARE(m->rowCount(), 3);
    // Panel 3 counts titles and panel 5 lent ones; only 00001 has a client.
    QCOMPARE(statusPanel(*w, 3), QStringLiteral("3"));
    QCOMPARE(statusPanel(*w, 5), QStringLiteral("1"));
    // Nothing is selected after a plain start, yet the title commands are on because the list has
    // titles.
    QCOMPARE(w->selectedRow(), -1);
    QVERIFY(titleMenusEnabled(*w));

    // Sorted by ID; colours by load order: 00003 was read 1st, 00001 2nd, 00002 3rd.
    QCOMPARE(m->index(0, 0).data().toString(), QStringLiteral("00001"));
    QCOMPARE(m->index(2, 0).data().toString(), QStringLiteral("00003"));
    const QColor black(Qt::black);
    QCOMPARE(m->index(1, 1).data(Qt::ForegroundRole).value<QColor>(), black);  // 00002, read 3rd
    QCOMPARE(m->index(2, 16).data(Qt::ForegroundRole).value<QColor>(), black); // 00003, read 1st
    // Column 17 has no foreground role at all, so the load-order colour reaches column 16 but not
    // 17.
    QVERIFY(!m->index(2, 17).data(Qt::ForegroundRole).isValid());

    // 00001 is lent: bold and red in its first 21 columns, the lent icon.
    const QModelIndex lent = m->index(0, 0);
    // Being lent overrides the load-order colour with pure red and bold in columns 0 to 20; column
    // 21, the hidden image column, gets no font.
    for (int c = 0; c <= 20; ++c) {
        QCOMPARE(m->index(0, c).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
        QVERIFY(m->index(0, c).data(Qt::FontRole).value<QFont>().bold());
    }
    QVERIFY(!m->index(0, 21).data(Qt::FontRole).isValid());
    QVERIFY(lent.data(Qt::DecorationRole).isValid());
    // Compares icon cache keys: the lent row's icon differs from the other two, which share one
    // icon.
    const auto iconKey = [&](int row) {
        return m->index(row, 0).data(Qt::DecorationRole).value<QIcon>().cacheKey();
    };
    QVERIFY(iconKey(0) != iconKey(1));
    QCOMPARE(iconKey(1), iconKey(2));
    // A two-line description keeps its lines in the record and shows on one line.
    QCOMPARE(m->title(2).fieldText(20), QStringLiteral("Dva řádky\r\npopisu"));
    QCOMPARE(m->index(2, 20).data().toString(), QStringLiteral("Dva řádky popisu"));
}

void tst_frmMain::settingsAtStart_data()
{
    // Each row gives the settings file's bytes, the tab expected at start and whether the window
    // opens maximised.
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("maximized");

    // WindowState 2 maximises, and loadTitle films opens tab 2.
    QTest::newRow("maximised, films")
        << QByteArray("[Application]\r\nWindowState=2\r\nloadTitle=films\r\n") << 2 << true;
    // A non-numeric state is ignored and leaves the window unmaximised, while the key other opens
    // tab 9.
    QTest::newRow("state abc") << QByteArray(
        "[Application]\r\nWindowState=abc\r\nloadTitle=other\r\n")
                               << 9 << false;
    // Values match case-sensitively: Films is unknown and falls back to tab 0, as do an empty
    // value and a file that is no INI at all.
    QTest::newRow("key in other case")
        << QByteArray("[Application]\r\nloadTitle=Films\r\n") << 0 << false;
    QTest::newRow("empty key") << QByteArray("[Application]\r\nloadTitle=\r\n") << 0 << false;
    QTest::newRow("junk file") << QByteArray("\x01\x02garbage\r\n[[x]]\r\n=\r\n") << 0 << false;
    // Section and key names, unlike the value, match without regard to case; foto opens tab 3.
    QTest::newRow("photo key") << QByteArray("[application]\r\nLOADTITLE=foto\r\n") << 3 << false;
}

void tst_frmMain::settingsAtStart()
{
    QFETCH(QByteArray, ini);
    QFETCH(int, tab);
    QFETCH(bool, maximized);
    ProgramFolder folder;
    folder.write(QStringLiteral("vtkmedia.ini"), ini);
    auto w = startMainWindow(folder);
    QCOMPARE(tabs(*w)->currentIndex(), tab);
    QCOMPARE(w->windowState().testFlag(Qt::WindowMaximized), maximized);
}

void tst_frmMain::closeWritesSettings_data()
{
    QTest::addColumn<bool>("nativeForm"); // the folder as the old program wrote it ("C:\...")
    QTest::newRow("the system's separators") << true;
    QTest::newRow("slashes") << false;
}

void tst_frmMain::closeWritesSettings()
{
    QFETCH(bool, nativeForm);
    ProgramFolder folder;
    // The folder name holds a space and a non-ASCII letter, so CPath must survive textcodec
    // encoding on the way in and the way out.
    const QString custom = folder.path(QStringLiteral("jiná složka ž"));
    QVERIFY(QDir().mkpath(custom));
    // Either form of the remembered path must open the same folder.
    const QString remembered = nativeForm ? QDir::toNativeSeparators(custom) : custom;
    // A comment line before the section and an unknown key after CPath let the test check that
    // writing the settings keeps them.
    folder.write(QStringLiteral("vtkmedia.ini"),
                 "; user's note\r\n[Application]\r\nCPath=" + textcodec::encode(remembered)
                     + "\r\nOther=kept\r\n");
    {
        // The window lives only in this scope, so it is destroyed before the settings file is
        // read.
        auto w = startMainWindow(folder);
        QCOMPARE(w->databaseFolder(), custom);
        // Tab 5 is games; closing must store that key together with WindowState 2.
        tabs(*w)->setCurrentIndex(5);
        w->setWindowState(Qt::WindowMaximized);
        w->close();
    }
    QCOMPARE(folder.setting("Application", "loadTitle"), QStringLiteral("games"));
    QCOMPARE(folder.setting("Application", "WindowState"), QStringLiteral("2"));
    // Whatever form was read, the path is written back with the system's separators.
    QCOMPARE(folder.setting("Application", "CPath"), QDir::toNativeSeparators(custom));
    QCOMPARE(folder.setting("Application", "Other"), QStringLiteral("kept"));
    QVERIFY(folder.read(QStringLiteral("vtkmedia.ini")).startsWith("; user's note\r\n"));

    // A second start reads what the first wrote, so the tab and the maximised state come back.
    auto again = startMainWindow(folder);
    QCOMPARE(tabs(*again)->currentIndex(), 5);
    QVERIFY(again->windowState().testFlag(Qt::WindowMaximized));
}

void tst_frmMain::switchingByTabAndMenu()
{
    ProgramFolder folder;
    folder.writeTitles(QStringLiteral("music"), threeTitles());
    folder.writeTitles(QStringLiteral("games"), {titleFields("00001", "Tetris")});
    auto w = startMainWindow(folder);
    // There is no settings file, so the start opens the default category, which here has no file
    // and no titles.
    QCOMPARE(titleModel(*w)->rowCount(), 0);

    trigger(*w, "mDmusic");
    QCOMPARE(tabs(*w)->currentIndex(), 4);
    QCOMPARE(w->currentKey(), QStringLiteral("music"));
    QCOMPARE(statusPanel(*w, 3), QStringLiteral("3"));
    QCOMPARE(statusPanel(*w, 5), QStringLiteral("1"));

    // Choosing the tab alone loads games, just as the menu does.
    tabs(*w)->setCurrentIndex(5);
    QCOMPARE(titleModel(*w)->rowCount(), 1);
    QCOMPARE(titleModel(*w)->title(0).fieldText(1), QStringLiteral("Tetris"));
    // The game has no client, so the lent panel drops back to 0.
    QCOMPARE(statusPanel(*w, 5), QStringLiteral("0"));
    QVERIFY(titleMenusEnabled(*w));

    // The database menu marks the open category, however it was chosen.
    const auto marked = [&] {
        QStringList names;
        for (QAction *a : child<QMenu>(*w, QStringLiteral("mDatabase"))->actions()) {
            if (a->isChecked())
                names << a->objectName();
        }
        return names;
    };
    QCOMPARE(marked(), QStringList{"mDgames"});
    trigger(*w, "mDphoto"); // the photo category's key is "foto"
    QCOMPARE(marked(), QStringList{"mDphoto"});
    QCOMPARE(w->currentKey(), QStringLiteral("foto"));
    // An empty category turns the title commands off but leaves adding on, and opening it creates
    // no file.
    QCOMPARE(titleModel(*w)->rowCount(), 0);
    QVERIFY(!titleMenusEnabled(*w));
    QVERIFY(action(*w, "mTadd")->isEnabled());
    QVERIFY(!folder.exists(QStringLiteral("database/foto.mkd")));
}

void tst_frmMain::rememberedRowAfterSwitch()
{
    ProgramFolder folder;
    folder.writeTitles(QStringLiteral("music"), threeTitles());
    // Seven films with IDs 00001 to 00007, zero-padded to five digits by arg.
    QList<QStringList> films;
    for (int i = 1; i <= 7; ++i)
        films << titleFields(QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')),
                             QStringLiteral("Film %1").arg(i));
    folder.writeTitles(QStringLiteral("films"), films);
    auto w = startMainWindow(folder);

    // The remembered row counts from 1: a value of 2 selects row index 1, and panel 7 shows 2.
    w->setRememberedRow(2);
    trigger(*w, "mDmusic");
    QCOMPARE(w->selectedRow(), 1);
    QCOMPARE(statusPanel(*w, 7), QStringLiteral("2"));

    // Row 5 exists among the seven films and is selected as index 4, but music has three rows, so
    // switching back selects nothing while panel 7 keeps showing 5.
    w->setRememberedRow(5);
    trigger(*w, "mDmusic");
    trigger(*w, "mDfilms");
    QCOMPARE(w->selectedRow(), 4);
    trigger(*w, "mDmusic");
    QCOMPARE(w->selectedRow(), -1);
    QCOMPARE(statusPanel(*w, 7), QStringLiteral("5"));
    QVERIFY(titleMenusEnabled(*w));
}

void tst_frmMain::saveIsByteExact()
{
    ProgramFolder folder;
    // Reorders the three titles into ID order (00001, 00002, 00003), so the file written first
    // already matches what a save produces.
    const QList<QStringList> sorted = {threeTitles().at(1), threeTitles().at(2),
                                       threeTitles().at(0)};
    folder.writeTitles(QStringLiteral("magazine"), sorted);
    const QByteArray before = folder.titlesFile(QStringLiteral("magazine"));
    auto w = startMainWindow(folder);
    // Saving an unchanged category that is already in ID order must reproduce the file byte for
    // byte.
    QVERIFY(w->saveDatabase(QStringLiteral("magazine")));
    QCOMPARE(folder.titlesFile(QStringLiteral("magazine")), before);
    QCOMPARE(titleModel(*w)->rowCount(), 3);

    // The file follows the display order: written out of ID order, saved in it.
    folder.writeTitles(QStringLiteral("magazine"), threeTitles());
    // Switching away and back rereads the rewritten file, which is out of ID order.
    trigger(*w, "mDfilms");
    trigger(*w, "mDmagazine");
    QVERIFY(w->saveDatabase(QStringLiteral("magazine")));
    QCOMPARE(folder.titlesFile(QStringLiteral("magazine")), before);
}

void tst_frmMain::failedSaveKeepsChanges()
{
    ProgramFolder folder;
    folder.writeTitles(QStringLiteral("magazine"), threeTitles());
    auto w = startMainWindow(folder);
    // The database folder goes away (a drive unplugged).
    QVERIFY(QFile::rename(folder.path(QStringLiteral("database")),
                          folder.path(QStringLiteral("gone"))));

    // changeField reports false when the save fails, and exactly one warning names the file.
    QVERIFY(!changeField(*w, 0, 1, QStringLiteral("Změněno")));
    const QList<ui::Said> said = ui::takeMessages();
    QCOMPARE(said.size(), 1);
    QCOMPARE(said.first().icon, ui::Icon::Warning);
    QVERIFY(said.first().text.contains(QStringLiteral("magazine.mkd")));
    // The edit stays in the model though it reached no file.
    QCOMPARE(titleModel(*w)->title(0).fieldText(1), QStringLiteral("Změněno"));

    QVERIFY(w->hasUnsavedChanges());
    QVERIFY(QFile::rename(folder.path(QStringLiteral("gone")),
                          folder.path(QStringLiteral("database"))));
    // Once the folder is back, saveChanges writes the kept edit and clears the unsaved flag.
    QVERIFY(w->saveChanges());
    QVERIFY(!w->hasUnsavedChanges());
    QCOMPARE(titleModel(*w)->title(0).fieldText(1), QStringLiteral("Změněno"));
}

void tst_frmMain::damagedFileIsKeptBeforeSave()
{
    ProgramFolder folder;
    QByteArray damaged = recordFileBytes(threeTitles());
    // Cutting 30 bytes off the end damages the file, and the start loads two of the three titles.
    damaged.chop(30);
    folder.write(QStringLiteral("database/magazine.mkd"), damaged);

    auto w = startMainWindow(folder);
    QCOMPARE(titleModel(*w)->rowCount(), 2);
    QCOMPARE(statusPanel(*w, 3), QStringLiteral("2"));
    // One message names the file and the number of titles read.
    const QList<ui::Said> said = ui::takeMessages();
    QCOMPARE(said.size(), 1);
    QVERIFY(said.first().text.contains(QStringLiteral("magazine.mkd")));
    QVERIFY(said.first().text.contains(QStringLiteral("2")));

    // The first save copies the damaged bytes to magazine.mkd.bak before writing the titles it
    // could read.
    QVERIFY(w->saveDatabase(QStringLiteral("magazine")));
    QCOMPARE(folder.read(QStringLiteral("database/magazine.mkd.bak")), damaged);
    QCOMPARE(titleModel(*w)->rowCount(), 2);
    // Saved whole now: the next save leaves the copy alone.
    QVERIFY(changeField(*w, 0, 1, QStringLiteral("Nový")));
    QCOMPARE(folder.read(QStringLiteral("database/magazine.mkd.bak")), damaged);
}

void tst_frmMain::beyond32767Titles()
{
    ProgramFolder folder;
    QList<QStringList> many;
    // 33000 is above 32767, the largest signed 16-bit value, so the test fails wherever a title
    // count or row number wraps at 16 bits.
    const int count = 33000;
    // The titles are written in descending ID order; only the first written, 33000, gets a client,
    // so exactly one title is lent.
    for (int i = count; i >= 1; --i)
        many << titleFields(QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')),
                            QStringLiteral("T"),
                            {{18, i == count ? QStringLiteral("x") : QString()}});
    folder.writeTitles(QStringLiteral("books"), many);
    auto w = startMainWindow(folder);
    // The remembered row 33000 counts from 1 and selects index 32999, the last row after sorting,
    // which holds ID 33000.
    w->setRememberedRow(count);
    trigger(*w, "mDbooks");
    QCOMPARE(statusPanel(*w, 3), QStringLiteral("33000"));
    QCOMPARE(statusPanel(*w, 5), QStringLiteral("1"));
    QCOMPARE(w->selectedRow(), count - 1);
    QCOMPARE(titleModel(*w)->title(count - 1).fieldText(0), QStringLiteral("33000"));
}

void tst_frmMain::windowPlaceRemembered_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("firstStart");
    // An empty addition gives no window keys, which is the first-start case; unreadable values are
    // expected to fall back to it too.
    QTest::newRow("first start") << QByteArray() << true;
    // The values are in twips; 900, 600, 6000 and 4500 must come back as exactly their pixel
    // conversion.
    QTest::newRow("kept place") << QByteArray("WindowLeft=900\r\nWindowTop=600\r\nWindowWidth="
                                              "6000\r\nWindowHeight=4500\r\n")
                                << false;
    // A place far off every screen must still open inside the available area.
    QTest::newRow("off every screen") << QByteArray("WindowLeft=-90000\r\nWindowTop=90000\r\n"
                                                    "WindowWidth=9000\r\nWindowHeight=6000\r\n")
                                      << false;
    QTest::newRow("unreadable") << QByteArray("WindowLeft=x\r\nWindowTop=1\r\nWindowWidth=1\r\n"
                                              "WindowHeight=1\r\n")
                                << true;
}

// The window opens on a screen: at the first start as large as the detail panel needs, as far
// as the screen allows; afterwards where and as large as it was left, kept beside WindowState.
void tst_frmMain::windowPlaceRemembered()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, firstStart);
    ProgramFolder folder;
    // The rows hold only window keys, so the section header is put in front of them.
    folder.write(QStringLiteral("vtkmedia.ini"), "[Application]\r\n" + ini);
    // availableGeometry leaves out areas such as taskbars; every placement must fit inside it.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QRect placed;
    {
        auto w = startMainWindow(folder);
        placed = w->geometry();
        QVERIFY2(screen.contains(w->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                .arg(placed.x())
                                                                .arg(placed.y())
                                                                .arg(placed.width())
                                                                .arg(placed.height())));
        if (firstStart) {
            // The first size comes in twips from the layout and is converted to pixels for
            // comparison.
            const QSize wanted(twips::toPixels(mainlayout::firstWindowSize().width()),
                               twips::toPixels(mainlayout::firstWindowSize().height()));
            // As wide as the panel needs, or the screen less the window's frame.
            QVERIFY(placed.width() <= wanted.width());
            // For example, with a wanted width of 1000 and a screen 900 wide, the window must be
            // at least min(1000, 860) = 860 and at most 1000 pixels wide.
            QVERIFY(placed.width() >= std::min(wanted.width(), screen.width() - 40));
        } else if (ini.startsWith("WindowLeft=900")) {
            QCOMPARE(placed, twips::toPixels(900, 600, 6000, 4500));
        }
        // Moves and shrinks the window by small amounts, so the saved values differ from those
        // read at start.
        w->move(placed.topLeft() + QPoint(3, 2));
        w->resize(placed.size() - QSize(10, 20));
        placed = w->geometry();
        w->close();
    }
    // Every saved key must be nonzero except WindowTop, which may be 0 when the window sits at the
    // top edge.
    for (const char *key : {"WindowLeft", "WindowTop", "WindowWidth", "WindowHeight"})
        QVERIFY(folder.setting("Application", key).toInt() != 0 || QByteArray(key) == "WindowTop");
    QCOMPARE(folder.setting("Application", "WindowState"), QStringLiteral("0"));
    auto again = startMainWindow(folder);
    // Back within the rounding of pixels to twips and back.
    QVERIFY(qAbs(again->geometry().left() - placed.left()) <= 1);
    QVERIFY(qAbs(again->geometry().top() - placed.top()) <= 1);
    QVERIFY(qAbs(again->geometry().width() - placed.width()) <= 1);
    QVERIFY(qAbs(again->geometry().height() - placed.height()) <= 1);
}

// Separators are lines, also after the language file gave them their "-"; new items read their
// own texts.
void tst_frmMain::menusReadRight()
{
    ProgramFolder folder;
    folder.useLanguage(QStringLiteral("cestina"));
    auto w = startMainWindow(folder);
    // Each listed separator must stay a separator with empty text.
    for (const char *name : {"mFsep0", "mTsep0", "mTsep1", "mTsep2", "mHsep0"}) {
        QVERIFY2(action(*w, name)->isSeparator(), name);
        QCOMPARE(action(*w, name)->text(), QString());
    }
    QCOMPARE(action(*w, "mTdelete")->text(), QStringLiteral("&Smazat..."));
    // Delete uses the platform's standard Delete sequence, while the filter uses Ctrl+F.
    QCOMPARE(action(*w, "mTdelete")->shortcut(), QKeySequence(QKeySequence::Delete));
    QCOMPARE(action(*w, "mTclients")->text(), QStringLiteral("&Klienti..."));
    QCOMPARE(action(*w, "mDfilter")->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
    QCOMPARE(child<QLabel>(*w, QStringLiteral("lblFilter"))->text(), QStringLiteral("Filtr:"));

    // A second folder using the English file checks the same items in that language.
    ProgramFolder english;
    english.useLanguage(QStringLiteral("english"));
    auto en = startMainWindow(english);
    QCOMPARE(action(*en, "mTdelete")->text(), QStringLiteral("&Delete..."));
    QCOMPARE(action(*en, "mDfilter")->text(), QStringLiteral("&Filter the list"));
    QVERIFY(action(*en, "mTsep1")->isSeparator());
}

void tst_frmMain::alternateRowsNeverLookSelected_data()
{
    // Each row gives a selection colour and a list background; the last row is a dark list.
    QTest::addColumn<QColor>("highlight");
    QTest::addColumn<QColor>("base");
    QTest::newRow("blue selection") << QColor(48, 140, 198) << QColor(Qt::white);
    QTest::newRow("dark blue selection") << QColor(0, 0, 128) << QColor(Qt::white);
    QTest::newRow("orange selection") << QColor(233, 84, 32) << QColor(Qt::white);
    QTest::newRow("grey selection") << QColor(128, 128, 128) << QColor(Qt::white);
    QTest::newRow("dark list") << QColor(61, 174, 233) << QColor(35, 38, 41);
}

// Every second title's text is a dark greyish colour (light on a dark list) that is neither
// the selection's colour nor near its hue.
void tst_frmMain::alternateRowsNeverLookSelected()
{
    QFETCH(QColor, highlight);
    QFETCH(QColor, base);
    QPalette palette = QApplication::palette();
    const QPalette saved = palette;
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::Base, base);
    // The palette is changed before the window starts and restored right after, so the colour read
    // later must have been chosen at start.
    QApplication::setPalette(palette);
    ProgramFolder folder;
    folder.writeTitles(QStringLiteral("magazine"),
                       {titleFields("00001", "Sudý"), titleFields("00002", "Lichý")});
    auto w = startMainWindow(folder);
    QApplication::setPalette(saved);

    // Row 1 is the second title read, which gets the alternate colour; it is converted to HSL for
    // the checks below.
    const QColor text =
        titleModel(*w)->index(1, 1).data(Qt::ForegroundRole).value<QColor>().toHsl();
    QVERIFY(text.isValid());
    // A saturation of at most 64 out of 255 keeps the colour greyish, and a lightness at least 100
    // away from the background keeps it readable.
    QVERIFY(text.hslSaturation() <= 64);
    QVERIFY(qAbs(text.lightness() - base.lightness()) >= 100);
    const QColor h = highlight.toHsl();
    // Hue is compared only for a clearly coloured selection; the grey row has saturation 0 and
    // skips this check.
    if (h.hslSaturation() >= 40) {
        // Distance on the hue circle: hues 350 and 20 are 330 apart, min(330, 30) is 30, and that
        // fails the limit of 90.
        const int apart = qAbs(text.hslHue() - h.hslHue()) % 360;
        QVERIFY(std::min(apart, 360 - apart) >= 90);
    }
    QVERIFY(text != highlight);
    // The first title keeps plain black.
    QCOMPARE(titleModel(*w)->index(0, 1).data(Qt::ForegroundRole).value<QColor>(),
             QColor(Qt::black));
}

QTEST_MAIN(tst_frmMain)
#include "tst_frmmain.moc"
