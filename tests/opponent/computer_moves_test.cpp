// Tests of moving a computer unit: the lateness of an assault, a move through the real movement,
// overrun chains, rail repair on arrival and the hex-entry veto.
#include "opponent/computer_moves.h"

#include <gtest/gtest.h>

#include "computer_move_run.h"

#include "engine/move_path.h"
#include "engine/turn_state.h"
#include "engine/unit_selection.h"
#include "equipment/equipment_record.h"
#include "model/attack_orders.h"
#include "model/formation_table.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/terrain_tile.h"
#include "model/shell_settings.h"
#include "model/unit_table.h"
#include "opponent/opponent_state.h"
#include "opponent/unit_positions.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

// The computer player's globals that outlive a ScenarioBuilder, put back after every test.
class ComputerMoves : public ::testing::Test {
protected:
    ComputerMoveRun run;
    void TearDown() override
    {
        computerTakeover = 0;
        GorrinIntelligence = 0;
        poAfterIdlePhase = false;
        turnRoundsUsed = 0;
        poLocalOrders = kLocalDoNothing;
        poAssaultHex = PoLocation{999, 999, 0};
        selectedFormation = nullptr;
    }
};

// Force 0 owns and sees the whole map; its formation 0 is active with its objective at (8, 5).
struct Side {
    ScenarioBuilder builder;

    Side()
    {
        builder.equipScenario().ownAll(0).spotAll(0xFF).formation(0, 0, kOrdersAdvance, 8, 5);
        scenarioCalendar.startHour = 6;
        formationAt(0, 0)->state = 1;
        selectedFormation = formationAt(0, 0);
        currentSide = 0;
    }

    CUnitType* unit(int column, int row, int movement, int iconType = 10)
    {
        CUnitType* u = builder.addUnit(0, column, row, iconType);
        u->fullMovement = u->movementLeft = movement;
        builder.inFormation(u, 0);
        return u;
    }
};

}  // namespace

TEST_F(ComputerMoves, LatenessFollowsTheRoundTable)
{
    struct Case {
        const char* name;
        int takeover;
        int intelligence;
        bool afterIdle;
        int full;
        int left;
        int roundsUsed;
        int maxRounds;
        bool late;
    };
    const Case cases[] = {
        {"fresh unit early in the turn", 1, 0, false, 10, 10, 0, 99, false},
        {"one round behind is in time", 1, 0, false, 10, 9, 0, 99, false},
        {"two rounds behind while u <= 4", 1, 0, false, 10, 8, 0, 99, true},
        {"two rounds behind at u = 4", 1, 0, false, 10, 4, 4, 99, true},
        {"u = 5 allows two rounds", 1, 0, false, 10, 3, 5, 99, false},
        {"u = 5 refuses three rounds", 1, 0, false, 10, 2, 5, 99, true},
        {"u = 6 refuses three rounds", 1, 0, false, 10, 1, 6, 99, true},
        {"from round 7 never late", 1, 0, false, 10, 0, 7, 99, false},
        {"a whole battle length behind", 1, 0, false, 10, 10, 7, 5, true},
        {"one round per battle: any difference", 1, 0, false, 10, 8, 3, 1, true},
        {"a stored maximum of 0 counts as 1", 1, 0, false, 10, 8, 3, 0, true},
        {"a negative stored maximum counts as 1", 1, 0, false, 10, 7, 3, -4, false},
        {"no allowance: never late", 1, 0, false, 0, 0, 0, 99, false},
        {"after the idle phase never late", 1, 0, true, 10, 0, 0, 99, false},
        {"intelligence 1 never late", 0, 1, false, 10, 0, 0, 99, false},
        {"intelligence 2 counts", 0, 2, false, 10, 8, 0, 99, true},
        {"the bit of value 4 is not a level", 0, 6, false, 10, 8, 0, 99, true},
        {"the bit of value 4 alone is level 0", 0, 4, false, 10, 0, 0, 99, false},
    };
    for (const Case& c : cases) {
        Side side;
        CUnitType* u = side.unit(2, 5, c.full);
        u->movementLeft = c.left;
        computerTakeover = static_cast<std::uint8_t>(c.takeover);
        GorrinIntelligence = c.intelligence;
        poAfterIdlePhase = c.afterIdle;
        turnRoundsUsed = c.roundsUsed;
        scenarioVariables.maxRoundsPerBattle = c.maxRounds;
        EXPECT_EQ(isUnitLateForAssault(u), c.late) << c.name;
    }
}

