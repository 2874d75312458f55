// Stand-ins for operations owned elsewhere that the assault planning calls.
#include "opponent/pending_po-assaults.h"

#include <cstdint>

#include "combat/fire_contributions.h"
#include "combat/flanking.h"
#include "engine/turn_state.h"
#include "model/attack_orders.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/scenario_state.h"
#include "model/shell_settings.h"
#include "model/unit_helpers.h"
#include "model/unit_table.h"
#include "opponent/opponent_state.h"

// stand-in until po-driver lands
bool pollComputerInterrupt() { return false; }

// stand-in until po-driver lands
bool isComputerPlaying(bool withTakeover)
{
    return computerPlayerActing != 0 || (withTakeover && computerTakeover != 0);
}

// stand-in until po-moves lands
bool isUnitLateForAssault(const CUnitType* unit)
{
    // Below level 2 no unit counts as late. The level is worked out as in poIntelligenceLevel, so
    // a takeover passes on to the tests below.
    if (computerTakeover == 0 && (GorrinIntelligence & ~4) < 2)
        return false;
    // The zero test on fullMovement also protects the division that follows.
    if (!isValidUnit(unit) || !unitHasEquipment(unit) || unit->fullMovement == 0 || poAfterIdlePhase)
        return false;
    const long long full = unit->fullMovement;
    // Movement used in tenths of the full allowance, rounded down: 30 full with 12 left gives 18 *
    // 10 / 30 = 6.
    const long long r = (full - unit->movementLeft) * 10 / full;
    const long long u = turnRoundsUsed;
    const long long battle = scenarioVariables.maxRoundsPerBattle < 1 ? 1 : scenarioVariables.maxRoundsPerBattle;
    // Integer division truncates toward zero, so this holds when u and r differ by at least battle
    // in either direction: with battle 3, u 7 and r 2 give 1, while u 3 and r 5 give 0.
    if ((u - r) / battle != 0)
        return true;
    // For smaller differences the limit depends on the rounds used: 3 rounds need r of at least 5,
    // 6 rounds need 9, and beyond 6 the unit is not late.
    if (u <= 4)
        return r >= u + 2;
    if (u <= 6)
        return r >= u + 3;
    return false;
}

// stand-in until the map code provides it
void enterTacticalReserve(CUnitType* unit) { visitSetReserveStatus(unit, kStatusTacticalReserve); }

// stand-in until the map code provides it
bool isTargetHexFlanked(int force, int column, int row)
{
    if (!isOnMap(column, row) || force < 0 || force > 1)
        return false;
    std::uint32_t sides = 0;
    for (int i = force * kUnitsPerForce; i < (force + 1) * kUnitsPerForce; ++i) {
        const CUnitType* unit = unitAt(i);
        if (unit->targetColumn != column || unit->targetRow != row || !canExecuteAttackOrder(unit) ||
            !areHexesAdjacent(column, row, unit->column, unit->row))
            continue;
        // The direction runs from the target hex to the attacker. Bits are OR-ed, so several units
        // on one hexside add a single side.
        sides |= defenderDirectionBit(hexDirection(column, row, unit->column, unit->row));
    }
    return attackDirectionsFlank(sides, false);
}
