#include "lending/clientbook.h"
#include "lending/clientlistmodel.h"
#include "lending/clientregister.h"
#include "lending/frmclients.h"
#include "lending/lendingcommands.h"
#include "main/frmmain.h"
#include "support/widgets.h"
#include "ui/messages.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

// Undo and redo in the client register: Alt+Backspace and Shift+Alt+Backspace, wherever the focus
// is in the window, and the file after each of them.

namespace {

const QString clientsFile = QStringLiteral("data/clients.mkd");

QList<QStringList> threeClients()
{
    return {{"00001", "Novák", "Jan", "Brno", "777 123", ""},
            {"00002", "Čermáková", "Eva", "Praha", "602 000", "stálá"},
            {"00003", "Adámek", "Petr", "", "", ""}};
}

// The register of the main window, shown and active, so that its keys work.
frmClients *openRegister(frmMain &w)
{
    frmClients *r = lending::registerWindow(&w);
    r->show();
    QApplication::setActiveWindow(r);
    if (!QTest::qWaitForWindowActive(r))
        qFatal("the register did not become active");
    return r;
}

void click(QWidget *parent, const char *button)
{
    QTest::mouseClick(child<QPushButton>(parent, QLatin1String(button)), Qt::LeftButton);
}

void clickHeader(frmClients *r, int column)
{
    QHeaderView *header = r->clientView()->header();
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}

// The keys, pressed with the focus in the box.
void pressUndo(QWidget *box)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Backspace, Qt::AltModifier);
}

void pressRedo(QWidget *box)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Backspace, Qt::ShiftModifier | Qt::AltModifier);
}

QAction *undoItem(frmClients *r)
{
    return child<QAction>(r, "actUndo");
}

QAction *redoItem(frmClients *r)
{
    return child<QAction>(r, "actRedo");
}

QString selectedId(frmClients *r)
{
    const int row = r->selectedRow();
    return row < 0 ? QString() : r->model()->client(row).id();
}

// The boxes show the selected client.
bool boxesShowSelected(frmClients *r)
{
    const int row = r->selectedRow();
    if (row < 0)
        return false;
    const ClientRecord &client = r->model()->client(row);
    return lineEdit(r, "txtSurName")->text() == client.surName()
           && lineEdit(r, "txtName")->text() == client.name()
           && lineEdit(r, "txtAddress")->text() == client.address()
           && child<QPlainTextEdit>(r, "txtNote")->toPlainText() == client.note();
}

// Adds a client by the boxes and the button.
void addByButton(frmClients *r, const QString &surName, const QString &name)
{
    retype(lineEdit(r, "txtSurName"), surName);
    retype(lineEdit(r, "txtName"), name);
    click(r, "cmdAdd");
}

} // namespace

class tst_ClientUndo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { ui::captureMessages(true); }
    void cleanup() { QCOMPARE(ui::takeMessages().size(), 0); }

    void undoAndRedoRestoreTheFile_data();
    void undoAndRedoRestoreTheFile();
    void nothingToUndoDoesNothing();
    void newChangeDropsWhatWasUndone();
    void failedSaveOfAnUndoStaysUnsaved();
    void fileChangedBeforeTheUndo_data();
    void fileChangedBeforeTheUndo();
    void stepsShowOnButtonsAndInTheMenu();
    void importedClientsStartAFreshHistory();
};

