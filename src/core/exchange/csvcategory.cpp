/*
 * Turns a CSV file into title records, and writes titles back out as CSV text. readSource reads
 * and decodes the file, and reparse parses it, guesses whether the first record is a header and
 * sets the problem. matchColumns maps columns to fields by header name through ColumnNames, or
 * else by position. buildTitles fills one record per data row, and numberTitles gives the Ids
 * last.
 */
#include "exchange/csvcategory.h"

#include "lang/language.h"
#include "store/recordfile.h"
#include "store/textcodec.h"
#include "store/titlefields.h"
#include "store/titlenumbers.h"

#include <QFile>

#include <array>

namespace csvcategory {

namespace {

using F = TitleRecord;

// Names that spreadsheets made by hand often give their columns, English and Czech.
struct Alias
{
    int field;
    const char *name; // UTF-8
};
// clang-format off
constexpr Alias aliases[] = {
    {F::Title, "Title"}, {F::Title, "Název"}, {F::Title, "Name"},
    {F::Album, "Artist"}, {F::Album, "Interpret"}, {F::Album, "Umělec"},
    {F::Medium, "Media type"}, {F::Medium, "Médium"},
    {F::Year, "Rok vydání"},
    {F::Count, "Count"}, {F::Count, "Počet"}, {F::Count, "Počet médií"},
    {F::Time, "Duration"}, {F::Time, "Running time"}, {F::Time, "Stopáž"},
    {F::BitRate, "Bitrate"}, {F::BitRate, "Datový tok"},
    {F::HeWi, "Resolution"}, {F::HeWi, "Rozlišení"},
    {F::Picture, "Aspect ratio"}, {F::Picture, "Poměr stran"},
    {F::Sound, "Audio"},
    {F::Pujceni, "Půjčeno"},
    {F::JakDlouho, "Due date"}, {F::JakDlouho, "Vrátit do"},
    {F::Client, "Borrower"}, {F::Client, "Vypůjčitel"},
    {F::Desc, "Notes"}, {F::Desc, "Note"}, {F::Desc, "Comments"}, {F::Desc, "Plot"},
    {F::Desc, "Poznámka"}, {F::Desc, "Poznámky"}, {F::Desc, "Obsah"},
    {F::Image, "Image"}, {F::Image, "Obal"}, {F::Image, "Cover image"},
};
// clang-format on

// A header or a name as it is compared: without ampersands, accents, a final colon or full
// stop, letter case and extra blanks.
QString comparable(QStringView text)
{
    // In order: remove ampersands, decompose the text and drop combining marks so accents vanish,
    // collapse blanks, strip every trailing colon and full stop, then case-fold; " Název: " and
    // "nazev" compare equal.
    QString name = text.toString();
    name.remove(u'&');
    name = name.normalized(QString::NormalizationForm_D);
    name.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    name = name.simplified();
    while (name.endsWith(u':') || name.endsWith(u'.'))
        name.chop(1);
    return name.trimmed().toCaseFolded();
}

bool isNumber(QStringView text)
{
    const QStringView t = text.trimmed();
    // Digits only, after trimming: a sign, a decimal point or a separator makes the text not a
    // number, and a blank text is not a number either.
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
}

bool isBlank(const QStringList &fields)
{
    return std::all_of(fields.begin(), fields.end(),
                       [](const QString &f) { return f.trimmed().isEmpty(); });
}

// The records that hold titles: those after the header row, when there is one.
QList<csvfile::Record> dataRecords(const csvfile::Table &table, bool header)
{
    return header ? table.records.mid(1) : table.records;
}

// A line end of any kind as CR LF, as a record keeps line ends.
QString withRecordLineEnds(const QString &text)
{
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    return fieldtext::toRecord(fieldtext::fromRecord(text));
}

} // namespace

QString exportText(const QStringList &headers, int count,
                   const std::function<const TitleRecord &(int)> &titleAt, QChar separator)
{
    QString text;
    constexpr int roughBytesPerTitle = 256;
    // Reserves about 256 characters for each title and for the header, so that a large text is not
    // grown again and again.
    text.reserve(qsizetype(count + 1) * roughBytesPerTitle);
    csvfile::appendRecord(text, headers, separator);
    // One array of views is reused for every title; each view points into the title returned by
    // titleAt and is used by appendRecord before the next title is fetched.
    std::array<QStringView, TitleRecord::FieldCount> fields;
    for (int i = 0; i < count; ++i) {
        const TitleRecord &title = titleAt(i);
        for (int f = 0; f < TitleRecord::FieldCount; ++f)
            fields[std::size_t(f)] = title.field(f);
        csvfile::appendRecord(text, fields.data(), TitleRecord::FieldCount, separator);
    }
    return text;
}

ColumnNames::ColumnNames(const QStringList &languageFiles, const QStringList &categoryNames)
{
    // The category's own captions are added first, by field index, so they win over every later
    // name with the same comparable form.
    for (int f = 0; f < categoryNames.size() && f < TitleRecord::FieldCount; ++f)
        add(categoryNames.at(f), f);
    for (const titlefields::Field &f : titlefields::all()) {
        add(QString::fromUtf8(f.column.header), f.field);
        if (f.caption.text)
            add(QString::fromUtf8(f.caption.text), f.field);
        for (const QString &file : languageFiles) {
            for (const int number : {f.column.stringNumber, f.caption.stringNumber}) {
                if (number <= 0)
                    continue;
                language::LookupError error;
                const QString text = language::getText(number, file, &error);
                if (error.kind == language::LookupError::None)
                    add(text, f.field);
            }
        }
    }
    // The aliases come last, so each one fills only a name not already taken by a caption or a
    // language text.
    for (const Alias &alias : aliases)
        add(QString::fromUtf8(alias.name), alias.field);
}

void ColumnNames::add(QStringView name, int field)
{
    // An empty comparable form is never stored, and a key already present keeps its first field.
    const QString key = comparable(name);
    if (!key.isEmpty() && !m_fields.contains(key))
        m_fields.insert(key, field);
}

int ColumnNames::fieldOf(QStringView header) const
{
    return m_fields.value(comparable(header), unused);
}

bool looksLikeHeader(const csvfile::Table &table, const ColumnNames &names)
{
    if (table.records.isEmpty())
        return false;
    // The first record counts as a header as soon as any of its cells names a field.
    const QStringList &first = table.records.first().fields;
    for (const QString &cell : first) {
        if (names.fieldOf(cell) != unused)
            return true;
    }
    // Text above a column of numbers.
    constexpr int sample = 20;
    // Otherwise, up to 20 records below it are checked column by column.
    const QList<csvfile::Record> rest = table.records.mid(1, sample);
    for (int c = 0; c < first.size(); ++c) {
        // Only text cells are tried, because a blank or numeric first cell could be data.
        if (first.at(c).trimmed().isEmpty() || isNumber(first.at(c)))
            continue;
        int numbers = 0;
        bool others = false;
        for (const csvfile::Record &r : rest) {
            const QString cell = r.fields.value(c);
            if (isNumber(cell))
                ++numbers;
            else if (!cell.trimmed().isEmpty())
                others = true;
        }
        // A column with at least one number below and no other non-blank cell marks a header:
        // "Pieces" above 3, a blank and 12 counts.
        if (numbers > 0 && !others)
            return true;
    }
    return false;
}

QList<int> matchColumns(const csvfile::Table &table, bool header, const ColumnNames &names)
{
    const int columns = table.columnCount();
    QList<int> targets(columns, unused);
    QList<bool> taken(TitleRecord::FieldCount, false);
    // A header that names Id still counts as named, but it never fills Id.
    taken[F::Id] = true;
    bool named = false;
    if (header && !table.records.isEmpty()) {
        const QStringList &cells = table.records.first().fields;
        for (int c = 0; c < cells.size(); ++c) {
            const int field = names.fieldOf(cells.at(c));
            if (field == unused)
                continue;
            // A named column counts even when its field is already taken; the later column then
            // stays unused, and placement by position is skipped.
            named = true;
            if (!taken[field]) {
                targets[c] = field;
                taken[field] = true;
            }
        }
    }
    if (named)
        return targets;

    // By place.
    const QList<csvfile::Record> records = dataRecords(table, header);
    // When every data record starts with a number, column 0 is treated as Id and left unused, and
    // column c takes field Id + c; otherwise column c takes Title + c. Columns past the last field
    // stay unused.
    const bool idsFirst = !records.isEmpty()
                          && std::all_of(records.begin(), records.end(),
                                         [](const auto &r) { return isNumber(r.fields.value(0)); });
    const int firstField = idsFirst ? F::Id : F::Title;
    for (int c = 0; c < columns; ++c) {
        const int field = firstField + c;
        targets[c] = (field > F::Id && field < F::FieldCount) ? field : unused;
    }
    return targets;
}

Source readSource(const QString &path, const ColumnNames &names)
{
    Source source;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        source.problem = Source::Problem::Unreadable;
        source.reason = file.errorString();
        return source;
    }
    source.size = file.size();
    if (source.size > largestFile) {
        source.problem = Source::Problem::TooBig;
        return source;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        source.problem = Source::Problem::Unreadable;
        source.reason = file.errorString();
        return source;
    }
    csvfile::Decoded decoded = csvfile::decode(bytes);
    source.encoding = decoded.encoding;
    if (decoded.binaryLine > 0) {
        source.problem = Source::Problem::Binary;
        source.line = decoded.binaryLine;
        return source;
    }
    source.text = std::move(decoded.text);
    // The separator is guessed from the text; reparse can run again later with another separator.
    reparse(source, csvfile::detectSeparator(source.text), names);
    return source;
}

