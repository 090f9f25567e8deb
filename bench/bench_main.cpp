// Benchmarks of large categories, measured on the program's own code paths with the main window
// offscreen. Every figure is wall-clock time of one operation as the user would wait for it:
// the call itself and then the events it leaves behind (the list's relayout and repaint).
//
// Sizes: 1,000, 32,767 (the largest category the program numbers) and 100,000 titles.

#include "catalogue.h"

#include "exchange/csvcategory.h"
#include "exchange/exchangecommands.h"
#include "exchange/frmimportcsv.h"
#include "exchange/frmimporttellico.h"
#include "exchange/tellico.h"
#include "lending/frmhistory.h"
#include "lending/frmloans.h"
#include "lending/loanhistory.h"
#include "lending/loanlistmodel.h"
#include "lending/loans.h"
#include "main/frmmain.h"
#include "main/titlelistmodel.h"
#include "reports/reportpages.h"
#include "store/category.h"
#include "store/database.h"
#include "store/heap.h"
#include "store/inifile.h"
#include "store/recordfile.h"
#include "store/textcodec.h"
#include "store/titledocument.h"
#include "ui/filechooser.h"
#include "ui/messages.h"
#include "ui/twips.h"
#include "undo/titlecommands.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// The main window's title list and the titles it shows, found by name.
QTreeView *titleView(const frmMain &window)
{
    return window.findChild<QTreeView *>(QStringLiteral("lvTitle"));
}

TitleListModel *titleModel(const frmMain &window)
{
    return qobject_cast<TitleListModel *>(titleView(window)->model());
}

const QString bigKey = QStringLiteral("books");

// ---------------------------------------------------------------------------------------------
// The program folder of one size: the shipped files, settings that make the large category the
// last one used, and its database file; for the loans window, the same file in all ten
// categories.

void copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + source.mid(from.size());
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else if (it.fileName() != QLatin1String(".keep"))
            QFile::copy(source, target);
    }
}

class Folder
{
public:
    explicit Folder(int titles, bool everyCategory = false, int lentPerCategory = -1)
        : generated(catalogue::generate(titles, lentPerCategory))
    {
        copyTree(QStringLiteral(MEDIORKA_DIST_DIR), m_dir.path());
        QDir().mkpath(databaseDir());
        QStringList files{databaseFile()};
        for (int i = 0; everyCategory && i < categories::count; ++i)
            files << databaseFilePath(databaseDir(), categories::at(i).keyText());
        for (const QString &path : std::as_const(files)) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly)
                || file.write(generated.bytes) != generated.bytes.size())
                qFatal("cannot write %s", qPrintable(path));
        }
        const QString ini = paths().iniPath();
        ini::writeValue(ini, QStringLiteral("Application"), QStringLiteral("CPath"), databaseDir());
        startOn(bigKey);
    }

    AppPaths paths() const { return AppPaths{m_dir.path()}; }
    QString databaseDir() const { return m_dir.filePath(QStringLiteral("database")); }
    QString databaseFile() const { return databaseDir() + QStringLiteral("/books.mkd"); }
    // Which category the window opens at start-up: the large one, or an empty one for
    // measuring a window without titles.
    void startOn(const QString &key) const
    {
        ini::writeValue(paths().iniPath(), QStringLiteral("Application"),
                        QStringLiteral("loadTitle"), key);
    }

    const catalogue::Generated generated;

private:
    QTemporaryDir m_dir;
};

Folder &folderOf(int titles)
{
    static std::map<int, std::unique_ptr<Folder>> folders;
    auto &slot = folders[titles];
    if (!slot)
        slot = std::make_unique<Folder>(titles);
    return *slot;
}

// Ten categories of that many titles each.
Folder &libraryOf(int titles)
{
    static std::map<int, std::unique_ptr<Folder>> folders;
    auto &slot = folders[titles];
    if (!slot)
        slot = std::make_unique<Folder>(titles, true);
    return *slot;
}

// A lending desk: ten categories of that many titles, holding 5,000 loans in all.
constexpr int deskLoansPerCategory = 500;
Folder &deskOf(int titles)
{
    static std::map<int, std::unique_ptr<Folder>> folders;
    auto &slot = folders[titles];
    if (!slot)
        slot = std::make_unique<Folder>(titles, true, deskLoansPerCategory);
    return *slot;
}

// The main window started on the folder and shown, as main() does it.
std::unique_ptr<frmMain> startWindow(const Folder &folder)
{
    auto window = std::make_unique<frmMain>(folder.paths());
    window->startUp();
    window->show();
    QCoreApplication::processEvents();
    if (window->currentKey() == bigKey
        && titleModel(*window)->rowCount() != folder.generated.titles)
        qFatal("the window started with %d titles, not %d", titleModel(*window)->rowCount(),
               folder.generated.titles);
    return window;
}

// A figure of /proc/self/status in KiB ("VmRSS"), or -1.
qint64 statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

template <typename T> T *child(QObject *parent, const char *name)
{
    T *w = parent->findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("no child %s", name);
    return w;
}

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

void check(benchmark::State &state, bool ok, const char *what)
{
    if (!ok)
        state.SkipWithError(what);
}

// The window keeps the open category's titles while its file is as it was read or saved, and
// loading the category again then reads nothing. A load that is to read the file is preceded
// by this: the file's modification time moved by a second (on, or back when it was moved on
// before, so that it never drifts), its bytes untouched, as when another program wrote it.
void markChangedOnDisk(const QString &path)
{
    const QDateTime modified = QFileInfo(path).lastModified();
    const QDateTime moved = modified.addSecs(modified.toSecsSinceEpoch() % 2 == 0 ? 1 : -1);
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)
        || !file.setFileTime(moved, QFileDevice::FileModificationTime))
        qFatal("cannot set the time of %s", qPrintable(path));
}

