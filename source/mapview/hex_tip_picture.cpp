// The tooltip's picture of one hex.
#include "mapview/hex_tip_picture.h"

#include "options/player_options.h"
#include "mapview/hex_terrain.h"
#include "graphics/map_geometry.h"
#include "graphics/screen_buffers.h"
#include "model/hex_map.h"
#include "platform/draw_context.h"

namespace {

// Builds the tooltip's picture of one hex as a new surface, or returns null when there is nothing
// to draw. One path copies the hex's box from the map back buffer, so the box must lie wholly
// inside that buffer. The other draws the large terrain picture into its own surface and needs
// only a hex on the map. The display option is read on each call to choose between them.
constexpr int kTerrainTipWidth = 152;
constexpr int kTerrainTipHeight = 102;

}  // namespace

std::shared_ptr<platform::Surface> hexTipPicture(int column, int row)
{
    const platform::Surface* map = mapBackBufferDc != nullptr ? mapBackBufferDc->target() : nullptr;
    if (map == nullptr || map->isNull())
        return nullptr;
    const LayoutPoint box = hexToScreen(column, row);
    const int width = hexBoxWidth();
    const int height = hexBoxHeight();
    // A hex cut by the buffer's edge has no picture of its own to show.
    if (width <= 0 || height <= 0 || box.x < 0 || box.y < 0 || box.x + width > map->width() ||
        box.y + height > map->height())
        return nullptr;
    auto picture = std::make_shared<platform::Surface>(width * kHexTipZoom, height * kHexTipZoom);
    if (picture->isNull())
        return nullptr;
    // Integer division repeats the source pixels: at zoom 2, target x 0 and 1 both read box.x, and
    // 2 and 3 read box.x + 1. The OR fills the top byte of the copied pixel.
    for (int y = 0; y < picture->height(); ++y)
        for (int x = 0; x < picture->width(); ++x)
            picture->setPixelAt(x, y, map->pixelAt(box.x + x / kHexTipZoom, box.y + y / kHexTipZoom) | 0xFF000000u);
    return picture;
}

std::shared_ptr<platform::Surface> hexTerrainTipPicture(int column, int row)
{
    if (!isOnMap(column, row))
        return nullptr;
    auto picture = std::make_shared<platform::Surface>(kTerrainTipWidth, kTerrainTipHeight);
    if (picture->isNull())
        return nullptr;
    platform::DrawContext dc(picture.get());
    if (!drawMacroTerrainBase(dc, column, row, 0, 0))
        drawMacroTerrainCover(dc, column, row, 0, 0);
    return picture;
}

std::shared_ptr<platform::Surface> tooltipHexPicture(int column, int row)
{
    return shellFileOptions.macroTerrain ? hexTerrainTipPicture(column, row) : hexTipPicture(column, row);
}
