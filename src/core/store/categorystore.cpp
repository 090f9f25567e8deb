#include "store/categorystore.h"

#include "store/apppaths.h"
#include "store/titledocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

namespace {

const QString lockFileName = QStringLiteral("mediorka.lock");
// The mark of a program that has the folder open read-only: the lock's name, the computer and
// the process (mediorka.lock.host.1234).
const QString markPrefix = lockFileName + u'.';
const QString removalSuffix = QStringLiteral(".rmlock"); // QLockFile's own, while it removes

// A lock or mark file that is never stale by its age: only a lock of a process on this computer
// that is gone is left over (QLockFile's own test by the process).
std::unique_ptr<QLockFile> lockFile(const QString &path)
{
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);
    return lock;
}

// Whether the lock or mark file is held by a running program (else it is removed, when it was
// left over); who and since when.
bool heldBy(const QString &path, CategoryStore::FolderLock *holder)
{
    const std::unique_ptr<QLockFile> probe = lockFile(path);
    if (probe->tryLock(0)) {
        probe->unlock(); // left over: gone with the probe
        return false;
    }
    if (probe->error() != QLockFile::LockFailedError)
        return false; // nothing to tell (no folder, no right to read it)
    QString application;
    probe->getLockInfo(&holder->pid, &holder->host, &application);
    holder->since = QFileInfo(path).lastModified();
    holder->holder = QStringLiteral("%1, PID %2").arg(holder->host).arg(holder->pid);
    holder->heldElsewhere = true;
    return true;
}

} // namespace

struct CategoryStore::Open
{
    explicit Open(const QString &path)
        : file(path)
    {
    }
    StoredFile file;
    TitleDocument document;
    // The document stands for the file as it is on disk (read whole, or saved since).
    bool asOnDisk = false;
    quint64 lastOpened = 0; // the store's count of loads when it was last opened
};

QString CategoryStore::lockHostName()
{
#if defined(Q_OS_WIN)
    return qEnvironmentVariable("COMPUTERNAME");
#else
    return QSysInfo::machineHostName();
#endif
}

CategoryStore::CategoryStore(QObject *parent)
    : QObject(parent)
{
}

CategoryStore::~CategoryStore() = default;

CategoryStore::FolderLock CategoryStore::setFolder(const QString &folder)
{
    releaseFolder();
    m_folder = folder;
    FolderLock result;
    const QDir dir(folder);
    auto lock = lockFile(dir.filePath(lockFileName));
    if (!lock->tryLock(0)) {
        if (lock->error() == QLockFile::LockFailedError)
            heldBy(dir.filePath(lockFileName), &result);
        return result; // a missing or read-only folder holds no lock
    }
    // The lock was free; a program that went on read-only may still have the folder open.
    const QStringList marks = dir.entryList({markPrefix + u'*'}, QDir::Files | QDir::Hidden);
    for (const QString &mark : marks) {
        if (!mark.endsWith(removalSuffix) && heldBy(dir.filePath(mark), &result))
            return result; // the lock goes with `lock`
    }
    m_lock = std::move(lock);
    return result;
}

void CategoryStore::openReadOnly()
{
    m_readOnly = true;
    const QString mark = QStringLiteral("%1%2.%3")
                             .arg(markPrefix, QSysInfo::machineHostName())
                             .arg(QCoreApplication::applicationPid());
    auto lock = lockFile(QDir(m_folder).filePath(mark));
    if (lock->tryLock(0))
        m_lock = std::move(lock);
}

void CategoryStore::takeOverFolder()
{
    m_readOnly = false;
    const QString path = QDir(m_folder).filePath(lockFileName);
    auto lock = lockFile(path);
    if (!lock->tryLock(0) && lock->error() == QLockFile::LockFailedError) {
        QFile::remove(path);
        lock->tryLock(0);
    }
    m_lock = lock->isLocked() ? std::move(lock) : nullptr;
}

