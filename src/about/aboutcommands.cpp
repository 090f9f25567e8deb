#include "about/aboutcommands.h"

#include "main/frmmain.h"

namespace about {

void attachCommands(frmMain *window)
{
    Q_UNUSED(window);
}

} // namespace about
