/*
 * Qt Test cases for the lending code: reading dates from text, how urgent a loan is, the list's
 * order, loading loans from a program folder, summaries and client lookup, the reminder page,
 * completing typed dates, matching typed client names, and the lending settings file. Each
 * data-driven case has a _data method that fills a table and a method of the same name that takes
 * each row with QFETCH. Every case reads dates through one shared Czech reader and measures
 * against one fixed day, 6.8.2007, so results do not depend on when the suite runs.
 */
#include "lending/clientmatch.h"
#include "lending/clientrecord.h"
#include "lending/lendingsettings.h"
#include "lending/loandate.h"
#include "lending/loans.h"
#include "reports/reminderpage.h"
#include "store/inifile.h"
#include "support/fixture.h"

#include <QtTest>

#include <algorithm>

using loans::Urgency;

// Both enums must be registered as metatypes, or addColumn and QFETCH cannot carry them as table
// columns.
Q_DECLARE_METATYPE(loans::Urgency)
Q_DECLARE_METATYPE(loandate::Verdict)

namespace {

// A fixed "today" keeps every overdue count stable; for example, a due date of 5.8.2007 is always
// exactly 1 day overdue.
const QDate today(2007, 8, 6);
const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
// The one reader that loanOf, readFolder, update and loandate::read all take.
const DateReader dates(czech);

// A lent title: the four lending fields, the rest empty but the ID and the title.
TitleRecord lent(const QString &id, const QString &lentOn, const QString &until,
                 const QString &client = QString(), const QString &contact = QString())
{
    // Each title is named "Titul " plus its ID, so two titles built here differ only in their ID
    // and lending fields.
    return titleOf(titleFields(id, "Titul " + id,
                               {{TitleRecord::Pujceni, lentOn},
                                {TitleRecord::JakDlouho, until},
                                {TitleRecord::Client, client},
                                {TitleRecord::Contact, contact}}));
}

// Collects the ID field in list order, so one comparison checks both which loans are present and
// their order.
QStringList ids(const std::vector<loans::Loan> &list)
{
    QStringList found;
    for (const loans::Loan &loan : list)
        found << loan.title.fieldText(TitleRecord::Id);
    return found;
}

} // namespace

class tst_Loans : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Makes Czech the default locale for the whole run, so code that reads the default locale sees
    // d.M.yyyy forms.
    void initTestCase() { QLocale::setDefault(czech); }
    void parseDate_data();
    void parseDate();
    void urgency_data();
    void urgency();
    void listOrder();
    void readFolder();
    void summaryAndClients();
    void reminderBody();
    void typedDate_data();
    void typedDate();
    void clientMatch_data();
    void clientMatch();
    void lendingSettings_data();
    void lendingSettings();
};

// A null QDate as the expected value means the text is refused, never guessed. The refused rows
// include two-digit years, ISO without leading zeros, trailing words and a day that does not
// exist.
void tst_Loans::parseDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QDate>("expected");
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("as the program writes it") << "6.8.2007" << czech << QDate(2007, 8, 6);
    QTest::newRow("leading zeros") << "06.08.2007" << czech << QDate(2007, 8, 6);
    QTest::newRow("blanks around and after the dots")
        << " 6. 8. 2007 " << czech << QDate(2007, 8, 6);
    QTest::newRow("ISO") << "2007-08-06" << czech << QDate(2007, 8, 6);
    QTest::newRow("an English desktop's short form") << "8/6/2007" << us << QDate(2007, 8, 6);
    // The program's own d.M.yyyy form must still read when the desktop locale is English.
    QTest::newRow("d.M.yyyy on an English desktop") << "6.8.2007" << us << QDate(2007, 8, 6);
    QTest::newRow("a Hungarian desktop's short form")
        << "2007. 08. 06." << QLocale(QLocale::Hungarian) << QDate(2007, 8, 6);
    QTest::newRow("a short form with month names")
        << "6 Aug 2007" << QLocale::c() << QDate(2007, 8, 6);
    QTest::newRow("empty") << "" << czech << QDate();
    QTest::newRow("words") << "do konce měsíce" << czech << QDate();
    QTest::newRow("no such day") << "31.2.2007" << czech << QDate();
    QTest::newRow("two-digit year") << "6.8.07" << czech << QDate();
    QTest::newRow("two-digit year, English") << "8/6/07" << us << QDate();
    QTest::newRow("ISO without zeros") << "2007-8-6" << czech << QDate();
    QTest::newRow("trailing text") << "6.8.2007 ráno" << czech << QDate();
}

