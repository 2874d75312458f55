// Single shots of a force's weapons at one item of a target.
#include "combat/equipment_fire.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "combat/combat_inventory.h"
#include "combat/combat_log.h"
#include "combat/equipment_terms.h"
#include "combat/slot_attrition.h"
#include "equipment/equipment_record.h"
#include "model/calendar_figures.h"
#include "model/equipment_queries.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_record.h"

namespace {

// Decides whether fire at one item of a target takes effect. resolveEquipmentHit first lets a
// carrier shield its troops from fire kinds 1 and 6, then picks a route by kind: 0 and 1 go to an
// anti-armour or anti-personnel salvo, 2 and 3 to the evasion draw, 6 to the cover draw. A salvo
// repeats single shots, and each shot takes one from shotsAvailable of a weapon in the firing
// force's combat inventory. That inventory is shared by successive calls, so it must be filled
// beforehand and runs down until the force is saturated.
constexpr const char* kCombat = "Combat   :    ";
constexpr const char* kCombatDetail = "Combat   :      ";
constexpr const char* kAntiArmour = "ATCombat :      ";
constexpr const char* kAntiPersonnel = "APCombat :    ";

std::string nameOfForce(int force) { return std::string(forceName(force)); }

// The best weapon seen so far of the anti-armour choice.
struct Choice {
    int type = kShotSaturated;
    int score = 0;
};

// A force outside 0 and 1 gets a limit of one shot and never indexes combatShotLimits.
int limitOf(int force, bool antiArmour)
{
    if (force < 0 || force > 1)
        return 1;
    return antiArmour ? combatShotLimits[force].antiArmourMaxShots : combatShotLimits[force].antiPersonnelMaxShots;
}

}  // namespace

// Volume 24 gives 100, 6 gives 50 and 96 gives 200, so the bias can raise accuracy as well as
// lower it. Volume 0 gives 0, and antiArmourShot can then never hit.
int targetCrossSection(int type)
{
    if (!isUsableEquipmentType(type))
        return 100;
    const int volume = equipmentTable[type].VOL;
    if (volume == 999)
        return 100;
    // A file may hold a negative volume; such an item is as small as can be.
    return static_cast<int>(100.0 * std::sqrt(std::max(volume, 0) / 24.0));
}

bool isTakingCover(int type)
{
    if (!isAgileType(type))
        return false;
    return rnd(1, 100) < (isFastType(type) ? 30 : 15);
}

bool airTargetHit(int type, int proficiency)
{
    // The cap limits only the fixed part of the evasion: 75 for turn lengths of 2 and up,
    // otherwise 100 by night and 50 by day.
    int cap = 75;
    if (scenarioCalendar.turnLength < 2)
        cap = isCurrentTurnNight() ? 100 : 50;
    const int defence = isUsableEquipmentType(type) ? equipmentTable[type].effectiveDefense : 0;
    // Evasion first, then the hit: replays repeat this order.
    const std::int64_t spread = static_cast<std::int64_t>(std::max(defence, 0)) * proficiency / 100;
    // Defence 40 at proficiency 50 gives a spread of 20, hence an evasion of 40 to 60 that the hit
    // draw must exceed. The spread comes from the uncapped defence.
    const int evasion = std::max(0, std::min(defence, cap)) + rnd(0, static_cast<int>(std::clamp<std::int64_t>(spread, 0, 1000000)));
    return rnd(1, 100) > evasion;
}

