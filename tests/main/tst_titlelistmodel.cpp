// The title list model under QAbstractItemModelTester, driven the way the main window drives it:
// a load, sorts both ways, an added title, field changes (one of them lends the title), a second
// load and a clear. The tester checks every signal and index against the model's answers; the
// checks here add where the rows and the selection must be.
#include "main/titlelistmodel.h"
#include "support/widgets.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QFont>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QtTest>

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

} // namespace

class tst_TitleListModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void throughLoadSortAddChangeAndClear();
};

void tst_TitleListModel::throughLoadSortAddChangeAndClear()
{
    TitleListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    // Loaded in file order, shown by ID.
    model.setTitles({title("00003", "Pelíšky"),
                     title("00001", "Amélie", {{TitleRecord::Client, "Jan Novák"}}),
                     title("00002", "Čtvrtý"), title("00004", "Cesta do hlubin")});
    QCOMPARE(column(model, TitleRecord::Id), (QStringList{"00001", "00002", "00003", "00004"}));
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
    QCOMPARE(selected.row(), 0);

    // An added title goes to its sorted place, above the selection here.
    QCOMPARE(model.addTitle(title("00005", "Ryba")), 0);
    QCOMPARE(column(model, TitleRecord::Title),
             (QStringList{"Ryba", "Pelíšky", "Čtvrtý", "Cesta do hlubin", "Amélie"}));
    QCOMPARE(selected.row(), 1);
    QCOMPARE(selected.data().toString(), QStringLiteral("Pelíšky"));

    // A changed field is told for its cell alone, and the row stays until the next sort.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setField(1, TitleRecord::Title, QStringLiteral("Adam"));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changedCells(changed.takeFirst()),
             (QList<int>{1, TitleRecord::Title, 1, TitleRecord::Title}));
    QCOMPARE(model.title(1).fieldText(TitleRecord::Title), QStringLiteral("Adam"));
    QCOMPARE(selected.row(), 1);

    // Lending it changes the colour and weight of the whole row, so the whole row is told.
    const QModelIndex year = model.index(1, TitleRecord::Year);
    QVERIFY(!year.data(Qt::FontRole).value<QFont>().bold());
    model.setField(1, TitleRecord::Pujceni, QStringLiteral("1.2.2007"));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changedCells(changed.takeFirst()), (QList<int>{1, 0, 1, TitleRecord::FieldCount - 1}));
    QVERIFY(year.data(Qt::FontRole).value<QFont>().bold());
    QCOMPARE(year.data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    QCOMPARE(model.lentCount(), 2);

    model.sort(TitleRecord::Title, Qt::DescendingOrder);
    QCOMPARE(column(model, TitleRecord::Title),
             (QStringList{"Ryba", "Čtvrtý", "Cesta do hlubin", "Amélie", "Adam"}));
    QCOMPARE(selected.row(), 4);

    // Another load replaces every row and keeps the sort.
    model.setTitles({title("00001", "Kolja"), title("00002", "Obecná škola")});
    QVERIFY(!selected.isValid());
    QCOMPARE(column(model, TitleRecord::Title), (QStringList{"Obecná škola", "Kolja"}));
    QCOMPARE(model.lentCount(), 0);

    model.clear();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.nextTitleNumber(), qint64(1));
}

QTEST_MAIN(tst_TitleListModel)
#include "tst_titlelistmodel.moc"
