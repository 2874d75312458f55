// Battle-table operations that the combat support rules call.
#pragma once

#include "combat/pending_combat-fire.h"
#include "model/unit_record.h"

// evaporateStrandedNavalAir, the cooperation levels and the lead attacker.
#include "combat/battle_resolution.h"
#include "combat/battle_table.h"
