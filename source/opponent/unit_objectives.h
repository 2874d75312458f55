// Where each unit of a computer formation moves in this move: the dispatch by kind of unit and the
// objectives of ordinary ground units by their formation's local orders.
#pragma once

#include "opponent/opponent_state.h"

inline PoLocation noPoObjective() { return PoLocation{999, 999, 0}; }

// Objective of the selected unit; column 999 when it is not to move.
PoLocation unitObjective();
PoLocation groundUnitObjective();
// Orders 12 Consolidate, 13 Mop up, 18 Local Security.
PoLocation consolidationObjective(int orders);
// Orders 14 Push forward, 15 Move forward, 16 Lunge forward.
PoLocation forwardObjective(int orders);
PoLocation expandObjective();
// Mode 0: a reaction location for the unit; mode 1: an assembly location away from stacks.
PoLocation reserveLocation(int mode, PoLocation near, PoLocation reference);
// Raid searches round a hex: an enemy key hex, or the nearest enemy hex without enemy contact.
PoLocation nearbyKeyHexObjective(int column, int row);
PoLocation nearestUndefendedEnemyHex(int column, int row);
// One unit in three of the Consolidate orders goes to reserve.
bool isThirdUnitForReserve();
