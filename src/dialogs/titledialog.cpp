/*
 * Holds what the add and edit dialogs share. Two static tables map label indexes to captions,
 * translation numbers and focus targets, and map fields to control names and kinds. A dialog
 * places each field with placeField, which builds the control through createControl, records it in
 * m_controls and adds its label. controlText, setControlText and storedText then reach every
 * control by field index. Labels and the title box pass their mouse events to eventFilter, which
 * moves the focus on a label click and copies the title into the album on a double click.
 */
#include "dialogs/titledialog.h"

#include "dialogs/dialogscommands.h"
#include "dialogs/imagebox.h"
#include "dialogs/loadlists.h"
#include "dialogs/numerickeyfilter.h"
#include "lang/translateform.h"
#include "main/frmmain.h"
#include "ui/busycursor.h"
#include "ui/fieldbox.h"
#include "ui/filechooser.h"
#include "ui/twips.h"
#include "ui/updown.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Sizes are in twips and are converted to pixels only when a geometry is set. A combo box row is
// 30 twips taller than a text box.
constexpr int textHeight = 285;
constexpr int comboHeight = 315;
constexpr int fieldWidth = 2055;
constexpr int labelHeight = 255;

// A dynamic property on each label that holds the field eventFilter focuses when the label is
// clicked.
constexpr char focusFieldProperty[] = "focusField";

struct LabelInfo
{
    int index;
    const char *caption;
    int stringNumber; // -1: not translated
    int field;        // the field whose control takes the focus on a click; -1: none
};

// The label array lblLab. The click of "&ID:" moves the focus nowhere.
constexpr LabelInfo labels[] = {
    {0, "Obrázek:", 73, TitleRecord::Image},
    {2, "&ID:", 49, -1},
    {3, "Tit&ul:", 50, TitleRecord::Title},
    {4, "&Album:", 51, TitleRecord::Album},
    {5, "Počet &medií:", 57, TitleRecord::Count},
    {6, "Žá&nr:", 53, TitleRecord::Genre},
    {7, "&Rok:", 54, TitleRecord::Year},
    {8, "&Jazyk:", 55, TitleRecord::Language},
    {9, "Titulk&y:", 56, TitleRecord::SubTitle},
    {10, "Dé&lka (čas):", 58, TitleRecord::Time},
    {11, "&Formát:", 59, TitleRecord::Format},
    {12, "Přen&os. rychlost:", 60, TitleRecord::BitRate},
    {13, "V&elikost:", 61, TitleRecord::Size},
    {14, "Šíř&ka x Výška:", 62, TitleRecord::HeWi},
    {15, "&Zvuk:", 63, TitleRecord::Sound},
    {16, "Obra&z:", 64, TitleRecord::Picture},
    {17, "Nosič:", 52, TitleRecord::Medium},
    {18, "min.", -1, -1},
    {19, "Kbps", -1, -1},
    {20, "Půjčení:", 65, TitleRecord::Pujceni},
    {21, "Jak dlou&ho:", 66, TitleRecord::JakDlouho},
    {22, "Klient:", 67, TitleRecord::Client},
    {23, "Kontakt:", 68, TitleRecord::Contact},
};

// A linear search of the table. It gives nullptr for an index the table does not list.
const LabelInfo *labelInfo(int index)
{
    for (const LabelInfo &info : labels) {
        if (info.index == index)
            return &info;
    }
    return nullptr;
}

// The label that names a field.
int labelIndexOfField(int field)
{
    // The ID entry's field is -1 so that its click focuses nothing, so the ID field's label has to
    // be named here.
    if (field == TitleRecord::Id)
        return 2;
    // For example, Medium finds entry 17, "Nosič:". A field without an entry, such as Desc, gives
    // -1.
    for (const LabelInfo &info : labels) {
        if (info.field == field)
            return info.index;
    }
    return -1;
}

struct ControlInfo
{
    int field;
    const char *name;
    // Text and Numeric both become line edits, and Numeric also gets a key filter. Label becomes
    // the sunken ID panel.
    enum Kind { Label, Text, Numeric, Combo, MultiLine } kind;
};

