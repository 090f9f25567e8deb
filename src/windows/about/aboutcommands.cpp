#include "about/aboutcommands.h"

#include "about/frmabout.h"
#include "about/helplauncher.h"
#include "main/catalogue.h"

#include <QAction>

namespace about {

void attachCommands(Catalogue *window)
{
    window->onCommand(MenuCommand::HelpContents, [window] {
        openHelp(window->ownerWindow(), window->paths(),
                 window->messageText(MessageLabel::HelpMissing));
    });
    window->onCommand(MenuCommand::About, [window] {
        frmAbout box(window->paths(), window->ownerWindow());
        box.showHeldCategories(window->heldCategoryBytes());
        box.exec();
    });
}

} // namespace about
