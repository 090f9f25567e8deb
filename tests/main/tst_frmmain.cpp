#include "main/frmmain.h"
#include "main/titlelistmodel.h"
#include "store/textcodec.h"
#include "support/widgets.h"
#include "ui/messages.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QLabel>
#include <QTabBar>
#include <QTreeView>
#include <QtTest>

namespace {

QTabBar *tabs(frmMain &w)
{
    return w.findChild<QTabBar *>(QStringLiteral("tasType"));
}

bool titleMenusEnabled(frmMain &w)
{
    bool all = true, any = false;
    for (const char *name :
         {"mTedit", "mTclean", "mTpujceni", "mTvraceni", "mTprint", "mTexport"}) {
        const bool on = action(w, name)->isEnabled();
        all = all && on;
        any = any || on;
    }
    if (all != any)
        qWarning("title menus partly enabled");
    return all;
}

// Three titles, the second lent only by its client, written out of ID order.
QList<QStringList> threeTitles()
{
    return {titleFields("00003", "Pelíšky", {{20, "Dva řádky\r\npopisu"}}),
            titleFields("00001", "Amélie", {{18, "Jan Novák"}}),
            titleFields("00002", "Čtvrtý", {{21, "/tmp/none.png"}})};
}

} // namespace

class tst_frmMain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { ui::captureMessages(true); }
    void cleanup() { QCOMPARE(ui::takeMessages().size(), 0); }

    void firstStartWithoutAnything();
    void opensLastCategoryWithMarks();
    void settingsAtStart_data();
    void settingsAtStart();
    void closeWritesSettings();
    void switchingByTabAndMenu();
    void rememberedRowAfterSwitch();
    void saveIsByteExact();
    void failedSaveKeepsChanges();
    void damagedFileIsKeptBeforeSave();
    void beyond32767Titles();
};

