// Hex ownership: hexes that change hands between the phases.
#include "engine/hex_ownership.h"

#include "model/hex_map.h"

void updateHexOwnership(int column, int row, int force, bool markChanged)
{
    if (!isOnMap(column, row) || force < 0 || force > 1)
        return;
    TerrainTile& tile = terrainGrid[hexIndex(column, row)];
    tile.ownerAndWeather = static_cast<std::uint8_t>((tile.ownerAndWeather & ~kHexOwnerForce2) | force);
    if (markChanged)
        tile.turnState |= kHexCaptured;
}

void spreadHexOwnership(int /*force*/) {}
void randomHexOwnershipChanges(int /*force*/) {}
