/*
 * Checks the report page builders by comparing each built page, character for character, with an
 * expected string put together from shared pieces: a page head, the small category's list table
 * and the full title's detail body. The list page, detail page and lending sheet all take the same
 * ReportTexts. The Output value decides whether the head carries a page title and, for details,
 * whether the heading takes one line or two. The other tests cover the helpers around those pages:
 * escaping text into HTML, code page bytes, export filters, report file names, cutting long tables
 * into pieces and the preview viewer's rectangle.
 */
#include "reports/reportpages.h"
#include "store/textcodec.h"
#include "support/fixture.h"

#include <QRegularExpression>
#include <QtTest>

using namespace reports;

namespace {

// Indexed by TitleRecord field number, as emptyFieldsInDetail does with czechHeaders[f], so the
// order here must follow the field order. The detail table takes its labels from ID through Obraz,
// and the list page takes ID through Rok plus Délka.
const QStringList czechHeaders = {
    "ID",       "Titul",       "Album",       "Nosič", "Žánr",    "Rok",
    "Jazyk",    "Titulky",     "Počet medií", "Délka", "Formát",  "Přenos. rychlost",
    "Velikost", "Výška-Šířka", "Zvuk",        "Obraz", "Půjčení", "Jak dlouho",
    "Klient",   "Kontakt",     "Popis",       "Potisk"};

ReportTexts czechTexts()
{
    // The list heading comes first, then the text that every page's heading block and exported
    // title carry after the heading; the last member is left empty.
    return {czechHeaders, "Seznam titulů", "Mediorka 2007", {}};
}

TitleRecord title(const QString &id, const QString &name,
                  const QList<QPair<int, QString>> &more = {})
{
    // The pairs in more are field numbers with their text. Fields not named stay empty, and the
    // blank cells in the expected tables rest on that.
    return titleOf(titleFields(id, name, more));
}

// A small category in display order: a full title, one without album, medium and length, one
// without an identifier and with a length typed with a colon. Lending, description and image
// are filled and must not show in the list.
std::vector<TitleRecord> smallCategory()
{
    // Given in this order, not sorted: the expected list table has Pelíšky first, so the list
    // builder must keep the order it is handed.
    return {
        title("00003", "Pelíšky",
              {{TitleRecord::Album, "Kolekce"},
               {TitleRecord::Medium, "DVD"},
               {TitleRecord::Genre, "Komedie"},
               {TitleRecord::Year, "1999"},
               {TitleRecord::Time, "95"},
               {TitleRecord::Client, "Jan Novák"},
               {TitleRecord::Desc, "Vánoce 1967"}}),
        title("00001", "Amélie",
              {{TitleRecord::Genre, "Romantický"},
               {TitleRecord::Year, "2001"},
               {TitleRecord::Image, "/covers/amelie.jpg"}}),
        title("", "Čtvrtý", {{TitleRecord::Medium, "VHS"}, {TitleRecord::Time, "1:35"}}),
    };
}

// Printed pages pass an empty title. Exported ones pass the list heading with the second text, or
// the detail heading in brackets with it, as completePages_data shows. Every line ends in CRLF,
// and the heading block follows straight after BODY.
QString head(const QString &pageTitle)
{
    return "<HTML>\r\n"
           "<HEAD>\r\n"
           "<TITLE>"
           + pageTitle
           + "</TITLE>\r\n"
             "<META NAME=\"Generator-WebSite\" CONTENT=\"https://mediorka.example/\">\r\n"
             "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1250\">\r\n"
             "<META HTTP-EQUIV=\"Content-Language\" CONTENT=\"cs\">\r\n"
             "<LINK HREF=\"styles_tab.css\" REL=\"stylesheet\" TYPE=\"text/css\">\r\n"
             "</HEAD><BODY>\r\n";
}

// Only seven columns are shown. An empty field gives &nbsp;, except an empty ID, which gives an
// empty cell. Any non-empty length gets " min." appended as typed, so "1:35" becomes "1:35 min.".
// cutLongTables splits this string at CRLF, so rows[0] is the TABLE tag, rows[1] the header row
// and rows[2] to rows[4] the three titles.
const QString smallListTable =
    "<TABLE BORDER=\"1\" CLASS=\"tabL0\" CELLPADDING=\"2\" CELLSPACING=\"0\">\r\n"
    "<TR "
    "CLASS=\"lineL0\"><TD>ID</TD><TD>Titul</TD><TD>Album</TD><TD>Nosič</TD><TD>Žánr</TD><TD>Rok</"
    "TD><TD>Délka</TD></TR>\r\n"
    "<TR><TD>00003</TD><TD>Pelíšky</TD><TD>Kolekce</TD><TD>DVD</TD><TD>Komedie</TD><TD>1999</"
    "TD><TD>95 min.</TD></TR>\r\n"
    "<TR><TD>00001</TD><TD>Amélie</TD><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>Romantický</TD><TD>2001</"
    "TD><TD>&nbsp;</TD></TR>\r\n"
    "<TR><TD></TD><TD>Čtvrtý</TD><TD>&nbsp;</TD><TD>VHS</TD><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>1:35 "
    "min.</TD></TR>\r\n"
    "</TABLE>\r\n";

// Pelíšky in full: every field of the detail table, a two-line description, a cover.
TitleRecord fullTitle()
{
    return title("00003", "Pelíšky",
                 {{TitleRecord::Album, "Kolekce"},
                  {TitleRecord::Medium, "DVD"},
                  {TitleRecord::Genre, "Komedie"},
                  {TitleRecord::Year, "1999"},
                  {TitleRecord::Language, "čeština"},
                  {TitleRecord::SubTitle, "angličtina"},
                  {TitleRecord::Count, "1"},
                  {TitleRecord::Time, "115"},
                  {TitleRecord::Format, "PAL"},
                  {TitleRecord::BitRate, "192"},
                  {TitleRecord::Size, "4,7 GB"},
                  {TitleRecord::HeWi, "576x720"},
                  {TitleRecord::Sound, "Dolby"},
                  {TitleRecord::Picture, "16:9"},
                  {TitleRecord::Pujceni, "1.2.2007"},
                  {TitleRecord::Client, "Jan Novák"},
                  {TitleRecord::Desc, "Vánoce 1967\r\nv Praze."},
                  {TitleRecord::Image, "C:\\Obrázky\\pelisky.jpg"}});
}

// Only the first row sets WIDTH. The description keeps its CRLF inside the paragraph, and the
// image path goes into SRC unchanged, backslashes included.
const QString fullDetailBody =
    "<TABLE BORDER=\"0\" CLASS=\"tabL0\" CELLPADDING=\"2\" CELLSPACING=\"0\">\r\n"
    "<TR><TD ALIGN=\"right\" WIDTH=\"200\">ID:</TD><TD><B>00003</B></TD></TR>\r\n"
    "<TR><TD ALIGN=\"right\">Titul:</TD><TD><B>Pelíšky</B></TD></TR>\r\n"
    "<TR><TD ALIGN=\"right\">Album:</TD><TD><B>Kolekce</B></TD></TR>\r\n"
    "<TR><TD ALIGN=\"right\">Nosič:</TD><TD><B>DVD</B></TD></TR>\r\n"
    "<TR><TD ALIGN=\"right\">Žánr:</TD><TD><B>Komedie</B></TD></TR>\r\n"
    "<TR><TD ALIGN=\"right\">Rok:</TD><TD><B>1999</B></TD></TR>\r\n"
    "<TR><TD ALIGN=\"right\">Jazyk:</TD><TD><B>čeština</B></TD></TR>\r\n"
    "<TR><TD ALIGN=\"right\">Titulky:</TD><TD><B>angličtina</B></TD></TR>\r\n"
    "<TR><TD ALIGN=\"right\">Počet medií:</TD><TD><B>1</B></TD></TR>\r\n"
    "<TR><TD ALIGN=\"right\">Délka:</TD><TD><B>115 min.</B></TD></TR>\r\n"
    "<TR><TD ALIGN=\"right\">Formát:</TD><TD><B>PAL</B></TD></TR>\r\n"
    "<TR><TD ALIGN=\"right\">Přenos. rychlost:</TD><TD><B>192</B></TD></TR>\r\n"
    "<TR><TD ALIGN=\"right\">Velikost:</TD><TD><B>4,7 GB</B></TD></TR>\r\n"
    "<TR><TD ALIGN=\"right\">Výška-Šířka:</TD><TD><B>576x720</B></TD></TR>\r\n"
    "<TR><TD ALIGN=\"right\">Zvuk:</TD><TD><B>Dolby</B></TD></TR>\r\n"
    "<TR><TD ALIGN=\"right\">Obraz:</TD><TD><B>16:9</B></TD></TR>\r\n"
    "</TABLE><BR>\r\n"
    "<DIV><B><I>Popis:</I></B></DIV><P ALIGN=\"justify\">Vánoce 1967\r\nv Praze.</P>\r\n"
    "<BR><DIV ALIGN=\"center\"><IMG WIDTH=\"100%\" SRC=\"C:\\Obrázky\\pelisky.jpg\"></DIV>\r\n";

} // namespace

