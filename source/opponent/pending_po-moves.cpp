// Stand-ins for the computer player's operations owned by other branches (see the header).
#include "opponent/pending_po-moves.h"

#include "opponent/unit_positions.h"

#include <algorithm>

#include "engine/engine_state.h"
#include "engine/move_path.h"
#include "engine/path_step_list.h"
#include "engine/play_state.h"
#include "model/formation_table.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stack_queries.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

namespace {

int enemyOfSide() { return 1 - currentSide; }

bool enemyIn(int column, int row) { return isHexOfForce(column, row, enemyOfSide()); }

// Entry 0 of the step list is the hex the path starts from. If it is not the selected unit's hex,
// the list was left by another path and its steps say nothing about this unit.
bool pathStartsAtSelectedUnit()
{
    const CUnitType* unit = selectedUnit;
    return isValidUnit(unit) && isUnitOnMap(unit) && unitHasEquipment(unit) &&
           pathStepList.entry[0].column == unit->column && pathStepList.entry[0].row == unit->row;
}

}  // namespace

// stand-in until po-driver lands
bool pollComputerInterrupt() { return false; }


// stand-in until po-objectives lands: the first objective of the unit's formation on the side's
// track, with the path to it in the step list.
PoLocation unitObjective()
{
    // Cleared before the early return, so the assault hex of a unit handled earlier does not
    // survive even when this unit has no objective.
    poAssaultHex = PoLocation{999, 999, 0};
    CUnitType* unit = selectedUnit;
    if (!isValidUnit(unit) || !isUnitOnMap(unit) || !unitHasEquipment(unit))
        return PoLocation{999, 999, 0};
    // The unit's own hex is the fallback when it has no formation or when the first objective is
    // off the map.
    PoLocation objective{static_cast<std::int16_t>(unit->column), static_cast<std::int16_t>(unit->row), 0};
    const int force = unitForce(unit);
    const int index = unitFormationIndex[getUnitIndex(unit)];
    const FormationRecord* formation = formationAt(force, index);
    if (formation != nullptr) {
        // The clamp keeps the index inside the objectives array: a stored track of -1 reads track
        // 0.
        const int track = std::clamp(static_cast<int>(forceVariables.currentTrack[force]), 0, kObjectiveTracks - 1);
        const Objective& first = formation->objectives[track][0];
        if (isOnMap(first.column, first.row))
            objective = PoLocation{static_cast<std::int16_t>(first.column), static_cast<std::int16_t>(first.row), 0};
    }
    // Run even when the objective is the unit's own hex, because pathStopPoint and
    // pathHasFreeFirstStep read the step list this call fills. They must be called before another
    // path replaces it.
    computeMovePath(unit->column, unit->row, objective.column, objective.row, unit, true,
                    isStatus23Unit(unit) ? kPathKindEmbarked : kPathKindOrdinary);
    return objective;
}

// stand-in until po-objectives lands
PoLocation pathStopPoint(int type)
{
    // The unit is read without a check, so callers must have a valid selectedUnit. Its own hex is
    // the result when the first step is already unusable.
    const CUnitType* unit = selectedUnit;
    PoLocation at{static_cast<std::int16_t>(unit->column), static_cast<std::int16_t>(unit->row), 0};
    for (int d = 1; d < kPathStepsRead - 1; ++d) {
        const PathStep& step = pathStepList.entry[d];
        // A cost of 19999 or more marks a step that cannot be used, the same limit
        // pathHasFreeFirstStep applies; the result stays at the step before it.
        if (!isOnMap(step.column, step.row) || step.cost > 19998)
            break;
        at = PoLocation{step.column, step.row, 0};
        // The position is stored before this test, so type 1 returns the first hex beside an enemy
        // and type 2 the enemy-held hex itself. Other types run on to the end of the path.
        if ((type == 1 && findAdjacentForceHex(step.column, step.row, enemyOfSide())) ||
            (type == 2 && enemyIn(step.column, step.row)))
            break;
    }
    return at;
}

// stand-in until po-objectives lands
bool pathHasFreeFirstStep(int type)
{
    if (!pathStartsAtSelectedUnit())
        return false;
    const PathStep& first = pathStepList.entry[1];
    // For type 2 a blocked first step still passes when an enemy holds the hex, whereas a step
    // with a usable cost passes further down when no enemy does.
    if (type == 2 && first.cost >= 19999)
        return enemyIn(first.column, first.row);
    // The adjacency test rejects a list whose first step does not join on to the starting hex.
    if (first.cost >= 19999 || !isOnMap(first.column, first.row) ||
        !areHexesAdjacent(pathStepList.entry[0].column, pathStepList.entry[0].row, first.column, first.row))
        return false;
    if (type == 2)
        return !enemyIn(first.column, first.row);
    if (type == 1)
        return !findAdjacentForceHex(first.column, first.row, enemyOfSide());
    return true;
}

// stand-in until po-objectives lands: every objective is accepted as it stands.
bool settleObjectiveOnPath(PoLocation&) { return true; }

// stand-in until po-objectives lands
bool isAreaSecure(int column, int row, int, int, int, int radius)
{
    bool enemy = false;
    // A radius of 0 or less still searches ring 1. The centre hex is not tested, and the search
    // ends at the first ring with an enemy.
    for (int r = 1; r <= std::max(radius, 1) && !enemy; ++r)
        enemy = walkHexRing(column, row, r, [](int c, int w, int) { return enemyIn(c, w); });
    return !enemy;
}

// stand-in until po-objectives lands
bool isDefensiveTerrainForPo(int column, int row)
{
    const HexRef hex = makeHexRef(column, row);
    return hex.hexHasForest() || hex.hexHasHills() || hex.hexHasMountains() || hex.hexHasUrban() ||
           hex.hexHasDenseUrban() || hex.hexHasFortification();
}

// stand-in until po-objectives lands
bool hasStrongEnemyNeighbour(int, int) { return false; }

// stand-in until po-objectives lands
bool poCanReachAssaultHex(int column, int row)
{
    CUnitType* unit = selectedUnit;
    // A hex that already holds units of the mover's own side is refused before any path is
    // computed.
    if (!isValidUnit(unit) || !isUnitOnMap(unit) || !isOnMap(column, row) ||
        countHexStackOfSide(column, row, unitForce(unit)) != 0)
        return false;
    // This overwrites the step list, so a path left by unitObjective has to be computed again if
    // it is still needed afterwards.
    if (!computeMovePath(unit->column, unit->row, column, row, unit, true, kPathKindOrdinary))
        return false;
    // Type 2 stops at the first enemy-held hex. If an enemy stands on the way, the stop falls
    // short of the target and the comparison below fails; the movement left must also cover the
    // path cost.
    const PoLocation stop = pathStopPoint(2);
    return stop.column == column && stop.row == row && unit->movementLeft >= sumPathCost(false);
}

// stand-in until po-objectives lands
int formationSpreadRadius() { return 3; }

// stand-in until po-transport lands
bool supportForwardObjective(Objective&, const Objective&) { return false; }