void tst_frmMain::firstStartWithoutAnything()
{
    ProgramFolder folder(false);
    auto w = startMainWindow(folder);
    QCOMPARE(tabs(*w)->currentIndex(), 0);
    QCOMPARE(w->titleModel()->rowCount(), 0);
    QCOMPARE(statusPanel(*w, 3), QStringLiteral("0"));
    QCOMPARE(statusPanel(*w, 5), QStringLiteral("0"));
    QCOMPARE(statusPanel(*w, 7), QStringLiteral("0"));
    QCOMPARE(statusPanel(*w, 2), QStringLiteral("Celkem titulů:"));
    QVERIFY(!titleMenusEnabled(*w));
    QVERIFY(action(*w, "mTadd")->isEnabled());
    QVERIFY(!action(*w, "mTsave")->isVisible());
    QCOMPARE(w->databaseFolder(), folder.path(QStringLiteral("database")));
    QCOMPARE(w->titleModel()->columnCount(), 22);
    QCOMPARE(w->titleModel()->headerData(21, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Potisk"));
    QVERIFY(w->titleView()->isColumnHidden(21));

    auto *cols = w->findChild<QComboBox *>(QStringLiteral("cboCols"));
    QCOMPARE(cols->count(), 21);
    QCOMPARE(cols->itemText(0), QStringLiteral("01 ID"));
    QCOMPARE(cols->itemText(20), QStringLiteral("21 Popis"));

    w->close();
    QCOMPARE(folder.setting("Application", "WindowState"), QStringLiteral("0"));
    QCOMPARE(folder.setting("Application", "CPath"), folder.path(QStringLiteral("database")));
    QCOMPARE(folder.setting("Application", "loadTitle"), QStringLiteral("magazine"));
}

void tst_frmMain::opensLastCategoryWithMarks()
{
    ProgramFolder folder;
    folder.writeTitles(QStringLiteral("music"), threeTitles());
    folder.write(QStringLiteral("vtkmedia.ini"), "[Application]\r\nloadTitle=music\r\n");
    auto w = startMainWindow(folder);
    TitleListModel *m = w->titleModel();

    QCOMPARE(tabs(*w)->currentIndex(), 4);
    QCOMPARE(m->rowCount(), 3);
    QCOMPARE(statusPanel(*w, 3), QStringLiteral("3"));
    QCOMPARE(statusPanel(*w, 5), QStringLiteral("1"));
    QCOMPARE(w->selectedRow(), -1);
    QVERIFY(titleMenusEnabled(*w));

    // Sorted by ID; colours by load order: 00003 was read 1st, 00001 2nd, 00002 3rd.
    QCOMPARE(m->index(0, 0).data().toString(), QStringLiteral("00001"));
    QCOMPARE(m->index(2, 0).data().toString(), QStringLiteral("00003"));
    const QColor black(Qt::black);
    QCOMPARE(m->index(1, 1).data(Qt::ForegroundRole).value<QColor>(), black);  // 00002, read 3rd
    QCOMPARE(m->index(2, 16).data(Qt::ForegroundRole).value<QColor>(), black); // 00003, read 1st
    QVERIFY(!m->index(2, 17).data(Qt::ForegroundRole).isValid());

    // 00001 is lent: bold and red in its first 21 columns, the lent icon.
    const QModelIndex lent = m->index(0, 0);
    for (int c = 0; c <= 20; ++c) {
        QCOMPARE(m->index(0, c).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
        QVERIFY(m->index(0, c).data(Qt::FontRole).value<QFont>().bold());
    }
    QVERIFY(!m->index(0, 21).data(Qt::FontRole).isValid());
    QVERIFY(lent.data(Qt::DecorationRole).isValid());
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
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("maximized");

    QTest::newRow("maximised, films")
        << QByteArray("[Application]\r\nWindowState=2\r\nloadTitle=films\r\n") << 2 << true;
    QTest::newRow("state abc") << QByteArray(
        "[Application]\r\nWindowState=abc\r\nloadTitle=other\r\n")
                               << 9 << false;
    QTest::newRow("key in other case")
        << QByteArray("[Application]\r\nloadTitle=Films\r\n") << 0 << false;
    QTest::newRow("empty key") << QByteArray("[Application]\r\nloadTitle=\r\n") << 0 << false;
    QTest::newRow("junk file") << QByteArray("\x01\x02garbage\r\n[[x]]\r\n=\r\n") << 0 << false;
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

void tst_frmMain::closeWritesSettings()
{
    ProgramFolder folder;
    const QString custom = folder.path(QStringLiteral("jiná složka ž"));
    QVERIFY(QDir().mkpath(custom));
    folder.write(QStringLiteral("vtkmedia.ini"),
                 "; user's note\r\n[Application]\r\nCPath=" + textcodec::encode(custom)
                     + "\r\nOther=kept\r\n");
    {
        auto w = startMainWindow(folder);
        QCOMPARE(w->databaseFolder(), custom);
        tabs(*w)->setCurrentIndex(5);
        w->setWindowState(Qt::WindowMaximized);
        w->close();
    }
    QCOMPARE(folder.setting("Application", "loadTitle"), QStringLiteral("games"));
    QCOMPARE(folder.setting("Application", "WindowState"), QStringLiteral("2"));
    QCOMPARE(folder.setting("Application", "CPath"), custom);
    QCOMPARE(folder.setting("Application", "Other"), QStringLiteral("kept"));
    QVERIFY(folder.read(QStringLiteral("vtkmedia.ini")).startsWith("; user's note\r\n"));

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
    QCOMPARE(w->titleModel()->rowCount(), 0);

    trigger(*w, "mDmusic");
    QCOMPARE(tabs(*w)->currentIndex(), 4);
    QCOMPARE(w->currentKey(), QStringLiteral("music"));
    QCOMPARE(statusPanel(*w, 3), QStringLiteral("3"));
    QCOMPARE(statusPanel(*w, 5), QStringLiteral("1"));

    tabs(*w)->setCurrentIndex(5);
    QCOMPARE(w->titleModel()->rowCount(), 1);
    QCOMPARE(w->titleModel()->title(0).fieldText(1), QStringLiteral("Tetris"));
    QCOMPARE(statusPanel(*w, 5), QStringLiteral("0"));
    QVERIFY(titleMenusEnabled(*w));

    trigger(*w, "mDphoto"); // the photo category's key is "foto"
    QCOMPARE(w->currentKey(), QStringLiteral("foto"));
    QCOMPARE(w->titleModel()->rowCount(), 0);
    QVERIFY(!titleMenusEnabled(*w));
    QVERIFY(action(*w, "mTadd")->isEnabled());
    QVERIFY(!folder.exists(QStringLiteral("database/foto.mkd")));
}

void tst_frmMain::rememberedRowAfterSwitch()
{
    ProgramFolder folder;
    folder.writeTitles(QStringLiteral("music"), threeTitles());
    QList<QStringList> films;
    for (int i = 1; i <= 7; ++i)
        films << titleFields(QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')),
                             QStringLiteral("Film %1").arg(i));
    folder.writeTitles(QStringLiteral("films"), films);
    auto w = startMainWindow(folder);

    w->setRememberedRow(2);
    trigger(*w, "mDmusic");
    QCOMPARE(w->selectedRow(), 1);
    QCOMPARE(statusPanel(*w, 7), QStringLiteral("2"));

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
    const QList<QStringList> sorted = {threeTitles().at(1), threeTitles().at(2),
                                       threeTitles().at(0)};
    folder.writeTitles(QStringLiteral("magazine"), sorted);
    const QByteArray before = folder.titlesFile(QStringLiteral("magazine"));
    auto w = startMainWindow(folder);
    QVERIFY(w->saveAndReload());
    QCOMPARE(folder.titlesFile(QStringLiteral("magazine")), before);
    QCOMPARE(w->titleModel()->rowCount(), 3);

    // The file follows the display order: written out of ID order, saved in it.
    folder.writeTitles(QStringLiteral("magazine"), threeTitles());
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
    w->titleModel()->setField(0, 1, QStringLiteral("Změněno"));
    // The database folder goes away (a drive unplugged).
    QVERIFY(QFile::rename(folder.path(QStringLiteral("database")),
                          folder.path(QStringLiteral("gone"))));

    QVERIFY(!w->saveAndReload());
    const QList<ui::Said> said = ui::takeMessages();
    QCOMPARE(said.size(), 1);
    QCOMPARE(said.first().icon, ui::Icon::Warning);
    QVERIFY(said.first().text.contains(QStringLiteral("magazine.mkd")));
    QCOMPARE(w->titleModel()->title(0).fieldText(1), QStringLiteral("Změněno"));

    QVERIFY(w->hasUnsavedChanges());
    QVERIFY(QFile::rename(folder.path(QStringLiteral("gone")),
                          folder.path(QStringLiteral("database"))));
    QVERIFY(w->saveAndReload());
    QVERIFY(!w->hasUnsavedChanges());
    QCOMPARE(w->titleModel()->title(0).fieldText(1), QStringLiteral("Změněno"));
}

void tst_frmMain::damagedFileIsKeptBeforeSave()
{
    ProgramFolder folder;
    QByteArray damaged = recordFileBytes(threeTitles());
    damaged.chop(30);
    folder.write(QStringLiteral("database/magazine.mkd"), damaged);

    auto w = startMainWindow(folder);
    QCOMPARE(w->titleModel()->rowCount(), 2);
    QCOMPARE(statusPanel(*w, 3), QStringLiteral("2"));
    const QList<ui::Said> said = ui::takeMessages();
    QCOMPARE(said.size(), 1);
    QVERIFY(said.first().text.contains(QStringLiteral("magazine.mkd")));
    QVERIFY(said.first().text.contains(QStringLiteral("2")));

    QVERIFY(w->saveAndReload());
    QCOMPARE(folder.read(QStringLiteral("database/magazine.mkd.bak")), damaged);
    QCOMPARE(w->titleModel()->rowCount(), 2);
    // Saved whole now: the next save leaves the copy alone.
    w->titleModel()->setField(0, 1, QStringLiteral("Nový"));
    QVERIFY(w->saveAndReload());
    QCOMPARE(folder.read(QStringLiteral("database/magazine.mkd.bak")), damaged);
}

void tst_frmMain::beyond32767Titles()
{
    ProgramFolder folder;
    QList<QStringList> many;
    const int count = 33000;
    for (int i = count; i >= 1; --i)
        many << titleFields(QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')),
                            QStringLiteral("T"),
                            {{18, i == count ? QStringLiteral("x") : QString()}});
    folder.writeTitles(QStringLiteral("books"), many);
    auto w = startMainWindow(folder);
    w->setRememberedRow(count);
    trigger(*w, "mDbooks");
    QCOMPARE(statusPanel(*w, 3), QStringLiteral("33000"));
    QCOMPARE(statusPanel(*w, 5), QStringLiteral("1"));
    QCOMPARE(w->selectedRow(), count - 1);
    QCOMPARE(w->titleModel()->title(count - 1).fieldText(0), QStringLiteral("33000"));
}

QTEST_MAIN(tst_frmMain)
#include "tst_frmmain.moc"
