#include "main/frmmain.h"

#include "about/aboutcommands.h"
#include "dialogs/dialogscommands.h"
#include "dialogs/loadlists.h"
#include "exchange/exchangecommands.h"
#include "lang/texts.h"
#include "lang/uilocale.h"
#include "lending/lendingblock.h"
#include "lending/lendingcommands.h"
#include "lending/loanwatch.h"
#include "main/detailpanel.h"
#include "main/layout.h"
#include "main/titlelistmodel.h"
#include "reports/reportscommands.h"
#include "store/category.h"
#include "store/categorystore.h"
#include "store/database.h"
#include "store/inifile.h"
#include "store/textcodec.h"
#include "store/titledocument.h"
#include "store/titlefields.h"
#include "ui/busycursor.h"
#include "ui/fieldbox.h"
#include "ui/filechooser.h"
#include "ui/focusreturn.h"
#include "ui/listview.h"
#include "ui/messages.h"
#include "ui/savequestions.h"
#include "ui/searchrow.h"
#include "ui/shortcuts.h"
#include "ui/translateform.h"
#include "ui/twips.h"
#include "undo/titlecommands.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QUndoGroup>
#include <QUndoStack>
#include <QUrl>

namespace {

const QString sectionMain = QStringLiteral("Application");
// The database folder when its path holds characters that the settings file's code page cannot:
// percent-encoded UTF-8 beside the Windows-1250 "CPath".
const QString keyUnicodePath = QStringLiteral("CPathUnicode");
// The window's place and size when it is not maximised (twips, inside the frame).
const QString keyLeft = QStringLiteral("WindowLeft");
const QString keyTop = QStringLiteral("WindowTop");
const QString keyWidth = QStringLiteral("WindowWidth");
const QString keyHeight = QStringLiteral("WindowHeight");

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

// An item added since the original menus: its number and built-in text are an added text's.
QAction *menuItem(QMenu *menu, const char *name, texts::Number number,
                  const QKeySequence &shortcut = QKeySequence())
{
    QAction *action = menuItem(menu, name, "", int(number), shortcut);
    action->setText(texts::text(number));
    return action;
}

// A separator line. Its string number gives its text "-" in the language file; only another
// text turns it into an item.
void separator(QMenu *menu, const char *name, int stringNumber)
{
    QAction *action = menu->addSeparator();
    action->setObjectName(QLatin1String(name));
    action->setProperty(translation::helpContextProperty, stringNumber);
}

QMenu *subMenu(QWidget *parent, const char *name, const char *title, int stringNumber)
{
    QMenu *menu = nullptr;
    if (auto *bar = qobject_cast<QMenuBar *>(parent))
        menu = bar->addMenu(QString::fromUtf8(title));
    else
        menu = static_cast<QMenu *>(parent)->addMenu(QString::fromUtf8(title));
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    menu->menuAction()->setProperty(translation::helpContextProperty, stringNumber);
    return menu;
}

// The object name of a message label: lblMsg(index).
QString messageLabelName(MessageLabel label)
{
    return QStringLiteral("lblMsg(%1)").arg(int(label));
}

// The text colour of every second row: a dark, greyish colour of the hue opposite the
// highlight's, so that such a row never looks selected; light on a dark list.
QColor alternateRowColour(const QPalette &palette)
{
    constexpr int saturation = 56;      // of 255: greyish
    constexpr int darkLightness = 72;   // of 255, on a light list
    constexpr int lightLightness = 190; // on a dark list
    constexpr int hueWithoutHighlight = 30;
    const QColor highlight = palette.color(QPalette::Highlight).toHsl();
    const int hue = highlight.hslHue() < 0 || highlight.hslSaturation() < 40
                        ? hueWithoutHighlight
                        : (highlight.hslHue() + 180) % 360;
    const bool lightList = palette.color(QPalette::Base).lightness() >= 128;
    return QColor::fromHsl(hue, saturation, lightList ? darkLightness : lightLightness);
}

// The window as it was drawn (twips): its outer size, less the frame and the caption bar.
constexpr int outerWidth = 11880;
constexpr int outerHeight = 8190;
constexpr int frameWidth = 120;
constexpr int frameAndCaptionHeight = 600;

// The columns the search row offers: all but the cover's path.
constexpr int searchableColumns = TitleRecord::FieldCount - 1;

// The top bar (twips): the tabs and the search-row button, one tab high, and the folder below.
constexpr int tabHeight = 360;
constexpr int pathLeft = 45;
constexpr int pathTop = 390;

} // namespace

frmMain::frmMain(const AppPaths &paths, QWidget *parent)
    : QMainWindow(parent)
    , m_paths(paths)
    , m_store(new CategoryStore(this))
    , m_histories(new QUndoGroup(this))
    , m_topBarHeight(mainlayout::topBarHidden)
{
    setObjectName(QStringLiteral("frmMain"));
    translation::setStringNumber(this, 1);
    ui::returnFocusAfterModals();
    setWindowTitle(ui::applicationTitle());
    resize(twips::toPixels(outerWidth - frameWidth),
           twips::toPixels(outerHeight - frameAndCaptionHeight));

    buildMenus();
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("central"));
    setCentralWidget(central);
    buildTopBar(central);
    buildTitleList(central);

    m_detail = new DetailPanel(central);
    connect(m_detail, &DetailPanel::fieldEdited, this, &frmMain::onFieldEdited);
    connect(m_detail, &DetailPanel::titleToAlbum, this, &frmMain::copyTitleToAlbum);
    connect(m_detail, &DetailPanel::typingAbandoned, this, &frmMain::abandonTyping);
    // The change marker: the open category's titles differ from what was last saved.
    connect(m_histories, &QUndoGroup::cleanChanged, m_store,
            [this](bool clean) { m_store->setUnsaved(!clean); });
    connect(m_histories, &QUndoGroup::canUndoChanged, this, &frmMain::updateUndoItems);
    connect(m_histories, &QUndoGroup::canRedoChanged, this, &frmMain::updateUndoItems);
    connect(m_histories, &QUndoGroup::undoTextChanged, this, &frmMain::updateUndoItems);
    connect(m_histories, &QUndoGroup::redoTextChanged, this, &frmMain::updateUndoItems);
    connect(m_store, &CategoryStore::unsavedChanged, m_detail, &DetailPanel::setChanged);
    // The panel is a view of the selected title: whatever changes the selection or that title
    // refills it, and the counters follow the list.
    connect(lvTitle->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &frmMain::fillDetailPanel);
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        updateCounters();
        fillDetailPanel();
    });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &frmMain::updateCounters);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] {
        updateCounters();
        fillDetailPanel();
    });
    connect(m_model, &QAbstractItemModel::dataChanged, this, &frmMain::onTitlesChanged);

    buildStatusBar();
    buildMessageLabels();

    dialogs::attachCommands(this);
    reports::attachCommands(this);
    about::attachCommands(this);
    lending::attachCommands(this);
    exchange::attachCommands(this);
    ui::letMenuShortcutsWin(this);
}

