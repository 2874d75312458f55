// Map display and application shell services that the combat support rules call before those
// land.
#pragma once

#include <string>

#include "model/fire_targets.h"
#include "model/hex_stack_queries.h"
#include "model/unit_classes.h"
#include "model/unit_record.h"

// stand-in until the map display issue lands
// Sets the destroyed mark of an intact bridge at the hex.
void destroyBridgeAtHex(int column, int row);

// stand-in until the application shell issue lands
// The player option "No Delay": no pause after a retreat or a critical naval hit.
extern bool noDelayOption;

// stand-in until the map display issue lands
// A short named animation with its sound at the hex.
void animateMapEffect(int column, int row, const char* name);
// stand-in until the application shell issue lands
// Opens a battle report of the current player turn for the side.
void openTurnReport(const std::string& head, int side, int round, int column, int row);
