// Stand-ins for operations of other branches that the fire rules call.
#include "combat/pending_combat-fire.h"

#include <algorithm>

#include "model/equipment_queries.h"
#include "model/hex_map.h"
#include "model/unit_table.h"

// stand-in until combat-battles lands
int battleColumn = kOffMap;
int battleRow = kOffMap;
int battleCount = 1;
int currentBattleIndex = 0;

// stand-in until combat-battles lands
int battleStartRound(int, int column, int row)
{
    const HexRef hex = makeHexRef(column, row);
    return hex.isOnMap() ? hex.roundsUsed() : 0;
}

// stand-in until combat-battles lands
CUnitType* attackLeadUnit(int column, int row)
{
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitType* unit = unitAt(i);
        if (unit->targetColumn == column && unit->targetRow == row && unitHasEquipment(unit))
            return unit;
    }
    return nullUnit;
}

// stand-in until combat-battles lands
CUnitType* hexLeadUnit(int column, int row)
{
    return isOnMap(column, row) ? hexOccupant(makeHexStackRef(column, row)) : nullUnit;
}






// stand-in until the turn reports land
void addCombatNews(int, int, int, int) {}
// stand-in until the equipment services land
int equipmentFireAccuracy(int type, int column, int row) { return opticsTargetingChance(type, column, row); }
