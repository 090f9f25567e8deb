#include "lending/frmclients.h"
#include "lending/frmpujceni.h"
#include "lending/lendingblock.h"
#include "lending/lendingcommands.h"
#include "lending/loanwatch.h"
#include "main/detailpanel.h"
#include "main/frmmain.h"
#include "main/titlelistmodel.h"
#include "store/shortdate.h"
#include "support/widgets.h"
#include "ui/messages.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCompleter>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeView>
#include <QUndoStack>
#include <QtTest>

namespace {

const QString key = QStringLiteral("magazine");

QList<QStringList> titles()
{
    return {titleFields("00001", "Pelíšky", {{2, "Album 1"}, {5, "1999"}}),
            titleFields("00002", "Amélie", {{16, "1.2.2007"}, {18, "Novák Jan"}}),
            titleFields("00003", "Cesta do hlubin", {{5, "1939"}})};
}

QStringList lendingFields(frmMain &w, int row)
{
    QStringList fields;
    for (int f = TitleRecord::Pujceni; f <= TitleRecord::Contact; ++f)
        fields << titleModel(w)->title(row).fieldText(f);
    return fields;
}

bool drawnLent(frmMain &w, int row)
{
    const QModelIndex index = titleModel(w)->index(row, TitleRecord::Title);
    return index.data(Qt::FontRole).value<QFont>().bold()
           && index.data(Qt::ForegroundRole).value<QColor>() == QColor(255, 0, 0);
}

qint64 iconKey(frmMain &w, int row)
{
    return titleModel(w)->index(row, 0).data(Qt::DecorationRole).value<QIcon>().cacheKey();
}

} // namespace

class tst_LendWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { LoanWatch::setFixedToday(QDate(2007, 8, 6)); }
    void init() { ui::captureMessages(true); }
    void cleanup() { QCOMPARE(ui::takeMessages().size(), 0); }

    void lendConfirmSavesAndMarks_data();
    void lendConfirmSavesAndMarks();
    void confirmRefusedWithoutDate();
    void cancelHidesAndKeepsCalendar();
    void clientChosenIntoLendDialog();
    void returnTitle_data();
    void returnTitle();
    void nothingWithoutSelection();
    void loansAreAskedAbout_data();
    void loansAreAskedAbout();
    void datesAreRead_data();
    void datesAreRead();
    void panelDatesAreRead();
    void editDialogDatesAreRead();
    void clientFromCompletion();
    void clientAddedToRegister();
    void limitOfTitlesPerClient();
    void lendingSettings();
};

void tst_LendWindow::lendConfirmSavesAndMarks_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("client");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("lentCount");

    // A new loan starts today (6.8.2007) and is due after the standard 21 days; a client not
    // in the register is used by name only.
    QTest::newRow("today and the standard period")
        << 0 << "6.8.2007"
        << "" << QStringList{"6.8.2007", "27.8.2007", "", ""}
        << QStringList{"6.8.2007", "27.8.2007", "", ""} << "2";
    QTest::newRow("quotes become apostrophes")
        << 2 << "1.8.2007"
        << "Jan \"Honza\" Dvořák" << QStringList{"6.8.2007", "27.8.2007", "", ""}
        << QStringList{"1.8.2007", "27.8.2007", "Jan 'Honza' Dvořák", ""} << "2";
    QTest::newRow("a lent title is overwritten")
        << 1 << "3.8.2007"
        << "Nováková Eva" << QStringList{"6.8.2007", "27.8.2007", "Novák Jan", ""}
        << QStringList{"3.8.2007", "27.8.2007", "Nováková Eva", ""} << "1";
}

