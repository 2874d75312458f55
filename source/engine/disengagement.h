// Disengagement: whether a unit that leaves a hex next to the enemy gets away, and the fire it
// takes when it is caught.
#pragma once

#include "model/unit_record.h"

// The characteristics mark of a unit that is disengaging; the morale check clears it when the
// unit breaks under the fire.
constexpr std::uint32_t kCharDisengaging = 0x8000000;

// True when the unit may enter the hex; false when it is stopped at the hex it tried to leave or
// lost. A caught unit pays extra movement and takes the adjacent enemy's fire and air support.
bool tryDisengage(CUnitType* unit, int movementClass, int moveMode, int fromColumn, int fromRow, int toColumn,
                  int toRow, int stepCost, int movementLeft, bool outsideBattle);

// The force's screen at the hex: its reconnaissance there, weighted by the cover of the ground.
int hexScreeningStrength(int column, int row, int force);
// The force's watch on the hex: its reconnaissance on the six neighbours.
int adjacentReconStrength(int column, int row, int force);
// The average full movement allowance of the force's units next to the hex; 0 when none.
int adjacentEnemySpeed(int column, int row, int force);
// The fire of a kind that the force's units on the neighbours bring on the hex, scaled by their
// reconnaissance.
int adjacentFireStrength(int force, int column, int row, int strengthKind, bool outsideBattle);
