// Tests of the computer player's unit queue: its order at each intelligence level, ties, the
// passes over it, and the formation a unit of an Independent formation supports.
#include "opponent/unit_queue.h"

#include <gtest/gtest.h>

#include "computer_move_run.h"

#include <vector>

#include "engine/search_caches.h"
#include "engine/turn_state.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/shell_settings.h"
#include "model/unit_table.h"
#include "opponent/opponent_state.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

// Icon types: 10 a line unit, 0 headquarters, 16 artillery, 109 a helicopter, 12 a defensive unit.
constexpr int kLine = 10;
constexpr int kHeadquarters = 0;
constexpr int kArtillery = 16;
constexpr int kHelicopter = 109;
constexpr int kDefensive = 12;

class UnitQueue : public ::testing::Test {
protected:
    ComputerMoveRun run;
    ScenarioBuilder builder;

    UnitQueue()
    {
        builder.equipScenario().ownAll(0).spotAll(0xFF);
        currentSide = 0;
        for (int f = 0; f < 4; ++f) {
            builder.formation(0, f, kOrdersAdvance, 999, 999);
            formationAt(0, f)->state = 1;
            clearTrack(f);
        }
        selectedFormation = formationAt(0, 0);
    }

    void TearDown() override
    {
        computerTakeover = 0;
        GorrinIntelligence = 0;
        poLocalOrders = kLocalDoNothing;
        poGeneralOrders = kPoStand;
        selectedFormation = nullptr;
        setGameHost(nullptr);
    }

    static void clearTrack(int formation)
    {
        for (Objective& slot : formationAt(0, formation)->objectives[0])
            slot = {999, 999, 0};
    }
    static void track(int formation, std::initializer_list<std::pair<int, int>> hexes)
    {
        clearTrack(formation);
        int i = 0;
        for (const auto& [c, r] : hexes)
            formationAt(0, formation)->objectives[0][i++] = {c, r, 10};
    }

    CUnitType* unit(int formation, int iconType, int column = 2, int row = 5, int status = kStatusDefending)
    {
        CUnitType* u = builder.addUnit(0, column, row, iconType);
        u->fullMovement = u->movementLeft = 20;
        if (status != kStatusDefending)
            setUnitStatus(u, status);
        builder.inFormation(u, formation);
        return u;
    }

    static std::vector<CUnitType*> queue()
    {
        return std::vector<CUnitType*>(poUnitQueue.units, poUnitQueue.units + poUnitQueue.count);
    }
};

// Counts the unit panel refreshes: one per unit visited in a pass.
struct CountingHost : HeadlessHost {
    int unitPanelRedraws = 0;
    void redraw(RedrawRequest what) override
    {
        if (what == RedrawRequest::UnitPanels)
            ++unitPanelRedraws;
    }
};

}  // namespace

TEST_F(UnitQueue, OrderDependsOnTheIntelligenceLevel)
{
    CUnitType* line = unit(0, kLine);
    CUnitType* hqOnTrain = unit(0, kHeadquarters, 2, 6, kStatusOnTrain);
    CUnitType* lineOnTrain = unit(0, kLine, 2, 6, kStatusOnTrain);
    CUnitType* artillery = unit(0, kArtillery);
    CUnitType* helicopter = unit(0, kHelicopter, 3, 5);
    CUnitType* secondLine = unit(0, kLine, 3, 5);

    struct Case {
        int takeover;
        int intelligence;
        std::vector<CUnitType*> order;
    };
    const Case cases[] = {
        // Level 0: slot order, transported units and headquarters included.
        {0, 0, {line, hqOnTrain, lineOnTrain, artillery, helicopter, secondLine}},
        // Level 1: transported units last (headquarters last of all), support units after others.
        {0, 1, {line, helicopter, secondLine, artillery, lineOnTrain, hqOnTrain}},
        // Level 2 and takeover: bombardment first, helicopters after the other units.
        {0, 2, {artillery, line, secondLine, helicopter, lineOnTrain, hqOnTrain}},
        {1, 0, {artillery, line, secondLine, helicopter, lineOnTrain, hqOnTrain}},
    };
    for (const Case& c : cases) {
        computerTakeover = static_cast<std::uint8_t>(c.takeover);
        GorrinIntelligence = c.intelligence;
        buildPoUnitQueue(0);
        EXPECT_EQ(queue(), c.order) << "takeover " << c.takeover << " level " << c.intelligence;
    }
}

