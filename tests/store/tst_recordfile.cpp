#include "store/database.h"
#include "store/recordfile.h"
#include "store/textcodec.h"
#include "store/titlerecord.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// 22 quoted fields, as the original program writes a title.
QByteArray recordBytes(const QStringList &fields)
{
    QString line;
    for (int i = 0; i < TitleRecord::FieldCount; ++i) {
        if (i)
            line += u',';
        line += u'"' + fields.value(i) + u'"';
    }
    return textcodec::encode(line + QStringLiteral("\r\n"));
}

// A device that takes only so many bytes, like a full disk.
class FullDevice : public QIODevice
{
public:
    explicit FullDevice(qint64 room) : m_room(room) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 len) override
    {
        if (m_room <= 0)
            return -1;
        const qint64 n = std::min(len, m_room);
        if (n < len)
            setErrorString(QStringLiteral("No space left on device"));
        m_room -= n;
        return n;
    }

private:
    qint64 m_room;
};

} // namespace

class tst_RecordFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void titleRecordFields();
    void roundTripIsByteExact();
    void parse_data();
    void parse();
    void writerNeverWritesRawQuote();
    void unmappableCharacters();
    void failingDeviceIsReported();
    void failedSaveKeepsOldFile();
};

void tst_RecordFile::titleRecordFields()
{
    QStringList fields;
    for (int i = 0; i < TitleRecord::FieldCount; ++i)
        fields << QStringLiteral("f%1").arg(i);
    TitleRecord r = TitleRecord::fromList(fields);
    QCOMPARE(r.toList(), fields);
    QVERIFY(r.isLent());

    r.setField(TitleRecord::Title, QStringLiteral("Dlouhý název ščř"));
    r.setField(TitleRecord::Id, QString());
    fields[TitleRecord::Title] = QStringLiteral("Dlouhý název ščř");
    fields[TitleRecord::Id] = QString();
    QCOMPARE(r.toList(), fields);

    for (int f = TitleRecord::Pujceni; f <= TitleRecord::Contact; ++f)
        r.setField(f, QString());
    QVERIFY(!r.isLent());
    r.setField(TitleRecord::Client, QStringLiteral("Novák"));
    QVERIFY(r.isLent());
    QCOMPARE(r.fieldText(TitleRecord::Desc), QStringLiteral("f20"));
    QCOMPARE(r.fieldText(TitleRecord::Image), QStringLiteral("f21"));
}

void tst_RecordFile::roundTripIsByteExact()
{
    // As the original layout writes them: Windows-1250, CR LF, a two-line description.
    QStringList first{QStringLiteral("00001"), QStringLiteral("Pelíšky"), QStringLiteral("Žluťoučký kůň"),
                      QStringLiteral("DVD"), QStringLiteral("Komedie"), QStringLiteral("1999")};
    while (first.size() < 20)
        first << QString();
    first << QStringLiteral("První řádek\r\nDruhý řádek, s čárkou") << QStringLiteral("C:\\obr\\a.jpg");
    QStringList second(22);
    second[0] = QStringLiteral("00002");
    second[18] = QStringLiteral("Jan Dvořák");
    const QByteArray original = recordBytes(first) + recordBytes(second) + recordBytes(QStringList(22));

    const database::LoadResult loaded = database::parseTitles(original);
    QVERIFY(!loaded.damaged);
    QCOMPARE(loaded.titles.size(), std::size_t(3));
    QCOMPARE(loaded.titles[0].fieldText(TitleRecord::Desc), first[20]);
    QCOMPARE(loaded.titles[0].fieldText(TitleRecord::Album), QStringLiteral("Žluťoučký kůň"));
    QVERIFY(!loaded.titles[0].isLent());
    QVERIFY(loaded.titles[1].isLent());

    QByteArray bytes;
    for (const TitleRecord &t : loaded.titles)
        database::appendTitle(bytes, t);
    QCOMPARE(bytes, original);

    // Every byte value the code page defines survives decode and encode.
    QByteArray all;
    for (int b = 32; b < 256; ++b) {
        if (b != '"')
            all.append(char(b));
    }
    QCOMPARE(textcodec::encode(textcodec::decode(all)), all);
}

