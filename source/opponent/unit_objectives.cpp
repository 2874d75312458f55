// Objectives of the units of a computer formation by kind of unit and local orders.
#include "opponent/unit_objectives.h"

#include <algorithm>
#include <string>

#include "engine/assault_checks.h"
#include "engine/disembarking.h"
#include "engine/move_path.h"
#include "engine/path_step_list.h"
#include "engine/spotting.h"
#include "engine/turn_state.h"
#include "model/formation_figures.h"
#include "model/formation_objective_slot.h"
#include "model/formation_table.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stack_queries.h"
#include "model/hex_stacks.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "engine/tactical_reserve.h"
#include "model/transport.h"
#include "model/unit_classes.h"
#include "engine/unit_division.h"
#include "model/unit_helpers.h"
#include "model/unit_record.h"
#include "model/unit_table.h"
#include "opponent/area_security.h"
#include "opponent/assault_list.h"
#include "opponent/computer_interrupt.h"
#include "opponent/engineer_objectives.h"
#include "opponent/lift_objectives.h"
#include "opponent/local_orders.h"
#include "opponent/naval_basing.h"
#include "opponent/po_log.h"
#include "opponent/unit_positions.h"
#include "opponent/unit_queue.h"

namespace {

// Characteristics that keep a unit out of the late-turn reserve.
constexpr std::uint32_t kReserveBarringCharacteristics = 0x7f4;
// This bit lies outside the mask above (0x7f4 & 0x8 is 0), so having it does not keep a unit out
// of the late-turn reserve.
constexpr std::uint32_t kCharReconReady = 0x8;
constexpr int kNoCost = 19999;
// Reserve scores start high so that the nearest hex of the largest area is still positive.
constexpr int kReserveScoreBase = 1398;

int enemySide() { return currentSide == 0 ? 1 : 0; }

CUnitType* unit() { return selectedUnit; }

std::string nameOf(const CUnitType* u) { return std::string(unitName(u)); }

// Values out of range are held at the limit instead of wrapping: 40000 becomes 32767, not a
// negative column that could pass for something else.
std::int16_t narrow(int value) { return static_cast<std::int16_t>(std::clamp(value, -32768, 32767)); }

PoLocation at(int column, int row, int value = 0) { return PoLocation{narrow(column), narrow(row), narrow(value)}; }

PoLocation unitHex(const CUnitType* u) { return at(u->column, u->row); }

PoLocation fromObjective(const Objective& o) { return at(o.column, o.row, o.value); }

Objective toObjective(const PoLocation& p) { return Objective{p.column, p.row, p.value}; }

bool sameHex(const PoLocation& a, const PoLocation& b) { return a.column == b.column && a.row == b.row; }

bool onMap(const PoLocation& p) { return isOnMap(p.column, p.row); }

bool enemyAdjacentTo(const CUnitType* u)
{
    return isUnitOnMap(u) && findAdjacentForceHex(u->column, u->row, enemySide());
}

// The formation whose objectives the unit follows: for an Independent formation the one it
// supports.
const FormationRecord* guidingFormation()
{
    // Null comes back only when no formation is selected. An Independent formation that finds
    // nothing to support follows its own objectives.
    const FormationRecord* moved = selectedFormation;
    if (moved == nullptr || formationOrders(moved) != kOrdersIndependent)
        return moved;
    const FormationRecord* supported = formationAt(currentSide, chooseSupportedFormation());
    return supported != nullptr ? supported : moved;
}

const Objective* sideTrack(const FormationRecord* formation)
{
    return chosenObjectiveTrack(currentSide, formation);
}

bool validSlot(const Objective& o) { return isOnMap(o.column, o.row); }

bool subunitsCentre(PoLocation& centre)
{
    // 999 stands for no hex. The centre is written even when the answer is false, so callers may
    // use it only after a true result.
    int column = 999;
    int row = 999;
    getSubunitsCenterHex(column, row);
    centre = at(column, row);
    return isOnMap(column, row);
}

// Consolidate's choice for the unit itself: stay while its own area is secure, else fall back.
PoLocation holdOrFallBack(const CUnitType* u, const PoLocation& rear)
{
    if (isAreaSecure(u->column, u->row, rear.column, rear.row, 1, 1))
        return unitHex(u);
    return localRetreatPosition(1, rear);
}

// The raid searches' common frame: the square round the point, candidates tried by distance.
template <typename Candidate, typename TryAgain, typename Keep>
PoLocation searchSquare(int column, int row, Candidate candidate, TryAgain tryAgain, Keep keep)
{
    // Two questions settle ties: tryAgain decides whether a candidate at the best distance so far
    // is worth a path computation, keep whether it then replaces the best. A nearer candidate
    // needs neither.
    CUnitType* u = unit();
    const int radius = poSearchRadius;
    // Starting at the radius shuts out hexes of the square that lie farther away. With radius 4, a
    // hex at distance 3 goes straight to the path test, while one at exactly 4 is treated as a tie
    // from the start.
    int best = radius;
    PoLocation result = at(999, 999, radius);
    for (int c = column - radius; c <= column + radius; ++c) {
        for (int r = row - radius; r <= row + radius; ++r) {
            const HexRef hex = makeHexRef(c, r);
            // The square is not clipped to the map, so the hex itself is tested before its owner
            // is looked up.
            if (!hex.isDryLandHex() || hexOwner(c, r) != enemySide() || !candidate(hex))
                continue;
            const int distance = hexDistanceAccumulate(column, row, c, r);
            if (!(distance < best || (distance == best && tryAgain())))
                continue;
            if (!computeMovePath(u->column, u->row, c, r, u, true, 1))
                continue;
            // The stop point belongs to the path just computed. A path that ends short of the
            // candidate does not count as reaching it.
            if (!sameHex(pathStopPoint(1), at(c, r)))
                continue;
            if (distance < best || keep()) {
                result = at(c, r, distance);
                best = distance;
            }
        }
    }
    return result;
}

PoLocation finishGroundObjective(CUnitType* u, PoLocation objective)
{
    // When the computer is interrupted, the objective goes back as chosen, without fitting it to a
    // path.
    if (pollComputerInterrupt())
        return objective;
    // No path is computed for this test; it reads the one left by whichever search ran last. If
    // that path already ends on the objective, nothing needs adjusting.
    if (sameHex(pathStopPoint(0), objective))
        return objective;
    // With the move test: the one-hex attack path is left for the mover.
    if (canAssaultHex(u, objective.column, objective.row, true))
        return objective;
    if (!enemyAdjacentTo(u) && avoidConcentration(objective))
        return objective;
    // Last resort: the objective is pulled back to the point where the path to it stops. Only the
    // hex changes; the value stays that of the original goal.
    computeMovePath(u->column, u->row, objective.column, objective.row, u, false, 0);
    const PoLocation stop = pathStopPoint(0);
    objective.column = stop.column;
    objective.row = stop.row;
    return objective;
}

void tryRaid(CUnitType* u, PoLocation& objective)
{
    // With draws spread evenly over 1 to 100, a unit that passes the spotting roll goes in about
    // 92 of 100 cases (89, plus 24 in 100 of the remaining 11), any other in 24. The second draw
    // is made only when the first part fails, so reordering changes the random sequence.
    const bool goes = (rollsMoveSpotting(u) && rnd(1, 100) < 90) || rnd(1, 100) < 25;
    if (!goes)
        return;
    // A key hex is not left empty.
    if (unitHexRef(u).tile->objectiveValue != 0 && countHexStackOfSide(u->column, u->row, 3) < 2)
        return;
    const std::string name = nameOf(u);
    // A key hex in reach is taken without a further draw. Only when there is none does a 24 in 100
    // chance open the search for an undefended enemy hex; otherwise the objective stays untouched.
    const PoLocation key = nearbyKeyHexObjective(u->column, u->row);
    if (key.column != 999) {
        objective = key;
        unitPoLogf(9, "PO unit %s hitting Victory Hex at :%d,%d.", name.c_str(), key.column, key.row);
        return;
    }
    if (rnd(1, 100) <= 24) {
        const PoLocation open = nearestUndefendedEnemyHex(u->column, u->row);
        if (open.column != 999) {
            objective = open;
            unitPoLogf(9, "PO unit %s Checking enemy hex at :%d,%d.", name.c_str(), open.column, open.row);
        }
    }
}

// The forward rules' slot: the next one to take on the formation's track.
int forwardSlot(const FormationRecord* formation, const Objective* track)
{
    // Secure orders go one slot beyond the last secure one: with slot 2 secure the answer is 3, or
    // 2 again when slot 3 is off the map. With nothing secure it is slot 0, which may itself be
    // off the map, so the caller checks the slot again.
    if (formationOrders(formation) == kOrdersSecure) {
        // The guiding formation's own track: for an Independent formation it is not the one moved.
        const int secure = lastSecureSlotOf(formationIndex(formation));
        if (secure >= kNoSlot)
            return 0;
        if (secure + 1 < kObjectivesPerTrack && validSlot(track[secure + 1]))
            return secure + 1;
        return secure;
    }
    // Other orders take the first slot not yet secure. Once there is none, the formation holds to
    // the last slot that lies on the map; an empty track gives kNoSlot.
    const int insecure = firstInsecureSlot(formationIndex(formation));
    if (insecure < kNoSlot)
        return insecure;
    for (int slot = kObjectivesPerTrack - 1; slot >= 0; --slot)
        if (validSlot(track[slot]))
            return slot;
    return kNoSlot;
}

// Step along the track toward the target slot: the first slot nearer to it than the unit whose
// path gives a free first step.
bool defaultPath(CUnitType* u, const Objective* track, int slotM, const PoLocation& target, int kind,
                 PoLocation& objective)
{
    const std::string name = nameOf(u);
    unitPoLogf(9, "     PO unit %s searches for default path.", name.c_str());
    // Slots count as nearer only when strictly closer to the target than the unit. For a unit 10
    // hexes away, a slot at distance 4 is tried and one at 10 or 12 is passed over, so the unit is
    // not sent sideways or back.
    const int unitDistance = hexDistanceAccumulate(u->column, u->row, target.column, target.row);
    const bool supportKind = kind >= 20 && kind <= 22;
    // A stop on the way to a slot carries that slot's value.
    const auto take = [&](int type, const Objective& toward, const char* line) {
        // The stop is read from the path computed last, so this has to run before another path is
        // computed.
        const PoLocation stop = pathStopPoint(type);
        objective = at(stop.column, stop.row, toward.value);
        unitPoLogf(9, line, name.c_str(), stop.column, stop.row);
    };
    const auto nearer = [&](const Objective& o) {
        return validSlot(o) && hexDistanceAccumulate(o.column, o.row, target.column, target.row) < unitDistance;
    };
    // The scan runs from the target slot backwards, so the unit aims as far along the track as a
    // free first step allows.
    for (int slot = slotM; slot >= 0; --slot) {
        const Objective& o = track[slot];
        if (!nearer(o))
            continue;
        computeMovePath(u->column, u->row, o.column, o.row, u, true, supportKind ? 3 : 0);
        const char* freeLine = "      PO unit %s intermediate free objective is set to:%d,%d.";
        // Support kinds first try their own stop, type 5 for kind 20 and type 3 for kinds 21 and
        // 22, and then share the type 1 stop with the other kinds.
        if (kind == 20 && pathHasFreeFirstStep(5)) {
            take(5, o, freeLine);
            return true;
        }
        if ((kind == 21 || kind == 22) && pathHasFreeFirstStep(3)) {
            take(3, o, freeLine);
            return true;
        }
        if (pathHasFreeFirstStep(1)) {
            take(1, o, freeLine);
            return true;
        }
    }
    // The second scan accepts a first step that is an assault, so these kinds leave before it. On
    // false the objective is unchanged, which in forwardObjective means the unit's own hex.
    if (kind == 15 || supportKind)
        return false;
    for (int slot = slotM; slot >= 0; --slot) {
        const Objective& o = track[slot];
        if (!nearer(o))
            continue;
        computeMovePath(u->column, u->row, o.column, o.row, u, true, 0);
        if (pathHasFreeFirstStep(2)) {
            take(2, o, "      PO unit %s intermediate assault objective is set to:%d,%d.");
            return true;
        }
    }
    return false;
}

int roadBonus(const HexRef& hex)
{
    // The two parts add up: 1 for a road, 2 for an improved road, 3 for both. In reserveLocation a
    // bonus of 2 therefore outweighs one extra hex of distance and balances two.
    return (hex.hexHasUsableRoad() ? 1 : 0) + (hex.hexHasUsableImprovedRoad() ? 2 : 0);
}

}  // namespace

