/*
 * Turns the program's arguments into one Request. A first pass looks only for the help or version
 * options, anywhere in the list, and answers at once with the text to print. A second pass takes
 * the two valued import options, the two import switches and at most one folder, with "--" ending
 * the options. Mistakes come back as a Request of kind Error whose output holds the message and a
 * hint naming the program. A folder that cannot be opened is only told of for a plain run, but it
 * is an error for an import.
 */
#include "main/commandline.h"

#include "buildinfo.h"
#include "lang/texts.h"

#include <QDir>
#include <QFileInfo>

namespace commandline {

namespace {

bool isHelp(const QString &argument)
{
    return argument == QLatin1String("-h") || argument == QLatin1String("--help");
}

bool isVersion(const QString &argument)
{
    return argument == QLatin1String("-v") || argument == QLatin1String("--version");
}

QString versionLine()
{
    return QStringLiteral("Mediorka %1.%2.%3")
        .arg(MEDIORKA_VERSION_MAJOR)
        .arg(MEDIORKA_VERSION_MINOR)
        .arg(MEDIORKA_VERSION_PATCH);
}

// The output is the message, then the help hint with the program's name, each closed by a newline.
Request error(const QString &line, const QString &programName)
{
    Request request;
    request.kind = Request::Error;
    request.output = line + u'\n' + texts::text(texts::HelpHint).arg(programName) + u'\n';
    return request;
}

} // namespace

Request parse(const QStringList &arguments, const QString &programName)
{
    // Help and version win wherever they stand, even after "--" or after an unknown option, so "x
    // -q --help" prints help and no error.
    for (const QString &argument : arguments) {
        if (isHelp(argument)) {
            const QString help = versionLine() + QStringLiteral(" \u2013 ")
                                 + QString::fromUtf8(MEDIORKA_DESCRIPTION) + u'\n'
                                 + texts::text(texts::CommandLineUsage).arg(programName) + u'\n'
                                 + texts::text(texts::CommandLineFolder) + u'\n'
                                 + texts::text(texts::CommandLineImport) + u'\n'
                                 + texts::text(texts::CommandLineHelp) + u'\n'
                                 + texts::text(texts::CommandLineVersion) + u'\n';
            Request request;
            request.kind = Request::Help;
            request.output = help;
            return request;
        }
        if (isVersion(argument)) {
            Request request;
            request.kind = Request::Version;
            request.output = versionLine() + u'\n';
            return request;
        }
    }

    Request run;
    bool optionsEnd = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // After "--", every argument, even one starting with '-', is taken as a folder.
        if (!optionsEnd && argument == QLatin1String("--")) {
            optionsEnd = true;
            continue;
        }
        // A lone "-" is not an option, so it is read as a folder's path.
        const bool option = !optionsEnd && argument.startsWith(u'-') && argument.size() > 1;
        if (option
            && (argument == QLatin1String("--import") || argument == QLatin1String("--category"))) {
            // The option is last and has no value. A value is taken as it stands, so in "--import
            // --category" the file is "--category". A repeated option keeps its last value.
            if (i + 1 >= arguments.size())
                return error(texts::text(texts::OptionNeedsValue).arg(argument), programName);
            (argument == QLatin1String("--import") ? run.importFile : run.category) =
                arguments.at(++i);
            continue;
        }
        if (option && argument == QLatin1String("--replace-unstorable")) {
            run.replaceUnstorable = true;
            continue;
        }
        if (option && argument == QLatin1String("--skip-duplicates")) {
            run.skipDuplicates = true;
            continue;
        }
        // Any other option, or a second folder after one was given or found unusable, is an error
        // that names this argument.
        if (option || !run.folder.isEmpty() || !run.folderProblem.isEmpty())
            return error(texts::text(texts::UnknownArgument).arg(argument), programName);
        const QFileInfo given(argument);
        if (given.isDir()) {
            // The folder is kept absolute and cleaned. For example, "data/./books/" with the
            // working folder "/srv" becomes "/srv/data/books".
            run.folder = QDir::cleanPath(given.absoluteFilePath());
            continue;
        }
        const QString shown = QDir::toNativeSeparators(argument);
        // The message has two lines: the problem, then that the remembered folder opens. The loop
        // goes on, so import options after it are still read.
        run.folderProblem =
            texts::lines({given.exists() ? texts::text(texts::FolderArgumentIsFile).arg(shown)
                                         : texts::text(texts::FolderArgumentMissing).arg(shown),
                          texts::text(texts::RememberedFolderOpened)});
    }
    if (run.importFile.isEmpty()) {
        // The import's options mean nothing without it.
        if (!run.category.isEmpty())
            return error(texts::text(texts::UnknownArgument).arg(QStringLiteral("--category")),
                         programName);
        if (run.replaceUnstorable || run.skipDuplicates)
            return error(texts::text(texts::UnknownArgument)
                             .arg(run.replaceUnstorable ? QStringLiteral("--replace-unstorable")
                                                        : QStringLiteral("--skip-duplicates")),
                         programName);
        return run;
    }
    if (!run.folderProblem.isEmpty())
        return error(run.folderProblem.section(u'\n', 0, 0), programName);
    run.kind = Request::Import;
    return run;
}

} // namespace commandline
