// The connection codes that steer how the map draws a terrain feature across hexes.
//
// Incomplete: the map editor's contouring computes the codes; until then the hex and its
// neighbours are redrawn so the change shows.
#include "editor/terrain_contours.h"

#include "model/game_host.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/stand_in_calls.h"

void recomputeTerrainCodes(int column, int row, int)
{
    noteStandInCall("recomputeTerrainCodes");
    if (!isOnMap(column, row))
        return;
    gameHost().redrawHex(column, row);
    anyNeighbour(column, row, [](int c, int r) {
        gameHost().redrawHex(c, r);
        return false;
    });
}
