/*
 * The shared base of the add and edit title dialogs: a fixed-size tool window whose controls are
 * built from the titlefields table and placed on a grid measured in twips. The subclasses shown
 * call placeFields, placeNumberExtras, placeImageRow and placeButtons in that order, then
 * fillListsAndTranslate. m_controls maps each field number to its control, so controlText,
 * setControlText and storedText can read and write any field the same way. The field texts are
 * captured at the first show, and reject asks before discarding them once they differ. OK calls
 * the subclass's confirm, and no button is the default.
 */
#include "dialogs/titledialog.h"

#include "catalogue/catalogue.h"
#include "dialogs/dialogscommands.h"
#include "dialogs/imagebox.h"
#include "dialogs/loadlists.h"
#include "lang/texts.h"
#include "store/apppaths.h"
#include "store/fieldcaptions.h"
#include "store/textcodec.h"
#include "ui/busycursor.h"
#include "ui/fieldbox.h"
#include "ui/filechooser.h"
#include "ui/messages.h"
#include "ui/translateform.h"
#include "ui/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Twips.
constexpr int unitGap = 60; // between a numeric box and its unit
// The width of the unit label placed after a numeric box.
constexpr int unitWidth = 615;
// The thumbnail is square, and this is also the height of the description box beside it.
constexpr int thumbnailSize = 1575;
constexpr int descLeft = 1920;        // the description, right of the thumbnail
constexpr int smallButtonWidth = 615; // "..."

} // namespace