void tst_ClientUndo::undoAndRedoRestoreTheFile_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("sortedBy"); // a column clicked first, or -1
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("changed");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("selectedAfterUndo");
    QTest::addColumn<QString>("selectedAfterRedo");

    const QByteArray three = recordFileBytes(threeClients());
    QList<QStringList> added = threeClients();
    added << QStringList{"00004", "Dvořák", "Karel", "", "", ""};
    QList<QStringList> changed = threeClients();
    changed[1][2] = QStringLiteral("Evička");
    QList<QStringList> deleted = threeClients();
    deleted.removeFirst();

    // Undoing an add or redoing a delete leaves the client's place to the one that followed.
    QTest::newRow("add") << "add" << -1 << three << recordFileBytes(added)
                         << "Přidat klienta „Dvořák Karel“"
                         << "00003"
                         << "00004";
    QTest::newRow("change") << "change" << -1 << three << recordFileBytes(changed)
                            << "Změnit klienta „Čermáková Eva“"
                            << "00002"
                            << "00002";
    QTest::newRow("delete") << "delete" << -1 << three << recordFileBytes(deleted)
                            << "Smazat klienta „Novák Jan“"
                            << "00001"
                            << "00002";
    // The change writes the list's order; the undo writes the file's own order back.
    QTest::newRow("add, list sorted by surname")
        << "add" << int(ClientRecord::SurName) << three
        << recordFileBytes({added[2], added[1], added[3], added[0]})
        << "Přidat klienta „Dvořák Karel“"
        << "00001"
        << "00004";
    QTest::newRow("delete from a file ending in Ctrl-Z")
        << "delete" << -1 << three + '\x1a' << recordFileBytes(deleted)
        << "Smazat klienta „Novák Jan“"
        << "00001"
        << "00002";
}

// Each change by its button, then undo and redo by their keys with the focus in a text box:
// after the undo the file is the one before the change, byte for byte, after the redo the one
// after it; the list selects the client concerned and the boxes show it.
void tst_ClientUndo::undoAndRedoRestoreTheFile()
{
    QFETCH(QString, change);
    QFETCH(int, sortedBy);
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, changed);
    QFETCH(QString, step);
    QFETCH(QString, selectedAfterUndo);
    QFETCH(QString, selectedAfterRedo);

    ProgramFolder folder;
    folder.write(clientsFile, file);
    auto w = startMainWindow(folder);
    frmClients *r = openRegister(*w);
    if (sortedBy >= 0)
        clickHeader(r, sortedBy);
    QVERIFY(!undoItem(r)->isEnabled());

    if (change == QLatin1String("add")) {
        addByButton(r, QStringLiteral("Dvořák"), QStringLiteral("Karel"));
    } else if (change == QLatin1String("change")) {
        clickRow(r->clientView(), 1);
        retype(lineEdit(r, "txtName"), QStringLiteral("Evička"));
        click(r, "cmdChange");
    } else {
        clickRow(r->clientView(), 0);
        ui::setNextChoices({0});
        click(r, "cmdDelete");
        QCOMPARE(ui::takeMessages().size(), 1);
    }
    QCOMPARE(folder.read(clientsFile), changed);
    QCOMPARE(undoItem(r)->text(), QStringLiteral("&Zpět: ") + step);
    QVERIFY(undoItem(r)->isEnabled());
    QVERIFY(!redoItem(r)->isEnabled());
    const int countChanged = r->model()->rowCount();

    pressUndo(lineEdit(r, "txtName"));
    QCOMPARE(folder.read(clientsFile), file);
    QVERIFY(!r->hasUnsavedChanges());
    QCOMPARE(child<QLabel>(r, "lblClients")->text(), QString::number(threeClients().size()));
    QCOMPARE(selectedId(r), selectedAfterUndo);
    QVERIFY(boxesShowSelected(r));
    QVERIFY(!undoItem(r)->isEnabled());
    QCOMPARE(undoItem(r)->text(), QStringLiteral("&Zpět"));
    QCOMPARE(redoItem(r)->text(), QStringLiteral("Z&novu: ") + step);

    pressRedo(child<QPlainTextEdit>(r, "txtNote"));
    QCOMPARE(folder.read(clientsFile), changed);
    QVERIFY(!r->hasUnsavedChanges());
    QCOMPARE(r->model()->rowCount(), countChanged);
    QCOMPARE(selectedId(r), selectedAfterRedo);
    QVERIFY(boxesShowSelected(r));
    QCOMPARE(undoItem(r)->text(), QStringLiteral("&Zpět: ") + step);
    QCOMPARE(redoItem(r)->text(), QStringLiteral("Z&novu"));
    QVERIFY(!redoItem(r)->isEnabled());

    // And once more: a step goes back and forth as often as the user likes.
    pressUndo(lineEdit(r, "txtSearch"));
    QCOMPARE(folder.read(clientsFile), file);
    pressRedo(lineEdit(r, "txtSurName"));
    QCOMPARE(folder.read(clientsFile), changed);
}

