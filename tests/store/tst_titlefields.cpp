/*
 * Checks the static field table of titlefields against the dist folder and checks the text
 * conversions of fieldtext. table() walks titlefields::all() and titlefields::field(i) side by
 * side, collecting control names, caption label indices and pick-list files into sets so that a
 * duplicate shows up as a name already present. builtInTexts looks each string number up in the
 * two shipped language files. places checks each window's grid through a function pointer that
 * picks one GridPlace out of a Field, and quotes and lineEnds run typed and stored texts through
 * the conversions. Most checks read files under the dist folder, so initTestCase must pass before
 * they mean anything.
 */
#include "lang/language.h"
#include "store/titlefields.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QtTest>

#include <utility>

using titlefields::Kind;

namespace {

// Joins the relative path to the folder named by the environment variable. With the variable
// unset, QDir of an empty path is the current directory, so every path ends up relative and
// initTestCase fails.
QString distPath(const QString &relative)
{
    return QDir(qEnvironmentVariable("MEDIORKA_DIST")).filePath(relative);
}

// The captions of the label array lblLab that the table gives: the fields' and the units'.
QList<titlefields::Caption> allCaptions()
{
    // A field adds its caption only when the caption has text, and a numeric field also adds its
    // unit caption, so the list holds only the captions that name a label; table() needs their
    // labelIndex values to be distinct.
    QList<titlefields::Caption> captions;
    for (const titlefields::Field &f : titlefields::all()) {
        if (f.caption.text)
            captions << f.caption;
        if (f.number && f.number->unit.text)
            captions << f.number->unit;
    }
    return captions;
}

using PlaceOf = titlefields::GridPlace (*)(const titlefields::Field &);

} // namespace

// The type must be registered before QTest data columns can carry it; places_data stores
// capture-less lambdas, which convert to this function-pointer type.
Q_DECLARE_METATYPE(PlaceOf)

class tst_TitleFields : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void table();
    void builtInTexts_data();
    void builtInTexts();
    void places_data();
    void places();
    void quotes_data();
    void quotes();
    void lineEnds_data();
    void lineEnds();
};

void tst_TitleFields::initTestCase()
{
    // The Czech language file stands as proof that the variable names the right folder; when this
    // check fails, QtTest runs none of the other cases.
    QVERIFY2(QFileInfo::exists(distPath(QStringLiteral("languages/cestina.abc"))),
             "MEDIORKA_DIST must name the dist folder of the sources");
}

// One entry a field in field order; names and captions unique; each kind has what it needs.
void tst_TitleFields::table()
{
    QCOMPARE(int(titlefields::all().size()), int(TitleRecord::FieldCount));
    QSet<QString> controls;
    QSet<int> labels;
    QSet<QString> pickLists;
    for (int i = 0; i < TitleRecord::FieldCount; ++i) {
        const titlefields::Field &f = titlefields::field(i);
        // The entry that field(i) returns must sit at index i of all(), at the very same address,
        // and must carry i as its field value, which ties the enum order to the array order.
        QCOMPARE(int(f.field), i);
        QCOMPARE(&titlefields::all()[std::size_t(i)], &f);
        const QString control = QString::fromLatin1(f.control);
        QVERIFY2(!controls.contains(control), qPrintable(control));
        controls << control;
        QVERIFY(f.column.header && *f.column.header);
        QVERIFY(f.column.width >= 0);

        // Combo fields, and only they, carry a pick list, and numeric fields, and only they, carry
        // a number block. Each pick-list file may appear once and must exist under data/ in the
        // dist folder.
        QCOMPARE(f.pickList != nullptr, f.kind == Kind::Combo);
        if (f.pickList) {
            const QString file = QString::fromLatin1(f.pickList);
            QVERIFY2(!pickLists.contains(file), qPrintable(file));
            pickLists << file;
            QVERIFY2(QFileInfo::exists(distPath(QStringLiteral("data/") + file)), qPrintable(file));
        }
        QCOMPARE(f.number != nullptr, f.kind == Kind::Numeric);
        // A named spinner also needs a name in the edit window, and a range whose minimum lies
        // below its maximum.
        if (f.number && f.number->spinner.name) {
            QVERIFY(f.number->spinner.nameInEdit);
            QVERIFY(f.number->spinner.minimum < f.number->spinner.maximum);
        }
    }
    QCOMPARE(pickLists.size(), 8);
    for (const titlefields::Caption &caption : allCaptions()) {
        QVERIFY2(!labels.contains(caption.labelIndex),
                 qPrintable(QString::number(caption.labelIndex)));
        labels << caption.labelIndex;
    }
    // Spinner names never meet in one window.
    QSet<QString> spinners[2];
    // There is one set per window, so a name used twice in the same window collapses into one
    // entry and the count of distinct names drops.
    for (const titlefields::Field &f : titlefields::all()) {
        if (f.number && f.number->spinner.name) {
            spinners[0] << QString::fromLatin1(f.number->spinner.name);
            spinners[1] << QString::fromLatin1(f.number->spinner.nameInEdit);
        }
    }
    QCOMPARE(spinners[0].size(), 2);
    QCOMPARE(spinners[1].size(), 2);
}

