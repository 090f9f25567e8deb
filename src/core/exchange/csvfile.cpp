/*
 * Writes and reads CSV text. On the way out, appendRecord quotes each field and fileBytes adds the
 * UTF-8 byte-order mark. On the way in, decode turns bytes into text, parse splits the text into
 * records, and detectSeparator parses a sample with each candidate separator to pick one.
 * usualFieldCount is shared by detectSeparator and Table::raggedLines. decode, lineEndsIn and
 * parse count CR LF, LF and a lone CR the same way, so the binary line and the record and quote
 * lines all refer to the same file lines.
 */
#include "exchange/csvfile.h"

#include "store/textcodec.h"

#include <QHash>

#include <algorithm>

namespace csvfile {

namespace {

constexpr QChar quote = u'"';

bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// The number of line ends in the text: CR LF, LF and a lone CR each count once.
int lineEndsIn(QStringView text)
{
    // A CR LF is counted at its LF, and a CR only when no LF follows it. For example,
    // "a\r\nb\rc\n" has 3 line ends.
    int ends = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n')
            ++ends;
        else if (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n'))
            ++ends;
    }
    return ends;
}

// The end of an unquoted stretch: the next separator or line end, or the end of the text.
qsizetype stretchEnd(QStringView text, qsizetype from, QChar separator)
{
    qsizetype i = from;
    while (i < text.size() && text[i] != separator && !isLineEnd(text[i]))
        ++i;
    return i;
}

// The field count most records have.
int usualFieldCount(const QList<Record> &records, int *howMany = nullptr)
{
    // A tie in the number of records goes to the larger field count. For records with 4, 4, 3 and
    // 3 fields, the 3 only draws level and the result stays 4. No records gives 0, with 0 in
    // *howMany.
    QHash<int, int> counts;
    int best = 0;
    int bestCount = 0;
    for (const Record &r : records) {
        const int n = ++counts[int(r.fields.size())];
        if (n > bestCount || (n == bestCount && int(r.fields.size()) > best)) {
            best = int(r.fields.size());
            bestCount = n;
        }
    }
    if (howMany)
        *howMany = bestCount;
    return best;
}

} // namespace

void appendRecord(QString &out, const QStringView *fields, int count, QChar separator)
{
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            out += separator;
        out += quote;
        const QStringView field = fields[i];
        qsizetype start = 0;
        // Each pass copies the text up to and including the next quote and then adds a second
        // quote, so a"b is written as "a""b".
        for (qsizetype q = field.indexOf(quote); q >= 0; q = field.indexOf(quote, start)) {
            out += field.mid(start, q + 1 - start);
            out += quote;
            start = q + 1;
        }
        out += field.mid(start);
        out += quote;
    }
    out += QLatin1String(textcodec::lineEnd);
}

void appendRecord(QString &out, const QStringList &fields, QChar separator)
{
    // The views point into the strings of fields, which live for the whole call.
    QList<QStringView> views;
    views.reserve(fields.size());
    for (const QString &f : fields)
        views.append(f);
    appendRecord(out, views.constData(), int(views.size()), separator);
}

QByteArray fileBytes(const QString &text)
{
    return QByteArray(textcodec::utf8Bom) + textcodec::encodeUtf8(text);
}

Decoded decode(QByteArrayView bytes)
{
    Decoded result;
    const QByteArrayView bom(textcodec::utf8Bom);
    // The BOM checks must come before the UTF-8 validity test. The UTF-16 mark is accepted in
    // either byte order. Windows-1250 is the fallback for bytes that are not valid UTF-8.
    if (bytes.startsWith(bom)) {
        result.encoding = Encoding::Utf8WithBom;
        textcodec::decodeUtf8(bytes.sliced(bom.size()), &result.text);
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        result.encoding = Encoding::Utf16;
        result.text = textcodec::decodeUtf16(bytes);
    } else if (textcodec::decodeUtf8(bytes, &result.text)) {
        result.encoding = Encoding::Utf8;
    } else {
        result.encoding = Encoding::Windows1250;
        result.text = textcodec::decode(bytes);
    }

    // An old end-of-file mark (Ctrl-Z) at the very end is no content.
    if (result.text.endsWith(QChar(0x1A)))
        result.text.chop(1);
    // Lines are counted with the same rule as parse, so binaryLine matches the lines of the
    // records. The scan stops at the first NUL.
    int line = 1;
    for (qsizetype i = 0; i < result.text.size(); ++i) {
        const char16_t c = result.text[i].unicode();
        if (c == u'\n'
            || (c == u'\r' && (i + 1 == result.text.size() || result.text[i + 1] != u'\n')))
            ++line;
        else if (c == 0) {
            result.binaryLine = line;
            break;
        }
    }
    return result;
}

