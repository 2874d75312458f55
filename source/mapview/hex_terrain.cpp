// One hex's terrain, layer by layer, from masked cells of the tile sheets.
#include "mapview/hex_terrain.h"

#include "model/program_state.h"
#include "model/hex_weather.h"
#include "graphics/bitmap_drawing.h"
#include "graphics/bitmap_sets.h"
#include "mapview/hover_status.h"
#include "graphics/hexside_bits.h"
#include "graphics/icon_sets.h"
#include "graphics/map_geometry.h"
#include "mapview/map_hexes.h"
#include "graphics/standard_bitmaps.h"
#include "model/hex_map.h"
#include "model/region_labels.h"
#include "model/scenario_state.h"
#include "platform/draw_context.h"
#include "platform/surface.h"

#include <array>

namespace {

// Paints a single map hex by stacking cells cut from tile sheets, bottom layer first. A feature's
// number serves both as its byte position in the tile and as its sheet index, and the byte found
// there is a mask that selects the cell. drawHexTerrain fixes the paint order and calls
// drawHexWater partway through, so that roads and marks land on top of the water. The macro
// functions build a hex from whole background pictures instead, base first and cover second. The
// two functions for the hex under the cursor render one style or the other into a surface of their
// own.
UberBitmap emptySheet;

// Points at a bitmap object owned elsewhere, so an image loaded into that object later is seen
// through the same entry.
struct SheetEntry {
    UberBitmap* bitmap;
    const char* name;
};

// Every index the table does not name shows the misc sheet.
std::array<SheetEntry, kMapTileSheetCount> buildSheetTable()
{
    std::array<SheetEntry, kMapTileSheetCount> t;
    // The fill has to come before the calls to set, as it overwrites every entry. Indexes 0, 37
    // and 38, for example, keep the misc sheet.
    t.fill({&tilesMiscBitmap, "tiles_misc"});
    // The array index is not range-checked, so an index added here must stay below
    // kMapTileSheetCount.
    const auto set = [&t](int index, UberBitmap& bitmap, const char* name) { t[index] = {&bitmap, name}; };
    set(1, tilesAridBitmap, "tiles_arid");
    set(2, tilesSandyBitmap, "tiles_sandy");
    set(3, tilesRSandyBitmap, "tiles_r_sandy");
    set(4, tilesBadlandsBitmap, "tiles_badlands");
    set(5, tilesHillsBitmap, "tiles_hills");
    set(6, tilesMountainousBitmap, "tiles_mountainous");
    set(7, tilesImpassableBitmap, "tiles_impassable");
    set(8, tilesMarshBitmap, "tiles_marsh");
    set(9, tilesFloodedMarshBitmap, "tiles_floodedmarsh");
    set(10, tilesSWaterBitmap, "tiles_s_water");
    set(11, tilesDWaterBitmap, "tiles_d_water");
    set(12, tilesLCultivatedBitmap, "tiles_l_cultivated");
    set(13, tilesHCultivatedBitmap, "tiles_h_cultivated");
    set(14, tilesLUrbanBitmap, "tiles_l_urban");
    set(15, tilesHUrbanBitmap, "tiles_h_urban");
    set(16, tilesRlUrbanBitmap, "tiles_rl_urban");
    set(17, tilesRhUrbanBitmap, "tiles_rh_urban");
    set(18, tilesRockyBitmap, "tiles_rocky");
    set(19, tilesEscarpmentBitmap, "tiles_escarpment");
    set(20, tilesMajorEscarpmentBitmap, "tiles_major_escarpment");
    set(21, tilesDryRiverBitmap, "tiles_dry_river");
    set(22, tilesRiverBitmap, "tiles_river");
    set(23, tilesMajorRiverBitmap, "tiles_major_river");
    set(24, tilesCanalBitmap, "tiles_canal");
    set(25, tilesMajorCanalBitmap, "tiles_major_canal");
    set(26, tilesCForestBitmap, "tiles_c_forest");
    set(27, tilesDForestBitmap, "tiles_d_forest");
    set(28, tilesMForestBitmap, "tiles_m_forest");
    set(29, tilesTForestBitmap, "tiles_t_forest");
    set(30, tilesFortifiedLineBitmap, "tiles_fortifiedline");
    set(31, tilesRoadBitmap, "tiles_road");
    set(32, tilesImprovedRoadBitmap, "tiles_improvedroad");
    set(33, tilesRailroadBitmap, "tiles_railroad");
    set(34, tilesDamagedRailroadBitmap, "tiles_damaged_railroad");
    set(35, tilesSWaterBitmap, "tiles_s_water");
    set(36, tilesDWaterBitmap, "tiles_d_water");
    set(39, tilesDamagedRailroadDamagedBridgeBitmap, "tiles_damaged_railroad_damaged_bridge");
    set(40, tilesRailroadDamagedBridgeBitmap, "tiles_railroad_damaged_bridge");
    set(41, tilesRoadDamagedBridgeBitmap, "tiles_road_damaged_bridge");
    set(42, tilesImprovedRoadDamagedBridgeBitmap, "tiles_improvedroad_damaged_bridge");
    set(66, hexOutlineBitmap, "hexoutline");
    set(67, movementArrowsBitmap, "movement_arrows");
    set(68, brassCursorBitmap, "brass_cursor");
    set(69, steelCursorBitmap, "steel_cursor");
    set(70, supplyTilesBitmap, "supply");
    set(71, bordersBitmap, "borders");
    set(72, tilesSnowBitmap, "tiles_snow");
    set(73, tilesMudBitmap, "tiles_mud");
    set(74, tilesFrozenBitmap, "tiles_frozen");
    set(80, tilesHillsOverlayBitmap, "tiles_hills_overlay");
    set(81, tilesSlWaterBitmap, "tiles_sl_water");
    set(82, tilesScWaterBitmap, "tiles_sc_water");
    set(83, tilesDcWaterBitmap, "tiles_dc_water");
    set(84, tilesRoadSnowBitmap, "tiles_road_snow");
    set(85, emptySheet, "");
    return t;
}

const std::array<SheetEntry, kMapTileSheetCount>& sheetTable()
{
    // Built on the first call and kept from then on; the entries hold addresses, so the table need
    // not be rebuilt when sheets are reloaded.
    static const std::array<SheetEntry, kMapTileSheetCount> table = buildSheetTable();
    return table;
}

constexpr TileCell misc(int column, int row) { return {column, row}; }

// The frozen bit of byte 39 and the condition flags of byte 38.
constexpr std::uint8_t kFrozenBit = 0x08;

// The condition comes in two encodings: a value below 9 asks for the frozen bit of
// ownerAndWeather, a larger one is a bit mask for conditionFlags. Passing 8 therefore tests for
// frost, and a condition flag with a value under 9 could not be asked for this way.
bool sharesCondition(int condition, int column, int row)
{
    // A neighbour off the map counts as sharing the condition, so the cover runs on to the map's
    // edge. The test must also come before the grid is indexed.
    if (!isOnMap(column, row))
        return true;
    const TerrainTile& tile = terrainGrid[hexIndex(column, row)];
    if (condition < 9)
        return (tile.ownerAndWeather & kFrozenBit) != 0;
    return (tile.conditionFlags & condition) != 0;
}

// A mask of 0 means the hex lacks the feature, so nothing is drawn.
void drawArea(platform::DrawContext& dc, int sheet, int mask, int column, int row, int x, int y)
{
    if (mask != 0)
        drawSheetCell(dc, sheet, tileCellForMask(mask, column, row), x, y);
}

// Unlike an area, a line picks its cell from the mask alone, without the hex's position.
void drawEdge(platform::DrawContext& dc, int sheet, int mask, int x, int y)
{
    // A line mask beyond the sheet's cells names no picture and is left out.
    if (mask != 0)
        drawSheetCell(dc, sheet, edgeTileCell(mask), x, y);
}

// In these modes ground conditions use one fixed misc cell instead of a cell shaped by the
// neighbours, and snowy roads keep their plain sheet.
bool isTinyView()
{
    const int mode = mapViewMode();
    return mode == 4 || mode == 6;
}

// The conditions are tested independently, so a hex can receive frost, mud and snow one over the
// other.
void drawGroundConditions(platform::DrawContext& dc, const TerrainTile& tile, int column, int row, int x, int y)
{
    if ((tile.ownerAndWeather & kFrozenBit) != 0) {
        if (isTinyView())
            drawSheetCell(dc, kSheetMisc, misc(2, 7), x, y);
        else
            drawSheetCell(dc, kSheetFrozen, tileCellForMask(neighbourFlagMask(8, column, row), column, row), x, y);
    }
    // The array order is the paint order: on a hex with both flags, snow goes over mud.
    const struct {
        std::uint8_t flag;
        int sheet;
        TileCell tinyCell;
    } conditions[] = {{kHexMuddy, kSheetMud, misc(0, 6)}, {kHexSnowy, kSheetSnow, misc(0, 7)}};
    for (const auto& c : conditions) {
        if ((tile.conditionFlags & c.flag) == 0)
            continue;
        if (isTinyView())
            drawSheetCell(dc, kSheetMisc, c.tinyCell, x, y);
        else
            drawSheetCell(dc, c.sheet, tileCellForMask(neighbourFlagMask(c.flag, column, row), column, row), x, y);
    }
}

// Road, improved road, rail and broken rail with their damaged-bridge sheets.
void drawRoadsAndRail(platform::DrawContext& dc, const HexRef& hex, int x, int y)
{
    const TerrainTile& tile = *hex.tile;
    // Runs parallel to kDamagedSheets: the same k must name a line and its damaged-bridge sheet.
    constexpr int kFeatures[4] = {kFeatureRoad, kFeatureImprovedRoad, kFeatureRail, kFeatureBrokenRail};
    constexpr int kDamagedSheets[4] = {kSheetRoadDamagedBridge, kSheetImprovedRoadDamagedBridge,
                                       kSheetRailDamagedBridge, kSheetBrokenRailDamagedBridge};
    // Broken rail alone does not set this, but once a road, improved road or rail does, all four
    // kinds of line take their damaged sheets.
    const bool crossesBrokenBridge = hex.isPlayableHex() &&
                                     (tile.has(kFeatureRoad) || tile.has(kFeatureImprovedRoad) ||
                                      tile.has(kFeatureRail)) &&
                                     hex.hexHasRiverOrCanal() && (tile.conditionFlags & kHexBridgeDestroyed) != 0;
    // Follows the same option as the snow layer, so a road does not look snowy while the snow
    // around it is switched off.
    const bool snowRoad = (tile.conditionFlags & kHexSnowy) != 0 && groundConditionsShown() && !isTinyView();
    for (int k = 0; k < 4; ++k) {
        const int mask = tile.byteAt(kFeatures[k]);
        if (mask == 0)
            continue;
        // The feature number is the default sheet. A destroyed bridge takes precedence over snow,
        // and the snow sheet replaces the plain road (k == 0) alone.
        int sheet = kFeatures[k];
        if (crossesBrokenBridge)
            sheet = kDamagedSheets[k];  // nothing at all when that sheet has no picture
        else if (k == 0 && snowRoad)
            sheet = kSheetRoadSnow;
        drawEdge(dc, sheet, mask, x, y);
    }
}

}  // namespace