TEST_F(UnitQueue, LeavesOutUnitsOffTheMapOrWithoutEquipment)
{
    CUnitType* kept = unit(0, kLine);
    CUnitType* empty = unit(0, kLine);
    ScenarioBuilder::giveSlots(empty, {});
    CUnitType* away = builder.addUnitOffMap(0, kLine);
    builder.inFormation(away, 0);
    buildPoUnitQueue(0);
    EXPECT_EQ(queue(), std::vector<CUnitType*>{kept});
}

TEST_F(UnitQueue, EqualUnitsKeepTheirSlotOrderInAFullQueue)
{
    // A full queue of alternating line and defensive units: the sort must not swap equals.
    std::vector<CUnitType*> lines;
    std::vector<CUnitType*> defensive;
    for (int i = 0; i < kPoUnitQueueSize; ++i) {
        CUnitType* u = unit(0, i % 2 == 0 ? kLine : kDefensive, 2 + i % 8, 2 + i / 8);
        (i % 2 == 0 ? lines : defensive).push_back(u);
    }
    GorrinIntelligence = 1;
    buildPoUnitQueue(0);
    std::vector<CUnitType*> expected = lines;
    expected.insert(expected.end(), defensive.begin(), defensive.end());
    EXPECT_EQ(queue(), expected);
}

TEST_F(UnitQueue, PassesRepeatAfterContactUnlessFallingBack)
{
    struct Case {
        const char* name;
        int orders;
        int intelligence;
        bool enemyBeyondObjective;
        int visits;
    };
    const Case cases[] = {
        {"contact brings a second pass", kLocalMoveForward, 1, true, 2},
        {"no contact, one pass", kLocalMoveForward, 1, false, 1},
        {"bug out runs once", kLocalBugOut, 1, true, 1},
        {"pull back runs once", kLocalPullBack, 1, true, 1},
        {"no second pass without the advantage", kLocalMoveForward, 0, true, 1},
    };
    for (const Case& c : cases) {
        ScenarioBuilder fresh;
        fresh.equipScenario().ownAll(0).spotAll(0xFF).formation(0, 0, kOrdersAdvance, 8, 5);
        clearTrack(0);
        formationAt(0, 0)->objectives[0][0] = {8, 5, 10};
        formationAt(0, 0)->state = 1;
        selectedFormation = formationAt(0, 0);
        currentSide = 0;
        computerSides = 0;
        CUnitType* u = fresh.addUnit(0, 2, 5);
        u->fullMovement = u->movementLeft = 20;
        fresh.inFormation(u, 0);
        if (c.enemyBeyondObjective)
            fresh.addUnit(1, 9, 5);
        GorrinIntelligence = c.intelligence;
        poLocalOrders = c.orders;
        buildPoUnitQueue(0);
        CountingHost host;
        setGameHost(&host);
        runUnitQueuePasses();
        setGameHost(nullptr);
        EXPECT_EQ(host.unitPanelRedraws, c.visits) << c.name;
        // The combat marker steps with every unit taken up.
        EXPECT_EQ(host.unitPanelModes, std::vector<int>(static_cast<std::size_t>(c.visits), 1)) << c.name;
        if (c.visits == 2) {
            EXPECT_NE(u->column, 2) << c.name;
        }
    }
}

TEST_F(UnitQueue, AnInactiveFormationDoesNotMove)
{
    CUnitType* u = unit(0, kLine);
    track(0, {{8, 5}});
    formationAt(0, 0)->state = 2;
    buildPoUnitQueue(0);
    runUnitQueuePasses();
    EXPECT_EQ(u->column, 2);
}

TEST_F(UnitQueue, SupportHeavyFormations)
{
    struct Case {
        int support;
        int others;
        bool heavy;
    };
    const Case cases[] = {{0, 0, true}, {3, 1, true}, {2, 1, false}, {6, 2, true}, {0, 1, false}};
    for (const Case& c : cases) {
        ScenarioBuilder fresh;
        currentSide = 0;
        selectedFormation = nullptr;
        for (int i = 0; i < c.support; ++i)
            fresh.inFormation(fresh.addUnit(0, 2, 2 + i, kDefensive), 1);
        for (int i = 0; i < c.others; ++i)
            fresh.inFormation(fresh.addUnit(0, 4, 2 + i, kLine), 1);
        EXPECT_EQ(isSupportHeavyFormation(1), c.heavy) << c.support << " to " << c.others;
    }
}

