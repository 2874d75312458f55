// Reconstitution: destroyed units rebuilt from the replacement pools and scheduled to return as
// reinforcements, and the hex they return to.
#include "engine/reconstitution.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/connection_paths.h"
#include "model/hex_ownership.h"
#include "model/calendar_figures.h"
#include "model/formation_figures.h"
#include "model/formation_table.h"
#include "model/game_news.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_marks.h"
#include "model/hex_stacks.h"
#include "model/movement_figures.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_record.h"
#include "engine/unit_status_commands.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"

// Rebuilds units of one force and finds the hex where a unit returns. The sweep takes the units in
// shuffled order, so none has a fixed first claim, draws a delay for each and schedules those that
// reconstructUnit accepts. The hex search is a separate entry working from the delay and the
// outnumbering flag. It sends ships to deep water far from the enemy, air units to their target or
// a distant airfield, and ground units to the best-scored town, supply point or reconstitution
// point. If nothing qualifies, the hex stays kNoHex.
void reconstituteUnits(int force)
{
    if (force < 0 || force > 1)
        return;
    // A unit takes between a week and four weeks to rebuild.
    const int turnsPerFourWeeks = 672 / hoursPerTurn(scenarioCalendar.turnLength);
    const long long own = sumForceUnitValues(force, kModeRaw);
    const long long other = sumForceUnitValues(1 - force, kModeRaw);
    // Takes more than one and a half times the enemy's value: against 100, 150 is not enough but
    // 151 is.
    const bool outnumbering = own > 3 * other / 2;
    shuffleIndices(force);
    for (int n = 0; n < kUnitsPerForce; ++n) {
        CUnitType* unit = unitAt(shuffledIndices[force * kUnitsPerForce + n]);
        // At 84 hours per turn four weeks are 8 turns, so the draw runs from 2 to 8. With turns
        // longer than a week the lower bound rounds to 0, and the maximum keeps the delay at one
        // turn or more.
        const int turnsAway = std::max(1, rnd(turnsPerFourWeeks / 4, turnsPerFourWeeks));
        if (reconstructUnit(unit, turnsAway, outnumbering))
            scheduleReinforcement(unit, turnsAway);
    }
}

namespace {

constexpr int kNoHex = kOffMap;

bool enemyOnTop(int column, int row, int force)
{
    return unitForce(unitAt(hexUnitHead[hexIndex(column, row)])) == 1 - force;
}

// Rings from each hex to the nearest other hex whose top unit is the enemy's (dry land only with
// landOnly), `cap` when none lies within `cap` rings. One breadth-first search from every enemy hex
// at once answers what a ring search around each hex would.
class EnemyDistance {
public:
    EnemyDistance(int force, int cap, bool landOnly) : force_(force), cap_(cap), landOnly_(landOnly), rings_(kHexCount, -1)
    {
        std::vector<int> frontier;
        for (int column = 0; column <= mapMaxColumn; ++column) {
            for (int row = 0; row <= mapMaxRow; ++row) {
                if (isSource(column, row)) {
                    rings_[hexIndex(column, row)] = 0;
                    frontier.push_back(hexIndex(column, row));
                }
            }
        }
        // Each pass adds one ring. All enemy hexes start together, so the first pass to reach a
        // hex gives its smallest distance, and a filled slot is not touched again.
        for (int ring = 1; ring <= cap_ && !frontier.empty(); ++ring) {
            std::vector<int> next;
            for (int index : frontier) {
                // Splitting the index this way requires hexIndex to be column * kMapSize + row.
                // Returning false keeps the walk going through the remaining neighbours.
                anyNeighbour(index / kMapSize, index % kMapSize, [&](int c, int r) {
                    int& slot = rings_[hexIndex(c, r)];
                    if (slot < 0) {
                        slot = ring;
                        next.push_back(hexIndex(c, r));
                    }
                    return false;
                });
            }
            frontier.swap(next);
        }
    }

    // The ring of the nearest enemy hex around (column, row), the hex itself not counted.
    int at(int column, int row) const
    {
        const int rings = rings_[hexIndex(column, row)];
        if (rings > 0)
            return rings;
        if (rings < 0)
            return cap_;
        // An enemy hex itself: the nearest other one, by the rings around it.
        int found = cap_;
        // The stored 0 only says that this hex is itself a source, so the rings around it are
        // searched afresh; found stays at cap_ if no other enemy hex turns up.
        searchHexRings(column, row, cap_, [&](int c, int r, int ring) {
            if (!isSource(c, r))
                return false;
            found = ring;
            return true;
        });
        return found;
    }

private:
    bool isSource(int column, int row) const
    {
        return enemyOnTop(column, row, force_) && (!landOnly_ || makeHexRef(column, row).isDryLandHex());
    }

