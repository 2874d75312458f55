// The move hint of the formation objective editing: the selected formation's links towards one
// of its objectives, its objective path, and the status line naming the move.
#pragma once

#include <string>

// For the selected formation and the side to move: its units' links to the objective of the slot
// (99 or more: the last used slot) and its objective path, with " Move <formation> to <hex>." in
// the first status line and the formation's status in the second. Returns the first text ("" when
// no formation is selected or the slot holds no objective).
std::string showFormationMoveHint(int slot);
