#pragma once

#include "store/apppaths.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class frmMain;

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
    QByteArray titlesFile(const QString &key) const { return read(QStringLiteral("database/") + key + QStringLiteral(".mkd")); }
    // Copies languages/<name>.abc to lang.abc.
    void useLanguage(const QString &name) const;

private:
    QTemporaryDir m_dir;
};

// The bytes of a record file (titles or clients), as the original layout writes them.
QByteArray recordFileBytes(const QList<QStringList> &titles);

// 22 fields: id and title, the rest empty unless given (field index -> text).
QStringList titleFields(const QString &id, const QString &title,
                        const QList<QPair<int, QString>> &more = {});

// The main window started on the folder, as the program starts it (not shown).
std::unique_ptr<frmMain> startMainWindow(const ProgramFolder &folder);