// Hides entrenchment during play, replay and move planning when the tile carries none of the given
// side marks. Passing 0 as the marks matches nothing, so it hides every level there; outside those
// states nothing is hidden.
bool entrenchmentHidden(const TerrainTile& tile, int sideMarks)
{
    const bool inPlay = programState == kStatePlay || programState == kStateReplay ||
                        programState == kStateMovePlanning;
    return inPlay && computerSides != 3 && scenarioVariables.scenarioIsOver == 0 && (tile.sideMarks & sideMarks) == 0;
}

const UberBitmap& mapTileSheet(int index)
{
    // An index out of range falls back to entry 0, which the table leaves on the misc sheet.
    if (index < 0 || index >= kMapTileSheetCount)
        index = 0;
    return *sheetTable()[index].bitmap;
}

const char* mapTileSheetName(int index)
{
    // Uses the same fallback as mapTileSheet, so name and bitmap stay a pair.
    if (index < 0 || index >= kMapTileSheetCount)
        index = 0;
    return sheetTable()[index].name;
}

TileCell tileCellForMask(int mask, int column, int row) { return areaTileCell(mask, column, row); }

// Sets one bit for each side whose neighbour shares the condition; if just sides 0 and 2 do, the
// result is hexsideBit(0) | hexsideBit(2). The hex itself is not tested, so callers check it
// first. With no such neighbour the result is kMaskLoneHex, since 0 means an absent feature in the
// tile masks.
int neighbourFlagMask(int condition, int column, int row)
{
    int mask = 0;
    for (int side = 0; side < kHexSideCount; ++side) {
        const auto [c, r] = neighbourAcross(column, row, side);
        if (sharesCondition(condition, c, r))
            mask |= hexsideBit(side);
    }
    return mask == 0 ? kMaskLoneHex : mask;
}

