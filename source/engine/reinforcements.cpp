// Reinforcements: units that arrive on their turn or after their event, placed around their
// arrival hex by rules that depend on the kind of unit.
#include "engine/reinforcements.h"

#include <algorithm>
#include <cstdlib>

#include "model/hex_ownership.h"
#include "engine/replacements.h"
#include "engine/scenario_events.h"
#include "engine/spotting.h"
#include "model/hex_map.h"
#include "model/hex_marks.h"
#include "model/hex_stack_queries.h"
#include "model/movement_allowance.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_record.h"
#include "model/unit_table.h"

namespace {

// Movement class of naval air units, which look for a carrier's sea first.
constexpr int kNavalAirMovementClass = 9;

// Tests one candidate hex for placeUnitNear. Ring 0 is the arrival hex itself and is excused from
// two of the tests, so the same hex can be refused as a neighbour of one arrival hex and accepted
// as another's centre.
bool acceptsAt(int force, int column, int row, CUnitType* unit, int ring, bool edgeOnly, bool deepWaterOnly,
               bool reconstitutedRules)
{
    const HexRef hex = makeHexRef(column, row);
    if (deepWaterOnly && !hex.hexHasDeepWater())
        return false;
    if (edgeOnly && !hex.isMapEdgeHex())
        return false;
    // Exclusion zones bar only the hexes around the arrival hex; a unit may still enter on the
    // arrival hex when that lies in a zone.
    if (ring > 0 && (hex.tile->turnState & (kHexExclusionZone1 | kHexExclusionZone2)) != 0)
        return false;
    // The masked bit is compared directly with the force number, 0 or 1, so the owner flag has to
    // stay the lowest bit.
    const int owner = hex.tile->ownerAndWeather & kHexOwnerForce2;
    // Guerrillas, and units confined to the map edge, may come in on a hex the other force owns.
    if (owner != force && !isGuerrillaUnit(unit) && !edgeOnly)
        return false;
    // Unlike the flag test below, this one has no ring exception: a region mark refuses a rebuilt
    // unit even on its arrival hex.
    if (reconstitutedRules && hexHasRegionMark(*hex.tile))
        return false;
    if (reconstitutedRules && ring > 0 && !testHexFlag(column, row, force))
        return false;
    return hexAcceptsUnit(column, row, unit, false);
}

// Puts the unit on the map and ends its waiting. The caller must already have checked the hex,
// since nothing is tested here.
void placeAt(int force, int column, int row, CUnitType* unit)
{
    forceVariables.newReinforcements[force] = 1;
    std::int16_t& head = hexUnitHead[hexIndex(column, row)];
    // The units of a hex form a chain of table indices. The old head has to be saved in the unit
    // before the head is overwritten, or the rest of the stack would be lost.
    unit->next = head;
    head = static_cast<std::int16_t>(getUnitIndex(unit));
    unit->column = column;
    unit->row = row;
    updateHexOwnership(column, row, force, true);
    spotFromHex(column, row, force, unit, kSpotGround);
    replaceUnitStatus(unit, kStatusMobile);
    notifyUnitChanged(getUnitIndex(unit));
    unit->characteristics |= kCharCommitted | kCharInSupply | 0x100000;
    // The waiting data is wiped: after this, entry no longer holds a turn or event and the target
    // column no longer names an arrival hex.
    unit->entry = kOffMap;
    unit->targetColumn = kOffMap;
    const int allowance = computeUnitMovementAllowance(unit);
    unit->movementLeft = allowance;
    unit->fullMovement = allowance;
}

bool isDue(const CUnitType* unit, int status)
{
    return unitHasEquipment(unit) && unitStatus(unit) == status;
}

}  // namespace

