/*
 * Connects the main window's help-contents and about menu actions to the help viewer and a modal
 * about box; an action that cannot be found by name stays unconnected.
 */
#include "about/aboutcommands.h"

#include "about/frmabout.h"
#include "about/helplauncher.h"
#include "main/frmmain.h"

#include <QAction>

namespace about {

void attachCommands(frmMain *window)
{
    if (auto *content = window->findChild<QAction *>(QStringLiteral("mHcontent"))) {
        QObject::connect(content, &QAction::triggered, window, [window] {
            openHelp(window, window->paths(), window->messageText(2));
        });
    }
    if (auto *aboutBox = window->findChild<QAction *>(QStringLiteral("mHabout"))) {
        QObject::connect(aboutBox, &QAction::triggered, window, [window] {
            // The box lives on the stack, so exec() blocks until it closes.
            frmAbout box(window->paths(), window);
            box.exec();
        });
    }
}

} // namespace about
