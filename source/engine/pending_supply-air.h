// Options of the application shell that interdiction and disengagement read before the shell
// provides them.
#pragma once

#include <vector>

#include "engine/move_rules.h"
#include "engine/movement_spending.h"
#include "combat/fire_contributions.h"
#include "model/unit_record.h"

// stand-in until the application shell provides it
// The "Detailed Combat Reports" option (0 off) and whether sound effects are on.
int detailedCombatReportsOption();
bool soundEffectsOn();
