// Fire on a unit and the density figures of the fire rules.
#include "combat/attrition.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "combat/combat_inventory.h"
#include "combat/combat_log.h"
#include "combat/equipment_terms.h"
#include "combat/fire_contributions.h"
#include "combat/fire_kind.h"
#include "combat/flanking.h"
#include "combat/morale.h"
#include "combat/slot_attrition.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/map_scale.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_record.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"

namespace {

// Resolves fire on a unit and computes the crowding figures that scale it. smiteUnit turns the
// hex's density and the attack strength into an attrition percentage, varies it at random, rolls
// losses slot by slot and then passes the totals on for the unit's outcome. applyEquipmentLoss
// removes items from one slot and books them in the replacement pools and combat counts shared by
// the whole force. The density functions compare the items in a hex with a capacity that depends
// on the map scale.
constexpr const char* kSmiteLog = "Combat   :      ";

bool hasPositiveSlot(const CUnitType* unit)
{
    return std::any_of(std::begin(unit->slots), std::end(unit->slots),
                       [](const EquipmentSlot& s) { return s.number > 0; });
}

int clampToInt(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX)); }

}  // namespace

int attritionPercent(int density, int attack)
{
    // The product passes 2^31 for strong attacks on crowded hexes: work in 64 bits. A divider
    // below 1 (the scenario editor keeps it at least 1, a damaged file may not) counts as 1.
    const std::int64_t product = static_cast<std::int64_t>(std::max(density, 0)) * std::max(attack, 0);
    // Attrition grows with the square root of density times attack: density 100 and attack 400
    // give a root of 200, and a divider of 10 makes that 20. Doubling the attack therefore does
    // not double the result.
    const auto root = static_cast<std::int64_t>(std::sqrt(static_cast<double>(product)));
    const int divider = std::max(scenarioVariables.attritionDivider, 1);
    return clampToInt(root / divider);
}

void smiteUnit(CUnitType* unit, int attack, int fireKind, bool moraleFlagA, bool outsideBattle, bool moraleFlagB)
{
    if (!isUnitInTable(unit) || !isOnMap(unit->column, unit->row) || !hasPositiveSlot(unit))
        return;
    const int force = unitForce(unit);
    const int enemy = 1 - force;
    const bool chemical = fireKind == kFireBombardment && forceVariables.chemicalsAvailable[enemy] != 0;
    const bool nuclear = fireKind == kFireNuclear;
    // Nuclear fire is resolved as bombardment from here on; the separate flag keeps its special
    // treatment in the slot rule and the log.
    int kind = nuclear ? kFireBombardment : fireKind;
    // Done before the zero-attack exit, so a unit that escapes attrition still counts as engaged.
    if (!outsideBattle)
        markUnitEngaged(unit);
    const std::string name = getUnitFullName(unit);
    if (attack == 0) {
        combatLog(kSmiteLog, "%s escapes attrition (insufficient attack).", name.c_str());
        return;
    }
    const bool flanked = isUnitFlanked(unit) || nuclear;
    // The floor of 100 means that a thinly held hex never lowers the attrition.
    const int density =
        advancedRulesAreOff() ? 100 : hexCombatPercent(unit->column, unit->row, nullptr, 100, true, true);
    const int a = attritionPercent(density, attack);
    gameHost().logLine(kSmiteLog, "");
    // The label is a string_view, so it is copied into a std::string to give %s a terminated
    // string.
    combatLog(kSmiteLog, flanked ? "Smite: %s, (%s), attrition%%= %d. (Flanked)" : "Smite: %s, (%s), attrition%%= %d.",
              name.c_str(), std::string(nuclear ? "nuke" : fireKindLabel(kind)).c_str(), a);
    // The spread is centred near a: for a = 40 it is 30 plus a draw from 0 to 20. The clamp lifts
    // a zero to 1, so any attack that gets this far has some effect.
    int n = a - a / 4 + rnd(0, a / 2);
    n = std::clamp(n, 1, 1000);
    // The tripling follows the clamp, so naval units can exceed 1000.
    if (isSeagoingNavalUnit(unit))
        n *= 3;
    else if (isGroundUnit(unit) && forceVariables.chemicalsAvailable[enemy] != 0)
        forceVariables.chemicalsUsed[enemy] = 1;
    bool forced = false;
    // Bombarded air units away from deep water are treated as in air combat; `forced` tells the
    // slot rolls that the kind was switched.
    if (isAirUnit(unit) && kind == kFireBombardment && !makeHexRef(unit->column, unit->row).hexHasDeepWater()) {
        kind = kFireAirCombat;
        forced = true;
    }
    int before = 0;
    int authorized = 0;
    int after = 0;
    int weighted = 0;
    for (int s = 0; s < kSlotsPerUnit; ++s) {
        EquipmentSlot& slot = unit->slots[s];
        // Keep the count from before the rolls, since slot.number is read again afterwards for the
        // surviving total.
        const int count = slot.number;
        if (count <= 0)
            continue;
        before += count;
        authorized += slot.max;
        const bool aircraftSlot = isAircraftType(slot.type);
        const SlotFire rule = aircraftSlot ? airSlotAttritionModifier(unit, kind, n, slot.type)
                                           : slotAttritionModifier(unit, kind, chemical, nuclear, !flanked, n, slot.type);
        if (rule.hit)
            slotAttritionRolls(unit, kind, forced, force, unit->column, unit->row, s, outsideBattle, count,
                               rule.attrition, &weighted, aircraftSlot);
        after += slot.number;
    }
    combatLog(kSmiteLog, "Weighted direct combat losses: %d%%",
              clampToInt(100 * static_cast<std::int64_t>(weighted) / std::max(before, 1)));
    // Must follow the loop, because it needs the totals of all slots before and after the losses.
    resolveUnitCombatOutcome(unit, kind, moraleFlagA, unit->column, unit->row, unitStatus(unit), !flanked, n, before,
                             authorized, weighted, after, moraleFlagB);
    combatLog(kSmiteLog, "End smite...");
    gameHost().logLine(kSmiteLog, "");
}

