#pragma once

#include "lending/clientrecord.h"
#include "store/titlerecord.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// Collections of Tellico, the KDE collection manager: a .tc file is a zip archive holding
// tellico.xml and the cover images under images/; a bare tellico.xml may carry its images
// inside, base64-encoded. The XML follows Tellico's published DTD: <tellico> holds one
// <collection type="n" title="..."> with its <fields>, its <entry id="n"> elements (one child
// element per field; a field of several values is a container, <genres><genre>...</genre>
// </genres>) and <images>; the loans are <borrowers><borrower name="..."><loan entryRef="n"
// loanDate="yyyy-mm-dd" dueDate="yyyy-mm-dd"/></borrower></borrowers>.
namespace tellico {

// Tellico's collection types.
enum Type {
    Custom = 1,
    Books = 2,
    Videos = 3,
    Music = 4,
    Bibliography = 5,
    Comics = 6,
    Wines = 7,
    Coins = 8,
    Stamps = 9,
    Cards = 10,
    VideoGames = 11,
    Files = 12,
    BoardGames = 13,
};

// The key of the category that a collection type goes to; empty for a type Tellico does not
// have.
QString categoryOf(int type);

// An entry's values by field name, in the order the file gives the fields: a short list (an
// entry has a few dozen fields at most), looked through rather than hashed.
class FieldValues
{
public:
    using Field = std::pair<QString, QStringList>;

    // The field's values; none when the entry has no such field.
    QStringList value(const QString &name) const
    {
        const Field *field = find(name);
        return field ? field->second : QStringList();
    }
    const Field *find(const QString &name) const
    {
        for (const Field &field : m_fields) {
            if (field.first == name)
                return &field;
        }
        return nullptr;
    }
    // The field's values, added empty when the entry has none yet.
    QStringList &operator[](const QString &name)
    {
        for (Field &field : m_fields) {
            if (field.first == name)
                return field.second;
        }
        m_fields.append({name, QStringList()});
        return m_fields.last().second;
    }
    QList<Field>::const_iterator begin() const { return m_fields.cbegin(); }
    QList<Field>::const_iterator end() const { return m_fields.cend(); }

private:
    QList<Field> m_fields;
};

struct Entry
{
    QString id;
    int line = 0;       // of its <entry> element
    FieldValues values; // field name: its values, in the file's order
    QStringList fields; // the names of its fields that have values, in the file's order
};

struct Loan
{
    QString borrower;
    QString loanDate; // as the file has them: yyyy-mm-dd
    QString dueDate;
};

// The newest syntax version of Tellico's files that the import knows (formats 1 to 11); a file
// of a newer one is refused.
inline constexpr int newestSyntax = 11;

struct Collection
{
    QString title;
    int type = 0;
    int syntaxVersion = 0; // as the file gives it; 0 when it gives none
    // The titles of its fields by name, as the file defines them (<fields> of formats 4 and
    // later, <attributes> before); the built-in fields of a type have their English titles.
    QHash<QString, QString> fieldTitles;
    QList<Entry> entries;
    QHash<QString, Loan> loans; // by entry id
    QStringList imageIds;       // the images that <images> lists
    // The images' bytes: from the archive's images/ folder, or from inside the XML.
    QHash<QString, QByteArray> images;
};

enum class Problem {
    None,
    Unreadable,    // the file cannot be read (detail: the system's reason)
    NotCollection, // neither a zip archive nor XML
    NoXml,         // an archive without tellico.xml or bookcase.xml
    NewerSyntax,   // detail: the syntax version, newer than newestSyntax
    BadXml,        // detail: what the XML reader found wrong, at line
    NotTellico,    // XML without a Tellico collection
    UnknownType,   // detail: the type as written
    TooBig,        // tellico.xml larger than the import reads (detail: its size in bytes)
    // Beyond a limit of the reader, found before the memory for it is taken (line: where).
    TooDeep,           // elements nested deeper than deepestNesting
    TooMuchEntityText, // the entities would expand into more than mostEntityText characters
    TooMuchText,       // the entries hold more than mostEntryText characters
    TooManyImageBytes, // the covers take more than mostImageBytes bytes
};

struct ReadResult
{
    Problem problem = Problem::None;
    QString detail;
    int line = 0;
    Collection collection;
};

// The largest tellico.xml, and the largest single image, that a read takes.
inline constexpr qint64 largestXml = 64LL * 1024 * 1024;
inline constexpr qint64 largestImage = 32LL * 1024 * 1024;
// What a read takes of any file at most, so that no file can exhaust the memory or the stack:
// elements nested this deep (Tellico's own nest four or five levels), characters of entity
// expansion in all (the references counted before the document is read), characters of the
// entries' text in all, and bytes of the covers of one import in all (their sizes added up
// before any is read).
inline constexpr int deepestNesting = 256;
inline constexpr qint64 mostEntityText = 4LL * 1024 * 1024;
inline constexpr qint64 mostEntryText = 32LL * 1024 * 1024;
inline constexpr qint64 mostImageBytes = 256LL * 1024 * 1024;

// Reads a collection from its XML; inline images are decoded into the collection's images.
ReadResult readXml(const QByteArray &xml);
// Reads a .tc archive (holding tellico.xml, or bookcase.xml as formats 5 and 6 do) or a bare XML
// file, whatever its name: the collection and the images its entries show. Formats 1 to 3 (no
// type, entries named by their unit: <book>, fields as <attributes>) are read as Tellico reads
// them, and so are a namespace prefix with a dot and invisible characters before the document.
ReadResult readFile(const QString &path);

// Where the values of one of the collection's fields went.
struct Placement
{
    QString name;      // the field's name in the file
    QString caption;   // its title
    int field = -1;    // the title's field it fills; -1 when it is left out
    bool line = false; // a line "caption: value" of the description
    int titles = 0;    // the titles it gave a value
};

// The collection's entries as titles of a category, with what writing them takes.
struct Import
{
    QString categoryKey;
    QList<Placement> placements;     // in the order the fields first give a value
    std::vector<TitleRecord> titles; // without IDs; the cover relative to the database folder
    QStringList entryIds;            // the entry of each title
    QStringList untitledEntries;     // entries without a title, left out
    int loans = 0;
    // The register's new clients (surname and name; no ID yet), in the order of their loans.
    std::vector<ClientRecord> newClients;

