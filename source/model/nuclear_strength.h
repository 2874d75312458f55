// What a unit could strike a hex with in a nuclear attack.
#pragma once

#include "model/unit_record.h"

// The unit's nuclear attack strength against the hex; 0 when it cannot make one: no nuclear
// equipment, or (for a launcher that is not an aircraft, a ship or missile artillery) a force
// without unlimited weapons, or a force whose remaining weapons are all claimed by standing
// strikes unless its weapons are unlimited. The unit is left exactly as it was.
int nuclearAttackStrength(const CUnitType* unit, int column, int row);
