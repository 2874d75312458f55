// Reconstitution: destroyed units rebuilt from the replacement pools and scheduled to return as
// reinforcements, and the hex they return to.
#pragma once

#include "model/unit_record.h"

// The last step of the force's replacements: each unit, in shuffled order, may be scheduled to
// return some turns from now.
void reconstituteUnits(int force);
// Where a rebuilt unit returns, `turnsAway` turns from now; column and row 999 when nowhere.
void findReconstitutionHex(const CUnitType* unit, int& column, int& row, int turnsAway, bool outnumbering);
