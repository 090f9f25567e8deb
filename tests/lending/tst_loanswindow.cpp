#include "lending/frmhistory.h"
#include "lending/frmloans.h"
#include "lending/lendingblock.h"
#include "lending/loanlistmodel.h"
#include "lending/loanwatch.h"
#include "main/detailpanel.h"
#include "main/frmmain.h"
#include "main/titlelistmodel.h"
#include "store/textcodec.h"
#include "support/widgets.h"
#include "ui/filechooser.h"
#include "ui/messages.h"
#include "ui/searchrow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTreeView>
#include <QtTest>

namespace {

const QDate today(2007, 8, 6);

QStringList lentTitle(const QString &id, const QString &title, const QString &lentOn,
                      const QString &until, const QString &client, const QString &contact = {})
{
    return titleFields(id, title,
                       {{TitleRecord::Pujceni, lentOn},
                        {TitleRecord::JakDlouho, until},
                        {TitleRecord::Client, client},
                        {TitleRecord::Contact, contact}});
}

// Loans in three categories on 6 August 2007: two overdue (10 and 9 days, which sort wrongly
// as text), one due this week, one later (an ISO date), one without "Jak dlouho" and one whose
// date does not read. The client register knows Novák Jan.
void writeLibrary(const ProgramFolder &folder)
{
    folder.writeTitles("films",
                       {lentTitle("00001", "Pelíšky", "1.7.2007", "27.7.2007", "Novák Jan",
                                  "777 123 / Brno, Lidická 5"),
                        titleFields("00002", "Amélie"),
                        lentTitle("00003", "Samotáři", "1.8.2007", "10.8.2007", "Svoboda Petr")});
    folder.writeTitles("games",
                       {lentTitle("00001", "Doom", "2.8.2007", "po prázdninách", "Černý Adam")});
    folder.writeTitles(
        "books", {lentTitle("00001", "Čapek: Krakatit", "20.7.2007", "28.7.2007", "Novák Jan"),
                  lentTitle("00002", "Babička", "2007-07-01", "2007-09-01", "Dvořák Eva"),
                  lentTitle("00003", "Hobit", "1.8.2007", "", "Novák Jan")});
    folder.write("data/clients.mkd",
                 recordFileBytes({{"00001", "Svoboda", "Petr", "Praha", "602 111", ""},
                                  {"00002", "Novák", "Jan", "Brno, Lidická 5", "777 123", ""}}));
}

// The rows as the list shows them, one text a row.
QStringList rows(const LoanListModel &model)
{
    QStringList shown;
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model.columnCount(); ++c)
            cells << model.index(r, c).data().toString();
        shown << cells.join(u'|');
    }
    return shown;
}

// One column, top to bottom.
QStringList cells(const LoanListModel &model, int column)
{
    QStringList shown;
    for (int r = 0; r < model.rowCount(); ++r)
        shown << model.index(r, column).data().toString();
    return shown;
}

const QStringList defaultOrder = {
    "Filmy|00001|Pelíšky|Novák Jan|777 123 / Brno, Lidická 5|1.7.2007|27.7.2007|10",
    "Knihy|00001|Čapek: Krakatit|Novák Jan||20.7.2007|28.7.2007|9",
    "Filmy|00003|Samotáři|Svoboda Petr||1.8.2007|10.8.2007|",
    "Knihy|00002|Babička|Dvořák Eva||2007-07-01|2007-09-01|",
    "Hry|00001|Doom|Černý Adam||2.8.2007|po prázdninách|",
    "Knihy|00003|Hobit|Novák Jan||1.8.2007||",
};

