/*
 * Builds what the CSV and Tellico import dialogs share: the file label, the category combo, a grid
 * for the subclass's own controls, the preview table, the info and note labels, and the buttons.
 * Subclasses fill the preview and call showNote and duplicatesLine. duplicatesLine stores
 * duplicate positions in m_duplicates, which takeDuplicates later hands out. Both import buttons
 * and Enter go through finish, which calls the subclass's takeTitles and accepts only when it
 * returns true. The counts of skipped duplicates and replaced characters stay readable after the
 * dialog closes.
 */
#include "exchange/importdialog.h"

#include "catalogue/catalogue.h"
#include "exchange/duplicates.h"
#include "exchange/exchangetexts.h"
#include "exchange/replacements.h"
#include "lang/language.h"
#include "lang/texts.h"
#include "store/category.h"
#include "store/database.h"
#include "store/recordfile.h"
#include "store/titledocument.h"
#include "ui/messages.h"
#include "ui/translateform.h"
#include "ui/twips.h"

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
// Sizes in twips are converted to pixels by twips::toPixels.
constexpr int windowHeight = 7200;
constexpr int previewColumnWidth = 1800;

// The most replacements a question lists.
constexpr int replacementsShown = 30;

// Makes a label with its built-in Czech text, named so the language file can replace that text by
// its string number.
QLabel *caption(QWidget *parent, const char *name, const char *text, int number)
{
    return translation::named(new QLabel(QString::fromUtf8(text), parent), QLatin1String(name),
                              number);
}

} // namespace

ImportDialog::ImportDialog(Catalogue *main, const QString &file)
    : QDialog(main->ownerWindow())
    , m_main(main)
    , m_file(file)
{
    // One name for both: the language file's texts for the dialog stand under it.
    setObjectName(QStringLiteral("frmImport"));
    setSizeGripEnabled(true);
    resize(twips::toPixels(windowWidth), twips::toPixels(windowHeight));

    auto *layout = new QVBoxLayout(this);
    m_controls = new QGridLayout;
    layout->addLayout(m_controls);

    m_controls->addWidget(caption(this, "lblFileCaption", "Soubor:", 2146), 0, 0);
    lblFile = translation::named(new QLabel(QDir::toNativeSeparators(m_file), this),
                                 QStringLiteral("lblFile"));
    lblFile->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_controls->addWidget(lblFile, 0, 1, 1, 5);

    QLabel *category = caption(this, "lblCategoryCaption", "&Kategorie:", 2150);
    cboCategory = translation::named(new QComboBox(this), QStringLiteral("cboCategory"));
    // Each combo item shows the translated caption and carries the category key as its data;
    // categoryKey reads that key.
    for (int i = 0; i < categories::count; ++i) {
        const QString key = categories::at(i).keyText();
        cboCategory->addItem(categoryCaption(m_main->paths(), key), key);
    }
    category->setBuddy(cboCategory);
    m_controls->addWidget(category, 1, 0);
    m_controls->addWidget(cboCategory, 1, 1);
    // Only column 5 stretches, so the columns before it keep their natural widths.
    m_controls->setColumnStretch(5, 1);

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
    cmdImportNew =
        translation::named(new QPushButton(QString::fromUtf8("Importovat &bez nich"), this),
                           QStringLiteral("cmdImportNew"), 2316);
    // Stays hidden until duplicatesLine finds titles that are already there.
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
    // true skips the duplicates; the plain import button passes false and takes them too.
    connect(cmdImportNew, &QPushButton::clicked, this, [this] { finish(true); });
    connect(cmdImport, &QPushButton::clicked, this, [this] { finish(false); });
    connect(cmdCancel, &QPushButton::clicked, this, &ImportDialog::reject);
}

void ImportDialog::translate()
{
    const QString language = m_main->paths().langPath();
    // Without a language file, the built-in Czech texts stay.
    if (QFileInfo::exists(language))
        translateForm(this, language);
}

QString ImportDialog::categoryCaption(const AppPaths &paths, const QString &key)
{
    const Category &c = categories::at(categories::positionOfKey(key));
    // The built-in caption is used when the language file is missing, the lookup reports an error,
    // or the text found is empty.
    if (QFileInfo::exists(paths.langPath())) {
        language::LookupError error;
        const QString text = language::getText(c.stringNumber, paths.langPath(), &error);
        if (error.kind == language::LookupError::None && !text.isEmpty())
            return text;
    }
    return c.captionText();
}

