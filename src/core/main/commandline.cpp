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

Request error(const QString &line, const QString &programName)
{
    return {Request::Error, QString(),
            line + u'\n' + texts::text(texts::HelpHint).arg(programName) + u'\n', QString()};
}

} // namespace

Request parse(const QStringList &arguments, const QString &programName)
{
    for (const QString &argument : arguments) {
        if (isHelp(argument)) {
            const QString help = versionLine() + QStringLiteral(" \u2013 ")
                                 + QString::fromUtf8(MEDIORKA_DESCRIPTION) + u'\n'
                                 + texts::text(texts::CommandLineUsage).arg(programName) + u'\n'
                                 + texts::text(texts::CommandLineFolder) + u'\n'
                                 + texts::text(texts::CommandLineHelp) + u'\n'
                                 + texts::text(texts::CommandLineVersion) + u'\n';
            return {Request::Help, QString(), help, QString()};
        }
        if (isVersion(argument))
            return {Request::Version, QString(), versionLine() + u'\n', QString()};
    }

    Request run;
    bool optionsEnd = false;
    for (const QString &argument : arguments) {
        if (!optionsEnd && argument == QLatin1String("--")) {
            optionsEnd = true;
            continue;
        }
        const bool option = !optionsEnd && argument.startsWith(u'-') && argument.size() > 1;
        if (option || !run.folder.isEmpty() || !run.folderProblem.isEmpty())
            return error(texts::text(texts::UnknownArgument).arg(argument), programName);
        const QFileInfo given(argument);
        if (given.isDir()) {
            run.folder = QDir::cleanPath(given.absoluteFilePath());
            continue;
        }
        const QString shown = QDir::toNativeSeparators(argument);
        run.folderProblem =
            texts::lines({given.exists() ? texts::text(texts::FolderArgumentIsFile).arg(shown)
                                         : texts::text(texts::FolderArgumentMissing).arg(shown),
                          texts::text(texts::RememberedFolderOpened)});
    }
    return run;
}

} // namespace commandline
