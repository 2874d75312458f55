// Air and naval interdiction of a unit on one step of its move or at its own hex.
//
// Incomplete: the interdiction rules belong to the issue of the war behind the lines; until then no
// unit is interdicted.
#pragma once

#include "model/unit_record.h"

// The interdiction check of one step; true when the unit was stopped. movementClass 16 is the
// pseudo class of a unit standing on its own hex at the end of a phase.
bool interdictUnit(CUnitType* unit, int movementClass, int moveMode, int fromColumn, int fromRow, int toColumn,
                   int toRow, bool attacked, bool support, bool outsideBattle);
