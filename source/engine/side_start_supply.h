// The supply step of a force at the start of a turn: supply levels, in-supply marks, the decay of
// units out of supply, air supply, and the supply each unit receives.
#pragma once

#include "model/unit_record.h"

void replenishUnitSupply(int force);
void decayUnitSupply(CUnitType* unit);
// Kind 0 a headquarters, kind 1 a supply unit of the unit's formation in its hex or a neighbour.
bool hasSupportNearby(const CUnitType* unit, int kind);
bool stackHasSupport(const CUnitType* unit, int column, int row, int kind);
