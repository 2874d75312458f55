// Small hex-stack queries of the movement code: other units in a hex, overrun-checked units,
// contact marks, ground strength of a hex and enemy zones of control.
#include "engine/move_stack_queries.h"

#include <cstdint>

#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stack_queries.h"
#include "model/hex_stacks.h"
#include "model/unit_classes.h"
#include "model/unit_record.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"

namespace {

// Walks hex stacks and their neighbours to answer questions or set characteristic flags. hexTop
// finds the head of a chain and walkStack visits a limited number of units from there, which most
// queries here build on. The neighbour functions pass callbacks to anyNeighbour, where true
// settles the answer and false moves on to the next hex.
constexpr int kStackWalk = 9;

CUnitType* hexTop(int column, int row)
{
    return isOnMap(column, row) ? unitAt(hexUnitHead[hexIndex(column, row)]) : nullUnit;
}

// The first `kStackWalk` units of the hex's chain, whatever they hold.
template <typename Visit>
void walkStack(int column, int row, Visit visit)
{
    int walked = 0;
    // The next link is read after the visit, so a visitor must not move the unit to another chain.
    // The limit also ends the walk if a chain loops.
    for (CUnitType* unit = hexTop(column, row); isUnitInTable(unit) && walked < kStackWalk;
         unit = getNextUnitInHex(unit), ++walked)
        visit(unit);
}

}  // namespace

bool hexHasOtherUnitOf(int column, int row, int forceFilter, const CUnitType* unit)
{
    CUnitType* first = hexTop(column, row);
    if (!unitHasEquipment(first))
        return false;
    const int force = unitForce(first);
    // The top unit's force stands for the whole stack.
    const bool matches = (forceFilter == 0 && force == 0) || (forceFilter == 1 && force == 1) || forceFilter == 3;
    if (!matches)
        return false;
    bool found = false;
    forEachStackedUnitFrom(first, [&](CUnitType* u) {
        if (u != unit)
            found = true;
    });
    return found;
}

CUnitType* firstStackUnitWithoutBit1000(int column, int row)
{
    CUnitType* found = nullUnit;
    walkStack(column, row, [&](CUnitType* unit) {
        // The walk cannot stop early, so the null test keeps the first match from being replaced
        // by a later one.
        if (found == nullUnit && (unit->characteristics & kCharOverrunChecked) == 0)
            found = unit;
    });
    return found;
}

void markAdjacentEnemyContact(int column, int row, int force)
{
    anyNeighbour(column, row, [&](int c, int r) {
        // The count only decides whether the stack is marked; the walk then flags the units
        // without testing their force again.
        if (makeHexRef(c, r).isExclusionZoneHex() || countHexStackOfSide(c, r, force) == 0)
            return false;
        walkStack(c, r, [](CUnitType* unit) { unit->characteristics |= kCharInContact; });
        return false;
    });
}

int hexGroundStrength(int column, int row, int kind, bool mark)
{
    int total = 0;
    walkStack(column, row, [&](CUnitType* unit) {
        // Other units neither add strength nor receive the mark.
        if (!isGroundUnit(unit))
            return;
        total += getUnitStrength(unit, kind, kModeDefending, 0, 100);
        if (mark)
            unit->characteristics |= kCharAttackedFromAll;
    });
    return total;
}

bool hexInEnemyZoc(int column, int row, int force, std::uint8_t markMask)
{
    return anyNeighbour(column, row, [&](int c, int r) {
        // A mask of 0 can match no hex, so the answer is then false. The cheap head and mark tests
        // come before the stack is walked.
        if (unitForce(hexTop(c, r)) != force || (terrainGrid[hexIndex(c, r)].sideMarks & markMask) == 0)
            return false;
        bool ground = false;
        walkStack(c, r, [&](CUnitType* unit) { ground = ground || isGroundUnit(unit); });
        return ground;
    });
}
