// Shared start of the benchmarks' worlds: an empty 700 x 700 map, default options, scenario
// values and force settings, and the game in play.
#pragma once

#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/scenario_defaults.h"

inline void resetPlayWorld()
{
    resetMapGrid();
    setMapBounds(699, 699);
    resetGameOptions();
    resetScenarioVariables();
    resetForceSettings();
    programState = kStatePlay;
}
