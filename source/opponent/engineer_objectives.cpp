// Objectives of the computer player's engineers, railroad repair units and trains.
#include "opponent/engineer_objectives.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/turn_state.h"
#include "model/formation_objective_slot.h"
#include "model/formation_table.h"
#include "model/hex_geometry.h"
#include "model/hex_stack_queries.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_record.h"
#include "model/unit_table.h"
#include "opponent/area_security.h"
#include "opponent/opponent_state.h"
#include "opponent/po_log.h"
#include "opponent/search_visitors.h"
#include "opponent/unit_positions.h"
#include "opponent/unit_queue.h"

namespace {

// Chooses the hex the selected unit should head for to mend broken rail, reach a river crossing or
// ride a train, by searching along its formation's objective track. Two results mean failure: an
// off-map hex says nothing was found, and the unit's own hex says there is nowhere to go. The bool
// functions search narrowly first, widen the search when that yields nothing, and write their
// reference argument only when they return true. The selected unit must be set before any call;
// the ford and train searches also read the selected formation and the side to move.
Objective none() { return {kOffMap, kOffMap, 0}; }
Objective hexOf(const CUnitType* unit) { return {unit->column, unit->row, 0}; }
bool sameHex(const Objective& a, const Objective& b) { return a.column == b.column && a.row == b.row; }
bool onMap(const Objective& o) { return isOnMap(o.column, o.row); }
std::string nameOf(const CUnitType* unit) { return std::string(unitName(unit)); }

// The objective track the force uses for a formation; null outside the table.
const Objective* trackOf(int force, int formation)
{
    // The track number is clamped, so an out-of-range value picks the first or last track instead
    // of reading past the table.
    const FormationRecord* record = formationAt(force, formation);
    if (record == nullptr)
        return nullptr;
    return record->objectives[std::clamp(forceVariables.currentTrack[force], 0, kObjectiveTracks - 1)];
}

bool hasBrokenRail(int column, int row) { return isOnMap(column, row) && makeHexRef(column, row).tile->has(kFeatureBrokenRail); }

// Walks the hex's stack from its head through the next links. The guard ends the walk after
// kUnitCount steps, so a looped chain cannot hang the search.
bool holdsRailRepairUnit(int column, int row)
{
    CUnitType* unit = unitAt(hexUnitHead[hexIndex(column, row)]);
    for (int guard = 0; isUnitInTable(unit) && guard < kUnitCount; ++guard, unit = unitAt(unit->next))
        if (isRailroadRepairUnit(unit))
            return true;
    return false;
}

// Rail beside the hex that carries the force's rail mark: the repaired stretch joins the network.
bool nextToMarkedRail(int column, int row, int force)
{
    // One bit per force: force 0 tests bit value 1, force 1 tests 2.
    const std::uint8_t mark = static_cast<std::uint8_t>(1u << force);
    return anyNeighbour(column, row, [&](int c, int r) {
        const HexRef hex = makeHexRef(c, r);
        return hex.hexHasRail() && (hex.tile->supplyLevels & mark) != 0;
    });
}

// Broken rail counts as work only on ground the force owns, with no enemy adjacent and no repair
// unit already there. The last test keeps two units off the same hex, and it also rules out the
// searching unit's own hex.
bool isRailCandidate(int column, int row, int force)
{
    const HexRef hex = makeHexRef(column, row);
    return hex.isPlayableHex() && hex.tile->has(kFeatureBrokenRail) && hexOwner(column, row) == force &&
           !findAdjacentForceHex(column, row, 1 - force) && !holdsRailRepairUnit(column, row);
}

// The straight line between two hexes.
std::vector<Objective> lineBetween(int c0, int r0, int c1, int r1)
{
    // A line across the largest map has fewer than 1,400 hexes.
    static constexpr int kRoom = 1500;
    std::vector<int[2]> raw(kRoom);
    const int count = hexLineBetween(c0, r0, c1, r1, raw.data(), kRoom);
    // Only the entries the line routine reports as filled are copied; the rest of the buffer is
    // ignored.
    std::vector<Objective> line;
    for (int i = 0; i < count; ++i)
        line.push_back({raw[i][0], raw[i][1], 0});
    return line;
}

// A formation with independent orders has its engineers work along the track of the formation it
// supports; any other formation uses its own.
int supportedOrMovedFormation()
{
    if (selectedFormation != nullptr && formationOrders(selectedFormation) == kOrdersIndependent)
        return chooseSupportedFormation();
    return formationIndex(selectedFormation);
}

// The forward orders' acceptance along the path, for an objective in the track's form.
bool acceptOnPath(Objective& target)
{
    PoLocation at{static_cast<std::int16_t>(target.column), static_cast<std::int16_t>(target.row),
                  static_cast<std::int16_t>(target.value)};
    if (!acceptLocationOnPath(at))
        return false;
    // Only the coordinates are copied back, so the target keeps its own value; on refusal it is
    // left wholly untouched.
    target.column = at.column;
    target.row = at.row;
    return true;
}

bool isForwardOrders(int orders)
{
    return orders == kLocalPushForward || orders == kLocalMoveForward || orders == kLocalLungeForward;
}

}  // namespace

