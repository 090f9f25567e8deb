#include "about/aboutcommands.h"

#include "about/frmabout.h"
#include "about/helplauncher.h"
#include "main/catalogue.h"

#include <QAction>

namespace about {

void attachCommands(Catalogue *window)
{
    if (auto *content = window->ownerWindow()->findChild<QAction *>(QStringLiteral("mHcontent"))) {
        QObject::connect(content, &QAction::triggered, window->ownerWindow(), [window] {
            openHelp(window->ownerWindow(), window->paths(),
                     window->messageText(MessageLabel::HelpMissing));
        });
    }
    if (auto *aboutBox = window->ownerWindow()->findChild<QAction *>(QStringLiteral("mHabout"))) {
        QObject::connect(aboutBox, &QAction::triggered, window->ownerWindow(), [window] {
            frmAbout box(window->paths(), window->ownerWindow());
            box.exec();
        });
    }
}

} // namespace about
