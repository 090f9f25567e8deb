#include "lending/shortdate.h"

#include <QRegularExpression>

QString shortDateText(const QDate &date, const QLocale &locale)
{
    QString format;
    switch (locale.language()) {
    case QLocale::Czech:
    case QLocale::Slovak:
        format = QStringLiteral("d.M.yyyy");
        break;
    default:
        format = locale.dateFormat(QLocale::ShortFormat);
        // Whatever the locale abbreviates, the year keeps its four digits.
        static const QRegularExpression shortYear(QStringLiteral("(?<!y)y{1,3}(?!y)"));
        format.replace(shortYear, QStringLiteral("yyyy"));
        break;
    }
    return locale.toString(date, format);
}
