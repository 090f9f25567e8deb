#include "exchange/tellico.h"

#include "exchange/csvcategory.h"
#include "exchange/xmlreader.h"
#include "store/coverpath.h"
#include "store/recordfile.h"
#include "store/shortdate.h"
#include "store/textcodec.h"
#include "store/titlefields.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <quazip.h>
#include <quazipfile.h>

namespace tellico {

namespace {

using F = TitleRecord;

const QString joiner = QStringLiteral(", ");
const QString paragraphBreak = QStringLiteral("\r\n\r\n");

QString attribute(const XmlReader &xml, const char *name)
{
    return xml.attribute(QLatin1StringView(name));
}

// The XML reader with the limits of the import: every token passes here, so that the nesting
// is counted at every element and the text taken at every value. A limit reached ends the
// reading as an error would, and says which limit it was.
class Reader
{
public:
    explicit Reader(const QByteArray &bytes)
        : xml(bytes, mostEntityText)
    {
    }

    XmlReader xml;
    Problem limit = Problem::None;
    int limitLine = 0;

    XmlReader::TokenType readNext()
    {
        const XmlReader::TokenType token = xml.readNext();
        if (token == XmlReader::StartElement && ++m_depth > deepestNesting)
            stop(Problem::TooDeep);
        else if (token == XmlReader::Invalid && xml.tooMuchEntityText())
            stop(Problem::TooMuchEntityText);
        else if (token == XmlReader::EndElement)
            --m_depth;
        return token;
    }

    // The next start element within the current element.
    bool readNextStartElement()
    {
        for (;;) {
            const XmlReader::TokenType token = readNext();
            if (token == XmlReader::StartElement)
                return true;
            if (token == XmlReader::EndElement || token == XmlReader::Invalid)
                return false;
        }
    }

    // Reads to the end of the current element, through the elements inside it one after another,
    // never by recursion, so that no nesting can exhaust the stack; their text goes to `text`
    // when one is given.
    void readToEnd(QString *text)
    {
        int open = 1;
        while (open > 0) {
            const XmlReader::TokenType token = readNext();
            if (token == XmlReader::StartElement)
                ++open;
            else if (token == XmlReader::EndElement)
                --open;
            else if (text && token == XmlReader::Characters)
                append(*text, xml.text());
            else if (token == XmlReader::Invalid)
                return;
        }
    }
    void skipCurrentElement() { readToEnd(nullptr); }
    // The text of the current element and of all elements inside it, to its end.
    QString elementText()
    {
        QString text;
        readToEnd(&text);
        return text;
    }

    // Adds entry text, when the entries' text in all stays within its limit.
    void append(QString &text, QStringView more)
    {
        m_text += more.size();
        if (m_text > mostEntryText) {
            stop(Problem::TooMuchText);
            return;
        }
        text += more;
    }

    // Counts the bytes of an image inside the XML before they are decoded.
    bool takeImageBytes(qint64 bytes)
    {
        m_imageBytes += bytes;
        if (m_imageBytes <= mostImageBytes)
            return true;
        stop(Problem::TooManyImageBytes);
        return false;
    }

    qint64 imageBytes() const { return m_imageBytes; }

    // An element's name as a string shared by every element of that name: the entries repeat
    // their fields' names, in the same order, thousands of times.
    QString nameOf(QStringView name)
    {
        const qsizetype known = m_names.size();
        for (qsizetype i = 1; i <= known; ++i) {
            const qsizetype at = (m_lastName + i) % known;
            if (m_names.at(at) == name) {
                m_lastName = at;
                return m_names.at(at);
            }
        }
        if (known >= mostSharedNames)
            return name.toString();
        m_names.append(name.toString());
        m_lastName = known;
        return m_names.last();
    }

private:
    void stop(Problem problem)
    {
        if (limit != Problem::None)
            return;
        limit = problem;
        limitLine = int(xml.lineNumber());
        xml.raiseError(QStringLiteral("limit"));
    }

