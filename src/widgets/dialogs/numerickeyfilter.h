#pragma once

class QKeyEvent;
class QLineEdit;

// The input rule of the numeric text boxes (year, number of media, length, bit rate): only the
// digits and the characters Backspace, Tab, form feed, "%", "&", "'", "(" and "." may be typed.
// Any other typed character is dropped with a beep. Keys that type no character (arrows,
// Delete, Home, End) are left alone, and so is Esc, which closes a dialog. Text set by the
// program or pasted through the context menu is not filtered by this rule.
// The rule is a key filter, not a validator, so it sits beside the check that every stored box
// has (fieldbox::prepareLine): a refused key never reaches that check, so it beeps once, and a
// paste through the context menu still meets the code-page check.
namespace numeric {

// The rule on one character code.
bool acceptsCharacter(int code);

// The character code a key press types, or -1 when it types none. Control with a letter types
// the control character (Ctrl+C is 3, Ctrl+V is 22).
int typedCharacter(const QKeyEvent *event);

} // namespace numeric

// Applies the rule to a key press meant for a numeric box: true when the key may reach the box,
// false when it is refused (the beep has then sounded).
bool numericKeyFilter(const QKeyEvent *event);

// Puts the rule on a text box.
void installNumericKeyFilter(QLineEdit *box);
