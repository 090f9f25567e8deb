/*
 * The main window builds the menus, the category tabs with the search row, the title list, the
 * detail panel and a status bar, and keeps one category's titles loaded in TitleListModel. Loading
 * happens in startUp, not in the constructor: startUp applies the translation, fills the column
 * chooser, reads the ini settings and, through them, loads the first category. onFieldEdited
 * writes each detail edit into the model and sets the change marker. Choosing a category, folder,
 * title or search first calls saveBeforeLeaving, which writes the pending edits to the file and
 * reloads it. Layout is recomputed in twips on every show and resize.
 */
#include "main/frmmain.h"

#include "about/aboutcommands.h"
#include "dialogs/dialogscommands.h"
#include "dialogs/loadlists.h"
#include "lang/translateform.h"
#include "lending/lendingblock.h"
#include "lending/lendingcommands.h"
#include "main/detailpanel.h"
#include "main/layout.h"
#include "main/titlelistmodel.h"
#include "reports/reportscommands.h"
#include "store/category.h"
#include "store/database.h"
#include "store/heap.h"
#include "store/inifile.h"
#include "store/recordfile.h"
#include "ui/busycursor.h"
#include "ui/filechooser.h"
#include "ui/listview.h"
#include "ui/messages.h"
#include "ui/twips.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

namespace {

// Ini section holding the window state, the database folder and the loaded category.
const QString sectionMain = QStringLiteral("Application");


// The string number is stored as the help-context property; a shortcut is set only when one is
// given.
QAction *menuItem(QMenu *menu, const char *name, const char *text, int stringNumber,
                  const QKeySequence &shortcut = QKeySequence())
{
    QAction *action = menu->addAction(QString::fromUtf8(text));
    action->setObjectName(QLatin1String(name));
    action->setProperty(translation::helpContextProperty, stringNumber);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

void separator(QMenu *menu, const char *name, int stringNumber)
{
    QAction *action = menu->addSeparator();
    // Separators carry the text "-" and a name, like menu items.
    action->setText(QStringLiteral("-"));
    action->setObjectName(QLatin1String(name));
    action->setProperty(translation::helpContextProperty, stringNumber);
}

QMenu *subMenu(QWidget *parent, const char *name, const char *title, int stringNumber)
{
    QMenu *menu = nullptr;
    // The parent is either a menu bar or, failing that, taken to be a menu.
    if (auto *bar = qobject_cast<QMenuBar *>(parent))
        menu = bar->addMenu(QString::fromUtf8(title));
    else
        menu = static_cast<QMenu *>(parent)->addMenu(QString::fromUtf8(title));
    menu->setObjectName(QLatin1String(name));
    // The menu and its action share one object name.
    menu->menuAction()->setObjectName(QLatin1String(name));
    menu->menuAction()->setProperty(translation::helpContextProperty, stringNumber);
    return menu;
}

// The desktop colour of the alternating rows: the platform's highlight colour, darkened until it
// reads well on the list's background.
QColor desktopColour(const QPalette &palette)
{
    QColor colour = palette.color(QPalette::Highlight);
    const QColor base = palette.color(QPalette::Base);
    // Darkens by factor 125 at most six times, stopping once the colour and the background differ
    // by 110 or more in lightness; a colour that never reaches that gap keeps the sixth darkening.
    for (int i = 0; i < 6 && std::abs(colour.lightness() - base.lightness()) < 110; ++i)
        colour = colour.darker(125);
    return colour;
}

} // namespace

frmMain::frmMain(const AppPaths &paths, QWidget *parent)
    : QMainWindow(parent)
    , m_paths(paths)
    , m_topBarHeight(mainlayout::topBarHidden)
{
    setObjectName(QStringLiteral("frmMain"));
    translation::setStringNumber(this, 1);
    setWindowTitle(ui::applicationTitle());
    resize(twips::toPixels(11880 - 120), twips::toPixels(8190 - 600)); // the outer size less frame and caption

    buildMenus();
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("central"));
    setCentralWidget(central);
    buildTopBar(central);
    buildTitleList(central);

    m_detail = new DetailPanel(central);
    // Every edit in the panel goes into the model through onFieldEdited.
    connect(m_detail, &DetailPanel::fieldEdited, this, &frmMain::onFieldEdited);

