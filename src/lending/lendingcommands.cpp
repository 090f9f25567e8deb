/*
 * Lending command hook: attachCommands receives the main window and connects nothing.
 */
#include "lending/lendingcommands.h"

#include "main/frmmain.h"

namespace lending {

void attachCommands(frmMain *window)
{
    Q_UNUSED(window);
}

} // namespace lending