class tst_ReportPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void completePages_data();
    void completePages();
    void emptyFieldsInDetail();
    void emptyCategoryList();
    void lendingSheet();
    void detailHeading_data();
    void detailHeading();
    void escapesTitleAndMessageText();
    void pageBytesAreWindows1250();
    void appendHtmlText_data();
    void appendHtmlText();
    void exportFilters();
    void reportFileName_data();
    void reportFileName();
    void cutLongTables();
    void previewViewer_data();
    void previewViewer();
};

// Each row pairs a page built by the code with the page expected for it.
void tst_ReportPages::completePages_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("expected");

    const ReportTexts texts = czechTexts();
    // %1 takes the heading. List pages and exported details use oneLine; printed details use
    // twoLines, which puts a BR between the heading and the second text.
    const QString oneLine =
        "<DIV CLASS=\"divL0\"><B>%1</B> &nbsp; &nbsp; &nbsp; <BIG><B>Mediorka 2007</B></BIG> "
        "<SMALL>mediorka.example</SMALL></DIV>\r\n";
    const QString twoLines = "<DIV CLASS=\"divL0\"><B>%1</B><BR><BIG><B>Mediorka 2007</B></BIG> "
                             "<SMALL>mediorka.example</SMALL></DIV>\r\n";

    // A printed list gets an empty TITLE; the exported one gets the list heading followed by the
    // second text.
    QTest::newRow("brief list printed")
        << listPage(texts, smallCategory(), Output::Print)
        << head("") + oneLine.arg("Seznam titulů") + smallListTable + "</BODY></HTML>";
    QTest::newRow("brief list exported")
        << listPage(texts, smallCategory(), Output::Export)
        << head("Seznam titulů Mediorka 2007") + oneLine.arg("Seznam titulů") + smallListTable
               + "</BODY></HTML>";
    // The detail heading is title and album joined by a slash. When exported, it goes into TITLE
    // inside square brackets.
    QTest::newRow("detail printed")
        << detailPage(texts, fullTitle(), Output::Print)
        << head("") + twoLines.arg("Pelíšky/Kolekce") + fullDetailBody + "</BODY></HTML>";
    QTest::newRow("detail exported")
        << detailPage(texts, fullTitle(), Output::Export)
        << head("[Pelíšky/Kolekce] Mediorka 2007") + oneLine.arg("Pelíšky/Kolekce") + fullDetailBody
               + "</BODY></HTML>";
}

