#pragma once

#include <QRect>

class QFont;

// Sizes and places are kept in twips (1/1440 inch): 15 twips to a logical pixel at 96 dpi for
// the small dialog font the layouts were drawn for. Today's desktop fonts are wider, so the
// scale is calibrated once from the application font: everything grows in proportion and every
// caption still fits its place.
namespace twips {

inline constexpr int perPixel = 15;

// The sizes the windows' controls were drawn with.
inline constexpr int boxHeight = 285;    // a one-line box, and a caption beside it
inline constexpr int comboHeight = 315;  // a combo box
inline constexpr int labelHeight = 255;  // a label standing on its own
inline constexpr int buttonWidth = 1695; // a dialog's push button
inline constexpr int buttonHeight = 375;
inline constexpr int captionWidth = 1215; // a field's caption

// Sets the scale from the font; never smaller than 15 twips a pixel.
void calibrate(const QFont &font);

int toPixels(int twips);
int fromPixels(int pixels);
QRect toPixels(int left, int top, int width, int height);
QRect toPixels(const QRect &twipsRect);

} // namespace twips
