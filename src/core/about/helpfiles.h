#pragma once

#include <QString>
#include <QStringList>

struct AppPaths;

// The help may come in up to four forms, all in the help folder of the program folder.
namespace about {

// The four help files in the order they are opened: MEDIORKA.chm, index.htm, MEDIORKA.hlp,
// MEDIORKA.pdf. The guide is Czech (help/); a language file of another language (its locale,
// "en" or "en_GB") has the guide of its language from help/<language>/ (help/en/) when any of
// the four is there, else the Czech one.
QStringList helpFilePaths(const AppPaths &paths, const QString &locale = QString());

// The text of the box shown when no help file is there: the first line, an empty line and each
// path as "[ path ]", lines joined by CR LF.
QString missingHelpText(const QString &firstLine, const QStringList &paths);

} // namespace about