TEST_F(ComputerMoves, AUnitMovesToItsObjectiveThroughTheMovement)
{
    Side side;
    computerSides = 0;
    CUnitType* u = side.unit(2, 5, 20);
    selectUnit(u);
    // No route was planned: the move finds its own.
    EXPECT_TRUE(executePoUnitMove(PoLocation{8, 5, 0}));
    EXPECT_EQ(u->column, 8);
    EXPECT_EQ(u->row, 5);
    EXPECT_LT(u->movementLeft, 20);
    EXPECT_EQ(selectedUnit, u);
}

TEST_F(ComputerMoves, UnitsThatCannotMoveStayAndReportNoMove)
{
    struct Case {
        const char* name;
        int movementLeft;
        bool fixed;
    };
    const Case cases[] = {{"no movement left", 0, false}, {"fixed guns only", 20, true}};
    for (const Case& c : cases) {
        Side side;
        CUnitType* u = side.unit(2, 5, 20);
        u->movementLeft = c.movementLeft;
        if (c.fixed)
            ScenarioBuilder::giveSlots(u, {{kEqFixedGun, 4}});
        EXPECT_FALSE(movePoUnit(u)) << c.name;
        EXPECT_EQ(u->column, 2) << c.name;
    }
}

TEST_F(ComputerMoves, LateUnitsUnderPullBackGoIntoTacticalReserve)
{
    struct Case {
        int orders;
        int roundsUsed;
        int status;
    };
    const Case cases[] = {
        {kLocalPullBack, 7, kStatusTacticalReserve},
        {kLocalConsolidate, 9, kStatusTacticalReserve},
        {kLocalPullBack, 6, kStatusMoving},
        {kLocalPushForward, 8, kStatusMoving},
    };
    for (const Case& c : cases) {
        Side side;
        computerSides = 0;
        CUnitType* u = side.unit(2, 5, 20);
        poLocalOrders = c.orders;
        turnRoundsUsed = c.roundsUsed;
        selectUnit(u);
        ASSERT_TRUE(executePoUnitMove(PoLocation{8, 5, 0}));
        EXPECT_EQ(unitStatus(u), c.status) << c.orders << " at round " << c.roundsUsed;
    }
}

TEST_F(ComputerMoves, OverrunsChainWhileEnemiesStayAdjacent)
{
    // Thirty tanks against two single riflemen one behind the other: each overrun clears a hex,
    // and the enemy beyond it becomes the next assault hex. Every seed must carry the chain through.
    for (std::uint32_t seed : {1u, 5u, 77u}) {
        Side side;
        side.builder.seed(seed);
        CUnitType* attacker = side.unit(5, 5, 30);
        ScenarioBuilder::giveSlots(attacker, {{kEqTank, 30}});
        ScenarioBuilder::giveSlots(side.builder.addUnit(1, 5, 4), {{kEqRifle, 1}});
        ScenarioBuilder::giveSlots(side.builder.addUnit(1, 5, 3), {{kEqRifle, 1}});
        selectedUnit = attacker;
        poAssaultHex = PoLocation{5, 4, 0};
        tryPoOverrun();
        EXPECT_EQ(attacker->column, 5) << seed;
        EXPECT_EQ(attacker->row, 3) << seed;
        EXPECT_EQ(unitStatus(attacker), kStatusMobile) << seed;
        EXPECT_FALSE(isHexOfForce(5, 4, 1)) << seed;
        EXPECT_FALSE(isHexOfForce(5, 3, 1)) << seed;
    }
}

TEST_F(ComputerMoves, AUnitDeployedForAnAssaultOverrunsItOnItsWay)
{
    struct Case {
        const char* name;
        int full;
        bool marked;
    };
    // The battle time of the hex is marked by how much of its allowance the unit has used; a unit
    // whose record holds no allowance at all (a damaged file) marks nothing and must not fail.
    const Case cases[] = {{"ordinary allowance", 30, true}, {"no full allowance", 0, false}};
    for (const Case& c : cases) {
        Side side;
        side.builder.seed(5);
        CUnitType* attacker = side.unit(5, 5, 30);
        attacker->fullMovement = c.full;
        ScenarioBuilder::giveSlots(attacker, {{kEqTank, 30}});
        ScenarioBuilder::giveSlots(side.builder.addUnit(1, 5, 4), {{kEqRifle, 1}});
        selectUnit(attacker);
        poAssaultHex = PoLocation{5, 4, 0};
        EXPECT_TRUE(executePoUnitMove(PoLocation{5, 1, 0})) << c.name;
        EXPECT_EQ(attacker->row, 4) << c.name;
        const int mark = makeHexRef(5, 4).roundsUsedTenths();
        EXPECT_LE(mark, 101) << c.name;
        EXPECT_EQ(mark > 0, c.marked) << c.name;
    }
}

