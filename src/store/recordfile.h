#pragma once

#include <QString>
#include <QStringView>

#include <functional>

class QIODevice;

// The quoted record layout shared by the database files and the client file: every field in
// double quotes, fields separated by a comma, each record ending with CR LF. There is no escape:
// a line break inside quotes belongs to the field, and a field cannot hold a double quote.
namespace recordfile {

enum class ReadStatus {
    Complete,  // every record was whole
    Damaged,   // the text ends inside a record or inside a quote; the whole records were read
};

// Called once per whole record with fieldsPerRecord views into the text being parsed.
using RecordSink = std::function<void(const QStringView *fields)>;

// Reads the fields one after another, fieldsPerRecord to a record, whatever the line ends:
// outside quotes a comma or a line end (CR LF, CR or LF) separates two fields. Blank lines
// between records are skipped.
ReadStatus parseRecords(QStringView text, int fieldsPerRecord, const RecordSink &sink);

// Appends one record as a line of the file. A double quote that reached a field is written as
// an apostrophe, so a record can never break the layout.
void appendRecord(QString &out, const QStringView *fields, int count);

// Writes text as Windows-1250 bytes to an open device; false, with the device's reason, when
// not every byte was taken.
bool writeText(QIODevice &device, const QString &text, QString *errorString);

// Writes text as Windows-1250 bytes through a temporary file that replaces the file only when
// everything was written. On failure returns false and tells the system's reason.
bool saveTextFile(const QString &path, const QString &text, QString *errorString);

// Reads the whole file as text. Returns false when it cannot be opened (missing, unreadable).
bool loadTextFile(const QString &path, QString *text);

} // namespace recordfile
