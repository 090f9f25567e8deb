#pragma once

#include <QRect>

// Where the main window's bands go, in twips (1/1440 inch). Pure arithmetic, applied by frmMain.
namespace mainlayout {

inline constexpr int topBarHidden = 690;      // tabs and folder label
inline constexpr int topBarWithSearch = 1095; // plus the search row
inline constexpr int panelDesignWidth = 14655;
inline constexpr int panelDesignHeight = 3375;
inline constexpr int stripWide = 3435;
inline constexpr int stripNarrow = 3700;
inline constexpr int panelMargin = 45;
inline constexpr int scrollStep = 640;

// The filter box stands at the right end of the folder's line, its caption before it.
inline constexpr int filterBoxWidth = 2880;
inline constexpr int filterCaptionWidth = 720;

struct TopBar
{
    int searchButtonLeft;
    int tabsWidth;
    int pathWidth;
    int filterCaptionLeft;
    int filterBoxLeft;
};
TopBar topBar(int innerWidth);

// The main window's size at the first start (twips, inside its frame): wide enough that the
// detail panel shows whole, with room for a dozen titles above it.
QSize firstWindowSize();

// The window's rectangle (frame included) moved onto the available area of a screen, and made
// smaller where it is larger than that area.
QRect keptOnScreen(const QRect &window, const QRect &available);

// The title list fills what the top bar, the detail strip and the status bar leave.
QRect titleList(int innerWidth, int innerHeight, int topBarHeight, int stripHeight,
                int statusBarHeight);

struct Strip
{
    int height;  // of the detail strip
    bool narrow; // the scroll bar shows below the panel
    int scrollMaximum;
    int panelWidth; // the panel keeps its last width in a narrow window
};
Strip strip(int stripWidth, int previousPanelWidth);

// The panel's left edge for a scroll bar position.
inline int panelLeft(int scrollPosition)
{
    return -(scrollPosition + panelMargin);
}

} // namespace mainlayout
