// The combat phase at the end of a player phase: battles gathered, sorted and resolved, the time
// they took charged to the side's turn, and the orders reset afterwards.
#pragma once

#include <vector>

#include "model/play_state.h"  // turnRoundsUsed

// Resolves the phase's battles: 1 when time remains for the side to move, 0 when its phase is over.
int resolveCombatPhase();
// Some unit of the side stands on the map with equipment and holds an attack order.
bool sideHasPlannedAttacks(int side);
// The order and status reset of every unit after the battles.
void endCombatPhaseOrders();

// The end rounds of a phase's battles, summed up for its time charge.
struct BattleEndSummary {
    int count = 0;
    int minimum = 0;
    int maximum = 0;
    int mean = 0;
    int median = 0;
};
// `ends` sorted largest first (as the phase pops them from its heap); all zero for none.
BattleEndSummary summarizeBattleEnds(const std::vector<int>& ends);
// The round the phase ends at after the force's handicap (above 100 slows a force down) and the
// guarantee that every phase with battles moves the turn on by at least one round (1..10).
int handicappedEndRound(int endRound, int startRound, int handicap);
int guaranteedEndRound(int endRound, int startRound, int roundsUsed);
