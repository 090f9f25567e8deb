/*
 * Drives the dialog that previews a CSV file or a Tellico collection before its rows become
 * titles, and turns the user's choices into the final list that the caller reads. Each constructor
 * stores its source, calls build() with the matching kind, sets the start choices with signals
 * blocked, then fills the preview, which also rebuilds the title list, the info text, the
 * duplicate check and the button states. For CSV, each change of separator, header flag or column
 * target rebuilds m_titles from m_source and m_targets. For Tellico, a change of category or of
 * the description check prepares m_import again from m_collection. finish() then asks about
 * unstorable characters, may drop duplicates, stores the CSV column mapping and accepts.
 */
#include "exchange/frmimport.h"

#include "exchange/duplicates.h"
#include "exchange/exchangetexts.h"
#include "exchange/replacements.h"
#include "lang/language.h"
#include "lang/texts.h"
#include "main/catalogue.h"
#include "main/titlelistmodel.h"
#include "store/category.h"
#include "store/database.h"
#include "store/fieldcaptions.h"
#include "store/inifile.h"
#include "store/recordfile.h"
#include "store/textcodec.h"
#include "store/titledocument.h"
#include "store/titlefields.h"
#include "ui/busycursor.h"
#include "ui/messages.h"
#include "ui/translateform.h"
#include "ui/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The window as drawn (twips).
constexpr int windowWidth = 10800;
constexpr int windowHeight = 7200;
// Default width of every preview column, in twips.
constexpr int previewColumnWidth = 1800;

// Windows1250 breaks out to the shared return, so it and any value outside the listed enumerators
// are both shown as Windows-1250.
QString encodingName(csvfile::Encoding encoding)
{
    switch (encoding) {
    case csvfile::Encoding::Utf8WithBom:
        return QStringLiteral("UTF-8 (BOM)");
    case csvfile::Encoding::Utf8:
        return QStringLiteral("UTF-8");
    case csvfile::Encoding::Utf16:
        return QStringLiteral("UTF-16");
    case csvfile::Encoding::Windows1250:
        break;
    }
    return QStringLiteral("Windows-1250");
}

// A caption label with its built-in Czech text, named and numbered for the translation pass in
// translate().
QLabel *caption(QWidget *parent, const char *name, const char *text, int number)
{
    return translation::named(new QLabel(QString::fromUtf8(text), parent), QLatin1String(name),
                              number);
}

// The CSV mapping last chosen for a header row, in the settings file: the row's hash and the
// field of each column.
const QString sectionColumns = QStringLiteral("CSV columns");

// The cells are joined with the unit separator 0x1f before hashing, so ["ab","c"] and ["a","bc"]
// give different keys; the key is the 40 hex digits of the SHA-1 of the joined UTF-8 text.
QString headerKey(const QStringList &header)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(header.join(QChar(0x1f)).toUtf8(), QCryptographicHash::Sha1)
            .toHex());
}

// The most replacements a question lists.
constexpr int replacementsShown = 30;

} // namespace

frmImport::frmImport(Catalogue *main, const QString &file, csvcategory::Source source,
                     const csvcategory::ColumnNames &names)
    : QDialog(main->ownerWindow())
    , m_main(main)
    , m_file(file)
    , m_csv(true)
    , m_source(std::move(source))
    , m_names(names)
{
    // Only the CSV widgets exist from here on; lblEncoding, cboSeparator and chkHeader stay null
    // in a Tellico dialog.
    build(true);
    translation::setStringNumber(this, 2144);
    setWindowTitle(QStringLiteral(" Import CSV"));
    lblEncoding->setText(encodingName(m_source.encoding));
    {
        // Blocked so that choosing the detected separator does not run onSeparatorChosen, which
        // would parse the file again.
        const QSignalBlocker block(cboSeparator);
        cboSeparator->setCurrentIndex(cboSeparator->findData(m_source.separator));
    }
    {
        // Blocked so that onHeaderToggled does not match the columns a second time before the
        // remembered mapping is applied.
        const QSignalBlocker block(chkHeader);
        chkHeader->setChecked(m_source.header);
    }
    m_targets = csvcategory::matchColumns(m_source.table, m_source.header, m_names);
    // The mapping chosen last time for this header row.
    if (m_source.header && !m_source.table.records.isEmpty()) {
        const QStringList header = m_source.table.records.first().fields;
        const QStringList remembered =
            ini::readValue(main->paths().iniPath(), sectionColumns, headerKey(header), QString())
                .split(u',', Qt::SkipEmptyParts);
        // A remembered list is used only when it has as many entries as the table has columns;
        // each entry outside the range after the ID field up to FieldCount turns the column to
        // unused.
        if (remembered.size() == m_targets.size()) {
            for (int c = 0; c < remembered.size(); ++c) {
                const int field = remembered.at(c).toInt();
                m_targets[c] = field > TitleRecord::Id && field < TitleRecord::FieldCount
                                   ? field
                                   : csvcategory::unused;
            }
        }
    }
    cboCategory->setCurrentIndex(categories::positionOfKey(main->currentKey()));
    cboCategory->setEnabled(false); // the rows go to the open category
    // Translation runs after the widgets and their start texts exist, so their captions are
    // replaced before the preview and note are filled.
    translate();
    fillCsvPreview();
    showNote();
}

