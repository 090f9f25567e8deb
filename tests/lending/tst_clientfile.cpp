/*
 * Checks the client file and the client list model. fileBytes and parseClients are tested as a
 * round trip and on damaged text that must still yield every readable record, StoredFile on
 * missing and unopenable paths, and clientId and the two hand-back texts on sample values.
 * ClientListModel is tested for Czech sorting that keeps equal keys in order, for rows added and
 * changed, for persistent indexes that follow their client, for headers and for findNext. Each
 * model test that changes rows runs under QAbstractItemModelTester, which fails the test on any
 * inconsistent model signal.
 */
#include "lang/language.h"
#include "lending/clientlistmodel.h"
#include "lending/clientrecord.h"
#include "store/storedfile.h"
#include "store/textcodec.h"
#include "support/fixture.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Fields go in the order id, surname, name, address, contact, note, the positions the ClientRecord
// column constants index.
ClientRecord client(const QString &id, const QString &surName, const QString &name = QString(),
                    const QString &address = QString(), const QString &contact = QString(),
                    const QString &note = QString())
{
    ClientRecord c;
    c.fields = {id, surName, name, address, contact, note};
    return c;
}

// Nine clients; "ab" in the surname of the 3rd and the 7th.
std::vector<ClientRecord> nine()
{
    // IDs 00001 to 00009, so loaded in ID order client i sits at 0-based row i-1; findNext reports
    // the 3rd and 7th as 3 and 7.
    std::vector<ClientRecord> clients;
    for (int i = 1; i <= 9; ++i)
        clients.push_back(client(clientrecord::clientId(i),
                                 (i == 3 || i == 7) ? QStringLiteral("Zlab %1").arg(i)
                                                    : QStringLiteral("Novák %1").arg(i)));
    return clients;
}

} // namespace

class tst_ClientFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileBytes();
    void damagedFiles_data();
    void damagedFiles();
    void missingAndUnreadableFiles();
    void clientIds_data();
    void clientIds();
    void handedBackTexts_data();
    void handedBackTexts();
    void modelSortsByCzechRules();
    void addedClientGoesToItsSortedPlace();
    void selectionFollowsItsClient();
    void headersAndDisplay();
    void findNext();
    void findNextOptions_data();
    void findNextOptions();
};

void tst_ClientFile::fileBytes()
{
    const std::vector<ClientRecord> clients = {
        client("00001", "Novák", "Jan", "Brno, Údolní 5", "777 123", "řádek 1\r\nřádek 2"),
        client("00002", "Šťastná", "", "", "", ""),
        client("00003", "O\"Brien", "Ann", "", "", ""),
    };
    // Every field is quoted and comma-separated, each record ends in CRLF, a CRLF inside the note
    // stays inside its quotes, non-ASCII letters become single bytes, and the double quote in
    // O"Brien is written as an apostrophe.
    const QByteArray bytes = clientrecord::fileBytes(clients);
    QCOMPARE(bytes, QByteArray("\"00001\",\"Nov\xe1k\",\"Jan\",\"Brno, \xda"
                               "doln\xed 5\",\"777 123\","
                               "\"\xf8\xe1\x64\x65k 1\r\n\xf8\xe1\x64\x65k 2\"\r\n"
                               "\"00002\",\"\x8a\x9d\x61stn\xe1\",\"\",\"\",\"\",\"\"\r\n"
                               "\"00003\",\"O'Brien\",\"Ann\",\"\",\"\",\"\"\r\n"));

    // What was written reads back the same, the quote as the apostrophe it became.
    const clientrecord::LoadResult loaded = clientrecord::parseClients(bytes);
    QVERIFY(!loaded.damaged);
    QCOMPARE(loaded.clients.size(), std::size_t(3));
    QCOMPARE(loaded.clients[0], clients[0]);
    QCOMPARE(loaded.clients[1], clients[1]);
    QCOMPARE(loaded.clients[2].surName(), QStringLiteral("O'Brien"));

    QCOMPARE(clientrecord::parseClients("").clients.size(), std::size_t(0));
    // No clients give no bytes at all, not even a line end.
    QCOMPARE(clientrecord::fileBytes({}), QByteArray());
}

