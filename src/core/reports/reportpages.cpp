/*
 * Builds the HTML text of the report pages. Plain text goes through appendHtmlText so that it
 * survives the 8-bit page, and the list, detail and lending-sheet bodies are laid out from the
 * titlefields field table. reportPage wraps a body in the head, the letterhead and the title line,
 * and the three page functions choose the page title and separator by Output. cutLongTables works
 * on a finished page: it splits it at CR LF, takes the head to end at the line starting with
 * </HEAD><BODY>, and reads each table row as one line. The other helpers give a report's file
 * name, the export chooser's filters and the preview viewer's rectangle.
 */
#include "reports/reportpages.h"

#include "buildinfo.h"
#include "store/textcodec.h"
#include "store/titlefields.h"

#include <QUrl>

#include <algorithm>
#include <array>

namespace reports {

namespace {

// Every line the pages write ends with this. cutLongTables splits a page on it, so a body whose
// lines end otherwise is read as one line and is not cut.
const QLatin1String crlf(textcodec::lineEnd);

bool plain(char16_t c)
{
    // A character goes in as it is only when it is none of the four that HTML reserves and the
    // codec can hold it; appendHtmlText escapes every other one.
    return c != u'&' && c != u'<' && c != u'>' && c != u'"' && textcodec::canEncode(c);
}

QString header(const QStringList &headers, int column)
{
    // QStringList::value gives an empty string for a column past the end, so a short header list
    // leaves a blank caption instead of failing.
    return headers.value(column);
}

// A cell's text, or a non-breaking blank for an empty field.
void appendCell(QString &out, QStringView text, QStringView suffix = {})
{
    // The suffix is left out as well, so an empty number field shows no lone unit.
    if (text.isEmpty()) {
        out += QLatin1String("&nbsp;");
        return;
    }
    appendHtmlText(out, text);
    out += suffix;
}

// What follows a field's value on a page: its unit, where the pages show one (" min.").
QString unitSuffix(int field)
{
    // Only number fields have a NumberBox. A field without one, or whose unit the reports do not
    // show, gets no suffix.
    const titlefields::NumberBox *number = titlefields::field(field).number;
    if (!number || !number->unitInReports)
        return QString();
    // The unit is stored as UTF-8 bytes and is set off from the value by one blank, so 90 with the
    // unit "min." reads "90 min.".
    return u' ' + QString::fromUtf8(number->unit.text);
}

// The fields in the order of the table with the given part of the detail page.
std::vector<int> detailFields(titlefields::DetailPart part)
{
    std::vector<int> fields;
    // The fields keep the order of titlefields::all(), so the rows of a part follow the field
    // table.
    for (const titlefields::Field &f : titlefields::all()) {
        if (f.reports.detail == part)
            fields.push_back(f.field);
    }
    return fields;
}

// The characters a reader sees in a piece of HTML: tags left out, an entity counted as one.
int visibleLength(QStringView html)
{
    // Example: for "<B>a&amp;b</B>" the tags are skipped, a is counted, & counts once for its
    // whole entity, "amp;" is skipped up to the semicolon, and b is counted, which gives 3.
    int length = 0;
    bool inTag = false;
    bool inEntity = false;
    for (const QChar c : html) {
        if (inTag) {
            inTag = c != u'>';
        } else if (c == u'<') {
            inTag = true;
        } else if (inEntity) {
            inEntity = c != u';';
        } else {
            // The & itself is the one character counted for the entity.
            inEntity = c == u'&';
            ++length;
        }
    }
    return length;
}

// Widens the longest texts of the columns with the cells of one table row.
void measureRow(QStringView row, QList<int> &longest)
{
    // The cells are the stretches that end at each </TD>, matched in any letter case. Example:
    // "<TR><TD>ab</TD><TD>c</TD></TR>" gives lengths 2 and 1, and the closing </TR> after the last
    // cell is not measured.
    int column = 0;
    qsizetype from = 0;
    const QLatin1String cellEnd("</TD>");
    for (qsizetype end = row.indexOf(cellEnd, 0, Qt::CaseInsensitive); end >= 0;
         end = row.indexOf(cellEnd, from, Qt::CaseInsensitive)) {
        QStringView cell = row.mid(from, end - from);
        // Anything before the cell's <TD, such as the row's own <TR>, is dropped, and the tag's
        // attributes are skipped by visibleLength.
        const qsizetype open = cell.indexOf(QLatin1String("<TD"), 0, Qt::CaseInsensitive);
        if (open >= 0)
            cell = cell.mid(open);
        // longest grows by one column each time a row has more cells than any row before it; a new
        // column starts at 0 before the max.
        if (column >= longest.size())
            longest.append(0);
        longest[column] = std::max(longest[column], visibleLength(cell));
        ++column;
        from = end + cellEnd.size();
    }
}

} // namespace

QString homepageUrl()
{
    return QStringLiteral(MEDIORKA_HOMEPAGE);
}

QString homepageHost()
{
    // QUrl gives an empty host for a text it cannot read as a URL with a host.
    return QUrl(homepageUrl()).host();
}

void appendHtmlText(QString &out, QStringView text)
{
    const qsizetype n = text.size();
    qsizetype run = 0; // start of the run of characters that go in as they are
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (plain(c))
            continue;
        // The plain run up to this character is copied first, and the next run starts after it.
        out += text.mid(run, i - run);
        run = i + 1;
        // The four reserved characters become named entities; continue goes on to the next
        // character of the text.
        switch (c) {
        case u'&':
            out += QLatin1String("&amp;");
            continue;
        case u'<':
            out += QLatin1String("&lt;");
            continue;
        case u'>':
            out += QLatin1String("&gt;");
            continue;
        case u'"':
            out += QLatin1String("&quot;");
            continue;
        default:
            break;
        }
        // Any other character becomes a decimal reference to its code point. A surrogate pair is
        // joined into one code point and both of its units are skipped, so 0xD83D 0xDE00 gives
        // "&#128512;".
        char32_t code = c;
        if (QChar::isHighSurrogate(c) && i + 1 < n
            && QChar::isLowSurrogate(text[i + 1].unicode())) {
            code = QChar::surrogateToUcs4(c, text[i + 1].unicode());
            ++i;
            run = i + 1;
        } else if (QChar::isSurrogate(c)) {
            code = QChar::ReplacementCharacter;
        }
        out += QLatin1String("&#") + QString::number(quint32(code)) + u';';
    }
    // The plain tail after the last escaped character, or the whole text when nothing was escaped.
    out += text.mid(run);
}

