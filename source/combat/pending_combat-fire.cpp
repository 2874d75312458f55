// Stand-ins for operations of other branches that the fire rules call.
#include "combat/pending_combat-fire.h"

#include <algorithm>

#include "model/equipment_queries.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

// stand-in until supply-air lands
int areaAntiAircraftFire(int, int, int, int) { return 0; }
// stand-in until supply-air lands
void airPenetration(CUnitType*, int, int, int, bool) {}

// stand-in until world-events lands
int communicationsRoll(const CUnitType*) { return 100; }

// stand-in until move-exec lands
bool checkUnitEntry(CUnitType*, int, int, int) { return false; }
// stand-in until move-exec lands
void resolveHexEntry(CUnitType*, int, int) {}
// stand-in until move-exec lands
int flankingNeighbourCount(int, int, int) { return 0; }

// stand-in until the equipment services land
int equipmentFireAccuracy(int type, int column, int row) { return opticsTargetingChance(type, column, row); }
