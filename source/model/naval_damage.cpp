// Naval fire of a unit's slots and the damage naval hits do to the slots of the unit hit.
#include "model/naval_damage.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "equipment/equipment_record.h"
#include "model/equipment_queries.h"
#include "model/movement_allowance.h"
#include "model/movement_figures.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_quality.h"
#include "model/unit_table.h"

namespace {

// Turns a slot's weapons into hits and books hits against the slots of a target. navalFireHits
// yields the number, pickWeightedSlot can choose the slot struck, and applyNavalDamage or
// applyOneNavalHit books the points there. A seagoing unit's slot gathers points up to 100 before
// one ship is lost, while other slots lose items by weight. Each loss goes through the installed
// NavalLossServices, so combat can add its own bookkeeping without a change to these rules.
constexpr int kPointsPerShip = 100;  // a ship's DAMAGE counts hundredths of one ship
constexpr int kLongestFireText = 131;
// The multiplier of naval and coastal fire; naval guns use a hundredth of it.
constexpr double kGunFactor = 10.2922;

NavalLossServices builtInServices;
// Not owned: an installed object must stay alive until another one, or null, replaces it.
NavalLossServices* installedServices = nullptr;

bool slotInRange(const CUnitType* unit, int slot)
{
    return isUnitInTable(unit) && slot >= 0 && slot < kSlotsPerUnit;
}

std::string itemName(int type)
{
    if (type < 0 || type >= kEquipmentTableSize)
        return {};
    const char* name = equipmentTable[type].NAME;
    // The search is bounded by the field size, so a name that fills the field without a terminator
    // is still read correctly.
    return std::string(name, std::find(name, name + kEquipmentNameSize, '\0'));
}

template <typename... Args>
void writeText(char* text, std::size_t size, const char* format, Args... args)
{
    if (text == nullptr || size == 0)
        return;
    // The extra character is room for the terminator; a smaller buffer cuts the line sooner.
    std::snprintf(text, std::min(size, static_cast<std::size_t>(kLongestFireText + 1)), format, args...);
}

// Hits damage a ship class only so far: beyond this one hit does nothing more.
int navalHitCap(int type)
{
    switch (navalClassOf(type)) {
    case 2: return 10;  // medium
    case 3: return 5;   // heavy
    case 4: return 15;  // carrier
    default: return 20;
    }
}

}  // namespace

void NavalLossServices::loseItem(CUnitType* unit, int slot, bool, int)
{
    if (slotInRange(unit, slot) && unit->slots[slot].number > 0)
        --unit->slots[slot].number;
}

void NavalLossServices::recordDamagePoints(int, int, int) {}

NavalLossServices& navalLossServices()
{
    return installedServices ? *installedServices : builtInServices;
}

void setNavalLossServices(NavalLossServices* services)
{
    installedServices = services;
}

int navalFireHits(const CUnitType* unit, int slot, bool coastal, char* text, std::size_t size)
{
    // Cleared first, because several paths below return without writing a line and would otherwise
    // leave the caller's old text standing.
    if (text != nullptr && size > 0)
        text[0] = '\0';
    if (!slotInRange(unit, slot))
        return 0;
    const EquipmentSlot& s = unit->slots[slot];
    if (!isValidEquipment(s.type))
        return 0;
    const EquipmentRecord& item = equipmentTable[s.type];
    const int q = unitQualityScore(unit);
    const int f = navalAttritionScale();
    const int n = s.number;
    const std::string name = itemName(s.type);
    using F = EquipmentFlag;

    if (hasEquipmentFlag(item, F::HelicopterMovement) || hasEquipmentFlag(item, F::LowAltitudeAircraft) ||
        hasEquipmentFlag(item, F::HighAltitudeAircraft)) {
        const int e = roundPercentRandomly(q * f * n);
        writeText(text, size, "      %s Aircraft %d=%d*.%02d.", name.c_str(), e / 100, n, q);
        // The result goes through the random rounding a second time, so the hits returned can
        // differ from the e / 100 shown in the text.
        return roundPercentRandomly(e);
    }
    if (coastal) {
        const int v = 10 * equipmentBombardValue(s.type);
        // A gun without a shell weight would divide by zero: count it as a shell of one.
        const int shell = item.SHELL_W != 0 ? item.SHELL_W : 1;
        // The product is cut to a whole number before f multiplies it: q 50, n 4, v 30 and shell
        // 10 give 6175.32, so x is 6175 * f.
        const int x = static_cast<int>(q * n * kGunFactor * v / shell) * f;
        const int e = roundPercentRandomly(x);
        writeText(text, size, "      %s Coastal Guns %d=%d*.%02d*%f*%d/%d.", name.c_str(), e, n, q, kGunFactor, v,
                  static_cast<int>(item.SHELL_W));
        return roundPercentRandomly(e);
    }
    // Neither aircraft, coastal fire nor a ship class: the slot counts for one flat hit and the
    // text stays empty.
    if (navalClassOf(s.type) >= 5)
        return 1;
    // The added one keeps a shell weight of 0 from dividing by zero; heavier shells give fewer
    // hits.
    const int w = item.SHELL_W + 1;
    int v = 10 * equipmentBombardValue(s.type);
    if (hasEquipmentFlag(item, F::TorpedoBomber))
        v /= 4;
    // Damage already taken weakens the fire: 3 ships with 40 points of damage fire as 260
    // hundredths, not 300.
    const int points = n * kPointsPerShip - s.damage;
    const int x = w != 0 ? static_cast<int>(q * points * (kGunFactor / 100.0) * v / w) * f : 0;
    const int e = roundPercentRandomly(x);
    writeText(text, size, "      %s Naval Guns %d=%d*.%02d*%f*%d/%d.", name.c_str(), e, points, q, kGunFactor, v, w);
    return roundPercentRandomly(e);
}

