#include "store/recordfile.h"

#include "store/textcodec.h"

#include <QFile>
#include <QSaveFile>

#include <vector>

namespace recordfile {

namespace {

bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// Moves past one separator (comma, CR LF, CR or LF) at pos, if any.
qsizetype skipSeparator(QStringView text, qsizetype pos)
{
    const qsizetype n = text.size();
    if (pos >= n)
        return pos;
    if (text[pos] == u',')
        return pos + 1;
    if (text[pos] == u'\r')
        return (pos + 1 < n && text[pos + 1] == u'\n') ? pos + 2 : pos + 1;
    if (text[pos] == u'\n')
        return pos + 1;
    return pos;
}

} // namespace

ReadStatus parseRecords(QStringView text, int fieldsPerRecord, const RecordSink &sink)
{
    const qsizetype n = text.size();
    const QChar *data = text.data();
    std::vector<QStringView> fields(static_cast<std::size_t>(fieldsPerRecord));
    qsizetype pos = 0;

    for (;;) {
        while (pos < n && isLineEnd(data[pos]))
            ++pos;
        if (pos >= n)
            return ReadStatus::Complete;

        for (int f = 0; f < fieldsPerRecord; ++f) {
            if (pos >= n)
                return ReadStatus::Damaged;
            while (pos < n && (data[pos] == u' ' || data[pos] == u'\t'))
                ++pos;
            if (pos < n && data[pos] == u'"') {
                const qsizetype close = text.indexOf(u'"', pos + 1);
                if (close < 0)
                    return ReadStatus::Damaged;
                fields[std::size_t(f)] = text.mid(pos + 1, close - pos - 1);
                pos = close + 1;
                // Anything between the closing quote and the separator is not part of a field.
                while (pos < n && data[pos] != u',' && !isLineEnd(data[pos]))
                    ++pos;
            } else {
                const qsizetype start = pos;
                while (pos < n && data[pos] != u',' && !isLineEnd(data[pos]))
                    ++pos;
                fields[std::size_t(f)] = text.mid(start, pos - start).trimmed();
            }
            pos = skipSeparator(text, pos);
        }
        sink(fields.data());
    }
}

void appendRecord(QString &out, const QStringView *fields, int count)
{
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            out += u',';
        out += u'"';
        const QStringView field = fields[i];
        if (field.contains(u'"')) {
            QString safe = field.toString();
            safe.replace(u'"', u'\'');
            out += safe;
        } else {
            out += field;
        }
        out += u'"';
    }
    out += QLatin1String(textcodec::lineEnd);
}

bool writeText(QIODevice &device, const QString &text, QString *errorString)
{
    const QByteArray bytes = textcodec::encode(text);
    if (device.write(bytes) == bytes.size())
        return true;
    if (errorString)
        *errorString = device.errorString();
    return false;
}

bool saveTextFile(const QString &path, const QString &text, QString *errorString)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (errorString)
            *errorString = file.errorString();
        return false;
    }
    if (!writeText(file, text, errorString)) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (errorString)
            *errorString = file.errorString();
        return false;
    }
    return true;
}

bool loadTextFile(const QString &path, QString *text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *text = textcodec::decode(file.readAll());
    return true;
}

} // namespace recordfile
