#include "about/helpfiles.h"

#include "store/apppaths.h"

#include <QDir>

namespace about {

QStringList helpFilePaths(const AppPaths &paths)
{
    return {paths.file(QStringLiteral("help/MEDIORKA.chm")),
            paths.file(QStringLiteral("help/index.htm")),
            paths.file(QStringLiteral("help/MEDIORKA.hlp")),
            paths.file(QStringLiteral("help/MEDIORKA.pdf"))};
}

QString missingHelpText(const QString &firstLine, const QStringList &paths)
{
    QString text = firstLine + QStringLiteral("\r\n");
    for (const QString &path : paths)
        text += QStringLiteral("\r\n[ ") + QDir::toNativeSeparators(path) + QStringLiteral(" ]");
    return text;
}

} // namespace about