frmImport::frmImport(Catalogue *main, const QString &file, tellico::Collection collection,
                     std::vector<ClientRecord> clients, tellico::Import prepared)
    : QDialog(main->ownerWindow())
    , m_main(main)
    , m_file(file)
    , m_csv(false)
    , m_collection(std::move(collection))
    , m_clients(std::move(clients))
    , m_import(std::move(prepared))
{
    // Runs in the body, after m_collection holds the moved collection, so the stored pointers
    // point into the member and fillTellicoPreview can find an entry by its ID.
    for (const tellico::Entry &entry : std::as_const(m_collection.entries))
        m_entries.insert(entry.id, &entry);
    build(false);
    translation::setStringNumber(this, 2145);
    setWindowTitle(QStringLiteral(" Import Tellico"));
    {
        // Blocked because the caller already prepared m_import for this category; onCategoryChosen
        // would prepare it again.
        const QSignalBlocker block(cboCategory);
        cboCategory->setCurrentIndex(categories::positionOfKey(m_import.categoryKey));
    }
    translate();
    fillTellicoPreview();
    showNote();
}

// `csv` chooses the row of controls under the category: encoding, separator and header check for
// CSV, the description check for Tellico.
void frmImport::build(bool csv)
{
    setObjectName(QStringLiteral("frmImport"));
    setSizeGripEnabled(true);
    resize(twips::toPixels(windowWidth), twips::toPixels(windowHeight));

    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    layout->addLayout(grid);

    grid->addWidget(caption(this, "lblFileCaption", "Soubor:", 2146), 0, 0);
    lblFile = translation::named(new QLabel(QDir::toNativeSeparators(m_file), this),
                                 QStringLiteral("lblFile"));
    lblFile->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(lblFile, 0, 1, 1, 5);

    QLabel *category = caption(this, "lblCategoryCaption", "&Kategorie:", 2150);
    cboCategory = translation::named(new QComboBox(this), QStringLiteral("cboCategory"));
    // Each item's data is the category key that categoryKey() returns; its text is the caption in
    // the current language.
    for (int i = 0; i < categories::count; ++i) {
        const QString key = categories::at(i).keyText();
        cboCategory->addItem(categoryCaption(m_main->paths(), key), key);
    }
    category->setBuddy(cboCategory);
    grid->addWidget(category, 1, 0);
    grid->addWidget(cboCategory, 1, 1);

    if (csv) {
        grid->addWidget(caption(this, "lblEncodingCaption", "Kódování:", 2147), 2, 0);
        lblEncoding = translation::named(new QLabel(this), QStringLiteral("lblEncoding"));
        grid->addWidget(lblEncoding, 2, 1);
        QLabel *separator = caption(this, "lblSeparatorCaption", "&Oddělovač:", 2148);
        cboSeparator = translation::named(new QComboBox(this), QStringLiteral("cboSeparator"));
        cboSeparator->addItem(texts::text(texts::SeparatorComma), csvfile::comma);
        cboSeparator->addItem(texts::text(texts::SeparatorSemicolon), csvfile::semicolon);
        cboSeparator->addItem(texts::text(texts::SeparatorTab), csvfile::tab);
        separator->setBuddy(cboSeparator);
        grid->addWidget(separator, 2, 2);
        grid->addWidget(cboSeparator, 2, 3);
        chkHeader =
            translation::named(new QCheckBox(QString::fromUtf8("&První řádek je záhlaví"), this),
                               QStringLiteral("chkHeader"), 2149);
        grid->addWidget(chkHeader, 2, 4);
        // Connected after the items are added, since adding the first item to an empty combo box
        // changes its current index and would call the slot during building.
        connect(cboSeparator, &QComboBox::currentIndexChanged, this, &frmImport::onSeparatorChosen);
        connect(chkHeader, &QCheckBox::toggled, this, &frmImport::onHeaderToggled);
    } else {
        chkDescriptionLines = translation::named(
            new QCheckBox(QString::fromUtf8("&Ostatní hodnoty připsat do popisu"), this),
            QStringLiteral("chkDescriptionLines"), 2301);
        // Checked at start; onCategoryChosen passes its state to tellico::prepare.
        chkDescriptionLines->setChecked(true);
        grid->addWidget(chkDescriptionLines, 1, 2, 1, 3);
        // Only a Tellico dialog reacts to the category; the CSV constructor disables the box.
        connect(cboCategory, &QComboBox::currentIndexChanged, this, &frmImport::onCategoryChosen);
        connect(chkDescriptionLines, &QCheckBox::toggled, this,
                &frmImport::onDescriptionLinesToggled);
    }
    // The last grid column takes the spare width, so the controls keep their own sizes.
    grid->setColumnStretch(5, 1);

    tblPreview = translation::named(new QTableWidget(this), QStringLiteral("tblPreview"));
    tblPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblPreview->setSelectionMode(QAbstractItemView::NoSelection);
    tblPreview->horizontalHeader()->setDefaultSectionSize(twips::toPixels(previewColumnWidth));
    // Stretch 1: the preview gets the spare height when the window grows.
    layout->addWidget(tblPreview, 1);

    lblInfo = translation::named(new QLabel(this), QStringLiteral("lblInfo"));
    lblInfo->setWordWrap(true);
    layout->addWidget(lblInfo);
    lblNote = translation::named(new QLabel(this), QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);
    lblNote->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(lblNote);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdImportNew =
        translation::named(new QPushButton(QString::fromUtf8("Importovat &bez nich"), this),
                           QStringLiteral("cmdImportNew"), 2316);
    // Hidden until findDuplicates finds titles that are already in the target category.
    cmdImportNew->hide();
    cmdImport = translation::named(new QPushButton(QString::fromUtf8("&Importovat"), this),
                                   QStringLiteral("cmdImport"), 2151);
    cmdImport->setDefault(true);
    cmdCancel = translation::named(new QPushButton(texts::text(texts::CancelButton), this),
                                   QStringLiteral("cmdCancel"), texts::CancelButton);
    buttons->addWidget(cmdImportNew);
    buttons->addWidget(cmdImport);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    // finish(true) drops the duplicates before accepting; the plain import keeps them.
    connect(cmdImportNew, &QPushButton::clicked, this, [this] { finish(true); });
    connect(cmdImport, &QPushButton::clicked, this, [this] { finish(false); });
    connect(cmdCancel, &QPushButton::clicked, this, &frmImport::reject);
}