PoLocation unitObjective()
{
    CUnitType* u = unit();
    // Assault hex and step list are shared between units and must be cleared before any rule runs.
    // groundUnitObjective tests the assault hex against 999, and a hex left from the previous unit
    // would keep this one from raiding.
    poAssaultHex = at(999, 999, 0);
    pathStepList.entry[0] = {narrow(u->column), narrow(u->row), 0};
    pathStepList.entry[1] = {kOffMap, kOffMap, kNoCost};
    if (!isValidUnit(u) || !isUnitOnMap(u) || !unitHasEquipment(u))
        return noPoObjective();

    PoLocation objective = unitHex(u);
    // The order of the tests matters: the kind of unit is asked before its carried status, and the
    // ground rules get only what is left. An aircraft on a water hex keeps its own hex as
    // objective.
    if (isAirUnit(u)) {
        if (!unitHexRef(u).hexHasWater())
            objective = fromObjective(airUnitObjective());
    } else if (isAttackHelicopterUnit(u) || isTransportHelicopterUnit(u) || isReconHelicopterUnit(u)) {
        objective = fromObjective(helicopterObjective());
    } else if (isSeagoingNavalUnit(u)) {
        objective = fromObjective(navalSupportObjective());
    } else if (unitStatus(u) == kStatusAirTransported) {
        objective = fromObjective(airLiftObjective());
    } else if (unitStatus(u) == kStatusHelicopterLifted) {
        objective = fromObjective(helicopterLiftObjective());
    } else if (unitStatus(u) == kStatusAtSea) {
        objective = fromObjective(seaborneObjective(u, false));
    } else {
        objective = groundUnitObjective();
    }

    if (sameHex(objective, unitHex(u))) {
        // A unit bugging out that cannot get away fights where it stands.
        if (poLocalOrders == kLocalBugOut)
            u->emphasis = 2;
        unitPoLogf(8, "      PO unit %s objective is set to current location.", nameOf(u).c_str());
    }
    return objective;
}

