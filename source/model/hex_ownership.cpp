// Hex ownership: the owner of a hex changing hands, control spreading into empty hexes behind a
// force's lines, and guerrillas taking empty enemy hexes at random.
#include "model/hex_ownership.h"

#include <algorithm>
#include <vector>

#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

namespace {

// Changes which force owns a hex and picks the hexes that change. Ownership is one bit of
// ownerAndWeather, so a hex has an owner at all times, and ownerOf is compared directly with the
// force numbers 0 and 1. The map passes choose hexes by nearest unit, by neighbouring holders or
// by a die roll, and hand each one to updateHexOwnership, which applies the side effects. They
// write the terrain grid while scanning it, so a change made early in a pass can be seen later in
// the same pass.
int ownerOf(const TerrainTile& tile) { return tile.ownerAndWeather & kHexOwnerForce2; }

// On the map, playable, dry and outside both exclusion zones.
bool isOpenLand(const HexRef& hex)
{
    // The land test comes first, so the tile is read only for a hex that passed it.
    return hex.isDryLandHex() && (hex.tile->turnState & (kHexExclusionZone1 | kHexExclusionZone2)) == 0;
}

// The hex's first unit is not a unit with equipment.
bool isEmptyHex(int column, int row)
{
    // Only the head of the chain is looked at. hexIndex gets no bounds check here, so callers must
    // pass a hex on the map.
    return !unitHasEquipment(unitAt(hexUnitHead[hexIndex(column, row)]));
}

// Ruins count like standing towns, so a town that is ruined stays exempt from the guerrilla pass.
bool hasAnyUrban(const TerrainTile& tile)
{
    return tile.has(kFeatureUrban) || tile.has(kFeatureDenseUrban) || tile.has(kFeatureUrbanRuin) ||
           tile.has(kFeatureDenseUrbanRuin);
}

// A hex whose top unit counts for the ownership of the hexes around it: playable, no water.
bool isOwnershipSource(int column, int row)
{
    const HexRef hex = makeHexRef(column, row);
    // The head only has to be in the table; unlike isEmptyHex, this does not ask for equipment.
    // hexUnitHead is indexed only after the land test has passed.
    return hex.isDryLandHex() && isUnitInTable(unitAt(hexUnitHead[hexIndex(column, row)]));
}

// A unit of the force stands next to the hex.
bool forceNextTo(int column, int row, int force) { return findAdjacentForceHex(column, row, force); }

}  // namespace

bool updateHexOwnership(int column, int row, int force, bool markChanged)
{
    // Only 0 and 1 name a force: anything else would flip the owner bit to a force nobody chose.
    if (!isOnMap(column, row) || force < 0 || force > 1)
        return false;
    TerrainTile& tile = terrainGrid[hexIndex(column, row)];
    if (markChanged)
        tile.turnState |= kHexCapturedShown;
    // Read before the owner bit is overwritten: the interdiction below comes from the force that
    // lost the hex.
    const int loser = ownerOf(tile);
    if (loser == force)
        return false;
    // Only the owner bit is replaced; the weather bits in the same byte survive.
    tile.ownerAndWeather = static_cast<std::uint8_t>((tile.ownerAndWeather & ~kHexOwnerForce2) | force);
    // Integer division rounds down: 10 becomes 30 / 4 = 7, and 1 becomes 0.
    tile.entrenchment = static_cast<std::uint8_t>(tile.entrenchment * 3 / 4);
    // Outside play, as when ownership is assigned from deployments, no rail is broken and neither
    // the captured bit nor the interdiction is touched.
    if (isGameInPlay()) {
        if (rollRailBreak(column, row, force))
            breakRailAtHex(column, row);
        tile.turnState |= kHexCaptured;
        // The field is one byte, so the value is clamped first: 300 is stored as 255, where a bare
        // cast would give 44.
        tile.interdiction = static_cast<std::uint8_t>(std::clamp(forceVariables.interdiction[loser], 0, 255));
    }
    return true;
}

bool rollRailBreak(int column, int row, int force)
{
    if (!isOnMap(column, row) || force < 0 || force > 1 || advancedRulesAreOff())
        return false;
    // Tested before the roll, so a hex without rail uses up no random number.
    if (!terrainGrid[hexIndex(column, row)].has(kFeatureRail))
        return false;
    // A value of 25 breaks the line on rolls 1 to 25; 0 never does, and 100 does on every roll.
    return rnd(1, 100) <= forceVariables.globalRailDestruction[force];
}

void breakRailAtHex(int column, int row)
{
    if (!isOnMap(column, row))
        return;
    TerrainTile& tile = terrainGrid[hexIndex(column, row)];
    // The rail byte is copied before it is cleared, so the broken line keeps the same bits. This
    // overwrites the broken rail byte, so call it for a hex that has rail, as updateHexOwnership
    // does after rollRailBreak.
    tile.byteAt(kFeatureBrokenRail) = tile.byteAt(kFeatureRail);
    tile.byteAt(kFeatureRail) = 0;
}