void tst_Loans::parseDate()
{
    QFETCH(QString, text);
    QFETCH(QLocale, locale);
    QFETCH(QDate, expected);
    QCOMPARE(dateFromText(text, locale), expected);
}

// Rows trace the thresholds against 6.8.2007: a due date before today is overdue, today up to 7
// days ahead is due soon, and 8 or more days ahead is later. An empty or unreadable date is
// undated. daysOverdue stays 0 unless the loan is overdue; 6.8.2006 gives 365 because no 29
// February falls in between.
void tst_Loans::urgency_data()
{
    QTest::addColumn<QString>("until");
    QTest::addColumn<Urgency>("urgency");
    QTest::addColumn<int>("daysOverdue");
    QTest::newRow("yesterday") << "5.8.2007" << Urgency::Overdue << 1;
    QTest::newRow("last year") << "6.8.2006" << Urgency::Overdue << 365;
    QTest::newRow("today") << "6.8.2007" << Urgency::DueSoon << 0;
    QTest::newRow("in seven days") << "13.8.2007" << Urgency::DueSoon << 0;
    QTest::newRow("in eight days") << "14.8.2007" << Urgency::Later << 0;
    QTest::newRow("no Jak dlouho") << "" << Urgency::Undated << 0;
    QTest::newRow("unreadable") << "1.1.07" << Urgency::Undated << 0;
}

void tst_Loans::urgency()
{
    QFETCH(QString, until);
    QFETCH(Urgency, urgency);
    QFETCH(int, daysOverdue);
    // Every loan here is in category 2 and lent on 1.1.2007; only the due text varies from row to
    // row.
    const loans::Loan loan = loans::loanOf(2, lent("00001", "1.1.2007", until), dates);
    QCOMPARE(loan.urgency(today), urgency);
    QCOMPARE(loan.daysOverdue(today), daysOverdue);
}

// The order of the list: overdue (longest first), due soon, later (earliest first), undated in
// the order they came; the days compare as numbers, not as text.
void tst_Loans::listOrder()
{
    std::vector<loans::Loan> list;
    const QStringList until = {"",          "20.8.2007", "27.7.2007", "nevím",   "10.8.2007",
                               "28.7.2007", "1.8.2007",  "7.8.2007",  "1.6.2007"};
    for (int i = 0; i < until.size(); ++i)
        list.push_back(
            loans::loanOf(0, lent(QString::number(i + 1), "1.1.2007", until.at(i)), dates));
    // stable_sort keeps equal ranks in input order, which is what keeps the undated IDs 1 ("") and
    // 4 ("nevím") as 1 then 4.
    std::stable_sort(list.begin(), list.end(), [](const loans::Loan &a, const loans::Loan &b) {
        return loans::urgencyRank(a, today) < loans::urgencyRank(b, today);
    });
    // 9: 66 days, 3: 10 days, 6: 9 days, 7: 5 days overdue; 8 and 5 due soon; 2 later.
    QCOMPARE(ids(list), QStringList({"9", "3", "6", "7", "8", "5", "2", "1", "4"}));

    // dateRank packs a date as yyyymmdd, so 6.8.2007 becomes 20070806. An invalid date ranks after
    // every valid one, even 31.12.9999 (99991231).
    QCOMPARE(loans::dateRank(QDate(2007, 8, 6)), 20070806);
    QVERIFY(loans::dateRank(QDate()) > loans::dateRank(QDate(9999, 12, 31)));
}

