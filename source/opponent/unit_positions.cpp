// Position choices of the computer player for the selected unit: fall-back and holding hexes,
// assault positions and spreading out. Candidates are scored with fixed weights; a draw settles
// ties, so the draws below are part of the game's reproducible sequence.
#include "opponent/unit_positions.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "combat/attrition.h"
#include "model/unit_relations.h"
#include "engine/move_path.h"
#include "engine/path_step_list.h"
#include "engine/search_caches.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_marks.h"
#include "model/hex_stack_queries.h"
#include "model/hex_stacks.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/strength_figures.h"
#include "model/unit_classes.h"
#include "model/unit_record.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"
#include "opponent/area_security.h"
#include "opponent/assault_list.h"
#include "opponent/computer_interrupt.h"
#include "opponent/computer_moves.h"
#include "opponent/lift_objectives.h"
#include "opponent/po_log.h"
#include "opponent/unit_objectives.h"

namespace {

// Returned when the unit already stands beside its target. It is far above the 1398 base plus the
// 10000 reach bonus, so it beats any searched position. It does not fit the 16-bit value of a
// PoLocation, so scores travel separately as wider integers.
constexpr int kDirectAssaultValue = 100000;
// Weighs far more than the terrain and road terms, which add only a few points, so a position from
// which the target can be reached this way outranks a merely pleasant one.
constexpr int kReachBonus = 10000;

// All three numbers are narrowed to 16 bits, so candidate coordinates are tested against the map
// before they are packed here.
PoLocation at(int column, int row, int value = 0)
{
    return PoLocation{static_cast<std::int16_t>(column), static_cast<std::int16_t>(row), static_cast<std::int16_t>(value)};
}

// The value field is ignored: two locations match when they name the same hex, whatever score they
// carry.
bool same(PoLocation a, PoLocation b) { return a.column == b.column && a.row == b.row; }
bool same(PoLocation a, int column, int row) { return a.column == column && a.row == row; }

PoLocation unitHex(const CUnitType* unit) { return at(unit->column, unit->row); }

// Validity is tested first, so the later questions are put only to a valid unit.
bool isUsableUnit(const CUnitType* unit)
{
    return isValidUnit(unit) && isUnitOnMap(unit) && unitHasEquipment(unit);
}

std::string nameOf(const CUnitType* unit) { return std::string(unitName(unit)); }

// Must yield 0 or 1, because callers compute the opposing side as 1 - side; a unit of any other
// force is treated as belonging to the side to move.
int sideOf(const CUnitType* unit) { return unitForce(unit) < 2 ? unitForce(unit) : currentSide; }

// On the map, playable, with neither shallow nor deep water.
bool isCandidateHex(int column, int row)
{
    const HexRef hex = makeHexRef(column, row);
    return hex.isPlayableHex() && !hex.hexHasWater();
}

// The map test comes first, so this may be asked about the 999,999 placeholder of poAssaultHex and
// simply answers false.
bool isEnemyHex(int column, int row, int side) { return isOnMap(column, row) && isHexOfForce(column, row, 1 - side); }

bool enemyNextTo(int column, int row, int side) { return findAdjacentForceHex(column, row, 1 - side); }

// Ranges from 0 to 3: a hex with both road features earns 1 + 2 = 3.
int roadBonus(const HexRef& hex)
{
    if (!hex.isPlayableHex() || hex.bridgeState(1))
        return 0;
    return (hex.tile->has(kFeatureRoad) ? 1 : 0) + (hex.tile->has(kFeatureImprovedRoad) ? 2 : 0);
}

bool defensiveTerrain(int column, int row) { return isDefensiveTerrainForPo(column, row); }

bool topUnitHasEquipment(int column, int row)
{
    return unitHasEquipment(hexOccupant(makeHexStackRef(column, row)));
}

// The ring (1..count) of the nearest land hex the enemy holds; count + 1 when none is that near.
int enemyHeldRing(int column, int row, int side, int count)
{
    // Rings are tried outward, so the first hit is the nearest. With count 8, a hit in ring 2
    // returns 2 and no hit returns 9, which lets a caller use the result directly as a penalty.
    for (int ring = 1; ring <= count; ++ring) {
        const bool found = walkHexRing(column, row, ring, [side](int c, int r, int) {
            // Any owner other than side counts, not just the opposing force.
            return makeHexRef(c, r).isDryLandHex() && hexOwner(c, r) != side;
        });
        if (found)
            return ring;
    }
    return count + 1;
}

int pathKindFor(const CUnitType* unit) { return isStatus23Unit(unit) ? kPathKindEmbarked : kPathKindOrdinary; }

bool isLunge() { return poLocalOrders == kLocalLungeForward; }

}  // namespace