void tst_ClientFile::damagedFiles_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<QStringList>("surNames");
    QTest::addColumn<QList<int>>("lines");

    const QString whole = QStringLiteral("\"00001\",\"Novák\",\"Jan\",\"\",\"\",\"\"\r\n");
    const QString third = QStringLiteral("\"00003\",\"Svoboda\",\"\",\"\",\"\",\"\"\r\n");
    QTest::newRow("whole") << whole << false << QStringList{"Novák"} << QList<int>();
    // A last record without CRLF is still whole and not damage.
    QTest::newRow("no final line end")
        << whole + QStringLiteral("\"00002\",\"Dvořák\",\"\",\"\",\"\",\"\"") << false
        << QStringList{"Novák", "Dvořák"} << QList<int>();
    // Trailing blank lines and a Ctrl-Z byte after the last record are ignored.
    QTest::newRow("Ctrl-Z and blank lines after the last")
        << whole + QStringLiteral("\r\n  \r\n\x1A") << false << QStringList{"Novák"}
        << QList<int>();
    // A record cut short is dropped and reported as damaged on its line, while the records before
    // it are kept.
    QTest::newRow("last record cut short") << whole + QStringLiteral("\"00002\",\"Dvořák\",\"An")
                                           << true << QStringList{"Novák"} << QList<int>{2};
    QTest::newRow("last record lacks fields") << whole + QStringLiteral("\"00002\",\"Dvořák\"\r\n")
                                              << true << QStringList{"Novák"} << QList<int>{2};
    QTest::newRow("unclosed quote")
        << QStringLiteral("\"00001\",\"Novák\",\"Jan,\"\",\"\",\"\"\r\n") << true << QStringList()
        << QList<int>{1};
    QTest::newRow("unclosed quote, then whole records")
        << whole + QStringLiteral("\"00002\",\"Dvořák,\"Anna\",\"\",\"\",\"\"\r\n") + third << true
        << QStringList{"Novák", "Svoboda"} << QList<int>{2};
    QTest::newRow("quote inside a name")
        << whole + QStringLiteral("\"00002\",\"O\"Brien\",\"\",\"\",\"\",\"\"\r\n") + third << true
        << QStringList{"Novák", "O\"Brien", "Svoboda"} << QList<int>{2};
}

void tst_ClientFile::damagedFiles()
{
    QFETCH(QString, text);
    QFETCH(bool, damaged);
    QFETCH(QStringList, surNames);
    QFETCH(QList<int>, lines);
    // The text goes through textcodec::encode so its Czech letters are given the same bytes a
    // written file holds.
    const clientrecord::LoadResult loaded = clientrecord::parseClients(textcodec::encode(text));
    QCOMPARE(loaded.damaged, damaged);
    QCOMPARE(loaded.damagedLines, lines);
    QStringList read;
    for (const ClientRecord &c : loaded.clients)
        read << c.surName();
    QCOMPARE(read, surNames);
}

