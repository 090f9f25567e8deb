/*
 * Builds the title detail strip: a grid of captioned boxes laid out from the places table, the
 * lending block, a picture square and a description box. All of them sit on an inner panel that a
 * horizontal scroll bar slides when the strip is narrow. showTitle fills the boxes with m_filling
 * set, so only the user's typing emits fieldEdited, carrying the record field number and the text.
 * The host reads and sets the change marker, and calls stripHeightFor on each layout pass to size
 * the panel and learn the strip's height.
 */
#include "main/detailpanel.h"

#include "dialogs/imagebox.h"
#include "dialogs/numerickeyfilter.h"
#include "lang/translateform.h"
#include "lending/lendingblock.h"
#include "main/layout.h"
#include "store/titlerecord.h"
#include "ui/fieldbox.h"
#include "ui/twips.h"
#include "ui/updown.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolButton>

namespace {

// Left edges in twips of the four caption columns; each box column starts 1320 twips to the right
// of its caption column.
constexpr int labelColumns[4] = {120, 3600, 7080, 10560};
constexpr int fieldColumns[4] = {1440, 4920, 8400, 11880};
// Top edges in twips of the four rows, 360 twips apart.
constexpr int rows[4] = {120, 480, 840, 1200};
constexpr int labelWidth = 1215;
constexpr int fieldWidth = 2055;

enum class Kind { Label, Text, Combo };

// Where and how one record field is shown.
struct FieldPlace
{
    int field;
    // Index into labelColumns and fieldColumns.
    int column;
    // Index into rows.
    int row;
    Kind kind;
    const char *name;
    // Becomes the caption's lblLab(n) name and its translation index.
    int labelIndex;
    const char *labelText;
    int stringNumber;
    // Box width in twips. Time and BitRate use 1575, the width from which their unit captions are
    // placed.
    int width;
};

const FieldPlace places[] = {
    {TitleRecord::Id, 0, 0, Kind::Label, "lblID", 2, "&ID:", 49, fieldWidth},
    {TitleRecord::Title, 0, 1, Kind::Text, "txtTitle", 3, "Tit&ul:", 50, fieldWidth},
    {TitleRecord::Album, 0, 2, Kind::Text, "txtAlbum", 4, "&Album:", 51, fieldWidth},
    {TitleRecord::Medium, 0, 3, Kind::Combo, "cboMedium", 17, "Nosič:", 52, fieldWidth},
    {TitleRecord::Genre, 1, 0, Kind::Combo, "cboGenre", 6, "Žá&nr:", 53, fieldWidth},
    {TitleRecord::Year, 1, 1, Kind::Text, "txtYear", 7, "&Rok:", 54, 1800},
    {TitleRecord::Language, 1, 2, Kind::Combo, "cboLanguage", 8, "&Jazyk:", 55, fieldWidth},
    {TitleRecord::SubTitle, 1, 3, Kind::Combo, "cboSubTitle", 9, "Titulk&y:", 56, fieldWidth},
    {TitleRecord::Count, 2, 0, Kind::Text, "txtCount", 5, "Počet &medií:", 57, 1800},
    {TitleRecord::Time, 2, 1, Kind::Text, "txtTime", 10, "Dé&lka (čas):", 58, 1575},
    {TitleRecord::Format, 2, 2, Kind::Combo, "cboFormat", 11, "&Formát:", 59, fieldWidth},
    {TitleRecord::BitRate, 2, 3, Kind::Text, "txtBitRate", 12, "Přen&os. rychlost:", 60, 1575},
    {TitleRecord::Size, 3, 0, Kind::Combo, "cboSize", 13, "V&elikost:", 61, fieldWidth},
    {TitleRecord::HeWi, 3, 1, Kind::Text, "txtHeWi", 14, "Šíř&ka x Výška:", 62, fieldWidth},
    {TitleRecord::Sound, 3, 2, Kind::Combo, "cboSound", 15, "&Zvuk:", 63, fieldWidth},
    {TitleRecord::Picture, 3, 3, Kind::Combo, "cboImage", 16, "Obra&z:", 64, fieldWidth},
};

// A string number of 0 or less, as passed for the unit captions, sets none.
QLabel *caption(QWidget *parent, int index, const QString &text, int stringNumber)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("lblLab(%1)").arg(index));
    label->setProperty(translation::indexProperty, index);
    if (stringNumber > 0)
        translation::setStringNumber(label, stringNumber);
    return label;
}

} // namespace

