#include "exchange/tellico.h"

#include "exchange/csvcategory.h"
#include "lending/shortdate.h"
#include "store/recordfile.h"
#include "store/titlefields.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <quazip.h>
#include <quazipfile.h>

namespace tellico {

namespace {

using F = TitleRecord;

const QString joiner = QStringLiteral(", ");
const QString paragraphBreak = QStringLiteral("\r\n\r\n");

QString attribute(const QXmlStreamReader &xml, const char *name)
{
    return xml.attributes().value(QLatin1String(name)).toString();
}

// The text of an element with no children but text; reads to its end.
QString elementText(QXmlStreamReader &xml)
{
    return xml.readElementText(QXmlStreamReader::IncludeChildElements);
}

// One field element of an entry: a plain value (<title>...</title>), a date
// (<pur_date><year/><month/><day/></pur_date>), or a container of several values
// (<genres><genre>...</genre>...</genres>, a table's values being <column> elements).
void readFieldElement(QXmlStreamReader &xml, Entry &entry)
{
    const QString name = xml.name().toString();
    QStringList values;
    QString fieldName = name;
    QString ownText;
    QStringList dateParts;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement)
            break;
        if (token == QXmlStreamReader::Characters) {
            ownText += xml.text();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QString child = xml.name().toString();
        if (child == QLatin1String("year") || child == QLatin1String("month")
            || child == QLatin1String("day")) {
            dateParts << elementText(xml);
            continue;
        }
        fieldName = child;
        // A value, or a table row of columns.
        QStringList columns;
        QString text;
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType t = xml.readNext();
            if (t == QXmlStreamReader::EndElement)
                break;
            if (t == QXmlStreamReader::Characters)
                text += xml.text();
            else if (t == QXmlStreamReader::StartElement)
                columns << elementText(xml);
        }
        values << (columns.isEmpty() ? text : columns.join(QLatin1String(" - ")));
    }
    if (!dateParts.isEmpty())
        values = QStringList{dateParts.join(u'-')};
    else if (values.isEmpty())
        values = QStringList{ownText};
    QStringList &into = entry.values[fieldName];
    for (const QString &v : std::as_const(values)) {
        if (!v.trimmed().isEmpty())
            into << v;
    }
}

void readEntry(QXmlStreamReader &xml, Collection &collection)
{
    Entry entry;
    entry.id = attribute(xml, "id");
    entry.line = int(xml.lineNumber());
    while (xml.readNextStartElement())
        readFieldElement(xml, entry);
    collection.entries << entry;
}

void readImages(QXmlStreamReader &xml, Collection &collection)
{
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("image")) {
            xml.skipCurrentElement();
            continue;
        }
        const QString id = attribute(xml, "id");
        const QByteArray data = elementText(xml).toLatin1();
        if (id.isEmpty())
            continue;
        collection.imageIds << id;
        const QByteArray bytes = QByteArray::fromBase64(data);
        if (!bytes.isEmpty())
            collection.images.insert(id, bytes);
    }
}

void readBorrowers(QXmlStreamReader &xml, Collection &collection)
{
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("borrower")) {
            xml.skipCurrentElement();
            continue;
        }
        const QString name = attribute(xml, "name");
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("loan")) {
                const QString entry = attribute(xml, "entryRef");
                if (!collection.loans.contains(entry))
                    collection.loans.insert(
                        entry, Loan{name, attribute(xml, "loanDate"), attribute(xml, "dueDate")});
            }
            xml.skipCurrentElement();
        }
    }
}

void readCollection(QXmlStreamReader &xml, ReadResult &result)
{
    Collection &collection = result.collection;
    collection.title = attribute(xml, "title");
    const QString type = attribute(xml, "type");
    bool ok = false;
    collection.type = type.toInt(&ok);
    if (!ok || categoryOf(collection.type).isEmpty()) {
        result.problem = Problem::UnknownType;
        result.detail = type;
        result.line = int(xml.lineNumber());
        return;
    }
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("entry"))
            readEntry(xml, collection);
        else if (xml.name() == QLatin1String("images"))
            readImages(xml, collection);
        else if (xml.name() == QLatin1String("borrowers"))
            readBorrowers(xml, collection);
        else
            xml.skipCurrentElement();
    }
}