// The loans window, opened by its command.
frmLoans *openLoans(frmMain &w)
{
    trigger(w, "mTloans");
    auto *window = w.findChild<frmLoans *>();
    if (window && !QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

void clickHeader(QTreeView *view, int column)
{
    QHeaderView *header = view->header();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

// The selected title lent through the lend dialog to a client of the register, whose contact
// the dialog fills in: since 25.7.2007, until 1.8.2007.
void lendToSvoboda(frmMain &w)
{
    whenModal([](QDialog *dialog) {
        retype(lineEdit(dialog, "txtPujceni"), "25.7.2007");
        retype(lineEdit(dialog, "txtJakDlouho"), "1.8.2007");
        retype(lineEdit(dialog, "txtClient"), "Svoboda Petr");
        QTest::mouseClick(child<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
    });
    trigger(w, "mTpujceni");
}

QLabel *overduePanel(frmMain &w)
{
    return child<QLabel>(w, "stbOverdue");
}

bool shownRed(QLabel *label)
{
    return label->palette().color(QPalette::WindowText) == QColor(255, 0, 0);
}

QString loanStatus(frmLoans *window)
{
    return child<QLabel>(window, "lblLoans")->text();
}

const QByteArray reminderPage =
    "<HTML>\r\n"
    "<HEAD>\r\n"
    "<TITLE>%TITLE%</TITLE>\r\n"
    "<META NAME=\"Generator-WebSite\" CONTENT=\"https://mediorka.example/\">\r\n"
    "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1250\">\r\n"
    "<META HTTP-EQUIV=\"Content-Language\" CONTENT=\"cs\">\r\n"
    "<LINK HREF=\"styles_tab.css\" REL=\"stylesheet\" TYPE=\"text/css\">\r\n"
    "</HEAD><BODY>\r\n"
    "<DIV CLASS=\"divL0\"><B>Upom\xEDnka: Nov\xE1k Jan</B> &nbsp; &nbsp; &nbsp; <BIG><B>Mediorka "
    "2007</B></BIG> <SMALL>mediorka.example</SMALL></DIV>\r\n"
    "<TABLE BORDER=\"0\" CLASS=\"tabL0\" CELLPADDING=\"2\" CELLSPACING=\"0\">\r\n"
    "<TR><TD ALIGN=\"right\" WIDTH=\"200\">Klient:</TD><TD><B>Nov\xE1k Jan</B></TD></TR>\r\n"
    "<TR><TD ALIGN=\"right\">Adresa:</TD><TD><B>Brno, Lidick\xE1 5</B></TD></TR>\r\n"
    "<TR><TD ALIGN=\"right\">Kontakt:</TD><TD><B>777 123</B></TD></TR>\r\n"
    "<TR><TD ALIGN=\"right\">Ke dni:</TD><TD><B>6.8.2007</B></TD></TR>\r\n"
    "</TABLE><BR>\r\n"
    "<TABLE BORDER=\"1\" CLASS=\"tabL0\" CELLPADDING=\"2\" CELLSPACING=\"0\">\r\n"
    "<TR CLASS=\"lineL0\"><TD>Kategorie</TD><TD>ID</TD><TD>Titul</TD><TD>P\xF9j\xE8"
    "en\xED</TD><TD>Jak dlouho</TD><TD>Dn\xED po term\xEDnu</TD></TR>\r\n"
    "<TR><TD>Filmy</TD><TD>00001</TD><TD>Pel\xED\x9Aky</TD><TD>1.7.2007</TD><TD>27.7.2007</TD>"
    "<TD><B>10</B></TD></TR>\r\n"
    "<TR><TD>Knihy</TD><TD>00001</TD><TD>\xC8"
    "apek: Krakatit</TD><TD>20.7.2007</TD><TD>28.7.2007</TD><TD><B>9</B></TD></TR>\r\n"
    "<TR><TD>Knihy</TD><TD>00003</TD><TD>Hobit</TD><TD>1.8.2007</TD><TD>&nbsp;</TD>"
    "<TD>&nbsp;</TD></TR>\r\n"
    "</TABLE>\r\n"
    "<P>Pros\xEDme o vr\xE1"
    "cen\xED titul\xF9, jejich\x9E v\xFDp\xF9j\xE8n\xED lh\xF9ta uplynula.</P>\r\n"
    "</BODY></HTML>\r\n";

} // namespace

class tst_LoansWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        LoanWatch::setFixedToday(today);
    }
    void init()
    {
        ui::captureMessages(true);
        while (FileChooser::pendingAnswers() > 0)
            FileChooser::saveFile(nullptr, {}, {}, {});
    }
    void cleanup() { QCOMPARE(ui::takeMessages().size(), 0); }

    void loansOfAllCategories();
    void sortAndSearch();
    void jumpToTitle_data();
    void jumpToTitle();
    void titleGoneMeanwhile();
    void followsReturnsAndLoans();
    void filteredListCountsEveryLoan();
    void reminderSheet_data();
    void reminderSheet();
    void statusBarCount();
    void loanHistory();
    void remindersToAll();
    void letterheadHeadsEveryReminder();
    void englishCaptions();
};

// Every lent title of the folder, whichever category is open, the overdue ones first with their
// days, marked like lent titles; the window leaves the main window usable.
void tst_LoansWindow::loansOfAllCategories()
{
    ProgramFolder folder;
    writeLibrary(folder);
    auto w = startMainWindow(folder);
    QCOMPARE(w->currentKey(), QString("magazine"));
    QCOMPARE(action(*w, "mTloans")->shortcut(), QKeySequence("Ctrl+L"));

    frmLoans *window = openLoans(*w);
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QString(" Výpůjčky"));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    const LoanListModel &model = *window->model();
    QCOMPARE(rows(model), defaultOrder);
    QCOMPARE(loanStatus(window),
             QString("Výpůjček: 6, po termínu: 2, klientů: 4, s nečitelným datem: 1"));

    for (int r = 0; r < model.rowCount(); ++r) {
        for (int c : {int(loans::IdColumn), int(loans::DaysOverdueColumn)}) {
            const QModelIndex cell = model.index(r, c);
            const bool overdue = r < 2;
            QCOMPARE(cell.data(Qt::ForegroundRole).value<QColor>() == QColor(255, 0, 0), overdue);
            QCOMPARE(cell.data(Qt::FontRole).value<QFont>().bold(), overdue);
        }
    }
    // A date that does not read ("po prázdninách") is marked and counted in the status line.
    const QModelIndex unread = model.index(4, loans::LentUntilColumn);
    QVERIFY(unread.data(Qt::BackgroundRole).isValid());
    QVERIFY(unread.data(Qt::ToolTipRole).toString().contains(QStringLiteral("nepřečte")));
    QVERIFY(!model.index(4, loans::LentOnColumn).data(Qt::BackgroundRole).isValid());
    QVERIFY(!model.index(5, loans::LentUntilColumn).data(Qt::BackgroundRole).isValid()); // empty
    // Due this week: marked apart from the later ones.
    QVERIFY(model.index(2, 1).data(Qt::ForegroundRole).isValid());
    QVERIFY(!model.index(3, 1).data(Qt::ForegroundRole).isValid());
}

