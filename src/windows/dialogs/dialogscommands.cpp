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
#include "undo/titlecommands.h"

#include <QAction>
#include <QPointer>
#include <QTreeView>

#include <memory>

namespace dialogs {

void attachCommands(Catalogue *window)
{
    window->onCommand(MenuCommand::AddTitle, [window] { addTitle(window); });
    window->onCommand(MenuCommand::EditTitle, [window] { editTitle(window); });
    window->onCommand(MenuCommand::DeleteTitle, [window] { deleteTitle(window); });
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
    std::unique_ptr<titlecommands::AddTitle> step;
    {
        frmNew dialog(main);
        if (dialog.exec() != QDialog::Accepted)
            return;
        step = std::make_unique<titlecommands::AddTitle>(main->document(), dialog.title());
    }
    main->change(step.release());
}

void editTitle(Catalogue *main)
{
    const int row = main->selectedRow();
    if (row < 0)
        return;
    TitleListModel *model = main->titleModel();
    std::unique_ptr<titlecommands::ChangeTitle> step;
    {
        frmEdit dialog(main);
        dialog.fillFrom(model->title(row));
        if (dialog.exec() != QDialog::Accepted)
            return;
        // The ID stays; every other field is the dialog's.
        TitleRecord edited = dialog.title();
        edited.setField(TitleRecord::Id, model->title(row).fieldText(TitleRecord::Id));
        step = std::make_unique<titlecommands::ChangeTitle>(main->document(), model->slotOfRow(row),
                                                            edited, texts::StepEdit);
    }
    main->change(step.release());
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
    // The title that takes its place is selected next.
    main->change(new titlecommands::DeleteTitle(main->document(), model->slotOfRow(row)));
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