void tst_ClientFile::missingAndUnreadableFiles()
{
    // The register reads its file as a stored file and parses the bytes (ClientRegister::load).
    QTemporaryDir dir;
    QByteArray bytes;
    QString reason;
    StoredFile missing(dir.filePath("clients.mkd"));
    // A missing file counts as read, with no bytes and exists() false, which parse to no clients.
    QVERIFY(missing.read(&bytes, &reason));
    QVERIFY(!missing.exists());
    QVERIFY(clientrecord::parseClients(bytes).clients.empty());

    const QString path = dir.filePath("locked.mkd");
    writeFile(path, "\"00001\",\"Nov\xe1k\",\"\",\"\",\"\",\"\"\r\n");
    StoredFile read(path);
    QVERIFY(read.read(&bytes, &reason));
    QVERIFY(read.exists());
    QCOMPARE(clientrecord::parseClients(bytes).clients.at(0).surName(), QStringLiteral("Novák"));

    // A path that is there but cannot be opened as a file.
    QVERIFY(QDir(dir.path()).mkdir("folder.mkd"));
    StoredFile locked(dir.filePath("folder.mkd"));
    // A directory cannot be read, so read() fails, leaves the bytes empty and gives a reason.
    QVERIFY(!locked.read(&bytes, &reason));
    QVERIFY(bytes.isEmpty());
    QVERIFY(!reason.isEmpty());
}

void tst_ClientFile::clientIds_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("id");
    QTest::newRow("first") << 1 << "00001";
    QTest::newRow("two digits") << 42 << "00042";
    // IDs are zero-padded to five digits; larger numbers keep all their digits, e.g. 100000 gives
    // "100000".
    QTest::newRow("beyond 16 bits") << 32768 << "32768";
    QTest::newRow("five nines") << 99999 << "99999";
    QTest::newRow("six digits") << 100000 << "100000";
}

void tst_ClientFile::clientIds()
{
    QFETCH(int, number);
    QFETCH(QString, id);
    QCOMPARE(clientrecord::clientId(number), id);
}

