// Unit actions the turn engine uses: movement allowance, leaving transport, digging in, rail repair.
//
// Incomplete: stand-ins until the unit actions issue lands: the allowance keeps the unit's full
// movement, disembarking sets Mobile, digging in steps Defending to Entrenched to Fortified without
// a test, and rail repair never succeeds.
#pragma once

#include "model/unit_record.h"

int computeUnitMovementAllowance(const CUnitType* unit);
void disembarkUnit(CUnitType* unit, bool flag);
void digInUnit(CUnitType* unit);
bool tryRepairRail(CUnitType* unit, bool testOnly);