void tst_ReportPages::completePages()
{
    QFETCH(QString, page);
    QFETCH(QString, expected);
    QCOMPARE(page, expected);
}

void tst_ReportPages::emptyFieldsInDetail()
{
    // No identifier, no album: the identifier stays empty, every other row gets a blank, the
    // length gets no unit, description and image stay empty.
    const QString page = detailPage(czechTexts(), title("", "Samotář"), Output::Print);
    QString rows;
    // Builds the expected rows from Title to Picture by field number, so the labels come out in
    // czechHeaders order. Only the title has text; every other row gets &nbsp;, unlike the ID row
    // above, whose cell stays empty.
    for (int f = TitleRecord::Title; f <= TitleRecord::Picture; ++f) {
        rows += "<TR><TD ALIGN=\"right\">" + czechHeaders[f] + ":</TD><TD><B>"
                + (f == TitleRecord::Title ? QString("Samotář") : QString("&nbsp;"))
                + "</B></TD></TR>\r\n";
    }
    const QString expected =
        head("")
        + "<DIV CLASS=\"divL0\"><B>Samotář</B><BR><BIG><B>Mediorka 2007</B></BIG> "
          "<SMALL>mediorka.example</SMALL></DIV>\r\n"
          "<TABLE BORDER=\"0\" CLASS=\"tabL0\" CELLPADDING=\"2\" CELLSPACING=\"0\">\r\n"
          "<TR><TD ALIGN=\"right\" WIDTH=\"200\">ID:</TD><TD><B></B></TD></TR>\r\n"
        + rows
        + "</TABLE><BR>\r\n"
          "<DIV><B><I>Popis:</I></B></DIV><P ALIGN=\"justify\"></P>\r\n"
          "<BR><DIV ALIGN=\"center\"><IMG WIDTH=\"100%\" SRC=\"\"></DIV>\r\n"
          "</BODY></HTML>";
    QCOMPARE(page, expected);
    // An empty length must get no unit, unlike the "95" that becomes "95 min." in the list table.
    QVERIFY(!page.contains(" min."));
}

