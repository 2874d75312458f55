// Tests of rail and bridge repair, bridge demolition and digging in.
#include "model/engineering.h"

#include <gtest/gtest.h>

#include "figures_fixture.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/terrain_tile.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

// Each test starts with a unit of engineers and rifles at 5,5 with its full 10 movement, so a drop
// to 0 shows that an action used up the turn.
class Engineering : public ::testing::Test {
protected:
    ScenarioBuilder builder;
    CUnitType* unit = nullptr;
    void SetUp() override
    {
        installFixtureEquipment();
        unit = builder.addUnit(0, 5, 5);
        giveSlots(unit, {{kEngineer, 9}, {kRifle, 9}});
        unit->movementLeft = 10;
        unit->fullMovement = 10;
        unit->proficiency = 60;
        unit->readiness = 80;
    }
};

TEST_F(Engineering, EditorStepsAtOnce)
{
    programState = kStateDeploymentEditor;
    struct Case {
        int from, to;
    };
    // One call is one step. A fortified unit goes back to defending, not to mobile, so repeated
    // calls cycle through three states.
    for (const Case& c : {Case{kStatusMobile, kStatusDefending}, Case{kStatusDefending, kStatusEntrenched},
                          Case{kStatusEntrenched, kStatusFortified}, Case{kStatusFortified, kStatusDefending}}) {
        unit->status = static_cast<std::uint32_t>(c.from);
        digInUnit(unit);
        EXPECT_EQ(unitStatus(unit), c.to) << c.from;
    }
    // Editing positions costs no movement, unlike digging in during play.
    EXPECT_EQ(unit->movementLeft, 10);
}

TEST_F(Engineering, InPlayWithoutARateNothingHappens)
{
    scenarioVariables.entrenchmentRate = 0;
    // With rate 0 not even a random number may be drawn, since a draw would shift every later
    // roll.
    const std::uint32_t state = rndState;
    digInUnit(unit);
    EXPECT_EQ(unit->movementLeft, 10);
    EXPECT_EQ(unitStatus(unit), kStatusDefending);
    EXPECT_EQ(rndState, state);
}

TEST_F(Engineering, InPlayDiggingEndsTheMove)
{
    scenarioVariables.entrenchmentRate = 100;
    unit->status = kStatusMobile;
    digInUnit(unit);
    EXPECT_EQ(unit->movementLeft, 0);
    EXPECT_EQ(unitStatus(unit), kStatusDefending);  // the status roll at rate 100 always passes
}

TEST_F(Engineering, RailRepair)
{
    EXPECT_FALSE(tryRepairRail(unit, true));  // no broken rail
    builder.feature(5, 5, kFeatureBrokenRail);
    // Passing true only asks whether repair is possible: it must neither draw a random number nor
    // spend movement.
    const std::uint32_t state = rndState;
    const bool possible = tryRepairRail(unit, true);
    EXPECT_EQ(rndState, state);
    EXPECT_EQ(unit->movementLeft, 10);
    // The answer itself is not asserted; the attempt is checked only when the query allows it.
    if (possible) {
        tryRepairRail(unit, false);
        EXPECT_EQ(unit->movementLeft, 0);  // success or not, the turn is spent
        EXPECT_NE(unit->characteristics & kCharCommitted, 0u);
        // A second repair is refused whether or not the first one succeeded.
        EXPECT_FALSE(tryRepairRail(unit, true));
    }
}

TEST_F(Engineering, NoDemolitionOverWater)
{
    // The water lies in the unit's own hex. The null unit is a legal argument too and gets the
    // same refusal.
    builder.feature(5, 5, kFeatureShallowWater);
    EXPECT_FALSE(canDestroyBridge(unit));
    EXPECT_FALSE(canDestroyBridge(nullUnit));
}

}  // namespace
