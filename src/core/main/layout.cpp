#include "main/layout.h"

#include <QSize>

#include <algorithm>
#include <cstdlib>

namespace mainlayout {

namespace {
// How far from the window's right edge the top bar's parts end.
constexpr int searchButtonFromRight = 390; // the left edge of the search-row button
constexpr int tabsFromRight = 420;
constexpr int pathFromRight = 90;
constexpr int pathLeft = 45;
constexpr int filterGap = 120;     // between the folder and the filter's caption
constexpr int menuBarHeight = 375; // about; the status bar's height is like it
constexpr int firstListHeight = 3600;
} // namespace

TopBar topBar(int innerWidth)
{
    const int boxLeft = innerWidth - pathFromRight - filterBoxWidth;
    const int captionLeft = boxLeft - filterCaptionWidth;
    return {innerWidth - searchButtonFromRight, innerWidth - tabsFromRight,
            std::max(0, captionLeft - filterGap - pathLeft), captionLeft, boxLeft};
}

QSize firstWindowSize()
{
    // The strip shows the whole panel once it is wider than the panel was drawn.
    const int width = panelDesignWidth + 2 * panelMargin + 15;
    const int height = menuBarHeight + topBarHidden + firstListHeight + stripWide + menuBarHeight;
    return QSize(width, height);
}

QRect keptOnScreen(const QRect &window, const QRect &available)
{
    QRect kept = window;
    kept.setWidth(std::min(window.width(), available.width()));
    kept.setHeight(std::min(window.height(), available.height()));
    kept.moveLeft(std::clamp(kept.left(), available.left(), available.right() - kept.width() + 1));
    kept.moveTop(std::clamp(kept.top(), available.top(), available.bottom() - kept.height() + 1));
    return kept;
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
