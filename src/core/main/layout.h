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

struct TopBar
{
    int searchButtonLeft;
    int tabsWidth;
    int pathWidth;
};
TopBar topBar(int innerWidth);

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