// Header clicks sort as on the title list (Czech order, a second click reverses), the dates in
// date order with the unreadable ones last; the search row finds next in the chosen column.
void tst_LoansWindow::sortAndSearch()
{
    ProgramFolder folder;
    writeLibrary(folder);
    auto w = startMainWindow(folder);
    frmLoans *window = openLoans(*w);
    QVERIFY(window);
    const LoanListModel &model = *window->model();
    QTreeView *view = window->loanView();

    clickHeader(view, loans::TitleColumn);
    QCOMPARE(cells(model, loans::TitleColumn),
             QStringList({"Babička", "Čapek: Krakatit", "Doom", "Hobit", "Pelíšky", "Samotáři"}));
    clickHeader(view, loans::TitleColumn);
    QCOMPARE(cells(model, loans::TitleColumn),
             QStringList({"Samotáři", "Pelíšky", "Hobit", "Doom", "Čapek: Krakatit", "Babička"}));
    clickHeader(view, loans::LentUntilColumn);
    QCOMPARE(
        cells(model, loans::LentUntilColumn),
        QStringList({"27.7.2007", "28.7.2007", "10.8.2007", "2007-09-01", "po prázdninách", ""}));
    clickHeader(view, loans::LentOnColumn); // equal days keep the order the loans were read
    QCOMPARE(cells(model, loans::LentOnColumn), QStringList({"1.7.2007", "2007-07-01", "20.7.2007",
                                                             "1.8.2007", "1.8.2007", "2.8.2007"}));
    clickHeader(view, loans::DaysOverdueColumn);
    QCOMPARE(rows(model), defaultOrder);

    auto *cboCols = child<QComboBox>(window, "cboCols");
    QCOMPARE(cboCols->count(), int(loans::ColumnCount));
    QCOMPARE(cboCols->itemText(3), QString("04 Klient"));
    cboCols->setCurrentIndex(loans::ClientColumn);
    QLineEdit *search = lineEdit(window, "txtSearch");
    typeText(search, "NOVÁK");
    // Past the last hit, the last row, the search starts again from the top.
    QList<int> found;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(search, Qt::Key_Return);
        found << searchRow(window)->position();
        if (searchRow(window)->position() > 0)
            QCOMPARE(window->selectedRow(), searchRow(window)->position() - 1);
    }
    QCOMPARE(found, QList<int>({1, 2, 6, 1}));

    search->clear();
    QTest::mouseClick(child<QWidget>(window, "cmdSearch"), Qt::LeftButton);
    const QList<ui::Said> said = ui::takeMessages();
    QCOMPARE(said.size(), 1);
    QCOMPARE(said.first().text, QString("Nebyl zadán text pro hledání"));
}

void tst_LoansWindow::jumpToTitle_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("double click") << "double click";
    QTest::newRow("Enter") << "Enter";
    QTest::newRow("button") << "button";
}

