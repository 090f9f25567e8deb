/*
 * Tests the picklists functions: parseItems turns a file's bytes into items, splitting on CR LF, a
 * lone CR or a lone LF and decoding text as the Windows-1250 row shows, and readFile fills a list
 * from a file. The list given to readFile is replaced, not appended to; when the file cannot be
 * read readFile returns false and leaves the list empty.
 */
#include "store/picklists.h"
#include "store/textcodec.h"
#include "support/fixture.h"

#include <QTemporaryDir>
#include <QtTest>

class tst_PickLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parseItems_data();
    void parseItems();
    void readFile();
    void unreadableFileStops_data();
    void unreadableFileStops();
};

void tst_PickLists::parseItems_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("items");

    // A final line end adds no empty item, but a blank line before it does; one line end alone
    // gives one empty item and an empty file gives none.
    QTest::newRow("two lines, CR LF after each")
        << QByteArray("CD\r\nDVD\r\n") << QStringList{"CD", "DVD"};
    QTest::newRow("no final line end") << QByteArray("CD\r\nDVD") << QStringList{"CD", "DVD"};
    QTest::newRow("blank line between")
        << QByteArray("CD\r\n\r\nDVD\r\n") << QStringList{"CD", "", "DVD"};
    QTest::newRow("blank line before the end") << QByteArray("CD\r\n\r\n") << QStringList{"CD", ""};
    QTest::newRow("blanks kept") << QByteArray("  VHS \r\n") << QStringList{"  VHS "};
    QTest::newRow("duplicates kept") << QByteArray("CD\r\nCD\r\n") << QStringList{"CD", "CD"};
    QTest::newRow("lone CR") << QByteArray("CD\rDVD\r") << QStringList{"CD", "DVD"};
    QTest::newRow("LF only") << QByteArray("CD\nDVD\n") << QStringList{"CD", "DVD"};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    QTest::newRow("only a line end") << QByteArray("\r\n") << QStringList{""};
    // "Časopis", "Černobílý" in Windows-1250.
    QTest::newRow("Windows-1250") << QByteArray("\xC8\x61sopis\r\n\xC8\x65rnob\xEDl\xFD\r\n")
                                  << QStringList{QString::fromUtf8("Časopis"),
                                                 QString::fromUtf8("Černobílý")};
}

void tst_PickLists::parseItems()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, items);
    QCOMPARE(picklists::parseItems(bytes), items);
}

void tst_PickLists::readFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("genre.txt");
    // Larger than one read, so the pieces must join up, also between CR and LF.
    QStringList expected;
    QString text;
    // 20000 lines of non-ASCII text, encoded by the same codec, make a file large enough to need
    // several reads.
    for (int i = 0; i < 20000; ++i) {
        expected << QString::fromUtf8("Žánr %1").arg(i);
        text += expected.last() + "\r\n";
    }
    writeFile(path, textcodec::encode(text));

    // "stale" must not survive: the file's items replace it.
    QStringList items{"stale"};
    QVERIFY(picklists::readFile(path, &items));
    QCOMPARE(items, expected);
}

void tst_PickLists::unreadableFileStops_data()
{
    QTest::addColumn<bool>("directory");
    QTest::newRow("missing") << false;
    QTest::newRow("a folder of that name") << true;
}

void tst_PickLists::unreadableFileStops()
{
    QFETCH(bool, directory);
    QTemporaryDir dir;
    const QString path = dir.filePath("medium.txt");
    // A folder at the file's path must be as unreadable as a missing file.
    if (directory)
        QVERIFY(QDir().mkdir(path));
    QStringList items{"stale"};
    QVERIFY(!picklists::readFile(path, &items));
    QVERIFY(items.isEmpty());
}

// No widgets are needed here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_PickLists)
#include "tst_picklists.moc"
