// Transport of ground units by train, ships and aircraft, and helicopter lift given.
#include "model/transport.h"

#include <algorithm>

#include "model/equipment_queries.h"
#include "model/formation_record.h"
#include "base/game_host.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/helicopter_lift.h"
#include "model/hex_stack_queries.h"
#include "model/hex_stacks.h"
#include "model/lift_log.h"
#include "model/movement_allowance.h"
#include "model/scenario_state.h"
#include "model/strength_figures.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

namespace {

// Decides whether a unit may ride a train, ships, aircraft or helicopters, puts it aboard and
// keeps account of each force's transport capacity. The canBoard tests share commonBoardingTest
// and then compare the unit's transport weight with what is left; the board functions do not
// repeat those tests, so callers ask first. Boarding by rail, sea or air changes the status,
// rescales movement and takes the weight off the force's current capacity, which
// releaseTransportCapacity returns by reading that same status. Helicopter lift is charged to the
// helicopter units themselves and recorded in liftLog.
constexpr int kCurrent = 1;
constexpr int kInitial = 0;
constexpr int kLiftStrengthKind = 15;
constexpr int kLargestLift = 999999999;

enum class Mode { Train, Ships, Aircraft, Helicopters };

bool isCommitted(const CUnitType* unit) { return (unit->characteristics & kCharCommitted) != 0; }

bool otherUnitOfForceInHex(const CUnitType* unit)
{
    bool found = false;
    const int force = unitForce(unit);
    forEachUnitInHex(unit->column, unit->row, [&](CUnitType* other) {
        if (other != unit && unitForce(other) == force && unitHasEquipment(other))
            found = true;
    });
    return found;
}

// Empty slots and invalid types are skipped before the table lookup, so the test only sees records
// of items on hand.
bool hasSlotWhere(const CUnitType* unit, bool (*test)(const EquipmentRecord&))
{
    for (const EquipmentSlot& s : unit->slots)
        if (s.number > 0 && isValidEquipment(s.type) && test(equipmentTable[s.type]))
            return true;
    return false;
}

bool notArmored(const EquipmentRecord& r) { return !hasEquipmentFlag(r, EquipmentFlag::Armored); }
bool airliftable(const EquipmentRecord& r)
{
    return notArmored(r) || hasEquipmentFlag(r, EquipmentFlag::AirborneMovementAllowed);
}

bool commonBoardingTest(const CUnitType* unit, Mode mode)
{
    if (scenarioVariables.scenarioIsOver != 0)
        return false;
    const bool hasClass = mode == Mode::Aircraft      ? isAirborneUnit(unit)
                          : mode == Mode::Helicopters ? isAirTransportableUnit(unit)
                                                      : isGroundUnit(unit);
    if (!hasClass || !isActiveOnMap(unit))
        return false;
    // A committed unit may not board, except one that has retreated.
    if (unitStatus(unit) != kStatusRetreated && isCommitted(unit))
        return false;
    if (!unitFormationIsActive(unit))
        return false;
    const HexRef hex = unitHexRef(unit);
    switch (mode) {
    case Mode::Train:
        if (!hex.hexHasRail())
            return false;
        break;
    case Mode::Ships:
        if (!hex.hexHasAnchorage() && !hex.hexHasDeepWater())
            return false;
        break;
    case Mode::Aircraft:
        if (!hex.hexHasAirfield())
            return false;
        break;
    case Mode::Helicopters:
        break;
    }
    // The strict static test lets a unit with both fixed and movable items board, unless its icon
    // alone makes it static.
    return !isUnitEmbarked(unit) && !isStaticUnit(unit, true);
}

// The result stays between 0 and the initial capacity: with 100 initially, 90 left and a weight of
// 20 it becomes 100, not 110. A negative initial value counts as 0, since std::clamp needs an
// upper bound not below the lower one.
void giveBack(std::int32_t (&capacity)[3], int weight)
{
    capacity[kCurrent] = std::clamp(capacity[kCurrent] + weight, 0, std::max<int>(capacity[kInitial], 0));
}

bool mayBeMoved(const CUnitType* unit) { return isValidUnit(unit) && isUnitOnMap(unit) && unitHasEquipment(unit); }

}  // namespace

// Whole percent, rounded down: 5 left of 12 gives 41. A unit with no allowance counts as 100,
// which avoids a division by zero.
int movementShare(const CUnitType* unit)
{
    return unit->fullMovement < 1 ? 100 : unit->movementLeft * 100 / unit->fullMovement;
}

