// Tests of the transport decisions of the formation planning pass: boarding aircraft,
// helicopters and ships, dividing and integrating, setting down at sea, and the land test.
#include "opponent/transport_boarding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "combat/air_campaign.h"
#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/region_labels.h"
#include "model/scenario_state.h"
#include "engine/unit_division.h"
#include "model/unit_table.h"
#include "opponent/opponent_state.h"
#include "support/air_war_fixture.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

// Builds small scenarios and runs the formation planning calls on them, checking which units end
// up airborne, at sea, divided or back on land. Planning, Division and Shore fill the global
// scenario state that the calls read, so a test first builds its fixture, then applies the case's
// changes, relabels the regions if it altered the map or units, and only then calls the pass for a
// given round. Most tests walk a table of cases with a new fixture for each, so that a boarding or
// division in one case does not serve as the start of the next. Results are read from unit status,
// sub-unit counts or the unit changes that Shore records.
constexpr int kParatroopers = 34;
constexpr int kHeadquarters = 0;  // airborne and a support unit, yet no airborne unit of its formation
constexpr int kSpecialForces = 59;

// Neighbours depend on column parity, which is why both parities are tried: (3, 3) touches (4, 2),
// but (4, 3) does not touch (5, 2) and touches (5, 4) instead. A lone land hex fails, so a land
// neighbour is as necessary as the hex's own terrain.
TEST(HexIsLandForPo, NeedsLandMovementOutsideTheZonesAndALandNeighbour)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> land;  // everything else is deep water
        int column, row;
        bool exclusion;
        bool expected;
    } cases[] = {
        {"land beside land", {{3, 3}, {3, 4}}, 3, 3, false, true},
        {"a lone islet", {{3, 3}}, 3, 3, false, false},
        {"deep water", {{3, 3}, {3, 4}}, 5, 5, false, false},
        {"land in an exclusion zone", {{3, 3}, {3, 4}}, 3, 3, true, false},
        {"odd column: the row above in the next column is a neighbour", {{3, 3}, {4, 2}}, 3, 3, false, true},
        {"even column: the row above in the next column is not", {{4, 3}, {5, 2}}, 4, 3, false, false},
        {"even column: the row below in the next column is", {{4, 3}, {5, 4}}, 4, 3, false, true},
        {"off the map", {{3, 3}, {3, 4}}, -1, 3, false, false},
    };
    for (const Case& c : cases) {
        ScenarioBuilder b(9, 9);
        // The bounds are inclusive because the builder's 9 is used as the last column and row, not
        // as a count.
        for (int col = 0; col <= 9; ++col)
            for (int row = 0; row <= 9; ++row)
                b.feature(col, row, kFeatureDeepWater);
        // Land is made by clearing the deep water just laid, so this loop has to follow the
        // flooding loop.
        for (auto [col, row] : c.land)
            b.feature(col, row, kFeatureDeepWater, 0);
        // Only the tested hex gets the zone; its neighbour stays plain land, so a false answer
        // comes from the zone and not from a missing neighbour.
        if (c.exclusion)
            b.hexByte(c.column, c.row, 41, kHexExclusionZone2);
        EXPECT_EQ(hexIsLandForPo(c.column, c.row), c.expected) << c.name;
    }
}

// A 20 x 20 open map, the first force holding columns 0..11 and its enemy the rest; formation 0
// of the first force is ready to move, its first objective (10, 10) is held by the enemy, whose
// unit stands four hexes beyond it, and its units start on an air base at (2, 10).
struct Planning {
    ScenarioBuilder builder;

    Planning()
    {
        // The order matters: ownColumns(0, 11, 0) covers column 10, so the enemy's hold on (10,
        // 10) must be set after it or it would be overwritten.
        builder.equipScenario().ownColumns(0, 11, 0).ownColumns(12, 19, 1).owner(10, 10, 1);
        builder.formation(0, 0, kOrdersAttack, 10, 10);
        formationAt(0, 0)->state = 1;
        builder.addUnit(1, 14, 10);
        poSearchRadius = 8;
        forceVariables.forceMoveBias[0] = 100;  // a movement allowance worth the name in trials
        poLocalOrders = kLocalPushForward;
        poGeneralOrders = kPoAdvance;
        // Ample air and sea capacity, so that a refusal in a test points to the rule being tried
        // and not to a shortage of lift.
        forceVariables.globalAircap[0][0] = forceVariables.globalAircap[0][1] = 10000;
        forceVariables.globalSeacap[0][0] = forceVariables.globalSeacap[0][1] = 10000;
        builder.conditionFlags(2, 10, kHexAirfield);
    }

