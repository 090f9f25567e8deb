/*
 * Builds the HTML of reminder pages for clients with loans. reminderHtml gives one client's block:
 * a table of the client's name, address, contact and the date, then a bordered table of the loans,
 * and a request paragraph when some loan is overdue. Captions come from the loans list's column
 * headers. reminderPage wraps one block as a page through reportPage. reminderBatchPage stacks the
 * blocks of several clients, each under its own heading, into a single page. Every line ends with
 * textcodec's line end.
 */
#include "reports/reminderpage.h"

#include "lending/loans.h"
#include "store/textcodec.h"

#include <algorithm>

namespace reports {

namespace {

const QLatin1String crlf(textcodec::lineEnd);

// A value of the table: its text, or a non-breaking blank when it is empty.
void appendValue(QString &out, const QString &text)
{
    // An empty cell gets a non-breaking blank, so no cell of the table is left empty.
    if (text.isEmpty())
        out += QLatin1String("&nbsp;");
    else
        appendHtmlText(out, text);
}

// A row of the client's table: the caption on the right, the value in bold.
void appendClientRow(QString &out, const QString &caption, const QString &value, bool first)
{
    // Only the first row sets a width of 200, which sizes the caption column of the whole table.
    out += first ? QLatin1String("<TR><TD ALIGN=\"right\" WIDTH=\"200\">")
                 : QLatin1String("<TR><TD ALIGN=\"right\">");
    appendHtmlText(out, caption);
    out += QLatin1String("</TD><TD><B>");
    appendValue(out, value);
    out += QLatin1String("</B></TD></TR>") + crlf;
}

QString heading(const ReminderTexts &texts, const ReminderClient &client)
{
    // Every "%1" in the heading text becomes the client's name. Unlike arg, this leaves any '%'
    // sequences in the name untouched.
    return QString(texts.heading).replace(QLatin1String("%1"), client.name);
}

} // namespace

QString reminderHtml(const ReminderTexts &texts, const ReminderClient &client,
                     const std::vector<ReminderLine> &lines, const QString &dateText)
{
    // QList::value gives an empty caption for a column past the end of the headers.
    const auto header = [&texts](int column) { return texts.headers.value(column); };
    const QLatin1String between("</TD><TD>");

    QString body;
    body +=
        QLatin1String("<TABLE BORDER=\"0\" CLASS=\"tabL0\" CELLPADDING=\"2\" CELLSPACING=\"0\">")
        + crlf;
    // Client and contact use the loans list's headers with a colon added; the address and the date
    // have captions of their own.
    appendClientRow(body, header(loans::ClientColumn) + u':', client.name, true);
    appendClientRow(body, texts.addressCaption, client.address, false);
    appendClientRow(body, header(loans::ContactColumn) + u':', client.contact, false);
    appendClientRow(body, texts.dateCaption, dateText, false);
    body += QLatin1String("</TABLE><BR>") + crlf;

    // The client and contact columns are left out because the table above shows them. This order
    // sets both the header cells and each row's cells.
    const int columns[] = {loans::CategoryColumn, loans::IdColumn,        loans::TitleColumn,
                           loans::LentOnColumn,   loans::LentUntilColumn, loans::DaysOverdueColumn};
    body +=
        QLatin1String("<TABLE BORDER=\"1\" CLASS=\"tabL0\" CELLPADDING=\"2\" CELLSPACING=\"0\">")
        + crlf;
    body += QLatin1String("<TR CLASS=\"lineL0\"><TD>");
    for (std::size_t i = 0; i < std::size(columns); ++i) {
        if (i > 0)
            body += between;
        appendHtmlText(body, header(columns[i]));
    }
    body += QLatin1String("</TD></TR>") + crlf;
    for (const ReminderLine &line : lines) {
        body += QLatin1String("<TR><TD>");
        appendValue(body, line.category);
        // The cells follow the order of the columns array: identifier, title, date lent and date
        // due.
        for (const QString *text : {&line.id, &line.title, &line.lentOn, &line.lentUntil}) {
            body += between;
            appendValue(body, *text);
        }
        body += between;
        // A day count shows, in bold, only for a loan that is overdue.
        if (line.daysOverdue > 0)
            body +=
                QLatin1String("<B>") + QString::number(line.daysOverdue) + QLatin1String("</B>");
        else
            body += QLatin1String("&nbsp;");
        body += QLatin1String("</TD></TR>") + crlf;
    }
    body += QLatin1String("</TABLE>") + crlf;

    // A reminder whose loans are all still within their time gets no request paragraph, and
    // neither does one with an empty request text.
    const bool overdue = std::any_of(lines.begin(), lines.end(),
                                     [](const ReminderLine &line) { return line.daysOverdue > 0; });
    if (overdue && !texts.request.isEmpty()) {
        body += QLatin1String("<P>");
        appendHtmlText(body, texts.request);
        body += QLatin1String("</P>") + crlf;
    }
    return body;
}

QString reminderPage(const ReminderTexts &texts, const ReminderClient &client,
                     const std::vector<ReminderLine> &lines, const QString &dateText, Output output)
{
    const QString title = heading(texts, client);
    // Only an export gets a page title, made of the heading and the application's name; otherwise
    // an empty title is passed on.
    const QString pageTitle =
        output == Output::Export ? title + u' ' + texts.applicationTitle : QString();
    return reportPage(pageTitle, title, separatorOneLine,
                      reminderHtml(texts, client, lines, dateText), texts.applicationTitle,
                      texts.letterhead);
}

QString reminderBatchPage(const ReminderTexts &texts, const QString &heading,
                          const std::vector<Reminder> &reminders, const QString &dateText,
                          Output output)
{
    QString body;
    for (std::size_t i = 0; i < reminders.size(); ++i) {
        const Reminder &reminder = reminders[i];
        // Every client's page is headed by the letterhead; the first one's heads the document.
        const bool newPage = i > 0;
        // From the second client on, the letterhead is added before the heading when it is set,
        // and the heading's DIV then has no page break of its own. Without a letterhead, the DIV
        // itself starts the new page.
        const bool headed = newPage && !texts.letterhead.isEmpty();
        if (headed)
            body += letterheadHtml(texts.letterhead, true);
        body += newPage && !headed
                    ? QLatin1String("<DIV CLASS=\"divL0\" STYLE=\"page-break-before: always\"><B>")
                    : QLatin1String("<DIV CLASS=\"divL0\"><B>");
        // The name is qualified because the parameter heading hides the helper of the same name.
        appendHtmlText(body, reports::heading(texts, reminder.client));
        body += QLatin1String("</B></DIV>") + crlf;
        body += reminderHtml(texts, reminder.client, reminder.lines, dateText);
    }
    // The page title follows the same rule as reminderPage, but uses the heading of the whole
    // batch.
    const QString pageTitle =
        output == Output::Export ? heading + u' ' + texts.applicationTitle : QString();
    return reportPage(pageTitle, heading, separatorOneLine, body, texts.applicationTitle,
                      texts.letterhead);
}

} // namespace reports