PoLocation groundUnitObjective()
{
    CUnitType* u = unit();
    if (!isUnitOnMap(u))
        return noPoObjective();
    PoLocation objective = unitHex(u);
    // From the fifth round on, an unbarred unit with no enemy beside it goes into reserve and
    // stays put. It returns at once, so neither raid nor path fitting touches it.
    if (turnRoundsUsed >= 5 && (u->characteristics & kReserveBarringCharacteristics) == 0 && !enemyAdjacentTo(u)) {
        enterTacticalReserve(u);
        return objective;
    }

    const int orders = poLocalOrders;
    const int formation = formationIndex(selectedFormation);
    switch (orders) {
    case kLocalBugOut:
    case kLocalPullBack: {
        // The two orders differ only in the kind of target asked for, 1 for bugging out and 0 for
        // pulling back. A target off the map leaves the unit where it is.
        const PoLocation target = formationTarget(formation, orders == kLocalBugOut ? 1 : 0);
        if (onMap(target))
            objective = target;
        break;
    }
    case kLocalConsolidate:
    case kLocalMopUp:
    case kLocalSecurity:
        objective = consolidationObjective(orders);
        break;
    case kLocalPushForward:
    case kLocalMoveForward:
    case kLocalLungeForward:
        objective = forwardObjective(orders);
        break;
    case kLocalExpand:
        objective = expandObjective();
        break;
    case kLocalDoNothing:
        if (isPoAdvantageHigh()) {
            // The search works on a copy, so a refused or unchanged result leaves the objective on
            // the unit's own hex.
            PoLocation spread = objective;
            if (avoidConcentration(spread) && !sameHex(spread, objective)) {
                objective = spread;
                unitPoLogf(9, "      PO unit %s new do nothing objective is set to:%d,%d.", nameOf(u).c_str(),
                           objective.column, objective.row);
            }
        }
        break;
    default:
        break;
    }

    // The range test relies on the numeric order of the local orders, with kLocalBugOut lowest and
    // kLocalDoNothing highest. An order added outside that span would never raid.
    const bool raidingOrders = orders != kLocalBugOut && orders != kLocalPullBack && orders != kLocalLungeForward &&
                               orders >= kLocalBugOut && orders <= kLocalDoNothing;
    // The draw comes after the cheap tests and before the assault-hex test, in this order.
    if (raidingOrders && computerTakeover == 0 && poIntelligenceLevel() >= 2 && !enemyAdjacentTo(u) &&
        rnd(1, 100) <= 10 && poAssaultHex.column == 999 && !isSupportOrDefensiveUnit(u))
        tryRaid(u, objective);

    // A raid target passes through the same fitting as an ordinary objective, so it too can be
    // pulled back to where the path stops.
    return finishGroundObjective(u, objective);
}

