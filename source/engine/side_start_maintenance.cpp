// Side-start maintenance: disease, the thaw of shallow water, rail and naval repairs, and the
// reset of the forces' transport capacities.
#include "engine/side_start_maintenance.h"

#include "combat/retreat.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"

namespace {

// The hex's stack as the evacuation walks it: the first unit and at most 8 more while the next
// is valid and has equipment. The list is taken before any unit moves, so a unit that retreats
// or is lost (and leaves the chain) cannot end or divert the walk.
int collectThawedStack(int column, int row, CUnitType* (&units)[9])
{
    int count = 0;
    CUnitType* unit = unitAt(hexUnitHead[hexIndex(column, row)]);
    if (!isUnitInTable(unit))
        return 0;
    units[count++] = unit;
    for (CUnitType* next = getNextUnitInHex(unit); count < 9 && isValidUnit(next) && unitHasEquipment(next);
         next = getNextUnitInHex(next))
        units[count++] = next;
    return count;
}

bool notifiesOnStatusChange(const CUnitType* unit)
{
    const int status = unitStatus(unit);
    return status == kStatusAttack || status == kStatusLimitedAttack || status == kStatusNuclearAttack ||
           status == kStatusBridgeAttack || isAirUnit(unit) || isHelicopterUnit(unit);
}

void setStatusNotifying(CUnitType* unit, int status)
{
    const bool notify = notifiesOnStatusChange(unit);
    replaceUnitStatus(unit, status);
    if (notify)
        notifyUnitChanged(getUnitIndex(unit));
}

}  // namespace

void applyPestilence(int /*force*/) {}
void repairRailNetwork(int /*force*/) {}
void repairNavalUnits(int /*force*/) {}
void resetTransportCapacity(int /*force*/) {}

bool canStayInThawedHex(const CUnitType* unit, int column, int row)
{
    if (isAmphibiousUnit(unit) || isRiverineUnit(unit))
        return true;
    if (getUnitStrength(unit, kStrengthEngineering, kModePlain, 0, 0) > 0 && makeHexRef(column, row).bridgeState(1))
        return true;
    return getUnitStrength(unit, kStrengthMajorFording, kModePlain, 0, 0) > 0;
}

void evacuateThawedHex(int column, int row)
{
    CUnitType* units[9];
    const int count = collectThawedStack(column, row, units);
    for (int i = 0; i < count; ++i) {
        CUnitType* unit = units[i];
        if (canStayInThawedHex(unit, column, row))
            continue;
        if (unitStatus(unit) != kStatusRetreated)
            setStatusNotifying(unit, kStatusRetreated);
        attemptRetreat(unit, kOffMap, kOffMap);
    }
    for (int i = 0; i < count; ++i) {
        CUnitType* unit = units[i];
        if (unit->column != column || unit->row != row || canStayInThawedHex(unit, column, row))
            continue;
        setStatusNotifying(unit, kStatusEliminated);
        const int force = unitForce(unit);
        for (EquipmentSlot& slot : unit->slots) {
            if (slot.type >= 0 && slot.type < kEquipmentTypeCount && force < 2)
                replacementPools[force][slot.type].inventory += slot.number;
            slot.number = 0;
            slot.damage = 0;
        }
        liftUnitFromHex(unit, false, true);
    }
}

void thawShallowWater()
{
    for (int column = mapMaxColumn; column >= 0; --column) {
        for (int row = mapMaxRow; row >= 0; --row) {
            const HexRef hex = makeHexRef(column, row);
            if (!hex.hexHasShallowWater() || hex.isFrozen() || hex.bridgeState(0))
                continue;
            evacuateThawedHex(column, row);
            // Byte 37 (the hex's entrenchment) does not survive the thaw.
            hex.tile->byteAt(37) = 0;
        }
    }
}

void restoreRailAtHex(int column, int row)
{
    if (!isOnMap(column, row))
        return;
    TerrainTile& tile = terrainGrid[hexIndex(column, row)];
    tile.byteAt(kFeatureRail) = tile.byteAt(kFeatureBrokenRail);
    tile.byteAt(kFeatureBrokenRail) = 0;
}
