// Ford, naval support and air base visitors of the computer player's ring searches.
#include "opponent/search_visitors.h"

#include <vector>

#include "model/hex_geometry.h"
#include "engine/hex_rings.h"
#include "model/hex_stack_queries.h"
#include "model/hex_unit_counts.h"
#include "model/program_state.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"
#include "opponent/area_security.h"
#include "opponent/naval_basing.h"

namespace {

// Works only while currentSide is 0 or 1. It is read afresh at each call, so a visitor judges for
// the side to move at the time of the walk.
int enemySide() { return 1 - currentSide; }

// The grid of the sea hexes reached from the last start; built on first use (490,000 bytes).
std::vector<std::uint8_t>& seaLabels()
{
    // One grid serves all naval searches, so labelling from a new start replaces the previous
    // region. Until the first labelling it is all zero and no hex passes as labelled.
    static std::vector<std::uint8_t> labels(kHexCount, 0);
    return labels;
}

// Ships pass deep water, ports and unfrozen shallow water.
bool shipsPass(int column, int row)
{
    const HexRef hex = makeHexRef(column, row);
    if (!hex.isPlayableHex())
        return false;
    // Ice closes only shallow water: a frozen hex that also has deep water or a port still lets
    // ships through.
    return hex.hexHasDeepWater() || hex.hexHasAnchorage() || (hex.hexHasShallowWater() && !hex.isFrozen());
}

// The ring of the nearest enemy unit over any terrain; r2 + 1 when none lies within r2.
int enemyDistance(int column, int row, int r2) { return forEachHexAround(column, row, enemySide(), r2 + 1, false); }

// The figures of a sea hex that every naval score adds up besides its distance to the enemy.
struct SeaTerms {
    bool ownLandNear;
    bool road;
    int distanceToLand;
};

SeaTerms seaTerms(int column, int row, int r2)
{
    SeaTerms terms{};
    // Searching one ring beyond r2 makes a miss read r2 + 1, so the comparison holds only for a
    // find within r2.
    terms.ownLandNear = forEachHexAround(column, row, currentSide, r2 + 1, true) <= r2;
    terms.road = makeHexRef(column, row).hexHasAnyUsableRoad();
    terms.distanceToLand = distanceToLand(column, row, r2);
    return terms;
}

void keepBest(NavalBestRecord& best, int column, int row, int ring, int score)
{
    // The strict comparison keeps the earlier hex on a tie, and a score of 0 or less never
    // replaces a freshly reset record.
    if (score > best.score) {
        best.column = column;
        best.row = row;
        best.score = score;
        best.ring = ring;
    }
}

// The naval searches give up two rings past the ring of the best hex found so far.
bool pastBestRing(const NavalBestRecord& best, int ring) { return ring > best.ring + 1 && best.score != 0; }

}  // namespace

bool isSeaHex(int column, int row)
{
    const HexRef hex = makeHexRef(column, row);
    // Shallow water is left out although shipsPass lets the fill cross it: such hexes link sea
    // areas but are never scored themselves.
    return hex.hexHasDeepWater() || hex.hexHasAnchorage();
}

void labelSeaRegionsFrom(int column, int row)
{
    std::vector<std::uint8_t>& labels = seaLabels();
    // Clearing comes before the map test, so a start off the map leaves nothing labelled and the
    // naval visitors then accept no hex.
    std::fill(labels.begin(), labels.end(), 0);
    if (!isOnMap(column, row))
        return;
    // The start hex counts even on land: a ship in port or on a river mouth steams out from it.
    std::vector<int> open{hexIndex(column, row)};
    // Hexes are marked when they are queued, not when taken out, so none enters the list twice and
    // the loop must end.
    labels[open.back()] = 1;
    while (!open.empty()) {
        const int at = open.back();
        open.pop_back();
        // Division and remainder undo hexIndex; a change to the index layout must be made here
        // too.
        anyNeighbour(at / kMapSize, at % kMapSize, [&](int c, int r) {
            const int index = hexIndex(c, r);
            if (labels[index] == 0 && shipsPass(c, r)) {
                labels[index] = 1;
                open.push_back(index);
            }
            return false;
        });
    }
}

bool isLabelledSeaHex(int column, int row) { return isOnMap(column, row) && seaLabels()[hexIndex(column, row)] != 0; }

bool PrimaryFordVisitor::operator()(int column, int row, int) const
{
    if (isHexOfForce(column, row, enemySide()))
        return false;
    if (!makeHexRef(column, row).bridgeState(1))
        return false;
    *result = {column, row, 0};
    // Stopping at the first match leaves that hex in the result; when nothing qualifies, the
    // caller's objective stays untouched.
    return true;
}