void tst_ClientFile::handedBackTexts_data()
{
    QTest::addColumn<QString>("surName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("contact");
    QTest::addColumn<QString>("clientText");
    QTest::addColumn<QString>("contactText");
    QTest::newRow("full") << "Novák"
                          << "Jan"
                          << "Brno"
                          << "777 123"
                          << "Novák Jan"
                          << "777 123 / Brno";
    // Separators stay when parts are empty: surname plus blank plus name, and contact plus " / "
    // plus address.
    QTest::newRow("empty") << "Nováková"
                           << ""
                           << ""
                           << ""
                           << "Nováková "
                           << " / ";
}

void tst_ClientFile::handedBackTexts()
{
    QFETCH(QString, surName);
    QFETCH(QString, name);
    QFETCH(QString, address);
    QFETCH(QString, contact);
    const ClientRecord c = client("00001", surName, name, address, contact);
    QTEST(clientrecord::clientText(c), "clientText");
    QTEST(clientrecord::contactText(c), "contactText");
}

void tst_ClientFile::modelSortsByCzechRules()
{
    ClientListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setClients({client("00003", "Hora"), client("00001", "Chládek"), client("00004", "Čech"),
                      client("00002", "Cibulka"), client("00005", "Hora")});
    QCOMPARE(column(model, ClientRecord::Id),
             (QStringList{"00001", "00002", "00003", "00004", "00005"}));

    model.sortBy(ClientRecord::SurName, Qt::AscendingOrder);
    // Czech rules put Č after C and Ch after H, so Chládek follows Hora.
    QCOMPARE(column(model, ClientRecord::SurName),
             (QStringList{"Cibulka", "Čech", "Hora", "Hora", "Chládek"}));
    // Equal surnames keep their load order, in either direction.
    QCOMPARE(model.client(2).id(), QStringLiteral("00003"));
    model.sortBy(ClientRecord::SurName, Qt::DescendingOrder);
    QCOMPARE(column(model, ClientRecord::SurName),
             (QStringList{"Chládek", "Hora", "Hora", "Čech", "Cibulka"}));
    QCOMPARE(model.client(1).id(), QStringLiteral("00003"));
    QCOMPARE(model.clients().front().surName(), QStringLiteral("Chládek"));
}

void tst_ClientFile::addedClientGoesToItsSortedPlace()
{
    ClientListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setClients({client("00001", "Dvořák"), client("00002", "Adam")});
    // Rows are 0-based here; in ID order 00003 goes last, at row 2.
    QCOMPARE(model.addClient(client("00003", "Bednář")), 2); // sorted by ID
    model.sortBy(ClientRecord::SurName, Qt::AscendingOrder);
    // Sorted by surname, Čapek lands between Bednář and Dvořák at row 2.
    QCOMPARE(model.addClient(client("00004", "Čapek")), 2);
    QCOMPARE(column(model, ClientRecord::SurName),
             (QStringList{"Adam", "Bednář", "Čapek", "Dvořák"}));

    // A change stays in its row until the next sort.
    ClientRecord changed = model.client(0);
    changed.fields[ClientRecord::SurName] = QStringLiteral("Zeman");
    model.setClient(0, changed);
    QCOMPARE(model.client(0).surName(), QStringLiteral("Zeman"));
    model.sortBy(ClientRecord::SurName, Qt::AscendingOrder);
    QCOMPARE(model.client(3).surName(), QStringLiteral("Zeman"));
}

// The register keeps its selection on the same client through sorts, additions and changes,
// until the rows are replaced.
void tst_ClientFile::selectionFollowsItsClient()
{
    ClientListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setClients(
        {client("00002", "Čermáková"), client("00001", "Novák"), client("00003", "Adámek")});
    // A persistent index stands in for the register's selection; loaded in ID order, Čermáková
    // (00002) is row 1.
    const QPersistentModelIndex selected = model.index(1, ClientRecord::SurName);
    QCOMPARE(selected.data().toString(), QStringLiteral("Čermáková"));

    model.sortBy(ClientRecord::SurName, Qt::AscendingOrder);
    QCOMPARE(column(model, ClientRecord::SurName), (QStringList{"Adámek", "Čermáková", "Novák"}));
    QCOMPARE(selected.row(), 1);
    model.sortBy(ClientRecord::SurName, Qt::DescendingOrder);
    // Descending gives Novák, Čermáková, Adámek, so the client stays at row 1 again.
    QCOMPARE(selected.row(), 1);
    model.sortBy(ClientRecord::Id, Qt::DescendingOrder);
    QCOMPARE(column(model, ClientRecord::Id), (QStringList{"00003", "00002", "00001"}));
    QCOMPARE(selected.row(), 1);

    // Under a descending ID sort, 00004 goes to row 0 and pushes Čermáková down to row 2.
    QCOMPARE(model.addClient(client("00004", "Zeman")), 0);
    QCOMPARE(selected.row(), 2);
    QCOMPARE(selected.data().toString(), QStringLiteral("Čermáková"));

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    ClientRecord married = model.client(selected.row());
    married.fields[ClientRecord::SurName] = QStringLiteral("Dvořáková");
    model.setClient(selected.row(), married);
    QCOMPARE(changed.size(), 1);
    // One change signal spans the whole row, from column 0 to the last column.
    QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), model.index(2, 0));
    QCOMPARE(changed.at(0).at(1).value<QModelIndex>(),
             model.index(2, ClientListModel::ColumnCount - 1));
    QCOMPARE(selected.data().toString(), QStringLiteral("Dvořáková"));

    model.sortBy(ClientRecord::SurName, Qt::AscendingOrder);
    QCOMPARE(column(model, ClientRecord::SurName),
             (QStringList{"Adámek", "Dvořáková", "Novák", "Zeman"}));
    QCOMPARE(selected.row(), 1);

    model.setClients({client("00001", "Svoboda")});
    // Replacing the rows drops every old row, so the index becomes invalid.
    QVERIFY(!selected.isValid());
    model.setClients({});
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(model.clients().empty());
}

