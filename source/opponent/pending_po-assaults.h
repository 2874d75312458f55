// Operations the assault planning needs from other parts of the computer player and the map
// code that have not landed yet, each a minimal stand-in under the name its owner will give it.
#pragma once

#include "model/unit_record.h"

// stand-in until po-driver lands: true means stop now.
bool pollComputerInterrupt();
// stand-in until po-driver lands: a computer run is in progress (or a takeover, with the flag).
bool isComputerPlaying(bool withTakeover);
// stand-in until po-moves lands: the unit would reach its attack too late in the turn.
bool isUnitLateForAssault(const CUnitType* unit);
// stand-in until the map code provides it: status 6 unless the unit's status forbids it.
void enterTacticalReserve(CUnitType* unit);
// stand-in until the map code provides it: the force's present attackers of the hex come from
// opposite or separated hexsides.
bool isTargetHexFlanked(int force, int column, int row);
