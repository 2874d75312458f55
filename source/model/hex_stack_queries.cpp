// Questions asked of one hex's stack.
#include "model/hex_stack_queries.h"

#include <algorithm>

#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_helpers.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"

namespace {

// Answers questions about the units stacked on one hex: how many there are, what air units it can
// base, whether another may enter, and which unit a weighted roll picks. Queries either walk the
// chain from the hex's head or work on a nine-entry list filled by collectHexStackUnits. Many
// judge the whole stack by its first unit, which relies on a stack holding one force. A few
// functions also write: markHexBattle sets turn bits, markHexCarriersFired marks carriers, and
// rotateHexStack relinks the chain.
constexpr std::uint8_t kHexAttackedThisTurn = 0x02;
constexpr std::uint8_t kHexBombardedThisTurn = 0x04;

CUnitType* firstUnitOf(int column, int row) { return hexOccupant(makeHexStackRef(column, row)); }

// Does not ask whether the unit is on the map; isPresentOnMap does.
bool isPresent(const CUnitType* unit) { return isValidUnit(unit) && unitHasEquipment(unit); }

// The chain from the first unit, at most nine units with equipment.
template <typename Visit>
void walkStack(int column, int row, Visit visit)
{
    walkPresentStack(column, row, [&](CUnitType* unit) {
        visit(unit);
        return false;
    });
}

bool isCoastalArtilleryInPlay(const CUnitType* unit)
{
    if (!isCoastalArtilleryUnit(unit))
        return false;
    const int status = unitStatus(unit);
    // Divided and eliminated units pass without a look at their slots; any other needs at least
    // one slot whose max is not 0.
    if (status == kStatusDivided || status == kStatusEliminated)
        return true;
    for (const EquipmentSlot& slot : unit->slots)
        if (slot.max != 0)
            return true;
    return false;
}

bool isSeaborne(const CUnitType* unit)
{
    // kStatusAtSea alone is not enough: on air units and attack helicopters the same status is
    // read as patrolling (see hexHasPatrollingAirUnit), so they are left out.
    return isSeagoingNavalUnit(unit) ||
           (isGroundUnit(unit) && unitStatus(unit) == kStatusAtSea && !isAirUnit(unit) && !isAttackHelicopterUnit(unit));
}

template <typename Test>
int countInStack(int column, int row, Test test)
{
    int count = 0;
    forEachPresentUnitInHex(column, row, [&](CUnitType* unit) {
        if (test(unit))
            ++count;
    });
    return count;
}

}  // namespace

bool isPresentOnMap(const CUnitType* unit) { return isValidUnit(unit) && isOnMapWithEquipment(unit); }

int hexOwner(int column, int row)
{
    // Off the map reads as force 0, so a caller asking about that force must test the position
    // itself.
    if (!isOnMap(column, row))
        return 0;
    return (terrainGrid[hexIndex(column, row)].ownerAndWeather & kHexOwnerForce2) != 0 ? 1 : 0;
}

bool hexTopIsEnemyOf(int column, int row, const CUnitType* unit)
{
    const CUnitType* first = firstUnitOf(column, row);
    // An empty hex is nobody's, so the answer is false there.
    return isPresent(first) && unitForce(first) == 1 - unitForce(unit);
}

int countHexStackOfSide(int column, int row, int side)
{
    if (!isOnMap(column, row))
        return 0;
    const CUnitType* first = firstUnitOf(column, row);
    if (!isPresent(first))
        return 0;
    // Side 3 stands for either force. Otherwise the first unit's force decides for the whole
    // stack, and any other side number counts 0.
    if (side != 3 && (side < 0 || side > 1 || unitForce(first) != side))
        return 0;
    int count = 0;
    walkStack(column, row, [&](CUnitType*) { ++count; });
    return count;
}

int airBaseCapacity(int column, int row, int side)
{
    const HexRef hex = makeHexRef(column, row);
    if (!hex.isPlayableHex())
        return 0;
    int capacity = 0;
    // An airfield gives its 3 places only to the hex's owner, or to side 3.
    if (side == 3 || hexOwner(column, row) == side)
        capacity = (hex.tile->conditionFlags & kHexAirfield) != 0 ? 3 : 0;
    const CUnitType* first = firstUnitOf(column, row);
    // Carriers of the other force add nothing, but the airfield's places stay. An owned airfield
    // with two usable carriers of the side gives 3 + 2 = 5.
    if (side != 3 && (!isUnitInTable(first) || unitForce(first) != side))
        return capacity;
    walkStack(column, row, [&](CUnitType* unit) {
        if (isCarrierUnit(unit) || isNavalTaskForceUnit(unit))
            capacity += countUsableCarriers(unit);
    });
    return capacity;
}

