/*
 * Provides the title commands: adding, editing and deleting a title, previewing its cover and
 * renaming the field captions, all through the Catalogue interface. attachCommands binds them to
 * menu items and list events. The add and edit dialogs return a TitleRecord whose cover path
 * storeCover rewrites. A titlecommands step is then built and passed to change(), which records,
 * shows and saves it.
 */
#include "dialogs/dialogscommands.h"

#include "catalogue/catalogue.h"
#include "dialogs/frmcaptions.h"
#include "dialogs/frmedit.h"
#include "dialogs/frmnew.h"
#include "dialogs/frmpreview.h"
#include "lang/texts.h"
#include "lending/lendingquestions.h"
#include "store/category.h"
#include "store/coverpath.h"
#include "store/inifile.h"
#include "ui/listview.h"
#include "ui/messages.h"
#include "undo/titlecommands.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>

#include <memory>

namespace dialogs {

namespace {

// "Popisky polí...": the dialog, and the names written and shown on OK.
void editCaptions(Catalogue *main)
{
    frmCaptions dialog(main->ownerWindow(), main->fieldCaptions(), main->currentKey());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const FieldCaptions captions = dialog.captions();
    // The names are shown at once, before anything is written; writing stops at the first category
    // that fails, and the names stay shown.
    main->setFieldCaptions(captions);
    const QString iniPath = main->paths().iniPath();
    QString reason;
    for (int i = 0; i < categories::count; ++i) {
        if (!captions.write(iniPath, categories::at(i).keyText(), &reason)) {
            ui::message(main->ownerWindow(), texts::fileNotWritten(iniPath, reason),
                        ui::Icon::Warning);
            return;
        }
    }
}

} // namespace

void attachCommands(Catalogue *main)
{
    // The captions item is added only when the owner window has a menu named mDatabase.
    if (auto *database = main->ownerWindow()->findChild<QMenu *>(QStringLiteral("mDatabase"))) {
        database->addSeparator();
        QAction *captions = database->addAction(texts::text(texts::CaptionsMenu));
        captions->setObjectName(QStringLiteral("mDcaptions"));
        QObject::connect(captions, &QAction::triggered, main->ownerWindow(),
                         [main] { editCaptions(main); });
    }
    main->onCommand(MenuCommand::AddTitle, [main] { addTitle(main); });
    main->onCommand(MenuCommand::EditTitle, [main] { editTitle(main); });
    main->onCommand(MenuCommand::DeleteTitle, [main] { deleteTitle(main); });
    main->onTitleOpened(main->ownerWindow(), [main] { editTitle(main); });
    main->onCoverClicked(main->ownerWindow(),
                         [main](const QString &image) { showImagePreview(main, image); });
}

namespace {

const QString sectionCovers = QStringLiteral("Covers");
const QString keyCopy = QStringLiteral("CopyIntoFolder");

// The cover as the title is to store it: a new cover inside the database folder relative to it;
// one outside copied there when the dialog says so (a failed copy is told, and the path stays
// as chosen). The dialog's choice is remembered.
void storeCover(Catalogue *main, const TitleDialog &dialog, TitleRecord &title,
                const QString &before)
{
    // A setting that cannot be written is only not remembered.
    ini::writeValue(main->paths().iniPath(), sectionCovers, keyCopy,
                    dialog.copyCover() ? QStringLiteral("1") : QStringLiteral("0"));
    // A blank or unchanged path is left as it is, e.g. when an edit does not touch the cover.
    const QString chosen = title.fieldText(TitleRecord::Image);
    if (chosen.trimmed().isEmpty() || chosen == before)
        return;
    const QString folder = main->databaseFolder();
    QString stored = coverpath::toStored(chosen, folder);
    // A copy is tried only when the dialog asks for it and the chosen path is an existing file;
    // otherwise toStored's result is kept.
    if (dialog.copyCover() && QFileInfo(chosen).isFile()) {
        QString failedFile, reason;
        if (!coverpath::intoFolder(chosen, folder, main->currentKey(), &stored, &failedFile,
                                   &reason))
            ui::message(main->ownerWindow(), texts::fileNotWritten(failedFile, reason),
                        ui::Icon::Warning);
    }
    title.setField(TitleRecord::Image, stored);
}

} // namespace

bool copyCoversSetting(Catalogue *main)
{
    // A missing value defaults to "1"; any value except "0" after trimming means copy, so " 0 "
    // gives false and "yes" gives true.
    return ini::readValue(main->paths().iniPath(), sectionCovers, keyCopy, QStringLiteral("1"))
               .trimmed()
           != QLatin1String("0");
}

void addTitle(Catalogue *main)
{
    // The dialog lives in the inner block, so it is gone before change() runs; the step is then
    // released to change().
    std::unique_ptr<titlecommands::AddTitle> step;
    {
        frmNew dialog(main);
        if (dialog.exec() != QDialog::Accepted)
            return;
        TitleRecord title = dialog.title();
        storeCover(main, dialog, title, QString());
        step = std::make_unique<titlecommands::AddTitle>(main->document(), title);
    }
    main->change(step.release());
}

void editTitle(Catalogue *main)
{
    const int row = main->selectedRow();
    // With nothing selected there is nothing to edit.
    if (row < 0)
        return;
    std::unique_ptr<titlecommands::ChangeTitle> step;
    {
        frmEdit dialog(main);
        dialog.fillFrom(main->shownTitle(row));
        if (dialog.exec() != QDialog::Accepted)
            return;
        // The ID stays; every other field is the dialog's.
        TitleRecord edited = dialog.title();
        edited.setField(TitleRecord::Id, main->shownTitle(row).fieldText(TitleRecord::Id));
        storeCover(main, dialog, edited, main->shownTitle(row).fieldText(TitleRecord::Image));
        // slotOfRow turns the display row into the document's slot, since a filter can hide rows.
        step = std::make_unique<titlecommands::ChangeTitle>(main->document(), main->slotOfRow(row),
                                                            edited, texts::StepEdit);
    }
    main->change(step.release());
}

void deleteTitle(Catalogue *main)
{
    const int row = main->selectedRow();
    if (row < 0)
        return;
    // Yes and No are the answer indexes of texts::yesNo(); No is both the default and the escape
    // answer, so only an explicit Yes deletes.
    enum { Yes, No };
    if (ui::choose(main->ownerWindow(), lendingquestions::deleteTitle(main->shownTitle(row)),
                   texts::yesNo(), No, No, ui::Icon::Question)
        != Yes)
        return;
    // The title that takes its place is selected next.
    main->change(new titlecommands::DeleteTitle(main->document(), main->slotOfRow(row)));
}

void showImagePreview(Catalogue *main, const QString &imagePath)
{
    QPointer<frmPreview> preview;
    const auto loaded =
        main->ownerWindow()->findChildren<frmPreview *>(QString(), Qt::FindDirectChildrenOnly);
    // The last loaded preview that is not unloaded is reused; otherwise a new one is made and kept
    // as a companion window.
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
