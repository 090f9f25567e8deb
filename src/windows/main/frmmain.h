#pragma once

#include "catalogue/catalogue.h"
#include "store/apppaths.h"
#include "store/fieldcaptions.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QActionGroup;
class QComboBox;
class QKeyEvent;
class QMouseEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QTabBar;
class QToolButton;
class QTreeView;
class QUndoGroup;
class QUndoStack;
class CategoryStore;
class DetailPanel;
class HeaderSort;
class SearchRow;
class TitleListModel;

// The main window: the open category's title list with its detail panel, the tabs of the
// categories, the search row, the status bar's counters and the message labels that the other
// windows read (Catalogue). The category's titles, its file, the database folder and whether
// the titles hold unsaved changes are kept by its CategoryStore; the window asks and tells the
// user. Every change of titles is a step of the category's history (an undo stack a category,
// kept while the program runs).
class frmMain : public QMainWindow, public Catalogue
{
    Q_OBJECT

public:
    explicit frmMain(const AppPaths &paths, QWidget *parent = nullptr);
    ~frmMain() override;

    // The loading step: translation, the column chooser, the settings (window state, database
    // folder, the last category, which is loaded), the pick lists. A database folder given
    // (from the command line) is opened instead of the remembered one.
    void startUp(const QString &databaseFolder = QString());

    QWidget *ownerWindow() override { return this; }
    QAction *commandItem(MenuCommand command) const override
    {
        return m_commands[std::size_t(command)];
    }
    const AppPaths &paths() const override { return m_paths; }
    TitleDocument *document() const override;
    qint64 heldCategoryBytes() const override;
    int shownCount() const override;
    const TitleRecord &shownTitle(int row) const override;
    int slotOfRow(int row) const override;
    QString fieldHeader(int field, const QString &key = QString()) const override;

    // The key of the category whose tab is chosen.
    QString currentKey() const override;
    // The database folder, as lblPath shows it.
    QString databaseFolder() const override;
    bool openCategory(const QString &key) override;
    // Shows the folder and takes it for the next load; tells the user when another running
    // program has it open. The list is not reloaded.
    void setDatabaseFolder(const QString &folder);

    // Shows the titles of the key's category in the database folder: those held since the
    // category was last open, with their history, when its file is as it was left; else read
    // from the file, with a history of their own. Changes the list held are dropped (the
    // callers save them first) and the change marker is cleared. The remembered row is selected
    // again when the category has that many titles. A file that is unreadable or damaged is
    // told of, with the backup it gets before the first save over it.
    void loadDatabase(const QString &key);
    // Writes the list to the key's file in display order, when the key is that of the open
    // category (else false, nothing written). False also when the list was not written: the
    // user was told why, or cancelled; the list and the change marker stay as they were. True
    // also when the user chose to take another program's version of the file instead (the list
    // was reloaded).
    bool saveDatabase(const QString &key);
    // Saves the changes the list holds, if any: changed titles move to their sorted places
    // first (the selection follows them), then the file is written. False when they were not
    // written (the user was told why, or cancelled).
    bool saveChanges();
    bool change(titlecommands::Step *step) override;
    void withdraw(titlecommands::Step *step) override;
    // The title menu's "Zpět" and "Znovu": the open category's last step taken back, or the
    // last one taken back done again; the file is saved as after every change.
    void undo();
    void redo();
    // The open category's history.
    QUndoStack *history() const;
    // Whether the list holds changes that are not in the file (the change marker).
    bool hasUnsavedChanges() const;

    // 0-based row of the selection, or -1.
    int selectedRow() const override;
    // The 1-based row last selected (0: none), shown in the status bar and selected again by
    // the next load.
    void setRememberedRow(int row);

    // The caption of the hidden message label lblMsg(index): message texts follow the language.
    QString messageText(MessageLabel label) const override;
    // A window that stays loaded between uses; it is closed when the main window closes.
    void addCompanionWindow(QWidget *window) override;
    void onClosing(QObject *context, std::function<bool()> mayClose) override;

    void onCategoryLoaded(QObject *context,
                          std::function<void(const QString &key)> callback) override;
    bool showTitle(const QString &key, const TitleRecord &title) override;
    void onTitleOpened(QObject *context, std::function<void()> callback) override;
    void onCoverClicked(QObject *context,
                        std::function<void(const QString &imagePath)> callback) override;

