// The map editor's clicks: what a click on the palette, the map or a control-panel button does.
#include "editor/map_editor_clicks.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/game_host.h"
#include "editor/map_editor_tools.h"
#include "editor/terrain_contours.h"
#include "editor/terrain_tiles.h"
#include "engine/turn_state.h"
#include "engine/undo_snapshot.h"
#include "graphics/boxes.h"
#include "graphics/map_geometry.h"
#include "graphics/presentation.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "mapview/map_redraws.h"
#include "mapview/microview_drawing.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/fill_region.h"
#include "model/hex_marks.h"
#include "model/interface_name_tables.h"
#include "model/name_table_lookup.h"
#include "model/name_tables.h"
#include "model/region_labels.h"
#include "model/scenario_state.h"
#include "panels/status_line.h"
#include "panels/terrain_palette.h"
#include "platform/menu_model.h"
#include "platform/window_menus.h"
#include "platform/input_state.h"

int drawMode = kDrawPoint;

namespace {

constexpr int kControlButtons = 4;
constexpr int kControlButtonSize = 25;
constexpr int kPaletteItemRows = 14;  // 42 items of three: the palette never shows 42..44

}  // namespace

// The control panel's buttons stand in a row under the mini-map.
LayoutRect controlButtonRect(int i)
{
    return {controlPanelLeft + 13 + 37 * i, controlPanelTop + 92, kControlButtonSize, kControlButtonSize};
}