// The image an entry shows: its cover, else the first of its values that <images> lists.
QString imageOf(const Entry &entry, const Collection &collection)
{
    const QStringList cover = entry.values.value(QStringLiteral("cover"));
    if (!cover.isEmpty())
        return cover.first();
    for (auto it = entry.values.begin(); it != entry.values.end(); ++it) {
        for (const QString &value : it.value()) {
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

bool isXml(QByteArray head)
{
    if (head.startsWith("\xEF\xBB\xBF"))
        head = head.mid(3);
    return head.trimmed().startsWith('<') || head.startsWith("\xFF\xFE")
           || head.startsWith("\xFE\xFF");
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
    *bytes = file.readAll();
    file.close();
    return file.getZipError() == 0;
}

// Several values as one text.
QString joined(const Entry &entry, const char *field)
{
    return entry.values.value(QLatin1String(field)).join(joiner);
}

// Text of a paragraph field: Tellico keeps its line breaks as <br/>.
QString paragraph(const Entry &entry, const char *field)
{
    static const QRegularExpression lineBreak(QStringLiteral("<br\\s*/?>"),
                                              QRegularExpression::CaseInsensitiveOption);
    QString text = joined(entry, field);
    text.replace(lineBreak, QStringLiteral("\n"));
    return text.trimmed();
}

QString firstOf(const Entry &entry, std::initializer_list<const char *> fields)
{
    for (const char *f : fields) {
        const QString value = joined(entry, f);
        if (!value.isEmpty())
            return value;
    }
    return QString();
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

// A free name beside the wanted one: name-2.ext, name-3.ext, ...
QString freeName(const QString &folder, const QString &name,
                 const QHash<QString, QByteArray> &planned)
{
    const QFileInfo info(name);
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    for (int n = 2;; ++n) {
        const QString candidate = QDir(folder).filePath(base + u'-' + QString::number(n) + suffix);
        if (!QFileInfo::exists(candidate) && !planned.contains(candidate))
            return candidate;
    }
}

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

ReadResult readXml(const QByteArray &bytes)
{
    ReadResult result;
    QXmlStreamReader xml(bytes);
    bool found = false;
    if (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("tellico") || xml.name() == QLatin1String("bookcase")) {
            while (result.problem == Problem::None && xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("collection") && !found) {
                    found = true;
                    readCollection(xml, result);
                } else if (xml.name() == QLatin1String("borrowers")) {
                    readBorrowers(xml, result.collection);
                } else {
                    xml.skipCurrentElement();
                }
            }
        }
    }
    if (result.problem != Problem::None)
        return result;
    if (xml.hasError()) {
        result.problem = Problem::BadXml;
        result.detail = xml.errorString();
        result.line = int(xml.lineNumber());
    } else if (!found) {
        result.problem = Problem::NotTellico;
    }
    return result;
}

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
        if (!readArchived(zip, QStringLiteral("tellico.xml"), largestXml, &xml, &size)) {
            result.problem = size > largestXml ? Problem::TooBig : Problem::NoXml;
            result.detail = QString::number(size);
            return result;
        }
        result = readXml(xml);
        if (result.problem != Problem::None)
            return result;
        Collection &collection = result.collection;
        for (const Entry &entry : std::as_const(collection.entries)) {
            const QString id = imageOf(entry, collection);
            if (id.isEmpty() || collection.images.contains(id))
                continue;
            QByteArray bytes;
            if (readArchived(zip, QStringLiteral("images/") + id, largestImage, &bytes))
                collection.images.insert(id, bytes);
        }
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
    return readXml(xml);
}

QString imageFolder(const QString &databaseFolder, const QString &categoryKey)
{
    return QDir::cleanPath(QDir(databaseFolder).filePath(QStringLiteral("images/") + categoryKey));
}

Import prepare(const Collection &collection, const QString &categoryKey,
               const QString &databaseFolder, const std::vector<ClientRecord> &clients,
               const QLocale &locale)
{
    constexpr int unstorableShown = 10;
    Import import;
    import.categoryKey = categoryKey;
    import.imageFolder = imageFolder(databaseFolder, categoryKey);
    const QDir folder(import.imageFolder);
    QHash<QString, QString> pathOfImage;           // image id: the path it is stored at
    QHash<QString, ClientRecord> newClientsByName; // "surname name" of the new clients

    for (const Entry &entry : collection.entries) {
        TitleRecord title;
        title.setField(F::Title, joined(entry, "title"));
        if (title.field(F::Title).trimmed().isEmpty()) {
            import.untitledEntries << entry.id;
            continue;
        }
        if (collection.type == Music)
            title.setField(F::Album, joined(entry, "artist"));
        else if (collection.type != Videos)
            title.setField(F::Album, joined(entry, "subtitle"));
        title.setField(F::Medium, firstOf(entry, {"medium", "binding", "platform"}));
        title.setField(F::Genre, joined(entry, "genre"));
        title.setField(F::Year, firstOf(entry, {"year", "pub_year", "cr_year"}));
        title.setField(F::Language, joined(entry, "language"));
        if (collection.type == Videos)
            title.setField(F::SubTitle, joined(entry, "subtitle"));
        title.setField(F::Count, QStringLiteral("1"));
        title.setField(F::Time, joined(entry, "running-time"));
        title.setField(F::Format, joined(entry, "format"));
        title.setField(F::Sound, joined(entry, "audio-track"));
        title.setField(F::Picture, joined(entry, "aspect-ratio"));
        QStringList description;
        for (const char *field : {"plot", "comments", "description"}) {
            const QString text = paragraph(entry, field);
            if (!text.isEmpty())
                description << text;
        }
        title.setField(F::Desc, description.join(QLatin1String("\n\n")));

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
        if (!image.isEmpty()) {
            if (leavesFolder(import.imageFolder, image)) {
                import.unsafeImageEntry = entry.id;
                import.unsafeImageName = image;
                return import;
            }
            if (!collection.images.contains(image)) {
                import.entriesWithoutImage << entry.id;
            } else {
                if (!pathOfImage.contains(image)) {
                    const QByteArray bytes = collection.images.value(image);
                    QString path = folder.filePath(fileNameOf(image));
                    QByteArray there;
                    const bool same = QFileInfo::exists(path)
                                      && recordfile::readWholeFile(path, &there) && there == bytes;
                    if (!same) {
                        if (QFileInfo::exists(path) || import.imageFiles.contains(path))
                            path =
                                freeName(import.imageFolder, fileNameOf(image), import.imageFiles);
                        import.imageFiles.insert(path, bytes);
                    }
                    pathOfImage.insert(image, path);
                }
                title.setField(F::Image, QDir::toNativeSeparators(pathOfImage.value(image)));
            }
        }

        // Every field as a record keeps it: CR LF between lines, apostrophes for quotes.
        QString imported;
        for (int f = F::Title; f < F::FieldCount; ++f) {
            QString text = title.fieldText(f);
            if (text.contains(u'\r') || text.contains(u'\n')) {
                text = fieldtext::toRecord(fieldtext::fromRecord(text));
                title.setField(f, text);
            }
            if (text.contains(u'"')) {
                text = fieldtext::withoutQuotes(text);
                title.setField(f, text);
                ++import.quotesReplaced;
            }
            imported += text;
        }
        const QString unstorable = csvcategory::unstorableCharacters(imported);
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
