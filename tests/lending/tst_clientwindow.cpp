/*
 * Drives the client register window through its buttons, list, header and search row, and checks
 * both what it shows and the exact bytes it writes to the clients file. Each test builds a
 * throw-away program folder, starts the main window on it and opens the register either directly
 * or through the lending buttons and menu, which show it as a modal dialog. Messages are captured
 * instead of shown, so every test must take each message it expects, and answers to questions are
 * queued ahead with setNextChoices. Modal dialogs are handled by callbacks registered with
 * whenModal or duringModal before the click that opens them, because the opening call blocks until
 * the dialog closes.
 */
#include "lending/clientlistmodel.h"
#include "lending/frmclients.h"
#include "lending/lendingblock.h"
#include "lending/lendingcommands.h"
#include "lending/loanwatch.h"
#include "main/detailpanel.h"
#include "main/frmmain.h"
#include "main/titlelistmodel.h"
#include "store/titlerecord.h"
#include "support/widgets.h"
#include "ui/listview.h"
#include "ui/messages.h"
#include "ui/searchrow.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

namespace {

// Path relative to the program folder; every read, write and remove of the register goes through
// this one name, and the backup copy is this name with ".bak" added.
const QString clientsFile = QStringLiteral("data/clients.mkd");
// The exact text told when Change or Use is clicked with no row chosen; with the English language
// file the same message reads "First choose the record you want to work with."
const QString noSelection =
    QStringLiteral("Nejdříve si musíte zvolit záznam se který chcete pracovat");

// Six fields per client in ClientRecord column order: ID, surname, name, address, contact, note.
// The third client has no address and no contact, which useIntoAnotherWindow relies on for its " /
// " contact text.
QList<QStringList> threeClients()
{
    return {{"00001", "Novák", "Jan", "Brno", "777 123", ""},
            {"00002", "Čermáková", "Eva", "Praha", "602 000", "stálá"},
            {"00003", "Adámek", "Petr", "", "", ""}};
}

// The register of the main window, shown as a plain window for the tests that only work in it.
frmClients *openRegister(frmMain &w)
{
    // Returns the register owned by the main window. Showing it here makes it a plain window, so
    // its buttons act at once instead of blocking in a modal loop.
    frmClients *r = lending::registerWindow(&w);
    r->show();
    return r;
}

// Finds the push button by its object name and clicks it with the left button.
void click(QWidget *parent, const char *button)
{
    QTest::mouseClick(child<QPushButton>(parent, QLatin1String(button)), Qt::LeftButton);
}

// Clicks the middle of a header section, in viewport coordinates, so that a scrolled or resized
// header still hits the wanted column.
void clickHeader(frmClients *r, int column)
{
    QHeaderView *header = r->clientView()->header();
    // For example, a section that starts at 100 in the viewport and is 80 wide is clicked at x =
    // 100 + 40 = 140.
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}

// The count label as text, so the tests compare strings such as "0" and "3" rather than row
// counts.
QString count(frmClients *r)
{
    return child<QLabel>(r, "lblClients")->text();
}

} // namespace

// Each slot starts from a fresh program folder and its own main window, so no state passes from
// one test to the next except LoanWatch's fixed date, which titlesOutBesideEveryClient resets
// itself.
class tst_ClientWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Turns message capture on, so message boxes are recorded and answered from the queued choices
    // instead of waiting for a user.
    void init() { ui::captureMessages(true); }
    // Fails any test that leaves a captured message untaken, so a message nobody expected is
    // always caught.
    void cleanup() { QCOMPARE(ui::takeMessages().size(), 0); }

    void newRegisterAddsClients();
    void changeAndEmpty();
    void noSelectionIsTold_data();
    void noSelectionIsTold();
    void useIntoMainWindow();
    void useIntoAnotherWindow();
    void reopenKeepsState();
    void search();
    void headerSorting();
    void translationKeepsColumnChooser();
    void damagedFileIsKept();
    void failedSaveKeepsClients();
    void unsavedTypedClientKeepsTheProgramOpen();
    void deleteClient_data();
    void deleteClient();
    void deletedIdsAreNotGivenAgain();
    void openedFromMenuShowsWhole();
    void titlesOutBesideEveryClient();
};

