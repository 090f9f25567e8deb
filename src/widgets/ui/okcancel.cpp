/*
 * Adds a standard OK/Cancel button box as the form's last row, gives Cancel its caption from the
 * language texts, and connects accepted and rejected to the dialog's accept and reject.
 */
#include "ui/okcancel.h"

#include "lang/texts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>

namespace ui {

void addOkCancel(QDialog *dialog, QFormLayout *form)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Cancel)->setText(texts::text(texts::CancelButton));
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

} // namespace ui
