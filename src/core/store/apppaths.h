#pragma once

#include <QString>
#include <QStringList>

// Where the program finds its files. Two layouts:
// - portable: everything beside the program, in one writable folder (the program folder, the
//   build's program folder or a copy of it);
// - installed: the program in <prefix>/bin, the shipped files in <prefix>/share/mediorka, read
//   only; what the program writes (settings, the user's language file, pick lists, the client
//   register, the default database folder) lives in the user's own folders.
// A default-constructed AppPaths{folder} is the portable layout of that folder.
struct AppPaths
{
    AppPaths() = default;
    explicit AppPaths(const QString &folder, const QString &name = QStringLiteral("mediorka"))
        : programDir(folder)
        , programName(name)
    {
    }

    QString programDir;
    QString programName = QStringLiteral("mediorka"); // the program file's name, no extension
    // Installed layout only; empty in the portable one, where all three are the program folder.
    QString shippedDir; // <prefix>/share/mediorka
    QString configDir;  // the user's settings and language file
    QString dataDir;    // the user's pick lists, client register and default database folder

    // The layout of the program at programFile: installed when <its folder>/../share/mediorka
    // holds the shipped files, or when its own folder cannot be written; portable otherwise.
    // The user's folders follow the desktop's rules (XDG_CONFIG_HOME, XDG_DATA_HOME); on Windows
    // they are %LOCALAPPDATA%\Mediorka.
    static AppPaths locate(const QString &programFile);

    bool portable() const { return configDir.isEmpty(); }

    // A shipped file: help, print stylesheet, the language files, the first pick lists.
    QString shippedFile(const QString &relativePath) const;
    QString iniPath() const;
    // The language file in use: the user's own when there is one, else the shipped one.
    QString langPath() const;
    QString dataFile(const QString &name) const;
    QString printDir() const { return shippedFile(QStringLiteral("print")); }
    // Where a report page is written for the preview; empty when the print folder is not the
    // user's to write into (the page is then shown from memory).
    QString previewPath() const;
    QString defaultDatabaseDir() const;

    // Installed layout: creates the user's folders and copies the shipped pick lists, client
    // register and database files that the user does not have yet; never replaces a file.
    // Returns false with the folder or file and the system's reason when something could not
    // be made; the portable layout has nothing to prepare.
    bool prepareUserFolders(QString *failedPath, QString *reason) const;
};

// <folder>/<key>.mkd, with no doubled separator when the folder is a root; the file's name as
// the folder has it in any letter case (existingFileName).
QString databaseFilePath(const QString &folder, const QString &key);

// Files copied from Windows keep names in any letter case ("FILMS.MKD"). The path itself when
// that file exists or no file of the folder has that name in another case; else the first such
// file, by name. A file found this way is read and saved under the name found.
QString existingFileName(const QString &path);
// The other files of the path's folder whose names differ from its name in letter case only,
// by name: "Films.mkd" beside "films.mkd".
QStringList caseTwins(const QString &path);