    buildStatusBar();
    buildMessageLabels();

    heap::keepLargeBlocksSeparate();
    dialogs::attachCommands(this);
    reports::attachCommands(this);
    about::attachCommands(this);
    // Each part connects its own commands after all widgets exist.
    lending::attachCommands(this);
}

frmMain::~frmMain() = default;

void frmMain::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));

    QMenu *file = subMenu(bar, "mFile", "&Soubor", 2);
    QAction *open = menuItem(file, "mFopen", "&Otevřít...", 3, QKeySequence(QStringLiteral("Ctrl+O")));
    connect(open, &QAction::triggered, this, &frmMain::chooseDatabaseFolder);
    separator(file, "mFsep0", 4);
    QAction *exit = menuItem(file, "mFexit", "&Konec", 5, QKeySequence(QStringLiteral("Ctrl+F4")));
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu *db = subMenu(bar, "mDatabase", "&Databáze", 6);
    for (int i = 0; i < categories::count; ++i) {
        const Category &c = categories::at(i);
        QAction *item = menuItem(db, c.menuName, c.caption, c.stringNumber);
        // A database item only picks the tab; the tab's currentChanged then runs onCategoryChosen.
        connect(item, &QAction::triggered, this, [this, i] { tasType->setCurrentIndex(i); });
    }

    QMenu *title = subMenu(bar, "mTitle", "&Titul", 17);
    menuItem(title, "mTadd", "&Přidat...", 18, QKeySequence(QStringLiteral("Ctrl+N")));
    QAction *edit = menuItem(title, "mTedit", "U&pravit...", 19, QKeySequence(QStringLiteral("Ctrl+E")));
    QAction *save = menuItem(title, "mTsave", "&Uložit změny", 120, QKeySequence(QStringLiteral("Ctrl+S")));
    save->setVisible(false);
    QAction *clean = menuItem(title, "mTclean", "&Vyprázdnit", 20, QKeySequence(QStringLiteral("Ctrl+D")));
    connect(clean, &QAction::triggered, this, &frmMain::emptySelectedTitle);
    separator(title, "mTsep0", 21);
    QAction *lend = menuItem(title, "mTpujceni", "Půjč&ení...", 22, QKeySequence(QStringLiteral("Ctrl+Z")));
    QAction *giveBack = menuItem(title, "mTvraceni", "V&rácení", 23, QKeySequence(QStringLiteral("Ctrl+Y")));
    separator(title, "mTsep1", 24);
    QMenu *print = subMenu(title, "mTprint", "Tisk", 25);
    menuItem(print, "mTTlistpujcovny", "&List půjčovny...", 26);
    menuItem(print, "mTTlist", "&Stručný seznam...", 27);
    menuItem(print, "mTTdetail", "&Podrobnosti...", 28, QKeySequence(QStringLiteral("Ctrl+P")));
    separator(title, "mTsep2", 29);
    QMenu *exportMenu = subMenu(title, "mTexport", "Export", 30);
    menuItem(exportMenu, "mTElist", "HTML seznam...", 31);
    menuItem(exportMenu, "mTEdetail", "HTML podrobnosti...", 32);
    // These are enabled only while the loaded category has titles; see loadDatabase.
    m_titleMenus = {edit, clean, lend, giveBack, print->menuAction(), exportMenu->menuAction()};

    QMenu *help = subMenu(bar, "mHelp", "Nápo&věda", 33);
    menuItem(help, "mHcontent", "&Obsah...", 34, QKeySequence(Qt::Key_F1));
    separator(help, "mHsep0", 35);
    menuItem(help, "mHabout", "O pro&gramu...", 36);
}

