// A scenario for the reconnaissance range tests: the scenario builder's equipment at a map scale
// that leaves distances as they are, planes of 7 hexes' reach, a daylight turn, and units placed
// at (5, 5) with a chosen class, equipment, status and readiness.
#pragma once

#include <gtest/gtest.h>

#include "equipment/equipment_record.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace zarvonne::test {

class AirReconTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        builder.equipScenario();
        // A map scale that leaves distances as they are, so the figures below are plain.
        scenarioEnvironment.scale = 9;
        equipmentTable[kEqPlane].ARTY_RNG = 7;  // 7 hexes of reach: x = 8
        // Daylight: a turn longer than the shortest.
        scenarioCalendar.turnLength = 3;
    }
    // The night turn of the shortest turns: only all-weather equipment (the planes) looks.
    static void shortNightTurn()
    {
        scenarioCalendar.turnLength = 0;
        scenarioCalendar.startHour = 0;
        scenarioCalendar.currentTurn = 0;
    }
    CUnitType* unitAt5(int force, int icon, int equipment, int items, int status, int readiness = 100)
    {
        CUnitType* unit = builder.addUnit(force, 5, 5, icon);
        ScenarioBuilder::giveSlots(unit, {{equipment, items}});
        replaceUnitStatus(unit, status);
        unit->readiness = readiness;
        return unit;
    }
    ScenarioBuilder builder;
};

}  // namespace zarvonne::test
