// The end-of-phase reserve of the side to move.
#include "engine/phase_end_reserve.h"

#include <algorithm>

#include "engine/opponent_hooks.h"
#include "engine/turn_state.h"
#include "model/attack_orders.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stack_queries.h"
#include "model/hex_stacks.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/shell_settings.h"
#include "engine/tactical_reserve.h"
#include "model/unit_classes.h"
#include "model/unit_helpers.h"
#include "model/unit_table.h"

// Moves the ground units of currentSide into tactical reserve when a phase closes. The phase-end
// entry decides whether the sweep runs at all; the sweep then walks that side's block of
// unitTable. A unit that passes isSafeReserve gets its new status directly, the others go through
// enterTacticalReserve, and one with the passed-over bit is left alone and only raises this flag.
int reservePassedOverUnit = 0;

namespace {

constexpr std::uint32_t kPassedOverCharacteristic = 0x40000000u;

// A hex worth holding whatever it costs: an objective, a supply point, an air base, an intact
// bridge or a port.
bool hasBlockingFeature(int column, int row)
{
    const HexRef hex = makeHexRef(column, row);
    if (!hex.isOnMap())
        return false;
    const TerrainTile& tile = *hex.tile;
    if (tile.objectiveValue != 0 || isSupplyPointHex(column, row) || hex.bridgeState(0))
        return true;
    return hex.isPlayableHex() && (tile.conditionFlags & (kHexAirfield | kHexAnchorage)) != 0;
}

}  // namespace

void reserveIdleUnitsAtPhaseEnd()
{
    if (!isGameInPlay())
        return;
    const bool computerSide = computerSides == 3 || computerSides == currentSide;
    // Masking out bit 2 makes a GorrinIntelligence of 4 count as 0, while 5 counts as 1 and
    // passes. For a human side only executeMovesUsed can start the sweep.
    const bool goOn = executeMovesUsed != 0 || (computerSide && (GorrinIntelligence & ~4) >= 1);
    if (goOn)
        reserveIdleUnits();
}

void reserveIdleUnits()
{
    if (advancedRulesAreOff() || currentSide < 0 || currentSide > 1)
        return;
    // Intelligence 2 and up, or the computer carrying out the player's planned moves.
    const bool strong = isPoAdvantageHigh();
    CUnitType* first = &unitTable[currentSide * kUnitsPerForce];
    for (CUnitType* unit = first; unit != first + kUnitsPerForce; ++unit) {
        if (!isGroundUnit(unit))
            continue;
        if (strong) {
            // The hex test runs second, so a threatened unit on a key hex ends with emphasis 2,
            // not 0.
            if (opponent::unitIsThreatened(unit))
                unit->emphasis = 0;
            if (hasBlockingFeature(unit->column, unit->row))
                unit->emphasis = 2;
        }
        if (isSafeReserve(unit))
            replaceUnitStatus(unit, kStatusTacticalReserve);
        else if ((unit->characteristics & kPassedOverCharacteristic) != 0)
            reservePassedOverUnit = 1;
        else
            enterTacticalReserve(unit);
    }
}

bool isSafeReserve(const CUnitType* unit)
{
    if (!isUnitOnMap(unit) || !unitHasEquipment(unit) || !isGroundUnit(unit) || isSupportOrDefensiveUnit(unit))
        return false;
    // The smaller range counts, and a negative maxRange sets no limit: equipment range 3 with
    // maxRange 0 gives 0 and passes.
    int range = unitMaxFireRange(unit);
    if (unit->maxRange >= 0)
        range = std::min(range, unit->maxRange);
    if (range >= 1 || !isUnitShownOnMap(unit, true))
        return false;
    bool friendNear = false;
    // friendNear is filled as a side effect. If the search ends early on a foreign hex it may be
    // incomplete, but the answer is false by then anyway.
    const bool foreignNear = anyNeighbour(unit->column, unit->row, [&](int c, int r) {
        if (countHexStackOfSide(c, r, currentSide) > 0)
            friendNear = true;
        const HexRef hex = makeHexRef(c, r);
        return hex.isDryLandHex() && hexOwner(c, r) != currentSide;
    });
    return friendNear && !foreignNear;
}