void tst_ClientWindow::newRegisterAddsClients()
{
    ProgramFolder folder;
    // With no file yet, the register starts empty and the first add creates the file.
    QVERIFY(!folder.exists(clientsFile));
    auto w = startMainWindow(folder);
    frmClients *r = openRegister(*w);
    QCOMPARE(r->model()->rowCount(), 0);
    QCOMPARE(count(r), QStringLiteral("0"));

    click(r, "cmdAdd"); // no surname: nothing
    // A refused add writes nothing, so the file still does not exist.
    QVERIFY(!folder.exists(clientsFile));

    typeText(lineEdit(r, "txtSurName"), QStringLiteral("Novák"));
    click(r, "cmdAdd");
    // Each field is quoted, fields are separated by commas and a record ends with CRLF. The empty
    // name, address, contact and note still appear as empty quoted fields.
    QCOMPARE(folder.read(clientsFile),
             QByteArray("\"00001\",\"Nov\xe1k\",\"\",\"\",\"\",\"\"\r\n"));
    QCOMPARE(count(r), QStringLiteral("1"));

    // The double quote in the surname and address is stored as an apostrophe, as the expected
    // record below shows, so a quote never breaks the file's quoting.
    retype(lineEdit(r, "txtSurName"), QStringLiteral("O\"Brien"));
    typeText(lineEdit(r, "txtName"), QStringLiteral("Žofie"));
    typeText(lineEdit(r, "txtAddress"), QStringLiteral("Brno, \"U Tří lvů\""));
    typeText(lineEdit(r, "txtContact"), QStringLiteral("777 123"));
    auto *note = child<QPlainTextEdit>(r, "txtNote");
    typeText(note, QStringLiteral("řádek 1"));
    // Return inside the note box starts a new line; the stored note holds the two lines joined by
    // CRLF.
    QTest::keyClick(note, Qt::Key_Return);
    typeText(note, QStringLiteral("řádek 2"));
    click(r, "cmdAdd");
    // The boxes are emptied, so a second click cannot add the same client again.
    for (const char *box : {"txtSurName", "txtName", "txtAddress", "txtContact"})
        QCOMPARE(lineEdit(r, box)->text(), QString());
    QCOMPARE(note->toPlainText(), QString());
    // The boxes are empty after the first add, so this click is refused like the first one in the
    // test, and the file below holds exactly two clients.
    click(r, "cmdAdd");
    const QStringList second = {"O'Brien", "Žofie", "Brno, 'U Tří lvů'", "777 123",
                                "řádek 1\r\nřádek 2"};
    QCOMPARE(folder.read(clientsFile),
             recordFileBytes({{"00001", "Novák", "", "", "", ""}, QStringList{"00002"} + second}));
    QCOMPARE(count(r), QStringLiteral("2"));
    // IDs are handed out in sequence as five-digit numbers padded with zeros.
    QCOMPARE(column(*r->model(), ClientRecord::Id), (QStringList{"00001", "00002"}));
}

void tst_ClientWindow::changeAndEmpty()
{
    ProgramFolder folder;
    folder.write(clientsFile, recordFileBytes(threeClients()));
    auto w = startMainWindow(folder);
    frmClients *r = openRegister(*w);
    QCOMPARE(count(r), QStringLiteral("3"));

    // Clicking a row copies that client's fields into the edit boxes and the note.
    clickRow(r->clientView(), 1);
    QCOMPARE(lineEdit(r, "txtSurName")->text(), QStringLiteral("Čermáková"));
    QCOMPARE(lineEdit(r, "txtAddress")->text(), QStringLiteral("Praha"));
    QCOMPARE(child<QPlainTextEdit>(r, "txtNote")->toPlainText(), QStringLiteral("stálá"));

    retype(lineEdit(r, "txtName"), QStringLiteral("Eva \"Evička\""));
    // Change rewrites the chosen client in place: the count stays 3 and only the name field of the
    // second record differs, with its quotes turned into apostrophes.
    click(r, "cmdChange");
    QList<QStringList> expected = threeClients();
    expected[1][2] = QStringLiteral("Eva 'Evička'");
    QCOMPARE(folder.read(clientsFile), recordFileBytes(expected));
    QCOMPARE(count(r), QStringLiteral("3"));

    // Emptying clears the boxes only; the register is written again unchanged.
    folder.remove(clientsFile);
    // The file was removed just before, so its return with the same bytes shows that Clear saves
    // the register again.
    click(r, "cmdClear");
    for (const char *name : {"txtSurName", "txtName", "txtAddress", "txtContact"})
        QCOMPARE(lineEdit(r, name)->text(), QString());
    QCOMPARE(child<QPlainTextEdit>(r, "txtNote")->toPlainText(), QString());
    QCOMPARE(folder.read(clientsFile), recordFileBytes(expected));
}

// Both buttons need a chosen row; each data row clicks one of them.
void tst_ClientWindow::noSelectionIsTold_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("change") << "cmdChange";
    QTest::newRow("use") << "cmdOK";
}

void tst_ClientWindow::noSelectionIsTold()
{
    QFETCH(QString, button);
    ProgramFolder folder;
    folder.write(clientsFile, recordFileBytes(threeClients()));
    auto w = startMainWindow(folder);
    frmClients *r = openRegister(*w);
    // Text in the boxes is not enough: without a chosen row the click is still refused with the
    // information message.
    typeText(lineEdit(r, "txtSurName"), QStringLiteral("Nový"));

    // click takes the object name as a C string, so the fetched QString is converted first.
    click(r, button.toLatin1().constData());
    const QList<ui::Said> said = ui::takeMessages();
    QCOMPARE(said.size(), 1);
    QCOMPARE(said.first().text, noSelection);
    QCOMPARE(said.first().icon, ui::Icon::Information);
    QCOMPARE(said.first().title, QStringLiteral("Mediorka 2007"));
    // The refusal leaves the register open, and the unchanged file below shows that nothing was
    // saved.
    QVERIFY(r->isVisible());
    QCOMPARE(folder.read(clientsFile), recordFileBytes(threeClients()));
}

