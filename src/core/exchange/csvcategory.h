#pragma once

#include "exchange/csvfile.h"
#include "store/titlerecord.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TitleNumbers;

// A category as a spreadsheet sees it: one CSV record a title, the 22 fields in field order
// under a header row of the column captions; and the way back, from any spreadsheet's CSV,
// whose columns are matched to fields by their header text or their place.
namespace csvcategory {

// ---- export

// The file's text: the header row, then the titles (titleAt(0) to titleAt(count - 1)).
QString exportText(const QStringList &headers, int count,
                   const std::function<const TitleRecord &(int)> &titleAt, QChar separator);

// ---- import

// A column that goes to no field.
inline constexpr int unused = -1;

// The names by which a column's header can name a field: the names the category gives its
// fields (fieldcaptions.h, by field; these come first), the column headers and captions of the
// 22 fields, built in and in the given language files, and a few usual English and Czech names.
// Letter case, accents, ampersands, blanks and a final colon do not count.
class ColumnNames
{
public:
    explicit ColumnNames(const QStringList &languageFiles = {},
                         const QStringList &categoryNames = {});
    // The field the header names, or unused.
    int fieldOf(QStringView header) const;

private:
    void add(QStringView name, int field);
    QHash<QString, int> m_fields;
};

// Whether the first record reads as a header row: it names a field, or it holds text above
// a column of numbers.
bool looksLikeHeader(const csvfile::Table &table, const ColumnNames &names);

// The field of each column (unused for none). With a header, by the names of its fields; a
// header that names no field, and a file without a header, by place: the export's order when
// the first column holds numbers only (the IDs), else from the title on. A field goes to the
// first column that names it. IDs are never taken: imported titles get new ones.
QList<int> matchColumns(const csvfile::Table &table, bool header, const ColumnNames &names);

// A CSV file as the import first reads it: its text, and how it reads best.
struct Source
{
    enum class Problem {
        None,
        Unreadable,    // reason: the system's
        TooBig,        // size: the file's size in bytes
        Binary,        // line: where bytes no text holds begin
        Empty,         // no record at all
        UnclosedQuote, // line: where the quote opened
    };
    Problem problem = Problem::None;
    QString reason;
    int line = 0;
    qint64 size = 0;

    csvfile::Encoding encoding = csvfile::Encoding::Utf8;
    QString text;
    QChar separator = csvfile::comma;
    bool header = false;
    csvfile::Table table;
};

// The largest CSV file the import reads: far more than a category of the most titles it can
// hold in a spreadsheet's layout.
inline constexpr qint64 largestFile = 32LL * 1024 * 1024;

// Reads the file, finds its encoding, separator and whether it starts with a header, and
// reads its records.
Source readSource(const QString &path, const ColumnNames &names);
// Reads the source's text again with another separator; the header is found again too.
void reparse(Source &source, QChar separator, const ColumnNames &names);

struct Titles
{
    std::vector<TitleRecord> titles; // without IDs
    QList<int> lines;                // the file's line of each title
    QList<int> untitledLines;        // records with text but no title, left out
    // Records holding characters that Windows-1250 cannot store: the first few, each with
    // its line and those characters; and how many records there are in all.
    QList<QPair<int, QString>> unstorable;
    int unstorableRecords = 0;
    int quotesReplaced = 0; // fields whose double quotes became apostrophes
};

// The titles of the records (after the header when there is one), each column's text in its
// field: line ends as CR LF, double quotes as apostrophes (a record file cannot hold them),
// the media count "1" where it is empty. Several columns may go to one field: a text field
// joins their values with "; ", the description takes a line "Column header: value" for each.
// Records without a title are left out, and so, without a word, are records with no text at all.
Titles buildTitles(const csvfile::Table &table, bool header, const QList<int> &targets);

// Gives the titles the next IDs of the category.
void numberTitles(std::vector<TitleRecord> &titles, TitleNumbers &numbers);

} // namespace csvcategory
