/*
 * Each question joins two language texts into lines, asks them through ui::choose with three
 * buttons, and maps the chosen index to its enum. Index 2 is the escape in both, so Esc, the close
 * box, or an empty preset queue under capture ends in the cancelling value.
 */
#include "ui/savequestions.h"

#include "lang/texts.h"
#include "ui/messages.h"

#include <QDir>

namespace ui {

OnDisk askChangedOnDisk(QWidget *parent, const QString &file)
{
    const int choice =
        choose(parent,
               texts::lines({texts::text(texts::ChangedOnDisk).arg(QDir::toNativeSeparators(file)),
                             texts::text(texts::ChangedOnDiskQuestion)}),
               {texts::text(texts::OverwriteButton), texts::text(texts::ReloadButton),
                texts::text(texts::CancelButton)},
               2, 2);
    // Any index other than 0 or 1 maps to Cancel.
    return choice == 0 ? OnDisk::Overwrite : choice == 1 ? OnDisk::Reload : OnDisk::Cancel;
}

Unsaved askAfterFailedSave(QWidget *parent)
{
    // Enter presses Save again (default 0); Esc gives Stay (index 2).
    const int choice = choose(
        parent,
        texts::lines({texts::text(texts::UnsavedQuestion), texts::text(texts::SaveFailedQuestion)}),
        {texts::text(texts::SaveAgainButton), texts::text(texts::DiscardButton),
         texts::text(texts::CancelButton)},
        0, 2);
    return choice == 0 ? Unsaved::SaveAgain : choice == 1 ? Unsaved::Discard : Unsaved::Stay;
}

} // namespace ui
