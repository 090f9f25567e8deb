#pragma once

#include "reports/reportpages.h"

#include <QString>
#include <QStringList>

#include <vector>

// The reminder sheet of the loans window: one client, and every title that client has out with
// its dates and the days it is overdue, in the frame of the other report pages.
namespace reports {

// The texts of the sheet, as the loans window shows them.
struct ReminderTexts
{
    QStringList headers;      // the loans list's column headers, in the order of loans::Column
    QString heading;          // "Upomínka: %1", %1 the client
    QString addressCaption;   // "Adresa:"
    QString dateCaption;      // "Ke dni:"
    QString request;          // the line asking for the overdue titles, shown when there are any
    QString applicationTitle; // "Mediorka 2007"
    Letterhead letterhead;
};

// Whom the sheet is for: the register's entry when the client is found there, else the texts
// that the loan holds.
struct ReminderClient
{
    QString name;
    QString address;
    QString contact;
};

// One title that the client has out.
struct ReminderLine
{
    QString category;
    QString id;
    QString title;
    QString lentOn;
    QString lentUntil;
    int daysOverdue = 0; // 0: not overdue
};

QString reminderHtml(const ReminderTexts &texts, const ReminderClient &client,
                     const std::vector<ReminderLine> &lines, const QString &dateText);

// The whole page; an exported page is titled by its heading and the application title.
QString reminderPage(const ReminderTexts &texts, const ReminderClient &client,
                     const std::vector<ReminderLine> &lines, const QString &dateText,
                     Output output);

// One reminder of a batch: whom, and what they have out.
struct Reminder
{
    ReminderClient client;
    std::vector<ReminderLine> lines;
};

// The reminders of many clients in one document, each on a page of its own (a page break before
// every one but the first), each headed as a single reminder is; `heading` heads the document.
QString reminderBatchPage(const ReminderTexts &texts, const QString &heading,
                          const std::vector<Reminder> &reminders, const QString &dateText,
                          Output output);

} // namespace reports