int Table::columnCount() const
{
    int most = 0;
    for (const Record &r : records)
        most = std::max(most, int(r.fields.size()));
    return most;
}

QList<int> Table::raggedLines() const
{
    // If every record has the usual field count, the list is empty.
    const int usual = usualFieldCount(records);
    QList<int> lines;
    for (const Record &r : records) {
        if (r.fields.size() != usual)
            lines.append(r.line);
    }
    return lines;
}

Table parse(QStringView text, QChar separator, int maxRecords)
{
    Table table;
    const qsizetype n = text.size();
    qsizetype i = 0;
    int line = 1;
    while (i < n) {
        // Blank lines are skipped but still counted, so later records keep their true line
        // numbers.
        if (isLineEnd(text[i])) { // an empty line
            i += (text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n') ? 2 : 1;
            ++line;
            continue;
        }
        Record record;
        record.line = line;
        if (!table.records.isEmpty()) // most records have as many fields as the one before
            record.fields.reserve(table.records.constLast().fields.size());
        for (;;) {
            QString field;
            if (text[i] == quote) {
                const int openedOn = line;
                ++i;
                for (;;) {
                    const qsizetype q = text.indexOf(quote, i);
                    // The table is returned as it stands. The records read so far are kept, and
                    // the record being read is dropped.
                    if (q < 0) {
                        table.unclosedQuoteLine = openedOn;
                        return table;
                    }
                    const QStringView part = text.mid(i, q - i);
                    // Line ends inside the quotes still advance the line number, so a record after
                    // a multi-line field keeps the right line.
                    line += lineEndsIn(part);
                    field += part;
                    // A doubled quote adds one quote to the field and the scan for the closing
                    // quote goes on. So "a""b" reads as a"b.
                    if (q + 1 < n && text[q + 1] == quote) { // a doubled quote
                        field += quote;
                        i = q + 2;
                        continue;
                    }
                    i = q + 1;
                    break;
                }
                // Anything between the closing quote and the separator belongs to the field.
                const qsizetype end = stretchEnd(text, i, separator);
                field += text.mid(i, end - i);
                i = end;
            } else {
                const qsizetype end = stretchEnd(text, i, separator);
                field = text.mid(i, end - i).toString();
                i = end;
            }
            record.fields.append(field);
            if (i >= n)
                break;
            // If nothing follows the separator on the line, the record gets one more, empty field,
            // so "a,b,\n" reads as 3 fields. If the character is not a separator, stretchEnd
            // stopped at a line end.
            if (text[i] == separator) {
                ++i;
                if (i >= n || isLineEnd(text[i])) {
                    record.fields.append(QString()); // a last, empty field
                    if (i >= n)
                        break;
                } else {
                    continue;
                }
            }
            // A line end closes the record.
            i += (text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n') ? 2 : 1;
            ++line;
            break;
        }
        table.records.append(std::move(record));
        if (maxRecords > 0 && table.records.size() >= maxRecords)
            break;
    }
    return table;
}

QChar detectSeparator(QStringView text)
{
    // Only the first 50 records are parsed. An unclosed quote in the sample cuts it even shorter.
    constexpr int sample = 50; // records
    QChar best = comma;
    int bestAgreeing = 0;
    int bestFields = 1;
    for (const QChar candidate : {comma, semicolon, tab}) {
        const Table table = parse(text, candidate, sample);
        int agreeing = 0;
        const int fields = usualFieldCount(table.records, &agreeing);
        // A separator that gives a single field is skipped, so a one-column file keeps comma.
        if (fields < 2)
            continue;
        // The candidate with the most records at its usual count wins, and a tie goes to more
        // fields. On a full tie the earlier candidate stays. For example, 50 records of x;y;z give
        // comma 1 field (skipped) and semicolon 3 fields for all 50, so semicolon wins.
        if (agreeing > bestAgreeing || (agreeing == bestAgreeing && fields > bestFields)) {
            best = candidate;
            bestAgreeing = agreeing;
            bestFields = fields;
        }
    }
    return best;
}

} // namespace csvfile
