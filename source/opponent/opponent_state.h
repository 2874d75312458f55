// The programmed opponent's state: the run flags the game model reads, and the per-move planning
// values that every planning step of the computer player shares.
#pragma once

#include <cstdint>

#include "engine/turn_state.h"
#include "model/formation_record.h"
#include "model/program_state.h"
#include "model/scenario_state.h"

// Per force, the bias a scenario event gives the computer (0 Very cautious .. 4 Berserk); saved
// with the scenario.
inline std::int32_t (&poExternalBias)[2] = forceVariables.externalPOBias;

// General orders of the side for one move.
enum PoGeneralOrders : int {
    kPoFlee = 0,
    kPoRetreat = 1,
    kPoStand = 2,
    kPoAdvance = 3,
    kPoBanzai = 4,
};

// Local orders of the formation being planned.
enum PoLocalOrders : int {
    kLocalBugOut = 10,
    kLocalPullBack = 11,
    kLocalConsolidate = 12,
    kLocalMopUp = 13,
    kLocalPushForward = 14,
    kLocalMoveForward = 15,
    kLocalLungeForward = 16,
    kLocalExpand = 17,
    kLocalSecurity = 18,
    kLocalDoNothing = 19,
};

// A hex with a third figure (a weight or a slot value), as the formation centre and target carry.
struct PoLocation {
    std::int16_t column = -1;
    std::int16_t row = -1;
    std::int16_t value = 0;
};

// The plan of one formation, saved by the orders phase and restored before each later step.
struct PoFormationPlan {
    int localOrders = kLocalDoNothing;
    int localEmphasis = 1;
    PoLocation center;
    PoLocation target;
};

// Per run.
extern bool poFirstMove;
extern bool poAfterIdlePhase;
extern int poSearchRadius;  // hexes, 5..13

// Per move.
extern int poGeneralOrders;    // PoGeneralOrders
extern int poGeneralEmphasis;  // 0 minimize, 1 limit, 2 ignore losses
extern int poAttackStatus;     // 11 limited attack, 10 attack

extern int poFormationList[kFormationsPerForce];
extern int poFormationCount;

// The formation being planned (the program's selectedFormation).
extern int poLocalOrders;    // PoLocalOrders
extern int poLocalEmphasis;  // 0..2
extern PoLocation poFormationCenter;
extern PoLocation poFormationTarget;
extern PoFormationPlan poSavedPlans[kFormationsPerForce];

// The computer player's intelligence level: 2 during a takeover, else the GorrinIntelligence
// option without its bit of value 4.
int poIntelligenceLevel();
// Puts the current values into / back from the saved plan of a formation index (0..1999).
void savePoFormationPlan(int formation);
void restorePoFormationPlan(int formation);
// Back to the values of a fresh process, so that a game plays the same whatever was played before
// it: the planning of one formation starts from what the last one left.
void resetPoGameState();
