// What a force sees of a hex: the spotting marks and the height advantage of direct fire.
#include "engine/spotting.h"

#include "engine/engine_state.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/scenario_state.h"

bool hexSpottedState(int column, int row, int force)
{
    if (!isGameInPlay() || scenarioVariables.scenarioIsOver != 0 || !isOnMap(column, row))
        return true;
    const std::uint8_t marks = terrainGrid[hexIndex(column, row)].sideMarks;
    return force == 0 ? (marks & 0x05) != 0 : (marks & 0x0A) != 0;
}

bool isHexVisibleToSide(int column, int row, int side)
{
    return hexSpottedState(column, row, side);
}

bool hasHeightAdvantage(int fromColumn, int fromRow, int toColumn, int toRow)
{
    if (!isOnMap(fromColumn, fromRow) || !isOnMap(toColumn, toRow) ||
        !areHexesAdjacent(fromColumn, fromRow, toColumn, toRow))
        return false;
    return makeHexRef(fromColumn, fromRow).hexHasPeak() && !makeHexRef(toColumn, toRow).hexHasPeak();
}
