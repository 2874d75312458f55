// Tests of the computer player's planning pass: which formations take part and in what order,
// the steps the pass runs, and the divide, integrate and disembark steps of a formation's units.
#include "opponent/formation_planning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/turn_state.h"
#include "model/formation_table.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/shell_settings.h"
#include "engine/unit_division.h"
#include "model/unit_table.h"
#include "opponent/opponent_state.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

// A small open map, the computer moving the first force at intelligence 0.
struct Scene {
    ScenarioBuilder builder;

    // Sets the globals that the planning pass reads. A test that wants another intelligence or
    // round count must set it after creating the scene, or this constructor overwrites it.
    Scene()
    {
        builder.equipScenario();
        poSearchRadius = 5;
        poGeneralOrders = kPoStand;
        poGeneralEmphasis = 1;
        GorrinIntelligence = 0;
        computerTakeover = 0;
        turnRoundsUsed = 0;
        setPoPassObserver(nullptr);
    }
    // The observers capture local variables of a test by reference, so none may stay installed
    // once the scene is gone, even when an assertion ends the test early.
    ~Scene() { setPoPassObserver(nullptr); }

    // An active formation of the first force with one unit at the hex.
    FormationRecord* formation(int index, int orders, int column, int row, CUnitType** unitOut = nullptr)
    {
        builder.formation(0, index, orders, kOffMap, kOffMap);
        CUnitType* unit = builder.addUnit(0, column, row);
        // Full and remaining movement are equal, which marks the unit as not yet moved. The
        // disembark test lowers only the second value.
        unit->fullMovement = unit->movementLeft = 10;
        unit->characteristics |= kCharInSupply;
        builder.inFormation(unit, index);
        FormationRecord* record = formationAt(0, index);
        record->state = 1;
        if (unitOut != nullptr)
            *unitOut = unit;
        return record;
    }

    static std::vector<int> list()
    {
        // Copies just the first poFormationCount entries; anything behind them in the array is not
        // part of the list.
        return std::vector<int>(poFormationList, poFormationList + poFormationCount);
    }
};

TEST(BuildPoFormationList, TakesFormationsWhoseOrdersArePlanned)
{
    struct Case {
        int orders;
        bool listed;
    };
    // Static, Wait, Hold, Delay and Manual keep a formation out of the pass. Having no orders at
    // all does not.
    const Case cases[] = {
        {kOrdersDefend, true},       {kOrdersAttack, true},   {kOrdersSecure, true},
        {kOrdersScreen, true},       {kOrdersStatic, false},  {kOrdersWait, false},
        {kOrdersHold, false},        {kOrdersDelay, false},   {kOrdersIndependent, true},
        {kOrdersManual, false},      {kOrdersAdvance, true},  {kOrdersGarrison, true},
        {kOrdersRetreat, true},      {kOrdersNone, true},
    };
    for (const Case& c : cases) {
        Scene scene;
        scene.formation(4, c.orders, 5, 5);
        // An index of -1 considers the side's formations in general, while an index of 0 or more
        // restricts the list to that formation.
        buildPoFormationList(-1);
        EXPECT_EQ(Scene::list(), c.listed ? std::vector<int>{4} : std::vector<int>{}) << "orders " << c.orders;
    }
}

TEST(BuildPoFormationList, LeavesOutFormationsWithoutLiveUnits)
{
    Scene scene;
    scene.formation(1, kOrdersAttack, 5, 5);
    scene.builder.formation(0, 2, kOrdersAttack, kOffMap, kOffMap);  // no units at all
    CUnitType* gone = nullptr;
    scene.formation(3, kOrdersAttack, 6, 6, &gone);
    // The unit stays in its formation and on the map, so this checks that the count goes by
    // equipment and not by mere membership.
    gone->slots[0].number = 0;  // its only unit has lost all its equipment
    buildPoFormationList(-1);
    EXPECT_EQ(Scene::list(), std::vector<int>{1});
}

