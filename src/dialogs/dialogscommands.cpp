/*
 * Connects the main window's add and edit commands, a double click in the title list and a click
 * on the detail panel's cover to the title dialogs and the picture preview. Each dialog runs
 * modally in its own scope, so it is destroyed before the main window saves and reloads.
 */
#include "dialogs/dialogscommands.h"

#include "dialogs/frmedit.h"
#include "dialogs/frmnew.h"
#include "dialogs/frmpreview.h"
#include "main/detailpanel.h"
#include "main/frmmain.h"
#include "main/titlelistmodel.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QTreeView>

namespace dialogs {

void attachCommands(frmMain *window)
{
    if (auto *add = window->findChild<QAction *>(QStringLiteral("mTadd")))
        QObject::connect(add, &QAction::triggered, window, [window] { addTitle(window); });
    if (auto *edit = window->findChild<QAction *>(QStringLiteral("mTedit")))
        QObject::connect(edit, &QAction::triggered, window, [window] { editTitle(window); });
    if (QTreeView *list = window->titleView()) {
        QObject::connect(list, &QAbstractItemView::doubleClicked, window,
                         [window] { editTitle(window); });
    }
    if (DetailPanel *panel = window->detailPanel()) {
        QObject::connect(panel, &DetailPanel::imageClicked, window,
                         [window, panel] { showImagePreview(window, panel->imagePath()); });
    }
}

void addTitle(frmMain *main)
{
    {
        frmNew dialog(main);
        dialog.exec();
    }
    // Runs after every close of the add dialog, whether it was confirmed or cancelled.
    main->saveAndReload();
}

void editTitle(frmMain *main)
{
    const int row = main->selectedRow();
    if (row < 0)
        return;
    const TitleRecord title = main->titleModel()->title(row);
    QLabel *flag = main->saveRequestFlag();
    {
        frmEdit dialog(main);
        dialog.fillFrom(title);
        // The flag is cleared just before the dialog runs, and frmEdit::confirm sets it to "*". A
        // cancelled edit therefore leaves it empty and nothing is saved.
        flag->clear();
        dialog.exec();
    }
    if (flag->text() == QLatin1String("*"))
        main->saveAndReload();
}

void showImagePreview(frmMain *main, const QString &imagePath)
{
    QPointer<frmPreview> preview;
    const auto loaded = main->findChildren<frmPreview *>(QString(), Qt::FindDirectChildrenOnly);
    // Of the preview windows not yet unloaded, the last one found is reused. A new one is made and
    // registered with the main window only when none is left.
    for (frmPreview *candidate : loaded) {
        if (!candidate->isUnloaded())
            preview = candidate;
    }
    if (!preview) {
        preview = new frmPreview(main->paths(), main);
        main->addCompanionWindow(preview);
    }
    preview->setPicture(imagePath);
    preview->exec();
}

} // namespace dialogs
