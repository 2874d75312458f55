// The per-hex driver of every map drawing: the layers of one hex in their order and conditions.
#include "mapview/map_hexes.h"

#include "model/program_state.h"
#include "model/hex_weather.h"
#include "graphics/bitmap_drawing.h"
#include "mapview/hex_terrain.h"
#include "graphics/map_geometry.h"
#include "mapview/map_layer_calls.h"
#include "mapview/map_options.h"
#include "graphics/screen_buffers.h"
#include "mapview/unit_layer.h"
#include "model/hex_map.h"
#include "model/scenario_state.h"
#include "model/unit_helpers.h"

#include <algorithm>
#include <cstdint>
#include "model/unit_table.h"
#include "model/play_state.h"
#include "mapview/view_hex_listing.h"

namespace {

// Move planning counts as play here, so hidden cursor frames, possession and objective marks
// follow the same rules in all three states.
bool isPlayOrReplay() { return programState == kStatePlay || programState == kStateReplay || programState == kStateMovePlanning; }
bool isEditorState()
{
    return programState == kStateForceEditor || programState == kStateDeploymentEditor ||
           programState == kStateEntryScreen;
}

void misc(platform::DrawContext& dc, int column, int row, int x, int y)
{
    drawSheetCell(dc, kSheetMisc, TileCell{column, row}, x, y);
}

// In play an unmarked hex keeps the frame hidden unless the viewer's own unit stands there.
bool cursorFrameShown(const TerrainTile& tile, int column, int row)
{
    if (programState == kStateMapEditor)
        return false;
    // Once the scenario is over this test fails, and the frame shows on every hex outside the map
    // editor.
    if (isPlayOrReplay() && scenarioVariables.scenarioIsOver == 0 && (tile.sideMarks & viewingSideMarks()) == 0) {
        // The occupant may be no table entry, as on an empty hex, so isUnitInTable has to come
        // before unitForce reads the unit.
        const CUnitType* top = hexOccupant(makeHexStackRef(column, row));
        if (!isUnitInTable(top) || unitForce(top) != viewingSide())
            return false;
    }
    return true;
}

void drawUnderCounterMarks(platform::DrawContext& dc, const HexRef& hex, int x, int y)
{
    const TerrainTile& tile = *hex.tile;
    if (mapOptions.weather == 1) {
        const int p = hexPrecipitation(hex.column, hex.row);
        if (p != 0) {
            // Precipitation 2 takes the rows from 0, other non-zero values the rows from 3, and a
            // hex without the low-visibility flag lies two rows further down. So 2 with the flag
            // gives row 0 and without it row 2; 1 gives row 3 or 5.
            const int row = (p == 2 ? 0 : 3) + ((tile.ownerAndWeather & kHexLowVisibility) == 0 ? 2 : 0);
            const int w = hexBoxWidth(), h = hexBoxHeight();
            alphaDrawStandard(dc, x, y, w, h, mapTileSheet(kSheetMisc), 2 * w, row * h, kSizeKindPlain, 255);
        }
    }
    if (mapOptions.battleResults == 1 && hex.isPlayableHex() && battleReportedAt(hex.column, hex.row))
        misc(dc, 4, 7, x, y);
    if (mapOptions.plannedBattles == 1 && hex.isTargetOfCurrentSide())
        misc(dc, 4, 6, x, y);
    if (mapOptions.battleTimeStamps == 1 && hex.isPlayableHex() && tile.roundsUsedTenths != 0)
        misc(dc, 4, 5, x, y);
}

// While a nested pass draws directly, drawing goes to the screen drawing buffer.
class DirectTarget {
public:
    explicit DirectTarget(bool direct)
    {
        // currentDrawDc points to the slot that holds the context, so the swap replaces the slot's
        // content and not the pointer. An outermost pass has nesting 1 and keeps its own target.
        if (direct && mapDrawNesting > 1 && currentDrawDc != nullptr) {
            saved_ = *currentDrawDc;
            *currentDrawDc = drawingBufferDc();
            swapped_ = true;
        }
    }
    ~DirectTarget()
    {
        if (swapped_)
            *currentDrawDc = saved_;
    }
    // A copy would put the saved context back a second time, possibly over a later target.
    DirectTarget(const DirectTarget&) = delete;
    DirectTarget& operator=(const DirectTarget&) = delete;

private:
    DrawContext* saved_ = nullptr;
    // Kept apart from saved_ because the slot may have held null, which must be restored like any
    // other value.
    bool swapped_ = false;
};

}  // namespace

// The bit patterns 1010 and 0101 share no bit, so one AND with a tile's sideMarks tells whether
// this force has either of its two marks there. Any force other than 1 gets 5.
int sideMarksOf(int force) { return force == 1 ? 10 : 5; }

int viewingSideMarks() { return sideMarksOf(viewingSide()); }

