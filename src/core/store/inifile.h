#pragma once

#include <QHash>
#include <QString>

// The settings file: sections in square brackets and key=value lines, Windows-1250 with CR LF.
// Section and key names compare without regard to case, as the common profile routines do;
// blanks around names and values are not part of them. Lines the program does not know (other
// keys, comments, junk) are kept as they are when a value is written.
namespace ini {

// The value, or defaultValue when the file, the section or the key is missing.
QString readValue(const QString &path, const QString &section, const QString &key,
                  const QString &defaultValue);

// Every key of the section with its value, the keys in lower case; the first line of a key
// counts, as for readValue.
QHash<QString, QString> readSection(const QString &path, const QString &section);

// Replaces the key's line in its section, or adds the line, and the section when it is missing.
// Returns false, with the system's reason, when the file cannot be written; the file is then
// left as it was.
bool writeValue(const QString &path, const QString &section, const QString &key,
                const QString &value, QString *errorString = nullptr);

} // namespace ini