// With nothing to undo or redo the keys do nothing: not even the text box's own work.
void tst_ClientUndo::nothingToUndoDoesNothing()
{
    ProgramFolder folder;
    const QByteArray file = recordFileBytes(threeClients());
    folder.write(clientsFile, file);
    auto w = startMainWindow(folder);
    frmClients *r = openRegister(*w);
    QLineEdit *surName = lineEdit(r, "txtSurName");
    typeText(surName, QStringLiteral("Zelen"));
    auto *note = child<QPlainTextEdit>(r, "txtNote");
    typeText(note, QStringLiteral("pozn"));

    const auto unchanged = [&] {
        return surName->text() == QLatin1String("Zelen")
               && note->toPlainText() == QLatin1String("pozn");
    };
    for (QWidget *box : {static_cast<QWidget *>(surName), static_cast<QWidget *>(note)}) {
        pressUndo(box);
        QVERIFY(unchanged());
        pressRedo(box);
        QVERIFY(unchanged());
    }
    QCOMPARE(folder.read(clientsFile), file);
    QCOMPARE(column(*r->model(), ClientRecord::Id), (QStringList{"00001", "00002", "00003"}));
    QCOMPARE(undoItem(r)->text(), QStringLiteral("&Zpět"));
    QCOMPARE(redoItem(r)->text(), QStringLiteral("Z&novu"));
    QVERIFY(!child<QToolButton>(r, "cmdUndo")->isEnabled());
    QVERIFY(!child<QToolButton>(r, "cmdRedo")->isEnabled());
}

// A new change after an undo: what was undone cannot come back, and the undo takes the new
// change back to the file that was there before it.
void tst_ClientUndo::newChangeDropsWhatWasUndone()
{
    ProgramFolder folder;
    const QByteArray file = recordFileBytes(threeClients());
    folder.write(clientsFile, file);
    auto w = startMainWindow(folder);
    frmClients *r = openRegister(*w);

    addByButton(r, QStringLiteral("Dvořák"), QStringLiteral("Karel"));
    pressUndo(lineEdit(r, "txtSurName"));
    QCOMPARE(folder.read(clientsFile), file);
    QVERIFY(redoItem(r)->isEnabled());

    addByButton(r, QStringLiteral("Zelený"), QStringLiteral("Jiří"));
    QList<QStringList> withZeleny = threeClients();
    withZeleny << QStringList{"00004", "Zelený", "Jiří", "", "", ""};
    QCOMPARE(folder.read(clientsFile), recordFileBytes(withZeleny));
    QVERIFY(!redoItem(r)->isEnabled());
    QCOMPARE(redoItem(r)->text(), QStringLiteral("Z&novu"));
    pressRedo(lineEdit(r, "txtSurName"));
    QCOMPARE(folder.read(clientsFile), recordFileBytes(withZeleny));

    pressUndo(lineEdit(r, "txtSurName"));
    QCOMPARE(folder.read(clientsFile), file);
    QCOMPARE(redoItem(r)->text(), QStringLiteral("Z&novu: Přidat klienta „Zelený Jiří“"));
    pressUndo(lineEdit(r, "txtSurName")); // nothing more to undo
    QCOMPARE(folder.read(clientsFile), file);
    QCOMPARE(column(*r->model(), ClientRecord::SurName),
             (QStringList{"Novák", "Čermáková", "Adámek"}));
}

