// Taking a unit off the map and setting it down again.
#include "model/unit_deployment.h"

#include "model/hex_ownership.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/hex_stack_queries.h"
#include "model/hex_stacks.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/stack_repair.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

#include <algorithm>

void pickUpUnit(CUnitType* unit, bool onMapOnly, bool markOnly, bool checkStack)
{
    int slot = 0;
    if (!isUnitInTable(unit) || !firstEquipmentSlot(unit, onMapOnly, slot))
        return;
    liftUnitFromHex(unit, markOnly, checkStack);
    if (isGameInPlay())
        return;
    replaceUnitStatus(unit, kStatusArrivingOnTurn);
    if (programState == kStateDeploymentEditor && onMapOnly)
        selectUnit(unit);
}

bool deployUnitHere(int column, int row, CUnitType* unit)
{
    if (!hexAcceptsUnit(column, row, unit, false)) {
        gameHost().showNotice("Deployment", "The unit can|not deploy in|this location.", "Continue");
        return false;
    }
    const int head = hexUnitHead[hexIndex(column, row)];
    unit->next = head >= 0 && head < kUnitCount ? head : kNoUnit;
    hexUnitHead[hexIndex(column, row)] = static_cast<std::int16_t>(getUnitIndex(unit));
    unit->column = column;
    unit->row = row;
    findStackHead(unit);
    updateHexOwnership(column, row, unitForce(unit), true);
    replaceUnitStatus(unit, kStatusMobile);
    if (programState != kStateForceEditor)
        gameHost().redrawHex(column, row);
    return true;
}

void clearForceDeployment(int force, bool pickUp, ForceRecordsUsed used)
{
    if (force < 0 || force > 1)
        return;
    CUnitType* first = &unitTable[force * kUnitsPerForce];
    CUnitType* firstBlank = first + std::clamp(used.units, 0, kUnitsPerForce);
    for (CUnitType* unit = first; unit != first + kUnitsPerForce; ++unit) {
        if (unit >= firstBlank && !pickUp) {
            // A blank record changes its status only: it names no order and no flying unit, so
            // there is nothing to announce.
            if (unitStatus(unit) != kStatusNotDeployed)
                unit->status = kStatusNotDeployed;
            continue;
        }
        if (pickUp) {
            if (!isUnitOnMap(unit) || !unitHasEquipment(unit))
                continue;
            const int column = unit->column;
            const int row = unit->row;
            pickUpUnit(unit, true, false, true);
            gameHost().redrawHex(column, row);
            unit->targetColumn = kOffMap;
            continue;
        }
        // A record cleared before has nothing left to change: passed over without the status
        // checks, which cost a whole table's worth each time a side file is read.
        if (unit->column == kOffMap && unit->targetColumn == kOffMap && unit->next == kNoUnit &&
            unitStatus(unit) == kStatusNotDeployed)
            continue;
        unit->column = kOffMap;
        unit->targetColumn = kOffMap;
        unit->next = kNoUnit;
        // Announced where an attack order is dropped or a flying unit lands.
        replaceUnitStatus(unit, kStatusNotDeployed);
    }
    // An empty head names the null unit, of neither force: columns without a stack are passed
    // over whole, since a map of any size is held in a 700 x 700 grid.
    for (int column = 0; column <= kLargestMapIndex; ++column) {
        if (stackHeadColumnEmpty(column))
            continue;
        for (int row = 0; row <= kLargestMapIndex; ++row) {
            std::int16_t& head = hexUnitHead[hexIndex(column, row)];
            const CUnitType* named = unitAt(head);
            if (pickUp) {
                // Every unit of the force left its hex: a head still naming one is corrupt.
                if (unitForce(named) != force)
                    continue;
                gameHost().showNotice("WARNING", "Invalid unit|has been|removed.", unitName(named));
                head = kNoUnit;
                gameHost().redrawHex(column, row);
            } else if (unitForce(named) == force || (head != kNoUnit && !isUnitInTable(named))) {
                // The other force's stacks stay; a head naming no unit at all is cleared too.
                head = kNoUnit;
            }
        }
    }
    const int formations = std::clamp(used.formations, 0, kFormationsPerForce);
    for (int i = 0; i < formations; ++i)
        for (auto& track : formationTable[force][i].objectives)
            for (Objective& entry : track)
                entry.column = kOffMap;
}
