// Plain blits of the drawing code: raw pictures copied or blended into the current drawing
// context, the capture picture, copies within the drawing, and stretched cached pictures.
#pragma once

#include "graphics/uber_bitmap.h"
#include "platform/draw_context.h"

void drawBitmapAt(int x, int y, int width, int height, const platform::Surface& bitmap, int sx, int sy);
void alphaBlitRaw(int x, int y, int width, int height, const platform::Surface& bitmap, int sx, int sy);
// A rectangle of the current drawing into the capture picture at (0, 0).
void grabToBitmap(int width, int height, int sx, int sy);
void copyWithinDrawing(int sx, int sy, int x, int y, int width, int height);
// Blends with the source's own alpha; a failure is logged and drawing goes on.
bool alphaBlendBlit(platform::DrawContext& dc, int x, int y, int width, int height, const platform::Surface& source,
                    int sx, int sy, int sourceWidth, int sourceHeight);
// The source rectangle stretched into the destination; masked pictures with `outline` get a
// rim from the mask laid one pixel right, left, down and up.
void drawUberBitmapStretched(int x, int y, int width, int height, const UberBitmap& bitmap, int sx, int sy,
                             int sourceWidth, int sourceHeight, bool outline);
// The whole picture stretched into the rectangle, blended or copied.
void alphaBlit(const UberBitmap& bitmap, int x, int y, int width, int height, bool useAlpha);
