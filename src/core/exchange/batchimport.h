#pragma once

#include "store/apppaths.h"

#include <QString>

// The import of a whole CSV file or Tellico collection without a window, for the command line:
// the same reading, mapping, description lines, replacements, duplicates and covers as the
// import dialog's, its answers given by the options.
namespace batchimport {

struct Options
{
    QString file;
    QString categoryKey; // empty: a Tellico type's category, or the one last open for a CSV file
    bool replaceUnstorable = false;
    bool skipDuplicates = false;
    QString folder; // empty: the remembered database folder
};

struct Outcome
{
    int exitCode = 1; // 0: titles imported; 1: nothing imported
    QString said;     // the counts and lists, as the dialog's final message gives them
};

// Runs the import. It respects the folder's lock (a folder held by another program imports
// nothing) and writes only when the category's file is as it was read.
Outcome run(const Options &options, const AppPaths &paths);

} // namespace batchimport
