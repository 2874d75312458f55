// Blits between drawing contexts with GDI's results: plain and stretched copies under raster
// operations, pattern fills, masked drawing and alpha blending.
#pragma once

#include "platform/draw_context.h"
#include "platform/raster_ops.h"

#include <cstdint>
#include <span>

namespace platform {

// Rules shared by every blit here:
// - Destination coordinates go through the destination context's world transform (scaling and
//   translation; a turned transform is drawn by the toolkit painter, SrcCopy and blending only).
//   Source coordinates are pixels of the source surface.
// - The destination clip applies; parts of the source rectangle outside the source surface
//   leave the destination unchanged (alphaBlend instead refuses such a rectangle, as AlphaBlend).
// - A source and destination on the same surface may overlap (scrolling): the result is as if
//   the source had been read completely before anything was written.
// - Colour to colour keeps whole pixels for SrcCopy; the other operations work on colour bits
//   and give opaque pixels (see raster_ops.h).
// - Mono source onto colour: 0 bits become the destination's text colour, 1 bits its background
//   colour. Colour source onto mono: pixels equal to the source's background colour become 1
//   (white), all others 0. An 8-bit mask receives a colour source's alpha.
// - Stretching samples the nearest pixel: destination column i reads source column
//   sx + i * sw / dw (integer division), the same for rows, whatever the stretch mode.

bool bitBlt(DrawContext& dst, int x, int y, int width, int height, const DrawContext& src, int sx, int sy,
            RasterOp op);

bool stretchBlt(DrawContext& dst, int x, int y, int width, int height, const DrawContext& src, int sx, int sy,
                int sourceWidth, int sourceHeight, RasterOp op);

// Operations without a source (PatCopy, PatInvert, DstInvert, Blackness, Whiteness) with the
// destination's brush as the pattern.
bool patBlt(DrawContext& dst, int x, int y, int width, int height, RasterOp op);

// As AlphaBlend with AC_SRC_OVER on premultiplied pixels:
//   with per-pixel alpha:    D = S * ca + D * (1 - Sa * ca)
//   without (source opaque): D = S * ca + D * (1 - ca)
// where ca is the constant alpha / 255; each product is rounded to the nearest integer.
struct BlendFunction {
    std::uint8_t constantAlpha = 255;
    bool useSourceAlpha = true;
};

// False when either surface is not a colour surface, a size is not positive, or the source
// rectangle is not inside the source surface.
bool alphaBlend(DrawContext& dst, int x, int y, int width, int height, const DrawContext& src, int sx, int sy,
                int sourceWidth, int sourceHeight, BlendFunction blend = {});

// A premultiplied colour surface laid over the context at (x, y) at its size, through the
// toolkit's own source-over: the arithmetic the toolkit also blends its grey-shaded text with,
// so text drawn once on a clear surface and laid with this can match drawing it there again
// (alphaBlend above rounds exactly and may differ from it by one). False when nothing could
// be drawn (not a colour surface, no clip left).
bool layOverWithToolkit(DrawContext& dst, int x, int y, const Surface& src);

// Several surfaces laid so, in order, through one painter: many small pictures cost one set-up.
struct SurfacePlacement {
    int x = 0;
    int y = 0;
    const Surface* surface = nullptr;
};
bool layOverWithToolkit(DrawContext& dst, std::span<const SurfacePlacement> placements);

}  // namespace platform