namespace {

int controlButtonAt(LayoutPoint p)
{
    for (int i = 0; i < kControlButtons; ++i) {
        const LayoutRect r = controlButtonRect(i);
        if (p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height)
            return i;
    }
    return -1;
}

void recompute(int column, int row)
{
    if (currentTerrainItem >= 1 && currentTerrainItem <= kLastTerrainFeature)
        recomputeTerrainCodes(column, row, currentTerrainItem);
}

void redrawBlock(int column, int row, int radius)
{
    for (int c = column - radius; c <= column + radius; ++c)
        for (int r = row - radius; r <= row + radius; ++r)
            if (isOnMap(c, r))
                redrawHex(c, r, true);
}

void redrawWholeMap()
{
    drawMapView(kRedrawAll);
    if (screenLayout.screenLayoutReady != 0)
        redrawMicroviewViewRect();
}

void drawPoint(int column, int row)
{
    const int tile = currentTerrainItem;
    if (isFlagTile(tile)) {
        drawTile(column, row);
    } else if (tile == kFeatureEscarpment || tile == kFeatureMajorEscarpment) {
        toggleHexsideFeature(column, row);
    } else if (tile >= 1 && tile <= kLastTerrainFeature && tile != kFeatureShallowWater &&
               tile != kFeatureDeepWater && terrainGrid[hexIndex(column, row)].has(tile)) {
        // A feature the hex holds already: the click edits one of its sides.
        toggleHexsideFeature(column, row);
    } else {
        drawTile(column, row);
        updateRegionLabels();
        recompute(column, row);
    }
    redrawBlock(column, row, 1);
}

void drawBlob(int column, int row)
{
    drawTile(column, row);
    anyNeighbour(column, row, [](int c, int r) {
        drawTile(c, r);
        return false;
    });
    updateRegionLabels();
    if (currentTerrainItem <= kLastTerrainFeature) {
        for (int c = column - 2; c <= column + 2; ++c)
            for (int r = row - 3; r <= row + 3; ++r)
                if (isOnMap(c, r) && hexDistance(column, row, c, r) <= 2)
                    recompute(c, r);
    }
    redrawBlock(column, row, 2);
}

void drawLine(int column, int row)
{
    const MapHex from = clickedHex[1];
    // A line of n steps holds n + 1 hexes; no two hexes of the grid lie more than 1,398 apart.
    std::vector<std::array<int, 2>> hexes(2 * kMapSize);
    const int count = hexLineBetween(from.column, from.row, column, row,
                                     reinterpret_cast<int(*)[2]>(hexes.data()), static_cast<int>(hexes.size()));
    for (int i = 0; i < count; ++i) {
        const auto& [c, r] = hexes[static_cast<std::size_t>(i)];
        // The line from a hex beyond the bounds is that hex alone, which has nothing to paint.
        if (isOnMap(c, r))
            drawTile(c, r);
    }
    updateRegionLabels();
    for (int i = 0; i < count; ++i) {
        const auto& [c, r] = hexes[static_cast<std::size_t>(i)];
        if (isOnMap(c, r))
            recompute(c, r);
        redrawBlock(c, r, 1);
    }
    clickedHex[1] = MapHex{column, row};
}

void drawFill(int column, int row)
{
    const int tile = currentTerrainItem;
    const bool flag = isFlagTile(tile);
    const bool feature = tile >= 1 && tile <= kLastTerrainFeature;
    const bool contours = feature && terrainContouringActive();
    constexpr std::uint8_t kDrawn = 3;
    constexpr std::uint8_t kLater = 4;
    // Kept between fills so a large region does not grow them again.
    static std::vector<std::uint8_t> seen;
    static std::vector<int> reached;
    reached.clear();
    const TileStampMasks stamp = stampMasks(tileStamp(tile));
    RegionLabelUpdate labels;
    const int columns = std::clamp(mapMaxColumn, -1, kLargestMapIndex) + 1;
    const int rows = std::clamp(mapMaxRow, -1, kLargestMapIndex) + 1;
    // The columns read last stay in the cache: the hexes the flood reaches there are drawn at
    // once. A column is finished (no hex left marked, its classes noted for the labels) as it
    // leaves them; a hex reached after that is drawn once the flood is over, in the grid's order.
    constexpr std::size_t kColumnsInCache = 8;
    std::array<int, kColumnsInCache> recent{};
    std::size_t recentCount = 0;
    static std::vector<std::uint8_t> finished;
    finished.assign(kMapSize, 0);
    // How many rows of the bounds each column had noted as the flood visited them while the
    // column was open: a column noted whole needs no second look.
    static std::vector<int> notedRows;
    notedRows.assign(kMapSize, 0);
    const auto finishColumn = [&](int c) {
        const auto n = static_cast<std::size_t>(c);
        if (c < columns && notedRows[n] != rows)
            labels.noteColumn(c, rows);
        finished[n] = 1;
    };
    // No hex is left marked: the flood clears every mark as it reads the column, and a hex drawn
    // later clears its own again.
    const auto readColumn = [&](int c) {
        if (recentCount == kColumnsInCache) {
            finishColumn(recent[0]);
            std::copy(recent.begin() + 1, recent.end(), recent.begin());
            --recentCount;
        }
        recent[recentCount++] = c;
    };
    // A hex of the region without the tile takes it; a tile writes its own hex only.
    // Everything it reads is its own copy, kept in registers across the writes to the grid.
    const auto drawHex = [flag, feature, tile, flagBit = flag ? flagTileBit(tile) : 0, stamp](int i, std::uint8_t* states) {
        TerrainTile& hex = terrainGrid[i];
        const bool empty = flag ? (hex.conditionFlags & flagBit) == 0 : !feature || hex.byteAt(tile) == 0;
        if (!empty)
            return false;
        if (flag)
            placeTile(i / kMapSize, i % kMapSize, tile);
        else
            stamp.apply(hex);
        hex.workMark = 0;
        states[i] = kDrawn;
        return true;
    };
    const auto visit = [&](int c, int first, int last) {
        const int base = hexIndex(c, 0);
        if (contours)
            for (int r = first; r <= last; ++r)
                reached.push_back(base + r);
        if (finished[static_cast<std::size_t>(c)] != 0) {
            for (int r = first; r <= last; ++r)
                seen[static_cast<std::size_t>(base + r)] = kLater;
            return;
        }
        // The next column is the one the flood reads next on open ground: its lines are asked for
        // while this run is drawn.
        const TerrainTile* const next = c + 1 < kMapSize ? &terrainGrid[base + kMapSize] : nullptr;
        const auto draw = drawHex;  // a copy no other code points at, so the compiler keeps it in registers
        std::uint8_t* const states = seen.data();
        for (int r = first; r <= last; ++r) {
            if (next != nullptr)
                __builtin_prefetch(&next[r], 1);
            draw(base + r, states);
        }
        // No later visit writes these hexes again: the flood reaches each hex once.
        const auto n = static_cast<std::size_t>(c);
        if (c < columns && first < rows) {
            const int lastNoted = std::min(last, rows - 1);
            labels.noteRows(c, first, lastNoted);
            notedRows[n] += lastNoted - first + 1;
        }
    };
    // A flag tile's region ends at the hexes already carrying that flag.
    if (flag)
        walkFillRegion(column, row, 38, flagTileBit(tile), seen, visit, readColumn);
    else if (tile >= 0 && tile <= kLastTerrainFeature)
        walkFillRegion(column, row, tile, 0xFF, seen, visit, readColumn);
    else
        walkFillRegion(column, row, 0, 0, seen, visit, readColumn);
    for (std::size_t k = 0; k < recentCount; ++k)
        finishColumn(recent[k]);
    for (int c = 0; c < columns; ++c) {
        const int base = hexIndex(c, 0);
        std::uint8_t* const state = &seen[static_cast<std::size_t>(base)];
        const void* later = std::memchr(state, kLater, static_cast<std::size_t>(rows));
        if (later == nullptr)
            continue;
        // A run of such hexes is noted at once; those among them that held the tile already were
        // noted with their column and give the same class again.
        for (int r = static_cast<int>(static_cast<const std::uint8_t*>(later) - state); r < rows; ++r) {
            if (state[r] != kLater)
                continue;
            const int first = r;
            for (; r < rows && state[r] == kLater; ++r)
                if (!drawHex(base + r, seen.data()))
                    state[r] = 1;
            labels.noteRows(c, first, r - 1);
        }
    }
    labels.finish();
    // The contours once every hex holds its tile, in the order the fill reached the hexes; the
    // whole map is drawn again below.
    for (const int i : reached)
        if (seen[static_cast<std::size_t>(i)] == kDrawn)
            storeTerrainCodes(i / kMapSize, i % kMapSize, tile);
    redrawWholeMap();
}

}  // namespace

