// A small front for the combat tests: two forces on open ground, spotted, in active formations,
// with helpers that give attack orders the units can carry out.
#pragma once

#include "model/formation_record.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/play_state.h"
#include "model/scenario_state.h"
#include "model/unit_record.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace zarvonne::test {

struct BattleFront {
    ScenarioBuilder builder;

    BattleFront()
    {
        builder.equipScenario().spotAll(0x0F).ownColumns(0, 9, 0).ownColumns(10, 19, 1);
        forceNames[0].proficiency = 101;  // never fails the force proficiency check
        forceNames[1].proficiency = 101;
        turnRoundsUsed = 0;
    }

    // A unit of the force at the hex in formation `formation`, with a full allowance of 100.
    CUnitType* unit(int force, int column, int row, int formation = 0, int iconType = 10, int items = 10)
    {
        CUnitType* u = builder.addUnit(force, column, row, iconType, items);
        builder.inFormation(u, formation);
        if (FormationRecord* f = formationAt(force, formation))
            f->state = 1;
        u->fullMovement = 100;
        u->movementLeft = 100;
        return u;
    }

    // Orders the unit to attack the hex with the given status, after using `tenths` of its
    // allowance.
    static void attack(CUnitType* u, int column, int row, int status = kStatusAttack, int tenths = 0)
    {
        u->targetColumn = column;
        u->targetRow = row;
        u->status = static_cast<std::uint32_t>(kStatusDefending) << 16 | static_cast<std::uint32_t>(status);
        u->movementLeft = u->fullMovement - u->fullMovement * tenths / 10;
    }
};

}  // namespace zarvonne::test
