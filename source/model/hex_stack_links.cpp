// Relinking a hex's stack.
#include "model/hex_stack_links.h"

#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/unit_table.h"

namespace {

// Rewires the singly linked chain of units on a hex, in which the head and each unit's next field
// hold table indices and kNoUnit stands for no unit. Nothing here writes a unit's column or row,
// and bringUnitToTopOfStack finds the stack from the unit itself.
std::int16_t indexOrNone(const CUnitType* unit)
{
    return static_cast<std::int16_t>(isUnitInTable(unit) ? getUnitIndex(unit) : kNoUnit);
}

}  // namespace

void appendUnitToHexStack(int column, int row, CUnitType* unit)
{
    const HexStackRef stack = makeHexStackRef(column, row);
    if (stack.head == nullptr || !isOnMap(column, row))
        return;
    CUnitType* last = nullptr;
    int steps = 0;
    // A chain read from a file may circle: the walk is bounded like every other.
    for (CUnitType* u = unitAt(*stack.head); isUnitInTable(u) && unitHasEquipment(u) && steps < kLongestStackWalk;
         u = getNextUnitInHex(u), ++steps) {
        // Already in the chain: linking it again behind the last unit would close the chain into a
        // loop.
        if (u == unit)
            return;
        last = u;
    }
    if (last == nullptr)
        *stack.head = indexOrNone(unit);
    else
        setNextUnitInStack(last, unit);
}

void pushUnitOnHex(int column, int row, CUnitType* unit, bool dropChain)
{
    const HexStackRef stack = makeHexStackRef(column, row);
    if (stack.head == nullptr || !isOnMap(column, row) || !isUnitInTable(unit))
        return;
    // With dropChain the unit keeps its own next, so whatever was linked behind it comes along.
    if (!dropChain)
        unit->next = *stack.head;
    *stack.head = indexOrNone(unit);
}

void setHexHeadUnit(int column, int row, const CUnitType* unit)
{
    const HexStackRef stack = makeHexStackRef(column, row);
    if (stack.head != nullptr && isOnMap(column, row))
        *stack.head = indexOrNone(unit);
}

void bringUnitToTopOfStack(CUnitType* unit, bool redraw)
{
    if (!isUnitInTable(unit) || !isUnitOnMap(unit) || !unitHasEquipment(unit))
        return;
    const HexStackRef stack = unitStackRef(unit);
    const int index = getUnitIndex(unit);
    if (stack.head == nullptr)
        return;
    if (*stack.head != index) {
        CUnitType* before = unitAt(*stack.head);
        for (int steps = 0; isUnitInTable(before) && steps < kLongestStackWalk; ++steps) {
            if (before->next == index) {
                // The gap is closed before unit->next is overwritten. Bringing 9 to the top of 4,
                // 7, 9 gives 9, 4, 7. If the walk does not meet the unit, the chain stays as it
                // was.
                before->next = unit->next;
                unit->next = *stack.head;
                *stack.head = static_cast<std::int16_t>(index);
                break;
            }
            before = getNextUnitInHex(before);
        }
    }
    if (redraw)
        gameHost().redrawHex(unit->column, unit->row);
}
