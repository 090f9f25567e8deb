#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringView>

// A date as the lending fields show it: the locale's short date form with a four-digit year.
// With Czech settings that reads like 6.8.2007, as Czech desktops write it.
QString shortDateText(const QDate &date, const QLocale &locale = QLocale());

// The pattern of that form (for Czech settings "d.M.yyyy").
QString shortDateFormat(const QLocale &locale = QLocale());
// Reads the dates that the lending fields hold: the short date form that shortDateText writes
// with the locale, the Czech form d.M.yyyy (blanks after the dots allowed) and the ISO form
// yyyy-MM-dd, blanks around the date allowed. The year has four digits. Anything else ("14 dní",
// "5.12." without a year, "31.2.2026") is no date. Made once for many texts, as a sort reads them.
class DateReader
{
public:
    explicit DateReader(const QLocale &locale = QLocale());

    // The date the text names, or an invalid date.
    QDate read(QStringView text) const;

private:
    enum class Order { DayMonthYear, MonthDayYear, YearMonthDay };
    Order m_localeOrder;
};

// The date of one text, read as DateReader reads it.
QDate dateFromText(QStringView text, const QLocale &locale = QLocale());
