// The work between two player phases: the turn start, the side start and side end, in the classic
// order or under the New Turn Order Rules.
#pragma once

#include "engine/turn_state.h"
#include "model/unit_record.h"

// Arrival marks of reinforcements; cleared for every unit at the start of a turn.
constexpr std::uint32_t kCharArrivalMarks = 0x80000 | 0x100000;
// The action marks of a phase, cleared for the units of the side whose phase begins.
constexpr std::uint32_t kCharPhaseActionBits = 0x4 | 0x10 | 0x20 | 0x40 | 0x80 | 0x100 | 0x200 | 0x400 | 0x1000 |
                                               0x800000 | 0x8000000;

void runTurnStartSequence(TurnState& state);
// New Turn Order Rules: 3 when the state ran, 0 otherwise.
int turnStart(TurnState& state);
int sideStart(TurnState& state);
int sideEnd();
int turnEnd();
void relabelRegions();
// The rail repair or dig-in of one ground unit at the end of its side or the start of a turn.
void railRepairOrDigIn(CUnitType* unit);
// Movement allowance of every unit for the new phase (classic order also clears the cycle link).
void setUnitMovementAllowances(bool classic);
// The progress text of a step (shown only with the debug option).
void showProgress(const char* text);
