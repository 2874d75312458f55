// Ranged fire, bombardment and strike targets.
#include "combat/fire_targets.h"

#include <algorithm>

#include "engine/assault_checks.h"
#include "model/air_recon_range.h"
#include "engine/attack_path.h"
#include "engine/spotting.h"
#include "model/attack_orders.h"
#include "model/calendar_figures.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_marks.h"
#include "model/hex_stack_queries.h"
#include "model/hex_stacks.h"
#include "model/hex_weather.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"
#include "model/unit_strength.h"

namespace {

// Open sea for the coastal guns: off the map, or a playable hex with deep water or an anchorage.
bool isSeaTargetHex(int column, int row)
{
    const HexRef hex = makeHexRef(column, row);
    if (!hex.isOnMap())
        return true;
    return hex.isPlayableHex() && (hex.hexHasDeepWater() || hex.hexHasAnchorage());
}

bool isPlayableDeepWater(int column, int row)
{
    return makeHexRef(column, row).hexHasDeepWater();
}

bool withinFireRange(const CUnitType* unit, int column, int row)
{
    // The range is inclusive: with a fire range of 3, a target 3 hexes away passes and one 4 hexes
    // away fails.
    return hexDistanceAccumulate(unit->column, unit->row, column, row) <= unitFireRange(unit);
}

bool isStrikeUnit(const CUnitType* unit, bool bombardmentToo)
{
    // Bridge strikes pass false for bombardmentToo, so a unit whose only strike class is
    // bombardment can go for ports and airfields but not for bridges.
    return isAirGroundAttackUnit(unit) || isAttackHelicopterUnit(unit) || (bombardmentToo && isBombardmentUnit(unit));
}

// The steps every strike shares, before and after its own condition.
bool strikeOpening(const CUnitType* unit, int column, int row, bool bombardmentToo)
{
    // Ownership is read from the hex, so no enemy unit has to stand there. 1 - force turns force 0
    // into 1 and force 1 into 0.
    return mayOrderStrikeAt(unit, column, row) && !canExecuteAttackOrder(unit) && isStrikeUnit(unit, bombardmentToo) &&
           hexOwner(column, row) == 1 - unitForce(unit);
}

bool strikeClosing(const CUnitType* unit, int column, int row)
{
    if (!withinFireRange(unit, column, row))
        return false;
    // Writing the path changes state, so callers run this helper after their own conditions; a
    // refused target leaves the earlier path as it was.
    setAttackPathToHex(unit, column, row);
    return true;
}

}  // namespace

bool mayOrderStrikeAt(const CUnitType* unit, int column, int row)
{
    if (!isOnMap(column, row) || advancedRulesAreOff() || scenarioVariables.scenarioIsOver != 0 ||
        !isActiveOnMap(unit) || !unitFormationIsActive(unit) || scenarioVariables.ceaseFire != 0)
        return false;
    return statusAllowsRangedOrder(unit);
}

bool canFireAtHexKind(const CUnitType* unit, int column, int row)
{
    // Coastal guns pass here for sea targets only. Against land they fall through and are refused
    // unless they also belong to one of the classes below.
    if (isSeaTargetHex(column, row) && isCoastalArtilleryUnit(unit))
        return true;
    if (isAirGroundAttackUnit(unit) || isNavalStrikeAirUnit(unit, column, row) || isAttackHelicopterUnit(unit) ||
        isSeagoingNavalUnit(unit))
        return true;
    if (isBombardmentUnit(unit) || isHeadquartersUnit(unit)) {
        // Bombardment units and headquarters reach deep water only in a neighbouring hex; farther
        // away the hex must be free of it.
        if (areHexesAdjacent(unit->column, unit->row, column, row))
            return true;
        return !isPlayableDeepWater(column, row);
    }
    return false;
}

bool canFireOnHex(const CUnitType* unit, int column, int row)
{
    if (!mayOrderFireAt(unit, column, row) || canExecuteAttackOrder(unit) || !canFireAtHexKind(unit, column, row))
        return false;
    // The test looks at the one unit hexOccupant returns, not at the whole stack, and that unit
    // must have equipment and belong to the other force.
    const CUnitType* occupant = hexOccupant(makeHexStackRef(column, row));
    if (!unitHasEquipment(occupant) || unitForce(occupant) != 1 - unitForce(unit))
        return false;
    return strikeClosing(unit, column, row);
}

bool canBombardHex(const CUnitType* unit, int column, int row)
{
    if (!canFireAtHexKind(unit, column, row) || canExecuteAttackOrder(unit))
        return false;
    if (!isAirGroundAttackUnit(unit) && !isAttackHelicopterUnit(unit) && !isBombardmentUnit(unit))
        return false;
    // Unlike canFireOnHex, this asks who owns the hex rather than who stands in it, so an empty
    // hex owned by the enemy can still qualify.
    if (isPlayableDeepWater(column, row) || hexOwner(column, row) != 1 - unitForce(unit))
        return false;
    if (!isHeadquartersUnit(unit) && !isBombardmentUnit(unit))
        return false;
    return strikeClosing(unit, column, row);
}

bool canAttackPort(const CUnitType* unit, int column, int row)
{
    if (!strikeOpening(unit, column, row, true))
        return false;
    if (!makeHexRef(column, row).hexHasAnchorage())
        return false;
    // An empty port is only worth a strike while the force cannot see into it.
    if (countNavalUnitsInHex(column, row) == 0 && hexSideMark(column, row, unitForce(unit)))
        return false;
    return strikeClosing(unit, column, row);
}

bool canAttackAirfield(const CUnitType* unit, int column, int row)
{
    if (!strikeOpening(unit, column, row, true))
        return false;
    // Aircraft in a deep-water hex do not make it an airfield target, and a land hex needs at
    // least one air unit in it.
    if (isPlayableDeepWater(column, row) || countAirUnitsInHex(column, row) < 1)
        return false;
    return strikeClosing(unit, column, row);
}