void frmImport::translate()
{
    const QString language = m_main->paths().langPath();
    // Without a language file the built-in Czech texts stay.
    if (QFileInfo::exists(language))
        translateForm(this, language);
}

// Static, so the import commands can name a category without a dialog; the language file's text
// wins when its lookup succeeds and is not empty, else the category's built-in caption.
QString frmImport::categoryCaption(const AppPaths &paths, const QString &key)
{
    const Category &c = categories::at(categories::positionOfKey(key));
    if (QFileInfo::exists(paths.langPath())) {
        language::LookupError error;
        const QString text = language::getText(c.stringNumber, paths.langPath(), &error);
        if (error.kind == language::LookupError::None && !text.isEmpty())
            return text;
    }
    return c.captionText();
}

QString frmImport::categoryKey() const
{
    return cboCategory->currentData().toString();
}

QString frmImport::fieldCaption(int field) const
{
    // The field as the category the titles go to names it.
    return m_main->fieldCaptions().header(categoryKey(), field,
                                          m_main->titleModel()->languageHeader(field));
}

// Called again after each category change, so the note always names the chosen category and its
// database file.
void frmImport::showNote()
{
    const QString key = categoryKey();
    lblNote->setText(
        texts::text(texts::ImportNote)
            .arg(categoryCaption(m_main->paths(), key),
                 QDir::toNativeSeparators(databaseFilePath(m_main->databaseFolder(), key))));
}