DetailPanel::DetailPanel(QWidget *parent)
    : QWidget(parent)
    , m_panelWidth(mainlayout::panelDesignWidth)
{
    setObjectName(QStringLiteral("picInfo"));
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("picInfo2"));
    // The inner panel starts 30 twips down at its design size; stripHeightFor later resets its
    // width.
    m_panel->setGeometry(twips::toPixels(mainlayout::panelMargin, 30, mainlayout::panelDesignWidth,
                                         mainlayout::panelDesignHeight));

    m_scroll = new QScrollBar(Qt::Horizontal, this);
    m_scroll->setObjectName(QStringLiteral("fsbInfo"));
    // The range stays 0 to 0 until stripHeightFor sets a maximum.
    m_scroll->setRange(0, 0);
    m_scroll->setSingleStep(mainlayout::scrollStep);
    m_scroll->setPageStep(mainlayout::scrollStep);
    connect(m_scroll, &QScrollBar::valueChanged, this, [this](int position) {
        // Only x moves: mainlayout::panelLeft turns the scroll position into the panel's left
        // edge.
        m_panel->move(twips::toPixels(mainlayout::panelLeft(position)), m_panel->y());
    });

    m_marker = new QLabel(m_panel);
    m_marker->setObjectName(QStringLiteral("lblChange"));
    m_marker->setStyleSheet(QStringLiteral("color: #ff0000; font-weight: bold; font-size: 12pt;"));
    // The marker's text is itself the change state that isChanged reads.
    m_marker->setGeometry(twips::toPixels(30, 30, 240, 300));

    buildFields();
    connectEdits();

    auto *save = new QToolButton(m_panel);
    save->setObjectName(QStringLiteral("cmdSave"));
    save->setGeometry(twips::toPixels(14040, 120, 375, 375));
    save->hide();
}

