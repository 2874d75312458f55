// A small game both the turn sequence and the computer player are tried on: two forces facing
// each other across a 20 x 20 map (blue owns the western half), each with one formation of two
// units that have 10 movement points.
#pragma once

#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace zarvonne::test {

struct TwoForces {
    ScenarioBuilder builder;
    CUnitType* blue[2];
    CUnitType* red[2];

    TwoForces()
    {
        builder.equipScenario().ownColumns(0, 9, 0).ownColumns(10, 19, 1);
        blue[0] = builder.addUnit(0, 4, 4);
        blue[1] = builder.addUnit(0, 5, 8);
        red[0] = builder.addUnit(1, 14, 4);
        red[1] = builder.addUnit(1, 15, 9);
        for (CUnitType* unit : {blue[0], blue[1], red[0], red[1]}) {
            unit->fullMovement = 10;
            unit->movementLeft = 10;
        }
        builder.inFormation(blue[0], 0).inFormation(blue[1], 0).inFormation(red[0], 0).inFormation(red[1], 0);
    }
};

}  // namespace zarvonne::test
