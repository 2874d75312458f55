// Disengagement: whether a unit that leaves a hex next to the enemy gets away, and the fire it
// takes when it is caught.
#include "engine/disengagement.h"

#include <algorithm>

#include "combat/air_log.h"
#include "combat/attrition.h"
#include "combat/battle_roles.h"
#include "combat/combat_inventory.h"
#include "combat/fire_contributions.h"
#include "combat/retreat.h"
#include "combat/support_fire.h"
#include "model/unit_relations.h"
#include "engine/airborne_landings.h"
#include "engine/frictional_air.h"
#include "engine/move_rules.h"
#include "engine/movement_spending.h"
#include "engine/spotting.h"
#include "engine/turn_state.h"
#include "engine/unit_interdiction.h"
#include "engine/weather.h"
#include "model/calendar_figures.h"
#include "base/game_host.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/shell_settings.h"
#include "base/text_helpers.h"
#include "model/unit_classes.h"
#include "engine/unit_division.h"
#include "model/unit_record.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"

namespace {

// Strength kinds handed to getUnitStrength. The first two also match the fireKindTotal index and
// the kind number that tryDisengage uses for its anti-armour and anti-personnel strikes, so the
// numbers have to stay in step.
constexpr int kAntiArmor = 0;
constexpr int kAntiPersonnel = 1;
constexpr int kDefense = 4;
constexpr int kRecon = 7;

// The ground's cover for a screen: thick or broken country hides a withdrawal best.
int screenTerrainFactor(const HexRef& hex)
{
    // The groups are tried from the best cover down and the first match wins: a hex with both
    // forest and hills counts 6, not 3 and not a sum.
    if (hex.hexHasBadlands() || hex.hexHasForest() || hex.hexHasSuperRiver() || hex.hexHasSuezCanal())
        return 6;
    if (hex.hexHasBocage() || hex.hexHasDenseUrban() || hex.hexHasRiver() || hex.hexHasCanal() ||
        hex.hexHasFortification())
        return 5;
    if (hex.hexHasMountains() || hex.hexHasUrban())
        return 4;
    if (hex.hexHasCropland() || hex.hexHasHills())
        return 3;
    return 2;
}

bool firesFromNeighbour(int status)
{
    return (status >= 3 && status <= 11) || status == 14 || status == 19 || status == 20;
}

// The unit's fighting weight against the fire: defence raised by its reconnaissance.
long long screenedDefence(const CUnitType* unit)
{
    const long long recon = getUnitStrength(unit, kRecon, 0, 0, 0);
    const long long defense = getUnitStrength(unit, kDefense, 1, 0, 0);
    // The result is a hundred times too large on purpose, and callers divide by 100: defence 40
    // with reconnaissance 50 gives 6000, which becomes 60.
    return defense * (recon + 100);
}

int cappedFire(long long attack, long long defence, long long weight)
{
    // A defence of zero counts as 1 so that the division holds, and the answer never exceeds 100.
    return static_cast<int>(std::min<long long>(100, (attack * 100 / std::max(1LL, defence)) * weight));
}

bool leftAttackStatus(int status) { return status == 10 || status == 11 || status == 25 || status == 27; }

int defenceMultiplier(const CUnitType* unit, int moveMode)
{
    int m = 1;
    const int force = unitForce(unit);
    if (isGameInPlay() && (computerSides == 3 || computerSides == force)) {
        const int handicap = computerTakeover != 0 ? 2 : std::clamp(GorrinHandicap, 0, 4);
        // Integer division makes steps: handicaps 0 to 2 give 1, while 3 and 4 give 2. A takeover
        // counts as handicap 2 and so brings no bonus.
        m = (handicap - 1) / 2 + 1;
    }
    if (moveMode == 0) {
        // A unit of proficiency 60 gains the point on rolls 1 to 60. Support and defensive units
        // draw no random number at all.
        if (!isSupportOrDefensiveUnit(unit) && unit->proficiency >= rnd(1, 100))
            m += 1;
        // A retreated unit gains 3, 2 or 1 for emphasis 0, 1 or 2, and nothing for other values.
        // Together with the other bonuses the multiplier can reach 6.
        if (unitStatus(unit) == kStatusRetreated) {
            if (unit->emphasis == 0)
                m += 3;
            else if (unit->emphasis == 1)
                m += 2;
            else if (unit->emphasis == 2)
                m += 1;
        }
    }
    return m;
}

}  // namespace

int hexScreeningStrength(int column, int row, int force)
{
    const HexRef hex = makeHexRef(column, row);
    if (!hex.isOnMap())
        return 0;
    int factor = screenTerrainFactor(hex);
    if (isCurrentTurnNight() && !advancedRulesAreOff())
        ++factor;
    const int weather = hexWeatherCode(column, row);
    if (weather == 2 || weather == 4)
        ++factor;
    // Halving makes open ground, factor 2, neutral. Reconnaissance 40 in forest on a night turn
    // under the advanced rules gives 40 * 7 / 2 = 140.
    return stackReconStrength(column, row, force) * factor / 2;
}

