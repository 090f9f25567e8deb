#pragma once

#include "lending/clientrecord.h"
#include "store/apppaths.h"

#include <QLabel>
#include <QString>

#include <functional>
#include <vector>

// The hidden message labels lblMsg(index) of the main window, by index: their captions are
// message texts that follow the language file.
enum class MessageLabel {
    NoFolderChosen = 0,  // "Nebyl vybrán žádny adresář"
    NoSearchText = 1,    // "Nebyl zadán text pro hledání"
    HelpMissing = 2,     // the help file is not where it should be
    NoTitleSelected = 4, // "Nebyl vybrán žádný záznam."
    ListHeading = 7,     // "Seznam titulů": the heading of the brief list
    AllFiles = 8,        // "Všechny soubory": the first filter of the export chooser
    ChooseFolder = 9,    // "Vyber adresar:": the prompt of the folder chooser
};

class FieldCaptions;
class QAction;
class QObject;
class QWidget;
class TitleDocument;
class TitleRecord;
namespace titlecommands {
class Step;
}

// The main window's menu items whose commands the other parts provide.
enum class MenuCommand {
    AddTitle,      // mTadd
    EditTitle,     // mTedit
    DeleteTitle,   // mTdelete
    Lend,          // mTpujceni
    Return,        // mTvraceni
    Loans,         // mTloans
    Clients,       // mTclients
    PrintSheet,    // mTTlistpujcovny
    PrintList,     // mTTlist
    PrintDetail,   // mTTdetail
    ExportList,    // mTElist
    ExportDetail,  // mTEdetail
    ExportCsv,     // mFexportCsv
    ImportCsv,     // mFimportCsv
    ImportTellico, // mFimportTellico
    HelpContents,  // mHcontent
    About,         // mHabout
    Count
};

// What the commands and windows of the other parts work on: the open category's list, its
// selection and its saving, the program's folders and the message texts. The main window
// provides it; nothing else needs to know the main window.
class Catalogue
{
public:
    // The window that owns the dialogs and the windows that stay loaded between uses.
    virtual QWidget *ownerWindow() = 0;
    // The menu item of a command; run() runs whenever the user chooses it (from the menu, by
    // its shortcut or from the list's context menu).
    virtual QAction *commandItem(MenuCommand command) const = 0;
    void onCommand(MenuCommand command, std::function<void()> run);
    virtual const AppPaths &paths() const = 0;
    // The database folder (lblPath), and the key of the open category, whose titles are in the
    // list.
    virtual QString databaseFolder() const = 0;
    virtual QString currentKey() const = 0;
    // Opens the category as a click on its tab does: pending changes are saved first, and when
    // they cannot be, the list stays where it is and false comes back.
    virtual bool openCategory(const QString &key) = 0;

    // The open category's titles, and the list that shows them: its rows are the titles the
    // filter lets through, in display order.
    virtual TitleDocument *document() const = 0;
    // The memory that the titles of the categories kept in this run take, the open one's too.
    virtual qint64 heldCategoryBytes() const = 0;
    // The titles the list shows, in display order (with a filter set, those it lets through),
    // and the document's slot of each.
    virtual int shownCount() const = 0;
    virtual const TitleRecord &shownTitle(int row) const = 0;
    virtual int slotOfRow(int row) const = 0;
    // A field's name as the list's header shows it: the category's own caption, else the
    // language file's; the open category's when no key is given.
    virtual QString fieldHeader(int field, const QString &key = QString()) const = 0;
    // The client register behind the detail panel's client box: the clients it completes from
    // and is checked against, and what adds a name typed there that the user adds to the
    // register (false when that was not saved). A click on the panel's client button calls
    // back; setPanelClient writes a chosen client into the panel's client and contact boxes as
    // typing there would.
    virtual void setClientRegister(
        std::function<std::vector<ClientRecord>()> clients,
        std::function<bool(const QString &client, const QString &contact)> add) = 0;
    virtual void onClientRequested(QObject *context, std::function<void()> callback) = 0;
    virtual void setPanelClient(const QString &client, const QString &contact) = 0;
    // 0-based row of the selection, or -1.
    virtual int selectedRow() const = 0;
    // Runs a change of titles as a step of the open category's history (undo and redo), shows
    // the title it concerns and saves the category. A failure is told to the user, and the
    // change stays in the list as unsaved. A step that changes nothing is no step of the history
    // (the category is still written).
    virtual bool change(titlecommands::Step *step) = 0;
    // Takes back the step that change() last ran when its save failed, for a change that must
    // be whole or not at all (an import that wrote files of its own): its titles leave the list
    // and the history, so that nothing of it is left unsaved. A step that is not the last one
    // run is left alone.
    virtual void withdraw(titlecommands::Step *step) = 0;

    // The user's names of the fields, by category (read from the settings at start-up), and a
    // change of them, which the list, the panel and the search row show at once. Windows built
    // afterwards read them as they open.
    virtual const FieldCaptions &fieldCaptions() const = 0;
    virtual void setFieldCaptions(const FieldCaptions &captions) = 0;

    // The caption of the hidden message label lblMsg(index).
    virtual QString messageText(MessageLabel label) const = 0;
    // A window that stays loaded between uses; it is closed when the program closes.
    virtual void addCompanionWindow(QWidget *window) = 0;
    // Asks, for as long as the context lives, before the program closes (after the open
    // category's changes are saved, before the companion windows close): false keeps it open.
    virtual void onClosing(QObject *context, std::function<bool()> mayClose) = 0;

    // Calls back, in the context's thread and for as long as it lives, after every load of a
    // category into the list (at start-up, on a switch, for another folder) and after each
    // save. The open category's titles then hold just what its file holds.
    virtual void onCategoryLoaded(QObject *context,
                                  std::function<void(const QString &key)> callback) = 0;
    // Calls back, for as long as the context lives, when the user opens a title from the list
    // (a double click on it), and when they click the cover in the detail panel (with the
    // picture's path).
    virtual void onTitleOpened(QObject *context, std::function<void()> callback) = 0;
    virtual void onCoverClicked(QObject *context,
                                std::function<void(const QString &imagePath)> callback) = 0;
    // Opens the key's category, as a click on its tab does (pending changes are saved first, or
    // the user stays), and selects the title there: the row that holds this very record, else
    // the first with its ID. False when the category was not opened or holds no such title.
    virtual bool showTitle(const QString &key, const TitleRecord &title) = 0;

protected:
    ~Catalogue() = default;
};
