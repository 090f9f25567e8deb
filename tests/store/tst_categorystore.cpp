/*
 * Tests CategoryStore, which opens one category at a time from a "<key>.mkd" file in a folder into
 * a TitleDocument, saves it back, and keeps categories that were opened earlier in memory. Each
 * load reports whether the file was readable, whether it was read afresh rather than reused, and
 * whether it was damaged. Expected file contents are built from the fixture's record bytes, so
 * every save can be compared byte for byte. The tests follow the unsaved flag and its signal,
 * reuse and rereading of cached documents, eviction under a memory budget, the .bak copy of a bad
 * file, changes made by other programs, and the folder lock shared between stores.
 */
#include "store/categorystore.h"
#include "store/database.h"
#include "store/titledocument.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The bytes one title with this ID and title takes in a category file; a file's expected contents
// are such records joined in order.
QByteArray record(const QString &id, const QString &title)
{
    return recordBytes(titleFields(id, title));
}

} // namespace

class tst_CategoryStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadSaveAndTheUnsavedState();
    void aLargeCategoryIsWrittenWholeAndKnownAsItsOwn_data();
    void aLargeCategoryIsWrittenWholeAndKnownAsItsOwn();
    void aCategoryComingBackKeepsItsTitlesUntilItsFileChanges();
    void overTheBudgetTheLeastRecentlyOpenedGo();
    void damagedOrUnreadableFileIsKeptBeforeTheFirstSave_data();
    void damagedOrUnreadableFileIsKeptBeforeTheFirstSave();
    void anotherProgramsChangeIsSeen();
    void secondStoreOnTheFolderIsTold();
};

void tst_CategoryStore::loadSaveAndTheUnsavedState()
{
    QTemporaryDir dir;
    const QByteArray bytes = record("00001", "Pelíšky") + record("00002", "Amélie");
    writeFile(dir.filePath("films.mkd"), bytes);
    CategoryStore store;
    QSignalSpy unsaved(&store, &CategoryStore::unsavedChanged);
    // setFolder returns a FolderLock, and heldElsewhere false means this store took the folder.
    QVERIFY(!store.setFolder(dir.path()).heldElsewhere);

    const CategoryStore::Loaded loaded = store.load(QStringLiteral("films"));
    QVERIFY(loaded.readable && loaded.fresh && !loaded.damaged);
    TitleDocument *films = store.document();
    QCOMPARE(films->count(), 2);
    // The category key with ".mkd" appended, in the store's folder.
    QCOMPARE(store.filePath(), dir.filePath("films.mkd"));

    films->add(titleOf(titleFields("00003", "Nový")));
    store.setUnsaved(true);
    // A second call with the same value changes nothing, so the signal fires only once.
    store.setUnsaved(true);
    QCOMPARE(unsaved.count(), 1);
    QVERIFY(store.save().ok());
    // The added title is written after the two read from the file, in the document's order.
    QCOMPARE(readFile(dir.filePath("films.mkd")), bytes + record("00003", "Nový"));
    QVERIFY(!store.isUnsaved());
    // Saving clears the flag, which is the second change signalled.
    QCOMPARE(unsaved.count(), 2);
    QVERIFY(!store.changedOnDisk()); // its own save is no change by another program
    // A file that was read without damage gets no .bak copy.
    QVERIFY(!QFile::exists(dir.filePath("films.mkd.bak")));

    // A missing file loads empty and is made by the first save.
    QVERIFY(store.load(QStringLiteral("music")).fresh);
    QCOMPARE(store.document()->count(), 0);
    // A missing file loads as an empty, fresh category, and nothing is created on disk until the
    // first save.
    QVERIFY(!QFile::exists(dir.filePath("music.mkd")));
    store.document()->add(titleOf(titleFields("00001", "Kabát")));
    QVERIFY(store.save().ok());
    QCOMPARE(readFile(dir.filePath("music.mkd")), record("00001", "Kabát"));
}

void tst_CategoryStore::aLargeCategoryIsWrittenWholeAndKnownAsItsOwn_data()
{
    QTest::addColumn<int>("titles");
    QTest::addColumn<int>("descriptionLength");
    QTest::addColumn<bool>("deepFolder");
    // Lines of many lengths, so the file is cut at every place of a word of the checksum.
    QTest::newRow("many short titles") << 5001 << 13 << false;
    QTest::newRow("titles longer than the writing buffer") << 3 << 100000 << false;
    // Beyond the 260 characters that old Windows programs could name.
    QTest::newRow("a folder deeper than 260 characters") << 3 << 13 << true;
}

