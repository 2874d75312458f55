// Movement and force-value operations that the combat support rules call.
#include "engine/pending_combat-support.h"

#include "engine/engine_state.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"



// stand-in until move-exec lands
bool findEscapeHex(CUnitType*, int& column, int& row)
{
    column = kOffMap;
    row = kOffMap;
    return false;
}




