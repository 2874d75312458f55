// A front line for the attack planner's tests and benchmark: units that can really attack (a
// formation in command, full movement), on ground the scenario builder gave their force.
#pragma once

#include "model/formation_table.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace zarvonne::test {

// A unit of the force at the hex, in formation 0 (in command), with all of its movement left.
inline CUnitType* addFrontUnit(ScenarioBuilder& builder, int force, int column, int row)
{
    CUnitType* u = builder.addUnit(force, column, row);
    builder.inFormation(u, 0);
    if (FormationRecord* f = formationAt(force, 0))
        f->state = 1;
    u->fullMovement = 100;
    u->movementLeft = 100;
    return u;
}

}  // namespace zarvonne::test