PoLocation nearbyKeyHexObjective(int column, int row)
{
    const auto isKeyHex = [](const HexRef& hex) { return isKeyHexForPo(hex.column, hex.row); };
    // On equal distance a later key hex must win both draws, about 49 and 25 in 100, so it
    // replaces the earlier one in roughly 12 of 100 cases. The hex met first, by column and then
    // row, is thus favoured.
    return searchSquare(column, row, isKeyHex, [] { return rnd(1, 100) < 50; }, [] { return rnd(1, 100) <= 25; });
}

PoLocation nearestUndefendedEnemyHex(int column, int row)
{
    const auto isQuiet = [](const HexRef& hex) { return !findAdjacentForceHex(hex.column, hex.row, enemySide()); };
    // A tried candidate that is accepted always replaces the best: it is never farther.
    return searchSquare(column, row, isQuiet, [] { return rnd(1, 100) <= 50; }, [] { return true; });
}

bool isThirdUnitForReserve()
{
    const CUnitType* u = unit();
    // Icon types 0 and 1 are kept out, whether they appear as the primary or the secondary icon;
    // -1 means there is no secondary icon.
    const int primary = iconTypeOf(u->iconId);
    if (primary == 0 || primary == 1)
        return false;
    if (u->secondaryIconId != -1) {
        const int secondary = iconTypeOf(u->secondaryIconId);
        if (secondary == 0 || secondary == 1)
            return false;
    }
    // The choice hangs on the table index and not on a draw, so repeated calls agree: index 6 is
    // picked, 7 and 8 are not.
    return getUnitIndex(u) % 3 == 0;
}