// Adds one row per column header and one per caption with a positive string number; captions
// numbered 0 or below are not looked up. Each row is named after its control or label index, so a
// failure shows which entry it is.
void tst_TitleFields::builtInTexts_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    for (const titlefields::Field &f : titlefields::all()) {
        QTest::addRow("column %s", f.control)
            << f.column.stringNumber << QString::fromUtf8(f.column.header);
    }
    for (const titlefields::Caption &caption : allCaptions()) {
        if (caption.stringNumber > 0) {
            QTest::addRow("lblLab(%d)", caption.labelIndex)
                << caption.stringNumber << QString::fromUtf8(caption.text);
        }
    }
}

// Both shipped language files have every number; the Czech one gives the built-in text back.
void tst_TitleFields::builtInTexts()
{
    QFETCH(int, number);
    QFETCH(QString, text);
    language::LookupError error;
    QCOMPARE(language::getText(number, distPath(QStringLiteral("languages/cestina.abc")), &error),
             text);
    QCOMPARE(error.kind, language::LookupError::None);
    // The same error object is reused for both lookups, and its kind is checked after each call so
    // that the Czech result cannot hide an English failure.
    const QString english =
        language::getText(number, distPath(QStringLiteral("languages/english.abc")), &error);
    QCOMPARE(error.kind, language::LookupError::None);
    QVERIFY(!english.isEmpty());
}

void tst_TitleFields::places_data()
{
    QTest::addColumn<PlaceOf>("placeOf");
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("lendingShown");
    // The detail panel uses a 4-column grid, and the add and edit dialogs use 2 columns each.
    // Lending fields are placed on the panel and edit grids but not on the add grid.
    QTest::newRow("panel") << PlaceOf([](const titlefields::Field &f) { return f.panel.cell; }) << 4
                           << true;
    QTest::newRow("add") << PlaceOf([](const titlefields::Field &f) { return f.dialogs.add; }) << 2
                         << false;
    QTest::newRow("edit") << PlaceOf([](const titlefields::Field &f) { return f.dialogs.edit; })
                          << 2 << true;
}

// Each window's grid: one field a cell, each column filled from its top without gaps, and the
// table's order goes down the first column, then down the next (the order of the Tab key). The
// lending boxes stand one under the other, as the lending block lays them out.
void tst_TitleFields::places()
{
    QFETCH(PlaceOf, placeOf);
    QFETCH(int, columns);
    QFETCH(bool, lendingShown);
    // last starts at (-1, -1), so the first placed cell always compares greater. Pairs compare by
    // column and then by row, so strictly rising pairs mean the table goes down one column before
    // moving to the next.
    std::pair<int, int> last(-1, -1);
    QList<int> rowsInColumn(columns, 0);
    QList<std::pair<int, int>> lending;
    for (const titlefields::Field &f : titlefields::all()) {
        const titlefields::GridPlace place = placeOf(f);
        if (!place.onGrid())
            continue;
        QVERIFY(place.column < columns);
        const std::pair<int, int> cell(place.column, place.row);
        QVERIFY2(cell > last, f.control);
        last = cell;
        // The row must equal the number of cells already in that column: for example, the third
        // field placed in column 1 must be at row 2, which leaves no gaps.
        QCOMPARE(place.row, rowsInColumn[place.column]);
        ++rowsInColumn[place.column];
        if (f.kind == Kind::Lending)
            lending << cell;
    }
    QCOMPARE(lending.size(), lendingShown ? 4 : 0);
    for (int i = 1; i < lending.size(); ++i)
        QCOMPARE(lending[i], std::make_pair(lending[0].first, lending[0].second + i));
    // The fields of the grid have a width there; the description and the cover lie apart.
    for (const titlefields::Field &f : titlefields::all()) {
        const bool apart = f.kind == Kind::MultiLine || f.kind == Kind::Image;
        // A field is off the grid exactly when it is multi-line or an image, or when it is a
        // lending field in a window that shows no lending.
        QCOMPARE(placeOf(f).onGrid(), !apart && (lendingShown || f.kind != Kind::Lending));
    }
}

