// The per-slot rules of fire on a unit.
#include "combat/slot_attrition.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "combat/attrition.h"
#include "combat/combat_inventory.h"
#include "combat/combat_log.h"
#include "combat/equipment_fire.h"
#include "combat/equipment_terms.h"
#include "combat/fire_kind.h"
#include "combat/nuclear_effects.h"
#include "engine/assault_checks.h"
#include "equipment/equipment_record.h"
#include "model/equipment_queries.h"
#include "model/hex_geometry.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_quality.h"
#include "model/unit_record.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"

namespace {

// Works out slot by slot how fire on a unit lands. The two modifier functions turn a fire kind and
// a slot's type flags into a SlotFire: whether the slot is reached, and the hit chance per item.
// slotAttritionRolls turns such a chance into one random draw per item and passes the shots that
// tell to the loss booking. transportedTroopsHit stands apart and scans the whole unit for
// carriers and carried troops. The order of the random draws is part of the behaviour, because
// replays repeat it.
constexpr const char* kSlotLog = "Combat   :      ";

// The first flag word of a type; 0 for anything but a usable type.
std::uint32_t flagWord1(int type) { return isUsableEquipmentType(type) ? equipmentTable[type].flagWord1 : 0; }
std::uint32_t flagWord2(int type) { return isUsableEquipmentType(type) ? equipmentTable[type].flagWord2 : 0; }

// These masks are tested against the first flag word only.
constexpr std::uint32_t kActiveDefender = 0x4;
constexpr std::uint32_t kArmoured = 0x2;
constexpr std::uint32_t kCarries = 0x100;
constexpr std::uint32_t kNaval = 0x43c000;  // light, medium, heavy naval, carrier, riverine
constexpr std::uint32_t kLowAltitude = 0x40000;
constexpr std::uint32_t kHighAltitude = 0x80000;

// Attrition products are built in 64 bits and narrowed here, so an extreme value stops at the int
// limit instead of wrapping to a negative chance.
int clampToInt(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX)); }

}  // namespace

void slotAttritionRolls(CUnitType* unit, int fireKind, bool forced, int force, int column, int row, int slot,
                        bool outsideBattle, int items, int attrition, int* weightedLosses, bool airLoss)
{
    // The slot index is checked here because the loop below indexes unit->slots directly.
    if (!isUnitInTable(unit) || slot < 0 || slot >= kSlotsPerUnit)
        return;
    for (int i = 0; i < items; ++i) {
        // An attrition of 100 or more lands every shot and 0 or less lands none; at 25, eight
        // items land two shots on average.
        if (rnd(1, 100) > attrition)
            continue;
        // Aircraft caught on the ground take no equipment test: every landed shot tells.
        const bool effective =
            forced || resolveEquipmentHit(unit->slots[slot].type, 1 - force, fireKind, column, row,
                                          isValidUnit(unit) ? unit->proficiency : 0, unit, outsideBattle);
        // With `forced` the equipment test is short-circuited, so resolveEquipmentHit is not
        // called at all for that shot.
        if (effective)
            applyEquipmentLoss(1, force, unit, slot, false, forced, airLoss, attrition, weightedLosses, false,
                               outsideBattle);
    }
}

SlotFire slotAttritionModifier(const CUnitType* unit, int fireKind, bool chemical, bool nuclear, bool reduce,
                               int attrition, int type)
{
    SlotFire out{true, attrition};
    const std::uint32_t flags = flagWord1(type);
    // Passive equipment that is not flanked takes a tenth outside bombardment: 50 becomes 5, and
    // anything below 10 becomes 0.
    if (fireKind != kFireBombardment && (flags & kActiveDefender) == 0 && reduce)
        out.attrition = attrition / 10;
    switch (fireKind) {
    case kFireAntiArmour:
        // The carrier rule starts again from the full `attrition`, so it replaces the tenth set
        // above rather than adding to it. With attrition 40 and a loss tolerance of 50 per cent
        // the result is 20.
        if ((flags & kArmoured) == 0)
            out.hit = false;
        else if ((flags & kCarries) != 0 && reduce)
            out.attrition = clampToInt(static_cast<std::int64_t>(attrition) * lossTolerancePercent(unit) / 100);
        break;
    case kFireAntiPersonnel:
        if ((flags & kArmoured) != 0)
            out.hit = false;
        break;
    // Bombardment reaches every slot; only the strength varies. Nuclear wins when both flags are
    // set.
    case kFireBombardment: {
        std::int64_t a = attrition;
        if (nuclear) {
            a = nuclearAttrition(attrition, unit, type);
        } else if (chemical) {
            a = chemicalAttrition(attrition, unit, type);
        } else {
            // Multiplying before dividing keeps small values alive: attrition 7 with a divisor of
            // 50 gives 14 for a naval type, but 0 for one that is only armoured.
            if ((flags & kNaval) != 0)
                a *= 100;
            if ((flags & (kNaval | kArmoured)) != 0)
                a /= std::max(navalDamageDivisor(type), 1);
        }
        // The doubling for long range guns and missiles also applies on top of the nuclear and
        // chemical results.
        if (isUsableEquipmentType(type) && (equipmentTable[type].ARTY_RNG > 5 || equipmentTable[type].SAM_RNG > 5))
            a *= 2;
        out.attrition = clampToInt(a);
        break;
    }
    default: break;
    }
    return out;
}

