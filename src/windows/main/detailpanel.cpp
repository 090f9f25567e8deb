#include "main/detailpanel.h"

#include "dialogs/imagebox.h"
#include "dialogs/numerickeyfilter.h"
#include "lending/lendingblock.h"
#include "main/layout.h"
#include "store/coverpath.h"
#include "store/titlefields.h"
#include "ui/fieldbox.h"
#include "ui/twips.h"
#include "ui/updown.h"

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
constexpr int fieldColumns[4] = {1440, 4920, 8400, 11880};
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
    m_panel->setGeometry(twips::toPixels(mainlayout::panelMargin, panelTop,
                                         mainlayout::panelDesignWidth,
                                         mainlayout::panelDesignHeight));

    m_scroll = new QScrollBar(Qt::Horizontal, this);
    m_scroll->setObjectName(QStringLiteral("fsbInfo"));
    m_scroll->setRange(0, 0);
    m_scroll->setSingleStep(mainlayout::scrollStep);
    m_scroll->setPageStep(mainlayout::scrollStep);
    connect(m_scroll, &QScrollBar::valueChanged, this, [this](int position) {
        m_panel->move(twips::toPixels(mainlayout::panelLeft(position)), m_panel->y());
    });

    m_marker = new QLabel(m_panel);
    m_marker->setObjectName(QStringLiteral("lblChange"));
    m_marker->setStyleSheet(QStringLiteral("color: #ff0000; font-weight: bold; font-size: 12pt;"));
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
    using titlefields::Kind;
    for (const titlefields::Field &f : titlefields::all()) {
        const titlefields::GridPlace &cell = f.panel.cell;
        // The lending block builds its own boxes; the picture row comes below.
        if (!cell.onGrid() || f.kind == Kind::Lending)
            continue;
        QLabel *label = fieldbox::caption(m_panel, f.caption);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setGeometry(twips::toPixels(labelColumns[cell.column], rows[cell.row],
                                           twips::captionWidth, twips::boxHeight));
        label->installEventFilter(this);

        QWidget *field = nullptr;
        const int x = fieldColumns[cell.column];
        const int y = rows[cell.row];
        if (f.kind == Kind::ReadOnly) {
            auto *l = new QLabel(m_panel);
            label->setBuddy(l); // shows the caption's access key; the ID takes no focus
            l->setFrameShape(QFrame::StyledPanel);
            l->setTextInteractionFlags(Qt::TextSelectableByMouse);
            l->setGeometry(twips::toPixels(x, y, f.panel.width, twips::boxHeight));
            field = l;
        } else if (f.kind == Kind::Combo) {
            auto *combo = new QComboBox(m_panel);
            fieldbox::prepareCombo(combo);
            combo->setGeometry(
                twips::toPixels(x, y - comboRaise, f.panel.width, twips::comboHeight));
            field = combo;
            label->setBuddy(field);
        } else {
            auto *box = new QLineEdit(m_panel);
            fieldbox::prepareLine(box);
            if (f.kind == Kind::Numeric)
                installNumericKeyFilter(box, f);
            field = box;
            field->setGeometry(twips::toPixels(x, y, f.panel.width, twips::boxHeight));
            label->setBuddy(field);
        }
        field->setObjectName(QLatin1String(f.control));
        m_fields[f.field] = field;
    }

    for (const titlefields::Field &f : titlefields::all()) {
        if (!f.number)
            continue;
        auto *box = static_cast<QLineEdit *>(m_fields[f.field]);
        if (f.number->startText)
            box->setText(QString::fromUtf8(f.number->startText));
        const titlefields::Spinner &spinner = f.number->spinner;
        if (spinner.name) {
            auto *updown = new UpDown(box, spinner.minimum, spinner.maximum, m_panel);
            updown->setObjectName(QLatin1String(spinner.name));
        }
        if (f.number->unit.text) {
            QLabel *unit = fieldbox::caption(m_panel, f.number->unit);
            const titlefields::GridPlace &cell = f.panel.cell;
            unit->setGeometry(twips::toPixels(fieldColumns[cell.column] + f.panel.width + unitGap,
                                              rows[cell.row], unitWidth, twips::boxHeight));
        }
    }

    // The lending boxes, one under the other from the date lent's cell.
    const titlefields::GridPlace &lent = titlefields::field(TitleRecord::Pujceni).panel.cell;
    const int contactWidth = titlefields::field(TitleRecord::Contact).panel.width;
    m_lending = new LendingBlock(
        m_panel, {QPoint(fieldColumns[lent.column], rows[lent.row]), contactWidth, true});
    m_fields[TitleRecord::Pujceni] = m_lending->txtPujceni;
    m_fields[TitleRecord::JakDlouho] = m_lending->txtJakDlouho;
    m_fields[TitleRecord::Client] = m_lending->txtClient;
    m_fields[TitleRecord::Contact] = m_lending->txtContact;

    m_image = new ImageBox(ImageBox::Stretched, m_panel);
    m_image->setObjectName(QStringLiteral("imgImage"));
    m_image->setGeometry(twips::toPixels(240, 1680, 1575, 1575));
    connect(m_image, &ImageBox::clicked, this, &DetailPanel::imageClicked);

    m_desc = new fieldbox::PlainTextBox(m_panel);
    m_desc->setObjectName(QLatin1String(titlefields::field(TitleRecord::Desc).control));
    m_desc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_desc->setGeometry(twips::toPixels(1920, 1680, 8535, 1575));
    m_fields[TitleRecord::Desc] = m_desc;

    // Esc in any box, a double click in the title box.
    for (QWidget *box : m_fields) {
        if (!box)
            continue;
        box->installEventFilter(this);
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
    for (int field = 0; field < TitleRecord::Image; ++field)
        fieldbox::setText(m_fields[field], title ? title->fieldText(field) : QString());
    m_filling = false;
    m_panel->setEnabled(title != nullptr);
    showPicture(title ? title->fieldText(TitleRecord::Image) : QString());
}

void DetailPanel::showPicture(const QString &path)
{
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
    m_panelWidth = strip.panelWidth;
    m_panel->setGeometry(twips::toPixels(mainlayout::panelMargin), twips::toPixels(panelTop),
                         twips::toPixels(m_panelWidth),
                         twips::toPixels(mainlayout::panelDesignHeight));
    m_scroll->setMaximum(strip.scrollMaximum);
    m_scroll->setVisible(strip.narrow);
    return strip.height;
}

void DetailPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_scroll->setGeometry(0, twips::toPixels(mainlayout::stripWide), width(),
                          twips::toPixels(scrollBarHeight));
}

bool DetailPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (auto *label = qobject_cast<QLabel *>(watched); label && label->buddy()) {
            // The read-only ID takes no focus: a click on its caption leaves the focus where
            // it was, so the next keys go where they went before.
            if (!qobject_cast<QLabel *>(label->buddy()))
                label->buddy()->setFocus(Qt::MouseFocusReason);
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched == m_fields[TitleRecord::Title]) {
        // A double click copies the title into the album.
        Q_EMIT titleToAlbum();
        return true;
    }
    if (event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape
        && static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
        Q_EMIT typingAbandoned();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
