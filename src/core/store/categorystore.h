#pragma once

#include "store/database.h"
#include "store/storedfile.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>

#include <memory>

class TitleDocument;

class QLockFile;

// The open category as it stands on disk: the database folder (and its lock file), the
// category's key, its titles (a TitleDocument), its file (damage, backup before the first save,
// changes made by another program) and whether the titles hold changes that are not in the
// file. A category once open keeps its document while the program runs, so that coming back to
// it finds its titles (and the views their history) as they were, as long as no other program
// changed its file. It knows nothing of windows: it returns what happened, and the main window
// tells the user.
class CategoryStore : public QObject
{
    Q_OBJECT

public:
    explicit CategoryStore(QObject *parent = nullptr);
    ~CategoryStore() override;

    // This computer's name as QLockFile writes it into a lock file: on Windows the computer
    // name (COMPUTERNAME, upper case), elsewhere the host name.
    static QString lockHostName();

    QString folder() const { return m_folder; }
    // Takes the folder for every later load, and marks it as open here when it can (a missing
    // or read-only folder is not marked). Saves still go to the file last loaded until the next
    // load. The result says whether another program has the folder open: its lock, or the mark
    // of one that opened it read-only. A lock is left over (and taken) only when its program ran
    // on this computer and is gone; one from another computer never is, however old, since
    // that program may still be running. While the folder is held elsewhere, this program
    // holds nothing and saves nothing until the user chooses openReadOnly or takeOverFolder.
    struct FolderLock
    {
        bool heldElsewhere = false;
        QString holder; // "host, PID n" of the other program
        QString host;
        qint64 pid = 0;
        QDateTime since; // when it took the lock
    };
    FolderLock setFolder(const QString &folder);
    // The user chose to go on without the lock: the folder is marked as open here too (so that
    // it stays marked while this program has it open), and every save is refused.
    void openReadOnly();
    // The user chose to take the lock over: the other program's lock is removed and this one's
    // put in its place; saves go on as usual.
    void takeOverFolder();
    bool isReadOnly() const { return m_readOnly; }
    // The folder is no longer used (the program closes).
    void releaseFolder();

    // The category last loaded, its file, and the file name of that file's backup.
    QString key() const { return m_key; }
    QString filePath() const;
    QString backupName() const;
    // The titles of the category last loaded (null before the first load).
    TitleDocument *document() const;

    struct Loaded
    {
        bool fresh = true;    // read from the file now; false: the document held since
        bool readable = true; // false: the file is there but could not be read
        QString reason;       // why not
        bool damaged = false; // some of it could not be read as written
        QList<int> damagedLines;
    };
    // Opens the key's category in the current folder. Its document, when it has one from an
    // earlier visit and the file is as it was left, is taken as it is; else the file is read
    // into it (a missing file reads as no titles). A damaged or unreadable file is copied to the
    // backup before the first save over it, and while that copy cannot be made (the file still
    // unreadable) nothing is saved over it. Nothing is unsaved after a load.
    Loaded load(const QString &key);
    // The open category's changes are given up: its next load reads the file.
    void discard();
    // The documents of the categories opened earlier are kept while they take no more memory
    // than this, together with the open one; the least recently opened go first.
    void setMemoryBudget(qsizetype bytes) { m_budget = bytes; }
    // The memory the documents held take.
    qsizetype heldBytes() const;

    // Whether another program changed the file since it was loaded or saved here.
    bool changedOnDisk() const;
    // Writes the document over the category's file (the backup first, see load); when that
    // worked, nothing is unsaved any more. What was written is what the document holds: the
    // file is not read back.
    StoredFile::SaveResult save();

    // The list holds changes that are not in the file: the change marker.
    bool isUnsaved() const { return m_unsaved; }
    void setUnsaved(bool unsaved);

Q_SIGNALS:
    void unsavedChanged(bool unsaved);

private:
    struct Open;
    QString m_folder;
    QString m_key;
    // Every category opened, by its file's path; the one last loaded.
    QHash<QString, std::shared_ptr<Open>> m_opened;
    std::shared_ptr<Open> m_open;
    quint64 m_loads = 0;
    static constexpr qsizetype defaultBudget = qsizetype(256) * 1024 * 1024;
    qsizetype m_budget = defaultBudget;
    bool m_unsaved = false;
    void keepWithinBudget();
    std::unique_ptr<QLockFile> m_lock;
    bool m_readOnly = false;
};
