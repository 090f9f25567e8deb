#include "store/categorystore.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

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
    QVERIFY(!store.setFolder(dir.path()).heldElsewhere);

    const CategoryStore::Loaded loaded = store.load(QStringLiteral("films"));
    QVERIFY(loaded.readable);
    QCOMPARE(loaded.titles.titles.size(), std::size_t(2));
    QVERIFY(!loaded.titles.damaged);
    QCOMPARE(store.filePath(), dir.filePath("films.mkd"));

    store.setUnsaved(true);
    store.setUnsaved(true);
    QCOMPARE(unsaved.count(), 1);
    QVERIFY(store.save(bytes + record("00003", "Nový")).ok());
    QVERIFY(!store.isUnsaved());
    QCOMPARE(unsaved.count(), 2);
    QVERIFY(!store.changedOnDisk()); // its own save is no change by another program
    QVERIFY(!QFile::exists(dir.filePath("films.mkd.bak")));

    // A missing file loads empty and is made by the first save.
    QVERIFY(store.load(QStringLiteral("music")).titles.titles.empty());
    QVERIFY(!QFile::exists(dir.filePath("music.mkd")));
    QVERIFY(store.save(record("00001", "Kabát")).ok());
    QCOMPARE(readFile(dir.filePath("music.mkd")), record("00001", "Kabát"));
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
    const QByteArray damaged = record("00001", "Pelíšky") + "\"00002\",\"Nedopsan";
    writeFile(path, damaged);
    if (unreadable)
        QFile::setPermissions(path, QFileDevice::Permissions());
    if (unreadable && QFile(path).open(QIODevice::ReadOnly))
        QSKIP("the file stays readable for this user (root): nothing to refuse");

    CategoryStore store;
    store.setFolder(dir.path());
    const CategoryStore::Loaded loaded = store.load(QStringLiteral("films"));
    QCOMPARE(loaded.readable, !unreadable);
    QCOMPARE(store.backupName(), QStringLiteral("films.mkd.bak"));
    const StoredFile::SaveResult saved = store.save(record("00001", "Pelíšky"));
    if (unreadable) {
        // What could not be read cannot be kept, so nothing is written over it.
        QCOMPARE(saved.status, StoredFile::Status::BackupFailed);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(readFile(path), damaged);
        return;
    }
    QVERIFY(saved.ok());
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
    const CategoryStore::FolderLock lock = second.setFolder(dir.path());
    QVERIFY(lock.heldElsewhere);
    QVERIFY(lock.holder.contains(QString::number(QCoreApplication::applicationPid())));
    first.releaseFolder();
    QVERIFY(!second.setFolder(dir.path()).heldElsewhere);
    // A folder that does not exist holds no lock and tells nothing.
    CategoryStore third;
    QVERIFY(!third.setFolder(dir.filePath("missing")).heldElsewhere);
}

QTEST_GUILESS_MAIN(tst_CategoryStore)
#include "tst_categorystore.moc"
