// Tests of giving and withdrawing attack orders.
#include "engine/attack_order_commands.h"

#include <gtest/gtest.h>

#include "model/figures_fixture.h"
#include "model/attack_orders.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"
#include "opponent/opponent_state.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

// The tests rely on addUnit leaving the unit in kStatusDefending, since that is the status an
// order must remember. The computer settings are globals and are set anew for each test.
class AttackOrderCommands : public ::testing::Test {
protected:
    ScenarioBuilder builder;
    CUnitType* unit = nullptr;
    void SetUp() override
    {
        installFixtureEquipment();
        unit = builder.addUnit(0, 5, 5);
        giveSlots(unit, {{kRifle, 9}});
        computerSides = 2;
        computerPlayerActing = 0;
    }
};

TEST_F(AttackOrderCommands, OrderKeepsThePreviousStatusAndAbortRestoresIt)
{
    // The last argument selects the order: 10 gives a full attack here, 11 further down a limited
    // one.
    setUnitAttackTarget(unit, 6, 5, 10);
    EXPECT_EQ(unitStatus(unit), kStatusAttack);
    EXPECT_EQ(previousUnitStatus(unit), kStatusDefending);
    EXPECT_EQ(unit->targetColumn, 6);

    // With true the remembered status comes back, and the target is cleared to kOffMap.
    abortUnitAttack(unit, true);
    EXPECT_EQ(unitStatus(unit), kStatusDefending);
    EXPECT_EQ(unit->targetColumn, kOffMap);

    setUnitAttackTarget(unit, 6, 5, 11);
    EXPECT_EQ(unitStatus(unit), kStatusLimitedAttack);
    EXPECT_EQ(previousUnitStatus(unit), kStatusDefending);
    // With false the remembered status is dropped: the unit becomes mobile, not defending, and the
    // previous status is 0.
    abortUnitAttack(unit, false);
    EXPECT_EQ(unitStatus(unit), kStatusMobile);
    EXPECT_EQ(previousUnitStatus(unit), 0);
}

// The status says how the unit is being carried, so an order must not overwrite it.
TEST_F(AttackOrderCommands, TransportedUnitsOnlyStoreTheTarget)
{
    unit->status = kStatusOnTrain;
    setUnitAttackTarget(unit, 7, 8, 10);
    EXPECT_EQ(unitStatus(unit), kStatusOnTrain);
    EXPECT_EQ(unit->targetColumn, 7);
    EXPECT_EQ(unit->targetRow, 8);
}

TEST_F(AttackOrderCommands, ComputerSupportUnitsAttackLimited)
{
    CUnitType* support = builder.addUnit(0, 4, 4);
    giveSlots(support, {{kGun, 4}});
    // If the gun alone does not make it a support unit, the icon does; the assertion stops the
    // test if neither works.
    if (!isSupportOrDefensiveUnit(support))
        support->iconId = 0;  // headquarters
    ASSERT_TRUE(isSupportOrDefensiveUnit(support));
    struct Case {
        int computerSides, status;
    };
    // Both passes ask for 10, the full attack. It becomes a limited one with computerSides 0 and
    // stays full with 2.
    for (const Case& c : {Case{0, kStatusLimitedAttack}, Case{2, kStatusAttack}}) {
        // The pass before left an attack status, which would otherwise be remembered as the
        // previous one.
        support->status = kStatusDefending;
        computerSides = c.computerSides;
        setUnitAttackTarget(support, 5, 4, 10);
        EXPECT_EQ(unitStatus(support), c.status) << c.computerSides;
        EXPECT_EQ(previousUnitStatus(support), kStatusDefending);
    }
}

}  // namespace
