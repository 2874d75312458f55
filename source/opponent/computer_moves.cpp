// Moving a computer unit to its objective: bombardment from where it stands, lifted moves,
// overruns, moves along the path with amphibious attacks on arrival, and rail repair.
#include "opponent/computer_moves.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "combat/map_attack_orders.h"
#include "engine/assault_checks.h"
#include "engine/disembarking.h"
#include "engine/hex_entry.h"
#include "model/hex_ownership.h"
#include "engine/move_execution.h"
#include "engine/move_path.h"
#include "engine/overrun.h"
#include "engine/path_step_list.h"
#include "engine/side_start_maintenance.h"
#include "engine/turn_state.h"
#include "engine/unit_facing.h"
#include "engine/unit_selection.h"
#include "model/attack_order_queries.h"
#include "model/attack_orders.h"
#include "model/core_hooks.h"
#include "model/engineering.h"
#include "combat/fire_targets.h"
#include "base/game_host.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_marks.h"
#include "model/hex_stack_queries.h"
#include "model/hex_stacks.h"
#include "model/hex_texts.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/transport.h"
#include "model/unit_classes.h"
#include "model/unit_record.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "opponent/area_security.h"
#include "opponent/assault_list.h"
#include "opponent/computer_interrupt.h"
#include "opponent/lift_objectives.h"
#include "opponent/po_log.h"
#include "opponent/secondary_assaults.h"
#include "opponent/unit_objectives.h"
#include "opponent/unit_positions.h"