void tst_CategoryStore::aLargeCategoryIsWrittenWholeAndKnownAsItsOwn()
{
    QFETCH(int, titles);
    QFETCH(int, descriptionLength);
    QFETCH(bool, deepFolder);
    QTemporaryDir top;
    QString folder = top.path();
    // The folder segment is added until the path is longer than 260 UTF-16 characters; its
    // accented letters are written in the path as well.
    while (deepFolder && folder.size() <= 260)
        folder += QStringLiteral("/Sbírka filmů a seriálů");
    QVERIFY(QDir().mkpath(folder));
    const QDir dir(folder);
    CategoryStore store;
    // The lock result is not checked here; the folder is fresh and only this store uses it.
    store.setFolder(dir.path());
    store.load(QStringLiteral("films"));
    QByteArray expected;
    for (int i = 0; i < titles; ++i) {
        // Every title in the third row gets a description of 13 to 23 letters, the same as the
        // first row.
        const QString description(descriptionLength + i % 11, QChar(u'ž'));
        const TitleRecord title = titleOf(titleFields(QString::number(i), QStringLiteral("Kolja"),
                                                      {{TitleRecord::Desc, description}}));
        store.document()->add(title);
        // The expected bytes are built by database::appendTitle from the same records,
        // independently of the store's own writing.
        database::appendTitle(expected, title);
    }
    QVERIFY(store.save().ok());
    QCOMPARE(readFile(dir.filePath("films.mkd")), expected);
    // Told from its bytes, as it was written a moment ago.
    QVERIFY(!store.changedOnDisk());
}

void tst_CategoryStore::aCategoryComingBackKeepsItsTitlesUntilItsFileChanges()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("films.mkd");
    writeFile(path, record("00001", "Pelíšky"));
    CategoryStore store;
    store.setFolder(dir.path());
    store.load(QStringLiteral("films"));
    TitleDocument *films = store.document();
    // add returns the slot of the new title, used below to find it again.
    const int slot = films->add(titleOf(titleFields("00002", "Amélie")));
    QVERIFY(store.save().ok());

    // Back from another category: the same titles, the same slots, nothing read.
    store.load(QStringLiteral("music"));
    QVERIFY(!store.load(QStringLiteral("films")).fresh);
    // The document object itself is reused, not a copy read again.
    QCOMPARE(store.document(), films);
    QCOMPARE(films->title(slot).fieldText(TitleRecord::Title), QStringLiteral("Amélie"));

    // Changes given up, or another program's change: read again.
    store.discard();
    // After discard the file is read again, fresh, into the same document object, with the two
    // titles that were saved.
    QVERIFY(store.load(QStringLiteral("films")).fresh);
    QCOMPARE(films->count(), 2);
    store.load(QStringLiteral("music"));
    // The file changes while another category is open, so returning to films must read it again.
    writeFile(path, record("00001", "Pelíšky") + record("00002", "Kolja")
                        + record("00003", "Obsluhoval jsem anglického krále"));
    QVERIFY(store.load(QStringLiteral("films")).fresh);
    QCOMPARE(films->count(), 3);
    // Slot 1 now holds the file's second record; the unsaved-elsewhere Amélie is gone.
    QCOMPARE(films->title(1).fieldText(TitleRecord::Title), QStringLiteral("Kolja"));
}

void tst_CategoryStore::overTheBudgetTheLeastRecentlyOpenedGo()
{
    QTemporaryDir dir;
    for (const char *key : {"films", "music", "books"})
        writeFile(dir.filePath(QString::fromLatin1(key) + ".mkd"), record("00001", key));
    CategoryStore store;
    store.setFolder(dir.path());
    store.load(QStringLiteral("films"));
    const qsizetype one = store.document()->heldBytes();
    // A budget of exactly two such documents.
    store.setMemoryBudget(2 * one);
    store.load(QStringLiteral("music"));
    store.load(QStringLiteral("books")); // three over a budget of two: films goes
    QCOMPARE(store.heldBytes(), 2 * one);
    // Music stays, because films was the least recently opened when books came in.
    QVERIFY(!store.load(QStringLiteral("music")).fresh);
    QVERIFY(store.load(QStringLiteral("films")).fresh); // and now books goes
    QVERIFY(!store.load(QStringLiteral("music")).fresh);
    // The open category always stays.
    store.setMemoryBudget(0);
    // Books was evicted earlier, so it is read again; with a budget of zero every other document
    // goes.
    QVERIFY(store.load(QStringLiteral("books")).fresh);
    // Loading the open category again reuses it even at a budget of zero.
    QVERIFY(!store.load(QStringLiteral("books")).fresh);
    QCOMPARE(store.heldBytes(), one);
}