frmMain::~frmMain()
{
    // The categories' histories go with their documents after this part of the window is gone:
    // what they signal on the way out must reach neither the window nor the store.
    m_histories->disconnect();
}

void frmMain::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));

    QMenu *file = subMenu(bar, "mFile", "&Soubor", 2);
    QAction *open =
        menuItem(file, "mFopen", "&Otevřít...", 3, QKeySequence(QStringLiteral("Ctrl+O")));
    connect(open, &QAction::triggered, this, &frmMain::chooseDatabaseFolder);
    separator(file, "mFsep1", 2143);
    menuItem(file, "mFexportCsv", "&Export CSV...", 2140);
    menuItem(file, "mFimportCsv", "&Import CSV...", 2141);
    menuItem(file, "mFimportTellico", "Import &Tellico...", 2142);
    separator(file, "mFsep0", 4);
    QAction *exit = menuItem(file, "mFexit", "&Konec", 5, QKeySequence(QStringLiteral("Ctrl+F4")));
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu *db = subMenu(bar, "mDatabase", "&Databáze", 6);
    // The open category has its mark.
    m_categoryGroup = new QActionGroup(this);
    m_categoryGroup->setExclusive(true);
    for (int i = 0; i < categories::count; ++i) {
        const Category &c = categories::at(i);
        QAction *item = menuItem(db, c.menuName, c.caption, c.stringNumber);
        item->setCheckable(true);
        m_categoryGroup->addAction(item);
        connect(item, &QAction::triggered, this, [this, i] {
            tasType->setCurrentIndex(i);
            markOpenCategory(); // also when it stays where it was
        });
    }
    db->addSeparator();
    QAction *filter =
        menuItem(db, "mDfilter", texts::FilterMenu, QKeySequence(QStringLiteral("Ctrl+F")));
    connect(filter, &QAction::triggered, this, &frmMain::focusFilter);

    QMenu *title = subMenu(bar, "mTitle", "&Titul", 17);
    // Zpět and Znovu: Ctrl+Z and Ctrl+Y lend and return.
    m_undoItem =
        menuItem(title, "mTundo", texts::UndoMenu, QKeySequence(Qt::ALT | Qt::Key_Backspace));
    m_redoItem = menuItem(title, "mTredo", texts::RedoMenu,
                          QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_Backspace));
    m_undoItem->setEnabled(false);
    m_redoItem->setEnabled(false);
    connect(m_undoItem, &QAction::triggered, this, &frmMain::undo);
    connect(m_redoItem, &QAction::triggered, this, &frmMain::redo);
    title->addSeparator();
    menuItem(title, "mTadd", "&Přidat...", 18, QKeySequence(QStringLiteral("Ctrl+N")));
    QAction *edit =
        menuItem(title, "mTedit", "Upr&avit...", 19, QKeySequence(QStringLiteral("Ctrl+E")));
    QAction *save =
        menuItem(title, "mTsave", "&Uložit změny", 120, QKeySequence(QStringLiteral("Ctrl+S")));
    save->setVisible(false);
    QAction *clean =
        menuItem(title, "mTclean", "&Vyprázdnit", 20, QKeySequence(QStringLiteral("Ctrl+D")));
    connect(clean, &QAction::triggered, this, &frmMain::emptySelectedTitle);
    // Delete: only while the list has the keyboard focus (the boxes keep their Delete key).
    QAction *remove = menuItem(title, "mTdelete", texts::DeleteMenu, QKeySequence::Delete);
    remove->setShortcutContext(Qt::WidgetShortcut);
    separator(title, "mTsep0", 21);
    QAction *lend =
        menuItem(title, "mTpujceni", "Půjč&ení...", 22, QKeySequence(QStringLiteral("Ctrl+Z")));
    QAction *giveBack =
        menuItem(title, "mTvraceni", "V&rácení", 23, QKeySequence(QStringLiteral("Ctrl+Y")));
    menuItem(title, "mTloans", "Výpů&jčky...", texts::LoansCommand,
             QKeySequence(QStringLiteral("Ctrl+L")));
    menuItem(title, "mTclients", texts::ClientsMenu);
    separator(title, "mTsep1", 24);
    QMenu *print = subMenu(title, "mTprint", "Tisk", 25);
    menuItem(print, "mTTlistpujcovny", "&List půjčovny...", 26);
    menuItem(print, "mTTlist", "&Stručný seznam...", 27);
    menuItem(print, "mTTdetail", "&Podrobnosti...", 28, QKeySequence(QStringLiteral("Ctrl+P")));
    separator(title, "mTsep2", 29);
    QMenu *exportMenu = subMenu(title, "mTexport", "Export", 30);
    menuItem(exportMenu, "mTElist", "HTML seznam...", 31);
    menuItem(exportMenu, "mTEdetail", "HTML podrobnosti...", 32);
    m_titleMenus = {
        edit, clean, remove, lend, giveBack, print->menuAction(), exportMenu->menuAction()};

    QMenu *help = subMenu(bar, "mHelp", "Nápo&věda", 33);
    menuItem(help, "mHcontent", "&Obsah...", 34, QKeySequence(Qt::Key_F1));
    separator(help, "mHsep0", 35);
    menuItem(help, "mHabout", "O pro&gramu...", 36);

    // The items the other parts give their commands to.
    const struct
    {
        MenuCommand command;
        const char *name;
    } commands[] = {
        {MenuCommand::AddTitle, "mTadd"},
        {MenuCommand::EditTitle, "mTedit"},
        {MenuCommand::DeleteTitle, "mTdelete"},
        {MenuCommand::Lend, "mTpujceni"},
        {MenuCommand::Return, "mTvraceni"},
        {MenuCommand::Loans, "mTloans"},
        {MenuCommand::Clients, "mTclients"},
        {MenuCommand::PrintSheet, "mTTlistpujcovny"},
        {MenuCommand::PrintList, "mTTlist"},
        {MenuCommand::PrintDetail, "mTTdetail"},
        {MenuCommand::ExportList, "mTElist"},
        {MenuCommand::ExportDetail, "mTEdetail"},
        {MenuCommand::ExportCsv, "mFexportCsv"},
        {MenuCommand::ImportCsv, "mFimportCsv"},
        {MenuCommand::ImportTellico, "mFimportTellico"},
        {MenuCommand::HelpContents, "mHcontent"},
        {MenuCommand::About, "mHabout"},
    };
    for (const auto &c : commands)
        m_commands[std::size_t(c.command)] = bar->findChild<QAction *>(QLatin1String(c.name));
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
        tasType->setTabData(i, c.stringNumber);
    }
    connect(tasType, &QTabBar::currentChanged, this, &frmMain::onCategoryChosen);

    cmdSearchO = translation::named(new QToolButton(picMain), QStringLiteral("cmdSearchO"));
    cmdSearchO->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdSearchO->setAutoRaise(true);

    lblPath = translation::named(new QLabel(picMain), QStringLiteral("lblPath"));

    // The live filter at the right end of the folder's line.
    lblFilter = translation::named(new QLabel(texts::text(texts::FilterCaption), picMain),
                                   QStringLiteral("lblFilter"), texts::FilterCaption);
    lblFilter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtFilter = translation::named(new QLineEdit(picMain), QStringLiteral("txtFilter"));
    txtFilter->setClearButtonEnabled(true);
    lblFilter->setBuddy(txtFilter);
    fieldbox::focusBuddyOnClick(lblFilter);
    txtFilter->installEventFilter(this);
    connect(txtFilter, &QLineEdit::textChanged, this, &frmMain::applyFilter);

    m_search = new SearchRow(picMain, searchableColumns,
                             [this](int from, int column, const QString &text) {
                                 return m_model->findNext(from, column, text);
                             });
    m_search->place({QRect(120, 720, twips::captionWidth, twips::labelHeight),
                     QRect(1440, 720, 2055, twips::boxHeight),
                     QRect(3720, 720, twips::captionWidth, twips::labelHeight),
                     QRect(5040, 700, 2055, twips::comboHeight), QRect(7320, 690, 615, 375)});
    m_search->setNoTextMessage([this] { return messageText(MessageLabel::NoSearchText); });
    // Pending changes reach the file before the list is searched.
    m_search->setBeforeSearch([this] { return saveBeforeLeaving(); });
    connect(m_search, &SearchRow::found, this, &frmMain::fillDetailPanel);
    connect(cmdSearchO, &QToolButton::clicked, this, &frmMain::toggleSearchRow);
}