void applyEquipmentLoss(int count, int force, CUnitType* unit, int slot, bool noDamage, bool airfield, bool airLoss,
                        int attritionForLog, int* weightedLosses, bool noRepair, bool outsideBattle)
{
    if (!isUnitInTable(unit) || slot < 0 || slot >= kSlotsPerUnit || force < 0 || force > 1)
        return;
    EquipmentSlot& s = unit->slots[slot];
    // Never remove more than the slot holds; the capped k is used for every booking below.
    const int k = std::min(count, s.number);
    if (k <= 0)
        return;
    s.number -= k;
    const int type = s.type;
    const std::string name = equipmentTypeName(type);
    // Types outside the table still lose items, but have no pool to be booked in.
    const bool pool = type >= 0 && type < kEquipmentTypeCount;
    bool damaged = false;
    if (isShipOrAircraftType(type)) {
        if (airfield)
            combatLog(kSmiteLog, "%s targeted on airfield.", name.c_str());
        const int proficiency = isValidUnit(unit) ? unit->proficiency : 0;
        // One draw decides for all k items together. Higher proficiency widens the range above 50,
        // so more losses count as damaged: at 0 the draw runs to 100, at 50 to 150. With noDamage
        // set, no random number is drawn.
        damaged = !noDamage && rnd(1, std::max(proficiency, 0) + 100) > 50;
        if (damaged) {
            if (pool)
                replacementPools[force][type].available += k;
            combatLog(kSmiteLog, "%s(%d) damaged, sent to replacement pool.", name.c_str(), k);
        } else {
            if (pool)
                replacementPools[force][type].inventory += k;
            if (airLoss)
                forceVariables.recentAirLosses[force] += k;
            combatLog(kSmiteLog, "%s(%d) destroyed.", name.c_str(), k);
        }
    } else {
        // The draw is made for every unit in supply, even one whose items may not be repaired.
        damaged = (unit->characteristics & kCharInSupply) != 0 && rnd(1, 100) > 75 && !noRepair;
        if (damaged) {
            if (pool)
                replacementPools[force][type].available += k;
            combatLog(kSmiteLog, "%s(%d) damaged, sent to replacement pool. (specificAttrit=%d)", name.c_str(), k,
                      attritionForLog);
        } else {
            if (pool)
                replacementPools[force][type].inventory += k;
            combatLog(kSmiteLog, "%s destroyed. (specificAttrit=%d)", name.c_str(), attritionForLog);
        }
    }
    bookCombatCount(force, type, damaged ? kLossDamaged : kLossDestroyed, k);
    if (!outsideBattle)
        bookCombatCount(force, type, kLossLost, k);
    // Types that are not active defenders weigh double: losing 4 items adds 4 or 8. Callers that
    // need no total may pass null.
    if (weightedLosses != nullptr)
        *weightedLosses += isActiveDefenderType(type) ? k : 2 * k;
    if (!noDamage && isCarrierType(type))
        transportedTroopsHit(unit, 0, outsideBattle);
}

int hexItemCapacity()
{
    const float x = kmPerHex(1.0f);
    // Exact comparison works because these three scales have exact float values. Larger scales use
    // the formula: 5 km gives 100 items and 10 km gives 250.
    if (x == 0.25f)
        return 15;
    if (x == 0.5f)
        return 25;
    if (x == 1.0f)
        return 40;
    return static_cast<int>(50.0f + 2.0f * std::min(x * x, 32765.0f));
}

