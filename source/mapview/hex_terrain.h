// The terrain of one hex, assembled from cells of the tile sheets: the sheet table, the cell a
// hexside mask selects, the ground-condition masks, the layer order, the water layers, and the
// large terrain pictures of a single hex.
#pragma once

#include "graphics/tile_cells.h"
#include "graphics/uber_bitmap.h"

struct TerrainTile;

namespace platform {
class DrawContext;
class Surface;
}  // namespace platform

inline constexpr int kMapTileSheetCount = 86;
// Indexes of the sheets that are not terrain features.
enum MapTileSheet : int {
    kSheetMisc = 0,
    kSheetBrokenRailDamagedBridge = 39,
    kSheetRailDamagedBridge = 40,
    kSheetRoadDamagedBridge = 41,
    kSheetImprovedRoadDamagedBridge = 42,
    kSheetHexOutline = 66,
    kSheetMovementArrows = 67,
    kSheetBrassCursor = 68,
    kSheetSteelCursor = 69,
    kSheetSupply = 70,
    kSheetBorders = 71,
    kSheetSnow = 72,
    kSheetMud = 73,
    kSheetFrozen = 74,
    kSheetHillsOverlay = 80,
    kSheetLakeWater = 81,
    kSheetShallowCoastWater = 82,
    kSheetDeepCoastWater = 83,
    kSheetRoadSnow = 84,
};

// The sheet of an index; index 0 (the misc sheet) for one outside 0..85; entry 85 is empty.
const UberBitmap& mapTileSheet(int index);
// The base name of a sheet entry ("" for the empty one).
const char* mapTileSheetName(int index);

// The cell of an area feature's mask (masks above 64 reduced; 63 a variant by place).
TileCell tileCellForMask(int mask, int column, int row);
// The mask of a ground condition from the neighbours that share it (ice below 9, else a byte-38
// flag such as mud 0x20 or snow 0x40); neighbours off the map share it; a lone hex gives 64.
int neighbourFlagMask(int condition, int column, int row);

// Draws cell (column, row) of a sheet in hex-box cells at (x, y); nothing for a cell off the sheet.
void drawSheetCell(platform::DrawContext& dc, const UberBitmap& sheet, TileCell cell, int x, int y);
void drawSheetCell(platform::DrawContext& dc, int sheetIndex, TileCell cell, int x, int y);

// The terrain layers of an on-map hex at its box position; `sideMarks` the byte-40 bits of the
// viewing side (5 first force, 10 second).
void drawHexTerrain(platform::DrawContext& dc, int column, int row, int x, int y, int sideMarks);
// Lakes, shallow and deep water and their fringes.
void drawHexWater(platform::DrawContext& dc, int column, int row, int x, int y);
// The entrenchment of an unseen hex is the viewer's secret in play.
bool entrenchmentHidden(const TerrainTile& tile, int sideMarks);
// Ground conditions (ice, mud, snow) are drawn: the Environment rule on, Advanced Rules on.
bool groundConditionsShown();

// The 152 x 102 terrain picture of a hex: the base (true when a water picture was drawn) and the
// cover (forests and towns) at the same place.
bool drawMacroTerrainBase(platform::DrawContext& dc, int column, int row, int x, int y);
void drawMacroTerrainCover(platform::DrawContext& dc, int column, int row, int x, int y);
// The terrain picture of the hex under the cursor, or a null surface when there is none to show.
platform::Surface hexTerrainPictureUnderCursor();
// The hex under the cursor as the 2d Huge map draws it inside "h_TerrainInfoOutline".
platform::Surface hexMapPictureUnderCursor();