namespace {

// Overruns chain while enemies stay adjacent; every link clears a hex, but a bound keeps a
// faulty map from looping.
constexpr int kMaxOverrunChain = 64;
constexpr int kAmphibiousOrderCode = 30;

std::string nameOf(const CUnitType* unit) { return std::string(unitName(unit)); }

// The opposing force is always 1 minus the unit's own, since forces are numbered 0 and 1.
bool enemyAdjacent(const CUnitType* unit)
{
    return findAdjacentForceHex(unit->column, unit->row, 1 - unitForce(unit));
}

PoLocation hexOf(const CUnitType* unit)
{
    return PoLocation{static_cast<std::int16_t>(unit->column), static_cast<std::int16_t>(unit->row), 0};
}

void logOverrunSitrep(int column, int row)
{
    char line[256];
    std::snprintf(line, sizeof line, "%s Turn %d Overrun at %s", prefixedName(forceName(currentSide)).c_str(),
                  scenarioCalendar.currentTurn + 1, locationText(column, row).c_str());
    hook::sitrepLog(line);
}

// The combat round by which the unit has used its movement, with a margin so that the mark
// reads as the end of that round. A unit without any allowance (a damaged record) leaves no
// mark, as a player's overrun does.
float overrunTime(const CUnitType* unit)
{
    if (unit->fullMovement <= 0)
        return 0.0f;
    // The integer division truncates the unspent share, so the used rounds are rounded up. With an
    // allowance of 20 and 5 left, 50 / 20 gives 2 and the mark is 10 - 2 = 8, returned as 8.09,
    // although 7.5 rounds were spent.
    const long long used = 10 - 10LL * unit->movementLeft / unit->fullMovement;
    return static_cast<float>(used) + 0.09f;
}

// The ring (1..count) of the nearest land hex whose top unit belongs to the force; count when
// none is nearer.
int nearestForceRingOverLand(int column, int row, int force, int count)
{
    // The loop stops before count, so a result equal to count means that no such hex was found.
    // With count 4, rings 1 to 3 are searched.
    for (int ring = 1; ring < count; ++ring) {
        const bool found = walkHexRing(column, row, ring, [force](int c, int r, int) {
            return makeHexRef(c, r).isDryLandHex() && isHexOfForce(c, r, force);
        });
        if (found)
            return ring;
    }
    return count;
}

// The last computed route starts at the unit and passes through the objective.
bool routeReaches(const CUnitType* unit, PoLocation objective)
{
    if (pathStepList.entry[0].column != unit->column || pathStepList.entry[0].row != unit->row)
        return false;
    // Entry 0 was matched against the unit's own hex above, so the search for the objective begins
    // one step further on.
    for (int i = 1; i < kPathStepsRead; ++i) {
        const PathStep& step = pathStepList.entry[i];
        if (step.column >= kRouteEndColumn)
            return false;
        if (step.column == objective.column && step.row == objective.row)
            return true;
    }
    return false;
}

// The move follows the last computed route. The objective routines usually leave the route to
// the objective there; when they did not, the unit would follow a stale route elsewhere, so the
// route is found afresh.
void prepareRoute(CUnitType* unit, PoLocation objective)
{
    // An objective off the map leaves the step list as it is, and callers then work with whatever
    // route it holds.
    if (!isOnMap(objective.column, objective.row) || routeReaches(unit, objective))
        return;
    computeMovePath(unit->column, unit->row, objective.column, objective.row, unit, true,
                    isStatus23Unit(unit) ? kPathKindEmbarked : kPathKindOrdinary);
}

// The first-step test is given no route, so prepareRoute has to run before it; otherwise the
// answer could concern another unit's path.
bool hasFreeRouteTo(CUnitType* unit, PoLocation objective)
{
    prepareRoute(unit, objective);
    return pathHasFreeFirstStep(0);
}

// The entry is one of the land movement classes the veto judges.
bool isVetoedClass(int movementClass) { return (movementClass >= 0 && movementClass <= 6) || movementClass == 11; }

// What a support or defensive unit makes of entering a hex before the move rules are asked.
enum class SupportEntryAnswer {
    // Both poAvoidsHexEntry and poSupportUnitShunsHex turn this into true, meaning that the unit
    // stays out.
    Refused,
    Allowed,       // without asking the move rules
    // Only poAvoidsHexEntry goes on to checkUnitEntry; poSupportUnitShunsHex counts this answer as
    // no objection.
    AskMoveRules,
};

// Works in two passes around the objective: the unit first tries to join an assault the side has
// already ordered there, in list order, and then looks for any hex of the block it can assault.
// The second pass runs even after the first succeeded, and the canExecuteAttackOrder test is what
// keeps a unit that already has its order from getting another.
void startAmphibiousAttack(CUnitType* unit, PoLocation objective)
{
    const int side = unitForce(unit);
    if (unitHexRef(unit).isDryLandHex())
        updateHexOwnership(unit->column, unit->row, side, true);

    AssaultList list;
    // This rebuilds the list from the side's current orders. At intelligence 1 or more, with at
    // least one assault listed, it also draws two random numbers for every slot, so moving or
    // skipping the call shifts all later draws.
    scoreAssaultList(list);
    shuffleNeighbourOffsets(objective.column, objective.row);
    // Column and row are looked up separately, so the block is every pairing of a listed column
    // with a listed row. The arrays are compared directly with map coordinates, not with offsets.
    auto inBlock = [](int column, int row) {
        return std::find(std::begin(shuffledColumns), std::end(shuffledColumns), column) != std::end(shuffledColumns) &&
               std::find(std::begin(shuffledRows), std::end(shuffledRows), row) != std::end(shuffledRows);
    };
    const int count = std::clamp(list.count, 0, static_cast<int>(list.items.size()));
    for (int i = 0; i < count; ++i) {
        const AssaultItem& item = list.items[i];
        if (!isOnMap(item.column, item.row) || !inBlock(item.column, item.row))
            continue;
        if (canAssaultHex(unit, item.column, item.row, false) && !canExecuteAttackOrder(unit)) {
            issueAttackOrders(unit, item.column, item.row, kAmphibiousOrderCode);
            unitPoLogf(2, "     PO unit %s adds to amphibious attack at location %d,%d.", nameOf(unit).c_str(),
                       item.column, item.row);
            break;
        }
    }

    shuffleNeighbourOffsets(objective.column, objective.row);
    bool started = false;
    // Columns and rows are taken in their shuffled order and the first hex that can be assaulted
    // wins. The started flag turns the remaining iterations into skips, because a break would
    // leave only the inner loop.
    for (const int column : shuffledColumns) {
        for (const int row : shuffledRows) {
            if (started || !isOnMap(column, row))
                continue;
            if (canAssaultHex(unit, column, row, false) && !canExecuteAttackOrder(unit)) {
                issueAttackOrders(unit, column, row, kAmphibiousOrderCode);
                unitPoLogf(2, "     PO unit %s start amphibious attack at location %d,%d.", nameOf(unit).c_str(),
                           column, row);
                started = true;
            }
        }
    }
    gameHost().redraw(RedrawRequest::SelectedHexBlock);
}

// Runs at the end of executePoUnitMove even when the unit has not changed hex, so a repair unit
// already standing on broken rail works there too. The validity and on-map tests are repeated
// because the overruns before it may have changed the unit's state.
void repairRailOnArrival(CUnitType* unit)
{
    if (!isValidUnit(unit) || !isRailroadRepairUnit(unit) || scenarioVariables.scenarioIsOver != 0 ||
        advancedRulesAreOff() || !isActiveOnMap(unit) || unit->movementLeft <= 0)
        return;
    const HexRef hex = unitHexRef(unit);
    if (!hex.isPlayableHex() || !hex.tile->has(kFeatureBrokenRail))
        return;
    if (getUnitStrength(unit, kStrengthRailRepair, kModePlain, 0, 100) <= 0)
        return;
    // The attempt can fail, and the hex gets its rail back only when it succeeds.
    if (tryRepairRail(unit, false)) {
        restoreRailAtHex(unit->column, unit->row, true);
        unitPoLogf(0, "     PO unit %s repairs railroad at location:%d,%d.", nameOf(unit).c_str(), unit->column,
                   unit->row);
    }
}

// One link of the chain. Unit and target come from selectedUnit and poAssaultHex and are read
// afresh on each call, so callers must set both beforehand. A failed overrun ends the chain and
// becomes an ordinary attack order, unless the unit is too late to join one.
void overrunChain(int depth)
{
    CUnitType* unit = selectedUnit;
    const PoLocation target = poAssaultHex;
    if (depth >= kMaxOverrunChain || !isUnitInTable(unit) || !isOnMap(target.column, target.row) ||
        !canAssaultHex(unit, target.column, target.row, false))
        return;

    if (!resolveOverrun(unit, target.column, target.row, kOverrunInMovement)) {
        if (!isUnitLateForAssault(unit))
            poAddToAttack(unit, target.column, target.row);
        else
            unitPoLogf(2, "     PO unit %s is tardy for attack on location %d,%d (%d,%d,%d).", nameOf(unit).c_str(),
                       target.column, target.row, turnRoundsUsed, unit->movementLeft, unit->fullMovement);
        return;
    }

    // The old status is kept because the status word is written directly below, and the
    // notification depends on what the unit was doing before: it is sent for the listed attack
    // statuses and for aircraft and helicopters.
    const int oldStatus = unitStatus(unit);
    const bool airborne = isAirUnit(unit) || isHelicopterUnit(unit);
    if (oldStatus != kStatusAdvanced) {
        unitStatusWord(unit) = kStatusAdvanced;
        if (oldStatus == kStatusAttack || oldStatus == kStatusLimitedAttack || oldStatus == kStatusNuclearAttack ||
            oldStatus == kStatusBridgeAttack || airborne)
            notifyUnitChanged(getUnitIndex(unit));
    }
    resolveHexEntry(unit, target.column, target.row, kEntryAfterOverrun, true, false, 0, 0, -1);
    // Entering the hex may itself have given the unit another status, which must stand; only a
    // unit still marked as advanced goes back to mobile.
    if (unitStatus(unit) == kStatusAdvanced) {
        unitStatusWord(unit) = kStatusMobile;
        if (airborne)
            notifyUnitChanged(getUnitIndex(unit));
    }
    unitPoLogf(2, "     PO unit %s overruns location %d,%d.", nameOf(unit).c_str(), target.column, target.row);
    logOverrunSitrep(target.column, target.row);

    // The unit may have left the map while entering. If it is still there with an enemy next to
    // it, deployForAssault runs before the next link reads poAssaultHex again.
    if (isUnitOnMap(unit) && enemyAdjacent(unit)) {
        PoLocation from = hexOf(unit);
        deployForAssault(from);
        overrunChain(depth + 1);
    }
}

}  // namespace

