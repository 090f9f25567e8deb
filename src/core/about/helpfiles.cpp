#include "about/helpfiles.h"

#include "store/apppaths.h"

#include <QDir>

namespace about {

QStringList helpFilePaths(const AppPaths &paths)
{
    return {paths.shippedFile(QStringLiteral("help/MEDIORKA.chm")),
            paths.shippedFile(QStringLiteral("help/index.htm")),
            paths.shippedFile(QStringLiteral("help/MEDIORKA.hlp")),
            paths.shippedFile(QStringLiteral("help/MEDIORKA.pdf"))};
}

QString missingHelpText(const QString &firstLine, const QStringList &paths)
{
    QString text = firstLine + QStringLiteral("\r\n");
    for (const QString &path : paths)
        text += QStringLiteral("\r\n[ ") + QDir::toNativeSeparators(path) + QStringLiteral(" ]");
    return text;
}

} // namespace about