void tst_ReportPages::emptyCategoryList()
{
    // An empty vector still gives a whole page with head and heading.
    const QString page = listPage(czechTexts(), {}, Output::Print);
    // The table keeps its header row and closes with no title rows.
    QVERIFY(
        page.endsWith("<TABLE BORDER=\"1\" CLASS=\"tabL0\" CELLPADDING=\"2\" CELLSPACING=\"0\">\r\n"
                      "<TR "
                      "CLASS=\"lineL0\"><TD>ID</TD><TD>Titul</TD><TD>Album</TD><TD>Nosič</"
                      "TD><TD>Žánr</TD><TD>Rok</TD><TD>Délka</TD></TR>\r\n"
                      "</TABLE>\r\n</BODY></HTML>"));
}

void tst_ReportPages::lendingSheet()
{
    // Heading is the title alone, album or not; lending fields change nothing.
    const TitleRecord lent = title("7", "Pelíšky",
                                   {{TitleRecord::Album, "Kolekce"},
                                    {TitleRecord::Pujceni, "1.1.2007"},
                                    {TitleRecord::Client, "Jan"}});
    // Both calls must give identical pages: the second title has no album and no lending fields,
    // so neither changes the sheet.
    const QString page = lendingSheetPage(czechTexts(), lent);
    QCOMPARE(page, lendingSheetPage(czechTexts(), title("8", "Pelíšky")));

    const QString headerRow = "<TR CLASS=\"lineL0\"><TD WIDTH=\"80\">Půjčení</TD><TD>Klient</TD>"
                              "<TD WIDTH=\"80\">Půjčení</TD><TD>Klient</TD></TR>\r\n";
    const QString emptyRow =
        "<TR><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD></TR>\r\n";
    // The heading puts " &nbsp; " after the BR. The table holds a header row, 42 empty rows, two
    // header rows back to back, 44 empty rows and a closing header row.
    const QString expected =
        head("")
        + "<DIV CLASS=\"divL0\"><B>Pelíšky</B><BR> &nbsp; <BIG><B>Mediorka 2007</B></BIG> "
          "<SMALL>mediorka.example</SMALL></DIV>\r\n"
          "<TABLE BORDER=\"0\" CLASS=\"tabL0\" CELLPADDING=\"2\" CELLSPACING=\"0\">\r\n"
        + headerRow + emptyRow.repeated(42) + headerRow + headerRow + emptyRow.repeated(44)
        + headerRow + "</TABLE>\r\n</BODY></HTML>";
    QCOMPARE(page, expected);
    // Four header rows plus 42 + 44 empty rows give 90.
    QCOMPARE(page.count("<TR"), 90);
}

// Title and album are joined by "/". An empty album drops the slash, and an album of blanks is
// kept untrimmed.
void tst_ReportPages::detailHeading_data()
{
    QTest::addColumn<QString>("album");
    QTest::addColumn<QString>("heading");
    QTest::newRow("with album") << "Kolekce"
                                << "Pelíšky/Kolekce";
    QTest::newRow("without album") << ""
                                   << "Pelíšky";
    QTest::newRow("album with blanks") << " 2 "
                                       << "Pelíšky/ 2 ";
}