bool hexCapturedMark(int column, int row)
{
    return isOnMap(column, row) && (terrainGrid[hexIndex(column, row)].turnState & kHexCapturedShown) != 0;
}

bool hexStateBit0(int column, int row)
{
    return isOnMap(column, row) && (terrainGrid[hexIndex(column, row)].turnState & kHexCaptured) != 0;
}

CUnitType* nearestUnitInRings(int column, int row, int radius)
{
    // Stays the null unit, not a null pointer, when no ring holds a source. The visitor's true
    // ends the search, so among equally near units the first in ring order wins.
    CUnitType* found = nullUnit;
    searchHexRings(column, row, radius, [&](int c, int r, int) {
        if (!isOwnershipSource(c, r))
            return false;
        found = unitAt(hexUnitHead[hexIndex(c, r)]);
        return true;
    });
    return found;
}

// The caller supplies room for (mapMaxColumn + 1) x (mapMaxRow + 1) entries; nothing is written
// when the map has no size.
void nearestUnitsByRings(int radius, std::int32_t* result)
{
    const int columns = mapMaxColumn + 1;
    const int rows = mapMaxRow + 1;
    if (columns <= 0 || rows <= 0)
        return;
    // Distances from the nearest source hex, by a breadth-first pass from all of them at once.
    // Within the rectangle of the map a shortest hex path never has to leave it, so the pass
    // finds the hex distance the rings count.
    std::vector<std::int32_t> distance(static_cast<std::size_t>(columns) * rows, -1);
    std::vector<std::int32_t> queue;
    queue.reserve(distance.size());
    // Same column-major numbering as the queue entries. With 50 rows, hex (3, 7) is 157, and 157 /
    // 50 = 3 and 157 % 50 = 7 give it back.
    const auto at = [&](int c, int r) { return static_cast<std::size_t>(c) * rows + r; };
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r)
            if (isOwnershipSource(c, r)) {
                distance[at(c, r)] = 0;
                queue.push_back(c * rows + r);
            }
    // Walked by index because the loop appends to the queue. Entries come out in order of
    // distance, so the first time a hex is reached gives its shortest distance. Terrain is not
    // tested: the distance runs across water and unplayable hexes too.
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const int c = queue[next] / rows;
        const int r = queue[next] % rows;
        const int d = distance[at(c, r)];
        anyNeighbour(c, r, [&](int nc, int nr) {
            if (distance[at(nc, nr)] < 0) {
                distance[at(nc, nr)] = d + 1;
                queue.push_back(nc * rows + nr);
            }
            // False keeps anyNeighbour going through the remaining neighbours.
            return false;
        });
    }
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            // Still -1 when the map has no source at all; such a hex gets the null unit's index,
            // as does one farther off than the radius.
            const int d = distance[at(c, r)];
            CUnitType* unit = nullUnit;
            if (d == 0) {
                // The rings leave the centre out: a source looks for the next source around it.
                unit = nearestUnitInRings(c, r, radius);
            } else if (d > 0 && d <= radius) {
                // The nearest sources lie on ring d; the first met there is the ring scan's.
                walkHexRing(c, r, d, [&](int rc, int rr, int) {
                    if (!isOwnershipSource(rc, rr))
                        return false;
                    unit = unitAt(hexUnitHead[hexIndex(rc, rr)]);
                    return true;
                });
            }
            result[at(c, r)] = getUnitIndex(unit);
        }
    }
}

void assignOwnershipFromDeployments(const std::function<void(int column)>& columnStarted)
{
    const int columns = mapMaxColumn + 1;
    const int rows = mapMaxRow + 1;
    if (columns <= 0 || rows <= 0 || columns > kLargestMapIndex + 1 || rows > kLargestMapIndex + 1)
        return;
    // Taken from the highest indices, not the counts: with maxima 49 and 29 the radius is 49 * 3 /
    // 2 = 73.
    const int radius = std::max(mapMaxColumn, mapMaxRow) * 3 / 2;
    std::vector<std::int32_t> nearest(static_cast<std::size_t>(columns) * rows, kNoUnit);
    // Worked out once before the loop. It depends on units and terrain, not on owners, so the
    // changes made below cannot influence it.
    nearestUnitsByRings(radius, nearest.data());
    for (int column = mapMaxColumn; column >= 0; --column) {
        if (columnStarted)
            columnStarted(column);
        for (int row = mapMaxRow; row >= 0; --row) {
            const HexRef hex = makeHexRef(column, row);
            if (!hex.isDryLandHex())
                continue;
            const CUnitType* top = unitAt(hexUnitHead[hexIndex(column, row)]);
            // A top unit without equipment does not decide its own hex; the nearest source does.
            if (!unitHasEquipment(top))
                top = unitAt(nearest[static_cast<std::size_t>(column) * rows + row]);
            // No unit in reach (a map without units): the hex keeps the owner it has.
            if (isUnitInTable(top))
                updateHexOwnership(column, row, unitForce(top), false);
        }
    }
}