void frmMain::buildTopBar(QWidget *central)
{
    picMain = translation::named(new QWidget(central), QStringLiteral("picMain"));

    tasType = translation::named(new QTabBar(picMain), QStringLiteral("tasType"));
    tasType->setExpanding(false);
    tasType->setDrawBase(true);
    for (int i = 0; i < categories::count; ++i) {
        const Category &c = categories::at(i);
        tasType->addTab(c.captionText());
        // Each tab keeps its category's string number as tab data.
        tasType->setTabData(i, c.stringNumber);
    }
    connect(tasType, &QTabBar::currentChanged, this, &frmMain::onCategoryChosen);

    cmdSearchO = translation::named(new QToolButton(picMain), QStringLiteral("cmdSearchO"));
    cmdSearchO->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdSearchO->setAutoRaise(true);

    lblPath = translation::named(new QLabel(picMain), QStringLiteral("lblPath"));

    auto *search = translation::named(new QLabel(QStringLiteral("&Hledat:"), picMain),
                         QStringLiteral("lblLab(0)"), 37);
    search->setProperty(translation::indexProperty, 0);
    search->setGeometry(twips::toPixels(120, 720, 1215, 255));
    txtSearch = translation::named(new QLineEdit(picMain), QStringLiteral("txtSearch"));
    txtSearch->setGeometry(twips::toPixels(1440, 720, 2055, 285));
    auto *inColumn = translation::named(new QLabel(QStringLiteral("Ve sloupci:"), picMain),
                           QStringLiteral("lblLab(1)"), 38);
    inColumn->setProperty(translation::indexProperty, 1);
    inColumn->setGeometry(twips::toPixels(3720, 720, 1215, 255));
    cboCols = translation::named(new QComboBox(picMain), QStringLiteral("cboCols"));
    cboCols->setEditable(true);
    cboCols->setGeometry(twips::toPixels(5040, 700, 2055, 315));
    cmdSearch = translation::named(new QToolButton(picMain), QStringLiteral("cmdSearch"));
    cmdSearch->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    cmdSearch->setGeometry(twips::toPixels(7320, 690, 615, 375));
    lblCols = translation::named(new QLabel(QStringLiteral("1"), picMain), QStringLiteral("lblCols"));
    // Hidden holder of the chosen column as a number; onColumnChosen writes it and findNext reads
    // it.
    lblCols->hide();

    search->setBuddy(txtSearch);
    inColumn->setBuddy(cboCols);
    search->installEventFilter(this);
    inColumn->installEventFilter(this);
    connect(cmdSearchO, &QToolButton::clicked, this, &frmMain::toggleSearchRow);
    connect(cmdSearch, &QToolButton::clicked, this, &frmMain::findNext);
    // A new needle restarts the search from the top.
    connect(txtSearch, &QLineEdit::textChanged, this, [this] { m_searchPos = 0; });
    connect(txtSearch, &QLineEdit::returnPressed, this, &frmMain::findNext);
    // Both typing and picking from the list update lblCols.
    connect(cboCols, &QComboBox::editTextChanged, this, &frmMain::onColumnChosen);
    connect(cboCols, &QComboBox::currentIndexChanged, this, &frmMain::onColumnChosen);
}

void frmMain::buildTitleList(QWidget *central)
{
    m_model = new TitleListModel(this);
    m_model->setAlternateColour(desktopColour(palette()));
    lvTitle = translation::named(new QTreeView(central), QStringLiteral("lvTitle"));
    m_headerSort = listview::setUp(lvTitle, m_model);
    lvTitle->setIconSize(QSize(16, 16));
    // Both the view and its viewport are watched: key events reach the view, mouse events the
    // viewport.
    lvTitle->installEventFilter(this);
    lvTitle->viewport()->installEventFilter(this);
}

void frmMain::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("stbBar"));
    bar->setSizeGripEnabled(true);
    const struct
    {
        const char *text;
        int number;
    } panels[9] = {{"", -1},      {"Celkem titulů:", 69}, {"0", -1}, {"Půjčeno:", 70}, {"0", -1},
                   {"Řádek:", 71}, {"0", -1},              {"", -1},  {"", -1}};
    // Nine panels named stbPanel(1) to stbPanel(9); the first stretches and the rest stay on the
    // right. Entries 2, 4 and 6 of m_panels hold the title count, the lent count and the
    // remembered row; entries 7 and 8 hold the date and time.
    for (int i = 0; i < 9; ++i) {
        auto *panel = translation::named(new QLabel(QString::fromUtf8(panels[i].text), bar),
                            QStringLiteral("stbPanel(%1)").arg(i + 1), panels[i].number);
        panel->setContentsMargins(4, 0, 4, 0);
        if (i == 0)
            bar->addWidget(panel, 1);
        else
            bar->addPermanentWidget(panel);
        m_panels.append(panel);
    }
    auto *clock = new QTimer(this);
    auto tick = [this] {
        const QLocale locale;
        m_panels[7]->setText(locale.toString(QDate::currentDate(), QLocale::ShortFormat));
        m_panels[8]->setText(locale.toString(QTime::currentTime(), QLocale::ShortFormat));
    };
    connect(clock, &QTimer::timeout, this, tick);
    // Called once at once so the date and time appear before the first second passes.
    tick();
    clock->start(1000);
}

