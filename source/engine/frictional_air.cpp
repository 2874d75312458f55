// Frictional air support: the aircraft on a standing mission that strike whatever moves or
// fights within their reach, and the anti-aircraft fire they meet there.
#include "engine/frictional_air.h"

#include <algorithm>
#include <string>

#include "combat/air_log.h"
#include "combat/air_penetration.h"
#include "combat/attrition.h"
#include "combat/battle_roles.h"
#include "combat/combat_inventory.h"
#include "combat/fire_contributions.h"
#include "combat/fleet_bombardment.h"
#include "combat/support_fire.h"
#include "combat/fire_targets.h"
#include "model/hex_geometry.h"
#include "model/map_scale.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/strength_figures.h"
#include "base/text_helpers.h"
#include "model/unit_classes.h"
#include "model/unit_quality.h"
#include "model/unit_record.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"

namespace {

constexpr int kAttackHelicopterIcon = 108;

// Asked before an aircraft is chosen and again after it has been under fire, because either test
// may fail by then.
bool onMapWithEquipment(const CUnitType* unit) { return isUnitOnMap(unit) && unitHasEquipment(unit); }

// Air units and attack helicopters fly the standing missions.
bool fliesMissions(const CUnitType* unit)
{
    if (isAirUnit(unit))
        return true;
    // The first icon is looked up before the unit is known to be valid. The second is looked up
    // only after the validity test and only when it is not -1, the mark for having none.
    if (iconTypeOf(unit->iconId) == kAttackHelicopterIcon && isValidUnit(unit))
        return true;
    return isValidUnit(unit) && unit->secondaryIconId != -1 &&
           iconTypeOf(unit->secondaryIconId) == kAttackHelicopterIcon;
}

bool belongsToOtherForce(const CUnitType* target, int force)
{
    // Forces are numbered 0 and 1, so 1 - force is the opponent. A target outside the unit table
    // counts as no opponent, and the aircraft then meets no anti-aircraft fire over it.
    return isUnitInTable(target) && unitForce(target) == 1 - force;
}

// A standing mission wears the aircraft down a little with every strike it flies.
void wearAnsweringAircraft(CUnitType* unit)
{
    raiseUnitProficiency(unit);
    // Supply stays within 1 to 100: a unit at 1 would drop to 0 and is lifted back to 1, so flying
    // alone cannot exhaust it.
    unit->supply = std::max(1, std::min(100, unit->supply - 1));
    // The aircraft may have been destroyed during its own mission. An invalid unit is read as
    // readiness 0 and ends at the floor of 33, the same floor that holds a live unit at 33.
    const int readiness = isValidUnit(unit) ? unit->readiness : 0;
    unit->readiness = std::max(33, std::min(100, readiness - 1));
}

}  // namespace

FrictionalSupportTotals frictionalAirSupport(int force, int column, int row, CUnitType* target, int missionKey,
                                             bool support, bool outsideBattle)
{
    FrictionalSupportTotals totals;
    // Any other force would index units outside the two halves of the table, so the caller gets
    // all-zero totals.
    if (force < 0 || force > 1)
        return totals;
    const std::string forceText = prefixedName(forceName(force));
    logCategoryLine("AIRCombat:", missionKey == kMissionAirSuperiority
                                      ? printfText("Begin %s frictional air support (air superiority).",
                                                      forceText.c_str())
                                      : printfText("Begin %s frictional air support (ground attack).",
                                                      forceText.c_str()));
    // Each force owns one unbroken stretch of the unit table: force 0 starts at index 0, force 1
    // at kUnitsPerForce.
    for (int index = force * kUnitsPerForce; index < (force + 1) * kUnitsPerForce; ++index) {
        CUnitType* unit = unitAt(index);
        // The mission key is compared directly with the unit status, so a key must be a status
        // value.
        if (!onMapWithEquipment(unit) || !fliesMissions(unit) || unitStatus(unit) != missionKey)
            continue;
        const int distance = hexDistanceAccumulate(unit->column, unit->row, column, row);
        // Air superiority needs air-to-air strength at the hex, the other missions need kind 0 or
        // kind 6. An aircraft with only anti-personnel strength there does not answer, although
        // kind 1 is added once it does.
        const bool canStrike = missionKey == kMissionAirSuperiority
                                   ? unitFireStrengthAtHex(unit, column, row, 2) != 0
                                   : unitFireStrengthAtHex(unit, column, row, 0) != 0 ||
                                         unitFireStrengthAtHex(unit, column, row, 6) != 0;
        if (!canStrike || !combatSupportReacts(unit, distance, false, outsideBattle))
            continue;
        logCategoryLine("AIRCombat:", printfText("Air Support: %s.", getUnitFullName(unit).c_str()));
        setUnitBattleRole(unit, 1, outsideBattle);
        if (missionKey == kMissionAirSuperiority) {
            // The penetration comes before the strength is read, so losses on the way in lower the
            // total, and an aircraft that is gone adds nothing.
            airPenetration(unit, column, row, support, outsideBattle);
            if (onMapWithEquipment(unit))
                totals.fireKindTotal[2] += unitFireStrengthAtHex(unit, column, row, 2);
        } else {
            for (int kind = 0; kind <= 6; ++kind) {
                // Tying the anti-aircraft fire to the first kind makes the aircraft face it once,
                // before any of its seven strengths is summed.
                if (kind == 0 && belongsToOtherForce(target, force))
                    frictionalAntiAircraftFire(unit, column, row, target, support, outsideBattle);
                // Taken after the anti-aircraft fire: a shot-down aircraft adds nothing more.
                totals.fireKindTotal[kind] += unitFireStrengthAtHex(unit, column, row, kind);
                if (kind == 0)
                    addToCombatInventory(unit, 1);
            }
        }
        // The wear follows the summing, so this strike is counted with the supply and readiness
        // the aircraft arrived with. It is applied even when the aircraft was shot down.
        wearAnsweringAircraft(unit);
    }
    logCategoryLine("AIRCombat:", "End frictional air support.");
    return totals;
}

