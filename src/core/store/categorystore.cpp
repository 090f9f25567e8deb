#include "store/categorystore.h"

#include "store/apppaths.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace {
const QString lockFileName = QStringLiteral("mediorka.lock");
}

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

QString CategoryStore::backupName() const
{
    return QFileInfo(m_file.backupPath()).fileName();
}

CategoryStore::Loaded CategoryStore::load(const QString &key)
{
    m_key = key;
    m_file = StoredFile(databaseFilePath(m_folder, key));
    Loaded loaded;
    QByteArray bytes;
    loaded.readable = m_file.read(&bytes, &loaded.reason);
    m_lastSize = bytes.size();
    loaded.titles = database::parseTitles(bytes);
    // Never write a list over titles that could not be read whole.
    m_file.setDamaged(!loaded.readable || loaded.titles.damaged);
    setUnsaved(false);
    return loaded;
}

StoredFile::SaveResult CategoryStore::save(const QByteArray &bytes)
{
    const StoredFile::SaveResult result = m_file.save(bytes);
    if (result.ok()) {
        m_lastSize = bytes.size();
        setUnsaved(false);
    }
    return result;
}

void CategoryStore::setUnsaved(bool unsaved)
{
    if (unsaved == m_unsaved)
        return;
    m_unsaved = unsaved;
    Q_EMIT unsavedChanged(unsaved);
}