bool placeUnitNear(int force, int column, int row, CUnitType* unit, int maxRadius, bool edgeOnly, bool deepWaterOnly,
                   bool reconstitutedRules)
{
    if (force < 0 || force > 1 || maxRadius < 0 || !isUnitInTable(unit) || !isOnMap(column, row))
        return false;
    // The squares grow one ring at a time and each is scanned whole, so the first hex taken is the
    // first, columns then rows ascending, of the smallest square holding an acceptable hex (a hex
    // refused in an inner square is refused again in every outer one). One scan over the largest
    // square finds the same hex.
    const int radius = std::min(maxRadius, kMapSize);
    // One more than the radius stands for "nothing found yet", which the test after the loops
    // relies on.
    int bestRing = radius + 1;
    int bestColumn = kOffMap;
    int bestRow = kOffMap;
    for (int c = std::max(0, column - radius); c <= std::min(mapMaxColumn, column + radius); ++c) {
        for (int r = std::max(0, row - radius); r <= std::min(mapMaxRow, row + radius); ++r) {
            const int ring = std::max(std::abs(c - column), std::abs(r - row));
            // The ring comparison comes first and is strict, so among equal rings the earliest hex
            // wins. If column 3 offers a hex at ring 2 and column 5 one at ring 1, the second
            // replaces the first, and a later hex at ring 1 changes nothing.
            if (ring >= bestRing || !acceptsAt(force, c, r, unit, ring, edgeOnly, deepWaterOnly, reconstitutedRules))
                continue;
            bestRing = ring;
            bestColumn = c;
            bestRow = r;
        }
    }
    if (bestRing > radius)
        return false;
    placeAt(force, bestColumn, bestRow, unit);
    return true;
}

bool placeReinforcement(int /*turn*/, CUnitType* unit, int force)
{
    // A unit waiting to arrive has the off-map value in its column; any other value means it is
    // not waiting, and it is refused.
    if (!isUnitInTable(unit) || isUnitOnMap(unit) || unit->column != kOffMap)
        return false;
    const int column = unit->targetColumn;
    const int row = unit->targetRow;
    if (!isOnMap(column, row))
        return false;
    const bool edge = makeHexRef(column, row).isMapEdgeHex();
    // The longer side of the map as radius covers the whole map from any arrival hex.
    const int wholeMap = std::max(mapMaxColumn, mapMaxRow);
    // Ships need deep water, and when their arrival hex is on the map edge they must also stay on
    // the edge.
    if (isSeagoingNavalUnit(unit))
        return placeUnitNear(force, column, row, unit, wholeMap, edge, true, false);
    if (isAirUnit(unit) || isHelicopterUnit(unit)) {
        // Over-water placement is tried on the whole map first; only when it fails does the unit
        // fall through to the ordinary air search.
        if (getUnitMovementClass(unit, false) == kNavalAirMovementClass &&
            placeUnitNear(force, column, row, unit, wholeMap, false, true, false))
            return true;
        return placeUnitNear(force, column, row, unit, wholeMap, false, false, false);
    }
    if (isGuerrillaUnit(unit))
        return placeUnitNear(force, column, row, unit, 3, false, false, false);
    // Tested before the rebuilt mark, so a rebuilt unit arriving on an edge hex follows the edge
    // rule and not the wider search below.
    if (edge)
        return placeUnitNear(force, column, row, unit, 3, true, false, false);
    if ((unit->characteristics & kCharRebuilt) != 0)
        return placeUnitNear(force, column, row, unit, 9, false, false, true);
    // All other units enter on the exact hex or wait.
    return placeUnitNear(force, column, row, unit, 0, false, false, false);
}

// Works in two passes over the force's units: the first turns fired events into arrival turns, the
// second places what is due, so a unit released by an event can arrive in the same call.
void checkReinforcements(int force)
{
    if (force < 0 || force > 1)
        return;
    const int first = force * kUnitsPerForce;
    const int turn = scenarioCalendar.currentTurn;
    for (int i = first; i < first + kUnitsPerForce; ++i) {
        CUnitType* unit = unitAt(i);
        if (!isDue(unit, kStatusArrivingByEvent))
            continue;
        // While a unit waits for an event, entry holds an event index; below it becomes a turn
        // number. The status must change together with it, or the number would be read the wrong
        // way.
        const int event = unit->entry;
        if (event < 0 || event >= kEventCount || !eventIsDefined(eventTable[event]) ||
            eventTable[event].state != kEventExecuted)
            continue;
        replaceUnitStatus(unit, kStatusArrivingOnTurn);
        unit->entry = turn;
        if (isAirUnit(unit) || isHelicopterUnit(unit))
            notifyUnitChanged(i);
    }
    // Cleared between the passes and set again by each placement, so afterwards it tells whether
    // anything arrived in this call.
    forceVariables.newReinforcements[force] = 0;
    for (int i = first; i < first + kUnitsPerForce; ++i) {
        CUnitType* unit = unitAt(i);
        // An earlier entry turn counts as due too, which is how a unit that found no hex gets
        // another try.
        if (isDue(unit, kStatusArrivingOnTurn) && unit->entry <= turn)
            placeReinforcement(unit->entry, unit, force);
    }
}

void runReplacements(int force)
{
    checkReplacements(force);
}

void runReinforcements(int force)
{
    checkReinforcements(force);
}
