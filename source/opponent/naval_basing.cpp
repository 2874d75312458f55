// Naval support objectives and the basing of air units and helicopters of the computer player.
#include "opponent/naval_basing.h"

#include <algorithm>
#include <string>

#include "combat/retreat.h"
#include "engine/move_path.h"
#include "engine/move_placement.h"
#include "engine/movement_costs.h"
#include "engine/movement_spending.h"
#include "engine/path_step_list.h"
#include "engine/spotting.h"
#include "engine/turn_state.h"
#include "model/attack_orders.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/helicopter_lift.h"
#include "model/hex_geometry.h"
#include "engine/hex_rings.h"
#include "model/hex_stack_queries.h"
#include "model/map_scale.h"
#include "model/movement_figures.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"
#include "opponent/area_security.h"
#include "opponent/opponent_state.h"
#include "opponent/po_log.h"
#include "opponent/search_visitors.h"

namespace {

// Marks a search that found nothing. The coordinates lie off the map, so a caller has to test the
// result with isOnMap before using it as a hex.
Objective none() { return {kOffMap, kOffMap, 0}; }
Objective hexOf(const CUnitType* unit) { return {unit->column, unit->row, 0}; }
bool sameHex(const Objective& a, const Objective& b) { return a.column == b.column && a.row == b.row; }
std::string nameOf(const CUnitType* unit) { return std::string(unitName(unit)); }

// Gates only the forward-looking choices. When this is false, airUnitObjective and
// helicopterObjective still react to an insecure base, but do not look for a better one merely
// because no targets are in reach.
bool mayPlan() { return computerTakeover != 0 || poIntelligenceLevel() >= 1; }

// Targets closer than this many hexes do not count for a base: the time scale of one turn.
int minimumBaseDistance() { return computeTimeScaleFactor(true); }

// 1 - force names the other side only for forces 0 and 1, so callers must reject larger force
// values before they get here.
bool enemyAdjacentTo(int column, int row, int force) { return findAdjacentForceHex(column, row, 1 - force); }

// Enemy units with equipment on playable hexes within `reach` of the hex and at least the minimum
// distance away; with `spottedOnly` only hexes carrying a spot mark of the force.
int countEnemyTargets(int column, int row, int force, int reach, bool spottedOnly)
{
    const int minimum = minimumBaseDistance();
    // Only the box of the reach can hold such hexes; the whole map is never walked.
    const int firstColumn = std::max(0, column - reach);
    // Both ends are inclusive. For column 3 and reach 10 the columns run from 0, clamped from -7,
    // to 13 or the map edge, whichever is smaller.
    const int lastColumn = std::min(mapMaxColumn, column + reach);
    const int firstRow = std::max(0, row - reach);
    const int lastRow = std::min(mapMaxRow, row + reach);
    int count = 0;
    for (int c = firstColumn; c <= lastColumn; ++c)
        for (int r = firstRow; r <= lastRow; ++r) {
            const HexRef hex = makeHexRef(c, r);
            if (!hex.isPlayableHex())
                continue;
            // The box has corners farther away than the reach, so the true hex distance decides.
            // With minimum 3 and reach 10, distances 3 to 10 count; a minimum above the reach
            // gives a count of 0.
            const int distance = hexDistance(column, row, c, r);
            if (distance > reach || distance < minimum)
                continue;
            // Only the head unit of the stack is looked at, so a hex adds at most one to the count
            // however many units stand in it.
            const CUnitType* top = unitAt(hexUnitHead[hexIndex(c, r)]);
            if (unitForce(top) != 1 - force || !unitHasEquipment(top))
                continue;
            if (spottedOnly && (hex.tile->sideMarks & kSpotFull[force]) == 0)
                continue;
            ++count;
        }
    return count;
}

// The nearest hex of the square around the unit (upper ends excluded) that passes the test.
template <typename Test>
Objective nearestOwnHexWhere(Test test)
{
    // Works on the selected unit, so the caller must select it first. An invalid or off-map unit
    // gives the off-map result.
    CUnitType* unit = selectedUnit;
    Objective best = none();
    if (!isValidUnit(unit) || !isUnitOnMap(unit))
        return best;
    const int radius = poSearchRadius;
    const int force = unitForce(unit);
    int bestDistance = 260;
    for (int c = unit->column - radius; c < unit->column + radius; ++c)
        for (int r = unit->row - radius; r < unit->row + radius; ++r) {
            // The loop bounds are not clamped to the map, so the playable test must stay ahead of
            // the owner lookup and the caller's test.
            const HexRef hex = makeHexRef(c, r);
            if (!hex.isPlayableHex() || hexOwner(c, r) != force || !test(hex))
                continue;
            if (!checkUnitEntry(unit, c, r, true))
                continue;
            const int distance = hexDistance(unit->column, unit->row, c, r);
            // A tie is settled by a draw as it turns up, which favours hexes met later: of three
            // equally near hexes the third wins about half the time and the first two a quarter
            // each. The draw is made only on a tie, so reordering the loops changes both the
            // result and the random sequence.
            if (distance < bestDistance || (distance == bestDistance && rnd(1, 100) <= 50)) {
                bestDistance = distance;
                best = {c, r, 0};
            }
        }
    return best;
}

// The sea regions from the unit's hex, labelled once for all the slots of one search.
struct SeaLabelling {
    const CUnitType* unit;
    bool done = false;
    // Must run before a ring search that scores sea hexes. It is called only once a contested slot
    // is found, so a search without one never pays for the labelling.
    void ensure()
    {
        if (!done)
            labelSeaRegionsFrom(unit->column, unit->row);
        done = true;
    }
};

// Works on its own copy, so the callers log and return the adjusted hex while the search record
// keeps the raw one.
Objective settled(Objective target)
{
    settleObjectiveOnPath(target);
    return target;
}

}  // namespace

