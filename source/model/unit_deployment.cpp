// Taking a unit off the map and setting it down again.
#include "model/unit_deployment.h"

#include "engine/hex_ownership.h"
#include "engine/unit_selection.h"
#include "model/game_host.h"
#include "model/hex_map.h"
#include "model/hex_stack_queries.h"
#include "model/hex_stacks.h"
#include "model/program_state.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

namespace {

void setStatusNotifying(CUnitType* unit, int status)
{
    const int old = unitStatus(unit);
    replaceUnitStatus(unit, status);
    if (old == kStatusAttack || old == kStatusLimitedAttack || old == kStatusNuclearAttack ||
        old == kStatusBridgeAttack || isAirUnit(unit) || isHelicopterUnit(unit))
        notifyUnitChanged(getUnitIndex(unit));
}

}  // namespace

void pickUpUnit(CUnitType* unit, bool onMapOnly, bool markOnly, bool checkStack)
{
    int slot = 0;
    if (!isUnitInTable(unit) || !firstEquipmentSlot(unit, onMapOnly, slot))
        return;
    liftUnitFromHex(unit, markOnly, checkStack);
    if (isGameInPlay())
        return;
    setStatusNotifying(unit, kStatusArrivingOnTurn);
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
    setStatusNotifying(unit, kStatusMobile);
    if (programState != kStateForceEditor)
        gameHost().redrawHex(column, row);
    return true;
}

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
