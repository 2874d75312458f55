// Hex ownership: the owner of a hex changing hands, control spreading into empty hexes behind a
// force's lines, and guerrillas taking empty enemy hexes at random.
#include "engine/hex_ownership.h"

#include <algorithm>

#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

namespace {

// The result doubles as a force index, 0 or 1. It relies on the owner mask being the lowest bit,
// the same bit updateHexOwnership fills by OR-ing in the force number.
int ownerOf(const TerrainTile& tile) { return tile.ownerAndWeather & kHexOwnerForce2; }

// On the map, playable, dry and outside both exclusion zones.
bool isOpenLand(const HexRef& hex)
{
    return hex.isDryLandHex() && (hex.tile->turnState & (kHexExclusionZone1 | kHexExclusionZone2)) == 0;
}

// The hex's first unit is not a unit with equipment.
bool isEmptyHex(int column, int row)
{
    return !unitHasEquipment(unitAt(hexUnitHead[hexIndex(column, row)]));
}

bool hasAnyUrban(const TerrainTile& tile)
{
    return tile.has(kFeatureUrban) || tile.has(kFeatureDenseUrban) || tile.has(kFeatureUrbanRuin) ||
           tile.has(kFeatureDenseUrbanRuin);
}

// A unit of the force stands next to the hex.
bool forceNextTo(int column, int row, int force) { return findAdjacentForceHex(column, row, force); }

}  // namespace

void updateHexOwnership(int column, int row, int force, bool markChanged)
{
    if (!isOnMap(column, row) || force < 0 || force > 1)
        return;
    TerrainTile& tile = terrainGrid[hexIndex(column, row)];
    // This mark is set before the owner test, so a hex the force already holds gets it too.
    if (markChanged)
        tile.turnState |= kHexCapturedShown;
    // The old owner has to be read before the byte is overwritten, because the interdiction taken
    // over further down is looked up by the loser.
    const int loser = ownerOf(tile);
    if (loser == force)
        return;
    tile.ownerAndWeather = static_cast<std::uint8_t>((tile.ownerAndWeather & ~kHexOwnerForce2) | force);
    // The division drops the fraction: an entrenchment of 50 becomes 37, and 1 becomes 0.
    tile.entrenchment = static_cast<std::uint8_t>(tile.entrenchment * 3 / 4);
    if (isGameInPlay()) {
        tile.turnState |= kHexCaptured;
        // The level is limited to 0..255 because the hex keeps it in one byte.
        tile.interdiction = static_cast<std::uint8_t>(std::clamp(forceVariables.interdiction[loser], 0, 255));
    }
}

// Each hex is judged on its own owner, terrain and the units in and around it, so a hex flipped
// earlier in the scan does not help the next one to fall.
void randomHexOwnershipChanges(int force)
{
    if (force < 0 || force > 1 || scenarioVariables.ceaseFire != 0)
        return;
    const int enemy = 1 - force;
    for (int column = mapMaxColumn; column >= 0; --column) {
        for (int row = mapMaxRow; row >= 0; --row) {
            const HexRef hex = makeHexRef(column, row);
            if (!hex.isOnMap() || ownerOf(*hex.tile) != enemy || !isOpenLand(hex))
                continue;
            const TerrainTile& tile = *hex.tile;
            if ((tile.conditionFlags & (kHexAirfield | kHexAnchorage)) != 0 || hasAnyUrban(tile) || hexHasRegionMark(tile) ||
                !isEmptyHex(column, row) || forceNextTo(column, row, enemy))
                continue;
            // The chance in percent is the force's guerrilla value, halved by a road and doubled
            // once by rough ground or forest, however many of these apply. A value of 15 with a
            // road and hills goes 15, 7, 14, as the halving comes first and drops the fraction.
            int g = forceVariables.globalGuerillas[force];
            if (hex.hexHasAnyUsableRoad())
                g /= 2;
            if (hex.hexHasHills() || hex.hexHasBadlands() || hex.hexHasMountains() || hex.hexHasForest())
                g *= 2;
            // The draw is made only for hexes that passed the filters above, so a change to a
            // filter also shifts the random numbers that follow. A value of 0 never succeeds, and
            // 100 or more does each time.
            if (g >= rnd(1, 100))
                updateHexOwnership(column, row, force, false);
        }
    }
}

// Hexes change owner while the scan runs. An empty dense urban hex gained here therefore spreads
// control itself in the same pass if the scan, which runs from high to low columns and rows, has
// yet to reach it.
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
            // Dense urban terrain holds its surroundings without any unit in it; other hexes need
            // a first unit that passes canSpreadControl.
            const bool holds = canSpreadControl(unitAt(hexUnitHead[hexIndex(column, row)])) ||
                               source.tile->has(kFeatureDenseUrban) || source.tile->has(kFeatureDenseUrbanRuin);
            if (!holds)
                continue;
            // Frost is read at the source hex, not at the neighbour: a frozen source lets control
            // pass into super river and canal hexes.
            const bool frozen = source.isFrozen();
            // The callback answers false on each path, even after taking a hex, so that no
            // neighbour counts as a hit.
            anyNeighbour(column, row, [&](int c, int r) {
                const HexRef neighbour = makeHexRef(c, r);
                if (!isOpenLand(neighbour))
                    return false;
                if (!frozen && (neighbour.hexHasSuperRiver() || neighbour.hexHasSuezCanal()))
                    return false;
                if (!isEmptyHex(c, r) || forceNextTo(c, r, enemy))
                    return false;
                updateHexOwnership(c, r, force, false);
                return false;
            });
        }
    }
}

bool canSpreadControl(const CUnitType* unit)
{
    return isUnitInTable(unit) && isGroundUnit(unit) && isUnitOnMap(unit) && unitHasEquipment(unit) &&
           isActiveOnMap(unit) && !isShipEmbarked(unit);
}
