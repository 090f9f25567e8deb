/*
 * Holds one constant table with a row for each title field, in field order, and the list, panel,
 * dialogs and reports read it through all() and field(). The named values above the table are the
 * settings that several rows share. The fieldtext functions turn a box's text into the text a
 * record holds and back: double quotes become apostrophes, and line ends change between "\n" and
 * CR LF.
 */
#include "store/titlefields.h"

#include "store/textcodec.h"

namespace titlefields {

namespace {

using F = TitleRecord;

// Widths throughout the table are in twips.
constexpr int wide = 2055; // twips: most boxes
// Column -1, so onGrid() is false and the window places the field itself.
constexpr GridPlace apart{-1, -1};
// Label index -1 with no text: the field has no caption.
constexpr Caption none{-1, nullptr, 0};
constexpr Spinner noSpinner{nullptr, nullptr, 0, 0};

// The same spinner name in both dialogs, with years from 1900 to 2222.
constexpr NumberBox yearBox{nullptr, {"UpDown2", "UpDown2", 1900, 2222}, none, false};
// Starts at "1". The spinner has a different name in the edit dialog than elsewhere, and a range
// of 1 to 100.
constexpr NumberBox countBox{"1", {"UpDown1", "UpDown3", 1, 100}, none, false};
// No spinner; the unit label is lblLab 18, never translated (string number 0), and the reports
// print it after the value.
constexpr NumberBox timeBox{nullptr, noSpinner, {18, "min.", 0}, true};
// The unit label shows beside the box, but the reports leave it out.
constexpr NumberBox bitRateBox{nullptr, noSpinner, {19, "Kbps", 0}, false};

constexpr Colours lentOnly = Colours::LentOnly;

constexpr Reports listAndDetail{true, DetailPart::Row};
constexpr Reports detailOnly{false, DetailPart::Row};
constexpr Reports notInReports{false, DetailPart::None};

// Each row: the field; its list column (header, string number, width); its control, kind, pick
// list and numeric extras; its caption (lblLab index, text, string number); its panel cell and
// width; its cells in the add and edit dialogs and their width; where the reports show it.
// clang-format off
constexpr std::array<Field, TitleRecord::FieldCount> fields{{
    {F::Id, {"ID", 74, 960}, "lblID", Kind::ReadOnly, nullptr, nullptr,
     {2, "&ID:", 49}, {{0, 0}, wide}, {{0, 0}, {0, 0}, wide}, listAndDetail},
    {F::Title, {"Titul", 75, 2400}, "txtTitle", Kind::Text, nullptr, nullptr,
     {3, "Tit&ul:", 50}, {{0, 1}, wide}, {{0, 1}, {0, 1}, wide}, listAndDetail},
    {F::Album, {"Album", 76, 2400}, "txtAlbum", Kind::Text, nullptr, nullptr,
     {4, "&Album:", 51}, {{0, 2}, wide}, {{0, 2}, {0, 2}, wide}, listAndDetail},
    {F::Medium, {"Nosič", 77, 960}, "cboMedium", Kind::Combo, "medium.txt", nullptr,
     {17, "Nosič:", 52}, {{0, 3}, wide}, {{0, 3}, {0, 3}, wide}, listAndDetail},
    {F::Genre, {"Žánr", 78, 1200}, "cboGenre", Kind::Combo, "genre.txt", nullptr,
     {6, "Žá&nr:", 53}, {{1, 0}, wide}, {{0, 4}, {0, 4}, wide}, listAndDetail},
    {F::Year, {"Rok", 79, 960}, "txtYear", Kind::Numeric, nullptr, &yearBox,
     {7, "&Rok:", 54}, {{1, 1}, 1800}, {{0, 5}, {0, 5}, 1785}, listAndDetail},
    {F::Language, {"Jazyk", 80, 1200}, "cboLanguage", Kind::Combo, "language.txt", nullptr,
     {8, "&Jazyk:", 55}, {{1, 2}, wide}, {{0, 6}, {0, 6}, wide}, detailOnly},
    {F::SubTitle, {"Titulky", 81, 1200}, "cboSubTitle", Kind::Combo, "subtitle.txt", nullptr,
     {9, "Titulk&y:", 56}, {{1, 3}, wide}, {{0, 7}, {0, 7}, wide}, detailOnly},
    {F::Count, {"Počet medií", 82, 960}, "txtCount", Kind::Numeric, nullptr, &countBox,
     {5, "Počet &medií:", 57}, {{2, 0}, 1800}, {{1, 0}, {0, 8}, 1785}, detailOnly},
    {F::Time, {"Délka", 83, 960}, "txtTime", Kind::Numeric, nullptr, &timeBox,
     {10, "Dé&lka (čas):", 58}, {{2, 1}, 1575}, {{1, 1}, {0, 9}, 1575}, listAndDetail},
    {F::Format, {"Formát", 84, 1080}, "cboFormat", Kind::Combo, "format.txt", nullptr,
     {11, "&Formát:", 59}, {{2, 2}, wide}, {{1, 2}, {1, 0}, wide}, detailOnly},
    {F::BitRate, {"Přenos. rychlost", 85, 1080}, "txtBitRate", Kind::Numeric, nullptr, &bitRateBox,
     {12, "Přen&os. rychlost:", 60}, {{2, 3}, 1575}, {{1, 3}, {1, 1}, 1575}, detailOnly},
    {F::Size, {"Velikost", 86, 1080}, "cboSize", Kind::Combo, "size.txt", nullptr,
     {13, "V&elikost:", 61}, {{3, 0}, wide}, {{1, 4}, {1, 2}, wide}, detailOnly},
    {F::HeWi, {"Výška-Šířka", 87, 1200}, "txtHeWi", Kind::Text, nullptr, nullptr,
     {14, "Šíř&ka x Výška:", 62}, {{3, 1}, wide}, {{1, 5}, {1, 3}, wide}, detailOnly},
    {F::Sound, {"Zvuk", 88, 1200}, "cboSound", Kind::Combo, "sound.txt", nullptr,
     {15, "&Zvuk:", 63}, {{3, 2}, wide}, {{1, 6}, {1, 4}, wide}, detailOnly},
    {F::Picture, {"Obraz", 89, 960}, "cboImage", Kind::Combo, "picture.txt", nullptr,
     {16, "O&braz:", 64}, {{3, 3}, wide}, {{1, 7}, {1, 5}, wide}, detailOnly},
    // The lending boxes: not in the add dialog, a new title is not lent.
    {F::Pujceni, {"Půjčení", 90, 960}, "txtPujceni", Kind::Lending, nullptr, nullptr,
     {20, "Půjčení:", 65}, {{3, 4}, wide}, {apart, {1, 6}, wide}, notInReports},
    {F::JakDlouho, {"Jak dlouho", 91, 960, lentOnly}, "txtJakDlouho", Kind::Lending, nullptr,
     nullptr, {21, "Jak dlou&ho:", 66}, {{3, 5}, wide}, {apart, {1, 7}, wide}, notInReports},
    {F::Client, {"Klient", 92, 1800, lentOnly}, "txtClient", Kind::Lending, nullptr, nullptr,
     {22, "Klient:", 67}, {{3, 6}, wide}, {apart, {1, 8}, wide}, notInReports},
    {F::Contact, {"Kontakt", 93, 1800, lentOnly}, "txtContact", Kind::Lending, nullptr, nullptr,
     {23, "Kontakt:", 68}, {{3, 7}, wide}, {apart, {1, 9}, wide}, notInReports},
    // The picture row under the grid: each window places the description and the cover.
    {F::Desc, {"Popis", 94, 3600, lentOnly}, "txtDesc", Kind::MultiLine, nullptr, nullptr,
     none, {apart, 0}, {apart, apart, 0}, {false, DetailPart::Paragraph}},
    {F::Image, {"Potisk", 95, 0, Colours::None}, "txtImage", Kind::Image, nullptr, nullptr,
     {0, "Obrázek:", 73}, {apart, 0}, {apart, apart, 0}, {false, DetailPart::Picture}},
}};
// clang-format on

} // namespace

const std::array<Field, TitleRecord::FieldCount> &all()
{
    return fields;
}

const Field &field(int index)
{
    // The rows are in TitleRecord's field order, so an index is both a field number and a row.
    return fields[std::size_t(index)];
}

bool isColouredColumn(int column)
{
    // True for 17 fields, Id through Pujceni. The three lent-only columns, the description and the
    // picture path give false.
    return field(column).column.colours == Colours::RowsAndLent;
}

bool isLendingColumn(int column)
{
    // Both the RowsAndLent and LentOnly columns count, so of the 22 fields only the picture path
    // gives false.
    return field(column).column.colours != Colours::None;
}

} // namespace titlefields

namespace fieldtext {

QString withoutQuotes(QString text)
{
    // The text arrives as a copy, so it is changed in place and returned.
    return text.replace(u'"', u'\'');
}

QString stored(int field, const QString &text)
{
    // Year, Count, Time and BitRate are the only numeric rows, and they keep their double quotes.
    if (titlefields::field(field).kind == titlefields::Kind::Numeric)
        return text;
    return withoutQuotes(text);
}

QString toRecord(QString boxText)
{
    // "a\nb" becomes "a\r\nb".
    return boxText.replace(u'\n', QLatin1String(textcodec::lineEnd));
}

QString fromRecord(QString recordText)
{
    // CR LF has to be replaced before the lone CR; in the other order "a\r\nb" would become
    // "a\n\nb". With this order "a\r\nb\rc" gives "a\nb\nc".
    recordText.replace(QLatin1String(textcodec::lineEnd), QLatin1String("\n"));
    return recordText.replace(u'\r', u'\n');
}

} // namespace fieldtext
