#pragma once

#include <QString>

class LendingBlock;
class QLineEdit;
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
// loans of the folder are watched from then on (LoanWatch).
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

// The client register, loaded on first use and kept until the main window closes.
frmClients *clientRegister(Catalogue *main);

// Opens the client register for a window (a ClientCaller). "&Použít" writes "surname name" into
// client and "contact / address" into contact. Returns when the register is hidden again.
void chooseClient(Catalogue *main, int caller, QLineEdit *client, QLineEdit *contact);

// Opens the client register from the block's client button for that block's window, and lets
// the block's client box complete from the register.
void attachClientButton(Catalogue *main, LendingBlock *block, int caller);

// The block's client box against the register (LendingBlock::checkClient): a name the user
// chose to add is added to the register. False when the name is to be mended, or could not be
// added; the cursor is then in the client box.
bool settleClient(Catalogue *main, LendingBlock *block, bool typedOnly);

} // namespace lending