void drawSheetCell(platform::DrawContext& dc, const UberBitmap& sheet, TileCell cell, int x, int y)
{
    // A negative cell is how a mask without a picture arrives here; it is skipped.
    if (cell.column < 0 || cell.row < 0)
        return;
    // Sheets are grids of hex boxes at the current size, so the cell {2, 7} is read from x = 2 *
    // w, y = 7 * h. The loaded sheets must match that size.
    const int w = hexBoxWidth();
    const int h = hexBoxHeight();
    drawStandardBitmap(dc, x, y, w, h, sheet, cell.column * w, cell.row * h, false, kSizeKindPlain);
}

void drawSheetCell(platform::DrawContext& dc, int sheetIndex, TileCell cell, int x, int y)
{
    drawSheetCell(dc, mapTileSheet(sheetIndex), cell, x, y);
}

// Gates both the frost, mud and snow layer and the snowy road sheet.
bool groundConditionsShown()
{
    return gameOptions.option[kOptionEnvironment] != 0 && !advancedRulesAreOff();
}

// The order of the calls is the picture: a later layer covers an earlier one. sideMarks affects
// just the entrenchment marks.
void drawHexTerrain(platform::DrawContext& dc, int column, int row, int x, int y, int sideMarks)
{
    const HexRef hex = makeHexRef(column, row);
    if (!hex.isOnMap())
        return;
    const TerrainTile& tile = *hex.tile;
    const auto area = [&](int feature) { drawArea(dc, feature, tile.byteAt(feature), column, row, x, y); };
    const auto edge = [&](int feature) { drawEdge(dc, feature, tile.byteAt(feature), x, y); };

    // Drawn for every hex on the map, as the ground beneath the optional layers.
    drawSheetCell(dc, kSheetMisc, variantTileCell(tileVariantAt(column, row)), x, y);
    for (int f = kFeatureArid; f <= kFeatureBadlands; ++f)
        area(f);
    // Hills are drawn once, either here from their own sheet or, when the overlay sheet is loaded,
    // after the forests so that they lie over them. The two tests must stay opposites.
    if (!hillsOverlayLoaded)
        area(kFeatureHills);
    for (int f = kFeatureMountains; f <= kFeatureFloodedMarsh; ++f)
        area(f);
    area(kFeatureCropland);
    area(kFeatureBocage);
    for (const int f : {kFeatureForest, kFeatureEvergreenForest, kFeatureLightWoods, kFeatureJungle})
        area(f);
    if (hillsOverlayLoaded)
        drawArea(dc, kSheetHillsOverlay, tile.byteAt(kFeatureHills), column, row, x, y);
    for (int f = kFeatureUrban; f <= kFeatureDenseUrbanRuin; ++f)
        area(f);
    area(kFeatureRocky);
    edge(kFeatureEscarpment);
    edge(kFeatureMajorEscarpment);
    // Placed here, conditions cover vegetation, towns and escarpments but stay under borders,
    // fortifications, water and roads.
    if (groundConditionsShown())
        drawGroundConditions(dc, tile, column, row, x, y);
    // The side number is the row in the borders sheet, always in column 2.
    for (int side = 0; side < kHexSideCount; ++side)
        if ((tile.borderSides & hexsideBit(side)) != 0)
            drawSheetCell(dc, kSheetBorders, TileCell{2, side}, x, y);
    // A fortified line replaces the entrenchment mark and is drawn even where entrenchment would
    // be hidden.
    if (tile.has(kFeatureFortified)) {
        edge(kFeatureFortified);
    } else if (!entrenchmentHidden(tile, sideMarks)) {
        // Levels from 67 up take the cell {3, 7}, 34 to 66 take {3, 6}, and lower ones show
        // nothing.
        if (tile.entrenchment > 66)
            drawSheetCell(dc, kSheetMisc, misc(3, 7), x, y);
        else if (tile.entrenchment >= 34)
            drawSheetCell(dc, kSheetMisc, misc(3, 6), x, y);
    }
    for (int f = kFeatureWadi; f <= kFeatureSuezCanal; ++f)
        edge(f);
    // Comes after the river and canal lines and before roads and rail, so water lies over the
    // former and under the latter.
    drawHexWater(dc, column, row, x, y);
    drawRoadsAndRail(dc, hex, x, y);
    constexpr struct {
        std::uint8_t bit;
        TileCell cell;
    } kFlagMarks[] = {{kHexPeak, misc(0, 3)}, {kHexContaminated, misc(0, 4)}, {kHexNonPlayable, misc(0, 5)}};
    // These marks are painted last and are independent, so several can appear on one hex.
    for (const auto& mark : kFlagMarks)
        if ((tile.conditionFlags & mark.bit) != 0)
            drawSheetCell(dc, kSheetMisc, mark.cell, x, y);
}

