#pragma once

#include "store/apppaths.h"
#include "store/titlerecord.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

class ClientListModel;

// What every test may share, window tests or not (QtCore only): the program folder, the files
// in it and the record files the program reads and writes.

// A program folder in a temporary directory, laid out like the shipped one (data/, print/,
// languages/, database/), for one test.
class ProgramFolder
{
public:
    explicit ProgramFolder(bool withDatabaseFolder = true);

    AppPaths paths() const { return AppPaths{m_dir.path()}; }
    QString path(const QString &relative) const { return m_dir.filePath(relative); }
    void write(const QString &relative, const QByteArray &bytes) const;
    QByteArray read(const QString &relative) const;
    bool exists(const QString &relative) const;
    void remove(const QString &relative) const;

    // database/<key>.mkd with these titles, in the quoted record layout.
    void writeTitles(const QString &key, const QList<QStringList> &titles) const;
    QByteArray titlesFile(const QString &key) const
    {
        return read(QStringLiteral("database/") + key + QStringLiteral(".mkd"));
    }
    // Copies languages/<name>.abc to lang.abc.
    void useLanguage(const QString &name) const;
    // A value of the settings file vtkmedia.ini, "<none>" when it is not there.
    QString setting(const QString &section, const QString &key) const;

private:
    QTemporaryDir m_dir;
};

// A file's bytes, none when it cannot be read.
QByteArray readFile(const QString &path);
// Writes the file whole; a file that cannot be written fails the test.
void writeFile(const QString &path, const QByteArray &bytes);

// One record (a title or a client) as the original layout writes it: every field given, quoted,
// then CR LF, in Windows-1250.
QByteArray recordBytes(const QStringList &fields);
// The bytes of a record file (titles or clients), record after record.
QByteArray recordFileBytes(const QList<QStringList> &titles);

// The texts of one column of the client register, top to bottom.
QStringList column(const ClientListModel &model, int field);

// 22 fields: id and title, the rest empty unless given (field index -> text).
QStringList titleFields(const QString &id, const QString &title,
                        const QList<QPair<int, QString>> &more = {});

// A title with these fields in field order (missing ones empty), and a title's 22 fields.
TitleRecord titleOf(const QStringList &fields);
QStringList fieldsOf(const TitleRecord &title);