TEST(BuildPoFormationList, SingleFormationTakesOnlyThatOne)
{
    Scene scene;
    scene.formation(1, kOrdersAttack, 5, 5);
    scene.formation(2, kOrdersAttack, 6, 5);
    scene.formation(3, kOrdersHold, 7, 5);
    buildPoFormationList(2);
    EXPECT_EQ(Scene::list(), std::vector<int>{2});
    // Asking for a formation by number does not override its orders: formation 3 is on Hold and
    // stays out. The empty result also shows that each build replaces the previous list.
    buildPoFormationList(3);
    EXPECT_EQ(Scene::list(), std::vector<int>{});
}

TEST(BuildPoFormationList, SortsByPrioritySupportDistanceMovementThenIndex)
{
    struct Case {
        const char* what;
        std::function<void(Scene&)> setUp;
        std::vector<int> expected;
    };
    // Each case gives the formation that should come second the lower index or creates the pair in
    // reverse. Neither index order nor creation order alone could then produce the whole set of
    // results.
    const std::vector<Case> cases = {
        {"independent after an otherwise equal attack formation",
         [](Scene& s) {
             s.formation(0, kOrdersIndependent, 5, 5);
             s.formation(1, kOrdersAttack, 5, 5);
         },
         {1, 0}},
        {"equal keys by index",
         [](Scene& s) {
             s.formation(7, kOrdersAttack, 5, 5);
             s.formation(3, kOrdersAttack, 5, 5);
         },
         {3, 7}},
        {"wider support scope later",
         [](Scene& s) {
             // The other formation keeps the default scope, so only this key separates the two.
             s.formation(0, kOrdersAttack, 5, 5)->supportScope = 2;
             s.formation(1, kOrdersAttack, 5, 5);
         },
         {1, 0}},
        {"nearer the enemy first",
         [](Scene& s) {
             // The second formation is two columns from the enemy and the first is far off, so
             // distance overrules the index.
             s.formation(0, kOrdersAttack, 2, 2);
             s.formation(1, kOrdersAttack, 12, 10);
             s.builder.addUnit(1, 14, 10);
         },
         {1, 0}},
        {"more movement left first",
         [](Scene& s) {
             CUnitType* slow = nullptr;
             s.formation(0, kOrdersAttack, 5, 5, &slow);
             slow->movementLeft = 4;
             s.formation(1, kOrdersAttack, 5, 5);
         },
         {1, 0}},
        {"movement of a unit at sea counts against it",
         [](Scene& s) {
             CUnitType* afloat = nullptr;
             s.formation(0, kOrdersAttack, 5, 5, &afloat);
             afloat->status = kStatusAtSea;
             // If movement at sea counted in favour, 30 would easily beat 1 and formation 0 would
             // lead. The expected order shows that it is counted against the formation.
             afloat->movementLeft = 30;
             CUnitType* slow = nullptr;
             s.formation(1, kOrdersAttack, 5, 5, &slow);
             slow->movementLeft = 1;
         },
         {1, 0}},
    };
    for (const Case& c : cases) {
        Scene scene;
        c.setUp(scene);
        buildPoFormationList(-1);
        EXPECT_EQ(Scene::list(), c.expected) << c.what;
        // Stops the case here if the list is short, because the next lines read its first two
        // entries.
        ASSERT_EQ(poFormationCount, 2) << c.what;
        const int first = poFormationList[0];
        const int second = poFormationList[1];
        // The comparison must be strict in both directions. Even formations with equal keys never
        // compare as equal, since the index settles them, and that keeps the sorted order
        // definite.
        EXPECT_LT(comparePoFormations(first, second), 0) << c.what;
        EXPECT_GT(comparePoFormations(second, first), 0) << c.what;
    }
}

// The side-wide steps a pass runs after its formations (formation -1 in the observer).
std::vector<std::string> sideWideStepsOfPass()
{
    std::vector<std::string> steps;
    // The step name arrives as a view, so emplace_back stores a copy of its text that lasts beyond
    // the callback.
    setPoPassObserver([&](std::string_view step, int formation) {
        if (formation == -1)
            steps.emplace_back(step);
    });
    poMainPass();
    // The observer refers to the local list above and must be removed before that list is
    // returned.
    setPoPassObserver(nullptr);
    return steps;
}