void randomHexOwnershipChanges(int force)
{
    if (force < 0 || force > 1 || scenarioVariables.ceaseFire != 0)
        return;
    const int enemy = 1 - force;
    for (int column = mapMaxColumn; column >= 0; --column) {
        for (int row = mapMaxRow; row >= 0; --row) {
            const HexRef hex = makeHexRef(column, row);
            // The owner is read through the tile only after the on-map test.
            if (!hex.isOnMap() || ownerOf(*hex.tile) != enemy || !isOpenLand(hex))
                continue;
            const TerrainTile& tile = *hex.tile;
            // Airfields, anchorages, towns, hexes set apart, occupied hexes and hexes beside a
            // unit of the owner are exempt.
            if ((tile.conditionFlags & (kHexAirfield | kHexAnchorage)) != 0 || hasAnyUrban(tile) || hexHasRegionMark(tile) ||
                !isEmptyHex(column, row) || forceNextTo(column, row, enemy))
                continue;
            int g = forceVariables.globalGuerillas[force];
            if (hex.hexHasAnyUsableRoad())
                g /= 2;
            // Doubled once, however many of these terrains the hex has. The halving comes first
            // and rounds down: a value of 5 on a road in hills gives 5 / 2 = 2, then 4, a 4 in 100
            // chance.
            if (hex.hexHasHills() || hex.hexHasBadlands() || hex.hexHasMountains() || hex.hexHasForest())
                g *= 2;
            if (g >= rnd(1, 100))
                updateHexOwnership(column, row, force, false);
        }
    }
}

void spreadHexOwnership(int force)
{
    if (force < 0 || force > 1 || scenarioVariables.ceaseFire != 0)
        return;
    const int enemy = 1 - force;
    for (int column = mapMaxColumn; column >= 0; --column) {
        for (int row = mapMaxRow; row >= 0; --row) {
            const HexRef source = makeHexRef(column, row);
            if (!source.isOnMap() || ownerOf(*source.tile) != force || !isOpenLand(source))
                continue;
            // Dense urban hexes and their ruins spread control without a unit. An empty one taken
            // during this pass therefore spreads it further if the scan has yet to reach it. Of
            // the units, only the head of the stack is tested.
            const bool holds = canSpreadControl(unitAt(hexUnitHead[hexIndex(column, row)])) ||
                               source.tile->has(kFeatureDenseUrban) || source.tile->has(kFeatureDenseUrbanRuin);
            if (!holds)
                continue;
            // It is the frost on the source hex, not on the neighbour, that lets control cross a
            // great river or the canal.
            const bool frozen = source.isFrozen();
            anyNeighbour(column, row, [&](int c, int r) {
                const HexRef neighbour = makeHexRef(c, r);
                if (!isOpenLand(neighbour))
                    return false;
                if (!frozen && (neighbour.hexHasSuperRiver() || neighbour.hexHasSuezCanal()))
                    return false;
                if (!isEmptyHex(c, r) || forceNextTo(c, r, enemy))
                    return false;
                // A neighbour the force already owns returns early inside, so repeated visits from
                // several sources cost it no entrenchment.
                updateHexOwnership(c, r, force, false);
                return false;
            });
        }
    }
}

bool canSpreadControl(const CUnitType* unit)
{
    // The table test comes first, so the null unit of an empty hex fails before the other tests
    // run.
    return isUnitInTable(unit) && isGroundUnit(unit) && isUnitOnMap(unit) && unitHasEquipment(unit) &&
           isActiveOnMap(unit) && !isShipEmbarked(unit);
}

namespace {

// Unlike isOpenLand, this leaves the exclusion zones out of account.
bool isPlayableLandHex(const HexRef& hex) { return hex.isPlayableHex() && !hex.hexHasWater(); }

}  // namespace

bool bordersOtherForce(int column, int row)
{
    const HexRef hex = makeHexRef(column, row);
    if (!isPlayableLandHex(hex))
        return false;
    const int owner = hex.tile->ownerAndWeather & kHexOwnerForce2;
    // The walk stops with true at the first neighbour of the other owner. Water and unplayable
    // neighbours are skipped before their owner bit is read.
    return walkHexRing(column, row, 1, [owner](int c, int r, int) {
        const HexRef next = makeHexRef(c, r);
        return isPlayableLandHex(next) && (next.tile->ownerAndWeather & kHexOwnerForce2) != owner;
    });
}
