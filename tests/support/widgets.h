#pragma once

// What the window tests share: the started main window, lookups by object name, typing and
// clicking the way a user does, and acting on a modal window while it runs.

#include "support/fixture.h"

#include <QDialog>
#include <QObject>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

class DetailPanel;
class QAction;
class QLineEdit;
class QTreeView;
class QWidget;
class SearchRow;
class TitleListModel;
class frmMain;

// The main window started on the folder, as the program starts it (not shown), under a Czech
// regional setting: dates the same on every system (Windows always has a regional setting).
std::unique_ptr<frmMain> startMainWindow(const ProgramFolder &folder);
// The same on the category of that key (the remembered one), shown and active, as a user sees it.
std::unique_ptr<frmMain> startShown(const ProgramFolder &folder, const QString &key);
// The ID the detail panel shows.
QString panelId(frmMain &window);
// The main window's title list (lvTitle), the titles it shows and the detail panel (picInfo),
// found by their names.
QTreeView *titleView(frmMain &window);
TitleListModel *titleModel(frmMain &window);
DetailPanel *detailPanel(frmMain &window);
// The status bar's counters of the titles shown (stbPanel(3)) and of the lent ones among them
// (stbPanel(5)), as numbers.
int titleCounter(QObject &window);
int lentCounter(QObject &window);

// The child of that object name; a missing one ends the test program, naming it.
template <typename T = QWidget> T *child(QObject *parent, const QString &name)
{
    T *found = parent->findChild<T *>(name);
    if (!found)
        qFatal("no child %s", qPrintable(name));
    return found;
}

template <typename T = QWidget> T *child(QObject &parent, const QString &name)
{
    return child<T>(&parent, name);
}

// The same for the common kinds, and triggering an action as its menu item does.
QLineEdit *lineEdit(QObject *parent, const QString &name);
QAction *action(QObject &window, const QString &name);
// The search row of a window with a long list.
SearchRow *searchRow(QObject *window);
void trigger(QObject &window, const QString &actionName);

// The texts of one column of the title list, top to bottom, and of one cell.
QStringList column(const TitleListModel &model, int field);
QString cell(frmMain &window, int row, int field);

// The text of the change marker lblChange.
QString marker(QObject &window);
// The text of the status bar panel stbPanel(n).
QString statusPanel(QObject &window, int n);

// Types the text key by key: ASCII characters as their keys, the others (Czech letters) as the
// text of an unnamed key, the way an input method delivers them.
void typeText(QWidget *widget, const QString &text);
// Selects the box's text, deletes it and types the new text.
void retype(QLineEdit *box, const QString &text);

// A mouse click in the middle of the row's second cell.
void clickRow(QTreeView *view, int row, Qt::MouseButton button = Qt::LeftButton);
void clickRow(frmMain &window, int row, Qt::MouseButton button = Qt::LeftButton);
// Makes the row the current, selected title without a click, as a program step does.
void selectRow(frmMain &window, int row);
// Changes a field of the row's title as a step of the category's history (as the edit dialog
// does) and saves; whether the save worked.
bool changeField(frmMain &window, int row, int field, const QString &text);

// Acts on the modal window that the next step opens, as soon as it shows; a window still open
// after the act is closed, so a failed check never leaves a test waiting. `openedName` gets the
// window's object name.
void whenModal(std::function<void(QDialog *)> act, QString *openedName = nullptr);

// Triggers the action and, while the modal window it opens runs, hands that window to `act`,
// closed afterwards as whenModal does. Waits for the window as long as the action runs and
// returns whether one came up.
bool duringModal(QAction *trigger, std::function<void(QDialog *)> act);
