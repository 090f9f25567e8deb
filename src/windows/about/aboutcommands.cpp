/*
 * Registers the main window's help-contents and about commands; the about box is built on the
 * stack and shown modally with the byte counts of the held categories.
 */
#include "about/aboutcommands.h"

#include "about/frmabout.h"
#include "about/helplauncher.h"
#include "catalogue/catalogue.h"

#include <QAction>

namespace about {

void attachCommands(Catalogue *main)
{
    main->onCommand(MenuCommand::HelpContents, [main] {
        openHelp(main->ownerWindow(), main->paths(), main->messageText(MessageLabel::HelpMissing));
    });
    main->onCommand(MenuCommand::About, [main] {
        frmAbout box(main->paths(), main->ownerWindow());
        box.showHeldCategories(main->heldCategoryBytes());
        box.exec();
    });
}

} // namespace about
