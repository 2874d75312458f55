// Putting a cached picture on a drawing context: masked or alpha-blended, at its size or scaled
// by the size kinds of the map views, with the source rectangle clamped to the picture.
#pragma once

#include <cstdint>

#include "platform/draw_target.h"
#include "graphics/uber_bitmap.h"
#include "platform/draw_context.h"

// The context drawing goes to (the one currentDrawDc designates); null before the buffers exist.
inline platform::DrawContext* currentDrawContext()
{
    return currentDrawDc != nullptr ? *currentDrawDc : nullptr;
}

// How drawStandardBitmap scales: 1 doubles about the point, 7 and 15 enlarge eight times (15
// from a single source pixel) four pixels right and down, 8 halves and 16 quarters; any other
// (callers pass -1) draws at the source size.
enum BitmapSizeKind : int {
    kSizeKindPlain = -1,
    kSizeKindDouble = 1,
    kSizeKindEightfold = 7,
    kSizeKindHalf = 8,
    kSizeKindEightfoldDot = 15,
    kSizeKindQuarter = 16,
};

// Draws the source rectangle (sx, sy, width, height) of the picture at (x, y). Masked pictures
// are cut out by their mask (with `outline`, the mask is laid at the four diagonal neighbours
// first, leaving a one-pixel dark rim); pictures with alpha are blended. An empty picture draws
// nothing.
void drawStandardBitmap(platform::DrawContext& dc, int x, int y, int width, int height, const UberBitmap& bitmap,
                        int sx, int sy, bool outline, int sizeKind);
// The same size kinds, always blended with the picture's alpha.
void alphaDrawStandard(platform::DrawContext& dc, int x, int y, int width, int height, const UberBitmap& bitmap,
                       int sx, int sy, int sizeKind, int constantAlpha = 255);
// The source rectangle stretched into the destination, blended.
void alphaDrawAt(platform::DrawContext& dc, int x, int y, int width, int height, const UberBitmap& bitmap, int sx,
                 int sy, int sourceWidth, int sourceHeight);
// Blended when the picture has alpha, else copied without mask.
void drawBitmapRect(platform::DrawContext& dc, int x, int y, int width, int height, const UberBitmap& bitmap, int sx,
                    int sy, int sourceWidth, int sourceHeight);
// The blend every draw above ends in. A source rectangle reaching past the picture is cut to
// it; the overhangs the pictures' own cells are known to have are cut silently, any other is
// logged. A failed blend is logged and drawing goes on.
bool alphaBlendBitBlt(platform::DrawContext& dc, int x, int y, int width, int height, const UberBitmap& bitmap, int sx,
                      int sy, int sourceWidth, int sourceHeight, int constantAlpha);
// One 2 x 2 block of the picture (the mini-map's dots).
bool alphaBlendTwoByTwo(platform::DrawContext& dc, int x, int y, const UberBitmap& bitmap, int sx, int sy);

// Where a size kind puts the destination: origin and size for a source of width x height.
struct SizedRect {
    int x;
    int y;
    int width;
    int height;
    int sourceWidth;
    int sourceHeight;
    bool operator==(const SizedRect&) const = default;
};
SizedRect sizeKindRect(int x, int y, int width, int height, int sizeKind);
