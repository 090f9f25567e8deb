// What reaches the files from the main window: the panel shows and changes only the selected
// title, a save never lies and an unsaved change is never dropped without a question.
#include "lang/texts.h"
#include "main/frmmain.h"
#include "main/titlelistmodel.h"
#include "store/categorystore.h"
#include "store/textcodec.h"
#include "support/widgets.h"
#include "ui/filechooser.h"
#include "ui/messages.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTreeView>
#include <QtTest>

namespace {

QString panelTitle(frmMain &w)
{
    // The text of the panel's title box, which shows the selected title.
    return child<QLineEdit>(w, QStringLiteral("txtTitle"))->text();
}

QList<QStringList> films()
{
    // Three films with a year in field 5; in ID order, Pelíšky, Amélie and Cesta do hlubin sit at
    // rows 0, 1 and 2.
    return {titleFields("00001", "Pelíšky", {{5, "1999"}}),
            titleFields("00002", "Amélie", {{5, "2001"}}),
            titleFields("00003", "Cesta do hlubin", {{5, "1939"}})};
}

QList<QStringList> music()
{
    // Three titles for a second category, so a switch shows different titles at the same row
    // indexes.
    return {titleFields("00001", "Kabát"), titleFields("00002", "Olympic"),
            titleFields("00003", "Žlutý pes")};
}

// The panel shows the selected title, or nothing and takes no typing.
void checkPanelShowsSelection(frmMain &w)
{
    const int row = w.selectedRow();
    auto *title = child<QLineEdit>(w, QStringLiteral("txtTitle"));
    // A row below 0 means nothing is selected; then the title box must be empty and take no input.
    if (row < 0) {
        QCOMPARE(title->text(), QString());
        QVERIFY(!title->isEnabled());
        return;
    }
    QVERIFY(title->isEnabled());
    QCOMPARE(title->text(), titleModel(w)->title(row).fieldText(TitleRecord::Title));
    QCOMPARE(child<QLabel>(w, QStringLiteral("lblID"))->text(),
             titleModel(w)->title(row).fieldText(TitleRecord::Id));
}

} // namespace

namespace {

} // namespace

class tst_Integrity : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // As in the main window tests, messages are captured, and each one must be taken before the
    // test ends.
    void init() { ui::captureMessages(true); }
    void cleanup() { QCOMPARE(ui::takeMessages().size(), 0); }

    void panelFollowsSelection_data();
    void panelFollowsSelection();
    void typingAfterCategorySwitchChangesOnlyTheShownTitle();
    void menuShortcutsWinInTextBoxes();
    void idCaptionTakesNoFocus();
    void newIdNeverRepeats_data();
    void newIdNeverRepeats();
    void failedCommandStaysUnsaved();
    void failedSaveSwallowsTheClick();
    void leavingAsksAfterFailedSave_data();
    void leavingAsksAfterFailedSave();
    void fileChangedOnDisk_data();
    void fileChangedOnDisk();
    void secondProgramIsTold();
    void lockOfAnotherComputer_data();
    void lockOfAnotherComputer();
    void folderPathIsRememberedExactly();
    void missingFolderIsTold_data();
    void missingFolderIsTold();
    void harmlessEndingsAreNoDamage();
    void damagedFileKeepsBackup();
};

void tst_Integrity::panelFollowsSelection_data()
{
    // Each row names one way the selection can change; the body checks the panel before and after
    // the change and then types into it.
    QTest::addColumn<QString>("action");
    QTest::newRow("click") << "click";
    QTest::newRow("category switch") << "switch";
    QTest::newRow("add in a sorted list") << "add";
    QTest::newRow("edit dialog") << "edit";
    QTest::newRow("empty the title") << "empty";
    QTest::newRow("return") << "return";
    QTest::newRow("sort") << "sort";
    QTest::newRow("other folder") << "folder";
    QTest::newRow("search hit") << "search";
}