void frmMain::buildTitleList(QWidget *central)
{
    m_model = new TitleListModel(this);
    m_model->setAlternateColour(alternateRowColour(palette()));
    lvTitle = translation::named(new ListView(central), QStringLiteral("lvTitle"));
    m_search->setList(lvTitle);
    m_headerSort = listview::setUp(lvTitle, m_model);
    lvTitle->setIconSize(QSize(TitleListModel::iconSize, TitleListModel::iconSize));
    lvTitle->installEventFilter(this);
    lvTitle->viewport()->installEventFilter(this);
    lvTitle->addAction(commandItem(MenuCommand::DeleteTitle)); // its Delete key works in the list
}

void frmMain::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("stbBar"));
    bar->setSizeGripEnabled(true);
    // stbPanel(1) to stbPanel(9), left to right: a free panel that takes the spare width, the
    // counters with their captions, the date and the time.
    const struct
    {
        const char *text;
        int number;
        QLabel **member; // the panels the window writes to
    } panels[] = {
        {"", -1, nullptr},
        {"Celkem titulů:", 69, nullptr},
        {"0", -1, &m_titleCountPanel},
        {"Půjčeno:", 70, nullptr},
        {"0", -1, &m_lentCountPanel},
        {"Řádek:", 71, nullptr},
        {"0", -1, &m_rememberedRowPanel},
        {"", -1, &m_datePanel},
        {"", -1, &m_timePanel},
    };
    constexpr int panelMargin = 4; // pixels left and right of a panel's text
    for (int i = 0; i < int(std::size(panels)); ++i) {
        auto *panel =
            translation::named(new QLabel(QString::fromUtf8(panels[i].text), bar),
                               QStringLiteral("stbPanel(%1)").arg(i + 1), panels[i].number);
        panel->setContentsMargins(panelMargin, 0, panelMargin, 0);
        if (i == 0)
            bar->addWidget(panel, 1);
        else
            bar->addPermanentWidget(panel);
        if (panels[i].member)
            *panels[i].member = panel;
    }
    auto *clock = new QTimer(this);
    auto tick = [this] {
        const QLocale locale;
        m_datePanel->setText(locale.toString(QDate::currentDate(), QLocale::ShortFormat));
        m_timePanel->setText(locale.toString(QTime::currentTime(), QLocale::ShortFormat));
    };
    connect(clock, &QTimer::timeout, this, tick);
    tick();
    constexpr int clockStepMs = 1000;
    clock->start(clockStepMs);
}

void frmMain::buildMessageLabels()
{
    const struct
    {
        MessageLabel label;
        int number;
        const char *text;
    } messages[] = {
        {MessageLabel::NoFolderChosen, 39, "Nebyl vybrán žádny adresář"},
        {MessageLabel::NoSearchText, 40, "Nebyl zadán text pro hledání"},
        {MessageLabel::HelpMissing, 41,
         "Bohužel soubor s nápovědou je na jiném místě nebo nebyl nainstalován!"},
        {MessageLabel::NoTitleSelected, 43, "Nebyl vybrán žádný záznam."},
        {MessageLabel::ListHeading, 46, "Seznam titulů"},
        {MessageLabel::AllFiles, 47, "Všechny soubory"},
        {MessageLabel::ChooseFolder, 48, "Vyber adresar:"},
    };
    for (const auto &m : messages) {
        const int index = int(m.label);
        auto *label = translation::named(new QLabel(QString::fromUtf8(m.text), this),
                                         messageLabelName(m.label), m.number);
        label->setProperty(translation::indexProperty, index);
        label->hide();
    }
}

QString frmMain::messageText(MessageLabel label) const
{
    const auto *shown = findChild<QLabel *>(messageLabelName(label));
    return shown ? shown->text() : QString();
}