// An undo whose save fails (the folder cannot be written) is told, stays in the list and counts
// as unsaved; back at what the file holds, nothing is unsaved and nothing is written.
void tst_ClientUndo::failedSaveOfAnUndoStaysUnsaved()
{
    ProgramFolder folder;
    const QByteArray file = recordFileBytes(threeClients());
    folder.write(clientsFile, file);
    auto w = startMainWindow(folder);
    frmClients *r = openRegister(*w);
    clickRow(r->clientView(), 2);
    retype(lineEdit(r, "txtAddress"), QStringLiteral("Jihlava"));
    click(r, "cmdChange");
    const QByteArray changed = folder.read(clientsFile);
    QVERIFY(changed.contains("Jihlava"));

    // The folder goes away, with the file in it.
    QVERIFY(QDir(folder.path(QString())).rename(QStringLiteral("data"), QStringLiteral("away")));
    pressUndo(lineEdit(r, "txtName"));
    QList<ui::Said> said = ui::takeMessages();
    QCOMPARE(said.size(), 1);
    QCOMPARE(said[0].icon, ui::Icon::Warning);
    QVERIFY2(said[0].text.contains(QDir::toNativeSeparators(folder.path(clientsFile))),
             qPrintable(said[0].text));
    QCOMPARE(lending::clientBook(w.get())->clientRegister()->clients().at(2).address(), QString());
    QCOMPARE(lineEdit(r, "txtAddress")->text(), QString());
    QVERIFY(r->hasUnsavedChanges());
    QVERIFY(redoItem(r)->isEnabled());

    // Redo returns to what the file holds: nothing to write, so no failure either.
    pressRedo(lineEdit(r, "txtName"));
    QVERIFY(!r->hasUnsavedChanges());
    QCOMPARE(lineEdit(r, "txtAddress")->text(), QStringLiteral("Jihlava"));

    // The undo again, unsaved once more by a failure, is saved before the register closes.
    pressUndo(lineEdit(r, "txtName"));
    QCOMPARE(ui::takeMessages().size(), 1);
    QVERIFY(QDir(folder.path(QString())).rename(QStringLiteral("away"), QStringLiteral("data")));
    QCOMPARE(folder.read(clientsFile), changed);
    click(r, "cmdClose");
    QVERIFY(r->isHidden());
    QCOMPARE(folder.read(clientsFile), file);
}

void tst_ClientUndo::fileChangedBeforeTheUndo_data()
{
    QTest::addColumn<int>("answer"); // overwrite, take theirs, cancel
    QTest::addColumn<bool>("theirsKept");
    QTest::addColumn<QStringList>("surNames");
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<bool>("canRedo");

    const QStringList ours{"Novák", "Čermáková", "Adámek"};
    QTest::newRow("overwrite") << 0 << false << ours << false << true;
    // Theirs read: a fresh history.
    QTest::newRow("take theirs") << 1 << true << QStringList{"Novák", "Čermáková", "Adámek", "Jiná"}
                                 << false << false;
    QTest::newRow("cancel") << 2 << true << ours << true << true;
}

// Another program writes the client file between a change and its undo: the undo asks, as any
// save does.
void tst_ClientUndo::fileChangedBeforeTheUndo()
{
    QFETCH(int, answer);
    QFETCH(bool, theirsKept);
    QFETCH(QStringList, surNames);
    QFETCH(bool, unsaved);
    QFETCH(bool, canRedo);

    ProgramFolder folder;
    const QByteArray file = recordFileBytes(threeClients());
    folder.write(clientsFile, file);
    auto w = startMainWindow(folder);
    frmClients *r = openRegister(*w);
    addByButton(r, QStringLiteral("Dvořák"), QStringLiteral("Karel"));

    QList<QStringList> other = threeClients();
    other << QStringList{"00004", "Jiná", "Dana", "Tábor", "", "zapsal jiný program"};
    const QByteArray theirs = recordFileBytes(other);
    folder.write(clientsFile, theirs);

    ui::setNextChoices({answer});
    pressUndo(lineEdit(r, "txtSurName"));
    const QList<ui::Said> said = ui::takeMessages();
    QCOMPARE(said.size(), 1);
    QVERIFY(said[0].text.contains(QDir::toNativeSeparators(folder.path(clientsFile))));
    QCOMPARE(said[0].buttons.size(), 3);

    QCOMPARE(folder.read(clientsFile), theirsKept ? theirs : file);
    QCOMPARE(column(*r->model(), ClientRecord::SurName), surNames);
    QCOMPARE(r->hasUnsavedChanges(), unsaved);
    QCOMPARE(redoItem(r)->isEnabled(), canRedo);
    QVERIFY(!undoItem(r)->isEnabled());
}