// The main window opens the loan's category and selects the title; the loans window stays.
void tst_LoansWindow::jumpToTitle()
{
    QFETCH(QString, how);
    ProgramFolder folder;
    writeLibrary(folder);
    auto w = startMainWindow(folder);
    w->show();
    frmLoans *window = openLoans(*w);
    QVERIFY(window);
    QTreeView *view = window->loanView();

    const int row = 1; // Čapek: Krakatit, in the books
    if (how == "double click") {
        // The press of a double click's first click, then the double click.
        const QRect rect = view->visualRect(view->model()->index(row, 2));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    } else {
        clickRow(view, row);
        if (how == "Enter")
            QTest::keyClick(view, Qt::Key_Return);
        else
            QTest::mouseClick(child<QPushButton>(window, "cmdShow"), Qt::LeftButton);
    }

    QCOMPARE(w->currentKey(), QString("books"));
    QCOMPARE(w->findChild<QTabBar *>("tasType")->currentIndex(), 6);
    QVERIFY(w->selectedRow() >= 0);
    QCOMPARE(titleModel(*w)->title(w->selectedRow()).fieldText(TitleRecord::Title),
             QString("Čapek: Krakatit"));
    QCOMPARE(lineEdit(w.get(), "txtTitle")->text(), QString("Čapek: Krakatit"));
    QVERIFY(window->isVisible());
}

// Another program took the title out of its file: the main window opens the category as the
// file holds it, the user is told, and the list forgets the loan.
void tst_LoansWindow::titleGoneMeanwhile()
{
    ProgramFolder folder;
    writeLibrary(folder);
    auto w = startMainWindow(folder);
    frmLoans *window = openLoans(*w);
    QVERIFY(window);
    folder.writeTitles("books", {titleFields("00002", "Babička")});

    clickRow(window->loanView(), 1);
    QTest::keyClick(window->loanView(), Qt::Key_Return);
    QCOMPARE(w->currentKey(), QString("books"));
    const QList<ui::Said> said = ui::takeMessages();
    QCOMPARE(said.size(), 1);
    QCOMPARE(said.first().text,
             QString("V kategorii Knihy už není titul 00001: soubor se mezitím změnil."));
    QCOMPARE(window->model()->rowCount(), 3);
    QCOMPARE(loanStatus(window),
             QString("Výpůjček: 3, po termínu: 1, klientů: 3, s nečitelným datem: 1"));
}

// A return and a loan made in the main window show at once, and the selected loan stays
// selected where it moved to; no category file is written by the window.
void tst_LoansWindow::followsReturnsAndLoans()
{
    ProgramFolder folder;
    writeLibrary(folder);
    auto w = startMainWindow(folder);
    w->show();
    frmLoans *window = openLoans(*w);
    QVERIFY(window);
    const QByteArray books = folder.titlesFile("books");

    w->findChild<QTabBar *>("tasType")->setCurrentIndex(2); // films
    clickRow(window->loanView(), 1);                        // Čapek: Krakatit
    selectRow(*w, 0);                                       // Pelíšky
    ui::setNextChoices({0});                                // "Ano" when asked
    trigger(*w, "mTvraceni");
    QCOMPARE(ui::takeMessages().size(), 1);

    QStringList expected = defaultOrder;
    expected.removeFirst();
    QCOMPARE(rows(*window->model()), expected);
    QCOMPARE(window->selectedRow(), 0);
    QCOMPARE(loanStatus(window),
             QString("Výpůjček: 5, po termínu: 1, klientů: 4, s nečitelným datem: 1"));
    QCOMPARE(overduePanel(*w)->text(), QString("Po termínu: 1"));

    QCOMPARE(titleModel(*w)->title(1).fieldText(TitleRecord::Title), QString("Amélie"));
    selectRow(*w, 1);
    lendToSvoboda(*w);

    QCOMPARE(rows(*window->model()).at(1),
             QString("Filmy|00002|Amélie|Svoboda Petr|602 111 / Praha|25.7.2007|1.8.2007|5"));
    QCOMPARE(window->model()->loan(window->selectedRow()).title.fieldText(TitleRecord::Title),
             QString("Čapek: Krakatit"));
    QCOMPARE(overduePanel(*w)->text(), QString("Po termínu: 2"));
    QCOMPARE(folder.titlesFile("books"), books);
}