TitleDialog::TitleDialog(Catalogue *main, titlefields::Dialog dialog, const char *name,
                         const char *caption, int stringNumber, int clientWidth, int clientHeight)
    : QDialog(main->ownerWindow(),
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_main(main)
    , m_dialog(dialog)
    , m_form(dialog == titlefields::Dialog::Edit ? fieldwidget::Form::EditDialog
                                                 : fieldwidget::Form::AddDialog)
{
    setObjectName(QLatin1String(name));
    translation::setStringNumber(this, stringNumber);
    setWindowTitle(QString::fromUtf8(caption));
    // The size is given as the client size in twips and converted to pixels; the window cannot be
    // resized.
    setFixedSize(twips::toPixels(clientWidth), twips::toPixels(clientHeight));
    setSizeGripEnabled(false);
}

QLabel *TitleDialog::fieldLabel(int labelIndex) const
{
    // Only direct children named like "lblLab(n)" are searched; the result is nullptr when there
    // is none.
    return findChild<QLabel *>(QStringLiteral("lblLab(%1)").arg(labelIndex),
                               Qt::FindDirectChildrenOnly);
}

fieldwidget::Widgets TitleDialog::createControl(int field)
{
    // The control is recorded under its field number so that later text access finds it; the
    // caption label is not recorded.
    const fieldwidget::Widgets made = fieldwidget::create(titlefields::field(field), this, m_form);
    m_controls[std::size_t(field)] = made.control;
    return made;
}

void TitleDialog::setFieldControl(int field, QWidget *control)
{
    // This registers controls built elsewhere, such as the lending block's boxes in frmEdit.
    m_controls[std::size_t(field)] = control;
}

void TitleDialog::placeNumberExtras()
{
    for (const titlefields::Field &f : titlefields::all()) {
        // Only numeric fields get extras, and the cast below requires that the field's control is
        // already a QLineEdit.
        if (!f.number)
            continue;
        auto *box = static_cast<QLineEdit *>(fieldControl(f.field));
        const fieldwidget::NumberParts parts = fieldwidget::addNumberParts(f, box, this, m_form);
        if (parts.unit) {
            const QRect g = box->geometry();
            // The unit starts unitGap twips right of the box; right() + 1 is used because
            // QRect::right is the box's last pixel, not the one after it.
            parts.unit->setGeometry(twips::toPixels(twips::fromPixels(g.right() + 1) + unitGap,
                                                    twips::fromPixels(g.top()), unitWidth,
                                                    twips::labelHeight));
        }
    }
}

void TitleDialog::placeFields()
{
    for (const titlefields::Field &f : titlefields::all()) {
        const titlefields::GridPlace &place = f.dialogs.in(m_dialog);
        // Fields not on this dialog's grid are skipped, and so are lending fields, whose boxes
        // come from the lending block.
        if (!place.onGrid() || f.kind == titlefields::Kind::Lending)
            continue;
        if (place.column == 0)
            placeField(f.field, leftLabel, leftField, rowTop(place.row));
        else
            placeField(f.field, rightLabel, rightField, rowTop(place.row));
    }
}

QWidget *TitleDialog::placeField(int field, int labelLeft, int fieldLeft, int top)
{
    const titlefields::Field &info = titlefields::field(field);
    const fieldwidget::Widgets made = createControl(field);
    QWidget *control = made.control;
    // Combo boxes get comboHeight and all other controls get boxHeight.
    const bool combo = qobject_cast<QComboBox *>(control) != nullptr;
    control->setGeometry(twips::toPixels(fieldLeft, top, info.dialogs.width,
                                         combo ? twips::comboHeight : twips::boxHeight));
    made.caption->setGeometry(
        twips::toPixels(labelLeft, top, twips::captionWidth, twips::labelHeight));
    switch (field) {
    case TitleRecord::Id:
        lblID = static_cast<QLabel *>(control);
        break;
    case TitleRecord::Title:
        txtTitle = static_cast<QLineEdit *>(control);
        // The filter catches a double click in the title, which copies the title into the album
        // field.
        txtTitle->installEventFilter(this);
        // The access key of "&ID:" leads to the title, the next field.
        if (QLabel *idLabel = fieldLabel(titlefields::field(TitleRecord::Id).caption.labelIndex))
            idLabel->setBuddy(txtTitle);
        break;
    case TitleRecord::Album:
        txtAlbum = static_cast<QLineEdit *>(control);
        break;
    default:
        break;
    }
    return control;
}

void TitleDialog::placeImageRow(int top, int pathWidth, int buttonLeft, int buttonTop,
                                int descWidth, int thumbTop)
{
    const fieldwidget::Widgets image = createControl(TitleRecord::Image);
    image.caption->setGeometry(
        twips::toPixels(leftLabel, top, twips::captionWidth, twips::labelHeight));
    txtImage = static_cast<QLineEdit *>(image.control);
    txtImage->setGeometry(twips::toPixels(leftField, top, pathWidth, twips::boxHeight));

    cmdImage = new QPushButton(QStringLiteral("..."), this);
    cmdImage->setObjectName(QStringLiteral("cmdImage"));
    // Without autoDefault, pressing Enter while "..." has focus does not press it.
    cmdImage->setAutoDefault(false);
    cmdImage->setGeometry(
        twips::toPixels(buttonLeft, buttonTop, smallButtonWidth, twips::buttonHeight));
    connect(cmdImage, &QPushButton::clicked, this, &TitleDialog::chooseImage);

    imgImage = new ImageBox(ImageBox::Stretched, this);
    imgImage->setObjectName(QStringLiteral("imgImage"));
    imgImage->setGeometry(twips::toPixels(leftLabel, thumbTop, thumbnailSize, thumbnailSize));
    imgImage->setCursor(Qt::PointingHandCursor);
    // Clicking the thumbnail opens the preview of the file that the thumbnail itself loaded.
    connect(imgImage, &ImageBox::clicked, this, &TitleDialog::showPreview);

    txtDesc = static_cast<QPlainTextEdit *>(createControl(TitleRecord::Desc).control);
    txtDesc->setGeometry(twips::toPixels(descLeft, thumbTop, descWidth, thumbnailSize));
}

void TitleDialog::placeButtons(int top, int okLeft, int cancelLeft, const char *okText,
                               int okNumber)
{
    cmdOK = new QPushButton(QString::fromUtf8(okText), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    translation::setStringNumber(cmdOK, okNumber);
    cmdOK->setGeometry(twips::toPixels(okLeft, top, twips::buttonWidth, twips::buttonHeight));
    cmdCancel = new QPushButton(QStringLiteral("Zavří&t"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    translation::setStringNumber(cmdCancel, 97);
    cmdCancel->setGeometry(
        twips::toPixels(cancelLeft, top, twips::buttonWidth, twips::buttonHeight));
    // No default button: Enter in a field confirms nothing.
    for (QPushButton *b : {cmdOK, cmdCancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // confirm is virtual: each subclass checks its fields and decides whether to accept.
    connect(cmdOK, &QPushButton::clicked, this, [this] { confirm(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Left of the buttons: whether a chosen cover is copied into the database folder.
    constexpr int gap = 120;
    chkCopyCover = new QCheckBox(QString::fromUtf8("Obal zkopírovat &do složky"), this);
    chkCopyCover->setObjectName(QStringLiteral("chkCopyCover"));
    translation::setStringNumber(chkCopyCover, 2323);
    chkCopyCover->setGeometry(
        twips::toPixels(leftLabel, top, okLeft - leftLabel - gap, twips::buttonHeight));
    // The check box starts from the stored setting.
    chkCopyCover->setChecked(dialogs::copyCoversSetting(m_main));
}

bool TitleDialog::copyCover() const
{
    // The result is false before placeButtons has created the check box.
    return chkCopyCover && chkCopyCover->isChecked();
}

void TitleDialog::fillListsAndTranslate()
{
    const AppPaths &paths = m_main->paths();
    // Lists are loaded and the form translated first; applyCaptions runs last, so what it sets is
    // not overwritten by the translation.
    loadLists(this, paths);
    if (QFileInfo::exists(paths.langPath()))
        translateForm(this, paths.langPath());
    fieldbox::applyCaptions(this, m_main->fieldCaptions(), m_main->currentKey());
}

QString TitleDialog::controlText(int field) const
{
    return fieldbox::text(fieldControl(field));
}

void TitleDialog::setControlText(int field, const QString &text)
{
    QWidget *control = fieldControl(field);
    fieldbox::setText(control, text);
    // A long text shows its start.
    if (auto *box = qobject_cast<QLineEdit *>(control))
        box->setCursorPosition(0);
}

QString TitleDialog::storedText(int field) const
{
    // The dialogs take no double quote in any field, the numeric ones included.
    return fieldtext::withoutQuotes(controlText(field));
}

QStringList TitleDialog::fieldTexts() const
{
    QStringList texts;
    // One text per field, in field order, which is how changedSinceShown compares the current
    // state with the state at first show.
    for (int field = 0; field < TitleRecord::FieldCount; ++field)
        texts.append(controlText(field));
    return texts;
}

bool TitleDialog::changedSinceShown() const
{
    // An empty m_shownTexts means the dialog has not been shown yet, which counts as unchanged.
    return !m_shownTexts.isEmpty() && fieldTexts() != m_shownTexts;
}

void TitleDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The texts are captured only at the first show, so whatever was filled in before showing
    // becomes the baseline, and a later hide and show keeps it.
    if (m_shownTexts.isEmpty())
        m_shownTexts = fieldTexts();
}

void TitleDialog::reject()
{
    // A hidden dialog rejects without asking.
    if (isVisible() && changedSinceShown()) {
        enum { Yes, No };
        // Any answer other than Yes keeps the dialog open with its edits.
        if (ui::choose(this, texts::text(texts::DiscardChangesQuestion), texts::yesNo(), No, No,
                       ui::Icon::Question)
            != Yes)
            return;
    }
    QDialog::reject();
}

QStringList TitleDialog::imageFilters()
{
    // The usual picture files, whatever the case of their extension.
    return {QStringLiteral("Album (*.jpg *.jpeg *.gif *.png *.bmp "
                           "*.JPG *.JPEG *.GIF *.PNG *.BMP)")};
}

void TitleDialog::chooseImage()
{
    const QString path = FileChooser::openFile(this, QString(), QString(), imageFilters());
    // Cancelling the chooser returns an empty path and leaves everything unchanged.
    if (path.isEmpty())
        return;
    // A path the file cannot hold would come back as another file's name.
    const QStringList refused = textcodec::unstorableCharacters(path);
    // When the path contains refused characters, the box keeps its old text and fieldbox::refuse
    // reports them.
    if (!refused.isEmpty()) {
        fieldbox::refuse(txtImage, refused, false);
        return;
    }
    // The path is kept even when the file cannot be read as a picture.
    txtImage->setText(path);
    // A file that is no readable picture leaves the thumbnail as it was.
    imgImage->loadFile(path);
}

void TitleDialog::showPreview()
{
    // The preview gets the path of the file the thumbnail loaded, not the text typed in txtImage.
    dialogs::showImagePreview(m_main, imgImage->sourcePath());
}

bool TitleDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtTitle && event->type() == QEvent::MouseButtonDblClick) {
        txtAlbum->setText(txtTitle->text());
        // Returning false lets the line edit still handle the double click itself.
        return false;
    }
    return QDialog::eventFilter(watched, event);
}