void frmMain::buildMessageLabels()
{
    const struct
    {
        int index;
        int number;
        const char *text;
    } messages[] = {
        {0, 39, "Nebyl vybrán žádny adresář"},
        {1, 40, "Nebyl zadán text pro hledání"},
        {2, 41, "Bohužel soubor s nápovědou je na jiném místě nebo nebyl nainstalován!"},
        {4, 43, "Nebyl vybrán žádný záznam."},
        {7, 46, "Seznam titulů"},
        {8, 47, "Všechny soubory"},
        {9, 48, "Vyber adresar:"},
    };
    // Hidden labels keep the message texts under lblMsg(n) names; messageText reads them back by
    // index.
    for (const auto &m : messages) {
        auto *label = translation::named(new QLabel(QString::fromUtf8(m.text), this),
                            QStringLiteral("lblMsg(%1)").arg(m.index), m.number);
        label->setProperty(translation::indexProperty, m.index);
        label->hide();
    }
    // A dialog that wrote into the selected title sets the save request to "*".
    lblSave = translation::named(new QLabel(this), QStringLiteral("lblSave"));
    lblSave->hide();
}

QString frmMain::messageText(int index) const
{
    // An index with no label, such as 3, gives an empty string.
    const auto *label = findChild<QLabel *>(QStringLiteral("lblMsg(%1)").arg(index));
    return label ? label->text() : QString();
}

void frmMain::startUp()
{
    BusyCursor busy;
    m_topBarHeight = mainlayout::topBarHidden;
    m_searchPos = 0;
    m_detail->setChanged(false);
    m_detail->lending()->reset();
    // Row 0 means no remembered row; remembered rows are 1-based.
    setRememberedRow(0);

    // A language file that exists but fails to apply stops start-up before anything is loaded.
    if (QFileInfo::exists(m_paths.langPath()) && !translateForm(this, m_paths.langPath()))
        return;
    // Runs after the translation step and before the category is loaded.
    fillColumnChooser();
    readSettings();
    loadLists(this, m_paths);
    applyLayout();
}