// Applies no cap of its own; callers that need one take the smaller of this and poSearchRadius.
int limitedMaxFireRange(const CUnitType* unit) { return unitFireRange(unit); }

// Whole rings the unit can still pay for at road cost: 25 movement left at cost 4 gives 6.
// Overspent movement gives 0 rather than a negative ring count.
int movementRings(const CUnitType* unit)
{
    // A stored roadCost below 1 would divide by zero; it counts as road cost 1.
    return std::max(0, unit->movementLeft / scenarioRoadCost());
}

// Needs both selectedUnit and selectedFormation to be set. Targets close at hand come first, then
// the formation's contested objectives in slot order; the unit's own hex is the answer when
// nothing qualifies, which means staying put.
Objective navalSupportObjective()
{
    CUnitType* unit = selectedUnit;
    const std::string name = nameOf(unit);
    unitPoLogf(9, "Try to find %s naval support objective.", name.c_str());
    const int enemy = 1 - currentSide;
    const bool carrier = isCarrierUnit(unit);
    int k = 0;
    int r1 = 0;
    int r2 = 0;
    if (carrier) {
        // The kilometre figure is fractional at the finest map scales: divide by it as it is and
        // truncate the quotient, never the divisor.
        const float km = kmPerHex(1.0f);
        // At 1.5 km per hex the reach is 133 hexes and k is 66. A scale of zero or less gives 0
        // for both instead of dividing by it.
        const int reach = km > 0.0f ? static_cast<int>(200.0f / km) : 0;
        k = km > 0.0f ? static_cast<int>(100.0f / km) : 0;
        // No ring search needs to reach past the far side of the map.
        r1 = r2 = std::min(reach, kMapSize * 2);
        // A result within r1 keeps the carrier where it is, and the formation's objectives are not
        // looked at.
        if (forEachHexAround(unit->column, unit->row, enemy, r1 + 1, false) <= r1)
            return hexOf(unit);
    } else {
        const int range = limitedMaxFireRange(unit);
        // Only r1 is held to the search radius. Range 12 with radius 8 gives r1 = 8 and r2 = 12;
        // range 1 gives r1 = 1 but r2 = 2.
        r1 = std::min(range, poSearchRadius);
        r2 = std::max(range, 2);
        // Ground units at sea take precedence over the formation's objectives, provided this ship
        // may enter their hex.
        const Objective seaborne = nearestSeaborneGroundUnit();
        if (isOnMap(seaborne.column, seaborne.row) && checkUnitEntry(unit, seaborne.column, seaborne.row, true))
            return seaborne;
    }

    const FormationRecord* formation = selectedFormation;
    const int formationNumber = formationIndex(formation);
    if (formationAt(currentSide, formationNumber) == nullptr)
        return hexOf(unit);
    // The clamp keeps a stored track outside the table from indexing past the objectives array.
    const int track = std::clamp(forceVariables.currentTrack[currentSide], 0, kObjectiveTracks - 1);
    const Objective* slots = formation->objectives[track];
    // Unused slots hold off-map coordinates and drop out before the security test; a slot whose
    // surroundings are already secure needs no support.
    const auto contested = [&](const Objective& slot) {
        return isOnMap(slot.column, slot.row) &&
               !isAreaSecure(slot.column, slot.row, slot.column, slot.row, 4, poSearchRadius);
    };
    SeaLabelling labelling{unit};

    // Ships other than carriers try the coastal search over all slots before the general one
    // below, so a coastal hex for a late slot beats a general hex for an early one.
    if (!carrier) {
        for (int s = 0; s < kObjectivesPerTrack; ++s) {
            const Objective& slot = slots[s];
            if (!contested(slot))
                continue;
            unitPoLogf(9, "Try to find %s naval support objective2:%d,%d(start).", name.c_str(), slot.column,
                       slot.row);
            labelling.ensure();
            // A fresh record for each slot keeps the score of a failed search from leaking into
            // the next.
            NavalBestRecord best;
            best.ring = r1;
            searchHexRings(slot.column, slot.row, r1, coastalSupportScore(r1, r2, best));
            // The first slot with a positive score wins; scores of different slots are never
            // compared.
            if (best.score > 0) {
                const Objective objective = settled({best.column, best.row, 0});
                unitPoLogf(9, "PO unit %s priority naval support objective:%d,%d.", name.c_str(), objective.column,
                           objective.row);
                return objective;
            }
        }
    }

    const Objective& last = slots[kObjectivesPerTrack - 1];
    unitPoLogf(9, "Try to find %s naval support objective2:%d,%d(middle).", name.c_str(), last.column, last.row);
    for (int i = 0; i < kObjectivesPerTrack; ++i) {
        const Objective& slot = slots[i];
        if (!contested(slot))
            continue;
        unitPoLogf(9, "Try to find %s naval support objective #%d:%d,%d(start).", name.c_str(), i, slot.column,
                   slot.row);
        labelling.ensure();
        NavalBestRecord best;
        best.ring = r1;
        searchHexRings(slot.column, slot.row, r1, navalSupportScore(k, r1, r2, best));
        if (best.score <= 0)
            continue;
        unitPoLogf(9, "Try to find %s naval support objective #%d:%d,%d.(middle)", name.c_str(), i, best.column,
                   best.row);
        if (carrier) {
            const Objective objective = settled({best.column, best.row, 0});
            unitPoLogf(9, "PO unit %s naval support objective (carrier):%d,%d.", name.c_str(), objective.column,
                       objective.row);
            return objective;
        }
        // The second search is centred on the hex just found, not on the objective. If it scores
        // nothing, the first hex is dropped and the next slot is tried.
        NavalBestRecord deep;
        deep.ring = r1;
        searchHexRings(best.column, best.row, r1, navalSupportScoreDeep(r1, r2, deep));
        if (deep.score > 0) {
            const Objective objective = settled({deep.column, deep.row, 0});
            unitPoLogf(9, "PO unit %s naval support objective:%d,%d.", name.c_str(), objective.column,
                       objective.row);
            return objective;
        }
    }
    return hexOf(unit);
}