    static constexpr qsizetype mostSharedNames = 256;
    QStringList m_names;
    qsizetype m_lastName = 0;
    int m_depth = 0;
    qint64 m_text = 0;
    qint64 m_imageBytes = 0;
};

// One field element of an entry: a plain value (<title>...</title>), a date
// (<pur_date><year/><month/><day/></pur_date>), or a container of several values
// (<genres><genre>...</genre>...</genres>, a table's values being <column> elements).
void readFieldElement(Reader &reader, Entry &entry)
{
    XmlReader &xml = reader.xml;
    const QString name = reader.nameOf(xml.name());
    QStringList values;
    QString fieldName = name;
    QString ownText;
    QStringList dateParts;
    while (!xml.atEnd()) {
        const XmlReader::TokenType token = reader.readNext();
        if (token == XmlReader::EndElement)
            break;
        if (token == XmlReader::Characters) {
            reader.append(ownText, xml.text());
            continue;
        }
        if (token != XmlReader::StartElement)
            continue;
        const QStringView child = xml.name();
        // The parts of a date; <years><year>2001</year></years> is a list of years instead.
        if ((child == QLatin1String("year") || child == QLatin1String("month")
             || child == QLatin1String("day"))
            && !(name.size() == child.size() + 1 && name.startsWith(child)
                 && name.endsWith(u's'))) {
            dateParts << reader.elementText();
            continue;
        }
        fieldName = reader.nameOf(child);
        // A value, or a table row of columns.
        QStringList columns;
        QString text;
        while (!xml.atEnd()) {
            const XmlReader::TokenType t = reader.readNext();
            if (t == XmlReader::EndElement)
                break;
            if (t == XmlReader::Characters)
                reader.append(text, xml.text());
            else if (t == XmlReader::StartElement)
                columns << reader.elementText();
        }
        values << (columns.isEmpty() ? text : columns.join(QLatin1String(" - ")));
    }
    if (!dateParts.isEmpty())
        values = QStringList{dateParts.join(u'-')};
    else if (values.isEmpty())
        values = QStringList{ownText};
    QStringList &into = entry.values[fieldName];
    for (const QString &v : std::as_const(values)) {
        if (!QStringView(v).trimmed().isEmpty())
            into << v;
    }
    if (!into.isEmpty() && !entry.fields.contains(fieldName))
        entry.fields << fieldName;
}

// The English titles of the fields that Tellico's collection types have built in, for a file
// whose field list is only <field name="_default"/>.
struct BuiltInTitle
{
    const char *name;
    const char *title;
};
// clang-format off
constexpr BuiltInTitle builtInTitles[] = {
    {"author", "Author"}, {"cdate", "Date Created"}, {"mdate", "Date Modified"}, {"editor", "Editor"}, {"translator", "Translator"},
    {"publisher", "Publisher"}, {"isbn", "ISBN#"}, {"lccn", "LCCN#"}, {"series", "Series"},
    {"series_num", "Series Number"}, {"edition", "Edition"}, {"pages", "Pages"},
    {"keyword", "Keywords"}, {"rating", "Rating"}, {"url", "URL"}, {"read", "Read"},
    {"signed", "Signed"}, {"gift", "Gift"}, {"loaned", "Loaned"}, {"pur_date", "Purchase Date"},
    {"pur_price", "Purchase Price"}, {"pub_year", "Publication Year"},
    {"cr_year", "Copyright Year"}, {"cr_holder", "Copyright Holder"}, {"director", "Director"},
    {"producer", "Producer"}, {"writer", "Writer"}, {"composer", "Composer"},
    {"studio", "Studio"}, {"cast", "Cast"}, {"nationality", "Nationality"},
    {"certification", "Certification"}, {"widescreen", "Widescreen"},
    {"directors-cut", "Director's Cut"}, {"region", "Region"}, {"color", "Color Mode"},
    {"artist", "Artist"}, {"label", "Label"}, {"track", "Tracks"}, {"issue", "Issue"},
    {"illustrator", "Illustrator"}, {"genre", "Genre"}, {"entry-type", "Entry Type"},
    {"journal", "Journal"}, {"volume", "Volume"}, {"number", "Number"}, {"doi", "DOI"},
    {"address", "Address"}, {"month", "Month"}, {"note", "Notes"}, {"abstract", "Abstract"},
    {"country", "Country"}, {"denomination", "Denomination"}, {"currency", "Currency"},
    {"mint", "Mint"}, {"mintmark", "Mint Mark"}, {"grade", "Grade"},
    {"service", "Grading Service"}, {"type", "Type"}, {"year", "Year"}, {"varietal", "Varietal"},
    {"vintage", "Vintage"}, {"appellation", "Appellation"}, {"quantity", "Quantity"},
    {"developer", "Developer"}, {"num-player", "Number of Players"}, {"designer", "Designer"},
    {"playing-time", "Playing Time"}, {"minimum-age", "Minimum Age"}, {"player", "Player"},
    {"team", "Team"}, {"brand", "Brand"}, {"completed", "Completed"}, {"location", "Location"},
    {"review", "Review"}, {"mimetype", "Mimetype"}, {"size", "Size"},
    {"permissions", "Permissions"}, {"owner", "Owner"}, {"group", "Group"},
    {"created", "Created"}, {"modified", "Modified"}, {"metainfo", "Meta Info"},
    {"gradient", "Gradient"}, {"description", "Description"},
};
// clang-format on

// The title of a field: the file's, a built-in field's, else its name ("pur_date": "Pur date").
QString titleOf(const Collection &collection, const QString &name)
{
    const QString defined = collection.fieldTitles.value(name);
    if (!defined.isEmpty())
        return defined;
    static const QHash<QString, QString> builtIn = [] {
        QHash<QString, QString> titles;
        for (const BuiltInTitle &t : builtInTitles)
            titles.insert(QLatin1String(t.name), QLatin1String(t.title));
        return titles;
    }();
    QString title = builtIn.value(name);
    if (!title.isEmpty())
        return title;
    title = name;
    title.replace(u'_', u' ').replace(u'-', u' ');
    if (!title.isEmpty())
        title[0] = title.at(0).toUpper();
    return title;
}

// The field list: <fields><field name="..." title="..."/></fields>, or <attributes> with
// <attribute> elements in formats 1 to 3.
void readFields(Reader &reader, Collection &collection)
{
    XmlReader &xml = reader.xml;
    while (reader.readNextStartElement()) {
        const QString name = attribute(xml, "name");
        const QString title = attribute(xml, "title");
        if (!name.isEmpty() && !title.trimmed().isEmpty())
            collection.fieldTitles.insert(name, title.trimmed());
        reader.skipCurrentElement();
    }
}

void readEntry(Reader &reader, Collection &collection)
{
    Entry entry;
    entry.id = attribute(reader.xml, "id");
    entry.line = int(reader.xml.lineNumber());
    while (reader.readNextStartElement())
        readFieldElement(reader, entry);
    collection.entries << entry;
}

void readImages(Reader &reader, Collection &collection)
{
    XmlReader &xml = reader.xml;
    while (reader.readNextStartElement()) {
        if (xml.name() != QLatin1String("image")) {
            reader.skipCurrentElement();
            continue;
        }
        const QString id = attribute(xml, "id");
        QString data;
        int open = 1;
        while (open > 0) {
            const XmlReader::TokenType token = reader.readNext();
            if (token == XmlReader::StartElement)
                ++open;
            else if (token == XmlReader::EndElement)
                --open;
            else if (token == XmlReader::Characters)
                data += xml.text();
            else if (token == XmlReader::Invalid)
                return;
        }
        if (id.isEmpty())
            continue;
        collection.imageIds << id;
        // Base64: three bytes in four characters.
        if (!reader.takeImageBytes(data.size() / 4 * 3))
            return;
        const QByteArray bytes = QByteArray::fromBase64(data.toLatin1());
        if (!bytes.isEmpty())
            collection.images.insert(id, bytes);
    }
}

void readBorrowers(Reader &reader, Collection &collection)
{
    XmlReader &xml = reader.xml;
    while (reader.readNextStartElement()) {
        if (xml.name() != QLatin1String("borrower")) {
            reader.skipCurrentElement();
            continue;
        }
        const QString name = attribute(xml, "name");
        while (reader.readNextStartElement()) {
            if (xml.name() == QLatin1String("loan")) {
                const QString entry = attribute(xml, "entryRef");
                if (!collection.loans.contains(entry))
                    collection.loans.insert(
                        entry, Loan{name, attribute(xml, "loanDate"), attribute(xml, "dueDate")});
            }
            reader.skipCurrentElement();
        }
    }
}

// The collection type of a format 1 to 3 file's unit; a unit of no known kind is a collection
// of one's own.
QString typeOfUnit(const QString &unit)
{
    if (unit.isEmpty())
        return QString();
    if (unit == QLatin1String("book"))
        return QString::number(Books);
    if (unit == QLatin1String("video"))
        return QString::number(Videos);
    if (unit == QLatin1String("album"))
        return QString::number(Music);
    return QString::number(Custom);
}

void readCollection(Reader &reader, ReadResult &result)
{
    XmlReader &xml = reader.xml;
    Collection &collection = result.collection;
    collection.title = attribute(xml, "title");
    QString type = attribute(xml, "type");
    // Formats 1 to 3 name the kind of entry instead, and call each entry by it: <book>.
    const QString unit = attribute(xml, "unit");
    if (type.isEmpty())
        type = typeOfUnit(unit);
    bool ok = false;
    collection.type = type.toInt(&ok);
    if (!ok || categoryOf(collection.type).isEmpty()) {
        result.problem = Problem::UnknownType;
        result.detail = type.isEmpty() ? unit : type;
        result.line = int(xml.lineNumber());
        return;
    }
    while (reader.readNextStartElement()) {
        const QStringView element = xml.name();
        if (element == QLatin1String("entry") || (!unit.isEmpty() && element == unit))
            readEntry(reader, collection);
        else if (element == QLatin1String("fields") || element == QLatin1String("attributes"))
            readFields(reader, collection);
        else if (xml.name() == QLatin1String("images"))
            readImages(reader, collection);
        else if (xml.name() == QLatin1String("borrowers"))
            readBorrowers(reader, collection);
        else
            reader.skipCurrentElement();
    }
}

// The image an entry shows: its cover, else the first of its values that <images> lists.
QString imageOf(const Entry &entry, const Collection &collection)
{
    const QStringList cover = entry.values.value(QStringLiteral("cover"));
    if (!cover.isEmpty())
        return cover.first();
    if (collection.imageIds.isEmpty())
        return QString();
    for (const auto &[name, values] : entry.values) {
        for (const QString &value : values) {
            if (collection.imageIds.contains(value))
                return value;
        }
    }
    return QString();
}

bool isZip(const QByteArray &head)
{
    return head.startsWith("PK\x03\x04") || head.startsWith("PK\x05\x06");
}

// The bytes that may stand before an XML document's first '<' and that Tellico passes over:
// blanks, byte-order marks and invisible characters (zero-width blanks and joiners, a
// word joiner), in UTF-8.
qsizetype invisiblePrefix(const QByteArray &bytes)
{
    static const QByteArrayList invisible{"\xEF\xBB\xBF", "\xE2\x80\x8B", "\xE2\x80\x8C",
                                          "\xE2\x80\x8D", "\xE2\x81\xA0"};
    qsizetype at = 0;
    for (;;) {
        while (at < bytes.size()
               && (bytes.at(at) == ' ' || bytes.at(at) == '\t' || bytes.at(at) == '\r'
                   || bytes.at(at) == '\n'))
            ++at;
        const auto mark =
            std::find_if(invisible.begin(), invisible.end(), [&](const QByteArray &m) {
                return QByteArrayView(bytes).sliced(at).startsWith(m);
            });
        if (mark == invisible.end())
            return at;
        at += mark->size();
    }
}

bool isUtf16(const QByteArray &bytes)
{
    return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

bool isXml(const QByteArray &head)
{
    return isUtf16(head) || head.mid(invisiblePrefix(head)).startsWith('<');
}

// The document without the invisible characters before its first '<' and right after its XML
// declaration, which would make the XML reader refuse it.
QByteArray fromDocumentStart(const QByteArray &bytes)
{
    if (isUtf16(bytes))
        return bytes;
    QByteArray document = bytes.mid(invisiblePrefix(bytes));
    if (document.startsWith("<?xml")) {
        const qsizetype end = document.indexOf("?>");
        const qsizetype prefix = end > 0 ? invisiblePrefix(document.mid(end + 2)) : 0;
        if (prefix > 0) {
            // The blanks stay, so that the lines keep their numbers.
            QByteArray between = document.mid(end + 2, prefix);
            between.removeIf([](char c) { return c & 0x80; });
            document = document.left(end + 2) + between + document.mid(end + 2 + prefix);
        }
    }
    return document;
}

// The archive's file of that name (any letter case), whole; false when there is none or it is
// larger than `largest` (then *size tells its size).
bool readArchived(QuaZip &zip, const QString &name, qint64 largest, QByteArray *bytes,
                  qint64 *size = nullptr)
{
    if (!zip.setCurrentFile(name, QuaZip::csInsensitive))
        return false;
    QuaZipFileInfo64 info;
    if (!zip.getCurrentFileInfo(&info))
        return false;
    if (size)
        *size = qint64(info.uncompressedSize);
    if (qint64(info.uncompressedSize) > largest)
        return false;
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // No more than the archive says the file holds: a file that would give more is damaged.
    *bytes = file.read(qint64(info.uncompressedSize) + 1);
    file.close();
    return file.getZipError() == 0 && bytes->size() == qint64(info.uncompressedSize);
}

// The bytes that reading the archive's file of that name (any letter case) takes: its size, or
// 0 when there is none or it is larger than an image may be (then it is not read).
qint64 archivedSize(QuaZip &zip, const QString &name)
{
    QuaZipFileInfo64 info;
    if (!zip.setCurrentFile(name, QuaZip::csInsensitive) || !zip.getCurrentFileInfo(&info))
        return 0;
    const auto size = qint64(info.uncompressedSize);
    return size > largestImage ? 0 : size;
}

// Several values as one text.
QString joined(const Entry &entry, const char *field)
{
    // The names are the program's own literals: each made a QString once.
    static QHash<const char *, QString> names;
    auto name = names.constFind(field);
    if (name == names.constEnd())
        name = names.insert(field, QLatin1String(field));
    const FieldValues::Field *values = entry.values.find(name.value());
    if (!values)
        return QString();
    return values->second.size() == 1 ? values->second.first() : values->second.join(joiner);
}

// A value with Tellico's line breaks (<br/>, kept in paragraph fields) as line ends.
QString withLineBreaks(QString text)
{
    static const QRegularExpression lineBreak(QStringLiteral("<br\\s*/?>"),
                                              QRegularExpression::CaseInsensitiveOption);
    if (text.contains(u'<'))
        text.replace(lineBreak, QStringLiteral("\n"));
    return text.trimmed();
}

// Text of a paragraph field.
QString paragraph(const Entry &entry, const char *field)
{
    return withLineBreaks(joined(entry, field));
}

QString dateText(const QString &iso, const QLocale &locale)
{
    const QDate date = QDate::fromString(iso, Qt::ISODate);
    return date.isValid() ? shortDateText(date, locale) : iso;
}

// A borrower's name as the register keeps it: surname and first name.
ClientRecord clientNamed(const QString &borrower)
{
    ClientRecord client;
    const QString name = fieldtext::withoutQuotes(borrower.simplified());
    const qsizetype comma = name.indexOf(u',');
    if (comma >= 0) {
        client.fields[ClientRecord::SurName] = name.left(comma).trimmed();
        client.fields[ClientRecord::Name] = name.mid(comma + 1).trimmed();
    } else {
        const qsizetype lastBlank = name.lastIndexOf(u' ');
        client.fields[ClientRecord::SurName] = name.mid(lastBlank + 1);
        client.fields[ClientRecord::Name] = lastBlank < 0 ? QString() : name.left(lastBlank);
    }
    return client;
}

// Whether an image's name is a link to a local file (a file:// URL or an absolute path), as
// Tellico keeps images it does not copy into its file.
bool isLink(const QString &image)
{
    return image.startsWith(QLatin1String("file:/"), Qt::CaseInsensitive)
           || QDir::isAbsolutePath(image) || (image.size() > 2 && image.at(1) == u':');
}

// The name a linked image's file has; another image's name as it is.
QString linkedName(const QString &image)
{
    if (!isLink(image))
        return image;
    const QString path = image.startsWith(QLatin1String("file:/"), Qt::CaseInsensitive)
                             ? QUrl(image).toLocalFile()
                             : image;
    return QFileInfo(QString(path).replace(u'\\', u'/')).fileName();
}

// Whether an image's name, taken as a path below the folder, leads out of it.
bool leavesFolder(const QString &folder, const QString &name)
{
    QString relative = name;
    relative.replace(u'\\', u'/');
    if (QDir::isAbsolutePath(relative) || (relative.size() > 1 && relative.at(1) == u':'))
        return true;
    return !QDir::cleanPath(folder + u'/' + relative).startsWith(folder + u'/');
}

// The name of an image's file: the image's name, with anything that would make it a path
// (or an invalid name on some system) replaced.
QString fileNameOf(const QString &image)
{
    QString name = image;
    for (QChar &c : name) {
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20)
            c = u'_';
    }
    return name;
}

// Takes an entry's values for a title's fields, and notes where each field of the collection
// went.
class Placer
{
public:
    Placer(const Collection &collection, QList<Placement> &placements)
        : m_collection(collection)
        , m_placements(placements)
    {
    }

