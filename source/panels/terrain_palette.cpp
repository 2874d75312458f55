// The terrain palette of the map editor and its current-terrain box.
#include "panels/terrain_palette.h"

#include "graphics/bitmap_drawing.h"
#include "graphics/boxes.h"
#include "mapview/hover_status.h"
#include "mapview/hex_terrain.h"
#include "graphics/map_geometry.h"
#include "mapview/map_redraws.h"
#include "graphics/presentation.h"
#include "graphics/screen_layout.h"
#include "graphics/screen_text.h"
#include "graphics/standard_bitmaps.h"
#include "graphics/view_metrics.h"
#include "model/name_tables.h"
#include "model/program_state.h"
#include "panels/control_panel.h"
#include "text/game_text.h"

#include <algorithm>

// Lays out, draws and hit-tests a scrolling grid of terrain tiles and keeps the terrain picked
// from it. Drawing and picking both take a fresh area from terrainPaletteArea and place each item
// through paletteTileOrigin, so the tile seen and the tile hit agree. Two numberings meet here:
// the grid works with palette items, while currentTerrainItem holds the stored value made by
// storedTerrainItem. Scrolling needs an earlier drawTerrainPalette, because scrollTerrainPalette
// reads the paletteRows it leaves and does nothing while that is 0.
int paletteScroll = 0;
int paletteRows = 0;
int currentTerrainItem = 0;

namespace {

constexpr int kFirstMark = 35;
constexpr int kLastFeature = 34;
constexpr int kStoredMarkShift = 3;
constexpr int kLastOpenUnderlay = 11;   // items above it are drawn over open terrain
constexpr int kTileColumnPitch = 40;
constexpr int kTileRowPitch = 44;
constexpr int kLastFirstItem = 42;      // the last row starts at most here
constexpr int kCurrentBoxHeight = 72;

// The map marks' pictures, in every view's variant.
UberBitmap editorItemsBitmap{"editor_items"};

const UberBitmap& editorItems()
{
    // Loaded when the first mark is drawn, then reused.
    if (!editorItemsBitmap.hasImage())
        editorItemsBitmap.Make("editor_items", viewMetrics(mapViewMode()).prefix);
    return editorItemsBitmap;
}

// Line features show every side of the hex; area features a filled hex.
bool isLineFeature(int feature) { return (feature >= 19 && feature <= 25) || feature >= 30; }

// One cell of a tile sheet of the current view, put into a 51 x 44 tile.
void drawTileCell(platform::DrawContext& dc, int sheetIndex, TileCell cell, int x, int y)
{
    const int w = hexBoxWidth();
    const int h = hexBoxHeight();
    const UberBitmap& sheet = mapTileSheet(sheetIndex);
    // Cells that already measure 51 by 44 are drawn as they are; in other views a w by h source
    // cell goes to a 51 by 44 destination.
    if (w == kPaletteTileWidth && h == kPaletteTileHeight)
        drawStandardBitmap(dc, x, y, w, h, sheet, cell.column * w, cell.row * h, false, kSizeKindPlain);
    else
        alphaDrawAt(dc, x, y, kPaletteTileWidth, kPaletteTileHeight, sheet, cell.column * w, cell.row * h, w, h);
}

void drawOpenTerrain(platform::DrawContext& dc, int x, int y)
{
    drawTileCell(dc, kSheetMisc, variantTileCell(0), x, y);
}

void drawMarkCell(platform::DrawContext& dc, int cell, int x, int y)
{
    drawStandardBitmap(dc, x, y, kPaletteTileWidth, kPaletteTileHeight, editorItems(), 0, cell * kPaletteTileHeight,
                       false, kSizeKindPlain);
}

// The picture of a palette item (0..44) at (x, y).
void drawItemPicture(platform::DrawContext& dc, int item, int x, int y)
{
    if (item < 0 || item >= kPaletteItems)
        return;
    // Marks come from their own sheet and get no terrain beneath them.
    if (item >= kFirstMark) {
        drawMarkCell(dc, paletteItemCell(item), x, y);
        return;
    }
    // The open terrain must go down first, because the feature is drawn over it: item 12 takes two
    // pictures, item 11 one, and item 0 is the ground alone.
    if (item == 0 || item > kLastOpenUnderlay)
        drawOpenTerrain(dc, x, y);
    if (item == 0)
        return;
    // The item number serves as the sheet number too.
    const TileCell cell = isLineFeature(item) ? maskTileCell(kMaskAllSides) : variantTileCell(0);
    drawTileCell(dc, item, cell, x, y);
}

// True gives the area 160 pixels more height, within the limits set in terrainPaletteArea.
bool palettePlaceShort()
{
    return screenLayout.frameworkPanelsOn != 0 || programState == kStateReplay;
}

}  // namespace

// The 50 pixels cover the 20 above the tiles and the 22 by which the middle column hangs lower,
// with 8 to spare. Height 154 gives 104 / 44 = 2 rows; 628 gives 13, cut to 12.
int paletteRowsForHeight(int height) { return std::clamp((height - 50) / kTileRowPitch, 0, kPaletteMaxRows); }

PaletteArea terrainPaletteArea()
{
    PaletteArea area;
    const ControlPanelGeometry g = controlPanelGeometry();
    area.left = controlPanelLeft + 10;
    area.width = kPanelWidth - 16;
    area.top = g.top + 33;
    const int column = layoutArea.height - 48;  // the right-hand column, from the window's top
    if (palettePlaceShort())
        area.height = std::clamp(column - area.top + 4, 154, 628);
    else
        area.height = std::clamp(column - 160 - area.top + 4, 110, 628);
    area.rows = paletteRowsForHeight(area.height);
    // Three columns span 2 * 40 + 51 = 131 pixels, so starting 65 left of the middle centres them.
    area.tileX = area.left + area.width / 2 - 65;
    area.tileY = area.top + 20;
    return area;
}

