#pragma once

#include "lending/loans.h"

#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <vector>

// The loan history: every loan, due-date change and return, appended to the history file beside
// the client register (data/history.mkd) in the quoted record layout of the other files, one
// record an event. The file is only ever appended to, so deleting a title or a client keeps
// what they borrowed.
namespace loanhistory {

enum Field {
    When,     // yyyy-MM-dd hh:mm:ss, so that the file sorts in time order
    Event,    // one of the event keys below
    Category, // the category's key (category.h)
    Id,
    Title,
    Album,
    Client,
    Contact,
    LentOn,
    Due,
    Returned, // the day of a return, else empty
    FieldCount
};

enum class Kind { Lend, Extend, Return, Unknown };
// The keys the file holds for the kinds, language aside.
QString eventKey(Kind kind);
Kind kindOf(QStringView key);

struct Record
{
    std::array<QString, FieldCount> fields;

    const QString &field(int index) const { return fields[std::size_t(index)]; }
    Kind kind() const { return kindOf(fields[Event]); }
    // The day of the event, invalid when the record's time does not read.
    QDate day() const;
};

inline QString fileName()
{
    return QStringLiteral("history.mkd");
}

// The events that took a category's loans from `before` to `after`, titles matched by ID: a
// title lent anew (another client or date lent) is a loan, one whose due date alone changed an
// extension, one no longer lent a return (on `now`'s day).
std::vector<Record> changes(int category, const std::vector<loans::Loan> &before,
                            const std::vector<loans::Loan> &after, const QDateTime &now);

// The records as the file's bytes.
QByteArray fileBytes(const std::vector<Record> &records);

// Appends the records at the end of the file, which is made when missing; what it held stays
// as it was. False, with the system's reason, when they could not be written.
bool append(const QString &path, const std::vector<Record> &records, QString *reason = nullptr);

struct ReadResult
{
    bool readable = true; // false: the file is there but could not be read (reason)
    QString reason;
    std::vector<Record> records; // in file order; what read of a damaged file
    bool damaged = false;
    QList<int> damagedLines;
};
// The history file's records; a missing file is an empty history.
ReadResult read(const QString &path);
ReadResult parse(QByteArrayView bytes);

// The loans made in each of the twelve months up to today's, the earliest month first.
inline constexpr int chartMonths = 12;
std::array<int, chartMonths> loansPerMonth(const std::vector<Record> &records, const QDate &today);

} // namespace loanhistory
