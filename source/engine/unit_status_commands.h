// The status, entry, location and rebuild operations the unit panels, the editors and the side
// start ask of one unit. Questions go to the player through playerPrompts().
#pragma once

#include "model/unit_record.h"

// The status action: true when the status code or the entry value changed.
bool changeUnitStatusCommand(CUnitType* unit);
// The "Unit Status" choice for a unit active on the map (ground units, or air units' missions).
void chooseUnitStatus(CUnitType* unit);
// Arrival by turn or by event, then the number.
void chooseUnitEntry(CUnitType* unit);
// A new arrival hex (arriving units) or a new hex (units on the map); false when unchanged.
bool chooseUnitLocation(CUnitType* unit);
// Arrives `delay` turns after the current one.
void scheduleReinforcement(CUnitType* unit, int delay);
// Rebuilds an eliminated unit from its force's pool; turnsAway and outnumbering go to the
// search for its return hex.
bool reconstructUnit(CUnitType* unit, int turnsAway, bool outnumbering);
void setUnitVeteran(CUnitType* unit, bool veteran);
// Supply falls by `amount`, held within 1..100.
void lowerUnitSupply(CUnitType* unit, int amount);
bool canDigIn(const CUnitType* unit);
bool canDivideOrRecombine(const CUnitType* unit);
