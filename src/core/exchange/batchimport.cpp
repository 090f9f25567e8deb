/*
 * Imports a CSV file or a collection file into one category without a window, returning an exit
 * code and the message lines. run checks the key, picks the folder, and turns the file into titles
 * with a row label each. It then handles unstorable characters and duplicates, and locks the
 * folder and loads the category. Last it writes covers, new clients and the category file in that
 * order, undoing earlier writes when a later one fails.
 */
#include "exchange/batchimport.h"

#include "exchange/csvcategory.h"
#include "exchange/duplicates.h"
#include "exchange/exchangetexts.h"
#include "exchange/replacements.h"
#include "exchange/tellico.h"
#include "lang/language.h"
#include "lang/texts.h"
#include "lending/clientrecord.h"
#include "lending/clientregister.h"
#include "store/category.h"
#include "store/categorystore.h"
#include "store/fieldcaptions.h"
#include "store/inifile.h"
#include "store/titledocument.h"
#include "store/titlefields.h"
#include "store/titlenumbers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace batchimport {

namespace {

// The most titles a category holds: its IDs and row positions are 16-bit numbers.
constexpr int mostTitles = 32767;
// The settings section that holds the remembered folder (CPath) and the last category (loadTitle).
const QString sectionMain = QStringLiteral("Application");

// Takes a text by its number from the language file when that file exists and gives a non-empty
// text; otherwise the built-in text, which is always used for a number of 0 or below.
QString fromLanguage(const AppPaths &paths, int number, const QString &builtIn)
{
    if (number > 0 && QFileInfo::exists(paths.langPath())) {
        language::LookupError error;
        const QString text = language::getText(number, paths.langPath(), &error);
        if (error.kind == language::LookupError::None && !text.isEmpty())
            return text;
    }
    return builtIn;
}

QString categoryCaption(const AppPaths &paths, const QString &key)
{
    const Category &c = categories::at(categories::positionOfKey(key));
    return fromLanguage(paths, c.stringNumber, c.captionText());
}

QString fieldCaption(const AppPaths &paths, int field)
{
    const titlefields::Field &f = titlefields::field(field);
    return fromLanguage(paths, f.column.stringNumber, QString::fromUtf8(f.column.header));
}

bool isTellico(const QString &file)
{
    const QString suffix = QFileInfo(file).suffix().toLower();
    return suffix == QLatin1String("tc") || suffix == QLatin1String("bc")
           || suffix == QLatin1String("xml");
}

bool knownKey(const QString &key)
{
    for (int i = 0; i < categories::count; ++i) {
        if (categories::at(i).keyText() == key)
            return true;
    }
    return false;
}

// Every refusal, and every import that added nothing, ends with exit code 1.
Outcome nothing(const QStringList &lines)
{
    return {1, texts::lines(lines)};
}

// What an import brings, whichever its format.
struct Prepared
{
    QString key;
    std::vector<TitleRecord> titles;
    // The label of each title in the messages, a CSV line number or an entry id, kept at the same
    // index as its title.
    QStringList rows; // the line or entry of each title
    bool entries = false;
    QStringList said; // the lines after the count
    tellico::Import tellico;
};

} // namespace