void tst_ClientWindow::useIntoMainWindow()
{
    ProgramFolder folder;
    folder.writeTitles(QStringLiteral("magazine"),
                       {titleFields("00001", "Pelíšky"), titleFields("00002", "Amélie")});
    folder.write(clientsFile, recordFileBytes(threeClients()));
    auto w = startMainWindow(folder);
    w->show();
    // A title must be chosen in the list so the panel's client button has a title to fill.
    clickRow(titleView(*w), 0);
    LendingBlock *panel = detailPanel(*w)->lending();

    QPointer<QDialog> shown;
    // Registered before the click, because the click runs the register as a modal dialog and
    // returns only after the callback has chosen a client and pressed Use.
    whenModal([&](QDialog *dialog) {
        shown = dialog;
        auto *r = static_cast<frmClients *>(dialog);
        // A register opened from the panel knows it was called from the main window and fills the
        // panel's boxes.
        QCOMPARE(r->clientCaller(), int(lending::FromMainWindow));
        clickRow(r->clientView(), 0);
        click(r, "cmdOK");
    });
    QTest::mouseClick(panel->cmdClient, Qt::LeftButton);

    QVERIFY(shown);
    QVERIFY(shown->isHidden()); // hidden, not unloaded
    // The client is written as surname then name; the contact as contact, " / ", address.
    QCOMPARE(panel->box(TitleRecord::Client)->text(), QStringLiteral("Novák Jan"));
    QCOMPARE(panel->box(TitleRecord::Contact)->text(), QStringLiteral("777 123 / Brno"));
    QCOMPARE(titleModel(*w)->title(0).fieldText(TitleRecord::Client), QStringLiteral("Novák Jan"));
    QCOMPARE(titleModel(*w)->title(0).fieldText(TitleRecord::Contact),
             QStringLiteral("777 123 / Brno"));
    // The title is changed but not saved yet, so the main window shows its unsaved marker.
    QCOMPARE(marker(*w), QStringLiteral("*"));

    clickRow(titleView(*w), 1); // the next click in the list writes the file
    QVERIFY(folder.titlesFile("magazine").contains("\"Nov\xe1k Jan\",\"777 123 / Brno\""));

    // The main window unloads the register when it closes.
    w->close();
    // QPointer goes null when the dialog is deleted, so this shows that closing the main window
    // unloads the hidden register.
    QVERIFY(shown.isNull());
}

void tst_ClientWindow::useIntoAnotherWindow()
{
    ProgramFolder folder;
    folder.write(clientsFile, recordFileBytes(threeClients()));
    auto w = startMainWindow(folder);
    w->show();

    // A dialog with its own lending block asks as the edit dialog does.
    QDialog other(w.get());
    // A second lending block lives in a dialog of its own; the register fills this block and not
    // the main panel.
    LendingBlock block(
        &other, LendingBlock::Options{QPoint(1560, 1800), 2055, fieldwidget::Form::EditDialog});
    // Connects the block's client button to the register with the edit-dialog caller, so Use fills
    // this block's boxes.
    lending::attachClientButton(w.get(), &block, lending::FromEditDialog);
    other.show();

    whenModal([&](QDialog *dialog) {
        auto *r = static_cast<frmClients *>(dialog);
        QCOMPARE(r->clientCaller(), int(lending::FromEditDialog));
        clickRow(r->clientView(), 2); // Adámek: no address, no contact
        click(r, "cmdOK");
    });
    QTest::mouseClick(block.cmdClient, Qt::LeftButton);
    QCOMPARE(block.box(TitleRecord::Client)->text(), QStringLiteral("Adámek Petr"));
    // Empty contact and address still give the separator alone, " / ".
    QCOMPARE(block.box(TitleRecord::Contact)->text(), QStringLiteral(" / "));
    // The main panel stays empty: only the block that asked is filled.
    QCOMPARE(detailPanel(*w)->lending()->box(TitleRecord::Client)->text(), QString());

    // A caller the register does not know gets nothing.
    QLineEdit client, contact;
    whenModal([&](QDialog *dialog) {
        clickRow(static_cast<frmClients *>(dialog)->clientView(), 0);
        click(dialog, "cmdOK");
        QVERIFY(dialog->isHidden());
    });
    // With caller 0 the callback is never called, so both line edits keep their empty text even
    // though a row was chosen and Use pressed.
    lending::chooseClient(w.get(), 0, [&](const QString &name, const QString &reach) {
        client.setText(name);
        contact.setText(reach);
    });
    QCOMPARE(client.text(), QString());
    QCOMPARE(contact.text(), QString());
}