// Shared result of the assault search: deployForSpecificAssault writes it, deployForAssault puts
// the earlier hex back when a candidate loses, and assaultMovePath reads it to decide its return
// value.
PoLocation poAssaultHex{999, 999, 0};

// The engine's overrun of the best neighbouring hex names the hex it cleared.
void setPoAssaultHex(int column, int row)
{
    poAssaultHex = at(column, row);
}

// Searches outward from the unit for a hex no farther from reference than the unit is now, and
// scores the point where the path to it would really stop. Falls back to the unit's own hex when
// nothing scores above zero.
PoLocation localRetreatPosition(int radius, PoLocation reference)
{
    CUnitType* unit = selectedUnit;
    // A unit that is in the table but cannot be used stays where it is; with no such unit the
    // answer is the off-map marker.
    if (!isUsableUnit(unit))
        return isUnitInTable(unit) ? unitHex(unit) : at(999, 999);
    const int side = sideOf(unit);
    const int ownToReference = hexDistance(unit->column, unit->row, reference.column, reference.row);
    PoLocation best = at(999, 999);
    int bestScore = 0;
    for (int d = 0; d <= radius; ++d) {
        // The loops cover a square, and the distance test below keeps only hexes exactly d away,
        // so each hex is looked at once and nearer ones come first.
        for (int c = unit->column - d; c <= unit->column + d; ++c) {
            for (int r = unit->row - d; r <= unit->row + d; ++r) {
                if (!isOnMap(c, r) || hexDistance(unit->column, unit->row, c, r) != d ||
                    hexDistance(c, r, reference.column, reference.row) > ownToReference || !isCandidateHex(c, r))
                    continue;
                // An interrupt ends the search with the best hex so far, not settled on a path;
                // its column is still 999 if nothing has been picked.
                if (pollComputerInterrupt())
                    return best;
                // Settling may move the probe to another hex. The terrain, ownership and security
                // terms below judge that stopping hex, while d remains the distance of the hex
                // first asked for.
                PoLocation probe = at(c, r);
                if (!settleObjectiveOnPath(probe) || !isOnMap(probe.column, probe.row))
                    continue;
                const int pc = probe.column;
                const int pr = probe.row;
                int score = isAreaSecure(pc, pr, reference.column, reference.row, 1, 1) ? 1 : 0;
                // Distance itself earns points, so a retreat tends to use the radius it was given.
                // A defensive hex at d = 2 gives 4; occupied by an equipped unit, nearer to
                // reference and owned by side, it ends at 4 - 1 + 1 + 1 = 5.
                score += defensiveTerrain(pc, pr) ? d + 2 : d;
                score -= topUnitHasEquipment(pc, pr) ? 1 : 0;
                score += hexDistance(pc, pr, reference.column, reference.row) < ownToReference ? 1 : 0;
                score += testHexFlag(pc, pr, side) ? 3 : 0;
                score += isKeyHexForPo(pc, pr) ? 3 : 0;
                score += hexOwner(pc, pr) == side ? 1 : 0;
                // The draw is made only on a tie and only while best is not the unit's own hex, so
                // reordering these tests would shift the random sequence. A score of 0 ties with
                // the starting value and also uses a draw.
                if (score > bestScore ||
                    (score == bestScore && !same(best, unit->column, unit->row) && rnd(1, 100) <= 50)) {
                    best = at(c, r);
                    bestScore = score;
                }
            }
        }
    }
    // A hex taken on a tie at zero does not count as a find, so the unit then keeps its place.
    if (bestScore > 0) {
        // Only the raw candidate was remembered, so it has to be settled again to give the hex the
        // unit can actually head for.
        settleObjectiveOnPath(best);
        unitPoLogf(9, "PO unit %s local retreat position location is set to:%d,%d.", nameOf(unit).c_str(), best.column,
                   best.row);
        return best;
    }
    unitPoLogf(9, "PO unit %s local retreat position location is set to current position.", nameOf(unit).c_str());
    return unitHex(unit);
}

