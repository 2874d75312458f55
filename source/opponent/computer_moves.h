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
// Unless the formation falls back, overruns the best neighbouring hex toward the assault hex; the
// hex overrun becomes the assault hex and the side's attacks on hexes it holds are called off.
// True when the hex was cleared (the step list holds the one-step route in).
bool poOverrunTowardAssault(CUnitType* unit);
// True when the unit would reach its attack too late in the turn.
bool isUnitLateForAssault(const CUnitType* unit);
// The veto the hex-entry resolution asks of a computer unit before entering (column,row) in mode.
bool poAvoidsHexEntry(CUnitType* unit, int mode, int column, int row);
// The part of that veto a support or defensive unit applies on its own: entering ground the side
// does not hold, or coming within its reach of the enemy and closer to it. The objective search
// asks it too, so that such a unit is not sent to a hex it would then refuse to enter.
bool poSupportUnitShunsHex(CUnitType* unit, int column, int row);
