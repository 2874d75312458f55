// Battle-table operations that the combat support rules call.
#include "combat/pending_combat-support.h"

#include "combat/retreat.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/random_numbers.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

// stand-in until combat-battles lands
bool evaporateStrandedNavalAir(int column, int row)
{
    CUnitType* head = hexOccupant(makeHexStackRef(column, row));
    // An empty hex, or a first occupant without equipment, ends the search before the stack is
    // walked.
    if (!isUnitOnMap(head) || !unitHasEquipment(head))
        return false;
    CUnitType* list[9] = {};
    int count = 0;
    forEachUnitInHex(column, row, [&](CUnitType* unit) {
        // The count test comes first and keeps the list within its nine entries.
        if (count < 9 && isAirUnit(unit) && getUnitMovementClass(unit, false) == 9)
            list[count++] = unit;
    });
    if (count == 0)
        return false;
    CUnitType* picked = list[rnd(0, count - 1)];
    // Evaporation comes before the lift, since it records the event only for a unit still on the
    // map and reads its hex.
    evaporateUnit(picked, true, false);
    liftUnitFromHex(picked, false, true);
    return true;
}

// stand-in until combat-battles lands
int attackerCooperationLevel(int, int)
{
    return 100;
}

// stand-in until combat-battles lands
int defenderCooperationLevel(int, int)
{
    return 100;
}