void tst_RecordFile::parse_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("records");
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<QString>("lastTitle");

    const QByteArray a = recordBytes({QStringLiteral("1"), QStringLiteral("A")});
    const QByteArray b = recordBytes({QStringLiteral("2"), QStringLiteral("B")});
    QByteArray lfOnly = a + b;
    lfOnly.replace("\r\n", "\n");
    QByteArray split = a;
    split.replace("\"A\",", "\"A\"\r\n"); // a line end separates fields as a comma does
    QByteArray truncated = a + b;
    truncated.chop(10);
    QByteArray unclosed = a + b;
    unclosed.replace("\"B\"", "\"B");

    QTest::newRow("empty file") << QByteArray() << 0 << false << QString();
    QTest::newRow("two records") << a + b << 2 << false << QStringLiteral("B");
    QTest::newRow("LF line ends") << lfOnly << 2 << false << QStringLiteral("B");
    QTest::newRow("CR line ends") << QByteArray(a + b).replace("\r\n", "\r") << 2 << false << QStringLiteral("B");
    QTest::newRow("fields across lines") << split << 1 << false << QStringLiteral("A");
    QTest::newRow("blank lines between") << a + "\r\n\r\n" + b + "\r\n" << 2 << false << QStringLiteral("B");
    QTest::newRow("ends inside a record") << truncated << 1 << true << QStringLiteral("A");
    QTest::newRow("quote never closed") << unclosed << 1 << true << QStringLiteral("A");
    QTest::newRow("unquoted fields") << QByteArray("1,Bez uvozovek,,,,,,,,,,,,,,,,,,,,x\r\n") << 1 << false
                                     << QStringLiteral("Bez uvozovek");
}

void tst_RecordFile::parse()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, records);
    QFETCH(bool, damaged);
    QFETCH(QString, lastTitle);

    const database::LoadResult loaded = database::parseTitles(bytes);
    QCOMPARE(int(loaded.titles.size()), records);
    QCOMPARE(loaded.damaged, damaged);
    if (records > 0)
        QCOMPARE(loaded.titles.back().fieldText(TitleRecord::Title), lastTitle);
}

void tst_RecordFile::writerNeverWritesRawQuote()
{
    QStringList fields(22);
    fields[TitleRecord::Year] = QStringLiteral("19\"99");
    QByteArray bytes;
    database::appendTitle(bytes, TitleRecord::fromList(fields));
    QCOMPARE(bytes.count('"'), 44);
    QVERIFY(bytes.contains("\"19'99\""));
    QVERIFY(bytes.endsWith("\r\n"));
}

void tst_RecordFile::unmappableCharacters()
{
    // Windows-1250 has no such letters: they are stored as question marks, the rest stays.
    QCOMPARE(textcodec::encode(QStringLiteral("Čaj 中文 ő € 😀")), QByteArray("\xC8" "aj ?? \xF5 \x80 ?"));
    QVERIFY(textcodec::canEncode(u'ř'));
    QVERIFY(!textcodec::canEncode(u'中'));
}

void tst_RecordFile::failingDeviceIsReported()
{
    FullDevice device(10);
    QString error;
    QVERIFY(!recordfile::writeBytes(device, "a much longer text than ten bytes", &error));
    QCOMPARE(error, QStringLiteral("No space left on device"));

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(recordfile::writeBytes(buffer, textcodec::encode(QStringLiteral("Žába\r\n")), &error));
    QCOMPARE(buffer.data(), QByteArray("\x8E\xE1" "ba\r\n"));
}

void tst_RecordFile::failedSaveKeepsOldFile()
{
    QTemporaryDir dir;
    QString error;
    QVERIFY(!recordfile::saveTextFile(dir.filePath(QStringLiteral("missing/films.mkd")),
                                      QStringLiteral("x"), &error));
    QVERIFY(!error.isEmpty());

    const QString path = dir.filePath(QStringLiteral("films.mkd"));
    QVERIFY(recordfile::saveTextFile(path, QStringLiteral("old"), &error));
    QVERIFY(recordfile::saveTextFile(path, QStringLiteral("new"), &error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("new"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("films.mkd")});
}

QTEST_APPLESS_MAIN(tst_RecordFile)
#include "tst_recordfile.moc"