QString letterheadHtml(const Letterhead &letterhead, bool newPage)
{
    // Without a letterhead a page starts directly with its title line, and no rule is drawn.
    if (letterhead.isEmpty())
        return QString();
    QString block = newPage ? QLatin1String("<DIV CLASS=\"divLetterhead\" "
                                            "STYLE=\"page-break-before: always\">")
                            : QLatin1String("<DIV CLASS=\"divLetterhead\">");
    block += QLatin1String("<BIG><B>");
    appendHtmlText(block, letterhead.name);
    block += QLatin1String("</B></BIG>");
    // The address and the opening hours each follow a <BR>. Empty ones are skipped, so they leave
    // no blank lines under the name.
    for (const QString *line : {&letterhead.address, &letterhead.hours}) {
        if (line->isEmpty())
            continue;
        block += QLatin1String("<BR>");
        appendHtmlText(block, *line);
    }
    block += QLatin1String("</DIV><HR>") + crlf;
    return block;
}

QString reportPage(const QString &pageTitle, const QString &heading, QLatin1String separator,
                   const QString &body, const QString &applicationTitle,
                   const Letterhead &letterhead)
{
    // Only an estimate to spare reallocations; a longer page simply grows the string.
    constexpr qsizetype frameLength = 600; // about the head and the title line
    QString page;
    page.reserve(body.size() + frameLength);
    page += QLatin1String("<HTML>") + crlf;
    page += QLatin1String("<HEAD>") + crlf;
    // A printed page passes an empty page title and so gets an empty TITLE element.
    page += QLatin1String("<TITLE>");
    appendHtmlText(page, pageTitle);
    page += QLatin1String("</TITLE>") + crlf;
    page += QLatin1String("<META NAME=\"Generator-WebSite\" CONTENT=\"");
    appendHtmlText(page, homepageUrl());
    page += QLatin1String("\">") + crlf;
    // The declared charset has to match the 8-bit encoding that appendHtmlText escapes for.
    page += QLatin1String(
                "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1250\">")
            + crlf;
    page += QLatin1String("<META HTTP-EQUIV=\"Content-Language\" CONTENT=\"cs\">") + crlf;
    // The stylesheet is named relative to the page, so it is found only beside the place where the
    // page is written or loaded.
    page +=
        QLatin1String("<LINK HREF=\"styles_tab.css\" REL=\"stylesheet\" TYPE=\"text/css\">") + crlf;
    page += QLatin1String("</HEAD><BODY>") + crlf;
    page += letterheadHtml(letterhead, false);
    // The heading is bold. The separator closes it and opens the big bold application title, which
    // the </B></BIG> after it closes.
    page += QLatin1String("<DIV CLASS=\"divL0\"><B>");
    appendHtmlText(page, heading);
    page += separator;
    appendHtmlText(page, applicationTitle);
    page += QLatin1String("</B></BIG> <SMALL>");
    appendHtmlText(page, homepageHost());
    page += QLatin1String("</SMALL></DIV>") + crlf;
    page += body;
    page += QLatin1String("</BODY></HTML>");
    return page;
}