// Takes the track's slots in order and returns the best candidate for the first slot that has one,
// even if a later slot has nearer work. The unit's own hex comes back both when it already stands
// on broken rail and when nothing is found, so the caller must check the rail to tell these apart.
Objective railRepairTarget(int slack)
{
    const CUnitType* unit = selectedUnit;
    Objective result = hexOf(unit);
    if (!isUnitInTable(unit) || !isOnMap(unit->column, unit->row) || hasBrokenRail(unit->column, unit->row))
        return result;
    const int force = unitForce(unit);
    const Objective* track = trackOf(force, unitFormationIndex[getUnitIndex(unit)]);
    if (track == nullptr)
        return result;
    // Also a ceiling: a candidate whose weighted distance is 999 or more is never chosen.
    int bestDistance = 999;
    for (int i = 0; i < kObjectivesPerTrack; ++i) {
        const Objective& slot = track[i];
        if (!onMap(slot))
            continue;
        const bool second = i < kObjectivesPerTrack - 1 && onMap(track[i + 1]);
        const Objective& next = track[second ? i + 1 : i];
        // Limits the summed distance from a candidate to both slots, giving an oval around the
        // leg. With slots 10 apart, slack 1 gives 10 * 3 / 2 = 15 and slack 10 gives 1500. The
        // division comes before the slack, so 5 apart gives 7, then 700.
        const long long bound =
            second ? static_cast<long long>(hexDistanceAccumulate(slot.column, slot.row, next.column, next.row)) * 3 / 2 *
                         slack * slack
                   : 0;
        // A candidate must lie within `bound` of the slot, and every hex that near lies within the
        // same number of columns and rows; without a second slot the whole map counts. The walk
        // keeps the whole-map order (columns, then rows, from the largest down).
        int firstColumn = 0, lastColumn = mapMaxColumn, firstRow = 0, lastRow = mapMaxRow;
        if (second) {
            // Capped at the map size while still 64 bits wide, so the narrowing to int cannot
            // overflow.
            const int reach = static_cast<int>(std::min<long long>(bound, kMapSize));
            firstColumn = std::max(0, slot.column - reach);
            lastColumn = std::min(mapMaxColumn, slot.column + reach);
            firstRow = std::max(0, slot.row - reach);
            lastRow = std::min(mapMaxRow, slot.row + reach);
        }
        bool found = false;
        for (int c = lastColumn; c >= firstColumn; --c)
            for (int r = lastRow; r >= firstRow; --r) {
                if (!isRailCandidate(c, r, force))
                    continue;
                if (second && bound < hexDistanceAccumulate(c, r, slot.column, slot.row) +
                                          hexDistanceAccumulate(c, r, next.column, next.row))
                    continue;
                int distance = hexDistanceAccumulate(unit->column, unit->row, c, r);
                // Rail that would not join the network counts as twice as far: an isolated break 6
                // hexes away weighs 12 and loses to a joined one at 11.
                if (!nextToMarkedRail(c, r, force))
                    distance *= 2;
                // Strictly less, so among equals the first one met wins, which is the one with the
                // largest column, then the largest row. Changing the walk order would change the
                // choice.
                if (distance < bestDistance) {
                    bestDistance = distance;
                    result = {c, r, 0};
                    found = true;
                }
            }
        if (found)
            return result;
    }
    return hexOf(unit);
}

// Looks for a crossing only when the centre hex has water, a bridge state or dense urban ground,
// which spares a ring search at every plain hex of a line. Primary fords win over secondary ones
// at any distance within the radius. The great-river permission affects only the secondary search.
Objective fordSearchAround(int column, int row, bool allowSecondary, bool allowGreatRivers, int radius)
{
    const HexRef hex = makeHexRef(column, row);
    const bool worthSearching = hex.hexHasRiver() || hex.hexHasSuperRiver() || hex.hexHasCanal() ||
                                hex.hexHasSuezCanal() || hex.bridgeState(1) || hex.hexHasDenseUrban();
    Objective found = none();
    if (!worthSearching)
        return found;
    if (searchHexRings(column, row, radius, primaryFordVisitor(found)))
        return found;
    if (allowSecondary && searchHexRings(column, row, radius, secondaryFordVisitor(allowGreatRivers, found)))
        return found;
    return none();
}

