#pragma once

#include <QByteArray>
#include <QString>

// A made-up category for the benchmarks: the same bytes for the same size on every run.
namespace catalogue {

struct Generated
{
    QByteArray bytes; // the database file, Windows-1250 with CR LF
    int titles = 0;
    int lent = 0;
    int twoLineDescriptions = 0;
    int lastRow = 0; // 0-based row of the title that sorts last by ID (the last one)
    QString needle;  // a word that only that title holds in its title field
};

// One title in seven lent; with mostLent, that many titles lent, spread evenly over the file.
Generated generate(int titles, int mostLent = -1);

} // namespace catalogue
