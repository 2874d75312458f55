// A unit's movement allowance for one turn and the operations that spend or cap it.
#pragma once

#include "model/unit_record.h"

// The full allowance for a turn in road-cost units (also stores the transport percentage).
int computeUnitMovementAllowance(CUnitType* unit);

// The shown figures are the stored ones divided by roadCost.
int shownMovementAllowance(const CUnitType* unit);
int shownMovementLeft(const CUnitType* unit);
void setMovementLeft(CUnitType* unit, int value);
void spendMovement(CUnitType* unit, int cost);
void setFullMovement(CUnitType* unit, int value);
void setFullMovementToLeft(CUnitType* unit);
void resetMovementLeft(CUnitType* unit);

// Spends at least `tenths` tenths of the full allowance (at least 1 point).
void capMovementLeft(CUnitType* unit, int tenths);
// Movement left, less what the combat rounds already fought at the target hex have used.
int getUnitUsableMovement(const CUnitType* unit);
int getMoveUsedTenths(const CUnitType* unit);
