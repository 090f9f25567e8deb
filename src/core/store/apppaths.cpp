#include "store/apppaths.h"

#include <QDir>

namespace {
QString joined(const QString &folder, const QString &name)
{
    if (folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return folder + name;
    return folder + u'/' + name;
}
} // namespace

QString AppPaths::file(const QString &relativePath) const
{
    return joined(QDir::fromNativeSeparators(programDir), relativePath);
}

QString databaseFilePath(const QString &folder, const QString &key)
{
    return joined(folder, key + QStringLiteral(".mkd"));
}
