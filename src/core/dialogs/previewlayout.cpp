/*
 * Decides which scroll bars the preview needs, and where they sit, from the window and picture
 * sizes in twips.
 */
#include "dialogs/previewlayout.h"

#include <cstdlib>

namespace previewlayout {

Layout layout(QSize client, QSize picture)
{
    const int w = client.width();
    const int h = client.height();
    Layout result;
    // Each test reserves the other bar's thickness whether that bar shows or not.
    if (picture.width() + 2 * margin > w - barThickness) {
        result.horizontal.visible = true;
        result.horizontal.geometry = QRect(0, h - barThickness, w, barThickness);
        // The range is the overhang plus extraRange: a picture 3000 twips wide in a 2000-twip
        // window gives 1000 + 380 = 1380.
        result.horizontal.maximum = std::abs(picture.width() - w) + extraRange;
    }
    if (picture.height() + 2 * margin > h - barThickness) {
        result.vertical.visible = true;
        result.vertical.geometry = QRect(w - barThickness, 0, barThickness, h - barThickness);
        result.vertical.maximum = std::abs(picture.height() - h) + extraRange;
    }
    return result;
}

} // namespace previewlayout