// Compares the rounds the unit has spent through its own movement with the rounds the side has
// used this turn. A unit too far from the side's clock counts as late and is kept out of attacks
// and bombardments by the callers here.
bool isUnitLateForAssault(const CUnitType* unit)
{
    // Below intelligence 2 no unit is ever late, except during a takeover, when the test applies
    // at every level.
    if (computerTakeover == 0 && poIntelligenceLevel() < 2)
        return false;
    if (!isValidUnit(unit) || !unitHasEquipment(unit) || unit->fullMovement == 0 || poAfterIdlePhase)
        return false;
    // Wide arithmetic: a damaged record may hold any allowance.
    const long long full = unit->fullMovement;
    // Converts spent movement to tenths of the allowance: with 20 points and 8 left, 12 * 10 / 20
    // gives round 6. The zero allowance was turned away above, so the division is defined.
    const long long round = (full - unit->movementLeft) * 10 / full;
    const long long used = turnRoundsUsed;
    // Files may carry any value; the editor offers 1..99.
    const int perBattle = std::clamp(static_cast<int>(scenarioVariables.maxRoundsPerBattle), 1, 99);
    // The division truncates toward zero, so a gap smaller than one battle's length passes in
    // either direction. With 3 rounds per battle, used 5 and round 3 give 2 / 3 = 0, while used 5
    // and round 1 give 4 / 3 = 1 and the unit is late, even though it is behind the clock rather
    // than ahead.
    if ((used - round) / perBattle != 0)
        return true;
    // Catches units ahead of the clock when battles are long enough for the gap to pass the test
    // above. With 4 rounds used, a unit at round 6 is late; with 5 used, it takes round 8.
    if (used <= 4)
        return round >= used + 2;
    if (used <= 6)
        return round >= used + 3;
    return false;
}

