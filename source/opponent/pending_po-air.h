// Operations of other parts of the program that the air staff and the secondary assaults call
// before their owners provide them.
#pragma once

#include "model/unit_record.h"

// stand-in until the map display's stack queries land
// Units of the force whose attack order targets the hex.
int countUnitsTargetingHex(int column, int row, int force);

// stand-in until the map display's order menu lands
// The unit's nuclear attack strength against the hex; 0 when it cannot make one there.
int nuclearAttackStrength(const CUnitType* unit, int column, int row);