Objective nearestSeaborneGroundUnit()
{
    const CUnitType* unit = selectedUnit;
    Objective best = none();
    int bestDistance = 9999;
    forEachHex([&](HexRef hex) {
        // A usable road rules the hex out, so a unit on a road across water is not taken as
        // seaborne.
        if (!hex.isPlayableHex() || !hex.hexHasWater() || hex.hexHasAnyUsableRoad())
            return;
        const CUnitType* top = unitAt(hexUnitHead[hexIndex(hex.column, hex.row)]);
        if (!isGroundUnit(top))
            return;
        // Own units count wherever they are; enemy units count only in hexes the current side has
        // spotted.
        const int force = unitForce(top);
        if (force != currentSide && !(force == 1 - currentSide && hexSpottedState(hex.column, hex.row, currentSide)))
            return;
        const int distance = hexDistanceAccumulate(unit->column, unit->row, hex.column, hex.row);
        if (distance < bestDistance || (distance == bestDistance && rnd(1, 100) <= 50)) {
            bestDistance = distance;
            best = {hex.column, hex.row, 0};
        }
    });
    return best;
}

Objective nearestOwnAirBase()
{
    return nearestOwnHexWhere([](const HexRef& hex) { return hex.hexHasAirfield(); });
}

Objective nearestOwnPort()
{
    return nearestOwnHexWhere([](const HexRef& hex) { return hex.hexHasAnchorage(); });
}