PoLocation consolidationObjective(int orders)
{
    CUnitType* u = unit();
    if (!isUnitOnMap(u))
        return noPoObjective();
    const std::string name = nameOf(u);
    unitPoLogf(9, "PO unit %s seeks consolidation objective.", name.c_str());

    const FormationRecord* formation = guidingFormation();
    const FormationCentre centre = formationAverages(formation);
    const PoLocation c = at(centre.column, centre.row);
    // The rear point gives the security tests and the reserve search their direction. Without one
    // on the map the formation centre takes its place.
    PoLocation rear = formationTarget(formationIndex(formation), 2);
    if (!onMap(rear))
        rear = c;
    unitPoLogf(9, "PO unit %s rear area location:%d,%d.", name.c_str(), rear.column, rear.row);
    PoLocation objective = c;

    // Parts of a divided unit make for their common centre before any other rule, but only with a
    // high advantage and a path that settles there. Otherwise they go on like whole units.
    if (isDividedSubUnit(u) && !isSpecialForcesUnit(u) && orders != kLocalExpand && isPoAdvantageHigh()) {
        PoLocation together;
        if (subunitsCentre(together) && settleObjectiveOnPath(together)) {
            unitPoLogf(9, "     PO unit %s integration objective is set to:%d,%d.", name.c_str(), together.column,
                       together.row);
            return together;
        }
    }

    // The specialist searches write their find into `special`, which is used only when they answer
    // true. On false the unit falls through to the general rules.
    Objective special = toObjective(objective);
    if (isRailroadRepairUnit(u) && railRepairObjective(special))
        return fromObjective(special);
    if (isFerryEngineerUnit(u) && ferryEngineerObjective(orders, special))
        return fromObjective(special);

    if (orders == kLocalSecurity) {
        objective = holdOrFallBack(u, rear);
        unitPoLogf(9, "PO unit %s consolidate/local security objective is set to:%d,%d.", name.c_str(),
                   objective.column, objective.row);
        return objective;
    }

    // Two questions decide the rest: is the ground between centre and rear secure, and is the unit
    // within the formation's spread. Secure but too far means closing up on the centre; with a
    // spread of 3, a unit at distance 4 is called in and one at 3 is not.
    const bool secure = isAreaSecure(c.column, c.row, rear.column, rear.row, 2, poSearchRadius);
    const int distance = hexDistance(u->column, u->row, c.column, c.row);
    const int spread = formationSpreadRadius();
    if (secure && distance > spread) {
        // Settling works on a copy, so a refusal gives back the plain centre.
        PoLocation settled = c;
        objective = settleObjectiveOnPath(settled) ? settled : c;
    } else if (secure) {
        objective = orders == kLocalMopUp ? reserveLocation(0, c, rear) : holdOrFallBack(u, rear);
        unitPoLogf(9, "PO unit %s consolidate/secure rear area objective is set to:%d,%d.", name.c_str(),
                   objective.column, objective.row);
    } else {
        // In insecure ground stragglers, every third eligible unit and all units mopping up form
        // the reserve. The others hold their hex or fall back.
        if (distance > spread || isThirdUnitForReserve() || orders == kLocalMopUp)
            objective = reserveLocation(0, c, rear);
        else
            objective = holdOrFallBack(u, rear);
        unitPoLogf(9, "PO unit %s consolidate/insecure rear area objective is set to:%d,%d.", name.c_str(),
                   objective.column, objective.row);
    }
    return objective;
}

