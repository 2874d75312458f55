// The unit layer of a hex: highlight, combat mark, counters or figure, then the floating marks.
#include "mapview/unit_layer.h"

#include "combat/attrition.h"
#include "model/program_state.h"
#include "model/hex_weather.h"
#include "engine/move_preview.h"
#include "engine/path_step_list.h"
#include "model/play_state.h"
#include "graphics/bitmap_drawing.h"
#include "graphics/hex_facing.h"
#include "mapview/hex_terrain.h"
#include "graphics/map_geometry.h"
#include "mapview/map_hexes.h"
#include "mapview/map_layer_calls.h"
#include "mapview/map_options.h"
#include "graphics/screen_text.h"
#include "mapview/unit_counters.h"
#include "graphics/view_metrics.h"
#include "model/formation_table.h"
#include "model/hex_geometry.h"
#include "model/hex_stack_queries.h"
#include "model/hex_stacks.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_helpers.h"
#include "mapview/view_hex_listing.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

namespace {

// A step cost from this value up marks the end of a path: isPathEnd stops there, and the cost text
// stays blank.
constexpr int kPathEndCost = 19998;
// The fallback cell wherever no direction can be worked out. It shares sheet column 3 with the
// arrowheads, which differ by row.
constexpr TileCell kStopMark{3, 6};

bool inPlayStates(int state) { return state == kStatePlay || state == kStateReplay || state == kStateMovePlanning; }

// Visits the whole stack even after a match, since the callback cannot stop the walk; `found`
// therefore has to keep its earlier value.
bool hexHasUnitOfFormation(int column, int row, int formation)
{
    bool found = false;
    forEachUnitInHex(column, row, [&](CUnitType* unit) { found = found || getUnitFormationIndex(unit) == formation; });
    return found;
}

// The viewer may not see the units of this hex.
bool unitsHidden(const TerrainTile& tile, const CUnitType* top, int viewer)
{
    // Every condition must hold for the units to be hidden, so units of the viewer's own force
    // always show, as does everything once the scenario is over, with fog of war off or with
    // Advanced Rules off. The last test lets a hex carrying the viewer's side mark through.
    return inPlayStates(programState) && computerSides != 3 && gameOptions.option[kOptionFogOfWar] != 0 &&
           scenarioVariables.scenarioIsOver == 0 && !advancedRulesAreOff() && unitForce(top) != viewer &&
           (tile.sideMarks & sideMarksOf(viewer)) == 0;
}

// Returns 1 when the viewer sees the stack in detail. The result decides whether the top counter
// gets its extra marks, whether guerrillas are listed and whether the combat percentage is drawn.
int spottedFlag(const TerrainTile& tile, const CUnitType* top, int viewer)
{
    if ((programState != kStatePlay && programState != kStateMovePlanning) || scenarioVariables.scenarioIsOver != 0 ||
        computerSides == 3)
        return 1;
    // Viewer 0 is matched with bit 0x01 and viewer 1 with bit 0x02; a mark set for the other side
    // alone does not count.
    if (((tile.sideMarks & 0x01) != 0 && viewer == 0) || ((tile.sideMarks & 0x02) != 0 && viewer == 1))
        return 1;
    // Without a side mark, an attack helicopter on top of the viewer's own stack still counts as
    // spotted.
    return unitForce(top) == viewer && isAttackHelicopterUnit(top) ? 1 : 0;
}

void drawMisc(int column, int row, int x, int y)
{
    if (platform::DrawContext* dc = currentDrawContext())
        drawSheetCell(*dc, kSheetMisc, TileCell{column, row}, x, y);
}

void drawFormationHighlight(int column, int row, int x, int y)
{
    if (mapOptions.formationHighlight != 1 || selectedFormation == nullptr)
        return;
    // In play and move planning the highlight is left out while the computer has the turn, or when
    // computerSides is 3.
    if ((programState == kStatePlay || programState == kStateMovePlanning) &&
        (computerSides == 3 || currentSide == computerSides))
        return;
    // The cursor's own hex is skipped even when it holds a unit of the formation.
    if (hexHasUnitOfFormation(column, row, formationIndex(selectedFormation)) &&
        !(cursorHex == MapHex{column, row}))
        if (platform::DrawContext* dc = currentDrawContext())
            drawSheetCell(*dc, kSheetSteelCursor, TileCell{0, 0}, x, y);
}

void drawCombatPercent(int column, int row, int x, int y, int viewer)
{
    // The selected unit enters the percentage for hexes of its planned path that the viewer owns;
    // elsewhere the null unit leaves it out. A step number of 0 means the hex is not on the path.
    const bool forSelected = mapOptions.movementPaths != 0 && plannedPathStepAt(column, row) != 0 &&
                             hexOwner(column, row) == viewer;
    const int percent = hexCombatPercent(column, row, forSelected ? selectedUnit : nullptr, 100, false, true);
    // Up to 100 percent nothing is drawn. Above that each full hundred moves one row down: 150
    // gives 1 + 2 = row 3, 250 gives row 4, and 400 or more stays at row 6.
    if (percent > 100)
        drawMisc(1, std::clamp(percent / 100 + 2, 3, 6), x, y);
}

void drawCounterStack(int column, int row, int x, int y, int spotted)
{
    const std::vector<const CUnitType*> list = shownCounters(column, row, spotted != 0);
    if (list.empty())
        return;
    // The index of the deepest listed unit, not the count, so a single counter gives 0.
    const int n = static_cast<int>(list.size()) - 1;
    const int step = counterStackStep();
    // The shift between neighbouring counters shrinks as the stack grows, to keep it near the hex
    // centre. With a step of 2, two counters lie 4 pixels apart, three lie 2 apart, and four or
    // more lie 1 apart.
    const int d = n == 0 ? 0 : n == 1 ? 2 * step : n == 2 ? step : 1;
    const int baseX = x - 1 + (hexColumnSpacing() - counterBoxWidth() + mapPixelOffset.x) / 2 + (d + 1) / 2 + step;
    const int baseY = y - 1 + (hexRowHeight() - counterBoxHeight() + mapPixelOffset.y) / 2 + (d + 1) / 2 + step;
    // Draws from the deepest unit to the top one, so that the top counter covers the rest. The
    // deepest sits at the base position and carries the shadow; each one above moves d pixels up
    // and left. Only the top counter can get the extra marks, and only when spotted.
    for (int i = n; i >= 0; --i)
        drawUnitCounter(list[i], baseX - (n - i) * d, baseY - (n - i) * d, i == 0 && spotted != 0, true,
                        mapViewMode(), false, i == n);
}

void drawFigure(int column, int row, int x, int y, const CUnitType* top, int spotted)
{
    if (!isStackShown(top, spotted != 0))
        return;
    // The figure is raised by the full lift and the base lowered by half of it, so the two
    // separate around the hex centre.
    const int lift = mapViewMode() == 2 ? 8 : 4;
    const int cx = x + hexBoxWidth() / 2;
    const int cy = y + hexBoxHeight() / 2;
    if (mapOptions.bases3d == 2)
        drawUnitBase(top, cx, cy + lift / 2);
    drawUnitFigure(top, cx, cy - lift, false);
    // A lone unit gets no stack mark; two units take row 0, three take row 1.
    const int count = countHexStackOfSide(column, row, 3);
    if (count - 2 >= 0)
        drawMisc(4, count - 2, x, y);
}

void drawFloatingWeatherAndBattles(const HexRef& hex, int x, int y)
{
    const TerrainTile& tile = *hex.tile;
    if (mapOptions.weather == 2) {
        const int q = hexPrecipitation(hex.column, hex.row);
        // Precipitation 2 starts at row 0 and other non-zero values at row 3; a hex without the
        // low-visibility flag adds 2. So value 2 with the flag gives row 0, and value 1 without it
        // gives row 5.
        if (q != 0)
            drawMisc(2, (q == 2 ? 0 : 3) + ((tile.ownerAndWeather & kHexLowVisibility) == 0 ? 2 : 0), x, y);
    }
    if (mapOptions.plannedBattles == 2 && hex.isTargetOfCurrentSide())
        drawMisc(4, 6, x, y);
    if (mapOptions.battleResults == 2 && hex.isPlayableHex() && battleReportedAt(hex.column, hex.row))
        drawMisc(4, 7, x, y);
    if (mapOptions.battleTimeStamps == 2 && hex.isPlayableHex() && tile.roundsUsedTenths != 0)
        drawMisc(4, 5, x, y);
}

void drawPathMarks(int column, int row, int x, int y)
{
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr)
        return;
    const PreviewTarget target = pathPreviewTarget();
    // Any non-zero path option shows the target mark, while the arrows and costs of the steps need
    // the value 2.
    if (mapOptions.movementPaths != 0 && target.column == column && target.row == row) {
        const bool arrow = target.mark == 1 || target.mark == 2;
        // The arrowhead points from the selected unit's own hex, so it needs a unit that is in the
        // table and next to the target; otherwise the stop mark appears.
        const TileCell cell = arrow && isUnitInTable(selectedUnit)
                                  ? arrowheadCellTowards(selectedUnit->column, selectedUnit->row, column, row)
                                  : kStopMark;
        drawSheetCell(*dc, kSheetMovementArrows, cell, x, y);
    }
    const int step = plannedPathStepAt(column, row);
    if (mapOptions.movementPaths == 2 && step != 0) {
        drawSheetCell(*dc, kSheetMovementArrows, pathStepArrowCell(step), x, y);
        drawPathCost(step, x, y);
    }
}