void tst_Integrity::panelFollowsSelection()
{
    QFETCH(QString, action);
    ProgramFolder folder;
    // Two categories plus a second folder, so both a switch and opening another folder change
    // which title is shown.
    folder.writeTitles(QStringLiteral("magazine"), films());
    folder.writeTitles(QStringLiteral("documents"), music());
    auto other = folder.path(QStringLiteral("other"));
    folder.write(
        QStringLiteral("other/magazine.mkd"),
        recordFileBytes({titleFields("00001", "Jiná složka"), titleFields("00002", "Druhá")}));

    auto w = startMainWindow(folder);
    w->show();
    // Row 1 is Amélie; every action starts from that selection.
    clickRow(*w, 1);
    checkPanelShowsSelection(*w);

    if (action == QLatin1String("click")) {
        clickRow(*w, 2);
    } else if (action == QLatin1String("switch")) {
        // Clicks tab 1, which the test expects to open the documents category holding the music
        // titles.
        QTest::mouseClick(child<QTabBar>(*w, QStringLiteral("tasType")), Qt::LeftButton, {},
                          child<QTabBar>(*w, QStringLiteral("tasType"))->tabRect(1).center());
        QCOMPARE(w->currentKey(), QStringLiteral("documents"));
    } else if (action == QLatin1String("add")) {
        // With the list sorted by title, the added Alfa does not take its place at the end of the
        // list.
        w->sortByColumn(1); // by title
        whenModal([](QDialog *d) {
            typeText(child<QLineEdit>(*d, QStringLiteral("txtTitle")), QStringLiteral("Alfa"));
            QTest::mouseClick(child<QPushButton>(*d, QStringLiteral("cmdOK")), Qt::LeftButton);
        });
        trigger(*w, "mTadd");
        QCOMPARE(titleCounter(*w), 4);
    } else if (action == QLatin1String("edit")) {
        whenModal([](QDialog *d) {
            auto *title = child<QLineEdit>(*d, QStringLiteral("txtTitle"));
            // selectAll makes the typing replace the title instead of adding to it.
            title->selectAll();
            typeText(title, QStringLiteral("Nový název"));
            QTest::mouseClick(child<QPushButton>(*d, QStringLiteral("cmdOK")), Qt::LeftButton);
        });
        trigger(*w, "mTedit");
        QCOMPARE(panelTitle(*w), QStringLiteral("Nový název"));
    } else if (action == QLatin1String("empty")) {
        trigger(*w, "mTclean");
        QCOMPARE(panelTitle(*w), QString());
    } else if (action == QLatin1String("return")) {
        // Sets a client on the selected title; the return question must name that client, and the
        // box is empty afterwards.
        child<QLineEdit>(*w, QStringLiteral("txtClient"))->setText(QStringLiteral("Novák Jan"));
        clickRow(*w, 1);
        ui::setNextChoices({0}); // "Ano" to the question, which names who has the title
        trigger(*w, "mTvraceni");
        QVERIFY(ui::takeMessages().value(0).text.contains(QStringLiteral("Novák Jan")));
        QCOMPARE(child<QLineEdit>(*w, QStringLiteral("txtClient"))->text(), QString());
    } else if (action == QLatin1String("sort")) {
        w->sortByColumn(1);
        QCOMPARE(panelTitle(*w), QStringLiteral("Amélie")); // the same title at its new place
    } else if (action == QLatin1String("folder")) {
        // The chooser answers with the other folder; the panel then shows Druhá, the title at row
        // 1 there, so the selected row index carries over.
        FileChooser::setNextAnswer(other);
        trigger(*w, "mFopen");
        QCOMPARE(panelTitle(*w), QStringLiteral("Druhá"));
    } else if (action == QLatin1String("search")) {
        child<QLineEdit>(*w, QStringLiteral("txtSearch"))->setText(QStringLiteral("hlub"));
        // Item 1 of the column chooser is the title column, so findNext searches titles for hlub.
        child<QComboBox>(*w, QStringLiteral("cboCols"))->setCurrentIndex(1);
        w->findNext();
        QCOMPARE(panelTitle(*w), QStringLiteral("Cesta do hlubin"));
    }
    checkPanelShowsSelection(*w);

    // The next keystroke in the panel changes the title shown and nothing else.
    const int row = w->selectedRow();
    QVERIFY(row >= 0);
    const QString before = panelTitle(*w);
    const QString id = titleModel(*w)->title(row).fieldText(TitleRecord::Id);
    // Types one character into the title box; the save that follows must write it to the one
    // selected record.
    typeText(child<QLineEdit>(*w, QStringLiteral("txtTitle")), QStringLiteral("ž"));
    QVERIFY(w->saveDatabase(w->currentKey()));
    // In the folder case the window saved into the other folder, so the file is read from there.
    const QByteArray file = action == QLatin1String("folder")
                                ? readFile(other + QStringLiteral("/magazine.mkd"))
                                : folder.titlesFile(w->currentKey());
    // Counts the records with the selected ID; exactly one must carry the changed title, so the
    // typing reached no other record.
    int changed = 0;
    for (int r = 0; r < titleModel(*w)->rowCount(); ++r) {
        const TitleRecord &t = titleModel(*w)->title(r);
        if (t.fieldText(TitleRecord::Id) == id) {
            QCOMPARE(t.fieldText(TitleRecord::Title), before + QStringLiteral("ž"));
            ++changed;
        }
    }
    QCOMPARE(changed, 1);
    // In the file, the ID and the title stand as adjacent quoted fields, for example
    // "00002","Amélież".
    QVERIFY(file.contains(textcodec::encode(QStringLiteral("\"%1\",\"%2ž\"").arg(id, before))));
}

