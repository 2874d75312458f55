// The side's general orders: the strength rules with their exact boundaries, the victory leader
// and the draw behind it, the push of the last turns and the scenario's external bias.
#include "opponent/general_orders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "opponent/opponent_state.h"
#include "opponent/po_log.h"
#include "support/po_log_capture.h"
#include "support/scenario_builder.h"

namespace {

using zarvonne::test::PoLogCapture;
using zarvonne::test::ScenarioBuilder;

// Checks how the computer side's general orders follow from two strengths, the victory lead, the
// turn, the external bias and a chance draw. The first test writes those inputs to the shared game
// state, calls setPoGeneralOrdersFor with the log open, then reads back the resulting orders, the
// captured log lines and the random state. The inputs must be in place before the call, because
// only the strengths are passed as arguments. The second test builds units on and off the map and
// checks which of them poForceStrength counts.
enum Leader { kOwnLeads, kEnemyLeads, kNobodyLeads };
enum Draw { kNoDraw, kDrawLow, kDrawHigh };  // the chance draw: none made, at most 2, above 2

// A state whose first rnd(1, 100) is at most 2 (low) or above it.
std::uint32_t seedForFirstDraw(bool low)
{
    // The loop has no upper bound: it ends because both outcomes, a draw of at most 2 and one
    // above 2, turn up among the seeds.
    for (std::uint32_t seed = 1;; ++seed) {
        // The draw runs on a copy, so the seed returned is the value from before the draw and the
        // code under test makes the same first draw again.
        std::uint32_t state = seed;
        if ((rndFrom(state, 1, 100) <= 2) == low)
            return seed;
    }
}

TEST(GeneralOrders, FollowTheFirstRuleThatHoldsThenThePushAndTheBias)
{
    struct Case {
        const char* what;
        int own, enemy;
        Leader leader;
        int turn;  // of 20 turns (finalTurn 20)
        int bias;
        // Besides choosing the seed, this states whether the generator may be touched at all:
        // kNoDraw demands that rndState stays as it was.
        Draw draw;
        // In these rows attackStatus is 10 where the final orders are Advance or Banzai, and 11
        // where they are Flee, Retreat or Stand.
        int orders, emphasis, attackStatus;
        // The lines keep the intermediate results too, so a row shows the first rule, then the
        // push, then the bias, while orders and emphasis hold only the end result.
        std::vector<std::string> lines;  // the general orders lines, in order
    };
    // The strength limits are strict: 3 x 32 = 96 is below 99 and flees, 3 x 33 = 99 is not and
    // retreats; 2 x 50 = 100 is not below 100 and stands; 301 exceeds 3 x 100 and 300 does not. A
    // bias of 2 changes nothing. Others shift the orders along Flee, Retreat, Stand, Advance,
    // Banzai: 1 takes Advance to Stand, 0 takes Banzai down two steps to Stand, and 3 takes
    // Retreat up to Stand. The shift stops at either end.
    const Case cases[] = {
        {"below a third", 32, 99, kOwnLeads, 0, 2, kNoDraw, kPoFlee, 0, 11,
         {" PO general orders: Flee.", " PO general emphasis: Minimize losses."}},
        {"exactly a third is not flight", 33, 99, kOwnLeads, 0, 2, kNoDraw, kPoRetreat, 1, 11,
         {" PO general orders: Retreat.", " PO general emphasis: Limit losses."}},
        {"exactly half is not retreat", 50, 100, kOwnLeads, 0, 2, kNoDraw, kPoStand, 1, 11,
         {" PO general orders: Stand (by default).", " PO general emphasis: Limit losses (by default)."}},
        {"more than three times", 301, 100, kOwnLeads, 0, 2, kNoDraw, kPoBanzai, 1, 10,
         {" PO general orders: Banzai.", " PO general emphasis: Limit losses."}},
        {"exactly three times advances", 300, 100, kOwnLeads, 0, 2, kNoDraw, kPoAdvance, 1, 10,
         {" PO general orders: Advance.", " PO general emphasis: Limit losses."}},
        {"equal and leading stands", 100, 100, kOwnLeads, 0, 2, kNoDraw, kPoStand, 1, 11,
         {" PO general orders: Stand (by default).", " PO general emphasis: Limit losses (by default)."}},
        {"behind late in the game, no draw", 100, 100, kEnemyLeads, 17, 2, kNoDraw, kPoAdvance, 1, 10,
         {" PO general orders: Advance.", " PO general emphasis: Limit losses."}},
        // A cautious bias keeps the neutral-bias rule out: the draw alone gives the advance.
        {"behind, the lucky draw", 100, 100, kEnemyLeads, 0, 1, kDrawLow, kPoStand, 1, 11,
         {" PO general orders: Advance.", " PO general emphasis: Limit losses.",
          " External PO bias Cautious adjusts PO general orders to Stand."}},
        {"behind, the unlucky draw", 100, 100, kEnemyLeads, 0, 1, kDrawHigh, kPoRetreat, 1, 11,
         {" PO general orders: Stand (by default).", " PO general emphasis: Limit losses (by default).",
          " External PO bias Cautious adjusts PO general orders to Retreat."}},
        {"a draw on points counts as behind; neutral bias", 100, 100, kNobodyLeads, 0, 2, kDrawHigh, kPoAdvance,
         1, 10, {" PO general orders: Advance.", " PO general emphasis: Normal."}},
        {"last three turns while behind", 100, 100, kEnemyLeads, 18, 2, kNoDraw, kPoBanzai, 2, 10,
         {" PO general orders: Advance.", " PO general emphasis: Limit losses.", " PO general orders: Banzai.",
          " PO general emphasis: Ignore losses."}},
        {"last three turns, then very cautious", 100, 100, kNobodyLeads, 18, 0, kNoDraw, kPoStand, 1, 11,
         {" PO general orders: Advance.", " PO general emphasis: Limit losses.", " PO general orders: Banzai.",
          " PO general emphasis: Ignore losses.",
          " External PO bias Very cautious adjusts PO general orders to Stand."}},
        {"berserk on advance", 200, 100, kOwnLeads, 0, 4, kNoDraw, kPoBanzai, 2, 10,
         {" PO general orders: Advance.", " PO general emphasis: Limit losses.",
          " External PO bias Berserk adjusts PO general orders to Banzai."}},
        {"cautious on flight stays flight", 10, 100, kOwnLeads, 0, 1, kNoDraw, kPoFlee, 0, 11,
         {" PO general orders: Flee.", " PO general emphasis: Minimize losses.",
          " External PO bias Cautious adjusts PO general orders to Flee."}},
        {"aggressive on retreat stands", 40, 100, kOwnLeads, 0, 3, kNoDraw, kPoStand, 1, 11,
         {" PO general orders: Retreat.", " PO general emphasis: Limit losses.",
          " External PO bias Aggressive adjusts PO general orders to Stand."}},
        {"a bias outside the scale is held to it", 200, 100, kOwnLeads, 0, 9, kNoDraw, kPoBanzai, 2, 10,
         {" PO general orders: Advance.", " PO general emphasis: Limit losses.",
          " External PO bias Berserk adjusts PO general orders to Banzai."}},
    };
    for (const Case& c : cases) {
        ScenarioBuilder builder;
        // The capture lives for one row, so the lines compared below come from a single call.
        PoLogCapture log("general_orders_test");
        // The side under test is force 0, which is why its victory points and its bias are written
        // at index 0 below.
        currentSide = 0;
        scenarioCalendar.finalTurn = 20;
        scenarioCalendar.currentTurn = c.turn;
        // Ten points go to the leader and none to the other force; with kNobodyLeads both stay at
        // 0, the tie that the rules treat as being behind.
        forceVariables.victoryModifications[0] = c.leader == kOwnLeads ? 10 : 0;
        forceVariables.victoryModifications[1] = c.leader == kEnemyLeads ? 10 : 0;
        poExternalBias[0] = c.bias;
        // The value 77 carries no meaning, since rows without a draw only check that it stays
        // unchanged. The other rows need a seed whose very first draw falls on the wanted side of
        // 2.
        rndState = c.draw == kNoDraw ? 77 : seedForFirstDraw(c.draw == kDrawLow);
        const std::uint32_t before = rndState;
        openPoLog();
        setPoGeneralOrdersFor(c.own, c.enemy);
        closePoLog();
        EXPECT_EQ(poGeneralOrders, c.orders) << c.what;
        EXPECT_EQ(poGeneralEmphasis, c.emphasis) << c.what;
        EXPECT_EQ(poAttackStatus, c.attackStatus) << c.what;
        // An unneeded draw would leave the orders right but shift every later random number, so
        // the generator must move exactly in the rows that expect a draw.
        EXPECT_EQ(rndState != before, c.draw != kNoDraw) << c.what;
        std::vector<std::string> orderLines;
        // Only the orders, emphasis and bias lines are kept; the strength line is checked on its
        // own below.
        for (const std::string& line : log.lines())
            if (line.find("PO general") != std::string::npos || line.find("External PO bias") != std::string::npos)
                orderLines.push_back(line);
        // Comparing whole vectors also catches a missing, extra or misplaced line.
        EXPECT_EQ(orderLines, c.lines) << c.what;
        EXPECT_TRUE(log.has(" PO strength " + std::to_string(c.own) + ", enemy strength " +
                            std::to_string(c.enemy) + "."))
            << c.what;
    }
}

TEST(GeneralOrders, ForceStrengthCountsLiveUnitsOnTheMapOnly)
{
    ScenarioBuilder builder;
    builder.equipScenario();
    builder.addUnit(0, 3, 3, 10, 200);
    const int one = poForceStrength(0);
    // Were the single unit worth 0, the comparisons below would hold without proving anything, so
    // the test stops here.
    ASSERT_GT(one, 0);
    builder.addUnitOffMap(0, 10, 200);
    CUnitType* empty = builder.addUnit(0, 4, 4, 10, 200);
    // The unit stays on the map at (4, 4) but has no equipment left in any slot, so it must add
    // nothing.
    for (auto& slot : empty->slots)
        slot.number = 0;
    EXPECT_EQ(poForceStrength(0), one);
    EXPECT_EQ(poForceStrength(1), 0);
    builder.addUnit(0, 5, 5, 10, 200);
    // Two like units must count for at least double; the exact sum is left open.
    EXPECT_GE(poForceStrength(0), 2 * one);
    // Numbers outside the two forces, above or below, give 0.
    EXPECT_EQ(poForceStrength(2), 0);
    EXPECT_EQ(poForceStrength(-1), 0);
}

}  // namespace
