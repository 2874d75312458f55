// A scenario for the transport tests: the fixture equipment, a rail hex at (5, 5) with an anchorage
// and an airfield, ample rail, sea and air capacity for both forces, and an infantry unit there.
#pragma once

#include <gtest/gtest.h>

#include "model/figures_fixture.h"
#include "model/formation_table.h"
#include "model/scenario_state.h"
#include "model/terrain_tile.h"
#include "support/scenario_builder.h"

namespace zarvonne::test {

class TransportTest : public ::testing::Test {
protected:
    ScenarioBuilder builder;
    CUnitType* unit = nullptr;

    void SetUp() override
    {
        installFixtureEquipment();
        builder.feature(5, 5, kFeatureRail);
        builder.conditionFlags(5, 5, kHexAnchorage | kHexAirfield);
        formationTable[0][0].state = 1;
        unit = addInfantry(5, 5);
        scenarioVariables.roadCost = 1;
        scenarioCalendar.turnLength = 5;
        scenarioEnvironment.scale = 9;
        forceVariables.forceMoveBias[0] = 100;
        for (int f = 0; f < 2; ++f)
            for (auto* cap : {forceVariables.globalRailcap[f], forceVariables.globalSeacap[f], forceVariables.globalAircap[f]}) {
                cap[0] = 1000;
                cap[1] = 1000;
            }
    }

    CUnitType* addInfantry(int column, int row)
    {
        CUnitType* u = builder.addUnit(0, column, row, 10, 9);
        giveSlots(u, {{kRifle, 9}, {kTruck, 2}});
        builder.inFormation(u, 0);
        u->readiness = 100;
        u->supply = 100;
        return u;
    }
};

}  // namespace zarvonne::test