void frmImport::fillCsvPreview()
{
    const csvfile::Table &table = m_source.table;
    const int columns = table.columnCount();
    // With a header, record 0 is the header row and the data starts at record 1.
    const int first = m_source.header ? 1 : 0;
    const int rows = int(std::min<qsizetype>(previewRows, table.records.size() - first));

    // The combo boxes of the last reading go at once, so that none answers for a column.
    for (int c = 0; c < tblPreview->columnCount(); ++c) {
        if (QWidget *old = tblPreview->cellWidget(0, c)) {
            tblPreview->removeCellWidget(0, c);
            delete old;
        }
    }
    tblPreview->clear();
    tblPreview->setColumnCount(columns);
    // Row 0 holds the target combo boxes. With a header flag and no records, rows is -1, so the
    // max keeps the table at that one row.
    tblPreview->setRowCount(1 + std::max(0, rows));
    QStringList headers;
    for (int c = 0; c < columns; ++c) {
        // value(c) gives an empty text for a header row shorter than the table; without a header,
        // columns are numbered from 1.
        headers << (m_source.header ? table.records.first().fields.value(c)
                                    : texts::text(texts::ImportColumn).arg(c + 1));
    }
    tblPreview->setHorizontalHeaderLabels(headers);

    // The first row: the field of each column.
    QStringList lines{QString()};
    for (int c = 0; c < columns; ++c) {
        auto *target = new QComboBox(tblPreview);
        target->setObjectName(QStringLiteral("cboTarget(%1)").arg(c));
        target->addItem(texts::text(texts::ImportUnused), csvcategory::unused);
        // The list starts at Title, so the ID field can never be chosen as a target.
        for (int f = TitleRecord::Title; f < TitleRecord::FieldCount; ++f)
            target->addItem(fieldCaption(f), f);
        // A target with no matching item leaves the box with no current item.
        target->setCurrentIndex(target->findData(m_targets.value(c, csvcategory::unused)));
        // The lambda keeps the column index, so one slot serves every box.
        connect(target, &QComboBox::currentIndexChanged, this, [this, c] { onTargetChosen(c); });
        tblPreview->setCellWidget(0, c, target);
    }
    for (int r = 0; r < rows; ++r) {
        const csvfile::Record &record = table.records.at(first + r);
        // The row labels are the source line numbers; the empty first label belongs to the combo
        // box row.
        lines << QString::number(record.line);
        // Only the record's own fields are set, so cells past the end of a short record stay
        // empty.
        for (int c = 0; c < record.fields.size(); ++c)
            tblPreview->setItem(1 + r, c,
                                new QTableWidgetItem(textcodec::oneLine(record.fields.at(c))));
    }
    tblPreview->setVerticalHeaderLabels(lines);
    updateCsvInfo();
}

