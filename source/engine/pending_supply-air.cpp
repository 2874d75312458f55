// Options of the application shell that interdiction and disengagement read before the shell
// provides them.
#include "engine/pending_supply-air.h"

#include <algorithm>

#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/movement_allowance.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

// stand-in until the application shell provides it
int detailedCombatReportsOption() { return 1; }
// stand-in until the application shell provides it
bool soundEffectsOn() { return true; }
