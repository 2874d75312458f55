// Stand-ins for map services that the engineer and basing objectives call.
#include "opponent/pending_po-basing.h"

#include "engine/engine_state.h"
#include "model/hex_geometry.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

// The rings are searched outward from 1, so the first hit is the nearest and the centre hex is not
// tested. With 5 rings, a result of 5 means either a hit in the outermost ring or no hit.
int forEachHexAround(int column, int row, int force, int rings, bool landOnly)
{
    if (!isOnMap(column, row) || rings < 1)
        return rings;
    int found = rings;
    for (int ring = 1; ring <= rings; ++ring) {
        const bool hit = walkHexRing(column, row, ring, [&](int c, int r, int) {
            return isHexOfForce(c, r, force) && (!landOnly || makeHexRef(c, r).isDryLandHex());
        });
        if (hit) {
            found = ring;
            break;
        }
    }
    return found;
}

int contactRingDistance(int column, int row, int force, int rings)
{
    if (!isOnMap(column, row))
        return rings;
    CUnitType* top = unitAt(hexUnitHead[hexIndex(column, row)]);
    // The neighbour must belong to the force opposite the one searched for; without that contact
    // the result is the same as for an empty search.
    if (!isGroundUnit(top) || !isAnyNeighbourOfForce(column, row, 1 - force))
        return rings;
    return forEachHexAround(column, row, force, rings, true);
}

int countMovingNavalUnits(int column, int row)
{
    if (!isOnMap(column, row))
        return 0;
    CUnitType* unit = unitAt(hexUnitHead[hexIndex(column, row)]);
    // The side is checked on the top unit and taken to hold for the units stacked under it.
    if (unitForce(unit) != currentSide || !unitHasEquipment(unit) || !isUnitOnMap(unit))
        return 0;
    int count = 0;
    // Follows the next links for at most nine units. A ship with 20 full movement counts with 8
    // left, but not with 20 or 0.
    for (int i = 0; i < 9 && isUnitInTable(unit); ++i, unit = unitAt(unit->next))
        if (isSeagoingNavalUnit(unit) && unit->movementLeft != 0 && unit->movementLeft != unit->fullMovement)
            ++count;
    return count;
}