void frmImport::updateCsvInfo()
{
    // Checked again on each refresh, because a new separator or header flag can make the table
    // unusable.
    const QString problem = exchangetexts::csvProblem(m_source, m_file);
    QStringList info;
    if (!problem.isEmpty()) {
        // Emptied on a problem, so the import button below is disabled and finish() returns early.
        m_titles = csvcategory::Titles();
        info << problem;
    } else {
        m_titles = csvcategory::buildTitles(m_source.table, m_source.header, m_targets);
        info << texts::text(texts::ImportTitleCount).arg(m_titles.titles.size());
        if (!m_titles.untitledLines.isEmpty())
            info << texts::text(texts::ImportUntitledLines)
                        .arg(exchangetexts::listed(m_titles.untitledLines));
        const QList<int> ragged = m_source.table.raggedLines();
        if (!ragged.isEmpty())
            info << texts::text(texts::ImportRaggedLines).arg(exchangetexts::listed(ragged));
        if (m_titles.quotesReplaced > 0)
            info << texts::text(texts::ImportQuotes).arg(m_titles.quotesReplaced);
        // Also shows or hides cmdImportNew and moves the default button.
        findDuplicates(m_titles.titles);
        if (!m_duplicates.isEmpty())
            info << texts::text(texts::ImportDuplicates)
                        .arg(exchangetexts::listed(duplicateNames(m_titles.titles)));
        const QStringList unused = unusedColumns();
        if (!unused.isEmpty())
            info << texts::text(texts::ImportUnusedColumns).arg(unused.join(QLatin1String(", ")));
    }
    lblInfo->setText(info.join(u'\n'));
    // Importing needs a usable table and at least one title; the duplicate-free button follows the
    // same state.
    cmdImport->setEnabled(problem.isEmpty() && !m_titles.titles.empty());
    cmdImportNew->setEnabled(cmdImport->isEnabled());
}

void frmImport::onSeparatorChosen()
{
    BusyCursor busy;
    // The reparse can change the header flag too, so the check box is set from m_source
    // afterwards, with its signal blocked.
    csvcategory::reparse(m_source, cboSeparator->currentData().toChar(), m_names);
    // Matching again replaces any targets picked by hand and the remembered mapping.
    m_targets = csvcategory::matchColumns(m_source.table, m_source.header, m_names);
    {
        const QSignalBlocker block(chkHeader);
        chkHeader->setChecked(m_source.header);
    }
    fillCsvPreview();
}

void frmImport::onHeaderToggled(bool header)
{
    BusyCursor busy;
    // The table is not parsed again; only the header flag and the column matching change.
    m_source.header = header;
    m_targets = csvcategory::matchColumns(m_source.table, header, m_names);
    fillCsvPreview();
}

void frmImport::onTargetChosen(int column)
{
    // The box is the cell widget in row 0 of the column that fillCsvPreview stored in the lambda.
    auto *chosen = qobject_cast<QComboBox *>(tblPreview->cellWidget(0, column));
    // Several columns may go to one field; no choice changes another column's.
    m_targets[column] = chosen->currentData().toInt();
    updateCsvInfo();
}

void frmImport::onCategoryChosen()
{
    BusyCursor busy;
    // The whole import is prepared again from the unchanged collection, for the new category and
    // description choice, so its titles, counts and placements all follow.
    m_import = tellico::prepare(m_collection, categoryKey(), m_main->databaseFolder(), m_clients,
                                QLocale(), chkDescriptionLines->isChecked());
    fillTellicoPreview();
    showNote();
}

void frmImport::onDescriptionLinesToggled()
{
    onCategoryChosen();
}