void tst_ClientWindow::reopenKeepsState()
{
    ProgramFolder folder;
    folder.write(clientsFile, recordFileBytes(threeClients()));
    folder.writeTitles(QStringLiteral("magazine"), {titleFields("00001", "Pelíšky")});
    auto w = startMainWindow(folder);
    w->show();
    // selectRow picks the title without a mouse click; the panel's buttons need a shown title to
    // act.
    listview::selectRow(titleView(*w), 0); // the panel's buttons serve a shown title
    LendingBlock *panel = detailPanel(*w)->lending();

    QPointer<QDialog> first;
    whenModal([&](QDialog *dialog) {
        first = dialog;
        auto *r = static_cast<frmClients *>(dialog);
        // Everything set in this callback (column chooser, search text, search position, sort
        // column and a half-typed name) is checked again when the register is reopened.
        child<QComboBox>(r, "cboCols")->setCurrentIndex(ClientRecord::SurName);
        typeText(lineEdit(r, "txtSearch"), QStringLiteral("á"));
        QTest::mouseClick(child<QToolButton>(r, "cmdSearch"), Qt::LeftButton);
        clickHeader(r, ClientRecord::SurName);
        retype(lineEdit(r, "txtName"), QStringLiteral("rozepsáno"));
        // Close hides the register instead of deleting it, which is why the same object comes back
        // below.
        click(r, "cmdClose");
    });
    QTest::mouseClick(panel->cmdClient, Qt::LeftButton);
    QVERIFY(first && first->isHidden());

    whenModal([&](QDialog *dialog) {
        // The second opening shows the very same dialog object, not a newly built one.
        QCOMPARE(dialog, first.data());
        auto *r = static_cast<frmClients *>(dialog);
        QCOMPARE(lineEdit(r, "txtSearch")->text(), QStringLiteral("á"));
        // The search ran before the sort, in the order Novák, Čermáková, Adámek; "á" first matched
        // Novák on row 0, so the position is 1, and the later sort does not reset it.
        QCOMPARE(searchRow(r)->position(), 1);
        QCOMPARE(lineEdit(r, "txtName")->text(), QStringLiteral("rozepsáno"));
        QCOMPARE(r->model()->sortColumn(), int(ClientRecord::SurName));
        QCOMPARE(column(*r->model(), ClientRecord::SurName),
                 (QStringList{"Adámek", "Čermáková", "Novák"}));
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QTest::mouseClick(panel->cmdClient, Qt::LeftButton);
    // Escape also only hides the register, so the pointer is still set.
    QVERIFY(first);
}

void tst_ClientWindow::search()
{
    ProgramFolder folder;
    QList<QStringList> nine;
    for (int i = 1; i <= 9; ++i)
        nine << QStringList{QStringLiteral("%1").arg(i * 10, 5, 10, QLatin1Char('0')),
                            (i == 3 || i == 7) ? QStringLiteral("Zlab %1").arg(i)
                                               : QStringLiteral("Novák %1").arg(i),
                            "",
                            "",
                            "",
                            ""};
    folder.write(clientsFile, recordFileBytes(nine));
    auto w = startMainWindow(folder);
    frmClients *r = openRegister(*w);
    auto *cmdSearch = child<QToolButton>(r, "cmdSearch");
    auto *cboCols = child<QComboBox>(r, "cboCols");

    // An empty search text is answered with a question message, and no row is selected.
    QTest::mouseClick(cmdSearch, Qt::LeftButton);
    const QList<ui::Said> said = ui::takeMessages();
    QCOMPARE(said.size(), 1);
    QCOMPARE(said.first().text, QStringLiteral("Nebyl zadán text pro hledání"));
    QCOMPARE(said.first().icon, ui::Icon::Question);
    QCOMPARE(r->selectedRow(), -1);

    typeText(lineEdit(r, "txtSearch"), QStringLiteral("AB"));
    // Index 1 searches the surname column; the label shows it counted from one, so "2".
    cboCols->setCurrentIndex(1);
    QCOMPARE(child<QLabel>(r, "lblCols")->text(), QStringLiteral("2"));
    // "AB" matches "Zlab" regardless of case: rows 2 and 6 in turn, then no further hit resets the
    // position to 0, and the next click starts again from the top at row 2.
    const QList<int> expected = {2, 6, -1, 2};
    for (int hit : expected) {
        QTest::mouseClick(cmdSearch, Qt::LeftButton);
        if (hit < 0) {
            QCOMPARE(searchRow(r)->position(), 0);
            continue;
        }
        QCOMPARE(r->selectedRow(), hit);
        // The position is the hit row plus one, so row 6 gives 7.
        QCOMPARE(searchRow(r)->position(), hit + 1);
        // A hit shows the client in the boxes, as a click would.
        QCOMPARE(lineEdit(r, "txtSurName")->text(), r->model()->client(hit).surName());
    }

    // Editing the search text starts again at the top; a column text that names no column
    // searches the IDs.
    retype(lineEdit(r, "txtSearch"), QStringLiteral("80"));
    QCOMPARE(searchRow(r)->position(), 0);
    // A text that names no column shows 0 in the label and makes the search look in the IDs.
    cboCols->setEditText(QStringLiteral("xyz"));
    QCOMPARE(child<QLabel>(r, "lblCols")->text(), QStringLiteral("0"));
    QTest::mouseClick(cmdSearch, Qt::LeftButton);
    // The client with ID 00080 is the eighth one (i = 8), so row 7.
    QCOMPARE(r->selectedRow(), 7);
}

void tst_ClientWindow::headerSorting()
{
    ProgramFolder folder;
    folder.write(clientsFile, recordFileBytes(threeClients()));
    auto w = startMainWindow(folder);
    frmClients *r = openRegister(*w);

    // The first click on a column sorts ascending and the second descending. Č sorts between A and
    // N, not after Z.
    clickHeader(r, ClientRecord::SurName);
    QCOMPARE(column(*r->model(), ClientRecord::SurName),
             (QStringList{"Adámek", "Čermáková", "Novák"}));
    clickHeader(r, ClientRecord::SurName);
    QCOMPARE(column(*r->model(), ClientRecord::SurName),
             (QStringList{"Novák", "Čermáková", "Adámek"}));
    clickHeader(r, ClientRecord::Name);
    QCOMPARE(column(*r->model(), ClientRecord::Name), (QStringList{"Eva", "Jan", "Petr"}));
    clickHeader(r, ClientRecord::SurName); // that column's direction was left descending
    QCOMPARE(column(*r->model(), ClientRecord::SurName),
             (QStringList{"Novák", "Čermáková", "Adámek"}));

    // The file follows the display order; a new client goes to its sorted place.
    typeText(lineEdit(r, "txtSurName"), QStringLiteral("Dvořák"));
    // The new client joins the descending surname order between Novák and Čermáková, and the file
    // is written in that order too, so the expected records get Dvořák inserted at index 1.
    click(r, "cmdAdd");
    QCOMPARE(column(*r->model(), ClientRecord::Id),
             (QStringList{"00001", "00004", "00002", "00003"}));
    QList<QStringList> expected = threeClients();
    expected.insert(1, {"00004", "Dvořák", "", "", "", ""});
    QCOMPARE(folder.read(clientsFile), recordFileBytes(expected));
}

void tst_ClientWindow::translationKeepsColumnChooser()
{
    ProgramFolder folder;
    folder.useLanguage(QStringLiteral("english"));
    auto w = startMainWindow(folder);
    frmClients *r = openRegister(*w);
    // With the English language file the window title, buttons and list headers are translated.
    QCOMPARE(r->windowTitle(), QStringLiteral(" Clients..."));
    QCOMPARE(child<QPushButton>(r, "cmdAdd")->text(), QStringLiteral("Add c&lient"));
    QCOMPARE(r->model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Surname"));
    auto *cboCols = child<QComboBox>(r, "cboCols");
    // The column chooser is not translated: eight entries, two more than the six fields of a
    // client record, each numbered from 01.
    QCOMPARE(cboCols->count(), 8);
    QCOMPARE(cboCols->itemText(0), QStringLiteral("01 ID"));
    QCOMPARE(cboCols->itemText(1), QStringLiteral("02 Přijmení"));
    QCOMPARE(cboCols->itemText(5), QStringLiteral("06 Poznámka"));
    QCOMPARE(cboCols->itemText(7), QStringLiteral("08 Po termínu"));

    // The no-selection message is translated too, and it is taken here so that cleanup finds no
    // message left.
    click(r, "cmdChange");
    const QList<ui::Said> said = ui::takeMessages();
    QCOMPARE(said.size(), 1);
    QCOMPARE(said.first().text, QStringLiteral("First choose the record you want to work with."));
}

void tst_ClientWindow::damagedFileIsKept()
{
    ProgramFolder folder;
    // Cut after 60 bytes, so only the first record is whole; the model loads just Novák.
    const QByteArray damaged = recordFileBytes(threeClients()).left(60);
    folder.write(clientsFile, damaged);
    auto w = startMainWindow(folder);
    frmClients *r = openRegister(*w);

    const QList<ui::Said> said = ui::takeMessages();
    QCOMPARE(said.size(), 1);
    // The warning names the file by its native path.
    QVERIFY(said.first().text.contains(QDir::toNativeSeparators(folder.path(clientsFile))));
    QCOMPARE(said.first().icon, ui::Icon::Warning);
    QCOMPARE(column(*r->model(), ClientRecord::SurName), QStringList{"Novák"});
    QCOMPARE(count(r), QStringLiteral("1"));

    typeText(lineEdit(r, "txtSurName"), QStringLiteral("Dvořák"));
    click(r, "cmdAdd");
    // The first save after a damaged load copies the damaged bytes to the ".bak" file before
    // writing the register again.
    QCOMPARE(folder.read(clientsFile + ".bak"), damaged);
    QCOMPARE(folder.read(clientsFile),
             recordFileBytes({threeClients().first(), {"00002", "Dvořák", "", "", "", ""}}));

    // Only the first save keeps a copy: the file is whole since.
    typeText(lineEdit(r, "txtSurName"), QStringLiteral("Dvořák"));
    click(r, "cmdAdd");
    // The ".bak" still holds the damaged bytes; this second save does not copy the now whole file
    // over it.
    QCOMPARE(folder.read(clientsFile + ".bak"), damaged);
    // The same surname is added twice; the register takes a duplicate name as a new client, so the
    // count reaches 3.
    QCOMPARE(count(r), QStringLiteral("3"));
}

void tst_ClientWindow::failedSaveKeepsClients()
{
    ProgramFolder folder;
    // Without the data folder the clients file cannot be written, so every save in this test fails
    // until the folder is made again.
    QVERIFY(QDir(folder.path("data")).removeRecursively());
    auto w = startMainWindow(folder);
    frmClients *r = openRegister(*w);
    QCOMPARE(count(r), QStringLiteral("0"));

    typeText(lineEdit(r, "txtSurName"), QStringLiteral("Novák"));
    click(r, "cmdAdd");
    const QList<ui::Said> said = ui::takeMessages();
    QCOMPARE(said.size(), 1);
    QVERIFY(said.first().text.contains(QDir::toNativeSeparators(folder.path(clientsFile))));
    QCOMPARE(said.first().icon, ui::Icon::Warning);
    // Not reloaded from the old file: the client stays in the list.
    QCOMPARE(column(*r->model(), ClientRecord::SurName), QStringList{"Novák"});
    QCOMPARE(count(r), QStringLiteral("1"));
    // The failed save leaves the client only in memory, marked as unsaved.
    QVERIFY(r->hasUnsavedChanges());

    // Neither the register nor the program closes over the unsaved client without asking.
    ui::setNextChoices({2});
    click(r, "cmdClose");
    QCOMPARE(ui::takeMessages().size(), 2); // the failed save again, then the question
    ui::setNextChoices({2});
    // close() returns false because the main window also refuses to close while the register holds
    // unsaved changes.
    QVERIFY(!w->close());
    QCOMPARE(ui::takeMessages().size(), 2);
    QVERIFY(r->hasUnsavedChanges());

    // With the folder back, the next add saves both the earlier unsaved client and the new one.
    QVERIFY(QDir().mkpath(folder.path("data")));
    retype(lineEdit(r, "txtSurName"), QStringLiteral("Dvořák"));
    click(r, "cmdAdd");
    QCOMPARE(folder.read(clientsFile), recordFileBytes({{"00001", "Novák", "", "", "", ""},
                                                        {"00002", "Dvořák", "", "", "", ""}}));
}

// A client typed into the panel and added to the register whose file cannot be written stays
// in the register as unsaved, with no register window loaded: the program does not close over it
// without asking.
void tst_ClientWindow::unsavedTypedClientKeepsTheProgramOpen()
{
    // The titles file is written before the data folder is removed, so only the clients file
    // fails.
    ProgramFolder folder;
    folder.writeTitles(QStringLiteral("magazine"),
                       {titleFields("00001", "Pelíšky"), titleFields("00002", "Amélie")});
    QVERIFY(QDir(folder.path("data")).removeRecursively());
    auto w = startMainWindow(folder);
    w->show();
    clickRow(titleView(*w), 0);
    QLineEdit *client = detailPanel(*w)->lending()->box(TitleRecord::Client);
    // A name typed into the panel that the register does not hold is asked about when the list
    // moves on.
    typeText(client, QStringLiteral("Dvořák Petr"));
    ui::setNextChoices({0}); // "Přidat do registru"
    clickRow(titleView(*w), 1);
    QList<ui::Said> said = ui::takeMessages();
    // The register's save fails, so the list stays on row 0 and the cursor goes back to the client
    // box.
    QCOMPARE(said.size(), 2); // the question, then the failed save
    QVERIFY(said.last().text.contains(QDir::toNativeSeparators(folder.path(clientsFile))));
    QCOMPARE(listview::selectedRow(titleView(*w)), 0);
    QCOMPARE(w->focusWidget(), client);
    // The client is added to the register without any register window being created.
    QVERIFY(!w->findChild<frmClients *>());

    ui::setNextChoices({2}); // after the failed save again: stay
    QVERIFY(!w->close());
    // The loan saved with the title cannot reach the history file either; then the register's
    // failed save and the question.
    said = ui::takeMessages();
    QCOMPARE(said.size(), 3);
    QVERIFY(said.at(1).text.contains(QDir::toNativeSeparators(folder.path(clientsFile))));
    // The third message is the question, offering three buttons.
    QCOMPARE(said.at(2).buttons.size(), 3);

    QVERIFY(QDir().mkpath(folder.path("data")));
    // Once the data folder exists, closing saves everything and succeeds.
    QVERIFY(w->close());
    // The typed "Dvořák Petr" is stored split into surname "Dvořák" and name "Petr".
    QCOMPARE(folder.read(clientsFile), recordFileBytes({{"00001", "Dvořák", "Petr", "", "", ""}}));
}

void tst_ClientWindow::deleteClient_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("row");
    QTest::addColumn<QList<int>>("answers");
    // "file" puts a loaned title in a second category file; "list" types the client into the panel
    // without saving.
    QTest::addColumn<QString>("titlesOut"); // where the client has a title: "", "file", "list"
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<QString>("selectedAfter");

    // "No" keeps the client and leaves the selection on it.
    QTest::newRow("Ne") << "button" << 1 << QList<int>{1} << "" << false << "00002";
    // After "Yes" the row is removed and the next client, 00003, is selected.
    QTest::newRow("Ano") << "button" << 1 << QList<int>{0} << "" << true << "00003";
    // Deleting the last row moves the selection up to the previous client, 00002.
    QTest::newRow("Delete key, the last row")
        << "key" << 2 << QList<int>{0} << "" << true << "00002";
    QTest::newRow("a title out in another category")
        << "button" << 0 << QList<int>{0} << "file" << false << "00001";
    QTest::newRow("a title out, not saved yet")
        << "button" << 0 << QList<int>{0} << "list" << false << "00001";
}

// A client goes only after a question, and never while titles are out with them: the message
// lists those titles.
void tst_ClientWindow::deleteClient()
{
    QFETCH(QString, how);
    QFETCH(int, row);
    QFETCH(QList<int>, answers);
    QFETCH(QString, titlesOut);
    QFETCH(bool, deleted);
    QFETCH(QString, selectedAfter);

    ProgramFolder folder;
    folder.write(clientsFile, recordFileBytes(threeClients()));
    folder.writeTitles(QStringLiteral("magazine"), {titleFields("00001", "Pelíšky")});
    if (titlesOut == QLatin1String("file"))
        folder.writeTitles(
            QStringLiteral("books"),
            {titleFields("00001", "Babička"),
             titleFields("00007", "Krakatit", {{16, "5.12.2026"}, {18, "novák  jan"}})});
    auto w = startMainWindow(folder);
    w->show();
    if (titlesOut == QLatin1String("list")) {
        clickRow(titleView(*w), 0);
        // The panel's change is not saved yet, but it still counts as a title out with the client.
        detailPanel(*w)->lending()->box(TitleRecord::Client)->setText(QStringLiteral("Novák Jan"));
    }
    frmClients *r = openRegister(*w);
    clickRow(r->clientView(), row);
    // The ID and the name are read before the delete, because the row may be gone afterwards.
    const QString id = r->model()->client(row).id();
    const QString name = clientrecord::clientText(r->model()->client(row));

    ui::setNextChoices(answers);
    if (how == QLatin1String("key"))
        QTest::keyClick(r->clientView(), Qt::Key_Delete);
    else
        click(r, "cmdDelete");

    const QList<ui::Said> said = ui::takeMessages();
    QCOMPARE(said.size(), 1);
    if (titlesOut.isEmpty()) {
        QCOMPARE(said[0].text, QStringLiteral("Smazat klienta „%1“ (ID %2)?").arg(name, id));
        QCOMPARE(said[0].buttons, (QStringList{"&Ano", "&Ne"}));
        // The default button is "No" (index 1), so pressing Enter keeps the client.
        QCOMPARE(said[0].defaultIndex, 1);
    } else {
        QVERIFY(said[0].text.startsWith(
            QStringLiteral("Klienta „Novák Jan“ nelze smazat, má půjčené tituly:")));
        QVERIFY(said[0].text.contains(titlesOut == QLatin1String("file")
                                          ? QStringLiteral("Knihy: 00007 Krakatit (5.12.2026)")
                                          : QStringLiteral("Časopisy: 00001 Pelíšky")));
        // A refusal is a message with no buttons, so no queued answer is used.
        QVERIFY(said[0].buttons.isEmpty()); // told, not asked
    }

    QList<QStringList> expected = threeClients();
    if (deleted)
        expected.removeAt(row);
    QCOMPARE(folder.read(clientsFile), recordFileBytes(expected));
    QCOMPARE(count(r), QString::number(expected.size()));
    // The selected row after the action must hold the expected client, and its surname must be
    // shown in the boxes.
    QCOMPARE(r->model()->client(r->selectedRow()).id(), selectedAfter);
    QCOMPARE(lineEdit(r, "txtSurName")->text(), r->model()->client(r->selectedRow()).surName());
}

void tst_ClientWindow::deletedIdsAreNotGivenAgain()
{
    ProgramFolder folder;
    folder.write(clientsFile, recordFileBytes(threeClients()));
    auto w = startMainWindow(folder);
    frmClients *r = openRegister(*w);
    clickRow(r->clientView(), 1);
    ui::setNextChoices({0});
    click(r, "cmdDelete");
    // The only message is the delete question, answered with "Yes".
    QCOMPARE(ui::takeMessages().size(), 1);

    retype(lineEdit(r, "txtSurName"), QStringLiteral("Nová"));
    click(r, "cmdAdd");
    // The new client gets 00004 and not the freed 00002.
    QCOMPARE(column(*r->model(), ClientRecord::Id), (QStringList{"00001", "00003", "00004"}));
}

// "&Klienti..." opens the register from the main window; its list shows all six columns and
// every control lies inside the window with room for its caption. "&Použít" then only closes.
void tst_ClientWindow::openedFromMenuShowsWhole()
{
    ProgramFolder folder;
    folder.write(clientsFile, recordFileBytes(threeClients()));
    folder.writeTitles(QStringLiteral("magazine"), {titleFields("00001", "Pelíšky")});
    auto w = startMainWindow(folder);
    w->show();
    clickRow(titleView(*w), 0);

    // duringModal opens the register from the menu action and returns whether the callback ran
    // while the dialog was modal.
    QVERIFY(duringModal(action(*w, "mTclients"), [&](QDialog *dialog) {
        auto *r = qobject_cast<frmClients *>(dialog);
        QVERIFY(r);
        const QRect inside = r->rect();
        for (QWidget *control : r->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (control->isHidden())
                continue;
            QVERIFY2(inside.contains(control->geometry()), qPrintable(control->objectName()));
            if (auto *button = qobject_cast<QPushButton *>(control)) {
                // The ampersand only marks the shortcut and is not drawn, so it is left out of the
                // measured width.
                const int textWidth =
                    button->fontMetrics().horizontalAdvance(button->text().remove(u'&'));
                QVERIFY2(textWidth < button->width(), qPrintable(button->objectName()));
            }
        }
        QHeaderView *header = r->clientView()->header();
        int columns = 0;
        for (int c = 0; c < header->count(); ++c)
            columns += header->sectionSize(c);
        // The column widths together fit into the viewport, so no horizontal scroll is needed to
        // see every column.
        QVERIFY(columns <= r->clientView()->viewport()->width());

        clickRow(r->clientView(), 0);
        click(r, "cmdOK");
        // Use from the menu only hides the register, and the checks below show that nothing is
        // filled in.
        QVERIFY(r->isHidden());
    }));
    // Opened from the menu, the register fills nothing in.
    QCOMPARE(detailPanel(*w)->lending()->box(TitleRecord::Client)->text(), QString());
    QCOMPARE(marker(*w), QString());
}

// Beside every client, the titles they have out in any category and those overdue, following
// each loan at once; the columns sort as numbers.
void tst_ClientWindow::titlesOutBesideEveryClient()
{
    // A fixed today makes the overdue count steady: Doom was due 1.8.2007, before 6.8.2007, so
    // Novák has one overdue title; Hobit is due later and Amélie has no due date.
    LoanWatch::setFixedToday(QDate(2007, 8, 6));
    ProgramFolder folder;
    folder.write(clientsFile, recordFileBytes(threeClients()));
    // "Novák Jan " with a blank after still counts for Novák, giving him 2 titles; Amélie in the
    // films file gives Adámek 1.
    folder.writeTitles(
        "magazine",
        {titleFields("00001", "Doom", {{16, "1.7.2007"}, {17, "1.8.2007"}, {18, "Novák Jan"}}),
         titleFields("00002", "Hobit", {{16, "1.8.2007"}, {17, "1.9.2007"}, {18, "Novák Jan "}}),
         titleFields("00003", "Pelíšky")});
    folder.writeTitles("films",
                       {titleFields("00001", "Amélie", {{16, "1.8.2007"}, {18, "Adámek Petr"}})});
    // The settings file makes the main window load the magazine category, which changeField edits
    // below.
    folder.write("vtkmedia.ini", "[Application]\r\nloadTitle=magazine\r\n");
    auto w = startMainWindow(folder);
    frmClients *r = openRegister(*w);
    // Reads the shown text of one column for each row, in display order.
    const auto counts = [r](int column) {
        QStringList texts;
        for (int row = 0; row < r->model()->rowCount(); ++row)
            texts << r->model()->index(row, column).data().toString();
        return texts;
    };
    QCOMPARE(counts(ClientRecord::SurName), (QStringList{"Novák", "Čermáková", "Adámek"}));
    // A client with no titles shows an empty cell, not "0".
    QCOMPARE(counts(ClientListModel::TitlesColumn), (QStringList{"2", "", "1"}));
    QCOMPARE(counts(ClientListModel::OverdueColumn), (QStringList{"1", "", ""}));

    // A loan made in the main window is counted at once.
    QVERIFY(changeField(*w, 2, TitleRecord::Client, "Čermáková Eva"));
    QCOMPARE(counts(ClientListModel::TitlesColumn), (QStringList{"2", "1", "1"}));
    clickHeader(r, ClientListModel::TitlesColumn);
    // Ascending by title count: the two clients with 1 come before Novák with 2.
    QCOMPARE(counts(ClientRecord::SurName), (QStringList{"Čermáková", "Adámek", "Novák"}));
    // Resets the fixed date so later code uses the real date again.
    LoanWatch::setFixedToday(QDate());
}

QTEST_MAIN(tst_ClientWindow)
#include "tst_clientwindow.moc"