void frmMain::startUp(const QString &databaseFolder)
{
    BusyCursor busy;
    m_topBarHeight = mainlayout::topBarHidden;
    m_search->restart();
    m_detail->setChanged(false);
    m_detail->lending()->reset();
    setRememberedRow(0);

    const bool translated = QFileInfo::exists(m_paths.langPath());
    texts::setLanguageFile(translated ? m_paths.langPath() : QString());
    uilocale::apply();
    if (translated && !translateForm(this, m_paths.langPath()))
        return;
    m_captions = FieldCaptions::read(m_paths.iniPath());
    fillColumnChooser();
    readSettings(databaseFolder);
    loadLists(this, m_paths);
    applyLayout();
    updateUndoItems();
}

void frmMain::fillColumnChooser()
{
    // Every column but the last, the cover's path.
    QStringList headers;
    for (int c = 0; c < searchableColumns; ++c)
        headers << m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    m_search->setHeaders(headers);
}

void frmMain::setFieldCaptions(const FieldCaptions &captions)
{
    m_captions = captions;
    applyCaptions();
}

void frmMain::applyCaptions()
{
    const QString key = m_store->key();
    m_model->setCaptions(m_captions, key);
    fieldbox::applyCaptions(m_detail, m_captions, key);
    fillColumnChooser();
}

void frmMain::readSettings(const QString &databaseFolder)
{
    const QString iniPath = m_paths.iniPath();
    placeWindow();
    bool ok = false;
    const int state =
        ini::readValue(iniPath, sectionMain, QStringLiteral("WindowState"), QStringLiteral("0"))
            .trimmed()
            .toInt(&ok);
    if (ok && state == 1)
        setWindowState(Qt::WindowMinimized);
    else if (ok && state == 2)
        setWindowState(Qt::WindowMaximized);

    QString folder = databaseFolder;
    if (folder.isEmpty()) {
        folder = ini::readValue(iniPath, sectionMain, QStringLiteral("CPath"),
                                m_paths.defaultDatabaseDir());
        // The exact path, when it was kept beside a "CPath" that could not hold it and "CPath"
        // has not been changed since by a program that knows only "CPath".
        const QString exact = QUrl::fromPercentEncoding(
            ini::readValue(iniPath, sectionMain, keyUnicodePath, QString()).toLatin1());
        if (!exact.isEmpty() && textcodec::decode(textcodec::encode(exact)) == folder)
            folder = exact;
    }
    // The settings file and the command line hold the system's separators ("C:\...",
    // "\\server\share\...", as the old program wrote them); the program keeps "/".
    folder = QDir::fromNativeSeparators(folder);
    const QString defaultFolder = m_paths.defaultDatabaseDir();
    if (QDir::cleanPath(folder) != QDir::cleanPath(defaultFolder) && !QFileInfo(folder).isDir()) {
        // A folder gone since (a drive letter or a share of another computer): the default one,
        // or another the user chooses. The settings then name the folder opened, so this is
        // said once.
        const int answer = ui::choose(
            this,
            texts::text(texts::FolderMissing)
                .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(defaultFolder)),
            {texts::text(texts::DefaultFolderButton), texts::text(texts::OtherFolderButton)}, 0, 0);
        const QString other =
            answer == 1
                ? FileChooser::folder(this, messageText(MessageLabel::ChooseFolder), defaultFolder)
                : QString();
        folder = other.isEmpty() ? defaultFolder : other;
    }
    setDatabaseFolder(folder);

    const int position = categories::positionOfKey(ini::readValue(
        iniPath, sectionMain, QStringLiteral("loadTitle"), QStringLiteral("magazine")));
    {
        const QSignalBlocker block(tasType);
        tasType->setCurrentIndex(position);
    }
    onCategoryChosen(position);
}

void frmMain::writeSettings()
{
    const QString iniPath = m_paths.iniPath();
    QString reason;
    bool written = true;
    const auto write = [&](const QString &key, const QString &value) {
        written = ini::writeValue(iniPath, sectionMain, key, value, &reason) && written;
    };
    const int state = isMinimized() ? 1 : (isMaximized() ? 2 : 0);
    write(QStringLiteral("WindowState"), QString::number(state));
    const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    write(keyLeft, QString::number(twips::fromPixels(normal.x())));
    write(keyTop, QString::number(twips::fromPixels(normal.y())));
    write(keyWidth, QString::number(twips::fromPixels(normal.width())));
    write(keyHeight, QString::number(twips::fromPixels(normal.height())));
    const QString folder = QDir::toNativeSeparators(databaseFolder());
    write(QStringLiteral("CPath"), folder);
    const bool fits = std::all_of(folder.begin(), folder.end(),
                                  [](QChar c) { return textcodec::canEncode(c.unicode()); });
    if (!fits)
        write(keyUnicodePath, QString::fromLatin1(QUrl::toPercentEncoding(folder)));
    else if (!ini::readValue(iniPath, sectionMain, keyUnicodePath, QString()).isEmpty())
        write(keyUnicodePath, QString());
    write(QStringLiteral("loadTitle"), currentKey());
    if (!written)
        ui::message(this, texts::fileNotWritten(iniPath, reason), ui::Icon::Warning);
}

void frmMain::closeEvent(QCloseEvent *event)
{
    if (!mayLeaveList()) {
        event->ignore();
        return;
    }
    // What still holds unsaved changes (the client register) may keep the program open.
    for (const auto &[context, mayClose] : std::as_const(m_closing)) {
        if (context && !mayClose()) {
            event->ignore();
            return;
        }
    }
    for (const QPointer<QWidget> &window : std::as_const(m_companions)) {
        if (window && !window->close()) {
            event->ignore();
            return;
        }
    }
    qDeleteAll(m_companions);
    m_companions.clear();
    writeSettings();
    m_store->releaseFolder(); // the folder is free for the next program
    event->accept();
}

void frmMain::addCompanionWindow(QWidget *window)
{
    m_companions.removeAll(nullptr); // windows unloaded since
    m_companions.append(window);
}

void frmMain::onClosing(QObject *context, std::function<bool()> mayClose)
{
    m_closing.emplace_back(context, std::move(mayClose));
}

QString frmMain::currentKey() const
{
    return categories::at(std::max(0, tasType->currentIndex())).keyText();
}