// The primary search works back from the first insecure slot and takes any crossing found; the
// other search goes forward along the track and takes only crossings on dry land the side owns. An
// off-map result makes the callers retry with a larger radius, whereas the unit's own hex does
// not.
Objective findNeededFord(bool primary, bool allowGreatRivers, int radius)
{
    const CUnitType* unit = selectedUnit;
    Objective result = hexOf(unit);
    const int formation = supportedOrMovedFormation();
    const Objective* track = trackOf(currentSide, formation);
    if (track == nullptr)
        return result;
    const int insecure = firstInsecureSlot(formation);
    // The leg on which secondary fords are allowed in the forward search. Insecure slot 0 gives
    // leg 1, since leg 0 does not exist there; slot 3 gives leg 3.
    const int legs = std::max(1, insecure < 99 ? insecure : 98);

    // A track with a single slot has no legs to follow, so only the surroundings of that slot are
    // searched. If the result fails the ownership test, the loop below stops at once on the
    // missing slot 1.
    if (track[1].column == kOffMap) {
        result = fordSearchAround(track[0].column, track[0].row, true, allowGreatRivers, radius);
        if (primary)
            return result;
        const HexRef hex = makeHexRef(result.column, result.row);
        if (hex.isDryLandHex() && hexOwner(result.column, result.row) == currentSide)
            return result;
    } else if (primary) {
        if (insecure >= 99)
            return result;
        // With slot 3 insecure, the legs 2-3, 1-2 and 0-1 are searched in that order. The leg from
        // the unit's own hex to slot 0 is used only when slot 0 itself is insecure.
        for (int k = insecure; k >= 0; --k) {
            const Objective& end = track[k];
            if (!onMap(end))
                break;
            if (k == 0 && insecure != 0)
                break;
            const Objective start = k == 0 ? hexOf(unit) : track[k - 1];
            for (const Objective& at : lineBetween(start.column, start.row, end.column, end.row)) {
                result = fordSearchAround(at.column, at.row, true, allowGreatRivers, radius);
                if (onMap(result))
                    return result;
            }
        }
        return result;
    }

    for (int k = 1; k < kObjectivesPerTrack; ++k) {
        const Objective& end = track[k];
        if (!onMap(end))
            break;
        const std::vector<Objective> line = lineBetween(track[k - 1].column, track[k - 1].row, end.column, end.row);
        // Walks each leg from its far end back and leaves out entry 0: a line of 6 entries is
        // tried at 5, 4, 3, 2, 1.
        for (std::size_t i = line.size(); i-- > 1;) {
            const Objective found = fordSearchAround(line[i].column, line[i].row, k == legs, allowGreatRivers, radius);
            const HexRef hex = makeHexRef(found.column, found.row);
            if (hex.isDryLandHex() && hexOwner(found.column, found.row) == currentSide)
                return found;
        }
    }
    // A crossing on water or held by the enemy is no place to send engineers to.
    return none();
}

// Tries secure slots from the most advanced back and returns the first that passes every test, or
// an off-map hex. Modes 0 and 1 ask for a ride longer than the unit's normal movement; other modes
// accept any slot more than one hex away.
Objective railObjective(int mode)
{
    CUnitType* unit = selectedUnit;
    if (computerTakeover == 0 && poIntelligenceLevel() < 1)
        return none();
    if (currentSide < 0 || currentSide > 1 || forceVariables.interdiction[1 - currentSide] >= 5)
        return none();
    if (!unitHasEquipment(unit) || !isUnitOnMap(unit))
        return none();
    const int formation = formationIndex(selectedFormation);
    const Objective* track = trackOf(currentSide, formation);
    if (track == nullptr)
        return none();
    const int secure = mostAdvancedSecureSlot(formation);
    const int current = formationObjectiveSlot(currentSide, formation);
    const Objective eventual = current < kObjectivesPerTrack ? track[current] : none();

    // Saved because modes 0 and 1 alter the live unit record for the search. Every path from here
    // must reach the restore at the end, so the loop leaves by break and not by return.
    const std::uint32_t savedStatus = unit->status;
    const int savedLeft = unit->movementLeft;
    const int savedFull = unit->fullMovement;
    int nearest = 1;
    int farthest = 1;
    if (mode == 0 || mode == 1) {
        farthest = unit->fullMovement;
        // With a full movement of 40, the slot must be more than 40 hexes away; the hex actually
        // chosen must then be at least 20 away in mode 0, or 40 in mode 1. Both limits are read
        // before the movement is overwritten with 990.
        nearest = mode == 0 ? farthest / 2 : farthest;
        setUnitStatus(unit, kStatusOnTrain);
        unit->movementLeft = 990;
        unit->fullMovement = 990;
    }

    Objective objective = none();
    // Without a secure slot no slot can pass the security test below.
    for (int i = std::min(secure, kObjectivesPerTrack - 1); secure < 99 && i >= 0; --i) {
        // A copy, so adjusting the destination leaves the track itself unchanged.
        Objective candidate = track[i];
        // A slot behind the current one is worth the ride only when it brings the unit nearer
        // to the slot after it and to the current slot. A reference that is no slot on the map
        // (past the end of the track, or no current slot) cannot tell, so it does not drop it.
        if (i < current) {
            const bool nextValid = i + 1 < kObjectivesPerTrack && onMap(track[i + 1]);
            if (nextValid && hexDistanceAccumulate(track[i + 1].column, track[i + 1].row, candidate.column,
                                                   candidate.row) >=
                                 hexDistanceAccumulate(unit->column, unit->row, track[i + 1].column, track[i + 1].row))
                continue;
            if (onMap(eventual) &&
                hexDistanceAccumulate(eventual.column, eventual.row, candidate.column, candidate.row) >=
                    hexDistanceAccumulate(unit->column, unit->row, eventual.column, eventual.row))
                continue;
        }
        if (!onMap(candidate))
            continue;
        if (hexDistanceAccumulate(unit->column, unit->row, candidate.column, candidate.row) <= farthest)
            continue;
        if (!stopShortOnPath(candidate, 5))
            continue;
        // Measured again because the stop short of the slot may have brought the destination
        // closer to the unit.
        if (hexDistanceAccumulate(unit->column, unit->row, candidate.column, candidate.row) < nearest)
            continue;
        if (!isSlotSecure(formation, i))
            continue;
        objective = candidate;
        break;
    }

    if (mode == 0 || mode == 1) {
        unit->status = savedStatus;
        unit->movementLeft = savedLeft;
        unit->fullMovement = savedFull;
    }
    return objective;
}

