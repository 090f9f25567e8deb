/*
 * Shows a prepared Tellico import for review and lets the user adjust its category and whether
 * leftover values go into the description. It keeps the parsed collection, the register's clients
 * and the prepared import. Each change of the two controls runs tellico::prepare again on the kept
 * collection, then refreshes the preview table, the info text and the note. When the user imports,
 * takeTitles may refuse the import or ask about characters that cannot be stored, and then drops
 * any duplicates the user chose to skip. The caller reads the result through prepared().
 */
#include "exchange/frmimporttellico.h"

#include "catalogue/catalogue.h"
#include "exchange/duplicates.h"
#include "exchange/exchangetexts.h"
#include "lang/texts.h"
#include "store/category.h"
#include "store/textcodec.h"
#include "ui/busycursor.h"
#include "ui/messages.h"
#include "ui/translateform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QTableWidget>

frmImportTellico::frmImportTellico(Catalogue *main, const QString &file,
                                   tellico::Collection collection,
                                   std::vector<ClientRecord> clients, tellico::Import prepared)
    : ImportDialog(main, file)
    , m_collection(std::move(collection))
    , m_clients(std::move(clients))
    , m_import(std::move(prepared))
{
    // m_entries holds pointers into m_collection.entries, so they stay valid only as long as that
    // vector is not changed. The preview looks up each row's entry through them by ID.
    for (const tellico::Entry &entry : std::as_const(m_collection.entries))
        m_entries.insert(entry.id, &entry);
    translation::setStringNumber(this, 2145);
    setWindowTitle(QStringLiteral(" Import Tellico"));

    // The checkbox sits in row 1 of the shared grid, starting at column 2 and spanning three
    // columns, to the right of the category caption and combo.
    chkDescriptionLines = translation::named(
        new QCheckBox(QString::fromUtf8("&Ostatní hodnoty připsat do popisu"), this),
        QStringLiteral("chkDescriptionLines"), 2301);
    chkDescriptionLines->setChecked(true);
    controls()->addWidget(chkDescriptionLines, 1, 2, 1, 3);
    // The combo is set to the prepared import's category before the signals are connected, so this
    // first setting does not start a second preparation.
    cboCategory->setCurrentIndex(categories::positionOfKey(m_import.categoryKey));
    connect(cboCategory, &QComboBox::currentIndexChanged, this, &frmImportTellico::prepareAgain);
    connect(chkDescriptionLines, &QCheckBox::toggled, this, &frmImportTellico::prepareAgain);
    // translate runs once the dialog's own checkbox exists, so that its text is translated too.
    translate();
    fillPreview();
    showNote();
}

void frmImportTellico::prepareAgain()
{
    BusyCursor busy;
    // Prepares again from the collection kept in memory, not from the file, with the chosen
    // category and the checkbox state.
    m_import = tellico::prepare(m_collection, categoryKey(), m_main->databaseFolder(), m_clients,
                                QLocale(), chkDescriptionLines->isChecked());
    fillPreview();
    showNote();
}

void frmImportTellico::fillPreview()
{
    // A column for each field of the collection that gives a value, headed by where it goes.
    QStringList names;
    // places gathers every place each field's placements give, so a field placed twice lists both
    // in its header. captions keeps the last caption seen for the name.
    QHash<QString, QStringList> places;
    QHash<QString, QString> captions;
    const auto captionOf = [this](int field) { return fieldCaption(field); };
    for (const tellico::Placement &p : std::as_const(m_import.placements)) {
        if (!names.contains(p.name))
            names << p.name;
        captions.insert(p.name, p.caption);
        places[p.name] << exchangetexts::placeText(p, captionOf);
    }
    // For example, 35 titles with previewRows at 20 give 20 rows, and 5 titles give 5 rows. Row r
    // takes its ID from entryIds at the same position as titles.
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
        const tellico::Entry *entry = m_entries.value(id);
        // An ID with no matching entry leaves that row without cells, showing only its ID header.
        for (int c = 0; entry && c < names.size(); ++c) {
            // A field with several values shows them joined by "; ", then reduced to a single
            // line.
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
    // duplicatesLine also shows or hides the "without them" button. It runs on every refill, so it
    // follows the chosen category.
    const QString duplicates = duplicatesLine(titles);
    if (!duplicates.isEmpty())
        info << duplicates;
    lblInfo->setText(info.join(u'\n'));
    // With no titles, both import buttons are disabled, so finish does nothing.
    enableImport(!titles.empty());
}

bool frmImportTellico::takeTitles(bool skipDuplicates)
{
    // An unsafe image name blocks the whole import, and returning false keeps the dialog open.
    if (!m_import.unsafeImageName.isEmpty()) {
        ui::message(this, exchangetexts::tellicoRefusal(m_import, m_file), ui::Icon::Warning);
        return false;
    }
    // true makes the question name Tellico entries rather than CSV lines. A cancel keeps the
    // dialog open and leaves the titles unchanged.
    if (!replaceUnstorable(m_import.titles, m_import.entryIds, true))
        return false;
    m_import.unstorable.clear();
    m_import.unstorableEntries = 0;
    // takeDuplicates gives positions only when skipping. Removing by those positions from titles
    // and entryIds together keeps the two aligned.
    const QList<int> skipped = takeDuplicates(skipDuplicates);
    if (!skipped.isEmpty())
        duplicates::remove(m_import.titles, m_import.entryIds, skipped);
    return true;
}
