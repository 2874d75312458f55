// Thinning the objective tracks the player drew hex by hex: dropping the middle point of straight
// runs, or points next to their neighbour on the track. Points with a value are always kept.
#pragma once

#include "model/formation_record.h"

// Three points on one straight line of the hex layout (odd columns half a hex higher), each a
// step from the one before.
bool isStraightRun(const Objective& p0, const Objective& p1, const Objective& p2);
// Two used points on neighbouring hexes.
bool arePointsNeighbours(const Objective& a, const Objective& b);

// For every formation with live units of both forces: the middle point of each straight run of
// its current track is removed; then the gaps of all tracks are closed.
void removeStraightRunMiddles();
// The same, removing points that lie next to the point before them on the track.
void removeNeighbourPoints();