bool frmMain::openCategory(const QString &key)
{
    const int position = categories::positionOfKey(key);
    if (position != tasType->currentIndex())
        tasType->setCurrentIndex(position); // saves pending changes, or stays
    return m_store->key() == key && currentKey() == key;
}

QString frmMain::databaseFolder() const
{
    return m_store->folder();
}

void frmMain::setDatabaseFolder(const QString &folder)
{
    lblPath->setText(QDir::toNativeSeparators(folder));
    lblPath->setToolTip(lblPath->text());
    // Another program with the folder open is told of, with who it is and since when; this one
    // goes on read-only, or takes the lock over, only as the user says.
    const CategoryStore::FolderLock lock = m_store->setFolder(folder);
    if (lock.heldElsewhere) {
        enum { ReadOnly, TakeOver };
        const int chosen =
            ui::choose(this,
                       texts::lines({texts::text(texts::FolderLocked)
                                         .arg(QDir::toNativeSeparators(folder), lock.host,
                                              QString::number(lock.pid),
                                              QLocale().toString(lock.since, QLocale::ShortFormat)),
                                     texts::text(texts::FolderLockedChoice)}),
                       {texts::text(texts::ReadOnlyButton), texts::text(texts::TakeOverButton)},
                       ReadOnly, ReadOnly, ui::Icon::Warning);
        if (chosen == TakeOver)
            m_store->takeOverFolder();
        else
            m_store->openReadOnly();
    }
    setWindowTitle(m_store->isReadOnly()
                       ? texts::text(texts::ReadOnlyTitle).arg(ui::applicationTitle())
                       : ui::applicationTitle());
}

void frmMain::onCategoryChosen(int position)
{
    if (position < 0)
        return;
    if (!mayLeaveList()) {
        // The edits could not be written: stay in their category rather than drop them.
        const QSignalBlocker block(tasType);
        tasType->setCurrentIndex(m_loadedPosition);
        markOpenCategory();
        return;
    }
    BusyCursor busy;
    m_loadedPosition = position;
    loadDatabase(categories::at(position).keyText());
    markOpenCategory();
}

void frmMain::markOpenCategory()
{
    const QList<QAction *> items = m_categoryGroup->actions();
    if (m_loadedPosition >= 0 && m_loadedPosition < items.size())
        items.at(m_loadedPosition)->setChecked(true);
}

void frmMain::setTitleMenusEnabled(bool enabled)
{
    for (QAction *action : std::as_const(m_titleMenus))
        action->setEnabled(enabled);
}

void frmMain::setRememberedRow(int row)
{
    m_rememberedRow = row;
    m_rememberedRowPanel->setText(QString::number(row));
}

void frmMain::updateCounters()
{
    m_titleCount = m_model->rowCount();
    // With a filter: shown / all in the category.
    const auto counter = [this](int shown, int all) {
        return m_model->isFiltered() ? QStringLiteral("%1 / %2").arg(shown).arg(all)
                                     : QString::number(shown);
    };
    m_titleCountPanel->setText(counter(m_titleCount, m_model->totalRows()));
    m_lentCountPanel->setText(counter(m_model->shownLentCount(), m_model->lentCount()));
    setTitleMenusEnabled(m_titleCount > 0);
}

void frmMain::onTitlesChanged(const QModelIndex &first, const QModelIndex &last)
{
    if (first.column() <= TitleRecord::Contact && last.column() >= TitleRecord::Pujceni)
        updateCounters();
    // A command changed the selected title: show what it holds now. The panel's own typing
    // is already on screen.
    const int row = selectedRow();
    if (!m_storingFromPanel && row >= first.row() && row <= last.row())
        fillDetailPanel();
}

int frmMain::selectedRow() const
{
    return listview::selectedRow(lvTitle);
}

void frmMain::loadDatabase(const QString &key)
{
    const int remembered = m_rememberedRow;
    const CategoryStore::Loaded loaded = m_store->load(key);
    TitleDocument *document = m_store->document();
    QUndoStack *stack = document->findChild<QUndoStack *>(QString(), Qt::FindDirectChildrenOnly);
    if (!stack) {
        // The history lives as long as the titles it changes.
        stack = new QUndoStack(document);
        m_histories->addStack(stack);
    } else if (loaded.fresh) {
        stack->clear(); // titles read anew from the file: a history of their own
    }
    m_histories->setActiveStack(stack);
    m_model->setDocument(document);
    setRememberedRow(remembered);
    ++m_typingSession;

    if (remembered >= 1 && remembered <= m_titleCount)
        listview::selectRow(lvTitle, remembered - 1);

    if (!loaded.readable) {
        ui::message(this,
                    texts::unreadableFile(texts::FileUnreadable, m_store->filePath(), loaded.reason,
                                          m_store->backupName()),
                    ui::Icon::Warning);
    } else if (loaded.damaged) {
        ui::message(this,
                    texts::damagedFile(m_store->filePath(), loaded.damagedLines,
                                       texts::text(texts::TitlesRead).arg(m_titleCount),
                                       m_store->backupName()),
                    ui::Icon::Warning);
    }
    if (loaded.fresh) {
        // A folder from Windows may hold the file twice, its names differing in case only.
        const QString path = m_store->filePath();
        if (const QStringList twins = caseTwins(path); !twins.isEmpty()) {
            ui::message(this,
                        texts::text(texts::CaseTwins)
                            .arg(QFileInfo(path).fileName(), twins.join(QLatin1String(", "))),
                        ui::Icon::Information);
        }
    }
    applyCaptions();
    Q_EMIT categoryLoaded(key);
}

TitleDocument *frmMain::document() const
{
    return m_store->document();
}

qint64 frmMain::heldCategoryBytes() const
{
    return m_store->heldBytes();
}

QUndoStack *frmMain::history() const
{
    return m_histories->activeStack();
}

void frmMain::onCategoryLoaded(QObject *context, std::function<void(const QString &)> callback)
{
    connect(this, &frmMain::categoryLoaded, context, std::move(callback));
}

void frmMain::onTitleOpened(QObject *context, std::function<void()> callback)
{
    connect(lvTitle, &QAbstractItemView::doubleClicked, context, std::move(callback));
}

void frmMain::onCoverClicked(QObject *context,
                             std::function<void(const QString &imagePath)> callback)
{
    connect(m_detail, &DetailPanel::imageClicked, context,
            [this, callback = std::move(callback)] { callback(m_detail->imagePath()); });
}

