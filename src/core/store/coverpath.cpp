#include "store/coverpath.h"

#include <QDir>
#include <QFileInfo>

namespace coverpath {

namespace {

// A stored path with either separator, as this system reads it.
QString withSlashes(QString path)
{
    return path.replace(u'\\', u'/');
}

bool isAbsolute(const QString &path)
{
    return QDir::isAbsolutePath(path) || (path.size() > 1 && path.at(1) == u':');
}

} // namespace

QString folderOf(const QString &databaseFolder, const QString &categoryKey)
{
    return QDir::cleanPath(QDir(databaseFolder).filePath(QStringLiteral("images/") + categoryKey));
}

QString resolve(const QString &stored, const QString &databaseFolder, const QString &categoryKey)
{
    const QString path = withSlashes(stored.trimmed());
    if (path.isEmpty())
        return QString();
    if (!isAbsolute(path))
        return QDir::cleanPath(QDir(databaseFolder).filePath(path));
    if (QFileInfo::exists(path))
        return path;
    const QString moved =
        QDir(folderOf(databaseFolder, categoryKey)).filePath(QFileInfo(path).fileName());
    return QFileInfo::exists(moved) ? moved : path;
}

QString toStored(const QString &file, const QString &databaseFolder)
{
    const QString folder = QDir::cleanPath(QFileInfo(databaseFolder).absoluteFilePath());
    const QString path = QDir::cleanPath(QFileInfo(withSlashes(file)).absoluteFilePath());
    if (path.startsWith(folder + u'/'))
        return QDir::toNativeSeparators(path.mid(folder.size() + 1));
    return QDir::toNativeSeparators(file);
}

} // namespace coverpath