// The buttons under the note's caption and the list's context menu are the same two items: the
// step's name, an "&" in it shown as typed; a click on a button undoes as the key does.
void tst_ClientUndo::stepsShowOnButtonsAndInTheMenu()
{
    ProgramFolder folder;
    auto w = startMainWindow(folder);
    frmClients *r = openRegister(*w);
    QCOMPARE(r->clientView()->contextMenuPolicy(), Qt::ActionsContextMenu);
    // The steps, then the selected client's loan history.
    QCOMPARE(r->clientView()->actions(),
             (QList<QAction *>{undoItem(r), redoItem(r), child<QAction>(r, "mClientHistory")}));
    auto *undoButton = child<QToolButton>(r, "cmdUndo");
    auto *redoButton = child<QToolButton>(r, "cmdRedo");
    QCOMPARE(undoButton->defaultAction(), undoItem(r));
    QCOMPARE(redoButton->defaultAction(), redoItem(r));
    QVERIFY(r->rect().contains(undoButton->geometry()));
    QVERIFY(r->rect().contains(redoButton->geometry()));
    QVERIFY(!undoButton->geometry().intersects(child<QPlainTextEdit>(r, "txtNote")->geometry()));

    addByButton(r, QStringLiteral("Novák & syn"), QString());
    QCOMPARE(undoItem(r)->text(), QStringLiteral("&Zpět: Přidat klienta „Novák && syn“"));
    QCOMPARE(undoButton->toolTip(),
             QStringLiteral("Zpět: Přidat klienta „Novák & syn“ (Alt+Backspace)"));
    QCOMPARE(redoButton->toolTip(), QStringLiteral("Znovu (Alt+Shift+Backspace)"));

    QTest::mouseClick(undoButton, Qt::LeftButton);
    QVERIFY(!folder.exists(clientsFile) || folder.read(clientsFile).isEmpty());
    QCOMPARE(r->model()->rowCount(), 0);
    QCOMPARE(redoButton->toolTip(),
             QStringLiteral("Znovu: Přidat klienta „Novák & syn“ (Alt+Shift+Backspace)"));
    QTest::mouseClick(redoButton, Qt::LeftButton);
    QCOMPARE(folder.read(clientsFile), recordFileBytes({{"00001", "Novák & syn", "", "", "", ""}}));
    QCOMPARE(lineEdit(r, "txtSurName")->text(), QStringLiteral("Novák & syn"));
}

// Clients added by an import are no step: the steps before them would take them out again, so
// the history starts afresh. The new IDs are never ones the register has.
void tst_ClientUndo::importedClientsStartAFreshHistory()
{
    ProgramFolder folder;
    folder.write(clientsFile, recordFileBytes(threeClients()));
    auto w = startMainWindow(folder);
    frmClients *r = openRegister(*w);
    clickRow(r->clientView(), 1);
    ui::setNextChoices({0});
    click(r, "cmdDelete");
    QCOMPARE(ui::takeMessages().size(), 1);
    QVERIFY(undoItem(r)->isEnabled());

    ClientRecord imported;
    imported.fields[ClientRecord::SurName] = QStringLiteral("Jiná");
    imported.fields[ClientRecord::Name] = QStringLiteral("Dana");
    QVERIFY(lending::clientBook(w.get())->addClients({imported}, r));
    QList<QStringList> expected = threeClients();
    expected.removeAt(1);
    expected << QStringList{"00004", "Jiná", "Dana", "", "", ""};
    const QByteArray withImported = recordFileBytes(expected);
    QCOMPARE(folder.read(clientsFile), withImported);
    QVERIFY(!undoItem(r)->isEnabled());

    pressUndo(lineEdit(r, "txtSurName"));
    QCOMPARE(folder.read(clientsFile), withImported);
    QCOMPARE(column(*r->model(), ClientRecord::Id), (QStringList{"00001", "00003", "00004"}));
}

QTEST_MAIN(tst_ClientUndo)
#include "tst_clientundo.moc"
