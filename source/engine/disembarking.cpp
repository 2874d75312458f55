// Leaving a transport: disembarking, the landing after a helicopter lift, and the way back to
// where the lift started.
#include "engine/disembarking.h"

#include "engine/airborne_landings.h"
#include "engine/move_placement.h"
#include "engine/spotting.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/hex_ownership.h"
#include "model/hex_stack_queries.h"
#include "model/hex_stacks.h"
#include "model/lift_log.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/transport.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

namespace {

bool mayBeMoved(const CUnitType* unit) { return isValidUnit(unit) && isUnitOnMap(unit) && unitHasEquipment(unit); }

// After a helicopter landing: a headquarters lands only on its own side's ground, a landing on an
// enemy stack fights its way in, and a unit still on the map then holds the hex or goes back to
// where the lift started.
void takeLandingHex(CUnitType* unit)
{
    const int force = unitForce(unit);
    const bool refused = isHeadquartersUnit(unit) && hexOwner(unit->column, unit->row) != force;
    if (!refused) {
        const CUnitType* next = unitAt(unit->next);
        if (isUnitInTable(next) && unitHasEquipment(next) && unitForce(next) != force)
            landingAssault(unit, unit->column, unit->row, kLandingAirmobile);
    }
    if (!isUnitOnMap(unit) || !unitHasEquipment(unit))
        return;
    if (!refused && hexAcceptsUnit(unit->column, unit->row, unit, true)) {
        updateHexOwnership(unit->column, unit->row, force, true);
        redrawAroundHex(unit->column, unit->row);
        return;
    }
    returnUnitToLiftOrigin(unit, true);
    gameHost().redrawHex(unit->column, unit->row);
    gameHost().centreMapOn(unit->column, unit->row);
}

}  // namespace

void disembarkUnit(CUnitType* unit, bool releaseCapacity)
{
    if (!mayBeMoved(unit))
        return;
    if (releaseCapacity)
        releaseTransportCapacity(unit);
    const int oldStatus = unitStatus(unit);
    const int force = unitForce(unit);
    const bool landing = oldStatus == kStatusHelicopterLifted;
    int share = movementShare(unit);
    if (landing) {
        spotFromHex(unit->column, unit->row, force, unit, kSpotGround);
        redrawAroundHex(unit->column, unit->row);
        share = isHelicopterUnit(unit) ? 0 : 50;  // landing costs half the turn; the lift all of it
    }
    replaceUnitStatus(unit, kStatusMobile);
    if (oldStatus == kStatusAtSea) {
        spotFromHex(unit->column, unit->row, force, unit, kSpotGround);
        redrawAroundHex(unit->column, unit->row);
    }
    applyMovementShare(unit, share);
    if (landing)
        takeLandingHex(unit);
}

void returnUnitToLiftOrigin(CUnitType* unit, bool redraw)
{
    if (!isOnMap(liftOrigin.column, liftOrigin.row))
        return;
    placeUnitInHex(unit, liftOrigin.column, liftOrigin.row, false, true);
    if (!redraw)
        return;
    if (isGameInPlay() && (computerSides == 3 || computerSides == unitForce(unit)))
        return;
    redrawAroundHex(liftOrigin.column, liftOrigin.row);
}

void visitDisembark(CUnitType* unit)
{
    if (isUnitInTable(unit) && canDisembark(unit) && isGroundUnit(unit))
        disembarkUnit(unit, true);
}
