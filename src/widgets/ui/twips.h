#pragma once

#include <QRect>

class QFont;

// Sizes and places are kept in twips (1/1440 inch): 15 twips to a logical pixel at 96 dpi for
// the small dialog font the layouts were drawn for. Today's desktop fonts are wider, so the
// scale is calibrated once from the application font: everything grows in proportion and every
// caption still fits its place.
namespace twips {

inline constexpr int perPixel = 15;

// Sets the scale from the font; never smaller than 15 twips a pixel.
void calibrate(const QFont &font);
double scale(); // pixels per twip

int toPixels(int twips);
int fromPixels(int pixels);
QRect toPixels(int left, int top, int width, int height);
QRect toPixels(const QRect &twipsRect);

} // namespace twips
