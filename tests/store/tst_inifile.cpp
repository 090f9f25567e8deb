/*
 * Exercises ini::readValue and ini::writeValue on a settings file kept in one temporary directory.
 * Reading matches section and key names ignoring case, trims blanks and skips lines it cannot
 * parse. It returns the given default when the key is not found, and values go through the
 * Windows-1250 codec both ways. Writing replaces a key in place or adds it at the end of its
 * section, creating the file or section when missing, and leaves the other lines as they were.
 */
#include "store/inifile.h"
#include "store/textcodec.h"
#include "support/fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class tst_IniFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void read_data();
    void read();
    void writeKeepsOtherLines();
    void writeCreatesFileAndSection();
    void longValueReadBackWhole();

private:
    // Writes the bytes to the one file name all tests share and returns its path; each call
    // overwrites what the previous test or data row left.
    QString write(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("vtkmedia.ini"));
        writeFile(path, bytes);
        return path;
    }
    QByteArray contents() { return readFile(m_dir.filePath(QStringLiteral("vtkmedia.ini"))); }
    // Lives as long as the test object, so the file persists from one test function to the next.
    QTemporaryDir m_dir;
};

void tst_IniFile::read_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // The CPath value holds one byte above ASCII, which the Czech letters row expects decoded
    // through the code page.
    const QByteArray normal = "[Application]\r\nWindowState=2\r\nCPath=C:\\Data\\\x8A"
                              "kola\r\n"
                              "loadTitle=films\r\n[ApplicationP]\r\nHeight=9000\r\n";
    QTest::newRow("value") << normal << "Application"
                           << "loadTitle"
                           << "films";
    QTest::newRow("Czech letters") << normal << "Application"
                                   << "CPath" << QStringLiteral("C:\\Data\\Škola");
    QTest::newRow("other section") << normal << "ApplicationP"
                                   << "Height"
                                   << "9000";
    QTest::newRow("missing key") << normal << "ApplicationP"
                                 << "Width"
                                 << "default";
    QTest::newRow("missing section") << normal << "Nothing"
                                     << "Height"
                                     << "default";
    // Section and key matching ignores case.
    QTest::newRow("names in other case")
        << QByteArray("[APPLICATION]\r\nwindowstate=1\r\n") << "Application"
        << "WindowState"
        << "1";
    QTest::newRow("blanks around")
        << QByteArray("  [Application] \r\n  loadTitle =  music  \r\n") << "Application"
        << "loadTitle"
        << "music";
    // A ; comment, a section header missing its bracket, a line with an empty key and lines
    // without = are all skipped; LF line ends work as well.
    QTest::newRow("junk lines") << QByteArray(
        "garbage\r\n;comment\r\n[Application\r\n=x\r\n[Application]\n"
        "nonsense line\nloadTitle=books\n")
                                << "Application"
                                << "loadTitle"
                                << "books";
    // A key above every section header belongs to no section, so the default comes back.
    QTest::newRow("key before any section") << QByteArray("loadTitle=games\r\n") << "Application"
                                            << "loadTitle"
                                            << "default";
    QTest::newRow("empty file") << QByteArray() << "Application"
                                << "loadTitle"
                                << "default";
}

void tst_IniFile::read()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    const QString path = write(file);
    QCOMPARE(ini::readValue(path, section, key, QStringLiteral("default")), expected);
}

void tst_IniFile::writeKeepsOtherLines()
{
    const QString path = write("; kept comment\r\n[Application]\r\nWindowState=0\r\nFoo=bar\r\n\r\n"
                               "[Other]\r\nx=1\r\n");
    // The key matched in another case is replaced in place, and the line takes the spelling given
    // to writeValue. The new key goes after the section's last key, ahead of the blank line before
    // [Other].
    QVERIFY(ini::writeValue(path, QStringLiteral("application"), QStringLiteral("windowstate"),
                            QStringLiteral("2")));
    QVERIFY(ini::writeValue(path, QStringLiteral("Application"), QStringLiteral("loadTitle"),
                            QStringLiteral("foto")));
    QCOMPARE(contents(),
             QByteArray("; kept comment\r\n[Application]\r\nwindowstate=2\r\nFoo=bar\r\n"
                        "loadTitle=foto\r\n\r\n[Other]\r\nx=1\r\n"));
}

void tst_IniFile::writeCreatesFileAndSection()
{
    const QString path = m_dir.filePath(QStringLiteral("vtkmedia.ini"));
    // Earlier tests leave the shared file behind, so it is removed first.
    QFile::remove(path);
    QVERIFY(ini::writeValue(path, QStringLiteral("Application"), QStringLiteral("CPath"),
                            QStringLiteral("/home/jana/Půjčovna")));
    QVERIFY(ini::writeValue(path, QStringLiteral("ApplicationP"), QStringLiteral("Height"),
                            QStringLiteral("7200")));
    // Both sections are appended in call order with CR LF ends, the value encoded to Windows-1250.
    QCOMPARE(contents(), QByteArray("[Application]\r\nCPath=/home/jana/P\xF9j\xE8ovna\r\n"
                                    "[ApplicationP]\r\nHeight=7200\r\n"));
    // writeValue reports failure when the directory does not exist.
    QVERIFY(!ini::writeValue(m_dir.filePath(QStringLiteral("no/such/dir.ini")), QStringLiteral("A"),
                             QStringLiteral("b"), QStringLiteral("c")));
}

void tst_IniFile::longValueReadBackWhole()
{
    const QString path = m_dir.filePath(QStringLiteral("vtkmedia.ini"));
    // 306 characters in all; the value must be read back whole, with no length cut.
    const QString folder = QStringLiteral("/data/") + QString(300, u'x');
    QVERIFY(ini::writeValue(path, QStringLiteral("Application"), QStringLiteral("CPath"), folder));
    QCOMPARE(
        ini::readValue(path, QStringLiteral("Application"), QStringLiteral("CPath"), QString()),
        folder);
}

// QTEST_APPLESS_MAIN runs the tests without creating an application object.
QTEST_APPLESS_MAIN(tst_IniFile)
#include "tst_inifile.moc"