int hexNavalAirCapacity(int column, int row, int force) { return airBaseCapacity(column, row, force); }

int countNavalAirUnits(int column, int row) { return countNavalAirUnitsInHex(column, row); }

bool hexHasAirBaseRoom(int column, int row, const CUnitType* unit)
{
    const HexRef hex = makeHexRef(column, row);
    if (!hex.isPlayableHex() || (hex.tile->conditionFlags & kHexAirfield) == 0)
        return false;
    const bool alreadyThere = isUnitInTable(unit) && unit->column == column && unit->row == row;
    // A unit already on the hex is part of the count below, so its limit is one higher: as one of
    // three air units it passes with 3 < 4, while a newcomer to the same three fails with 3 < 3.
    const int limit = alreadyThere ? 4 : 3;
    // The deployment editor places air units without regard to the owner.
    if (programState != kStateDeploymentEditor && hexOwner(column, row) != unitForce(unit))
        return false;
    return countAirUnitsInHex(column, row) < limit;
}

bool navalAirHasRoom(int column, int row, const CUnitType* unit)
{
    const HexRef hex = makeHexRef(column, row);
    if (!hex.isPlayableHex())
        return false;
    const int force = unitForce(unit);
    const int airUnits = countAirUnitsInHex(column, row);
    // The airfield alone is tried first. When it is full, the carriers of a friendly stack may
    // still have room: with 4 air units, 4 < 3 fails, but 4 < 5 passes on an owned airfield with
    // two usable carriers.
    if ((hex.tile->conditionFlags & kHexAirfield) != 0 &&
        (programState == kStateDeploymentEditor || hexOwner(column, row) == force) && airUnits < 3)
        return true;
    const CUnitType* first = firstUnitOf(column, row);
    if (isUnitInTable(first) && unitForce(first) == force)
        return airUnits < airBaseCapacity(column, row, force);
    return false;
}

bool markHexBattle(int column, int row, int kind)
{
    if (!isOnMap(column, row))
        return false;
    // The bits are added, so a hex can carry both marks.
    terrainGrid[hexIndex(column, row)].turnState |= kind == 0 ? kHexAttackedThisTurn : kHexBombardedThisTurn;
    return true;
}

void collectHexStackUnits(bool takeLand, bool takeSeaborne, int column, int row, std::span<CUnitType*, 9> list)
{
    // Unused entries stay null, so readers of the list must expect them after the last unit.
    std::fill(list.begin(), list.end(), nullptr);
    CUnitType* unit = firstUnitOf(column, row);
    if (!isPresent(unit))
        return;
    auto wanted = [&](const CUnitType* u) {
        const bool seaborne = isSeaborne(u);
        // Coastal artillery in play is listed whichever of the two kinds was asked for.
        return (takeLand && !seaborne) || (takeSeaborne && seaborne) || isCoastalArtilleryInPlay(u);
    };
    int steps = 0;
    while (isUnitInTable(unit) && !wanted(unit) && steps++ < kLongestStackWalk)
        unit = getNextUnitInHex(unit);
    if (!isUnitInTable(unit))
        return;
    list[0] = unit;
    std::size_t filled = 1;
    unit = getNextUnitInHex(unit);
    // Later units are not tested for equipment here; stackWeight gives those without any a weight
    // of 0.
    for (steps = 0; filled < list.size() && isUnitInTable(unit) && steps < kLongestStackWalk; ++steps) {
        if (wanted(unit))
            list[filled++] = unit;
        unit = getNextUnitInHex(unit);
    }
}

namespace {

// What a unit of a stack list weighs in the weighted pick and the stack value.
int stackWeight(const CUnitType* unit, bool skipCoastal)
{
    // A weight of 0 keeps the unit out of the pick and adds nothing to the stack value.
    if (!isPresentOnMap(unit) || (skipCoastal && isCoastalArtilleryUnit(unit)))
        return 0;
    return unitStackSize(unit);
}

}  // namespace