void frmImport::fillTellicoPreview()
{
    // A column for each field of the collection that gives a value, headed by where it goes.
    QStringList names;
    QHash<QString, QStringList> places;
    QHash<QString, QString> captions;
    const auto captionOf = [this](int field) { return fieldCaption(field); };
    // A collection field can have several placements: names keeps its first-seen order, places
    // collects every target and the last caption is kept.
    for (const tellico::Placement &p : std::as_const(m_import.placements)) {
        if (!names.contains(p.name))
            names << p.name;
        captions.insert(p.name, p.caption);
        places[p.name] << exchangetexts::placeText(p, captionOf);
    }
    // At most previewRows entries are shown; entryIds is read in step with titles.
    const int rows = int(std::min<std::size_t>(previewRows, m_import.titles.size()));
    tblPreview->clear();
    tblPreview->setColumnCount(int(names.size()));
    tblPreview->setRowCount(rows);
    QStringList headers;
    for (const QString &name : std::as_const(names))
        headers << captions.value(name) + QStringLiteral("\n→ ")
                       + places.value(name).join(QLatin1String(", "));
    tblPreview->setHorizontalHeaderLabels(headers);
    QStringList entries;
    for (int r = 0; r < rows; ++r) {
        const QString id = m_import.entryIds.at(r);
        entries << id;
        // An ID with no entry in m_entries leaves its row empty.
        const tellico::Entry *entry = m_entries.value(id);
        for (int c = 0; entry && c < names.size(); ++c) {
            // A field with several values shows them joined by "; " on one line.
            const QString text = entry->values.value(names.at(c)).join(QLatin1String("; "));
            tblPreview->setItem(r, c, new QTableWidgetItem(textcodec::oneLine(text)));
        }
    }
    tblPreview->setVerticalHeaderLabels(entries);
    tblPreview->resizeRowsToContents();

    const auto &titles = m_import.titles;
    QStringList info{texts::text(texts::TellicoCollection)
                         .arg(m_collection.title)
                         .arg(m_collection.entries.size())};
    info << texts::text(texts::ImportTitleCount).arg(titles.size());
    if (m_import.loans > 0)
        info
            << texts::text(texts::TellicoLoans).arg(m_import.loans).arg(m_import.newClients.size());
    if (!m_import.imageFiles.isEmpty())
        info << texts::text(texts::TellicoImages)
                    .arg(QString::number(m_import.imageFiles.size()),
                         QDir::toNativeSeparators(m_import.imageFolder));
    if (!m_import.untitledEntries.isEmpty())
        info << texts::text(texts::TellicoUntitled)
                    .arg(exchangetexts::listed(m_import.untitledEntries));
    if (!m_import.entriesWithoutImage.isEmpty())
        info << texts::text(texts::TellicoMissingImages)
                    .arg(exchangetexts::listed(m_import.entriesWithoutImage));
    if (m_import.quotesReplaced > 0)
        info << texts::text(texts::ImportQuotes).arg(m_import.quotesReplaced);
    const QString placed = exchangetexts::placements(m_import, captionOf);
    if (!placed.isEmpty())
        info << placed;
    findDuplicates(titles);
    if (!m_duplicates.isEmpty())
        info << texts::text(texts::ImportDuplicates)
                    .arg(exchangetexts::listed(duplicateNames(titles)));
    lblInfo->setText(info.join(u'\n'));
    // No problem check here: the import is possible as soon as there is a title, and finish()
    // refuses an unsafe cover name.
    cmdImport->setEnabled(!titles.empty());
    cmdImportNew->setEnabled(cmdImport->isEnabled());
}

void frmImport::findDuplicates(const std::vector<TitleRecord> &titles)
{
    const QString key = categoryKey();
    // The open category is compared as it is in memory, unsaved changes included.
    if (key == m_main->currentKey()) {
        const TitleDocument *document = m_main->document();
        m_duplicates = duplicates::find(
            titles, document->count(), [document](int i) -> const auto & {
                return document->title(document->slotAt(i));
            });
    } else {
        // Another category: as its file holds it.
        QByteArray bytes;
        // Any other category is compared as its database file holds it.
        recordfile::readWholeFile(databaseFilePath(m_main->databaseFolder(), key), &bytes);
        const database::LoadResult there = database::parseTitles(bytes);
        m_duplicates = duplicates::find(
            titles, int(there.titles.size()), [&there](int i) -> const auto & {
                return there.titles[std::size_t(i)];
            });
    }
    // With duplicates, the duplicate-free button becomes the default, and accept() chooses the
    // same way for Enter.
    const bool some = !m_duplicates.isEmpty();
    cmdImportNew->setVisible(some);
    cmdImportNew->setDefault(some);
    cmdImport->setDefault(!some);
}

// m_duplicates holds indices into the vector last passed to findDuplicates, so the same vector
// must be given here.
QStringList frmImport::duplicateNames(const std::vector<TitleRecord> &titles) const
{
    QStringList names;
    for (const int i : m_duplicates)
        names << titles[std::size_t(i)].fieldText(TitleRecord::Title);
    return names;
}

QStringList frmImport::unusedColumns() const
{
    QStringList unused;
    // Tellico placements have no columns, so the list is empty for them.
    if (!m_csv)
        return unused;
    const csvfile::Table &table = m_source.table;
    for (int c = 0; c < m_targets.size(); ++c) {
        if (m_targets.at(c) != csvcategory::unused)
            continue;
        unused << (m_source.header && !table.records.isEmpty()
                       ? table.records.first().fields.value(c)
                       : texts::text(texts::ImportColumn).arg(c + 1));
    }
    return unused;
}