    // The covers: where they go, and which files that takes (path: bytes). A file of the same
    // name with other bytes already there keeps its place; the cover takes a new name.
    QString imageFolder;
    QHash<QString, QByteArray> imageFiles;
    QStringList entriesWithoutImage; // their image is named but not in the file
    // An image whose name would lead out of the image folder: the entry and the name. Nothing
    // is to be written then.
    QString unsafeImageEntry;
    QString unsafeImageName;

    // Texts that Windows-1250 cannot store: the first few entries with their characters, and
    // the number of entries in all. Nothing is to be written then either.
    QList<QPair<QString, QString>> unstorable;
    int unstorableEntries = 0;
    int quotesReplaced = 0;

    bool writable() const { return unsafeImageName.isEmpty() && unstorableEntries == 0; }
};

// The folder of the covers of a category: images/<key> in the database folder.
QString imageFolder(const QString &databaseFolder, const QString &categoryKey);

// The entries as titles for the category: title, medium (a book's binding, a game's platform),
// genre, year (or the year of publication), language, subtitles (a video's; other collections'
// subtitle is a second title and goes to the album column, as a music album's artist does),
// length, format, sound (audio tracks), picture (aspect ratio), description (plot, comments
// and description, a blank line apart) and the cover. Several values are joined with ", ".
// In books, documents and magazines the author (or artist, director) fills an empty album
// column. Every other value goes, with `descriptionLines`, into the description as a line
// "Field title: value" (several values joined with "; ") under its text; Tellico's own dates of
// an entry (created, modified) are left out. `placements` tells where each field went.
// A loan gives the date lent and the due date as short dates of the locale, and the client as
// "surname name": the register's client of that name, else a new one made from the borrower's
// name ("Jan Novák" and "Novák, Jan" both give surname Novák, name Jan).
Import prepare(const Collection &collection, const QString &categoryKey,
               const QString &databaseFolder, const std::vector<ClientRecord> &clients,
               const QLocale &locale = QLocale(), bool descriptionLines = true);

// Writes the cover files of the import, creating the folder. On failure, removes the files it
// wrote and returns false with the file and the system's reason.
bool writeImages(const Import &import, QString *failedFile, QString *reason);
// Removes the cover files that writeImages wrote, when what followed failed.
void removeImages(const Import &import);

} // namespace tellico
