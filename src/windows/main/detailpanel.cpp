/*
 * Builds the detail strip's widgets on a fixed twip grid, keeps their texts in step with the shown
 * title, and turns edits and keys into signals. buildFields places each grid field from
 * titlefields, then the numeric units, the lending block, the picture and the description,
 * recording every box in m_fields by field number. connectEdits then hooks those boxes, so it has
 * to run after buildFields. showTitle sets m_filling while it writes texts, so its own writes
 * raise no fieldEdited. stripHeightFor sizes the panel for the window, and the scroll bar slides
 * it sideways.
 */
#include "main/detailpanel.h"

#include "dialogs/imagebox.h"
#include "lending/lendingblock.h"
#include "main/layout.h"
#include "store/coverpath.h"
#include "store/titlefields.h"
#include "ui/fieldbox.h"
#include "ui/fieldwidget.h"
#include "ui/twips.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolButton>

namespace {

// Four columns of captions and fields; four rows, and the lending boxes below them in the last
// column (titlefields.h gives each field its cell).
constexpr int labelColumns[4] = {120, 3600, 7080, 10560};
// Each field starts 1320 twips right of its caption, e.g. column 1: 3600 + 1320 = 4920.
constexpr int fieldColumns[4] = {1440, 4920, 8400, 11880};
// Rows are 360 twips apart, except for a 600-twip step between the fourth and fifth.
constexpr int rows[8] = {120, 480, 840, 1200, 1800, 2160, 2520, 2880};
constexpr int comboRaise = 15; // a combo box is taller than a line box and stands this much higher
constexpr int unitGap = 60;    // between a numeric box and its unit
constexpr int unitWidth = 420;

// The panel (picInfo2) stands this far below the strip's top; the scroll bar under it.
constexpr int panelTop = 30;
constexpr int scrollBarHeight = 255;

} // namespace

DetailPanel::DetailPanel(QWidget *parent)
    : QWidget(parent)
    , m_panelWidth(mainlayout::panelDesignWidth)
{
    setObjectName(QStringLiteral("picInfo"));
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("picInfo2"));
    // Starts at the design width; stripHeightFor later replaces the width for the actual strip.
    m_panel->setGeometry(twips::toPixels(mainlayout::panelMargin, panelTop,
                                         mainlayout::panelDesignWidth,
                                         mainlayout::panelDesignHeight));

    m_scroll = new QScrollBar(Qt::Horizontal, this);
    m_scroll->setObjectName(QStringLiteral("fsbInfo"));
    // No travel until stripHeightFor sets the maximum, so the panel cannot move before the first
    // layout.
    m_scroll->setRange(0, 0);
    m_scroll->setSingleStep(mainlayout::scrollStep);
    m_scroll->setPageStep(mainlayout::scrollStep);
    // Only x follows the bar; mainlayout::panelLeft turns the position into twips.
    connect(m_scroll, &QScrollBar::valueChanged, this, [this](int position) {
        m_panel->move(twips::toPixels(mainlayout::panelLeft(position)), m_panel->y());
    });

    m_marker = new QLabel(m_panel);
    m_marker->setObjectName(QStringLiteral("lblChange"));
    m_marker->setStyleSheet(QStringLiteral("color: #ff0000; font-weight: bold; font-size: 12pt;"));
    m_marker->setGeometry(twips::toPixels(30, 30, 240, 300));

    // connectEdits reads m_fields, which buildFields fills; the other order would connect nothing.
    buildFields();
    connectEdits();

    auto *save = new QToolButton(m_panel);
    save->setObjectName(QStringLiteral("cmdSave"));
    save->setGeometry(twips::toPixels(14040, 120, 375, 375));
    save->hide();
}