void DetailPanel::buildFields()
{
    for (const FieldPlace &p : places) {
        QLabel *label = caption(m_panel, p.labelIndex, QString::fromUtf8(p.labelText), p.stringNumber);
        // Each caption is watched so a click can move focus to its box in eventFilter.
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setGeometry(twips::toPixels(labelColumns[p.column], rows[p.row], labelWidth, 285));
        label->installEventFilter(this);

        QWidget *field = nullptr;
        const int x = fieldColumns[p.column];
        const int y = rows[p.row];
        switch (p.kind) {
        case Kind::Label: {
            auto *l = new QLabel(m_panel);
            label->setBuddy(l); // shows the caption's access key; the ID takes no focus
            l->setFrameShape(QFrame::StyledPanel);
            l->setTextInteractionFlags(Qt::TextSelectableByMouse);
            l->setGeometry(twips::toPixels(x, y, p.width, 285));
            field = l;
            break;
        }
        case Kind::Text: {
            auto *box = new QLineEdit(m_panel);
            fieldbox::prepareLine(box);
            field = box;
            field->setGeometry(twips::toPixels(x, y, p.width, 285));
            label->setBuddy(field);
            break;
        }
        case Kind::Combo: {
            auto *combo = new QComboBox(m_panel);
            fieldbox::prepareCombo(combo);
            // Combos stand 15 twips higher and 30 twips taller than the 285-twip line boxes, so
            // both are centred on the same row.
            combo->setGeometry(twips::toPixels(x, y - 15, p.width, 315));
            field = combo;
            label->setBuddy(field);
            break;
        }
        }
        field->setObjectName(QLatin1String(p.name));
        // m_fields is indexed by record field number, the key that setFieldText, connectEdits and
        // fieldEdited share.
        m_fields[p.field] = field;
    }

    // The four numeric boxes get the numeric key filter; isNumericField lists the same four
    // fields.
    for (int field : {TitleRecord::Year, TitleRecord::Count, TitleRecord::Time, TitleRecord::BitRate})
        installNumericKeyFilter(static_cast<QLineEdit *>(m_fields[field]));
    auto *count = static_cast<QLineEdit *>(m_fields[TitleRecord::Count]);
    // Count starts at 1, inside its 1 to 100 spin range, before the UpDown is attached.
    count->setText(QStringLiteral("1"));
    auto *countSpin = new UpDown(count, 1, 100, m_panel);
    countSpin->setObjectName(QStringLiteral("UpDown1"));
    auto *yearSpin = new UpDown(static_cast<QLineEdit *>(m_fields[TitleRecord::Year]), 1900, 2222, m_panel);
    yearSpin->setObjectName(QStringLiteral("UpDown2"));

    QLabel *minutes = caption(m_panel, 18, QStringLiteral("min."), 0);
    // Unit captions sit 60 twips past the end of the 1575-wide Time box (row 1) and BitRate box
    // (row 3).
    minutes->setGeometry(twips::toPixels(fieldColumns[2] + 1575 + 60, rows[1], 420, 285));
    QLabel *kbps = caption(m_panel, 19, QStringLiteral("Kbps"), 0);
    kbps->setGeometry(twips::toPixels(fieldColumns[2] + 1575 + 60, rows[3], 420, 285));

    m_lending = new LendingBlock(m_panel, {QPoint(11880, 1800), 2055, true});
    // The lending boxes join m_fields so they are filled and watched like the grid boxes.
    m_fields[TitleRecord::Pujceni] = m_lending->txtPujceni;
    m_fields[TitleRecord::JakDlouho] = m_lending->txtJakDlouho;
    m_fields[TitleRecord::Client] = m_lending->txtClient;
    m_fields[TitleRecord::Contact] = m_lending->txtContact;

    m_image = new ImageBox(ImageBox::Stretched, m_panel);
    m_image->setObjectName(QStringLiteral("imgImage"));
    m_image->setGeometry(twips::toPixels(240, 1680, 1575, 1575));
    connect(m_image, &ImageBox::clicked, this, &DetailPanel::imageClicked);

    m_desc = new fieldbox::PlainTextBox(m_panel);
    m_desc->setObjectName(QStringLiteral("txtDesc"));
    m_desc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_desc->setGeometry(twips::toPixels(1920, 1680, 8535, 1575));
    // The description has its own field number; setFieldText and connectEdits recognise it by
    // comparing with m_desc.
    m_fields[TitleRecord::Desc] = m_desc;

    // Watched for the double-click copy in eventFilter.
    static_cast<QLineEdit *>(m_fields[TitleRecord::Title])->installEventFilter(this);
    // The calendar opens over the fields around it.
    m_lending->mvCalendar->raise();
}

void DetailPanel::connectEdits()
{
    // One handler per field; a widget that is not a line box, a combo or m_desc gets no
    // connection.
    for (int field = 0; field < TitleRecord::FieldCount; ++field) {
        QWidget *w = m_fields[field];
        const auto edited = [this, field](const QString &text) {
            // Skips changes made by showTitle, so loading a title does not count as an edit.
            if (!m_filling)
                Q_EMIT fieldEdited(field, text);
        };
        if (auto *line = qobject_cast<QLineEdit *>(w)) {
            connect(line, &QLineEdit::textChanged, this, edited);
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            connect(combo, &QComboBox::editTextChanged, this, edited);
        } else if (w == m_desc) {
            connect(m_desc, &QPlainTextEdit::textChanged, this, [this, edited] {
                // The record keeps CR LF between the lines of a description.
                QString text = m_desc->toPlainText();
                // Example: typing "a", Enter, "b" reads back as "a\nb" and is sent as "a\r\nb".
                text.replace(u'\n', QLatin1String("\r\n"));
                edited(text);
            });
        }
    }
}

