#pragma once

#include <QString>
#include <QStringList>

// The program's command line: `mediorka [--help | --version] [FOLDER]`, and
// `mediorka --import FILE [--category KEY] [--replace-unstorable] [--skip-duplicates] [FOLDER]`,
// which imports without a window.
namespace commandline {

struct Request
{
    enum Kind { Run, Help, Version, Error, Import };
    Kind kind = Run;
    QString folder; // Run: the database folder to open, absolute; empty for the remembered one
    QString output; // Help, Version, Error: what to print (Error: to the error output)
    // Run: why the folder given cannot be opened (it is missing or a file); the remembered
    // folder is opened instead, after this message.
    QString folderProblem;
    // Import: the file, the category's key (empty: chosen by the file) and the answers to the
    // import dialog's questions. A folder that cannot be opened is an error then.
    QString importFile;
    QString category;
    bool replaceUnstorable = false;
    bool skipDuplicates = false;
};

// Reads the arguments that follow the program's name. --help and --version win over anything
// else and need nothing more; any other option, or a second folder, is an error that names it.
// A folder that does not exist, or a file, is told and the remembered folder is opened. Texts
// come from the language file in use.
Request parse(const QStringList &arguments, const QString &programName);

} // namespace commandline
