/*
 * Converts cover paths between the form stored with a title and a file on this system, and copies
 * covers chosen outside the database folder into the category's images folder. toStored makes a
 * path under the database folder relative; resolve joins a relative path back onto that folder,
 * and for a missing absolute file looks in the category folder. intoFolder calls toStored first
 * and copies the file only when the result is still absolute, using freeName when a different file
 * already holds the name.
 */
#include "store/coverpath.h"

#include "store/recordfile.h"

#include <QDir>
#include <QFileInfo>

namespace coverpath {

namespace {

// A stored path with either separator, as this system reads it.
QString withSlashes(QString path)
{
    // The replace works on the copy passed by value, so the caller's string is untouched:
    // "a\b.png" becomes "a/b.png".
    return path.replace(u'\\', u'/');
}

bool isAbsolute(const QString &path)
{
    // The drive-letter test makes "C:/x" absolute even where QDir::isAbsolutePath would not, so a
    // path stored on Windows stays absolute on other systems.
    return QDir::isAbsolutePath(path) || (path.size() > 1 && path.at(1) == u':');
}

} // namespace

QString folderOf(const QString &databaseFolder, const QString &categoryKey)
{
    return QDir::cleanPath(QDir(databaseFolder).filePath(QStringLiteral("images/") + categoryKey));
}

QString resolve(const QString &stored, const QString &databaseFolder, const QString &categoryKey)
{
    // Backslashes become slashes before any test, so "images\films\a.png" counts as relative and
    // is joined onto the database folder.
    const QString path = withSlashes(stored.trimmed());
    if (path.isEmpty())
        return QString();
    if (!isAbsolute(path))
        return QDir::cleanPath(QDir(databaseFolder).filePath(path));
    // An absolute file that exists wins. Only a missing one is looked for by name in the category
    // folder, and when that is missing too the stored path comes back as it was.
    if (QFileInfo::exists(path))
        return path;
    const QString moved =
        QDir(folderOf(databaseFolder, categoryKey)).filePath(QFileInfo(path).fileName());
    return QFileInfo::exists(moved) ? moved : path;
}

QString toStored(const QString &file, const QString &databaseFolder)
{
    // A relative file is returned without checking where it lies; only its separators change.
    if (!isAbsolute(withSlashes(file)))
        return QDir::toNativeSeparators(file); // relative to the database folder already
    const QString folder = QDir::cleanPath(QFileInfo(databaseFolder).absoluteFilePath());
    const QString path = QDir::cleanPath(QFileInfo(withSlashes(file)).absoluteFilePath());
    // The slash after the folder keeps a sibling such as "/data/db2" from matching "/data/db".
    // Example: folder "/data/db" and file "/data/db/images/a.png" store "images/a.png", with
    // native separators.
    if (path.startsWith(folder + u'/'))
        return QDir::toNativeSeparators(path.mid(folder.size() + 1));
    return QDir::toNativeSeparators(file);
}

QString freeName(const QString &folder, const QString &name,
                 const std::function<bool(const QString &)> &taken)
{
    const QFileInfo info(name);
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    // Counting starts at 2 and has no upper bound. The loop ends only on a name that is neither on
    // disk nor claimed by taken, so "obal.png" tries "obal-2.png", then "obal-3.png".
    for (int n = 2;; ++n) {
        const QString candidate = QDir(folder).filePath(base + u'-' + QString::number(n) + suffix);
        if (!QFileInfo::exists(candidate) && !taken(candidate))
            return candidate;
    }
}

bool intoFolder(const QString &file, const QString &databaseFolder, const QString &categoryKey,
                QString *stored, QString *failedFile, QString *reason)
{
    *stored = toStored(file, databaseFolder);
    // toStored gives a relative path only for a file under the database folder, which needs no
    // copy.
    if (!isAbsolute(withSlashes(*stored)))
        return true; // inside the database folder already
    QByteArray bytes;
    if (!recordfile::readWholeFile(withSlashes(file), &bytes, reason)) {
        *failedFile = file;
        return false;
    }
    const QString folder = folderOf(databaseFolder, categoryKey);
    QString target = QDir(folder).filePath(QFileInfo(withSlashes(file)).fileName());
    QByteArray there;
    // A target with the same bytes is reused without writing. One that cannot be read, or that
    // differs, sends the copy to a free name; taken claims nothing here, so only files on disk
    // count.
    if (QFileInfo::exists(target)) {
        if (!recordfile::readWholeFile(target, &there) || there != bytes)
            target = freeName(folder, QFileInfo(target).fileName(),
                              [](const QString &) { return false; });
    }
    // If mkpath or the save fails, *stored keeps the first toStored result, the path as chosen.
    if (!QFileInfo::exists(target)) {
        if (!QDir().mkpath(folder) || !recordfile::saveFile(target, bytes, reason)) {
            *failedFile = target;
            return false;
        }
    }
    *stored = toStored(target, databaseFolder);
    return true;
}

} // namespace coverpath