Outcome run(const Options &options, const AppPaths &paths)
{
    const QString iniPath = paths.iniPath();
    // An unknown key is refused before any file is read, and the message lists every known key.
    if (!options.categoryKey.isEmpty() && !knownKey(options.categoryKey)) {
        QStringList keys;
        for (int i = 0; i < categories::count; ++i)
            keys << categories::at(i).keyText();
        return nothing({texts::text(texts::UnknownCategoryKey)
                            .arg(options.categoryKey, keys.join(QLatin1String(", ")))});
    }
    // An empty option falls back to CPath in the settings, and then to the default database
    // folder.
    const QString folder = options.folder.isEmpty()
                               ? ini::readValue(iniPath, sectionMain, QStringLiteral("CPath"),
                                                paths.defaultDatabaseDir())
                               : options.folder;

    Prepared p;
    std::vector<ClientRecord> clients;
    ClientRegister clientRegister;
    if (isTellico(options.file)) {
        tellico::ReadResult read = tellico::readFile(options.file);
        const QString problem = exchangetexts::tellicoProblem(read, options.file);
        if (!problem.isEmpty())
            return nothing({problem});
        // The client register is loaded only when the collection holds loans; without loans,
        // clients stays empty.
        if (!read.collection.loans.isEmpty()) {
            clientRegister.load(paths.dataFile(QStringLiteral("clients.mkd")));
            clients = clientRegister.clients();
        }
        p.key = options.categoryKey.isEmpty() ? tellico::categoryOf(read.collection.type)
                                              : options.categoryKey;
        p.tellico = tellico::prepare(read.collection, p.key, folder, clients);
        // A cover image name that prepare judged unsafe refuses the whole import.
        if (!p.tellico.unsafeImageName.isEmpty())
            return nothing({exchangetexts::tellicoRefusal(p.tellico, options.file)});
        p.titles = std::move(p.tellico.titles);
        p.rows = p.tellico.entryIds;
        p.entries = true;
        const QString placed = exchangetexts::placements(
            p.tellico, [&paths](int field) { return fieldCaption(paths, field); });
        if (!p.tellico.untitledEntries.isEmpty())
            p.said << texts::text(texts::ImportSkippedEntries)
                          .arg(exchangetexts::listed(p.tellico.untitledEntries));
        if (!placed.isEmpty())
            p.said << placed;
    } else {
        // Without a key, a CSV file goes into the category last open, or into "magazine" when none
        // is remembered.
        p.key = options.categoryKey.isEmpty() ? ini::readValue(
                    iniPath, sectionMain, QStringLiteral("loadTitle"), QStringLiteral("magazine"))
                                              : options.categoryKey;
        // Headers are matched against the names in both shipped language files and against the
        // user's own field captions for this category.
        const csvcategory::ColumnNames names(
            {paths.shippedFile(QStringLiteral("languages/cestina.abc")),
             paths.shippedFile(QStringLiteral("languages/english.abc"))},
            FieldCaptions::read(iniPath).names(p.key));
        const csvcategory::Source source = csvcategory::readSource(options.file, names);
        const QString problem = exchangetexts::csvProblem(source, options.file);
        if (!problem.isEmpty())
            return nothing({problem});
        const QList<int> targets = csvcategory::matchColumns(source.table, source.header, names);
        csvcategory::Titles built = csvcategory::buildTitles(source.table, source.header, targets);
        p.titles = std::move(built.titles);
        for (const int line : std::as_const(built.lines))
            p.rows << QString::number(line);
        if (!built.untitledLines.isEmpty())
            p.said << texts::text(texts::ImportSkippedLines)
                          .arg(exchangetexts::listed(built.untitledLines));
    }

    // Characters that cannot be stored: replaced only when the options say so.
    const QList<replacements::Found> found = replacements::find(p.titles, p.rows);
    if (!found.isEmpty()) {
        // The first line is the refusal's heading; when replacing, it is an empty placeholder that
        // is removed before the list joins the report.
        QStringList lines{options.replaceUnstorable ? QString()
                                                    : texts::text(texts::ImportUnstorable)};
        const QString leftOut = texts::text(texts::CharacterLeftOut);
        for (const replacements::Found &f : found) {
            QStringList characters;
            for (const closestform::Replacement &r : f.characters)
                characters << QStringLiteral("%1 → %2").arg(
                    r.character, r.replacement.isEmpty() ? leftOut : r.replacement);
            lines << texts::text(p.entries ? texts::ReplacedInEntry : texts::ReplacedInLine)
                         .arg(f.row, fieldCaption(paths, f.field),
                              characters.join(QLatin1String(", ")));
        }
        if (!options.replaceUnstorable)
            return nothing(lines);
        lines.removeFirst();
        p.said << texts::text(texts::ImportReplaced).arg(replacements::apply(p.titles)) << lines;
    }

    CategoryStore store;
    // The folder lock is taken before loading; when another program holds it, the message names
    // that program's host, its process id and when it took the lock.
    const CategoryStore::FolderLock lock = store.setFolder(folder);
    if (lock.heldElsewhere)
        return nothing({texts::text(texts::FolderLocked)
                            .arg(QDir::toNativeSeparators(folder), lock.host)
                            .arg(lock.pid)
                            .arg(QLocale().toString(lock.since, QLocale::ShortFormat)),
                        texts::text(texts::ImportNothingDone)});
    const CategoryStore::Loaded loaded = store.load(p.key);
    if (!loaded.readable)
        return nothing({loaded.reason, texts::text(texts::ImportNothingDone)});
    TitleDocument *document = store.document();

    // Looks for the new titles among the category's titles, reached by position through slotAt;
    // twice holds indexes into p.titles.
    const QList<int> twice = duplicates::find(
        p.titles, document->count(), [document](int i) -> const auto & {
            return document->title(document->slotAt(i));
        });
    if (!twice.isEmpty()) {
        QStringList names;
        for (const int i : twice)
            names << p.titles[std::size_t(i)].fieldText(TitleRecord::Title);
        // Duplicates are dropped only with the option; without it they are imported and only named
        // in the report.
        if (options.skipDuplicates) {
            duplicates::remove(p.titles, p.rows, twice);
            p.said << texts::text(texts::ImportDuplicatesSkipped).arg(twice.size());
        } else {
            p.said << texts::text(texts::ImportDuplicates).arg(exchangetexts::listed(names));
        }
    }
    const QString caption = categoryCaption(paths, p.key);
    // When nothing is left to add, for example because all titles were duplicates, the report
    // gives a count of 0 with exit code 1 and nothing is written.
    if (p.titles.empty())
        return nothing(QStringList{texts::text(texts::ImportDone).arg(caption).arg(0)} + p.said);
    // qint64 keeps the sum from overflowing: 32000 titles held plus 800 new gives 32800, which is
    // above 32767 and refused.
    if (document->count() + qint64(p.titles.size()) > mostTitles)
        return nothing({texts::text(texts::ImportTooMany)
                            .arg(caption)
                            .arg(document->count())
                            .arg(p.titles.size())
                            .arg(mostTitles)});

    // The covers, then the new clients, then the titles: on a failure, what was written goes.
    QString failedFile, reason;
    // Covers are written first, so a failure here comes before any client or title is written.
    if (!tellico::writeImages(p.tellico, &failedFile, &reason))
        return nothing({texts::text(texts::ImageNotSaved).arg(QDir::toNativeSeparators(failedFile)),
                        reason, texts::text(texts::ImportNothingDone)});
    // The register as it was is kept, so it can be written back if saving the category fails.
    const std::vector<ClientRecord> clientsBefore = clientRegister.clients();
    if (!p.tellico.newClients.empty()) {
        std::vector<ClientRecord> all = clientsBefore;
        for (ClientRecord client : p.tellico.newClients) {
            // Each new client gets the register's next number; setClients runs after each push, so
            // the next call to nextClientNumber sees the list with the client just added.
            client.fields[ClientRecord::Id] =
                clientrecord::clientId(int(clientRegister.nextClientNumber()));
            all.push_back(client);
            clientRegister.setClients(all);
        }
        const StoredFile::SaveResult saved = clientRegister.save();
        if (!saved.ok()) {
            tellico::removeImages(p.tellico);
            return nothing({texts::fileNotWritten(saved.file, texts::saveFailedReason(saved)),
                            texts::text(texts::ImportNothingDone)});
        }
        // The clients line goes first in the report, before the skipped-entry and placement lines.
        p.said.prepend(texts::text(texts::ImportClientsAdded).arg(p.tellico.newClients.size()));
    }
    // The count is taken now, because p.titles is moved into the document below.
    const std::size_t added = p.titles.size();
    TitleNumbers numbers = document->titleNumbers();
    // Each new title gets an Id from the category's own numbering, in file order.
    csvcategory::numberTitles(p.titles, numbers);
    document->addMany(std::move(p.titles));
    store.setUnsaved(true);
    // If the category file changed on disk since it was loaded, the save is not attempted; a write
    // failure is built with the ChangedOnDisk reason instead.
    const StoredFile::SaveResult saved =
        store.changedOnDisk()
            ? StoredFile::SaveResult{StoredFile::Status::WriteFailed, store.filePath(),
                                     texts::text(texts::ChangedOnDisk)
                                         .arg(QDir::toNativeSeparators(store.filePath()))}
            : store.save();
    if (!saved.ok()) {
        // A failed save removes the covers and, when clients were added, writes the earlier
        // register back.
        tellico::removeImages(p.tellico);
        if (!p.tellico.newClients.empty()) {
            clientRegister.setClients(clientsBefore);
            clientRegister.save();
        }
        return nothing({texts::fileNotWritten(saved.file, texts::saveFailedReason(saved)),
                        texts::text(texts::ImportNothingDone)});
    }
    store.releaseFolder();
    // On success the exit code is 0, and the report gives the count of added titles first, then
    // the collected lines.
    return {0, texts::lines(QStringList{texts::text(texts::ImportDone).arg(caption).arg(added)}
                            + p.said)};
}

} // namespace batchimport