void frmMain::fillColumnChooser()
{
    cboCols->clear();
    // Makes FieldCount - 1 items, each a two-digit zero-padded number, a space, then the header;
    // the last field gets no item.
    for (int c = 0; c < TitleRecord::FieldCount - 1; ++c) {
        cboCols->addItem(QStringLiteral("%1 ").arg(c + 1, 2, 10, QLatin1Char('0'))
                         + m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    }
    cboCols->setCurrentIndex(0);
}

void frmMain::readSettings()
{
    const QString iniPath = m_paths.iniPath();
    bool ok = false;
    const int state =
        ini::readValue(iniPath, sectionMain, QStringLiteral("WindowState"), QStringLiteral("0"))
            .trimmed()
            .toInt(&ok);
    // 1 minimises and 2 maximises; any other value or unreadable text leaves the window state as
    // it is.
    if (ok && state == 1)
        setWindowState(Qt::WindowMinimized);
    else if (ok && state == 2)
        setWindowState(Qt::WindowMaximized);

    setDatabaseFolder(ini::readValue(iniPath, sectionMain, QStringLiteral("CPath"),
                                     m_paths.defaultDatabaseDir()));

    const int position = categories::positionOfKey(
        ini::readValue(iniPath, sectionMain, QStringLiteral("loadTitle"), QStringLiteral("magazine")));
    {
        // With signals blocked, onCategoryChosen is called directly, so the category loads exactly
        // once even when the index does not change.
        const QSignalBlocker block(tasType);
        tasType->setCurrentIndex(position);
    }
    onCategoryChosen(position);
}

void frmMain::writeSettings()
{
    const QString iniPath = m_paths.iniPath();
    // Written with the same codes that readSettings reads.
    const int state = isMinimized() ? 1 : (isMaximized() ? 2 : 0);
    ini::writeValue(iniPath, sectionMain, QStringLiteral("WindowState"), QString::number(state));
    ini::writeValue(iniPath, sectionMain, QStringLiteral("CPath"), databaseFolder());
    ini::writeValue(iniPath, sectionMain, QStringLiteral("loadTitle"), currentKey());
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // When pending edits cannot be saved the user decides; refusing keeps the window open.
    if (!saveBeforeLeaving()
        && !ui::ask(this, QStringLiteral("Změny v podrobnostech titulu se nepodařilo uložit.\r\n"
                                         "Přesto program ukončit a změny zahodit?"))) {
        event->ignore();
        return;
    }
    // Companions already destroyed are null in their QPointer and are skipped.
    for (const QPointer<QWidget> &window : std::as_const(m_companions)) {
        if (window)
            window->close();
    }
    qDeleteAll(m_companions);
    m_companions.clear();
    // Settings are written only once closing goes ahead.
    writeSettings();
    event->accept();
}

void frmMain::addCompanionWindow(QWidget *window)
{
    m_companions.removeAll(nullptr); // windows unloaded since
    m_companions.append(window);
}

QString frmMain::currentKey() const
{
    // With no current tab (-1), the first category is used.
    return categories::at(std::max(0, tasType->currentIndex())).keyText();
}

QString frmMain::databaseFolder() const
{
    return lblPath->text();
}

void frmMain::setDatabaseFolder(const QString &folder)
{
    // The label's text is the folder itself; databaseFolder reads it back.
    lblPath->setText(folder);
    lblPath->setToolTip(folder);
}

void frmMain::onCategoryChosen(int position)
{
    // -1 arrives when the tab bar has no selected tab.
    if (position < 0)
        return;
    if (!saveBeforeLeaving()) {
        // The edits could not be written: stay in their category rather than drop them.
        const QSignalBlocker block(tasType);
        // m_loadedPosition is the tab of the loaded titles, so the bar goes back without loading
        // again.
        tasType->setCurrentIndex(m_loadedPosition);
        return;
    }
    BusyCursor busy;
    m_loadedPosition = position;
    loadDatabase(categories::at(position).keyText());
}

void frmMain::setTitleMenusEnabled(bool enabled)
{
    for (QAction *action : std::as_const(m_titleMenus))
        action->setEnabled(enabled);
}

void frmMain::setRememberedRow(int row)
{
    m_rememberedRow = row;
    m_panels[6]->setText(QString::number(row));
}

void frmMain::updateCounters()
{
    m_panels[2]->setText(QString::number(m_titleCount));
    m_panels[4]->setText(QString::number(m_lentCount));
}

int frmMain::selectedRow() const
{
    return listview::selectedRow(lvTitle);
}

void frmMain::loadDatabase(const QString &key)
{
    // The remembered row is kept across the clear and shown again afterwards.
    const int remembered = m_rememberedRow;
    m_model->clear(); // the old titles go first, so the new ones reuse their memory
    m_titleCount = m_lentCount = 0;
    updateCounters();
    setRememberedRow(remembered);
    setTitleMenusEnabled(false);

    m_loadedKey = key;
    const QString path = databaseFilePath(databaseFolder(), key);
    database::LoadResult loaded = database::loadTitles(path);
    // The file size is kept to size the buffer in saveDatabase.
    m_lastFileSize = loaded.size;
    m_model->setTitles(std::move(loaded.titles));
    m_titleCount = m_model->rowCount();
    m_lentCount = m_model->lentCount();
    updateCounters();

    // Reselects the remembered 1-based row only if the new file has it; for example, row 12 in a
    // file of 10 titles selects nothing.
    if (remembered >= 1 && remembered <= m_titleCount)
        listview::selectRow(lvTitle, remembered - 1);
    if (m_titleCount > 0)
        setTitleMenusEnabled(true);

    if (loaded.damaged) {
        // Recording the path makes the next saveDatabase back the file up first.
        m_damagedFiles.insert(path);
        ui::message(this,
                    QStringLiteral("Soubor %1 je poškozený: končí uprostřed záznamu.\r\n"
                                   "Načteno titulů: %2.\r\n"
                                   "Před prvním uložením se jeho dosavadní obsah uchová "
                                   "jako %3.")
                        .arg(QDir::toNativeSeparators(path))
                        .arg(m_titleCount)
                        .arg(QFileInfo(path).fileName() + QStringLiteral(".bak")),
                    ui::Icon::Warning);
    }
}

bool frmMain::saveDatabase(const QString &key)
{
    const QString path = databaseFilePath(databaseFolder(), key);
    // Only a file loaded as damaged is backed up, and only while it still exists.
    if (m_damagedFiles.contains(path) && QFile::exists(path)) {
        const QString backup = path + QStringLiteral(".bak");
        // Any old .bak is removed first, because QFile::copy does not overwrite an existing file.
        QFile::remove(backup);
        QFile original(path);
        if (!original.copy(backup)) {
            ui::message(this,
                        QStringLiteral("Kopii poškozeného souboru %1 nelze uložit:\r\n%2\r\n"
                                       "Soubor nebyl přepsán; změny zůstávají v seznamu.")
                            .arg(QDir::toNativeSeparators(backup), original.errorString()),
                        ui::Icon::Warning);
            // Without the backup, the damaged file is left as it is.
            return false;
        }
    }

    QByteArray bytes;
    const int rows = m_model->rowCount();
    // Reserves room for the last file size plus an eighth plus 1024 bytes; for an 8000-byte file
    // that is 10024.
    bytes.reserve(m_lastFileSize + m_lastFileSize / 8 + 1024);
    for (int row = 0; row < rows; ++row)
        database::appendTitle(bytes, m_model->title(row));

    QString reason;
    if (!recordfile::saveFile(path, bytes, &reason)) {
        ui::message(this,
                    QStringLiteral("Soubor %1 nelze uložit:\r\n%2\r\n"
                                   "Změny zůstávají v seznamu; uložte je znovu, až bude "
                                   "soubor zapisovatelný.")
                        .arg(QDir::toNativeSeparators(path), reason),
                    ui::Icon::Warning);
        return false;
    }
    // Once the file is written whole, later saves skip the backup.
    m_damagedFiles.remove(path);
    return true;
}

bool frmMain::saveAndReload()
{
    BusyCursor busy;
    const QString key = currentKey();
    if (!saveDatabase(key))
        return false;
    loadDatabase(key);
    return true;
}

void frmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    applyLayout();
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    applyLayout();
}

