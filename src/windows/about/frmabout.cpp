/*
 * Builds and runs the About dialog: a banner, three label pages stacked in one grid cell with only
 * the one showPage picks visible, and a bar of picture buttons whose clicks and keys the event
 * filter turns into page switches or closing. The constructor needs its steps in order. The main
 * layout comes before the banner and bar that append to it, and the page area before the pages
 * parented to it. The values are filled in before the language file retranslates the form, and the
 * info button is sized after that. Every value label gets its text and tooltip together through
 * setValue.
 */
#include "about/frmabout.h"

#include "about/desktop.h"
#include "about/systemfacts.h"
#include "buildinfo.h"
#include "lang/texts.h"
#include "ui/messages.h"
#include "ui/translateform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSysInfo>
#include <QUrl>
#include <QVBoxLayout>

#include <iterator>
#include <utility>

// Resources of a static library must be pulled in by name, outside any namespace; once is enough.
static void initAboutImages()
{
    // The lambda runs once per process, at the first opening; every later dialog finds the
    // resources already registered.
    static const bool registered = [] {
        Q_INIT_RESOURCE(aboutimages);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace {

// The dialog's width and the fixed heights of its bands, in pixels; the constructor adds the
// heights up to get the dialog's fixed size.
constexpr int boxWidth = 480;
constexpr int bannerHeight = 64;
constexpr int pageHeight = 236;
constexpr int barHeight = 56;
// Size of each page button's picture; the button's text label is laid over it at exactly this
// size.
const QSize buttonSize(84, 28);

// Builds the names under which the widgets are registered through translation::named, e.g.
// indexed("lblButton", 2) gives "lblButton(2)".
QString indexed(const char *name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// The page buttons, left to right: label, string number and the key that acts like a click.
struct PageButton
{
    const char *text;
    int stringNumber;
    Qt::Key key;
};
const PageButton pageButtons[] = {
    {"&Program", 150, Qt::Key_unknown}, // any key that is not below
    {"&Autor", 151, Qt::Key_A},
    {"&Systém", 152, Qt::Key_S},
    {"&Zavřít", 154, Qt::Key_Z},
};
// Index in pageButtons of the button that closes the box; indexes 0 to 2 are used directly as Page
// values.
constexpr int closeButton = 3;

// The rows of the three pages, in the order of their captions.
enum ProgramRow { VersionRow, CompanyRow, ExeNameRow, PathRow, DescriptionRow };
// WebRow is 9 because the author page has ten captions and only the first and the last get values;
// rows 1 to 8 stay empty.
enum AuthorRow { NameRow, WebRow = 9 };
enum SystemRow {
    SystemNameRow,
    SystemVersionRow,
    UserRow,
    ComputerRow,
    ScreenRow,
    TotalPhysicalRow,
    FreePhysicalRow,
    TotalVirtualRow,
    FreeVirtualRow,
    // Row 9 is not filled by fillSystemPage; only showHeldCategories writes it.
    HeldCategoriesRow
};

// The picture of a page button: normal, or pressed.
enum ButtonImage { ButtonUp, ButtonDown };

// Keys whose release must not switch pages: without this, letting go of Alt after Alt+A would fall
// through keyReleased to the program page.
bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

// The value labels can be cut off, so the tooltip shows the whole text on hover, without the
// leading blank the fill methods add: " 1.2.3" gets the tooltip "1.2.3".
void setValue(QLabel *label, const QString &value)
{
    label->setText(value);
    label->setToolTip(value.trimmed());
}

} // namespace

// With CustomizeWindowHint only the listed hints apply, so the title bar has a title and a close
// button and nothing else.
frmAbout::frmAbout(const AppPaths &paths, QWidget *parent)
    : QDialog(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_paths(paths)
{
    initAboutImages();
    setObjectName(QStringLiteral("frmAbout"));
    translation::setStringNumber(this, 180);
    setWindowTitle(QStringLiteral(" O programu..."));
    // The order must match ButtonImage: index 0 is ButtonUp, index 1 is ButtonDown.
    m_buttonImages = {QPixmap(QStringLiteral(":/about/button.png")),
                      QPixmap(QStringLiteral(":/about/button_pressed.png"))};

    // This layout must exist before buildBanner and buildButtonBar, which cast layout() to
    // QVBoxLayout and append to it; the appends give the order banner, pages, line, bar.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    buildBanner();

    // The page area has to exist before buildPage, which parents each page to it.
    picPages = translation::named(new QWidget(this), QStringLiteral("picPages"));
    picPages->setFixedHeight(pageHeight);
    auto *pagesLayout = new QGridLayout(picPages);
    pagesLayout->setContentsMargins(0, 0, 0, 0);
    // Each pair is a string number and a built-in text; the value labels are appended in caption
    // order, so the row enums index them.
    m_pages << buildPage(QStringLiteral("picProgram"),
                         {{125, " Verze:"},
                          {126, " Společnost:"},
                          {127, " Název EXE:"},
                          {128, " Cesta:"},
                          {129, " Popis:"}},
                         "lblPrgCap", "lblPrgValue", &m_programValues);
    m_pages << buildPage(QStringLiteral("picAuthor"),
                         {{130, " Jméno:"},
                          {131, " Příjmení:"},
                          {132, " Ulice:"},
                          {133, " Město:"},
                          {134, " PSČ:"},
                          {135, " Země:"},
                          {136, " Tel.:"},
                          {137, " Mobil:"},
                          {138, " E-mail:"},
                          {139, " WWW:"}},
                         "lblAutCap", "lblAutValue", &m_authorValues);
    // The last pair has no built-in text, so buildPage takes that caption from texts by its
    // number.
    m_pages << buildPage(QStringLiteral("picSystem"),
                         {{140, " Operační systém:"},
                          {141, " Verze systému:"},
                          {142, " Název uživatele:"},
                          {143, " Název počítače:"},
                          {144, " Monitor:"},
                          {145, "Celá fyzická paměť:"},
                          {146, "Volná fyzická paměť:"},
                          {147, "Celá virtuální paměť:"},
                          {148, "Volná virtuální paměť:"},
                          {texts::HeldCategoriesCaption, nullptr}},
                         "lblSysCap", "lblSysValue", &m_systemValues);
    // All three pages sit in cell (0,0) and overlap; only their visibility, set by showPage,
    // decides which is seen.
    for (QWidget *page : std::as_const(m_pages))
        pagesLayout->addWidget(page, 0, 0);

    cmdSysInfo = translation::named(
        new QPushButton(QStringLiteral("Více systémových informací"), m_pages.at(SystemPage)),
        QStringLiteral("cmdSysInfo"), 149);
    // The cast holds because buildPage gave every page a QGridLayout; the button goes in at
    // rowCount(), below the existing rows, across both columns.
    auto *systemGrid = static_cast<QGridLayout *>(m_pages.at(SystemPage)->layout());
    systemGrid->addWidget(cmdSysInfo, systemGrid->rowCount(), 0, 1, 2, Qt::AlignRight);
    // Enter must not start another program behind the user's back.
    cmdSysInfo->setAutoDefault(false);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::showSystemInformation);
    layout->addWidget(picPages);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);

    buildButtonBar();
    // E.g. 64 + 236 + 56 = 356 pixels plus a separator's hinted height; the fixed size keeps the
    // long values from widening the box.
    setFixedSize(boxWidth, bannerHeight + pageHeight + barHeight + line->sizeHint().height());

    // Opening: the program page first, then the facts, then the language.
    showPage(ProgramPage);
    fillProgramPage();
    fillAuthorPage();
    fillSystemPage();
    // The language file is applied only when it exists, and after the values are in place; without
    // it the built-in texts stay.
    if (QFileInfo::exists(m_paths.langPath()))
        translateForm(this, m_paths.langPath());
    // A little air around the button's text, whichever language it is in.
    constexpr int buttonAir = 16; // pixels
    // Measured after translation, so the width fits the text actually shown: a hinted width of 180
    // gives a minimum of 196.
    cmdSysInfo->setMinimumWidth(cmdSysInfo->sizeHint().width() + buttonAir);
    // With the focus on the bar, key releases reach the event filter from the start.
    picButtons->setFocus();
}

frmAbout::~frmAbout() = default;

void frmAbout::buildBanner()
{
    auto *banner = translation::named(new QWidget(this), QStringLiteral("picBanner"));
    banner->setFixedHeight(bannerHeight);
    // Without auto-fill the palette's Window colour would not be painted behind the banner.
    banner->setAutoFillBackground(true);
    QPalette palette = banner->palette();
    palette.setColor(QPalette::Window, QColor(0xf7, 0xf9, 0xf7));
    banner->setPalette(palette);

    auto *icon = translation::named(new QLabel(banner), QStringLiteral("imgIcon"));
    icon->setPixmap(QPixmap(QStringLiteral(":/about/mediorka.png")));
    // The banner has no layout, so the icon and both labels are placed by absolute geometry.
    icon->setGeometry(14, 8, 48, 48);

    // The product name in green over a light grey shadow.
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(32);
    font.setBold(true);
    font.setItalic(true);
    const QString product = QStringLiteral("Mediorka");
    auto *shadow = translation::named(new QLabel(product, banner), QStringLiteral("lblShadow"));
    auto *title = translation::named(new QLabel(product, banner), QStringLiteral("lblProduct"));
    for (QLabel *label : {shadow, title}) {
        label->setFont(font);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    shadow->setStyleSheet(QStringLiteral("color: #c4c4c4;"));
    title->setStyleSheet(QStringLiteral("color: #2e7d32;"));
    // The shadow is offset 3 pixels right and down from the title. It is created first, so the
    // title, a later sibling, is drawn over it.
    shadow->setGeometry(77, 9, boxWidth - 90, 50);
    title->setGeometry(74, 6, boxWidth - 90, 50);

    // This relies on the constructor having set a QVBoxLayout on the dialog before calling this
    // method.
    static_cast<QVBoxLayout *>(layout())->addWidget(banner);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    static_cast<QVBoxLayout *>(layout())->addWidget(line);
}

// Makes one page as a two-column grid with captions on the left and empty value labels on the
// right. Each value label is appended to values, whose indexes then equal the caption rows.
QWidget *frmAbout::buildPage(const QString &name, const QList<QPair<int, const char *>> &captions,
                             const char *captionName, const char *valueName,
                             QList<QLabel *> *values)
{
    auto *page = translation::named(new QWidget(picPages), name);
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(18, 12, 18, 10);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(3);
    for (int i = 0; i < captions.size(); ++i) {
        // A row added since the original pages has an added text's number and built-in text.
        const QString text = captions.at(i).second
                                 ? QString::fromUtf8(captions.at(i).second)
                                 : texts::text(texts::Number(captions.at(i).first));
        // The caption gets its string number, so the translation can replace its text; the index
        // property tells it apart from the other captions with the same base name.
        auto *caption = translation::named(new QLabel(text, page), indexed(captionName, i),
                                           captions.at(i).first);
        caption->setProperty(translation::indexProperty, i);
        auto *value = translation::named(new QLabel(page), indexed(valueName, i));
        // The Ignored horizontal policy lets a long value be clipped instead of widening the grid
        // past the fixed dialog width.
        value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(caption, i, 0);
        grid->addWidget(value, i, 1);
        values->append(value);
    }
    grid->setColumnStretch(1, 1);
    // A stretching empty row after the last caption keeps the rows packed at the top; five
    // captions put it in row 5.
    grid->setRowStretch(int(captions.size()), 1);
    return page;
}

void frmAbout::buildButtonBar()
{
    picButtons = translation::named(new QWidget(this), QStringLiteral("picButtons"));
    picButtons->setFixedHeight(barHeight);
    // StrongFocus lets the bar take the focus, which the mnemonics and the key handling in
    // eventFilter need.
    picButtons->setFocusPolicy(Qt::StrongFocus);
    picButtons->installEventFilter(this);
    auto *bar = new QHBoxLayout(picButtons);
    bar->setContentsMargins(12, 6, 12, 6);
    bar->setSpacing(6);

    imgLogo = translation::named(new QLabel(picButtons), QStringLiteral("imgLogo"));
    imgLogo->setPixmap(QPixmap(QStringLiteral(":/about/logo.png")));
    imgLogo->setFixedSize(40, 40);
    // The hand cursor only signals a link; the opening itself happens on mouse release in
    // eventFilter.
    imgLogo->setCursor(Qt::PointingHandCursor);
    imgLogo->setToolTip(QString::fromUtf8(MEDIORKA_HOMEPAGE));
    imgLogo->installEventFilter(this);
    bar->addWidget(imgLogo);
    bar->addStretch(1);

    for (int i = 0; i < int(std::size(pageButtons)); ++i) {
        auto *image = translation::named(new QLabel(picButtons), indexed("imgButton", i));
        image->setPixmap(m_buttonImages.at(ButtonUp));
        image->setFixedSize(buttonSize);
        image->installEventFilter(this);
        // The text is a child of the picture, so it stays on it, and it carries the string number
        // through which the language file relabels it.
        auto *text = translation::named(new QLabel(QString::fromUtf8(pageButtons[i].text), image),
                                        indexed("lblButton", i), pageButtons[i].stringNumber);
        text->setProperty(translation::indexProperty, i);
        text->setGeometry(0, 0, buttonSize.width(), buttonSize.height());
        text->setAlignment(Qt::AlignCenter);
        // Mouse events pass through the text to the picture label, whose filtered events drive the
        // press and release images.
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The underlined letter takes the focus to the bar, where the key itself acts.
        text->setBuddy(picButtons);
        bar->addWidget(image);
        // The index in m_buttons equals the index in pageButtons; eventFilter and buttonClicked
        // rely on that.
        m_buttons << image;
    }
    static_cast<QVBoxLayout *>(layout())->addWidget(picButtons);
}

void frmAbout::fillProgramPage()
{
    const QString blank = QStringLiteral(" ");
    // With major 1, minor 2 and patch 3 this row reads " 1.2.3".
    setValue(m_programValues.at(VersionRow), blank
                                                 + QStringLiteral("%1.%2.%3")
                                                       .arg(MEDIORKA_VERSION_MAJOR)
                                                       .arg(MEDIORKA_VERSION_MINOR)
                                                       .arg(MEDIORKA_VERSION_PATCH));
    setValue(m_programValues.at(CompanyRow), blank + QString::fromUtf8(MEDIORKA_COMPANY));
    setValue(m_programValues.at(ExeNameRow), blank + m_paths.programName);
    setValue(m_programValues.at(PathRow), blank + QDir::toNativeSeparators(m_paths.programDir));
    setValue(m_programValues.at(DescriptionRow), blank + QString::fromUtf8(MEDIORKA_DESCRIPTION));
}

void frmAbout::fillAuthorPage()
{
    // The project itself is the maker; it has a name and a web address, nothing more to give.
    setValue(m_authorValues.at(NameRow), QStringLiteral(" ") + QString::fromUtf8(MEDIORKA_COMPANY));
    // Only rows 0 and 9 of the author page are filled.
    setValue(m_authorValues.at(WebRow), QStringLiteral(" ") + QString::fromUtf8(MEDIORKA_HOMEPAGE));
}

void frmAbout::fillSystemPage()
{
    setValue(m_systemValues.at(SystemNameRow),
             about::systemNameText(QSysInfo::kernelType(), QSysInfo::kernelVersion(),
                                   QSysInfo::prettyProductName()));
    setValue(m_systemValues.at(SystemVersionRow),
             about::systemVersionText(QSysInfo::kernelVersion()));
    const QString user = about::userName();
    // An empty user name leaves the row empty instead of showing a lone blank; the host name below
    // works the same way.
    setValue(m_systemValues.at(UserRow), user.isEmpty() ? QString() : QStringLiteral(" ") + user);
    const QString host = QSysInfo::machineHostName();
    setValue(m_systemValues.at(ComputerRow),
             host.isEmpty() ? QString() : QStringLiteral(" ") + host);

    // Without a primary screen the screen row stays empty.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // Converts to device pixels: 1920x1080 at a ratio of 1.25 gives 2400x1350.
        const QSize size = screen->size() * screen->devicePixelRatio();
        setValue(m_systemValues.at(ScreenRow), about::screenText(size.width(), size.height()));
    }

    const about::MemoryFacts memory = about::readMemoryFacts();
    // The current locale's group separator is passed to memoryText for all four amounts.
    const QString separator = QLocale().groupSeparator();
    setValue(m_systemValues.at(TotalPhysicalRow),
             about::memoryText(memory.totalPhysical, separator));
    setValue(m_systemValues.at(FreePhysicalRow), about::memoryText(memory.freePhysical, separator));
    setValue(m_systemValues.at(TotalVirtualRow), about::memoryText(memory.totalVirtual, separator));
    setValue(m_systemValues.at(FreeVirtualRow), about::memoryText(memory.freeVirtual, separator));
}

// Called after construction; it fills the row the constructor leaves empty.
void frmAbout::showHeldCategories(qint64 bytes)
{
    setValue(m_systemValues.at(HeldCategoriesRow),
             about::memoryText(bytes, QLocale().groupSeparator()));
}

void frmAbout::showPage(Page page)
{
    // Each page is shown only when its index equals page, so exactly that one stays visible.
    for (int i = 0; i < m_pages.size(); ++i)
        m_pages.at(i)->setVisible(i == page);
}

void frmAbout::showSystemInformation()
{
    const QString tool = about::findSystemInfoTool();
    // Both failures end in the same message: no tool found on PATH, or one found that would not
    // start.
    if (tool.isEmpty() || !about::startProgram(tool))
        ui::message(this,
                    QStringLiteral("Information on system are not in this sometime available."),
                    ui::Icon::None);
}

void frmAbout::buttonClicked(int index)
{
    if (index == closeButton) {
        reject();
        return;
    }
    // Indexes 0 to 2 are cast straight to Page.
    showPage(Page(index));
}

void frmAbout::keyReleased(int key)
{
    // The loop starts at 1 because entry 0 has no key of its own. S gives index 2 and the system
    // page, Z gives 3 and closes, and any unmatched key, such as X, shows the program page.
    for (int i = 1; i < int(std::size(pageButtons)); ++i) {
        if (key == pageButtons[i].key) {
            buttonClicked(i);
            return;
        }
    }
    buttonClicked(ProgramPage);
}

bool frmAbout::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == picButtons && event->type() == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        // A modifier let go after Alt+letter, or a held key repeating, is no choice of a page.
        if (!key->isAutoRepeat() && !isModifierKey(key->key()))
            keyReleased(key->key());
        // Returning false lets the bar handle the release as well.
        return false;
    }
    if (watched == imgLogo && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // As with a button, the homepage opens only if the left button is let go while still over
        // the logo.
        if (mouse->button() == Qt::LeftButton
            && imgLogo->rect().contains(mouse->position().toPoint()))
            about::openWithDesktop(QUrl(QString::fromUtf8(MEDIORKA_HOMEPAGE)));
        return false;
    }
    // qobject_cast yields null for anything that is not a QLabel, and indexOf then gives -1, so
    // other objects go to the base filter.
    const int index = m_buttons.indexOf(qobject_cast<QLabel *>(watched));
    if (index < 0)
        return QDialog::eventFilter(watched, event);
    QLabel *image = m_buttons.at(index);
    if (event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        image->setPixmap(m_buttonImages.at(ButtonDown));
        // Consuming the press keeps the label from handling it; the pressed picture stays until
        // the release.
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        image->setPixmap(m_buttonImages.at(ButtonUp));
        // Let go outside the button: no click, as with any button.
        if (image->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
            buttonClicked(index);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
