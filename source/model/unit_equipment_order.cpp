// The order and fit of a unit's equipment slots.
#include "model/unit_equipment_order.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "equipment/equipment_record.h"
#include "model/equipment_queries.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

namespace {

// In 64 bits: counts and strengths from a file can be anything.
std::int64_t slotWeight(const EquipmentSlot& slot, bool tankKind, bool bombardment)
{
    if (slot.type == 0)
        return 0;
    // A type outside the table must not index it; it weighs 1, the same as a known item whose
    // product is 0.
    if (slot.type < 0 || slot.type >= kEquipmentTypeCount)
        return 1;
    const EquipmentRecord& r = equipmentTable[slot.type];
    std::int64_t w = std::int64_t{slot.number} *
                     (std::int64_t{r.AT} + std::int64_t{r.effectiveAntiPersonnel} + std::int64_t{r.effectiveDefense});
    if (!hasEquipmentFlag(r, EquipmentFlag::Transport))
        w *= 20;
    // Integer division drops the remainder. Ten non-transport items with strengths summing to 12
    // give 120, then 2400, then 480 here without ActiveDefender; Armored in a tank kind makes that
    // 1440, returned as 1441.
    if (!hasEquipmentFlag(r, EquipmentFlag::ActiveDefender))
        w /= 5;
    if (tankKind && hasEquipmentFlag(r, EquipmentFlag::Armored))
        w *= 3;
    if (bombardment && hasEquipmentFlag(r, EquipmentFlag::LongRange))
        w *= 10;
    return w + 1;
}

}  // namespace

bool isEquipmentCompatible(const CUnitType* unit, int type)
{
    const int a = equipmentUnitClass(type);
    const int b = getUnitMovementClass(unit, false);
    // Class 15 takes any item, riverine takes classes below 4 or its own, and classes below 7 mix
    // freely. Other classes need an exact match, so an air unit (8) refuses class 9.
    return b == 15 || (b == 10 && (a < 4 || a == b)) || (a < 7 && b < 7) || a == b;
}

bool compareEquipmentSlots(const CUnitType* unit, const EquipmentSlot& a, const EquipmentSlot& b)
{
    // Filled slots go before empty ones whatever their weight, even a negative one from a bad
    // count.
    if ((a.type == 0) != (b.type == 0))
        return b.type == 0;
    // Tank kinds weigh their armoured items more in the slot order.
    const bool tank = isArmoredIconUnit(unit);
    const bool bombardment = isBombardmentUnit(unit);
    const std::int64_t wa = slotWeight(a, tank, bombardment);
    const std::int64_t wb = slotWeight(b, tank, bombardment);
    if (wa != wb)
        return wa > wb;
    return a.type < b.type;
}

void sortUnitEquipment(CUnitType* unit)
{
    if (!isUnitInTable(unit))
        return;
    // Slots change places here, so an index from findEquipmentSlot may name another item
    // afterwards. Slots that compare equal keep their order.
    std::stable_sort(std::begin(unit->slots), std::end(unit->slots),
                     [unit](const EquipmentSlot& a, const EquipmentSlot& b) { return compareEquipmentSlots(unit, a, b); });
}

int findEquipmentSlot(const CUnitType* unit, int type)
{
    if (!isUnitInTable(unit))
        return -1;
    // The first match wins when a type fills several slots; type 0 finds the first empty slot.
    const auto* found = std::find_if(std::begin(unit->slots), std::end(unit->slots),
                                     [type](const EquipmentSlot& s) { return s.type == type; });
    return found == std::end(unit->slots) ? -1 : static_cast<int>(found - std::begin(unit->slots));
}
