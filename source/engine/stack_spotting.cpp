// What a hex's stack can see.
#include "engine/stack_spotting.h"

#include "model/air_recon_range.h"
#include "engine/weather.h"
#include "model/hex_map.h"
#include "model/hex_stack_queries.h"
#include "model/hex_stacks.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

namespace {

// Picks the one range that describes a whole stack: patrolling aircraft settle it at once,
// otherwise a walk over the units sets two flags, ashore and at sea, that choose between land and
// naval range.
bool isAirOrAttackHelicopter(const CUnitType* unit) { return isAirUnit(unit) || isAttackHelicopterUnit(unit); }

}  // namespace

int stackSpottingRange(int column, int row, const CUnitType* unit)
{
    const int force = unitForce(unit);
    if (hexHasPatrollingAirUnit(column, row))
        return spottingRangeBetween(column, row, force, false);
    const bool coastal = makeHexRef(column, row).isCoastalHex(true);
    bool ashore = false;
    bool atSea = false;
    anyHexUnitMatches(column, row, [&](const CUnitType* u) {
        const bool ground = isGroundUnit(u);
        const bool onShip = unitStatus(u) == kStatusAtSea && !isAirOrAttackHelicopter(u);
        ashore = ashore || (ground && !onShip);
        atSea = atSea || isSeagoingNavalUnit(u) || (ground && onShip) || (ground && coastal);
        // Returning false for each unit keeps the walk going, so both flags reflect the entire
        // stack.
        return false;
    });
    // Tested first, so troops ashore beside ships in the same hex give the land range.
    if (ashore)
        return weatherSpottingRange(unit, column, row, true, false);
    if (atSea)
        return weatherSpottingRange(unit, column, row, false, true);
    return 0;
}