// Counts the reads of the file into the window's document: each replaces its titles. Watches
// the document open when it is made; a category keeps its document while the window lives.
class ReadCounter
{
public:
    explicit ReadCounter(const frmMain &window)
    {
        m_connection = QObject::connect(window.document(), &TitleDocument::titlesReset,
                                        [this] { ++m_resets; });
    }
    ~ReadCounter() { QObject::disconnect(m_connection); }
    ReadCounter(const ReadCounter &) = delete;
    ReadCounter &operator=(const ReadCounter &) = delete;
    // A read replaces the titles twice: the old ones go first, then the file's come.
    int reads() const { return m_resets / 2; }

private:
    QMetaObject::Connection m_connection;
    int m_resets = 0;
};

// The row selected and the detail panel filled, as a click into the list does it.
void selectRow(frmMain &window, int row)
{
    titleView(window)->selectionModel()->setCurrentIndex(titleModel(window)->index(row, 0),
                                                         QItemSelectionModel::ClearAndSelect
                                                             | QItemSelectionModel::Rows);
    window.fillDetailPanel();
    settle();
}

// Whether the category's file holds exactly these bytes.
bool fileHolds(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll() == bytes;
}

// ---------------------------------------------------------------------------------------------
// The measured steps, each in a function of its own so that a profiler can collect exactly them:
//   valgrind --tool=callgrind --toggle-collect='*measured*' mediorka_bench --benchmark_filter=...

#define MEASURED __attribute__((noinline))

MEASURED qsizetype measuredFloor(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QString text = textcodec::decode(file.readAll());
    benchmark::DoNotOptimize(text.constData());
    return text.size();
}

MEASURED void measuredLoad(frmMain &window)
{
    window.loadDatabase(bigKey);
    settle();
}

MEASURED bool measuredSave(frmMain &window)
{
    return window.saveDatabase(bigKey);
}

MEASURED void measuredEdit(frmMain &window, QLineEdit &field, const QString &text)
{
    field.setText(text);
    window.saveBeforeLeaving();
    settle();
}

MEASURED void measuredUndo(frmMain &window)
{
    window.undo(); // the step taken back and the file saved
    settle();
}

MEASURED void measuredRedo(frmMain &window)
{
    window.redo(); // the step done again and the file saved
    settle();
}

MEASURED void measuredSort(frmMain &window, int column)
{
    window.sortByColumn(column);
    settle();
}

MEASURED void measuredSearch(frmMain &window)
{
    window.findNext();
    settle();
}

MEASURED void measuredFilter(QLineEdit &filter, const QString &text)
{
    filter.setText(text); // as a keystroke changes it: the list follows at once
    settle();
}

MEASURED qsizetype measuredBriefList(const frmMain &window)
{
    const TitleListModel *model = titleModel(window);
    reports::ReportTexts texts;
    for (int c = 0; c < model->columnCount(); ++c)
        texts.headers << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    texts.listHeading = window.messageText(MessageLabel::ListHeading);
    texts.applicationTitle = ui::applicationTitle();
    std::vector<TitleRecord> titles;
    titles.reserve(std::size_t(model->rowCount()));
    for (int row = 0; row < model->rowCount(); ++row)
        titles.push_back(model->title(row));
    const QString page = reports::listPage(texts, titles, reports::Output::Print);
    benchmark::DoNotOptimize(page.constData());
    return page.size();
}

MEASURED int measuredLoansRead(loans::LoanBook &book, const QString &folder)
{
    book.readFolder(folder);
    return book.count();
}

MEASURED int measuredLoansWindow(frmMain &window, QAction &command)
{
    command.trigger();
    settle();
    const auto *loans = window.findChild<frmLoans *>();
    return loans ? loans->model()->rowCount() : -1;
}

MEASURED bool measuredExportCsv(frmMain &window, const QString &file)
{
    QString reason;
    return exchange::writeCsv(&window, file, csvfile::semicolon, &reason);
}

// An import as the user waits for it: the file read and its layout found, the dialog built
// (it reads every record for its counts), "&Importovat" (the titles made and checked), then
// the titles appended, saved and the category loaded again.
MEASURED bool measuredImportCsv(frmMain &window, const QString &file)
{
    const csvcategory::ColumnNames names(
        {window.paths().shippedFile(QStringLiteral("languages/cestina.abc")),
         window.paths().shippedFile(QStringLiteral("languages/english.abc"))});
    csvcategory::Source source = csvcategory::readSource(file, names);
    if (source.problem != csvcategory::Source::Problem::None)
        return false;
    frmImportCsv dialog(&window, file, std::move(source), names);
    dialog.accept();
    if (dialog.result() != QDialog::Accepted)
        return false;
    std::vector<TitleRecord> titles = dialog.titles().titles;
    const bool saved = exchange::addImportedTitles(&window, std::move(titles), false);
    settle();
    return saved;
}

// A Tellico book collection of that many entries, each with values that have a field of their
// own (title, year, genres, the authors for the album) and values that become description lines
// (publisher, ISBN, keywords, a purchase date), and Tellico's own dates, which are left out.
QByteArray tellicoCollection(int entries)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<tellico xmlns=\"http://periapsis.org/tellico/\" syntaxVersion=\"11\">\n"
                     "<collection title=\"Knihovna\" type=\"2\">\n"
                     "<fields><field name=\"_default\"/></fields>\n";
    for (int i = 1; i <= entries; ++i) {
        const QByteArray n = QByteArray::number(i);
        xml += "<entry id=\"" + n + "\"><title>Kniha č. " + n + "</title><authors><author>Autor "
               + n
               + "</author><author>Spoluautor</author>"
                 "</authors><pub_year>"
               + QByteArray::number(1900 + i % 120)
               + "</pub_year><genres><genre>román</genre><genre>próza</genre></genres>"
                 "<publisher>Nakladatelství "
               + QByteArray::number(i % 50) + "</publisher><isbn>80-" + n
               + "</isbn><keywords><keyword>sbírka</keyword>"
                 "<keyword>čtení</keyword></keywords><pur_date><year>2001</year><month>2</month>"
                 "<day>3</day></pur_date><comments>Poznámka ke knize "
               + n
               + ".</comments><cdate><year>2020</year><month>1</month><day>1</day></cdate>"
                 "</entry>\n";
    }
    xml += "</collection>\n</tellico>\n";
    return xml;
}

