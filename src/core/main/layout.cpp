#include "main/layout.h"

#include <cstdlib>

namespace mainlayout {

namespace {
// How far from the window's right edge the top bar's parts end.
constexpr int searchButtonFromRight = 390; // the left edge of the search-row button
constexpr int tabsFromRight = 420;
constexpr int pathFromRight = 90;
} // namespace

TopBar topBar(int innerWidth)
{
    return {innerWidth - searchButtonFromRight, innerWidth - tabsFromRight,
            innerWidth - pathFromRight};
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
        return {stripWide, false, 0, stripWidth - 2 * panelMargin};
    return {stripNarrow, true, std::abs(panelDesignWidth - stripWidth), previousPanelWidth};
}

} // namespace mainlayout