void tst_ReportPages::detailHeading()
{
    QFETCH(QString, album);
    QFETCH(QString, heading);
    QCOMPARE(reports::detailHeading(title("1", "Pelíšky", {{TitleRecord::Album, album}})), heading);
}

void tst_ReportPages::escapesTitleAndMessageText()
{
    // Markup typed into a title, a translated header and message: text on the page, never tags.
    ReportTexts texts = czechTexts();
    texts.headers[TitleRecord::Title] = "Titul <i>";
    texts.listHeading = "Seznam \"A&B\"";
    // The four specials &, <, > and " become entities in values, headers and headings alike. In
    // SRC the escaped quote keeps the whole image path inside the attribute value.
    const TitleRecord evil = title("<b>1</b>", "<script>alert(\"x\")</script>",
                                   {{TitleRecord::Album, "Tom & Jerry"},
                                    {TitleRecord::Desc, "a<b"},
                                    {TitleRecord::Image, "x.png\" onerror=\"alert(1)"}});

    const QString list = listPage(texts, {evil}, Output::Export);
    QVERIFY(list.contains("<TITLE>Seznam &quot;A&amp;B&quot; Mediorka 2007</TITLE>\r\n"));
    QVERIFY(list.contains("<DIV CLASS=\"divL0\"><B>Seznam &quot;A&amp;B&quot;</B>"));
    QVERIFY(list.contains("<TD>ID</TD><TD>Titul &lt;i&gt;</TD>"));
    QVERIFY(list.contains("<TR><TD>&lt;b&gt;1&lt;/b&gt;</TD>"
                          "<TD>&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;</TD>"
                          "<TD>Tom &amp; Jerry</TD>"));

    const QString detail = detailPage(texts, evil, Output::Export);
    QVERIFY(
        detail.contains("<TITLE>[&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;/Tom &amp; Jerry]"
                        " Mediorka 2007</TITLE>"));
    QVERIFY(detail.contains("<P ALIGN=\"justify\">a&lt;b</P>"));
    QVERIFY(detail.contains("SRC=\"x.png&quot; onerror=&quot;alert(1)\"></DIV>"));
    // Every builder is checked, the lending sheet included.
    for (const QString &page : {list, detail, lendingSheetPage(texts, evil)}) {
        QVERIFY(!page.contains("<script", Qt::CaseInsensitive));
        QVERIFY(!page.contains("<b>"));
        QVERIFY(!page.contains("onerror=\""));
    }
}

void tst_ReportPages::pageBytesAreWindows1250()
{
    // Czech letters go to the file as single bytes; characters the code page lacks survive as
    // character references instead of turning into question marks.
    const QString page = listPage(
        czechTexts(), {title("1", "Žluťoučký kůň"), title("2", "日本 😀 ∑")}, Output::Print);
    // The references are already in the page string, put there when the text was appended. So
    // encoding needs no replacement characters, and decoding must give the page back unchanged.
    const QByteArray bytes = textcodec::encode(page);
    QVERIFY(bytes.contains("<B>Seznam titul\xf9</B>"));
    QVERIFY(bytes.contains("<TD>\x8elu\x9dou\xe8k\xfd k\xf9\xf2</TD>"));
    // The emoji becomes one reference for its whole code point, 128512, not one per UTF-16 unit.
    QVERIFY(bytes.contains("<TD>&#26085;&#26412; &#128512; &#8721;</TD>"));
    QVERIFY(!bytes.contains('?'));
    QCOMPARE(textcodec::decode(bytes), page);
}