PoLocation forwardObjective(int orders)
{
    CUnitType* u = unit();
    PoLocation objective = unitHex(u);
    if (!isActiveOnMap(u))
        return objective;
    const std::string name = nameOf(u);

    // A unit on a train looks for a rail objective first. Without one it gets off, if it can, and
    // stays in its hex for this call.
    if (unitStatus(u) == kStatusOnTrain) {
        const PoLocation rail = fromObjective(railObjective(2));
        if (onMap(rail))
            return rail;
        if (canDisembark(u))
            disembarkUnit(u, true);
        return objective;
    }

    // `kind` starts as the order number and may be replaced by a role that picks the search below:
    // 20 for support roles, 21 for engineers without a task of their own, 22 for other support or
    // defensive units. Ordinary divided parts skip that step and keep the order.
    int kind = orders;
    const bool specialForces = isSpecialForcesUnit(u);
    const bool subUnit = isDividedSubUnit(u);
    if (!subUnit || specialForces) {
        Objective special = toObjective(objective);
        if (isRailroadRepairUnit(u)) {
            if (railRepairObjective(special))
                return fromObjective(special);
            kind = 21;
        } else if (isFerryEngineerUnit(u)) {
            if (ferryEngineerObjective(orders, special))
                return fromObjective(special);
            kind = 21;
        } else if (isEngineerUnit(u)) {
            if (engineerObjective(special))
                return fromObjective(special);
            kind = 21;
        } else {
            if (selectedFormation != nullptr && formationOrders(selectedFormation) == kOrdersIndependent) {
                if (isSelectedUnitAirfieldDefender())
                    return objective;
                if (isSeagoingNavalUnit(u))
                    return fromObjective(navalSupportObjective());
            }
            if (isSupportOrDefensiveUnit(u))
                kind = isSupportRoleUnit(u) ? 20 : 22;
            else if (specialForces)
                kind = kLocalLungeForward;
        }
    }
    // Here the common centre is returned without settling it on a path, unlike in
    // consolidationObjective.
    if (subUnit && !specialForces && isPoAdvantageHigh()) {
        PoLocation together;
        if (subunitsCentre(together)) {
            unitPoLogf(9, "     PO unit %s integration objective is set to:%d,%d.", name.c_str(), together.column,
                       together.row);
            return together;
        }
    }

    const FormationRecord* formation = guidingFormation();
    const Objective* track = sideTrack(formation);
    const int slotM = track != nullptr ? forwardSlot(formation, track) : kNoSlot;
    // A track without a slot on the map gives nothing to move toward.
    if (slotM >= kNoSlot || !validSlot(track[slotM]))
        return objective;
    // The slot's own hex is kept apart from `target`, which the searches below may shift. The
    // default path and the final step need the unshifted one.
    const PoLocation slotTarget = fromObjective(track[slotM]);
    PoLocation target = slotTarget;

    bool set = false;
    if (kind == kLocalLungeForward && isReconUnit(u) && (u->characteristics & kCharReconReady) != 0) {
        if ((computerTakeover != 0 || poIntelligenceLevel() > 0) && specialForces &&
            u->parent != getUnitIndex(u)) {
            const PoLocation before = target;
            // Each axis moves by 1 - rnd(0, 2), that is by -1, 0 or 1, so such units do not all
            // head for the same hex. If the shifted hex is not playable, the slot's hex is put
            // back.
            target.column = narrow(target.column + 1 - rnd(0, 2));
            target.row = narrow(target.row + 1 - rnd(0, 2));
            if (!makeHexRef(target.column, target.row).isPlayableHex())
                target = before;
        }
        if (acceptLocationOnPath(target)) {
            set = true;
            if (assaultMovePath(target))
                unitPoLogf(9, "      PO unit %s lunge forward assault objective is set to:%d,%d/%d,%d.",
                           name.c_str(), target.column, target.row, poAssaultHex.column, poAssaultHex.row);
            else
                unitPoLogf(9, "     PO unit %s lunge forward objective is set to:%d,%d,%d,%d.", name.c_str(),
                           target.column, target.row, poAssaultHex.column, poAssaultHex.row);
        }
    } else if (kind == kLocalPushForward || kind == kLocalMoveForward || kind == 22 || kind == kLocalLungeForward) {
        unitPoLogf(9, "      Seek PO unit %s (%d,%d) push forward objective near:%d,%d.", name.c_str(), u->column,
                   u->row, target.column, target.row);
        // The assault hex logged further up is set as a by-product of this search, so poAssaultHex
        // is meaningful only after it has run.
        if (assaultMovePath(target)) {
            set = true;
            unitPoLogf(9, "      PO unit %s push forward objective is set to:%d,%d.", name.c_str(), target.column,
                       target.row);
        } else {
            unitPoLogf(9, "      PO unit %s no assault objective set.", name.c_str());
        }
    } else if (kind == 20 || kind == 21) {
        // With a high advantage these units spread out around the slot; otherwise they halt short
        // of it, using the same stop type 5 that defaultPath tries for kind 20.
        set = isPoAdvantageHigh() ? avoidConcentration(target) : stopShortOnPath(target, 5);
        if (kind == 20)
            unitPoLogf(9, set ? "      PO unit %s new support forward objective is set to:%d,%d."
                              : "      PO unit %s no support forward objective set.",
                       name.c_str(), target.column, target.row);
        else
            unitPoLogf(9, set ? "      PO unit %s new engineer objective is set to:%d,%d."
                              : "      PO unit %s no engineer objective set.",
                       name.c_str(), target.column, target.row);
    }
    // A failed search may have left `target` altered, so the fallback starts again from slotTarget
    // and writes to `objective`, which still holds the unit's hex.
    if (set)
        objective = target;
    else
        defaultPath(u, track, slotM, slotTarget, kind, objective);

    if (objective.column != u->column && objective.row != u->row) {
        Objective advanced = toObjective(objective);
        if (supportForwardObjective(advanced, toObjective(slotTarget)))
            objective = fromObjective(advanced);
    }
    return objective;
}

