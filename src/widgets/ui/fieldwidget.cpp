/*
 * Builds the widgets for one field of the title table. `create` picks the control by the field's
 * kind: a label for a read-only field, a prepared combo box, a plain-text box, or else a prepared
 * one-line box, which also gets the numeric key filter when the field is numeric. It names the
 * control from the table and adds a right-aligned caption whose buddy is the control.
 * `addNumberParts` is called separately, with the one-line box, to give it its start text, spinner
 * and unit caption. Both functions only create children of `parent`; the caller places them.
 */
#include "ui/fieldwidget.h"

#include "store/titlefields.h"
#include "ui/fieldbox.h"
#include "ui/numerickeyfilter.h"
#include "ui/updown.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace fieldwidget {

namespace {

// Only the add and edit dialogs count here; the panel and the lend dialog do not.
bool isDialog(Form form)
{
    return form == Form::AddDialog || form == Form::EditDialog;
}

// In a dialog the label shows its text as plain text in a sunken panel. On the panel and in the
// lend dialog it gets the style's panel frame, and its text can be selected with the mouse.
QLabel *readOnlyBox(QWidget *parent, Form form)
{
    auto *label = new QLabel(parent);
    if (isDialog(form)) {
        label->setTextFormat(Qt::PlainText);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
    } else {
        label->setFrameShape(QFrame::StyledPanel);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    return label;
}

QWidget *control(const titlefields::Field &field, QWidget *parent, Form form)
{
    using titlefields::Kind;
    switch (field.kind) {
    case Kind::ReadOnly:
        return readOnlyBox(parent, form);
    case Kind::Combo: {
        auto *box = new QComboBox(parent);
        fieldbox::prepareCombo(box);
        return box;
    }
    case Kind::MultiLine: {
        auto *box = new fieldbox::PlainTextBox(parent);
        // In a dialog Tab goes on to the next control; on the panel it is typed.
        box->setTabChangesFocus(isDialog(form));
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        return box;
    }
    // These four kinds leave the switch and share the one-line box below; only Numeric adds the
    // key filter to it.
    case Kind::Text:
    case Kind::Numeric:
    case Kind::Lending:
    case Kind::Image:
        break;
    }
    auto *box = new QLineEdit(parent);
    fieldbox::prepareLine(box);
    if (field.kind == Kind::Numeric)
        installNumericKeyFilter(box, field);
    return box;
}

} // namespace

Widgets create(const titlefields::Field &field, QWidget *parent, Form form)
{
    Widgets made;
    // A field whose caption has no text gets no caption, and `made.caption` stays nullptr.
    if (field.caption.text) {
        made.caption = fieldbox::caption(parent, field.caption);
        made.caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    made.control = control(field, parent, form);
    // The table gives the control's name as bytes, which are read as Latin-1.
    made.control->setObjectName(QLatin1String(field.control));
    if (made.caption) {
        // The ID's caption shows its access key; the ID takes no focus.
        made.caption->setBuddy(made.control);
        // Every caption gets the control as its buddy, so its access key leads there. The click
        // handler is added only for editable fields outside the lend dialog.
        if (field.kind != titlefields::Kind::ReadOnly && form != Form::LendDialog)
            fieldbox::focusBuddyOnClick(made.caption);
    }
    return made;
}

NumberParts addNumberParts(const titlefields::Field &field, QLineEdit *box, QWidget *parent,
                           Form form)
{
    NumberParts made;
    // A field without number data gets neither part, and its box is left untouched.
    if (!field.number)
        return made;
    // The start text is read as UTF-8 and goes in through setText, which clears the undo history,
    // so the box's guard takes it as the program's own text.
    if (field.number->startText)
        box->setText(QString::fromUtf8(field.number->startText));
    const titlefields::Spinner &spinner = field.number->spinner;
    // No spinner when the spinner has no name. The edit dialog names it with `nameInEdit`; every
    // other form uses `name`.
    if (spinner.name) {
        made.spinner = new UpDown(box, spinner.minimum, spinner.maximum, parent);
        made.spinner->setObjectName(
            QLatin1String(form == Form::EditDialog ? spinner.nameInEdit : spinner.name));
    }
    // The unit caption sits after the box, so it is aligned left, unlike a field caption.
    if (field.number->unit.text) {
        made.unit = fieldbox::caption(parent, field.number->unit);
        made.unit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return made;
}

} // namespace fieldwidget
