// The small rules around movement: flanking neighbours, the Active Disengagement test, fixed
// equipment left behind, and who plays a force.
#pragma once

#include "model/unit_record.h"

constexpr std::uint32_t kCharDisengagementTested = 0x8000000;

// Closed neighbours of the hex for the New Flanking Rules: off the map, headed by the force, or
// (the selected unit being a ground unit) closed to land movement. Two closed sides that do not
// touch count 3 when a hex touching both, in the 3 x 3 box off the hex's own column and row, is
// off the map, not headed by the force, or closed to land movement.
int flankingNeighbourCount(int column, int row, int force);
// The Active Disengagement test of leaving (fromColumn, fromRow) for (toColumn, toRow).
bool disengagementAllowed(CUnitType* unit, int movementClass, int fromColumn, int fromRow, int toColumn, int toRow);
// The unit's fixed equipment goes to its force's replacement inventory.
void abandonFixedEquipment(CUnitType* unit);
// Neighbours headed by the force.
int countForceNeighbours(int column, int row, int force);
// During play: the computer plays both forces or this one, or (when asked) has taken over the
// human side for one move.
bool isComputerSide(int force, bool countTakeover);
