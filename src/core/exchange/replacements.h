#pragma once

#include "store/closestform.h"
#include "store/titlerecord.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

// The characters of imported titles that Windows-1250 cannot store, and their replacement by
// their closest form once the user has chosen it.
namespace replacements {

// A field of a title that holds such characters.
struct Found
{
    QString row; // the title's line of the file, or its entry
    int field = 0;
    QList<closestform::Replacement> characters;
};

// Every such field of the titles, in order; `rows` names each title's row.
QList<Found> find(const std::vector<TitleRecord> &titles, const QStringList &rows);

// Replaces the characters in the titles; the number of characters replaced (or left out).
int apply(std::vector<TitleRecord> &titles);

} // namespace replacements
