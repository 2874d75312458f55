// Giving and withdrawing attack orders.
#pragma once

#include "model/unit_record.h"

// Gives an attack order on the hex; `requested` 11 asks for a limited attack.
void setUnitAttackTarget(CUnitType* unit, int column, int row, int requested);
// Withdraws the order; with `restorePrevious` the unit returns to its status before the order.
void abortUnitAttack(CUnitType* unit, bool restorePrevious);
