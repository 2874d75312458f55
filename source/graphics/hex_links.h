// Two small marks of the formation objective editing: the link line with an arrowhead from one
// hex to another, and the move hint of a formation towards one of its objectives.
#pragma once

#include <string>

#include "platform/color.h"

// A line of width 2 from the centre of one hex to the centre of another, ending in a filled
// arrowhead; nothing for the same hex twice or a column of 999.
void drawHexLink(int fromColumn, int fromRow, int toColumn, int toRow, platform::ColorRef colour);
// The last used slot of the selected formation's current track, 99 when the track is empty.
int lastObjectiveSlotOfSelectedFormation();
// For the selected formation: its units' links to the objective of the slot (99 or more: the last
// used slot) and its objective path, with " Move <formation> to <hex>." in the status line.
// Returns the first status text ("" when the track has no objective to show).
std::string showFormationMoveHint(int slot);
