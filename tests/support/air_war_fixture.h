// A small air war for the tests: fighters and bombers of both forces with known strengths.
#pragma once

#include "equipment/equipment_record.h"
#include "model/scenario_state.h"
#include "model/unit_record.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace zarvonne::test {

// Equipment 6 (the fixture's aircraft) flies 100 km, fights in the air, defends and bombs.
inline void equipAirWar(ScenarioBuilder& b)
{
    b.equipScenario();
    EquipmentRecord& plane = equipmentTable[kEqPlane];
    plane.ARTY_RNG = 100;
    plane.effectiveDefense = 10;
    plane.effectiveAntiPersonnel = 10;
    forceVariables.globalAirHandicap[0] = 100;
    forceVariables.globalAirHandicap[1] = 100;
}

// An air unit (fighter icon 41) of `items` aircraft at full readiness on a mission status.
inline CUnitType* addAircraft(ScenarioBuilder& b, int force, int column, int row, int status, int items = 10)
{
    CUnitType* unit = b.addUnit(force, column, row, 41, items);
    ScenarioBuilder::giveSlots(unit, {{kEqPlane, items}});
    unit->status = static_cast<std::uint32_t>(status);
    unit->readiness = 100;
    unit->supply = 100;
    unit->proficiency = 100;
    return unit;
}

}  // namespace zarvonne::test
