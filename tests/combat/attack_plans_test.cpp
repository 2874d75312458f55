// Tests of the attack plans: the neighbours and stacks of a plan, its supporters, the strength
// sums, the loss and success predictions, the start round and the planner's stepping.
#include "combat/attack_plans.h"

#include <gtest/gtest.h>

#include <string>

#include "battle_fixture.h"
#include "model/strength_figures.h"

namespace {

using namespace zarvonne::test;

// Covers the attack planner from its wording to its map work. The prediction tests feed plain
// numbers to the text functions. The others place units on a front, give them orders and read an
// AttackPlan or the free functions that search orders by target hex. A plan is filled once by
// initAttackPlan for a force and a hex, and its figures then follow the orders its units currently
// hold.
TEST(AttackPlans, LossPredictionFollowsTheRatioThenTheMix)
{
    struct Case {
        int ratio;
        int mix;
        bool judged;
        const char* text;
        const char* word;
    };
    // Ratio 0 is called extremely heavy even when unjudged, while any other unjudged ratio here is
    // unknown. Low ratios ignore the mix: 10 is still extremely heavy and 99 very heavy, both with
    // mix 500. At 150 the mix decides, changing from light at 399 to very light at 400. The short
    // words are padded to 15 characters, so the blanks are part of the expected value.
    const Case cases[] = {
        {0, 500, false, "Our losses will probably be extremely heavy. (AR=0)", "Extremely Heavy"},
        {50, 500, false, "Our losses are impossible to predict.", "    Unknown    "},
        {5, 500, true, "Our losses will probably be extremely heavy. (AR=5)", "Extremely Heavy"},
        {10, 500, true, "Our losses will probably be extremely heavy. (AR=10)", "Extremely Heavy"},
        {99, 500, true, "Our losses will probably be very heavy. (AR=99)", "   Very Heavy  "},
        {150, 199, true, "Our losses will probably be heavy. (AR=150)", "     Heavy     "},
        {150, 250, true, "Our losses will probably be moderate. (AR=150)", "    Moderate   "},
        {150, 399, true, "Our losses will probably be light. (AR=150)", "     Light     "},
        {150, 400, true, "Our losses will probably be very light. (AR=150)", "   Very Light  "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lossPredictionText(c.ratio, c.mix, c.judged), c.text);
        EXPECT_EQ(lossPredictionWord(c.ratio, c.mix, c.judged), c.word);
    }
}

TEST(AttackPlans, SuccessPredictionFollowsTheOdds)
{
    struct Case {
        bool planned;
        bool judged;
        int odds;
        const char* text;
        const char* word;
    };
    // An unplanned attack gives empty strings whatever its odds. The pairs 199/200 and 399/400 sit
    // on either side of a step, and 500 already counts as excellent. The words here are padded to
    // 18 characters.
    const Case cases[] = {
        {false, true, 900, "", ""},
        {true, false, 900, "The probability of success is impossible to predict.", "      Unknown     "},
        {true, true, 199, "The probability of success is very poor.", "     Very Poor    "},
        {true, true, 200, "The probability of success is poor.", "       Poor       "},
        {true, true, 399, "The probability of success is fair.", "       Fair       "},
        {true, true, 400, "The probability of success is good.", "       Good       "},
        {true, true, 500, "The probability of success is excellent.", "     Excellent    "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(successPredictionText(c.planned, c.judged, c.odds), c.text);
        EXPECT_EQ(successPredictionWord(c.planned, c.judged, c.odds), c.word);
    }
    // The widths are asked of a plan that was never initialised, so they must come from the
    // longest texts and not from a hex or its units.
    AttackPlan plan;
    EXPECT_EQ(plan.lossTextWidth(),
              static_cast<int>(std::string("Our losses will probably be extremely heavy.").size() + 8 + 3));
    EXPECT_EQ(plan.successTextWidth(),
              static_cast<int>(std::string("The probability of success is impossible to predict.").size()));
}

TEST(AttackPlans, APlanHoldsTheNeighbourStacksAndAnEdgeHexHasFewerNeighbours)
{
    BattleFront front;
    front.unit(1, 10, 5);
    CUnitType* first = front.unit(0, 9, 5);
    CUnitType* second = front.unit(0, 9, 5);
    CUnitType* south = front.unit(0, 10, 6);
    AttackPlan plan;
    initAttackPlan(plan, 0, 10, 5);
    int found = 0;
    for (int d = 0; d < kPlanDirections; ++d) {
        // Hex 10,5 lies well inside the map, so no direction may be marked as off it.
        EXPECT_NE(plan.neighbours[d][0], kOffMap);
        if (plan.attackers[d][0] == first) {
            EXPECT_EQ(plan.attackers[d][1], second);
            // nullUnit ends a stack's list, and the units before it stand in the order they were
            // placed.
            EXPECT_EQ(plan.attackers[d][2], nullUnit);
            ++found;
        }
        if (plan.attackers[d][0] == south) {
            EXPECT_EQ(plan.neighbours[d][0], 10);
            EXPECT_EQ(plan.neighbours[d][1], 6);
            EXPECT_EQ(d, 0);  // direction 0 is south
            ++found;
        }
    }
    // One hit for the stack of two and one for the southern unit; a stack listed under two
    // directions would raise the count.
    EXPECT_EQ(found, 2);
    EXPECT_EQ(plan.otherCount, 0);

    AttackPlan corner;
    initAttackPlan(corner, 0, 0, 0);
    int missing = 0;
    // A missing neighbour is marked by kOffMap in its column, so that must be tested before the
    // pair is used as a hex.
    for (const auto& n : corner.neighbours)
        missing += n[0] == kOffMap ? 1 : 0;
    EXPECT_GE(missing, 3);
}

TEST(AttackPlans, StrengthsCountPlannedAttackersAndHalveLimitedOnes)
{
    BattleFront front;
    front.unit(1, 10, 5);
    CUnitType* attacker = front.unit(0, 9, 5, 0, 10, 40);
    AttackPlan plan;
    initAttackPlan(plan, 0, 10, 5);
    // Standing next to the target is not enough: without an order the unit adds no strength, and
    // the estimates stay empty.
    EXPECT_EQ(plan.attackerStrength(false, 1), 0);
    EXPECT_EQ(plan.successEstimateText(), "");
    EXPECT_EQ(plan.successWord(), "");

    // The plan is not initialised again after this or the later orders, so the sums must read each
    // unit's current order.
    BattleFront::attack(attacker, 10, 5, kStatusAttack);
    const int full = getUnitDisplayStrength(attacker, 1);
    // A strength of 1 would halve to 0 and look the same as a unit that was not counted.
    ASSERT_GT(full, 1);
    EXPECT_EQ(plan.attackerStrength(false, 1), full);
    BattleFront::attack(attacker, 10, 5, kStatusLimitedAttack);
    EXPECT_EQ(plan.attackerStrength(false, 1), full / 2);
    EXPECT_EQ(plan.modifiedAttackerStrength(1), 0.0f);  // limited attacks are left out

    // An order on another hex is not counted.
    BattleFront::attack(attacker, 10, 6, kStatusAttack);
    EXPECT_EQ(plan.attackerStrength(false, 1), 0);
}

TEST(AttackPlans, StartRoundAndOtherAttacksTime)
{
    BattleFront front;
    front.unit(1, 10, 5);
    front.unit(1, 10, 8);
    CUnitType* a = front.unit(0, 9, 5);
    CUnitType* b = front.unit(0, 9, 8);
    BattleFront::attack(a, 10, 5, kStatusAttack, 0);
    AttackPlan plan;
    initAttackPlan(plan, 0, 10, 5);
    EXPECT_EQ(plan.startRound(), 1);  // not 0 at the start of a turn
    BattleFront::attack(a, 10, 5, kStatusAttack, 6);
    EXPECT_EQ(plan.startRound(), 6);

    BattleFront::attack(b, 10, 8, kStatusAttack, 5);
    // The plan's own hex is left out, so only the attack of round 5 counts: 500 / 101 gives 4.
    EXPECT_EQ(plan.otherAttacksTime(), 50 * 10 / 101);
    // Asked for the other hex, the same rule leaves the attack of round 6: 600 / 101 gives 5.
    EXPECT_EQ(otherAttacksTime(10, 8), 60 * 10 / 101);
}

TEST(AttackPlans, StepsThroughAttackableHexesAndWraps)
{
    BattleFront front;
    struct Target {
        int column;
        int row;
    };
    // Targets are visited by column and then by row: 5,3, then 5,7, 8,2 and 12,4. The array is
    // deliberately in another order, so stepping by unit number would fail.
    const Target targets[] = {{12, 4}, {5, 7}, {8, 2}, {5, 3}};
    CUnitType* units[4];
    for (int i = 0; i < 4; ++i) {
        units[i] = front.unit(0, 1 + i, 15);
        BattleFront::attack(units[i], targets[i].column, targets[i].row);  // pending: not adjacent
    }
    struct Step {
        int from;
        bool forward;
        int column;
        int row;
    };
    // Each start is a unit index, and the step is taken from that unit's target. Unit 0 aims at
    // 12,4, the last hex, so going forward wraps to 5,3; unit 3 aims at 5,3, so going back wraps
    // to 12,4.
    const Step steps[] = {
        {3, true, 5, 7},  {1, true, 8, 2},  {2, true, 12, 4}, {0, true, 5, 3},  // wraps to the first column
        {3, false, 12, 4}, {0, false, 8, 2}, {1, false, 5, 3},
    };
    for (const Step& s : steps) {
        // The outputs start at -1 in each round, so a call that leaves them unset cannot pass on
        // old values.
        int column = -1;
        int row = -1;
        CUnitType* next = s.forward ? nextAttackableHex(units[s.from], column, row, 0)
                                    : previousAttackableHex(units[s.from], column, row, 0);
        EXPECT_EQ(column, s.column) << s.from << (s.forward ? " forward" : " back");
        EXPECT_EQ(row, s.row) << s.from;
        EXPECT_TRUE(next->targetColumn == s.column && next->targetRow == s.row);
    }
    EXPECT_EQ(firstAttackerOfHex(8, 2), units[2]);  // pending, none ready
    EXPECT_EQ(firstAttackerOfHex(9, 9), nullUnit);
}

TEST(AttackPlans, TheFirstAttackerPrefersAnOrderItCanCarryOut)
{
    BattleFront front;
    front.unit(1, 10, 5);
    CUnitType* far = front.unit(0, 3, 3);
    CUnitType* near = front.unit(0, 9, 5);
    // The distant unit is placed and ordered first, so simply taking the first match would return
    // the wrong one.
    BattleFront::attack(far, 10, 5);
    BattleFront::attack(near, 10, 5);
    EXPECT_EQ(firstAttackerOfHex(10, 5), near);
}

}  // namespace
