// Digits as 3 x 5 pixel glyphs.
#include "digit_glyphs.h"

namespace {

// Rows top to bottom, bit 2 the left pixel.
constexpr unsigned char kGlyphs[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 2, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

}  // namespace

void drawDigit(QImage& image, int x, int y, int digit, int scale, QRgb colour)
{
    if (digit < 0 || digit > 9)
        return;
    // The mask 4 >> column tests bits 2, 1 and 0 from left to right: row value 6 (binary 110) sets
    // the left and middle pixels. Unset bits leave the image as it was.
    for (int row = 0; row < kDigitGlyphHeight; ++row)
        for (int column = 0; column < kDigitGlyphWidth; ++column)
            if (kGlyphs[digit][row] & (4 >> column))
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx) {
                        const int px = x + column * scale + dx, py = y + row * scale + dy;
                        // setPixel needs a position inside the image, so a digit over an edge is
                        // clipped pixel by pixel.
                        if (px >= 0 && py >= 0 && px < image.width() && py < image.height())
                            image.setPixel(px, py, colour);
                    }
}
