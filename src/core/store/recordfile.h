#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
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
    Complete, // every record was whole
    Damaged,  // some bytes could not be read as records, or a field held a double quote
};

struct ParseResult
{
    ReadStatus status = ReadStatus::Complete;
    // The 1-based lines on which the damaged records start, in file order.
    QList<int> damagedLines;
};

// Called once per record read with fieldsPerRecord views of the still encoded field bytes.
using RecordSink = std::function<void(const QByteArrayView *fields)>;

// Reads the fields one after another, fieldsPerRecord to a record, whatever the line ends:
// outside quotes a comma or a line end (CR LF, CR or LF) separates two fields, and the last
// field of a record ends a line. Empty lines between records, and blanks, empty lines and a
// Ctrl-Z (the old end-of-file mark) after the last one, are skipped.
//
// Damage is read around, not into the records after it:
// - a double quote inside a quoted field (one followed by anything but blanks and a separator)
//   belongs to the field, which reads whole; the record is kept and counts as damaged;
// - a record that is cut short, has more fields than a record holds, never closes a quote or
//   holds NUL bytes is left out, and reading goes on at the next line that starts with a double
//   quote and reads as a whole record. A quote inside a field that starts such a line is taken
//   for the start of that record, so the field before it was never closed.
ParseResult parseRecords(QByteArrayView bytes, int fieldsPerRecord, const RecordSink &sink);

// Appends one record as a line of the file. A double quote that reached a field is written as
// an apostrophe, so a record can never break the layout.
void appendRecord(QByteArray &out, const QStringView *fields, int count);

// Writes the bytes to an open device; false, with the device's reason, when not every byte was
// taken.
bool writeBytes(QIODevice &device, QByteArrayView bytes, QString *errorString);

// Bytes handed over piece by piece: a Pieces function calls the writer with each piece in turn
// and stops, returning false, as soon as the writer returns false (the piece was not written).
using PieceWriter = std::function<bool(QByteArrayView)>;
using Pieces = std::function<bool(const PieceWriter &)>;

// Writes the bytes through a temporary file that replaces the file only when everything was
// written. On failure returns false and tells the system's reason.
bool saveFile(const QString &path, const QByteArray &bytes, QString *errorString);
// The same for bytes made piece by piece as they are written.
bool saveFile(const QString &path, const Pieces &pieces, QString *errorString);
// The same for text, written as Windows-1250.
bool saveTextFile(const QString &path, const QString &text, QString *errorString);

// Reads any file whole. Returns false, with the system's reason when asked for, when it cannot
// be opened (missing, unreadable).
bool readWholeFile(const QString &path, QByteArray *bytes, QString *errorString = nullptr);
// The same for a text file, read as Windows-1250.
bool readTextFile(const QString &path, QString *text);

// The ID of the record numbered `number`, titles and clients alike: at least five digits, with
// leading zeros (1 gives 00001).
QString recordId(qint64 number);

} // namespace recordfile
