#pragma once

class QLabel;
class QLineEdit;
class QWidget;
class UpDown;

namespace titlefields {
struct Field;
}

// The field-widget factory: from a field of the title table (titlefields.h) it builds the
// control that edits it, named as the table says and ready for stored text (fieldbox), with
// the numeric rule on a numeric box, and the field's caption (lblLab) leading to the control.
// The detail panel, the add and edit dialogs and the lending block build their fields here and
// only place them.
namespace fieldwidget {

// The window the controls are for: the ID's look, the Tab key in the description, the name of
// a spinner and whether a caption leads to its control differ.
enum class Form {
    Panel,      // the detail panel under the title list
    AddDialog,  // the add-title dialog
    EditDialog, // the edit-title dialog
    LendDialog, // the lend dialog: a click on a lending caption does nothing
};

struct Widgets
{
    QWidget *control = nullptr;
    // With its built-in text and string number, aligned right; its access key leads to the
    // control, and so does a click on it (not in the lend dialog; a click on the ID's caption
    // moves the focus nowhere). nullptr for a field without a caption (the description).
    QLabel *caption = nullptr;
};

// The control and caption of the field, children of parent; the window places both.
Widgets create(const titlefields::Field &field, QWidget *parent, Form form);

// What a numeric box has about it besides its box: its start text, its spinner (UpDown, which
// sits right of the box as the box stands now: call this once the box is placed) and its unit
// caption ("min.", "Kbps"), which the window places. nullptr for what the field lacks.
struct NumberParts
{
    UpDown *spinner = nullptr;
    QLabel *unit = nullptr;
};
NumberParts addNumberParts(const titlefields::Field &field, QLineEdit *box, QWidget *parent,
                           Form form);

} // namespace fieldwidget
