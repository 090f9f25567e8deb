#pragma once

#include <QRect>

// Sizes and places are kept in twips (1/1440 inch): 15 twips to a logical pixel at 96 dpi.
namespace twips {

inline constexpr int perPixel = 15;

int toPixels(int twips);
int fromPixels(int pixels);
QRect toPixels(int left, int top, int width, int height);
QRect toPixels(const QRect &twipsRect);

} // namespace twips