// Zero means either that the hex cannot serve as a base or that it has no spotted targets in
// range. airUnitObjective treats both alike and looks for another base.
int airBaseThreatCount(const CUnitType* unit, int column, int row)
{
    const int force = unitForce(unit);
    if (force > 1 || !hexHasAirBaseRoom(column, row, unit) || hexOwner(column, row) != force ||
        enemyAdjacentTo(column, row, force))
        return 0;
    const int range = limitedMaxFireRange(unit);
    // The security test applies only where extraDistance is 0. Its radius is half the range,
    // rounded down and capped: range 9 gives 4 if poSearchRadius allows.
    if (makeHexRef(column, row).tile->extraDistance == 0 &&
        !isAreaSecure(column, row, column, row, 2, std::min(range / 2, poSearchRadius)))
        return 0;
    return countEnemyTargets(column, row, force, range, true);
}

void poRebaseAirUnit()
{
    CUnitType* unit = selectedUnit;
    if (!isValidUnit(unit) || !isAirUnit(unit) || !isUnitOnMap(unit) || !unitHasEquipment(unit))
        return;
    AirBaseRecord record;
    searchHexRings(unit->column, unit->row, movementRings(unit),
                   airBaseSlotVisitor(unit, record, minimumBaseDistance()));
    if (record.score == 0 || !isOnMap(record.column, record.row))
        return;
    // The old position must be saved before the unit is placed, because the movement charge and
    // the redraw of the vacated hex both need it.
    const int fromColumn = unit->column;
    const int fromRow = unit->row;
    placeUnitInHex(unit, record.column, record.row, false, true);
    if (unitStatus(unit) != kStatusMoving)
        setUnitStatus(unit, kStatusMoving);
    unit->characteristics |= kCharMovedThisPhase;
    // Charged at the rate movementRings uses to set the search limit: 5 hexes at road cost 4 take
    // 20.
    unit->movementLeft -= hexDistance(fromColumn, fromRow, record.column, record.row) * scenarioRoadCost();
    gameHost().redrawHex(fromColumn, fromRow);
    gameHost().redrawHex(record.column, record.row);
}