void tst_LendWindow::lendConfirmSavesAndMarks()
{
    QFETCH(int, row);
    QFETCH(QString, date);
    QFETCH(QString, client);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, stored);

    ProgramFolder folder;
    folder.writeTitles(key, titles());
    auto w = startMainWindow(folder);
    w->show();
    QCOMPARE(statusPanel(*w, 5), QStringLiteral("1"));
    clickRow(titleView(*w), row);

    const QStringList held = lendingFields(*w, row);
    QPointer<QDialog> lent;
    whenModal([&](QDialog *dialog) {
        lent = dialog;
        QCOMPARE(dialog->objectName(), QStringLiteral("frmPujceni"));
        const TitleRecord &title = titleModel(*w)->title(row);
        QCOMPARE(child<QLabel>(dialog, "lblID")->text(), title.fieldText(TitleRecord::Id));
        QCOMPARE(child<QLabel>(dialog, "lblTitle")->text(), title.fieldText(TitleRecord::Title));
        QCOMPARE(child<QLabel>(dialog, "lblAlbum")->text(), title.fieldText(TitleRecord::Album));
        QCOMPARE(child<QLabel>(dialog, "lblYear")->text(), title.fieldText(TitleRecord::Year));
        const QStringList boxes = {
            lineEdit(dialog, "txtPujceni")->text(), lineEdit(dialog, "txtJakDlouho")->text(),
            lineEdit(dialog, "txtClient")->text(), lineEdit(dialog, "txtContact")->text()};
        QCOMPARE(boxes, shown);

        retype(lineEdit(dialog, "txtPujceni"), date);
        if (!client.isEmpty())
            retype(lineEdit(dialog, "txtClient"), client);
        // The boxes only hold the values until the confirm.
        QCOMPARE(lendingFields(*w, row), held);
        QTest::mouseClick(child<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
    });
    const bool wasLent = titleModel(*w)->title(row).isLent();
    QList<int> answers;
    if (wasLent)
        answers << 0; // "Ano" when asked about the running loan
    if (!client.isEmpty())
        answers << 1; // "Použít jen jméno" for a client the register does not know
    ui::setNextChoices(answers);
    trigger(*w, "mTpujceni");
    QCOMPARE(ui::takeMessages().size(), answers.size());

    QVERIFY(lent.isNull());           // the confirm unloads the dialog
    QVERIFY(w->history()->canUndo()); // the loan is a step that can be taken back
    // Saved and loaded again: the marks and the count come from the reload.
    QTEST(statusPanel(*w, 5), "lentCount");
    QCOMPARE(w->selectedRow(), row);
    QCOMPARE(lendingFields(*w, row), stored);
    QVERIFY(drawnLent(*w, row));
    QCOMPARE(iconKey(*w, row), iconKey(*w, 1));
    QList<QStringList> expected = titles();
    for (int i = 0; i < 4; ++i)
        expected[row][TitleRecord::Pujceni + i] = stored.at(i);
    QCOMPARE(folder.titlesFile(key), recordFileBytes(expected));
}