void tst_Integrity::typingAfterCategorySwitchChangesOnlyTheShownTitle()
{
    ProgramFolder folder;
    folder.writeTitles(QStringLiteral("films"), films());
    folder.writeTitles(QStringLiteral("music"), music());
    const QByteArray filmsBefore = folder.titlesFile(QStringLiteral("films"));
    auto w = startMainWindow(folder);
    w->show();
    auto *tabs = child<QTabBar>(*w, QStringLiteral("tasType"));
    // Tab 2 holds films and tab 4 music; row 1 is selected among the films, and music then shows
    // its own row 1, Olympic.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center()); // Filmy
    clickRow(*w, 1);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(4).center()); // Hudba
    QCOMPARE(panelTitle(*w), QStringLiteral("Olympic"));

    auto *title = child<QLineEdit>(*w, QStringLiteral("txtTitle"));
    title->setFocus();
    // End and then X add the letter to the end of the title.
    QTest::keyClick(title, Qt::Key_End);
    QTest::keyClick(title, Qt::Key_X);
    // Clicking another row saves the category being edited; the music file must then hold
    // Olympicx, and the films file must stay untouched.
    clickRow(*w, 0);

    QCOMPARE(folder.titlesFile(QStringLiteral("music")),
             recordFileBytes({titleFields("00001", "Kabát"), titleFields("00002", "Olympicx"),
                              titleFields("00003", "Žlutý pes")}));
    QCOMPARE(folder.titlesFile(QStringLiteral("films")), filmsBefore);
}

void tst_Integrity::menuShortcutsWinInTextBoxes()
{
    ProgramFolder folder;
    folder.writeTitles(QStringLiteral("magazine"), films());
    auto w = startMainWindow(folder);
    w->show();
    // Shortcuts need an active window with focus in the line edit; the wait confirms activation
    // before any key is sent.
    QApplication::setActiveWindow(w.get());
    clickRow(*w, 0);
    auto *title = child<QLineEdit>(*w, QStringLiteral("txtTitle"));
    title->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));

    // Ctrl+E must open the edit dialog and Ctrl+Z the lend dialog even from a line edit, where
    // QLineEdit would otherwise take Ctrl+Z as undo.
    for (const auto &[keys, dialog] :
         {std::pair{QKeySequence(QStringLiteral("Ctrl+E")), "frmEdit"},
          std::pair{QKeySequence(QStringLiteral("Ctrl+Z")), "frmPujceni"}}) {
        QString opened;
        // The handler presses nothing; whenModal fills opened with the name of the dialog that
        // came up.
        whenModal([](QDialog *) {}, &opened);
        QApplication::setActiveWindow(w.get());
        title->setFocus();
        QTest::keySequence(title, keys);
        QCOMPARE(opened, QString::fromLatin1(dialog));
    }
    // Neither shortcut changed the title or the file.
    QCOMPARE(panelTitle(*w), QStringLiteral("Pelíšky"));
    QCOMPARE(folder.titlesFile(QStringLiteral("magazine")), recordFileBytes(films()));
}

void tst_Integrity::idCaptionTakesNoFocus()
{
    ProgramFolder folder;
    folder.writeTitles(QStringLiteral("magazine"), films());
    auto w = startMainWindow(folder);
    w->show();
    QApplication::setActiveWindow(w.get());
    clickRow(*w, 0);
    auto *album = child<QLineEdit>(*w, QStringLiteral("txtAlbum"));
    album->setFocus();
    // Clicking the caption label must leave focus in the album box, so the keys that follow still
    // type there.
    QTest::mouseClick(child<QLabel>(*w, QStringLiteral("lblLab(2)")), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), album);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    QCOMPARE(album->text(), QStringLiteral("abc"));
}

void tst_Integrity::newIdNeverRepeats_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QString>("expected");
    // The expected IDs fit one rule: start at the number of titles plus one and step up past IDs
    // already taken. {00001, 00005} gives 3; for {00001, 00002, 00004}, 4 is taken, so 5.
    QTest::newRow("1 to n") << QStringList{"00001", "00002", "00003"} << "00004";
    QTest::newRow("gap, next free") << QStringList{"00001", "00005"} << "00003";
    QTest::newRow("1, 2, 7 edited elsewhere") << QStringList{"00001", "00002", "00007"} << "00004";
    QTest::newRow("1, 2, 4: count plus one taken")
        << QStringList{"00001", "00002", "00004"} << "00005";
    // IDs stored without padding still count as taken, and the new ID is padded to five digits.
    QTest::newRow("short IDs") << QStringList{"1", "2", "3"} << "00004";
    QTest::newRow("count plus one taken") << QStringList{"00002", "00003"} << "00004";
    // No titles at all gives 00001.
    QTest::newRow("empty") << QStringList{} << "00001";
}

