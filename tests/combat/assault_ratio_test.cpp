// The assault ratio from the strengths of both sides, its guards and its quality check.
#include "combat/assault_ratio.h"

#include "combat_fixture.h"
#include "engine/assault_checks.h"
#include "model/scenario_state.h"

namespace zarvonne::test {
namespace {

// Checks the assault ratio at three levels: the plain formula on given sums, the modifier gathered
// from units on the map, and the quality check that consults it. The formula tests need no units.
// The map tests place a defender and an attacker with an order, then read both the returned value
// and the log, which shows whether the ratio was worked out at all.
class AssaultRatioTest : public CombatFixture {};

TEST_F(AssaultRatioTest, ModifierFromTheSums)
{
    struct Case {
        const char* what;
        AssaultSums attackers;
        AssaultSums defenders;
        int divisor;
        int modifier;
    };
    // The formula is 100 x defence / attack x 10 / divisor x 3, so 10 against 10 with divisor 20
    // gives 150. In the armoured case the attack is all armour, so the defenders' 50 is added in
    // full: 100 x 60 / 10 x 3 = 1800. The soft attack leaves that 50 out and stays at 300.
    const Case cases[] = {
        {"no attackers", {5, 5, 0, 0}, {1, 1, 10, 0}, 10, 100},
        {"equal totals", {0, 0, 10, 0}, {0, 0, 10, 0}, 10, 300},
        {"defenders twice as strong", {0, 0, 10, 0}, {0, 0, 20, 0}, 10, 600},
        {"a larger divisor favours the attacker", {0, 0, 10, 0}, {0, 0, 10, 0}, 20, 150},
        {"a divisor of 0 counts as 10", {0, 0, 10, 0}, {0, 0, 10, 0}, 0, 300},
        {"a negative divisor counts as 10", {0, 0, 10, 0}, {0, 0, 10, 0}, -3, 300},
        {"defence of no defender counts as 1", {0, 0, 10, 0}, {0, 0, 0, 0}, 10, 30},
        // Armoured attackers meet the defenders' anti-armour fire, soft ones their rifles.
        {"armoured attack", {0, 0, 10, 10}, {50, 0, 10, 0}, 10, 1800},
        {"soft attack", {0, 0, 10, 0}, {50, 0, 10, 0}, 10, 300},
        // Armour defence above the whole defence would give negative mix weights and a
        // negative attacker total; the ratio stays within 0..10.
        {"defender armour above its defence", {0, 100, 10, 0}, {0, 0, 10, 50}, 10, 300},
        {"attacker armour above its defence", {0, 0, 10, 50}, {0, 100, 10, 0}, 10, 300},
        {"huge strengths", {0, 0, 2000000000, 0}, {0, 0, 2000000000, 0}, 10, 300},
    };
    for (const Case& c : cases)
        EXPECT_EQ(assaultRatioFromSums(c.attackers, c.defenders, c.divisor), c.modifier) << c.what;
}

TEST_F(AssaultRatioTest, TheLogShowsTheTotalsAndTheFormula)
{
    assaultRatioFromSums({0, 0, 10, 0}, {0, 0, 20, 0}, 10);
    EXPECT_EQ(countLog("Assault Ratio check begins."), 1);
    EXPECT_EQ(firstLog("Modifier:"), "Modifier: 600 = 100 * d20 / at10 * 10 / mod10 * 3");
    EXPECT_EQ(firstLog("Defender strength(Total)"), "Defender strength(Total): 20 = d20 + at0 + ap0");
}

TEST_F(AssaultRatioTest, AHexWithoutAttackersGivesTheNeutralModifier)
{
    unitAt(1, 5, 5);
    EXPECT_EQ(assaultRatioModifier(5, 5, 0), 100);
    EXPECT_EQ(countLog("No attackers, modifier = 100."), 1);
    // Another third argument changes nothing, since the neutral value is returned when there is
    // nobody to sum.
    EXPECT_EQ(assaultRatioModifier(5, 5, 7), 100);
}

TEST_F(AssaultRatioTest, AttackersThatCanCarryOutTheirOrderAreSummed)
{
    unitAt(1, 5, 5);
    CUnitType* attacker = attackerAt(0, 5, 4, 5, 5);
    ASSERT_TRUE(canExecuteAttackOrder(attacker));
    const int modifier = assaultRatioModifier(5, 5, 0);
    EXPECT_NE(countLog("Attacker defense strength:"), 0);
    EXPECT_GT(modifier, 0);
    // Without a usable order the attacker does not count.
    attacker->movementLeft = 0;
    headlessHost().clear();
    EXPECT_EQ(assaultRatioModifier(5, 5, 0), 100);
}

TEST_F(AssaultRatioTest, TheQualityCheckUsesTheRatioOnlyAgainstDirectFire)
{
    CUnitType* defender = unitAt(1, 5, 5);
    attackerAt(0, 5, 4, 5, 5);
    assaultRatioCheck(defender, 6);
    // The log is not cleared between the two checks, so the counts 0 and then 1 show that only the
    // second call worked out a ratio.
    EXPECT_EQ(countLog("Assault Ratio check begins."), 0);
    assaultRatioCheck(defender, 1);
    EXPECT_EQ(countLog("Assault Ratio check begins."), 1);
    CUnitType* empty = unitAt(1, 6, 6, kEqRifle, 0);
    EXPECT_FALSE(assaultRatioCheck(empty, 1));
}

}  // namespace
}  // namespace zarvonne::test