// Looks in a square of the formation's spread around assembly for a holding hex on the side
// towards rear. Returns assembly itself when the unit is unusable, the search is interrupted or no
// candidate can be settled on a path.
PoLocation defensivePosition(PoLocation assembly, PoLocation rear)
{
    CUnitType* unit = selectedUnit;
    if (!isUsableUnit(unit))
        return assembly;
    const int side = sideOf(unit);
    const int spread = formationSpreadRadius();
    unitPoLogf(9, "PO unit %s defensive assembly point is:%d,%d (rear is:%d,%d).", nameOf(unit).c_str(),
               assembly.column, assembly.row, rear.column, rear.row);
    // Reflects rear through assembly to get a point on the far side. With assembly 20,20 and rear
    // 17,22 the mirror is 23,18.
    const int mirrorColumn = 2 * assembly.column - rear.column;
    const int mirrorRow = 2 * assembly.row - rear.row;
    const bool noRear = same(assembly, rear);
    const int assemblyToRear = hexDistance(assembly.column, assembly.row, rear.column, rear.row);

    PoLocation best = assembly;
    int bestScore = 0;
    for (int c = assembly.column - spread; c <= assembly.column + spread; ++c) {
        for (int r = assembly.row - spread; r <= assembly.row + spread; ++r) {
            if (!isOnMap(c, r) || !isCandidateHex(c, r))
                continue;
            // Drops hexes closer to the mirror than to rear, that is, those lying forward of
            // assembly. When assembly equals rear both distances are equal and nothing is dropped.
            if (hexDistance(c, r, mirrorColumn, mirrorRow) < hexDistance(c, r, rear.column, rear.row))
                continue;
            if (pollComputerInterrupt())
                return assembly;
            const HexRef hex = makeHexRef(c, r);
            // The high base keeps ordinary scores positive, so the starting bestScore of 0 is
            // beaten by the first usable hex and a final 0 means none was found.
            int score = 6990 - hexDistance(unit->column, unit->row, c, r) - hexDistance(c, r, assembly.column, assembly.row);
            // Without a rear there is no direction to hold a line against, so hexes near ground
            // not owned by side are preferred. Otherwise each hex of difference from assembly's
            // own distance to rear costs 3: at distance 6 against 4 the penalty is 6.
            if (noRear)
                score -= 3 * enemyHeldRing(c, r, side, 2 * poSearchRadius);
            else
                score -= 3 * std::abs(hexDistance(c, r, rear.column, rear.row) - assemblyToRear);
            score += roadBonus(hex) + (defensiveTerrain(c, r) ? 3 : 0) - (hex.hexHasRiverOrCanal() ? 1 : 0) +
                     (isKeyHexForPo(c, r) ? 3 : 0);
            // A hex with a nonzero stack count falls well behind empty ones; with a spread of 3 it
            // loses 103 points, more than the terrain bonuses can win back.
            if (countHexStackOfSide(c, r, 3) != 0)
                score -= spread + 100;
            const bool own = c == unit->column && r == unit->row;
            if (own) {
                // Staying put keeps the works already built, so the bonus grows with the degree of
                // fortification.
                const int status = unitStatus(unit);
                score += status == kStatusDefending ? 1 : status == kStatusEntrenched ? 2 : status == kStatusFortified ? 3 : 0;
            }
            if (score > bestScore ||
                (score == bestScore && !same(best, unit->column, unit->row) && rnd(1, 100) <= 50)) {
                PoLocation probe = at(c, r);
                // The path is tested only for a hex that would win, which spares a search for the
                // others. A tie has used its draw by then even if settling fails.
                if (settleObjectiveOnPath(probe)) {
                    best = at(c, r);
                    bestScore = score;
                }
            }
        }
    }
    if (bestScore <= 0)
        return assembly;
    unitPoLogf(9, "PO unit %s defensive position location is set to:%d,%d.", nameOf(unit).c_str(), best.column,
               best.row);
    return best;
}

