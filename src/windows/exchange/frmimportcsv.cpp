/*
 * The CSV side of the import dialog: it adds encoding, separator and header controls to the base
 * dialog's grid, guesses each column's field from the header or its place, and then overrides that
 * guess with the mapping stored in the settings file under a hash of the header row. fillPreview
 * rebuilds the table, with a field combo box per column in its first row, and then calls
 * updateInfo, which rebuilds the titles from the table and the targets. A new separator reparses
 * and rematches, a header toggle only rematches, and a column's choice only rebuilds the titles.
 * takeTitles runs on import: it asks about unstorable characters, drops duplicates and stores the
 * mapping.
 */
#include "exchange/frmimportcsv.h"

#include "catalogue/catalogue.h"
#include "exchange/duplicates.h"
#include "exchange/exchangetexts.h"
#include "lang/texts.h"
#include "store/category.h"
#include "store/inifile.h"
#include "store/textcodec.h"
#include "ui/busycursor.h"
#include "ui/translateform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QGridLayout>
#include <QLabel>
#include <QTableWidget>

namespace {

// Windows1250 breaks out of the switch to the final return, which also names any value the switch
// does not list.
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

// The mapping last chosen for a header row, in the settings file: the row's hash and the field
// of each column.
const QString sectionColumns = QStringLiteral("CSV columns");

// Joining with the 0x1f control character keeps field boundaries in the hash, so
// ["Title","Author"] and ["TitleAuthor"] give different keys; the hex SHA-1 gives a key of fixed
// length whatever the header's length.
QString headerKey(const QStringList &header)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(header.join(QChar(0x1f)).toUtf8(), QCryptographicHash::Sha1)
            .toHex());
}

} // namespace

frmImportCsv::frmImportCsv(Catalogue *main, const QString &file, csvcategory::Source source,
                           const csvcategory::ColumnNames &names)
    : ImportDialog(main, file)
    , m_source(std::move(source))
    , m_names(names)
{
    translation::setStringNumber(this, 2144);
    setWindowTitle(QStringLiteral(" Import CSV"));

    QGridLayout *grid = controls();
    grid->addWidget(translation::named(new QLabel(QString::fromUtf8("Kódování:"), this),
                                       QStringLiteral("lblEncodingCaption"), 2147),
                    2, 0);
    lblEncoding = translation::named(new QLabel(encodingName(m_source.encoding), this),
                                     QStringLiteral("lblEncoding"));
    grid->addWidget(lblEncoding, 2, 1);
    auto *separator = translation::named(new QLabel(QString::fromUtf8("&Oddělovač:"), this),
                                         QStringLiteral("lblSeparatorCaption"), 2148);
    cboSeparator = translation::named(new QComboBox(this), QStringLiteral("cboSeparator"));
    cboSeparator->addItem(texts::text(texts::SeparatorComma), csvfile::comma);
    cboSeparator->addItem(texts::text(texts::SeparatorSemicolon), csvfile::semicolon);
    cboSeparator->addItem(texts::text(texts::SeparatorTab), csvfile::tab);
    cboSeparator->setCurrentIndex(cboSeparator->findData(m_source.separator));
    separator->setBuddy(cboSeparator);
    grid->addWidget(separator, 2, 2);
    grid->addWidget(cboSeparator, 2, 3);
    chkHeader =
        translation::named(new QCheckBox(QString::fromUtf8("&První řádek je záhlaví"), this),
                           QStringLiteral("chkHeader"), 2149);
    chkHeader->setChecked(m_source.header);
    grid->addWidget(chkHeader, 2, 4);
    connect(cboSeparator, &QComboBox::currentIndexChanged, this, &frmImportCsv::onSeparatorChosen);
    connect(chkHeader, &QCheckBox::toggled, this, &frmImportCsv::onHeaderToggled);

    // The guess is made first so that a stored mapping of the wrong length leaves it untouched.
    m_targets = csvcategory::matchColumns(m_source.table, m_source.header, m_names);
    // The mapping chosen last time for this header row.
    if (m_source.header && !m_source.table.records.isEmpty()) {
        const QStringList header = m_source.table.records.first().fields;
        const QStringList remembered =
            ini::readValue(main->paths().iniPath(), sectionColumns, headerKey(header), QString())
                .split(u',', Qt::SkipEmptyParts);
        // A stored mapping is used only when it has one entry per column, e.g. "1,3,0" for a
        // three-column header; SkipEmptyParts makes an empty setting count as zero entries.
        if (remembered.size() == m_targets.size()) {
            for (int c = 0; c < remembered.size(); ++c) {
                const int field = remembered.at(c).toInt();
                // Values not strictly between Id and FieldCount become unused, so no column can
                // feed the ID and stale numbers are dropped.
                m_targets[c] = field > TitleRecord::Id && field < TitleRecord::FieldCount
                                   ? field
                                   : csvcategory::unused;
            }
        }
    }
    cboCategory->setCurrentIndex(categories::positionOfKey(main->currentKey()));
    cboCategory->setEnabled(false); // the rows go to the open category
    translate();
    fillPreview();
    showNote();
}

