#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// Comma-separated values as spreadsheet programs read and write them (RFC 4180): fields in
// double quotes when they need them, a double quote inside a field doubled, line breaks inside
// quotes belonging to the field, records ending with CR LF. The separator may also be a
// semicolon (what spreadsheets on a Czech desktop expect) or a tab.
namespace csvfile {

inline constexpr QChar comma = u',';
inline constexpr QChar semicolon = u';';
inline constexpr QChar tab = u'\t';

// ---- writing

// Appends one record: every field in double quotes (so that no spreadsheet takes a field for a
// number, a date or a formula separator), quotes inside doubled, then CR LF.
void appendRecord(QString &out, const QStringList &fields, QChar separator);
void appendRecord(QString &out, const QStringView *fields, int count, QChar separator);

// The bytes of a file for that text: UTF-8 with a byte-order mark, which tells spreadsheet
// programs the encoding, so Czech letters arrive intact.
QByteArray fileBytes(const QString &text);

// ---- reading

enum class Encoding { Utf8WithBom, Utf8, Utf16, Windows1250 };

struct Decoded
{
    QString text;
    Encoding encoding = Encoding::Utf8;
    // A NUL, which no text file holds: the 1-based line of the first; 0 for none. Other control
    // characters are text that a category may already hold (its export brings them along).
    int binaryLine = 0;
};

// The text of a file's bytes: UTF-8 when they begin with its byte-order mark or read as valid
// UTF-8, UTF-16 after its mark, else Windows-1250 (which reads any bytes).
Decoded decode(QByteArrayView bytes);

struct Record
{
    int line = 0; // 1-based line of the file on which the record starts
    QStringList fields;
};

struct Table
{
    QList<Record> records;
    // A quote that opens a field and never closes: the 1-based line where it opened; 0 for none.
    int unclosedQuoteLine = 0;
    int columnCount() const;
    // Records with another number of fields than the most common one: their lines.
    QList<int> raggedLines() const;
};

// Reads the records of the text. Line ends are CR LF, LF or a lone CR; inside quotes they belong
// to the field (kept as they are). Empty lines are no records. A quote inside a field that
// does not start with one is an ordinary character, and so is anything between a closing quote
// and the next separator. maxRecords > 0 stops after that many.
Table parse(QStringView text, QChar separator, int maxRecords = 0);

// The separator that splits the first records most evenly: comma, semicolon or tab; comma when
// none does.
QChar detectSeparator(QStringView text);

} // namespace csvfile