    void start(const Entry &entry)
    {
        m_entry = &entry;
        m_placed.clear();
    }

    // The field's values as one text, noted as going to `field` when there are any.
    QString take(const char *name, int field)
    {
        const QString value = joined(*m_entry, name);
        if (!value.isEmpty())
            note(QLatin1String(name), field);
        return value;
    }

    QString takeFirst(std::initializer_list<const char *> names, int field)
    {
        for (const char *name : names) {
            const QString value = take(name, field);
            if (!value.isEmpty())
                return value;
        }
        return QString();
    }

    QString takeParagraph(const char *name, int field)
    {
        const QString text = paragraph(*m_entry, name);
        if (!text.isEmpty())
            note(QLatin1String(name), field);
        return text;
    }

    // The cover: the field that names it, stored or (not in the file) left out.
    void noteImage(const QString &image, bool stored)
    {
        for (const QString &name : m_entry->fields) {
            if (!isPlaced(name) && m_entry->values.value(name).contains(image)) {
                note(name, stored ? int(F::Image) : -1);
                return;
            }
        }
    }

    // The values not taken yet, as lines "Title: value" when `lines`, else left out; Tellico's
    // own dates of the entry are left out either way.
    QStringList rest(bool lines)
    {
        QStringList result;
        for (const QString &name : m_entry->fields) {
            if (isPlaced(name))
                continue;
            const bool ownDate = name == QLatin1String("cdate") || name == QLatin1String("mdate");
            if (!lines || ownDate) {
                note(name, -1);
                continue;
            }
            QStringList values = m_entry->values.value(name);
            for (QString &v : values)
                v = withLineBreaks(v);
            result << titleOf(m_collection, name) + QStringLiteral(": ")
                          + values.join(QLatin1String("; "));
            note(name, F::Desc, true);
        }
        return result;
    }

