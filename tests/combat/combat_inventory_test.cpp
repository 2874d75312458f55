// The combat inventory: weights of added units, shot limits, clearing and the loss percentage.
#include "combat/combat_inventory.h"

#include "combat_fixture.h"

namespace zarvonne::test {
namespace {

// The inventory is a table shared by all tests, and the inherited SetUp empties it along with the
// log before each one. SetUp runs once per test and not once per table row, so tests that loop
// over cases call resetCombatInventory themselves.
class CombatInventoryTest : public CombatFixture {};

// Shots and exposure are both items times weight: seven rifles book 14 in mode 0 and 7 in mode 1,
// while seven tanks book 21 in either. The other force's entry must stay untouched.
TEST_F(CombatInventoryTest, AddedUnitsWeighItemsByClassAndMode)
{
    // The rifle moves on foot, the tank and the long-range gun are vehicles, the engineer is
    // neither.
    struct Case {
        int type;
        int mode;
        int weight;
    };
    const Case cases[] = {
        {kEqRifle, 0, 2}, {kEqRifle, 1, 1}, {kEqTank, 0, 3},     {kEqTank, 1, 3},
        {kEqGun, 0, 3},   {kEqGun, 1, 3},   {kEqEngineer, 0, 3}, {kEqEngineer, 1, 2},
    };
    for (const Case& c : cases) {
        resetCombatInventory();
        CUnitType* unit = unitAt(1, 3, 3, c.type, 7);
        addToCombatInventory(unit, c.mode);
        const CombatInventoryEntry* e = combatInventoryEntry(1, c.type);
        EXPECT_EQ(e->shotsAvailable, 7 * c.weight) << "type " << c.type << " mode " << c.mode;
        EXPECT_EQ(e->exposure, 7 * c.weight) << "type " << c.type << " mode " << c.mode;
        EXPECT_EQ(combatInventoryEntry(0, c.type)->shotsAvailable, 0);
    }
}

// Forces other than 0 and 1 and types outside the table give null, so callers must check the
// pointer. Booking with a bad type or an unknown loss kind is ignored.
TEST_F(CombatInventoryTest, EntryLookupRefusesCellsOutsideTheTable)
{
    EXPECT_EQ(combatInventoryEntry(-1, 1), nullptr);
    EXPECT_EQ(combatInventoryEntry(2, 1), nullptr);
    EXPECT_EQ(combatInventoryEntry(0, -1), nullptr);
    EXPECT_EQ(combatInventoryEntry(0, 5000), nullptr);
    bookCombatCount(0, 5000, kLossLost, 3);   // nothing to book, nothing broken
    bookCombatCount(0, 1, 7, 3);
    EXPECT_EQ(combatInventoryEntry(0, 1)->lost, 0);
}

// For 30 shots against exposure 10 the sums are 31 and 11, and 2 * 31 / 11 is about 5.6, expected
// as 6, so the result is not cut down. 200 against 1 gives 201, held to 10.
TEST_F(CombatInventoryTest, ShotLimitsAreTwiceFirePerExposedTargetWithinOneToTen)
{
    // The role sums start at 1: shots 30 make a fire sum of 31.
    struct Case {
        int shots;
        int exposure;
        int limit;
    };
    const Case cases[] = {{30, 10, 6}, {200, 1, 10}, {0, 1000, 1}, {2, 2, 2}, {0, 0, 2}};
    for (const Case& c : cases) {
        resetCombatInventory();
        CombatInventoryEntry* fire = combatInventoryEntry(0, kEqTank);
        // Needed for the entry to count at all, as the next test shows.
        fire->engaged = 1;
        fire->shotsAvailable = c.shots;
        CombatInventoryEntry* target = combatInventoryEntry(1, kEqTank);
        target->engaged = 1;
        target->exposure = c.exposure;
        computeMaxShotsPerTarget();
        EXPECT_EQ(combatShotLimits[0].antiArmourMaxShots, c.limit) << c.shots << "/" << c.exposure;
    }
}

// The 500 shots are skipped, so the result is 2 * 1 / 2 = 1. Counting them would push the limit to
// 10.
TEST_F(CombatInventoryTest, TypesNeverEngagedDoNotCountInTheLimits)
{
    CombatInventoryEntry* fire = combatInventoryEntry(0, kEqRifle);
    fire->shotsAvailable = 500;  // engaged stays 0
    combatInventoryEntry(1, kEqRifle)->engaged = 1;
    combatInventoryEntry(1, kEqRifle)->exposure = 1;
    computeMaxShotsPerTarget();
    EXPECT_EQ(combatShotLimits[0].antiPersonnelMaxShots, 1);
}

// Engaged and lost must survive, because combatLossPercent is computed from them.
TEST_F(CombatInventoryTest, ClearingEmptiesShotsAndResetsLimitsButKeepsTheLosses)
{
    CombatInventoryEntry* e = combatInventoryEntry(1, kEqTank);
    e->engaged = 5;
    e->lost = 2;
    e->shotsAvailable = 9;
    e->exposure = 9;
    combatShotLimits[1] = {7, 8};
    clearCombatInventory();
    EXPECT_EQ(e->shotsAvailable, 0);
    EXPECT_EQ(e->exposure, 0);
    EXPECT_EQ(e->engaged, 5);
    EXPECT_EQ(e->lost, 2);
    EXPECT_EQ(combatShotLimits[1].antiArmourMaxShots, 2);
    EXPECT_EQ(combatShotLimits[1].antiPersonnelMaxShots, 2);
    EXPECT_EQ(countLog("Removing available equipment from combat inventory."), 1);
}

// Totals run over all types: 3 lost of 6 + 2 engaged is 37.5, cut to 37. Nothing engaged or an
// invalid force gives 0.
TEST_F(CombatInventoryTest, LossPercentIsLostOverEngaged)
{
    EXPECT_EQ(combatLossPercent(0), 0);
    combatInventoryEntry(0, kEqRifle)->engaged = 6;
    combatInventoryEntry(0, kEqTank)->engaged = 2;
    combatInventoryEntry(0, kEqTank)->lost = 3;
    EXPECT_EQ(combatLossPercent(0), 37);
    EXPECT_EQ(combatLossPercent(1), 0);
    EXPECT_EQ(combatLossPercent(5), 0);
}

TEST(ResetCombatInventory, ZeroesTheTable)
{
    // A high cell is used so that a reset clearing only the first entries would fail.
    combatInventory[319999] = 7;
    resetCombatInventory();
    EXPECT_EQ(combatInventory[319999], 0);
}

}  // namespace
}  // namespace zarvonne::test
