#include "lending/clientregister.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QList<QStringList> twoClients()
{
    return {{"00001", "Novák", "Jan", "Brno", "777 123", ""},
            {"00002", "Čermáková", "Eva", "Praha", "", "stálá"}};
}

// A client of these fields, the missing ones empty.
ClientRecord client(const QStringList &fields)
{
    ClientRecord c;
    for (int i = 0; i < ClientRecord::FieldCount; ++i)
        c.fields[std::size_t(i)] = fields.value(i);
    return c;
}

std::vector<ClientRecord> clients(const QList<QStringList> &records)
{
    std::vector<ClientRecord> all;
    for (const QStringList &fields : records)
        all.push_back(client(fields));
    return all;
}

} // namespace

class tst_ClientRegister : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void savesWithoutReadingBack();
    void changedBackIsTheSameFile_data();
    void changedBackIsTheSameFile();
    void failedSaveStaysUnsaved();
    void unreadableFileIsKeptBeforeTheFirstSave();
    void newClientNumbers_data();
    void newClientNumbers();
};

// What the register wrote is what it holds: no read back, nothing unsaved, and the file's
// fingerprint taken from the written bytes, so another program's write is still noticed, even
// one of the same size at the same second.
void tst_ClientRegister::savesWithoutReadingBack()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("clients.mkd");
    writeFile(path, recordFileBytes(twoClients()));

    ClientRegister reg;
    QSignalSpy changed(&reg, &ClientRegister::clientsChanged);
    const ClientRegister::LoadResult loaded = reg.load(path);
    QVERIFY(loaded.readable);
    QVERIFY(!loaded.damaged);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(reg.clients(), clients(twoClients()));
    QVERIFY(!reg.hasUnsavedChanges());
    QVERIFY(!reg.changedOnDisk());

    QList<QStringList> edited = twoClients();
    edited[0][2] = QStringLiteral("Josef");
    reg.setClients(clients(edited));
    QCOMPARE(changed.size(), 2);
    QVERIFY(reg.hasUnsavedChanges());
    QVERIFY(reg.save().ok());
    QCOMPARE(readFile(path), recordFileBytes(edited));
    QVERIFY(!reg.hasUnsavedChanges());
    QVERIFY(!reg.changedOnDisk());
    QCOMPARE(changed.size(), 2); // the save reads nothing anew

    // Another program writes as many bytes, and the file keeps its time: only the bytes tell.
    const QDateTime time = QFileInfo(path).lastModified();
    QByteArray theirs = recordFileBytes(edited);
    theirs.replace("Josef", "Jozef");
    writeFile(path, theirs);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
    file.close();
    QVERIFY(reg.changedOnDisk());
    QCOMPARE(reg.clients(), clients(edited));
    QVERIFY(!reg.hasUnsavedChanges()); // nothing of the user's is lost by reading theirs

    // After the user's answer "overwrite" the register's save wins and is the known file again.
    QVERIFY(reg.save().ok());
    QVERIFY(!reg.changedOnDisk());
    QCOMPARE(readFile(path), recordFileBytes(edited));
}

void tst_ClientRegister::changedBackIsTheSameFile_data()
{
    QTest::addColumn<QByteArray>("file");
    const QByteArray written = recordFileBytes(twoClients());
    QTest::newRow("as the program writes it") << written;
    QTest::newRow("no file") << QByteArray();
    QTest::newRow("Ctrl-Z at the end") << written + '\x1a';
    QTest::newRow("blank lines at the end") << written + "\r\n\r\n";
    QTest::newRow("last line without CR LF") << written.chopped(2);
}

// A change taken back (by undo) writes the file that was there before, byte for byte, also when
// the file was not in the form the program writes; nothing is left unsaved.
void tst_ClientRegister::changedBackIsTheSameFile()
{
    QFETCH(QByteArray, file);
    QTemporaryDir dir;
    const QString path = dir.filePath("clients.mkd");
    if (!file.isEmpty())
        writeFile(path, file);

    ClientRegister reg;
    QVERIFY(!reg.load(path).damaged);
    const std::vector<ClientRecord> before = reg.clients();
    std::vector<ClientRecord> after = before;
    after.push_back(client({"00003", "Adámek"}));
    reg.setClients(after);
    QVERIFY(reg.save().ok());
    QCOMPARE(readFile(path), clientrecord::fileBytes(after));

    reg.setClients(before);
    QVERIFY(reg.hasUnsavedChanges());
    QVERIFY(reg.save().ok());
    QCOMPARE(readFile(path), file);
    QVERIFY(!reg.hasUnsavedChanges());
    QVERIFY(!reg.changedOnDisk());

    // Changed again after that, the file is written as the program writes it.
    reg.setClients(after);
    QVERIFY(reg.save().ok());
    QCOMPARE(readFile(path), clientrecord::fileBytes(after));
}