void tst_TitleFields::quotes_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("dialog");
    const QString quoted = QStringLiteral("Byl \"jednou\" Čech");
    const QString apostrophes = QStringLiteral("Byl 'jednou' Čech");
    QTest::newRow("title") << int(TitleRecord::Title) << quoted << apostrophes << apostrophes;
    QTest::newRow("genre") << int(TitleRecord::Genre) << quoted << apostrophes << apostrophes;
    QTest::newRow("width x height") << int(TitleRecord::HeWi) << QStringLiteral("16\" x 9\"")
                                    << QStringLiteral("16' x 9'") << QStringLiteral("16' x 9'");
    QTest::newRow("client") << int(TitleRecord::Client) << quoted << apostrophes << apostrophes;
    QTest::newRow("description") << int(TitleRecord::Desc) << QStringLiteral("\"a\"\r\nb")
                                 << QStringLiteral("'a'\r\nb") << QStringLiteral("'a'\r\nb");
    QTest::newRow("cover") << int(TitleRecord::Image) << QStringLiteral("/a/\"b\".jpg")
                           << QStringLiteral("/a/'b'.jpg") << QStringLiteral("/a/'b'.jpg");
    // The panel keeps what reaches a numeric box; the dialogs still take no quote there.
    const QString pasted = QStringLiteral("19\"99");
    const QString dialog = QStringLiteral("19'99");
    // For these numeric fields, stored() keeps the double quote that was typed, while
    // withoutQuotes() still turns it into an apostrophe.
    for (int field :
         {TitleRecord::Year, TitleRecord::Count, TitleRecord::Time, TitleRecord::BitRate})
        QTest::addRow("numeric %d", field) << field << pasted << pasted << dialog;
    QTest::newRow("apostrophes stay")
        << int(TitleRecord::Title) << apostrophes << apostrophes << apostrophes;
    QTest::newRow("empty") << int(TitleRecord::Album) << QString() << QString() << QString();
}

void tst_TitleFields::quotes()
{
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, panel);
    QFETCH(QString, dialog);
    // stored() takes the field index, so its result depends on the field's kind; withoutQuotes()
    // sees only the text.
    QCOMPARE(fieldtext::stored(field, typed), panel);
    QCOMPARE(fieldtext::withoutQuotes(typed), dialog);
}

// Box text ends lines with LF alone, and record text ends them with CR LF. fromRecord also reads a
// lone CR or a lone LF as a line end, so "a\r\r\nb" reads as two line ends.
void tst_TitleFields::lineEnds_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("record");
    QTest::addColumn<bool>("roundTrip");
    QTest::newRow("one line") << QStringLiteral("Jeden") << QStringLiteral("Jeden") << true;
    QTest::newRow("two lines") << QStringLiteral("a\nb") << QStringLiteral("a\r\nb") << true;
    QTest::newRow("blank line between")
        << QStringLiteral("a\n\nb") << QStringLiteral("a\r\n\r\nb") << true;
    QTest::newRow("ends with a line end")
        << QStringLiteral("a\n") << QStringLiteral("a\r\n") << true;
    QTest::newRow("only line ends") << QStringLiteral("\n\n") << QStringLiteral("\r\n\r\n") << true;
    QTest::newRow("empty") << QString() << QString() << true;
    // Written by other programs: a lone CR ends a line too.
    QTest::newRow("lone CR") << QStringLiteral("a\nb") << QStringLiteral("a\rb") << false;
    QTest::newRow("CR before CR LF")
        << QStringLiteral("a\n\nb") << QStringLiteral("a\r\r\nb") << false;
    QTest::newRow("lone LF") << QStringLiteral("a\nb") << QStringLiteral("a\nb") << false;
}

void tst_TitleFields::lineEnds()
{
    QFETCH(QString, box);
    QFETCH(QString, record);
    QFETCH(bool, roundTrip);
    QCOMPARE(fieldtext::fromRecord(record), box);
    // toRecord writes CR LF for each LF, as the "two lines" row shows, so the rows with other line
    // ends check reading only.
    if (roundTrip)
        QCOMPARE(fieldtext::toRecord(box), record);
}

QTEST_GUILESS_MAIN(tst_TitleFields)
#include "tst_titlefields.moc"