// Rounded down as well: a share of 41 with a new allowance of 40 leaves 16. The share has to be
// taken before this call, because the full movement it is based on is overwritten here.
void applyMovementShare(CUnitType* unit, int share)
{
    unit->fullMovement = computeUnitMovementAllowance(unit);
    unit->movementLeft = share * unit->fullMovement / 100;
}

bool canBoardTrain(const CUnitType* unit)
{
    // Helicopter icons pass the ground unit test (isGroundUnit takes types from 78 on), so they
    // are ruled out separately.
    return commonBoardingTest(unit, Mode::Train) && !isHelicopterUnit(unit) &&
           forceVariables.globalRailcap[unitForce(unit)][kCurrent] >= sumEquipmentValue(unit, kTransportRailSea);
}

bool canBoardShips(const CUnitType* unit)
{
    return commonBoardingTest(unit, Mode::Ships) &&
           forceVariables.globalSeacap[unitForce(unit)][kCurrent] >= sumEquipmentValue(unit, kTransportRailSea);
}

bool canBoardAircraft(const CUnitType* unit)
{
    if (!commonBoardingTest(unit, Mode::Aircraft))
        return false;
    const int force = unitForce(unit);
    if (forceVariables.globalAircap[force][kCurrent] < sumEquipmentValue(unit, kTransportAir))
        return false;
    // A lone unit next to the enemy cannot be flown out.
    if (!otherUnitOfForceInHex(unit) && findAdjacentForceHex(unit->column, unit->row, 1 - force))
        return false;
    return hasSlotWhere(unit, airliftable);
}

bool canBoardHelicopters(const CUnitType* unit)
{
    if (!commonBoardingTest(unit, Mode::Helicopters))
        return false;
    const int need = sumEquipmentValue(unit, kTransportHelicopter);
    if (scanRadiusForStrength(unit->column, unit->row, unitForce(unit), need) < need)
        return false;
    // A unit of armour only is refused, since boarding would send all of it to the pool and leave
    // nothing to lift.
    return hasSlotWhere(unit, notArmored);
}

void dropUnliftableEquipment(CUnitType* unit, int mode)
{
    if (!isUnitInTable(unit) || (mode != 2 && mode != 3))
        return;
    const int force = unitForce(unit);
    auto toPool = [&](EquipmentSlot& slot, int count) {
        if (count <= 0)
            return;
        replacementPools[force][slot.type].available += count;
        slot.number -= count;
    };
    for (EquipmentSlot& slot : unit->slots) {
        if (slot.number <= 0 || !isValidEquipment(slot.type))
            continue;
        const EquipmentRecord& r = equipmentTable[slot.type];
        if (hasEquipmentFlag(r, EquipmentFlag::Armored) &&
            (mode == 3 || !hasEquipmentFlag(r, EquipmentFlag::AirborneMovementAllowed)))
            toPool(slot, slot.number);
    }
    // Transports stay only as far as there are static items for them to carry: slots short of the
    // need keep theirs, the first slot that covers it keeps exactly the need (armour keeps all),
    // and the slots after it are left as they are.
    int need = 0;
    for (const EquipmentSlot& slot : unit->slots)
        if (slot.number > 0 && isValidEquipment(slot.type) && hasEquipmentFlag(equipmentTable[slot.type], EquipmentFlag::Static))
            need += slot.number;
    // For example, with 30 static items and unarmoured transport slots of 20, 25 and 10, the first
    // keeps its 20 and the need falls to 10, the second keeps 10 and sends 15 to the pool, and the
    // third is not touched. With no static items the first transport slot is emptied, unless it is
    // armoured.
    for (EquipmentSlot& slot : unit->slots) {
        if (slot.number <= 0 || !isValidEquipment(slot.type))
            continue;
        const EquipmentRecord& r = equipmentTable[slot.type];
        if (!hasEquipmentFlag(r, EquipmentFlag::Transport))
            continue;
        if (slot.number < need) {
            need -= slot.number;
            continue;
        }
        if (!hasEquipmentFlag(r, EquipmentFlag::Armored))
            toPool(slot, slot.number - need);
        break;
    }
}

int boardHelicopters(CUnitType* unit)
{
    if (!mayBeMoved(unit))
        return 0;
    // The reach is read before equipment is dropped and lift is spent. Dropping comes before
    // spending, so the weight answered below is that of what stays with the unit.
    unit->fullMovement = helicopterReach(unit);
    dropUnliftableEquipment(unit, 3);
    spendHelicopterLift(unit);
    replaceUnitStatus(unit, kStatusHelicopterLifted);
    unit->movementLeft = unit->fullMovement;
    // There is a single lift origin, so the next lift overwrites it.
    liftOrigin.column = unit->column;
    liftOrigin.row = unit->row;
    return sumEquipmentValue(unit, kTransportHelicopter);
}