// Staying put on broken rail counts as success and needs no path check. Otherwise the wide search
// runs only if the narrow one found nothing; a narrow target that cannot be settled on the path
// ends in false without a second search.
bool railRepairObjective(Objective& objective)
{
    const CUnitType* unit = selectedUnit;
    const Objective own = hexOf(unit);
    const std::string name = nameOf(unit);
    Objective target = railRepairTarget(1);
    if (sameHex(target, own) && hasBrokenRail(own.column, own.row)) {
        objective = target;
        unitPoLogf(9, "      PO unit %s railroad repair objective is set to not move:%d,%d.", name.c_str(),
                   target.column, target.row);
        return true;
    }
    if (sameHex(target, own))
        target = railRepairTarget(10);
    if (!sameHex(target, own) && settleObjectiveOnPath(target)) {
        objective = target;
        unitPoLogf(9, "      PO unit %s railroad repair objective is set to:%d,%d.", name.c_str(), target.column,
                   target.row);
        return true;
    }
    return false;
}

// Tries the crossing needed for the advance first, then one on owned dry land, each at radius 2
// and then 10. A primary crossing that fails the path check also falls through to the secondary
// search.
bool ferryEngineerObjective(int orders, Objective& objective)
{
    const Objective own = hexOf(selectedUnit);
    const std::string name = nameOf(selectedUnit);
    Objective ford = findNeededFord(true, true, 2);
    if (!onMap(ford))
        ford = findNeededFord(true, true, 10);
    // Forward orders use their own acceptance test for the primary crossing; the secondary one is
    // settled the same way under all orders.
    if (onMap(ford) && !sameHex(ford, own) &&
        (isForwardOrders(orders) ? acceptOnPath(ford) : settleObjectiveOnPath(ford))) {
        objective = ford;
        unitPoLogf(9, "     PO unit %s bridging engineer primary objective is set to:%d,%d.", name.c_str(),
                   ford.column, ford.row);
        return true;
    }
    ford = findNeededFord(false, true, 2);
    if (!onMap(ford))
        ford = findNeededFord(false, true, 10);
    if (onMap(ford) && !sameHex(ford, own) && settleObjectiveOnPath(ford)) {
        objective = ford;
        unitPoLogf(9, "     PO unit %s bridging engineer secondary objective is set to:%d,%d.", name.c_str(),
                   ford.column, ford.row);
        return true;
    }
    return false;
}

// Unlike the ferry engineers, these look only for crossings on owned dry land and do not ask for
// great rivers in the secondary search.
bool engineerObjective(Objective& objective)
{
    const Objective own = hexOf(selectedUnit);
    Objective ford = findNeededFord(false, false, 2);
    if (!onMap(ford))
        ford = findNeededFord(false, false, 10);
    if (onMap(ford) && !sameHex(ford, own) && settleObjectiveOnPath(ford)) {
        objective = ford;
        unitPoLogf(9, "     PO unit %s engineer objective is set to:%d,%d.", nameOf(selectedUnit).c_str(), ford.column,
                   ford.row);
        return true;
    }
    return false;
}
