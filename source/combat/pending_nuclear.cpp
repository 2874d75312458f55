// Stand-ins for the map display services the nuclear strikes call before their owner lands them.
#include "combat/pending_nuclear.h"

#include "model/game_host.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"

// stand-in until the map display lands
// The connection codes only steer how the map draws the feature; until the map display computes
// them, the hex and its neighbours are redrawn so the change shows.
void recomputeTerrainCodes(int column, int row, int)
{
    if (!isOnMap(column, row))
        return;
    gameHost().redrawHex(column, row);
    anyNeighbour(column, row, [](int c, int r) {
        gameHost().redrawHex(c, r);
        return false;
    });
}