// Every category file of the folder, lent titles only (any one lending field makes a loan),
// read as they stand; a damaged file gives what still reads, a missing one nothing; files that
// changed are read again; another folder replaces them all.
void tst_Loans::readFolder()
{
    // As the checks below show, the files "films", "books", "other" and "mix" land in categories
    // 2, 6, 9 and 7. 00001 Pelíšky has no lending field, so it is not a loan; 00003 has only a
    // contact and still is one.
    ProgramFolder folder;
    folder.writeTitles(
        "films", {titleFields("00001", "Pelíšky"), fieldsOf(lent("00002", "1.7.2007", "", "")),
                  titleFields("00003", "Amélie", {{TitleRecord::Contact, "777 123"}})});
    folder.writeTitles("other", {fieldsOf(lent("00007", "", "", "Novák Jan"))});
    // Raw bytes put a malformed line between two valid records; both 00004 and 00005 are still
    // read.
    folder.write("database/books.mkd",
                 recordFileBytes({fieldsOf(lent("00004", "", "1.8.2007"))}) + "\"broken\r\n"
                     + recordFileBytes({fieldsOf(lent("00005", "2.8.2007", ""))}));

    loans::LoanBook book;
    book.readFolder(folder.path("database"), dates);
    QCOMPARE(book.folder(), folder.path("database"));
    // Five loans: 00002, 00003, 00004, 00005 and 00007.
    QCOMPARE(book.count(), 5);
    QCOMPARE(ids(book.category(2)), QStringList({"00002", "00003"}));
    QCOMPARE(ids(book.category(6)), QStringList({"00004", "00005"}));
    QCOMPARE(ids(book.category(9)), QStringList({"00007"}));
    QVERIFY(book.category(0).empty());
    const loans::Loan &amelie = book.category(2).at(1);
    QCOMPARE(amelie.category, 2);
    QCOMPARE(fieldsOf(amelie.title),
             titleFields("00003", "Amélie", {{TitleRecord::Contact, "777 123"}}));
    QCOMPARE(book.category(2).at(0).lentOn, QDate(2007, 7, 1));
    QCOMPARE(book.category(6).at(0).due, QDate(2007, 8, 1));
    // Only 00004, due 1.8.2007, is overdue; 00005 has no due date and 00002 has none either.
    QCOMPARE(book.overdueCount(today), 1);

    // Files changed since are read again, and only they.
    QCOMPARE(book.update(dates), 0);
    folder.writeTitles("other", {titleFields("00007", "Vrácený")});
    folder.writeTitles("mix", {fieldsOf(lent("00001", "3.8.2007", ""))});
    // Two files: "other", which was rewritten, and "mix", which is new. 00007 no longer has a
    // lending field and drops out, while 00001 from "mix" comes in, so the count stays 5.
    QCOMPARE(book.update(dates), 2);
    QVERIFY(book.category(9).empty());
    QCOMPARE(ids(book.category(7)), QStringList({"00001"}));
    QCOMPARE(book.count(), 5);

    ProgramFolder empty;
    book.readFolder(empty.path("database"), dates);
    QCOMPARE(book.count(), 0);
}