    bool isPlaced(const QString &name) const
    {
        return std::find(m_placed.begin(), m_placed.end(), name) != m_placed.end();
    }

    void note(const QString &name, int field, bool line = false)
    {
        if (!isPlaced(name))
            m_placed.push_back(name);
        // A field goes to one place or two (the album in one entry, a line in another).
        QList<int> &places = m_index[name];
        const auto at = std::find_if(places.begin(), places.end(), [&](int i) {
            return m_placements.at(i).field == field && m_placements.at(i).line == line;
        });
        if (at != places.end()) {
            ++m_placements[*at].titles;
            return;
        }
        places << int(m_placements.size());
        m_placements.append({name, titleOf(m_collection, name), field, line, 1});
    }

private:
    const Collection &m_collection;
    QList<Placement> &m_placements;
    const Entry *m_entry = nullptr;
    std::vector<QString> m_placed;      // the entry's fields placed so far (a few; kept allocated)
    QHash<QString, QList<int>> m_index; // name: its placements
};

} // namespace

QString categoryOf(int type)
{
    switch (type) {
    case Books:
    case Bibliography:
        return QStringLiteral("books");
    case Videos:
        return QStringLiteral("films");
    case Music:
        return QStringLiteral("music");
    case VideoGames:
    case BoardGames:
        return QStringLiteral("games");
    case Comics:
        return QStringLiteral("magazine");
    case Custom:
    case Wines:
    case Coins:
    case Stamps:
    case Cards:
    case Files:
        return QStringLiteral("other");
    default:
        return QString();
    }
}

ReadResult readXml(const QByteArray &file)
{
    ReadResult result;
    Reader reader(fromDocumentStart(file));
    XmlReader &xml = reader.xml;
    bool found = false;
    if (reader.readNextStartElement()) {
        if (xml.name() == QLatin1String("tellico") || xml.name() == QLatin1String("bookcase")) {
            const QString version = attribute(xml, "syntaxVersion");
            result.collection.syntaxVersion = version.toInt();
            if (result.collection.syntaxVersion > newestSyntax
                || (!version.isEmpty() && result.collection.syntaxVersion <= 0)) {
                result.problem = Problem::NewerSyntax;
                result.detail = version;
                result.line = int(xml.lineNumber());
                return result;
            }
            while (result.problem == Problem::None && reader.readNextStartElement()) {
                if (xml.name() == QLatin1String("collection") && !found) {
                    found = true;
                    const int version = result.collection.syntaxVersion;
                    readCollection(reader, result);
                    result.collection.syntaxVersion = version;
                } else if (xml.name() == QLatin1String("borrowers")) {
                    readBorrowers(reader, result.collection);
                } else {
                    reader.skipCurrentElement();
                }
            }
        }
    }
    if (result.problem != Problem::None)
        return result;
    if (reader.limit != Problem::None) {
        result.problem = reader.limit;
        result.line = reader.limitLine;
        if (reader.limit == Problem::TooManyImageBytes)
            result.detail = QString::number(reader.imageBytes());
        else if (reader.limit == Problem::TooMuchEntityText)
            result.detail = QString::number(mostEntityText);
        result.collection = Collection();
    } else if (xml.hasError()) {
        result.problem = Problem::BadXml;
        result.detail = xml.errorString();
        result.line = int(xml.lineNumber());
    } else if (!found) {
        result.problem = Problem::NotTellico;
    }
    return result;
}

namespace {

// Whether bytes begin as a picture file does: PNG, JPEG, GIF, BMP, WebP, TIFF.
bool looksLikePicture(const QByteArray &bytes)
{
    return bytes.startsWith("\x89PNG") || bytes.startsWith("\xFF\xD8\xFF")
           || bytes.startsWith("GIF8") || bytes.startsWith("BM")
           || (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP") || bytes.startsWith("II*")
           || bytes.startsWith("MM\x00*");
}

// The covers that the file does not hold but Tellico finds beside it: in the folder
// "<name>_files" beside a collection file, or linked as a local file. Only picture files are
// read, within the limits of one import.
void readImagesBeside(const QString &path, Collection &collection)
{
    const QFileInfo file(path);
    const QDir beside(
        file.absoluteDir().filePath(file.completeBaseName() + QStringLiteral("_files")));
    qint64 total = 0;
    for (const QByteArray &bytes : std::as_const(collection.images))
        total += bytes.size();
    for (const Entry &entry : std::as_const(collection.entries)) {
        const QString id = imageOf(entry, collection);
        if (id.isEmpty() || collection.images.contains(id))
            continue;
        QString source;
        if (isLink(id))
            source = id.startsWith(QLatin1String("file:/"), Qt::CaseInsensitive)
                         ? QUrl(id).toLocalFile()
                         : id;
        else if (!id.contains(QLatin1String("..")))
            source = beside.filePath(id);
        const QFileInfo info(source);
        if (source.isEmpty() || !info.isFile() || info.size() > largestImage
            || total + info.size() > mostImageBytes)
            continue;
        QByteArray bytes;
        if (recordfile::readWholeFile(source, &bytes) && looksLikePicture(bytes)) {
            total += bytes.size();
            collection.images.insert(id, bytes);
        }
    }
}

} // namespace

ReadResult readFile(const QString &path)
{
    ReadResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.problem = Problem::Unreadable;
        result.detail = file.errorString();
        return result;
    }
    constexpr qint64 headSize = 64;
    const QByteArray head = file.peek(headSize);

