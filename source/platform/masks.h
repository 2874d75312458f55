// Transparency masks of pictures: colour-keyed mono masks, masked drawing and keyed alpha.
#pragma once

#include "platform/draw_context.h"

namespace platform {

// A mono mask of the picture: 1 (white) where the pixel's colour is the key, 0 elsewhere. The same
// result as copying the picture into a mono surface with the key as its background colour.
Surface buildMonoMask(const Surface& image, ColorRef key);

// Turns the key colour black, so that the picture can be ORed over its SrcAnd-ed mask.
void blackenKey(Surface& image, ColorRef key);

// Turns the key colour fully transparent (pixel 0), for drawing with alpha blending instead.
void keyToTransparent(Surface& image, ColorRef key);

// Masked drawing as GDI does it: the mask with SrcAnd (at the four diagonal neighbours when
// outline is set, which leaves a dark rim), then the picture with SrcPaint. The picture's key
// colour must already be black (blackenKey). Both are stretched from the source rectangle.
// The destination's text and background colours must be black and white (GDI's defaults) for
// the mask to keep and clear the right pixels.
bool drawMasked(DrawContext& dst, int x, int y, int width, int height, const Surface& image, const Surface& mask,
                int sx, int sy, int sourceWidth, int sourceHeight, bool outline = false);

}  // namespace platform