void tst_ReportPages::appendHtmlText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");
    // Only &, <, > and " are escaped; the apostrophe stays. Characters the code page holds, such
    // as the euro sign and typographic quotes, stay as they are. Those it lacks become decimal
    // references, and a lone surrogate becomes the replacement character's reference, 65533.
    QTest::newRow("plain Czech") << "Přenos. rychlost 1:35"
                                 << "Přenos. rychlost 1:35";
    QTest::newRow("four specials") << "a&b <c> \"d\" 'e'"
                                   << "a&amp;b &lt;c&gt; &quot;d&quot; 'e'";
    QTest::newRow("entity stays text") << "&nbsp;"
                                       << "&amp;nbsp;";
    QTest::newRow("euro and dashes in code page") << "€ – „“"
                                                  << "€ – „“";
    QTest::newRow("outside code page") << "ñ日"
                                       << "&#241;&#26085;";
    QTest::newRow("astral") << "😀x"
                            << "&#128512;x";
    QTest::newRow("lone surrogate") << QString(QChar(0xd800)) + "x"
                                    << "&#65533;x";
    QTest::newRow("line breaks kept") << "a\r\nb"
                                      << "a\r\nb";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_ReportPages::appendHtmlText()
{
    QFETCH(QString, text);
    QFETCH(QString, html);
    // The text goes after what the page already holds.
    QString page = QStringLiteral("<P>");
    reports::appendHtmlText(page, text);
    QCOMPARE(page, QStringLiteral("<P>") + html);
}

void tst_ReportPages::exportFilters()
{
    // The first filter is the given all-files label followed by " (*)"; every later one must match
    // the pattern below.
    const QStringList filters = reports::exportFilters("Všechny soubory");
    QCOMPARE(filters.first(), QString("Všechny soubory (*)"));
    QVERIFY(filters.contains("HTML (*.htm *.html)"));
    // Each pattern once, in a filter that names it once.
    QStringList patterns;
    // A name of letters, digits and blanks, then one or more "*.ext" patterns in brackets,
    // separated by blanks; group 1 captures the patterns.
    static const QRegularExpression filter(
        R"(^[A-Za-z0-9 ]+ \((\*\.[a-z0-9]+(?: \*\.[a-z0-9]+)*)\)$)");
    for (const QString &text : filters.mid(1)) {
        const QRegularExpressionMatch match = filter.match(text);
        QVERIFY2(match.hasMatch(), qPrintable(text));
        patterns << match.captured(1).split(' ');
    }
    // Sorted and compared whole, so a pattern listed in two filters would appear twice and fail
    // the comparison.
    patterns.sort();
    QCOMPARE(patterns, QStringList({"*.asp", "*.cgi", "*.dhtml", "*.htm", "*.html", "*.php",
                                    "*.php3", "*.phtml", "*.pl", "*.shtml", "*.xhtml"}));
    QCOMPARE(reports::exportFilters("All files").first(), QString("All files (*)"));
}

void tst_ReportPages::reportFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");

    QTest::newRow("a heading as it is") << "Seznam titulů"
                                        << "Seznam titulů.pdf";
    QTest::newRow("title/album") << "Krakatit/Karel Čapek"
                                 << "Krakatit-Karel Čapek.pdf";
    QTest::newRow("what Windows refuses") << R"(A\B: "C" <D> | E? *)"
                                          << "A-B- -C- -D- - E- -.pdf";
    QTest::newRow("line ends, tab and DEL")
        << QString("Řádek\r\nDruhý\tx\x7f") << "Řádek--Druhý-x-.pdf";
    QTest::newRow("blanks at the ends") << "  Upomínka – Novák Jan  "
                                        << "Upomínka – Novák Jan.pdf";
    QTest::newRow("empty") << ""
                           << "Mediorka 2007.pdf";
    QTest::newRow("blanks only") << "   "
                                 << "Mediorka 2007.pdf";
    QTest::newRow("dots only would be a folder") << ".."
                                                 << "Mediorka 2007.pdf";
    // The cut is at 120 UTF-16 units. 119 a's plus the two-unit emoji make 121, so the emoji,
    // which would be split, is dropped along with what follows it.
    QTest::newRow("long: cut") << QString(300, u'ž') << QString(120, u'ž') + ".pdf";
    // An emoji across the cut goes whole.
    QTest::newRow("long: no half character")
        << QString(119, u'a') + QString::fromUtf8("😀b") << QString(119, u'a') + ".pdf";
}

void tst_ReportPages::reportFileName()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    QCOMPARE(reports::reportFileName(name, "Mediorka 2007", QLatin1String(".pdf")), file);
}