    if (isZip(head)) {
        file.close();
        QuaZip zip(path);
        if (!zip.open(QuaZip::mdUnzip)) {
            result.problem = Problem::NotCollection;
            return result;
        }
        QByteArray xml;
        qint64 size = 0;
        // Formats 5 and 6 call it bookcase.xml; an archive holding both is read as Tellico
        // reads it, by tellico.xml.
        if (!readArchived(zip, QStringLiteral("tellico.xml"), largestXml, &xml, &size)
            && (size > largestXml
                || !readArchived(zip, QStringLiteral("bookcase.xml"), largestXml, &xml, &size))) {
            result.problem = size > largestXml ? Problem::TooBig : Problem::NoXml;
            result.detail = QString::number(size);
            return result;
        }
        result = readXml(xml);
        if (result.problem != Problem::None)
            return result;
        Collection &collection = result.collection;
        // The covers the entries show, their sizes added up before any is read.
        QStringList wanted;
        qint64 total = 0;
        for (const QByteArray &bytes : std::as_const(collection.images))
            total += bytes.size();
        for (const Entry &entry : std::as_const(collection.entries)) {
            const QString id = imageOf(entry, collection);
            if (id.isEmpty() || collection.images.contains(id) || wanted.contains(id))
                continue;
            wanted << id;
            total += archivedSize(zip, QStringLiteral("images/") + id);
        }
        if (total > mostImageBytes) {
            result.problem = Problem::TooManyImageBytes;
            result.detail = QString::number(total);
            result.collection = Collection();
            return result;
        }
        for (const QString &id : std::as_const(wanted)) {
            QByteArray bytes;
            if (readArchived(zip, QStringLiteral("images/") + id, largestImage, &bytes))
                collection.images.insert(id, bytes);
        }
        readImagesBeside(path, collection);
        return result;
    }

