// Two units of the side to move put beside an enemy stack of the sample scenario, and the side's
// sighting run again: both can then assault it. For the tests that plan and fight a battle in
// the running program.
#pragma once

#include "engine/assault_checks.h"
#include "engine/spotting.h"
#include "model/attack_orders.h"
#include "model/formation_table.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

#include <vector>

struct SampleFront {
    CUnitType* first = nullptr;
    CUnitType* second = nullptr;
    int column = -1;
    int row = -1;
};

// Empty (first null) when the side has no two units that could assault an enemy from one hex.
inline SampleFront makeSampleFront()
{
    const int own = currentSide;
    const int other = own == 0 ? 1 : 0;
    std::vector<CUnitType*> ready;
    for (int i = own * kUnitsPerForce; i < (own + 1) * kUnitsPerForce && ready.size() < 2; ++i) {
        CUnitType* unit = unitAt(i);
        const FormationRecord* formation = getUnitFormation(unit);
        if (isActiveOnMap(unit) && !isAirUnit(unit) && attacksByAssault(unit) && unit->movementLeft > 0 &&
            formation != nullptr && formation->state == 1)
            ready.push_back(unit);
    }
    if (ready.size() < 2)
        return {};
    for (int i = other * kUnitsPerForce; i < (other + 1) * kUnitsPerForce; ++i) {
        CUnitType* enemy = unitAt(i);
        if (!isActiveOnMap(enemy))
            continue;
        for (int c = enemy->column - 1; c <= enemy->column + 1; ++c)
            for (int r = enemy->row - 1; r <= enemy->row + 1; ++r) {
                if (!areHexesAdjacent(enemy->column, enemy->row, c, r) || !isOnMap(c, r) ||
                    isValidUnit(unitAt(hexUnitHead[hexIndex(c, r)])))
                    continue;
                for (CUnitType* unit : ready) {
                    liftUnitFromHex(unit, false, true);
                    zarvonne::test::appendToHexStack(unit, c, r);
                }
                // What the two see from there, as after a move.
                spotSide(own, false);
                if (canAssaultHex(ready[0], enemy->column, enemy->row, false) &&
                    canAssaultHex(ready[1], enemy->column, enemy->row, false))
                    return {ready[0], ready[1], enemy->column, enemy->row};
            }
    }
    return {};
}
