// Map display and application shell services that the combat support rules call before those
// land.
#include "model/pending_combat-support.h"

#include <algorithm>

#include "equipment/equipment_record.h"
#include "model/attack_orders.h"
#include "model/game_host.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/random_numbers.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

// stand-in until the map display issue lands
void destroyBridgeAtHex(int column, int row)
{
    const HexRef hex = makeHexRef(column, row);
    if (hex.isOnMap() && hex.bridgeState(0))
        hex.tile->conditionFlags |= kHexBridgeDestroyed;
}

// stand-in until the application shell issue lands
bool noDelayOption = false;

// stand-in until the map display issue lands
void animateMapEffect(int, int, const char* name)
{
    gameHost().playSound(name, 0.0f);
}

// stand-in until the application shell issue lands
void openTurnReport(const std::string&, int, int, int, int) {}
