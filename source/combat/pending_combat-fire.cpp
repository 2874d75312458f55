// Stand-ins for operations of other branches that the fire rules call.
#include "combat/pending_combat-fire.h"

#include <algorithm>

#include "model/equipment_queries.h"
#include "model/hex_map.h"
#include "model/unit_table.h"

// stand-in until the turn reports land
void addCombatNews(int, int, int, int) {}
