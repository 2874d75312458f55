// The combat phase at the end of a player phase.
//
// Incomplete: the battle table and its resolution belong to the combat issue; until then a phase fights no
// battle and ends the force's phase.
#pragma once

#include "engine/play_state.h"  // turnRoundsUsed

// Resolves the phase's battles: 1 when time remains for the side to move, 0 when its phase is over.
int resolveCombatPhase();
// Some unit of the side holds an attack order.
bool sideHasPlannedAttacks(int side);
