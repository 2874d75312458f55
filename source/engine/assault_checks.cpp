// Whether a unit can assault a hex now, and the attack-order questions that turn on it.
#include "engine/assault_checks.h"

#include <cstdint>

#include "engine/attack_path.h"
#include "engine/movement_costs.h"
#include "model/attack_orders.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_spotting.h"
#include "model/hex_stack_queries.h"
#include "model/hex_stacks.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

namespace {

// Decides whether a unit can assault a neighbouring hex at this moment and answers the
// attack-order questions that follow from it. canAssaultHex holds the rules; canExecuteAttackOrder
// applies them to the target stored in the unit, and hasPendingAttackOrder picks out attacking
// units that fail them. The searches and counts over hexes and units are built on these tests. The
// answers rest on shared scenario and map state and on the movement left, so they can change
// during a turn. The queries give no orders: apart from the optional map path and the random draws
// of the neighbour search, they only report.
bool isComputerSideUnit(const CUnitType* unit)
{
    return (isGameInPlay() && (computerSides == 3 || computerSides == unitForce(unit))) || computerPlayerActing != 0;
}

}  // namespace

// The tests run from plain state checks to the two priced steps, and the first failure ends them.
// The path is written only after all of them pass, so a refused assault leaves the shown path as
// it was.
bool canAssaultHex(CUnitType* unit, int column, int row, bool store)
{
    if (scenarioVariables.scenarioIsOver != 0 || !isActiveOnMap(unit))
        return false;
    const int force = unitForce(unit);
    // An unspotted target is refused unless the hex has an anchorage.
    if (!hexSpottedState(column, row, force) && !makeHexRef(column, row).hexHasAnchorage())
        return false;
    if (!unitFormationIsActive(unit) || scenarioVariables.ceaseFire != 0)
        return false;
    if (isComputerSideUnit(unit) && (isTransportHelicopterUnit(unit) || isFerryEngineerUnit(unit))) {
        switch (unitStatus(unit)) {
        case 0: case 1: case 2: case 13: case 15: case 16: case 21: case 22:
            return false;
        default:
            break;
        }
    }
    if (!attacksByAssault(unit) || !areHexesAdjacent(unit->column, unit->row, column, row))
        return false;
    // The target must be held by the enemy, and its ground must be enterable.
    if (landMoveCost(unit->column, unit->row, column, row, unit, force, true, 0, 0, false, 0).cost != kBlockedByEnemy)
        return false;
    // The first pricing only had to report the enemy block. This one passes false for that flag to
    // learn what entering the ground itself costs.
    const MoveCost entry = landMoveCost(unit->column, unit->row, column, row, unit, force, false, 0, 0, false, 0);
    if (entry.cost == kImpassable || unit->movementLeft <= 0)
        return false;
    // Short of the points to enter, only a unit free of commitments may still go in.
    constexpr std::uint32_t kBusyCharacteristics = 0x7f4;
    // With 3 points left and an effective cost of 5, a unit with none of these bits set may still
    // attack, while one set bit refuses it.
    if (entry.effectiveCost > unit->movementLeft && (unit->characteristics & kBusyCharacteristics) != 0)
        return false;
    if (store)
        setAttackPathToHex(unit, column, row);
    return true;
}

bool canExecuteAttackOrder(const CUnitType* unit)
{
    if (scenarioVariables.scenarioIsOver != 0 || !isValidUnit(unit) || !hasAttackOrder(unit))
        return false;
    return canAssaultHex(const_cast<CUnitType*>(unit), unit->targetColumn, unit->targetRow, false);
}

bool hasPendingAttackOrder(const CUnitType* unit)
{
    // The over, validity and equipment tests matter here because canExecuteAttackOrder also
    // answers false in such cases, and its negation alone would report those units as pending.
    return scenarioVariables.scenarioIsOver == 0 && isValidUnit(unit) && unitHasEquipment(unit) &&
           isAttackStatus(unitStatus(unit)) && !canExecuteAttackOrder(unit);
}

bool hasAttackTargetRow(const CUnitType* unit, int row)
{
    return isUnitInTable(unit) && unit->targetRow == row && hasPendingAttackOrder(unit);
}

bool hasAttackTargetRowExecutable(const CUnitType* unit, int row)
{
    return isUnitInTable(unit) && unit->targetRow == row && canExecuteAttackOrder(unit);
}

bool findAdjacentAttackHex(CUnitType* unit, int& outColumn, int& outRow, bool allowSearch)
{
    outColumn = -1;
    outRow = -1;
    if (canExecuteAttackOrder(unit) || hasPendingAttackOrder(unit)) {
        outColumn = unit->targetColumn;
        outRow = unit->targetRow;
        return true;
    }
    if (!allowSearch || unit == nullptr)
        return false;
    // The shuffle draws from the game's generator even when no hex is accepted; replays rely on it.
    shuffleNeighbourOffsets(unit->column, unit->row);
    // The rows are all tried for one column before the next column, and the block can reach past
    // the map edge, hence the isOnMap test.
    for (const int column : shuffledColumns) {
        for (const int row : shuffledRows) {
            if (isOnMap(column, row) && canAssaultHex(unit, column, row, false)) {
                outColumn = column;
                outRow = row;
                return true;
            }
        }
    }
    return false;
}

int countUnitsTargetingHex(int column, int row, int force)
{
    // The force selects a slice of the unit table, so a value other than 0 or 1 would index
    // outside the two slices.
    if (force < 0 || force > 1 || !isOnMap(column, row))
        return 0;
    int count = 0;
    for (int i = force * kUnitsPerForce; i < (force + 1) * kUnitsPerForce; ++i) {
        const CUnitType* unit = unitAt(i);
        if (unit->targetColumn == column && unit->targetRow == row && hasPendingAttackOrder(unit))
            ++count;
    }
    return count;
}

bool hexAttackedFromDeepWater(int column, int row)
{
    if (!isOnMap(column, row) || currentSide < 0 || currentSide > 1)
        return false;
    for (int i = currentSide * kUnitsPerForce; i < (currentSide + 1) * kUnitsPerForce; ++i) {
        const CUnitType* unit = &unitTable[i];
        if (!isPresentOnMap(unit) || isAirUnit(unit) || unit->targetColumn != column || unit->targetRow != row)
            continue;
        // Asked last because it prices movement; the cheap target comparison has already dropped
        // the other units.
        if (canExecuteAttackOrder(unit) && unitHexRef(unit).hexHasDeepWater())
            return true;
    }
    return false;
}