bool canAttackBridge(const CUnitType* unit, int column, int row)
{
    if (!strikeOpening(unit, column, row, false))
        return false;
    if (!makeHexRef(column, row).bridgeState(0))
        return false;
    return strikeClosing(unit, column, row);
}

// Adds up the stacking size by scanning the enemy's whole block of the unit table. Each success of
// canFireOnHex also writes the unit's attack path, so a caller that needs a particular path must
// set it again afterwards.
int sumEnemyStackSizeInRange(const CUnitType* unit)
{
    const int force = unitForce(unit);
    // A unit outside the table counts the second force as its enemy.
    const int enemy = force == 0 ? 1 : (force == 1 ? 0 : 1);
    int total = 0;
    for (int index = enemy * kUnitsPerForce; index < (enemy + 1) * kUnitsPerForce; ++index) {
        const CUnitType* other = unitAt(index);
        if (!isUnitOnMap(other) || !unitHasEquipment(other))
            continue;
        // The test concerns the hex, not this particular unit, so every equipped enemy in a stack
        // that qualifies adds its own size.
        if (canFireOnHex(unit, other->column, other->row))
            total += unitStackSize(other);
    }
    return total;
}

bool choosesFireTarget(const CUnitType* unit, int column, int row)
{
    if (isCurrentTurnNight() && !advancedRulesAreOff() && !isSeagoingNavalUnit(unit) &&
        !isCoastalArtilleryUnit(unit) && !hasNightCapableEquipment(unit))
        return false;
    // The targets are what is at sea in the hex: ships and the troops embarked on them.
    StackList listed;
    collectHexStackUnits(false, true, column, row, listed);
    int targetSize = 0;
    for (const CUnitType* stacked : listed)
        if (stacked != nullptr && isUnitOnMap(stacked) && unitHasEquipment(stacked))
            targetSize += unitStackSize(stacked);
    // A stack that counts as zero is raised to 1, which keeps its share above zero when the enemy
    // total is not zero.
    if (targetSize == 0)
        targetSize = 1;
    if (listed[0] == nullptr || !unitHasEquipment(listed[0]) || !canFireOnHex(unit, listed[0]->column, listed[0]->row))
        return false;
    // The total is the divisor of the share below, so zero has to leave here. This and the earlier
    // refusals also return before the random draw is made.
    const int enemySize = sumEnemyStackSizeInRange(unit);
    if (enemySize == 0)
        return false;
    double share = static_cast<double>(targetSize) / enemySize;
    if (isAirUnit(unit) || isAttackHelicopterUnit(unit) || isTransportHelicopterUnit(unit) ||
        isReconHelicopterUnit(unit)) {
        // Example: a share of 0.25 with a divider of 10 stays 0.25; a spotting range of 4 gives a
        // sight of 2, and the share falls to 0.125. A sight of zero skips the division.
        share = share * scenarioVariables.navalAttritionDivider * 0.1;
        const double sight = spottingRangeBetween(unit->column, unit->row, unitForce(unit), true) * 0.5;
        if (sight != 0.0)
            share /= sight;
    }
    // A share of 0.125 becomes 12.5, so draws of 1 to 12 succeed. A share of 1 or more succeeds on
    // any draw.
    return share * 100 >= rnd(1, 100);
}

int unitFireStrengthAtHex(const CUnitType* unit, int column, int row, int kind)
{
    if (!unitHasEquipment(unit))
        return 0;
    const HexRef target = makeHexRef(column, row);
    const int distance = target.isOnMap() ? hexDistanceAccumulate(column, row, unit->column, unit->row) : 0;
    const bool firesThroughWeather =
        (isAirUnit(unit) && (isAirGroundAttackUnit(unit) || isNavalStrikeAirUnit(unit, kOffMap, kOffMap) ||
                             isAirToAirCapable(unit))) ||
        isAttackHelicopterUnit(unit) || isReconHelicopterUnit(unit) ||
        (isSeagoingNavalUnit(unit) && kind == kStrengthBombardment && target.hexHasDeepWater());
    if (!firesThroughWeather) {
        // Direct fire is left to bombardment units, headquarters and coastal guns that can target
        // the hex; any other unit that does not fire through the weather contributes nothing.
        if (!isBombardmentUnit(unit) && !isHeadquartersUnit(unit) && !coastalArtilleryCanTarget(unit, column, row))
            return 0;
        int value = getUnitStrength(unit, kind, kModeDirectFire, distance, 0);
        // Firing from the higher ground adds half, rounded down: 7 becomes 10.
        if (hasHeightAdvantage(unit->column, unit->row, column, row))
            value = value * 3 / 2;
        return value;
    }
    // Bombardment of playable deep water uses modes three places further on. At precipitation
    // level 1 that is kModeClear + 4 instead of kModeClear + 1, so the numeric order of the mode
    // constants matters.
    const int offset = target.isPlayableHex() && target.hexHasDeepWater() && kind == kStrengthBombardment ? 3 : 0;
    const int level = precipitationBetween(unit, column, row);
    int value = getUnitStrength(unit, kind, kModeClear + offset + level, distance, 0);
    // The bit is kCharDemoralized. Demoralized or reorganizing units lose half their strength,
    // rounded down, so 7 becomes 3; high anti-air and defence values are spared. Direct fire has
    // already returned above and is not halved here.
    if (((unit->characteristics & 0x400000) != 0 || unitStatus(unit) == kStatusReorganizing) &&
        kind != kStrengthAntiAirHigh && kind != kStrengthDefense)
        value /= 2;
    return value;
}