// Leaves location alone when the unit may enter it directly; otherwise replaces it with the stop
// point of a path. Returns false only for an unusable unit, an off-map location or a path without
// a free first step.
bool acceptLocationOnPath(PoLocation& location)
{
    CUnitType* unit = selectedUnit;
    if (!isUsableUnit(unit) || !isOnMap(location.column, location.row))
        return false;
    if (checkUnitEntry(unit, location.column, location.row, true))
        return true;
    // Reads the path already in the shared step list before computing a new one, so a path left by
    // an earlier call is reused if it ends at location or can at least be started.
    PoLocation stop = pathStopPoint(2);
    if (!same(stop, location) && !pathHasFreeFirstStep(2)) {
        computeMovePath(unit->column, unit->row, location.column, location.row, unit, true, pathKindFor(unit));
        if (!pathHasFreeFirstStep(2))
            return false;
        stop = pathStopPoint(2);
    }
    location = stop;
    return true;
}

// Chooses between fighting from the present hex and moving up, then refines the stopping hex
// through the deployment functions. When moving, the result tells whether poAssaultHex names an
// enemy hex; when staying, it is true.
bool assaultMovePath(PoLocation& location)
{
    // Must stay a named object: it lives until the function returns, whereas an unnamed temporary
    // would be destroyed at the end of this statement.
    const SharedSearchWindow questionsOnly;
    CUnitType* unit = selectedUnit;
    if (!isUsableUnit(unit) || !isOnMap(location.column, location.row))
        return false;
    const int side = sideOf(unit);
    unitPoLogf(2, "      Determine PO unit %s assault move path to:%d,%d.", nameOf(unit).c_str(), location.column,
               location.row);
    computeMovePath(unit->column, unit->row, location.column, location.row, unit, true, pathKindFor(unit));

    const bool smart = poIntelligenceLevel() >= 2;
    const bool recon = isReconUnit(unit);
    bool inPlace = false;
    // A lunging unit draws for a 25 in 100 chance to pass over this test, but the next one can
    // still hold it in place if an enemy is adjacent.
    if (smart && hasStrongEnemyNeighbour(unit->column, unit->row) && !(isLunge() && rnd(1, 100) <= 25)) {
        inPlace = true;
    } else if (smart && enemyNextTo(unit->column, unit->row, side) && rnd(1, 100) <= 97 &&
               poLocalOrders != kLocalBugOut && poLocalOrders != kLocalPullBack && (!recon || rnd(1, 100) > 10)) {
        inPlace = true;
    }

    if (!inPlace) {
        const bool forward = poLocalOrders == kLocalPushForward || poLocalOrders == kLocalMoveForward ||
                             (isLunge() && !recon);
        // Selects which stop rule the path functions apply; forward orders use 1, others 2, and a
        // reconnaissance unit on a lunge also uses 2.
        const int type = forward ? 1 : 2;
        if (same(pathStopPoint(2), location) || pathHasFreeFirstStep(type)) {
            location = pathStopPoint(type);
        } else {
            // Second attempt with a different kind of path when the first can neither reach the
            // goal nor be started. If this fails too, location stays as the caller gave it.
            computeMovePath(unit->column, unit->row, location.column, location.row, unit, false, kPathKindOrdinary);
            if (pathHasFreeFirstStep(2))
                location = pathStopPoint(2);
        }

        // The deployments work on a copy because avoidConcentration can change its argument and
        // still return false; location is updated only on success.
        PoLocation probe = location;
        if (isEnemyHex(probe.column, probe.row, side)) {
            if (deployForSpecificAssault(probe) != 0)
                location = probe;
        } else if (enemyNextTo(probe.column, probe.row, side)) {
            if (deployForAssault(probe))
                location = probe;
        } else {
            if (avoidConcentration(probe)) {
                location = probe;
                // Spreading out may have brought the unit beside or onto an enemy hex, so the
                // assault choice is made again for the new position.
                if (isEnemyHex(probe.column, probe.row, side)) {
                    if (deployForSpecificAssault(probe) != 0)
                        location = probe;
                } else if (enemyNextTo(probe.column, probe.row, side)) {
                    if (deployForAssault(probe))
                        location = probe;
                }
            }
            Objective forward{probe.column, probe.row, probe.value};
            const Objective headedFor{location.column, location.row, location.value};
            if (supportForwardObjective(forward, headedFor))
                location = at(forward.column, forward.row, forward.value);
        }
        // An untouched poAssaultHex is off the map and gives false, so the caller learns that this
        // is a move without an assault.
        return isEnemyHex(poAssaultHex.column, poAssaultHex.row, side);
    }

    location = unitHex(unit);
    // Called for its effect on poAssaultHex. It may also change location, so the unit's own hex is
    // written back afterwards.
    deployForAssault(location);
    location = unitHex(unit);
    return true;
}