void frmImportCsv::fillPreview()
{
    const csvfile::Table &table = m_source.table;
    const int columns = table.columnCount();
    const int first = m_source.header ? 1 : 0;
    // Limits the preview to previewRows data records: 50 records with a header give min(20, 49) =
    // 20; with no records and a header this is -1, which the row count clamps to 0 and the loop
    // below skips.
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
        // value(c) gives an empty label where the header line has fewer fields than the table has
        // columns.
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
        // Columns beyond m_targets show as unused.
        target->setCurrentIndex(target->findData(m_targets.value(c, csvcategory::unused)));
        // The column index is captured by value, so each box reports its own column when the table
        // is rebuilt.
        connect(target, &QComboBox::currentIndexChanged, this, [this, c] { onTargetChosen(c); });
        tblPreview->setCellWidget(0, c, target);
    }
    for (int r = 0; r < rows; ++r) {
        const csvfile::Record &record = table.records.at(first + r);
        lines << QString::number(record.line);
        // Only the fields a record has are filled, so a short record leaves its remaining cells
        // empty.
        for (int c = 0; c < record.fields.size(); ++c)
            tblPreview->setItem(1 + r, c,
                                new QTableWidgetItem(textcodec::oneLine(record.fields.at(c))));
    }
    tblPreview->setVerticalHeaderLabels(lines);
    updateInfo();
}

void frmImportCsv::updateInfo()
{
    const QString problem = exchangetexts::csvProblem(m_source, m_file);
    QStringList info;
    // On a problem the titles are emptied, so nothing stale can be imported and the button is
    // disabled below.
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
        const QString duplicates = duplicatesLine(m_titles.titles);
        if (!duplicates.isEmpty())
            info << duplicates;
        const QStringList unused = unusedColumns();
        if (!unused.isEmpty())
            info << texts::text(texts::ImportUnusedColumns).arg(unused.join(QLatin1String(", ")));
    }
    lblInfo->setText(info.join(u'\n'));
    // Import needs both a readable file and at least one title.
    enableImport(problem.isEmpty() && !m_titles.titles.empty());
}

void frmImportCsv::onSeparatorChosen()
{
    BusyCursor busy;
    // Reparsing may decide afresh whether the first line is a header, so the check box is synced
    // with its signals blocked to keep onHeaderToggled from rematching and refilling a second
    // time.
    csvcategory::reparse(m_source, cboSeparator->currentData().toChar(), m_names);
    // Choices made by hand and the remembered mapping are both replaced by a fresh guess for the
    // new columns.
    m_targets = csvcategory::matchColumns(m_source.table, m_source.header, m_names);
    {
        const QSignalBlocker block(chkHeader);
        chkHeader->setChecked(m_source.header);
    }
    fillPreview();
}

void frmImportCsv::onHeaderToggled(bool header)
{
    BusyCursor busy;
    m_source.header = header;
    // A toggle also discards hand choices and does not consult the remembered mapping.
    m_targets = csvcategory::matchColumns(m_source.table, header, m_names);
    fillPreview();
}

void frmImportCsv::onTargetChosen(int column)
{
    auto *chosen = qobject_cast<QComboBox *>(tblPreview->cellWidget(0, column));
    // Several columns may go to one field; no choice changes another column's.
    m_targets[column] = chosen->currentData().toInt();
    updateInfo();
}

QStringList frmImportCsv::unusedColumns() const
{
    QStringList unused;
    const csvfile::Table &table = m_source.table;
    for (int c = 0; c < m_targets.size(); ++c) {
        if (m_targets.at(c) != csvcategory::unused)
            continue;
        // Columns are named by their header, or as "column n" counted from 1 when there is no
        // header line.
        unused << (m_source.header && !table.records.isEmpty()
                       ? table.records.first().fields.value(c)
                       : texts::text(texts::ImportColumn).arg(c + 1));
    }
    return unused;
}

void frmImportCsv::rememberTargets() const
{
    // Without a header row there is no key to store the mapping under.
    if (!m_source.header || m_source.table.records.isEmpty())
        return;
    QStringList fields;
    // Stored as comma-joined field numbers, the form the constructor splits back.
    for (const int field : m_targets)
        fields << QString::number(field);
    // A setting that cannot be written is only not remembered.
    ini::writeValue(m_main->paths().iniPath(), sectionColumns,
                    headerKey(m_source.table.records.first().fields), fields.join(u','));
}

bool frmImportCsv::takeTitles(bool skipDuplicates)
{
    // The file line number of each title, in the same order as the titles, used to say where each
    // replacement falls.
    QStringList rows;
    for (const int line : std::as_const(m_titles.lines))
        rows << QString::number(line);
    // A cancel returns false before anything is dropped or remembered.
    if (!replaceUnstorable(m_titles.titles, rows, false))
        return false;
    // Once the user has answered, the unstorable list and count no longer describe the titles.
    m_titles.unstorable.clear();
    m_titles.unstorableRecords = 0;
    // takeDuplicates gives positions among the titles; removing them from both titles and lines
    // keeps the two lists parallel.
    const QList<int> skipped = takeDuplicates(skipDuplicates);
    if (!skipped.isEmpty())
        duplicates::remove(m_titles.titles, m_titles.lines, skipped);
    // The mapping is saved only when the import goes ahead.
    rememberTargets();
    return true;
}
