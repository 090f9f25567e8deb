#include "store/recordfile.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <memory>

// Saves onto a real file system that runs out of room: a tmpfs of 64 KB (16 pages), mounted
// afresh for every case. Mounting needs root; elsewhere the cases are skipped.
class tst_SaveFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void fullDiskKeepsOldFile_data();
    void fullDiskKeepsOldFile();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    bool m_mounted = false;
};

namespace {

// Bytes that differ from line to line, so a file cut short or shifted never compares equal.
QByteArray lines(qsizetype size, char letter)
{
    QByteArray bytes;
    for (int i = 0; bytes.size() < size; ++i)
        bytes += QByteArray::number(i).rightJustified(6, letter) + "\r\n";
    bytes.truncate(size);
    return bytes;
}

// Takes every free page of the file system in a file of its own.
bool fill(QFile &filler)
{
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray page(4096, 'f');
    while (filler.write(page) == page.size()) {
    }
    return filler.size() > 0;
}

} // namespace

void tst_SaveFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QProcess mount;
    mount.start(QStringLiteral("mount"),
                {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                 QStringLiteral("size=64k"), QStringLiteral("tmpfs"), m_dir->path()});
    const bool done = mount.waitForFinished(30000);
    if (!done || mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0) {
        const QString reason =
            done ? QString::fromLocal8Bit(mount.readAllStandardError()).section(u'\n', 0, 0)
                 : mount.errorString();
        QSKIP(qPrintable(QStringLiteral("Cannot mount a small tmpfs to fill (needs root): ")
                         + reason));
    }
    m_mounted = true;
}

void tst_SaveFile::cleanup()
{
    if (m_mounted) {
        const QString path = m_dir->path();
        if (QProcess::execute(QStringLiteral("umount"), {path}) != 0)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), path});
        m_mounted = false;
    }
    m_dir.reset();
}

void tst_SaveFile::fullDiskKeepsOldFile_data()
{
    // Buffered writes keep the last 16 KB until the file is closed, so sizes on both sides.
    QTest::addColumn<int>("size"); // of the new file
    QTest::addColumn<int>("room"); // free on the disk when the save starts

    QTest::newRow("8 KB, disk full") << 8 * 1024 << 0;
    QTest::newRow("8 KB, disk fills half-way") << 8 * 1024 << 4 * 1024;
    QTest::newRow("40 KB, disk full") << 40 * 1024 << 0;
    QTest::newRow("40 KB, disk fills half-way") << 40 * 1024 << 20 * 1024;
}

void tst_SaveFile::fullDiskKeepsOldFile()
{
    QFETCH(int, size);
    QFETCH(int, room);

    const QDir dir(m_dir->path());
    const QString path = dir.filePath(QStringLiteral("films.mkd"));
    const QByteArray old = lines(3000, 'o');
    QString error;
    QVERIFY2(recordfile::saveFile(path, old, &error), qPrintable(error));

    QFile filler(dir.filePath(QStringLiteral("filler")));
    QVERIFY(fill(filler));
    QVERIFY(filler.resize(filler.size() - room));
    filler.close();

    const QByteArray fresh = lines(size, 'n');
    error.clear();
    QVERIFY(!recordfile::saveFile(path, fresh, &error));
    QCOMPARE(error, qt_error_string(ENOSPC));
    QCOMPARE(readFile(path), old);
    QCOMPARE(dir.entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{QStringLiteral("filler"), QStringLiteral("films.mkd")}));

    // With room again the same save goes through.
    QVERIFY(filler.remove());
    QVERIFY2(recordfile::saveFile(path, fresh, &error), qPrintable(error));
    QCOMPARE(readFile(path), fresh);
    QCOMPARE(dir.entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("films.mkd")});
}

QTEST_GUILESS_MAIN(tst_SaveFile)
#include "tst_savefile.moc"
