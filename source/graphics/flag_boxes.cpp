// Nation flags and roundels in their boxes.
#include "graphics/flag_boxes.h"

#include "graphics/bitmap_cache.h"
#include "graphics/bitmap_drawing.h"
#include "graphics/boxes.h"
#include "graphics/standard_bitmaps.h"

namespace {

bool validNumber(int n)
{
    return n >= 0 && n < kFlagCount;
}

}  // namespace

void drawFlagBox(int flag, int x, int y, bool framed)
{
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr || !validNumber(flag))
        return;
    if (framed)
        drawFramedBackground(*dc, x - 4, y - 4, 33, 23, innerPlaqueBitmap, FrameStyle::B);
    // Normal flags are 25 x 15 on a 30 x 20 pitch, 24 to a column.
    drawBitmapRect(*dc, x, y, 25, 15, flagsBitmap, (flag / 24) * 30, (flag % 24) * 20, 25, 15);
}

void drawRoundelBox(int roundel, int x, int y, bool framed, int sizeKind)
{
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr || !validNumber(roundel))
        return;
    if (framed)
        drawFramedBackground(*dc, x - 4, y - 4, 58, 58, innerPlaqueBitmap, FrameStyle::B);
    drawRoundel(roundel, x, y, sizeKind);
}

void drawRoundel(int roundel, int x, int y, int sizeKind)
{
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr || !validNumber(roundel))
        return;
    const bool large = sizeKind == 2;
    // The 50-pixel cells are the huge view's variant, the 25-pixel ones the plain picture's.
    flagRoundelsBitmap.Restore(large ? prefixToViewMode("h_") : 0);
    const int cell = large ? 50 : 25;
    alphaDrawAt(*dc, x, y, cell, cell, flagRoundelsBitmap, (roundel % 22) * cell, (roundel / 22) * cell, cell, cell);
}
