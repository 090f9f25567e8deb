/*
 * Sends every message box, question, beep and fatal end through one switch. While capture is on,
 * nothing is shown: each call is appended to a list of Said records, beeps are counted, and
 * question answers come from a preset queue. captureMessages resets all of that state, so
 * setNextChoices must be called after it. takeMessages and takeBeeps hand over what was recorded
 * and empty it.
 */
#include "ui/messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdlib>

namespace ui {

namespace {
bool capturing = false;
QList<Said> said;
int beeps = 0;
// Answers queued by setNextChoices, which choose takes from the front while capturing; once the
// queue is empty, choose answers its escapeIndex.
QList<int> nextChoices;

QMessageBox::Icon boxIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::None:
        break;
    }
    // Icon::None falls through to a box with no icon.
    return QMessageBox::NoIcon;
}
} // namespace

QString applicationTitle()
{
    return QStringLiteral("Mediorka 2007");
}

void message(QWidget *parent, const QString &text, Icon icon, const QString &title)
{
    if (capturing) {
        // A plain message records no buttons and -1 for both indexes.
        said.append({title, text, icon, false, {}, -1, -1});
        return;
    }
    QMessageBox box(boxIcon(icon), title, text, QMessageBox::Ok, parent);
    box.exec();
}

int choose(QWidget *parent, const QString &text, const QStringList &buttons, int defaultIndex,
           int escapeIndex, Icon icon)
{
    if (capturing) {
        said.append({applicationTitle(), text, icon, false, buttons, defaultIndex, escapeIndex});
        // With preset choices {1, 0}, the first two questions answer 1 and then 0, and every later
        // one answers its escapeIndex; the index is returned as queued.
        return nextChoices.isEmpty() ? escapeIndex : nextChoices.takeFirst();
    }
    QMessageBox box(boxIcon(icon), applicationTitle(), text, QMessageBox::NoButton, parent);
    QList<QPushButton *> added;
    for (const QString &caption : buttons)
        added.append(box.addButton(caption, QMessageBox::ActionRole));
    // An index outside the added buttons leaves the default or escape button as Qt chooses it.
    if (defaultIndex >= 0 && defaultIndex < added.size())
        box.setDefaultButton(added.at(defaultIndex));
    if (escapeIndex >= 0 && escapeIndex < added.size())
        box.setEscapeButton(added.at(escapeIndex));
    box.exec();
    // A close that matches none of the added buttons gives -1 from indexOf, so the caller gets
    // escapeIndex.
    const int chosen = int(added.indexOf(static_cast<QPushButton *>(box.clickedButton())));
    return chosen >= 0 ? chosen : escapeIndex;
}

void setNextChoices(const QList<int> &indexes)
{
    nextChoices = indexes;
}

void beep()
{
    if (capturing) {
        ++beeps;
        return;
    }
    QApplication::beep();
}

void fatalError(const QString &title, const QString &text)
{
    if (capturing) {
        // While capturing, the program keeps running, and the caller goes on past this call; only
        // the fatal flag marks it.
        said.append({title, text, Icon::Critical, true, {}, -1, -1});
        return;
    }
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok);
    box.exec();
    // std::exit does not unwind the stack, so no caller's local objects are destroyed.
    std::exit(EXIT_FAILURE);
}

void captureMessages(bool on)
{
    capturing = on;
    // Switching capture either way drops earlier records, beeps and preset answers.
    nextChoices.clear();
    said.clear();
    beeps = 0;
}

QList<Said> takeMessages()
{
    QList<Said> result;
    // The swap returns the records and leaves the list empty, so each record is taken once.
    result.swap(said);
    return result;
}

int takeBeeps()
{
    const int n = beeps;
    beeps = 0;
    return n;
}

} // namespace ui