PoLocation expandObjective()
{
    CUnitType* u = unit();
    if (!isUnitOnMap(u))
        return noPoObjective();
    // Starts as the unit's own hex and is returned whatever the specialist search answers, so
    // these units never reach the general reserve rule below.
    Objective special = toObjective(unitHex(u));
    if (isRailroadRepairUnit(u)) {
        railRepairObjective(special);
        return fromObjective(special);
    }
    if (isFerryEngineerUnit(u)) {
        ferryEngineerObjective(kLocalExpand, special);
        return fromObjective(special);
    }
    const PoLocation centre = poFormationCenter;
    const int secure = lastSecureSlot();
    const Objective* track = sideTrack(selectedFormation);
    if (secure >= kNoSlot || track == nullptr || !validSlot(track[secure]))
        return centre;
    // The reference is the slot before the last secure one, for example slot 1 when slot 2 is
    // secure. For slot 0 it equals the centre; the mirror point in reserveLocation then coincides
    // with it, and the line test passes every hex.
    const PoLocation reference = secure == 0 ? centre : fromObjective(track[secure - 1]);
    return reserveLocation(1, centre, reference);
}

PoLocation reserveLocation(int mode, PoLocation near, PoLocation reference)
{
    CUnitType* u = unit();
    if (!isUnitOnMap(u))
        return near;
    const std::string name = nameOf(u);
    const int radius = formationSpreadRadius();
    unitPoLogf(9, "Seeking PO unit %s primary reserve reaction location near:%d,%d.", name.c_str(), near.column,
               near.row);
    // A unit in contact is not drawn off into reserve; it keeps its own hex.
    if (enemyAdjacentTo(u))
        return unitHex(u);

    // The reference is mirrored through `near`: with near (10,10) and reference (7,12) the mirror
    // is (13,8). Hexes equally far from both form a line through `near`, across the direction to
    // the reference, and the first pass accepts only those.
    const int mirrorColumn = 2 * near.column - reference.column;
    const int mirrorRow = 2 * near.row - reference.row;
    // One pass over the square round `near`; false when the player stopped the computer.
    const auto pass = [&](bool onLine, PoLocation& best) {
        int bestScore = 0;
        for (int c = near.column - radius; c <= near.column + radius; ++c) {
            for (int r = near.row - radius; r <= near.row + radius; ++r) {
                // The poll sits in the innermost loop so that a stop takes effect quickly. The
                // caller then returns `near` and drops any best hex found so far.
                if (pollComputerInterrupt())
                    return false;
                const HexRef hex = makeHexRef(c, r);
                if (!hex.isDryLandHex() || hexOwner(c, r) != enemySide())
                    continue;
                if (onLine && hexDistanceAccumulate(c, r, mirrorColumn, mirrorRow) !=
                                  hexDistanceAccumulate(c, r, reference.column, reference.row))
                    continue;
                // Nearness and roads are weighed together: distance 4 with a bonus of 2 gives 1398
                // - 4 + 2 = 1396, the same as distance 2 without a road.
                int score = kReserveScoreBase - hexDistanceAccumulate(near.column, near.row, c, r) + roadBonus(hex);
                const int stacked = countHexStackOfSide(c, r, 3);
                // Mode 1 and the second pass thin out stacks: two units already there cost 6 on
                // the line and 2 off it. Mode 0 on the line instead rewards the unit's own hex, a
                // neighbouring one, or an enemy-held one, the last with 7 rather than 4 from a
                // probability of 150 up.
                if (!onLine || mode == 1) {
                    score -= (onLine ? 3 : 1) * stacked;
                } else if (c == u->column && r == u->row) {
                    score += 2;
                } else if (areHexesAdjacent(c, r, u->column, u->row)) {
                    score += 1;
                } else if (isHexOfForce(c, r, enemySide())) {
                    score += potentialAssaultProbability(c, r) < 150 ? 4 : 7;
                }
                // The draw is made only on a tie, so the number of random draws depends on the
                // scores met. The score travels along as the location's value.
                if (score > bestScore || (score == bestScore && rnd(1, 100) <= 50)) {
                    bestScore = score;
                    best = at(c, r, score);
                }
            }
        }
        if (bestScore <= 0)
            best.column = 999;
        return true;
    };

    PoLocation best = at(999, 999);
    if (!pass(true, best))
        return near;
    if (best.column != 999) {
        // The answer is not needed here; the call is made for its effects on the path and the
        // assault hex, and the location goes back either way.
        assaultMovePath(best);
        unitPoLogf(9, "PO unit %s primary reserve reaction location is set to:%d,%d.", name.c_str(), best.column,
                   best.row);
        return best;
    }
    // When both points coincide the line test excluded nothing, so the first pass already covered
    // the whole square and a second would have no new hexes to offer.
    if (sameHex(near, reference))
        return near;
    best = at(999, 999);
    // The second pass drops the line condition and takes the whole square, with the lighter
    // stacking cost in both modes.
    if (!pass(false, best))
        return near;
    if (best.column != 999) {
        assaultMovePath(best);
        unitPoLogf(9, "PO unit %s secondary reserve assembly location is set to:%d,%d.", name.c_str(), best.column,
                   best.row);
        return best;
    }
    return near;
}
