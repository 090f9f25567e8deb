/*
 * Builds the list of help files to try for a locale, and the text shown when none of them exists.
 * languageOf reduces a locale to a language code, and helpFilePaths tries that language's
 * subfolder, keeping it only if one of its four files exists; otherwise it falls back to the main
 * help folder.
 */
#include "about/helpfiles.h"

#include "store/apppaths.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace about {

namespace {

QStringList helpFilesIn(const AppPaths &paths, const QString &folder)
{
    QStringList files;
    for (const char *name : {"MEDIORKA.chm", "index.htm", "MEDIORKA.hlp", "MEDIORKA.pdf"})
        files << paths.shippedFile(folder + QLatin1String(name));
    return files;
}

// The language of a locale name ("en" of "en_GB"), when it is two or three Latin letters.
QString languageOf(const QString &locale)
{
    // Cuts at the first underscore, then at the first hyphen: " en-US " gives "en", while "C" or
    // "english" gives empty because the size is outside 2 to 3.
    const QString language = locale.trimmed().section(u'_', 0, 0).section(u'-', 0, 0).toLower();
    const bool letters = std::all_of(language.cbegin(), language.cend(),
                                     [](QChar c) { return c >= u'a' && c <= u'z'; });
    return letters && language.size() >= 2 && language.size() <= 3 ? language : QString();
}

} // namespace

QStringList helpFilePaths(const AppPaths &paths, const QString &locale)
{
    const QString language = languageOf(locale);
    // Czech is the guide in help/ itself, so it has no subfolder to look in.
    if (!language.isEmpty() && language != QLatin1String("cs")) {
        const QStringList translated = helpFilesIn(paths, QStringLiteral("help/%1/").arg(language));
        if (std::any_of(translated.cbegin(), translated.cend(),
                        [](const QString &path) { return QFileInfo(path).isFile(); }))
            return translated;
    }
    return helpFilesIn(paths, QStringLiteral("help/"));
}

QString missingHelpText(const QString &firstLine, const QStringList &paths)
{
    QString text = firstLine + QStringLiteral("\r\n");
    for (const QString &path : paths)
        text += QStringLiteral("\r\n[ ") + QDir::toNativeSeparators(path) + QStringLiteral(" ]");
    return text;
}

} // namespace about