int adjacentReconStrength(int column, int row, int force)
{
    int sum = 0;
    anyNeighbour(column, row, [&](int c, int r) {
        sum += stackReconStrength(c, r, force);
        return false;
    });
    return sum;
}

int adjacentEnemySpeed(int column, int row, int force)
{
    long long sum = 0;
    long long units = 0;
    anyNeighbour(column, row, [&](int c, int r) {
        // The first occupant decides for the whole hex whether its stack is counted.
        const CUnitType* first = hexOccupant(makeHexStackRef(c, r));
        if (!isUnitInTable(first) || unitForce(first) != force || !unitHasEquipment(first))
            return false;
        int counted = 0;
        forEachUnitInHex(c, r, [&](CUnitType* stacked) {
            // At most nine units of each stack enter the average.
            if (counted++ < 9) {
                sum += stacked->fullMovement;
                ++units;
            }
        });
        return false;
    });
    // The average is rounded down: allowances 10 and 15 give 12.
    return units == 0 ? 0 : static_cast<int>(sum / units);
}

// This does more than add up: each firing unit is given a battle role, and the anti-armour kind
// also enters it in the combat inventory. Neighbours in an exclusion zone are passed over.
int adjacentFireStrength(int force, int column, int row, int strengthKind, bool outsideBattle)
{
    long long sum = 0;
    anyNeighbour(column, row, [&](int c, int r) {
        if ((terrainGrid[hexIndex(c, r)].turnState & (kHexExclusionZone1 | kHexExclusionZone2)) != 0)
            return false;
        forEachUnitInHex(c, r, [&](CUnitType* unit) {
            if (unitForce(unit) != force || !firesFromNeighbour(unitStatus(unit)))
                return;
            setUnitBattleRole(unit, 1, outsideBattle);
            // Each unit's fire is scaled by its own reconnaissance as a percentage, so strength 80
            // with reconnaissance 50 adds 40.
            sum += static_cast<long long>(getUnitStrength(unit, strengthKind, 2, 1, 0)) *
                   getUnitStrength(unit, kRecon, 0, 0, 0) / 100;
            // Only the anti-armour pass records the firing units, so the anti-personnel pass over
            // the same neighbours does not enter them again.
            if (strengthKind == kAntiArmor)
                addToCombatInventory(unit, 1);
        });
        return false;
    });
    return static_cast<int>(std::min<long long>(sum, 2147483647LL));
}

