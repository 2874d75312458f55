// The small rules around movement: flanking neighbours, the Active Disengagement test, fixed
// equipment left behind, and who plays a force.
#include "engine/move_rules.h"

#include <vector>

#include "engine/move_stack_queries.h"
#include "engine/turn_state.h"
#include "equipment/equipment_record.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

namespace {

// Answers rule questions about a hex and its neighbours, and moves fixed equipment into the
// replacement pool. flankingNeighbourCount gathers closed sides through allNeighbours and
// isClosedFlank, then looks closer when exactly two are found. disengagementAllowed runs through
// exemptions first and weighs the stacks and enemies around both hexes last. The functions keep no
// state of their own, but they read shared game state such as the selected unit and the game
// options.
bool isClosedFlank(int column, int row, int force, bool groundMover)
{
    if (!isOnMap(column, row))
        return true;
    if (isHexOfForce(column, row, force))
        return true;
    return groundMover && !makeHexRef(column, row).hexAllowsLandMovement();
}

// The six neighbours, off-map ones included (they count as closed).
std::vector<std::pair<int, int>> allNeighbours(int column, int row)
{
    // Odd columns sit half a hex higher. From (3,5) the left neighbours are (2,4) and (2,5); from
    // (4,5) they are (3,5) and (3,6).
    const int upper = (column & 1) != 0 ? row - 1 : row;
    return {{column - 1, upper}, {column - 1, upper + 1}, {column, row - 1},
            {column, row + 1},   {column + 1, upper},     {column + 1, upper + 1}};
}

bool activeDisengagementOn()
{
    return gameOptions.option[kOptionActiveDisengagement] != 0 && !advancedRulesAreOff();
}

}  // namespace

int flankingNeighbourCount(int column, int row, int force)
{
    // The ground test looks at the selected unit, not at a parameter, so the selection must be the
    // mover when this is called.
    const bool groundMover = isGroundUnit(selectedUnit);
    std::vector<std::pair<int, int>> closed;
    for (const auto& [c, r] : allNeighbours(column, row))
        if (isClosedFlank(c, r, force, groundMover))
            closed.push_back({c, r});
    const int count = static_cast<int>(closed.size());
    if (count != 2 || areHexesAdjacent(closed[0].first, closed[0].second, closed[1].first, closed[1].second))
        return count;
    // Only the four corners of the box are tried. Around (4,5), closed sides (3,5) and (4,6) both
    // touch (3,6); that hex is not closed, so the force does not head it and the answer is 3.
    // Closed sides (4,4) and (4,6) share no corner, and the answer stays 2.
    for (int c = column - 1; c <= column + 1; ++c) {
        for (int r = row - 1; r <= row + 1; ++r) {
            if (c == column || r == row)
                continue;
            if (!areHexesAdjacent(c, r, closed[0].first, closed[0].second) ||
                !areHexesAdjacent(c, r, closed[1].first, closed[1].second))
                continue;
            if (!isOnMap(c, r) || !isHexOfForce(c, r, force) ||
                (groundMover && !makeHexRef(c, r).hexAllowsLandMovement()))
                return 3;
        }
    }
    return 2;
}

bool disengagementAllowed(CUnitType* unit, int movementClass, int fromColumn, int fromRow, int toColumn, int toRow)
{
    if (scenarioVariables.ceaseFire != 0 || !activeDisengagementOn())
        return true;
    const bool landClass = (movementClass >= 1 && movementClass <= 4) || movementClass == 11;
    // Class 10 faces the test only on a roll of 1 to 10. The roll comes before the unit
    // exemptions, so it uses up a random number even for a unit that would be exempt.
    if (movementClass == 10) {
        if (rnd(1, 100) > 10)
            return true;
    } else if (!landClass) {
        return true;
    }
    if (isSpecialForcesUnit(unit) || isGuerrillaUnit(unit) || isSeagoingNavalUnit(unit) || isAirUnit(unit) ||
        isAttackHelicopterUnit(unit) || unitStatus(unit) == kStatusAdvanced)
        return true;
    // Set only once the exemptions above have failed, but before the result is known, so it marks
    // a unit as tested whether or not it may leave.
    unit->characteristics |= kCharDisengagementTested;

    const int force = unitForce(unit);
    const int enemy = 1 - force;
    const int ownFilter = force;  // filters 0 and 1 name the forces
    const bool targetCovered = hexHasOtherUnitOf(toColumn, toRow, ownFilter, unit);
    if (targetCovered && (isHeadquartersUnit(unit) || isBombardmentUnit(unit)))
        return true;
    if (!findAdjacentForceHex(fromColumn, fromRow, enemy))
        return true;
    // With an enemy next to the old hex, another own unit must stay behind there. Even then the
    // move fails if an enemy also adjoins the new hex and no other own unit stands in it.
    const bool leftCovered = hexHasOtherUnitOf(fromColumn, fromRow, ownFilter, unit);
    if (!leftCovered)
        return false;
    return !(findAdjacentForceHex(toColumn, toRow, enemy) && !targetCovered);
}

void abandonFixedEquipment(CUnitType* unit)
{
    if (!isUnitInTable(unit))
        return;
    const int force = unitForce(unit);
    for (EquipmentSlot& slot : unit->slots) {
        // The type is checked before it indexes the equipment table.
        if (slot.number <= 0 || !equipmentIndexIsValid(slot.type) ||
            !hasEquipmentFlag(equipmentTable[slot.type], EquipmentFlag::Fixed))
            continue;
        replacementPools[force][slot.type].inventory += slot.number;
        // Emptying the slot keeps a second call from adding the same items again. With 3 in the
        // slot and 5 in the pool, the pool ends at 8.
        slot.number = 0;
    }
}

int countForceNeighbours(int column, int row, int force)
{
    int count = 0;
    anyNeighbour(column, row, [&](int c, int r) {
        if (isHexOfForce(c, r, force))
            ++count;
        return false;
    });
    return count;
}

bool isComputerSide(int force, bool countTakeover)
{
    if (!isGameInPlay())
        return false;
    // The takeover counts only for callers that ask for it, and it then answers true for either
    // force.
    return computerSides == 3 || computerSides == force || (countTakeover && computerTakeover != 0);
}
