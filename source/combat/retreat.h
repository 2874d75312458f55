// Retreat, evaporation, readiness under fire, air rebasing and fire on a whole hex stack.
#pragma once

#include "model/unit_record.h"

// Moves a beaten unit into its best open neighbour (with `move`) or routs it when none is open.
// Without `move` the unit stays and only the choice is shown. True when the unit retreated.
// `entryArgument` is handed to the hex entry unchanged.
bool attemptRetreat(CUnitType* unit, bool move, int entryArgument);

// Removes the unit from play and books all its items as lost: destroyed with `destroy` (always
// for a ground unit not in supply), else back to the replacement pool as damaged. A unit without
// items is left alone unless `evenWithoutEquipment`. `quiet` leaves out the news line (the
// evaporation of a unit shattered by fire is reported with the fire).
void evaporateUnit(CUnitType* unit, bool destroy, bool evenWithoutEquipment, bool quiet = false);

// Lowers the readiness of a unit under fire by `loss` (per the scenario's loss divisor) down to
// the scenario's floor; a unit without items evaporates and leaves the hex.
void readinessUnderFire(CUnitType* unit, int column, int row, int loss);

// `value` scaled by the temperature of the unit's hex while either force has chemicals.
int chemicalWeatherFactor(int value, const CUnitType* unit);

// Moves an air unit to the nearest air base of its force with room, within its movement (the
// full allowance with `full`).
void rebaseAirUnit(CUnitType* unit, bool full);

// Fires `attack` of a fire kind on every unit of the hex against `defence`; with `airOnly` only
// the air units, without `includeNaval` seagoing ships are spared. Naval air that loses its deck
// evaporates.
void fireOnHexStack(int column, int row, int attack, int fireKind, int defence, bool airOnly, bool includeNaval,
                    bool outsideBattle, bool moraleB);

// Units of the hex that retreated become mobile again.
void resetRetreatedUnits(int column, int row);