    void setClientRegister(
        std::function<std::vector<ClientRecord>()> clients,
        std::function<bool(const QString &client, const QString &contact)> add) override;
    void onClientRequested(QObject *context, std::function<void()> callback) override;
    void setPanelClient(const QString &client, const QString &contact) override;
    const FieldCaptions &fieldCaptions() const override { return m_captions; }
    void setFieldCaptions(const FieldCaptions &captions) override;
    // Shows the selected title in the detail panel and remembers its position; with no title
    // selected the panel is empty. Runs whenever the selection or the selected title changes.
    void fillDetailPanel();
    // Whether the dates and the client typed into the panel's lending boxes may be stored
    // (LendingBlock::checkDates, lending::settleClient); when not, the user has been told and
    // the cursor is in the box to mend.
    bool panelLendingRead();
    // Before the list moves on (a click or a key in it, a search): writes pending changes and
    // reloads the category; false when they were not written (the user was told or cancelled,
    // the changes stay in the list) or a typed date or client is to be mended.
    bool saveBeforeLeaving();
    // Before the list is replaced (another category, another folder, closing): saves pending
    // changes and, when that fails, asks whether to try again, discard them or stay. False
    // when the user stays, or a typed date or client is to be mended.
    bool mayLeaveList();
    // The search row's find-next, after saving pending changes.
    void findNext();
    // Asks for another database folder and loads the open category from it; with none chosen,
    // says so and takes the default folder. Pending changes are saved first, or the user stays.
    void chooseDatabaseFolder();
    // "&Vyprázdnit": empties every field of the selected title but its ID.
    void emptySelectedTitle();
    // A double click in the title box: the title becomes the album too.
    void copyTitleToAlbum();
    // Esc in a box of the panel: what was typed into the shown title since it was shown is
    // taken back.
    void abandonTyping();
    // A click on the column's header.
    void sortByColumn(int column);
    // Ctrl+F: the keyboard focus into the filter box, its text selected.
    void focusFilter();
    // Down or Enter in the filter box: the first title shown is selected, the keys go to the list.
    void enterListFromFilter();
    // The live filter: the list shows only the titles that hold the text in a shown column,
    // letter case and diacritics aside; the counters read "shown / all". Every title stays in
    // the category and in its file.
    void applyFilter(const QString &text);

Q_SIGNALS:
    // loadDatabase has filled the list with the key's file, or a save wrote the list to it.
    void categoryLoaded(const QString &key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // After the first show: the window takes the keyboard, with or without a window manager.
    void takeKeyboard();
    void buildMenus();
    void buildTopBar(QWidget *central);
    void buildTitleList(QWidget *central);
    void buildStatusBar();
    void buildMessageLabels();
    void fillColumnChooser();
    // The open category's names of the fields on the list's headers, the panel's captions and
    // the column chooser.
    void applyCaptions();
    void readSettings(const QString &databaseFolder);
    void writeSettings();
    // The window's place and size from the settings, or at the first start large enough for
    // the whole detail panel; on a screen either way.
    void placeWindow();
    void markOpenCategory();
    void applyLayout();
    void onCategoryChosen(int position);
    void onFieldEdited(int field, const QString &text);
    // Runs a step of the history either way and shows what it concerns: its title, else the
    // row where the selection was.
    template <typename Run> void runStep(Run run);
    void selectTitle(int slot);
    void updateUndoItems();
    // A press or a double click in the list, when changes are pending: they are saved first,
    // and the title under the pointer when the button went down is the one selected, wherever
    // the save moved it. True when the event is done with.
    bool aimAfterSave(QMouseEvent *event);
    // A key in the list, when changes are pending: saved first; Up and Down go to the title
    // that was above or below before the save moved anything. True when the key is done with.
    bool keyAfterSave(QKeyEvent *event);
    void onTitlesChanged(const QModelIndex &first, const QModelIndex &last);
    enum class Saved { Yes, Failed, Cancelled, Reloaded };
    Saved writeList();
    // Writes the changes the list holds, if any: Yes also when nothing was pending or the user
    // took another program's version of the file.
    Saved savePending();

    void toggleSearchRow();
    void setTitleMenusEnabled(bool enabled);
    void updateCounters();

    AppPaths m_paths;
    CategoryStore *m_store;
    TitleListModel *m_model = nullptr;
    FieldCaptions m_captions;
    HeaderSort *m_headerSort = nullptr;

    QWidget *picMain = nullptr;
    QTabBar *tasType = nullptr;
    QToolButton *cmdSearchO = nullptr;
    SearchRow *m_search = nullptr;
    QLabel *lblPath = nullptr;
    QLabel *lblFilter = nullptr;
    QLineEdit *txtFilter = nullptr;
    QActionGroup *m_categoryGroup = nullptr;
    QTreeView *lvTitle = nullptr;
    DetailPanel *m_detail = nullptr; // picInfo
    // The status-bar panels the window writes to (stbPanel(3), (5), (7), (8) and (9)).
    QLabel *m_titleCountPanel = nullptr;
    QLabel *m_lentCountPanel = nullptr;
    QLabel *m_rememberedRowPanel = nullptr;
    QLabel *m_datePanel = nullptr;
    QLabel *m_timePanel = nullptr;
    QList<QAction *> m_titleMenus; // enabled only while the category holds titles
    std::array<QAction *, std::size_t(MenuCommand::Count)> m_commands{};
    QAction *m_undoItem = nullptr;
    QAction *m_redoItem = nullptr;
    // The histories of the categories, one a document; the open category's is the active one.
    QUndoGroup *m_histories = nullptr;
    // Typing into the panel is one step a box while it goes on: a save or another title shown
    // starts a new session.
    int m_typingSession = 0;
    // A press that selected the title aimed at after a save moved it: the release and a double
    // click that follow belong to that title.
    int m_aimedSlot = -1;

    int m_topBarHeight; // twips
    int m_titleCount = 0;
    int m_rememberedRow = 0;
    int m_loadedPosition = 0;
    bool m_storingFromPanel = false;
    bool m_keyboardTaken = false; // takeKeyboard has been asked for

    QList<QPointer<QWidget>> m_companions;
    std::vector<std::pair<QPointer<QObject>, std::function<bool()>>> m_closing;
};
