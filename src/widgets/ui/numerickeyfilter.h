#pragma once

#include <QStringView>

class QKeyEvent;
class QLineEdit;

namespace titlefields {
struct Field;
}

// The input rule of the numeric text boxes (year, number of media, length, bit rate): only the
// digits and the characters Backspace, Tab, form feed, "%", "&", "'", "(" and "." may be typed.
// Any other typed character is dropped with a beep. Keys that type no character (arrows,
// Delete, Home, End) are left alone, and so is Esc, which closes a dialog. The box's own editing
// keys with Ctrl (select all, copy, cut, paste, undo, redo) work as in any text box.
// What arrives in the box some other way (a paste, a drop, an input method) meets the same rule
// as a whole: text with a character the rule refuses is refused, with a beep and a message.
// Text set by the program is never refused.
// The rule sits beside the check that every stored box has (fieldbox::prepareLine), which is
// asked first: a character that the code page cannot hold is told about once, by that check.
namespace numeric {

// The rule on one character code.
bool acceptsCharacter(int code);

// The character code a key press types, or -1 when it types none. Control with a letter types
// the control character (Ctrl+C is 3, Ctrl+V is 22).
int typedCharacter(const QKeyEvent *event);

// Whether a box's text may still become a number from minimum to maximum by digits added at its
// end: "19" may become a year from 1900 to 2222, "23" and "19371999" may not. A text that is not
// all digits is not a number and is left to the character rule.
bool canReach(QStringView text, int minimum, int maximum);

// The first character of the text that the rule refuses in text that arrives whole (control
// characters included), or an empty view.
QStringView refusedCharacter(QStringView text);

} // namespace numeric

// Applies the rule to a key press meant for a numeric box: true when the key may reach the box,
// false when it is refused (the beep has then sounded).
bool numericKeyFilter(const QKeyEvent *event);

// Puts the rule on a text box. With maximum > minimum the box also refuses a change by the user
// that leaves a number it could no longer bring within the bounds (those of its spinner): it
// beeps and tells the bounds. Deleting is never refused.
void installNumericKeyFilter(QLineEdit *box, int minimum = 0, int maximum = 0);

// Puts the rule on the box of a numeric field of a title; the year is held to its spinner's
// bounds, so that a year typed by hand stops where the spinner stops.
void installNumericKeyFilter(QLineEdit *box, const titlefields::Field &field);