// Weapons with a penetration chance of 100 or more compete for the lowest score, so the one with
// the least surplus is spent; the rest compete for the highest chance and fire only when no weapon
// reaches 100. With chances of 130, 110 and 70 the 110 normally fires.
int pickAntiArmourWeapon(int target, int force, int attempt)
{
    Choice best{kShotSaturated, 99999};
    Choice fallback{kShotSaturated, -1};
    const int limit = limitOf(force, true);
    for (int t = 0; t < kInventoryTypes; ++t) {
        CombatInventoryEntry* e = combatInventoryEntry(force, t);
        if (e == nullptr || e->shotsAvailable == 0 || !isUsableEquipmentType(t))
            continue;
        const int p = armorPenetrationChance(target, t, false);
        if (p >= 100) {
            // With a limit of 4, attempt 1 levels a score to 100 one time in four and attempt 4
            // does so for certain, which leaves the choice to the tie draw below.
            int score = p;
            // The more attempts spent, the less a weapon's surplus penetration matters.
            if (rnd(1, limit) <= attempt)
                score = 100;
            if (score < best.score || (score == best.score && rnd(1, 100) < 50))
                best = {t, score};
        } else if (p > fallback.score) {
            fallback = {t, p};
        }
    }
    const int chosen = best.type != kShotSaturated ? best.type : fallback.type;
    if (chosen == kShotSaturated)
        return kShotSaturated;
    // The loop skipped null entries and spent stocks, so the chosen type has an entry with a shot
    // to take.
    combatInventoryEntry(force, chosen)->shotsAvailable -= 1;
    return chosen;
}

// The shot passes weapon choice, accuracy, cover and penetration in turn. The weapon's shot is
// spent in the first stage, so a miss or a ducking target still costs ammunition. Saturation has
// its own result because it tells the salvo to stop trying.
int antiArmourShot(int target, int force, int attempt, int column, int row)
{
    const std::string targetForce = nameOfForce(1 - force);
    const std::string targetName = equipmentTypeName(target);
    const std::string firingForce = nameOfForce(force);
    const int weapon = pickAntiArmourWeapon(target, force, attempt);
    if (!isUsableEquipmentType(weapon)) {
        combatLog(kAntiArmour, "No effective hit on %s %s by %s weapons (saturated).", targetForce.c_str(),
                  targetName.c_str(), firingForce.c_str());
        return kShotSaturated;
    }
    const std::string weaponName = equipmentTypeName(weapon);
    const int cross = targetCrossSection(target);
    const int accuracy = equipmentFireAccuracy(weapon, column, row);
    // Accuracy 60 against cross section 50 leaves 30; against 200 it becomes 120, which every draw
    // from 1 to 100 stays below.
    const int effective = static_cast<int>(static_cast<std::int64_t>(accuracy) * cross / 100);
    combatLog(kAntiArmour, "  %s current terrain/lighting/weather dependent accuracy: %d%%.", weaponName.c_str(),
              accuracy);
    combatLog(kAntiArmour, "    %s target cross section bias: %d%%.", targetName.c_str(), cross);
    combatLog(kAntiArmour, "  %s current effective accuracy vs. %s: %d%%.", weaponName.c_str(), targetName.c_str(),
              effective);
    if (rnd(1, 100) < effective) {
        if (isTakingCover(target)) {
            combatLog(kAntiArmour, "Ineffective fire on %s %s by %s %s. (taking cover)", targetForce.c_str(),
                      targetName.c_str(), firingForce.c_str(), weaponName.c_str());
            return kShotNoEffect;
        }
        if (armorPenetrationChance(target, weapon, true) > 99) {
            combatLog(kAntiArmour, "Effective hit on %s %s by %s %s.", targetForce.c_str(), targetName.c_str(),
                      firingForce.c_str(), weaponName.c_str());
            return weapon;
        }
        combatLog(kAntiArmour, "Ineffective hit on %s %s by %s %s. (Insufficient penetration)", targetForce.c_str(),
                  targetName.c_str(), firingForce.c_str(), weaponName.c_str());
        return kShotNoEffect;
    }
    combatLog(kAntiArmour, "No hit on %s %s by %s %s. (shot missed)", targetForce.c_str(), targetName.c_str(),
              firingForce.c_str(), weaponName.c_str());
    return kShotNoEffect;
}

