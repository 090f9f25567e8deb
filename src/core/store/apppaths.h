#pragma once

#include <QString>

// Everything the program finds beside itself, from one folder: the program folder.
struct AppPaths
{
    QString programDir;
    QString programName = QStringLiteral("mediorka"); // the program file's name, no extension

    QString file(const QString &relativePath) const;
    QString iniPath() const { return file(QStringLiteral("vtkmedia.ini")); }
    QString langPath() const { return file(QStringLiteral("lang.abc")); }
    QString dataFile(const QString &name) const { return file(QStringLiteral("data/") + name); }
    QString printDir() const { return file(QStringLiteral("print")); }
    QString previewPath() const { return file(QStringLiteral("print/preview.htm")); }
    QString defaultDatabaseDir() const { return file(QStringLiteral("database")); }
};

// <folder>/<key>.mkd, with no doubled separator when the folder is a root.
QString databaseFilePath(const QString &folder, const QString &key);
