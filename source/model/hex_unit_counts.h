// Counts of units tied to one hex: ships under way in it.
#pragma once

// Seagoing naval units among the first nine of the hex's stack that have used part, but not
// all, of their movement; 0 unless the top unit belongs to the side to move and stands on the
// map with equipment.
int countMovingNavalUnits(int column, int row);
