#pragma once

#include "store/titlerecord.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <vector>

// A category's database file: one quoted record of 22 fields per title.
namespace database {

struct LoadResult
{
    std::vector<TitleRecord> titles;
    bool damaged = false;    // some of it could not be read as written; `titles` holds what read
    QList<int> damagedLines; // 1-based lines where the damage was found
};

// The titles of a database file's bytes.
LoadResult parseTitles(QByteArrayView bytes);

// Appends the title as one line of the file.
void appendTitle(QByteArray &out, const TitleRecord &title);
// The most bytes the title's line can take, and the line written into that much room (the end
// comes back): for writing many titles into one block.
qsizetype titleRoom(const TitleRecord &title);
char *writeTitle(char *out, const TitleRecord &title);

} // namespace database