    int force_;
    int cap_;
    bool landOnly_;
    // By hex index: 0 on an enemy hex, 1 to cap_ where the search arrived, -1 where it did not.
    std::vector<int> rings_;
};

// The masked bit is compared with the force number itself, so it has to be the lowest bit.
bool ownedBy(const HexRef& hex, int force) { return (hex.tile->ownerAndWeather & kHexOwnerForce2) == force; }

bool hasAnyUrban(const HexRef& hex)
{
    return hex.hexHasUrban() || hex.hexHasDenseUrban();
}

bool usableRoad(const HexRef& hex)
{
    return (hex.tile->has(kFeatureRoad) || hex.tile->has(kFeatureImprovedRoad)) && !hex.bridgeState(1);
}

// The hex of the largest distance to the enemy among those `eligible` accepts; the scan runs from
// the last column and row down and only a strictly larger distance replaces, so the first found
// keeps a tie.
template <typename Eligible>
bool farthestFromEnemy(const EnemyDistance& distance, Eligible eligible, int& column, int& row)
{
    // Starting below zero lets any eligible hex win. If it is still -1 at the end, none was
    // eligible and column and row are as the caller left them.
    int best = -1;
    for (int c = mapMaxColumn; c >= 0; --c) {
        for (int r = mapMaxRow; r >= 0; --r) {
            const HexRef hex = makeHexRef(c, r);
            if (!eligible(hex))
                continue;
            const int rings = distance.at(c, r);
            if (rings > best) {
                best = rings;
                column = c;
                row = r;
            }
        }
    }
    return best >= 0;
}

// Whether one of the formation's objectives on the force's current track lies within `reach`
// hexes. The track is clamped to keep the index valid, and the last slot of the track is not
// compared.
bool nearStoredPoint(const CUnitType* unit, int force, int column, int row, int reach)
{
    const FormationRecord* formation = getUnitFormation(unit);
    if (formation == nullptr)
        return false;
    const int track = std::clamp(forceVariables.currentTrack[force], 0, kObjectiveTracks - 1);
    for (int i = 0; i < kObjectivesPerTrack - 1; ++i) {
        const Objective& point = formation->objectives[track][i];
        if (isOnMap(point.column, point.row) && hexDistance(point.column, point.row, column, row) <= reach)
            return true;
    }
    return false;
}

// Scores the force's own candidate hexes in one pass, then draws among those that share the top
// score. When nothing scores above zero, column and row are left untouched.
void groundReturnHex(const CUnitType* unit, int force, int reach, int diagonal, int& column, int& row)
{
    // Never below 5, which also keeps the division by cap further down from hitting zero. Reach 15
    // on a map with diagonal 60 gives 15; with diagonal 8 it gives 5.
    const int cap = std::max(5, std::min(reach, diagonal / 2));
    const EnemyDistance distance(force, cap, true);
    const int pointColumn = forceVariables.reconstitutionPoint[force][0];
    const int pointRow = forceVariables.reconstitutionPoint[force][1];
    const int targetColumn = unit->targetColumn;
    const int targetRow = unit->targetRow;
    const bool target = isOnMap(targetColumn, targetRow);
    std::vector<long long> scores(kHexCount, 0);
    long long best = 0;
    for (int c = 0; c <= mapMaxColumn; ++c) {
        for (int r = 0; r <= mapMaxRow; ++r) {
            const HexRef hex = makeHexRef(c, r);
            if (!ownedBy(hex, force))
                continue;
            const bool point = c == pointColumn && r == pointRow;
            const bool urban = hasAnyUrban(hex);
            // A supply point outside a town counts only with rail or a usable road.
            const bool supplyPoint = isForceSupplyPoint(c, r, force) && hex.isPlayableHex() &&
                                     (hex.hexHasRail() || usableRoad(hex));
            if (!point && !urban && !supplyPoint)
                continue;
            const long long base = distance.at(c, r);
            long long score = 0;
            // The reconstitution point skips all other factors, the region mark included. At
            // distance 5 it scores 55, while a town there with a road, supply and a nearby
            // objective has 10, 15, 22 and then 33 before the target is weighed in.
            if (point) {
                score = base * 11;
            } else if (!hexHasRegionMark(*hex.tile)) {
                long long j = std::min<long long>(base, cap);
                if (urban)
                    j *= 2;
                if (usableRoad(hex) || hex.hexHasRail())
                    j = j * 3 / 2;
                if (isForceSupplyPoint(c, r, force))
                    j = j * 3 / 2;
                if (nearStoredPoint(unit, force, c, r, reach / 2))
                    j = j * 3 / 2;
                score = j;
                if (target) {
                    // Nearness to the target raises the score, and distance beyond cap lowers it.
                    // With cap 10 and j 12, a hex 5 away scores 12 + 6 = 18; one 30 away would
                    // come to -12 and is held at half, 6.
                    const long long f = cap - hexDistance(c, r, targetColumn, targetRow);
                    score = std::clamp(j + j * f / cap, j / 2, 2 * j);
                }
                if (!testHexFlag(c, r, force))
                    score /= 2;
                // Only a score that would take the lead is checked for a land route to the target.
                // Without a route, or without a target, it drops to a quarter: 18 becomes 4.
                if (score > best) {
                    if (!target || !isLandReachable(c, r, targetColumn, targetRow))
                        score /= 4;
                }
            }
            scores[hexIndex(c, r)] = score;
            best = std::max(best, score);
        }
    }
    // Nowhere scored: no hex of the force will do (a draw among all hexes would send the unit
    // into the enemy's land or the sea).
    if (best <= 0)
        return;
    // Each hex with the top score draws a number and the highest draw wins. Draws start at 1, so
    // the first such hex is always accepted and a result is certain.
    int luckiest = 0;
    for (int c = mapMaxColumn; c >= 0; --c) {
        for (int r = mapMaxRow; r >= 0; --r) {
            if (scores[hexIndex(c, r)] < best)
                continue;
            const int draw = rnd(1, 32766);
            if (draw > luckiest) {
                luckiest = draw;
                column = c;
                row = r;
            }
        }
    }
}

}  // namespace

