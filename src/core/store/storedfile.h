#pragma once

#include "store/recordfile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

// A file that the program reads whole and writes whole (a category, the client register), kept
// track of between the two: whether another program changed it on disk meanwhile, and whether
// it read as damaged, in which case its bytes are copied to <name>.bak before the first save
// over it.
class StoredFile
{
public:
    explicit StoredFile(const QString &path = QString());

    const QString &path() const { return m_path; }

    // Reads the whole file and remembers what it held. False when the file is there but cannot
    // be read (reason in errorString); a missing file reads as empty and true.
    bool read(QByteArray *bytes, QString *errorString = nullptr);
    bool exists() const { return m_known.exists; }

    // The file read as damaged: keep its bytes before the first save over it.
    void setDamaged(bool damaged) { m_damaged = damaged; }
    QString backupPath() const { return m_path + QStringLiteral(".bak"); }

    // Whether the file on disk is no longer what was last read or written here.
    bool changedOnDisk() const;

    // FolderReadOnly: nothing was written, as the folder is open here only for reading.
    enum class Status { Saved, BackupFailed, WriteFailed, FolderReadOnly };
    struct SaveResult
    {
        Status status = Status::Saved;
        QString file;   // the file that could not be written
        QString reason; // the system's reason
        bool ok() const { return status == Status::Saved; }
    };
    // Writes the bytes over the file (through a temporary file, so a failure leaves the old one
    // whole); the backup first when the file read as damaged.
    SaveResult save(const QByteArray &bytes);
    // The same for bytes made piece by piece as they are written.
    SaveResult save(const recordfile::Pieces &pieces);

private:
    // A fast checksum of bytes that come in pieces, for telling whether a file changed: the
    // same for the same bytes however they were cut.
    class Checksum
    {
    public:
        void add(QByteArrayView bytes);
        quint64 value() const;

    private:
        quint64 m_sum = 0;
        qint64 m_size = 0;
        char m_pending[8] = {}; // the start of a word that the next piece completes
    };
    static quint64 checksum(QByteArrayView bytes);

    struct Fingerprint
    {
        bool exists = false;
        qint64 size = 0;
        QDateTime modified;
        quint64 checksum = 0;
    };
    Fingerprint onDisk() const;
    void remember(quint64 sum);

    QString m_path;
    Fingerprint m_known;
    // When the bytes on disk were last known to be m_known's: a file whose time lies clearly
    // before that moment and whose size and time are unchanged has not been written since.
    mutable QDateTime m_checkedAt;
    bool m_damaged = false;
};
