// The one-hex path the map shows for an attack order.
#include "engine/attack_path.h"

#include "engine/movement_costs.h"
#include "engine/path_step_list.h"
#include "model/hex_map.h"

void setAttackPathToHex(const CUnitType* /*unit*/, int column, int row)
{
    if (!isOnMap(column, row))
        return;
    const auto c = static_cast<std::int16_t>(column);
    const auto r = static_cast<std::int16_t>(row);
    pathStepList.entry[0] = {c, r, 0};
    pathStepList.entry[1] = {c, r, static_cast<std::int16_t>(kBlockedByEnemy)};
    pathStepList.entry[2].cost = static_cast<std::int16_t>(kImpassable);
}
