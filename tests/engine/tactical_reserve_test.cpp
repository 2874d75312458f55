// Tests of putting a unit into tactical reserve: the status word, digging in under an
// entrenchment rate, and the units it leaves alone.
#include "engine/tactical_reserve.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

// The current status fills the low 16 bits and the previous one the high 16, so a current 1 and
// previous 2 make 0x00020001.
std::uint32_t statusWord(int current, int previous)
{
    return static_cast<std::uint32_t>(previous) << 16 | static_cast<std::uint32_t>(current);
}

TEST(EnterTacticalReserve, TakesTheWholeStatusWordAndAnnouncesADroppedOrder)
{
    struct Case {
        const char* name;
        std::uint32_t before;
        std::uint32_t after;
        int notices;
    };
    // Entering reserve clears the previous status too, but a unit already in reserve keeps its
    // word untouched. Only the dropped attack calls the listeners.
    const Case cases[] = {
        {"a moving unit", statusWord(kStatusMoving, kStatusDefending), statusWord(kStatusTacticalReserve, 0), 0},
        {"an attacker", statusWord(kStatusAttack, kStatusMobile), statusWord(kStatusTacticalReserve, 0), 1},
        {"already in reserve", statusWord(kStatusTacticalReserve, kStatusDefending),
         statusWord(kStatusTacticalReserve, kStatusDefending), 0},
    };
    for (const Case& c : cases) {
        ScenarioBuilder builder;
        builder.equipScenario();
        scenarioVariables.entrenchmentRate = 0;
        CUnitType* unit = builder.addUnit(0, 5, 5);
        unit->status = c.before;
        int notices = 0;
        addUnitChangeListener([&notices](int) { ++notices; });
        enterTacticalReserve(unit);
        EXPECT_EQ(unit->status, c.after) << c.name;
        EXPECT_EQ(notices, c.notices) << c.name;
        // The listener holds a reference to this case's counter, so it must be gone before the
        // counter goes out of scope.
        clearUnitChangeListeners();
    }
}

TEST(EnterTacticalReserve, AnEntrenchmentRateDigsTheUnitInInstead)
{
    ScenarioBuilder builder;
    builder.equipScenario();
    // With a rate of 0, as in the other tests, the unit takes the reserve status; here it must end
    // up in a different one.
    scenarioVariables.entrenchmentRate = 100;
    CUnitType* unit = builder.addUnit(0, 5, 5);
    unit->status = kStatusMoving;
    unit->fullMovement = unit->movementLeft = 100;
    enterTacticalReserve(unit);
    EXPECT_NE(unitStatus(unit), kStatusTacticalReserve);
}

TEST(EnterTacticalReserve, LeavesUnitsOffTheMapAndOutsideTheTableAlone)
{
    ScenarioBuilder builder;
    builder.equipScenario();
    scenarioVariables.entrenchmentRate = 0;
    CUnitType* offMap = builder.addUnitOffMap(0);
    const std::uint32_t before = offMap->status;
    enterTacticalReserve(offMap);
    EXPECT_EQ(offMap->status, before);
    enterTacticalReserve(nullptr);
    // This unit lives on the stack, outside the unit table, so the call must leave its zero status
    // alone, just as it must accept a null pointer.
    CUnitType stray{};
    enterTacticalReserve(&stray);
    EXPECT_EQ(stray.status, 0u);
}

}  // namespace