namespace {

// The row of the loans list that shows the title, or -1.
int rowOfTitle(const LoanListModel &model, const QString &title)
{
    return int(cells(model, loans::TitleColumn).indexOf(title));
}

// The reminder of the client of the loans list's row, exported to a file: the lines of its
// table of titles, in Windows-1250 as the page holds them.
QList<QByteArray> reminderRows(frmLoans *window, const ProgramFolder &folder, int row)
{
    clickRow(window->loanView(), row);
    const QString file = folder.path("upominka.htm");
    QFile::remove(file);
    FileChooser::setNextAnswer(file);
    QTest::mouseClick(child<QPushButton>(window, "cmdReminderExport"), Qt::LeftButton);
    ui::takeMessages(); // where the page went
    QList<QByteArray> titles;
    for (const QByteArray &line : readFile(file).split('\n')) {
        if (line.startsWith("<TR><TD>") && !line.contains("ALIGN"))
            titles << line.trimmed();
    }
    return titles;
}

} // namespace

// The loans are every title's, whatever the main window's filter shows: a loan and a return
// made in a filtered list, and their undo, change the loans window's rows, its status line,
// the status bar's count and the clients' reminders by just those titles.
void tst_LoansWindow::filteredListCountsEveryLoan()
{
    ProgramFolder folder;
    writeLibrary(folder);
    auto w = startMainWindow(folder);
    w->show();
    frmLoans *window = openLoans(*w);
    QVERIFY(window);
    const LoanListModel &model = *window->model();
    w->findChild<QTabBar *>("tasType")->setCurrentIndex(2); // films
    QLineEdit *filter = lineEdit(w.get(), "txtFilter");

    // Lent with only Amélie shown: Svoboda Petr now has an overdue title beside Samotáři.
    filter->setText(QStringLiteral("amélie"));
    QCOMPARE(titleModel(*w)->rowCount(), 1);
    selectRow(*w, 0);
    lendToSvoboda(*w);
    QStringList expected = defaultOrder;
    expected.insert(2, "Filmy|00002|Amélie|Svoboda Petr|602 111 / Praha|25.7.2007|1.8.2007|5");
    QCOMPARE(rows(model), expected);
    QCOMPARE(loanStatus(window),
             QString("Výpůjček: 7, po termínu: 3, klientů: 4, s nečitelným datem: 1"));
    QCOMPARE(overduePanel(*w)->text(), QString("Po termínu: 3"));
    QCOMPARE(reminderRows(window, folder, rowOfTitle(model, "Amélie")),
             QList<QByteArray>(
                 {"<TR><TD>Filmy</TD><TD>00002</TD><TD>Am\xE9lie</TD><TD>25.7.2007</TD>"
                  "<TD>1.8.2007</TD><TD><B>5</B></TD></TR>",
                  "<TR><TD>Filmy</TD><TD>00003</TD><TD>Samot\xE1\xF8i</TD><TD>1.8.2007</TD>"
                  "<TD>10.8.2007</TD><TD>&nbsp;</TD></TR>"}));

    // Returned with only Pelíšky shown: Novák Jan keeps his two books, one of them overdue.
    filter->setText(QStringLiteral("pel"));
    QCOMPARE(titleModel(*w)->rowCount(), 1);
    selectRow(*w, 0);
    ui::setNextChoices({0}); // "Ano", return it
    trigger(*w, "mTvraceni");
    QCOMPARE(ui::takeMessages().size(), 1);
    expected.removeFirst();
    QCOMPARE(rows(model), expected);
    QCOMPARE(loanStatus(window),
             QString("Výpůjček: 6, po termínu: 2, klientů: 4, s nečitelným datem: 1"));
    QCOMPARE(overduePanel(*w)->text(), QString("Po termínu: 2"));
    QCOMPARE(reminderRows(window, folder, rowOfTitle(model, "Hobit")),
             QList<QByteArray>({"<TR><TD>Knihy</TD><TD>00001</TD><TD>\xC8"
                                "apek: Krakatit</TD><TD>20.7.2007</TD><TD>28.7.2007</TD>"
                                "<TD><B>9</B></TD></TR>",
                                "<TR><TD>Knihy</TD><TD>00003</TD><TD>Hobit</TD><TD>1.8.2007</TD>"
                                "<TD>&nbsp;</TD><TD>&nbsp;</TD></TR>"}));

    // Both taken back, the filter still on: the loans are as they were.
    trigger(*w, "mTundo");
    trigger(*w, "mTundo");
    QCOMPARE(rows(model), defaultOrder);
    QCOMPARE(loanStatus(window),
             QString("Výpůjček: 6, po termínu: 2, klientů: 4, s nečitelným datem: 1"));
    QCOMPARE(overduePanel(*w)->text(), QString("Po termínu: 2"));
}