// The same four fields that got the numeric key filter; frmMain leaves double quotes alone in
// these.
bool DetailPanel::isNumericField(int field)
{
    return field == TitleRecord::Year || field == TitleRecord::Count || field == TitleRecord::Time
           || field == TitleRecord::BitRate;
}

void DetailPanel::setFieldText(int field, const QString &text)
{
    // Dispatch by widget type; the ID is a QLabel, so it is only shown and never edited.
    QWidget *w = m_fields[field];
    if (auto *line = qobject_cast<QLineEdit *>(w)) {
        line->setText(text);
    } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
        combo->setEditText(text);
    } else if (auto *label = qobject_cast<QLabel *>(w)) {
        label->setText(text);
    } else if (w == m_desc) {
        QString plain = text;
        // Reverses the conversion in connectEdits, so a stored "a\r\nb" shows as two lines and
        // goes back unchanged once edited.
        plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        m_desc->setPlainText(plain);
    }
}

void DetailPanel::showTitle(const TitleRecord *title)
{
    // With no title the boxes are empty and take no typing: there is nothing to store it in.
    m_filling = true;
    // Fields below TitleRecord::Image go to the boxes; the image path goes to showPicture instead.
    for (int field = 0; field < TitleRecord::Image; ++field)
        setFieldText(field, title ? title->fieldText(field) : QString());
    // Cleared once the boxes are filled, so later typing emits fieldEdited again.
    m_filling = false;
    m_panel->setEnabled(title != nullptr);
    showPicture(title ? title->fieldText(TitleRecord::Image) : QString());
}

void DetailPanel::showPicture(const QString &path)
{
    // Cleared first so that a failed load leaves the square empty instead of showing the previous
    // picture.
    m_image->clear();
    m_imagePath = path;
    if (!path.isEmpty())
        m_image->loadFile(path); // a missing or broken file leaves the square empty
}

bool DetailPanel::isChanged() const
{
    // The marker's text is the only change flag: "*" means changed.
    return m_marker->text() == QLatin1String("*");
}

void DetailPanel::setChanged(bool changed)
{
    m_marker->setText(changed ? QStringLiteral("*") : QString());
}

int DetailPanel::stripHeightFor(int widthTwips)
{
    // The previous panel width goes in, and the new one is kept for the next call.
    const mainlayout::Strip strip = mainlayout::strip(widthTwips, m_panelWidth);
    m_panelWidth = strip.panelWidth;
    m_panel->setGeometry(twips::toPixels(mainlayout::panelMargin), twips::toPixels(30),
                         twips::toPixels(m_panelWidth), twips::toPixels(mainlayout::panelDesignHeight));
    m_scroll->setMaximum(strip.scrollMaximum);
    // The bar is shown only when mainlayout reports the strip as narrow.
    m_scroll->setVisible(strip.narrow);
    return strip.height;
}

void DetailPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The bar sits stripWide twips down the strip, 255 twips tall and full width.
    m_scroll->setGeometry(0, twips::toPixels(mainlayout::stripWide), width(),
                          twips::toPixels(255));
}

bool DetailPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // A click on a watched caption focuses its box.
        if (auto *label = qobject_cast<QLabel *>(watched); label && label->buddy()) {
            // The read-only ID takes no focus: a click on its caption leaves the focus where
            // it was, so the next keys go where they went before.
            if (!qobject_cast<QLabel *>(label->buddy()))
                label->buddy()->setFocus(Qt::MouseFocusReason);
            // The press is swallowed in both cases.
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched == m_fields[TitleRecord::Title]) {
        // A double click copies the title into the album.
        static_cast<QLineEdit *>(m_fields[TitleRecord::Album])
            ->setText(static_cast<QLineEdit *>(m_fields[TitleRecord::Title])->text());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
