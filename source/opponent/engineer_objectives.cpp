// Objectives of the computer player's engineers, railroad repair units and trains.
#include "opponent/engineer_objectives.h"

namespace {
Objective none() { return {999, 999, 0}; }
}  // namespace

Objective railRepairTarget(int) { return none(); }
Objective findNeededFord(bool, bool, int) { return none(); }
Objective fordSearchAround(int, int, bool, bool, int) { return none(); }
Objective railObjective(int) { return none(); }
bool railRepairObjective(Objective&) { return false; }
bool ferryEngineerObjective(int, Objective&) { return false; }
bool engineerObjective(Objective&) { return false; }
