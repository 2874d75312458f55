// Carrying out a computer unit's objective through the movement routines: bombardment from
// where it stands, lifted moves, overruns, amphibious attacks and rail repair on arrival.
#pragma once

#include "model/unit_record.h"
#include "opponent/opponent_state.h"

// Moves unit toward its objective; true when it moved.
bool movePoUnit(CUnitType* unit);
// Carries out the selected unit's move to objective; true when it ended elsewhere.
bool executePoUnitMove(PoLocation objective);
// Overruns the assault hex the selected unit was deployed for, chaining while enemies stay adjacent.
void tryPoOverrun();
// True when the unit would reach its attack too late in the turn.
bool isUnitLateForAssault(const CUnitType* unit);
// The veto the hex-entry resolution asks of a computer unit before entering (column,row) in mode.
bool poAvoidsHexEntry(CUnitType* unit, int mode, int column, int row);
