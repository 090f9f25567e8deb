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

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Where the byte is first found in data[from, to), else `to`. An empty range (an empty file
// has no bytes, not even an address) is never searched.
qsizetype findByte(const char *data, qsizetype from, qsizetype to, char byte)
{
    if (from >= to)
        return to;
    const void *found = std::memchr(data + from, byte, std::size_t(to - from));
    return found ? static_cast<const char *>(found) - data : to;
}

bool endsField(char c)
{
    return c == ',' || c == '\r' || c == '\n';
}

// Where the records end: before the blanks, empty lines and DOS end-of-file marks (Ctrl-Z)
// that may follow the last one. *text is where a Ctrl-Z among them cuts the bytes off.
qsizetype recordsEnd(const char *data, qsizetype n, qsizetype *text)
{
    *text = n;
    qsizetype i = n;
    for (; i > 0; --i) {
        const char c = data[i - 1];
        if (c == '\x1A')
            *text = i - 1;
        else if (!isBlank(c) && !isLineEnd(c))
            break;
    }
    return i;
}

// Counts lines up to places that only move forward, so finding every damaged line of a file
// costs one pass over it.
class LineCounter
{
public:
    explicit LineCounter(const char *data)
        : m_data(data)
    {
    }

    // The 1-based line of the byte at pos.
    int lineAt(qsizetype pos)
    {
        for (; m_pos < pos; ++m_pos) {
            const char c = m_data[m_pos];
            if (c == '\r' || (c == '\n' && (m_pos == 0 || m_data[m_pos - 1] != '\r')))
                ++m_line;
        }
        return m_line;
    }

private:
    const char *m_data;
    qsizetype m_pos = 0;
    int m_line = 1;
};

class RecordReader
{
public:
    enum Outcome {
        Whole,      // fieldsPerRecord fields, the last one ending a line
        WithQuotes, // the same, with a double quote inside a field
        Broken,     // cut short, too many fields, or a quote never closed
    };

    RecordReader(const char *data, qsizetype size, int fieldsPerRecord)
        : m_data(data)
        , m_size(size)
        , m_count(fieldsPerRecord)
        , m_fields(static_cast<std::size_t>(2 * fieldsPerRecord))
    {
    }

    const QByteArrayView *fields() const { return m_fields.data(); }

    // Reads the record that starts at pos into fields(); *end is where the next one may start.
    Outcome read(qsizetype pos, qsizetype *end) { return read(m_fields.data(), pos, false, end); }

    // Whether a whole record without NUL bytes starts at pos, one whose fields run across no
    // other line that starts with a double quote.
    bool startsRecord(qsizetype pos)
    {
        qsizetype end = pos;
        return read(m_fields.data() + m_count, pos, true, &end) != Broken
               && findByte(m_data, pos, end, '\0') == end;
    }

private:
    Outcome read(QByteArrayView *fields, qsizetype pos, bool wary, qsizetype *end)
    {
        const char *const data = m_data;
        const qsizetype n = m_size;
        bool quotes = false;
        for (int f = 0; f < m_count; ++f) {
            if (pos >= n)
                return Broken;
            while (pos < n && isBlank(data[pos]))
                ++pos;
            if (pos < n && data[pos] == '"') {
                qsizetype close = findByte(data, pos + 1, n, '"');
                if (close == n)
                    return Broken;
                qsizetype after = close + 1;
                while (after < n && isBlank(data[after]))
                    ++after;
                if (after < n && !endsField(data[after])) {
                    quotes = true;
                    close = closingQuote(pos, close, wary);
                    if (close < 0)
                        return Broken;
                    after = close + 1;
                    while (after < n && isBlank(data[after]))
                        ++after;
                }
                fields[f] = QByteArrayView(data + pos + 1, close - pos - 1);
                pos = after;
            } else {
                const qsizetype start = pos;
                while (pos < n && !endsField(data[pos]))
                    ++pos;
                fields[f] = QByteArrayView(data + start, pos - start).trimmed();
            }
            // One separator: a comma, CR LF, CR or LF; after the last field only a line end.
            if (pos < n) {
                if (data[pos] == ',' && f == m_count - 1)
                    return Broken;
                if (data[pos] == '\r' && pos + 1 < n && data[pos + 1] == '\n')
                    ++pos;
                ++pos;
            }
        }
        *end = pos;
        return quotes ? WithQuotes : Whole;
    }

    // Whether the quote at pos closes a field: blanks at most, then a separator or the end.
    bool closes(qsizetype pos) const
    {
        ++pos;
        while (pos < m_size && isBlank(m_data[pos]))
            ++pos;
        return pos == m_size || endsField(m_data[pos]);
    }

    bool startsLine(qsizetype pos) const
    {
        const char before = m_data[pos - 1];
        return isLineEnd(before) || before == '\0';
    }

    // The quote that closes the field opened at `open`, whose first quote at `at` is followed
    // by something else than a separator; -1 when the field is never closed. Such a quote
    // belongs to the field, unless it starts a line from which a whole record reads: then it
    // opens the next record and this field was left open. Wary, any such quote at the start of
    // a line leaves the field open.
    qsizetype closingQuote(qsizetype open, qsizetype at, bool wary)
    {
        const char *const data = m_data;
        // Every field opened between the start of the last search and where it stopped ends
        // where that one did.
        if (!wary && open >= m_searchedFrom && open < m_searchedTo)
            return m_closedAt;
        qsizetype close = -1;
        for (;;) {
            if (startsLine(at) && (wary || startsRecord(at)))
                break;
            at = findByte(data, at + 1, m_size, '"');
            if (at == m_size)
                break;
            if (closes(at)) {
                close = at;
                break;
            }
        }
        if (!wary) {
            m_searchedFrom = open;
            m_searchedTo = at;
            m_closedAt = close;
        }
        return close;
    }

    const char *m_data;
    qsizetype m_size;
    int m_count;
    std::vector<QByteArrayView> m_fields; // the record read, then room for a record tried
    qsizetype m_searchedFrom = -1;
    qsizetype m_searchedTo = -1;
    qsizetype m_closedAt = -1;
};

} // namespace