Objective airUnitObjective()
{
    CUnitType* unit = selectedUnit;
    const std::string name = nameOf(unit);
    // The starting hex is kept because the rebasing calls return nothing; comparing positions
    // afterwards is how a move is noticed.
    Objective objective = hexOf(unit);
    if (mayPlan() && airBaseThreatCount(unit, unit->column, unit->row) == 0)
        poRebaseAirUnit();
    if (!sameHex(hexOf(unit), objective)) {
        unitPoLogf(7, "PO unit %s has re-based forward from %d,%d to %d,%d.", name.c_str(), objective.column,
                   objective.row, unit->column, unit->row);
        // Updated after the forward move so that the backward check below compares with, and logs,
        // the new base.
        objective = hexOf(unit);
    }
    if (isOnMap(unit->column, unit->row) && makeHexRef(unit->column, unit->row).tile->extraDistance == 0) {
        // Failing either check sends the unit back. The second, tighter one runs only when the
        // wide one passes.
        const bool wideSecure = isAreaSecure(unit->column, unit->row, unit->column, unit->row, 1, poSearchRadius);
        if (!wideSecure || !isAreaSecure(unit->column, unit->row, unit->column, unit->row, 3, 2))
            rebaseAirUnit(unit, false);
    }
    if (!sameHex(hexOf(unit), objective)) {
        unitPoLogf(7, "PO unit %s has re-based backward from %d,%d to %d,%d.", name.c_str(), objective.column,
                   objective.row, unit->column, unit->row);
        objective = hexOf(unit);
    }
    return objective;
}

// Follows airBaseThreatCount, but reaches as far as the longer of lift and fire range and also
// counts enemies that have not been spotted.
int helicopterBaseQuality(const CUnitType* unit, int column, int row)
{
    const int force = unitForce(unit);
    const HexRef hex = makeHexRef(column, row);
    if (force > 1 || !hex.hexAllowsLandMovement() || hexOwner(column, row) != force ||
        enemyAdjacentTo(column, row, force))
        return 0;
    const int reach = std::max(getAirmobileLiftRange(unit), limitedMaxFireRange(unit));
    if (hex.tile->extraDistance == 0 && !isAreaSecure(column, row, column, row, 1, std::min(reach / 2, poSearchRadius)))
        return 0;
    return countEnemyTargets(column, row, force, reach, false);
}

Objective helicopterBaseSearch()
{
    CUnitType* unit = selectedUnit;
    Objective best = none();
    if (!isValidUnit(unit) || !isHelicopterUnit(unit) || !isUnitOnMap(unit) || !unitHasEquipment(unit))
        return best;
    const int rings = movementRings(unit);
    const int minimum = minimumBaseDistance();
    int bestQuality = 0;
    int lastQuality = 0;
    for (int j = 1; j <= rings; ++j) {
        for (int c = unit->column - j; c <= unit->column + j; ++c)
            for (int r = unit->row - j; r <= unit->row + j; ++r) {
                if (!isOnMap(c, r) || hexDistance(unit->column, unit->row, c, r) != j ||
                    !makeHexRef(c, r).hexAllowsLandMovement())
                    continue;
                lastQuality = helicopterBaseQuality(unit, c, r);
                // Only a strictly better hex gets a path computed, so on equal quality the nearer
                // ring keeps its place.
                if (lastQuality <= bestQuality)
                    continue;
                pathStepList.entry[0] = {static_cast<std::int16_t>(unit->column), static_cast<std::int16_t>(unit->row), 0};
                computeMovePath(unit->column, unit->row, c, r, unit, false, kPathKindOrdinary);
                if (pathHasFreeFirstStep(0)) {
                    // Raised only once the path is accepted; otherwise an unreachable hex would
                    // shut out reachable ones of lower quality.
                    bestQuality = lastQuality;
                    best = {c, r, 0};
                }
            }
        if (j >= minimum && lastQuality > 0)
            break;
    }
    return best;
}

// Unlike airUnitObjective this moves nothing and only names a hex, which is off the map when the
// search finds no base.
Objective helicopterObjective()
{
    CUnitType* unit = selectedUnit;
    if (mayPlan() && helicopterBaseQuality(unit, unit->column, unit->row) == 0)
        return helicopterBaseSearch();
    const HexRef hex = makeHexRef(unit->column, unit->row);
    if ((hex.tile != nullptr && hex.tile->extraDistance != 0) ||
        isAreaSecure(unit->column, unit->row, unit->column, unit->row, 1, poSearchRadius))
        return hexOf(unit);
    return helicopterBaseSearch();
}
