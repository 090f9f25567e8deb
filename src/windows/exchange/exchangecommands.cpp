#include "exchange/exchangecommands.h"

#include "catalogue/catalogue.h"
#include "exchange/csvcategory.h"
#include "exchange/exchangetexts.h"
#include "exchange/frmimportcsv.h"
#include "exchange/frmimporttellico.h"
#include "exchange/tellico.h"
#include "lang/language.h"
#include "lang/texts.h"
#include "lending/clientbook.h"
#include "lending/clientregister.h"
#include "store/fieldcaptions.h"
#include "store/inifile.h"
#include "store/recordfile.h"
#include "store/titledocument.h"
#include "ui/busycursor.h"
#include "ui/filechooser.h"
#include "ui/messages.h"
#include "undo/titlecommands.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <memory>

namespace exchange {

namespace {

// The separator of the last export, in the settings file.
const QString sectionCsv = QStringLiteral("CSV");
const QString keySeparator = QStringLiteral("Separator");
const QString semicolonValue = QStringLiteral("semicolon");
const QString commaValue = QStringLiteral("comma");

// The most titles a category holds: its IDs and row positions are 16-bit numbers.
constexpr int mostTitles = 32767;

QString allFiles(Catalogue *main)
{
    return main->messageText(MessageLabel::AllFiles) + QStringLiteral(" (*)");
}

// The language files whose column captions a CSV header may carry: both shipped ones and the
// one in use.
QStringList captionFiles(const AppPaths &paths)
{
    QStringList files{paths.shippedFile(QStringLiteral("languages/cestina.abc")),
                      paths.shippedFile(QStringLiteral("languages/english.abc"))};
    if (QFileInfo::exists(paths.langPath()))
        files << paths.langPath();
    QStringList present;
    for (const QString &f : std::as_const(files)) {
        if (QFileInfo::exists(f))
            present << f;
    }
    return present;
}

// Whether the open category has room for that many more titles; tells the user when not.
bool hasRoomFor(Catalogue *main, std::size_t count)
{
    // Every title of the category counts, also those a filter hides.
    const int there = main->document()->count();
    if (qint64(there) + qint64(count) <= mostTitles)
        return true;
    ui::message(main->ownerWindow(),
                texts::text(texts::ImportTooMany)
                    .arg(ImportDialog::categoryCaption(main->paths(), main->currentKey()))
                    .arg(there)
                    .arg(count)
                    .arg(mostTitles),
                ui::Icon::Warning);
    return false;
}

QString doneText(Catalogue *main, std::size_t added)
{
    return texts::text(texts::ImportDone)
        .arg(ImportDialog::categoryCaption(main->paths(), main->currentKey()))
        .arg(added);
}

// Where an imported cover waits while its import is taken back, for a redo to bring it again.
QString parkedName(const QString &cover)
{
    return cover + QStringLiteral(".undone");
}

// An imported collection's covers and new clients go with its titles when the import is taken
// back, and come again with them. The register changes back only when it is as the import left
// it (from), so that clients added or changed since are never lost.
void followImport(Catalogue *main, const QStringList &covers, const std::vector<ClientRecord> &from,
                  const std::vector<ClientRecord> &to, bool back)
{
    for (const QString &cover : covers) {
        if (back)
            QFile::rename(parkedName(cover), cover);
        else
            QFile::rename(cover, parkedName(cover));
    }
    if (from == to)
        return;
    ClientBook *book = lending::clientBook(main);
    if (book->clientRegister()->clients() == from)
        book->setClientsBack(to, main->ownerWindow());
}

// The lines of the final message about what the dialog left out or changed.
QStringList leftOutOrChanged(const ImportDialog &dialog)
{
    QStringList lines;
    if (dialog.duplicatesSkipped() > 0)
        lines << texts::text(texts::ImportDuplicatesSkipped).arg(dialog.duplicatesSkipped());
    if (dialog.charactersReplaced() > 0)
        lines << texts::text(texts::ImportReplaced).arg(dialog.charactersReplaced());
    const QStringList unused = dialog.unusedColumns();
    if (!unused.isEmpty())
        lines << texts::text(texts::ImportUnusedColumns).arg(unused.join(QLatin1String(", ")));
    return lines;
}

} // namespace

void attachCommands(Catalogue *main)
{
    main->onCommand(MenuCommand::ExportCsv, [main] { exportCsv(main); });
    main->onCommand(MenuCommand::ImportCsv, [main] { importCsv(main); });
    main->onCommand(MenuCommand::ImportTellico, [main] { importTellico(main); });
}

bool writeCsv(Catalogue *main, const QString &file, QChar separator, QString *reason,
              bool shownOnly)
{
    BusyCursor busy;
    const TitleDocument *document = main->document();
    QStringList headers;
    for (int field = 0; field < TitleRecord::FieldCount; ++field)
        headers << main->fieldHeader(field);
    // Without a filter the list shows every title, in display order; with one, all the titles
    // are the document's, in its order.
    const bool fromList = shownOnly || main->shownCount() == document->count();
    const QString text =
        fromList ? csvcategory::exportText(
            headers, main->shownCount(),
            [main](int row) -> const TitleRecord & { return main->shownTitle(row); }, separator)
                 : csvcategory::exportText(
                     headers, document->count(),
                     [document](int position) -> const TitleRecord & {
                         return document->title(document->slotAt(position));
                     },
                     separator);
    return recordfile::saveFile(file, csvfile::fileBytes(text), reason);
}

bool addImportedTitles(Catalogue *main, std::vector<TitleRecord> titles, bool whole,
                       const std::function<void(titlecommands::AddTitles *)> &added)
{
    {
        BusyCursor busy;
        TitleNumbers numbers = main->document()->titleNumbers();
        csvcategory::numberTitles(titles, numbers);
    }
    const int before = main->document()->count();
    const int count = int(titles.size());
    auto *step = new titlecommands::AddTitles(main->document(), std::move(titles));
    if (main->change(step)) {
        // Saved; or the user took another program's version of the file instead, which holds
        // none of them.
        if (main->document()->count() != before + count)
            return false;
        if (added)
            added(step);
        return true;
    }
    if (whole)
        main->withdraw(step);
    return false;
}

void exportCsv(Catalogue *main)
{
    QWidget *owner = main->ownerWindow();
    const QString iniPath = main->paths().iniPath();
    const bool lastWasComma =
        ini::readValue(iniPath, sectionCsv, keySeparator, semicolonValue).trimmed() == commaValue;
    enum { Semicolon, Comma, Cancel };
    const int chosen =
        ui::choose(owner, texts::text(texts::ExportSeparatorQuestion),
                   {texts::text(texts::SemicolonButton), texts::text(texts::CommaButton),
                    texts::text(texts::CancelButton)},
                   lastWasComma ? Comma : Semicolon, Cancel, ui::Icon::Question);
    if (chosen != Semicolon && chosen != Comma)
        return;
    // A filtered list: only the titles shown, or all of them.
    const int shown = main->shownCount();
    const int all = main->document()->count();
    bool shownOnly = false;
    if (shown != all) {
        enum { Shown, All, Stop };
        const int which =
            ui::choose(owner, texts::text(texts::ExportFilteredQuestion).arg(shown).arg(all),
                       {texts::text(texts::ExportShownButton), texts::text(texts::ExportAllButton),
                        texts::text(texts::CancelButton)},
                       All, Stop, ui::Icon::Question);
        if (which == Stop)
            return;
        shownOnly = which == Shown;
    }
    // A setting that cannot be written is only not remembered.
    ini::writeValue(iniPath, sectionCsv, keySeparator,
                    chosen == Comma ? commaValue : semicolonValue);

    const QString file = FileChooser::saveFile(
        owner, QString(), QString(),
        {texts::text(texts::CsvFiles) + QStringLiteral(" (*.csv)"), allFiles(main)});
    if (file.isEmpty())
        return;

    QString reason;
    const bool written = writeCsv(main, file, chosen == Comma ? csvfile::comma : csvfile::semicolon,
                                  &reason, shownOnly);
    if (!written) {
        ui::message(owner, texts::fileNotWritten(file, reason), ui::Icon::Warning);
        return;
    }
    ui::message(owner,
                texts::text(texts::ExportDone)
                    .arg(QDir::toNativeSeparators(file))
                    .arg(shownOnly ? shown : all),
                ui::Icon::Information);
}

void importCsv(Catalogue *main)
{
    QWidget *owner = main->ownerWindow();
    const QString file = FileChooser::openFile(
        owner, QString(), QString(),
        {texts::text(texts::CsvFiles) + QStringLiteral(" (*.csv *.txt)"), allFiles(main)});
    if (file.isEmpty())
        return;

    csvcategory::Titles titles;
    QStringList after; // what the dialog left out or changed, for the message
    {
        std::unique_ptr<frmImportCsv> dialog;
        QString problem;
        {
            BusyCursor busy;
            const csvcategory::ColumnNames names(captionFiles(main->paths()),
                                                 main->fieldCaptions().names(main->currentKey()));
            csvcategory::Source source = csvcategory::readSource(file, names);
            problem = exchangetexts::csvProblem(source, file);
            if (problem.isEmpty())
                dialog = std::make_unique<frmImportCsv>(main, file, std::move(source), names);
        }
        if (!problem.isEmpty()) {
            ui::message(owner, problem, ui::Icon::Warning);
            return;
        }
        if (dialog->exec() != QDialog::Accepted)
            return;
        titles = dialog->titles();
        after = leftOutOrChanged(*dialog);
    }
    const std::size_t added = titles.titles.size();
    if (!hasRoomFor(main, added) || !addImportedTitles(main, std::move(titles.titles), false))
        return;
    QStringList said{doneText(main, added)};
    if (!titles.untitledLines.isEmpty())
        said << texts::text(texts::ImportSkippedLines)
                    .arg(exchangetexts::listed(titles.untitledLines));
    ui::message(owner, texts::lines(said + after), ui::Icon::Information);
}

void importTellico(Catalogue *main)
{
    QWidget *owner = main->ownerWindow();
    const QString file = FileChooser::openFile(
        owner, QString(), QString(),
        {texts::text(texts::TellicoFiles) + QStringLiteral(" (*.tc *.bc *.xml)"), allFiles(main)});
    if (file.isEmpty())
        return;

    tellico::Import import;
    QStringList after; // what the dialog left out or changed, for the message
    {
        std::unique_ptr<frmImportTellico> dialog;
        QString problem;
        {
            BusyCursor busy;
            tellico::ReadResult read = tellico::readFile(file);
            problem = exchangetexts::tellicoProblem(read, file);
            std::vector<ClientRecord> clients;
            if (problem.isEmpty()) {
                // The register only when loans name clients: it is loaded for that.
                if (!read.collection.loans.isEmpty())
                    clients = lending::clientBook(main)->clientRegister()->clients();
                tellico::Import prepared =
                    tellico::prepare(read.collection, tellico::categoryOf(read.collection.type),
                                     main->databaseFolder(), clients);
                // A cover that would leave its folder refuses the file; characters that cannot
                // be stored are the dialog's question.
                if (!prepared.unsafeImageName.isEmpty())
                    problem = exchangetexts::tellicoRefusal(prepared, file);
                else
                    dialog =
                        std::make_unique<frmImportTellico>(main, file, std::move(read.collection),
                                                           std::move(clients), std::move(prepared));
            }
        }
        if (!problem.isEmpty()) {
            ui::message(owner, problem, ui::Icon::Warning);
            return;
        }
        if (dialog->exec() != QDialog::Accepted)
            return;
        import = dialog->prepared();
        after = leftOutOrChanged(*dialog);
    }

    // The category chosen; pending changes of the open one are saved first, or the user stays.
    if (!main->openCategory(import.categoryKey) || !hasRoomFor(main, import.titles.size()))
        return;
    QString failedFile, reason;
    if (!tellico::writeImages(import, &failedFile, &reason)) {
        ui::message(
            owner,
            texts::lines(
                {texts::text(texts::ImageNotSaved).arg(QDir::toNativeSeparators(failedFile)),
                 reason, texts::text(texts::ImportNothingDone)}),
            ui::Icon::Warning);
        return;
    }
    const std::size_t newClients = import.newClients.size();
    ClientBook *book = newClients > 0 ? lending::clientBook(main) : nullptr;
    const std::vector<ClientRecord> clientsBefore =
        book ? book->clientRegister()->clients() : std::vector<ClientRecord>();
    // The new clients go into the register, which is saved; when that fails, it is as the file
    // holds it.
    if (book && !book->addClients(import.newClients, owner)) {
        tellico::removeImages(import);
        ui::message(owner, texts::text(texts::ImportNothingDone), ui::Icon::Warning);
        return;
    }
    const std::size_t added = import.titles.size();
    const QStringList covers = import.imageFiles.keys();
    const auto followed = [main, book, covers, clientsBefore](titlecommands::AddTitles *step) {
        const std::vector<ClientRecord> clientsAfter =
            book ? book->clientRegister()->clients() : clientsBefore;
        step->setFollowers(
            [main, covers, clientsBefore, clientsAfter](bool back) {
                followImport(main, covers, back ? clientsBefore : clientsAfter,
                             back ? clientsAfter : clientsBefore, back);
            },
            [covers] {
                for (const QString &cover : covers)
                    QFile::remove(parkedName(cover));
            });
    };
    if (!addImportedTitles(main, std::move(import.titles), true, followed)) {
        // The covers and the clients are there for the titles only: without them, they go too.
        tellico::removeImages(import);
        if (book)
            book->setClientsBack(clientsBefore, owner);
        ui::message(owner, texts::text(texts::ImportNothingDone), ui::Icon::Warning);
        return;
    }
    QStringList said{doneText(main, added)};
    if (newClients > 0)
        said << texts::text(texts::ImportClientsAdded).arg(newClients);
    if (!import.untitledEntries.isEmpty())
        said << texts::text(texts::ImportSkippedEntries)
                    .arg(exchangetexts::listed(import.untitledEntries));
    if (!import.entriesWithoutImage.isEmpty())
        said << texts::text(texts::TellicoMissingImages)
                    .arg(exchangetexts::listed(import.entriesWithoutImage));
    const QString placed =
        exchangetexts::placements(import, [main](int field) { return main->fieldHeader(field); });
    if (!placed.isEmpty())
        said << placed;
    ui::message(owner, texts::lines(said + after), ui::Icon::Information);
}

} // namespace exchange