// Unlike frictionalAirSupport, which hands back strengths for the caller to use, this resolves
// each aircraft's strike at once, so later aircraft meet what earlier ones left.
bool frictionalNavalAirAttack(int force, int column, int row, CUnitType* target, bool outsideBattle)
{
    if (force < 0 || force > 1)
        return false;
    bool struck = false;
    logCategoryLine("FleetCombat:", printfText("Begin %s frictional air support (naval attack).",
                                                  prefixedName(forceName(force)).c_str()));
    for (int index = force * kUnitsPerForce; index < (force + 1) * kUnitsPerForce; ++index) {
        CUnitType* unit = unitAt(index);
        if (!onMapWithEquipment(unit) || !fliesMissions(unit) || unitStatus(unit) != kMissionSeaInterdiction)
            continue;
        if (!choosesFireTarget(unit, column, row))
            continue;
        const int distance = hexDistanceAccumulate(unit->column, unit->row, column, row);
        // Only bombardment strength counts against ships, and the reaction is asked last, for
        // aircraft that could actually hit.
        if (unitFireStrengthAtHex(unit, column, row, 6) == 0 ||
            !combatSupportReacts(unit, distance, false, outsideBattle))
            continue;
        logCategoryLine("AIRCombat:", printfText("Air Support: %s.", getUnitFullName(unit).c_str()));
        setUnitBattleRole(unit, 1, outsideBattle);
        if (belongsToOtherForce(target, force))
            frictionalAntiAircraftFire(unit, column, row, target, false, outsideBattle);
        // The ships are counted anew for each aircraft, since earlier strikes may have emptied the
        // hex. An aircraft that finds none has still met the anti-aircraft fire, still wears down
        // and still counts as having answered.
        if (countNavalAndSeaborneUnitsInHex(column, row) > 0) {
            // The spread of the strike over its range: the mean of four draws, in thousandths.
            int sum = 0;
            for (int i = 0; i < 4; ++i)
                sum += rnd(1, 1000);
            // The mean is cut to a whole number before scaling: draws of 200, 400, 600 and 801 sum
            // to 2001, give 500 and so a fraction of 0.5. Averaging four draws makes middling
            // results likelier than extremes.
            const double fraction = sum / 4 * 0.001;
            fireAircraftAtNavalStack(unit, column, row, fraction, outsideBattle);
            addToCombatInventory(unit, 1);
        }
        wearAnsweringAircraft(unit);
        struck = true;
    }
    logCategoryLine("FleetCombat:", "End frictional air support (naval attack).");
    return struck;
}

void frictionalAntiAircraftFire(CUnitType* aircraft, int column, int row, CUnitType* target, bool support,
                                bool outsideBattle)
{
    if (!isUnitInTable(aircraft) || !isUnitInTable(target))
        return;
    logCategoryLine("AIRCombat:", "Begin frictional anti aircraft fire.");
    // An attack helicopter meets only the fire gathered at radius 0, other aircraft that of the
    // scaled radius.
    const int radius = isAttackHelicopterUnit(aircraft) ? 0 : scaledRange(50);
    const int antiAircraft = areaAntiAircraftFire(unitForce(target), column, row, radius);
    // The defence is read after the penetration, so an aircraft already weakened there faces the
    // local fire with what it has left.
    airPenetration(aircraft, column, row, support, outsideBattle);
    const int defence = getUnitStrength(aircraft, 4, 0, 0, 0);
    logCategoryLine("AIRCombat:", printfText("Local anti aircraft fire vs. %s.", getUnitFullName(aircraft).c_str()));
    // Adding 1 keeps a defence of 0 from dividing by zero. Fire of 60 against a defence of 29
    // gives 60 * 20 / 30 = 40. The product is formed in 64 bits and capped at the largest int
    // before it is narrowed.
    const long long attack = static_cast<long long>(antiAircraft) * 20 / (static_cast<long long>(defence) + 1);
    smiteUnit(aircraft, static_cast<int>(std::min<long long>(attack, 2147483647LL)), 3, 1, outsideBattle, 0);
    logCategoryLine("AIRCombat:", "End frictional anti aircraft fire.");
}