CUnitType* pickWeightedStackUnit(std::span<CUnitType* const> list, bool skipCoastal)
{
    int total = 0;
    for (const CUnitType* unit : list)
        total += stackWeight(unit, skipCoastal);
    // Nothing can be picked, and rnd must not be asked for a number from 1 to 0.
    if (total == 0)
        return nullptr;
    // Each unit's chance is its share of the total. With weights 3, 0 and 5 a roll of 4 passes the
    // first and becomes 1, skips the second and picks the third; rolls 1 to 3 pick the first.
    int r = rnd(1, total);
    for (CUnitType* unit : list) {
        const int weight = stackWeight(unit, skipCoastal);
        if (weight > 0 && weight >= r)
            return unit;
        r -= weight;
    }
    return list[0];
}

CUnitType* pickStackUnitAt(int column, int row)
{
    StackList list;
    collectHexStackUnits(true, true, column, row, list);
    return pickWeightedStackUnit(list, false);
}

int stackValue(std::span<CUnitType* const> list)
{
    int total = 0;
    for (const CUnitType* unit : list)
        total += stackWeight(unit, false);
    return total;
}

int hexFiredCarrierCapacity(int column, int row)
{
    if (!isOnMap(column, row))
        return 0;
    int carriers = 0;
    walkStack(column, row, [&](CUnitType* unit) { carriers += markedCarriers(unit); });
    return carriers;
}

void markHexCarriersFired(int column, int row)
{
    if (isOnMap(column, row))
        walkStack(column, row, visitMarkCarriers);
}

int stackNavalSize(const StackList& list)
{
    int total = 0;
    for (const CUnitType* unit : list) {
        if (!isPresentOnMap(unit))
            continue;
        // Not the same choice as isSeaborne: air units and attack helicopters with the at-sea
        // status count here, embarked ground units do not.
        if (isCoastalArtilleryInPlay(unit) || isSeagoingNavalUnit(unit) ||
            ((isAirUnit(unit) || isAttackHelicopterUnit(unit)) && unitStatus(unit) == kStatusAtSea))
            total += unitStackSize(unit);
    }
    // Never 0, so the result can serve as a divisor.
    return total == 0 ? 1 : total;
}

bool rotateHexStack(int column, int row, bool redraw)
{
    CUnitType* first = firstUnitOf(column, row);
    if (!isPresentOnMap(first))
        return false;
    CUnitType* second = getNextUnitInHex(first);
    // A single unit has nothing to rotate with, and the hex is left unchanged.
    if (!isPresent(second) || unitForce(second) != unitForce(first))
        return false;
    // The old top becomes the end of the chain, so its link to the second unit must go, or the
    // chain would run in a circle. A stack A, B, C ends as B, C, A.
    setNextUnitInStack(first, nullUnit);
    hexUnitHead[hexIndex(column, row)] = getUnitIndex(second);
    CUnitType* last = second;
    for (int steps = 0; steps < kLongestStackWalk; ++steps) {
        CUnitType* next = getNextUnitInHex(last);
        if (!isPresent(next))
            break;
        last = next;
    }
    setNextUnitInStack(last, first);
    findStackHead(first);
    if (redraw) {
        // The target hexes of the old and the new top unit are redrawn along with the stack's own.
        if (isOnMap(first->targetColumn, first->targetRow))
            gameHost().redrawHex(first->targetColumn, first->targetRow);
        if (isOnMap(second->targetColumn, second->targetRow))
            gameHost().redrawHex(second->targetColumn, second->targetRow);
        gameHost().redrawHex(column, row);
    }
    return true;
}

bool isActiveGroundUnit(const CUnitType* unit)
{
    if (!isPresentOnMap(unit) || !isGroundUnit(unit))
        return false;
    // Embarked ground units do not count as active; air units and attack helicopters with the same
    // status go on to the last test.
    if (unitStatus(unit) == kStatusAtSea && !isAirUnit(unit) && !isAttackHelicopterUnit(unit))
        return false;
    return isActiveOnMap(unit);
}

bool hexAcceptsUnit(int column, int row, const CUnitType* unit, bool mode)
{
    if (!isOnMap(column, row) || !isPresent(unit))
        return false;
    if (hexTopIsEnemyOf(column, row, unit))
        return false;
    // A unit already in the hex takes no new place, so a full stack does not refuse its own
    // member.
    const bool alreadyThere = unit->column == column && unit->row == row;
    if (!alreadyThere && countHexStackOfSide(column, row, 3) >= kStackLimit)
        return false;
    const HexRef hex = makeHexRef(column, row);
    // The movement class decides the terrain: 7 needs a water barrier hex, 8 an airfield with
    // room, 9 an airfield or carriers with room, 10 a river or shallow water. Class 15 is refused
    // everywhere, and the rest go by land movement.
    switch (getUnitMovementClass(unit, mode)) {
    case 7:
        return hex.isPlayableHex() && isWaterBarrierHex(hex);
    case 8:
        return hexHasAirBaseRoom(column, row, unit);
    case 9:
        return navalAirHasRoom(column, row, unit);
    case 10:
        return hex.isPlayableHex() && (hex.hexHasRiver() || hex.hexHasSuperRiver() || hex.hexHasShallowWater());
    case 15:
        return false;
    default:
        if (hex.hexAllowsLandMovement())
            return true;
        // Ferry engineers are set down on the great rivers they work.
        return programState == kStateDeploymentEditor && isFerryEngineerUnit(unit) &&
               (hex.hexHasSuperRiver() || hex.hexHasSuezCanal());
    }
}