void findReconstitutionHex(const CUnitType* unit, int& column, int& row, int turnsAway, bool outnumbering)
{
    // Set before anything else, so that each early return and each failed search reads as "no
    // hex".
    column = kNoHex;
    row = kNoHex;
    if (!isUnitInTable(unit))
        return;
    const int force = unitForce(unit);
    const int hours = hoursPerTurn(scenarioCalendar.turnLength);
    const long long scale = computeTimeScaleFactor(false);
    // Four turns at scale 10 and 24 hours per turn give 4 * 10 * 2 / 3 = 26, clamped to 25; when
    // outnumbering, 13. The reach therefore lies between 5 and 15 or 25.
    const long long advance = static_cast<long long>(turnsAway) * scale * (outnumbering ? 1 : 2) / (hours / 12 + 1);
    const int reach = static_cast<int>(std::clamp<long long>(advance, 5, outnumbering ? 15 : 25));
    const int diagonal = static_cast<int>(std::sqrt(static_cast<double>(mapMaxColumn) * mapMaxColumn +
                                                    static_cast<double>(mapMaxRow) * mapMaxRow));
    if (isSeagoingNavalUnit(unit)) {
        // Passing false makes enemy stacks at sea count as well. The hex's owner is not asked for
        // here, unlike for air and ground units.
        const EnemyDistance distance(force, diagonal, false);
        farthestFromEnemy(
            distance, [](const HexRef& hex) { return hex.hexHasDeepWater() && !hexHasRegionMark(*hex.tile); }, column,
            row);
        return;
    }
    if (isAirUnit(unit)) {
        const HexRef target = makeHexRef(unit->targetColumn, unit->targetRow);
        // The map test has to come first, because ownedBy reads the tile. An owned target hex is
        // taken without any search.
        if (target.isOnMap() && ownedBy(target, force)) {
            column = target.column;
            row = target.row;
            return;
        }
        const EnemyDistance distance(force, diagonal, true);
        farthestFromEnemy(
            distance, [force](const HexRef& hex) { return hex.hexHasAirfield() && ownedBy(hex, force); }, column, row);
        return;
    }
    groundReturnHex(unit, force, reach, diagonal, column, row);
}
