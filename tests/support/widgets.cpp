/*
 * Drives the main window for tests. startMainWindow sets process-wide heap, twips and regional
 * settings before it builds frmMain, and the lookups find widgets by object name through child(),
 * which ends the program when one is missing. Modal windows are caught with timers: whenModal
 * queues a single check that runs on the next event loop pass, which a dialog's own loop provides,
 * while duringModal keeps polling every 5 ms for as long as the triggered action runs. Both hand
 * the dialog to actOn, which rejects it if it is still visible afterwards.
 */
#include "support/widgets.h"

#include "lang/uilocale.h"
#include "main/detailpanel.h"
#include "main/frmmain.h"
#include "main/titlelistmodel.h"
#include "store/heap.h"
#include "ui/searchrow.h"
#include "ui/twips.h"
#include "undo/titlecommands.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

namespace {

// The modal window that came up since `before` was the active one, or null.
QDialog *openedSince(const QWidget *before)
{
    QWidget *modal = QApplication::activeModalWidget();
    // A modal window that was already active before the step is never taken for the new one, and a
    // modal widget that is not a QDialog also gives null.
    return modal == before ? nullptr : qobject_cast<QDialog *>(modal);
}

void actOn(QDialog *opened, const std::function<void(QDialog *)> &act)
{
    // The QPointer becomes null if act deletes the dialog, so the visibility check never touches a
    // freed object.
    QPointer<QDialog> dialog = opened;
    act(dialog);
    // Closed past any question it would ask, so that a failed check never leaves a test waiting.
    if (dialog && dialog->isVisible())
        dialog->done(QDialog::Rejected);
}

} // namespace

std::unique_ptr<frmMain> startMainWindow(const ProgramFolder &folder)
{
    // These calls set global state before the window is built, so frmMain starts under the same
    // heap, twips and locale settings in every test.
    heap::keepLargeBlocksSeparate();
    twips::calibrate(QApplication::font());
    uilocale::setRegionalLocale(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    auto window = std::make_unique<frmMain>(folder.paths());
    window->startUp();
    return window;
}

QStringList column(const TitleListModel &model, int field)
{
    QStringList texts;
    for (int r = 0; r < model.rowCount(); ++r)
        texts << model.title(r).fieldText(field);
    return texts;
}

QLineEdit *lineEdit(QObject *parent, const QString &name)
{
    return child<QLineEdit>(parent, name);
}

QAction *action(QObject &window, const QString &name)
{
    return child<QAction>(window, name);
}

SearchRow *searchRow(QObject *window)
{
    auto *row = window->findChild<SearchRow *>();
    if (!row)
        qFatal("the window has no search row");
    return row;
}

void trigger(QObject &window, const QString &actionName)
{
    action(window, actionName)->trigger();
}

std::unique_ptr<frmMain> startShown(const ProgramFolder &folder, const QString &key)
{
    // Overwrites any earlier vtkmedia.ini so that loadTitle names the key the window opens on.
    folder.write(QStringLiteral("vtkmedia.ini"),
                 "[Application]\r\nloadTitle=" + key.toLatin1() + "\r\n");
    auto w = startMainWindow(folder);
    w->show();
    if (!QTest::qWaitForWindowActive(w.get()))
        qWarning("the main window did not become active");
    return w;
}

QString panelId(frmMain &window)
{
    return child<QLabel>(window, QStringLiteral("lblID"))->text();
}

QString cell(frmMain &window, int row, int field)
{
    return titleModel(window)->title(row).fieldText(field);
}

QString marker(QObject &window)
{
    return child<QLabel>(window, QStringLiteral("lblChange"))->text();
}

QString statusPanel(QObject &window, int n)
{
    return child<QLabel>(window, QStringLiteral("stbPanel(%1)").arg(n))->text();
}

QTreeView *titleView(frmMain &window)
{
    return child<QTreeView>(window, QStringLiteral("lvTitle"));
}

TitleListModel *titleModel(frmMain &window)
{
    return qobject_cast<TitleListModel *>(titleView(window)->model());
}

DetailPanel *detailPanel(frmMain &window)
{
    return child<DetailPanel>(window, QStringLiteral("picInfo"));
}

int titleCounter(QObject &window)
{
    // "shown / all" while a filter is set
    return statusPanel(window, 3).section(u'/', 0, 0).trimmed().toInt();
}

int lentCounter(QObject &window)
{
    return statusPanel(window, 5).section(u'/', 0, 0).trimmed().toInt();
}

void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        // A character below 0x80 is sent as a click of its Latin-1 key; any other character is
        // sent as a key event with Key_unknown that carries the character as its text.
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void retype(QLineEdit *box, const QString &text)
{
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    typeText(box, text);
}

void clickRow(QTreeView *view, int row, Qt::MouseButton button)
{
    // Uses column 1, the second cell, and clicks its centre in viewport coordinates.
    const QRect rect = view->visualRect(view->model()->index(row, 1));
    QTest::mouseClick(view->viewport(), button, {}, rect.center());
}

void clickRow(frmMain &window, int row, Qt::MouseButton button)
{
    clickRow(titleView(window), row, button);
}

void selectRow(frmMain &window, int row)
{
    titleView(window)->selectionModel()->setCurrentIndex(titleModel(window)->index(row, 0),
                                                         QItemSelectionModel::ClearAndSelect
                                                             | QItemSelectionModel::Rows);
}

void whenModal(std::function<void(QDialog *)> act, QString *openedName)
{
    QPointer<QWidget> before = QApplication::activeModalWidget();
    // Fires once, on the next event loop pass; when no new modal window has appeared by then,
    // nothing happens and there is no retry.
    QTimer::singleShot(0, [act, openedName, before] {
        QDialog *dialog = openedSince(before);
        if (!dialog)
            return;
        if (openedName)
            *openedName = dialog->objectName();
        actOn(dialog, act);
    });
}

bool duringModal(QAction *trigger, std::function<void(QDialog *)> act)
{
    const QPointer<QWidget> before = QApplication::activeModalWidget();
    bool seen = false;
    QTimer timer;
    timer.setSingleShot(true);
    // Captures locals by reference, which holds only because the timer is stopped before the
    // function returns. The timer fires only inside event loops that run during trigger(), such as
    // the dialog's exec; after act has run, the single-shot timer is not restarted, so act runs at
    // most once.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QDialog *dialog = openedSince(before);
        if (!dialog) {
            timer.start(5);
            return;
        }
        seen = true;
        actOn(dialog, act);
    });
    timer.start(0);
    trigger->trigger();
    timer.stop();
    return seen;
}

bool changeField(frmMain &window, int row, int field, const QString &text)
{
    TitleRecord changed = titleModel(window)->title(row);
    changed.setField(field, text);
    // The command carries a copy of the row's title with one field replaced, addressed by the
    // row's slot in the document, and the result is what change() returns.
    return window.change(new titlecommands::ChangeTitle(
        window.document(), titleModel(window)->slotOfRow(row), changed, texts::StepEdit));
}
