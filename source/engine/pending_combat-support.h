// Movement and force-value operations that the combat support rules call.
#pragma once

#include "model/unit_record.h"

// stand-in until move-exec lands
// The unit enters the adjacent (or any) hex; true for a seaborne landing that turned into an
// overrun attempt. Here the unit is placed without costs, spotting or reactions.
bool resolveHexEntry(CUnitType* unit, int column, int row, int mode, bool finalStep, bool computerInterrupt,
                     int reactionScore, int reactionArgument, int navalAirCount);
// stand-in until move-exec lands
// Takes the unit off its hex and puts it at the end of the stack of (column, row).
void placeUnitInHex(CUnitType* unit, int column, int row);
// stand-in until move-exec lands
// The hex a beaten unit could break out to by an overrun; false when there is none.
bool findEscapeHex(CUnitType* unit, int& column, int& row);
// stand-in until move-exec lands
void clearPlannedPath();

// stand-in until world-events lands
int forceHandicap(int force);
// stand-in until world-events lands
bool communicationCheck(int force);
// stand-in until world-events lands
bool electronicSupportContest(int force);
