#pragma once

#include "store/shortdate.h"

#include <QDate>
#include <QString>
#include <QStringView>

// What the two date boxes of a loan take: a day, month and year in the forms DateReader reads
// (blanks after the dots, one or two digits for day and month), or a day and month alone
// ("1.12." or "1.12"), which stands for the first such day on or after a given date.
namespace loandate {

enum class Verdict {
    Empty,     // nothing typed: the box may stay empty
    Read,      // a whole date, kept as typed
    Completed, // a day and month, completed with the year: text() shows it whole
    Refused,   // no date ("1.12.226", "31.2.2027", "zítra")
};

struct Typed
{
    Verdict verdict = Verdict::Empty;
    QDate date;   // valid for Read and Completed
    QString text; // what the box is to show: the typed text, or the completed date
};

// Reads a typed text. A day and month alone becomes the first such day on or after `from`
// (29.2. the next leap year's); a day and month that no year has are refused.
Typed read(QStringView text, const QDate &from, const DateReader &dates = DateReader());

} // namespace loandate
