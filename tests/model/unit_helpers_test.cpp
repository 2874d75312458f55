// Tests of the shared one-line unit questions and visitors.
#include "model/unit_helpers.h"

#include <gtest/gtest.h>

#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/unit_table.h"
#include "opponent/opponent_state.h"
#include "support/scenario_builder.h"
#include "support/icon_types.h"

namespace {

using namespace zarvonne::test;

// Gives each test a fresh scenario with equipment, on which the tests place their own units before
// asking the shared helpers about identity, visibility, side and selection. Several helpers also
// read globals such as programState, currentSide and rndState, so a test sets those it depends on
// before the call.
class UnitHelpers : public ::testing::Test {
protected:
    void SetUp() override { builder.equipScenario(); }
    CUnitType* unitAtHex(int force, int column, int row, int icon, int type = kEqRifle)
    {
        CUnitType* unit = builder.addUnit(force, column, row, icon);
        ScenarioBuilder::giveSlots(unit, {{type, 10}});
        return unit;
    }
    ScenarioBuilder builder;
};

TEST_F(UnitHelpers, SameUnitTreatsEveryOutsidePointerAsTheNullUnit)
{
    CUnitType* unit = unitAtHex(0, 2, 2, 10);
    // A record on the stack lies outside unitTable, which is what makes it count as the null unit
    // below.
    CUnitType outside{};
    EXPECT_TRUE(isSameUnit(nullUnit, nullUnit));
    EXPECT_TRUE(isSameUnit(nullptr, &outside));
    EXPECT_FALSE(isSameUnit(unit, nullUnit));
    EXPECT_TRUE(isOtherUnit(unit, nullUnit));
    // The position is counted from the start of the unit's own force, so table index 10005 gives
    // 5.
    EXPECT_EQ(unitPositionInForce(unitAt(10005)), 5);
    EXPECT_EQ(unitPositionInForce(&outside), kNoUnit);
}

TEST_F(UnitHelpers, FiveDrawsOfTwentyStayInRangeAndCentreOnFifty)
{
    // The fixed seed makes the 2000 sums repeat on every run, so the tolerance of 2 around the
    // mean cannot fail by chance.
    rndState = 12345;
    long long total = 0;
    for (int i = 0; i < 2000; ++i) {
        const int v = rndSum5x20();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 100);
        total += v;
    }
    EXPECT_NEAR(static_cast<double>(total) / 2000, 50.0, 2.0);
}

TEST_F(UnitHelpers, GuerrillaStacksHideUnlessRevealed)
{
    CUnitType* first = unitAtHex(0, 3, 3, kIconGuerrilla);
    unitAtHex(0, 3, 3, kIconGuerrilla);
    unitAtHex(0, 3, 3, kIconGuerrilla);
    EXPECT_FALSE(isStackShown(first, false));
    EXPECT_TRUE(isStackShown(first, true));
    // One unit of another kind in the hex is enough to show the whole stack, even with a guerrilla
    // unit asked about.
    CUnitType* guerrillaOverTank = unitAtHex(0, 4, 4, kIconGuerrilla);
    unitAtHex(0, 4, 4, 3, kEqTank);
    EXPECT_TRUE(isStackShown(guerrillaOverTank, false));
    programState = kStateReplay;
    EXPECT_TRUE(isStackShown(first, false));
}

TEST_F(UnitHelpers, ViewingSide)
{
    struct Case {
        int computerSides;
        int acting;
        int expected;
    };
    // currentSide stays 1, so only the row {1, 0, 0} turns the view to the other side; the same
    // computerSides with the acting flag set goes back to side 1.
    const Case cases[] = {{3, 0, 1}, {1, 0, 0}, {1, 1, 1}, {2, 0, 1}};
    currentSide = 1;
    programState = kStatePlay;
    for (const Case& c : cases) {
        computerSides = c.computerSides;
        computerPlayerActing = static_cast<std::uint8_t>(c.acting);
        EXPECT_EQ(viewingSide(), c.expected) << c.computerSides << "/" << c.acting;
    }
    computerPlayerActing = 0;
}

TEST_F(UnitHelpers, CollectUnitsInShuffledOrder)
{
    for (int i = 0; i < 5; ++i)
        unitAtHex(1, i, 1, 10);
    rndState = 3;
    // Only the number of units is checked, not the order the shuffle gives.
    const auto units = collectUnits(1, [](const CUnitType* u) { return unitHasEquipment(u); });
    EXPECT_EQ(units.size(), 5u);
    // There are two forces, 0 and 1, so force 2 yields nothing even with a filter that accepts
    // every unit.
    EXPECT_TRUE(collectUnits(2, [](const CUnitType*) { return true; }).empty());
}

}  // namespace