TEST(PoMainPass, SingleFormationMoveRunsEverySideWideStepByIntelligence)
{
    const std::vector<std::string> level0 = {
        "concentrateForceAssaults", "poArtilleryReserve", "concentrateForceAssaults",
        "poArtilleryReserve",       "poArtilleryReserve", "poArtilleryReserve",
        "scoreAssaultList"};
    std::vector<std::string> level1 = level0;
    // The secondary assaults come straight after the first concentration, and the rest of the
    // sequence is that of level 0.
    level1.insert(level1.begin() + 1, "secondaryForceAssaults");
    // Level 2 has its own sequence: weak assaults are ended in three rounds, twice with true and
    // then with false, before the late ones, and artillery is reserved and force concentrated
    // again after each.
    const std::vector<std::string> level2 = {
        "concentrateForceAssaults", "secondaryForceAssaults",
        "poArtilleryReserve", "concentrateForceAssaults", "poArtilleryReserve",
        "terminateWeakAssaults(true)", "poArtilleryReserve", "concentrateForceAssaults",
        "terminateWeakAssaults(true)", "poArtilleryReserve", "concentrateForceAssaults",
        "terminateWeakAssaults(false)", "poArtilleryReserve", "concentrateForceAssaults",
        "terminateLateAssaults", "poArtilleryReserve", "concentrateForceAssaults",
        "poArtilleryReserve", "reconfigureArtilleryAttacks", "poArtilleryReserve",
        "scoreAssaultList"};
    std::vector<std::string> level0Late = level0;
    // Digging in goes just before the scoring, which stays the last step.
    level0Late.insert(level0Late.end() - 1, "poDigIn");

    struct Case {
        int intelligence;
        int roundsUsed;
        const std::vector<std::string>& expected;
    };
    // The last row differs from the first only in the rounds used, so the extra dig-in step comes
    // from the 7 rounds alone.
    const Case cases[] = {{0, 0, level0}, {1, 0, level1}, {2, 0, level2}, {0, 7, level0Late}};
    for (const Case& c : cases) {
        Scene scene;
        scene.formation(1, kOrdersAttack, 5, 5);
        scene.formation(2, kOrdersAttack, 8, 8);
        GorrinIntelligence = c.intelligence;
        turnRoundsUsed = c.roundsUsed;
        // Two formations could take part but only the second is listed, which shows that the
        // side-wide steps run in full for a single formation too.
        buildPoFormationList(2);
        EXPECT_EQ(sideWideStepsOfPass(), c.expected)
            << "intelligence " << c.intelligence << ", rounds used " << c.roundsUsed;
    }
}

TEST(PoMainPass, PlansMovesAndDisembarksEachListedFormationOnce)
{
    Scene scene;
    scene.formation(1, kOrdersAttack, 5, 5);
    scene.formation(2, kOrdersGarrison, 8, 8);
    scene.formation(3, kOrdersHold, 10, 10);
    buildPoFormationList(-1);
    std::vector<std::pair<std::string, int>> steps;
    setPoPassObserver([&](std::string_view step, int formation) {
        // Side-wide steps report -1 and are left out, so what remains is tied to one formation.
        if (formation != -1)
            steps.emplace_back(step, formation);
    });
    poMainPass();
    setPoPassObserver(nullptr);

    // Adds the comparison result, 1 or 0, for each recorded step and so counts how often the
    // formation ran it.
    const auto count = [&](const char* name, int formation) {
        int n = 0;
        for (const auto& s : steps)
            n += s.first == name && s.second == formation;
        return n;
    };
    for (const int formation : {1, 2}) {
        EXPECT_EQ(count("setFormationLocalOrders", formation), 1) << formation;
        // Setting down at the start belongs to the first transport round only.
        EXPECT_EQ(count("disembarkFormationAtStart", formation), 1) << formation;
        // An upper bound and not an exact count, because a formation whose plan is to do nothing
        // boards no train.
        EXPECT_LE(count("boardTrainsForFormation", formation), 1) << formation;
        EXPECT_EQ(count("moveFormationUnits", formation), 1) << formation;
        EXPECT_EQ(count("joinNearbyAssaults", formation), 1) << formation;
    }
    EXPECT_EQ(count("setFormationLocalOrders", 3), 0);
    // Every formation's plan was decided before any of them moved.
    int lastOrders = -1;
    int firstMove = -1;
    for (int i = 0; i < static_cast<int>(steps.size()); ++i) {
        if (steps[i].first == "setFormationLocalOrders")
            lastOrders = i;
        // Keeps the first move, while the line above keeps overwriting and ends with the last
        // orders. Comparing the two covers the formations in between. If no move was recorded, -1
        // makes the check fail.
        if (steps[i].first == "moveFormationUnits" && firstMove < 0)
            firstMove = i;
    }
    EXPECT_LT(lastOrders, firstMove);
}

