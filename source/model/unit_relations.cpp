// Combat services the game model uses: relation of two units, eliminating a unit, and who plays
// a force.
#include "model/unit_relations.h"

#include <algorithm>
#include <string>

#include "model/game_news.h"
#include "model/hex_stacks.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"

namespace {

// The relation seen from one unit's formation support scope.
int relationByScope(const CUnitType* from, const CUnitType* a, const CUnitType* b)
{
    const FormationRecord* formation = getUnitFormation(from);
    if (formation == nullptr)
        return 2;  // a unit outside every formation has no support arrangement
    const bool sameColour = a->iconId / 128 == b->iconId / 128;
    const bool sameGroup = a->iconId / 640 == b->iconId / 640;
    switch (formation->supportScope) {
    case 0: return sameColour ? 1 : 2;
    case 1: return sameColour ? 0 : (sameGroup ? 1 : 2);
    case 2: return sameGroup ? 0 : 1;
    default: return 0;
    }
}

}  // namespace

int unitRelation(const CUnitType* a, const CUnitType* b)
{
    if (!isUnitInTable(a) || !isUnitInTable(b) || unitForce(a) != unitForce(b) || !unitHasEquipment(a) ||
        !unitHasEquipment(b))
        return 2;
    if (a == b || advancedRulesAreOff())
        return 0;
    const int formation = getUnitFormationIndex(a);
    if (formation != kNoFormation && formation == getUnitFormationIndex(b))
        return 0;
    return std::min(relationByScope(a, a, b), relationByScope(b, a, b));
}

bool isComputerControlled(int force, bool includeActing)
{
    if (!isGameInPlay())
        return false;
    return computerSides == 3 || computerSides == force || (includeActing && computerPlayerActing != 0);
}
