#include "main/layout.h"

#include <cstdlib>

namespace mainlayout {

TopBar topBar(int innerWidth)
{
    return {innerWidth - 390, innerWidth - 420, innerWidth - 90};
}

QRect titleList(int innerWidth, int innerHeight, int topBarHeight, int stripHeight,
                int statusBarHeight)
{
    return QRect(0, topBarHeight, innerWidth,
                 innerHeight - (statusBarHeight + stripHeight + topBarHeight));
}

Strip strip(int stripWidth, int previousPanelWidth)
{
    if (stripWidth > panelDesignWidth)
        return {stripWide, false, 0, stripWidth - 90};
    return {stripNarrow, true, std::abs(panelDesignWidth - stripWidth), previousPanelWidth};
}

} // namespace mainlayout