// Draws the hex's own water and the shore fringes stored in its two shore codes. Some cases end
// the drawing early, so the order of the tests matters.
void drawHexWater(platform::DrawContext& dc, int column, int row, int x, int y)
{
    const HexRef hex = makeHexRef(column, row);
    if (!hex.isOnMap())
        return;
    const TerrainTile& tile = *hex.tile;
    const int shallow = tile.byteAt(kFeatureShallowWater);
    const int deep = tile.byteAt(kFeatureDeepWater);
    const int shallowFringe = tile.shallowShoreCode;
    const int deepFringe = tile.deepShoreCode;
    const int index = hexIndex(column, row);
    const int lake = regionLabels[kLakeRegion][index];
    const int regionKind = regionLabels[kShoreCode][index];
    const bool muddy = (tile.conditionFlags & kHexMuddy) != 0;
    const auto area = [&](int sheet, int mask) { drawArea(dc, sheet, mask, column, row, x, y); };

    // A lake hex takes one cell from the lake sheet and skips the fringes and ice. If both masks
    // are set, the shallow one is used.
    if ((shallow != 0 || deep != 0) && lake != 0) {
        area(kSheetLakeWater, shallow != 0 ? shallow : deep);
        return;
    }
    if (shallow != 0) {
        area(kFeatureShallowWater, shallow);
        // Mud suppresses the ice cell, here and on the fringe below.
        if (hex.isFrozen() && !muddy)
            drawSheetCell(dc, kSheetMisc, misc(2, 7), x, y);
    }
    // Region kinds 3 and 1 finish the hex, so its deep water and deep fringe are not drawn. Any
    // other kind, 2 included, uses the sheet at 35 and carries on.
    if (shallowFringe != 0) {
        if (regionKind == 3) {
            area(kSheetLakeWater, shallowFringe);
            return;
        }
        if (regionKind == 1) {
            area(kSheetShallowCoastWater, shallowFringe);
            return;
        }
        // Entry 35 holds the same bitmap as entry 10, the shallow water sheet.
        area(35, shallowFringe);
        if (hexWeatherLevel(column, row) == 0 && !muddy)
            drawSheetCell(dc, kSheetMisc, misc(2, 7), x, y);
    }
    if (deep != 0)
        area(kFeatureDeepWater, deep);
    // Here kind 2 selects the coast sheet, where the shallow fringe tests for kind 1.
    if (deepFringe != 0) {
        if (regionKind == 3)
            area(kSheetLakeWater, deepFringe);
        else if (regionKind == 2)
            area(kSheetDeepCoastWater, deepFringe);
        else
            area(36, deepFringe);
    }
}