    if (!isXml(head)) {
        result.problem = Problem::NotCollection;
        return result;
    }
    if (file.size() > largestXml) {
        result.problem = Problem::TooBig;
        result.detail = QString::number(file.size());
        return result;
    }
    const QByteArray xml = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.problem = Problem::Unreadable;
        result.detail = file.errorString();
        return result;
    }
    result = readXml(xml);
    if (result.problem == Problem::None)
        readImagesBeside(path, result.collection);
    return result;
}

QString imageFolder(const QString &databaseFolder, const QString &categoryKey)
{
    return coverpath::folderOf(databaseFolder, categoryKey);
}

Import prepare(const Collection &collection, const QString &categoryKey,
               const QString &databaseFolder, const std::vector<ClientRecord> &clients,
               const QLocale &locale, bool descriptionLines)
{
    constexpr int unstorableShown = 10;
    Import import;
    import.categoryKey = categoryKey;
    import.imageFolder = imageFolder(databaseFolder, categoryKey);
    const QDir folder(import.imageFolder);
    QHash<QString, QString> pathOfImage;           // image id: the path it is stored at
    QHash<QString, ClientRecord> newClientsByName; // "surname name" of the new clients
    Placer placer(collection, import.placements);
    const bool namesItsAuthor = categoryKey == QLatin1String("books")
                                || categoryKey == QLatin1String("documents")
                                || categoryKey == QLatin1String("magazine");

    for (const Entry &entry : collection.entries) {
        TitleRecord title;
        title.setField(F::Title, joined(entry, "title"));
        if (title.field(F::Title).trimmed().isEmpty()) {
            import.untitledEntries << entry.id;
            continue;
        }
        placer.start(entry);
        placer.note(QStringLiteral("title"), F::Title);
        if (collection.type == Music)
            title.setField(F::Album, placer.take("artist", F::Album));
        else if (collection.type != Videos)
            title.setField(F::Album, placer.take("subtitle", F::Album));
        if (title.field(F::Album).isEmpty() && namesItsAuthor)
            title.setField(F::Album, placer.takeFirst({"author", "artist", "director"}, F::Album));
        title.setField(F::Medium, placer.takeFirst({"medium", "binding", "platform"}, F::Medium));
        title.setField(F::Genre, placer.take("genre", F::Genre));
        title.setField(F::Year, placer.takeFirst({"year", "pub_year", "cr_year"}, F::Year));
        title.setField(F::Language, placer.take("language", F::Language));
        if (collection.type == Videos)
            title.setField(F::SubTitle, placer.take("subtitle", F::SubTitle));
        title.setField(F::Count, QStringLiteral("1"));
        title.setField(F::Time, placer.take("running-time", F::Time));
        title.setField(F::Format, placer.take("format", F::Format));
        title.setField(F::Sound, placer.take("audio-track", F::Sound));
        title.setField(F::Picture, placer.take("aspect-ratio", F::Picture));
        QStringList description;
        for (const char *field : {"plot", "comments", "description"}) {
            const QString text = placer.takeParagraph(field, F::Desc);
            if (!text.isEmpty())
                description << text;
        }

        if (collection.loans.contains(entry.id)) {
            const Loan loan = collection.loans.value(entry.id);
            ++import.loans;
            const ClientRecord named = clientNamed(loan.borrower);
            const QString text = clientrecord::clientText(named).trimmed();
            const auto known = std::find_if(clients.begin(), clients.end(), [&](const auto &c) {
                return clientrecord::clientText(c).simplified() == text
                       || QString(c.name() + u' ' + c.surName()).simplified()
                              == loan.borrower.simplified();
            });
            title.setField(F::Pujceni, dateText(loan.loanDate, locale));
            title.setField(F::JakDlouho, dateText(loan.dueDate, locale));
            if (known != clients.end()) {
                title.setField(F::Client, clientrecord::clientText(*known));
                if (!known->contact().isEmpty() || !known->address().isEmpty())
                    title.setField(F::Contact, clientrecord::contactText(*known));
            } else {
                title.setField(F::Client, text);
                if (!text.isEmpty() && !newClientsByName.contains(text)) {
                    newClientsByName.insert(text, named);
                    import.newClients.push_back(named);
                }
            }
        }

        const QString image = imageOf(entry, collection);
        if (!image.isEmpty())
            placer.noteImage(image, collection.images.contains(image));
        // What has no place of its own: lines under the description's text.
        const QStringList lines = placer.rest(descriptionLines);
        if (!lines.isEmpty())
            description << lines.join(u'\n');
        title.setField(F::Desc, description.join(QLatin1String("\n\n")));
        if (!image.isEmpty()) {
            if (!isLink(image) && leavesFolder(import.imageFolder, image)) {
                import.unsafeImageEntry = entry.id;
                import.unsafeImageName = image;
                return import;
            }
            if (!collection.images.contains(image)) {
                import.entriesWithoutImage << entry.id;
            } else {
                if (!pathOfImage.contains(image)) {
                    const QByteArray bytes = collection.images.value(image);
                    QString path = folder.filePath(fileNameOf(linkedName(image)));
                    QByteArray there;
                    const bool same = QFileInfo::exists(path)
                                      && recordfile::readWholeFile(path, &there) && there == bytes;
                    if (!same) {
                        if (QFileInfo::exists(path) || import.imageFiles.contains(path))
                            path = coverpath::freeName(
                                import.imageFolder, fileNameOf(linkedName(image)),
                                [&import](const QString &candidate) {
                                    return import.imageFiles.contains(candidate);
                                });
                        import.imageFiles.insert(path, bytes);
                    }
                    pathOfImage.insert(image, path);
                }
                title.setField(F::Image,
                               coverpath::toStored(pathOfImage.value(image), databaseFolder));
            }
        }

        // Every field as a record keeps it: CR LF between lines, apostrophes for quotes.
        QString unstorable;
        for (int f = F::Title; f < F::FieldCount; ++f) {
            const QStringView view = title.field(f);
            const bool lineEnds = view.contains(u'\r') || view.contains(u'\n');
            const bool quotes = view.contains(u'"');
            if (lineEnds || quotes) {
                QString text = view.toString();
                if (lineEnds)
                    text = fieldtext::toRecord(fieldtext::fromRecord(text));
                if (quotes) {
                    text = fieldtext::withoutQuotes(text);
                    ++import.quotesReplaced;
                }
                title.setField(f, text);
            }
            if (textcodec::findUnencodable(title.field(f)) >= 0)
                unstorable = textcodec::unstorableCharacters(QString(unstorable + title.field(f)))
                                 .join(QString());
        }
        if (!unstorable.isEmpty()) {
            if (import.unstorable.size() < unstorableShown)
                import.unstorable.append({entry.id, unstorable});
            ++import.unstorableEntries;
        }
        import.entryIds << entry.id;
        import.titles.push_back(std::move(title));
    }
    return import;
}

bool writeImages(const Import &import, QString *failedFile, QString *reason)
{
    if (import.imageFiles.isEmpty())
        return true;
    QStringList written;
    const auto fail = [&](const QString &file, const QString &why) {
        for (const QString &path : std::as_const(written))
            QFile::remove(path);
        *failedFile = file;
        *reason = why;
        return false;
    };
    if (!QDir().mkpath(import.imageFolder))
        return fail(import.imageFolder, QString());
    for (auto it = import.imageFiles.begin(); it != import.imageFiles.end(); ++it) {
        QString why;
        if (!recordfile::saveFile(it.key(), it.value(), &why))
            return fail(it.key(), why);
        written << it.key();
    }
    return true;
}

void removeImages(const Import &import)
{
    for (auto it = import.imageFiles.begin(); it != import.imageFiles.end(); ++it)
        QFile::remove(it.key());
}

} // namespace tellico