void frmMain::setClientRegister(
    std::function<std::vector<ClientRecord>()> clients,
    std::function<bool(const QString &client, const QString &contact)> add)
{
    m_detail->lending()->setClientRegister(std::move(clients), std::move(add));
}

void frmMain::onClientRequested(QObject *context, std::function<void()> callback)
{
    connect(m_detail->lending(), &LendingBlock::clientRequested, context, std::move(callback));
}

void frmMain::setPanelClient(const QString &client, const QString &contact)
{
    m_detail->lending()->setClient(client, contact);
}

int frmMain::shownCount() const
{
    return m_model->rowCount();
}

const TitleRecord &frmMain::shownTitle(int row) const
{
    return m_model->title(row);
}

int frmMain::slotOfRow(int row) const
{
    return m_model->slotOfRow(row);
}

QString frmMain::fieldHeader(int field, const QString &key) const
{
    return m_captions.header(key.isEmpty() ? currentKey() : key, field,
                             m_model->languageHeader(field));
}

bool frmMain::showTitle(const QString &key, const TitleRecord &title)
{
    if (key != currentKey()) {
        if (!openCategory(key))
            return false;
    } else if (!saveBeforeLeaving()) {
        return false; // as a click into the list: the edits stay where they are
    }
    int found = -1;
    const int rows = m_model->rowCount();
    for (int row = 0; row < rows && found < 0; ++row) {
        if (m_model->title(row) == title)
            found = row;
    }
    const QStringView id = title.field(TitleRecord::Id);
    for (int row = 0; row < rows && found < 0; ++row) {
        if (m_model->title(row).field(TitleRecord::Id) == id)
            found = row;
    }
    if (found < 0)
        return false;
    listview::selectRow(lvTitle, found);
    fillDetailPanel();
    raise();
    activateWindow();
    return true;
}

frmMain::Saved frmMain::writeList()
{
    // Titles changed since the last save go to their sorted places first, so that the file
    // holds the list as it is shown; the selection follows them.
    m_model->placeChangedTitles();
    if (const int row = selectedRow(); row >= 0)
        lvTitle->scrollTo(m_model->index(row, 0));
    if (m_store->changedOnDisk()) {
        switch (ui::askChangedOnDisk(this, m_store->filePath())) {
        case ui::OnDisk::Overwrite:
            break;
        case ui::OnDisk::Reload:
            loadDatabase(m_store->key());
            return Saved::Reloaded;
        case ui::OnDisk::Cancel:
            return Saved::Cancelled;
        }
    }
    const StoredFile::SaveResult result = m_store->save();
    if (result.ok()) {
        history()->setClean();
        ++m_typingSession; // typing after a save is a new step
        Q_EMIT categoryLoaded(m_store->key());
        return Saved::Yes;
    }
    ui::message(this, texts::saveFailed(result), ui::Icon::Warning);
    return Saved::Failed;
}

bool frmMain::saveDatabase(const QString &key)
{
    if (key != m_store->key())
        return false; // the list holds only the open category
    const Saved saved = writeList();
    return saved == Saved::Yes || saved == Saved::Reloaded;
}

bool frmMain::saveChanges()
{
    return savePending() == Saved::Yes;
}

frmMain::Saved frmMain::savePending()
{
    if (!hasUnsavedChanges())
        return Saved::Yes;
    BusyCursor busy;
    const Saved saved = writeList();
    return saved == Saved::Reloaded ? Saved::Yes : saved;
}

template <typename Run> void frmMain::runStep(Run run)
{
    const int rowBefore = selectedRow();
    const titlecommands::Step *step = run();
    const int slot = step ? step->focusSlot() : -1;
    if (slot >= 0) {
        selectTitle(slot);
    } else if (selectedRow() < 0 && m_model->rowCount() > 0 && rowBefore >= 0) {
        // The title went: the one that took its place is the next.
        listview::selectRow(lvTitle, std::min(rowBefore, m_model->rowCount() - 1));
    }
    fillDetailPanel();
}

void frmMain::selectTitle(int slot)
{
    const int row = m_model->rowOfSlot(slot);
    if (row >= 0 && row != selectedRow())
        listview::selectRow(lvTitle, row);
    else if (row >= 0)
        lvTitle->scrollTo(m_model->index(row, 0));
}

bool frmMain::change(titlecommands::Step *step)
{
    if (step->isObsolete()) {
        // Nothing changes, so nothing to take back; the category is written all the same, as
        // a command always writes it.
        delete step;
        return saveDatabase(m_store->key());
    }
    runStep([this, step] {
        history()->push(step);
        return step;
    });
    return saveChanges();
}

void frmMain::withdraw(titlecommands::Step *step)
{
    QUndoStack *stack = history();
    if (!stack || stack->index() == 0 || stack->command(stack->index() - 1) != step)
        return;
    runStep([stack, step] {
        // Undone here; the stack then drops an obsolete step instead of keeping it to redo.
        step->undo();
        step->setObsolete(true);
        stack->undo();
        return static_cast<const titlecommands::Step *>(nullptr);
    });
}

void frmMain::undo()
{
    QUndoStack *stack = history();
    if (!stack || !stack->canUndo())
        return;
    runStep([stack] {
        const auto *step =
            static_cast<const titlecommands::Step *>(stack->command(stack->index() - 1));
        stack->undo();
        return step;
    });
    saveChanges();
}

void frmMain::redo()
{
    QUndoStack *stack = history();
    if (!stack || !stack->canRedo())
        return;
    runStep([stack] {
        const auto *step = static_cast<const titlecommands::Step *>(stack->command(stack->index()));
        stack->redo();
        return step;
    });
    saveChanges();
}

void frmMain::updateUndoItems()
{
    QUndoStack *stack = history();
    const auto itemText = [](bool can, texts::Number what, texts::Number nothing, QString step) {
        return can ? texts::text(what).arg(step.replace(u'&', QLatin1String("&&")))
                   : texts::text(nothing);
    };
    const bool canUndo = stack && stack->canUndo();
    const bool canRedo = stack && stack->canRedo();
    m_undoItem->setText(itemText(canUndo, texts::UndoWhat, texts::UndoMenu,
                                 canUndo ? stack->undoText() : QString()));
    m_redoItem->setText(itemText(canRedo, texts::RedoWhat, texts::RedoMenu,
                                 canRedo ? stack->redoText() : QString()));
    m_undoItem->setEnabled(canUndo);
    m_redoItem->setEnabled(canRedo);
}

