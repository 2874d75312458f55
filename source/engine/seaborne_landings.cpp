// Seaborne landings, carrier air and the breaking of overrun defenders.
#include "engine/seaborne_landings.h"

#include <algorithm>
#include <string>
#include <vector>

#include "combat/defender_withdrawal.h"
#include "combat/map_attack_orders.h"
#include "combat/retreat.h"
#include "engine/disembarking.h"
#include "model/hex_ownership.h"
#include "engine/move_placement.h"
#include "engine/spotting.h"
#include "model/core_hooks.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/hex_stack_queries.h"
#include "model/hex_stacks.h"
#include "model/random_numbers.h"
#include "model/transport.h"
#include "model/unit_classes.h"
#include "model/unit_quality.h"
#include "model/unit_record.h"
#include "model/unit_table.h"

namespace {

// Brings units ashore and settles whether the defenders of an overrun hex stay in it. A landing is
// sorted by hex: water, land the force does not own, or its own land; held enemy land goes to the
// overrun code instead of being entered. The break test clears air and naval units, rolls for the
// stack as a whole, marks its units and leaves the actual retreat to retreatHexStack.
constexpr int kClassNavalAir = 9;

CUnitType* firstUnitOfHex(int column, int row)
{
    if (!isOnMap(column, row))
        return nullptr;
    return getUnitByIndex(hexUnitHead[hexIndex(column, row)]);
}

// The first unit of the hex and those linked after it, at most `limit`.
std::vector<CUnitType*> hexStack(int column, int row, int limit)
{
    // A snapshot of the chain, so callers can place, lift or evaporate units while looping without
    // following a link that has changed. The limit counts units before the caller's own filters.
    std::vector<CUnitType*> units;
    for (CUnitType* unit = firstUnitOfHex(column, row); isUnitInTable(unit) && static_cast<int>(units.size()) < limit;
         unit = getNextUnitInHex(unit))
        units.push_back(unit);
    return units;
}

void clearAirAndNaval(int column, int row)
{
    rebaseHexAirUnits(column, row);
    retreatSeagoingNavalUnits(column, row);
    evaporateAirAndNavalUnits(column, row);
    gameHost().redrawHex(column, row);
}

}  // namespace

bool seaborneLanding(CUnitType* unit, int column, int row, bool landing)
{
    if (!isUnitInTable(unit) || !isOnMap(column, row))
        return false;
    const int force = unitForce(unit);
    if (makeHexRef(column, row).hexHasWater()) {
        spotFromHex(column, row, force, unit, kSpotGround);
        updateHexOwnership(column, row, force, true);
        placeUnitInHex(unit, column, row, false, false);
        return false;
    }
    if (hexOwner(column, row) != force) {
        // A partial look comes first, because whether the hex is held decides between an overrun
        // and a plain landing.
        spotFromHex(column, row, force, unit, kSpotPartialOnly);
        if (hexIsHeld(column, row)) {
            tryOverrun(unit, column, row);
            return true;
        }
        spotFromHex(column, row, force, unit, kSpotGround);
        updateHexOwnership(column, row, force, true);
        placeUnitInHex(unit, column, row, false, false);
        setUnitMovingStatus(unit, 50);
        return false;
    }
    spotFromHex(column, row, force, unit, kSpotGround);
    if (landing)
        setUnitMovingStatus(unit, 75);
    placeUnitInHex(unit, column, row, false, false);
    return false;
}

void carryNavalAir(int fromColumn, int fromRow, int toColumn, int toRow, int count)
{
    int moved = 0;
    for (CUnitType* unit : hexStack(fromColumn, fromRow, 18)) {
        if (moved >= count)
            break;
        if (unitHasEquipment(unit) && getUnitMovementClass(unit, false) == kClassNavalAir) {
            placeUnitInHex(unit, toColumn, toRow, false, false);
            ++moved;
        }
    }
}

bool overrunDefendersBreak(int column, int row, int moveMode, int a, int b, bool outsideBattle)
{
    if (!hexIsHeld(column, row))
        return false;

    // The stack's average quality, scaled by how the defence compares with the attack.
    long long quality = 0;
    int counted = 0;
    for (CUnitType* unit : hexStack(column, row, 9)) {
        // The first unit counts even without equipment, so counted stays zero just for an empty
        // stack.
        if (counted > 0 && !unitHasEquipment(unit))
            continue;
        quality += getUnitQuality(unit);
        ++counted;
    }
    long long t = counted > 0 ? quality / counted : 0;
    // With an average of 60, a = 30 and b = 10 this gives 10 * 60 * 3 / 60 = 30. When a is zero
    // the plain average stands and the division is avoided.
    if (a > 0)
        t = static_cast<long long>(b) * t * 3 / (static_cast<long long>(a) * 2);

    clearAirAndNaval(column, row);
    // Air and naval units may have been what held the hex; it then falls open without a roll.
    if (!hexIsHeld(column, row))
        return true;

    long long holdChance = std::max<long long>(1, t);
    if (moveMode == 1 || moveMode == 2)
        holdChance /= 3;
    bool broken = true;
    // The first draw is against quality, the second against the first unit's emphasis. Passing
    // both stands, passing just the first is an orderly retreat, and failing the first breaks the
    // stack. Air and naval units have been cleared even if the rest stand.
    if (rnd(1, 100) < holdChance) {
        const CUnitType* first = firstUnitOfHex(column, row);
        if (rnd(0, 2) < first->emphasis)
            return false;  // they stand
        broken = false;    // they fall back
    }

    const std::string effect = "explosion" + std::to_string(rndAlt(0, 3) + 1);
    hook::animateMapEffect(column, row, effect.c_str());
    clearAirAndNaval(column, row);

    for (CUnitType* unit : hexStack(column, row, 9)) {
        // Disembarking can change the status, so the status is read afterwards.
        if (unitStatus(unit) == kStatusOnTrain)
            disembarkUnit(unit, true);
        const int status = unitStatus(unit);
        // A failed check in a broken stack costs one step: retreated becomes routed, routed is
        // lost, anything else becomes retreated. The remaining units end at least retreated, and
        // an existing retreat or rout is kept.
        if (broken && !rollUnitQualityCheck(unit, 100)) {
            if (status == kStatusRetreated)
                replaceUnitStatus(unit, kStatusRouted);
            else if (status == kStatusRouted) {
                // A lost unit leaves the chain: a dead head would hide the units behind it from
                // every "is the hex held" test, and the attacker would move in on top of them.
                evaporateUnit(unit, false, true);
                liftUnitFromHex(unit, false, true);
            } else
                replaceUnitStatus(unit, kStatusRetreated);
        } else if (status != kStatusRetreated && status != kStatusRouted) {
            replaceUnitStatus(unit, kStatusRetreated);
        }
    }

    gameHost().centreMapOn(column, row);
    bool evaporated = false;
    retreatHexStack(column, row, 10, outsideBattle ? 1 : 0, evaporated);
    return !hexIsHeld(column, row);
}

bool tryOverrunForward(CUnitType* unit, int column, int row)
{
    if (!isUnitInTable(unit))
        return false;
    tryOverrun(unit, column, row);
    // Judged by position, since the overrun's own result is not consulted.
    return unit->column == column && unit->row == row;
}