bool movePoUnit(CUnitType* unit)
{
    // The poll comes before anything is read from the unit, because the player's actions during it
    // may change the game. True means that the run must end.
    if (pollComputerInterrupt())
        return false;
    if (!isUnitInTable(unit) || isStaticUnit(unit, false))
        return false;
    // unitObjective and executePoUnitMove take the unit from the selection, so it must be selected
    // before either is called.
    selectUnit(unit);
    if (unit->movementLeft <= 0 || !isActiveOnMap(unit))
        return false;
    if (!isAirUnit(unit))
        unit->emphasis = poLocalEmphasis;
    return executePoUnitMove(unitObjective());
}

// Takes one of four courses, in this order of preference: bombard the objective from where the
// unit stands, move it while lifted, overrun toward the assault hex, or follow a route. Whichever
// applies, further overruns, disembarking and rail repair are tried afterwards. The result is true
// only if the unit is still selected and ends in a different hex, so a unit that only received a
// bombardment order and stayed put returns false.
bool executePoUnitMove(PoLocation objective)
{
    CUnitType* unit = selectedUnit;
    if (!isUnitInTable(unit) || !isUnitOnMap(unit))
        return false;
    GameHost& host = gameHost();
    const PoLocation start = hexOf(unit);
    const int status = unitStatus(unit);

    if (isOnMap(objective.column, objective.row) && canFireOnHex(unit, objective.column, objective.row)) {
        if (!isUnitLateForAssault(unit))
            poAddToBombardment(unit, objective.column, objective.row);
    } else if (status == kStatusAirTransported || status == kStatusHelicopterLifted) {
        unit->emphasis = 2;
        prepareRoute(unit, objective);
        moveSelectedUnitTo(objective.column, objective.row, false, kMoveSingle, true);
        // The status is read again because the move may have changed it. A unit still lifted by
        // helicopter is set down here at once; other carried units wait for the canDisembark test
        // below.
        if (unitStatus(unit) == kStatusHelicopterLifted)
            disembarkUnit(unit, true);
        host.redraw(RedrawRequest::Screen);
    } else if (isOnMap(poAssaultHex.column, poAssaultHex.row) &&  // else no direction to overrun toward
               poOverrunTowardAssault(unit)) {
        // Must be read after poOverrunTowardAssault, which on success moves poAssaultHex to the
        // hex just overrun.
        const PoLocation target = poAssaultHex;
        resolveHexEntry(unit, target.column, target.row, kEntryAfterOverrun, true, false, 0, 0, -1);
        logBattleRoundEnd(target.column, target.row, overrunTime(unit));
        objective = target;
        unitPoLogf(2, "     PO unit %s unconditionally overruns location %d,%d.", nameOf(unit).c_str(), target.column,
                   target.row);
        logOverrunSitrep(target.column, target.row);
        if (isUnitOnMap(unit) && enemyAdjacent(unit)) {
            PoLocation from = hexOf(unit);
            deployForAssault(from);
        }
    } else if (hasFreeRouteTo(unit, objective)) {
        unitPoLogf(9, "      PO unit %s (%d MP) attempts move from %d,%d to %d,%d.", nameOf(unit).c_str(),
                   unit->movementLeft, start.column, start.row, objective.column, objective.row);
        // Ships and embarked units take the naval route; moveSelectedUnitTo picks it by class.
        moveSelectedUnitTo(objective.column, objective.row, false, kMoveSingle, true);
        if (poLocalOrders >= kLocalBugOut && poLocalOrders <= kLocalConsolidate && isGroundUnit(unit) &&
            turnRoundsUsed > 6)
            setUnitStatus(unit, kStatusTacticalReserve);
        // Only an embarked unit whose objective is held by the enemy goes on to an attack from the
        // water.
        if (isStatus23Unit(unit) && isOnMap(objective.column, objective.row) &&
            isHexOfForce(objective.column, objective.row, 1 - unitForce(unit)))
            startAmphibiousAttack(unit, objective);
        if (unit->column != start.column || unit->row != start.row)
            unitPoLogf(9, "     PO unit %s is now located at %d,%d.", nameOf(unit).c_str(), unit->column, unit->row);
    }

    tryPoOverrun();
    // The overrun chain acts on the selection. If the selection no longer holds this unit, the
    // remaining steps are skipped rather than applied to it.
    if (selectedUnit != unit)
        return false;
    if (canDisembark(unit))
        disembarkUnit(unit, true);
    repairRailOnArrival(unit);
    if (unit->column == start.column && unit->row == start.row)
        return false;
    setUnitFacing(unit, kFacingChosenAnew);
    return true;
}