bool frmMain::hasUnsavedChanges() const
{
    return m_store->isUnsaved();
}

void frmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    applyLayout();
    if (!m_keyboardTaken) {
        m_keyboardTaken = true;
        QTimer::singleShot(0, this, &frmMain::takeKeyboard);
    }
}

void frmMain::takeKeyboard()
{
    // A window manager gives a new window the keyboard; without one (a kiosk, a plain X server)
    // nobody does, and what is typed right after the start would go nowhere. A question that
    // came up meanwhile keeps it.
    if (!isVisible() || isMinimized() || QApplication::activeModalWidget())
        return;
    if (!isActiveWindow())
        activateWindow(); // the box that gets the keyboard is the first in the Tab order
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    applyLayout();
}

void frmMain::applyLayout()
{
    QWidget *central = centralWidget();
    const int width = twips::fromPixels(central->width());
    const int statusHeight =
        twips::fromPixels(statusBar()->isVisible() ? statusBar()->height() : 0);
    const int height = twips::fromPixels(central->height()) + statusHeight;

    const mainlayout::TopBar top = mainlayout::topBar(width);
    picMain->setGeometry(0, 0, central->width(), twips::toPixels(m_topBarHeight));
    cmdSearchO->setGeometry(twips::toPixels(top.searchButtonLeft, 0, tabHeight, tabHeight));
    tasType->setGeometry(twips::toPixels(0, 0, std::max(0, top.tabsWidth), tabHeight));
    lblPath->setGeometry(
        twips::toPixels(pathLeft, pathTop, std::max(0, top.pathWidth), twips::labelHeight));
    lblFilter->setGeometry(twips::toPixels(top.filterCaptionLeft, pathTop,
                                           mainlayout::filterCaptionWidth - 60, twips::boxHeight));
    txtFilter->setGeometry(
        twips::toPixels(top.filterBoxLeft, pathTop, mainlayout::filterBoxWidth, twips::boxHeight));

    const int stripHeight = m_detail->stripHeightFor(width);
    m_detail->setGeometry(0, central->height() - twips::toPixels(stripHeight), central->width(),
                          twips::toPixels(stripHeight));

    const QRect list =
        mainlayout::titleList(width, height, m_topBarHeight, stripHeight, statusHeight);
    lvTitle->setGeometry(
        twips::toPixels(list.x(), list.y(), list.width(), std::max(0, list.height())));
}

void frmMain::fillDetailPanel()
{
    const int row = selectedRow();
    if (row >= 0)
        setRememberedRow(row + 1);
    m_detail->setCoverFolder(databaseFolder(), currentKey());
    m_detail->showTitle(row >= 0 ? &m_model->title(row) : nullptr);
    ++m_typingSession; // typing into what is shown now is a step of its own
}

void frmMain::onFieldEdited(int field, const QString &text)
{
    const int row = selectedRow();
    if (row < 0)
        return; // the empty panel takes no typing
    // Typed text is on screen already; it is saved when the list moves on. A text that stores
    // as the title holds it already is no step.
    auto *step = new titlecommands::Typing(document(), m_model->slotOfRow(row), field,
                                           fieldtext::stored(field, text), m_typingSession);
    if (step->isObsolete()) {
        delete step;
        return;
    }
    m_storingFromPanel = true;
    history()->push(step);
    m_storingFromPanel = false;
}

void frmMain::abandonTyping()
{
    const int row = selectedRow();
    QUndoStack *stack = history();
    if (row < 0 || !stack)
        return;
    const int slot = m_model->slotOfRow(row);
    const int session = m_typingSession;
    for (;;) {
        const titlecommands::Typing *typing =
            stack->canUndo() ? titlecommands::asTyping(stack->command(stack->index() - 1))
                             : nullptr;
        if (!typing || typing->slot() != slot || typing->session() != session)
            break;
        stack->undo();
    }
}

void frmMain::copyTitleToAlbum()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    TitleRecord title = m_model->title(row);
    title.setField(TitleRecord::Album, title.fieldText(TitleRecord::Title));
    // A step of its own, saved with the panel's typing when the list moves on.
    auto *step = new titlecommands::ChangeTitle(document(), m_model->slotOfRow(row), title,
                                                texts::StepAlbum);
    if (step->isObsolete())
        delete step;
    else
        runStep([this, step] {
            history()->push(step);
            return step;
        });
}

bool frmMain::panelLendingRead()
{
    // Dates typed into the panel's lending boxes are held to the rule of a loan's dates, a
    // client typed there to the register; what the file held is left as it is.
    return m_detail->lending()->checkDates(LoanWatch::today(), true)
           && m_detail->lending()->settleClient(true);
}

bool frmMain::saveBeforeLeaving()
{
    return panelLendingRead() && saveChanges();
}

bool frmMain::mayLeaveList()
{
    if (!panelLendingRead())
        return false;
    for (;;) {
        switch (savePending()) {
        case Saved::Yes:
        case Saved::Reloaded:
            return true;
        case Saved::Cancelled:
            return false;
        case Saved::Failed:
            break;
        }
        switch (ui::askAfterFailedSave(this)) {
        case ui::Unsaved::SaveAgain:
            break;
        case ui::Unsaved::Discard:
            m_store->discard(); // the list is replaced next; the file is read again
            return true;
        case ui::Unsaved::Stay:
            return false;
        }
    }
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lvTitle || watched == lvTitle->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // Pending changes reach the file before the list moves on; when they cannot, the
            // list stays where it is and the panel on the title being edited.
            if (watched == lvTitle->viewport())
                return aimAfterSave(static_cast<QMouseEvent *>(event));
            if (!saveBeforeLeaving())
                return true;
            break;
        case QEvent::KeyPress:
            return keyAfterSave(static_cast<QKeyEvent *>(event));
        case QEvent::MouseButtonRelease:
            if (watched == lvTitle->viewport()) {
                fillDetailPanel();
                if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
                    if (auto *menu = findChild<QMenu *>(QStringLiteral("mTitle")))
                        menu->popup(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
                }
                // The press went to the title aimed at, not to the row now under the pointer.
                if (m_aimedSlot >= 0)
                    return true;
            }
            break;
        case QEvent::KeyRelease:
            if (watched == lvTitle)
                fillDetailPanel();
            break;
        case QEvent::FocusIn:
            // The keyboard came into the list (Tab, a shortcut): its title is the selected one.
            if (watched == lvTitle
                && static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason
                && selectedRow() < 0 && m_model->rowCount() > 0) {
                const QModelIndex current = lvTitle->currentIndex();
                listview::selectRow(lvTitle, current.isValid() ? current.row() : 0);
                fillDetailPanel();
            }
            break;
        default:
            break;
        }
        return false;
    }
    if (watched == txtFilter && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Escape:
            txtFilter->clear();
            return true;
        case Qt::Key_Down:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            enterListFromFilter();
            return true;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::emptySelectedTitle()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    TitleRecord emptied;
    emptied.setField(TitleRecord::Id, m_model->title(row).fieldText(TitleRecord::Id));
    change(new titlecommands::ChangeTitle(document(), m_model->slotOfRow(row), emptied,
                                          texts::StepEmpty));
}

