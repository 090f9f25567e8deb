#include "dialogs/dialogscommands.h"

#include "main/frmmain.h"

namespace dialogs {

void attachCommands(frmMain *window)
{
    Q_UNUSED(window);
}

} // namespace dialogs
