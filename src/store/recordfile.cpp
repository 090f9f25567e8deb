/*
 * Reads and writes the quoted record layout directly on encoded bytes, and moves whole files
 * between disk and memory. parseRecords walks the bytes once with a single position, fills one
 * reused vector of field views per record and hands it to the sink. The views point into the
 * caller's bytes and are overwritten by the next record. Saving goes through QSaveFile, so the old
 * file is replaced only when commit succeeds.
 */
#include "store/recordfile.h"

#include "store/textcodec.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cstring>
#include <vector>

namespace recordfile {

namespace {

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

bool endsField(char c)
{
    return c == ',' || c == '\r' || c == '\n';
}

} // namespace

ReadStatus parseRecords(QByteArrayView bytes, int fieldsPerRecord, const RecordSink &sink)
{
    const char *data = bytes.data();
    const qsizetype n = bytes.size();
    // Reused for every record; the sink sees views that the next record will overwrite.
    std::vector<QByteArrayView> fields(static_cast<std::size_t>(fieldsPerRecord));
    qsizetype pos = 0;

    for (;;) {
        // Line ends before a record, blank lines included, are skipped; running out here is the
        // normal end.
        while (pos < n && isLineEnd(data[pos]))
            ++pos;
        if (pos >= n)
            return ReadStatus::Complete;

        for (int f = 0; f < fieldsPerRecord; ++f) {
            // The bytes ended before the record's last field; the partial record never reaches the
            // sink.
            if (pos >= n)
                return ReadStatus::Damaged;
            while (pos < n && (data[pos] == ' ' || data[pos] == '\t'))
                ++pos;
            if (pos < n && data[pos] == '"') {
                // The first quote after the opening one closes the field, and line breaks before
                // it stay in the field.
                const void *close = std::memchr(data + pos + 1, '"', std::size_t(n - pos - 1));
                if (!close)
                    return ReadStatus::Damaged;
                const qsizetype end = static_cast<const char *>(close) - data;
                // The view leaves out both quotes and is not trimmed: for the bytes "ab" (quoted)
                // at pos 0, close is at 3 and the view is 2 bytes from 1.
                fields[std::size_t(f)] = QByteArrayView(data + pos + 1, end - pos - 1);
                pos = end + 1;
                // Anything between the closing quote and the separator is not part of a field.
                while (pos < n && !endsField(data[pos]))
                    ++pos;
            } else {
                const qsizetype start = pos;
                while (pos < n && !endsField(data[pos]))
                    ++pos;
                // Unquoted text is trimmed, and nothing between two commas gives an empty field.
                fields[std::size_t(f)] = QByteArrayView(data + start, pos - start).trimmed();
            }
            // One separator: a comma, CR LF, CR or LF.
            if (pos < n) {
                // CR LF is taken as one separator, so it does not leave an empty field before the
                // next record.
                if (data[pos] == '\r' && pos + 1 < n && data[pos + 1] == '\n')
                    ++pos;
                ++pos;
            }
        }
        sink(fields.data());
    }
}

void appendRecord(QByteArray &out, const QStringView *fields, int count)
{
    // Room for the longest the record can be, written in place, then cut to what it took.
    qsizetype room = 2;
    // Worst case: two quotes and a comma per field plus CR LF, with encodeInto writing at most one
    // byte per code unit. For fields of 3 and 5 units, room is 2+6+8=16, and 15 are written.
    for (int i = 0; i < count; ++i)
        room += fields[i].size() + 3;
    const qsizetype start = out.size();
    out.resize(start + room);
    char *const begin = out.data() + start;
    char *p = begin;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            *p++ = ',';
        *p++ = '"';
        char *const field = p;
        p += textcodec::encodeInto(p, fields[i]);
        // The swap happens on the encoded bytes, after encoding.
        std::replace(field, p, '"', '\'');
        *p++ = '"';
    }
    *p++ = '\r';
    *p++ = '\n';
    out.resize(start + (p - begin));
}

bool writeBytes(QIODevice &device, const QByteArray &bytes, QString *errorString)
{
    // A short write or a failed write (-1) both count as failure.
    if (device.write(bytes) == bytes.size())
        return true;
    if (errorString)
        *errorString = device.errorString();
    return false;
}

bool saveFile(const QString &path, const QByteArray &bytes, QString *errorString)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (errorString)
            *errorString = file.errorString();
        return false;
    }
    if (!writeBytes(file, bytes, errorString)) {
        // Drops the temporary file, so the file already on disk stays as it was.
        file.cancelWriting();
        return false;
    }
    // The existing file is replaced only here.
    if (!file.commit()) {
        if (errorString)
            *errorString = file.errorString();
        return false;
    }
    return true;
}

bool saveTextFile(const QString &path, const QString &text, QString *errorString)
{
    return saveFile(path, textcodec::encode(text), errorString);
}

bool loadFile(const QString &path, QByteArray *bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *bytes = file.readAll();
    return true;
}

bool loadTextFile(const QString &path, QString *text)
{
    QByteArray bytes;
    if (!loadFile(path, &bytes))
        return false;
    *text = textcodec::decode(bytes);
    return true;
}

} // namespace recordfile
