// Giving and withdrawing attack orders.
#include "engine/attack_order_commands.h"

#include <algorithm>

#include "engine/disembarking.h"
#include "equipment/equipment_record.h"
#include "model/attack_orders.h"
#include "model/equipment_queries.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/map_scale.h"
#include "model/movement_allowance.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/transport.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

namespace {

// Gives a unit an attack order or takes it back by changing its target, its status and, for units
// at sea, its movement points. setUnitAttackTarget stores the target first and then settles the
// status by the kind of unit, the requested attack and, for computer-played units, the target hex.
// abortUnitAttack clears the target column and picks the status to fall back to. Both work on a
// status word whose low 16 bits are the current status, while a limited attack keeps an earlier
// status in the high 16.
bool onMapWithEquipment(const CUnitType* unit)
{
    return isUnitInTable(unit) && isUnitOnMap(unit) && unitHasEquipment(unit);
}

bool playedByComputer(const CUnitType* unit)
{
    const int force = unitForce(unit);
    return (isGameInPlay() && (computerSides == 3 || computerSides == force)) || computerPlayerActing != 0;
}

bool isGroundUnitAtSea(const CUnitType* unit) { return isStatus23Unit(unit); }

void announceStatus(CUnitType* unit, int status)
{
    // Writing the whole word also clears the high half, so no earlier status survives this call.
    unit->status = static_cast<std::uint32_t>(status) & 0xFFFF;
    notifyUnitChanged(getUnitIndex(unit));
}

void makeLimitedAttack(CUnitType* unit)
{
    const int current = unitStatus(unit);
    if (current == kStatusLimitedAttack)
        return;
    // A unit already attacking keeps its high half, because the status saved there predates the
    // attack. Otherwise the current status moves up: a non-attack status s is stored as s * 65536
    // + 11.
    if (isAttackStatus(current))
        unit->status = (unit->status & 0xFFFF0000u) | kStatusLimitedAttack;
    else
        unit->status = (static_cast<std::uint32_t>(current) << 16) | kStatusLimitedAttack;
    notifyUnitChanged(getUnitIndex(unit));
}

int countForceUnitsInHex(int column, int row, int force)
{
    // Counting stops at the first unit of the other force: its stack is theirs.
    const CUnitType* head = hexOccupant(makeHexStackRef(column, row));
    if (isUnitInTable(head) && unitForce(head) != force)
        return 0;
    int count = 0;
    forEachUnitInHex(column, row, [&](CUnitType* u) {
        if (unitForce(u) == force && unitHasEquipment(u))
            ++count;
    });
    return count;
}

}  // namespace

void setUnitAttackTarget(CUnitType* unit, int column, int row, int requested)
{
    if (!onMapWithEquipment(unit))
        return;
    unit->targetColumn = column;
    unit->targetRow = row;
    const int status = unitStatus(unit);
    if (status == kStatusOnTrain || status == kStatusAirTransported)
        return;  // the target waits for the unit to leave its transport
    if (status == kStatusHelicopterLifted && canDisembark(unit))
        disembarkUnit(unit, false);
    // The requested kind is ignored here. The unit becomes mobile, gets a new allowance and keeps
    // half of it, rounded down (7 gives 3), before the attack status is set.
    if (isGroundUnitAtSea(unit)) {
        announceStatus(unit, kStatusMobile);
        unit->fullMovement = computeUnitMovementAllowance(unit);
        unit->movementLeft = unit->fullMovement / 2;
        setUnitStatus(unit, kStatusAttack);
        return;
    }
    if (isAirUnit(unit) || isAttackHelicopterUnit(unit) || isSeagoingNavalUnit(unit)) {
        setUnitStatus(unit, kStatusAttack);
        return;
    }
    if (requested == kStatusLimitedAttack) {
        makeLimitedAttack(unit);
        return;
    }
    setUnitStatus(unit, kStatusAttack);
    // Units not played by the computer keep the full attack; the choices below are the computer's
    // own.
    if (!playedByComputer(unit))
        return;
    const HexRef target = makeHexRef(column, row);
    if (target.isOnMap() && target.hexHasDeepWater())
        return;
    if (target.isOnMap() && target.hexHasStrategicFeature()) {
        // rnd with k below 2 answers k without a draw: an enemy-held target (k = 0) is always
        // attacked in a limited way.
        const int k = countForceUnitsInHex(column, row, unitForce(unit));
        // With three own units in the hex, an answer of 2 or 3 makes the attack limited. With one,
        // the answer is 1 and the last test below decides.
        if (rnd(1, k) != 1) {
            makeLimitedAttack(unit);
            return;
        }
    }
    if (isSupportOrDefensiveUnit(unit))
        makeLimitedAttack(unit);
}

void abortUnitAttack(CUnitType* unit, bool restorePrevious)
{
    if (!onMapWithEquipment(unit))
        return;
    const HexRef here = unitHexRef(unit);
    // A ground unit on deep water without a usable road goes back to sea whatever
    // `restorePrevious` says, with half of its new allowance.
    if (isGroundUnit(unit) && here.isPlayableHex() && here.hexHasDeepWater() && !here.hexHasAnyUsableRoad()) {
        setUnitStatus(unit, kStatusAtSea);
        unit->movementLeft = 0;
        unit->fullMovement = computeUnitMovementAllowance(unit);
        unit->targetColumn = kOffMap;
        unit->movementLeft = unit->fullMovement / 2;
        return;
    }
    // The previous status is read before announceStatus overwrites the word that holds the current
    // one.
    if (restorePrevious)
        announceStatus(unit, previousUnitStatus(unit));
    else
        announceStatus(unit, (isAirUnit(unit) || isAttackHelicopterUnit(unit)) ? kStatusFortified : kStatusMobile);
    // Only the column is reset. The row keeps its old value, so a row alone does not show that a
    // target stands.
    unit->targetColumn = kOffMap;
}
