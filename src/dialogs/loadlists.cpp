/*
 * Refills every pick-list combo box from its data file and keeps the text already typed into
 * editable boxes.
 */
#include "dialogs/loadlists.h"

#include "store/apppaths.h"
#include "store/picklists.h"

#include <QComboBox>
#include <QSignalBlocker>

void loadLists(QWidget *window, const AppPaths &paths)
{
    for (const picklists::PickList &list : picklists::all) {
        auto *box = window->findChild<QComboBox *>(QLatin1String(list.comboName));
        QStringList items;
        const bool read = picklists::readFile(paths.dataFile(QLatin1String(list.fileName)), &items);
        if (box) {
            const QSignalBlocker quiet(box);
            const QString text = box->currentText();
            box->clear();
            box->addItems(items);
            box->setCurrentIndex(-1);
            if (box->isEditable())
                box->setEditText(text);
        }
        // After a failed read, the box is still refilled with what the read produced. The walk
        // then stops, and the later lists stay as they were.
        if (!read)
            return;
    }
}