// A unit gets away freely by rule, by winning the screen roll or by speed. Otherwise it pays extra
// movement, then takes bombardment, anti-armour and anti-personnel fire in turn, and its state
// after that decides the answer.
bool tryDisengage(CUnitType* unit, int movementClass, int moveMode, int fromColumn, int fromRow, int toColumn,
                  int toRow, int stepCost, int movementLeft, bool outsideBattle)
{
    if (!isUnitInTable(unit))
        return false;
    if (disengagementAllowed(unit, movementClass, fromColumn, fromRow, toColumn, toRow))
        return true;
    if (movementClass == 13)
        return airmobileFlightFire(unit, fromColumn, fromRow, toColumn, toRow, outsideBattle);
    const int own = unitForce(unit);
    const int enemy = 1 - own;
    const long long m = defenceMultiplier(unit, moveMode);
    const int escape = moveMode == 0 ? 1 : 0;

    const int screen = hexScreeningStrength(fromColumn, fromRow, own) + helicopterReconStrength(own, fromColumn, fromRow);
    const int watch =
        adjacentReconStrength(fromColumn, fromRow, enemy) + helicopterReconStrength(enemy, fromColumn, fromRow);
    const int watchRoll = rnd(0, watch);
    const int screenRoll = rnd(0, screen);
    // A tie goes to the watch, so a unit with no screen cannot slip away here.
    if (screenRoll > watchRoll)
        return true;
    // A unit faster than the average adjacent enemy still has an even chance.
    if (unit->fullMovement > adjacentEnemySpeed(fromColumn, fromRow, enemy) && rnd(0, 1) != 0)
        return true;

    logCategoryLine("OldCombat:", "");
    logCategoryLine("Combat   :", printfText("Disengage unit: %s.", getUnitFullName(unit).c_str()));
    const long long d = screenedDefence(unit) / 100 * m;
    const long long a = adjacentFireStrength(enemy, fromColumn, fromRow, kAntiPersonnel, outsideBattle);
    const long long step = stepCost;
    // The surcharge is a tenth of the step cost for each percent of fire against defence, up to
    // three times the step. With step 4 and defence 100, fire 20 costs 8, while fire 50 would cost
    // 20 and is held to 12.
    const long long extra = std::min(3 * step, step * (a * 100 / std::max(1LL, d)) / 10);
    const int extraCost = static_cast<int>(std::clamp<long long>(extra, -2147483647LL, 2147483647LL));
    // The roll fails only above the full allowance: with a surcharge of 12 and an allowance of 10,
    // rolls 11 and 12 fail. In move mode 0 a failed roll still counts as success.
    const int result = rnd(0, extraCost) <= unit->fullMovement ? 1 : escape;
    spendStepMovement(unit, std::min(extraCost, movementLeft), 0, movementLeft, false);

    setUnitBattleRole(unit, 1, outsideBattle);
    if (moveMode != 0)
        clearEngagedFlags();
    // The inventory must be emptied before the anti-armour pass below, which adds the firing
    // neighbours to it.
    clearCombatInventory();
    addToCombatInventory(unit, 0);

    // Air support is called once per side, and the enemy's totals are then shared out by fire kind
    // over the three strikes.
    const FrictionalSupportTotals enemyAir =
        frictionalAirSupport(enemy, fromColumn, fromRow, unit, kMissionCombatSupport, false, outsideBattle);
    const FrictionalSupportTotals ownAir =
        frictionalAirSupport(own, fromColumn, fromRow, unit, kMissionCombatSupport, false, outsideBattle);

    const long long bombard =
        supportFireFromForce(enemy, fromColumn, fromRow, 2, true, true, false, outsideBattle) + enemyAir.fireKindTotal[6];
    const long long ownSupport =
        supportFireFromForce(own, fromColumn, fromRow, 2, true, true, false, outsideBattle) + ownAir.fireKindTotal[6];
    // Friendly support strengthens the defence against bombardment only. The added 1 keeps the sum
    // above zero before the multiplier.
    const long long bombardDefence = m * (screenedDefence(unit) / 100 + ownSupport + 1);
    smiteUnit(unit, cappedFire(bombard, bombardDefence, 100), 6, 1, outsideBattle, 0);

    // The defence is worked out afresh for each strike, so it reflects the unit as the strike
    // before left it.
    const long long antiArmour =
        adjacentFireStrength(enemy, fromColumn, fromRow, kAntiArmor, outsideBattle) + enemyAir.fireKindTotal[0];
    // The anti-armour fire counts twice: a withdrawal in contact is most exposed to it.
    smiteUnit(unit, cappedFire(antiArmour, (screenedDefence(unit) / 100 + 1) * m, 200), 0, 1, outsideBattle, 0);
    const long long antiPersonnel =
        adjacentFireStrength(enemy, fromColumn, fromRow, kAntiPersonnel, outsideBattle) + enemyAir.fireKindTotal[1];
    smiteUnit(unit, cappedFire(antiPersonnel, (screenedDefence(unit) / 100 + 1) * m, 100), 1, 1, outsideBattle, 0);

    // The mark has to be on the unit before the call, since its absence here is read as a broken
    // unit.
    if ((unit->characteristics & kCharDisengaging) == 0) {
        // The unit broke under the fire: half of it is lost on the spot.
        CUnitType* part = divideUnit(unit, false, false);
        if (isUnitInTable(part) && unitHasEquipment(part)) {
            evaporateUnit(part, false, false);
            liftUnitFromHex(part, false, true);
        }
        return false;
    }
    if (!unitHasEquipment(unit)) {
        unit->characteristics &= ~kCharDisengaging;
        gameHost().redraw(RedrawRequest::Screen);
        unitEvaporatedAlert(unit);
        return false;
    }
    if (movementClass == 11 && unitStatus(unit) != kStatusOnTrain) {
        unit->characteristics |= kCharCommitted;
        unit->movementLeft = 0;
        if (unitStatus(unit) == kStatusRetreated) {
            setUnitStatus(unit, kStatusMobile);
            if (isAirUnit(unit) || isHelicopterUnit(unit))
                notifyUnitChanged(getUnitIndex(unit));
        }
    }
    // The status is read after the class 11 change above, so a retreated unit just made mobile no
    // longer passes the retreated test at the end.
    const int status = unitStatus(unit);
    if (status == kStatusMoving || status == kStatusOnTrain)
        return result == 1;
    if (moveMode == 0) {
        if (isGroundUnit(unit) && status != kStatusRouted) {
            // The local status still holds the former value, which the next test needs to decide
            // on the notification.
            unit->status = kStatusRouted;
            if (leftAttackStatus(status) || isAirUnit(unit) || isHelicopterUnit(unit))
                notifyUnitChanged(getUnitIndex(unit));
        }
        return true;
    }
    // Outside move mode 0, a caught unit that is neither moving nor on a train gets through only
    // if retreated and lucky in the surcharge roll.
    return status == kStatusRetreated && result == 1;
}