    // Adds a unit that is fit to be lifted: full readiness and supply, and unspent movement. The
    // unit is its own parent, meaning it starts undivided. Tests that need a unit with nothing
    // left in it pass 0 items.
    CUnitType* member(int column, int row, int icon, int items = 10)
    {
        CUnitType* unit = builder.addUnit(0, column, row, icon, items);
        builder.inFormation(unit, 0);
        unit->parent = getUnitIndex(unit);
        unit->size = 3;
        unit->readiness = unit->supply = 100;
        unit->movementLeft = unit->fullMovement = 60;
        return unit;
    }

    // An enemy fighter flying air superiority: the enemy is stronger in the air.
    void enemyAirSuperiority()
    {
        equipAirWar(builder);
        addAircraft(builder, 1, 18, 18, kStatusEntrenched);
    }
};

TEST(BoardAircraftForFormation, AirGateOpenOnTheFirstTurnOnly)
{
    struct Case {
        const char* name;
        int turn;
        bool enemyStrongerInTheAir;
        bool boards;
    } cases[] = {
        {"first turn, enemy stronger", 0, true, true},
        {"later turn, enemy stronger", 1, true, false},
        {"later turn, no enemy air", 1, false, true},
    };
    for (const Case& c : cases) {
        Planning p;
        CUnitType* unit = p.member(2, 10, kParatroopers);
        p.member(2, 10, 10);  // not alone in its hex
        if (c.enemyStrongerInTheAir) {
            p.enemyAirSuperiority();
            // Confirms the premise of the case: without a real enemy advantage in the air, the
            // closed gate on turn 1 would not be what is tested.
            ASSERT_GT(sumSideAirValue(1), sumSideAirValue(0)) << c.name;
        }
        // The turn is what separates the first two cases: with the same enemy advantage, turn 0
        // lets the unit board and turn 1 does not.
        scenarioCalendar.currentTurn = c.turn;
        labelRegions();
        boardAircraftForFormation(0, 0);
        EXPECT_EQ(unitStatus(unit) == kStatusAirTransported, c.boards) << c.name;
    }
}

TEST(BoardAircraftForFormation, SupportUnitsFlyInRoundOneBehindAirborneUnits)
{
    struct Case {
        const char* name;
        int round;
        bool withParatroopers;
        bool paratroopersBoard;
        bool supportBoards;
    } cases[] = {
        {"round 0 takes the fighting units", 0, true, true, false},
        {"round 1 takes support units", 1, true, false, true},
        {"round 1 without airborne units in the formation", 1, false, false, false},
        {"round 2 takes nothing", 2, true, false, false},
    };
    for (const Case& c : cases) {
        Planning p;
        CUnitType* support = p.member(2, 10, kHeadquarters);
        // Without paratroopers an ordinary unit takes their place, so the support unit still
        // shares its hex and only the lack of an airborne unit can keep it on the ground. The
        // variable then holds that ordinary unit, which is expected to stay as well.
        CUnitType* paratroopers = c.withParatroopers ? p.member(2, 10, kParatroopers) : p.member(2, 10, 10);
        labelRegions();
        boardAircraftForFormation(0, c.round);
        EXPECT_EQ(unitStatus(support) == kStatusAirTransported, c.supportBoards) << c.name;
        EXPECT_EQ(unitStatus(paratroopers) == kStatusAirTransported, c.paratroopersBoard) << c.name;
    }
}

TEST(BoardAircraftForFormation, NoBoardingWithoutAnObjectiveElsewhere)
{
    Planning p;
    // Wipes the objective the fixture has set; the unit, its companion and the air base remain as
    // in the cases that do board.
    formationAt(0, 0)->objectives[0][0] = {kOffMap, kOffMap, 0};
    CUnitType* unit = p.member(2, 10, kParatroopers);
    p.member(2, 10, 10);
    labelRegions();
    boardAircraftForFormation(0, 0);
    EXPECT_EQ(unitStatus(unit), kStatusDefending);
}

// A trial answers a question and must leave no trace. The record is given unusual values
// beforehand (13 movement, 40 percent transport, a status with both halves filled), so a trial
// that put back defaults instead of the saved values would be caught.
TEST(LiftTrials, LeaveTheUnitRecordAsItWas)
{
    const std::function<bool(CUnitType*)> trials[] = {trialAirLift, trialHelicopterLift, seesSeaborneObjective};
    for (const auto& trial : trials) {
        Planning p;
        CUnitType* unit = p.member(2, 10, kParatroopers);
        unit->status = (kStatusMobile << 16) | kStatusAttack;
        unit->movementLeft = 13;
        unit->transportPercent = 40;
        labelRegions();
        const CUnitType before = *unit;
        trial(unit);
        // Comparing the raw bytes covers the whole record, including fields added to it later.
        EXPECT_EQ(std::memcmp(&before, unit, sizeof before), 0);
    }
}