bool frmMain::aimAfterSave(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (event->type() == QEvent::MouseButtonDblClick && m_aimedSlot >= 0) {
        // The second click of a double click whose first one was sent to its title.
        const int row = m_model->rowOfSlot(m_aimedSlot);
        if (row >= 0)
            Q_EMIT lvTitle->doubleClicked(m_model->index(row, 0));
        return true;
    }
    m_aimedSlot = -1;
    if (!hasUnsavedChanges())
        return false;
    const QModelIndex aimed = lvTitle->indexAt(at);
    const int slot = aimed.isValid() ? m_model->slotOfRow(aimed.row()) : -1;
    if (!saveBeforeLeaving())
        return true;
    const int row = slot >= 0 ? m_model->rowOfSlot(slot) : -1;
    if (row < 0 || lvTitle->indexAt(at).row() == row)
        return false; // the title is still under the pointer: the click goes on as usual
    // The save moved titles: the one aimed at is selected where it is now.
    m_aimedSlot = slot;
    listview::selectRow(lvTitle, row);
    fillDetailPanel();
    if (event->type() == QEvent::MouseButtonDblClick)
        Q_EMIT lvTitle->doubleClicked(m_model->index(row, 0));
    return true;
}

bool frmMain::keyAfterSave(QKeyEvent *event)
{
    if (!hasUnsavedChanges())
        return false;
    // A modifier on its own moves nothing, and the window's close key is no key of the list:
    // after a failed save, Ctrl+F4 and Alt+F4 reach the close and its question.
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return false;
    default:
        break;
    }
    if (QKeySequence(event->keyCombination()) == QKeySequence(Qt::ALT | Qt::Key_F4))
        return false;
    const int row = selectedRow();
    int next = -1;
    if (row >= 0 && event->key() == Qt::Key_Down && row + 1 < m_model->rowCount())
        next = m_model->slotOfRow(row + 1);
    else if (row > 0 && event->key() == Qt::Key_Up)
        next = m_model->slotOfRow(row - 1);
    if (!saveBeforeLeaving())
        return true;
    if (next < 0)
        return false;
    listview::selectRow(lvTitle, m_model->rowOfSlot(next));
    fillDetailPanel();
    return true;
}

void frmMain::toggleSearchRow()
{
    m_topBarHeight = m_topBarHeight != mainlayout::topBarHidden ? mainlayout::topBarHidden
                                                                : mainlayout::topBarWithSearch;
    applyLayout();
}

void frmMain::findNext()
{
    m_search->findNext();
}

void frmMain::enterListFromFilter()
{
    if (m_model->rowCount() == 0) {
        ui::beep(); // nothing shown to go to: the typing stays
        return;
    }
    if (!saveBeforeLeaving())
        return;
    if (m_model->rowCount() == 0)
        return;
    listview::selectRow(lvTitle, 0);
    fillDetailPanel();
}

void frmMain::focusFilter()
{
    txtFilter->setFocus(Qt::ShortcutFocusReason);
    txtFilter->selectAll();
}

void frmMain::applyFilter(const QString &text)
{
    BusyCursor busy;
    m_model->setFilterText(text);
    m_search->restart(); // the search starts again in the rows now shown
    updateCounters();
    const int row = selectedRow();
    if (row >= 0)
        lvTitle->scrollTo(m_model->index(row, 0));
    else
        setRememberedRow(0); // the selected title is hidden: no row to come back to
    fillDetailPanel();
}

void frmMain::placeWindow()
{
    const QString iniPath = m_paths.iniPath();
    const auto stored = [&](const QString &key, int *value) {
        bool ok = false;
        *value = ini::readValue(iniPath, sectionMain, key, QString()).trimmed().toInt(&ok);
        return ok;
    };
    int left = 0, top = 0, width = 0, height = 0;
    QRect wanted;
    QScreen *screen = QGuiApplication::primaryScreen();
    if (stored(keyLeft, &left) && stored(keyTop, &top) && stored(keyWidth, &width)
        && stored(keyHeight, &height) && width > 0 && height > 0) {
        wanted = twips::toPixels(left, top, width, height);
        if (QScreen *at = QGuiApplication::screenAt(wanted.center()))
            screen = at;
    } else {
        // The first start: large enough for the whole detail panel, in the middle of the screen.
        const QSize first = mainlayout::firstWindowSize();
        wanted =
            QRect(QPoint(), QSize(twips::toPixels(first.width()), twips::toPixels(first.height())));
        if (screen)
            wanted.moveCenter(screen->availableGeometry().center());
    }
    if (screen) {
        // The frame around the window stays on the screen too.
        const QMargins frame(frameWidth / twips::perPixel, frameAndCaptionHeight / twips::perPixel,
                             frameWidth / twips::perPixel, frameWidth / twips::perPixel);
        wanted = mainlayout::keptOnScreen(wanted + frame, screen->availableGeometry()) - frame;
    }
    setGeometry(wanted);
}

void frmMain::sortByColumn(int column)
{
    m_headerSort->click(column);
}

void frmMain::chooseDatabaseFolder()
{
    if (!mayLeaveList())
        return;
    QString folder =
        FileChooser::folder(this, messageText(MessageLabel::ChooseFolder), databaseFolder());
    if (folder.isEmpty())
        ui::message(this, messageText(MessageLabel::NoFolderChosen), ui::Icon::Information);
    if (folder.isEmpty() || folder == QLatin1String("\\"))
        folder = m_paths.defaultDatabaseDir();
    setDatabaseFolder(folder);
    BusyCursor busy;
    loadDatabase(currentKey());
}
