// The title list model under QAbstractItemModelTester, as a view of its document driven the way
// the main window drives it: a load, sorts both ways, an added title, field changes (one of them
// lends the title), placing changed titles as a save does, a second load and a clear. The tester
// checks every signal and index against the model's answers; the checks here add where the rows
// and the selection must be, and that the document's file order follows the list.
#include "main/titlelistmodel.h"
#include "store/collation.h"
#include "support/widgets.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QFont>
#include <QPersistentModelIndex>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

namespace {

TitleRecord title(const QString &id, const QString &name,
                  const QList<QPair<int, QString>> &more = {})
{
    return titleOf(titleFields(id, name, more));
}

// The cells one dataChanged signal named: first row and column, last row and column.
QList<int> changedCells(const QList<QVariant> &signal)
{
    const auto first = signal.at(0).value<QModelIndex>();
    const auto last = signal.at(1).value<QModelIndex>();
    return {first.row(), first.column(), last.row(), last.column()};
}

// A document and the list that shows it.
struct Titles
{
    Titles() { model.setDocument(&document); }
    // A new title, placed as the save after an add places it; its row comes back.
    int add(const TitleRecord &title)
    {
        const int slot = document.add(title);
        model.placeChangedTitles();
        return model.rowOfSlot(slot);
    }
    void setField(int row, int field, const QString &text)
    {
        TitleRecord changed = model.title(row);
        changed.setField(field, text);
        document.setTitle(model.slotOfRow(row), changed);
    }
    // The document's titles in file order.
    QStringList fileOrder(int field) const
    {
        QStringList texts;
        for (int slot : document.order())
            texts << document.title(slot).fieldText(field);
        return texts;
    }
    TitleDocument document;
    TitleListModel model;
};

} // namespace

class tst_TitleListModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void throughLoadSortAddChangeAndClear();
    void filterHidesRowsOnly();
    void lendingDatesSortAsDates();
    void keptRanksSortAsTheTextsDo_data();
    void keptRanksSortAsTheTextsDo();
    void lentCountFollowsEveryChange();
};

void tst_TitleListModel::throughLoadSortAddChangeAndClear()
{
    Titles list;
    TitleListModel &model = list.model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    // Loaded in file order, shown by ID; the file order follows.
    list.document.reset({title("00003", "Pelíšky"),
                         title("00001", "Amélie", {{TitleRecord::Client, "Jan Novák"}}),
                         title("00002", "Čtvrtý"), title("00004", "Cesta do hlubin")});
    QCOMPARE(column(model, TitleRecord::Id), (QStringList{"00001", "00002", "00003", "00004"}));
    QCOMPARE(list.fileOrder(TitleRecord::Id), column(model, TitleRecord::Id));
    QCOMPARE(model.lentCount(), 1);

    // The selection stays on its title through sorts.
    const QPersistentModelIndex selected = model.index(2, TitleRecord::Title);
    model.sort(TitleRecord::Title, Qt::AscendingOrder);
    QCOMPARE(column(model, TitleRecord::Title),
             (QStringList{"Amélie", "Cesta do hlubin", "Čtvrtý", "Pelíšky"}));
    QCOMPARE(selected.row(), 3);
    QCOMPARE(selected.column(), int(TitleRecord::Title));
    model.sort(TitleRecord::Title, Qt::DescendingOrder);
    QCOMPARE(column(model, TitleRecord::Title),
             (QStringList{"Pelíšky", "Čtvrtý", "Cesta do hlubin", "Amélie"}));
    QCOMPARE(list.fileOrder(TitleRecord::Title), column(model, TitleRecord::Title));
    QCOMPARE(selected.row(), 0);

    // An added title goes to its sorted place, above the selection here.
    QCOMPARE(list.add(title("00005", "Ryba")), 0);
    QCOMPARE(column(model, TitleRecord::Title),
             (QStringList{"Ryba", "Pelíšky", "Čtvrtý", "Cesta do hlubin", "Amélie"}));
    QCOMPARE(selected.row(), 1);
    QCOMPARE(selected.data().toString(), QStringLiteral("Pelíšky"));

    // A changed field is told for its cell alone, and the row stays until it is placed.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    list.setField(1, TitleRecord::Title, QStringLiteral("Adam"));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changedCells(changed.takeFirst()),
             (QList<int>{1, TitleRecord::Title, 1, TitleRecord::Title}));
    QCOMPARE(model.title(1).fieldText(TitleRecord::Title), QStringLiteral("Adam"));
    QCOMPARE(selected.row(), 1);

    // Lending it changes the colour and weight of the whole row, so the whole row is told.
    const QModelIndex year = model.index(1, TitleRecord::Year);
    QVERIFY(!year.data(Qt::FontRole).value<QFont>().bold());
    list.setField(1, TitleRecord::Pujceni, QStringLiteral("1.2.2007"));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changedCells(changed.takeFirst()), (QList<int>{1, 0, 1, TitleRecord::FieldCount - 1}));
    QVERIFY(year.data(Qt::FontRole).value<QFont>().bold());
    QCOMPARE(year.data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    QCOMPARE(model.lentCount(), 2);

    // Placed as a save places it: the selection follows, and so does the file order.
    model.placeChangedTitles();
    QCOMPARE(column(model, TitleRecord::Title),
             (QStringList{"Ryba", "Čtvrtý", "Cesta do hlubin", "Amélie", "Adam"}));
    QCOMPARE(selected.row(), 4);
    QCOMPARE(list.fileOrder(TitleRecord::Title), column(model, TitleRecord::Title));

    // Taken out and back: the same place, the same row.
    const int slot = model.slotOfRow(2);
    list.document.remove(slot);
    QCOMPARE(column(model, TitleRecord::Title), (QStringList{"Ryba", "Čtvrtý", "Amélie", "Adam"}));
    list.document.restore(slot, 2);
    QCOMPARE(model.rowOfSlot(slot), 2);
    QCOMPARE(list.fileOrder(TitleRecord::Title), column(model, TitleRecord::Title));

    // Another load replaces every row and keeps the sort.
    list.document.reset({title("00001", "Kolja"), title("00002", "Obecná škola")});
    QVERIFY(!selected.isValid());
    QCOMPARE(column(model, TitleRecord::Title), (QStringList{"Obecná škola", "Kolja"}));
    QCOMPARE(model.lentCount(), 0);

    list.document.reset({});
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(list.document.titleNumbers().next(), qint64(1));
}

