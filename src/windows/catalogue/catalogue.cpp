#include "catalogue/catalogue.h"

#include <QAction>

// Connects run to the command's item, with the owner window as the connection's context.
void Catalogue::onCommand(MenuCommand command, std::function<void()> run)
{
    QObject::connect(commandItem(command), &QAction::triggered, ownerWindow(), std::move(run));
}