bool SecondaryFordVisitor::operator()(int column, int row, int) const
{
    if (isHexOfForce(column, row, enemySide()))
        return false;
    const HexRef hex = makeHexRef(column, row);
    const bool qualifies = hex.hexHasRiver() || hex.hexHasCanal() ||
                           (allowGreatRivers && (hex.hexHasSuperRiver() || hex.hexHasSuezCanal()));
    if (!qualifies)
        return false;
    *result = {column, row, 0};
    return true;
}

bool CoastalSupportVisitor::operator()(int column, int row, int ring) const
{
    // Both tests are needed, because the labels also cover shallow water and the start hex, which
    // may be land.
    if (!isSeaHex(column, row) || !isLabelledSeaHex(column, row))
        return false;
    const int contact = contactRingDistance(column, row, enemySide(), r2 + 1);
    if (contact > r2)
        return false;
    const SeaTerms terms = seaTerms(column, row, r2);
    // With r1 10, ring 3, land at 2, contact at 1, own land near and no road: 1980 + 18 + 4 + 10 -
    // 3 + 20 = 2029; a road would make it 1989.
    const int score = 1980 + 9 * terms.distanceToLand + 4 * contact + r1 - ring + (terms.ownLandNear ? 20 : 0) -
                      (terms.road ? 40 : 0);
    keepBest(*best, column, row, ring, score);
    return false;
}

bool NavalSupportVisitor::operator()(int column, int row, int ring) const
{
    if (!isSeaHex(column, row))
        return false;
    // With the best hex in ring 3, ring 4 is still judged and the first sea hex of ring 5 ends the
    // walk. The score test inside keeps an empty record from ending it.
    if (pastBestRing(*best, ring))
        return true;
    if (!isLabelledSeaHex(column, row) || !isOpenSeaAround(column, row, k))
        return false;
    const int distanceToEnemy = enemyDistance(column, row, r2);
    if (distanceToEnemy > r2)
        return false;
    const SeaTerms terms = seaTerms(column, row, r2);
    const int score = 1980 + 9 * terms.distanceToLand + 4 * distanceToEnemy + r1 - ring +
                      (terms.ownLandNear ? 20 : 0) - (terms.road ? 40 : 0);
    keepBest(*best, column, row, ring, score);
    return false;
}

bool NavalSupportDeepVisitor::operator()(int column, int row, int ring) const
{
    if (!isSeaHex(column, row))
        return false;
    if (pastBestRing(*best, ring))
        return true;
    if (!isLabelledSeaHex(column, row))
        return false;
    const int distanceToEnemy = enemyDistance(column, row, r2);
    if (distanceToEnemy > r2)
        return false;
    const SeaTerms terms = seaTerms(column, row, r2);
    // Own land near outweighs the road: the two are not added here.
    const int bonus = terms.ownLandNear ? 20 : (terms.road ? -40 : 0);
    const int underWay = countMovingNavalUnits(column, row);
    const int stacked = countHexStackOfSide(column, row, 3);
    // Crowding starts at nine stacked units. With r2 5 and two units under way, eight stacked add
    // 5 * 14 = 70, while nine give 5 * (14 - 220) = -1030. The large base keeps such a hex above
    // the reset score of 0, so it can still win when nothing better turns up.
    const int score = 1000000 + r2 * (7 * underWay - (stacked > 8 ? 220 : 0)) + 9 * terms.distanceToLand +
                      4 * distanceToEnemy + r1 - ring + bonus;
    keepBest(*best, column, row, ring, score);
    return false;
}

bool AirBaseSlotVisitor::operator()(int column, int row, int ring) const
{
    if (hexHasAirBaseRoom(column, row, unit)) {
        record->lastScore = airBaseThreatCount(unit, column, row);
        if (record->lastScore > record->score) {
            record->column = column;
            record->row = row;
            record->score = record->lastScore;
        }
    }
    // The test uses the last base with room, not the best one. With minimumRing 4, a base in ring
    // 2 counting 3 targets lets even a roomless hex in ring 4 stop the walk; a later base counting
    // 0 makes the walk go on, though the record keeps the better base.
    return record->lastScore > 0 && ring >= minimumRing;
}

PrimaryFordVisitor primaryFordVisitor(Objective& result) { return {&result}; }
SecondaryFordVisitor secondaryFordVisitor(bool allowGreatRivers, Objective& result) { return {allowGreatRivers, &result}; }
CoastalSupportVisitor coastalSupportScore(int r1, int r2, NavalBestRecord& best) { return {r1, r2, &best}; }
// The braces fill the members in declaration order, so reordering the struct's integers would swap
// k, r1 and r2 without an error.
NavalSupportVisitor navalSupportScore(int k, int r1, int r2, NavalBestRecord& best) { return {k, r1, r2, &best}; }
NavalSupportDeepVisitor navalSupportScoreDeep(int r1, int r2, NavalBestRecord& best) { return {r1, r2, &best}; }
AirBaseSlotVisitor airBaseSlotVisitor(const CUnitType* unit, AirBaseRecord& record, int minimumRing)
{
    return {unit, &record, minimumRing};
}
