// Map input services the keys call: the objective track simplification of move planning and the
// step to the next unit that may leave its train.
#pragma once

// The selected formation's objective track simplified: with `neighbours` the points next to each
// other are removed, without it the middles of straight runs.
void simplifyObjectiveTrack(bool neighbours);
// Selects the next unit of the side to move that may disembark.
void selectNextUnitThatCanDisembark();
