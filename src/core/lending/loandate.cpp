#include "lending/loandate.h"

#include <QRegularExpression>

namespace loandate {

namespace {

// Leap days come back within eight years, even across a century that has none.
constexpr int yearsToLook = 8;

// "1.12." or "1. 12" with one or two digits each, blanks around and after the dot allowed.
QDate dayAndMonth(QStringView text, const QDate &from)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})\\. *(\\d{1,2})\\.?$"));
    const QRegularExpressionMatch match = form.match(text.toString());
    if (!match.hasMatch() || !from.isValid())
        return QDate();
    const int day = match.capturedView(1).toInt();
    const int month = match.capturedView(2).toInt();
    for (int year = from.year(); year <= from.year() + yearsToLook; ++year) {
        const QDate date(year, month, day);
        if (date.isValid() && date >= from)
            return date;
    }
    return QDate();
}

} // namespace

Typed read(QStringView text, const QDate &from, const DateReader &dates)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {Verdict::Empty, QDate(), text.toString()};
    if (const QDate date = dates.read(trimmed); date.isValid())
        return {Verdict::Read, date, text.toString()};
    if (const QDate date = dayAndMonth(trimmed, from); date.isValid())
        return {Verdict::Completed, date, shortDateText(date)};
    return {Verdict::Refused, QDate(), text.toString()};
}

} // namespace loandate
