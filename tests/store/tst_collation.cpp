#include "store/collation.h"

#include <QtTest>

#include <numeric>

class tst_Collation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sortOrder_data();
    void sortOrder();
    void tiesKeepRowOrder();
    void search_data();
    void search();
};

void tst_Collation::sortOrder_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("ascending");

    QTest::newRow("Czech letters")
        << QStringList{"hrad", "chata", "cukr", "čaj", "Zebra", "žába", "ivan", "Ábel", "abc"}
        << QStringList{"abc", "Ábel", "cukr", "čaj", "hrad", "chata", "ivan", "Zebra", "žába"};
    QTest::newRow("IDs") << QStringList{"00120", "00012", "00001", "10000"}
                         << QStringList{"00001", "00012", "00120", "10000"};
    QTest::newRow("numbers as text")
        << QStringList{"9", "10", "", "1"} << QStringList{"", "1", "10", "9"};
    QTest::newRow("digits longer than sixteen")
        << QStringList{"99999999999999999", "12345678901234567890", "9", "1234567890123456789"}
        << QStringList{"1234567890123456789", "12345678901234567890", "9", "99999999999999999"};
    QTest::newRow("digits among words")
        << QStringList{"b", "10", "a", "9"} << QStringList{"10", "9", "a", "b"};
}

void tst_Collation::sortOrder()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, ascending);
    for (const bool descending : {false, true}) {
        std::vector<int> rows(std::size_t(texts.size()));
        std::iota(rows.begin(), rows.end(), 0);
        collation::sortRows(
            rows, [&](int r) { return QStringView(texts.at(r)); }, descending);
        QStringList sorted;
        for (int r : rows)
            sorted << texts.at(r);
        QStringList expected = ascending;
        if (descending)
            std::reverse(expected.begin(), expected.end());
        QCOMPARE(sorted, expected);
    }
    for (qsizetype i = 1; i < ascending.size(); ++i)
        QVERIFY2(collation::compare(ascending.at(i - 1), ascending.at(i)) < 0,
                 qPrintable(ascending.at(i - 1) + u' ' + ascending.at(i)));
}

void tst_Collation::tiesKeepRowOrder()
{
    const QStringList texts{"b", "a", "b", "a", "b"};
    for (const bool descending : {false, true}) {
        std::vector<int> rows{0, 1, 2, 3, 4};
        collation::sortRows(
            rows, [&](int r) { return QStringView(texts.at(r)); }, descending);
        QCOMPARE(rows, descending ? std::vector<int>({0, 2, 4, 1, 3})
                                  : std::vector<int>({1, 3, 0, 2, 4}));
    }
}

void tst_Collation::search_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<bool>("found");
    QTest::newRow("case") << "The Matrix"
                          << "MATRIX" << true;
    QTest::newRow("Czech capital")
        << QStringLiteral("ČESKÉ NEBE") << QStringLiteral("české") << true;
    QTest::newRow("no diacritics folding") << QStringLiteral("čaj") << "caj" << false;
    QTest::newRow("ID substring") << "00120"
                                  << "12" << true;
    QTest::newRow("blanks literally") << "a  b"
                                      << "  " << true;
    QTest::newRow("blanks missing") << "ab"
                                    << " " << false;
}

void tst_Collation::search()
{
    QFETCH(QString, cell);
    QFETCH(QString, needle);
    QFETCH(bool, found);
    QCOMPARE(collation::containsCaseInsensitive(cell, needle), found);
}

QTEST_APPLESS_MAIN(tst_Collation)
#include "tst_collation.moc"