// Lists only the fields whose control is built here. The four lending fields come in through
// setFieldControl.
constexpr ControlInfo controls[] = {
    {TitleRecord::Id, "lblID", ControlInfo::Label},
    {TitleRecord::Title, "txtTitle", ControlInfo::Text},
    {TitleRecord::Album, "txtAlbum", ControlInfo::Text},
    {TitleRecord::Medium, "cboMedium", ControlInfo::Combo},
    {TitleRecord::Genre, "cboGenre", ControlInfo::Combo},
    {TitleRecord::Year, "txtYear", ControlInfo::Numeric},
    {TitleRecord::Language, "cboLanguage", ControlInfo::Combo},
    {TitleRecord::SubTitle, "cboSubTitle", ControlInfo::Combo},
    {TitleRecord::Count, "txtCount", ControlInfo::Numeric},
    {TitleRecord::Time, "txtTime", ControlInfo::Numeric},
    {TitleRecord::Format, "cboFormat", ControlInfo::Combo},
    {TitleRecord::BitRate, "txtBitRate", ControlInfo::Numeric},
    {TitleRecord::Size, "cboSize", ControlInfo::Combo},
    {TitleRecord::HeWi, "txtHeWi", ControlInfo::Text},
    {TitleRecord::Sound, "cboSound", ControlInfo::Combo},
    {TitleRecord::Picture, "cboImage", ControlInfo::Combo},
    {TitleRecord::Desc, "txtDesc", ControlInfo::MultiLine},
    {TitleRecord::Image, "txtImage", ControlInfo::Text},
};

} // namespace

TitleDialog::TitleDialog(frmMain *main, const char *name, const char *caption, int stringNumber,
                         int clientWidth, int clientHeight)
    : QDialog(main, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                        | Qt::WindowCloseButtonHint)
    , m_main(main)
{
    // A tool window with only a title and a close button, fixed at a size converted from twips, so
    // it cannot be resized.
    setObjectName(QLatin1String(name));
    translation::setStringNumber(this, stringNumber);
    setWindowTitle(QString::fromUtf8(caption));
    setFixedSize(twips::toPixels(clientWidth), twips::toPixels(clientHeight));
    setSizeGripEnabled(false);
}

QLabel *TitleDialog::placeLabel(int labelIndex, int left, int top, int width)
{
    const LabelInfo *info = labelInfo(labelIndex);
    auto *label = new QLabel(QString::fromUtf8(info->caption), this);
    // The name "lblLab(n)" is how fieldLabel finds the label again, and translation::indexProperty
    // carries n.
    label->setObjectName(QStringLiteral("lblLab(%1)").arg(labelIndex));
    label->setProperty(translation::indexProperty, labelIndex);
    // The unit labels have -1 and keep their text untranslated.
    if (info->stringNumber >= 0)
        translation::setStringNumber(label, info->stringNumber);
    label->setProperty(focusFieldProperty, info->field);
    label->setGeometry(twips::toPixels(left, top, width, labelHeight));
    // The dialog filters the label's events so that eventFilter can turn a click into focus.
    label->installEventFilter(this);
    return label;
}

QLabel *TitleDialog::fieldLabel(int labelIndex) const
{
    return findChild<QLabel *>(QStringLiteral("lblLab(%1)").arg(labelIndex),
                               Qt::FindDirectChildrenOnly);
}

QWidget *TitleDialog::createControl(int field)
{
    // The field needs an entry in controls, because info is used below without a check.
    const ControlInfo *info = nullptr;
    for (const ControlInfo &c : controls) {
        if (c.field == field)
            info = &c;
    }
    QWidget *control = nullptr;
    switch (info->kind) {
    case ControlInfo::Label: {
        auto *label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        control = label;
        break;
    }
    case ControlInfo::Text:
    case ControlInfo::Numeric: {
        auto *box = new QLineEdit(this);
        fieldbox::prepareLine(box);
        if (info->kind == ControlInfo::Numeric)
            installNumericKeyFilter(box);
        control = box;
        break;
    }
    case ControlInfo::Combo: {
        auto *box = new QComboBox(this);
        fieldbox::prepareCombo(box);
        control = box;
        break;
    }
    case ControlInfo::MultiLine: {
        auto *box = new fieldbox::PlainTextBox(this);
        box->setTabChangesFocus(true);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        control = box;
        break;
    }
    }
    control->setObjectName(QLatin1String(info->name));
    // Recording the control here is what makes fieldControl, controlText and setControlText work
    // for the field.
    m_controls[std::size_t(field)] = control;
    return control;
}

void TitleDialog::setFieldControl(int field, QWidget *control)
{
    // Line edits made elsewhere get the same preparation as those built in createControl. Other
    // kinds are recorded as they are.
    if (auto *box = qobject_cast<QLineEdit *>(control))
        fieldbox::prepareLine(box);
    m_controls[std::size_t(field)] = control;
}