void frmMain::applyLayout()
{
    QWidget *central = centralWidget();
    // Layout works in twips; pixel sizes are converted on the way in and on the way out.
    const int width = twips::fromPixels(central->width());
    const int statusHeight = twips::fromPixels(statusBar()->isVisible() ? statusBar()->height() : 0);
    // The height includes the status bar; its height is passed to mainlayout separately as well.
    const int height = twips::fromPixels(central->height()) + statusHeight;

    const mainlayout::TopBar top = mainlayout::topBar(width);
    picMain->setGeometry(0, 0, central->width(), twips::toPixels(m_topBarHeight));
    cmdSearchO->setGeometry(twips::toPixels(top.searchButtonLeft, 0, 360, 360));
    tasType->setGeometry(twips::toPixels(0, 0, std::max(0, top.tabsWidth), 360));
    lblPath->setGeometry(twips::toPixels(45, 390, std::max(0, top.pathWidth), 255));

    const int stripHeight = m_detail->stripHeightFor(width);
    // The strip is anchored to the bottom of the central widget at the height the panel asked for.
    m_detail->setGeometry(0, central->height() - twips::toPixels(stripHeight), central->width(),
                          twips::toPixels(stripHeight));

    const QRect list = mainlayout::titleList(width, height, m_topBarHeight, stripHeight,
                                             statusHeight);
    // A negative height in a small window is clamped to zero.
    lvTitle->setGeometry(twips::toPixels(list.x(), list.y(), list.width(),
                                         std::max(0, list.height())));
}

void frmMain::fillDetailPanel()
{
    const int row = selectedRow();
    // The list row is 0-based, the remembered row 1-based.
    if (row >= 0)
        setRememberedRow(row + 1);
    m_detail->showTitle(row >= 0 ? &m_model->title(row) : nullptr);
}

