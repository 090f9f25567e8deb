#include "dialogs/dialogscommands.h"

#include "dialogs/frmedit.h"
#include "dialogs/frmnew.h"
#include "dialogs/frmpreview.h"
#include "lang/texts.h"
#include "lending/lendingquestions.h"
#include "main/catalogue.h"
#include "main/detailpanel.h"
#include "main/titlelistmodel.h"
#include "ui/listview.h"
#include "ui/messages.h"

#include <QAction>
#include <QPointer>
#include <QTreeView>

#include <algorithm>

namespace dialogs {

void attachCommands(Catalogue *window)
{
    if (auto *add = window->ownerWindow()->findChild<QAction *>(QStringLiteral("mTadd")))
        QObject::connect(add, &QAction::triggered, window->ownerWindow(),
                         [window] { addTitle(window); });
    if (auto *edit = window->ownerWindow()->findChild<QAction *>(QStringLiteral("mTedit")))
        QObject::connect(edit, &QAction::triggered, window->ownerWindow(),
                         [window] { editTitle(window); });
    if (auto *remove = window->ownerWindow()->findChild<QAction *>(QStringLiteral("mTdelete")))
        QObject::connect(remove, &QAction::triggered, window->ownerWindow(),
                         [window] { deleteTitle(window); });
    if (QTreeView *list = window->titleView()) {
        QObject::connect(list, &QAbstractItemView::doubleClicked, window->ownerWindow(),
                         [window] { editTitle(window); });
    }
    if (DetailPanel *panel = window->detailPanel()) {
        QObject::connect(panel, &DetailPanel::imageClicked, window->ownerWindow(),
                         [window, panel] { showImagePreview(window, panel->imagePath()); });
    }
}

void addTitle(Catalogue *main)
{
    {
        frmNew dialog(main);
        if (dialog.exec() == QDialog::Accepted)
            main->titleModel()->addTitle(dialog.title());
    }
    main->saveAndReload();
}

void editTitle(Catalogue *main)
{
    const int row = main->selectedRow();
    if (row < 0)
        return;
    TitleListModel *model = main->titleModel();
    {
        frmEdit dialog(main);
        dialog.fillFrom(model->title(row));
        main->clearSaveRequest();
        if (dialog.exec() == QDialog::Accepted) {
            for (int field = TitleRecord::Title; field < TitleRecord::FieldCount; ++field)
                model->setField(row, field, dialog.title().fieldText(field));
            main->requestSave();
        }
    }
    main->saveIfRequested();
}

void deleteTitle(Catalogue *main)
{
    const int row = main->selectedRow();
    if (row < 0)
        return;
    TitleListModel *model = main->titleModel();
    enum { Yes, No };
    if (ui::choose(main->ownerWindow(), lendingquestions::deleteTitle(model->title(row)),
                   texts::yesNo(), No, No, ui::Icon::Question)
        != Yes)
        return;
    model->removeTitle(row);
    // The title that took its place is the next one; the reload selects it again.
    if (model->rowCount() > 0)
        listview::selectRow(main->titleView(), std::min(row, model->rowCount() - 1));
    main->saveAndReload();
}

void showImagePreview(Catalogue *main, const QString &imagePath)
{
    QPointer<frmPreview> preview;
    const auto loaded =
        main->ownerWindow()->findChildren<frmPreview *>(QString(), Qt::FindDirectChildrenOnly);
    for (frmPreview *candidate : loaded) {
        if (!candidate->isUnloaded())
            preview = candidate;
    }
    if (!preview) {
        preview = new frmPreview(main->paths(), main->ownerWindow());
        main->addCompanionWindow(preview);
    }
    preview->setPicture(imagePath);
    preview->exec();
}

} // namespace dialogs
