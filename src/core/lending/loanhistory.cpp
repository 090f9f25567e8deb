/*
 * Derives history events by comparing a category's loans before and after a change, turns them
 * into records of the shared quoted layout, appends them to the history file, and reads them back
 * for the monthly loan chart. Every record from one call to changes carries the same time and
 * copies the title's loan fields. The kind is stored as its key text, looked up in both directions
 * through one table.
 */
#include "lending/loanhistory.h"

#include "store/category.h"
#include "store/recordfile.h"
#include "store/textcodec.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace loanhistory {

namespace {

const QString timeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// One table serves both eventKey and kindOf, so a kind's key reads back as the kind it was written
// for.
const struct
{
    Kind kind;
    const char *key;
} kinds[] = {{Kind::Lend, "lend"}, {Kind::Extend, "extend"}, {Kind::Return, "return"}};

Record recordOf(Kind kind, int category, const loans::Loan &loan, const QDateTime &now)
{
    const TitleRecord &title = loan.title;
    Record record;
    record.fields[When] = now.toString(timeFormat);
    record.fields[Event] = eventKey(kind);
    record.fields[Category] = categories::at(category).keyText();
    record.fields[Id] = title.fieldText(TitleRecord::Id);
    record.fields[Title] = title.fieldText(TitleRecord::Title);
    record.fields[Album] = title.fieldText(TitleRecord::Album);
    record.fields[Client] = title.fieldText(TitleRecord::Client);
    record.fields[Contact] = title.fieldText(TitleRecord::Contact);
    record.fields[LentOn] = title.fieldText(TitleRecord::Pujceni);
    record.fields[Due] = title.fieldText(TitleRecord::JakDlouho);
    // Only a return gets a returned day, taken from now. The other kinds leave that field empty.
    if (kind == Kind::Return)
        record.fields[Returned] = shortDateText(now.date());
    return record;
}

} // namespace

QString eventKey(Kind kind)
{
    for (const auto &k : kinds) {
        if (k.kind == kind)
            return QLatin1String(k.key);
    }
    return QString();
}

Kind kindOf(QStringView key)
{
    for (const auto &k : kinds) {
        if (key == QLatin1String(k.key))
            return k.kind;
    }
    return Kind::Unknown;
}

QDate Record::day() const
{
    // The first ten characters of the time are its yyyy-MM-dd date. A time in any other form gives
    // an invalid day.
    return QDate::fromString(fields[When].left(10), Qt::ISODate);
}

std::vector<Record> changes(int category, const std::vector<loans::Loan> &before,
                            const std::vector<loans::Loan> &after, const QDateTime &now)
{
    // By ID, the first loan of an ID; the views stay valid, `before` does not change here.
    QHash<QStringView, const loans::Loan *> earlier;
    earlier.reserve(qsizetype(before.size()));
    for (const loans::Loan &loan : before) {
        const QStringView id = loan.title.field(TitleRecord::Id);
        // With a repeated ID only the first earlier loan is compared. The return loop below tests
        // by ID, so every earlier loan of an unmatched ID gets a return.
        if (!earlier.contains(id))
            earlier.insert(id, &loan);
    }
    std::vector<Record> events;
    for (const loans::Loan &loan : after) {
        const auto it = earlier.find(loan.title.field(TitleRecord::Id));
        if (it == earlier.end()) {
            events.push_back(recordOf(Kind::Lend, category, loan, now));
            continue;
        }
        const TitleRecord &was = it.value()->title;
        // Erased once matched, so what remains at the end are the titles no longer lent. A second
        // loan with the same ID in `after` finds nothing and counts as a new loan.
        earlier.erase(it);
        const auto differs = [&](TitleRecord::Field field) {
            return was.field(field) != loan.title.field(field);
        };
        // A changed client or Pujceni date is a new loan even when the due date changed too. A
        // change of the due date alone is an extension, and no change at all records nothing.
        if (differs(TitleRecord::Client) || differs(TitleRecord::Pujceni))
            events.push_back(recordOf(Kind::Lend, category, loan, now));
        else if (differs(TitleRecord::JakDlouho))
            events.push_back(recordOf(Kind::Extend, category, loan, now));
    }
    // The ones no longer lent, in the order they were read.
    for (const loans::Loan &loan : before) {
        if (earlier.contains(loan.title.field(TitleRecord::Id)))
            events.push_back(recordOf(Kind::Return, category, loan, now));
    }
    return events;
}

QByteArray fileBytes(const std::vector<Record> &records)
{
    QByteArray bytes;
    std::array<QStringView, FieldCount> views;
    for (const Record &record : records) {
        for (int i = 0; i < FieldCount; ++i)
            views[std::size_t(i)] = record.field(i);
        recordfile::appendRecord(bytes, views.data(), FieldCount);
    }
    return bytes;
}

bool append(const QString &path, const std::vector<Record> &records, QString *reason)
{
    if (records.empty())
        return true;
    QFile file(path);
    // Opening for appending creates a missing file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    QByteArray bytes = fileBytes(records);
    // A file that another hand left without its last line end gets it first.
    if (file.size() > 0) {
        QFile tail(path);
        if (tail.open(QIODevice::ReadOnly) && tail.seek(file.size() - 1)
            && tail.read(1) != QByteArrayView("\n"))
            bytes.prepend("\r\n");
    }
    return recordfile::writeBytes(file, bytes, reason) && file.flush();
}

ReadResult parse(QByteArrayView bytes)
{
    ReadResult result;
    const recordfile::ParseResult parsed =
        recordfile::parseRecords(bytes, FieldCount, [&result](const QByteArrayView *fields) {
            Record record;
            for (int i = 0; i < FieldCount; ++i)
                record.fields[std::size_t(i)] = textcodec::decode(fields[i]);
            result.records.push_back(std::move(record));
        });
    result.damaged = parsed.status == recordfile::ReadStatus::Damaged;
    result.damagedLines = parsed.damagedLines;
    return result;
}

ReadResult read(const QString &path)
{
    if (!QFileInfo::exists(path))
        return {};
    QByteArray bytes;
    QString reason;
    if (!recordfile::readWholeFile(path, &bytes, &reason)) {
        ReadResult unreadable;
        unreadable.readable = false;
        unreadable.reason = reason;
        return unreadable;
    }
    return parse(bytes);
}

std::array<int, chartMonths> loansPerMonth(const std::vector<Record> &records, const QDate &today)
{
    std::array<int, chartMonths> counts{};
    // Months are counted on one running scale, so the distance between two months is a
    // subtraction. With today in March, a loan from January of the same year is 2 months back and
    // lands in counts[9].
    const int last = today.year() * 12 + today.month() - 1;
    for (const Record &record : records) {
        if (record.kind() != Kind::Lend)
            continue;
        const QString &when = record.fields[When];
        // yyyy-MM-dd: the month read without making a date, for many records.
        bool yearOk = false;
        bool monthOk = false;
        const int year = QStringView(when).left(4).toInt(&yearOk);
        const int month = QStringView(when).mid(5, 2).toInt(&monthOk);
        if (!yearOk || !monthOk)
            continue;
        const int back = last - (year * 12 + month - 1);
        // Loans dated after today's month (back below 0), or more than eleven months back, are not
        // counted.
        if (back >= 0 && back < chartMonths)
            ++counts[std::size_t(chartMonths - 1 - back)];
    }
    return counts;
}

} // namespace loanhistory