void tst_Loans::summaryAndClients()
{
    loans::LoanBook book;
    // setCategory fills a category directly, with no files behind it.
    book.setCategory(2,
                     {loans::loanOf(2, lent("00001", "1.7.2007", "1.8.2007", "Novák Jan"), dates),
                      loans::loanOf(2, lent("00002", "1.7.2007", "", "Svoboda Petr"), dates)});
    book.setCategory(6,
                     {loans::loanOf(6, lent("00001", "1.8.2007", "10.8.2007", "Novák Jan "), dates),
                      loans::loanOf(6, lent("00002", "1.8.2007", "2.8.2007", ""), dates),
                      loans::loanOf(6, lent("00003", "1.8.2007", "", "novák jan"), dates)});

    const loans::Summary summary = loans::summarize(book, today);
    QCOMPARE(summary.loans, 5);
    // Two loans are overdue: 00001 in category 2, due 1.8, and 00002 in category 6, due 2.8. 00001
    // in category 6, due 10.8, is only due soon.
    QCOMPARE(summary.overdue, 2);
    // "Novák Jan" and "Novák Jan " count as one client and "novák jan" as another. With "Svoboda
    // Petr" that makes 3; the empty client name is not counted.
    QCOMPARE(summary.clients, 3); // blanks around aside, letter case not; no client is none

    // The client's loans across categories in the list's order; blanks around aside.
    const std::vector<loans::Loan> novak = loans::loansOfClient(book, u"Novák Jan", today);
    QCOMPARE(novak.size(), std::size_t(2));
    QCOMPARE(novak.at(0).category, 2); // overdue first
    QCOMPARE(novak.at(1).category, 6);

    std::vector<ClientRecord> clients(3);
    clients[0].fields = {"00001", "Svoboda", "Petr", "Praha", "602 111", ""};
    clients[1].fields = {"00002", "Novák", "Jan", "Brno", "777 123", ""};
    clients[2].fields = {"00003", "Novák", "Jan", "Ostrava", "", ""};
    // The name is matched as surname, a blank, then first name, with leading blanks ignored.
    // clients[1] and clients[2] share the name, and the pointer returned is to clients[1], the
    // first of them. The reversed order "Jan Novák" and an empty name both give nullptr.
    QCOMPARE(loans::findClient(clients, u" Novák Jan"), &clients[1]);
    QCOMPARE(loans::findClient(clients, u"Jan Novák"), nullptr);
    QCOMPARE(loans::findClient(clients, u""), nullptr);
}

// A client not in the register and nothing overdue: no request to return; empty values are
// non-breaking blanks; texts are escaped.
void tst_Loans::reminderBody()
{
    // In the expected HTML, headers 3 and 4 serve as the client table's "Klient:" and "Kontakt:"
    // captions. The item table leaves those two columns out, and a days-overdue value of 0 is
    // shown as &nbsp;. Lines end in CRLF.
    reports::ReminderTexts texts;
    texts.headers = QStringList{"Kategorie", "ID",      "Titul",      "Klient",
                                "Kontakt",   "Půjčení", "Jak dlouho", "Dní po termínu"};
    texts.heading = "Upomínka: %1";
    texts.addressCaption = "Adresa:";
    texts.dateCaption = "Ke dni:";
    texts.request = "Vraťte je.";
    texts.applicationTitle = "Mediorka 2007";
    const reports::ReminderClient client{"Tom & Jerry", "", "tom@example.cz"};
    const std::vector<reports::ReminderLine> lines = {
        {"Hry", "00012", "<Doom>", "1.8.2007", "", 0}};
    QCOMPARE(reports::reminderHtml(texts, client, lines, "6.8.2007"),
             QString("<TABLE BORDER=\"0\" CLASS=\"tabL0\" CELLPADDING=\"2\" CELLSPACING=\"0\">\r\n"
                     "<TR><TD ALIGN=\"right\" WIDTH=\"200\">Klient:</TD><TD><B>Tom &amp; "
                     "Jerry</B></TD></TR>\r\n"
                     "<TR><TD ALIGN=\"right\">Adresa:</TD><TD><B>&nbsp;</B></TD></TR>\r\n"
                     "<TR><TD ALIGN=\"right\">Kontakt:</TD><TD><B>tom@example.cz</B></TD></TR>\r\n"
                     "<TR><TD ALIGN=\"right\">Ke dni:</TD><TD><B>6.8.2007</B></TD></TR>\r\n"
                     "</TABLE><BR>\r\n"
                     "<TABLE BORDER=\"1\" CLASS=\"tabL0\" CELLPADDING=\"2\" CELLSPACING=\"0\">\r\n"
                     "<TR CLASS=\"lineL0\"><TD>Kategorie</TD><TD>ID</TD><TD>Titul</TD>"
                     "<TD>Půjčení</TD><TD>Jak dlouho</TD><TD>Dní po termínu</TD></TR>\r\n"
                     "<TR><TD>Hry</TD><TD>00012</TD><TD>&lt;Doom&gt;</TD><TD>1.8.2007</TD>"
                     "<TD>&nbsp;</TD><TD>&nbsp;</TD></TR>\r\n"
                     "</TABLE>\r\n"));
    // The exported page is titled by its heading.
    const QString page =
        reports::reminderPage(texts, client, lines, "6.8.2007", reports::Output::Export);
    // The heading's %1 is filled with the escaped client name, then the application title follows.
    QVERIFY(page.contains("<TITLE>Upomínka: Tom &amp; Jerry Mediorka 2007</TITLE>"));
}

