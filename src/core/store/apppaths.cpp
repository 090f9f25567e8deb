/*
 * Decides where the program reads and writes its files. locate chooses between two layouts. In the
 * portable one everything stays in the program's folder and the user folders stay empty. In the
 * installed one the shipped files come from the share folder, and settings and data go to the
 * user's config and data folders. portable() is true when configDir is empty, and each path getter
 * branches on it. prepareUserFolders fills the user's folders that the installed layout's getters
 * point at. existingFileName and caseTwins let a path find a file whose name differs only in
 * letter case.
 */
#include "store/apppaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

const QLatin1String folderName("mediorka");
// The user's folder of the program: %LOCALAPPDATA%\Mediorka on Windows, as its programs name
// theirs; mediorka under the XDG folders.
#if defined(Q_OS_WIN)
const QLatin1String userFolderName("Mediorka");
#else
const QLatin1String userFolderName = folderName;
#endif

QString joined(const QString &folder, const QString &name)
{
    // Example: "C:/" with "x.mkd" gives "C:/x.mkd", and "/data" gives "/data/x.mkd".
    if (folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return folder + name;
    return folder + u'/' + name;
}

// Whether the program may write into the folder. POSIX: its permissions say so. Windows:
// QFileInfo does not read NTFS permissions (a folder under Program Files looks writable), so a
// probe file is made and removed.
bool canWriteInto(const QString &folder)
{
#if defined(Q_OS_WIN)
    // QTemporaryFile replaces the Xs with a unique part and removes the probe file when probe goes
    // out of scope.
    QTemporaryFile probe(joined(folder, QStringLiteral(".mediorka-probe-XXXXXX")));
    return probe.open();
#else
    return QFileInfo(folder).isWritable();
#endif
}

// The folders the program's files are copied into at the first start: the shipped folder's
// sub-folder and the user's.
struct CopiedFolder
{
    const char *shipped;
    const char *user;
};
// Each pair names a shipped sub-folder and the sub-folder of dataDir that its files are copied
// into.
constexpr CopiedFolder copiedFolders[] = {{"data", "data"}, {"database", "database"}};

} // namespace

AppPaths AppPaths::locate(const QString &programFile)
{
    const QFileInfo program(programFile);
    // completeBaseName drops only the last suffix, so "mediorka.exe" gives "mediorka".
    AppPaths paths{program.absolutePath(), program.completeBaseName()};
    const QString share =
        QDir::cleanPath(paths.programDir + QStringLiteral("/../share/") + folderName);
    // The installed layout is recognised by a print folder under the share folder.
    const bool installed = QFileInfo(share + QStringLiteral("/print")).isDir();
    if (!installed && canWriteInto(paths.programDir))
        return paths;
    // A program folder that cannot be written, with no share folder, still takes the installed
    // layout, and its shipped files are read from the program folder itself.
    paths.shippedDir = installed ? share : paths.programDir;
    paths.configDir = joined(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation), userFolderName);
    paths.dataDir = joined(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                           userFolderName);
    return paths;
}

QString AppPaths::shippedFile(const QString &relativePath) const
{
    // Native separators are turned into "/" first, so that joined sees a trailing "\" and adds no
    // doubled separator.
    const QString folder = portable() ? programDir : shippedDir;
    return joined(QDir::fromNativeSeparators(folder), relativePath);
}

QString AppPaths::iniPath() const
{
    return portable() ? shippedFile(QStringLiteral("vtkmedia.ini"))
                      : joined(configDir, QStringLiteral("vtkmedia.ini"));
}

QString AppPaths::langPath() const
{
    const QString shipped = shippedFile(QStringLiteral("lang.abc"));
    if (portable())
        return shipped;
    const QString own = joined(configDir, QStringLiteral("lang.abc"));
    // The user's own file wins. The shipped one is used only when the user has none and it exists;
    // when neither exists, the user's path is returned.
    return !QFileInfo::exists(own) && QFileInfo::exists(shipped) ? shipped : own;
}

QString AppPaths::dataFile(const QString &name) const
{
    // The path goes through existingFileName, so a data file whose name has another letter case is
    // still found.
    return existingFileName(portable() ? shippedFile(QStringLiteral("data/") + name)
                                       : joined(dataDir, QStringLiteral("data/") + name));
}

QString AppPaths::previewPath() const
{
    return portable() ? shippedFile(QStringLiteral("print/preview.htm")) : QString();
}

QString AppPaths::defaultDatabaseDir() const
{
    return portable() ? shippedFile(QStringLiteral("database"))
                      : joined(dataDir, QStringLiteral("database"));
}

bool AppPaths::prepareUserFolders(QString *failedPath, QString *reason) const
{
    if (portable())
        return true;
    const auto fail = [&](const QString &path, const QString &why) {
        *failedPath = path;
        *reason = why;
        return false;
    };
    // mkpath also creates missing parent folders and succeeds when a folder already exists.
    for (const QString &folder : {configDir, joined(dataDir, QStringLiteral("data")),
                                  joined(dataDir, QStringLiteral("database"))}) {
        if (!QDir().mkpath(folder))
            return fail(folder, QFile(folder).errorString());
    }
    for (const CopiedFolder &copied : copiedFolders) {
        const QString from = shippedFile(QLatin1String(copied.shipped));
        const QString to = joined(dataDir, QLatin1String(copied.user));
        QDirIterator files(from, QDir::Files);
        while (files.hasNext()) {
            const QFileInfo file(files.next());
            // Names starting with a dot are skipped, so hidden files are not copied.
            if (file.fileName().startsWith(u'.'))
                continue;
            const QString target = joined(to, file.fileName());
            // A file the user already has is never replaced, so the user's edits survive every
            // later start.
            if (QFileInfo::exists(target))
                continue;
            QFile source(file.filePath());
            // The first failed copy stops preparation; the files copied before it stay in place.
            if (!source.copy(target))
                return fail(target, source.errorString());
            // The shipped files are read-only; the user's copies are the user's to change.
            QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
        }
    }
    return true;
}

QString databaseFilePath(const QString &folder, const QString &key)
{
    return existingFileName(joined(folder, key + QStringLiteral(".mkd")));
}

QString existingFileName(const QString &path)
{
#if defined(Q_OS_WIN)
    // The file is found in any letter case there: its name is the one the folder lists.
    const QFileInfo info(path);
    // QFileInfo::exists ignores letter case on Windows, so the exact name is looked for in the
    // folder's listing.
    if (info.dir().entryList(QDir::Files | QDir::Hidden).contains(info.fileName()))
        return path;
#else
    if (QFileInfo::exists(path))
        return path;
#endif
    // Example: "db/films.mkd" in a folder that holds "FILMS.MKD" gives "db/FILMS.MKD".
    const QStringList others = caseTwins(path);
    if (others.isEmpty())
        return path;
    // The folder part is kept exactly as written, trailing separator included, so joined adds
    // none.
    const QString folder = path.left(path.size() - QFileInfo(path).fileName().size());
    return folder.isEmpty() ? others.first() : joined(folder, others.first());
}

QStringList caseTwins(const QString &path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    QStringList twins;
    // The listing is sorted by name, so the first twin is the same on every call, and hidden files
    // are included.
    const QStringList files = info.dir().entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &file : files) {
        // The exact name is left out, so only names in another letter case count.
        if (file != name && file.compare(name, Qt::CaseInsensitive) == 0)
            twins.append(file);
    }
    return twins;
}
