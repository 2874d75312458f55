// Hex stacks (the chain of units in one hex), unit lookups and presence on the map.
#pragma once

#include <cstdint>

#include "model/formation_record.h"
#include "model/hex_map.h"
#include "model/unit_record.h"
#include "model/unit_table.h"

// A walk along a chain read from a file may meet a cycle: no walk takes more steps than this.
constexpr int kLongestStackWalk = kUnitCount + 1;

CUnitType* getUnitByIndex(int index);
// The unit named by NEXT, the null unit at the end.
CUnitType* getNextUnitInHex(const CUnitType* unit);
// Stores the index of `next` (20000 for a record outside the table).
void setNextUnitInStack(CUnitType* unit, const CUnitType* next);
HexStackRef unitStackRef(const CUnitType* unit);

// The unit before this one in its hex's chain; the unit itself when it heads the chain.
// A chain that does not lead to the unit, or that runs in a circle, is reported to the log and
// the last unit reached is answered.
CUnitType* getPreviousUnitInHex(CUnitType* unit);
// The head of the unit's hex, reached backwards from the unit. A stack that mixes the two
// forces (or a chain that circles back to the unit) is repaired first: the units of the side
// not to move leave the hex.
CUnitType* findStackHead(CUnitType* unit);
// How many lines the stack walks and repairs have logged so far: a check that logged nothing
// found nothing worth a word.
std::uint64_t stackLinesLogged();
// The mixed-stack repair takes each unit it removes out of play as the rules do (evaporation
// without news). The rules sit above the stacks and set it from a static initializer of the file
// that evaporates units; unset, a removed unit only leaves the map. True, so that a namespace-scope
// constant can call it.
using StackRepairRemoval = void (*)(CUnitType* unit);
bool setStackRepairRemoval(StackRepairRemoval removal);
// Takes the unit off its hex: its column and row become its target; with `keepLinks` only the
// column becomes 999, else it also leaves the hex's chain (with `checkHead`, the new head of
// the hex is checked).
void liftUnitFromHex(CUnitType* unit, bool keepLinks, bool checkHead);
// Reports a hex chain that runs in a circle to the log.
void reportCircularStack(const CUnitType* unit);

// The hex walks are templates: movement pricing walks stacks on every step of a route search,
// and a call through a type-erased function there costs more than the walk itself.

// The unit and each following unit with equipment, at most 9 calls.
template <typename Action>
void forEachStackedUnitFrom(CUnitType* unit, Action&& action)
{
    if (!isUnitInTable(unit))
        return;
    action(unit);
    int calls = 1;
    for (CUnitType* u = getNextUnitInHex(unit); calls < 9 && isUnitInTable(u); u = getNextUnitInHex(u)) {
        if (unitHasEquipment(u)) {
            action(u);
            ++calls;
        }
    }
}

// Every unit of the hex's chain from its head, bounded like every other walk.
template <typename Action>
void forEachUnitInHex(int column, int row, Action&& action)
{
    if (!isOnMap(column, row))
        return;
    int steps = 0;
    for (CUnitType* u = unitAt(hexUnitHead[hexIndex(column, row)]); isUnitInTable(u); u = getNextUnitInHex(u)) {
        if (++steps > kLongestStackWalk) {
            reportCircularStack(u);
            return;
        }
        action(u);
    }
}

// Formation index within the force; 2000 for none or a record outside the table.
int getUnitFormationIndex(const CUnitType* unit);
// The unit's formation, or null when it has none.
FormationRecord* getUnitFormation(const CUnitType* unit);
// The unit's formation exists and is active (state 1): only then may it attack or fire.
bool unitFormationIsActive(const CUnitType* unit);

// On the map with equipment, formed (not routed, eliminated, divided, reorganizing) and not
// held out of play.
bool isActiveOnMap(const CUnitType* unit);
bool isUnitShownOnMap(const CUnitType* unit, bool checkRules);

// Name, slots and every field from the characteristics to the end of the record.
void copyUnitRecord(CUnitType* destination, const CUnitType* source);