void TitleDialog::placeNumberExtras(const char *countSpinnerName)
{
    // These casts need Count, Year, Time and BitRate already placed as line edits, so this runs
    // after placeField for them.
    auto *txtCount = static_cast<QLineEdit *>(fieldControl(TitleRecord::Count));
    auto *txtYear = static_cast<QLineEdit *>(fieldControl(TitleRecord::Year));
    txtCount->setText(QStringLiteral("1"));
    placeSpinner(countSpinnerName, txtCount, 1, 100);
    placeSpinner("UpDown2", txtYear, 1900, 2222);
    // placeUnit reads each box's geometry, so the boxes must already be in their final position.
    placeUnit(18, "min.", static_cast<QLineEdit *>(fieldControl(TitleRecord::Time)));
    placeUnit(19, "Kbps", static_cast<QLineEdit *>(fieldControl(TitleRecord::BitRate)));
}

QWidget *TitleDialog::placeField(int field, int labelLeft, int fieldLeft, int top)
{
    int width = fieldWidth;
    // For example, Year gets 1785 twips and Time 1575. Genre, a combo box, is 2055 wide and 315
    // high.
    if (field == TitleRecord::Year || field == TitleRecord::Count)
        width = 1785;
    else if (field == TitleRecord::Time || field == TitleRecord::BitRate)
        width = 1575;
    QWidget *control = createControl(field);
    const bool combo = qobject_cast<QComboBox *>(control) != nullptr;
    control->setGeometry(twips::toPixels(fieldLeft, top, width,
                                         combo ? comboHeight : textHeight));
    const int labelIndex = labelIndexOfField(field);
    QLabel *label = placeLabel(labelIndex, labelLeft, top);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The label's access key leads to its field; "&ID:" to the title, the next field.
    label->setBuddy(field == TitleRecord::Id ? static_cast<QWidget *>(txtTitle) : control);
    switch (field) {
    case TitleRecord::Id: lblID = static_cast<QLabel *>(control); break;
    case TitleRecord::Title:
        txtTitle = static_cast<QLineEdit *>(control);
        // Watched for the double click that copies the title into the album box.
        txtTitle->installEventFilter(this);
        // The ID row is placed before the title, while txtTitle is still null, so its label gets
        // its buddy only now that the title box exists.
        if (QLabel *idLabel = fieldLabel(2))
            idLabel->setBuddy(txtTitle);
        break;
    case TitleRecord::Album: txtAlbum = static_cast<QLineEdit *>(control); break;
    default: break;
    }
    return control;
}