// Every title stays in the document, in its place, whatever the filter shows.
QStringList allTitles(const Titles &list)
{
    return list.fileOrder(TitleRecord::Title);
}

void tst_TitleListModel::filterHidesRowsOnly()
{
    Titles list;
    TitleListModel &model = list.model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    list.document.reset({title("00001", "Válka s mloky", {{TitleRecord::Album, "Karel Čapek"}}),
                         title("00002", "Babička", {{TitleRecord::Album, "Božena Němcová"}}),
                         title("00003", "Krakatit", {{TitleRecord::Album, "KAREL ČAPEK"}}),
                         title("00004", "Žluťoučký kůň", {{TitleRecord::Desc, "řádek\r\ncapek"}}),
                         title("00005", "Kapka", {{TitleRecord::Image, "capek.png"}}),
                         title("00006", "R.U.R.", {{TitleRecord::Album, "Čapek"}})});
    const QStringList everything = allTitles(list);
    const QPersistentModelIndex krakatit = model.index(2, TitleRecord::Title);
    const QPersistentModelIndex babicka = model.index(1, TitleRecord::Title);

    // Case and diacritics aside, in any shown column; the cover's path is not shown.
    model.setFilterText(QStringLiteral("capek"));
    QVERIFY(model.isFiltered());
    QCOMPARE(column(model, TitleRecord::Title),
             (QStringList{"Válka s mloky", "Krakatit", "Žluťoučký kůň", "R.U.R."}));
    QCOMPARE(krakatit.row(), 1);
    QVERIFY(!babicka.isValid()); // hidden: dropped from the selection
    QCOMPARE(allTitles(list), everything);

    // More letters narrow the shown rows; fewer widen them again.
    model.setFilterText(QStringLiteral("karel capek"));
    QCOMPARE(column(model, TitleRecord::Id), (QStringList{"00001", "00003"}));
    QCOMPARE(krakatit.row(), 1);
    model.setFilterText(QStringLiteral("ZLUTOUCKY"));
    QCOMPARE(column(model, TitleRecord::Id), QStringList{"00004"});
    QVERIFY(!krakatit.isValid());
    // No text across two columns, and a letter Windows-1250 lacks finds nothing.
    model.setFilterText(QStringLiteral("mloky karel"));
    QCOMPARE(model.rowCount(), 0);
    model.setFilterText(QStringLiteral("ж"));
    QCOMPARE(model.rowCount(), 0);

    // Sorting and adding keep the filter; an added title shows, whether the filter lets it
    // through or not: the user is to see what came.
    model.setFilterText(QStringLiteral("čapek"));
    const QPersistentModelIndex selected = model.index(1, TitleRecord::Title);
    QCOMPARE(selected.data().toString(), QStringLiteral("Krakatit"));
    model.sort(TitleRecord::Title, Qt::DescendingOrder);
    QCOMPARE(column(model, TitleRecord::Title),
             (QStringList{"Žluťoučký kůň", "Válka s mloky", "R.U.R.", "Krakatit"}));
    QCOMPARE(selected.row(), 3);
    QCOMPARE(list.add(title("00007", "Povídky", {{TitleRecord::Album, "Čapek"}})), 3);
    QCOMPARE(list.add(title("00008", "Máj")), 4);
    QCOMPARE(model.rowCount(), 6);
    QCOMPARE(model.totalRows(), 8);
    QCOMPARE(allTitles(list).indexOf(QStringLiteral("Máj")), 4);

    // A shown row's edit does not hide it; the next filter or load does.
    list.setField(0, TitleRecord::Desc, QString());
    QCOMPARE(model.title(0).fieldText(TitleRecord::Title), QStringLiteral("Žluťoučký kůň"));
    model.setFilterText(QStringLiteral("čape"));
    QCOMPARE(model.rowCount(), 4);

    // Deleting takes the shown row out; the hidden ones stay, and no ID is given twice.
    list.document.remove(model.slotOfRow(selected.row()));
    QVERIFY(!selected.isValid());
    QCOMPARE(model.totalRows(), 7);
    QVERIFY(!allTitles(list).contains(QStringLiteral("Krakatit")));
    QCOMPARE(list.document.titleNumbers().next(), qint64(9));

    // A load keeps the filter; an empty text shows every title again.
    list.document.reset({title("00001", "Čapek a spol."), title("00002", "Jiný")});
    QCOMPARE(column(model, TitleRecord::Title), QStringList{"Čapek a spol."});
    model.setFilterText(QString());
    QVERIFY(!model.isFiltered());
    QCOMPARE(model.rowCount(), 2);
}