void drawHexInMode(int column, int row, int mode)
{
    switch (mode) {
    case kDrawPoint: drawPoint(column, row); break;
    case kDrawBlob: drawBlob(column, row); break;
    case kDrawLine: drawLine(column, row); break;
    case kDrawFill: drawFill(column, row); break;
    case kDrawErase:
        eraseTile(column, row);
        recompute(column, row);
        updateRegionLabels();
        redrawBlock(column, row, 1);
        break;
    case kDrawPlaceName:
        if (editPlaceName(column, row))
            redrawWholeMap();
        break;
    case kDrawBorder:
        toggleBorder(column, row);
        redrawAroundHex(column, row);
        break;
    case kDrawRiver:
    case kDrawMajorRiver:
        toggleEdgeRiver(column, row, mode == kDrawRiver ? kFeatureRiver : kFeatureSuperRiver);
        updateRegionLabels();
        redrawAroundHex(column, row);
        break;
    default: break;
    }
    presentScreen(true, false);
}

int mapEditorHexClick(int column, int row, bool rightButton)
{
    const int mode = rightButton ? editorPopupMenu(column, row) : drawMode;
    if (mode != kDrawNothing)
        drawHexInMode(column, row, mode);
    return 1;
}

namespace {

// Popup items whose choice draws this click in a mode; the others do their work in the menu.
enum PopupId : int {
    kPopupPoint = 1,
    kPopupBlob = 2,
    kPopupLine = 3,
    kPopupFill = 4,
    kPopupErase = 5,
    kPopupPlaceName = 6,
    kPopupDistance = 7,
    kPopupEntrenchment = 8,
    kPopupDestroyBridge = 9,
    kPopupRepairBridge = 10,
    kPopupBorder = 11,
    kPopupZone1 = 12,
    kPopupZone2 = 13,
    kPopupAbort = 14,
};

}  // namespace

std::shared_ptr<platform::Menu> buildEditorPopupMenu(int column, int row)
{
    const HexRef hex = makeHexRef(column, row);
    auto menu = platform::Menu::create();
    menu->appendItem(kPopupPoint, "Draw a &point");
    menu->appendItem(kPopupBlob, "Draw a &blob");
    menu->appendItem(kPopupLine, "Draw a &line");
    menu->appendItem(kPopupErase, "&Erase");
    menu->appendSeparator();
    menu->appendItem(kPopupPlaceName, "Draw place &name");
    menu->appendItem(kPopupDistance, "&Set a distance");
    menu->appendItem(kPopupBorder, "&Place a border");
    menu->appendItem(kPopupFill, "&Fill to border");
    menu->appendSeparator();
    if (hex.hexAllowsLandMovement())
        menu->appendItem(kPopupEntrenchment, "&Set entrenchment");
    menu->appendSeparator();
    menu->appendItem(kPopupZone1, "Set exclusion zone &1");
    menu->appendItem(kPopupZone2, "Set exclusion zone &2");
    menu->appendSeparator();
    menu->appendItem(kPopupDestroyBridge, "Destroy Bridges", hex.bridgeState(0) ? 0 : platform::menuGrayed);
    menu->appendItem(kPopupRepairBridge, "Repair Bridges", hex.bridgeState(1) ? 0 : platform::menuGrayed);
    menu->appendSeparator();
    menu->appendItem(kPopupAbort, "&Abort");
    return menu;
}

