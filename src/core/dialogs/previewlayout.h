#pragma once

#include <QRect>
#include <QSize>

// Layout of the image preview window, in twips: the picture sits at a small margin from the top
// left corner; a scroll bar appears along the bottom (or the right) edge when the picture with
// twice the margin does not fit beside the other bar's thickness. A bar's value moves the
// picture's edge by the same amount; its range overshoots the picture by a little, so that at
// the end of the range the far edge stands inside the window.
namespace previewlayout {

inline constexpr int margin = 60;
inline constexpr int barThickness = 255;
inline constexpr int extraRange = 380;
inline constexpr int step = 600; // arrow and track clicks alike

struct Bar
{
    bool visible = false;
    QRect geometry; // meaningful only when visible
    int maximum = 0;

    bool operator==(const Bar &other) const
    {
        return visible == other.visible && geometry == other.geometry && maximum == other.maximum;
    }
};

struct Layout
{
    QPoint picture{margin, margin};
    Bar horizontal; // along the bottom: moves the picture left and right
    Bar vertical;   // along the right edge: moves the picture up and down
};

// client: the window's inner size; picture: the size of the picture box.
Layout layout(QSize client, QSize picture);

// Where the picture's left (or top) edge goes for a bar value.
inline int pictureEdge(int barValue)
{
    return margin - barValue;
}

} // namespace previewlayout
