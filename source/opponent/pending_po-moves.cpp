// Stand-ins for the computer player's operations owned by other branches (see the header).
#include "opponent/pending_po-moves.h"

#include <algorithm>

#include "engine/engine_state.h"
#include "engine/move_path.h"
#include "engine/path_step_list.h"
#include "engine/play_state.h"
#include "model/formation_table.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stack_queries.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

// stand-in until po-objectives lands
PoLocation poAssaultHex{999, 999, 0};

// The engine's overrun of the best neighbouring hex names the hex it cleared.
void setPoAssaultHex(int column, int row)
{
    poAssaultHex = PoLocation{static_cast<std::int16_t>(column), static_cast<std::int16_t>(row), 0};
}

// stand-in until po-objectives lands: the first objective of the unit's formation on the side's
// track, with the path to it in the step list.
PoLocation unitObjective()
{
    poAssaultHex = PoLocation{999, 999, 0};
    CUnitType* unit = selectedUnit;
    if (!isValidUnit(unit) || !isUnitOnMap(unit) || !unitHasEquipment(unit))
        return PoLocation{999, 999, 0};
    PoLocation objective{static_cast<std::int16_t>(unit->column), static_cast<std::int16_t>(unit->row), 0};
    const int force = unitForce(unit);
    const int index = unitFormationIndex[getUnitIndex(unit)];
    const FormationRecord* formation = formationAt(force, index);
    if (formation != nullptr) {
        const int track = std::clamp(static_cast<int>(forceVariables.currentTrack[force]), 0, kObjectiveTracks - 1);
        const Objective& first = formation->objectives[track][0];
        if (isOnMap(first.column, first.row))
            objective = PoLocation{static_cast<std::int16_t>(first.column), static_cast<std::int16_t>(first.row), 0};
    }
    computeMovePath(unit->column, unit->row, objective.column, objective.row, unit, true,
                    isStatus23Unit(unit) ? kPathKindEmbarked : kPathKindOrdinary);
    return objective;
}

// stand-in until po-transport lands
bool supportForwardObjective(PoLocation&, PoLocation) { return false; }