TEST(LiftTrials, AnswerWhetherTheObjectiveLiesElsewhere)
{
    Planning p;
    CUnitType* far = p.member(2, 10, kParatroopers);
    labelRegions();
    EXPECT_TRUE(trialAirLift(far));
    EXPECT_FALSE(trialAirLift(nullUnit));
    // The empty unit stands off the air base at (2, 11) and has 0 items; neither kind of lift may
    // be offered to it.
    CUnitType* empty = p.member(2, 11, kParatroopers, 0);
    EXPECT_FALSE(trialAirLift(empty));
    EXPECT_FALSE(trialHelicopterLift(empty));
}

// Round 0 divides air-transportable units; round 1 integrates them again next to the enemy.
struct Division {
    Planning p;
    CUnitType* unit;

    // Planning is a member, so it is complete before this body runs, and clearing the objective
    // here overrides what it set. With nowhere to fly to, the unit stays on the ground and its
    // sub-unit count shows the effect of dividing alone.
    explicit Division(int icon, bool enemyAdjacent)
    {
        formationAt(0, 0)->objectives[0][0] = {kOffMap, kOffMap, 0};  // no lift objective
        unit = p.member(4, 4, icon, 12);
        if (enemyAdjacent)
            p.builder.addUnit(1, 4, 5);
        labelRegions();
    }
};

TEST(BoardHelicoptersForFormation, DividesInRoundZero)
{
    struct Case {
        const char* name;
        int orders;
        bool enemyAdjacent;
        bool divided;
    } cases[] = {
        {"no enemy adjacent", kLocalPushForward, false, true},
        {"enemy adjacent", kLocalPushForward, true, false},
        {"enemy adjacent but bugging out", kLocalBugOut, true, true},
    };
    // An adjacent enemy blocks the division unless the local orders are to bug out, so the last
    // two cases differ in nothing but the orders.
    for (const Case& c : cases) {
        Division d(kParatroopers, c.enemyAdjacent);
        poLocalOrders = c.orders;
        boardHelicoptersForFormation(0, 0);
        EXPECT_EQ(countSubUnits(d.unit) > 0, c.divided) << c.name;
    }
}

TEST(BoardHelicoptersForFormation, IntegratesNextToTheEnemyExceptSpecialForces)
{
    struct Case {
        const char* name;
        int icon;
        int orders;
        bool integrated;
    } cases[] = {
        {"paratroopers pushing forward", kParatroopers, kLocalPushForward, true},
        {"special forces stay divided", kSpecialForces, kLocalPushForward, false},
        {"bugging out keeps them divided", kParatroopers, kLocalBugOut, false},
    };
    for (const Case& c : cases) {
        // The unit must first be divided before integration can be tried. It therefore starts with
        // no enemy near and runs round 0; the enemy is placed at (4, 5) only afterwards, and round
        // 1 then runs under the case's own orders.
        Division d(c.icon, false);
        poLocalOrders = kLocalBugOut;
        boardHelicoptersForFormation(0, 0);
        // Without this check, a unit that had never divided would also end with no sub-units and
        // pass as integrated.
        ASSERT_GT(countSubUnits(d.unit), 0) << c.name;
        d.p.builder.addUnit(1, 4, 5);
        poLocalOrders = c.orders;
        boardHelicoptersForFormation(0, 1);
        EXPECT_EQ(countSubUnits(d.unit) == 0, c.integrated) << c.name;
    }
}

TEST(BoardHelicoptersForFormation, NothingForAFormationWithoutAirTransportableUnits)
{
    // Apart from the icon, this is the set-up in which paratroopers do divide.
    Division d(10, false);
    boardHelicoptersForFormation(0, 0);
    EXPECT_EQ(countSubUnits(d.unit), 0);
}

// Land in columns 0..4 and 8..11, deep water between; the first force's unit at a port on the
// western shore, its formation's first objective on the eastern land that the enemy holds.
struct Shore {
    ScenarioBuilder builder{11, 7};
    CUnitType* unit;
    std::vector<int> told;

    explicit Shore(int icon = 10, int slotColumn = 10)
    {
        builder.equipScenario().ownAll(0);
        for (int c = 5; c <= 7; ++c)
            for (int r = 0; r <= 7; ++r)
                builder.feature(c, r, kFeatureDeepWater);
        // Must come after ownAll(0), which would otherwise take the eastern shore back from the
        // enemy.
        builder.ownColumns(8, 11, 1);
        builder.formation(0, 0, kOrdersAttack, slotColumn, 3);
        formationAt(0, 0)->state = 1;
        forceVariables.globalSeacap[0][0] = forceVariables.globalSeacap[0][1] = 10000;
        forceVariables.forceMoveBias[0] = 100;
        poLocalOrders = kLocalPushForward;
        poGeneralOrders = kPoAdvance;
        builder.conditionFlags(4, 3, kHexAnchorage);
        unit = builder.addUnit(0, 4, 3, icon);
        builder.inFormation(unit, 0);
        unit->readiness = unit->supply = 100;
        unit->movementLeft = unit->fullMovement = 60;
        poSearchRadius = 8;
        labelRegions();
        // Registered last, so that the changes made while building the fixture are not recorded as
        // work of the boarding pass.
        addUnitChangeListener([this](int index) { told.push_back(index); });
    }