// Moves location to a less crowded hex within the formation's spread, and returns false if no
// candidate can be settled or the search is interrupted.
bool avoidConcentration(PoLocation& location)
{
    const SharedSearchWindow questionsOnly;
    CUnitType* unit = selectedUnit;
    if (!isUsableUnit(unit))
        return false;
    const int side = sideOf(unit);
    unitPoLogf(2, "     Deploy PO unit %s to avoid concentration near %d,%d.", nameOf(unit).c_str(), location.column,
               location.row);
    if (enemyNextTo(unit->column, unit->row, side)) {
        location = unitHex(unit);
        // Replaces the shared path with a single step on the unit's own hex, so code reading the
        // list next does not follow an older route.
        pathStepList.entry[0] = PathStep{location.column, location.row, 0};
        endPathStepListAt(1);
        return true;
    }
    const int spread = formationSpreadRadius();
    // Ground not yet owned by side is accepted as it is when the unit can and will enter it; the
    // search for a less crowded hex is then unnecessary.
    if (isOnMap(location.column, location.row) && hexOwner(location.column, location.row) != side &&
        !poSupportUnitShunsHex(unit, location.column, location.row) &&
        checkUnitEntry(unit, location.column, location.row, true))
        return true;
    const int minorFording = getUnitStrength(unit, kStrengthCrossing, kModePlain, 0, 100);
    const int majorFording = getUnitStrength(unit, kStrengthMajorFording, kModePlain, 0, 100);

    bool found = false;
    PoLocation best = location;
    // Starts below every possible score, so even a negative candidate can be chosen; found, not
    // the score, tells whether there is a result.
    int bestScore = INT_MIN;
    for (int c = location.column - spread; c <= location.column + spread; ++c) {
        for (int r = location.row - spread; r <= location.row + spread; ++r) {
            if (!isOnMap(c, r) || !isCandidateHex(c, r) || isEnemyHex(c, r, side))
                continue;
            if (pollComputerInterrupt())
                return false;
            const HexRef hex = makeHexRef(c, r);
            const bool own = c == unit->column && r == unit->row;
            // Distance from the unit counts a quarter, rounded up, while distance from the wanted
            // location counts in full: 1 to 4 hexes from the unit cost 1 and 5 cost 2. The choice
            // therefore stays close to the objective.
            int score = 2097 - (hexDistance(unit->column, unit->row, c, r) + 3) / 4 -
                        hexDistance(location.column, location.row, c, r);
            score += roadBonus(hex) + (defensiveTerrain(c, r) ? 3 : 0) - (hex.hexHasRiverOrCanal() ? 1 : 0);
            const bool bridged = hex.bridgeState(0);
            // Units with crossing ability are drawn to unbridged water lines, which outweighs the
            // one point lost above for a river or canal.
            if (minorFording > 0 && (hex.hexHasRiver() || hex.hexHasCanal()) && !bridged)
                score += 5;
            if (majorFording > 0 && (hex.hexHasSuperRiver() || hex.hexHasSuezCanal()) && !bridged)
                score += 5;
            // The unit's own hex gets 10 so that it does not move for a trifling gain; other
            // friendly hexes lose a point for each one in the stack count.
            if (isHexOfForce(c, r, side))
                score += own ? 10 : -countHexStackOfSide(c, r, 3);
            if (enemyNextTo(c, r, side)) {
                // Contact with the enemy is worth more than the other terrain terms together under
                // forward orders, yet adds only 2 under the remaining orders.
                if (poLocalOrders == kLocalPushForward || poLocalOrders == kLocalMoveForward)
                    score += 22;
                else if (isLunge())
                    score += 19;
                else
                    score += 2;
            }
            score += isKeyHexForPo(c, r) ? 4 : 0;
            // A hex the unit would refuse to enter is no place to send it: the move would be
            // refused, and tried again on every pass.
            if ((score > bestScore || (score == bestScore && !own)) && (own || !poSupportUnitShunsHex(unit, c, r))) {
                // A tie goes to the later hex without a draw, except that the unit's own hex never
                // wins one. Only such leading candidates are worth a path test.
                PoLocation probe = at(c, r);
                if (settleObjectiveOnPath(probe)) {
                    best = at(c, r);
                    bestScore = score;
                    found = true;
                }
            }
        }
    }
    if (!found)
        return false;
    location = best;
    // Location has already been replaced here, so it may have changed even when the result is
    // false.
    return settleObjectiveOnPath(location);
}

