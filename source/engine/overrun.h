// The overrun: whether a unit drives through the units of an adjacent hex, and the computer
// player's choice of the best hex to overrun.
#pragma once

#include "model/unit_record.h"

enum OverrunKind : int {
    kOverrunInMovement = 0,
    kOverrunFirstStrike = 1,  // a fire exchange first; the attacker counts 12 times
    kOverrunAutomatic = 2,
};

// The strength totals of one comparison, as the log shows them.
struct OverrunTotals {
    int attacker = 0;
    int defender = 0;
};

// True when the overrun succeeded and the hex was cleared of defenders. The attacker does not
// move here; the caller moves it in.
bool resolveOverrun(CUnitType* unit, int column, int row, int kind);
// The totals of the last comparison made by resolveOverrun (for reports and tests).
OverrunTotals lastOverrunTotals();

// The overrun of the best neighbouring hex toward the target, for the computer player; true when
// one was made and the hex cleared (the step list then holds the one-step route in).
bool overrunBestAdjacentHex(CUnitType* unit, int targetColumn, int targetRow);