bool hexIsHeld(int column, int row)
{
    if (!isOnMap(column, row))
        return false;
    const CUnitType* first = getUnitByIndex(hexUnitHead[hexIndex(column, row)]);
    // Judged by the head alone, without asking whose unit it is.
    return isUnitInTable(first) && unitHasEquipment(first);
}

bool hexHasNightAirUnit(int column, int row)
{
    return anyHexUnitMatches(column, row, [](const CUnitType* unit) {
        const bool flies = isAirUnit(unit) || isAttackHelicopterUnit(unit) || isTransportHelicopterUnit(unit) ||
                           isReconHelicopterUnit(unit);
        // The class and the night equipment must belong to the same unit.
        return flies && hasNightCapableEquipment(unit);
    });
}

namespace {

bool isAirOrAttackHelicopter(const CUnitType* unit) { return isAirUnit(unit) || isAttackHelicopterUnit(unit); }

}  // namespace

bool hexHasPatrollingAirUnit(int column, int row)
{
    return anyHexUnitMatches(column, row, [](const CUnitType* unit) {
        const int status = unitStatus(unit);
        return (status == kStatusAtSea && isAirOrAttackHelicopter(unit)) || status == kStatusEntrenched;
    });
}

bool hexHasNavalOrEmbarkedUnit(int column, int row)
{
    return anyHexUnitMatches(column, row, [](const CUnitType* unit) {
        // The other half of the at-sea status: on units other than air units and attack
        // helicopters it means embarked.
        return isSeagoingNavalUnit(unit) || (unitStatus(unit) == kStatusAtSea && !isAirOrAttackHelicopter(unit));
    });
}

int countStackUnits(int column, int row)
{
    // Bounds the walk should the chain circle, yet still lets a stack above the limit be reported
    // as too large.
    constexpr int kMostCounted = 2 * kStackLimit;
    if (!makeHexRef(column, row).isPlayableHex())
        return 0;
    int count = 0;
    for (const CUnitType* unit = unitAt(hexUnitHead[hexIndex(column, row)]);
         count < kMostCounted && isValidUnit(unit) && unitHasEquipment(unit); unit = getNextUnitInHex(unit))
        ++count;
    return count;
}

int countRailRepairUnitsInHex(int column, int row)
{
    return countInStack(column, row, [](const CUnitType* unit) { return isRailroadRepairUnit(unit); });
}

std::int64_t hexTotalStrengthKind17(int column, int row)
{
    // Under the simple rules police strength counts for nothing.
    if (advancedRulesAreOff())
        return 0;
    std::int64_t sum = 0;
    forEachPresentUnitInHex(column, row,
                      [&](CUnitType* unit) { sum += getUnitStrength(unit, kStrengthPolice, kModePlain, 0, 0); });
    return sum;
}

int hexStackMaxGroundMovement(int column, int row)
{
    int most = 0;
    forEachPresentUnitInHex(column, row, [&](CUnitType* unit) {
        if (isGroundUnit(unit))
            most = std::max(most, unit->fullMovement);
    });
    return most;
}

int sumStackListSize(const StackList& list)
{
    int sum = 0;
    for (const CUnitType* unit : list) {
        if (unit != nullptr && isPresentOnMap(unit))
            sum += unitStackSize(unit);
    }
    // Like stackNavalSize an empty list gives 1, while stackValue gives 0 for it.
    return sum == 0 ? 1 : sum;
}

bool hexHasEscarpment(int column, int row)
{
    const HexRef hex = makeHexRef(column, row);
    // The playable test guards the read of the tile.
    return hex.isPlayableHex() && hex.tile->has(kFeatureEscarpment);
}

bool hexHasMajorEscarpment(int column, int row)
{
    const HexRef hex = makeHexRef(column, row);
    return hex.isPlayableHex() && hex.tile->has(kFeatureMajorEscarpment);
}
