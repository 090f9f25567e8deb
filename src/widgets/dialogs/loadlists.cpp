/*
 * Walks the title's fields in order and reads each field's pick-list file. It refills the matching
 * combo box with its signals blocked and stops after the first file that fails.
 */
#include "dialogs/loadlists.h"

#include "store/apppaths.h"
#include "store/picklists.h"
#include "store/titlefields.h"

#include <QComboBox>
#include <QSignalBlocker>

void loadLists(QWidget *window, const AppPaths &paths)
{
    for (const titlefields::Field &field : titlefields::all()) {
        if (!field.pickList)
            continue;
        // The file is read even without a box, so a failed read still stops the walk.
        auto *box = window->findChild<QComboBox *>(QLatin1String(field.control));
        QStringList items;
        const bool read =
            picklists::readFile(paths.dataFile(QLatin1String(field.pickList)), &items);
        if (box) {
            const QSignalBlocker quiet(box);
            const QString text = box->currentText();
            box->clear();
            box->addItems(items);
            // No item is selected, and an editable box gets its old text back.
            box->setCurrentIndex(-1);
            if (box->isEditable())
                box->setEditText(text);
        }
        // The failed file's box has already been filled with whatever was read before the failure.
        if (!read)
            return;
    }
}