void tst_ClientFile::headersAndDisplay()
{
    ClientListModel model;
    QStringList headers;
    QList<int> numbers;
    QList<int> widths;
    for (int c = 0; c < model.columnCount(); ++c) {
        headers << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        // Besides display text, each header gives its string number under stringNumberRole and a
        // width under Qt::UserRole.
        numbers << model.headerData(c, Qt::Horizontal, translation::stringNumberRole).toInt();
        widths << model.headerData(c, Qt::Horizontal, Qt::UserRole).toInt();
    }
    QCOMPARE(headers, (QStringList{"ID", "Přijmení", "Jméno", "Adresa", "Kontakt", "Poznámka",
                                   "Titulů", "Po termínu"}));
    QCOMPARE(numbers, (QList<int>{74, 100, 101, 102, 93, 103, 2440, 2441}));
    QCOMPARE(widths, (QList<int>{900, 1800, 1800, 2300, 1800, 2100, 1150, 1150}));

    // A translated header leaves the built-in text for the column chooser.
    QVERIFY(model.setHeaderData(1, Qt::Horizontal, QStringLiteral("Surname"), Qt::DisplayRole));
    QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Surname"));
    // Asked on a fresh model, builtInHeader still gives the built-in text for column 1.
    QCOMPARE(ClientListModel().builtInHeader(1), QStringLiteral("Přijmení"));

    model.setClients({client("00001", "Novák", "", "", "", "jedna\r\ndvě")});
    // The displayed note has CRLF turned into one blank, while the stored note keeps it.
    QCOMPARE(model.data(model.index(0, ClientRecord::Note), Qt::DisplayRole).toString(),
             QStringLiteral("jedna dvě"));
    QCOMPARE(model.client(0).note(), QStringLiteral("jedna\r\ndvě"));
}

void tst_ClientFile::findNext()
{
    ClientListModel model;
    model.setClients(nine());
    const QString needle = QStringLiteral("ab");
    int pos = 0;
    // findNext returns the 1-based row of the next hit after pos, or 0 when none: 0 gives 3, 3
    // gives 7, 7 gives 0, then 0 gives 3 again.
    pos = model.findNext(pos, ClientRecord::SurName, needle);
    QCOMPARE(pos, 3);
    pos = model.findNext(pos, ClientRecord::SurName, needle);
    QCOMPARE(pos, 7);
    pos = model.findNext(pos, ClientRecord::SurName, needle);
    QCOMPARE(pos, 0); // past the last hit: nothing, and the next search starts at the top
    pos = model.findNext(pos, ClientRecord::SurName, needle);
    QCOMPARE(pos, 3);
    // A position left past the end of a shorter list starts again at the top.
    QCOMPARE(model.findNext(40000, ClientRecord::SurName, needle), 3);

    ClientListModel empty;
    // An empty model finds nothing and gives 0.
    QCOMPARE(empty.findNext(0, ClientRecord::SurName, needle), 0);
}

void tst_ClientFile::findNextOptions_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<int>("hit");
    QTest::newRow("upper case finds lower") << int(ClientRecord::SurName) << "ZLAB" << 3;
    // Matching ignores case, including Czech letters.
    QTest::newRow("Czech letters regardless of case")
        << int(ClientRecord::SurName) << "NOVÁK 2" << 2;
    QTest::newRow("diacritics aside, as the filter")
        << int(ClientRecord::SurName) << "novak 2" << 2;
    QTest::newRow("part of the ID") << int(ClientRecord::Id) << "07" << 7;
    // The needle is not trimmed, so " 9" matches only "Novák 9".
    QTest::newRow("blanks are searched for") << int(ClientRecord::SurName) << " 9" << 9;
    QTest::newRow("no hit") << int(ClientRecord::Name) << "x" << 0;
}

void tst_ClientFile::findNextOptions()
{
    QFETCH(int, column);
    QFETCH(QString, needle);
    ClientListModel model;
    model.setClients(nine());
    // Each search starts from 0, so the first hit in row order is returned.
    QTEST(model.findNext(0, column, needle), "hit");
}

QTEST_GUILESS_MAIN(tst_ClientFile)
#include "tst_clientfile.moc"
