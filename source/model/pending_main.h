// Operations of the path search and move execution that the unit rules call before those land.
#pragma once

#include "model/unit_record.h"

// stand-in until move-exec lands: places the unit on the hex with the stack checks.
void placeUnitInHex(CUnitType* unit, int column, int row, bool redeploy, bool keepSelection);
// stand-in until world-events lands: where a rebuilt unit returns; 999 when nowhere.
void findReconstitutionHex(const CUnitType* unit, int& column, int& row, int turnsAway, bool outnumbering);