void tst_CategoryStore::damagedOrUnreadableFileIsKeptBeforeTheFirstSave_data()
{
    QTest::addColumn<bool>("unreadable");
    QTest::newRow("damaged") << false;
    QTest::newRow("unreadable") << true;
}

void tst_CategoryStore::damagedOrUnreadableFileIsKeptBeforeTheFirstSave()
{
    QFETCH(bool, unreadable);
    QTemporaryDir dir;
    const QString path = dir.filePath("films.mkd");
    // A complete first record, followed by a second cut off inside its title field.
    const QByteArray damaged = record("00001", "Pelíšky") + "\"00002\",\"Nedopsan";
    writeFile(path, damaged);
    if (unreadable)
        QFile::setPermissions(path, QFileDevice::Permissions());
    // A user who can still open the file, such as root, leaves nothing to test.
    if (unreadable && QFile(path).open(QIODevice::ReadOnly))
        QSKIP("the file stays readable for this user (root): nothing to refuse");

    CategoryStore store;
    store.setFolder(dir.path());
    const CategoryStore::Loaded loaded = store.load(QStringLiteral("films"));
    // A damaged file is still readable; only the unreadable case reports false.
    QCOMPARE(loaded.readable, !unreadable);
    // The backup name is known right after load, before any save.
    QCOMPARE(store.backupName(), QStringLiteral("films.mkd.bak"));
    store.document()->reset({titleOf(titleFields("00001", "Pelíšky"))});
    const StoredFile::SaveResult saved = store.save();
    if (unreadable) {
        // What could not be read cannot be kept, so nothing is written over it.
        QCOMPARE(saved.status, StoredFile::Status::BackupFailed);
        // Read access is given back so the test can read the file and compare it.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(readFile(path), damaged);
        return;
    }
    QVERIFY(saved.ok());
    // The damaged bytes are kept unchanged in the .bak file, and the new file holds only the
    // rewritten record.
    QCOMPARE(readFile(dir.filePath("films.mkd.bak")), damaged);
    QCOMPARE(readFile(path), record("00001", "Pelíšky"));
}

void tst_CategoryStore::anotherProgramsChangeIsSeen()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("films.mkd");
    writeFile(path, record("00001", "Pelíšky"));
    CategoryStore store;
    store.setFolder(dir.path());
    store.load(QStringLiteral("films"));
    QVERIFY(!store.changedOnDisk());

    // Same size, same time: only the bytes tell.
    const QDateTime time = QFileInfo(path).lastModified();
    writeFile(path, record("00001", "Pelíšká"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // The old modification time is put back so that size and time match what was loaded; the file
    // has to be open for setFileTime.
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
    file.close();
    QVERIFY(store.changedOnDisk());

    // A file that went away is nothing to overwrite.
    QFile::remove(path);
    QVERIFY(!store.changedOnDisk());
}

void tst_CategoryStore::secondStoreOnTheFolderIsTold()
{
    QTemporaryDir dir;
    CategoryStore first;
    QVERIFY(!first.setFolder(dir.path()).heldElsewhere);
    CategoryStore second;
    // The second store on the same folder is refused and told who holds it.
    const CategoryStore::FolderLock lock = second.setFolder(dir.path());
    QVERIFY(lock.heldElsewhere);
    // Both stores run in this process, so the holder text carries this process's ID.
    QVERIFY(lock.holder.contains(QString::number(QCoreApplication::applicationPid())));
    first.releaseFolder();
    // Once the first store lets go, the second one takes the folder.
    QVERIFY(!second.setFolder(dir.path()).heldElsewhere);
    // A folder that does not exist holds no lock and tells nothing.
    CategoryStore third;
    QVERIFY(!third.setFolder(dir.filePath("missing")).heldElsewhere);
}

QTEST_GUILESS_MAIN(tst_CategoryStore)
#include "tst_categorystore.moc"