QString ImportDialog::categoryKey() const
{
    // Returns the item's data, the key, not the caption shown.
    return cboCategory->currentData().toString();
}

QString ImportDialog::fieldCaption(int field) const
{
    // The field as the category the titles go to names it.
    return m_main->fieldHeader(field, categoryKey());
}

void ImportDialog::showNote()
{
    const QString key = categoryKey();
    lblNote->setText(
        texts::text(texts::ImportNote)
            .arg(categoryCaption(m_main->paths(), key),
                 QDir::toNativeSeparators(databaseFilePath(m_main->databaseFolder(), key))));
}

QString ImportDialog::duplicatesLine(const std::vector<TitleRecord> &titles)
{
    const QString key = categoryKey();
    // For the open category, duplicates are compared with the loaded document's titles in slot
    // order. For any other category, the titles come from that category's database file.
    if (key == m_main->currentKey()) {
        const TitleDocument *document = m_main->document();
        m_duplicates = duplicates::find(
            titles, document->count(), [document](int i) -> const auto & {
                return document->title(document->slotAt(i));
            });
    } else {
        // Another category: as its file holds it.
        QByteArray bytes;
        recordfile::readWholeFile(databaseFilePath(m_main->databaseFolder(), key), &bytes);
        const database::LoadResult there = database::parseTitles(bytes);
        m_duplicates = duplicates::find(
            titles, int(there.titles.size()), [&there](int i) -> const auto & {
                return there.titles[std::size_t(i)];
            });
    }
    // With duplicates, "without them" is shown and becomes the default button. accept relies on
    // that visibility, so Enter skips the duplicates.
    const bool some = !m_duplicates.isEmpty();
    cmdImportNew->setVisible(some);
    cmdImportNew->setDefault(some);
    cmdImport->setDefault(!some);
    if (!some)
        return QString();
    QStringList names;
    // m_duplicates holds positions into titles; each one is named by its Title field.
    for (const int i : std::as_const(m_duplicates))
        names << titles[std::size_t(i)].fieldText(TitleRecord::Title);
    return texts::text(texts::ImportDuplicates).arg(exchangetexts::listed(names));
}

void ImportDialog::enableImport(bool enabled)
{
    cmdImport->setEnabled(enabled);
    cmdImportNew->setEnabled(enabled);
}

bool ImportDialog::replaceUnstorable(std::vector<TitleRecord> &titles, const QStringList &rows,
                                     bool entries)
{
    // Reset first, so a cancel, or finding nothing to replace, reports zero replaced characters.
    m_replaced = 0;
    const QList<replacements::Found> found = replacements::find(titles, rows);
    if (found.isEmpty())
        return true;
    const QString leftOut = texts::text(texts::CharacterLeftOut);
    QStringList lines{texts::text(texts::ReplaceQuestion)};
    // At most 30 findings are listed. For example, 45 findings give 30 lines plus one line telling
    // of the remaining 15.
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
    // Replace is 0 to match the first button. Any answer other than Replace leaves the titles
    // untouched and returns false.
    enum { Replace, Cancel };
    const int chosen =
        ui::choose(this, texts::lines(lines),
                   {texts::text(texts::ReplaceButton), texts::text(texts::CancelButton)}, Cancel,
                   Cancel, ui::Icon::Warning);
    if (chosen != Replace)
        return false;
    // The number of characters replaced becomes charactersReplaced.
    m_replaced = replacements::apply(titles);
    return true;
}

QList<int> ImportDialog::takeDuplicates(bool skip)
{
    QList<int> taken;
    // swap takes the positions and leaves m_duplicates empty. Without skip, nothing is taken and
    // the skipped count is 0.
    if (skip)
        taken.swap(m_duplicates);
    m_duplicatesSkipped = int(taken.size());
    return taken;
}

void ImportDialog::finish(bool skipDuplicates)
{
    // The enabled check also covers Enter when there are no titles. If takeTitles returns false,
    // the dialog stays open.
    if (cmdImport->isEnabled() && takeTitles(skipDuplicates))
        QDialog::accept();
}

// Enter acts like the default button: it skips duplicates exactly when "without them" is visible,
// which is when that button is the default.
void ImportDialog::accept()
{
    // Enter: the default button.
    finish(cmdImportNew->isVisible());
}