// Tries each enemy-held neighbour of location as a target, lets deployForSpecificAssault find the
// position for it, and keeps the best pair. Location receives the position and poAssaultHex the
// target.
bool deployForAssault(PoLocation& location)
{
    const SharedSearchWindow questionsOnly;
    CUnitType* unit = selectedUnit;
    if (!isUsableUnit(unit))
        return false;
    const int side = sideOf(unit);
    unitPoLogf(2, "      Attempt to deploy PO unit %s for assault near %d,%d.", nameOf(unit).c_str(), location.column,
               location.row);
    const bool ground = isGroundUnit(unit);
    const bool limited = ground && unitStatus(unit) == kStatusLimitedAttack;
    long long antiArmor = getUnitStrength(unit, kStrengthAntiArmor, kModeAttacking, 0, 100);
    long long antiPersonnel = getUnitStrength(unit, kStrengthAntiPersonnel, kModeAttacking, 0, 100);
    if (limited) {
        antiArmor /= 2;
        antiPersonnel /= 2;
    }
    // Kept at 1 or more because it serves as a divisor below.
    const long long defence = std::max(getUnitStrength(unit, kStrengthDefense, kModeAttacking, 0, 100), 1);
    const long long armoured =
        ground ? 0 : getUnitStrength(unit, kStrengthArmorDefense, kModeAttacking, 0, 100) * 100LL / defence;
    const bool smart = poIntelligenceLevel() >= 2;

    bool found = false;
    PoLocation best = location;
    long long bestValue = 0;
    const PoLocation around = location;
    bool stopped = false;
    // Returning true from the callback ends the walk, so it is used only for an interrupt; stopped
    // tells that apart from a walk that ran to its end.
    anyNeighbour(around.column, around.row, [&](int c, int r) {
        if (!isCandidateHex(c, r) || !isEnemyHex(c, r, side))
            return false;
        if (pollComputerInterrupt()) {
            stopped = true;
            return true;
        }
        // The call below overwrites poAssaultHex while merely trying a target, so the earlier
        // choice is saved for the case that this one loses.
        const PoLocation assaultBefore = poAssaultHex;
        PoLocation position = at(c, r);
        long long value = deployForSpecificAssault(position);
        // At higher intelligence the position value only shows that the target is attackable;
        // ranking then rests on the strength comparison, so even the direct assault value is
        // replaced.
        if (value != 0 && smart) {
            const StrengthSummary s = getHexStackSummary(c, r, false);
            const StrengthSummary e = forceFireAtHex(1 - side, c, r, false);
            const long long d3 = static_cast<long long>(s.defense) + e.defense;
            // Percentage of armour in the defence met at the target, used to weigh anti-armour
            // against anti-personnel strength; a defence of zero gives 0 instead of a division by
            // zero.
            const long long share = d3 != 0 ? (static_cast<long long>(s.armorDefense) + e.armorDefense) * 100 / d3 : 0;
            const long long against = (static_cast<long long>(s.antiArmor) + e.antiArmor) * armoured +
                                      (static_cast<long long>(s.bombardment) + e.bombardment + s.antiPersonnel +
                                       e.antiPersonnel) * (100 - armoured) +
                                      d3 * 100;
            // The factor 10 keeps tenths of the strength ratio. Share 40, anti-armour 50,
            // anti-personnel 30 and defence 20 give 5800; against 29000 that is 58000 / 29000 = 2,
            // so at distance 3 the value is 1398 - 3 + 2 = 1397.
            value = 1398 - hexDistance(unit->column, unit->row, c, r) +
                    (against == 0 ? 0 : (share * antiArmor + antiPersonnel * (100 - share) + defence * 100) * 10 / against);
            if (isKeyHexForPo(c, r))
                value += 5;
        }
        unitPoLogf(2, "        deployForAssault %d,%d/%lld.", c, r, value);
        // Values of zero or less never win, and no draw is made until a candidate has been found.
        // On a tie the newcomer wins with 50 to 100, that is 51 times in 100.
        if (value > bestValue || (found && value == bestValue && rnd(1, 100) > 49)) {
            best = position;
            bestValue = value;
            found = value > 0;
        } else {
            poAssaultHex = assaultBefore;
        }
        return false;
    });
    if (stopped)
        return false;
    if (found && bestValue > 0) {
        // Settled as a copy, so the caller's location is unchanged if the position turns out to be
        // unreachable.
        PoLocation settled = best;
        if (settleObjectiveOnPath(settled)) {
            location = settled;
            unitPoLogf(2, "    Will deploy PO unit %s for assault near %d,%d (%lld).", nameOf(unit).c_str(),
                       location.column, location.row, bestValue);
            return true;
        }
    }
    unitPoLogf(2, "    Unable to deploy PO unit %s for assault.", nameOf(unit).c_str());
    return false;
}