TEST(PoMainPass, DoNothingFormationBoardsNoTransport)
{
    Scene scene;
    scene.formation(2, kOrdersGarrison, 8, 8);  // Garrison plans no local move at all
    buildPoFormationList(-1);
    std::vector<std::string> steps;
    setPoPassObserver([&](std::string_view step, int formation) {
        if (formation == 2)
            steps.emplace_back(step);
    });
    poMainPass();
    setPoPassObserver(nullptr);
    // Confirms the premise first: if Garrison led to another local plan, the missing boarding
    // steps below would prove nothing. Plans are stored under the formation's number.
    ASSERT_EQ(poSavedPlans[2].localOrders, kLocalDoNothing);
    for (const char* boarding : {"boardAircraftForFormation", "boardHelicoptersForFormation",
                                 "boardShipsForFormation", "boardTrainsForFormation"})
        EXPECT_EQ(std::count(steps.begin(), steps.end(), boarding), 0) << boarding;
}

TEST(FormationUnitSteps, ExpandDividesAndIntegrationRecombinesExceptAuthorizedSpecialForces)
{
    struct Case {
        int icon;
        bool recombined;
    };
    // Both units are set up alike and differ only in icon, so the icon decides whether the parts
    // are joined again.
    const Case cases[] = {{10, true}, {59, false}};
    for (const Case& c : cases) {
        Scene scene;
        CUnitType* unit = nullptr;
        FormationRecord* formation = scene.formation(1, kOrdersAttack, 5, 5, &unit);
        unit->iconId = c.icon;
        unit->size = 4;
        // The divide and integrate steps take no argument and work on the selected formation, so
        // it must be set before either is called.
        selectedFormation = formation;

        divideExpandingUnits();
        // Without a division that really happened, the recombination check would pass trivially
        // for icon 10, so the case ends here if the unit is still whole.
        ASSERT_EQ(unitStatus(unit), kStatusDivided) << "icon " << c.icon;
        ASSERT_GT(countSubUnits(unit), 1) << "icon " << c.icon;

        integrateFormationUnits();
        EXPECT_EQ(unitStatus(unit) != kStatusDivided, c.recombined) << "icon " << c.icon;
    }
}

TEST(FormationUnitSteps, DisembarksOnlyUnitsThatHaveNotMoved)
{
    struct Case {
        int movementLeft;
        bool disembarked;
    };
    // Scene gives the unit a full allowance of 10, so 10 means unmoved. At 9 a single point has
    // been spent, and that already keeps the unit on the train.
    const Case cases[] = {{10, true}, {9, false}};
    for (const Case& c : cases) {
        Scene scene;
        CUnitType* unit = nullptr;
        selectedFormation = scene.formation(1, kOrdersAttack, 5, 5, &unit);
        // The status is set directly, with no boarding step that could use up movement and blur
        // the case.
        unit->status = kStatusOnTrain;
        unit->movementLeft = c.movementLeft;
        disembarkFormationUnits();
        EXPECT_EQ(unitStatus(unit) == kStatusMobile, c.disembarked) << "movement left " << c.movementLeft;
    }
}

}  // namespace