// What a loan's date box stores of a typed text, with a loan made on 6.8.2007 (a day and month
// alone means the first such day from then on), or whether it refuses the text.
void tst_Loans::typedDate_data()
{
    using V = loandate::Verdict;
    QTest::addColumn<QString>("typed");
    QTest::addColumn<V>("verdict");
    QTest::addColumn<QString>("stored");

    // Text that reads as a full date is stored as typed, without normalizing; for example, "07.
    // 09. 2007" keeps its zeros and blanks.
    QTest::newRow("as the program writes it") << "27.8.2007" << V::Read << "27.8.2007";
    QTest::newRow("two digits, blanks after the dots")
        << "07. 09. 2007" << V::Read << "07. 09. 2007";
    QTest::newRow("ISO") << "2007-09-01" << V::Read << "2007-09-01";
    QTest::newRow("empty") << "" << V::Empty << "";
    // Blank-only text counts as empty but is stored unchanged.
    QTest::newRow("blanks only") << "  " << V::Empty << "  ";
    QTest::newRow("day and month, later this year") << "1.12." << V::Completed << "1.12.2007";
    QTest::newRow("without the last dot") << "1.12" << V::Completed << "1.12.2007";
    QTest::newRow("with a blank") << "1. 12." << V::Completed << "1.12.2007";
    QTest::newRow("the loan's own day") << "6.8." << V::Completed << "6.8.2007";
    // With the loan made on 6.8.2007, 1 March of 2007 has passed, so the year completes to 2008.
    // In the same way, 29.2. moves to 2008, the next leap year.
    QTest::newRow("day and month gone by: next year") << "1.3." << V::Completed << "1.3.2008";
    QTest::newRow("29 February: the next leap year") << "29.2." << V::Completed << "29.2.2008";
    // Refused text is kept exactly as typed, so the box can show it for correction.
    QTest::newRow("a year slip") << "1.12.226" << V::Refused << "1.12.226";
    QTest::newRow("two-digit year") << "1.12.07" << V::Refused << "1.12.07";
    QTest::newRow("no such day") << "31.2.2027" << V::Refused << "31.2.2027";
    QTest::newRow("not a leap year") << "29.2.2027" << V::Refused << "29.2.2027";
    QTest::newRow("no such day and month") << "31.4." << V::Refused << "31.4.";
    QTest::newRow("month 13") << "1.13." << V::Refused << "1.13.";
    QTest::newRow("words") << "po prázdninách" << V::Refused << "po prázdninách";
}

void tst_Loans::typedDate()
{
    QFETCH(QString, typed);
    QFETCH(loandate::Verdict, verdict);
    QFETCH(QString, stored);
    const loandate::Typed read = loandate::read(typed, today, dates);
    QCOMPARE(read.verdict, verdict);
    QCOMPARE(read.text, stored);
    // A date is set only for Read and Completed, and it must equal what the stored text reads as
    // in Czech.
    QCOMPARE(read.date.isValid(),
             verdict == loandate::Verdict::Read || verdict == loandate::Verdict::Completed);
    if (read.date.isValid())
        QCOMPARE(read.date, dateFromText(stored, czech));
}

