// Inside the platform layer only: where a blit lands — the device rectangle, the visible pieces
// of it and the nearest-neighbour source row and column of every destination pixel.
#pragma once

#include "platform/draw_context.h"

#include <vector>

namespace platform {

struct BlitGeometry {
    Rect device;                // the whole destination rectangle in device pixels
    Rect mapped;                // the part of it the maps below cover: within the clip's bounds
    std::vector<int> srcColumn; // source column of device column mapped.left + i
    std::vector<int> srcRow;    // source row of device row mapped.top + i
    std::vector<Rect> pieces;   // the visible parts: clip, surface bounds and valid source
    bool stretched = false;

    int columnOf(int x) const { return srcColumn[static_cast<std::size_t>(x - mapped.left)]; }
    int rowOf(int y) const { return srcRow[static_cast<std::size_t>(y - mapped.top)]; }
};

// False when the destination transform is turned (not axis-aligned) or the sizes are not
// positive. The pieces only cover destination pixels whose source pixel lies inside the source.
bool planBlit(const DrawContext& dst, int x, int y, int width, int height, const Surface& src, int sx, int sy,
              int sourceWidth, int sourceHeight, BlitGeometry& out);

}  // namespace platform

namespace platform {

// A copy of the part of a surface that a planned blit reads, for blits whose source and
// destination share a surface in a way rows cannot be ordered around. offsetX/offsetY receive
// the source position of the copy's pixel (0, 0).
Surface snapshotSource(const Surface& s, const BlitGeometry& g, int& offsetX, int& offsetY);

}  // namespace platform