int hexCombatPercent(int column, int row, const CUnitType* unit, int floor, bool subtractCarried, bool applyRate)
{
    const CUnitType* extra = nullptr;
    if (unit != nullptr && isUnitInTable(unit) && isOnMap(unit->column, unit->row) && unitHasEquipment(unit)) {
        // A unit that is not a ground unit gets a flat 100, whatever floor was passed.
        if (!isGroundUnit(unit))
            return 100;
        // A unit standing elsewhere is counted as if it had joined this hex.
        if (unit->column != column || unit->row != row)
            extra = unit;
    }
    std::int64_t items = 0;
    int contributing = 0;
    const auto activeItems = [](const CUnitType* u, std::int64_t& carriers, std::int64_t& troops) {
        std::int64_t total = 0;
        for (const EquipmentSlot& s : u->slots) {
            if (s.number <= 0 || !isActiveDefenderType(s.type))
                continue;
            total += s.number;
            if (isCarrierType(s.type))
                carriers += s.number;
            if (isCarriedTroopsType(s.type))
                troops += s.number;
        }
        return total;
    };
    const HexStackRef stack = makeHexStackRef(column, row);
    CUnitType* current = isOnMap(column, row) ? hexOccupant(stack) : nullUnit;
    for (int walked = 0; walked < 9 && isUnitInTable(current); ++walked, current = getNextUnitInHex(current)) {
        // A unit without equipment ends the walk, so units behind it are not counted.
        if (!unitHasEquipment(current))
            break;
        // A given unit standing here counts as one of the stack.
        if (current == extra || !isGroundUnit(current))
            continue;
        std::int64_t carriers = 0;
        std::int64_t troops = 0;
        const std::int64_t added = activeItems(current, carriers, troops);
        if (added == 0)
            continue;
        items += added;
        ++contributing;
        // Carried troops partly overlap their carriers: with 10 carriers, 6 troops and a tolerance
        // of 50, 3 items come off. The joining unit below gets no such reduction.
        if (subtractCarried)
            items -= std::min(carriers, troops) * lossTolerancePercent(current) / 100;
    }
    if (extra != nullptr) {
        std::int64_t carriers = 0;
        std::int64_t troops = 0;
        const std::int64_t added = activeItems(extra, carriers, troops);
        items += added;
        if (added > 0)
            ++contributing;
    }
    std::int64_t t = 100 * items / std::max(hexItemCapacity(), 1);
    // The rate applies only to crowding above 100, so 60 items in a hex for 40 give 150, and a
    // rate of 50 turns that into 75.
    if (applyRate && t > 100)
        t = t * scenarioVariables.combatDensityRate / 100;
    const bool newDensity = gameOptions.option[kOptionNewDensityRules] != 0;
    // Under the old rules a single contributing unit cannot crowd a hex by itself, so its figure
    // stops at 100. The floor is applied last and wins over this cap.
    const std::int64_t cap = newDensity || contributing >= 2 ? 99999 : 100;
    return clampToInt(std::max<std::int64_t>(floor, std::min(t, cap)));
}

int densityLimitedStrength(int strength, int items, int factor)
{
    const float x = kmPerHex(1.0f);
    const auto q = static_cast<std::int64_t>(x * x);
    // Division comes before the capacity factor and rounds down: strength 100, factor 1 and 200
    // items give 500 / 200 = 2, times a capacity of 40 makes 80. The result never exceeds the
    // strength unless the lower bound q does.
    const std::int64_t t =
        (static_cast<std::int64_t>(std::max(factor, 1)) * strength * 5 / std::max(items, 1)) * hexItemCapacity();
    return clampToInt(std::max(q, std::min<std::int64_t>(t, strength)));
}

int waterBarrierPercent(int column, int row, int value)
{
    const HexRef hex = makeHexRef(column, row);
    const bool barrier = hex.isPlayableHex() && (hex.hexHasSuperRiver() || hex.hexHasSuezCanal());
    // A barrier cuts the value to a third: 600 gives 20 instead of 60. The result stays within 1
    // to 100, even for a value of zero.
    return std::clamp(barrier ? value / 30 : value / 10, 1, 100);
}

std::string_view fireKindLabel(int kind)
{
    switch (kind) {
    case kFireAntiArmour: return "anti-armor";
    case kFireAntiPersonnel: return "anti-personnel";
    case kFireAntiAirHigh: return "anti-air high";
    case kFireAntiAirLow: return "anti-air low";
    case kFireBombardment: return "bombardment";
    case kFireNuclear: return "nuke";
    default: return "other";
    }
}