ParseResult parseRecords(QByteArrayView bytes, int fieldsPerRecord, const RecordSink &sink)
{
    const char *data = bytes.data();
    qsizetype n = 0;
    const qsizetype last = recordsEnd(data, bytes.size(), &n);
    RecordReader reader(data, n, fieldsPerRecord);
    ParseResult result;
    LineCounter lines(data);
    const auto damagedAt = [&](qsizetype pos) {
        result.status = ReadStatus::Damaged;
        const int line = lines.lineAt(pos);
        if (result.damagedLines.isEmpty() || result.damagedLines.constLast() != line)
            result.damagedLines.append(line);
    };
    // No file we write holds a NUL byte; a run of them is what a crash leaves over lost bytes.
    const auto nulFrom = [data, n](qsizetype pos) { return findByte(data, pos, n, '\0'); };
    qsizetype nul = nulFrom(0);
    qsizetype pos = 0;

    for (;;) {
        while (pos < n && isLineEnd(data[pos]))
            ++pos;
        if (pos >= last)
            return result;

        qsizetype end = pos;
        auto outcome = reader.read(pos, &end);
        if (outcome != RecordReader::Broken && nul < end) {
            if (nul < pos)
                nul = nulFrom(pos);
            if (nul < end)
                outcome = RecordReader::Broken;
        }
        if (outcome != RecordReader::Broken) {
            if (outcome == RecordReader::WithQuotes)
                damagedAt(pos);
            sink(reader.fields());
            pos = end;
            continue;
        }

        // Read on from the next line that starts with a double quote (or a quote after NUL
        // bytes) and reads as a whole record; lines before it that start with a quote are
        // damaged records too.
        damagedAt(pos);
        qsizetype next = pos;
        for (;;) {
            next = findByte(data, next + 1, n, '"');
            if (next == n)
                break;
            const char before = data[next - 1];
            if (!isLineEnd(before) && before != '\0')
                continue;
            if (reader.startsRecord(next))
                break;
            damagedAt(next);
        }
        pos = next;
    }
}

void appendRecord(QByteArray &out, const QStringView *fields, int count)
{
    // Room for the longest the record can be, written in place, then cut to what it took.
    qsizetype room = 2;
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
        p += textcodec::encodeFieldInto(p, fields[i]);
        *p++ = '"';
    }
    *p++ = '\r';
    *p++ = '\n';
    out.resize(start + (p - begin));
}

bool writeBytes(QIODevice &device, QByteArrayView bytes, QString *errorString)
{
    // A write that takes only part of the bytes (the disk filled up meanwhile) is tried again
    // for the rest: that one fails with the system's reason, which the short write leaves unsaid.
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const qint64 written = device.write(data, left);
        if (written <= 0) {
            if (errorString)
                *errorString = device.errorString();
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

bool saveFile(const QString &path, const QByteArray &bytes, QString *errorString)
{
    return saveFile(
        path, [&bytes](const PieceWriter &write) { return write(bytes); }, errorString);
}

bool saveFile(const QString &path, const Pieces &pieces, QString *errorString)
{
    QSaveFile file(path);
    // Unbuffered, so every write reaches the system at once and comes back with its error.
    // Through the buffer, the error of the last 16 KB would only come up in commit(), which does
    // not heed it and puts the short file in place of the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (errorString)
            *errorString = file.errorString();
        return false;
    }
    const PieceWriter write = [&](QByteArrayView piece) {
        return writeBytes(file, piece, errorString);
    };
    if (!pieces(write)) {
        file.cancelWriting(); // the temporary file goes, the old file stays as it was
        return false;
    }
    if (!file.flush() || file.error() != QFileDevice::NoError || !file.commit()) {
        if (errorString)
            *errorString = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

bool saveTextFile(const QString &path, const QString &text, QString *errorString)
{
    return saveFile(path, textcodec::encode(text), errorString);
}

bool readWholeFile(const QString &path, QByteArray *bytes, QString *errorString)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (errorString)
            *errorString = file.errorString();
        return false;
    }
    *bytes = file.readAll();
    return true;
}

bool readTextFile(const QString &path, QString *text)
{
    QByteArray bytes;
    if (!readWholeFile(path, &bytes))
        return false;
    *text = textcodec::decode(bytes);
    return true;
}

QString recordId(qint64 number)
{
    constexpr int idDigits = 5;
    return QStringLiteral("%1").arg(number, idDigits, 10, QLatin1Char('0'));
}

} // namespace recordfile
