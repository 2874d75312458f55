// Operations of other parts of the computer player that unit moves and positions call, held
// here until their own code lands. Each is marked with the branch that owns it.
#pragma once

#include "model/formation_record.h"
#include "model/unit_record.h"
#include "opponent/opponent_state.h"

// stand-in until po-driver lands
// True means stop now.
bool pollComputerInterrupt();

// stand-in until po-objectives lands
// The selected unit's objective; leaves the path to it in the step list.
PoLocation unitObjective();
// Tests on the path the last computeMovePath left in the step list.
PoLocation pathStopPoint(int type);
bool pathHasFreeFirstStep(int type);
bool settleObjectiveOnPath(PoLocation& objective);
bool isAreaSecure(int column, int row, int refColumn, int refRow, int mode, int radius);
bool isDefensiveTerrainForPo(int column, int row);
bool hasStrongEnemyNeighbour(int column, int row);
bool poCanReachAssaultHex(int column, int row);
int formationSpreadRadius();

// stand-in until po-transport lands
bool supportForwardObjective(Objective& objective, const Objective& target);
