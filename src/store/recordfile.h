#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <functional>

class QIODevice;

// The quoted record layout shared by the database files and the client file: every field in
// double quotes, fields separated by a comma, each record ending with CR LF. There is no escape:
// a line break inside quotes belongs to the field, and a field cannot hold a double quote.
// Records are read and written as Windows-1250 bytes: quotes, commas and line ends are single
// bytes in that code page, so the layout is found before any text is decoded.
namespace recordfile {

enum class ReadStatus {
    Complete,  // every record was whole
    Damaged,   // the bytes end inside a record or inside a quote; the whole records were read
};

// Called once per whole record with fieldsPerRecord views of the still encoded field bytes.
using RecordSink = std::function<void(const QByteArrayView *fields)>;

// Reads the fields one after another, fieldsPerRecord to a record, whatever the line ends:
// outside quotes a comma or a line end (CR LF, CR or LF) separates two fields. Blank lines
// between records are skipped.
ReadStatus parseRecords(QByteArrayView bytes, int fieldsPerRecord, const RecordSink &sink);

// Appends one record as a line of the file. A double quote that reached a field is written as
// an apostrophe, so a record can never break the layout.
void appendRecord(QByteArray &out, const QStringView *fields, int count);

// Writes the bytes to an open device; false, with the device's reason, when not every byte was
// taken.
bool writeBytes(QIODevice &device, const QByteArray &bytes, QString *errorString);

// Writes the bytes through a temporary file that replaces the file only when everything was
// written. On failure returns false and tells the system's reason.
bool saveFile(const QString &path, const QByteArray &bytes, QString *errorString);
// The same for text, written as Windows-1250.
bool saveTextFile(const QString &path, const QString &text, QString *errorString);

// Reads the whole file. Returns false when it cannot be opened (missing, unreadable).
bool loadFile(const QString &path, QByteArray *bytes);
bool loadTextFile(const QString &path, QString *text);

} // namespace recordfile
