#pragma once

class QDialog;
class QFormLayout;

namespace ui {

// "OK" and "Zrušit" at the foot of a small dialog's form: OK accepts it, "Zrušit" (and Esc)
// rejects it.
void addOkCancel(QDialog *dialog, QFormLayout *form);

} // namespace ui