void tst_ReportPages::cutLongTables()
{
    // Pages without a long table stay whole.
    for (const QString &page : {detailPage(czechTexts(), fullTitle(), Output::Print),
                                lendingSheetPage(czechTexts(), fullTitle())}) {
        // Each table here has fewer than 100 rows (the lending sheet has 90), so first is the page
        // itself and more stays empty.
        const PagePieces whole = reports::cutLongTables(page, 100);
        QCOMPARE(whole.first, page);
        QVERIFY(whole.more.isEmpty());
    }

    // The small category's list (a header row and three rows) cut after every two rows.
    const QString page = listPage(czechTexts(), smallCategory(), Output::Print);
    // With two title rows a piece, first holds the head, the heading, the table tag, the header
    // row and the first two titles, closed by "</TABLE></BODY></HTML>" with no CRLF. The one
    // further piece has a head without a heading block, then the table tag and header row again,
    // then the third title.
    const PagePieces pieces = reports::cutLongTables(page, 2);
    const QStringList rows = smallListTable.split("\r\n");
    const QString title =
        "<DIV CLASS=\"divL0\"><B>Seznam titulů</B> &nbsp; &nbsp; &nbsp; <BIG><B>Mediorka "
        "2007</B></BIG> <SMALL>mediorka.example</SMALL></DIV>\r\n";
    QCOMPARE(pieces.first, head("") + title + rows[0] + "\r\n" + rows[1] + "\r\n" + rows[2] + "\r\n"
                               + "</TABLE></BODY></HTML>");
    QCOMPARE(pieces.more, QStringList({head("") + rows[0] + "\r\n" + rows[3] + "\r\n" + rows[4]
                                       + "\r\n" + "</TABLE>\r\n</BODY></HTML>"}));
    // Shares from the longest text of each column, entities and tags counted as a reader sees
    // them: ID 5 ("00003"), Titul 7, Album 7, Nosič 5, Žánr 10, Rok 4, Délka 9 ("1:35 min."),
    // each with 2 for the cell's edges.
    const QList<int> longest{5, 7, 7, 5, 10, 4, 9};
    QCOMPARE(pieces.columnShares.size(), 7);
    for (int c = 0; c < 7; ++c)
        QCOMPARE(pieces.columnShares[c], 100.0 * (longest[c] + 2) / (47 + 14));
    // Three rows a piece: the page is cut nowhere.
    QCOMPARE(reports::cutLongTables(page, 4).first, page);
    QCOMPARE(reports::cutLongTables(page, 3).more.size(), 1);
}

// Each row gives the inner size, whether the window is minimised, whether a viewer rectangle is
// placed, and that rectangle. The viewer sits below a tool bar 360 high and takes the full width,
// so a height of 6165 gives 6165 − 360 = 5805. A height of exactly 360 gives zero height and is
// still placed, 345 places nothing, and minimised places nothing at any size.
void tst_ReportPages::previewViewer_data()
{
    QTest::addColumn<QSize>("inner");
    QTest::addColumn<bool>("minimised");
    QTest::addColumn<bool>("placed");
    QTest::addColumn<QRect>("viewer");
    QTest::newRow("first show") << QSize(9360, 6165) << false << true << QRect(0, 360, 9360, 5805);
    QTest::newRow("just the tool bar")
        << QSize(3000, 360) << false << true << QRect(0, 360, 3000, 0);
    QTest::newRow("below the tool bar") << QSize(3000, 345) << false << false << QRect();
    QTest::newRow("minimised") << QSize(9360, 6165) << true << false << QRect();
}

void tst_ReportPages::previewViewer()
{
    QFETCH(QSize, inner);
    QFETCH(bool, minimised);
    QFETCH(bool, placed);
    QFETCH(QRect, viewer);
    // Pre-filled so the test can see that a call which places nothing leaves the rectangle
    // untouched.
    QRect rect(1, 2, 3, 4);
    QCOMPARE(previewViewerRect(inner.width(), inner.height(), minimised, &rect), placed);
    QCOMPARE(rect, placed ? viewer : QRect(1, 2, 3, 4));
}

// Runs under a QCoreApplication; no GUI application is created.
QTEST_GUILESS_MAIN(tst_ReportPages)
#include "tst_reportpages.moc"