int pickWeightedSlot(const CUnitType* unit)
{
    if (!isUnitInTable(unit))
        return 0;
    int weights[kSlotsPerUnit] = {};
    int total = 0;
    for (int i = 0; i < kSlotsPerUnit; ++i) {
        const EquipmentSlot& s = unit->slots[i];
        if (isValidEquipment(s.type) && s.number > 0)
            weights[i] = equipmentStackSize(s.type, s.number);
        total += weights[i];
    }
    // r is walked down through the weights: with 4, 0, 6 and r = 5, slot 0 leaves 1, slot 1 takes
    // nothing and slot 2 is chosen.
    int r = rnd(1, total);
    for (int i = 0; i < kSlotsPerUnit; ++i) {
        if (weights[i] >= r && unit->slots[i].number > 0)
            return i;
        r -= weights[i];
    }
    return 0;
}

int applyNavalDamage(CUnitType* unit, int slot, int points, int* embarkedSum, int flag)
{
    if (!slotInRange(unit, slot))
        return 0;
    EquipmentSlot& s = unit->slots[slot];
    if (isSeagoingNavalUnit(unit)) {
        // The surplus is dropped, so one call sinks at most one ship. At damage 95, 20 points
        // become 5: those 5 are recorded, the ship is lost and the next one in the slot starts at
        // 0.
        points = std::min(points, kPointsPerShip - s.damage);
        navalLossServices().recordDamagePoints(unitForce(unit), s.type, points);
        s.damage += points;
        if (s.damage > kPointsPerShip - 1) {
            s.damage = 0;
            navalLossServices().loseItem(unit, slot, false, flag);
            if (s.number <= 0)
                return 1;
        }
        const int allowance = computeUnitMovementAllowance(unit);
        // Taking the minimum means a hit can lower the movement figures but never raise them.
        unit->movementLeft = std::min(unit->movementLeft, allowance);
        unit->fullMovement = std::min(unit->fullMovement, allowance);
        return 0;
    }
    // For an embarked unit the points only go into the caller's sum and no item is lost here; with
    // a null sum the loop below applies them directly.
    if (embarkedSum != nullptr && isShipEmbarked(unit)) {
        *embarkedSum += points;
        return 0;
    }
    // Each lost item soaks up its own weight of points; an emptied slot takes no more.
    while (points >= 1 && s.number > 0) {
        // Read before the loss, since an installed service may alter the slot.
        const int type = s.type;
        navalLossServices().loseItem(unit, slot, true, flag);
        if (s.number <= 0)
            return 1;
        // At least one point goes per item, so the loop ends even for weightless items. With
        // weight 4, 10 points cost three items: 10, 6, 2, then -2.
        points -= std::max(equipmentTransportWeight(type, kTransportRailSea, 1), 1);
    }
    return s.number <= 0 ? 1 : 0;
}

int applyOneNavalHit(CUnitType* unit, int slot, int* embarkedSum, int flag)
{
    if (!slotInRange(unit, slot))
        return 0;
    // The cap looks at damage already gathered: a heavy ship at 4 still takes a hit, at 5 no more.
    // No cap exceeds 20, so single hits alone never sink a ship.
    if (unit->slots[slot].damage >= navalHitCap(unit->slots[slot].type))
        return 0;
    return applyNavalDamage(unit, slot, 1, embarkedSum, flag);
}

void sumNavalNumberAndDamage(const CUnitType* unit, int& damageSum, int& numberSum)
{
    // Zeroed before the check, so a unit outside the table yields two zeros.
    damageSum = 0;
    numberSum = 0;
    if (!isUnitInTable(unit))
        return;
    for (const EquipmentSlot& s : unit->slots) {
        if (s.number > 0 && isValidEquipment(s.type) && navalClassOf(s.type) < 5) {
            numberSum += s.number;
            damageSum += s.damage;
        }
    }
}
