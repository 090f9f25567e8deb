#include "store/storedfile.h"

#include "store/recordfile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

StoredFile::StoredFile(const QString &path)
    : m_path(path)
{
}

// Eight bytes a step, multiplied and folded: cheap next to reading the file, and any change of a
// byte or of the length changes the sum with near certainty.
constexpr quint64 checksumPrime = 0x9E3779B97F4A7C15ull;

namespace {

quint64 checksumStep(quint64 sum, quint64 word)
{
    sum = (sum ^ word) * checksumPrime;
    return sum ^ (sum >> 29);
}

} // namespace

void StoredFile::Checksum::add(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return; // (an empty view may have no data at all)
    const char *p = bytes.constData();
    qsizetype n = bytes.size();
    const qsizetype pending = qsizetype(m_size % 8);
    m_size += n;
    quint64 sum = m_sum;
    if (pending > 0) {
        const qsizetype taken = std::min<qsizetype>(8 - pending, n);
        std::memcpy(m_pending + pending, p, std::size_t(taken));
        p += taken;
        n -= taken;
        if (pending + taken < 8)
            return;
        quint64 word;
        std::memcpy(&word, m_pending, 8);
        sum = checksumStep(sum, word);
    }
    for (; n >= 8; p += 8, n -= 8) {
        quint64 word;
        std::memcpy(&word, p, 8);
        sum = checksumStep(sum, word);
    }
    m_sum = sum;
    std::memcpy(m_pending, p, std::size_t(n));
}

quint64 StoredFile::Checksum::value() const
{
    quint64 tail = 0;
    std::memcpy(&tail, m_pending, std::size_t(m_size % 8));
    quint64 h = (m_sum ^ tail ^ quint64(m_size)) * checksumPrime;
    return h ^ (h >> 32);
}

quint64 StoredFile::checksum(QByteArrayView bytes)
{
    Checksum sum;
    sum.add(bytes);
    return sum.value();
}

StoredFile::Fingerprint StoredFile::onDisk() const
{
    Fingerprint now;
    const QFileInfo info(m_path);
    now.exists = info.exists();
    if (now.exists) {
        now.size = info.size();
        now.modified = info.lastModified();
    }
    return now;
}

void StoredFile::remember(quint64 sum)
{
    m_known = onDisk();
    m_known.checksum = sum;
    m_checkedAt = QDateTime::currentDateTimeUtc();
}

bool StoredFile::read(QByteArray *bytes, QString *errorString)
{
    bytes->clear();
    m_damaged = false;
    if (!QFile::exists(m_path)) {
        m_known = Fingerprint();
        return true;
    }
    if (!recordfile::readWholeFile(m_path, bytes, errorString)) {
        m_known = onDisk();
        m_known.checksum = 0;
        return false;
    }
    remember(checksum(*bytes));
    return true;
}

bool StoredFile::changedOnDisk() const
{
    const Fingerprint now = onDisk();
    if (!now.exists)
        return false; // nothing on disk to overwrite; the save tells why it cannot write
    if (!m_known.exists)
        return true;
    if (now.size != m_known.size || now.modified != m_known.modified)
        return true;
    // A write after the last check would have given the file a later time, unless it came
    // within the file system's clock step (two seconds on FAT) of the time it has.
    constexpr qint64 clockStepMs = 2000;
    if (m_checkedAt.isValid() && now.modified.msecsTo(m_checkedAt) > clockStepMs)
        return false;
    // Same size and time, written lately: only the bytes can tell.
    QByteArray bytes;
    if (!recordfile::readWholeFile(m_path, &bytes))
        return false; // the save that follows reports what is wrong
    if (checksum(bytes) != m_known.checksum)
        return true;
    m_checkedAt = QDateTime::currentDateTimeUtc();
    return false;
}

StoredFile::SaveResult StoredFile::save(const QByteArray &bytes)
{
    return save([&bytes](const recordfile::PieceWriter &write) { return write(bytes); });
}

StoredFile::SaveResult StoredFile::save(const recordfile::Pieces &pieces)
{
    SaveResult result;
    if (m_damaged && QFile::exists(m_path)) {
        QByteArray original;
        if (!recordfile::readWholeFile(m_path, &original, &result.reason)
            || !recordfile::saveFile(backupPath(), original, &result.reason)) {
            result.status = Status::BackupFailed;
            result.file = backupPath();
            return result;
        }
    }
    Checksum sum;
    const recordfile::Pieces summed = [&](const recordfile::PieceWriter &write) {
        return pieces([&](QByteArrayView piece) {
            sum.add(piece);
            return write(piece);
        });
    };
    if (!recordfile::saveFile(m_path, summed, &result.reason)) {
        result.status = Status::WriteFailed;
        result.file = m_path;
        return result;
    }
    m_damaged = false;
    remember(sum.value());
    return result;
}