// Finds the hex from which to attack target and returns its value. On success target is
// overwritten with that position, while the hex to be attacked is kept in poAssaultHex.
std::int32_t deployForSpecificAssault(PoLocation& target)
{
    const SharedSearchWindow questionsOnly;
    CUnitType* unit = selectedUnit;
    if (!isUsableUnit(unit) || !isOnMap(target.column, target.row))
        return 0;
    const int side = sideOf(unit);
    unitPoLogf(2, "     Deploy PO unit %s for specific assault on %d,%d.", nameOf(unit).c_str(), target.column,
               target.row);
    // A unit already in contact attacks from where it stands unless its hex is too crowded. The
    // crowding limit is 150, or 250 on a lunge, and is ignored with advanced rules off or before
    // turn 3.
    if (areHexesAdjacent(unit->column, unit->row, target.column, target.row)) {
        const int density = hexCombatPercent(unit->column, unit->row, nullptr, 100, false, false);
        if (advancedRulesAreOff() || density < (isLunge() ? 250 : 150) || scenarioCalendar.currentTurn < 3) {
            // Must be stored before target is replaced by the unit's own hex two statements later.
            poAssaultHex = target;
            unitPoLogf(2, "     PO unit %s will assault adjacent %d,%d.", nameOf(unit).c_str(), target.column,
                       target.row);
            target = unitHex(unit);
            return kDirectAssaultValue;
        }
    }

    bool found = false;
    PoLocation best = target;
    int bestValue = 0;
    bool stopped = false;
    const PoLocation goal = target;
    anyNeighbour(goal.column, goal.row, [&](int c, int r) {
        if (!isCandidateHex(c, r))
            return false;
        PoLocation probe = at(c, r);
        // The path has to end on this very hex; a candidate that would be settled elsewhere is no
        // position beside the goal.
        if (!settleObjectiveOnPath(probe) || !same(probe, c, r))
            return false;
        if (pollComputerInterrupt()) {
            stopped = true;
            return true;
        }
        const bool own = c == unit->column && r == unit->row;
        int cost = 0;
        if (!own) {
            // Builds the route afresh so that the shared step list, which sumPathCost adds up,
            // belongs to this candidate. The unit's own hex needs no route and costs 0.
            computeMovePath(unit->column, unit->row, c, r, unit, true, pathKindFor(unit));
            cost = sumPathCost(false);
        }
        const HexRef hex = makeHexRef(c, r);
        // A path cost of 12 to a defensive hex with only an improved road gives 1398 - 6 + 2 + 3 =
        // 1397; staying on the own hex saves the cost and adds 2.
        int value = 1398 - cost / 2 + roadBonus(hex) + (defensiveTerrain(c, r) ? 3 : 0) -
                    (hex.hexHasRiverOrCanal() ? 1 : 0) + (own ? 2 : 0) + (isKeyHexForPo(c, r) ? 3 : 0);
        if (poCanReachAssaultHex(c, r)) {
            value += kReachBonus;
            unitPoLogf(2, "      Surrounding specific assault location %d,%d.", c, r);
        }
        if (isHexOfForce(c, r, side) && unitRelation(hexOccupant(makeHexStackRef(c, r)), unit) != 0)
            value -= 5;
        if (!own)
            value -= countHexStackOfSide(c, r, 3);
        // Crowding beyond the limit costs 1 point plus 1 for each full 25 over it: a density of
        // 180 against 100 loses 1 + 3 = 4.
        if (!advancedRulesAreOff()) {
            const int density = hexCombatPercent(c, r, unit, 100, false, false);
            const int limit = isLunge() ? 200 : 100;
            if (density > limit)
                value = value - 1 - (density - limit) / 25;
        }
        // Comes after all the other terms so that it cancels even the reach bonus: a hex the enemy
        // holds cannot serve as a starting position.
        if (isEnemyHex(c, r, side))
            value = 0;
        unitPoLogf(2, "      Value for specific assault location %d,%d is %d.", c, r, value);
        // The first candidate is taken whatever its value, so found can be true with a value of 0,
        // which the caller reads as no position. Later ties are settled by an even draw.
        if (!found || value > bestValue || (value == bestValue && rnd(1, 100) < 51)) {
            best = at(c, r);
            bestValue = value;
            found = true;
        }
        return false;
    });
    if (stopped)
        return 0;
    if (!found) {
        unitPoLogf(2, "Could not deploy for specific assault.");
        return 0;
    }
    // Set before the final settling, so it names the goal even when 0 is returned below;
    // deployForAssault relies on its saved copy to undo that.
    poAssaultHex = goal;
    unitPoLogf(2, "      Final Value for selected specific assault location %d,%d is %d.", best.column, best.row,
               bestValue);
    PoLocation settled = best;
    if (settleObjectiveOnPath(settled)) {
        target = settled;
        return bestValue;
    }
    return 0;
}