// The shown path's hexes by map index, rebuilt when the preview changes.
const std::unordered_map<int, int>& pathStepIndex()
{
    static std::unordered_map<int, int> index;
    static const PreviewMark* builtFrom = nullptr;
    static std::size_t builtSize = 0;
    static int builtFirst = -1;
    const std::vector<PreviewMark>& marks = pathPreviewMarks();
    // An empty list has no front element to read, so -1 stands for its first hex.
    const int first = marks.empty() ? -1 : hexIndex(marks.front().column, marks.front().row);
    if (marks.data() != builtFrom || marks.size() != builtSize || first != builtFirst) {
        index.clear();
        // Marks off the map are dropped, as they have no valid index. Where a path crosses a hex
        // twice, the later step number replaces the earlier one.
        for (const PreviewMark& mark : marks)
            if (isOnMap(mark.column, mark.row))
                index[hexIndex(mark.column, mark.row)] = mark.step;
        builtFrom = marks.data();
        builtSize = marks.size();
        builtFirst = first;
    }
    return index;
}

// Null outside the readable part of the list, so callers can ask for the step before or after
// without checking the range first.
const PathStep* pathStep(int step)
{
    if (step < 0 || step >= kPathStepsRead)
        return nullptr;
    return &pathStepList.entry[step];
}

