#pragma once

#include "store/database.h"
#include "store/storedfile.h"

#include <QObject>
#include <QString>

#include <memory>

class QLockFile;

// The open category as it stands on disk: the database folder (and its lock file), the
// category's key, its file (damage, backup before the first save, changes made by another
// program) and whether the list in memory holds changes that are not in the file. It knows
// nothing of windows: it returns what happened, and the main window tells the user.
class CategoryStore : public QObject
{
    Q_OBJECT

public:
    explicit CategoryStore(QObject *parent = nullptr);
    ~CategoryStore() override;

    QString folder() const { return m_folder; }
    // Takes the folder for every later load, and marks it as open here when it can (a missing
    // or read-only folder is not marked). Saves still go to the file last loaded until the next
    // load. The result says whether another running program has the folder open.
    struct FolderLock
    {
        bool heldElsewhere = false;
        QString holder; // "host, PID n" of the other program
    };
    FolderLock setFolder(const QString &folder);
    // The folder is no longer used (the program closes).
    void releaseFolder();

    // The category last loaded, its file, and the file name of that file's backup.
    QString key() const { return m_key; }
    QString filePath() const { return m_file.path(); }
    QString backupName() const;

    struct Loaded
    {
        database::LoadResult titles;
        bool readable = true; // false: the file is there but could not be read
        QString reason;       // why not
    };
    // Reads the category's file in the current folder; a missing file reads as no titles. A
    // damaged or unreadable file is copied to the backup before the first save over it, and
    // while that copy cannot be made (the file still unreadable) nothing is saved over it. The
    // list that the caller fills from the result is as the file: nothing unsaved.
    Loaded load(const QString &key);

    // Whether another program changed the file since it was loaded or saved here.
    bool changedOnDisk() const { return m_file.changedOnDisk(); }
    // Writes the bytes of the whole list over the category's file (the backup first, see load);
    // when that worked, nothing is unsaved any more.
    StoredFile::SaveResult save(const QByteArray &bytes);
    // Room to reserve for the bytes of the next save: the last size, an eighth more and a
    // little, so that the list may grow without the bytes moving.
    qsizetype expectedSize() const
    {
        constexpr qsizetype growthShare = 8;
        constexpr qsizetype slack = 1024;
        return m_lastSize + m_lastSize / growthShare + slack;
    }

    // The list holds changes that are not in the file: the change marker.
    bool isUnsaved() const { return m_unsaved; }
    void setUnsaved(bool unsaved);

Q_SIGNALS:
    void unsavedChanged(bool unsaved);

private:
    QString m_folder;
    QString m_key;
    StoredFile m_file;
    qsizetype m_lastSize = 0;
    bool m_unsaved = false;
    std::unique_ptr<QLockFile> m_lock;
};
