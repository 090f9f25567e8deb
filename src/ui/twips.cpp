/*
 * Converts between twips and pixels at 15 twips a pixel, rounding to the nearest pixel.
 */
#include "ui/twips.h"

#include <cmath>

namespace twips {

int toPixels(int t)
{
    // 22 twips is 1.47, giving 1 pixel; 23 twips is 1.53, giving 2.
    return int(std::lround(double(t) / perPixel));
}

int fromPixels(int pixels)
{
    return pixels * perPixel;
}

QRect toPixels(int left, int top, int width, int height)
{
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

QRect toPixels(const QRect &r)
{
    return toPixels(r.x(), r.y(), r.width(), r.height());
}

} // namespace twips