// A missing entry, an end cost or an end column each finish the path, so a caller may pass the
// result of pathStep directly.
bool isPathEnd(const PathStep* step)
{
    return step == nullptr || step->cost >= kPathEndCost || step->column >= kRouteEndColumn;
}

}  // namespace

int hexsideBitBetween(int columnA, int rowA, int columnB, int rowB)
{
    if (!areHexesAdjacent(columnA, rowA, columnB, rowB))
        return 0;
    return hexFacingToward(columnA, rowA, columnB, rowB).hexsideBit;
}

TileCell arrowheadCellTowards(int fromColumn, int fromRow, int toColumn, int toRow)
{
    // A facing is asked for only between neighbours; anything else becomes the stop mark.
    if (!areHexesAdjacent(fromColumn, fromRow, toColumn, toRow))
        return kStopMark;
    // The facing is taken from the destination back to the origin, so the row is that of the side
    // through which the hex is entered.
    return TileCell{3, hexFacingToward(toColumn, toRow, fromColumn, fromRow).hexsideRow};
}

TileCell pathStepArrowCell(int s)
{
    const PathStep* here = pathStep(s);
    if (here == nullptr)
        return kStopMark;
    const PathStep* before = s >= 1 ? pathStep(s - 1) : nullptr;
    // With no earlier step the entry side adds no bit, and the mask holds the exit side alone.
    const int entry = before != nullptr ? hexsideBitBetween(before->column, before->row, here->column, here->row) : 0;
    const PathStep* next = s != 255 ? pathStep(s + 1) : nullptr;
    if (next != nullptr && !isPathEnd(next)) {
        // Both bits are computed with this hex as the second one, so they name sides in the same
        // way and can be joined into one mask.
        const int mask = entry | hexsideBitBetween(next->column, next->row, here->column, here->row);
        const TileCell cell = maskTileCell(mask);
        // A negative column means the sheet has no cell for this mask, for instance when neither
        // neighbouring step is adjacent.
        return cell.column < 0 ? kStopMark : cell;
    }
    if (s == 255 || before == nullptr)
        return kStopMark;
    // When the previous step names the same hex it gives no direction, so the selected unit's
    // position serves as the origin instead.
    if (before->column == here->column && before->row == here->row)
        return isUnitInTable(selectedUnit)
                   ? arrowheadCellTowards(selectedUnit->column, selectedUnit->row, here->column, here->row)
                   : kStopMark;
    return arrowheadCellTowards(before->column, before->row, here->column, here->row);
}

