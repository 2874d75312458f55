// Relinking a hex's stack: appending a unit, pushing one on top, setting the head, and bringing
// a unit of the stack to the top.
#pragma once

#include "model/unit_record.h"

// The unit becomes the last of the hex's chain (after its last unit with equipment); on an empty
// hex it becomes the head.
void appendUnitToHexStack(int column, int row, CUnitType* unit);
// The unit becomes the hex's head; unless `dropChain`, the old head follows it.
void pushUnitOnHex(int column, int row, CUnitType* unit, bool dropChain);
// Only the hex's head becomes the unit (20000 for a record outside the table).
void setHexHeadUnit(int column, int row, const CUnitType* unit);
// Moves a unit with equipment on the map to the head of its hex's chain, the rest keeping their
// order; with `redraw` the hex is drawn again.
void bringUnitToTopOfStack(CUnitType* unit, bool redraw);