TEST_F(ComputerMoves, AnOverrunThatCannotBeMadeLeavesTheUnitInPlace)
{
    // Where the defenders hold, the unit stays and joins the attack on the hex instead, unless it
    // would come too late for it.
    struct Case {
        const char* name;
        PoLocation assaultHex;
        bool late;
        bool joins;
    };
    const Case cases[] = {
        {"no assault hex", {999, 999, 0}, false, false},
        {"assault hex not adjacent", {5, 2, 0}, false, false},
        {"the defenders hold", {5, 4, 0}, false, true},
        {"the defenders hold, the unit is late", {5, 4, 0}, true, false},
    };
    for (const Case& c : cases) {
        Side side;
        side.builder.seed(5);
        // Riflemen fight back, and there are far more of them than the attacker can drive through.
        setEquipmentFlag(equipmentTable[kEqRifle], EquipmentFlag::ActiveDefender, true);
        CUnitType* attacker = side.unit(5, 5, 10);
        ScenarioBuilder::giveSlots(side.builder.addUnit(1, 5, 4), {{kEqRifle, 300}});
        side.builder.addUnit(1, 5, 2);
        if (c.late) {
            // One round used in one-round battles: a fresh unit is a whole battle behind.
            computerTakeover = 1;
            scenarioVariables.maxRoundsPerBattle = 1;
            turnRoundsUsed = 1;
        }
        selectedUnit = attacker;
        poAssaultHex = c.assaultHex;
        tryPoOverrun();
        EXPECT_EQ(attacker->column, 5) << c.name;
        EXPECT_EQ(attacker->row, 5) << c.name;
        EXPECT_EQ(hasAttackOrder(attacker), c.joins) << c.name;
        if (c.joins) {
            EXPECT_EQ(unitStatus(attacker), poAttackStatus) << c.name;
            EXPECT_EQ(attacker->targetColumn, 5) << c.name;
            EXPECT_EQ(attacker->targetRow, 4) << c.name;
        } else {
            EXPECT_EQ(unitStatus(attacker), kStatusDefending) << c.name;
        }
        computerTakeover = 0;
        turnRoundsUsed = 0;
    }
}

namespace {

// A railroad repair unit of the computer's side moved onto the broken rail at (8, 5); answers
// whether the rail was repaired.
bool railRepairedOnArrival(std::uint32_t seed, int rulesOff, int& movementLeft)
{
    Side side;
    side.builder.seed(seed).feature(8, 5, kFeatureBrokenRail);
    advancedRulesOff = rulesOff;
    computerSides = 0;
    CUnitType* u = side.unit(2, 5, 30, 93);
    ScenarioBuilder::giveSlots(u, {{kEqRailRepair, 60}});
    u->fullMovement = u->movementLeft = 30;
    selectUnit(u);
    EXPECT_TRUE(executePoUnitMove(PoLocation{8, 5, 0})) << seed;
    EXPECT_EQ(u->column, 8) << seed;
    movementLeft = u->movementLeft;
    advancedRulesOff = 0;
    return !makeHexRef(8, 5).tile->has(kFeatureBrokenRail);
}

}  // namespace

TEST_F(ComputerMoves, ARailRepairUnitRepairsBrokenRailWhereItStops)
{
    // The repair succeeds with a draw below the repair strength; some seed gives one.
    bool repaired = false;
    for (std::uint32_t seed = 1; seed <= 200 && !repaired; ++seed) {
        int movementLeft = -1;
        repaired = railRepairedOnArrival(seed, 0, movementLeft);
        // Trying costs the rest of the move, whatever the outcome.
        EXPECT_EQ(movementLeft, 0) << seed;
    }
    EXPECT_TRUE(repaired);
}

// With Advanced Rules off the computer repairs no rail: the unit arrives and keeps its movement.
TEST_F(ComputerMoves, NoRailRepairWithAdvancedRulesOff)
{
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        int movementLeft = -1;
        EXPECT_FALSE(railRepairedOnArrival(seed, 1, movementLeft)) << seed;
        EXPECT_GT(movementLeft, 0) << seed;
    }
}

TEST_F(ComputerMoves, TheVetoKeepsSupportUnitsOutOfHexesTheSideDoesNotOwn)
{
    struct Case {
        const char* name;
        int iconType;
        int movementClass;
        bool inSupply;
        bool vetoed;
    };
    // Icon 15 is a support-role ground unit; 93 a railroad repair unit; 10 a line unit.
    const Case cases[] = {
        {"support unit in supply", 15, 2, true, true},
        {"support unit out of supply", 15, 2, false, false},
        {"railroad repair unit", 93, 2, true, false},
        {"line unit", 10, 2, true, false},
        {"naval class is not judged", 15, 7, true, false},
    };
    for (const Case& c : cases) {
        Side side;
        side.builder.ownColumns(4, 19, 1);
        CUnitType* u = side.unit(3, 5, 20, c.iconType);
        if (c.inSupply)
            u->characteristics |= kCharInSupply;
        else
            u->characteristics &= ~kCharInSupply;
        EXPECT_EQ(poAvoidsHexEntry(u, c.movementClass, 4, 5), c.vetoed) << c.name;
    }
}