// A Tellico import as the user waits for it: the file read, the entries prepared for the
// category (the description lines made), the dialog built and confirmed, then the titles
// appended, saved and the category loaded again.
MEASURED bool measuredImportTellico(frmMain &window, const QString &file, const QString &key)
{
    tellico::ReadResult read = tellico::readFile(file);
    if (read.problem != tellico::Problem::None)
        return false;
    tellico::Import prepared = tellico::prepare(read.collection, key, window.databaseFolder(), {});
    frmImportTellico dialog(&window, file, std::move(read.collection), {}, std::move(prepared));
    dialog.accept();
    if (dialog.result() != QDialog::Accepted)
        return false;
    std::vector<TitleRecord> titles = dialog.prepared().titles;
    const bool saved = exchange::addImportedTitles(&window, std::move(titles), true);
    settle();
    return saved;
}

// ---------------------------------------------------------------------------------------------
// 1. The floor: the file's bytes read and decoded, nothing else.

void BM_Floor(benchmark::State &state)
{
    const Folder &folder = folderOf(int(state.range(0)));
    qsizetype chars = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        chars = measuredFloor(folder.databaseFile());
        state.SetIterationTime(seconds(start));
    }
    state.counters["file_bytes"] = double(folder.generated.bytes.size());
    check(state, chars == folder.generated.bytes.size(), "decoded length differs");
}

// 2. loadDatabase into the list and its view: counters, marks, relayout and repaint included.
// The file counts as changed by another program before each load, so that each reads it.

void BM_LoadDatabase(benchmark::State &state)
{
    const Folder &folder = folderOf(int(state.range(0)));
    auto window = startWindow(folder);
    const ReadCounter counter(*window);
    int loads = 0;
    for (auto _ : state) {
        markChangedOnDisk(folder.databaseFile()); // not timed
        const auto start = Clock::now();
        measuredLoad(*window);
        state.SetIterationTime(seconds(start));
        ++loads;
    }
    check(state, counter.reads() == loads, "a load did not read the file");
    check(state, titleModel(*window)->rowCount() == folder.generated.titles, "wrong title count");
    check(state, titleModel(*window)->shownLentCount() == folder.generated.lent,
          "wrong lent count");
}

// 2b. Back to a category visited before in this run, its file unchanged: its titles and sort
// ranks are kept, so nothing is read or ranked again.

MEASURED void measuredSwitch(frmMain &window, const QString &key)
{
    window.openCategory(key);
    settle();
}

void BM_CategorySwitchBack(benchmark::State &state)
{
    const Folder &folder = folderOf(int(state.range(0)));
    auto window = startWindow(folder);
    const TitleDocument *titles = window->document();
    const quint64 generation = titles->generation();
    for (auto _ : state) {
        measuredSwitch(*window, QStringLiteral("music")); // away (not timed)
        const auto start = Clock::now();
        measuredSwitch(*window, bigKey);
        state.SetIterationTime(seconds(start));
    }
    check(state, window->document() == titles && titles->generation() == generation,
          "the category was read again");
    check(state, titleModel(*window)->rowCount() == folder.generated.titles, "wrong title count");
}

// 2c. The file's bytes made from the titles (the encoding alone, no write).

MEASURED qsizetype measuredEncode(const TitleDocument &titles)
{
    // The pieces as a save makes them, before they are written.
    qsizetype size = 0;
    titles.writeFile([&size](QByteArrayView piece) {
        size += piece.size();
        return true;
    });
    return size;
}

void BM_EncodeFile(benchmark::State &state)
{
    const Folder &folder = folderOf(int(state.range(0)));
    auto window = startWindow(folder);
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(measuredEncode(*window->document()));
        state.SetIterationTime(seconds(start));
    }
    QByteArray bytes;
    window->document()->writeFile([&bytes](QByteArrayView piece) {
        bytes += piece;
        return true;
    });
    check(state, bytes == folder.generated.bytes, "the bytes differ from the file");
}

// 3. saveDatabase of the loaded category.

void BM_SaveDatabase(benchmark::State &state)
{
    const Folder &folder = folderOf(int(state.range(0)));
    auto window = startWindow(folder);
    bool ok = true;
    for (auto _ : state) {
        const auto start = Clock::now();
        ok = measuredSave(*window) && ok;
        state.SetIterationTime(seconds(start));
    }
    check(state, ok, "save failed");
    check(state, fileHolds(folder.databaseFile(), folder.generated.bytes),
          "the saved file differs from the loaded one");
}

// 4. One inline edit's round trip: a title typed in the detail panel (a step of the history),
// then the save before leaving that the next click into the list does: the changed title put
// in its sorted place and the file written. Nothing is read back.

void BM_EditRoundTrip(benchmark::State &state)
{
    const Folder &folder = folderOf(int(state.range(0)));
    auto window = startWindow(folder);
    const int row = folder.generated.titles / 2;
    auto *txtTitle = child<QLineEdit>(window.get(), "txtTitle");
    const QString original = titleModel(*window)->title(row).fieldText(TitleRecord::Title);
    const ReadCounter counter(*window);
    int n = 0;
    bool saved = true;
    for (auto _ : state) {
        selectRow(*window, row); // not timed
        const QString text = (n++ % 2 == 0) ? original + QStringLiteral(" (opraveno)") : original;

        const auto start = Clock::now();
        measuredEdit(*window, *txtTitle, text);
        state.SetIterationTime(seconds(start));
        saved = saved && !window->hasUnsavedChanges();
    }
    check(state, saved, "an edit was not saved");
    check(state, counter.reads() == 0, "the round trip read the file");
    check(state, titleModel(*window)->rowCount() == folder.generated.titles,
          "titles lost in the round trip");
    // Leave the file as it was generated.
    txtTitle->setText(original);
    window->saveBeforeLeaving();
    check(state, fileHolds(folder.databaseFile(), folder.generated.bytes),
          "the file differs after the edits were typed back");
}

// 4a. Undo and redo (the title menu's "Zpět" and "Znovu"), each with the save that follows it
// and the events it leaves: of a title typed in the panel, of a deleted title, and of an import
// into an empty category. The step is done first (not timed); then every round takes it back
// and does it again, one of the two timed.

enum class Timed { Undo, Redo };