void drawHexGround(platform::DrawContext& dc, int column, int row, int x, int y)
{
    if (!isOnMap(column, row))
        misc(dc, 1, 1, x, y);
    else
        drawHexTerrain(dc, column, row, x, y, viewingSideMarks());
}

void drawMapHexes(int column, int row, int x, int y, bool terrainOnly, bool drawDirect)
{
    // Must stand before the context is fetched and live until the return: drawHexAboveGround
    // fetches the context again and has to get the same target.
    DirectTarget target(drawDirect);
    platform::DrawContext* dcp = currentDrawContext();
    if (dcp == nullptr)
        return;
    drawHexGround(*dcp, column, row, x, y);
    // An off-map position goes on even with terrainOnly, but drawHexAboveGround then draws nothing
    // except the formation overlays.
    if (terrainOnly && isOnMap(column, row))
        return;
    drawHexAboveGround(column, row, x, y);
}

// Later layers paint over earlier ones, so the order of the calls is part of the result. A layer
// added or a condition widened here needs its counterpart in listHexesAboveGround, or its hexes
// are left out of a listed pass.
void drawHexAboveGround(int column, int row, int x, int y)
{
    platform::DrawContext* dcp = currentDrawContext();
    if (dcp == nullptr)
        return;
    platform::DrawContext& dc = *dcp;
    const HexRef hex = makeHexRef(column, row);
    // Returns before the tile is dereferenced; everything below relies on an on-map hex.
    if (!hex.isOnMap()) {
        drawFormationOverlaysLayer(column, row, x, y);
        return;
    }
    const TerrainTile& tile = *hex.tile;

    // Options 0 and 1 both draw the mark here, beneath the counters; only 2 leaves it out at this
    // point. Airfields follow the same rule.
    if (mapOptions.ports != 2 && (tile.conditionFlags & kHexAnchorage) != 0)
        misc(dc, 0, 1, x, y);
    if (mapOptions.airfields != 2 && (tile.conditionFlags & kHexAirfield) != 0)
        misc(dc, 0, 2, x, y);
    if (mapOptions.grid == 1 && hex.isPlayableHex())
        drawSheetCell(dc, kSheetHexOutline, TileCell{0, 0}, x, y);
    if (tile.extraDistance != 0)
        misc(dc, 1, 2, x, y);

    const bool dryPlayable = hex.isPlayableHex() && !tile.has(kFeatureShallowWater) && !tile.has(kFeatureDeepWater);
    // The editor states show possession everywhere, while play shows it only on hexes open to the
    // side to move.
    if (dryPlayable && (isEditorState() || (isPlayOrReplay() && hex.isOpenToForce(currentSide)))) {
        // The flag layer does no centring of its own, so the 12 x 7 icon is centred here: in a box
        // of 102 x 88 it is moved by 45 and 40. The borders fill the whole box and take x and y as
        // they are.
        if (mapOptions.possession == 1)
            drawOwnerFlagLayer(column, row, x + (hexBoxWidth() - 12) / 2, y + (hexBoxHeight() - 7) / 2);
        else if (mapOptions.possession == 2)
            drawPossessionBordersLayer(column, row, x, y);
    }
    if (dryPlayable && (isEditorState() || isPlayOrReplay()) && mapOptions.objectives == 1)
        drawObjectiveMarkLayer(column, row, x, y);

    if (cursorHex == MapHex{column, row} && cursorFrameShown(tile, column, row))
        drawSheetCell(dc, kSheetBrassCursor, TileCell{0, 0}, x, y);

    if ((programState == kStatePlay || programState == kStateMovePlanning) && mapOptions.supply == 2 &&
        hex.isOpenToForce(currentSide))
        drawSupplyStateLayer(column, row, x, y);
    // The deployment editor shows the supply points whatever the supply option says; play and move
    // planning need option 1, and replay never shows them.
    if (programState == kStateDeploymentEditor ||
        ((programState == kStatePlay || programState == kStateMovePlanning) && mapOptions.supply == 1))
        drawSupplySourceLayer(column, row, x, y);
    if (showWaterRegionLabels == 1)
        drawWaterRegionLabelLayer(column, row, x, y);
    if ((tile.turnState & kHexExclusionZone1) != 0)
        misc(dc, 5, 6, x, y);
    if ((tile.turnState & kHexExclusionZone2) != 0)
        misc(dc, 5, 7, x, y);
    if (mapOptions.placeNames == 1 || mapOptions.placeNames == 3)
        drawPlaceLabelLayer(column, row, x, y);
    if (programState != kStateMapEditor && programState != kStateReplay)
        drawUnderCounterMarks(dc, hex, x, y);

    const int mode = mapViewMode();
    // A step of 0 means that no planned path touches the hex. View modes 4 and 6 draw no path, and
    // listHexesAboveGround leaves out the same two.
    if (mapOptions.movementPaths == 1 && mode != 4 && mode != 6)
        if (const int step = plannedPathStepAt(column, row); step != 0) {
            drawSheetCell(dc, kSheetMovementArrows, pathStepArrowCell(step), x, y);
            drawPathCost(step, x, y);
        }
    // Comes after the path, so that counters cover the arrows and costs.
    drawUnitLayer(column, row, x, y);
    drawFormationOverlaysLayer(column, row, x, y);
}

