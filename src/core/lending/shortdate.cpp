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
