// Objectives of the computer player's engineers, railroad repair units and trains: broken rail
// near the formation's route, bridges and crossings along its objectives, rail destinations.
#pragma once

#include "model/formation_record.h"

// Searches for the selected unit (the unit being moved) of the formation being moved. Each
// returns column 999, or the unit's own hex, when nothing qualifies.

// The nearest broken rail of the side near the legs of the formation's objective track; `slack`
// widens the allowed detour (1 tight, 10 loose).
Objective railRepairTarget(int slack);
// A destroyed bridge (primary) or a river crossing (secondary) along the formation's objectives.
Objective findNeededFord(bool primary, bool allowGreatRivers, int radius);
// The nearest ford in the rings around a hex that lies on water or urban ground.
Objective fordSearchAround(int column, int row, bool allowSecondary, bool allowGreatRivers, int radius);
// A rail destination: mode 0 and 1 try the unit on a train before it boards, mode 2 is a unit
// already on the train.
Objective railObjective(int mode);

// The objectives the objective routines ask of these units first; true with `objective` set
// (and logged) when one was found, false to let the caller's ordinary rule apply.
bool railRepairObjective(Objective& objective);
// `orders` is the formation's local orders: under Push, Move and Lunge forward the primary ford
// is accepted along the path as the forward objectives are.
bool ferryEngineerObjective(int orders, Objective& objective);
// Other engineers (forward orders only).
bool engineerObjective(Objective& objective);
