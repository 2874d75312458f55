// Plain blits into the current drawing context.
#include "graphics/screen_blits.h"

#include "graphics/bitmap_drawing.h"
#include "graphics/bitmap_sets.h"
#include "platform/draw_target.h"
#include "base/game_host.h"
#include "base/text_helpers.h"
#include "platform/blits.h"

// Draws pictures into the context that currentDrawContext() returns, by plain copy, by mask and
// paint, or by alpha blend; where that context is null, these functions return without drawing.
// alphaBlendBlit is handed its target instead, and logs a failed blend before returning false.
// grabToBitmap runs the other way, from the drawing into captureSurface. A source surface is
// wrapped in a local DrawContext for one call, so nothing here keeps or owns a picture.
void drawBitmapAt(int x, int y, int width, int height, const platform::Surface& bitmap, int sx, int sy)
{
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr || bitmap.isNull())
        return;
    // DrawContext takes a non-const surface, hence the cast; the context serves only as the source
    // of the copy.
    platform::DrawContext source(const_cast<platform::Surface*>(&bitmap));
    platform::bitBlt(*dc, x, y, width, height, source, sx, sy, platform::RasterOp::SrcCopy);
}

void alphaBlitRaw(int x, int y, int width, int height, const platform::Surface& bitmap, int sx, int sy)
{
    // The same size goes in for target and source, so nothing is stretched. The result is dropped:
    // a failed blend leaves just its log line.
    if (platform::DrawContext* dc = currentDrawContext())
        alphaBlendBlit(*dc, x, y, width, height, bitmap, sx, sy, width, height);
}

void grabToBitmap(int width, int height, int sx, int sy)
{
    platform::DrawContext* dc = currentDrawContext();
    // captureSurface must exist beforehand, as it is neither made nor resized here.
    if (dc == nullptr || captureSurface.isNull())
        return;
    platform::DrawContext capture(&captureSurface);
    platform::bitBlt(capture, 0, 0, width, height, *dc, sx, sy, platform::RasterOp::SrcCopy);
}

void copyWithinDrawing(int sx, int sy, int x, int y, int width, int height)
{
    // Source and target are one context, so the two rectangles may overlap. The source place comes
    // first in the parameters, unlike in the other functions.
    if (platform::DrawContext* dc = currentDrawContext())
        platform::bitBlt(*dc, x, y, width, height, *dc, sx, sy, platform::RasterOp::SrcCopy);
}

bool alphaBlendBlit(platform::DrawContext& dc, int x, int y, int width, int height, const platform::Surface& source,
                    int sx, int sy, int sourceWidth, int sourceHeight)
{
    platform::DrawContext from(const_cast<platform::Surface*>(&source));
    if (platform::alphaBlend(dc, x, y, width, height, from, sx, sy, sourceWidth, sourceHeight))
        return true;
    gameHost().logLine("General  :", printfText("Bitmap AlphaBlendBitBlt failed: (%08x) %s %d, %d.", 0u, "Unknown",
                                                sx + width, sy + height));
    return false;
}

void drawUberBitmapStretched(int x, int y, int width, int height, const UberBitmap& bitmap, int sx, int sy,
                             int sourceWidth, int sourceHeight, bool outline)
{
    platform::DrawContext* dc = currentDrawContext();
    const UberBitmapImage& image = bitmap.current;
    if (dc == nullptr || image.image == nullptr)
        return;
    // Pictures with alpha leave here, so `outline` has no effect on them.
    if (image.hasAlpha) {
        alphaDrawAt(*dc, x, y, width, height, bitmap, sx, sy, sourceWidth, sourceHeight);
        return;
    }
    platform::DrawContext picture(image.image.get());
    if (image.mask != nullptr) {
        // The AND passes rely on these colours: white in the mask keeps the target pixel, black
        // clears it. The previous colours are kept for restoring.
        const platform::ColorRef text = dc->setTextColor(platform::rgb(0, 0, 0));
        const platform::ColorRef back = dc->setBackgroundColor(platform::rgb(255, 255, 255));
        platform::DrawContext mask(image.mask.get());
        const int offsets[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        if (outline) {
            // The cleared areas of the four shifted masks add up. A mask pixel drawn at (10, 10)
            // lands on (11, 10), (9, 10), (10, 11) and (10, 9).
            for (const auto& o : offsets)
                platform::stretchBlt(*dc, x + o[0], y + o[1], width, height, mask, sx, sy, sourceWidth, sourceHeight,
                                     platform::RasterOp::SrcAnd);
        } else {
            platform::stretchBlt(*dc, x, y, width, height, mask, sx, sy, sourceWidth, sourceHeight,
                                 platform::RasterOp::SrcAnd);
        }
        // SrcPaint ORs the picture in, so its colours come out true only where the mask has
        // already cleared the target to black.
        platform::stretchBlt(*dc, x, y, width, height, picture, sx, sy, sourceWidth, sourceHeight,
                             platform::RasterOp::SrcPaint);
        // Later drawing shares this context and would otherwise inherit the mask's colours.
        dc->setTextColor(text);
        dc->setBackgroundColor(back);
        return;
    }
    platform::stretchBlt(*dc, x, y, width, height, picture, sx, sy, sourceWidth, sourceHeight,
                         platform::RasterOp::SrcCopy);
}

void alphaBlit(const UberBitmap& bitmap, int x, int y, int width, int height, bool useAlpha)
{
    platform::DrawContext* dc = currentDrawContext();
    const UberBitmapImage& image = bitmap.current;
    if (dc == nullptr || image.image == nullptr)
        return;
    // The caller alone decides: neither hasAlpha nor the mask is looked at here.
    if (useAlpha) {
        alphaBlendBlit(*dc, x, y, width, height, *image.image, 0, 0, image.image->width(), image.image->height());
        return;
    }
    platform::DrawContext picture(image.image.get());
    platform::stretchBlt(*dc, x, y, width, height, picture, 0, 0, image.image->width(), image.image->height(),
                         platform::RasterOp::SrcCopy);
}