void tst_LoansWindow::reminderSheet_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("pageTitle");
    QTest::newRow("printed") << "cmdReminder" << QByteArray();
    QTest::newRow("exported") << "cmdReminderExport"
                              << QByteArray("Upom\xEDnka: Nov\xE1k Jan Mediorka 2007");
}

// The selected row's client with the register's address and contact, and every title the
// client has out, overdue first; through the report window or into a file the user names.
void tst_LoansWindow::reminderSheet()
{
    QFETCH(QString, button);
    QFETCH(QByteArray, pageTitle);
    ProgramFolder folder;
    writeLibrary(folder);
    auto w = startMainWindow(folder);
    frmLoans *window = openLoans(*w);
    QVERIFY(window);
    const QByteArray films = folder.titlesFile("films");

    clickRow(window->loanView(), 5); // Hobit, lent to Novák Jan
    QString preview;
    const QString exported = folder.path("upominka.htm");
    if (button == "cmdReminderExport")
        FileChooser::setNextAnswer(exported);
    else
        whenModal([](QDialog *) {}, &preview);
    QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton);

    QByteArray expected = reminderPage;
    expected.replace("%TITLE%", pageTitle);
    if (button == "cmdReminderExport") {
        QCOMPARE(readFile(exported), expected);
        // The export names the file it wrote.
        const QList<ui::Said> said = ui::takeMessages();
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.first().text.contains(QDir::toNativeSeparators(exported)),
                 qPrintable(said.first().text));
    } else {
        QCOMPARE(preview, QString("frmPrint"));
        QCOMPARE(folder.read("print/preview.htm"), expected);
    }
    QCOMPARE(folder.titlesFile("films"), films);
}

// The main window's count of overdue loans in the folder: red while there are any, and it
// follows another folder.
void tst_LoansWindow::statusBarCount()
{
    ProgramFolder folder;
    writeLibrary(folder);
    auto w = startMainWindow(folder);
    QLabel *panel = overduePanel(*w);
    QCOMPARE(panel->text(), QString("Po termínu: 2"));
    QVERIFY(shownRed(panel));
    // It stands right of the lent titles' count.
    QVERIFY(panel->parentWidget() == w->statusBar());

    const QString other = folder.path("other");
    QVERIFY(QDir().mkpath(other));
    writeFile(other + "/music.mkd",
              recordFileBytes({lentTitle("00001", "Má vlast", "1.8.2007", "20.8.2007", "X")}));
    FileChooser::setNextAnswer(other);
    trigger(*w, "mFopen");
    QCOMPARE(panel->text(), QString("Po termínu: 0"));
    QVERIFY(!shownRed(panel));
}

void tst_LoansWindow::englishCaptions()
{
    ProgramFolder folder;
    writeLibrary(folder);
    folder.useLanguage("english");
    auto w = startMainWindow(folder);
    QCOMPARE(action(*w, "mTloans")->text(), QString("Loa&ns..."));
    QCOMPARE(overduePanel(*w)->text(), QString("Overdue: 2"));

    frmLoans *window = openLoans(*w);
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QString(" Loans"));
    QStringList headers;
    for (int c = 0; c < window->model()->columnCount(); ++c)
        headers << window->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    QCOMPARE(headers, QStringList({"Category", "ID", "Title", "Client", "Contact", "Lent on",
                                   "Lent until", "Days overdue"}));
    QCOMPARE(child<QComboBox>(window, "cboCols")->itemText(7), QString("08 Days overdue"));
    QStringList buttons;
    for (const char *name : {"cmdShow", "cmdReminder", "cmdReminderExport", "cmdClose"})
        buttons << child<QPushButton>(window, name)->text();
    QCOMPARE(buttons,
             QStringList({"&Show title", "&Reminder...", "E&xport reminder...", "&Close"}));
    QCOMPARE(cells(*window->model(), loans::CategoryColumn).first(), QString("Films"));
    QCOMPARE(loanStatus(window),
             QString("Loans: 6, overdue: 2, clients: 4, with a date that does not read: 1"));
}

