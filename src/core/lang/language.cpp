#include "lang/language.h"

#include "store/textcodec.h"

#include <QFile>
#include <QStringList>

namespace language {

namespace {

// The number of an entry: the characters up to and including the first blank, read as a
// whole number. False for a line without a blank or with anything else before it.
bool entryNumber(const QString &line, int *number)
{
    const qsizetype blank = line.indexOf(u' ');
    if (blank <= 0)
        return false;
    bool ok = false;
    const int n = line.left(blank).toInt(&ok);
    if (!ok || n > maxStringNumber)
        return false;
    *number = n;
    return true;
}

} // namespace

QString getText(int number, const QString &filePath, LookupError *error)
{
    LookupError failure;
    failure.filePath = filePath;
    QFile file(filePath);
    if (!file.exists()) {
        failure.kind = LookupError::FileMissing;
    } else if (!file.open(QIODevice::ReadOnly)) {
        failure.kind = LookupError::Unreadable;
    } else {
        const QStringList lines = textcodec::splitLines(textcodec::decode(file.readAll()));
        QString result;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString &line = lines.at(i);
            if (line.isEmpty())
                continue;
            int n = 0;
            if (!entryNumber(line, &n)) {
                failure.kind = LookupError::BadLine;
                failure.lineNumber = int(i + 1);
                break;
            }
            if (n == number) {
                result = line.mid(5);
                if (result.isEmpty())
                    result = QLatin1String(missingTextMarker);
            }
        }
        if (failure.kind == LookupError::None) {
            if (error)
                *error = failure;
            return result;
        }
    }
    if (error)
        *error = failure;
    return QString();
}

} // namespace language
