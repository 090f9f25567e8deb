#pragma once

#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>
#include <QStringView>
#include <QValidator>

class FieldCaptions;
class QComboBox;
class QLabel;
class QLineEdit;

namespace titlefields {
struct Caption;
}

// What every box whose text goes into a file shares. Such a box takes text of any length, and a
// character that the files' code page (Windows-1250) cannot hold is refused where the user
// enters it, whichever way it comes (typing, an input method, Ctrl+V, the context menu, drag
// and drop, the middle button): the box keeps its text, the program beeps and says which
// character cannot be stored. Pasted text that holds such characters is not taken as it is:
// the user is shown each character with its closest storable form (or that it is left out) and
// chooses to paste the text with those replacements, or not at all.
// Text the program sets itself is never refused and never complained about.
// Search boxes store nothing and are left as Qt makes them.
namespace fieldbox {

// The part of `after` that is not in `before`, found from the common start and the common end;
// a surrogate pair is never cut in two. Empty when the change only took text away.
QStringView insertedPart(QStringView before, QStringView after);

// The check of what the user brings into a one-line box. Qt hands a validator every text the
// box is about to take, from any source, and undoes the change when it is refused. The program's
// own setText is told apart by the undo history, which setText clears: a change by the user
// always has a step to undo. A validator the box had before is asked first.
class BoxGuard : public QValidator
{
public:
    explicit BoxGuard(QLineEdit *box);
    State validate(QString &input, int &pos) const final;
    void fixup(QString &input) const final;

protected:
    QLineEdit *box() const { return m_box; }
    // The program put this text in the box.
    virtual void programSet(const QString &text) const = 0;
    // The user changes the box's text from `shown` to `input`: false when that is refused (and
    // the user told).
    virtual bool userMay(const QString &shown, const QString &input) const = 0;

private:
    QLineEdit *m_box;
    QPointer<const QValidator> m_inner;
    QString m_shown;
};

// Tells the user that the characters were refused: a beep at once and a message once the
// current event is over (never in the middle of a box's own editing). `typed` names the one
// typed character; otherwise the message is about refused pasted text, and when that text is
// given (`pasted`) it offers to paste it with the replacements instead. A refusal equal to one
// still waiting to be shown for the same box is told only once.
void refuse(QWidget *box, const QStringList &characters, bool typed,
            const QString &pasted = QString());

// A one-line box: no length limit and the refusal above. Calling it again changes nothing.
// It sits beside the numeric boxes' key filter (numerickeyfilter.h), which is an event filter
// and no validator: a key that the numeric rule refuses never reaches this check.
void prepareLine(QLineEdit *box);

// An editable pick-list box that keeps exactly what was typed: no completion, Enter adds no
// item; its line is prepared as above. Choosing an item from the drop-down gives that item.
void prepareCombo(QComboBox *box);

// The text of a box that shows a field, as the record keeps it: a one-line box's text, a combo
// box's edit text, a label's text, or the lines of a multi-line box joined by CR LF. Any other
// widget, or none: an empty text.
QString text(const QWidget *box);
// Shows a field's text, as the record keeps it, in such a box. A combo box shows it even when
// its list lacks it; a one-line box leaves its cursor at the end.
void setText(QWidget *box, const QString &text);

// The caption lblLab(index) with its built-in text and string number; the window places it.
QLabel *caption(QWidget *parent, const titlefields::Caption &caption);
// Gives the window's field captions (lblLab) the names that the category gives the fields, or
// back their texts from the language file: a long name is cut with "…" to the caption's width
// and shown whole in its tool tip. Call it after the window is translated.
void applyCaptions(QWidget *window, const FieldCaptions &captions, const QString &category);
// A click on the caption puts the cursor into its buddy, when that takes the focus (a read-only
// label does not, and the focus then stays where it was).
void focusBuddyOnClick(QLabel *caption);

// A multi-line box for stored text (a title's description, a client's note) with the same
// refusal; setPlainText and the like are the program's and are taken as they are.
class PlainTextBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit PlainTextBox(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    // Every paste and drop of a plain text edit ends here.
    void insertFromMimeData(const QMimeData *source) override;
};

} // namespace fieldbox
