// Combat services the game model uses: relation of two units, eliminating a unit, and who plays
// a force.
#include "combat/unit_relations.h"

#include <string>

#include "engine/engine_state.h"
#include "model/game_news.h"
#include "model/hex_stacks.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "opponent/opponent_state.h"

int unitRelation(const CUnitType* a, const CUnitType* b)
{
    if (advancedRulesOff != 0)
        return 0;
    if (!isUnitInTable(a) || !isUnitInTable(b) || unitForce(a) != unitForce(b))
        return 2;
    const int formation = getUnitFormationIndex(a);
    return formation != kNoFormation && formation == getUnitFormationIndex(b) ? 0 : 2;
}

bool isComputerControlled(int force, bool includeActing)
{
    if (!isGameInPlay())
        return false;
    return computerSides == 3 || computerSides == force || (includeActing && computerPlayerActing != 0);
}
