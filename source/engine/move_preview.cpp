// The planned-route preview: the hexes of the route the selected unit can reach this turn, and
// its attack target, marked while the player points at a hex.
#include "engine/move_preview.h"

#include "engine/assault_checks.h"
#include "engine/path_step_list.h"
#include "model/attack_orders.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/shell_settings.h"
#include "model/unit_record.h"
#include "model/unit_table.h"

namespace {

// Keeps one shared preview of the selected unit's route and attack target for the map to draw.
// showMovePathPreview fills it, from the step list in mode 0 and from the attack checks in other
// modes, and clearPlannedPath empties it and redraws the hexes it covered. The shown flag belongs
// to the route alone; a target is present when its column is not the off-map value.
constexpr int kLargestStepNumber = 254;

struct PreviewState {
    int fromColumn = -1;
    int fromRow = -1;
    int toColumn = -1;
    int toRow = -1;
    bool shown = false;
    std::vector<PreviewMark> marks;
    PreviewTarget target;
};

PreviewState& preview()
{
    static PreviewState state;
    return state;
}

void markTarget(int column, int row, int mark)
{
    // Stored before the redraw, so that the hex is drawn with its new mark.
    preview().target = {column, row, mark};
    gameHost().redrawHex(column, row);
}

bool hasOwnTarget(const CUnitType* unit)
{
    return isOnMap(unit->targetColumn, unit->targetRow) &&
           !(unit->targetColumn == unit->column && unit->targetRow == unit->row);
}

}  // namespace

void showMovePathPreview(int fromColumn, int fromRow, int toColumn, int toRow, int mode)
{
    PreviewState& state = preview();
    if (!moveDisplayOptions.movementPaths)
        return;
    // A repeat is skipped only while a route is shown. With the flag off, the same hexes are
    // worked through again.
    if (fromColumn == state.fromColumn && fromRow == state.fromRow && toColumn == state.toColumn &&
        toRow == state.toRow && state.shown)
        return;
    state.fromColumn = fromColumn;
    state.fromRow = fromRow;
    state.toColumn = toColumn;
    state.toRow = toRow;
    if (mode == 0 || mode == 1)
        clearPlannedPath();

    GameHost& host = gameHost();
    CUnitType* unit = selectedUnit;
    if (!isUnitInTable(unit))
        return;
    if (toColumn == unit->column && toRow == unit->row && hasAttackOrder(unit))
        markTarget(unit->targetColumn, unit->targetRow, 1);

    if (mode != 0) {
        // A target the unit already holds takes precedence over the hex pointed at. Without one,
        // assault is tried before fire, so a hex that allows both gets mark 1.
        if (!hasOwnTarget(unit)) {
            if (isOnMap(toColumn, toRow) && canAssaultHex(unit, toColumn, toRow, false))
                markTarget(toColumn, toRow, 1);
            else if (isOnMap(toColumn, toRow) && mayOrderFireAt(unit, toColumn, toRow))
                markTarget(toColumn, toRow, 2);
        } else {
            const bool mayAttack = canAssaultHex(unit, unit->targetColumn, unit->targetRow, false);
            markTarget(unit->targetColumn, unit->targetRow, mayAttack ? 1 : 255);
        }
    } else {
        long long left = unit->movementLeft;
        for (int entry = 1; entry < kPathStepsRead && pathStepList.entry[entry].column < kOffMap; ++entry) {
            const PathStep& step = pathStepList.entry[entry];
            // Costs add up along the route, and a step that uses the last point still counts. With
            // 7 points and costs 3, 2, 4 the rest is 4, 2, -2, so steps 1 and 2 are marked.
            left -= step.cost;
            if (left < 0)
                break;
            // An off-map step gets no mark, but its cost has already been taken.
            if (!isOnMap(step.column, step.row))
                continue;
            state.marks.push_back({step.column, step.row, entry < kLargestStepNumber ? entry : kLargestStepNumber});
            host.redrawHex(step.column, step.row);
        }
        state.shown = true;
    }
    host.redraw(RedrawRequest::Screen);
}

void clearPlannedPath()
{
    PreviewState& state = preview();
    GameHost& host = gameHost();
    if (state.target.column != kOffMap) {
        // The copy keeps the coordinates for the redraw, which must come after the reset so that
        // the hex is drawn without its mark.
        const PreviewTarget old = state.target;
        state.target = {};
        host.redrawHex(old.column, old.row);
    }
    if (!state.shown)
        return;
    // The marks move to a local list first, so the redraws below find the shared list empty.
    const std::vector<PreviewMark> marks = std::move(state.marks);
    state.marks.clear();
    for (const PreviewMark& mark : marks)
        host.redrawHex(mark.column, mark.row);
    state.shown = false;
    host.redraw(RedrawRequest::Screen);
}

bool isPathPreviewShown()
{
    return preview().shown;
}

void forgetPathPreview()
{
    // Nothing is redrawn here; the next request for the same hexes is no longer taken as a repeat.
    preview().shown = false;
}

const std::vector<PreviewMark>& pathPreviewMarks()
{
    // This is the live list, so showing or clearing a preview while walking it would invalidate
    // the walk.
    return preview().marks;
}

PreviewTarget pathPreviewTarget()
{
    return preview().target;
}