// Rounds of undo and redo of the history's last step, which is done and saved.
void undoRedoRounds(benchmark::State &state, frmMain &window, Timed timed)
{
    const QUndoStack *history = window.history();
    const int done = history->index();
    bool ok = done > 0 && !window.hasUnsavedChanges();
    for (auto _ : state) {
        if (timed == Timed::Redo) {
            window.undo(); // not timed
            settle();
        }
        const auto start = Clock::now();
        if (timed == Timed::Undo)
            measuredUndo(window);
        else
            measuredRedo(window);
        state.SetIterationTime(seconds(start));
        ok = ok && history->index() == (timed == Timed::Undo ? done - 1 : done)
             && !window.hasUnsavedChanges();
        if (timed == Timed::Undo) {
            window.redo(); // not timed
            settle();
        }
    }
    check(state, ok, "undo or redo did not take the step, or did not save");
}

void editUndoRedo(benchmark::State &state, Timed timed)
{
    const Folder &folder = folderOf(int(state.range(0)));
    auto window = startWindow(folder);
    const int row = folder.generated.titles / 2;
    auto *txtTitle = child<QLineEdit>(window.get(), "txtTitle");
    const QString original = titleModel(*window)->title(row).fieldText(TitleRecord::Title);
    selectRow(*window, row);
    txtTitle->setText(original + QStringLiteral(" (opraveno)"));
    window->saveBeforeLeaving();
    settle();

    undoRedoRounds(state, *window, timed);
    check(state, titleModel(*window)->title(row).fieldText(TitleRecord::Title) != original,
          "the edit is not in the list after a redo");
    window->undo(); // the file as it was generated
    check(state, fileHolds(folder.databaseFile(), folder.generated.bytes),
          "the file differs after the edit was undone");
}

void BM_UndoEdit(benchmark::State &state)
{
    editUndoRedo(state, Timed::Undo);
}

void BM_RedoEdit(benchmark::State &state)
{
    editUndoRedo(state, Timed::Redo);
}

void deleteUndoRedo(benchmark::State &state, Timed timed)
{
    const Folder &folder = folderOf(int(state.range(0)));
    auto window = startWindow(folder);
    const int row = folder.generated.titles / 2;
    selectRow(*window, row);
    const int slot = titleModel(*window)->slotOfRow(row);
    check(state, window->change(new titlecommands::DeleteTitle(window->document(), slot)),
          "the delete was not saved");
    settle();

    undoRedoRounds(state, *window, timed);
    check(state, titleModel(*window)->rowCount() == folder.generated.titles - 1,
          "the title is back after a redo");
    window->undo(); // the file as it was generated
    check(state, fileHolds(folder.databaseFile(), folder.generated.bytes),
          "the file differs after the delete was undone");
}

void BM_UndoDelete(benchmark::State &state)
{
    deleteUndoRedo(state, Timed::Undo);
}

void BM_RedoDelete(benchmark::State &state)
{
    deleteUndoRedo(state, Timed::Redo);
}

// The generated titles imported into an empty category, as one step.
void importUndoRedo(benchmark::State &state, Timed timed)
{
    const Folder &folder = folderOf(int(state.range(0)));
    const QString emptyKey = QStringLiteral("music");
    const QString emptyFile = folder.databaseDir() + QStringLiteral("/music.mkd");
    QFile::remove(emptyFile);
    folder.startOn(emptyKey);
    auto window = startWindow(folder);
    folder.startOn(bigKey);
    std::vector<TitleRecord> titles = database::parseTitles(folder.generated.bytes).titles;
    check(
        state,
        titleModel(*window)->rowCount() == 0
            && window->change(new titlecommands::AddTitles(window->document(), std::move(titles))),
        "the import was not saved");
    settle();

    undoRedoRounds(state, *window, timed);
    check(state, titleModel(*window)->rowCount() == folder.generated.titles, "wrong title count");
    check(state, fileHolds(emptyFile, folder.generated.bytes),
          "the file differs from the imported titles");
    window.reset();
    QFile::remove(emptyFile);
}

void BM_UndoImport(benchmark::State &state)
{
    importUndoRedo(state, Timed::Undo);
}

void BM_RedoImport(benchmark::State &state)
{
    importUndoRedo(state, Timed::Redo);
}

// 5. A header click sorting by title, and a second click reversing it.

void sortBenchmark(benchmark::State &state, bool reverse)
{
    const Folder &folder = folderOf(int(state.range(0)));
    auto window = startWindow(folder);
    for (auto _ : state) {
        window->sortByColumn(TitleRecord::Id); // back to the order after loading (not timed)
        if (reverse)
            window->sortByColumn(TitleRecord::Title);
        settle();

        const auto start = Clock::now();
        measuredSort(*window, TitleRecord::Title);
        state.SetIterationTime(seconds(start));
    }
    check(state, titleModel(*window)->sortColumn() == TitleRecord::Title, "not sorted by title");
}

void BM_SortByTitle(benchmark::State &state)
{
    sortBenchmark(state, false);
}

void BM_SortByTitleReverse(benchmark::State &state)
{
    sortBenchmark(state, true);
}

// 6. A search of the title column that finds only the last title.

void BM_SearchLast(benchmark::State &state)
{
    const Folder &folder = folderOf(int(state.range(0)));
    auto window = startWindow(folder);
    auto *txtSearch = child<QLineEdit>(window.get(), "txtSearch");
    auto *cboCols = child<QComboBox>(window.get(), "cboCols");
    cboCols->setCurrentIndex(TitleRecord::Title);
    const QString needle = folder.generated.needle;
    int n = 0;
    bool found = true;
    for (auto _ : state) {
        // A new text starts the search from the top (not timed).
        txtSearch->setText((n++ % 2 == 0) ? needle : needle.toUpper());
        settle();

        const auto start = Clock::now();
        measuredSearch(*window);
        state.SetIterationTime(seconds(start));
        found = found && window->selectedRow() == folder.generated.lastRow;
    }
    check(state, found, "the search did not stop at the last title");
}

// 7. Start-up of the main window to its first paint, with the large category the last one used.