namespace {

// The macro pictures leave roads and rail out in this case, whereas drawRoadsAndRail switches to
// damaged sheets.
bool destroyedBridgeHides(const HexRef& hex)
{
    return hex.isPlayableHex() && hex.hexHasRiverOrCanal() && (hex.tile->conditionFlags & kHexBridgeDestroyed) != 0;
}

void drawMacroPicture(platform::DrawContext& dc, const UberBitmap* picture, int x, int y, bool masked)
{
    // A missing picture simply leaves its layer out.
    if (picture == nullptr || !picture->hasImage())
        return;
    if (masked)
        drawStandardBitmap(dc, x, y, picture->width(), picture->height(), *picture, 0, 0, false, kSizeKindPlain);
    else
        drawBitmapRect(dc, x, y, picture->width(), picture->height(), *picture, 0, 0, picture->width(),
                       picture->height());
}

}  // namespace

// Returns true when the hex was drawn as water, which tells the caller to skip the cover. An
// off-map hex gets background 0 and returns false.
bool drawMacroTerrainBase(platform::DrawContext& dc, int column, int row, int x, int y)
{
    const HexRef hex = makeHexRef(column, row);
    if (!hex.isOnMap()) {
        drawMacroPicture(dc, terrainBackgroundFor(0), x, y, false);
        return false;
    }
    const TerrainTile& tile = *hex.tile;
    bool water = false;
    // The byte must equal 63 exactly; a hex with partial water, say 62, is drawn as land. Deep
    // water is tried before shallow.
    if (tile.byteAt(kFeatureDeepWater) == 63) {
        drawMacroPicture(dc, terrainBackgroundFor(kFeatureDeepWater), x, y, true);
        water = true;
    } else if (tile.byteAt(kFeatureShallowWater) == 63) {
        drawMacroPicture(dc, terrainBackgroundFor(kFeatureShallowWater), x, y, true);
        water = true;
    }
    if (!water) {
        int base = 0;
        // Searching downwards lets the highest-numbered ground feature win, and base stays 0 when
        // there is none.
        for (int f = kFeatureFloodedMarsh; f >= kFeatureArid; --f)
            if (tile.has(f)) {
                base = f;
                break;
            }
        drawMacroPicture(dc, terrainBackgroundFor(base), x, y, false);
        for (const int f : {kFeatureCropland, kFeatureBocage, kFeatureRiver, kFeatureSuperRiver})
            if (tile.has(f))
                drawMacroPicture(dc, terrainOverlayBackgroundFor(f), x, y, true);
    }
    // Runs for water hexes too, so a road across water still shows.
    if (!destroyedBridgeHides(hex))
        for (const int f : {kFeatureRoad, kFeatureImprovedRoad, kFeatureRail})
            if (tile.has(f))
                drawMacroPicture(dc, terrainOverlayBackgroundFor(f), x, y, true);
    return water;
}

