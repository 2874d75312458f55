// Operations of the reinforcement rules that the unit rules call before those land.
#pragma once

#include "model/unit_record.h"

// stand-in until world-events lands: where a rebuilt unit returns; 999 when nowhere.
void findReconstitutionHex(const CUnitType* unit, int& column, int& row, int turnsAway, bool outnumbering);
