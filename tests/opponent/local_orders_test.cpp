// Tests of a computer formation's local orders: the bias from local strengths, the orders from the
// bias, the overrides, the stand-down draw, the change of standing orders and the target search.
#include "opponent/local_orders.h"

#include <gtest/gtest.h>

#include "computer_move_run.h"

#include <string>

#include "engine/turn_state.h"
#include "model/formation_table.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/shell_settings.h"
#include "model/unit_table.h"
#include "opponent/opponent_state.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

// Checks the chain that turns strengths and standing orders into a formation's local orders. The
// first tests feed tables to the separate steps: bias from strengths, emphasis, orders by bias,
// change of standing orders, and overrides. The later ones build a Scene, change the shared state
// it has set, and call setFormationLocalOrders, formationTarget or localOrdersText, which read
// that state. Changes must follow the Scene's construction, because its constructor resets the
// general orders, the intelligence settings and the rounds used.
TEST(LocalBiasFromStrengths, FollowsTheGeneralOrdersAndTheBalance)
{
    struct Case {
        int general;
        int own;
        int enemy;
        // When false the strengths are ignored: 0 against 100 still gives 3 under Advance, and the
        // text reports an undefined bias.
        bool landFight;
        int bias;
        const char* text;
    };
    // The limits move with the general orders. Under Stand, 3 x 10 = 30 reaches 30 and stands,
    // while 3 x 9 = 27 retreats. Under Advance the enemy is halved in whole numbers: 13 / 2 is 6,
    // which 3 x 2 meets, but 14 / 2 is 7, which it does not. Under Banzai, 2 x 5 = 10 is enough to
    // advance and 2 x 4 = 8 is not.
    const Case cases[] = {
        {kPoFlee, 10, 10, true, 2, "STAND"},
        {kPoFlee, 6, 10, true, 1, "RETREAT"},
        {kPoFlee, 5, 10, true, 0, "FLEE"},
        {kPoRetreat, 10, 10, true, 2, "STAND"},
        {kPoRetreat, 9, 10, true, 1, "RETREAT"},
        {kPoStand, 30, 30, true, 3, "ADVANCE"},     // equal strengths advance
        {kPoStand, 10, 30, true, 2, "STAND"},       // exactly a third still stands
        {kPoStand, 9, 30, true, 1, "RETREAT"},
        {kPoAdvance, 2, 14, true, 2, "STAND"},      // 3 x 2 < 14 / 2
        {kPoAdvance, 2, 13, true, 3, "ADVANCE"},    // 3 x 2 = 13 / 2
        {kPoAdvance, 0, 100, false, 3, "  undefined bias - 3"},
        {kPoBanzai, 4, 10, true, 2, "STAND"},
        {kPoBanzai, 5, 10, true, 3, "ADVANCE"},
        {kPoBanzai, 10, 10, true, 4, "BANZAI"},
        {kPoBanzai, 100, 0, false, 4, "  undefined bias - 4"},
    };
    for (const Case& c : cases) {
        std::string text;
        // The general orders are passed a second time as the fifth argument, so the rows without a
        // land fight do not tell which of the two supplies the result.
        const int bias = localBiasFromStrengths(c.general, c.own, c.enemy, c.landFight, c.general, text);
        EXPECT_EQ(bias, c.bias) << "general " << c.general << " P " << c.own << " E " << c.enemy;
        EXPECT_EQ(text, c.text) << "general " << c.general << " P " << c.own << " E " << c.enemy;
    }
}

