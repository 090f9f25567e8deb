#pragma once

#include "store/apppaths.h"

#include <QMainWindow>
#include <QPointer>
#include <QSet>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTabBar;
class QToolButton;
class QTreeView;
class DetailPanel;
class HeaderSort;
class TitleListModel;

// The main window: owns the open category (the title list), the database folder, the counters
// and the message texts that every other window reads.
class frmMain : public QMainWindow
{
    Q_OBJECT

public:
    explicit frmMain(const AppPaths &paths, QWidget *parent = nullptr);
    ~frmMain() override;

    // The loading step: translation, settings, the last category, the pick lists.
    void startUp();

    const AppPaths &paths() const { return m_paths; }
    TitleListModel *titleModel() const { return m_model; }
    QTreeView *titleView() const { return lvTitle; }

    QString currentKey() const;
    QString databaseFolder() const;
    void setDatabaseFolder(const QString &folder);

    // Fills the list from the category's file; false when the file held damage (then the user
    // was told once).
    void loadDatabase(const QString &key);
    // Writes the list to the category's file in display order. On failure the user is told the
    // file and the reason, and false comes back: the caller must not reload.
    bool saveDatabase(const QString &key);
    // The usual step after a change: save, and reload only when the save succeeded.
    bool saveAndReload();

    // 0-based row of the selection, or -1.
    int selectedRow() const;
    int titleCount() const { return m_titleCount; }
    int lentCount() const { return m_lentCount; }
    int rememberedRow() const { return m_rememberedRow; }
    void setRememberedRow(int row);

    // The caption of the hidden message label lblMsg(index): message texts follow the language.
    QString messageText(int index) const;
    // The save request lblSave: a dialog that wrote into the selected title sets it to "*", and
    // the command that opened the dialog saves only then.
    QLabel *saveRequestFlag() const { return lblSave; }

    // A window that stays loaded between uses; it is closed when the main window closes.
    void addCompanionWindow(QWidget *window);

    DetailPanel *detailPanel() const { return m_detail; }
    // Shows the selected title in the detail panel and remembers its position.
    void fillDetailPanel();
    // Writes pending panel edits before the list is left or replaced; false when that failed
    // (the user was told, the edits stay in the list).
    bool saveBeforeLeaving();
    // The search row's find-next; the search position is the 1-based row of the last hit.
    void findNext();
    int searchPosition() const { return m_searchPos; }
    // Asks for another database folder and loads the open category from it.
    void chooseDatabaseFolder();
    // "&Vyprázdnit": empties every field of the selected title but its ID.
    void emptySelectedTitle();
    // A click on the column's header.
    void sortByColumn(int column);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildMenus();
    void buildTopBar(QWidget *central);
    void buildTitleList(QWidget *central);
    void buildStatusBar();
    void buildMessageLabels();
    void fillColumnChooser();
    void readSettings();
    void writeSettings();
    void applyLayout();
    void onCategoryChosen(int position);
    void onFieldEdited(int field, const QString &text);
    void toggleSearchRow();
    void onColumnChosen();
    void setTitleMenusEnabled(bool enabled);
    void updateCounters();

    AppPaths m_paths;
    TitleListModel *m_model = nullptr;
    HeaderSort *m_headerSort = nullptr;

    QWidget *picMain = nullptr;
    QTabBar *tasType = nullptr;
    QToolButton *cmdSearchO = nullptr;
    QLabel *lblPath = nullptr;
    QLineEdit *txtSearch = nullptr;
    QComboBox *cboCols = nullptr;
    QToolButton *cmdSearch = nullptr;
    QLabel *lblCols = nullptr;
    QLabel *lblSave = nullptr;
    QTreeView *lvTitle = nullptr;
    DetailPanel *m_detail = nullptr; // picInfo
    QList<QLabel *> m_panels; // the nine status-bar panels
    QList<QAction *> m_titleMenus; // enabled only while the category holds titles

    int m_topBarHeight; // twips
    int m_titleCount = 0;
    int m_lentCount = 0;
    int m_rememberedRow = 0;
    int m_searchPos = 0;
    QString m_loadedKey; // the category whose titles the list holds
    qsizetype m_lastFileSize = 0;
    int m_loadedPosition = 0;
    // Files that loaded damaged: a copy is kept before the first save over them.
    QSet<QString> m_damagedFiles;
    QList<QPointer<QWidget>> m_companions;
};