void reparse(Source &source, QChar separator, const ColumnNames &names)
{
    // Problem and line are reset first, so a second parse with another separator clears an earlier
    // problem.
    source.problem = Source::Problem::None;
    source.line = 0;
    source.separator = separator;
    source.table = csvfile::parse(source.text, separator);
    // The header is guessed even when the table has an unclosed quote, and that problem wins over
    // Empty.
    source.header = looksLikeHeader(source.table, names);
    if (source.table.unclosedQuoteLine > 0) {
        source.problem = Source::Problem::UnclosedQuote;
        source.line = source.table.unclosedQuoteLine;
    } else if (source.table.records.isEmpty()) {
        source.problem = Source::Problem::Empty;
    }
}

Titles buildTitles(const csvfile::Table &table, bool header, const QList<int> &targets)
{
    constexpr int unstorableShown = 10;
    Titles result;
    const QList<csvfile::Record> records = dataRecords(table, header);
    // Several columns of one field: a text field joins their values with "; ", the description
    // takes one line "Column header: value" for each.
    std::array<int, F::FieldCount> columnsOf{};
    for (const int field : targets) {
        if (field > F::Id && field < F::FieldCount)
            ++columnsOf[std::size_t(field)];
    }
    const QStringList headers =
        header && !table.records.isEmpty() ? table.records.first().fields : QStringList();
    result.titles.reserve(std::size_t(records.size()));
    for (const csvfile::Record &record : records) {
        // Records whose cells are all blank are skipped without being counted as untitled.
        if (isBlank(record.fields))
            continue;
        std::array<QString, F::FieldCount> texts;
        QString unstorable;
        for (int c = 0; c < targets.size() && c < record.fields.size(); ++c) {
            const int field = targets.at(c);
            if (field <= F::Id || field >= F::FieldCount)
                continue;
            QString text = withRecordLineEnds(record.fields.at(c));
            // Double quotes inside a value are replaced by withoutQuotes, and each such cell is
            // counted in quotesReplaced.
            if (text.contains(u'"')) {
                text = fieldtext::withoutQuotes(text);
                ++result.quotesReplaced;
            }
            // The record's unstorable characters are gathered across its cells; the list is
            // rebuilt from the earlier characters plus this cell each time.
            if (textcodec::findUnencodable(text) >= 0)
                unstorable =
                    textcodec::unstorableCharacters(QString(unstorable + text)).join(QString());
            QString &into = texts[std::size_t(field)];
            // A field with one column takes the cell as it is, blanks included. With several
            // columns, blank cells are skipped: "Rock" and "Pop" give "Rock; Pop", and two note
            // columns give "Notes: a" and "Plot: b" on separate lines.
            if (columnsOf[std::size_t(field)] == 1) {
                into = std::move(text);
            } else if (!text.trimmed().isEmpty()) {
                if (field == F::Desc) {
                    const QString name = headers.value(c).trimmed();
                    const QString line = name.isEmpty() ? text
                                                        : fieldtext::withoutQuotes(name)
                                                              + QStringLiteral(": ") + text;
                    into += (into.isEmpty() ? QString() : QStringLiteral("\r\n")) + line;
                } else {
                    into += (into.isEmpty() ? QString() : QStringLiteral("; ")) + text;
                }
            }
        }
        // A record without a title is not imported; its line goes to untitledLines.
        if (texts[F::Title].trimmed().isEmpty()) {
            result.untitledLines.append(record.line);
            continue;
        }
        if (texts[F::Count].isEmpty())
            texts[F::Count] = QStringLiteral("1");
        std::array<QStringView, F::FieldCount> views;
        for (int f = 0; f < F::FieldCount; ++f)
            views[std::size_t(f)] = texts[std::size_t(f)];
        if (!unstorable.isEmpty()) {
            // Only the first 10 records with such characters keep their details, while
            // unstorableRecords counts them all.
            if (result.unstorable.size() < unstorableShown)
                result.unstorable.append({record.line, unstorable});
            ++result.unstorableRecords;
        }
        // lines and titles grow together, so lines[i] is the file line of titles[i].
        result.lines.append(record.line);
        result.titles.push_back(TitleRecord::fromTexts(views.data()));
    }
    return result;
}

void numberTitles(std::vector<TitleRecord> &titles, TitleNumbers &numbers)
{
    // Each title takes the next number from numbers, in vector order, turned into an Id text by
    // recordId.
    for (TitleRecord &title : titles)
        title.setField(F::Id, recordfile::recordId(numbers.take()));
}

} // namespace csvcategory
