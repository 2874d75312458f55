// Assigned equipment levels of a unit: the whole-unit percentage and the three ways the force
// editor changes the counts. The draws of rnd keep their order: a scenario built by these
// commands is rebuilt the same from the same seed.
#include "model/equipment_levels.h"

#include <algorithm>
#include <climits>

#include "model/equipment_queries.h"
#include "model/random_numbers.h"
#include "model/unit_table.h"

namespace {

// Counts come from files: every product is taken in 64 bits and every result held to a count.
int heldCount(long long n, int most)
{
    return static_cast<int>(std::clamp<long long>(n, 0, std::max(most, 0)));
}

// q percent of `count`, and one more item by the chance of the part below one hundred. The chance
// test compares with (count mod 100) * q, which passes almost always; it is kept as it is so that
// the same seed gives the same counts.
long long levelOf(long long count, int q)
{
    long long n = count * q / 100;
    if (rnd(1, 100) < (count % 100) * q)
        ++n;
    return n;
}

int mostFor(const EquipmentSlot& slot) { return std::min(slot.max, kMostItemsInSlot); }

// One draw around a percentage: p - p/5 .. p + p/5.
int drawLevel(int percent)
{
    const int spread = percent / 5;
    return percent - spread + rnd(0, 2 * spread);
}

}  // namespace

int assignedEquipmentPercent(const CUnitType* unit)
{
    if (!isUnitInTable(unit))
        return 0;
    long long onHand = 0;
    long long authorized = 0;
    for (const EquipmentSlot& slot : unit->slots) {
        if (!isValidEquipment(slot.type))
            continue;
        onHand += slot.number;
        authorized += slot.max;
    }
    return authorized > 0 ? static_cast<int>(std::clamp<long long>(onHand * 100 / authorized, INT_MIN, INT_MAX)) : 0;
}

void setEquipmentLevel(CUnitType* unit, int percent)
{
    if (!isUnitInTable(unit))
        return;
    for (EquipmentSlot& slot : unit->slots) {
        if (!isValidEquipment(slot.type))
            continue;
        // The level is drawn before the authorized count is looked at: the draws stay in step.
        const int q = percent >= 100 ? 100 : drawLevel(percent);
        if (slot.max <= 0)
            continue;
        slot.number = heldCount(levelOf(slot.max, q), mostFor(slot));
        slot.damage = 0;
    }
}

void scaleEquipmentLevel(CUnitType* unit, int target)
{
    if (!isUnitInTable(unit))
        return;
    const int q = drawLevel(target);
    for (EquipmentSlot& slot : unit->slots) {
        if (!isValidEquipment(slot.type) || slot.max <= 0)
            continue;
        slot.number = heldCount(levelOf(slot.max, q), mostFor(slot));
        slot.damage = 0;
    }
}

void randomizeEquipmentLevel(CUnitType* unit, int percent)
{
    if (!isUnitInTable(unit))
        return;
    for (EquipmentSlot& slot : unit->slots) {
        if (!isValidEquipment(slot.type) || slot.number <= 0)
            continue;
        // Held so that 2 d stays a draw's bound whatever count a file gave.
        const int d = static_cast<int>(std::min<long long>(levelOf(slot.number, percent), INT_MAX / 2));
        const long long moved = static_cast<long long>(slot.number) + rnd(0, 2 * d) - d;
        // The authorized count caps it first; a slot that had items keeps at least one.
        slot.number = static_cast<int>(std::max<long long>(std::min<long long>(moved, mostFor(slot)), 1));
        slot.damage = 0;
    }
}
