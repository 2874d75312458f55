// Units that reach their hex through the air: parachute and glider drops with their jump losses
// and scatter, landings into enemy-held hexes, and the air defence a helicopter lift flies through.
#pragma once

#include "model/unit_record.h"

// Completes the drop of an airborne unit into a hex (after the drop's air attack let it through).
// `soundPlayed` is the hex entry's flag that the move's sound was played.
void airborneLanding(CUnitType* unit, int column, int row, bool& soundPlayed);
// The losses of the jump: items by terrain and weather, and readiness.
void airborneDropLosses(CUnitType* unit, int column, int row);
// The movement classes a landing comes in by.
inline constexpr int kLandingAirborne = 12;
inline constexpr int kLandingAirmobile = 13;
// A landing into a hex the enemy holds, by an airborne (class 12) or airmobile (13) unit.
void landingAssault(CUnitType* unit, int column, int row, int movementClass);
// Removes a landing force that failed.
void landingForceLost(CUnitType* unit, int column, int row, int oldColumn, int oldRow);
// Whether the drop went wrong: the unit reorganizes, or a part of it lands in a neighbouring hex.
void airborneDropScatter(CUnitType* unit, int oldColumn, int oldRow);
// The flak and air defence a helicopter-lifted move meets; true when the unit goes on.
bool airmobileFlightFire(CUnitType* unit, int fromColumn, int fromRow, int toColumn, int toRow, bool outsideBattle);
// The defence of the helicopters of the current lift; at least 1.
int liftDefence();