namespace {

// The marks read from the hexes' own records in one column, in the pass's options: one walk of
// the records instead of a dozen calls at every hex.
struct RecordMarks {
    // Both fields are masks laid over the tile's bytes; a mask of 0 switches that mark off without
    // a test at each hex.
    std::uint8_t sideMarks = 0;
    std::uint8_t rounds = 0;

    static RecordMarks now()
    {
        const bool supplyState =
            (programState == kStatePlay || programState == kStateMovePlanning) && mapOptions.supply == 2;
        // Covers the net bits of both forces, 0x10 and 0x20, the ones supplySourceRow reads;
        // without either, the supply state draws nothing.
        constexpr std::uint8_t kSupplyNetMarks = 0x30;
        return {supplyState ? kSupplyNetMarks : std::uint8_t{0},
                mapOptions.battleTimeStamps != 0 ? std::uint8_t{0xff} : std::uint8_t{0}};
    }
};

void listRecordMarkHexesInColumn(ViewHexListing& listing, int column, RecordMarks shown)
{
    // The block may begin above the map. With first row -2 and 10 rows the walk runs from 0 to 7:
    // the last row is counted from the unclamped start.
    const int firstRow = std::max(listing.firstRow(), 0);
    const int lastRow = listing.firstRow() + listing.rows() - 1;
    // A column beside the map ends here, before hexIndex is used on it.
    if (!isOnMap(column, firstRow))
        return;
    for (int row = firstRow; row <= lastRow && isOnMap(column, row); ++row) {
        const TerrainTile& tile = terrainGrid[hexIndex(column, row)];
        // Ports and airfields show under or over the counters whatever their option.
        const int marks = (tile.conditionFlags & (kHexAnchorage | kHexAirfield)) | tile.extraDistance |
                          (tile.turnState & (kHexExclusionZone1 | kHexExclusionZone2)) | tile.objectiveValue |
                          (tile.sideMarks & shown.sideMarks) | (tile.roundsUsedTenths & shown.rounds);
        if (marks != 0)
            listing.mark(column, row);
    }
}

}  // namespace

// The list may be too wide but never too narrow: an extra hex costs a wasted call, a missing one
// loses its marks. That is why several tests here are looser than those in drawHexAboveGround,
// such as weather != 0 against weather == 1.
void listHexesAboveGround(ViewHexListing& listing)
{
    const bool editor = isEditorState(), play = isPlayOrReplay();
    // Marks that may fall on any hex of the view: every position is visited.
    if (mapOptions.grid == 1 || showWaterRegionLabels == 1 || (mapOptions.possession == 1 && (editor || play)) ||
        mapOptions.weather != 0 || mapOptions.battleResults != 0 || mapOptions.plannedBattles != 0 ||
        ((programState == kStateDeploymentEditor || programState == kStateMovePlanning) &&
         selectedFormation != nullptr))
        listing.markAll();
    listFormationOverlayHexesLayer(listing);
    listPlaceLabelHexesLayer(listing);
    // Asked only after the overlay listing, which may itself mark every position; the column walk
    // would then add nothing.
    if (listing.all())
        return;
    // Column by column, so each column's records are read while at hand.
    const RecordMarks shown = RecordMarks::now();
    const bool borders = mapOptions.possession == 2 && (editor || play);
    for (int c = 0; c < listing.columns(); ++c) {
        const int column = listing.firstColumn() + c;
        listRecordMarkHexesInColumn(listing, column, shown);
        listUnitHexesInColumn(listing, column);
        if (borders)
            listPossessionBorderHexesLayer(listing, column);
    }
    // Listed without asking whether the frame is shown; cursorFrameShown decides that when the hex
    // is drawn.
    listing.mark(cursorHex.column, cursorHex.row);
    if (programState == kStateDeploymentEditor ||
        ((programState == kStatePlay || programState == kStateMovePlanning) && mapOptions.supply == 1))
        listSupplyPointHexesLayer(listing);
    // In this state isObjectiveHex goes by the formations' objective slots and not by the tile's
    // objective value, so the record walk alone would miss these hexes.
    if (programState == kStateDeploymentEditor && mapOptions.objectives != 0)
        listObjectiveSlotHexesLayer(listing);
    const int mode = mapViewMode();
    if (mapOptions.movementPaths != 0 && mode != 4 && mode != 6)
        listPathMarkHexes(listing);
}