// Gathers the hexes on which drawPathMarks may draw, whatever the path option is; that function
// checks the option itself.
void listPathMarkHexes(ViewHexListing& listing)
{
    const PreviewTarget target = pathPreviewTarget();
    listing.mark(target.column, target.row);
    for (const PreviewMark& mark : pathPreviewMarks())
        listing.mark(mark.column, mark.row);
}

void listUnitHexesInColumn(ViewHexListing& listing, int column)
{
    const int firstRow = std::max(listing.firstRow(), 0);
    // Counted from the unclamped first row, so clamping does not push the end of the block down: a
    // first row of -2 with 10 rows lists rows 0 to 7.
    const int lastRow = listing.firstRow() + listing.rows() - 1;
    if (!isOnMap(column, firstRow))
        return;
    // The map test comes before the stack lookup because hexUnitHead is indexed by map position.
    for (int row = firstRow; row <= lastRow && isOnMap(column, row); ++row)
        if (isUnitInTable(unitAt(hexUnitHead[hexIndex(column, row)])))
            listing.mark(column, row);
}

int plannedPathStepAt(int column, int row)
{
    if (!isOnMap(column, row))
        return 0;
    const std::unordered_map<int, int>& index = pathStepIndex();
    const auto at = index.find(hexIndex(column, row));
    return at == index.end() ? 0 : at->second;
}

std::string pathCostText(int cost, int roadCost, bool wholePoints)
{
    if (cost >= kPathEndCost)
        return {};
    char text[32];
    // A road cost of zero or less also takes this branch, which keeps the divisions below from
    // dividing by zero.
    if (wholePoints || roadCost <= 0) {
        std::snprintf(text, sizeof text, "%d", cost);
        return text;
    }
    const int quotient = cost / roadCost;
    const int remainder = cost % roadCost;
    if (remainder == 0)
        std::snprintf(text, sizeof text, "%d", quotient);
    else if (quotient > 9)
        std::snprintf(text, sizeof text, "%d", quotient + 1);
    else
        std::snprintf(text, sizeof text, "%d.%d", quotient, remainder * 10 / roadCost);
    return text;
}