// A loan, an extension in the panel and a return append their records to the history file
// after what it held (damaged or not); the history window lists them, filters them by client or
// title and counts the loans per month.
void tst_LoansWindow::loanHistory()
{
    ProgramFolder folder;
    writeLibrary(folder);
    const QByteArray earlier =
        "\"2007-07-10 09:30:00\",\"lend\",\"books\",\"00003\",\"Hobit\",\"\",\"Nov\xE1k Jan\","
        "\"\",\"1.8.2007\",\"\",\"\"\r\n"
        "\"2007-07-11 09:30:00\",\"broken\r\n";
    folder.write("data/history.mkd", earlier);
    auto w = startMainWindow(folder);
    w->show();
    w->findChild<QTabBar *>("tasType")->setCurrentIndex(2); // films
    LendingBlock *panel = detailPanel(*w)->lending();

    selectRow(*w, 1); // Amélie
    lendToSvoboda(*w);
    retype(panel->box(TitleRecord::JakDlouho), QStringLiteral("15.8.2007"));
    clickRow(titleView(*w), 0); // Pelíšky; the extension is saved
    ui::setNextChoices({0});
    trigger(*w, "mTvraceni");
    QCOMPARE(ui::takeMessages().size(), 1);

    const QByteArray history = folder.read("data/history.mkd");
    QVERIFY(history.startsWith(earlier));
    QList<QByteArray> added = history.mid(earlier.size()).split('\n');
    QCOMPARE(added.takeLast(), QByteArray());
    QCOMPARE(added.size(), 3);
    for (QByteArray &line : added) {
        QVERIFY2(line.startsWith("\"2007-08-06 ") && line.endsWith('\r'), line.constData());
        line = line.mid(line.indexOf(',') + 1).chopped(1); // the time aside
    }
    QCOMPARE(added,
             QList<QByteArray>(
                 {"\"lend\",\"films\",\"00002\",\"Am\xE9lie\",\"\",\"Svoboda Petr\","
                  "\"602 111 / Praha\",\"25.7.2007\",\"1.8.2007\",\"\"",
                  "\"extend\",\"films\",\"00002\",\"Am\xE9lie\",\"\",\"Svoboda Petr\","
                  "\"602 111 / Praha\",\"25.7.2007\",\"15.8.2007\",\"\"",
                  "\"return\",\"films\",\"00001\",\"Pel\xED\x9Aky\",\"\",\"Nov\xE1k Jan\","
                  "\"777 123 / Brno, Lidick\xE1 5\",\"1.7.2007\",\"27.7.2007\",\"6.8.2007\""}));

    frmLoans *window = openLoans(*w);
    QVERIFY(window);
    QTest::mouseClick(child<QPushButton>(window, "cmdHistory"), Qt::LeftButton);
    auto *shown = w->findChild<frmHistory *>();
    QVERIFY(shown && shown->isVisible());
    const QList<ui::Said> said = ui::takeMessages();
    QCOMPARE(said.size(), 1); // the damaged line
    QVERIFY(said.first().text.contains(QStringLiteral("poškozený")));
    QCOMPARE(shown->model()->rowCount(), 4);
    // Newest first, the events in words.
    QCOMPARE(shown->shown()->index(0, loanhistory::Event).data().toString(), QString("vráceno"));
    QCOMPARE(shown->shown()->index(3, loanhistory::Title).data().toString(), QString("Hobit"));
    shown->setFilter(QStringLiteral("svoboda"));
    QCOMPARE(shown->shown()->rowCount(), 2);
    shown->setFilter(QStringLiteral("PELISKY"));
    QCOMPARE(shown->shown()->rowCount(), 1);
    QCOMPARE(child<QLabel>(shown, "lblCount")->text(), QString("Záznamů: 1 z 4"));
    std::array<int, loanhistory::chartMonths> months{};
    months[10] = 1; // July
    months[11] = 1; // August
    QCOMPARE(shown->chart()->counts(), months);

    // "Historie titulu..." in the title menu: who had the selected title, in the same window.
    shown->hide();
    selectRow(*w, 1); // Amélie
    trigger(*w, "mThistory");
    QCOMPARE(ui::takeMessages().size(), 1); // the damage, told at each reading
    QCOMPARE(w->findChildren<frmHistory *>().size(), 1);
    QVERIFY(shown->isVisible());
    QCOMPARE(child<QLineEdit>(shown, "txtFilter")->text(), QString("Amélie"));
    QCOMPARE(shown->shown()->rowCount(), 2);
}

