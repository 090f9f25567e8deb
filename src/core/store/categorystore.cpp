#include "store/categorystore.h"

#include "store/apppaths.h"
#include "store/titledocument.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace {
const QString lockFileName = QStringLiteral("mediorka.lock");
}

struct CategoryStore::Open
{
    explicit Open(const QString &path)
        : file(path)
    {
    }
    StoredFile file;
    TitleDocument document;
    qsizetype lastSize = 0;
    // The document stands for the file as it is on disk (read whole, or saved since).
    bool asOnDisk = false;
    quint64 lastOpened = 0; // the store's count of loads when it was last opened
};

CategoryStore::CategoryStore(QObject *parent)
    : QObject(parent)
{
}

CategoryStore::~CategoryStore() = default;

CategoryStore::FolderLock CategoryStore::setFolder(const QString &folder)
{
    m_folder = folder;
    m_lock.reset();
    FolderLock result;
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(lockFileName));
    if (lock->tryLock(0)) {
        m_lock = std::move(lock);
    } else if (lock->error() == QLockFile::LockFailedError) {
        // A missing or read-only folder holds no lock; a lock left by a program that ended
        // without removing it is taken over by tryLock.
        qint64 pid = 0;
        QString host;
        QString application;
        lock->getLockInfo(&pid, &host, &application);
        result.heldElsewhere = true;
        result.holder = QStringLiteral("%1, PID %2").arg(host).arg(pid);
    }
    return result;
}

void CategoryStore::releaseFolder()
{
    m_lock.reset();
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
    open->lastSize = bytes.size();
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
    // Room for the bytes: the last size, an eighth more and a little, so that the titles may
    // grow without the bytes moving.
    constexpr qsizetype growthShare = 8;
    constexpr qsizetype slack = 1024;
    Open &open = *m_open;
    const QByteArray bytes =
        open.document.fileBytes(open.lastSize + open.lastSize / growthShare + slack);
    const StoredFile::SaveResult result = open.file.save(bytes);
    if (result.ok()) {
        open.lastSize = bytes.size();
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