// Sets x and y only when the item shows. Counting up from paletteScroll, the first false means
// that no later item shows either, so loops may stop there. With paletteScroll 6, item 10 has
// place 4: column 1, row 1, hence tileX + 40 and tileY + 44 + 22.
bool paletteTileOrigin(const PaletteArea& area, int item, int& x, int& y)
{
    const int place = item - paletteScroll;
    if (place < 0 || place >= 3 * area.rows || item >= kPaletteItems)
        return false;
    const int column = place % 3;
    const int row = place / 3;
    x = area.tileX + kTileColumnPitch * column;
    y = area.tileY + kTileRowPitch * row + (column == 1 ? kTileRowPitch / 2 : 0);
    return true;
}

// Item 34 stays 34 and 35 becomes 38.
int storedTerrainItem(int paletteItem)
{
    if (paletteItem < 0 || paletteItem >= kPaletteItems)
        return kNoPaletteItem;
    return paletteItem > kLastFeature ? paletteItem + kStoredMarkShift : paletteItem;
}

// Item 35 gives cell 1, 41 gives 7 and 42 starts again at 0. Adding 8 before the second remainder
// keeps the result from going negative for items below 34.
int paletteItemCell(int paletteItem) { return ((paletteItem - kLastFeature) % 8 + 8) % 8; }

const char* storedTerrainName(int stored)
{
    if (stored < 0 || stored > 47)
        return "";
    // Undoes the shift of storedTerrainItem: stored 38 reads name 35.
    const int entry = stored > kLastFeature ? stored - kStoredMarkShift : stored;
    const char* name = terrainFeatureNames[entry].get();
    return name != nullptr ? name : "";
}

void drawTerrainPalette()
{
    const PaletteArea area = terrainPaletteArea();
    // The rows must be known before the scroll is limited: going from 4 rows to 12 lowers the
    // limit from 30 to 6.
    paletteRows = area.rows;
    paletteScroll = std::clamp(paletteScroll, 0, std::max(0, kLastFirstItem - 3 * paletteRows));
    drawCentredEquipmentText(TERRAIN_PALETTE_STRING, area.left + area.width / 2, area.top + 2);
    drawPaletteTiles();
}

void drawPaletteTiles()
{
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr)
        return;
    const PaletteArea area = terrainPaletteArea();
    // Columns are 40 pixels apart but tiles are 51 wide, so the drawing order decides which
    // neighbour lies on top.
    for (int item = paletteScroll; item < kPaletteItems; ++item) {
        int x = 0;
        int y = 0;
        if (!paletteTileOrigin(area, item, x, y))
            break;
        drawStandardBitmap(*dc, x - 4, y - 3, 57, 52, frameBitmap, 0, 110, false, kSizeKindPlain);
        drawItemPicture(*dc, item, x, y);
    }
}

int pickEditorPaletteItem(bool select)
{
    const PaletteArea area = terrainPaletteArea();
    int found = kNoPaletteItem;
    // Where two tile rectangles overlap, the loop ends at the first hit, so the lower item number
    // wins.
    for (int item = paletteScroll; item < kPaletteItems && found == kNoPaletteItem; ++item) {
        int x = 0;
        int y = 0;
        if (!paletteTileOrigin(area, item, x, y))
            break;
        if (cursorPos.x >= x && cursorPos.x < x + kPaletteTileWidth && cursorPos.y >= y &&
            cursorPos.y < y + kPaletteTileHeight)
            found = item;
    }
    // A click beside the tiles leaves the current terrain as it was.
    if (select && found < kPaletteItems) {
        currentTerrainItem = storedTerrainItem(found);
        drawCurrentTerrainBox();
        redrawMap(kRedrawAll);
    }
    return found;
}

void scrollTerrainPalette(int step, bool page)
{
    const int last = kLastFirstItem - 3 * paletteRows;
    if (paletteRows <= 0 || last <= 0)
        return;
    const int rowsMoved = page ? step * paletteRows : step;
    // Moving by threes keeps paletteScroll a multiple of 3, so an item stays in its column. With 4
    // rows the limit is 30: a page down from 24 asks for 36 and stops at 30.
    paletteScroll = std::clamp(paletteScroll + 3 * rowsMoved, 0, last);
    drawPaletteTiles();
    redrawMap(kRedrawAll);
    refreshHoverStatus(nullptr, false);
}

void drawCurrentTerrainBox()
{
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr)
        return;
    const int left = controlPanelLeft;
    const int top = controlPanelTop;
    const int centre = left + kPanelWidth / 2;
    drawFramedBackground(*dc, left, top, kPanelWidth, kCurrentBoxHeight, innerPlaqueBitmap, FrameStyle::B);
    const int v = currentTerrainItem;
    if (v >= 0 && v <= 44) {
        const int x = centre - kPaletteTileWidth / 2;
        const int y = top + 15;
        // v is a stored value, so 37 (34 + 3) replaces the 34 of paletteItemCell: stored 38 and
        // palette item 35 both give cell 1.
        if (v > kLastFeature)
            drawMarkCell(*dc, ((v - 37) % 8 + 8) % 8, x, y);
        else
            drawItemPicture(*dc, v, x, y);
        drawCentredEquipmentText(storedTerrainName(v), centre, y + kPaletteTileHeight);
    }
    drawCentredEquipmentText(CURRENT_TERRAIN_STRING, centre, top + 1);
}
