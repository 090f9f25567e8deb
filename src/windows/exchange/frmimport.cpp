#include "exchange/frmimport.h"

#include "exchange/exchangetexts.h"
#include "lang/language.h"
#include "lang/texts.h"
#include "lang/translateform.h"
#include "main/catalogue.h"
#include "main/titlelistmodel.h"
#include "store/category.h"
#include "store/titlefields.h"
#include "ui/busycursor.h"
#include "ui/messages.h"
#include "ui/twips.h"

#include <QCheckBox>
#include <QComboBox>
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
constexpr int previewColumnWidth = 1800;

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

QLabel *caption(QWidget *parent, const char *name, const char *text, int number)
{
    return translation::named(new QLabel(QString::fromUtf8(text), parent), QLatin1String(name),
                              number);
}

// A text of several lines as one line of a table cell.
QString oneLine(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    return text.replace(u'\r', u' ').replace(u'\n', u' ');
}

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
    build(true);
    translation::setStringNumber(this, 2144);
    setWindowTitle(QStringLiteral(" Import CSV"));
    lblEncoding->setText(encodingName(m_source.encoding));
    {
        const QSignalBlocker block(cboSeparator);
        cboSeparator->setCurrentIndex(cboSeparator->findData(m_source.separator));
    }
    {
        const QSignalBlocker block(chkHeader);
        chkHeader->setChecked(m_source.header);
    }
    m_targets = csvcategory::matchColumns(m_source.table, m_source.header, m_names);
    cboCategory->setCurrentIndex(categories::positionOfKey(main->currentKey()));
    cboCategory->setEnabled(false); // the rows go to the open category
    translate();
    fillCsvPreview();
    showNote();
}

frmImport::frmImport(Catalogue *main, const QString &file, tellico::Collection collection,
                     std::vector<ClientRecord> clients)
    : QDialog(main->ownerWindow())
    , m_main(main)
    , m_file(file)
    , m_csv(false)
    , m_collection(std::move(collection))
    , m_clients(std::move(clients))
{
    build(false);
    translation::setStringNumber(this, 2145);
    setWindowTitle(QStringLiteral(" Import Tellico"));
    {
        const QSignalBlocker block(cboCategory);
        cboCategory->setCurrentIndex(
            categories::positionOfKey(tellico::categoryOf(m_collection.type)));
    }
    translate();
    onCategoryChosen();
}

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
        connect(cboSeparator, &QComboBox::currentIndexChanged, this, &frmImport::onSeparatorChosen);
        connect(chkHeader, &QCheckBox::toggled, this, &frmImport::onHeaderToggled);
    } else {
        connect(cboCategory, &QComboBox::currentIndexChanged, this, &frmImport::onCategoryChosen);
    }
    grid->setColumnStretch(5, 1);

    tblPreview = translation::named(new QTableWidget(this), QStringLiteral("tblPreview"));
    tblPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblPreview->setSelectionMode(QAbstractItemView::NoSelection);
    tblPreview->horizontalHeader()->setDefaultSectionSize(twips::toPixels(previewColumnWidth));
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
    cmdImport = translation::named(new QPushButton(QString::fromUtf8("&Importovat"), this),
                                   QStringLiteral("cmdImport"), 2151);
    cmdImport->setDefault(true);
    cmdCancel = translation::named(new QPushButton(texts::text(texts::CancelButton), this),
                                   QStringLiteral("cmdCancel"), texts::CancelButton);
    buttons->addWidget(cmdImport);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdImport, &QPushButton::clicked, this, &frmImport::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &frmImport::reject);
}

void frmImport::translate()
{
    const QString language = m_main->paths().langPath();
    if (QFileInfo::exists(language))
        translateForm(this, language);
}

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
    return m_main->titleModel()->headerData(field, Qt::Horizontal, Qt::DisplayRole).toString();
}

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
    tblPreview->setRowCount(1 + std::max(0, rows));
    QStringList headers;
    for (int c = 0; c < columns; ++c) {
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
        for (int f = TitleRecord::Title; f < TitleRecord::FieldCount; ++f)
            target->addItem(fieldCaption(f), f);
        target->setCurrentIndex(target->findData(m_targets.value(c, csvcategory::unused)));
        connect(target, &QComboBox::currentIndexChanged, this, [this, c] { onTargetChosen(c); });
        tblPreview->setCellWidget(0, c, target);
    }
    for (int r = 0; r < rows; ++r) {
        const csvfile::Record &record = table.records.at(first + r);
        lines << QString::number(record.line);
        for (int c = 0; c < record.fields.size(); ++c)
            tblPreview->setItem(1 + r, c, new QTableWidgetItem(oneLine(record.fields.at(c))));
    }
    tblPreview->setVerticalHeaderLabels(lines);
    updateCsvInfo();
}

