// Advance after combat: the attackers follow into the hex their assault has cleared.
#pragma once

#include "combat/battle_resolution.h"
#include "combat/battle_table.h"

// Clears the battle hex of its remaining air and naval units, then moves the attackers of
// `force` able to follow into it: reconnaissance first, then the combat units, support last.
// True when at least one unit advanced.
bool advanceAfterCombat(BattleLocation& battle, int force);