void DetailPanel::buildFields()
{
    using fieldwidget::Form;
    for (const titlefields::Field &f : titlefields::all()) {
        const titlefields::GridPlace &cell = f.panel.cell;
        // The lending block builds its own boxes; the picture row comes below.
        if (!cell.onGrid() || f.kind == titlefields::Kind::Lending)
            continue;
        // Fields off the grid or of the lending kind never reach this line and keep no entry here.
        const fieldwidget::Widgets made = fieldwidget::create(f, m_panel, Form::Panel);
        made.caption->setGeometry(twips::toPixels(labelColumns[cell.column], rows[cell.row],
                                                  twips::captionWidth, twips::boxHeight));
        const int x = fieldColumns[cell.column];
        const int y = rows[cell.row];
        // A combo box is raised by comboRaise, e.g. on row 480 its top is at 465.
        if (f.kind == titlefields::Kind::Combo)
            made.control->setGeometry(
                twips::toPixels(x, y - comboRaise, f.panel.width, twips::comboHeight));
        else
            made.control->setGeometry(twips::toPixels(x, y, f.panel.width, twips::boxHeight));
        m_fields[f.field] = made.control;
    }

    // A second pass, because each number field's box must already be in m_fields.
    for (const titlefields::Field &f : titlefields::all()) {
        if (!f.number)
            continue;
        const fieldwidget::NumberParts parts = fieldwidget::addNumberParts(
            f, static_cast<QLineEdit *>(m_fields[f.field]), m_panel, Form::Panel);
        if (parts.unit) {
            const titlefields::GridPlace &cell = f.panel.cell;
            // The unit sits after the box plus unitGap, e.g. column 0 with width 900: 1440 + 900 +
            // 60 = 2400.
            parts.unit->setGeometry(
                twips::toPixels(fieldColumns[cell.column] + f.panel.width + unitGap, rows[cell.row],
                                unitWidth, twips::boxHeight));
        }
    }

    // The lending boxes, one under the other from the date lent's cell.
    const titlefields::GridPlace &lent = titlefields::field(TitleRecord::Pujceni).panel.cell;
    const int contactWidth = titlefields::field(TitleRecord::Contact).panel.width;
    // The block is anchored at the date-lent cell and takes the contact field's width.
    m_lending = new LendingBlock(
        m_panel, {QPoint(fieldColumns[lent.column], rows[lent.row]), contactWidth, Form::Panel});
    // These entries replace any earlier box for the lending fields, so edits and filters reach the
    // block's boxes.
    for (int field : LendingBlock::fields)
        m_fields[field] = m_lending->box(field);

    m_image = new ImageBox(ImageBox::Stretched, m_panel);
    m_image->setObjectName(QStringLiteral("imgImage"));
    m_image->setGeometry(twips::toPixels(240, 1680, 1575, 1575));
    connect(m_image, &ImageBox::clicked, this, &DetailPanel::imageClicked);

    m_desc = static_cast<QPlainTextEdit *>(
        fieldwidget::create(titlefields::field(TitleRecord::Desc), m_panel, Form::Panel).control);
    m_desc->setGeometry(twips::toPixels(1920, 1680, 8535, 1575));
    m_fields[TitleRecord::Desc] = m_desc;

    // Esc in any box, a double click in the title box.
    for (QWidget *box : m_fields) {
        // An entry no pass filled, such as the cover's, stays null.
        if (!box)
            continue;
        box->installEventFilter(this);
        // An editable combo passes its keys to its inner line edit, so that edit needs the filter
        // too.
        if (auto *combo = qobject_cast<QComboBox *>(box); combo && combo->lineEdit())
            combo->lineEdit()->installEventFilter(this);
    }
    // The calendar opens over the fields around it.
    m_lending->mvCalendar->raise();
}

void DetailPanel::connectEdits()
{
    for (int field = 0; field < TitleRecord::FieldCount; ++field) {
        QWidget *w = m_fields[field];
        const auto edited = [this, field, w] {
            // Writes made by showTitle are not edits.
            if (!m_filling)
                Q_EMIT fieldEdited(field, fieldbox::text(w));
        };
        if (auto *line = qobject_cast<QLineEdit *>(w))
            connect(line, &QLineEdit::textChanged, this, edited);
        else if (auto *combo = qobject_cast<QComboBox *>(w))
            connect(combo, &QComboBox::editTextChanged, this, edited);
        else if (w == m_desc)
            connect(m_desc, &QPlainTextEdit::textChanged, this, edited);
    }
}

void DetailPanel::showTitle(const TitleRecord *title)
{
    // With no title the boxes are empty and take no typing: there is nothing to store it in.
    m_filling = true;
    // The loop stops before Image: the cover is shown as a picture by showPicture, not as text.
    for (int field = 0; field < TitleRecord::Image; ++field)
        fieldbox::setText(m_fields[field], title ? title->fieldText(field) : QString());
    m_filling = false;
    // The disabled panel refuses typing, so no edit arrives while there is no title.
    m_panel->setEnabled(title != nullptr);
    showPicture(title ? title->fieldText(TitleRecord::Image) : QString());
}

void DetailPanel::showPicture(const QString &path)
{
    // Cleared first, so an empty or failing path never leaves the previous cover on screen.
    m_image->clear();
    m_imagePath = coverpath::resolve(path, m_databaseFolder, m_categoryKey);
    if (!m_imagePath.isEmpty())
        m_image->loadFile(m_imagePath); // a missing or broken file leaves the square empty
}

void DetailPanel::setChanged(bool changed)
{
    m_marker->setText(changed ? QStringLiteral("*") : QString());
}

int DetailPanel::stripHeightFor(int widthTwips)
{
    const mainlayout::Strip strip = mainlayout::strip(widthTwips, m_panelWidth);
    // The width is kept for the next call, which strip() gets back as its starting width.
    m_panelWidth = strip.panelWidth;
    m_panel->setGeometry(twips::toPixels(mainlayout::panelMargin), twips::toPixels(panelTop),
                         twips::toPixels(m_panelWidth),
                         twips::toPixels(mainlayout::panelDesignHeight));
    m_scroll->setMaximum(strip.scrollMaximum);
    // The bar appears only when the strip is narrower than the panel.
    m_scroll->setVisible(strip.narrow);
    return strip.height;
}

void DetailPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The bar lies stripWide twips down, across the whole strip.
    m_scroll->setGeometry(0, twips::toPixels(mainlayout::stripWide), width(),
                          twips::toPixels(scrollBarHeight));
}

bool DetailPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Only the title box reacts; the event is consumed, so the box does not select a word.
    if (event->type() == QEvent::MouseButtonDblClick && watched == m_fields[TitleRecord::Title]) {
        // A double click copies the title into the album.
        Q_EMIT titleToAlbum();
        return true;
    }
    // Esc with a modifier is left to the box.
    if (event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape
        && static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
        Q_EMIT typingAbandoned();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