void tst_ClientRegister::failedSaveStaysUnsaved()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data/clients.mkd"); // no such folder
    ClientRegister reg;
    QVERIFY(reg.load(path).readable);
    reg.setClients(clients(twoClients()));

    const StoredFile::SaveResult failed = reg.save();
    QVERIFY(!failed.ok());
    QCOMPARE(failed.file, path);
    QVERIFY(reg.hasUnsavedChanges());
    QCOMPARE(reg.clients(), clients(twoClients()));

    // Back to what the file holds (nothing), there is nothing to save.
    reg.setClients({});
    QVERIFY(!reg.hasUnsavedChanges());
    reg.setClients(clients(twoClients()));
    QVERIFY(QDir(dir.path()).mkdir("data"));
    QVERIFY(reg.save().ok());
    QVERIFY(!reg.hasUnsavedChanges());
    QCOMPARE(readFile(path), recordFileBytes(twoClients()));
}

// Clients that could not be read are never written over without their copy.
void tst_ClientRegister::unreadableFileIsKeptBeforeTheFirstSave()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("clients.mkd");
    const QByteArray damaged = recordFileBytes(twoClients()).left(50);
    writeFile(path, damaged);

    ClientRegister reg;
    const ClientRegister::LoadResult loaded = reg.load(path);
    QVERIFY(loaded.readable);
    QVERIFY(loaded.damaged);
    QCOMPARE(loaded.damagedLines, QList<int>{2});
    QCOMPARE(reg.count(), 1);
    QVERIFY(!reg.hasUnsavedChanges());

    QVERIFY(reg.save().ok());
    QCOMPARE(readFile(reg.backupPath()), damaged);
    QCOMPARE(readFile(path), recordFileBytes({twoClients().first()}));

    // A path that cannot be read as a file: the register is empty, and a save cannot replace it
    // without keeping it first.
    const QString folder = dir.filePath("folder.mkd");
    QVERIFY(QDir(dir.path()).mkdir("folder.mkd"));
    const ClientRegister::LoadResult unreadable = reg.load(folder);
    QVERIFY(!unreadable.readable);
    QVERIFY(!unreadable.reason.isEmpty());
    QCOMPARE(reg.count(), 0);
    reg.setClients(clients(twoClients()));
    const StoredFile::SaveResult failed = reg.save();
    QCOMPARE(failed.status, StoredFile::Status::BackupFailed);
    QVERIFY(reg.hasUnsavedChanges());
    QVERIFY(QFileInfo(folder).isDir());
}

void tst_ClientRegister::newClientNumbers_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<qint64>("next");
    QTest::newRow("empty") << QStringList{} << qint64(1);
    QTest::newRow("1 to n") << QStringList{"00001", "00002", "00003"} << qint64(4);
    QTest::newRow("one deleted: the count plus one is taken")
        << QStringList{"00001", "00003", "00004"} << qint64(5);
    QTest::newRow("a gap below the count plus one") << QStringList{"00002", "00009"} << qint64(3);
    QTest::newRow("an ID that is no number") << QStringList{"00001", "X"} << qint64(3);
}

void tst_ClientRegister::newClientNumbers()
{
    QFETCH(QStringList, ids);
    QFETCH(qint64, next);
    QTemporaryDir dir;
    QList<QStringList> records;
    for (const QString &id : ids)
        records << QStringList{id, "Klient", "", "", "", ""};
    const QString path = dir.filePath("clients.mkd");
    writeFile(path, recordFileBytes(records));
    ClientRegister reg;
    reg.load(path);
    QCOMPARE(reg.nextClientNumber(), next);
}

QTEST_GUILESS_MAIN(tst_ClientRegister)
#include "tst_clientregister.moc"
