#include "dialogs/dialogscommands.h"

#include "dialogs/frmedit.h"
#include "dialogs/frmnew.h"
#include "dialogs/frmpreview.h"
#include "main/catalogue.h"
#include "main/detailpanel.h"
#include "main/titlelistmodel.h"

#include <QAction>
#include <QPointer>
#include <QTreeView>

namespace dialogs {

void attachCommands(Catalogue *window)
{
    if (auto *add = window->ownerWindow()->findChild<QAction *>(QStringLiteral("mTadd")))
        QObject::connect(add, &QAction::triggered, window->ownerWindow(),
                         [window] { addTitle(window); });
    if (auto *edit = window->ownerWindow()->findChild<QAction *>(QStringLiteral("mTedit")))
        QObject::connect(edit, &QAction::triggered, window->ownerWindow(),
                         [window] { editTitle(window); });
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