SlotFire airSlotAttritionModifier(const CUnitType* unit, int fireKind, int attrition, int type)
{
    // Unlike ground slots, aircraft start as not hit, so a fire kind without a case below spares
    // them.
    SlotFire out{false, attrition};
    // Aircraft whose range falls short of the ordered target are left out: range 3 against a
    // target 5 hexes away returns no hit.
    if (hasPendingAttackOrder(unit) &&
        hexDistance(unit->column, unit->row, unit->targetColumn, unit->targetRow) >
            equipmentEffectiveRange(type, unitForce(unit), 0))
        return out;
    const std::uint32_t flags = flagWord1(type);
    switch (fireKind) {
    case kFireAirCombat: out.hit = true; break;
    case kFireAntiAirLow:
        out.hit = true;
        // A type with either altitude flag takes a third, 30 becoming 10; a type with neither
        // takes the full value.
        if ((flags & (kLowAltitude | kHighAltitude)) != 0)
            out.attrition = attrition / 3;
        break;
    case kFireAntiAirHigh:
        out.hit = true;
        // High fire is weak against whatever lacks the high altitude flag: 30 becomes 3.
        if ((flags & kHighAltitude) == 0)
            out.attrition = attrition / 10;
        break;
    default: break;
    }
    return out;
}

bool transportedTroopsHit(CUnitType* unit, int mode, bool quiet)
{
    if (!isUnitInTable(unit))
        return false;
    const int tolerance = getUnitLossTolerance(unit);
    // Protection needs a draw above the tolerance: at 1, three of the five draws go on, and at 4
    // or more none does.
    if (mode == 1 && rnd(0, 4) <= tolerance)
        return false;
    if (mode == 0 && !quiet) {
        const int status = unitStatus(unit);
        // A mobile or attacking unit is more exposed: at tolerance 1 it goes on with two draws in
        // five, another unit with two in nine.
        const int d = status == kStatusMobile || status == kStatusAttack ? 2 : 4;
        if (rnd(0, 2 * d) > tolerance)
            return false;
    }
    int carriers = 0;
    int troops = 0;
    int troopSlots[kSlotsPerUnit];
    int troopSlotCount = 0;
    for (int s = 0; s < kSlotsPerUnit; ++s) {
        const EquipmentSlot& slot = unit->slots[s];
        if (slot.number <= 0)
            continue;
        const std::uint32_t w1 = flagWord1(slot.type);
        const std::uint32_t w2 = flagWord2(slot.type);
        // Both bits must be set, armoured and carrying, for an item to count as a carrier.
        if ((w1 & 0x102) == 0x102)
            carriers += slot.number;
        if ((w1 & 0x204) == 0x204 && (w2 & 0x200100) == 0x200100) {
            troops += slot.number;
            troopSlots[troopSlotCount++] = s;
        }
    }
    if (troopSlotCount == 0)
        return false;
    // Troops first, then carriers: replays repeat this order.
    const int troopDraw = rnd(0, troops);
    // Ties fail, and without carriers the second draw is 0, so the function then returns false for
    // any troop draw.
    if (troopDraw >= rnd(0, carriers))
        return false;
    // The slot is drawn evenly among the troop slots, whatever their item counts. The scan kept
    // only slots with items, so the decrement below cannot go under zero.
    const int s = troopSlots[rnd(0, troopSlotCount - 1)];
    EquipmentSlot& slot = unit->slots[s];
    const std::string name = equipmentTypeName(slot.type);
    if (mode == 1) {
        combatLog(kSlotLog, "Transported troops protected: %s.", name.c_str());
        return true;
    }
    if (mode == 0) {
        combatLog(kSlotLog, "Transported troops destroyed: %s.", name.c_str());
        slot.number -= 1;
        const int force = unitForce(unit);
        if (slot.type >= 0 && slot.type < kEquipmentTypeCount && force < 2)
            replacementPools[force][slot.type].available += 1;
        // A quiet loss still takes the item and credits the pool, but stays out of the combat
        // counts.
        if (!quiet) {
            bookCombatCount(force, slot.type, kLossDestroyed, 1);
            bookCombatCount(force, slot.type, kLossLost, 1);
        }
    }
    return true;
}