void tryPoOverrun() { overrunChain(0); }

namespace {

// Judges a hex by role, with the earliest matching rule deciding. Units that are neither support
// nor defensive go straight to the move rules, and a unit standing in deep water may enter, so
// that it is not kept from leaving the water. The later rules keep the rest from stepping closer
// to the enemy than their reach calls for.
SupportEntryAnswer supportUnitEntryAnswer(CUnitType* unit, int column, int row)
{
    if (!isSupportOrDefensiveUnit(unit))
        return SupportEntryAnswer::AskMoveRules;
    const int side = unitForce(unit);
    const int enemy = 1 - side;
    if (unitHexRef(unit).hexHasDeepWater())
        return SupportEntryAnswer::Allowed;
    const HexRef target = makeHexRef(column, row);
    if (isFerryEngineerUnit(unit) && (target.hexHasSuperRiver() || target.hexHasSuezCanal()))
        return SupportEntryAnswer::Allowed;
    // Supply-marked support units on the ground do not enter hexes their side does not own;
    // engineers, ferry engineers and rail repair units are exempt.
    if (hexOwner(column, row) != side && isSupportRoleUnit(unit) && isGroundUnit(unit) &&
        (unit->characteristics & kCharInSupply) != 0 && !isRailroadRepairUnit(unit) && !isEngineerUnit(unit) &&
        !isFerryEngineerUnit(unit))
        return SupportEntryAnswer::Refused;
    int reach = 1;
    if (isBombardmentUnit(unit)) {
        // Artillery keeps two hexes inside its range: a range of 5 gives reach 3, and a range of 3
        // or less gives 1.
        reach = std::max(unitRangedSupportReach(unit) - 2, 1);
        if (reach == 1 && attacksByAssault(unit))
            return SupportEntryAnswer::Allowed;
    } else if (isHeadquartersUnit(unit) || isAntiAircraftUnit(unit)) {
        reach = 1;
    } else if (isHelicopterUnit(unit)) {
        reach = std::max(unitFireRange(unit) - 1, 1);
    } else if (countHexStackOfSide(column, row, side) != 0) {
        // Reached only by units of none of the kinds above; for them a friendly stack in the hex
        // is cover enough. Artillery, headquarters, anti-aircraft units and helicopters are still
        // measured against the enemy's distance.
        return SupportEntryAnswer::Allowed;
    }
    const int rings = reach + 1;
    const int fromTarget = nearestForceRingOverLand(column, row, enemy, rings);
    const int fromUnit = nearestForceRingOverLand(unit->column, unit->row, enemy, rings);
    // Refused only if the hex is within reach of an enemy and also nearer to one than the unit is
    // now. With reach 3, going from distance 3 to 2 is refused, while moving from 2 to 2 or back
    // to 3 is left to the move rules. A search that found nobody returns reach + 1 and so never
    // refuses.
    if (reach >= fromTarget && fromTarget < fromUnit)
        return SupportEntryAnswer::Refused;
    return SupportEntryAnswer::AskMoveRules;
}

}  // namespace