QString listHtml(const QStringList &headers, const std::vector<TitleRecord> &titles)
{
    std::vector<int> columns;
    std::vector<QString> suffixes;
    // The list's columns are the fields marked inList, in field-table order, and each one's unit
    // suffix is worked out once for all rows.
    for (const titlefields::Field &f : titlefields::all()) {
        if (f.reports.inList) {
            columns.push_back(f.field);
            suffixes.push_back(unitSuffix(f.field));
        }
    }
    const QLatin1String between("</TD><TD>");

    QString body;
    constexpr qsizetype rowLength = 120;   // about a title's row
    constexpr qsizetype tableLength = 300; // about the table's start, header row and end
    body.reserve(qsizetype(titles.size()) * rowLength + tableLength);
    body +=
        QLatin1String("<TABLE BORDER=\"1\" CLASS=\"tabL0\" CELLPADDING=\"2\" CELLSPACING=\"0\">")
        + crlf;
    body += QLatin1String("<TR CLASS=\"lineL0\"><TD>");
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0)
            body += between;
        appendHtmlText(body, header(headers, columns[i]));
    }
    body += QLatin1String("</TD></TR>") + crlf;

    for (const TitleRecord &title : titles) {
        body += QLatin1String("<TR><TD>");
        // columns[0] is read for every title, so the field table has to mark at least one field
        // for the list. This column skips appendCell and so gets neither &nbsp; nor a unit.
        appendHtmlText(body, title.field(columns[0])); // the ID, never blank
        for (std::size_t i = 1; i < columns.size(); ++i) {
            body += between;
            appendCell(body, title.field(columns[i]), suffixes[i]);
        }
        body += QLatin1String("</TD></TR>") + crlf;
    }
    body += QLatin1String("</TABLE>") + crlf;
    return body;
}

QString detailHeading(const TitleRecord &title)
{
    // Example: the title "A" with the album "B" gives "A/B"; with an empty album it gives "A".
    QString heading = title.fieldText(TitleRecord::Title);
    if (!title.field(TitleRecord::Album).isEmpty())
        heading += u'/' + title.field(TitleRecord::Album);
    return heading;
}

QString detailHtml(const QStringList &headers, const TitleRecord &title)
{
    // The body has three parts in order: a table of caption and bold value rows, then each
    // paragraph field as an italic caption over justified text, then each picture field as a
    // centred image.
    QString body;
    body +=
        QLatin1String("<TABLE BORDER=\"0\" CLASS=\"tabL0\" CELLPADDING=\"2\" CELLSPACING=\"0\">")
        + crlf;
    // The first row (the ID) sets the width of the captions and is never blank.
    bool first = true;
    for (int field : detailFields(titlefields::DetailPart::Row)) {
        // Only the first row carries the width, which fixes the caption column for the whole
        // table.
        body += first ? QLatin1String("<TR><TD ALIGN=\"right\" WIDTH=\"200\">")
                      : QLatin1String("<TR><TD ALIGN=\"right\">");
        appendHtmlText(body, header(headers, field));
        body += QLatin1String(":</TD><TD><B>");
        if (first)
            appendHtmlText(body, title.field(field));
        else
            appendCell(body, title.field(field), unitSuffix(field));
        body += QLatin1String("</B></TD></TR>") + crlf;
        first = false;
    }
    body += QLatin1String("</TABLE><BR>") + crlf;

    for (int field : detailFields(titlefields::DetailPart::Paragraph)) {
        body += QLatin1String("<DIV><B><I>");
        appendHtmlText(body, header(headers, field));
        body += QLatin1String(":</I></B></DIV><P ALIGN=\"justify\">");
        appendHtmlText(body, title.field(field));
        body += QLatin1String("</P>") + crlf;
    }

    for (int field : detailFields(titlefields::DetailPart::Picture)) {
        body += QLatin1String("<BR><DIV ALIGN=\"center\"><IMG WIDTH=\"100%\" SRC=\"");
        // The field's text is the image source. It is escaped like text, so an & in a path becomes
        // &amp;, which a browser reads back as & inside the attribute.
        appendHtmlText(body, title.field(field));
        body += QLatin1String("\"></DIV>") + crlf;
    }
    return body;
}