// Meant to go over drawMacroTerrainBase at the same position. Any urban feature suppresses the
// forests, while without one all forest types present are overlaid in turn.
void drawMacroTerrainCover(platform::DrawContext& dc, int column, int row, int x, int y)
{
    const HexRef hex = makeHexRef(column, row);
    if (!hex.isOnMap())
        return;
    const TerrainTile& tile = *hex.tile;
    const bool urban = tile.has(kFeatureUrban) || tile.has(kFeatureDenseUrban) || tile.has(kFeatureUrbanRuin) ||
                       tile.has(kFeatureDenseUrbanRuin);
    if (!urban)
        for (int f = kFeatureEvergreenForest; f <= kFeatureJungle; ++f)
            if (tile.has(f))
                drawMacroPicture(dc, terrainOverlayBackgroundFor(f), x, y, true);
    // The break leaves a single urban picture, that of the highest-numbered feature present.
    for (int f = kFeatureDenseUrbanRuin; f >= kFeatureUrban; --f)
        if (tile.has(f)) {
            drawMacroPicture(dc, terrainOverlayBackgroundFor(f), x, y, true);
            break;
        }
}

namespace {

constexpr int kMacroWidth = 152;
constexpr int kMacroHeight = 102;

// The hex whose tooltip picture may be shown, or nothing.
bool tooltipHex(MapHex& hex)
{
    if (modalPanelOpen())
        return false;
    // The right and bottom edges are exclusive: x equal to a.x + a.width is already outside.
    const LayoutRect& a = mapAreaRect;
    if (cursorPos.x < a.x || cursorPos.x >= a.x + a.width || cursorPos.y < a.y || cursorPos.y >= a.y + a.height)
        return false;
    if (programState != kStatePlay && programState != kStateMapEditor && programState != kStateDeploymentEditor &&
        programState != kStateReplay && programState != kStateMovePlanning)
        return false;
    hex = hexUnderCursor();
    return isOnMap(hex.column, hex.row);
}

}  // namespace

