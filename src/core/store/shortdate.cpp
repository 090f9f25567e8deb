/*
 * Turns the locale's short date pattern into one that always has a four-digit year, and reads
 * dates back in that form, in d.M.yyyy or in ISO form. NumericForm::of breaks a pattern into three
 * digit parts, each with the text that follows it. NumericForm::read then matches a text against
 * those parts. DateReader builds the locale's form once, in its constructor, and reads each text
 * with it first.
 */
#include "store/shortdate.h"

#include <QRegularExpression>

#include <algorithm>

QString shortDateFormat(const QLocale &locale)
{
    // Czech and Slovak get d.M.yyyy whatever their short format is.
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
    // Only runs of one to three y become yyyy: "M/d/yy" gives "M/d/yyyy", while a run of four is
    // left as it is.
    format.replace(shortYear, QStringLiteral("yyyy"));
    return format;
}

QString shortDateText(const QDate &date, const QLocale &locale)
{
    return locale.toString(date, shortDateFormat(locale));
}

namespace {

// Years before this are a two-digit year that a pattern took literally.
constexpr int earliestYear = 1000;
constexpr int yearDigits = 4;

QDate readable(const QDate &date)
{
    // Invalid dates and years below 1000 both come back as an invalid QDate.
    return date.isValid() && date.year() >= earliestYear ? date : QDate();
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

void skipBlanks(QStringView text, qsizetype *pos)
{
    while (*pos < text.size() && text[*pos] == u' ')
        ++*pos;
}

} // namespace

DateReader::NumericForm DateReader::NumericForm::of(QStringView format)
{
    NumericForm form;
    int part = -1;
    const qsizetype n = format.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = format[i];
        if (c == u'd' || c == u'M' || c == u'y') {
            qsizetype run = 1;
            while (i + run < n && format[i + run] == c)
                ++run;
            // A run that does not fit, or a fourth part, makes the whole form unusable.
            const bool fits = c == u'y' ? run == yearDigits : run <= 2;
            if (!fits || ++part >= int(form.order.size()))
                return NumericForm();
            form.order[std::size_t(part)] = char(c.unicode());
            form.twoDigits[std::size_t(part)] = run == 2;
            i += run;
        } else if (c.isLetter() || c == u'\'' || part < 0) {
            return NumericForm(); // names, quoted text, or text before the first part
        } else {
            form.after[std::size_t(part)] += c;
            ++i;
        }
    }
    std::array<char, 3> parts = form.order;
    std::sort(parts.begin(), parts.end());
    // In ASCII, 'M' sorts before 'd' and 'd' before 'y', so this test asks for d, M and y exactly
    // once each.
    form.usable = part == 2 && parts == std::array<char, 3>{'M', 'd', 'y'};
    return form;
}

QDate DateReader::NumericForm::read(QStringView text) const
{
    if (!usable)
        return QDate();
    text = text.trimmed();
    const qsizetype n = text.size();
    qsizetype pos = 0;
    int day = 0;
    int month = 0;
    int year = 0;
    for (std::size_t p = 0; p < order.size(); ++p) {
        const int most = order[p] == 'y' ? yearDigits : 2;
        // A single d or M takes one or two digits, read greedily; dd, MM and yyyy need their full
        // count. With "dd.MM.yyyy", the text "6.8.2007" fails at the day.
        const int least = (order[p] == 'y' || twoDigits[p]) ? most : 1;
        int value = 0;
        int digits = 0;
        for (; pos < n && digits < most && isDigit(text[pos]); ++pos, ++digits)
            value = value * 10 + (text[pos].unicode() - u'0');
        if (digits < least)
            return QDate();
        (order[p] == 'd' ? day : order[p] == 'M' ? month : year) = value;
        // A separator character must appear as written, while a blank in it is optional. Blanks
        // after any separator character are skipped.
        for (const QChar c : after[p]) {
            if (c != u' ') {
                if (pos >= n || text[pos] != c)
                    return QDate();
                ++pos;
            }
            skipBlanks(text, &pos); // "6. 8. 2007"
        }
    }
    // The whole text must be used. QDate rejects impossible days such as 31.2.2007, and readable()
    // then gives an invalid date.
    return pos == n ? readable(QDate(year, month, day)) : QDate();
}

DateReader::DateReader(const QLocale &locale)
    : m_locale(locale)
    , m_format(shortDateFormat(locale))
    , m_form(NumericForm::of(m_format))
{
}

QDate DateReader::read(QStringView text) const
{
    static const NumericForm dotted = NumericForm::of(u"d.M.yyyy");
    static const NumericForm iso = NumericForm::of(u"yyyy-MM-dd");
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QDate();
    // With d.M.yyyy, "6. 8. 2007" reads as 6 August 2007 once the locale's own form has failed.
    for (const NumericForm *form : {&m_form, &dotted, &iso}) {
        if (const QDate date = form->read(trimmed); date.isValid())
            return date;
    }
    // A form with names of months or days: the locale reads it.
    return m_form.usable ? QDate() : readable(m_locale.toDate(trimmed.toString(), m_format));
}

QDate dateFromText(QStringView text, const QLocale &locale)
{
    return DateReader(locale).read(text);
}