void tst_TitleListModel::lendingDatesSortAsDates()
{
    Titles list;
    TitleListModel &model = list.model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QStringList dates{"14 dní",   "5.12.2026", "2026-12-04", "",
                            "1.2.2007", "5.12.",     "31.12.2026", "1. 3. 2026"};
    std::vector<TitleRecord> titles;
    for (int i = 0; i < dates.size(); ++i)
        titles.push_back(title(QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0')), "",
                               {{TitleRecord::Pujceni, dates.at(i)},
                                {TitleRecord::JakDlouho, dates.at(dates.size() - 1 - i)}}));
    list.document.reset(titles);

    // The dates by the calendar, then the other texts in text order; in both directions.
    const QStringList ascending{"1.2.2007",   "1. 3. 2026", "2026-12-04", "5.12.2026",
                                "31.12.2026", "",           "14 dní",     "5.12."};
    const QStringList descending{"31.12.2026", "5.12.2026", "2026-12-04", "1. 3. 2026",
                                 "1.2.2007",   "5.12.",     "14 dní",     ""};
    for (const int field : {int(TitleRecord::Pujceni), int(TitleRecord::JakDlouho)}) {
        model.sort(field, Qt::AscendingOrder);
        QCOMPARE(column(model, field), ascending);
        model.sort(field, Qt::DescendingOrder);
        QCOMPARE(column(model, field), descending);
    }
    // An added title goes to its place among the dates.
    model.sort(TitleRecord::Pujceni, Qt::AscendingOrder);
    QCOMPARE(list.add(title("00009", "", {{TitleRecord::Pujceni, "2.2.2007"}})), 1);
    QCOMPARE(list.add(title("00010", "", {{TitleRecord::Pujceni, "zítra"}})), 9);
    // Other columns keep the text order: "10" before "9".
    list.document.reset({title("00001", "", {{TitleRecord::Year, "9"}}),
                         title("00002", "", {{TitleRecord::Year, "10"}})});
    model.sort(TitleRecord::Year, Qt::AscendingOrder);
    QCOMPARE(column(model, TitleRecord::Year), (QStringList{"10", "9"}));
}

void tst_TitleListModel::keptRanksSortAsTheTextsDo_data()
{
    QTest::addColumn<int>("field");
    QTest::newRow("IDs") << int(TitleRecord::Id);
    QTest::newRow("titles") << int(TitleRecord::Title);
    QTest::newRow("years, digits of any length") << int(TitleRecord::Year);
    QTest::newRow("loan dates") << int(TitleRecord::Pujceni);
    QTest::newRow("descriptions, mostly empty") << int(TitleRecord::Desc);
}

