/*
 * Reads a pick list file into its lines of text, decoded with textcodec and split as the other
 * text files are.
 */
#include "store/picklists.h"

#include "store/textcodec.h"

#include <QFile>

#include <algorithm>

namespace picklists {

QStringList parseItems(const QByteArray &bytes)
{
    return textcodec::splitLines(textcodec::decode(bytes));
}

bool readFile(const QString &path, QStringList *items)
{
    // The list is cleared first, so a file that cannot be opened leaves it empty.
    items->clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes;
    bool complete = true;
    for (;;) {
        char buffer[64 * 1024];
        const qint64 n = file.read(buffer, sizeof buffer);
        if (n < 0) {
            complete = false;
            break;
        }
        if (n == 0)
            break;
        bytes.append(buffer, n);
    }
    // After a read error the bytes past the last line end are dropped, so "a\r\nb\r\nc" keeps "a"
    // and "b". The function still returns false even when items holds lines.
    if (!complete) {
        // Keep only the whole lines that arrived before the failure.
        const qsizetype lastEnd = std::max(bytes.lastIndexOf('\n'), bytes.lastIndexOf('\r'));
        bytes.truncate(lastEnd < 0 ? 0 : lastEnd + 1);
    }
    *items = parseItems(bytes);
    return complete;
}

} // namespace picklists