void tst_LendWindow::confirmRefusedWithoutDate()
{
    ProgramFolder folder;
    folder.writeTitles(key, titles());
    const QByteArray before = folder.titlesFile(key);
    auto w = startMainWindow(folder);
    w->show();
    clickRow(titleView(*w), 1);
    ui::setNextChoices({0}); // yes, lend the lent title anew

    whenModal([&](QDialog *dialog) {
        lineEdit(dialog, "txtPujceni")->clear();
        retype(lineEdit(dialog, "txtClient"), QStringLiteral("Dvořák"));
        QTest::mouseClick(child<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        QVERIFY(!w->history()->canUndo());
        QTest::mouseClick(child<QPushButton>(dialog, "cmdCancel"), Qt::LeftButton);
        QVERIFY(dialog->isHidden());
    });
    trigger(*w, "mTpujceni");
    QCOMPARE(ui::takeMessages().size(), 1); // the question about the running loan

    // Cancelled after changes: the row keeps its values and nothing is written.
    QCOMPARE(lendingFields(*w, 1), (QStringList{"1.2.2007", "", "Novák Jan", ""}));
    QCOMPARE(folder.titlesFile(key), before);
    QCOMPARE(statusPanel(*w, 5), QStringLiteral("1"));
}

void tst_LendWindow::cancelHidesAndKeepsCalendar()
{
    ProgramFolder folder;
    folder.writeTitles(key, titles());
    const QByteArray before = folder.titlesFile(key);
    auto w = startMainWindow(folder);
    w->show();
    clickRow(titleView(*w), 0);

    const QDate picked(2007, 3, 3);
    QPointer<QDialog> first;
    whenModal([&](QDialog *dialog) {
        first = dialog;
        LendingBlock *block = static_cast<frmPujceni *>(dialog)->lending();
        QVERIFY(block->mvCalendar->isHidden());
        QCOMPARE(block->calendarTarget(), 0);
        QTest::mouseClick(block->cmdPujceni, Qt::LeftButton);
        QVERIFY(block->mvCalendar->isVisible());
        QTest::mouseClick(block->cmdJakDlouho, Qt::LeftButton); // closes, now for lent-until
        QVERIFY(block->mvCalendar->isHidden());
        QTest::mouseClick(block->cmdJakDlouho, Qt::LeftButton);
        QVERIFY(block->mvCalendar->isVisible());
        block->mvCalendar->setSelectedDate(picked); // paged to, not clicked
        retype(block->box(TitleRecord::Client), QStringLiteral("zkouška"));
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    trigger(*w, "mTpujceni");
    QVERIFY(first);
    QVERIFY(first->isHidden());
    QVERIFY(!w->history()->canUndo()); // nothing changed
    QCOMPARE(folder.titlesFile(key), before);

    // Opened again on another title: the same dialog, its calendar as it was left, the boxes
    // and labels refilled from the row.
    clickRow(titleView(*w), 2);
    whenModal([&](QDialog *dialog) {
        QCOMPARE(dialog, first.data());
        LendingBlock *block = static_cast<frmPujceni *>(dialog)->lending();
        QVERIFY(block->mvCalendar->isVisible());
        QCOMPARE(block->calendarTarget(), 2);
        QCOMPARE(block->mvCalendar->selectedDate(), picked);
        QCOMPARE(block->box(TitleRecord::Client)->text(), QString());
        QCOMPARE(child<QLabel>(dialog, "lblTitle")->text(), QStringLiteral("Cesta do hlubin"));

        Q_EMIT block->mvCalendar->clicked(picked);
        QCOMPARE(block->box(TitleRecord::JakDlouho)->text(), shortDateText(picked));
        QCOMPARE(block->box(TitleRecord::Pujceni)->text(), QStringLiteral("6.8.2007"));
        QVERIFY(block->mvCalendar->isHidden());
        dialog->close(); // the title-bar button unloads it, without saving
    });
    trigger(*w, "mTpujceni");
    QVERIFY(first.isNull());
    QCOMPARE(folder.titlesFile(key), before);
    QCOMPARE(lendingFields(*w, 2), (QStringList{"", "", "", ""}));

    // Loaded afresh: the calendar hidden on today, no target.
    QPointer<QDialog> second;
    whenModal([&](QDialog *dialog) {
        second = dialog;
        LendingBlock *block = static_cast<frmPujceni *>(dialog)->lending();
        QVERIFY(block->mvCalendar->isHidden());
        QCOMPARE(block->calendarTarget(), 0);
        QCOMPARE(block->mvCalendar->selectedDate(), QDate::currentDate());
        // Its captions take no clicks.
        QTest::mouseClick(child<QLabel>(dialog, "lblLab(22)"), Qt::LeftButton);
        QVERIFY(!block->box(TitleRecord::Client)->hasFocus());
        QTest::mouseClick(child<QPushButton>(dialog, "cmdCancel"), Qt::LeftButton);
    });
    trigger(*w, "mTpujceni");
    QVERIFY(second);

    // The main window unloads the hidden dialog when it closes.
    w->close();
    QVERIFY(second.isNull());
}

void tst_LendWindow::clientChosenIntoLendDialog()
{
    ProgramFolder folder;
    folder.writeTitles(key, titles());
    folder.write("data/clients.mkd",
                 "\"00001\",\"Nov\xe1k\",\"Jan\",\"Brno\",\"777 123\",\"\"\r\n");
    auto w = startMainWindow(folder);
    w->show();
    clickRow(titleView(*w), 0);

    whenModal([&](QDialog *dialog) {
        whenModal([&](QDialog *clients) {
            QCOMPARE(clients->objectName(), QStringLiteral("frmClients"));
            // Ready for a search, nobody chosen beforehand.
            QCOMPARE(clients->focusWidget(), lineEdit(clients, "txtSearch"));
            QCOMPARE(static_cast<frmClients *>(clients)->selectedRow(), -1);
            clickRow(child<QTreeView>(clients, "lvClients"), 0);
            QTest::mouseClick(child<QPushButton>(clients, "cmdOK"), Qt::LeftButton);
            QVERIFY(clients->isHidden());
        });
        QTest::mouseClick(child<QToolButton>(dialog, "cmdClient"), Qt::LeftButton);
        QCOMPARE(lineEdit(dialog, "txtClient")->text(), QStringLiteral("Novák Jan"));
        QCOMPARE(lineEdit(dialog, "txtContact")->text(), QStringLiteral("777 123 / Brno"));
        // Only the dialog's boxes: the row and the panel wait for the confirm.
        QCOMPARE(lendingFields(*w, 0), (QStringList{"", "", "", ""}));
        QCOMPARE(detailPanel(*w)->lending()->box(TitleRecord::Client)->text(), QString());

        retype(lineEdit(dialog, "txtPujceni"), QStringLiteral("6.8.2007"));
        QTest::mouseClick(child<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
    });
    trigger(*w, "mTpujceni");

    QCOMPARE(lendingFields(*w, 0),
             (QStringList{"6.8.2007", "27.8.2007", "Novák Jan", "777 123 / Brno"}));
    QVERIFY(folder.titlesFile(key).contains(
        "\"6.8.2007\",\"27.8.2007\",\"Nov\xe1k Jan\",\"777 123 / Brno\""));
}

void tst_LendWindow::returnTitle_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("lentCount");
    QTest::newRow("a lent title") << 1 << "0";
    QTest::newRow("a title not lent") << 0 << "1";
}

void tst_LendWindow::returnTitle()
{
    QFETCH(int, row);
    ProgramFolder folder;
    // Written with bare LF line ends: the return writes the file again, in its own layout.
    QByteArray lf = recordFileBytes(titles());
    lf.replace("\r\n", "\n");
    folder.write(QStringLiteral("database/magazine.mkd"), lf);
    auto w = startMainWindow(folder);
    w->show();
    clickRow(titleView(*w), row);

    const bool wasLent = titleModel(*w)->title(row).isLent();
    ui::setNextChoices({0}); // "Ano" when asked
    trigger(*w, "mTvraceni");
    QCOMPARE(ui::takeMessages().size(), wasLent ? 1 : 0);

    QTEST(statusPanel(*w, 5), "lentCount");
    QCOMPARE(lendingFields(*w, row), (QStringList{"", "", "", ""}));
    QVERIFY(!drawnLent(*w, row));
    QCOMPARE(iconKey(*w, row), iconKey(*w, 2));
    QCOMPARE(w->selectedRow(), row);
    QList<QStringList> expected = titles();
    for (int f = TitleRecord::Pujceni; f <= TitleRecord::Contact; ++f)
        expected[row][f].clear();
    QCOMPARE(folder.titlesFile(key), recordFileBytes(expected));
}

void tst_LendWindow::nothingWithoutSelection()
{
    ProgramFolder folder;
    folder.writeTitles(key, titles());
    const QByteArray before = folder.titlesFile(key);
    auto w = startMainWindow(folder);
    w->show();
    QCOMPARE(w->selectedRow(), -1);

    bool opened = false;
    whenModal([&](QDialog *) { opened = true; });
    trigger(*w, "mTpujceni");
    trigger(*w, "mTvraceni");
    QCoreApplication::processEvents(); // lets the watcher find that nothing opened
    QVERIFY(!opened);
    QVERIFY(!w->findChild<frmPujceni *>());
    QCOMPARE(folder.titlesFile(key), before);
    QCOMPARE(statusPanel(*w, 5), QStringLiteral("1"));
}

void tst_LendWindow::loansAreAskedAbout_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QList<int>>("answers"); // the question's answer; an empty list is Esc
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<bool>("changed");

    QTest::newRow("lend again: Ne") << "mTpujceni" << QList<int>{1} << 1 << false;
    QTest::newRow("lend again: Esc") << "mTpujceni" << QList<int>{} << 1 << false;
    // Then "Použít jen jméno" for the client the register does not know.
    QTest::newRow("lend again: Ano") << "mTpujceni" << QList<int>{0, 1} << 1 << true;
    QTest::newRow("return: Ne") << "mTvraceni" << QList<int>{1} << 0 << false;
    QTest::newRow("return: Esc") << "mTvraceni" << QList<int>{} << 0 << false;
    QTest::newRow("return: Ano") << "mTvraceni" << QList<int>{0} << 0 << true;
}

// A running loan is neither replaced nor ended without a question that names the client and
// the date lent; a "no" writes nothing.
void tst_LendWindow::loansAreAskedAbout()
{
    QFETCH(QString, command);
    QFETCH(QList<int>, answers);
    QFETCH(int, defaultButton);
    QFETCH(bool, changed);

    ProgramFolder folder;
    folder.writeTitles(key, titles());
    const QByteArray before = folder.titlesFile(key);
    auto w = startMainWindow(folder);
    w->show();
    clickRow(titleView(*w), 1); // Amélie, lent to Novák Jan on 1.2.2007

    bool opened = false;
    whenModal([&](QDialog *dialog) {
        opened = true;
        retype(lineEdit(dialog, "txtPujceni"), QStringLiteral("1.8.2007"));
        retype(lineEdit(dialog, "txtClient"), QStringLiteral("Dvořák Petr"));
        QTest::mouseClick(child<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
    });
    ui::setNextChoices(answers);
    trigger(*w, command);
    QCoreApplication::processEvents();

    const QList<ui::Said> said = ui::takeMessages();
    QCOMPARE(said.size(), answers.size() > 1 ? 2 : 1);
    QVERIFY(said.first().text.contains(QStringLiteral("Amélie")));
    QVERIFY(said.first().text.contains(QStringLiteral("00002")));
    QVERIFY(said.first().text.contains(QStringLiteral("Novák Jan")));
    QVERIFY(said.first().text.contains(QStringLiteral("1.2.2007")));
    QCOMPARE(said.first().buttons, (QStringList{"&Ano", "&Ne"}));
    QCOMPARE(said.first().defaultIndex, defaultButton);
    QCOMPARE(said.first().escapeIndex, 1);

    QCOMPARE(opened, changed && command == QLatin1String("mTpujceni"));
    QList<QStringList> expected = titles();
    if (changed && command == QLatin1String("mTpujceni")) {
        expected[1][TitleRecord::Pujceni] = QStringLiteral("1.8.2007");
        expected[1][TitleRecord::JakDlouho] = QStringLiteral("27.8.2007");
        expected[1][TitleRecord::Client] = QStringLiteral("Dvořák Petr");
    } else if (changed) {
        expected[1][TitleRecord::Pujceni].clear();
        expected[1][TitleRecord::Client].clear();
    }
    QCOMPARE(folder.titlesFile(key), changed ? recordFileBytes(expected) : before);
}

void tst_LendWindow::datesAreRead_data()
{
    QTest::addColumn<QString>("lentOn");
    QTest::addColumn<QString>("due");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QString>("told");       // a part of what the user is told, or empty
    QTest::addColumn<QString>("mendIn");     // the box the cursor stays in; empty when lent
    QTest::addColumn<QStringList>("stored"); // date lent and due date, when lent

    QTest::newRow("day and month completed after the date lent")
        << "6.8.2007"
        << "1.12." << QList<int>{} << ""
        << "" << QStringList{"6.8.2007", "1.12.2007"};
    QTest::newRow("day and month gone by: next year") << "6.8.2007"
                                                      << " 1. 3" << QList<int>{} << ""
                                                      << "" << QStringList{"6.8.2007", "1.3.2008"};
    QTest::newRow("no due date") << "6.8.2007"
                                 << "" << QList<int>{} << ""
                                 << "" << QStringList{"6.8.2007", ""};
    QTest::newRow("a year slip in the due date")
        << "6.8.2007"
        << "1.12.226" << QList<int>{} << "„1.12.226“ není datum. Do pole „Jak dlouho“"
        << "txtJakDlouho" << QStringList{};
    QTest::newRow("no such day lent")
        << "31.2.2007"
        << "" << QList<int>{} << "„31.2.2007“ není datum. Do pole „Půjčení“"
        << "txtPujceni" << QStringList{};
    QTest::newRow("due before lent, kept")
        << "6.8.2007"
        << "1.8.2007" << QList<int>{0}
        << "Datum v poli „Jak dlouho“ (1.8.2007) je dřív než datum půjčení (6.8.2007)"
        << "" << QStringList{"6.8.2007", "1.8.2007"};
    QTest::newRow("due before lent, mended")
        << "6.8.2007"
        << "1.8.2007" << QList<int>{1} << "je dřív než datum půjčení"
        << "txtJakDlouho" << QStringList{};
}

// The lend dialog's dates: a day and month is completed, a text that is no date refused with
// the box named and the cursor left there, a due date before the date lent asked about.
void tst_LendWindow::datesAreRead()
{
    QFETCH(QString, lentOn);
    QFETCH(QString, due);
    QFETCH(QList<int>, answers);
    QFETCH(QString, told);
    QFETCH(QString, mendIn);
    QFETCH(QStringList, stored);

    ProgramFolder folder;
    folder.writeTitles(key, titles());
    const QByteArray before = folder.titlesFile(key);
    auto w = startMainWindow(folder);
    w->show();
    clickRow(titleView(*w), 0);
    whenModal([&](QDialog *dialog) {
        retype(lineEdit(dialog, "txtPujceni"), lentOn);
        retype(lineEdit(dialog, "txtJakDlouho"), due);
        ui::setNextChoices(answers);
        QTest::keyClick(lineEdit(dialog, "txtJakDlouho"), Qt::Key_Return); // Enter lends
        const QList<ui::Said> said = ui::takeMessages();
        QCOMPARE(said.size(), told.isEmpty() ? 0 : 1);
        if (!told.isEmpty())
            QVERIFY2(said.first().text.contains(told), qPrintable(said.first().text));
        if (!mendIn.isEmpty()) {
            QVERIFY(dialog->isVisible());
            QCOMPARE(dialog->focusWidget(), lineEdit(dialog, mendIn));
            QTest::keyClick(dialog, Qt::Key_Escape);
        }
    });
    trigger(*w, "mTpujceni");
    if (stored.isEmpty()) {
        QCOMPARE(folder.titlesFile(key), before);
    } else {
        QCOMPARE(lendingFields(*w, 0), (stored + QStringList{"", ""}));
    }
}

// Dates typed into the detail panel meet the same rule before the list moves on; a date the
// file holds is left as it is.
void tst_LendWindow::panelDatesAreRead()
{
    ProgramFolder folder;
    folder.writeTitles(key, {titleFields("00001", "Pelíšky", {{16, "včera"}, {18, "Novák Jan"}}),
                             titleFields("00002", "Amélie")});
    folder.write("data/clients.mkd", "\"00001\",\"Nov\xe1k\",\"Jan\",\"\",\"\",\"\"\r\n");
    auto w = startMainWindow(folder);
    w->show();
    LendingBlock *panel = detailPanel(*w)->lending();
    clickRow(titleView(*w), 0);

    // An unreadable date from the file does not hold the list.
    clickRow(titleView(*w), 1);
    QCOMPARE(w->selectedRow(), 1);
    clickRow(titleView(*w), 0);

    panel->box(TitleRecord::JakDlouho)->setFocus();
    typeText(panel->box(TitleRecord::JakDlouho), QStringLiteral("1.12.226"));
    clickRow(titleView(*w), 1);
    QList<ui::Said> said = ui::takeMessages();
    QCOMPARE(said.size(), 1);
    QVERIFY(said.first().text.contains(QStringLiteral("„1.12.226“ není datum")));
    QCOMPARE(w->selectedRow(), 0);
    QCOMPARE(w->focusWidget(), panel->box(TitleRecord::JakDlouho));

    retype(panel->box(TitleRecord::JakDlouho), QStringLiteral("1.12."));
    clickRow(titleView(*w), 1);
    QCOMPARE(ui::takeMessages().size(), 0);
    QCOMPARE(w->selectedRow(), 1);
    QCOMPARE(lendingFields(*w, 0), (QStringList{"včera", "1.12.2007", "Novák Jan", ""}));
}

// The edit dialog's lending boxes keep the rule of the lend dialog and the panel: a date typed
// that is none keeps the dialog open with the cursor in its box, a day and month are completed,
// and a date already in the file that was not typed over stays as it is.
void tst_LendWindow::editDialogDatesAreRead()
{
    ProgramFolder folder;
    folder.writeTitles(key, {titleFields("00001", "Pelíšky", {{16, "včera"}, {18, "Novák Jan"}})});
    folder.write("data/clients.mkd", "\"00001\",\"Nov\xe1k\",\"Jan\",\"\",\"\",\"\"\r\n");
    auto w = startMainWindow(folder);
    w->show();
    clickRow(titleView(*w), 0);
    whenModal([&](QDialog *dialog) {
        QCOMPARE(dialog->objectName(), QStringLiteral("frmEdit"));
        QLineEdit *due = lineEdit(dialog, "txtJakDlouho");
        due->setFocus();
        typeText(due, QStringLiteral("1.12.226"));
        QTest::mouseClick(child<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        const QList<ui::Said> said = ui::takeMessages();
        QCOMPARE(said.size(), 1);
        QVERIFY(said.first().text.contains(QStringLiteral("„1.12.226“ není datum")));
        QCOMPARE(dialog->focusWidget(), due);

        retype(due, QStringLiteral("1.12."));
        QTest::mouseClick(child<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
    });
    trigger(*w, "mTedit");
    QCOMPARE(lendingFields(*w, 0), (QStringList{"včera", "1.12.2007", "Novák Jan", ""}));
}

// The client box completes from the register as one types, diacritics aside: Enter picks the
// first client and fills the contact, the next Enter lends.
void tst_LendWindow::clientFromCompletion()
{
    ProgramFolder folder;
    folder.writeTitles(key, titles());
    folder.write("data/clients.mkd",
                 "\"00001\",\"Nov\xe1k\",\"Jan\",\"Brno\",\"777 123\",\"\"\r\n"
                 "\"00002\",\"Dvo\xf8\xe1k\",\"Petr\",\"Praha\",\"602 111\",\"\"\r\n");
    auto w = startMainWindow(folder);
    w->show();
    clickRow(titleView(*w), 0);
    whenModal([&](QDialog *dialog) {
        auto *lend = static_cast<frmPujceni *>(dialog);
        QLineEdit *client = lineEdit(dialog, "txtClient");
        QCOMPARE(dialog->focusWidget(), client);
        QTest::keyClicks(client, QStringLiteral("dvor"));
        QVERIFY(lend->lending()->isCompleting());
        QCOMPARE(lend->lending()->clientCompleter()->completionModel()->rowCount(), 1);
        QTest::keyClick(lend->lending()->clientCompleter()->popup(), Qt::Key_Return);
        QVERIFY(dialog->isVisible());
        QCOMPARE(client->text(), QStringLiteral("Dvořák Petr"));
        QCOMPARE(lineEdit(dialog, "txtContact")->text(), QStringLiteral("602 111 / Praha"));
        QTest::keyClick(client, Qt::Key_Return);
    });
    trigger(*w, "mTpujceni");
    QCOMPARE(lendingFields(*w, 0),
             (QStringList{"6.8.2007", "27.8.2007", "Dvořák Petr", "602 111 / Praha"}));
}

// A name the register lacks is asked about ("Opravit" the default); "Přidat do registru" adds
// the client to the register's file, a name that differs only in case and diacritics takes
// the register's spelling.
void tst_LendWindow::clientAddedToRegister()
{
    ProgramFolder folder;
    folder.writeTitles(key, titles());
    const QByteArray novak = "\"00001\",\"Nov\xe1k\",\"Jan\",\"Brno\",\"777 123\",\"\"\r\n";
    folder.write("data/clients.mkd", novak);
    auto w = startMainWindow(folder);
    w->show();
    clickRow(titleView(*w), 0);
    whenModal([&](QDialog *dialog) {
        QLineEdit *client = lineEdit(dialog, "txtClient");
        typeText(client, QStringLiteral("Křž Tomáš"));
        QTest::keyClick(client, Qt::Key_Return);
        const QList<ui::Said> said = ui::takeMessages();
        QCOMPARE(said.size(), 1);
        QCOMPARE(said.first().text, QStringLiteral("Klient „Křž Tomáš“ v registru klientů není."));
        QCOMPARE(said.first().buttons,
                 (QStringList{"Přidat do &registru", "Použít &jen jméno", "&Opravit"}));
        QCOMPARE(said.first().defaultIndex, 2);
        QCOMPARE(said.first().escapeIndex, 2);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->focusWidget(), client);

        retype(client, QStringLiteral("Křiž Tomáš"));
        lineEdit(dialog, "txtContact")->setText(QStringLiteral("603 555"));
        ui::setNextChoices({0});
        QTest::keyClick(client, Qt::Key_Return);
    });
    trigger(*w, "mTpujceni");
    QCOMPARE(ui::takeMessages().size(), 1);
    QCOMPARE(lendingFields(*w, 0), (QStringList{"6.8.2007", "27.8.2007", "Křiž Tomáš", "603 555"}));
    QCOMPARE(folder.read("data/clients.mkd"),
             novak + "\"00002\",\"K\xf8i\x9e\",\"Tom\xe1\x9a\",\"\",\"603 555\",\"\"\r\n");

    // Typed in another case, without diacritics and with a blank after: the register's client.
    clickRow(titleView(*w), 2);
    whenModal([&](QDialog *dialog) {
        typeText(lineEdit(dialog, "txtClient"), QStringLiteral("NOVAK jan "));
        QTest::mouseClick(child<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
    });
    trigger(*w, "mTpujceni");
    QCOMPARE(ui::takeMessages().size(), 0);
    QCOMPARE(lendingFields(*w, 2),
             (QStringList{"6.8.2007", "27.8.2007", "Novák Jan", "777 123 / Brno"}));
}

// With a limit of titles per client set, a loan over it is asked about ("Ne" the default).
void tst_LendWindow::limitOfTitlesPerClient()
{
    ProgramFolder folder;
    folder.writeTitles(key, titles()); // Amélie is lent to Novák Jan
    folder.write("data/clients.mkd",
                 "\"00001\",\"Nov\xe1k\",\"Jan\",\"Brno\",\"777 123\",\"\"\r\n");
    folder.write("vtkmedia.ini", "[Lending]\r\nLoanDays=14\r\nTitlesPerClient=1\r\n");
    auto w = startMainWindow(folder);
    w->show();
    clickRow(titleView(*w), 0);
    whenModal([&](QDialog *dialog) {
        QCOMPARE(lineEdit(dialog, "txtJakDlouho")->text(), QStringLiteral("20.8.2007"));
        typeText(lineEdit(dialog, "txtClient"), QStringLiteral("Novák Jan"));
        QTest::mouseClick(child<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
        const QList<ui::Said> said = ui::takeMessages();
        QCOMPARE(said.size(), 1);
        QCOMPARE(said.first().text, QStringLiteral("Klient „Novák Jan“ má půjčeno titulů: 1. "
                                                   "Nastavená mez je 1. Půjčit i tak?"));
        QCOMPARE(said.first().defaultIndex, 1);
        QVERIFY(dialog->isVisible());
        ui::setNextChoices({0});
        QTest::mouseClick(child<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
    });
    trigger(*w, "mTpujceni");
    QCOMPARE(ui::takeMessages().size(), 1);
    QCOMPARE(lendingFields(*w, 0),
             (QStringList{"6.8.2007", "20.8.2007", "Novák Jan", "777 123 / Brno"}));
}

// "Nastavení výpůjček..." in the database menu keeps the loan period and the limit in the
// settings file; the next loan is due after the new period.
void tst_LendWindow::lendingSettings()
{
    ProgramFolder folder;
    folder.writeTitles(key, titles());
    auto w = startMainWindow(folder);
    w->show();
    whenModal([](QDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral(" Nastavení výpůjček"));
        auto *days = child<QSpinBox>(dialog, "spnLoanDays");
        QCOMPARE(days->value(), 21);
        QCOMPARE(dialog->focusWidget(), days);
        days->setValue(7);
        child<QSpinBox>(dialog, "spnTitlesPerClient")->setValue(3);
        dialog->accept();
    });
    trigger(*w, "mDlending");
    QCOMPARE(folder.setting("Lending", "LoanDays"), QStringLiteral("7"));
    QCOMPARE(folder.setting("Lending", "TitlesPerClient"), QStringLiteral("3"));

    clickRow(titleView(*w), 0);
    whenModal([](QDialog *dialog) {
        QCOMPARE(lineEdit(dialog, "txtJakDlouho")->text(), QStringLiteral("13.8.2007"));
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    trigger(*w, "mTpujceni");
}

QTEST_MAIN(tst_LendWindow)
#include "tst_lendwindow.moc"
