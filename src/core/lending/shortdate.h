#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

// A date as the lending fields show it: the locale's short date form with a four-digit year.
// With Czech settings that reads like 6.8.2007, as Czech desktops write it.
QString shortDateText(const QDate &date, const QLocale &locale = QLocale());

// The pattern of that form (for Czech settings "d.M.yyyy").
QString shortDateFormat(const QLocale &locale = QLocale());
