/*
 * Writes and reads the dates of the lending fields. shortDateFormat gives Czech and Slovak a fixed
 * d.M.yyyy, and for other locales takes the locale's short format with the year widened to four
 * digits; shortDateText formats with that pattern. DateReader works out from the same pattern,
 * once when it is made, whether the locale puts the day, the month or the year first. read then
 * parses three digit groups, and a four-digit first group or dot separators override that order.
 * dateFromText makes a reader for a single text.
 */
#include "lending/shortdate.h"

#include <QRegularExpression>

QString shortDateFormat(const QLocale &locale)
{
    switch (locale.language()) {
    case QLocale::Czech:
    case QLocale::Slovak:
        return QStringLiteral("d.M.yyyy");
    default:
        break;
    }
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // Whatever the locale abbreviates, the year keeps its four digits.
    static const QRegularExpression shortYear(QStringLiteral("(?<!y)y{1,3}(?!y)"));
    format.replace(shortYear, QStringLiteral("yyyy"));
    return format;
}

QString shortDateText(const QDate &date, const QLocale &locale)
{
    return locale.toString(date, shortDateFormat(locale));
}

DateReader::DateReader(const QLocale &locale)
    : m_localeOrder(Order::DayMonthYear)
{
    const QString format = shortDateFormat(locale);
    const qsizetype day = format.indexOf(u'd');
    const qsizetype month = format.indexOf(u'M');
    const qsizetype year = format.indexOf(u'y');
    if (day < 0 || month < 0 || year < 0)
        return;
    // Compares the first positions of the three letters. For "yyyy-MM-dd" they are 0 < 5 < 8, so
    // the year comes first; for "M/d/yyyy" the month (0) comes before the day (2); for "d.M.yyyy"
    // neither test holds and the day comes first.
    if (year < month && month < day)
        m_localeOrder = Order::YearMonthDay;
    else if (month < day)
        m_localeOrder = Order::MonthDayYear;
}

QDate DateReader::read(QStringView text) const
{
    // Three groups of digits with one separator between each two: '.', '/' or '-', blanks
    // around it allowed; a dot may close the date (as in 2026. 12. 5.).
    text = text.trimmed();
    int numbers[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    QChar separators[2];
    int group = 0;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (true) {
        // isDigit alone would also accept the digits of other scripts, so only ASCII digits count.
        while (i < n && text[i].isDigit() && text[i].unicode() < 0x80) {
            // A fifth digit ends the reading, which also keeps each number far below int's limit.
            if (digits[group] == 4)
                return QDate();
            numbers[group] = numbers[group] * 10 + (text[i].unicode() - u'0');
            ++digits[group];
            ++i;
        }
        // A missing group, as in "5..2026" or "5.12.", gives no date.
        if (digits[group] == 0)
            return QDate();
        // No separator is read after the third group.
        if (group == 2)
            break;
        while (i < n && text[i] == u' ')
            ++i;
        if (i == n || (text[i] != u'.' && text[i] != u'/' && text[i] != u'-'))
            return QDate();
        separators[group] = text[i++];
        while (i < n && text[i] == u' ')
            ++i;
        ++group;
    }
    if (i < n && text[i] == u'.' && separators[1] == u'.')
        ++i;
    // Mixed separators, as in "5.12-2026", give no date, and so does anything left after the third
    // group.
    if (i != n || separators[0] != separators[1])
        return QDate();

    Order order = m_localeOrder;
    // "2026-12-05" or "2026/12/05" is always year first, and "5.12.2026" is always day first,
    // whatever the locale. Slashes and dashes otherwise follow the locale's order.
    if (digits[0] == 4)
        order = Order::YearMonthDay;
    else if (separators[0] == u'.')
        order = Order::DayMonthYear;
    else if (order == Order::YearMonthDay)
        return QDate(); // a locale that starts with the year, but no year first
    int day = 0, month = 0, year = 0, yearDigits = 0;
    switch (order) {
    case Order::DayMonthYear:
        day = numbers[0], month = numbers[1], year = numbers[2], yearDigits = digits[2];
        break;
    case Order::MonthDayYear:
        month = numbers[0], day = numbers[1], year = numbers[2], yearDigits = digits[2];
        break;
    case Order::YearMonthDay:
        year = numbers[0], month = numbers[1], day = numbers[2], yearDigits = digits[0];
        break;
    }
    // "5.12.26" has a two-digit year group, so it gives no date.
    if (yearDigits != 4)
        return QDate();
    return QDate(year, month, day); // invalid for 31.2. and the like
}

QDate dateFromText(QStringView text, const QLocale &locale)
{
    // The locale's order is worked out again on every call, so DateReader should be kept for many
    // texts.
    return DateReader(locale).read(text);
}