// Gives an empty surface when no hex qualifies.
platform::Surface hexTerrainPictureUnderCursor()
{
    MapHex hex;
    if (!tooltipHex(hex))
        return {};
    platform::Surface picture(kMacroWidth, kMacroHeight);
    platform::DrawContext dc(&picture);
    if (!drawMacroTerrainBase(dc, hex.column, hex.row, 0, 0))
        drawMacroTerrainCover(dc, hex.column, hex.row, 0, 0);
    return picture;
}

platform::Surface hexMapPictureUnderCursor()
{
    MapHex hex;
    if (!tooltipHex(hex))
        return {};
    // Remembered because icon set 5 is loaded just for this picture. Any return added between the
    // two loads would leave the map on the wrong set.
    const int previous = currentViewMode;
    loadIconSet(5, true);
    platform::Surface picture;
    // Without the outline image the result stays empty, but the previous set is still restored
    // below.
    if (terrainInfoOutlineBitmap.hasImage()) {
        picture = platform::Surface(terrainInfoOutlineBitmap.width(), terrainInfoOutlineBitmap.height());
        picture.fill(0);
        platform::DrawContext dc(&picture);
        drawStandardBitmap(dc, 0, 0, picture.width(), picture.height(), terrainInfoOutlineBitmap, 0, 0, false,
                           kSizeKindPlain);
        // The hex goes over the outline, 15 pixels in and 14 down, and hides entrenchment
        // according to the viewing side's marks.
        drawHexTerrain(dc, hex.column, hex.row, 15, 14, viewingSideMarks());
    }
    loadIconSet(previous, true);
    return picture;
}