// `rows` labels each title (line numbers or entry IDs) at the same index. Returns true when
// nothing needs replacing or the user agrees, and false on cancel. Both the default and the Escape
// choice are Cancel.
bool frmImport::replaceUnstorable(std::vector<TitleRecord> &titles, const QStringList &rows,
                                  bool entries)
{
    const QList<replacements::Found> found = replacements::find(titles, rows);
    if (found.isEmpty())
        return true;
    const QString leftOut = texts::text(texts::CharacterLeftOut);
    QStringList lines{texts::text(texts::ReplaceQuestion)};
    // At most 30 titles are listed; with 45 found, 30 lines are shown and the rest are summed up
    // as 15 more.
    for (const replacements::Found &f : found.mid(0, replacementsShown)) {
        QStringList characters;
        for (const closestform::Replacement &r : f.characters)
            characters << QStringLiteral("%1 → %2").arg(
                r.character, r.replacement.isEmpty() ? leftOut : r.replacement);
        lines << texts::text(entries ? texts::ReplacedInEntry : texts::ReplacedInLine)
                     .arg(f.row, fieldCaption(f.field), characters.join(QLatin1String(", ")));
    }
    if (found.size() > replacementsShown)
        lines << texts::text(texts::ImportUnstorableMore).arg(found.size() - replacementsShown);
    enum { Replace, Cancel };
    const int chosen =
        ui::choose(this, texts::lines(lines),
                   {texts::text(texts::ReplaceButton), texts::text(texts::CancelButton)}, Cancel,
                   Cancel, ui::Icon::Warning);
    if (chosen != Replace)
        return false;
    // The count of replaced characters is kept for charactersReplaced().
    m_replaced = replacements::apply(titles);
    return true;
}

void frmImport::rememberTargets() const
{
    // Without a header row there is no key to store the mapping under.
    if (!m_csv || !m_source.header || m_source.table.records.isEmpty())
        return;
    QStringList fields;
    for (const int field : m_targets)
        fields << QString::number(field);
    // A setting that cannot be written is only not remembered.
    ini::writeValue(m_main->paths().iniPath(), sectionColumns,
                    headerKey(m_source.table.records.first().fields), fields.join(u','));
}

void frmImport::finish(bool skipDuplicates)
{
    // Enter reaches here through accept() even when the button is disabled.
    if (!cmdImport->isEnabled())
        return;
    if (!m_csv && !m_import.unsafeImageName.isEmpty()) {
        ui::message(this, exchangetexts::tellicoRefusal(m_import, m_file), ui::Icon::Warning);
        return;
    }
    // Reset first, so an earlier, cancelled attempt does not carry its count over.
    m_replaced = 0;
    if (m_csv) {
        QStringList rows;
        for (const int line : std::as_const(m_titles.lines))
            rows << QString::number(line);
        // Replacements run before duplicates are removed, while the row labels still line up with
        // the titles.
        if (!replaceUnstorable(m_titles.titles, rows, false))
            return;
        // After the replacement nothing unstorable remains, so the counts of the earlier check are
        // cleared.
        m_titles.unstorable.clear();
        m_titles.unstorableRecords = 0;
    } else {
        if (!replaceUnstorable(m_import.titles, m_import.entryIds, true))
            return;
        m_import.unstorable.clear();
        m_import.unstorableEntries = 0;
    }
    m_duplicatesSkipped = 0;
    if (skipDuplicates && !m_duplicates.isEmpty()) {
        // Counted before the list is cleared; the titles go together with their line numbers or
        // entry IDs, so both stay parallel.
        m_duplicatesSkipped = int(m_duplicates.size());
        if (m_csv)
            duplicates::remove(m_titles.titles, m_titles.lines, m_duplicates);
        else
            duplicates::remove(m_import.titles, m_import.entryIds, m_duplicates);
        m_duplicates.clear();
    }
    // The mapping is stored only when the import goes ahead.
    rememberTargets();
    // The base accept(), because the override would call finish() again.
    QDialog::accept();
}

void frmImport::accept()
{
    // Enter: the default button.
    finish(cmdImportNew->isVisible());
}
