#pragma once

#include "store/titlerecord.h"

#include <QString>

#include <array>

// The 22 fields of a title, each described once: its column in the title list, the control
// that shows it and what kind of box that is, its caption, and where it stands on the detail
// panel and in the add-title and edit-title dialogs. The list, the panel, the dialogs and the
// report pages all read this table. Texts are the built-in Czech ones, UTF-8.
namespace titlefields {

enum class Kind {
    ReadOnly,  // a label: the ID, which the user never edits
    Text,      // a one-line box
    Numeric,   // a one-line box that takes digits only as typed (numerickeyfilter.h)
    Combo,     // an editable combo box offering a pick list
    Lending,   // a one-line box of the lending block (lendingblock.h)
    MultiLine, // a box of several lines: the description
    Image,     // the path of the cover picture, which a picture box beside it shows
};

// How a column of the title list shows its title: in the rows' alternating colours and, for a
// lent title, in the lending colour, bold; only the latter; or neither.
enum class Colours { RowsAndLent, LentOnly, None };

// A column of the title list.
struct ListColumn
{
    const char *header;
    int stringNumber;
    int width; // twips
    Colours colours = Colours::RowsAndLent;
};

// A label of the label array lblLab. No text: no label.
struct Caption
{
    int labelIndex;
    const char *text;
    int stringNumber; // 0: not translated
};

struct Spinner
{
    const char *name;       // nullptr: no spinner
    const char *nameInEdit; // the edit dialog's own name for it
    int minimum;
    int maximum;
};

// What a numeric box has about it besides its box.
struct NumberBox
{
    const char *startText; // what the box holds before any title is shown; nullptr: nothing
    Spinner spinner;
    Caption unit;       // the unit label right of the box
    bool unitInReports; // the report pages put the unit after the value
};

// A cell of a grid of label and control columns; column -1: the window places the field apart,
// or not at all.
struct GridPlace
{
    int column;
    int row;

    bool onGrid() const { return column >= 0; }
};

// On the detail panel: four columns of four rows; the lending boxes continue the last column
// below them, in rows 4 to 7.
struct PanelPlace
{
    GridPlace cell;
    int width; // twips
};

enum class Dialog { Add, Edit };

// In the add-title and edit-title dialogs: two columns, rows from the top. The Tab key goes
// down the left column, then down the right one: the order of this table.
struct DialogPlaces
{
    GridPlace add;
    GridPlace edit;
    int width; // twips

    const GridPlace &in(Dialog dialog) const { return dialog == Dialog::Add ? add : edit; }
};

// The field on the detail page of the reports.
enum class DetailPart {
    None,      // not shown
    Row,       // a row of the table: the column header and the value
    Paragraph, // a paragraph of its own under the table
    Picture,   // the picture that the field names, at the foot of the page
};

struct Reports
{
    bool inList; // a column of the brief list
    DetailPart detail;
};

struct Field
{
    TitleRecord::Field field;
    ListColumn column;
    const char *control; // the object name of the box that edits the field
    Kind kind;
    const char *pickList;    // a combo box's pick-list file in the data folder, else nullptr
    const NumberBox *number; // a numeric box's spinner and unit, else nullptr
    Caption caption;
    PanelPlace panel;
    DialogPlaces dialogs;
    Reports reports;
};

// In field order: all()[i].field == i.
const std::array<Field, TitleRecord::FieldCount> &all();
const Field &field(int index);

// Whether the title list's column of that field shows the rows' alternating colours, and
// whether it shows a lent title in the lending colour (ListColumn::colours).
bool isColouredColumn(int column);
bool isLendingColumn(int column);

} // namespace titlefields

// The text rules of a field's box, for every box whose text goes into a record.
namespace fieldtext {

// A record file encloses its fields in double quotes and has no escape: text the user enters
// has every double quote turned into an apostrophe before it reaches a record.
QString withoutQuotes(QString text);

// Text typed into a field's box on the detail panel, as the row keeps it: without double
// quotes, except in the four numeric fields, which keep their text as it came (their boxes
// refuse a typed quote; one pasted in is turned into an apostrophe only in the file).
// The dialogs turn the quotes of every field into apostrophes (withoutQuotes).
QString stored(int field, const QString &text);

// A record keeps CR LF between the lines of a multi-line field; a multi-line box has "\n".
// A lone CR in a record also ends a line.
QString toRecord(QString boxText);
QString fromRecord(QString recordText);

} // namespace fieldtext
