#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <array>

// A date as the lending fields show it: the locale's short date form with a four-digit year.
// With Czech settings that reads like 6.8.2007, as Czech desktops write it.
QString shortDateText(const QDate &date, const QLocale &locale = QLocale());

// The pattern of that form (for Czech settings "d.M.yyyy").
QString shortDateFormat(const QLocale &locale = QLocale());

// Reads the dates of the lending fields as people write them: the short date form that the
// program writes (shortDateText), d.M.yyyy (blanks after the dots allowed) or ISO yyyy-MM-dd,
// always with a four-digit year. An empty text, or one that none of these reads, gives an
// invalid date. The locale's form is looked at once, so one reader serves many dates quickly.
class DateReader
{
public:
    explicit DateReader(const QLocale &locale = QLocale());
    QDate read(QStringView text) const;

    // A form of day, month and four-digit year in digits, in some order, each followed by a
    // text (the separators); d and M take one or two digits, dd and MM two. Forms of other
    // kinds (month names, two-digit years) are not usable this way.
    struct NumericForm
    {
        std::array<char, 3> order{}; // 'd', 'M' or 'y'
        std::array<bool, 3> twoDigits{};
        std::array<QString, 3> after;
        bool usable = false;

        static NumericForm of(QStringView format);
        // Blanks around the text are left out, and blanks after a separator are allowed.
        QDate read(QStringView text) const;
    };

private:
    QLocale m_locale;
    QString m_format;
    NumericForm m_form; // the locale's form, when it is numeric
};

// The date of one text, read as DateReader reads it.
QDate dateFromText(QStringView text, const QLocale &locale = QLocale());
