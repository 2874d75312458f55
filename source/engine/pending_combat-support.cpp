// Movement and force-value operations that the combat support rules call.
#include "engine/pending_combat-support.h"

#include "engine/engine_state.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"

// stand-in until move-exec lands
bool resolveHexEntry(CUnitType* unit, int column, int row, int, bool, bool, int, int, int)
{
    placeUnitInHex(unit, column, row);
    return false;
}

// stand-in until move-exec lands
void placeUnitInHex(CUnitType* unit, int column, int row)
{
    if (!isUnitInTable(unit) || !isOnMap(column, row))
        return;
    if (isUnitOnMap(unit))
        liftUnitFromHex(unit, false, true);
    unit->column = column;
    unit->row = row;
    unit->next = kNoUnit;
    std::int16_t& head = hexUnitHead[hexIndex(column, row)];
    if (!isUnitInTable(unitAt(head))) {
        head = static_cast<std::int16_t>(getUnitIndex(unit));
        return;
    }
    CUnitType* last = unitAt(head);
    for (int steps = 0; isUnitInTable(getNextUnitInHex(last)) && steps < kLongestStackWalk; ++steps)
        last = getNextUnitInHex(last);
    setNextUnitInStack(last, unit);
}

// stand-in until move-exec lands
bool findEscapeHex(CUnitType*, int& column, int& row)
{
    column = kOffMap;
    row = kOffMap;
    return false;
}

// stand-in until move-exec lands
void clearPlannedPath() {}

// stand-in until world-events lands
int forceHandicap(int force)
{
    if (!isGameInPlay() || force < 0 || force > 1)
        return 100;
    return forceVariables.globalHandicap[force];
}

// stand-in until world-events lands
bool communicationCheck(int force)
{
    const int draw = rnd(0, 100);
    return force >= 0 && force <= 1 && forceVariables.forceCommunication[force] >= draw;
}

// stand-in until world-events lands
bool electronicSupportContest(int force)
{
    if (force < 0 || force > 1)
        return false;
    const int theirs = rnd(0, forceVariables.forceElectronicSupport[1 - force]);
    const int ours = rnd(0, forceVariables.forceElectronicSupport[force]);
    return theirs < ours;
}
