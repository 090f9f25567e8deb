/*
 * Connects the main window's lending commands to their windows and carries them out. Each
 * companion window (loans, history, client register, lend dialog) is looked up among the owner
 * window's direct children and created only when none is loaded, so later calls reuse it. Lending
 * and returning both end by handing a ChangeTitle step with the changed copy of the selected title
 * to main->change. The lend dialog's client check and the register's completion are closures over
 * main, so they read the current settings, watch and register each time they run.
 */
#include "lending/lendingcommands.h"

#include "catalogue/catalogue.h"
#include "lang/texts.h"
#include "lending/clientbook.h"
#include "lending/clientregister.h"
#include "lending/frmclients.h"
#include "lending/frmhistory.h"
#include "lending/frmlendingsettings.h"
#include "lending/frmloans.h"
#include "lending/frmpujceni.h"
#include "lending/lendingblock.h"
#include "lending/lendingquestions.h"
#include "lending/lendingsettings.h"
#include "lending/loanwatch.h"
#include "ui/messages.h"
#include "undo/titlecommands.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include <memory>
#include <type_traits>

namespace lending {

namespace {

// A loaded window of the kind, if any: unloaded ones are on their way out.
template <typename W> W *loadedWindow(Catalogue *main)
{
    // Only direct children of the owner window are searched; the first one that qualifies is
    // returned.
    const auto windows =
        main->ownerWindow()->findChildren<W *>(QString(), Qt::FindDirectChildrenOnly);
    for (W *window : windows) {
        // Only the lend dialog has an unloaded state; the compile-time branch spares the other
        // window types from needing isUnloaded().
        if constexpr (std::is_same_v<W, frmPujceni>) {
            if (window->isUnloaded())
                continue;
        }
        return window;
    }
    return nullptr;
}

// With a limit of titles per client: whether the client may have one more, asked when they
// have the limit out already (a title lent to them anew does not count twice).
bool mayLendTo(Catalogue *main, const QString &client, int limit, const TitleRecord &title)
{
    // A limit of 0 or less means no limit, and with no client typed there is no one to count, so
    // the loan goes on without a question.
    if (limit <= 0 || client.isEmpty())
        return true;
    const LoanWatch *watch = loanWatch(main);
    // Without a watch there is no count of loans, so the limit is not applied.
    if (!watch)
        return true;
    qsizetype out = loans::loansOfClient(watch->book(), client, LoanWatch::today()).size();
    // Lending a title again to the client who has it already: that loan is among those counted.
    // With limit 3 and the client holding 3 titles including this one, out becomes 2, which is
    // below 3, so nothing is asked.
    if (title.isLent() && title.field(TitleRecord::Client).trimmed() == client)
        --out;
    if (out < limit)
        return true;
    // Yes and No are the button indices of texts::yesNo(); No is passed both as the default and as
    // the answer Esc gives.
    enum { Yes, No };
    return ui::choose(main->ownerWindow(),
                      texts::text(texts::OverLimitQuestion).arg(client).arg(out).arg(limit),
                      texts::yesNo(), No, No, ui::Icon::Question)
           == Yes;
}

// The register's clients, for a lending block's client box.
std::function<std::vector<ClientRecord>()> clientsOf(Catalogue *main)
{
    // The register is read each time the closure runs, so a client box completes with clients
    // added since it was set up.
    return [main] { return clientBook(main)->clientRegister()->clients(); };
}

// A name typed into a lending box added to the register, with the questions and messages over
// the box's window.
std::function<bool(const QString &, const QString &)> adderOf(Catalogue *main, QWidget *box)
{
    // The box's window is looked up at call time, so the questions stand over whichever window
    // holds the box then.
    return [main, box](const QString &client, const QString &contact) {
        return clientBook(main)->addTypedClient(client, contact, box->window());
    };
}

// "Nastavení výpůjček...": the dialog, and its settings written on OK.
void editSettings(Catalogue *main)
{
    const QString iniPath = main->paths().iniPath();
    frmLendingSettings dialog(main->ownerWindow(), lendingsettings::read(iniPath));
    // On cancel the ini file is left as it was.
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString reason;
    if (!lendingsettings::write(iniPath, dialog.settings(), &reason))
        ui::message(main->ownerWindow(), texts::fileNotWritten(iniPath, reason), ui::Icon::Warning);
}

} // namespace

void attachCommands(Catalogue *main)
{
    // The settings item is added, after a separator, only when a menu named mDatabase exists.
    if (auto *database = main->ownerWindow()->findChild<QMenu *>(QStringLiteral("mDatabase"))) {
        database->addSeparator();
        QAction *settings = database->addAction(texts::text(texts::LendingSettingsMenu));
        settings->setObjectName(QStringLiteral("mDlending"));
        QObject::connect(settings, &QAction::triggered, main->ownerWindow(),
                         [main] { editSettings(main); });
    }
    main->onCommand(MenuCommand::Lend, [main] { lendTitle(main); });
    main->onCommand(MenuCommand::Return, [main] { returnTitle(main); });
    main->onCommand(MenuCommand::Clients, [main] { chooseClient(main, FromMenu, nullptr); });
    // The watch parents itself to the owner window, which is where loanWatch() finds it; the
    // pointer returned by new is not kept.
    new LoanWatch(main);
    new ClientBook(main);
    main->setClientRegister(clientsOf(main), adderOf(main, main->ownerWindow()));
    // The detail panel's client button opens the register for the main window, and the client
    // chosen goes into the panel.
    main->onClientRequested(main->ownerWindow(), [main] {
        chooseClient(main, FromMainWindow, [main](const QString &client, const QString &contact) {
            main->setPanelClient(client, contact);
        });
    });
    main->onCommand(MenuCommand::Loans, [main] { showLoans(main); });
    // "Historie titulu...": who had the selected title before, after the loans item.
    if (auto *titleMenu = main->ownerWindow()->findChild<QMenu *>(QStringLiteral("mTitle"))) {
        QAction *loansItem = main->commandItem(MenuCommand::Loans);
        auto *item = new QAction(texts::text(texts::TitleHistoryItem), titleMenu);
        item->setObjectName(QStringLiteral("mThistory"));
        const QList<QAction *> items = titleMenu->actions();
        // The history item goes right after the loans item; when that item is missing or last,
        // insertAction with nullptr appends it at the menu's end.
        const qsizetype at = items.indexOf(loansItem);
        titleMenu->insertAction(at >= 0 && at + 1 < items.size() ? items.at(at + 1) : nullptr,
                                item);
        QObject::connect(item, &QAction::triggered, main->ownerWindow(), [main] {
            const int row = main->selectedRow();
            // With no title selected the history opens with an empty filter, showing every record.
            showHistory(main,
                        row >= 0 ? main->shownTitle(row).fieldText(TitleRecord::Title) : QString());
        });
    }
}

void showLoans(Catalogue *main)
{
    frmLoans *window = loadedWindow<frmLoans>(main);
    if (!window) {
        window = new frmLoans(main, loanWatch(main));
        main->addCompanionWindow(window);
    }
    window->showLoans();
}

void lendTitle(Catalogue *main)
{
    // Without a selected row there is no title to lend.
    const int row = main->selectedRow();
    if (row < 0)
        return;
    // A running loan is not replaced without a word.
    const TitleRecord &lent = main->shownTitle(row);
    enum { Yes, No };
    if (lent.isLent()
        && ui::choose(main->ownerWindow(), lendingquestions::lendAgain(lent), texts::yesNo(), No,
                      No, ui::Icon::Question)
               != Yes)
        return;
    // Dialogs that unloaded themselves are skipped here, so a new one is built and loaded afresh.
    frmPujceni *dialog = loadedWindow<frmPujceni>(main);
    if (!dialog) {
        dialog = new frmPujceni(main);
        main->addCompanionWindow(dialog);
    }
    // The settings are read from the ini file on each lending, so a change made in the settings
    // dialog applies to the next one.
    const lendingsettings::Settings settings = lendingsettings::read(main->paths().iniPath());
    // The closure copies the settings and the title as it was before the dialog, so the limit
    // check sees the loan it may replace.
    dialog->setClientCheck([main, settings, lent](const QString &client) {
        return mayLendTo(main, client, settings.titlesPerClient, lent);
    });
    dialog->fillFrom(main->shownTitle(row), LoanWatch::today(), settings.loanDays);
    std::unique_ptr<titlecommands::ChangeTitle> step;
    if (dialog->exec() == QDialog::Accepted) {
        const QStringList fields = dialog->lendingFields();
        TitleRecord lentNow = main->shownTitle(row);
        // The dialog's fields come in LendingBlock::fields order and are written into consecutive
        // fields from Pujceni on, the same span that returnTitle empties from Pujceni through
        // Contact.
        for (int i = 0; i < fields.size(); ++i)
            lentNow.setField(TitleRecord::Pujceni + i, fields.at(i));
        step = std::make_unique<titlecommands::ChangeTitle>(main->document(), main->slotOfRow(row),
                                                            lentNow, texts::StepLend);
    }
    // Esc and "Zavřít" only hide the dialog, which stays for the next lending; after "Půjčení" or
    // the title-bar close it is deleted, and the step is applied only after that.
    if (dialog->isUnloaded())
        delete dialog;
    if (step)
        main->change(step.release());
}

void returnTitle(Catalogue *main)
{
    const int row = main->selectedRow();
    if (row < 0)
        return;
    const TitleRecord &title = main->shownTitle(row);
    enum { Yes, No };
    // A title that is not lent has its lending fields emptied without a question; for a lent one
    // "Ano" is the default.
    if (title.isLent()
        && ui::choose(main->ownerWindow(), lendingquestions::returnTitle(title), texts::yesNo(),
                      Yes, No, ui::Icon::Question)
               != Yes)
        return;
    TitleRecord returned = title;
    for (int field = TitleRecord::Pujceni; field <= TitleRecord::Contact; ++field)
        returned.setField(field, QString());
    main->change(new titlecommands::ChangeTitle(main->document(), main->slotOfRow(row), returned,
                                                texts::StepReturn));
}

void showHistory(Catalogue *main, const QString &filter)
{
    frmHistory *window = loadedWindow<frmHistory>(main);
    if (!window) {
        window = new frmHistory(main, loanWatch(main));
        main->addCompanionWindow(window);
    }
    window->setFilter(filter);
    window->showHistory();
}

frmClients *registerWindow(Catalogue *main)
{
    frmClients *window = loadedWindow<frmClients>(main);
    if (!window) {
        window = new frmClients(main);
        main->addCompanionWindow(window);
    }
    return window;
}

void chooseClient(Catalogue *main, int caller, ClientUse use)
{
    frmClients *window = registerWindow(main);
    // The caller and its use are set before the register prepares itself to choose.
    window->setClientCaller(caller, std::move(use));
    window->prepareToChoose();
    // exec blocks until the register is hidden again, so chooseClient returns only then.
    window->exec();
}

void attachClientButton(Catalogue *main, LendingBlock *block, int caller)
{
    // Names typed into the block's client box are added with their questions shown over the window
    // holding that box.
    block->setClientRegister(clientsOf(main), adderOf(main, block->box(TitleRecord::Client)));
    // The owner window is the connection's context, so the closure runs only while that window
    // exists; the block is captured as a raw pointer.
    QObject::connect(
        block, &LendingBlock::clientRequested, main->ownerWindow(), [main, block, caller] {
            chooseClient(main, caller, [block](const QString &client, const QString &contact) {
                block->setClient(client, contact);
            });
        });
}

} // namespace lending