class PaintWatch : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// From nothing to the list's first paint: the window built, started and shown.
MEASURED std::unique_ptr<frmMain> measuredStartUp(const AppPaths &paths, PaintWatch &watch)
{
    auto window = std::make_unique<frmMain>(paths);
    titleView(*window)->viewport()->installEventFilter(&watch);
    window->startUp();
    window->show();
    for (int i = 0; i < 1000 && !watch.painted; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return window;
}

void BM_StartUp(benchmark::State &state)
{
    const Folder &folder = folderOf(int(state.range(0)));
    int titles = -1;
    for (auto _ : state) {
        PaintWatch watch;
        const auto start = Clock::now();
        auto window = measuredStartUp(folder.paths(), watch);
        state.SetIterationTime(seconds(start));
        titles = titleModel(*window)->rowCount();
        titleView(*window)->viewport()->removeEventFilter(&watch);
        if (!watch.painted) {
            state.SkipWithError("the list was never painted");
            break;
        }
        window.reset();
        settle();
    }
    check(state, titles == folder.generated.titles, "start-up loaded the wrong category");
}

// 8. The brief-list page of the category, as its print and export commands build it: the header
// texts, a copy of the titles in display order and the page.

void BM_BriefList(benchmark::State &state)
{
    const Folder &folder = folderOf(int(state.range(0)));
    auto window = startWindow(folder);
    qsizetype length = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        length = measuredBriefList(*window);
        state.SetIterationTime(seconds(start));
    }
    state.counters["page_chars"] = double(length);
}

// 9. The loans of ten categories of the size: every category file read for its lent titles, as
// at start-up and for another folder (the status bar's count of overdue loans). Then the loans
// window opened on them: "&Výpůjčky..." looks whether another program changed a file (none
// did), builds the rows in the list's order and shows them.

void BM_LoansRead(benchmark::State &state)
{
    const Folder &folder = libraryOf(int(state.range(0)));
    loans::LoanBook book;
    int count = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        count = measuredLoansRead(book, folder.databaseDir());
        state.SetIterationTime(seconds(start));
    }
    state.counters["loans"] = double(count);
    check(state, count == categories::count * folder.generated.lent, "wrong number of loans");
}

// Opens the loans window on the folder again and again; it must show that many loans.
void loansWindowBenchmark(benchmark::State &state, const Folder &folder, int loans)
{
    auto window = startWindow(folder);
    auto *command = child<QAction>(window.get(), "mTloans");
    int rows = 0;
    for (auto _ : state) {
        // Closed between openings (not timed), as the user closes it.
        if (auto *shown = window->findChild<frmLoans *>()) {
            shown->hide();
            settle();
        }
        const auto start = Clock::now();
        rows = measuredLoansWindow(*window, *command);
        state.SetIterationTime(seconds(start));
    }
    state.counters["loans"] = double(rows);
    check(state, rows == loans, "wrong number of loans");
}

void BM_LoansWindow(benchmark::State &state)
{
    const Folder &folder = libraryOf(int(state.range(0)));
    loansWindowBenchmark(state, folder, categories::count * folder.generated.lent);
}

// 9a. The same on a lending desk: ten categories of the size holding 5,000 loans in all. The
// loans window opened, and the status counts after a lend: the lend put into the open
// category's title (the list's row and its counters follow), then what the main window's
// load-or-save callback does for the loans (the category's loans taken from its titles, the
// loan history appended, the overdue count in the status bar). The save itself is
// BM_SaveDatabase.

void BM_DeskLoansWindow(benchmark::State &state)
{
    loansWindowBenchmark(state, deskOf(int(state.range(0))),
                         categories::count * deskLoansPerCategory);
}

MEASURED QString measuredStatusAfterLend(frmMain &window, const QString &key, int slot,
                                         const TitleRecord &lent, const QLabel &overdue)
{
    window.document()->setTitle(slot, lent);
    Q_EMIT window.categoryLoaded(key);
    return overdue.text();
}

void BM_DeskStatusAfterLend(benchmark::State &state)
{
    const Folder &folder = deskOf(int(state.range(0)));
    auto window = startWindow(folder);
    TitleDocument *document = window->document();
    // A title that is not lent, in the middle of the file.
    int slot = document->order()[std::size_t(document->count() / 2)];
    while (document->title(slot).isLent())
        ++slot;
    const TitleRecord before = document->title(slot);
    TitleRecord lent = before;
    lent.setField(TitleRecord::Pujceni, QStringLiteral("1.7.2007"));
    lent.setField(TitleRecord::JakDlouho, QStringLiteral("1.8.2007"));
    lent.setField(TitleRecord::Client, QStringLiteral("Novák Jan"));
    const QString key = window->currentKey();
    const auto *overdue = child<QLabel>(window.get(), "stbOverdue");
    QString shown;
    for (auto _ : state) {
        const auto start = Clock::now();
        shown = measuredStatusAfterLend(*window, key, slot, lent, *overdue);
        state.SetIterationTime(seconds(start));
        // Returned again (not timed).
        window->document()->setTitle(slot, before);
        Q_EMIT window->categoryLoaded(key);
        settle();
    }
    check(state, !shown.isEmpty(), "no overdue count shown");
}

// 9c. "Upomínky všem po termínu..." for 500 overdue clients (two titles each, one of them
// overdue, in the register with their addresses): the reminders gathered, the 500 pages made
// and either exported (the chooser answered, the page written) or shown in the preview window
// (up to its first paint; closed then, not timed apart).

class RemindFolder
{
public:
    static constexpr int clients = 500;

