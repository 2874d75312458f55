// The strength gathered against a hex: the units whose attack order on it can be carried out, and
// the units of the side to move that could assault it.
#pragma once

#include "model/strength_figures.h"

// The units of the force whose attack order on the hex can be carried out.
StrengthSummary sumAttackersOnHex(int force, int column, int row, bool activeOnly);
// The units of the side to move that could assault the hex.
StrengthSummary sumAssaultersOnHex(int column, int row);
