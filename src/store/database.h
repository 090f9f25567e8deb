#pragma once

#include "store/titlerecord.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

// A category's database file: one quoted record of 22 fields per title.
namespace database {

struct LoadResult
{
    std::vector<TitleRecord> titles;
    bool found = false;   // the file could be opened
    bool damaged = false; // it ends inside a record or a quote; `titles` holds the whole ones
    qsizetype size = 0;   // of the file, in bytes
};

LoadResult parseTitles(QByteArrayView bytes);
LoadResult loadTitles(const QString &path);

// Appends the title as one line of the file.
void appendTitle(QByteArray &out, const TitleRecord &title);

} // namespace database