int editorPopupMenu(int column, int row)
{
    const auto menu = buildEditorPopupMenu(column, row);
    const platform::WindowPoint screen = platform::clientToScreen(mainWindow, {cursorPos.x, cursorPos.y});
    const int id = platform::trackPopupMenu(*menu, mainWindow, screen);
    const auto redrawThisHex = [&] {
        redrawHex(column, row, true);
        presentScreen(true, false);
    };
    switch (id) {
    case kPopupPoint: return kDrawPoint;
    case kPopupBlob: return kDrawBlob;
    case kPopupLine: return kDrawLine;
    case kPopupErase: return kDrawErase;
    case kPopupPlaceName: return kDrawPlaceName;
    case kPopupFill: return kDrawFill;
    case kPopupDistance:
        setHexDistance(column, row);
        redrawThisHex();
        break;
    case kPopupBorder:
        toggleBorder(column, row);
        redrawAroundHex(column, row);
        presentScreen(true, false);
        break;
    case kPopupEntrenchment:
        setHexEntrenchment(column, row);
        redrawThisHex();
        break;
    case kPopupZone1:
    case kPopupZone2:
        toggleExclusionZone(column, row, id == kPopupZone1 ? 0 : 1);
        redrawThisHex();
        break;
    case kPopupDestroyBridge:
        destroyBridgeAtHex(column, row);
        redrawThisHex();
        break;
    case kPopupRepairBridge:
        repairBridgeAtHex(column, row, true);
        redrawThisHex();
        break;
    default: break;
    }
    return kDrawNothing;
}

int highestDrawMode()
{
    const bool inHexRivers = anyHexHasFeature(kFeatureRiver) || anyHexHasFeature(kFeatureSuperRiver) ||
                             anyHexHasFeature(kFeatureCanal) || anyHexHasFeature(kFeatureSuezCanal);
    return inHexRivers && scenarioVariables.riversAlongEdges == 0 ? kDrawBorder : kDrawMajorRiver;
}

int drawModePicture(int mode)
{
    static constexpr int kPictures[] = {5, 6, 7, 8, 9, 904, 1005, 2009, 2010};
    return mode >= kDrawPoint && mode <= kDrawMajorRiver ? kPictures[mode - kDrawPoint] : 2112;
}

const char* drawModeText(int mode) { return nameOrEmpty(drawModeMessages, mode); }

void drawMapEditorToolButton(int x, int y) { drawSmallButton(x, y, drawModePicture(drawMode), 0, true, false); }

void cycleDrawMode()
{
    drawMode = drawMode + 1 > highestDrawMode() ? kDrawPoint : drawMode + 1;
    if (screenLayout.screenLayoutReady != 0) {
        const LayoutRect button = controlButtonRect(3);
        drawMapEditorToolButton(button.x, button.y);
    }
    if (gameHost().isMapScreenUp())
        setStatusLine2With(drawModeText(drawMode), false);
}

int mapEditorDrawTool() { return drawMode; }

void scrollEditorPalette(int step, bool page)
{
    const int rows = std::clamp(paletteRows, 0, kPaletteItemRows);
    const int by = page ? std::max(rows, 1) : 1;
    paletteScroll = std::clamp(paletteScroll + 3 * by * step, 0, 3 * (kPaletteItemRows - rows));
}

void mapEditorClick(int button)
{
    if (pickEditorPaletteItem(true) != kNoPaletteItem) {
        drawCurrentTerrainBox();
        drawTerrainPalette();
        presentScreen(true, false);
        return;
    }
    if (clickMapAtCursor(button == 1) != 0)
        return;
    const int hit = controlButtonAt(cursorPos);
    if (hit < 0)
        return;
    gameHost().playSound("click", 0.0f);
    gameHost().waitMouseRelease();
    switch (hit) {
    case 0: undoLastAction(true); break;
    case 1: scrollEditorPalette(-1, button == 1); drawTerrainPalette(); break;
    case 2: scrollEditorPalette(1, button == 1); drawTerrainPalette(); break;
    default: cycleDrawMode(); break;
    }
}

void mapEditorPaletteHoverTexts(std::string& line1, std::string& line2)
{
    line1.clear();
    const int item = pickEditorPaletteItem(false);
    if (item != kNoPaletteItem) {
        line2 = "This is the tile palette.";
        line1 = std::string("Click here to select a new drawing tile: ") + storedTerrainName(storedTerrainItem(item)) + ".";
        return;
    }
    switch (controlButtonAt(cursorPos)) {
    case 0:
        line1 = undoAvailable != 0 ? "Click here to undo previous action." : "Can not undo previous action.";
        line2 = "This is the undo button.";
        break;
    case 1: line1 = "Click here to scroll tile palette back one tile."; break;
    case 2: line1 = "Click here to scroll tile palette forward one tile."; break;
    case 3:
        line1 = "Click here to set the editor draw mode. ";
        line2 = drawModeText(drawMode);
        break;
    default: break;
    }
    if (line1.size() > 131)
        line1.resize(131);
    if (line2.size() > 131)
        line2.resize(131);
}