    RemindFolder()
    {
        copyTree(QStringLiteral(MEDIORKA_DIST_DIR), m_dir.path());
        QDir().mkpath(databaseDir());
        QString titles, register_;
        for (int i = 0; i < 2 * clients; ++i) {
            const int client = i % clients;
            QStringList f(TitleRecord::FieldCount);
            f[TitleRecord::Id] = recordfile::recordId(i + 1);
            f[TitleRecord::Title] = QStringLiteral("Příliš žluťoučký kůň %1").arg(i);
            f[TitleRecord::Pujceni] = QStringLiteral("1.6.2007");
            f[TitleRecord::JakDlouho] =
                i < clients ? QStringLiteral("1.7.2007") : QStringLiteral("1.7.2099");
            f[TitleRecord::Client] = QStringLiteral("Čtenář%1 Jan").arg(client);
            titles += u'"' + f.join(QStringLiteral("\",\"")) + QStringLiteral("\"\r\n");
            if (i < clients)
                register_ += QStringLiteral("\"%1\",\"Čtenář%2\",\"Jan\",\"Lidická %2, Brno\","
                                            "\"777 %2\",\"\"\r\n")
                                 .arg(recordfile::recordId(i + 1))
                                 .arg(i);
        }
        write(databaseDir() + QStringLiteral("/books.mkd"), textcodec::encode(titles));
        write(paths().dataFile(QStringLiteral("clients.mkd")), textcodec::encode(register_));
        const QString ini = paths().iniPath();
        ini::writeValue(ini, QStringLiteral("Application"), QStringLiteral("CPath"), databaseDir());
        ini::writeValue(ini, QStringLiteral("Application"), QStringLiteral("loadTitle"), bigKey);
    }
    AppPaths paths() const { return AppPaths{m_dir.path()}; }
    QString databaseDir() const { return m_dir.filePath(QStringLiteral("database")); }
    QString exportFile() const { return m_dir.filePath(QStringLiteral("upominky.htm")); }

private:
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
    }
    QTemporaryDir m_dir;
};

MEASURED void measuredRemindAll(QPushButton &button)
{
    button.click();
    settle();
}

void BM_RemindAll(benchmark::State &state)
{
    const bool preview = state.range(0) == 0;
    static RemindFolder folder;
    auto window = std::make_unique<frmMain>(folder.paths());
    window->startUp();
    window->show();
    settle();
    child<QAction>(window.get(), "mTloans")->trigger();
    settle();
    auto *loans = window->findChild<frmLoans *>();
    auto *button = child<QPushButton>(loans, "cmdRemindAll");
    qint64 bytes = 0;
    for (auto _ : state) {
        ui::setNextChoices({preview ? 0 : 1});
        if (preview) {
            // The preview closes itself once shown (its exec() returns).
            QTimer::singleShot(0, [] {
                if (QWidget *shown = QApplication::activeModalWidget())
                    shown->close();
            });
        } else {
            FileChooser::setNextAnswer(folder.exportFile());
        }
        const auto start = Clock::now();
        measuredRemindAll(*button);
        state.SetIterationTime(seconds(start));
        ui::takeMessages();
        bytes = preview ? QFileInfo(folder.paths().previewPath()).size()
                        : QFileInfo(folder.exportFile()).size();
    }
    state.counters["page_bytes"] = double(bytes);
    check(state, bytes > 0, "no page written");
}

// 9b. The loan history of that many records read for the history window: the file parsed, the
// loans per month counted and the list's model filled (with the keys its filter compares).

MEASURED int measuredHistoryRead(HistoryModel &model, const QString &path)
{
    loanhistory::ReadResult read = loanhistory::read(path);
    const auto months = loanhistory::loansPerMonth(read.records, QDate(2007, 8, 6));
    benchmark::DoNotOptimize(months.data());
    model.setRecords(std::move(read.records));
    return model.rowCount();
}