QString lendingSheetHtml(const QStringList &headers)
{
    QString lent;
    QString client;
    // Both captions are escaped once and used twice each: the sheet has two lent/client column
    // pairs side by side.
    appendHtmlText(lent, header(headers, TitleRecord::Pujceni));
    appendHtmlText(client, header(headers, TitleRecord::Client));
    const QString headerRow =
        QLatin1String("<TR CLASS=\"lineL0\"><TD WIDTH=\"80\">") + lent + QLatin1String("</TD><TD>")
        + client + QLatin1String("</TD><TD WIDTH=\"80\">") + lent + QLatin1String("</TD><TD>")
        + client + QLatin1String("</TD></TR>") + crlf;
    const QString emptyRow =
        QLatin1String("<TR><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD></TR>")
        + crlf;

    QString body;
    body +=
        QLatin1String("<TABLE BORDER=\"0\" CLASS=\"tabL0\" CELLPADDING=\"2\" CELLSPACING=\"0\">")
        + crlf;
    // Two halves of 44 and 46 rows, each with the header row at both ends.
    constexpr int sheetRows = 90;
    constexpr std::array<int, 4> headerRows = {0, 43, 44, 89};
    // Each of the 90 rows is looked up among the four header indexes; every other row is four
    // &nbsp; cells.
    for (int row = 0; row < sheetRows; ++row) {
        const bool header =
            std::find(headerRows.begin(), headerRows.end(), row) != headerRows.end();
        body += header ? headerRow : emptyRow;
    }
    body += QLatin1String("</TABLE>") + crlf;
    return body;
}

QString listPage(const ReportTexts &texts, const std::vector<TitleRecord> &titles, Output output)
{
    // A printed list has no page title; an exported one is titled with the heading and the
    // application title.
    const QString pageTitle =
        output == Output::Export ? texts.listHeading + u' ' + texts.applicationTitle : QString();
    return reportPage(pageTitle, texts.listHeading, separatorOneLine,
                      listHtml(texts.headers, titles), texts.applicationTitle, texts.letterhead);
}

QString detailPage(const ReportTexts &texts, const TitleRecord &title, Output output)
{
    const QString heading = detailHeading(title);
    if (output == Output::Export) {
        // An exported detail page is titled "[heading] application title", and its heading and
        // application title share one line.
        return reportPage(u'[' + heading + QLatin1String("] ") + texts.applicationTitle, heading,
                          separatorOneLine, detailHtml(texts.headers, title),
                          texts.applicationTitle, texts.letterhead);
    }
    // A printed detail page puts the application title on a second line under the heading.
    return reportPage(QString(), heading, separatorTwoLines, detailHtml(texts.headers, title),
                      texts.applicationTitle, texts.letterhead);
}

QString lendingSheetPage(const ReportTexts &texts, const TitleRecord &title)
{
    // The sheet is headed by the title field alone, without the album that detailHeading adds, and
    // it has no page title.
    return reportPage(QString(), title.fieldText(TitleRecord::Title), separatorSheet,
                      lendingSheetHtml(texts.headers), texts.applicationTitle, texts.letterhead);
}

QString reportFileName(const QString &name, const QString &fallback, QLatin1String suffix)
{
    // 255 bytes are a file name's limit on most file systems; a Czech letter takes two in UTF-8.
    constexpr qsizetype longest = 120;
    QString file;
    file.reserve(name.size());
    for (const QChar c : name) {
        // Control characters, DEL and the characters that Windows forbids in names all become "-".
        // Example: "A/B: C?" becomes "A-B- C-".
        const bool forbidden = c.unicode() < 0x20 || c == u'/' || c == u'\\' || c == u':'
                               || c == u'*' || c == u'?' || c == u'"' || c == u'<' || c == u'>'
                               || c == u'|' || c == QChar(0x7f);
        file += forbidden ? QChar(u'-') : c;
    }
    file = file.trimmed();
    if (file.size() > longest) {
        file.truncate(longest);
        // The cut counts UTF-16 units. A high surrogate left last lost its pair to the cut, so it
        // is dropped.
        if (file.back().isHighSurrogate())
            file.chop(1);
        file = file.trimmed();
    }
    // A name of dots only would name a folder.
    if (file.isEmpty() || file.count(u'.') == file.size())
        file = fallback;
    return file + suffix;
}

