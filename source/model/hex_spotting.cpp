// What each force knows of each hex: the spotting marks and their queries.
#include "model/hex_spotting.h"

#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/scenario_state.h"

namespace {

// Answers from the sideMarks byte whether a force detects or identifies a hex. Outside play, after
// the scenario ends or off the map the answer is true for any force number; only then are forces
// other than 0 and 1 refused. tileAt checks no bounds, so those tests must precede it.
const TerrainTile& tileAt(int column, int row)
{
    return terrainGrid[hexIndex(column, row)];
}

}  // namespace

bool fogOfWarApplies()
{
    return gameOptions.option[kOptionFogOfWar] != 0 && !advancedRulesAreOff();
}

bool hexSpottedState(int column, int row, int force)
{
    if (!isGameInPlay() || scenarioVariables.scenarioIsOver != 0 || !isOnMap(column, row))
        return true;
    if (force < 0 || force > 1)
        return false;
    // Either bit is enough: an identified hex (0x01) also counts as detected.
    return (tileAt(column, row).sideMarks & kSpotFull[force]) != 0;
}

bool hexIdentifiedBySide(int column, int row, int force)
{
    if (!isGameInPlay() || scenarioVariables.scenarioIsOver != 0 || !fogOfWarApplies() || !isOnMap(column, row))
        return true;
    if (force < 0 || force > 1)
        return false;
    return (tileAt(column, row).sideMarks & kSpotIdentify[force]) != 0;
}

bool isHexVisibleToSide(int column, int row, int side)
{
    return hexSpottedState(column, row, side);
}