TEST(AdjustBiasForEmphasis, StepsOncePerLossTolerance)
{
    struct Case {
        int emphasis;
        int bias;
        int expected;
    };
    // Emphasis 0 lowers the bias by one, 1 leaves it and 2 raises it. The result stays within 0 to
    // 4, so 0 cannot fall and 4 cannot rise.
    const Case cases[] = {{0, 3, 2}, {0, 0, 0}, {1, 3, 3}, {2, 2, 3}, {2, 4, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(adjustBiasForEmphasis(c.emphasis, c.bias), c.expected)
            << "emphasis " << c.emphasis << " bias " << c.bias;
}

TEST(LocalOrdersForStandingOrders, RowsByStandingOrders)
{
    struct Case {
        int orders;
        // The index is the bias, from 0 (flee) to 4 (banzai).
        int byBias[5];
    };
    // The rows part ways from bias 2 upward: Defend never goes beyond 12, Independent stops at 14
    // where Attack reaches 16, and Screen answers 19 to a bias of 2. Garrison and None give 19
    // whatever the bias.
    const Case cases[] = {
        {kOrdersDefend, {10, 11, 12, 12, 12}},
        {kOrdersAttack, {10, 11, 12, 14, 16}},
        {kOrdersSecure, {10, 11, 12, 14, 16}},
        {kOrdersAdvance, {10, 11, 12, 14, 16}},
        {kOrdersScreen, {10, 11, 19, 17, 17}},
        {kOrdersIndependent, {10, 11, 12, 14, 14}},
        {kOrdersGarrison, {19, 19, 19, 19, 19}},
        {kOrdersNone, {19, 19, 19, 19, 19}},
    };
    for (const Case& c : cases)
        for (int bias = 0; bias < 5; ++bias)
            EXPECT_EQ(localOrdersForStandingOrders(c.orders, bias), c.byBias[bias])
                << "orders " << c.orders << " bias " << bias;
    // A bias just past either end of the scale gives Do nothing.
    EXPECT_EQ(localOrdersForStandingOrders(kOrdersAttack, 5), kLocalDoNothing);
    EXPECT_EQ(localOrdersForStandingOrders(kOrdersAttack, -1), kLocalDoNothing);
}

TEST(StandingOrdersAfterSecurity, AttacksWhileInsecureAndDefendsOnceSecure)
{
    // One word holds both orders: the previous ones in the upper 16 bits, the current ones in the
    // lower 16.
    constexpr auto word = [](std::uint32_t previous, std::uint32_t current) { return (previous << 16) | current; };
    struct Case {
        std::uint32_t before;
        bool anyInsecure;
        bool needsGathering;
        std::uint32_t after;
    };
    // A change moves the current orders into the upper half: Attack before Defend becomes Defend
    // before Attack. Without a change both halves stay, so the older orders are not lost.
    // Insecurity turns Defend into Attack and Screen into Secure; security turns Attack into
    // Defend, and Secure or Advance into Screen. A formation that still needs gathering keeps its
    // Attack, and Hold and Garrison stay as they are.
    const Case cases[] = {
        {word(kOrdersAttack, kOrdersDefend), true, false, word(kOrdersDefend, kOrdersAttack)},
        {word(kOrdersAttack, kOrdersDefend), false, false, word(kOrdersAttack, kOrdersDefend)},
        {word(kOrdersDefend, kOrdersScreen), true, false, word(kOrdersScreen, kOrdersSecure)},
        {word(kOrdersDefend, kOrdersAttack), true, false, word(kOrdersDefend, kOrdersAttack)},
        {word(kOrdersDefend, kOrdersAttack), false, false, word(kOrdersAttack, kOrdersDefend)},
        {word(kOrdersDefend, kOrdersAttack), false, true, word(kOrdersDefend, kOrdersAttack)},
        {word(kOrdersHold, kOrdersSecure), false, false, word(kOrdersSecure, kOrdersScreen)},
        {word(kOrdersHold, kOrdersAdvance), false, false, word(kOrdersAdvance, kOrdersScreen)},
        {word(kOrdersAttack, kOrdersHold), true, false, word(kOrdersAttack, kOrdersHold)},
        {word(kOrdersAttack, kOrdersGarrison), false, false, word(kOrdersAttack, kOrdersGarrison)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(standingOrdersAfterSecurity(c.before, c.anyInsecure, c.needsGathering), c.after)
            << std::hex << "before 0x" << c.before << " insecure " << c.anyInsecure;
}

TEST(LocalOrderOverrides, InsecureFlankSideSecurityAndPressure)
{
    struct FlankCase {
        int orders;
        int intelligence;
        // In these rows it matters only for Do nothing, which becomes Pull back at intelligence 2
        // when this is true and stays otherwise.
        bool idleMayPullBack;
        int expected;
    };
    // Consolidate and Push forward are overridden even at intelligence 0, while Move forward and
    // Security need 2: at 1 they pass through unchanged. Lunge forward is kept even at 2.
    const FlankCase flank[] = {
        {kLocalConsolidate, 0, true, kLocalPullBack},
        {kLocalPushForward, 0, true, kLocalMopUp},
        {kLocalMoveForward, 1, true, kLocalMoveForward},
        {kLocalMoveForward, 2, true, kLocalMopUp},
        {kLocalSecurity, 1, true, kLocalSecurity},
        {kLocalSecurity, 2, true, kLocalPullBack},
        {kLocalDoNothing, 2, true, kLocalPullBack},
        {kLocalDoNothing, 2, false, kLocalDoNothing},
        {kLocalLungeForward, 2, true, kLocalLungeForward},
    };
    for (const FlankCase& c : flank)
        EXPECT_EQ(insecureFlankOrders(c.orders, c.intelligence, c.idleMayPullBack), c.expected)
            << "orders " << c.orders << " intelligence " << c.intelligence;

    struct SideCase {
        int orders;
        bool allSecure;
        bool hasTarget;
        bool hardPressed;
        int expected;
    };
    // Pressure outranks security: Move forward with all secure would become Push forward, but hard
    // pressed it becomes Consolidate. Security in turn outranks the target, so Pull back becomes
    // Security even with a target. On an insecure side a retreat survives only if it has somewhere
    // to go: Bug out without a target becomes Consolidate.
    const SideCase side[] = {
        {kLocalBugOut, true, false, false, kLocalSecurity},
        {kLocalPullBack, true, true, false, kLocalSecurity},
        {kLocalMoveForward, true, false, false, kLocalPushForward},
        {kLocalLungeForward, true, false, false, kLocalPushForward},
        {kLocalBugOut, false, false, false, kLocalConsolidate},
        {kLocalPullBack, false, true, false, kLocalPullBack},
        {kLocalLungeForward, false, false, false, kLocalLungeForward},
        {kLocalLungeForward, false, false, true, kLocalConsolidate},
        {kLocalBugOut, false, true, true, kLocalBugOut},
        {kLocalMoveForward, true, false, true, kLocalConsolidate},
    };
    for (const SideCase& c : side)
        EXPECT_EQ(sideSecurityOrders(c.orders, c.allSecure, c.hasTarget, c.hardPressed), c.expected)
            << "orders " << c.orders << " all secure " << c.allSecure << " hard pressed " << c.hardPressed;
}

// A small open map owned by the first force, the computer moving it; formation 1 has one unit
// (in row 5).
struct Scene {
    // Members are constructed in this order and destroyed in reverse, so the run exists before the
    // builder and outlasts it.
    ComputerMoveRun run;
    ScenarioBuilder builder;
    FormationRecord* formation = nullptr;
    CUnitType* unit = nullptr;

    // The default is Garrison because it yields Do nothing at every bias; tests that need a
    // formation on the move pass Attack.
    explicit Scene(int orders = kOrdersGarrison, int unitColumn = 5)
    {
        builder.equipScenario().ownAll(0);
        poSearchRadius = 5;
        poGeneralOrders = kPoStand;
        poGeneralEmphasis = 1;
        // Both intelligence settings start at zero, so a test that needs a higher level must raise
        // it after building the Scene.
        GorrinIntelligence = 0;
        computerTakeover = 0;
        turnRoundsUsed = 0;
        // The formation starts with its objective off the map; tests that need one write
        // objectives[0][0] themselves.
        builder.formation(0, 1, orders, kOffMap, kOffMap);
        unit = builder.addUnit(0, unitColumn, 5);
        // Without this flag the lack-of-supply rule could decide the orders in tests that are
        // about something else.
        unit->characteristics |= kCharInSupply;
        builder.inFormation(unit, 1);
        formation = formationAt(0, 1);
        formation->state = 1;
        setFormationName(formation, "Kestrel");
        selectedUnit = unit;
    }

    static void setFormationName(FormationRecord* record, const char* name)
    {
        // The bound cuts an overlong name to the field and keeps the ending null.
        std::snprintf(record->name, sizeof record->name, "%s", name);
    }
};

TEST(SetFormationLocalOrders, FormationInReserveDoesNothingWithItsEmphasis)
{
    struct Case {
        int generalOrders;
        int generalEmphasis;
        int formationEmphasis;
        int expectedEmphasis;
    };
    // A general emphasis of 0 or 2 wins over the formation's own: 0 against 2 gives 0, and 2
    // against 0 gives 2. A general emphasis of 1 lets the formation's value through, unless that
    // is out of range, as 9 is.
    const Case cases[] = {
        {kPoBanzai, 1, 2, 2},
        {kPoFlee, 1, 0, 0},
        {kPoAdvance, 0, 2, 0},
        {kPoStand, 2, 0, 2},
        {kPoStand, 1, 9, 1},  // a damaged emphasis reads as limit losses
    };
    for (const Case& c : cases) {
        Scene scene(kOrdersAttack);
        // State 3 is the reserve, the same state that a formation standing down enters.
        scene.formation->state = 3;
        scene.formation->emphasis = c.formationEmphasis;
        scene.builder.addUnit(1, 7, 5, 10, 50);  // a strong enemy next door changes nothing
        poGeneralOrders = c.generalOrders;
        poGeneralEmphasis = c.generalEmphasis;
        setFormationLocalOrders(1);
        EXPECT_EQ(poLocalOrders, kLocalDoNothing) << "general " << c.generalOrders;
        EXPECT_EQ(poLocalEmphasis, c.expectedEmphasis) << "general emphasis " << c.generalEmphasis;
        // The call also leaves the formation selected, which later steps such as formationTarget
        // rely on.
        EXPECT_EQ(selectedFormation, scene.formation);
    }
}

TEST(SetFormationLocalOrders, DefendingFormationAttacksItsEnemyHeldObjective)
{
    struct Case {
        int orders;
        // Packed like the word in the standing-orders test: the starting orders move to the upper
        // half and the new ones take the lower.
        std::uint32_t expectedWord;
    };
    const Case cases[] = {
        {kOrdersDefend, (kOrdersDefend << 16) | kOrdersAttack},
        {kOrdersScreen, (kOrdersScreen << 16) | kOrdersSecure},
    };
    for (const Case& c : cases) {
        Scene scene(c.orders);
        scene.formation->objectives[0][0] = {12, 5, 10};
        // The whole map belongs to force 0, so the hex must change owner as well as receive an
        // enemy unit to count as held by the enemy.
        scene.builder.owner(12, 5, 1);
        scene.builder.addUnit(1, 12, 5);
        setFormationLocalOrders(1);
        EXPECT_EQ(scene.formation->orders, c.expectedWord) << "orders " << c.orders;
    }
}

TEST(SetFormationLocalOrders, LackOfSupplyLungesForAnOwnObjectiveOutsideTheSupplyNet)
{
    Scene scene(kOrdersAttack);
    // Clears the flag that the Scene set, leaving the formation out of supply.
    scene.unit->characteristics &= ~kCharInSupply;
    scene.formation->objectives[0][0] = {8, 5, 10};
    // Another formation of the side with an enemy-held objective keeps the side from being secure.
    scene.builder.formation(0, 2, kOrdersAttack, 15, 15);
    // If the whole side were secure, the side-security step would turn Lunge forward into Push
    // forward and hide the result tested here.
    CUnitType* other = scene.builder.addUnit(0, 14, 15);
    other->characteristics |= kCharInSupply;
    scene.builder.inFormation(other, 2);
    formationAt(0, 2)->state = 1;
    scene.builder.owner(15, 15, 1);
    scene.builder.addUnit(1, 15, 15);

    setFormationLocalOrders(1);
    EXPECT_EQ(poLocalOrders, kLocalLungeForward);
    // The emphasis rises to 2 although the Scene set the general emphasis to 1, so it comes from
    // the supply rule.
    EXPECT_EQ(poLocalEmphasis, 2);
}

TEST(SetFormationLocalOrders, ConsolidationOverrideMovesTowardTheObjectives)
{
    // General orders Flee with no enemy about: the bias stands, so an Attack formation would
    // consolidate unless the override sends it on.
    struct Case {
        const char* what;
        int unitColumn;
        int objectiveColumn;
        bool enemyHeld;
        int expected;
    };
    // The unit is 12 columns from the objective in the first row and 2 in the second, which lies
    // within the spread and so still consolidates. The last two rows differ only in the unit's
    // column: 3 is inland, 0 is the map edge, where the move forward is not ordered.
    const Case cases[] = {
        // Move forward, then Push forward once every formation of the side is secure.
        {"secure objective beyond the spread", 3, 15, false, kLocalPushForward},
        {"secure objective within the spread", 3, 5, false, kLocalConsolidate},
        {"no secure objective, inland", 3, 15, true, kLocalMoveForward},
        {"no secure objective, on the map edge", 0, 15, true, kLocalConsolidate},
    };
    for (const Case& c : cases) {
        Scene scene(kOrdersAttack, c.unitColumn);
        scene.formation->objectives[0][0] = {c.objectiveColumn, 5, 10};
        if (c.enemyHeld) {
            scene.builder.owner(c.objectiveColumn, 5, 1);
            scene.builder.addUnit(1, c.objectiveColumn, 5);
        }
        // Set after the Scene is built, since its constructor writes Stand.
        poGeneralOrders = kPoFlee;
        setFormationLocalOrders(1);
        EXPECT_EQ(poLocalOrders, c.expected) << c.what;
    }
}

// Draws r = rnd(1, 100) from a seed and puts the generator back.
int drawAfterSeed(std::uint32_t seed)
{
    rndState = seed;
    const int r = rnd(1, 100);
    // The generator goes back to the seed itself, not to the value it had before the call.
    rndState = seed;
    return r;
}

// The first seed whose draw rnd(1, 100) satisfies the test.
template <typename Test>
std::uint32_t seedDrawing(Test test)
{
    for (std::uint32_t seed = 1; seed < 100000; ++seed)
        if (test(drawAfterSeed(seed)))
            return seed;
    // Zero means that no seed matched; the search starts at 1, so it cannot be mistaken for a
    // result.
    return 0;
}

TEST(SetFormationLocalOrders, WornOutIdleFormationStandsDownOnALowDraw)
{
    // Do nothing stands down when r is below 99: r = 98 is the last draw that does, 99 the first
    // that keeps it.
    struct Case {
        int draw;
        bool standsDown;
    };
    const Case cases[] = {{1, true}, {98, true}, {99, false}, {100, false}};
    for (const Case& c : cases) {
        const std::uint32_t seed = seedDrawing([&](int r) { return r == c.draw; });
        ASSERT_NE(seed, 0u) << "draw " << c.draw;
        Scene scene;  // Garrison: Do nothing
        // Both values are low enough to count as worn out; the next test uses 60 for a fit
        // formation.
        scene.unit->readiness = 20;
        scene.unit->supply = 20;
        computerTakeover = 1;  // intelligence 2
        // Set last, directly before the call, so that the wanted number is the first one drawn.
        rndState = seed;
        setFormationLocalOrders(1);
        EXPECT_EQ(scene.formation->state == 3, c.standsDown) << "draw " << c.draw;
        // The local orders are the same either way; only the formation's state tells a stand-down
        // from an ordinary idle turn.
        EXPECT_EQ(poLocalOrders, kLocalDoNothing) << "draw " << c.draw;
        // The draw must be made even when its result keeps the formation in place.
        EXPECT_NE(rndState, seed) << "draw " << c.draw;
    }
}

TEST(SetFormationLocalOrders, NoStandDownDrawUnlessWornOutAtTheStartOfThePhaseAtIntelligenceTwo)
{
    struct Case {
        const char* what;
        int intelligenceTwo;
        int roundsUsed;
        int readiness;
        int formationEmphasis;
    };
    // Each row breaks one condition and keeps the rest, so a draw would point to the condition
    // that is no longer checked.
    const Case cases[] = {
        {"a round already fought", 1, 1, 20, 1},
        {"lower intelligence", 0, 0, 20, 1},
        {"fit formation", 1, 0, 60, 1},
        {"ignores losses", 1, 0, 20, 2},
    };
    for (const Case& c : cases) {
        Scene scene;
        scene.unit->readiness = c.readiness;
        scene.unit->supply = c.readiness;
        scene.formation->emphasis = c.formationEmphasis;
        computerTakeover = static_cast<std::uint8_t>(c.intelligenceTwo);
        GorrinIntelligence = 1;
        turnRoundsUsed = c.roundsUsed;
        rndState = 77;
        setFormationLocalOrders(1);
        // An unchanged generator proves that no draw took place, which is stricter than a draw
        // that merely came out high.
        EXPECT_EQ(rndState, 77u) << c.what;
        EXPECT_EQ(scene.formation->state, 1) << c.what;
    }
}

TEST(FormationTarget, NoFirstObjectiveMeansNoTargetInAnyMode)
{
    for (const int mode : {0, 1, 2}) {
        Scene scene(kOrdersAttack);
        // A supply point is at hand, so the missing target is not for want of a place to fall back
        // to.
        scene.builder.supplyPoint(0, 9, 5, 100);
        // formationTarget is called directly here, so the selection that setFormationLocalOrders
        // would make has to be done by hand.
        selectedFormation = scene.formation;
        const PoLocation target = formationTarget(1, mode);
        // The pair 999, 999 stands for no target and lies off the map.
        EXPECT_EQ(target.column, 999) << "mode " << mode;
        EXPECT_EQ(target.row, 999) << "mode " << mode;
    }
}

TEST(FormationTarget, FallsBackToTheSidesOwnSupplyPoint)
{
    Scene scene(kOrdersAttack);
    scene.formation->objectives[0][0] = {15, 5, 10};
    scene.builder.owner(15, 5, 1);
    scene.builder.addUnit(1, 15, 5);  // the objective is held by the enemy
    scene.builder.supplyPoint(0, 2, 5, 100);
    selectedFormation = scene.formation;
    const PoLocation target = formationTarget(1, 2);
    EXPECT_TRUE(isOnMap(target.column, target.row));
    EXPECT_EQ(target.row, 5);
    // The unit is at column 5 and the supply point at column 2, both in row 5, so a target further
    // east would lead toward the enemy.
    EXPECT_LE(target.column, 5);  // on the line from the centre back to the supply point
    EXPECT_TRUE(hasFormationTarget());
}

TEST(LocalOrdersText, NamesThePlanAndTheTargetOfARetreat)
{
    Scene scene;
    selectedFormation = scene.formation;
    // Centre and target are written directly, as no orders have been worked out in this test.
    poFormationCenter = {3, 4, 0};
    poFormationTarget = {7, 8, 0};
    struct Case {
        int orders;
        int emphasis;
        std::string expected;
    };
    // The target is named only for Pull back and Bug out; Consolidate leaves it out although one
    // is set. Orders 25 and emphasis 7 have no name and give empty text, leaving just the comma
    // and the full stop.
    const Case cases[] = {
        {kLocalConsolidate, 0, " Move Kestrel at (3,4) with formation local orders and emphasis Consolidate,Minimize losses."},
        {kLocalPullBack, 1, " Move Kestrel at (3,4) with formation local orders and emphasis Pull back,Limit losses towards(7,8)."},
        {kLocalBugOut, 2, " Move Kestrel at (3,4) with formation local orders and emphasis Bug out,Ignore losses towards(7,8)."},
        {25, 7, " Move Kestrel at (3,4) with formation local orders and emphasis ,."},
    };
    for (const Case& c : cases) {
        poLocalOrders = c.orders;
        poLocalEmphasis = c.emphasis;
        EXPECT_EQ(localOrdersText(), c.expected);
    }
}

}  // namespace