// Completion and the register's name for a typed client: case, diacritics and blanks aside;
// the clients the text starts come before those that hold it further on.
void tst_Loans::clientMatch_data()
{
    // Completions are indexes into the client list built below; a registered value of -1 means no
    // exact match. "nov" gives 0 and 3 in list order, "JAN" finds client 0 through the first name,
    // and "TOMÁŠ" puts 2 (Tomášek, which it starts) before 1 (Křiž Tomáš, which holds it later
    // on).
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("completions");
    QTest::addColumn<int>("registered");

    QTest::newRow("nothing typed") << "" << QList<int>{} << -1;
    QTest::newRow("start of a surname") << "nov" << QList<int>{0, 3} << -1;
    QTest::newRow("without diacritics") << "kriz" << QList<int>{1} << -1;
    QTest::newRow("a first name, further on") << "JAN" << QList<int>{0} << -1;
    QTest::newRow("starts before holds") << "TOMÁŠ" << QList<int>{2, 1} << -1;
    QTest::newRow("the whole name, folded") << "křiž tomas" << QList<int>{1} << 1;
    QTest::newRow("a trailing blank") << "Novák Jan " << QList<int>{0} << 0;
    QTest::newRow("blanks between") << "  novák   jan" << QList<int>{0} << 0;
    // A missing letter matches nothing: folding covers case, diacritics and blanks, not spelling.
    QTest::newRow("a dropped letter") << "Křž Tomáš" << QList<int>{} << -1;
    QTest::newRow("two of one name: the first") << "Nováková Eva" << QList<int>{3} << 3;
}

void tst_Loans::clientMatch()
{
    QFETCH(QString, typed);
    QFETCH(QList<int>, completions);
    QFETCH(int, registered);
    // Each record's fields run ID, surname, first name and then the rest, the same layout
    // findClient reads.
    const std::vector<ClientRecord> clients = {
        {{"00001", "Novák", "Jan", "Brno", "777 123", ""}},
        {{"00002", "Křiž", "Tomáš", "", "", ""}},
        {{"00003", "Tomášek", "Petr", "", "", ""}},
        {{"00004", "Nováková", "Eva", "Praha", "602 111", ""}},
    };
    const std::vector<int> found = clientmatch::completions(clients, typed);
    QCOMPARE(QList<int>(found.begin(), found.end()), completions);
    QCOMPARE(clientmatch::registered(clients, typed), registered);
}

// The lending settings: defaults for a missing file or key and for values out of bounds; what
// is written reads back, beside the other sections.
void tst_Loans::lendingSettings_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("loanDays");
    QTest::addColumn<int>("titlesPerClient");

    // With no file, the defaults are 21 loan days and 0 titles per client. LoanDays=0 is kept, but
    // non-numeric "tři" falls back to 21 and -2 falls back to 0.
    QTest::newRow("no file") << QByteArray() << 21 << 0;
    QTest::newRow("set") << QByteArray("[Lending]\r\nLoanDays=14\r\nTitlesPerClient=5\r\n") << 14
                         << 5;
    QTest::newRow("no due date") << QByteArray("[Lending]\r\nLoanDays=0\r\n") << 0 << 0;
    QTest::newRow("not numbers") << QByteArray(
        "[Lending]\r\nLoanDays=tři\r\nTitlesPerClient=-2\r\n")
                                 << 21 << 0;
}

void tst_Loans::lendingSettings()
{
    QFETCH(QByteArray, file);
    // The temporary directory and everything in it are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vtkmedia.ini"));
    // A null QByteArray from the "no file" row means nothing is written, so read sees a missing
    // file.
    if (!file.isNull()) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
    }
    const lendingsettings::Settings read = lendingsettings::read(path);
    QTEST(read.loanDays, "loanDays");
    QTEST(read.titlesPerClient, "titlesPerClient");

    // A key in another section is written first, so the round trip can confirm that writing the
    // lending settings leaves that section intact.
    QVERIFY(ini::writeValue(path, QStringLiteral("Application"), QStringLiteral("CPath"), "x"));
    // The pair is loanDays then titlesPerClient, as the reads just below confirm.
    QVERIFY(lendingsettings::write(path, {30, 3}));
    const lendingsettings::Settings back = lendingsettings::read(path);
    QCOMPARE(back.loanDays, 30);
    QCOMPARE(back.titlesPerClient, 3);
    QCOMPARE(ini::readValue(path, QStringLiteral("Application"), QStringLiteral("CPath"), ""),
             QStringLiteral("x"));
}

// QTEST_GUILESS_MAIN runs the cases under a QCoreApplication. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(tst_Loans)
#include "tst_loans.moc"