TEST_F(ComputerMoves, TheVetoRefusesStepsTheUnitCannotPay)
{
    Side side;
    CUnitType* u = side.unit(3, 5, 20);
    EXPECT_FALSE(poAvoidsHexEntry(u, 2, 4, 5));
    u->movementLeft = 0;
    EXPECT_TRUE(poAvoidsHexEntry(u, 2, 4, 5));
}

TEST_F(ComputerMoves, AnEmbarkedUnitAttacksAnEnemyHeldObjectiveFromTheSea)
{
    struct Case {
        const char* name;
        bool enemyAtObjective;
        bool attacks;
        int column;
        int row;
    };
    const Case cases[] = {
        // The port at (5, 4) is held: the ship's troops get an attack order on it and stay aboard.
        {"enemy at the objective", true, true, 5, 5},
        // Nobody holds it: the unit just lands there, no attack starts.
        {"no enemy at the objective", false, false, 5, 4},
    };
    for (const Case& c : cases) {
        Side side;
        side.builder.seed(9).feature(5, 5, kFeatureShallowWater).conditionFlags(5, 4, kHexAnchorage);
        CUnitType* u = side.unit(5, 5, 20);
        setUnitStatus(u, kStatusAtSea);
        if (c.enemyAtObjective)
            side.builder.addUnit(1, 5, 4);
        selectedUnit = u;
        computeMovePath(5, 5, 5, 4, u, true, kPathKindEmbarked);
        executePoUnitMove(PoLocation{5, 4, 0});
        EXPECT_EQ(unitStatus(u) == kStatusAttack, c.attacks) << c.name;
        EXPECT_EQ(u->targetColumn, c.attacks ? 5 : 999) << c.name;
        EXPECT_EQ(u->column, c.column) << c.name;
        EXPECT_EQ(u->row, c.row) << c.name;
        if (c.enemyAtObjective) {
            EXPECT_EQ(u->targetRow, 4);
            EXPECT_EQ(u->emphasis, 2) << "an amphibious order ignores losses";
        }
    }
}

TEST_F(ComputerMoves, TheVetoKeepsSupportUnitsOutOfTheEnemysReach)
{
    struct Case {
        const char* name;
        int iconType;
        int fromColumn;
        int toColumn;
        bool vetoed;
    };
    // The enemy stands at (7, 5); the side owns the whole map.
    const Case cases[] = {
        {"headquarters stepping next to the enemy", 0, 5, 6, true},
        {"headquarters staying two hexes off", 0, 4, 5, false},
        {"headquarters stepping away", 0, 6, 5, false},
        {"line unit stepping next to the enemy", 10, 5, 6, false},
    };
    for (const Case& c : cases) {
        Side side;
        side.builder.addUnit(1, 7, 5);
        CUnitType* u = side.unit(c.fromColumn, 5, 20, c.iconType);
        EXPECT_EQ(poAvoidsHexEntry(u, 2, c.toColumn, 5), c.vetoed) << c.name;
    }
}

TEST(PoOverrunTowardAssault, NoneWhileTheFormationFallsBack)
{
    struct Case {
        int localOrders;
        bool attacks;
    };
    for (const Case& c : {Case{kLocalBugOut, false}, Case{kLocalPullBack, false}, Case{kLocalMoveForward, true}}) {
        ScenarioBuilder builder;
        builder.equipScenario().seed(11).spotAll(0x0F).formation(0, 0, kOrdersManual, 5, 1);
        formationAt(0, 0)->state = 1;
        CUnitType* attacker = builder.addUnit(0, 5, 5);
        builder.inFormation(attacker, 0);
        ScenarioBuilder::giveSlots(attacker, {{kEqTank, 10}});
        attacker->fullMovement = attacker->movementLeft = 10;
        builder.addUnit(1, 5, 4);
        poLocalOrders = c.localOrders;
        poAssaultHex = PoLocation{5, 1, 0};
        // Whether the defenders break is their own roll; the hex is marked attacked either way.
        const bool cleared = poOverrunTowardAssault(attacker);
        const bool attacked = (terrainGrid[hexIndex(5, 4)].turnState & kHexAttacked) != 0;
        EXPECT_EQ(attacked, c.attacks) << "local orders " << c.localOrders;
        // A cleared hex is where the assault goes on from; falling back leaves the assault hex.
        EXPECT_EQ(poAssaultHex.row, cleared ? 4 : 1) << "local orders " << c.localOrders;
    }
    poLocalOrders = kLocalDoNothing;
}