void frmImport::updateCsvInfo()
{
    const QString problem = exchangetexts::csvProblem(m_source, m_file);
    QStringList info;
    if (!problem.isEmpty()) {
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
    }
    lblInfo->setText(info.join(u'\n'));
    cmdImport->setEnabled(problem.isEmpty() && !m_titles.titles.empty());
}

void frmImport::onSeparatorChosen()
{
    BusyCursor busy;
    csvcategory::reparse(m_source, cboSeparator->currentData().toChar(), m_names);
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
    m_source.header = header;
    m_targets = csvcategory::matchColumns(m_source.table, header, m_names);
    fillCsvPreview();
}

void frmImport::onTargetChosen(int column)
{
    auto *chosen = qobject_cast<QComboBox *>(tblPreview->cellWidget(0, column));
    const int field = chosen->currentData().toInt();
    m_targets[column] = field;
    // A field takes one column: another column that had it gives it up.
    for (int c = 0; c < m_targets.size(); ++c) {
        if (c == column || field == csvcategory::unused || m_targets.at(c) != field)
            continue;
        m_targets[c] = csvcategory::unused;
        auto *other = qobject_cast<QComboBox *>(tblPreview->cellWidget(0, c));
        const QSignalBlocker block(other);
        other->setCurrentIndex(0);
    }
    updateCsvInfo();
}

void frmImport::onCategoryChosen()
{
    BusyCursor busy;
    m_import = tellico::prepare(m_collection, categoryKey(), m_main->databaseFolder(), m_clients);
    fillTellicoPreview();
    showNote();
}

void frmImport::fillTellicoPreview()
{
    const auto &titles = m_import.titles;
    // The fields that some title fills, in field order.
    QList<int> shown;
    for (int f = TitleRecord::Title; f < TitleRecord::FieldCount; ++f) {
        if (std::any_of(titles.begin(), titles.end(),
                        [f](const TitleRecord &t) { return !t.field(f).isEmpty(); }))
            shown << f;
    }
    const int rows = int(std::min<std::size_t>(previewRows, titles.size()));
    tblPreview->clear();
    tblPreview->setColumnCount(int(shown.size()));
    tblPreview->setRowCount(rows);
    QStringList headers;
    for (const int f : std::as_const(shown))
        headers << fieldCaption(f);
    tblPreview->setHorizontalHeaderLabels(headers);
    QStringList entries;
    for (int r = 0; r < rows; ++r) {
        entries << m_import.entryIds.at(r);
        for (int c = 0; c < shown.size(); ++c) {
            tblPreview->setItem(
                r, c, new QTableWidgetItem(oneLine(titles[std::size_t(r)].fieldText(shown.at(c)))));
        }
    }
    tblPreview->setVerticalHeaderLabels(entries);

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
    lblInfo->setText(info.join(u'\n'));
    cmdImport->setEnabled(!titles.empty());
}

void frmImport::accept()
{
    QString refusal;
    if (m_csv) {
        // m_titles follows every choice in the dialog.
        if (m_titles.unstorableRecords > 0) {
            QList<QPair<QString, QString>> records;
            for (const auto &r : std::as_const(m_titles.unstorable))
                records.append({QString::number(r.first), r.second});
            refusal = exchangetexts::unstorable(records, m_titles.unstorableRecords, false);
        }
    } else {
        refusal = exchangetexts::tellicoRefusal(m_import, m_file);
    }
    if (!refusal.isEmpty()) {
        ui::message(this, refusal, ui::Icon::Warning);
        return;
    }
    if (!cmdImport->isEnabled())
        return;
    QDialog::accept();
}
