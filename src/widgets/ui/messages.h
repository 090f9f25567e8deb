#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// Every message box, the beep and the program's emergency end go through here, so that a test
// can read what the user was told instead of a box waiting for a click.
namespace ui {

QString applicationTitle(); // "Mediorka 2007"

enum class Icon { None, Information, Question, Warning, Critical };

// A modal box with an OK button.
void message(QWidget *parent, const QString &text, Icon icon,
             const QString &title = applicationTitle());

// A question with buttons of the caller's texts; returns the index of the button chosen, or
// escapeIndex for Esc or the close box. Under capture it records and answers as preset.
int choose(QWidget *parent, const QString &text, const QStringList &buttons, int defaultIndex,
           int escapeIndex, Icon icon = Icon::Warning);

void beep();

// Shows a critical box and ends the program at once. Under capture it only records.
void fatalError(const QString &title, const QString &text);

// Test hook: while capturing, nothing is shown and nothing ends; every call is recorded.
struct Said
{
    QString title;
    QString text;
    Icon icon = Icon::None;
    bool fatal = false;
    // A question's buttons, the one Enter presses and the one Esc presses.
    QStringList buttons;
    int defaultIndex = -1;
    int escapeIndex = -1;
};
void captureMessages(bool on);
// The answers that the next calls of choose() give, in order; then escapeIndex.
void setNextChoices(const QList<int> &indexes);
QList<Said> takeMessages();
int takeBeeps();

} // namespace ui
