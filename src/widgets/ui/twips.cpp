#include "ui/twips.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace twips {

namespace {
double pixelsPerTwip = 1.0 / perPixel;
} // namespace

void calibrate(const QFont &font)
{
    // The widest field caption of the detail panel filled its 1215-twip label in the original
    // dialog font at about 78 pixels.
    const int width = QFontMetrics(font).horizontalAdvance(QString::fromUtf8("Přenos. rychlost:"));
    pixelsPerTwip = std::max(1.0, width / 78.0) / perPixel;
}

int toPixels(int t)
{
    return int(std::lround(t * pixelsPerTwip));
}

int fromPixels(int pixels)
{
    return int(std::lround(pixels / pixelsPerTwip));
}

QRect toPixels(int left, int top, int width, int height)
{
    // Edges are scaled, not sizes, so neighbouring controls stay flush.
    const int x = toPixels(left);
    const int y = toPixels(top);
    return QRect(x, y, toPixels(left + width) - x, toPixels(top + height) - y);
}

QRect toPixels(const QRect &r)
{
    return toPixels(r.x(), r.y(), r.width(), r.height());
}

} // namespace twips