// The list sorts by ranks it keeps per column and updates for changed titles; the order must be
// the one of sorting the texts themselves, ties in load order, in both directions, however the
// titles changed in between.
void tst_TitleListModel::keptRanksSortAsTheTextsDo()
{
    QFETCH(int, field);
    const QStringList words{
        "Čaj",        "cukr",   "Chata",      "hrad",  "Hrad", "Šíp",  "šíp",        "Žák",
        "ab",         "Ab",     "",           "10",    "9",    "0009", "1. 3. 2026", "5.12.2026",
        "2026-12-04", "14 dní", "31.12.2026", "5.12.", "ch",   "Ch",   "c",          "Z"};
    QRandomGenerator random(field + 7);
    const auto word = [&] { return words.at(int(random.bounded(words.size()))); };
    const auto text = [&](int f) {
        if (f == TitleRecord::Id)
            return QString::number(random.bounded(100000)).rightJustified(5, u'0');
        if (f == TitleRecord::Year)
            return QString::number(random.bounded(3000));
        return random.bounded(3) == 0 ? word() + QLatin1Char(' ') + word() : word();
    };
    Titles list;
    std::vector<TitleRecord> titles;
    for (int i = 0; i < 400; ++i)
        titles.push_back(title(text(TitleRecord::Id), text(TitleRecord::Title),
                               {{TitleRecord::Year, text(TitleRecord::Year)},
                                {TitleRecord::Pujceni, text(TitleRecord::Pujceni)},
                                {TitleRecord::Desc, random.bounded(4) ? QString() : word()}}));
    list.document.reset(titles);
    const collation::Order order =
        field == TitleRecord::Pujceni ? collation::Order::Date : collation::Order::Text;

    const auto check = [&](const char *when) {
        for (const bool descending : {false, true}) {
            list.model.sort(field, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
            std::vector<int> expected = list.document.order();
            std::sort(expected.begin(), expected.end()); // load order
            collation::sortRows(
                expected, [&](int slot) { return list.document.title(slot).field(field); },
                descending, order);
            QVERIFY2(list.document.order() == expected, when);
        }
    };
    check("first sort");
    // A few changed titles get ranks among the others; many, the column ranked again.
    for (const int changes : {3, 200}) {
        for (int i = 0; i < changes; ++i) {
            const int row = int(random.bounded(list.model.rowCount()));
            list.setField(row, field, text(field));
        }
        list.model.sort(TitleRecord::Image, Qt::AscendingOrder); // another column between
        check(changes == 3 ? "after a few changes" : "after many changes");
    }
    // Added titles too.
    for (int i = 0; i < 5; ++i)
        list.document.add(title(text(TitleRecord::Id), text(TitleRecord::Title),
                                {{TitleRecord::Year, text(TitleRecord::Year)},
                                 {TitleRecord::Pujceni, text(TitleRecord::Pujceni)}}));
    check("after adding");
    // Another document shown meanwhile: the ranks kept hold; read again meanwhile: they go.
    TitleDocument other;
    other.reset({title("00001", "Jiný")});
    list.model.setDocument(&other);
    list.model.setDocument(&list.document);
    check("back from another document");
    list.model.setDocument(&other);
    std::reverse(titles.begin(), titles.end());
    list.document.reset(titles);
    list.model.setDocument(&list.document);
    check("read again while another was shown");
}

// The document keeps its lent titles counted through every kind of change; a title taken out
// counts no more, also when it changes while out.
void tst_TitleListModel::lentCountFollowsEveryChange()
{
    TitleDocument document;
    const auto counted = [&document] {
        return int(std::count_if(document.order().begin(), document.order().end(),
                                 [&document](int slot) { return document.title(slot).isLent(); }));
    };
    const TitleRecord lent = title("00009", "Půjčený", {{TitleRecord::Client, "Novák Jan"}});
    document.reset({title("00001", "A"), lent, title("00002", "B")});
    QCOMPARE(document.lentCount(), 1);

    TitleRecord changed = document.title(0);
    changed.setField(TitleRecord::Pujceni, "1.8.2007");
    document.setTitle(0, changed); // lent
    QCOMPARE(document.lentCount(), 2);
    document.setTitle(1, title("00009", "Půjčený")); // returned
    QCOMPARE(document.lentCount(), 1);
    const int added = document.add(lent);
    QCOMPARE(document.lentCount(), 2);
    document.remove(added);
    QCOMPARE(document.lentCount(), 1);
    document.setTitle(added, title("00009", "Vrácený mimo dokument"));
    document.setTitle(added, lent);
    QCOMPARE(document.lentCount(), 1);
    document.restore(added, 0);
    QCOMPARE(document.lentCount(), 2);
    const std::vector<int> slots = document.addMany({lent, title("00010", "C"), lent});
    QCOMPARE(document.lentCount(), 4);
    document.replaceOrder({0, 1, 2, slots[1]});
    QCOMPARE(document.lentCount(), counted());
    QCOMPARE(document.lentCount(), 1);
    document.setOrder({slots[1], 2, 1, 0});
    QCOMPARE(document.lentCount(), 1);
}

QTEST_MAIN(tst_TitleListModel)
#include "tst_titlelistmodel.moc"
