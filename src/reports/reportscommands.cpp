#include "reports/reportscommands.h"

#include "main/frmmain.h"

namespace reports {

void attachCommands(frmMain *window)
{
    Q_UNUSED(window);
}

} // namespace reports