// Gives the role judgement alone, without checkUnitEntry, so false does not mean that the move
// rules would let the unit in.
bool poSupportUnitShunsHex(CUnitType* unit, int column, int row)
{
    if (!isUnitInTable(unit) || !isUnitOnMap(unit) || !isOnMap(column, row) ||
        !isVetoedClass(getUnitMovementClass(unit, false)))
        return false;
    return supportUnitEntryAnswer(unit, column, row) == SupportEntryAnswer::Refused;
}

// On success this changes shared state as well as answering: poAssaultHex becomes the hex overrun,
// and the caller still has to move the unit into it. Units under bug-out or pull-back orders never
// try.
bool poOverrunTowardAssault(CUnitType* unit)
{
    if (poLocalOrders == kLocalBugOut || poLocalOrders == kLocalPullBack)
        return false;
    if (!overrunBestAdjacentHex(unit, poAssaultHex.column, poAssaultHex.row))
        return false;
    // The hex overrun is where the assault now goes on from.
    setPoAssaultHex(pathStepList.entry[0].column, pathStepList.entry[0].row);
    cancelFriendlyFire(unitForce(unit));
    return true;
}

// True means that the unit should stay out. A movement class outside the judged ones, an invalid
// unit or a hex off the map gives false, so no veto is raised for them.
bool poAvoidsHexEntry(CUnitType* unit, int movementClass, int column, int row)
{
    if (!isVetoedClass(movementClass) || !isUnitInTable(unit) || !isUnitOnMap(unit) || !isOnMap(column, row))
        return false;
    switch (supportUnitEntryAnswer(unit, column, row)) {
    case SupportEntryAnswer::Refused:
        return true;
    case SupportEntryAnswer::Allowed:
        return false;
    case SupportEntryAnswer::AskMoveRules:
        break;
    }
    // Reached only when the role rules have no opinion, so here the ordinary entry rules alone
    // decide.
    return !checkUnitEntry(unit, column, row, true);
}
