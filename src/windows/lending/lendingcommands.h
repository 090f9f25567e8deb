#pragma once

#include <QString>

#include <functional>

class LendingBlock;
class frmClients;
class Catalogue;

namespace lending {

// Who opens the client register: the window whose two boxes "&Použít" fills. Any other number
// is a caller the register does not know, whose boxes it leaves alone.
// The register opened from the menu has no caller: "&Použít" only closes it.
enum ClientCaller : int {
    FromMenu = 0,
    FromMainWindow = 1,
    FromEditDialog = 2,
    FromLendDialog = 3
};

// Connects the main window's commands of this part to their windows: "Půjč&ení...",
// "V&rácení", "Výpů&jčky...", "&Klienti..." and the client button of the detail panel; the
// loans of the folder are watched from then on (LoanWatch), and the client register is kept
// (ClientBook).
void attachCommands(Catalogue *main);

// "Výpů&jčky...": the loans window, loaded on first use; category files that another program
// changed meanwhile are read again.
void showLoans(Catalogue *main);

// "Půjč&ení...": the lend dialog on the selected title (nothing without one); the category is
// saved and reloaded only when the dialog wrote the lending into the row. A title that is lent
// already is asked about first (who has it, since when; "Ne" the default).
void lendTitle(Catalogue *main);

// "V&rácení": empties the selected title's four lending fields, then saves and reloads. For a
// lent title it asks first, naming who has it ("Ano" the default, Esc cancels).
void returnTitle(Catalogue *main);

// The loan history window, loaded on first use and kept until the main window closes, read
// afresh and shown with its filter set to the text (empty: every record).
void showHistory(Catalogue *main, const QString &filter);

// The client register window, loaded on first use and kept until the main window closes.
frmClients *registerWindow(Catalogue *main);

// What "&Použít" does with the client chosen: "surname name" and "contact / address".
using ClientUse = std::function<void(const QString &client, const QString &contact)>;

// Opens the client register window for a window (a ClientCaller), whose "&Použít" hands the
// chosen client to use. Returns when the register is hidden again.
void chooseClient(Catalogue *main, int caller, ClientUse use);

// Opens the client register from the block's client button for that block's window, and lets
// the block's client box complete from the register and add a typed name to it.
void attachClientButton(Catalogue *main, LendingBlock *block, int caller);

} // namespace lending