// "Upomínky všem po termínu...": one document, a page for each client with a title overdue
// (by name, a page break before each but the first), every title of theirs on it; exported
// under a suggested name with the .htm extension, as a single reminder is.
void tst_LoansWindow::remindersToAll()
{
    ProgramFolder folder;
    writeLibrary(folder);
    folder.writeTitles("music",
                       {lentTitle("00001", "Má vlast", "1.7.2007", "1.8.2007", "Černý Adam")});
    auto w = startMainWindow(folder);
    frmLoans *window = openLoans(*w);
    QVERIFY(window);

    const QString file = folder.path("vsem.htm");
    FileChooser::setNextAnswer(file);
    ui::setNextChoices({1}); // "Export..."
    QTest::mouseClick(child<QPushButton>(window, "cmdRemindAll"), Qt::LeftButton);
    const QList<ui::Said> said = ui::takeMessages();
    QCOMPARE(said.size(), 2);
    QCOMPARE(said.first().text,
             QString("Upomínky pro klienty s tituly po termínu: 2. Každý klient má svou stránku."));
    QCOMPARE(said.first().buttons, (QStringList{"&Náhled a tisk", "&Export...", "Z&rušit"}));
    QCOMPARE(FileChooser::lastStart(), QString("Upomínky po termínu 2007-08-06.htm"));

    const QByteArray page = readFile(file);
    QVERIFY(page.contains("<TITLE>Upom\xEDnky po term\xEDnu Mediorka 2007</TITLE>"));
    const qsizetype cerny = page.indexOf("<DIV CLASS=\"divL0\"><B>Upom\xEDnka: \xC8"
                                         "ern\xFD Adam</B>");
    const qsizetype novak = page.indexOf("<DIV CLASS=\"divL0\" STYLE=\"page-break-before: "
                                         "always\"><B>Upom\xEDnka: Nov\xE1k Jan</B>");
    QVERIFY(cerny > 0);
    QVERIFY(novak > cerny);
    QCOMPARE(page.count("page-break-before"), 1);
    // Each page lists every title of its client, the ones not overdue too.
    const QByteArray first = page.mid(cerny, novak - cerny);
    QVERIFY(first.contains("<TD>Doom</TD>"));
    QVERIFY(first.contains("<TD>M\xE1 vlast</TD>"));
    const QByteArray second = page.mid(novak);
    for (const QByteArray &title : {QByteArray("Pel\xED\x9Aky"), QByteArray("Hobit")})
        QVERIFY(second.contains("<TD>" + title + "</TD>"));
    QVERIFY(!second.contains("Doom"));

    // A single reminder is offered its client's name and the date.
    clickRow(window->loanView(), 0);
    FileChooser::setNextAnswer(folder.path("jeden.htm"));
    QTest::mouseClick(child<QPushButton>(window, "cmdReminderExport"), Qt::LeftButton);
    ui::takeMessages();
    QCOMPARE(FileChooser::lastStart(), QString("Upomínka Novák Jan 2007-08-06.htm"));
}

// The letterhead set in the settings heads each client's page of the batch, its markup shown as
// text.
void tst_LoansWindow::letterheadHeadsEveryReminder()
{
    ProgramFolder folder;
    writeLibrary(folder);
    folder.writeTitles("music",
                       {lentTitle("00001", "Má vlast", "1.7.2007", "1.8.2007", "Černý Adam")});
    folder.write("vtkmedia.ini",
                 textcodec::encode(u"[Letterhead]\r\nName=<b>Knihovna</b> & Lhota\r\n"
                                   "Address=Náves 1\r\nHours=\r\n"));
    auto w = startMainWindow(folder);
    frmLoans *window = openLoans(*w);
    QVERIFY(window);

    const QString file = folder.path("vsem.htm");
    FileChooser::setNextAnswer(file);
    ui::setNextChoices({1}); // "Export..."
    QTest::mouseClick(child<QPushButton>(window, "cmdRemindAll"), Qt::LeftButton);
    QCOMPARE(ui::takeMessages().size(), 2);

    const QByteArray page = readFile(file);
    const QByteArray block =
        "<BIG><B>&lt;b&gt;Knihovna&lt;/b&gt; &amp; Lhota</B></BIG><BR>N\xE1ves 1"
        "</DIV><HR>\r\n";
    QVERIFY(page.contains("</HEAD><BODY>\r\n<DIV CLASS=\"divLetterhead\">" + block
                          + "<DIV CLASS=\"divL0\"><B>Upom\xEDnky po term\xEDnu</B>"));
    QVERIFY(page.contains("<DIV CLASS=\"divLetterhead\" STYLE=\"page-break-before: always\">"
                          + block + "<DIV CLASS=\"divL0\"><B>Upom\xEDnka: Nov\xE1k Jan</B>"));
    QCOMPARE(page.count("divLetterhead"), 2);
    QCOMPARE(page.count("page-break-before"), 1);
    QVERIFY(!page.contains("<b>"));
}

QTEST_MAIN(tst_LoansWindow)
#include "tst_loanswindow.moc"