void TitleDialog::placeUnit(int labelIndex, const char *text, QLineEdit *box)
{
    const QRect g = box->geometry();
    // The unit sits 60 twips right of the box and on its top edge, converted back from pixels.
    // right()+1 is the first pixel past the box.
    auto *label = placeLabel(labelIndex, twips::fromPixels(g.right() + 1) + 60,
                             twips::fromPixels(g.top()), 615);
    // Sets the caption from the argument, which overrides the table's caption.
    label->setText(QString::fromUtf8(text));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

UpDown *TitleDialog::placeSpinner(const char *name, QLineEdit *box, int minimum, int maximum)
{
    auto *spinner = new UpDown(box, minimum, maximum, this);
    spinner->setObjectName(QLatin1String(name));
    return spinner;
}

void TitleDialog::placeImageRow(int top, int pathWidth, int buttonLeft, int buttonTop,
                                int descWidth, int thumbTop)
{
    QLabel *label = placeLabel(0, 240, top);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The path box starts at leftField, 1560 twips, in line with the other fields.
    txtImage = static_cast<QLineEdit *>(createControl(TitleRecord::Image));
    txtImage->setGeometry(twips::toPixels(1560, top, pathWidth, textHeight));
    label->setBuddy(txtImage);

    cmdImage = new QPushButton(QStringLiteral("..."), this);
    cmdImage->setObjectName(QStringLiteral("cmdImage"));
    // Not an auto-default button, so Enter in a field does not open the file chooser.
    cmdImage->setAutoDefault(false);
    cmdImage->setGeometry(twips::toPixels(buttonLeft, buttonTop, 615, 375));
    connect(cmdImage, &QPushButton::clicked, this, &TitleDialog::chooseImage);

    imgImage = new ImageBox(ImageBox::Stretched, this);
    imgImage->setObjectName(QStringLiteral("imgImage"));
    imgImage->setGeometry(twips::toPixels(240, thumbTop, 1575, 1575));
    imgImage->setCursor(Qt::PointingHandCursor);
    // A click on the thumbnail opens the preview of the picture it shows.
    connect(imgImage, &ImageBox::clicked, this, &TitleDialog::showPreview);

    txtDesc = static_cast<QPlainTextEdit *>(createControl(TitleRecord::Desc));
    // The description sits right of the 1575-twip thumbnail, at 1920, with its top in line with
    // the thumbnail's.
    txtDesc->setGeometry(twips::toPixels(1920, thumbTop, descWidth, 1575));
}

void TitleDialog::placeButtons(int top, int okLeft, int cancelLeft, const char *okText,
                               int okNumber)
{
    cmdOK = new QPushButton(QString::fromUtf8(okText), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    translation::setStringNumber(cmdOK, okNumber);
    cmdOK->setGeometry(twips::toPixels(okLeft, top, 1695, 375));
    cmdCancel = new QPushButton(QStringLiteral("&Zavřít"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    translation::setStringNumber(cmdCancel, 97);
    cmdCancel->setGeometry(twips::toPixels(cancelLeft, top, 1695, 375));
    // No default button: Enter in a field confirms nothing.
    for (QPushButton *b : {cmdOK, cmdCancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // Goes through a lambda so the subclass's confirm runs. confirm decides for itself whether to
    // accept, so a refused confirm keeps the dialog open.
    connect(cmdOK, &QPushButton::clicked, this, [this] { confirm(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TitleDialog::fillListsAndTranslate()
{
    const AppPaths &paths = m_main->paths();
    loadLists(this, paths);
    // Without the language file, the dialog keeps its built-in captions.
    if (QFileInfo::exists(paths.langPath()))
        translateForm(this, paths.langPath());
}

QString TitleDialog::controlText(int field) const
{
    // Checks the control kinds in turn. A field without a control has nullptr, which no cast
    // matches, so it gives an empty string.
    QWidget *control = fieldControl(field);
    if (auto *box = qobject_cast<QLineEdit *>(control))
        return box->text();
    if (auto *box = qobject_cast<QComboBox *>(control))
        return box->currentText();
    if (auto *box = qobject_cast<QPlainTextEdit *>(control)) {
        // Lines of a description end with CR LF, as everywhere in the files.
        QString text = box->toPlainText();
        // For example, "a\nb" becomes "a\r\nb".
        text.replace(u'\n', QStringLiteral("\r\n"));
        return text;
    }
    if (auto *label = qobject_cast<QLabel *>(control))
        return label->text();
    return QString();
}

void TitleDialog::setControlText(int field, const QString &text)
{
    QWidget *control = fieldControl(field);
    if (auto *box = qobject_cast<QLineEdit *>(control)) {
        box->setText(text);
        // Puts the cursor at the start, so a long value shows its beginning rather than its end.
        box->setCursorPosition(0);
    } else if (auto *box = qobject_cast<QComboBox *>(control)) {
        box->setEditText(text);
    } else if (auto *box = qobject_cast<QPlainTextEdit *>(control)) {
        QString lines = text;
        // Replaces CR LF first and then any lone CR, so "a\r\nb\rc" becomes "a\nb\nc". controlText
        // writes it back as "a\r\nb\r\nc".
        lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        lines.replace(u'\r', u'\n');
        box->setPlainText(lines);
    } else if (auto *label = qobject_cast<QLabel *>(control)) {
        label->setText(text);
    }
}

QString TitleDialog::storedText(int field) const
{
    QString text = controlText(field);
    // For example, He said "hi" is stored as He said 'hi'.
    text.replace(u'"', u'\'');
    return text;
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
    // The path is empty when the chooser was cancelled, and the field keeps its old path.
    if (path.isEmpty())
        return;
    // A path the file cannot hold would come back as another file's name.
    const QStringList refused = fieldbox::unstorableCharacters(path);
    if (!refused.isEmpty()) {
        fieldbox::refuse(txtImage, refused, false);
        return;
    }
    txtImage->setText(path);
    // A file that is no readable picture leaves the thumbnail as it was.
    imgImage->loadFile(path);
}

void TitleDialog::showPreview()
{
    // Uses the path of the picture the thumbnail shows, not the path box's text. These differ
    // after a path whose file did not load.
    dialogs::showImagePreview(m_main, imgImage->sourcePath());
}

bool TitleDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtTitle && event->type() == QEvent::MouseButtonDblClick) {
        txtAlbum->setText(txtTitle->text());
        // Returning false lets the line edit still handle the double click after the copy.
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        if (auto *label = qobject_cast<QLabel *>(watched)) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const int field = label->property(focusFieldProperty).toInt();
            // Only a left-button release inside the label, with a field set, moves the focus.
            // Releasing after dragging off the label does nothing.
            if (mouse->button() == Qt::LeftButton && field >= 0
                && label->rect().contains(mouse->position().toPoint())) {
                if (QWidget *control = fieldControl(field))
                    control->setFocus(Qt::MouseFocusReason);
            }
        }
    }
    // Every event still goes on to the base filter and so reaches its target.
    return QDialog::eventFilter(watched, event);
}
