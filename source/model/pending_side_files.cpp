// stand-in until the map display's deployment commands land: taking a force off the map.
#include "model/pending_side_files.h"

#include "model/hex_map.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

// Takes a whole force off the map in one pass over its block of the unit table, which starts at
// force * kUnitsPerForce, and sends at most one change notification after the loop. A force other
// than 0 or 1, or keep set, changes nothing.
void undeployForce(int force, bool keep)
{
    if (force < 0 || force > 1 || keep) {
        return;
    }
    bool notify = false;
    for (int i = 0; i < kUnitsPerForce; ++i) {
        CUnitType* unit = &unitTable[force * kUnitsPerForce + i];
        if (unit->column != kOffMap && unit->column >= 0 && unit->column <= kLargestMapIndex && unit->row >= 0 &&
            unit->row <= kLargestMapIndex && hexUnitHead[hexIndex(unit->column, unit->row)] == i + force * kUnitsPerForce) {
            // Has to come before the column is overwritten below, because the unit's old position
            // gives the hex index.
            hexUnitHead[hexIndex(unit->column, unit->row)] = kNoUnit;
        }
        unit->column = kOffMap;
        unit->targetColumn = kOffMap;
        unit->next = kNoUnit;
        const int status = unitStatus(unit);
        if (status != kStatusNotDeployed) {
            notify = notify || status == kStatusAttack || status == kStatusLimitedAttack ||
                     status == kStatusNuclearAttack || status == kStatusBridgeAttack || isAirUnit(unit) ||
                     isHelicopterUnit(unit);
            replaceUnitStatus(unit, kStatusNotDeployed);
        }
    }
    if (notify) {
        notifyUnitChanged(kNoUnit);
    }
}