    // True once a change of this unit has been reported, whether or not it went to sea. Tests can
    // thus tell a unit that was passed over from one that was looked at and left ashore.
    bool considered() const { return std::find(told.begin(), told.end(), getUnitIndex(unit)) != told.end(); }
};

TEST(BoardShipsForFormation, EnemyWithinThreeHexesKeepsAUnitAshoreOnlyWhenReachable)
{
    struct Case {
        const char* name;
        int enemyColumn, enemyRow;
        bool considered;
    } cases[] = {
        {"no enemy near", 10, 6, true},
        {"enemy three hexes away over land", 1, 3, false},
        {"enemy three hexes away across the water", 8, 3, true},
    };
    for (const Case& c : cases) {
        Shore s;
        s.builder.addUnit(1, c.enemyColumn, c.enemyRow);
        labelRegions();
        boardShipsForFormation(0, 1);
        EXPECT_EQ(s.considered(), c.considered) << c.name;
    }
}

TEST(BoardShipsForFormation, BoardsOnlyForASeaborneObjectiveElsewhere)
{
    struct Case {
        const char* name;
        int slotColumn;
        bool boards;
    } cases[] = {
        {"a coastal objective across the water: ships to the sea before it", 8, true},
        {"an objective inland across the water: nothing to sail to", 10, false},
        {"an objective on the unit's own shore", 2, false},
    };
    // The unit is considered in all three cases; only the objective decides. Column 8 borders the
    // water, column 10 has land on both sides, and column 2 can be reached without ships.
    for (const Case& c : cases) {
        Shore s(10, c.slotColumn);
        s.builder.addUnit(1, 10, 6);
        labelRegions();
        boardShipsForFormation(0, 1);
        EXPECT_EQ(unitStatus(s.unit) == kStatusAtSea, c.boards) << c.name;
        EXPECT_TRUE(s.considered()) << c.name;
    }
}

TEST(BoardShipsForFormation, RoundsTakeMarinesThenFightingThenSupportUnits)
{
    struct Case {
        int icon;
        bool taken[3];
    } cases[] = {
        {60, {true, true, false}},   // marines
        {10, {false, true, false}},  // infantry
        {14, {false, false, true}},  // a defensive unit
    };
    // Shore's default objective in column 10 is inland, so nobody sails here, and the test asks
    // who was considered instead. Marines are taken in rounds 0 and 1, infantry only in round 1,
    // the defensive unit only in round 2.
    for (const Case& c : cases)
        for (int round = 0; round < 3; ++round) {
            Shore s(c.icon);
            boardShipsForFormation(0, round);
            EXPECT_EQ(s.considered(), c.taken[round]) << "icon " << c.icon << " round " << round;
        }
}

TEST(BoardShipsForFormation, SkipsUnitsInTheAirAndFormationsWithoutObjective)
{
    {
        Shore s;
        replaceUnitStatus(s.unit, kStatusAirTransported);
        boardShipsForFormation(0, 1);
        EXPECT_FALSE(s.considered());
    }
    {
        Shore s;
        formationAt(0, 0)->objectives[0][0] = {kOffMap, kOffMap, 0};
        boardShipsForFormation(0, 1);
        EXPECT_FALSE(s.considered());
    }
}

TEST(DisembarkFormationAtStart, SetsDownOnlyWhereTheSeaCountsAsLand)
{
    Shore s;
    // The road link from the shore is what makes the water hex (5, 4) count as land; (6, 4) has no
    // such link, so the unit there must remain at sea.
    s.builder.link(kFeatureRoad, 4, 4, 5, 4);  // a causeway into the water
    CUnitType* onCauseway = s.builder.addUnit(0, 5, 4);
    CUnitType* afloat = s.builder.addUnit(0, 6, 4);
    for (CUnitType* unit : {onCauseway, afloat}) {
        s.builder.inFormation(unit, 0);
        replaceUnitStatus(unit, kStatusAtSea);
    }
    // Checks the causeway's effect first, so that a failure below points to the disembarking and
    // not to the land test.
    ASSERT_TRUE(hexIsLandForPo(5, 4));
    disembarkFormationAtStart(0);
    EXPECT_EQ(unitStatus(onCauseway), kStatusMobile);
    EXPECT_EQ(unitStatus(afloat), kStatusAtSea);
}

}  // namespace
