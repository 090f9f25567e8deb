/*
 * Reads and writes the settings file line by line through recordfile's text routines, with no
 * cache: every call reads the whole file again. sectionName and keyOf classify a line. readSection
 * collects one section's keys, and writeValue edits the list of lines and saves all of it, so
 * lines it does not know stay in place.
 */
#include "store/inifile.h"

#include "store/recordfile.h"
#include "store/textcodec.h"

#include <QStringList>

namespace ini {

namespace {

// The section name of a "[name]" line, or a null string for any other line.
QString sectionName(const QString &line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(u'['))
        return QString();
    const qsizetype close = t.indexOf(u']');
    if (close < 0)
        return QString();
    // "[ Name ] junk" gives "Name", and text after the first "]" is ignored; "[abc" with no close
    // is no section.
    return t.mid(1, close - 1).trimmed();
}

// The key of a "key=value" line in lower case, or a null string for any other line; the value
// into *value.
QString keyOf(const QString &line, QString *value = nullptr)
{
    const qsizetype eq = line.indexOf(u'=');
    // A section header that holds "=" is not taken as a key line.
    if (eq < 0 || !sectionName(line).isNull())
        return QString();
    if (value)
        *value = line.mid(eq + 1).trimmed();
    return line.left(eq).trimmed().toLower();
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QStringList readLines(const QString &path)
{
    QString text;
    // A missing or unreadable file reads as no lines, so readSection gives an empty hash and
    // writeValue starts a new file.
    if (!recordfile::readTextFile(path, &text))
        return {};
    return textcodec::splitLines(text);
}

} // namespace

QHash<QString, QString> readSection(const QString &path, const QString &section)
{
    QHash<QString, QString> values;
    bool inSection = false;
    for (const QString &line : readLines(path)) {
        const QString name = sectionName(line);
        if (!name.isNull()) {
            // Sections of the same name are merged: each matching header turns inSection on again.
            inSection = sameName(name, section);
            continue;
        }
        QString value;
        const QString key = inSection ? keyOf(line, &value) : QString();
        // The first line of a key wins, even when the later line is in a repeated section.
        if (!key.isNull() && !values.contains(key))
            values.insert(key, value);
    }
    return values;
}

QString readValue(const QString &path, const QString &section, const QString &key,
                  const QString &defaultValue)
{
    return readSection(path, section).value(key.trimmed().toLower(), defaultValue);
}

bool writeValue(const QString &path, const QString &section, const QString &key,
                const QString &value, QString *errorString)
{
    QStringList lines = readLines(path);
    const QString entry = key + u'=' + value;

    // -1: section not seen yet; -2: key line replaced; otherwise the section's line.
    qsizetype sectionLine = -1;
    qsizetype lastInSection = -1; // last non-blank line of the section
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString name = sectionName(lines.at(i));
        if (!name.isNull()) {
            // Only the first section of that name is searched, since the next header ends the
            // loop. A key that appears only in a later repeat is not replaced; a new line is added
            // to the first section.
            if (sectionLine >= 0)
                break;
            if (sameName(name, section))
                sectionLine = lastInSection = i;
            continue;
        }
        if (sectionLine < 0)
            continue;
        // The comparison uses the lowered, trimmed key, but the entry is written with the key as
        // the caller gave it.
        if (keyOf(lines.at(i)) == key.trimmed().toLower()) {
            lines[i] = entry;
            sectionLine = -2; // done
            break;
        }
        if (!lines.at(i).trimmed().isEmpty())
            lastInSection = i;
    }
    if (sectionLine >= 0) {
        // The new line goes after the section's last non-blank line, ahead of the blank lines
        // before the next header. In an empty section it goes straight after the header.
        lines.insert(lastInSection + 1, entry);
    } else if (sectionLine == -1) {
        lines.append(u'[' + section + u']');
        lines.append(entry);
    }

    // Every line, the last one included, is saved with CR LF, whatever line ends the file had
    // before.
    const QString text =
        lines.join(QLatin1String(textcodec::lineEnd)) + QLatin1String(textcodec::lineEnd);
    return recordfile::saveTextFile(path, text, errorString);
}

} // namespace ini