TEST_F(UnitQueue, AnIndependentUnitSupportsOneOfTheClosestLines)
{
    // Formation 0 (Independent) runs down column 2. Formations 2 and 3 run beside it; formation 1
    // runs far away and must not be chosen, though its index is the lowest.
    setFormationOrders(formationAt(0, 0), kOrdersIndependent);
    track(0, {{2, 2}, {2, 10}});
    track(1, {{15, 2}, {15, 10}});
    track(2, {{3, 2}, {3, 10}});
    track(3, {{1, 2}, {1, 10}});
    std::vector<CUnitType*> own;
    for (int i = 0; i < 4; ++i)
        own.push_back(unit(0, kLine, 2, 2 + i));
    for (int f = 1; f < 4; ++f)
        unit(f, kLine, 8, 2 + f);

    EXPECT_GT(pathSimilarity(0, 1), 2 * pathSimilarity(0, 2));
    // Units 0 and 3 (indices three apart) pick the same formation, unit 1 the other one.
    const int expected[4] = {2, 3, 2, 2};
    for (int i = 0; i < 4; ++i) {
        selectedUnit = own[i];
        EXPECT_EQ(chooseSupportedFormation(), expected[i]) << "unit " << getUnitIndex(own[i]);
    }
}

TEST_F(UnitQueue, WithOneCandidateAUnitKeepsItsOwnFormation)
{
    setFormationOrders(formationAt(0, 0), kOrdersIndependent);
    track(0, {{2, 2}, {2, 10}});
    track(1, {{3, 2}, {3, 10}});
    selectedUnit = unit(0, kLine, 2, 2);
    unit(1, kLine, 8, 2);
    // A second line that is support-heavy and a third with Independent orders do not count.
    track(2, {{3, 2}, {3, 10}});
    unit(2, kDefensive, 8, 4);
    track(3, {{1, 2}, {1, 10}});
    setFormationOrders(formationAt(0, 3), kOrdersIndependent);
    unit(3, kLine, 8, 6);
    EXPECT_EQ(chooseSupportedFormation(), 0);
    selectedFormation = nullptr;
    EXPECT_EQ(chooseSupportedFormation(), kNoFormation);
}

TEST_F(UnitQueue, AnAdvancingLineCountsOnlyUpToTheFirstSlotNotHeld)
{
    track(0, {{2, 2}, {2, 6}, {2, 10}});
    track(1, {{6, 2}, {6, 10}});
    builder.owner(2, 6, 1);
    struct Case {
        int orders;
        int slotsCounted;
    };
    const Case cases[] = {{kPoStand, 3}, {kPoRetreat, 3}, {kPoAdvance, 1}, {kPoBanzai, 1}};
    for (const Case& c : cases) {
        poGeneralOrders = c.orders;
        EXPECT_EQ(pathSimilarity(0, 1), 4 * c.slotsCounted) << c.orders;
    }
    // An empty line is as far as can be from every slot.
    clearTrack(1);
    poGeneralOrders = kPoStand;
    EXPECT_EQ(pathSimilarity(0, 1), 3 * 990);
}

TEST_F(UnitQueue, KeptSimilaritiesFollowEveryChangeOfEitherLine)
{
    // The same questions with the caches on and off, asked again after each line moves and after
    // a slot changes hands under advancing orders.
    const auto both = [](int formation, int candidate) {
        const int kept = pathSimilarity(formation, candidate);
        searchCaches.enabled = false;
        const int fresh = pathSimilarity(formation, candidate);
        searchCaches.enabled = true;
        EXPECT_EQ(kept, fresh);
        return kept;
    };
    track(0, {{2, 2}, {2, 6}, {2, 10}});
    track(1, {{6, 2}, {6, 10}});
    const int first = both(0, 1);
    track(1, {{9, 2}, {9, 10}});
    EXPECT_GT(both(0, 1), first);
    track(0, {{8, 2}, {8, 6}, {8, 10}});
    EXPECT_LT(both(0, 1), first);
    poGeneralOrders = kPoAdvance;
    const int held = both(0, 1);
    builder.owner(8, 6, 1);
    EXPECT_LT(both(0, 1), held);
}