void tst_Integrity::newIdNeverRepeats()
{
    QFETCH(QStringList, ids);
    QFETCH(QString, expected);
    ProgramFolder folder;
    QList<QStringList> titles;
    for (const QString &id : ids)
        titles << titleFields(id, QStringLiteral("T ") + id);
    folder.writeTitles(QStringLiteral("magazine"), titles);
    auto w = startMainWindow(folder);
    QString shown;
    // The add dialog shows the proposed ID in lblID; the handler reads it and presses nothing.
    whenModal([&shown](QDialog *d) { shown = child<QLabel>(*d, QStringLiteral("lblID"))->text(); });
    trigger(*w, "mTadd");
    QCOMPARE(shown, expected);
}

void tst_Integrity::failedCommandStaysUnsaved()
{
    ProgramFolder folder;
    folder.writeTitles(QStringLiteral("magazine"), films());
    auto w = startMainWindow(folder);
    w->show();
    const QByteArray before = folder.titlesFile(QStringLiteral("magazine"));
    const QString file = folder.path(QStringLiteral("database/magazine.mkd"));
    // The file's folder goes: every save fails until it is back.
    QVERIFY(QFile::rename(folder.path(QStringLiteral("database")),
                          folder.path(QStringLiteral("away"))));

    whenModal([](QDialog *d) {
        typeText(child<QLineEdit>(*d, QStringLiteral("txtTitle")), QStringLiteral("Nový"));
        QTest::mouseClick(child<QPushButton>(*d, QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    // Adding runs a save that fails, which gives one message with the file's native path, keeps
    // the title in the list and sets the * marker.
    trigger(*w, "mTadd");
    const auto said = ui::takeMessages();
    QCOMPARE(said.size(), 1);
    QVERIFY(said.first().text.contains(QDir::toNativeSeparators(file)));
    QCOMPARE(titleCounter(*w), 4);
    QCOMPARE(statusPanel(*w, 3), QStringLiteral("4"));
    QCOMPARE(marker(*w), QStringLiteral("*"));
    QVERIFY(w->hasUnsavedChanges());

    // Space returns: the next save writes the added title.
    QVERIFY(QFile::rename(folder.path(QStringLiteral("away")),
                          folder.path(QStringLiteral("database"))));
    // Putting the folder back writes nothing by itself; the file stays as before until the close
    // saves it.
    QCOMPARE(folder.titlesFile(QStringLiteral("magazine")), before);
    // close returns true because the save now succeeds, and the file then holds the new record
    // 00004.
    QVERIFY(w->close());
    QVERIFY(folder.titlesFile(QStringLiteral("magazine"))
                .contains(textcodec::encode(QStringLiteral("\"00004\",\"Nový\""))));
}

void tst_Integrity::failedSaveSwallowsTheClick()
{
    ProgramFolder folder;
    folder.writeTitles(QStringLiteral("magazine"), films());
    auto w = startMainWindow(folder);
    w->show();
    clickRow(*w, 0);
    // An unsaved edit on row 0 comes first, then the folder goes away.
    typeText(child<QLineEdit>(*w, QStringLiteral("txtAlbum")), QStringLiteral("a"));
    QVERIFY(QFile::rename(folder.path(QStringLiteral("database")),
                          folder.path(QStringLiteral("away"))));

    // Clicking row 2 tries to save, fails with one message and does not move: row 0 stays selected
    // and shown.
    clickRow(*w, 2);
    QCOMPARE(ui::takeMessages().size(), 1);
    QCOMPARE(w->selectedRow(), 0);
    QCOMPARE(panelTitle(*w), QStringLiteral("Pelíšky"));
    // Typing goes on into row 0, so its album becomes ab, and row 2 is untouched.
    typeText(child<QLineEdit>(*w, QStringLiteral("txtAlbum")), QStringLiteral("b"));
    QCOMPARE(titleModel(*w)->title(0).fieldText(TitleRecord::Album), QStringLiteral("ab"));
    QCOMPARE(titleModel(*w)->title(2).fieldText(TitleRecord::Album), QString());

    QVERIFY(QFile::rename(folder.path(QStringLiteral("away")),
                          folder.path(QStringLiteral("database"))));
    // With the folder back, the same click saves and moves; the file holds the title followed by
    // its album.
    clickRow(*w, 2);
    QCOMPARE(w->selectedRow(), 2);
    QVERIFY(folder.titlesFile(QStringLiteral("magazine"))
                .contains(textcodec::encode(QStringLiteral("\"Pelíšky\",\"ab\""))));
}

void tst_Integrity::leavingAsksAfterFailedSave_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("choice"); // 0 save again, 1 discard, 2 cancel
    QTest::addColumn<bool>("left");
    QTest::newRow("switch, cancel") << "switch" << 2 << false;
    QTest::newRow("switch, discard") << "switch" << 1 << true;
    QTest::newRow("close, cancel") << "close" << 2 << false;
    QTest::newRow("close, discard") << "close" << 1 << true;
    QTest::newRow("folder, cancel") << "folder" << 2 << false;
    // From the list, the keys as a keyboard sends them: the modifier first.
    QTest::newRow("Ctrl+F4 in the list, cancel") << "ctrl+f4" << 2 << false;
    QTest::newRow("Ctrl+F4 in the list, discard") << "ctrl+f4" << 1 << true;
    // Alt+F4 has only a discard row; the keys themselves must ask nothing, and the close that
    // follows asks.
    QTest::newRow("Alt+F4 in the list, discard") << "alt+f4" << 1 << true;
}

void tst_Integrity::leavingAsksAfterFailedSave()
{
    QFETCH(QString, how);
    QFETCH(int, choice);
    QFETCH(bool, left);
    ProgramFolder folder;
    folder.writeTitles(QStringLiteral("magazine"), films());
    auto w = startMainWindow(folder);
    w->show();
    // Row 1 is selected, so the lend applies to Amélie.
    clickRow(*w, 1);
    // A lend whose save failed.
    whenModal([](QDialog *d) {
        child<QLineEdit>(*d, QStringLiteral("txtPujceni"))->setText(QStringLiteral("6.8.2007"));
        child<QLineEdit>(*d, QStringLiteral("txtClient"))->setText(QStringLiteral("Novák Jan"));
        ui::setNextChoices({1}); // not in the register: "Použít jen jméno"
        QTest::mouseClick(child<QPushButton>(*d, QStringLiteral("cmdOK")), Qt::LeftButton);
        // Takes the register question, so it does not count among the messages checked below.
        ui::takeMessages();
    });
    // The folder is moved away before the lend is confirmed, so the lend's save fails.
    QVERIFY(QFile::rename(folder.path(QStringLiteral("database")),
                          folder.path(QStringLiteral("away"))));
    // One failed-save message comes up; the lend still counts but is unsaved.
    trigger(*w, "mTpujceni");
    QCOMPARE(ui::takeMessages().size(), 1);
    QCOMPARE(lentCounter(*w), 1);
    QVERIFY(w->hasUnsavedChanges());

    // This answer goes to the question asked on leaving.
    ui::setNextChoices({choice});
    bool gone = false;
    if (how == QLatin1String("switch")) {
        trigger(*w, "mDmusic");
        // The switch went through if music is now the current key.
        gone = w->currentKey() == QLatin1String("music");
    } else if (how == QLatin1String("close")) {
        gone = w->close();
    } else if (how == QLatin1String("ctrl+f4")) {
        w->activateWindow(); // a menu shortcut runs in the active window
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QTreeView *list = titleView(*w);
        list->setFocus();
        QTest::keyPress(list, Qt::Key_Control, Qt::ControlModifier);
        QTest::keyClick(list, Qt::Key_F4, Qt::ControlModifier);
        QTest::keyRelease(list, Qt::Key_Control);
        // The window counts as gone once it is no longer visible.
        gone = !w->isVisible();
    } else if (how == QLatin1String("alt+f4")) {
        // The key reaches the list where no window manager takes it; the manager's close
        // follows.
        QTreeView *list = titleView(*w);
        list->setFocus();
        QTest::keyPress(list, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyClick(list, Qt::Key_F4, Qt::AltModifier);
        QTest::keyRelease(list, Qt::Key_Alt);
        // The keys alone must raise no message; only the close that follows tries to save and
        // asks.
        QCOMPARE(ui::takeMessages().size(), 0);
        gone = w->close();
    } else {
        FileChooser::setNextAnswer(folder.path(QStringLiteral("other")));
        trigger(*w, "mFopen");
        // If the question was cancelled, the chooser was never asked and its answer is still
        // pending, so the test takes that answer itself and checks it.
        gone = FileChooser::pendingAnswers() == 0;
        if (!gone)
            QCOMPARE(FileChooser::folder(nullptr, QString(), QString()),
                     folder.path(QStringLiteral("other")));
    }
    const auto said = ui::takeMessages();
    QCOMPARE(said.size(), 2); // the failed save again, then the question
    // The last message carries the text of the unsaved-changes question.
    QVERIFY(said.last().text.contains(texts::text(texts::UnsavedQuestion)));
    QCOMPARE(gone, left);
    // Staying keeps the lend and its unsaved state; with the folder back, the close saves the
    // lend, and the file names the client.
    if (!left) {
        QCOMPARE(lentCounter(*w), 1);
        QVERIFY(w->hasUnsavedChanges());
        // Saved as soon as the file can be written again.
        QVERIFY(QFile::rename(folder.path(QStringLiteral("away")),
                              folder.path(QStringLiteral("database"))));
        QVERIFY(w->close());
        QVERIFY(folder.titlesFile(QStringLiteral("magazine"))
                    .contains(textcodec::encode(QStringLiteral("Novák Jan"))));
    }
}

void tst_Integrity::fileChangedOnDisk_data()
{
    QTest::addColumn<int>("choice"); // 0 overwrite, 1 reload, 2 cancel
    QTest::newRow("overwrite") << 0;
    QTest::newRow("reload theirs") << 1;
    QTest::newRow("cancel") << 2;
}

void tst_Integrity::fileChangedOnDisk()
{
    QFETCH(int, choice);
    ProgramFolder folder;
    folder.writeTitles(QStringLiteral("magazine"), films());
    auto w = startMainWindow(folder);
    w->show();
    clickRow(*w, 0);
    // An unsaved album edit on row 0 is made before the file changes on disk.
    typeText(child<QLineEdit>(*w, QStringLiteral("txtAlbum")), QStringLiteral("moje"));

    // Another program saves the same file meanwhile, same size, same second.
    QList<QStringList> theirs = films();
    // Changes the case of one letter in the third title's field 1, so the file size stays the
    // same.
    theirs[2][1] = QStringLiteral("Cesta do hlubiN");
    const QFileInfo info(folder.path(QStringLiteral("database/magazine.mkd")));
    // The old modification time is put back after writing, so size and time both match what the
    // window saw.
    const QDateTime time = info.lastModified();
    folder.writeTitles(QStringLiteral("magazine"), theirs);
    QFile file(info.filePath());
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
    file.close();
    const QByteArray theirBytes = folder.titlesFile(QStringLiteral("magazine"));

    ui::setNextChoices({choice});
    // Clicking another row saves and finds the file changed; the question names the file in native
    // form.
    clickRow(*w, 1);
    const auto said = ui::takeMessages();
    QCOMPARE(said.size(), 1);
    QVERIFY(said.first().text.contains(
        texts::text(texts::ChangedOnDisk).arg(QDir::toNativeSeparators(info.filePath()))));
    const QByteArray now = folder.titlesFile(QStringLiteral("magazine"));
    switch (choice) {
    case 0:
        // Overwrite: the file holds this window's album edit and loses the other program's change.
        QVERIFY(now.contains("moje"));
        QVERIFY(!now.contains("hlubiN"));
        QVERIFY(!w->hasUnsavedChanges());
        break;
    case 1:
        // Reload: the file keeps the other program's bytes, the model shows their title and
        // nothing is left unsaved.
        QCOMPARE(now, theirBytes);
        QCOMPARE(titleModel(*w)->title(2).fieldText(TitleRecord::Title),
                 QStringLiteral("Cesta do hlubiN"));
        QVERIFY(!w->hasUnsavedChanges());
        break;
    default:
        // Cancel: nothing is written, the edit stays unsaved and the click does not move the
        // selection.
        QCOMPARE(now, theirBytes);
        QVERIFY(w->hasUnsavedChanges());
        QCOMPARE(w->selectedRow(), 0);
        QCOMPARE(titleModel(*w)->title(0).fieldText(TitleRecord::Album), QStringLiteral("moje"));
        ui::setNextChoices({1}); // leave without the change
        QVERIFY(w->close());
        ui::takeMessages();
        break;
    }
}

// A second program is told who has the folder open and goes on read-only unless the user takes
// the lock over; the folder stays marked while either has it open.
void tst_Integrity::secondProgramIsTold()
{
    ProgramFolder folder;
    folder.writeTitles(QStringLiteral("magazine"), films());
    // The lock file that marks the folder as held lies inside the database folder.
    const QString lock = folder.path(QStringLiteral("database/mediorka.lock"));
    auto first = startMainWindow(folder);
    QCOMPARE(ui::takeMessages().size(), 0);
    ui::setNextChoices({0}); // read-only
    auto second = startMainWindow(folder);
    auto said = ui::takeMessages();
    QCOMPARE(said.size(), 1);
    QVERIFY(said.first().text.contains(
        QDir::toNativeSeparators(folder.path(QStringLiteral("database")))));
    // The message names the folder in native form and the host name that CategoryStore reports for
    // locks.
    QVERIFY(said.first().text.contains(CategoryStore::lockHostName()));
    QVERIFY(second->windowTitle().contains(texts::text(texts::ReadOnlyTitle).arg(QString())));
    // Nothing is saved by the read-only one.
    const QByteArray before = folder.titlesFile(QStringLiteral("magazine"));
    // The change is refused with the read-only message, and the file stays as it was.
    QVERIFY(!changeField(*second, 0, TitleRecord::Album, QStringLiteral("nic")));
    said = ui::takeMessages();
    QCOMPARE(said.size(), 1);
    QVERIFY(said.first().text.contains(
        texts::text(texts::FolderReadOnly)
            .arg(QDir::toNativeSeparators(folder.path(QStringLiteral("database"))))));
    QCOMPARE(folder.titlesFile(QStringLiteral("magazine")), before);

    // The holder closes; the second one still has the folder open, and a third is told.
    first.reset();
    // The lock file goes with its holder although the second window is still open.
    QVERIFY(!QFileInfo::exists(lock));
    ui::setNextChoices({0});
    auto third = startMainWindow(folder);
    QCOMPARE(ui::takeMessages().size(), 1);
    third.reset();
    ui::setNextChoices({1}); // discard the change the second one could not save
    QVERIFY(second->close());
    ui::takeMessages();
    second.reset();
    // The last one gone, the folder is free.
    auto fourth = startMainWindow(folder);
    QCOMPARE(ui::takeMessages().size(), 0);
    // The fourth start raises no message and holds the lock itself.
    QVERIFY(QFileInfo::exists(lock));
}

void tst_Integrity::lockOfAnotherComputer_data()
{
    QTest::addColumn<QString>("host"); // empty: this computer
    QTest::addColumn<int>("choice");   // 0 read-only, 1 take over, -1 not asked
    QTest::newRow("another computer, read-only") << "jiny-pocitac" << 0;
    QTest::newRow("another computer, taken over") << "jiny-pocitac" << 1;
    QTest::newRow("this computer, the program gone") << QString() << -1;
}

// A lock file is never left over by its age when another computer wrote it: that program may be
// running there. Only the user takes it over; a lock of this computer's ended program is taken
// without a word.
void tst_Integrity::lockOfAnotherComputer()
{
    QFETCH(QString, host);
    QFETCH(int, choice);
    ProgramFolder folder;
    folder.writeTitles(QStringLiteral("magazine"), films());
    const QString lock = folder.path(QStringLiteral("database/mediorka.lock"));
    const QString holder = host.isEmpty() ? CategoryStore::lockHostName() : host;
    // The lock holds a process number, a program name and a host name, one per line.
    const QByteArray theirs = "4242\nmediorka\n" + holder.toUtf8() + "\n";
    writeFile(lock, theirs);
    {
        QFile file(lock);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // The lock is dated two days back, so its age alone must not free it.
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(-2),
                                 QFileDevice::FileModificationTime));
    }
    // The this-computer case needs process 4242 not to be running; where /proc shows it running,
    // the test is skipped.
    if (host.isEmpty() && QFileInfo::exists(QStringLiteral("/proc/4242")))
        QSKIP("a process 4242 runs here");
    if (choice >= 0)
        ui::setNextChoices({choice});
    auto w = startMainWindow(folder);
    const auto said = ui::takeMessages();
    // Not asked: a lock from this computer whose program has ended is taken over silently, and
    // saving works.
    if (choice < 0) {
        QCOMPARE(said.size(), 0);
        QVERIFY(changeField(*w, 0, TitleRecord::Album, QStringLiteral("uloženo")));
        return;
    }
    QCOMPARE(said.size(), 1);
    // The question names the lock's host and process number.
    QVERIFY2(said.first().text.contains(host) && said.first().text.contains(QStringLiteral("4242")),
             qPrintable(said.first().text));
    if (choice == 0) {
        // Read-only leaves the foreign lock as written; the change fails with one message, and
        // closing with discard still leaves the lock intact.
        QCOMPARE(readFile(lock), theirs);
        QVERIFY(!changeField(*w, 0, TitleRecord::Album, QStringLiteral("nic")));
        QCOMPARE(ui::takeMessages().size(), 1);
        ui::setNextChoices({1});
        QVERIFY(w->close());
        ui::takeMessages();
        w.reset();
        QCOMPARE(readFile(lock), theirs); // theirs still
    } else {
        // Taking over rewrites the lock without the other host; saving works, and the lock is
        // removed when the window goes.
        QVERIFY(!readFile(lock).contains(host.toUtf8()));
        QVERIFY(changeField(*w, 0, TitleRecord::Album, QStringLiteral("uloženo")));
        w.reset();
        QVERIFY(!QFileInfo::exists(lock));
    }
}

void tst_Integrity::folderPathIsRememberedExactly()
{
    ProgramFolder folder;
    // A folder name with Cyrillic and Spanish letters gives a path the CPath key cannot hold
    // exactly.
    const QString cyrillic = folder.path(QStringLiteral("Москва España"));
    writeFile(cyrillic + QStringLiteral("/magazine.mkd"), recordFileBytes(films()));
    {
        auto w = startMainWindow(folder);
        FileChooser::setNextAnswer(cyrillic);
        trigger(*w, "mFopen");
        QCOMPARE(titleCounter(*w), 3);
        QVERIFY(w->close());
    }
    // The old key keeps what it can hold; the exact path stands beside it.
    const QString cpath = folder.setting(QStringLiteral("Application"), QStringLiteral("CPath"));
    // Each of the six Cyrillic letters becomes ?, and ñ may or may not survive, so both endings
    // pass.
    QVERIFY(cpath.endsWith(QStringLiteral("?????? Espa?a"))
            || cpath.endsWith(QStringLiteral("?????? España")));
    // The restart must open the exact folder even though CPath lost letters.
    auto w = startMainWindow(folder);
    QCOMPARE(w->databaseFolder(), cyrillic);
    QCOMPARE(titleCounter(*w), 3);
}

void tst_Integrity::missingFolderIsTold_data()
{
    QTest::addColumn<QByteArray>("cpath"); // as the settings file holds it
    QTest::addColumn<QString>("told");
    QTest::addColumn<bool>("chooseAnother");

    // The message must name the path as toNativeSeparators shows it on this system.
    QTest::newRow("gone") << QByteArray("/no/such/folder")
                          << QDir::toNativeSeparators("/no/such/folder") << false;
    // As the old program wrote them on Windows: a drive letter, a network share.
    QTest::newRow("drive letter") << QByteArray("C:\\Data\\P\xF9j\xE8ovna") << "C:\\Data\\Půjčovna"
                                  << false;
    // The only row that answers with the second button and chooses the other folder.
    QTest::newRow("network share, another chosen")
        << QByteArray("\\\\server\\share\\Mediorka") << "\\\\server\\share\\Mediorka" << true;
}

// A remembered folder that is gone is told once, naming it as the settings do; the default
// folder opens, or another one the user chooses.
void tst_Integrity::missingFolderIsTold()
{
    QFETCH(QByteArray, cpath);
    QFETCH(QString, told);
    QFETCH(bool, chooseAnother);
    ProgramFolder folder;
    folder.writeTitles(QStringLiteral("magazine"), films());
    const QString other = folder.path(QStringLiteral("jinde"));
    writeFile(other + QStringLiteral("/magazine.mkd"), recordFileBytes({films().first()}));
    // Only CPath is set, taken raw from the row's bytes.
    folder.write(QStringLiteral("vtkmedia.ini"), "[Application]\r\nCPath=" + cpath + "\r\n");
    if (chooseAnother) {
        // Choice 1 picks the second button, and the chooser then answers with the folder holding
        // one title.
        ui::setNextChoices({1});
        FileChooser::setNextAnswer(other);
    }
    {
        auto w = startMainWindow(folder);
        const auto said = ui::takeMessages();
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.first().text.contains(told), qPrintable(said.first().text));
        // The message offers exactly two buttons; the second one leads to the chooser.
        QCOMPARE(said.first().buttons,
                 QStringList({"&Otevřít výchozí složku", "&Vybrat jinou složku..."}));
        const QString opened = chooseAnother ? other : folder.path(QStringLiteral("database"));
        // cleanPath keeps differences in separators or trailing slashes from failing the
        // comparison.
        QCOMPARE(QDir::cleanPath(w->databaseFolder()), QDir::cleanPath(opened));
        QCOMPARE(titleCounter(*w), chooseAnother ? 1 : 3);
        QVERIFY(w->close());
    }
    // After the close, the next start raises no message, so a missing folder is told only once.
    auto again = startMainWindow(folder);
    QCOMPARE(ui::takeMessages().size(), 0);
}

void tst_Integrity::harmlessEndingsAreNoDamage()
{
    ProgramFolder folder;
    const QByteArray clean = recordFileBytes(films());
    // A single trailing 0x1A byte, and lines holding only whitespace, must not count as damage.
    folder.write(QStringLiteral("database/magazine.mkd"), clean + "\x1a");
    folder.write(QStringLiteral("database/documents.mkd"), clean + "  \r\n\r\n\t\r\n");
    auto w = startMainWindow(folder);
    QCOMPARE(titleCounter(*w), 3);
    clickRow(*w, 0);
    // An edit followed by a switch saves magazine; no .bak may appear, since the file was not
    // damaged.
    typeText(child<QLineEdit>(*w, QStringLiteral("txtAlbum")), QStringLiteral("x"));
    trigger(*w, "mDdocuments");
    QCOMPARE(titleCounter(*w), 3);
    QVERIFY(!folder.exists(QStringLiteral("database/magazine.mkd.bak")));
}

void tst_Integrity::damagedFileKeepsBackup()
{
    ProgramFolder folder;
    // Three whole records followed by an unfinished fourth.
    const QByteArray damaged = recordFileBytes(films()) + "\"00004\",\"Nedopsan";
    folder.write(QStringLiteral("database/magazine.mkd"), damaged);
    auto w = startMainWindow(folder);
    w->show();
    const auto said = ui::takeMessages();
    QCOMPARE(said.size(), 1);
    // The message reports 3 titles read.
    QVERIFY(said.first().text.contains(texts::text(texts::TitlesRead).arg(3)));
    clickRow(*w, 0);
    typeText(child<QLineEdit>(*w, QStringLiteral("txtAlbum")), QStringLiteral("x"));
    // Clicking another row saves, and the damaged file is first copied to magazine.mkd.bak.
    clickRow(*w, 1);
    QCOMPARE(folder.read(QStringLiteral("database/magazine.mkd.bak")), damaged);
    QCOMPARE(titleCounter(*w), 3);
}

QTEST_MAIN(tst_Integrity)
#include "tst_integrity.moc"
