// Map, movement and landing services that interdiction and disengagement call before their
// owners provide them.
#pragma once

#include <vector>

#include "engine/move_rules.h"
#include "engine/movement_spending.h"
#include "combat/fire_contributions.h"
#include "model/unit_record.h"

// stand-in until the data model provides it
// Whether the unit may react to events at the hex (its orders and posture allow it).
bool reactsToHex(const CUnitType* unit, int column, int row);
int hexFiredCarrierCapacity(int column, int row);
void markHexCarriersFired(int column, int row);
// stand-in until the application shell provides it
// The "Detailed Combat Reports" option (0 off) and whether sound effects are on.
int detailedCombatReportsOption();
bool soundEffectsOn();