void BM_HistoryRead(benchmark::State &state)
{
    const int count = int(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(loanhistory::fileName());
    std::vector<loanhistory::Record> records(static_cast<std::size_t>(count));
    const char *events[] = {"lend", "extend", "return"};
    for (int i = 0; i < count; ++i) {
        loanhistory::Record &r = records[std::size_t(i)];
        const QDate day = QDate(2006, 1, 1).addDays(i / 150);
        r.fields[loanhistory::When] = day.toString(Qt::ISODate) + QStringLiteral(" 10:15:00");
        r.fields[loanhistory::Event] = QLatin1String(events[i % 3]);
        r.fields[loanhistory::Category] = QStringLiteral("books");
        r.fields[loanhistory::Id] = recordfile::recordId(i % 32767 + 1);
        r.fields[loanhistory::Title] = QStringLiteral("Příliš žluťoučký kůň %1").arg(i);
        r.fields[loanhistory::Album] = QStringLiteral("Sbírka %1").arg(i % 100);
        r.fields[loanhistory::Client] = QStringLiteral("Čtenář%1 Jan").arg(i % 500);
        r.fields[loanhistory::Contact] = QStringLiteral("777 123 / Brno, Lidická 5");
        r.fields[loanhistory::LentOn] = QStringLiteral("1.8.2007");
        r.fields[loanhistory::Due] = QStringLiteral("22.8.2007");
    }
    recordfile::saveFile(path, loanhistory::fileBytes(records), nullptr);
    records.clear();
    state.counters["file_mb"] = double(QFileInfo(path).size()) / 1e6;
    HistoryModel model;
    int rows = 0;
    const qint64 before = statusKiB("VmRSS");
    for (auto _ : state) {
        const auto start = Clock::now();
        rows = measuredHistoryRead(model, path);
        state.SetIterationTime(seconds(start));
    }
    // What the view's records hold (the generated ones were freed before).
    state.counters["rss_held_mb"] = double(statusKiB("VmRSS") - before) / 1e3;
    state.counters["records"] = double(rows);
    check(state, rows == count, "wrong number of records");
}

// 10. Export of the category to CSV, and the import of that file into an empty category (at
// most 32,767 titles fit in one).

void BM_ExportCsv(benchmark::State &state)
{
    const Folder &folder = folderOf(int(state.range(0)));
    auto window = startWindow(folder);
    const QString file = folder.paths().shippedFile(QStringLiteral("export.csv"));
    bool ok = true;
    for (auto _ : state) {
        const auto start = Clock::now();
        ok = measuredExportCsv(*window, file) && ok;
        state.SetIterationTime(seconds(start));
    }
    state.counters["csv_bytes"] = double(QFileInfo(file).size());
    check(state, ok, "export failed");
}

// Makes the category empty again before an import: an empty file, which the load reads (the
// titles held since the last import would be taken as they are while the file was missing or
// as it was saved). Whether the list is then empty.
bool emptyAgain(frmMain &window, const QString &key, const QString &file)
{
    QFile empty(file);
    if (!empty.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot empty %s", qPrintable(file));
    empty.close();
    window.loadDatabase(key);
    settle();
    return titleModel(window)->rowCount() == 0;
}

void BM_ImportCsv(benchmark::State &state)
{
    const Folder &folder = folderOf(int(state.range(0)));
    const QString file = folder.paths().shippedFile(QStringLiteral("import.csv"));
    {
        auto window = startWindow(folder);
        QString reason;
        if (!exchange::writeCsv(window.get(), file, csvfile::semicolon, &reason))
            qFatal("cannot write %s", qPrintable(file));
    }
    const QString emptyKey = QStringLiteral("music");
    const QString emptyFile = folder.databaseDir() + QStringLiteral("/music.mkd");
    QFile::remove(emptyFile);
    folder.startOn(emptyKey);
    auto window = startWindow(folder);
    folder.startOn(bigKey);
    bool ok = true;
    for (auto _ : state) {
        ok = emptyAgain(*window, emptyKey, emptyFile) && ok; // not timed

        const auto start = Clock::now();
        ok = measuredImportCsv(*window, file) && ok;
        state.SetIterationTime(seconds(start));
    }
    check(state, ok, "import failed");
    check(state, titleModel(*window)->rowCount() == folder.generated.titles, "wrong title count");
    QFile::remove(emptyFile);
}

void BM_ImportTellico(benchmark::State &state)
{
    const Folder &folder = folderOf(int(state.range(0)));
    const QString file = folder.paths().shippedFile(QStringLiteral("import.xml"));
    {
        QFile out(file);
        const QByteArray xml = tellicoCollection(int(state.range(0)));
        if (!out.open(QIODevice::WriteOnly) || out.write(xml) != xml.size())
            qFatal("cannot write %s", qPrintable(file));
    }
    const QString emptyKey = QStringLiteral("games");
    const QString emptyFile = folder.databaseDir() + QStringLiteral("/games.mkd");
    QFile::remove(emptyFile);
    folder.startOn(emptyKey);
    auto window = startWindow(folder);
    folder.startOn(bigKey);
    bool ok = true;
    for (auto _ : state) {
        ok = emptyAgain(*window, emptyKey, emptyFile) && ok; // not timed

        const auto start = Clock::now();
        ok = measuredImportTellico(*window, file, emptyKey) && ok;
        state.SetIterationTime(seconds(start));
    }
    state.counters["xml_bytes"] = double(QFileInfo(file).size());
    check(state, ok, "import failed");
    check(state, titleModel(*window)->rowCount() == int(state.range(0)), "wrong title count");
    QFile::remove(emptyFile);
}

// 11. The live filter, one keystroke at a time, each with the list's relayout and repaint:
//    - the first letter after a load, which also folds every title's texts for the filter;
//    - a blank, with the folded texts made: it lets nearly every title through;
//    - the filter cleared (Esc), so that every title shows again.

enum class FilterStep { FirstLetter, Blank, Cleared };

void filterBenchmark(benchmark::State &state, FilterStep step)
{
    const Folder &folder = folderOf(int(state.range(0)));
    auto window = startWindow(folder);
    auto *filter = child<QLineEdit>(window.get(), "txtFilter");
    const ReadCounter counter(*window);
    int loads = 0;
    for (auto _ : state) {
        // Not timed: the state before the keystroke.
        switch (step) {
        case FilterStep::FirstLetter:
            filter->clear();
            // The file read again: the folded texts go with the old titles.
            markChangedOnDisk(folder.databaseFile());
            window->loadDatabase(bigKey);
            ++loads;
            break;
        case FilterStep::Blank:
            filter->setText(QStringLiteral("e"));
            filter->clear();
            break;
        case FilterStep::Cleared:
            filter->setText(QStringLiteral("e"));
            break;
        }
        settle();

        const QString text = step == FilterStep::FirstLetter ? QStringLiteral("e")
                             : step == FilterStep::Blank     ? QStringLiteral(" ")
                                                             : QString();
        const auto start = Clock::now();
        measuredFilter(*filter, text);
        state.SetIterationTime(seconds(start));
    }
    const int shown = titleModel(*window)->rowCount();
    check(state, counter.reads() == loads, "a load did not read the file");
    check(state, titleModel(*window)->totalRows() == folder.generated.titles, "titles lost");
    check(state, step == FilterStep::Cleared ? shown == folder.generated.titles : shown > 0,
          "the filter showed the wrong titles");
    state.counters["shown"] = shown;
}

void BM_FilterFirstLetter(benchmark::State &state)
{
    filterBenchmark(state, FilterStep::FirstLetter);
}

void BM_FilterBlank(benchmark::State &state)
{
    filterBenchmark(state, FilterStep::Blank);
}

void BM_FilterCleared(benchmark::State &state)
{
    filterBenchmark(state, FilterStep::Cleared);
}

// 10. Resident memory held by a loaded category, against its file's size. Run it first in a
// process of its own (--benchmark_filter=BM_Memory/<size>), so nothing measured before it
// has left memory behind.

void BM_Memory(benchmark::State &state)
{
    const Folder &folder = folderOf(int(state.range(0)));
    folder.startOn(QStringLiteral("music"));
    auto window = startWindow(folder);
    folder.startOn(bigKey);
    settle();
#if defined(__GLIBC__)
    // The made-up file was built in this process; give its freed memory back first, so that the
    // load cannot quietly reuse it and look smaller than it is.
    malloc_trim(0);
#endif
    const qint64 before = statusKiB("VmRSS");
    qint64 after = before;
    qint64 peak = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        measuredLoad(*window);
        state.SetIterationTime(seconds(start));
        after = statusKiB("VmRSS");
        peak = statusKiB("VmHWM");
    }
    // What stays after the file was read a few times more (as when another program changed it
    // each time).
    const ReadCounter counter(*window);
    for (int i = 0; i < 3; ++i) {
        markChangedOnDisk(folder.databaseFile());
        measuredLoad(*window);
    }
    const qint64 afterReloads = statusKiB("VmRSS");
    check(state, counter.reads() == 3, "a load did not read the file");
    const double fileBytes = double(folder.generated.bytes.size());
    const double held = double(after - before) * 1024.0;
    state.counters["rss_held_after_reloads_bytes"] = double(afterReloads - before) * 1024.0;
    state.counters["file_bytes"] = fileBytes;
    state.counters["rss_held_bytes"] = held;
    state.counters["rss_held_per_file_byte"] = held / fileBytes;
    state.counters["peak_over_start_bytes"] = double(peak - before) * 1024.0;
    check(state, titleModel(*window)->rowCount() == folder.generated.titles, "wrong title count");
}

// Resident memory held by the history of 100 edits typed in the detail panel, each saved
// before leaving as the next click does, alternately into two titles: against the memory held
// after loading the category. Run it in a process of its own too.

constexpr int historyEdits = 100;

void BM_MemoryOfHistory(benchmark::State &state)
{
    const Folder &folder = folderOf(int(state.range(0)));
    folder.startOn(QStringLiteral("music"));
    auto window = startWindow(folder);
    folder.startOn(bigKey);
    settle();
#if defined(__GLIBC__)
    malloc_trim(0); // as for BM_Memory
#endif
    measuredLoad(*window);
    auto *txtTitle = child<QLineEdit>(window.get(), "txtTitle");
    const int rows[2] = {folder.generated.titles / 3, 2 * folder.generated.titles / 3};
    const QString originals[2] = {
        titleModel(*window)->title(rows[0]).fieldText(TitleRecord::Title),
        titleModel(*window)->title(rows[1]).fieldText(TitleRecord::Title)};
    const qint64 loaded = statusKiB("VmRSS");
    qint64 after = loaded;
    bool saved = true;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int i = 0; i < historyEdits; ++i) {
            const int which = i % 2;
            selectRow(*window, rows[which]);
            // Each title's text changed and changed back in turn: the last edit of each puts
            // its title back as generated.
            txtTitle->setText((i / 2) % 2 == 0 ? originals[which] + QStringLiteral(" (opraveno)")
                                               : originals[which]);
            saved = window->saveBeforeLeaving() && saved;
            settle();
        }
        state.SetIterationTime(seconds(start));
        after = statusKiB("VmRSS");
    }
    const double held = double(after - loaded) * 1024.0;
    state.counters["rss_history_bytes"] = held;
    state.counters["rss_history_per_edit_bytes"] = held / historyEdits;
    state.counters["history_steps"] = window->history()->count();
    state.counters["file_bytes"] = double(folder.generated.bytes.size());
    check(state, saved && !window->hasUnsavedChanges(), "an edit was not saved");
    check(state, window->history()->count() == historyEdits, "not one step an edit");
    check(state, fileHolds(folder.databaseFile(), folder.generated.bytes),
          "the file differs after the edits were typed back");
}