int boardTrain(CUnitType* unit)
{
    if (!mayBeMoved(unit))
        return 0;
    replaceUnitStatus(unit, kStatusOnTrain);
    // The share is worked out from the old allowance before applyMovementShare replaces it, so a
    // unit with half its movement left boards with half of the new one.
    applyMovementShare(unit, movementShare(unit));
    const int weight = sumEquipmentValue(unit, kTransportRailSea);
    forceVariables.globalRailcap[unitForce(unit)][kCurrent] -= weight;
    return weight;
}

int boardShips(CUnitType* unit)
{
    if (!mayBeMoved(unit))
        return 0;
    setUnitStatus(unit, kStatusAtSea);  // an attack order is dropped, the status before it kept
    applyMovementShare(unit, movementShare(unit));
    const int weight = sumEquipmentValue(unit, kTransportRailSea);
    forceVariables.globalSeacap[unitForce(unit)][kCurrent] -= weight;
    return weight;
}

int boardAircraft(CUnitType* unit)
{
    if (!mayBeMoved(unit))
        return 0;
    setUnitStatus(unit, kStatusAirTransported);
    applyMovementShare(unit, movementShare(unit));
    const int weight = sumEquipmentValue(unit, kTransportAir);
    forceVariables.globalAircap[unitForce(unit)][kCurrent] -= weight;
    return weight;
}

bool canDisembark(const CUnitType* unit)
{
    if (!isUnitInTable(unit) || !isUnitEmbarked(unit))
        return false;
    if (!isCommitted(unit))
        return true;
    // A lift that has flown may still land where its hex takes the unit.
    return unitStatus(unit) == kStatusHelicopterLifted && hexAcceptsUnit(unit->column, unit->row, unit, true);
}

bool isTransportLocked(const CUnitType* unit)
{
    if (!isUnitInTable(unit))
        return false;
    const int status = unitStatus(unit);
    if (status == kStatusOnTrain || status == kStatusAirTransported)
        return true;
    return isShipEmbarked(unit) && !canDisembark(unit);
}

void releaseTransportCapacity(CUnitType* unit)
{
    if (!isUnitInTable(unit))
        return;
    const int force = unitForce(unit);
    // The status selects the pool, so this has to run before the unit's status is replaced. The
    // weight is summed again from the equipment held now, not remembered from boarding.
    switch (unitStatus(unit)) {
    case kStatusAirTransported:
        // Give back the air weight that boarding took, not the rail and sea weight.
        giveBack(forceVariables.globalAircap[force], sumEquipmentValue(unit, kTransportAir));
        break;
    case kStatusAtSea:
        // Air units and attack helicopters carry this status on a sea mission, so nothing is
        // returned for them.
        if (!isAirUnit(unit) && !isAttackHelicopterUnit(unit))
            giveBack(forceVariables.globalSeacap[force], sumEquipmentValue(unit, kTransportRailSea));
        break;
    case kStatusOnTrain:
        giveBack(forceVariables.globalRailcap[force], sumEquipmentValue(unit, kTransportRailSea));
        break;
    case kStatusHelicopterLifted:
        // A committed lift has flown; only one called off gives the helicopters back.
        if (!isCommitted(unit))
            releaseHelicopterLift();
        break;
    default:
        break;
    }
}

// Answers the lift available before spending, not the part used: strength 50 with 20 already used
// offers 30, and a need of 12 raises liftUsed to 32 and still answers 30. A need of 0 or less only
// asks and changes nothing.
int useHelicopterLift(CUnitType* helicopters, int need)
{
    if (!isActiveOnMap(helicopters) || isCommitted(helicopters) || !unitFormationIsActive(helicopters))
        return 0;
    const int available =
        std::clamp(getUnitDisplayStrength(helicopters, kLiftStrengthKind) - helicopters->liftUsed, 0, kLargestLift);
    if (available == 0 || need <= 0)
        return available;
    const int used = std::min(available, need);
    // The log has room for 20 helicopter units; a further one still gives its lift, but the
    // release of the lift cannot find it (kept as the rules have always worked).
    if (liftLog.count >= 0 && liftLog.count < kLiftLogEntries)
        liftLog.entries[liftLog.count++] = {getUnitIndex(helicopters), used};
    helicopters->liftUsed += used;
    helicopters->movementLeft = 0;
    return available;
}