void drawPathCost(int step, int x, int y)
{
    const PathStep* at = pathStep(step);
    if (at == nullptr || at->cost == 0 || at->cost >= kPathEndCost)
        return;
    // Without a selected unit the class falls back to 0, which is not among the whole-point
    // classes, so the cost is shown in road-cost units.
    const int movementClass = isUnitInTable(selectedUnit) ? getUnitMovementClass(selectedUnit, false) : 0;
    const bool wholePoints = movementClass == 7 || movementClass == 8 || movementClass == 9 || movementClass == 10 ||
                             movementClass == 12 || movementClass == 13 || movementClass == 14;
    const std::string text = pathCostText(at->cost, scenarioVariables.roadCost, wholePoints);
    if (!text.empty())
        drawLabel(text, x + hexBoxWidth() / 2, y + (hexBoxHeight() - 8) / 2, mapLabelFont());
}

std::vector<const CUnitType*> shownCounters(int column, int row, bool spotted)
{
    std::vector<const CUnitType*> list;
    const CUnitType* top = hexOccupant(makeHexStackRef(column, row));
    if (!isUnitInTable(top))
        return list;
    // Here the top unit stands for the whole stack, and the equipment and guerrilla tests below
    // are not applied to it.
    if (programState == kStateReplay || (unitStatus(top) == kStatusHelicopterLifted && !spotted)) {
        list.push_back(top);
        return list;
    }
    const int room = maxCountersShown();
    int steps = 0;
    for (const CUnitType* u = top; isUnitInTable(u) && static_cast<int>(list.size()) < room;
         u = getNextUnitInHex(u)) {
        // A unit without equipment ends the walk instead of being skipped, so units beneath it are
        // not listed. The step limit is needed as well as the room limit, because unlisted
        // guerrillas do not fill the list.
        if (!unitHasEquipment(u) || ++steps > kLongestStackWalk)
            break;
        // A moving unit is listed even if it is an unspotted guerrilla. Units left out take no
        // room, so deeper ones can still appear.
        if (unitStatus(u) == kStatusMoving || !isGuerrillaUnit(u) || spotted)
            list.push_back(u);
    }
    return list;
}

// Draws from back to front: later marks cover earlier ones at the same position, so changing the
// order changes what stays visible.
void drawUnitLayer(int column, int row, int x, int y)
{
    const HexRef hex = makeHexRef(column, row);
    if (!hex.isOnMap())
        return;
    const TerrainTile& tile = *hex.tile;
    const int viewer = viewingSide();
    const CUnitType* top = hexOccupant(makeHexStackRef(column, row));
    // This condition governs just the highlight, percentage and units. The marks after it are
    // drawn for empty and hidden stacks too.
    if (mapOptions.unitVisibility != 0 && isValidUnit(top) && !unitsHidden(tile, top, viewer)) {
        const int spotted = spottedFlag(tile, top, viewer);
        if (programState != kStateMapEditor && programState != kStateReplay)
            drawFormationHighlight(column, row, x, y);
        if (programState != kStateReplay && spotted == 1 && !advancedRulesAreOff())
            drawCombatPercent(column, row, x, y, viewer);
        if (isView3d(mapViewMode()))
            drawFigure(column, row, x, y, top, spotted);
        else
            drawCounterStack(column, row, x, y, spotted);
    }
    if (mapOptions.ports == 2 && (tile.conditionFlags & kHexAnchorage) != 0)
        drawMisc(0, 1, x, y);
    if (mapOptions.airfields == 2 && (tile.conditionFlags & kHexAirfield) != 0)
        drawMisc(0, 2, x, y);
    if (programState != kStateMapEditor && programState != kStateReplay)
        drawFloatingWeatherAndBattles(hex, x, y);
    if (mapOptions.placeNames == 2)
        drawPlaceLabelLayer(column, row, x, y);
    // In these two states the objective slot labels replace the objective marks, and with no
    // formation selected neither is drawn.
    if (programState == kStateDeploymentEditor || programState == kStateMovePlanning) {
        if (selectedFormation != nullptr)
            drawObjectiveSlotLabelLayer(column, row, x, y);
    } else if (mapOptions.objectives == 2) {
        drawObjectiveMarkLayer(column, row, x, y);
    }
    const int mode = mapViewMode();
    // The Tiny and Ultra Tiny views show no path marks.
    if (mode != 4 && mode != 6)
        drawPathMarks(column, row, x, y);
}