// The machine is shared, so besides the mean and median each figure also gets the best of its
// repetitions: the cost of the work itself with the least disturbance from other processes.
double best(const std::vector<double> &values)
{
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

void sizes(benchmark::internal::Benchmark *b)
{
    b->Arg(1000)
        ->Arg(32767)
        ->Arg(100000)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->ComputeStatistics("min", best);
}

// An import goes into one category, which holds at most 32,767 titles.
void importSizes(benchmark::internal::Benchmark *b)
{
    b->Arg(1000)
        ->Arg(32767)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->ComputeStatistics("min", best);
}

} // namespace

BENCHMARK(BM_Memory)->Arg(1000)->Arg(32767)->Arg(100000)->Iterations(1)->UseManualTime()->Unit(
    benchmark::kMillisecond);
BENCHMARK(BM_MemoryOfHistory)
    ->Arg(1000)
    ->Arg(32767)
    ->Arg(100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor)->Apply(sizes);
BENCHMARK(BM_LoadDatabase)->Apply(sizes);
BENCHMARK(BM_CategorySwitchBack)->Apply(sizes);
BENCHMARK(BM_EncodeFile)->Apply(sizes);
BENCHMARK(BM_SaveDatabase)->Apply(sizes);
BENCHMARK(BM_EditRoundTrip)->Apply(sizes);
BENCHMARK(BM_UndoEdit)->Apply(sizes);
BENCHMARK(BM_RedoEdit)->Apply(sizes);
BENCHMARK(BM_UndoDelete)->Apply(sizes);
BENCHMARK(BM_RedoDelete)->Apply(sizes);
BENCHMARK(BM_UndoImport)->Apply(importSizes);
BENCHMARK(BM_RedoImport)->Apply(importSizes);
BENCHMARK(BM_SortByTitle)->Apply(sizes);
BENCHMARK(BM_SortByTitleReverse)->Apply(sizes);
BENCHMARK(BM_SearchLast)->Apply(sizes);
BENCHMARK(BM_StartUp)->Apply(sizes);
BENCHMARK(BM_BriefList)->Apply(sizes);
BENCHMARK(BM_LoansRead)->Apply(sizes);
BENCHMARK(BM_LoansWindow)->Apply(sizes);
BENCHMARK(BM_DeskLoansWindow)->Apply(sizes);
BENCHMARK(BM_DeskStatusAfterLend)->Apply(sizes);
BENCHMARK(BM_HistoryRead)->Apply(sizes);
// Not in the table: a history file of about 100 MB.
BENCHMARK(BM_HistoryRead)
    ->Arg(700000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// Not in the table: one fixture of 500 overdue clients; 0 the preview, 1 the export.
BENCHMARK(BM_RemindAll)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportCsv)->Apply(sizes);
BENCHMARK(BM_ImportCsv)->Apply(importSizes);
BENCHMARK(BM_ImportTellico)->Apply(importSizes);
BENCHMARK(BM_FilterFirstLetter)->Apply(sizes);
BENCHMARK(BM_FilterBlank)->Apply(sizes);
BENCHMARK(BM_FilterCleared)->Apply(sizes);

int main(int argc, char **argv)
{
    // Measured offscreen, like the window tests, unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The heap as the program's main() sets it, so the memory figures are the program's.
    heap::keepLargeBlocksSeparate();
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("Mediorka"));
    twips::calibrate(QApplication::font());
    ui::captureMessages(true); // a message box would wait for a click

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto said = ui::takeMessages();
    for (const auto &m : said)
        std::fprintf(stderr, "message shown: %s\n", qPrintable(m.text));
    return said.isEmpty() ? 0 : 2;
}