void CategoryStore::releaseFolder()
{
    // A lock another program took over is its own now: removing the file would leave the folder
    // unmarked while that program has it open.
    qint64 pid = 0;
    QString host;
    QString application;
    if (m_lock && m_lock->getLockInfo(&pid, &host, &application)
        && (pid != QCoreApplication::applicationPid() || host != CategoryStore::lockHostName()))
        static_cast<void>(m_lock.release()); // its descriptor is left open until the program ends
    m_lock.reset();
    m_readOnly = false;
}

QString CategoryStore::filePath() const
{
    return m_open ? m_open->file.path() : QString();
}

QString CategoryStore::backupName() const
{
    return m_open ? QFileInfo(m_open->file.backupPath()).fileName() : QString();
}

TitleDocument *CategoryStore::document() const
{
    return m_open ? &m_open->document : nullptr;
}

bool CategoryStore::changedOnDisk() const
{
    return m_open && m_open->file.changedOnDisk();
}

CategoryStore::Loaded CategoryStore::load(const QString &key)
{
    m_key = key;
    const QString path = databaseFilePath(m_folder, key);
    std::shared_ptr<Open> &open = m_opened[path];
    if (!open)
        open = std::make_shared<Open>(path);
    m_open = open;
    open->lastOpened = ++m_loads;
    setUnsaved(false);
    Loaded loaded;
    if (open->asOnDisk && !open->file.changedOnDisk()) {
        loaded.fresh = false;
        return loaded;
    }
    open->document.reset({}); // the old titles go first, so the new ones reuse their memory
    QByteArray bytes;
    loaded.readable = open->file.read(&bytes, &loaded.reason);
    database::LoadResult titles = database::parseTitles(bytes);
    bytes = QByteArray();
    loaded.damaged = titles.damaged;
    loaded.damagedLines = titles.damagedLines;
    open->document.reset(std::move(titles.titles));
    // Never write a list over titles that could not be read whole.
    open->file.setDamaged(!loaded.readable || loaded.damaged);
    open->asOnDisk = loaded.readable && !loaded.damaged;
    keepWithinBudget();
    return loaded;
}

qsizetype CategoryStore::heldBytes() const
{
    qsizetype bytes = 0;
    for (const std::shared_ptr<Open> &open : m_opened)
        bytes += open->document.heldBytes();
    return bytes;
}

void CategoryStore::keepWithinBudget()
{
    qsizetype held = heldBytes();
    while (held > m_budget) {
        auto oldest = m_opened.end();
        for (auto it = m_opened.begin(); it != m_opened.end(); ++it) {
            if (it.value() != m_open
                && (oldest == m_opened.end()
                    || it.value()->lastOpened < oldest.value()->lastOpened))
                oldest = it;
        }
        if (oldest == m_opened.end())
            return; // only the open category is left
        held -= oldest.value()->document.heldBytes();
        m_opened.erase(oldest);
    }
}

void CategoryStore::discard()
{
    if (m_open)
        m_open->asOnDisk = false;
    setUnsaved(false);
}

StoredFile::SaveResult CategoryStore::save()
{
    Open &open = *m_open;
    if (m_readOnly) {
        StoredFile::SaveResult refused;
        refused.status = StoredFile::Status::FolderReadOnly;
        refused.file = open.file.path();
        return refused;
    }
    const StoredFile::SaveResult result = open.file.save(
        [&open](const recordfile::PieceWriter &write) { return open.document.writeFile(write); });
    if (result.ok()) {
        open.asOnDisk = true;
        setUnsaved(false);
    }
    return result;
}

void CategoryStore::setUnsaved(bool unsaved)
{
    if (unsaved == m_unsaved)
        return;
    m_unsaved = unsaved;
    if (unsaved && m_open)
        m_open->asOnDisk = false;
    Q_EMIT unsavedChanged(unsaved);
}