// Takes the first type in index order that still has shots, so low-numbered types are used up
// first. The target serves only the log.
int pickAntiPersonnelWeapon(int target, int force)
{
    const std::string targetForce = nameOfForce(1 - force);
    const std::string targetName = equipmentTypeName(target);
    const std::string firingForce = nameOfForce(force);
    for (int t = 0; t < kInventoryTypes; ++t) {
        CombatInventoryEntry* e = combatInventoryEntry(force, t);
        if (e == nullptr || e->shotsAvailable == 0 || !isUsableEquipmentType(t))
            continue;
        e->shotsAvailable -= 1;
        combatLog(kAntiPersonnel, "Potentially effective hit on %s %s by %s %s.", targetForce.c_str(),
                  targetName.c_str(), firingForce.c_str(), equipmentTypeName(t).c_str());
        return t;
    }
    combatLog(kAntiPersonnel, "No effective hit on %s %s by %s weapons (saturated).", targetForce.c_str(),
              targetName.c_str(), firingForce.c_str());
    return kShotSaturated;
}

// There is no accuracy or penetration test here: once a weapon is found, only an agile target's
// cover can spoil the shot.
int antiPersonnelShot(int target, int force)
{
    const int weapon = pickAntiPersonnelWeapon(target, force);
    if (!isUsableEquipmentType(weapon))
        return kShotSaturated;
    if (isAgileType(target) && rnd(1, 100) < (isFastType(target) ? 30 : 15)) {
        combatLog(kAntiPersonnel, "Ineffective fire on %s %s by %s %s. (taking cover)", nameOfForce(1 - force).c_str(),
                  equipmentTypeName(target).c_str(), nameOfForce(force).c_str(), equipmentTypeName(weapon).c_str());
        return kShotNoEffect;
    }
    return weapon;
}

bool antiArmourSalvo(int target, int force, int column, int row)
{
    const int limit = limitOf(force, true);
    for (int attempt = 1;; ++attempt) {
        const int r = antiArmourShot(target, force, attempt, column, row);
        if (r == kShotSaturated)
            return false;
        if (r != kShotNoEffect)
            return true;
        // The limit is tested after the shot, so even a limit of 0 allows one attempt.
        if (attempt >= limit)
            return false;
    }
}

// A target that is not agile is settled by the first shot, which either hits or finds no weapon;
// repeats happen only when an agile target ducks.
bool antiPersonnelSalvo(int target, int force)
{
    const int limit = limitOf(force, false);
    for (int attempt = 1;; ++attempt) {
        const int r = antiPersonnelShot(target, force);
        if (r == kShotSaturated)
            return false;
        if (r != kShotNoEffect)
            return true;
        if (attempt >= limit)
            return false;
    }
}

bool resolveEquipmentHit(int target, int firingForce, int fireKind, int column, int row, int targetProficiency,
                         CUnitType* targetUnit, bool outsideBattle)
{
    const std::string firing = nameOfForce(firingForce);
    const std::string targetForce = nameOfForce(1 - firingForce);
    const std::string targetName = equipmentTypeName(target);
    combatLog(kCombat, "%s weapons firing on %s %s.", firing.c_str(), targetForce.c_str(), targetName.c_str());
    // True from transportedTroopsHit means here that the carrier protected the troops, and the
    // shot ends before any weapon is picked or spent.
    if ((fireKind == 1 || fireKind == 6) && isCarriedTroopsType(target) &&
        transportedTroopsHit(targetUnit, 1, outsideBattle)) {
        combatLog(kCombatDetail, "Ineffective fire on %s %s. (protected by carrier)", targetForce.c_str(),
                  targetName.c_str());
        return false;
    }
    switch (fireKind) {
    case 0:
    case 1:
        if (isHardTargetType(target))
            return antiArmourSalvo(target, firingForce, column, row);
        return antiPersonnelSalvo(target, firingForce);
    case 6:
        if (isTakingCover(target)) {
            combatLog(kCombatDetail, "Ineffective fire on %s %s. (taking cover)", targetForce.c_str(),
                      targetName.c_str());
            return false;
        }
        break;
    case 2:
    case 3: return airTargetHit(target, targetProficiency);
    default: break;
    }
    combatLog(kCombatDetail, "Potentially effective hit on %s %s by %s weapon.", targetForce.c_str(),
              targetName.c_str(), firing.c_str());
    return true;
}