void frmMain::onFieldEdited(int field, const QString &text)
{
    const int row = selectedRow();
    if (row < 0)
        return; // no title to store into: the panel only holds the text
    QString stored = text;
    // Outside the numeric fields every double quote becomes a single quote: He said "hi" is stored
    // as He said 'hi'.
    if (!DetailPanel::isNumericField(field))
        stored.replace(u'"', u'\'');
    m_model->setField(row, field, stored);
    // saveBeforeLeaving checks this marker.
    m_detail->setChanged(true);
}

bool frmMain::saveBeforeLeaving()
{
    if (!m_detail->isChanged())
        return true;
    BusyCursor busy;
    // Uses m_loadedKey, not currentKey: during a tab change the tab already shows the new category
    // while the edits still belong to the old one.
    if (!saveDatabase(m_loadedKey))
        return false;
    loadDatabase(m_loadedKey);
    // The marker is cleared only after both the save and the reload have run.
    m_detail->setChanged(false);
    return true;
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lvTitle || watched == lvTitle->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
            // Pending edits reach the file before the list moves on.
            saveBeforeLeaving();
            break;
        case QEvent::MouseButtonRelease:
            if (watched == lvTitle->viewport()) {
                // Filled on release, after the press has moved the list's selection.
                fillDetailPanel();
                if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
                    // A right click pops up the Title menu at the cursor.
                    if (auto *menu = findChild<QMenu *>(QStringLiteral("mTitle")))
                        menu->popup(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
                }
            }
            break;
        case QEvent::KeyRelease:
            if (watched == lvTitle)
                fillDetailPanel();
            break;
        default:
            break;
        }
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        if (auto *label = qobject_cast<QLabel *>(watched); label && label->buddy()) {
            // Search-row captions pass a click on to their boxes.
            label->buddy()->setFocus(Qt::MouseFocusReason);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::emptySelectedTitle()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    // Field 0, the ID, is kept and every other field is cleared; the change is then saved and
    // reloaded at once.
    for (int field = 1; field < TitleRecord::FieldCount; ++field)
        m_model->setField(row, field, QString());
    saveAndReload();
}

void frmMain::toggleSearchRow()
{
    // Switches between the two bar heights; applyLayout gives the top bar that height.
    m_topBarHeight = m_topBarHeight != mainlayout::topBarHidden ? mainlayout::topBarHidden
                                                                : mainlayout::topBarWithSearch;
    applyLayout();
}

void frmMain::onColumnChosen()
{
    // Text with no exact match gives -1, so lblCols holds "0".
    const int index = cboCols->findText(cboCols->currentText(), Qt::MatchExactly);
    lblCols->setText(QString::number(index + 1));
}

void frmMain::findNext()
{
    BusyCursor busy;
    const QString needle = txtSearch->text();
    if (needle.isEmpty()) {
        ui::message(this, messageText(1), ui::Icon::Question);
        return;
    }
    if (!saveBeforeLeaving())
        return;

    // Column "0" or "1" (or a typed text that is no column) searches the ID.
    const int column = lblCols->text().toInt();
    // Example: lblCols "3" searches field 2, while "0", "1" and anything past the last column
    // search field 0, the ID.
    const int field = (column <= 1 || column > TitleRecord::FieldCount - 1) ? 0 : column - 1;
    // A miss returns 0, so the next press starts from the top again.
    m_searchPos = m_model->findNext(m_searchPos, field, needle);
    if (m_searchPos > 0) {
        // The model's result is 1-based, the list row 0-based.
        listview::selectRow(lvTitle, m_searchPos - 1);
        fillDetailPanel();
    }
}

void frmMain::sortByColumn(int column)
{
    m_headerSort->click(column);
}

void frmMain::chooseDatabaseFolder()
{
    if (!saveBeforeLeaving())
        return;
    QString folder = FileChooser::folder(this, messageText(9), databaseFolder());
    // A cancelled or empty choice shows message 0, and the default folder is used.
    if (folder.isEmpty())
        ui::message(this, messageText(0), ui::Icon::Information);
    // A bare backslash also falls back to the default folder.
    if (folder.isEmpty() || folder == QLatin1String("\\"))
        folder = m_paths.defaultDatabaseDir();
    setDatabaseFolder(QDir::toNativeSeparators(folder));
    BusyCursor busy;
    loadDatabase(currentKey());
}
