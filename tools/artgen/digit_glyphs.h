// Digits as 3 x 5 pixel glyphs, for numbers too small for a font to stay sharp.
#pragma once

#include <QImage>

inline constexpr int kDigitGlyphWidth = 3;
inline constexpr int kDigitGlyphHeight = 5;

// Sets the glyph's pixels of `digit` (0 … 9) at (x, y), each `scale` pixels square.
void drawDigit(QImage& image, int x, int y, int digit, int scale, QRgb colour);