QStringList exportFilters(const QString &allFilesText)
{
    // "*" and not "*.*": on this desktop "*.*" would hide the files without an extension.
    QStringList filters{allFilesText + QLatin1String(" (*)")};
    // One entry per kind of page, each naming its patterns once, as a desktop's chooser
    // shows them: "HTML (*.htm *.html)".
    static const char *const pages[] = {
        "ASP (*.asp)",         "CGI (*.cgi)",     "DHTML (*.dhtml)",
        "HTML (*.htm *.html)", "Perl (*.pl)",     "PHP (*.php *.php3 *.phtml)",
        "SHTML (*.shtml)",     "XHTML (*.xhtml)",
    };
    // The web-page entries follow the all-files entry in the order of the array.
    for (const char *page : pages)
        filters << QLatin1String(page);
    return filters;
}

PagePieces cutLongTables(const QString &page, int rowsPerPiece)
{
    PagePieces pieces;
    // The head is every line up to and including the line that opens the body; each later piece
    // repeats it.
    const QStringList lines = page.split(crlf);
    qsizetype bodyStart = -1;
    for (qsizetype i = 0; i < lines.size() && bodyStart < 0; ++i) {
        if (lines[i].startsWith(QLatin1String("</HEAD><BODY>")))
            bodyStart = i + 1;
    }
    // A page without that line, or a rowsPerPiece below 1, comes back whole in first with no
    // column shares.
    if (bodyStart < 0 || rowsPerPiece < 1) {
        pieces.first = page;
        return pieces;
    }
    QString head;
    for (qsizetype i = 0; i < bodyStart; ++i)
        head += lines[i] + crlf;
    const QLatin1String close("</TABLE></BODY></HTML>");

    QString current;
    QString tableStart; // the start line of the table being read, empty outside tables
    int rows = 0;
    bool firstDone = false;
    bool cutting = false; // the table being read is cut
    QList<int> longest;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        // Until the first cut, each new table clears the measurements, so they describe the table
        // that is cut first and not the tables before it.
        if (line.startsWith(QLatin1String("<TABLE"), Qt::CaseInsensitive)) {
            tableStart = line;
            rows = 0;
            if (!firstDone)
                longest.clear();
        } else if (line.startsWith(QLatin1String("</TABLE"), Qt::CaseInsensitive)) {
            tableStart.clear();
            cutting = false;
        } else if (!tableStart.isEmpty()
                   && line.startsWith(QLatin1String("<TR"), Qt::CaseInsensitive)) {
            // Rows are measured while the first piece is read and inside any table being cut.
            // After the first cut, the rows of tables that are not cut do not count toward the
            // shares.
            if (!firstDone || cutting)
                measureRow(line, longest);
            if (rows == rowsPerPiece) {
                cutting = true;
                current += close;
                if (firstDone)
                    pieces.more << current;
                else
                    pieces.first = current;
                firstDone = true;
                // A new piece is a page of its own: the head, then the table's start line, with
                // the rows that follow.
                current = head + tableStart + crlf;
                rows = 0;
            }
            ++rows;
        }
        current += line;
        if (i + 1 < lines.size())
            current += crlf;
    }
    if (firstDone) {
        // Example: longest lengths 8 and 18 become 10 and 20 out of 30, which gives shares of 33.3
        // and 66.7 per cent.
        pieces.more << current;
        // A little room for each cell's padding and borders.
        const int pad = 2;
        qreal total = 0;
        for (int n : std::as_const(longest))
            total += n + pad;
        for (int n : std::as_const(longest))
            pieces.columnShares << 100 * (n + pad) / total;
    } else {
        // No table reached rowsPerPiece rows. current holds the page rebuilt line by line, and
        // columnShares stays empty.
        pieces.first = current;
    }
    return pieces;
}

bool previewViewerRect(int innerWidth, int innerHeight, bool minimised, QRect *viewer)
{
    // Example: an inner size of 8000 by 6000 twips gives QRect(0, 360, 8000, 5640). When the call
    // returns false, *viewer is left as it was.
    const int height = innerHeight - previewToolBarHeight;
    if (minimised || height < 0 || innerWidth < 0)
        return false;
    *viewer = QRect(0, previewToolBarHeight, innerWidth, height);
    return true;
}

} // namespace reports
