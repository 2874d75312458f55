// Tests of the unit routes and connection tests: land and naval routes over real movement costs,
// the computer's budget, exclusion zones, remembered searches, the ship's step costs and the
// land and sea connection tests with their limit.
#include "engine/unit_paths.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/connection_paths.h"
#include "engine/path_open_list.h"
#include "engine/path_step_list.h"
#include "engine/search_caches.h"
#include "engine/spotting.h"
#include "base/game_host.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/terrain_tile.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;
using Hexes = std::vector<std::pair<int, int>>;

Hexes routeHexes()
{
    Hexes hexes;
    for (int i = 1; i < kPathStepRoom && pathStepList.entry[i].column != kRouteEndColumn; ++i)
        hexes.emplace_back(pathStepList.entry[i].column, pathStepList.entry[i].row);
    return hexes;
}

bool contains(const Hexes& hexes, std::pair<int, int> hex)
{
    for (const auto& h : hexes)
        if (h == hex)
            return true;
    return false;
}

bool isConnectedRoute(int startColumn, int startRow, const Hexes& route)
{
    std::pair<int, int> at{startColumn, startRow};
    for (const auto& hex : route) {
        if (!areHexesAdjacent(at.first, at.second, hex.first, hex.second))
            return false;
        at = hex;
    }
    return true;
}

// A foot unit of force 0 with 100 points on an open 20 x 20 map owned by force 0.
struct Walker {
    ScenarioBuilder builder;
    CUnitType* unit;

    Walker(int column, int row, int movement = 100)
    {
        builder.equipScenario();
        unit = builder.addUnit(0, column, row);
        unit->fullMovement = 100;
        unit->movementLeft = movement;
        unit->transportPercent = 100;
        unit->characteristics = 0x4;  // has moved: no first-step cap
        builder.ownAll(0);
    }

    bool routeTo(int column, int row, bool enemyTest = true, int kind = 0)
    {
        return landUnitPathTo(landUnitPathForKind(kind), unit->column, unit->row, column, row, 0, unit, enemyTest,
                              kind);
    }
};

TEST(LandUnitPath, RouteGoesThroughTheGapInAWaterBarrier)
{
    Walker walker(4, 10);
    for (int row = 0; row <= 14; ++row)
        walker.builder.feature(8, row, kFeatureDeepWater);
    EXPECT_TRUE(walker.routeTo(12, 10));
    const Hexes route = routeHexes();
    ASSERT_FALSE(route.empty());
    EXPECT_EQ(route.back(), std::make_pair(12, 10));
    EXPECT_TRUE(isConnectedRoute(4, 10, route));
    bool crossedInTheGap = false;
    for (const auto& hex : route) {
        EXPECT_FALSE(hex.first == 8 && hex.second <= 14) << "through water at row " << hex.second;
        crossedInTheGap = crossedInTheGap || (hex.first == 8 && hex.second >= 15);
    }
    EXPECT_TRUE(crossedInTheGap);
    // Open ground costs the foot unit 1 a hex.
    for (std::size_t i = 1; i <= route.size(); ++i)
        EXPECT_EQ(pathStepList.entry[i].cost, 1) << "entry " << i;
}

TEST(LandUnitPath, MovementLeftBoundsAHumanRouteButNotTheComputers)
{
    struct Case {
        const char* what;
        int computerSides;
        bool reached;
        std::size_t steps;
    };
    const Case cases[] = {
        {"human: three points take it three hexes", 2, false, 3},
        {"computer: twice the distance", 0, true, 8},
        {"computer playing both", 3, true, 8},
        {"computer playing the other force", 1, false, 3},
    };
    for (const Case& c : cases) {
        Walker walker(2, 5, 3);
        computerSides = c.computerSides;
        EXPECT_EQ(walker.routeTo(10, 5), c.reached) << c.what;
        EXPECT_EQ(routeHexes().size(), c.steps) << c.what;
        EXPECT_TRUE(isConnectedRoute(2, 5, routeHexes())) << c.what;
    }
}

TEST(LandUnitPath, RouteToAnExclusionZoneEndsJustBeforeIt)
{
    Walker walker(2, 5);
    walker.builder.hexByte(8, 5, 41, kHexExclusionZone2);
    EXPECT_TRUE(walker.routeTo(8, 5));
    const Hexes route = routeHexes();
    ASSERT_FALSE(route.empty());
    EXPECT_NE(route.back(), std::make_pair(8, 5));
    EXPECT_TRUE(areHexesAdjacent(route.back().first, route.back().second, 8, 5));
}

TEST(LandUnitPath, OffMapHexesGiveAnEmptyRoute)
{
    Walker walker(2, 5);
    pathStepList.entry[1] = {3, 5, 1};
    EXPECT_FALSE(walker.routeTo(20, 5));
    EXPECT_EQ(pathStepList.entry[1].column, kRouteEndColumn);
    EXPECT_FALSE(landUnitPathTo(landUnitPathForKind(0), -1, 5, 4, 5, 0, walker.unit, true, 0));
    EXPECT_EQ(pathStepList.entry[1].column, kRouteEndColumn);
}

TEST(LandUnitPath, RememberedSearchAnswersForAnyHexItClosed)
{
    Walker walker(2, 2);
    ASSERT_TRUE(walker.routeTo(12, 2));
    const Hexes first = routeHexes();
    ASSERT_GE(first.size(), 5u);
    // The map changes under the remembered search: a hex of the route turns to deep water. The
    // same unit asking from the same start for a hex that search closed gets the old route; the
    // remembered search is never forgotten when the map changes.
    walker.builder.feature(first[1].first, first[1].second, kFeatureDeepWater);
    ASSERT_TRUE(walker.routeTo(first[3].first, first[3].second));
    EXPECT_TRUE(contains(routeHexes(), first[1]));
    // Another path kind has its own object and searches afresh.
    ASSERT_TRUE(walker.routeTo(first[3].first, first[3].second, true, 3));
    EXPECT_FALSE(contains(routeHexes(), first[1]));
    // So does a different enemy test, and the search after forgetting.
    ASSERT_TRUE(walker.routeTo(first[3].first, first[3].second, false));
    EXPECT_FALSE(contains(routeHexes(), first[1]));
    forgetRememberedPaths();
    ASSERT_TRUE(walker.routeTo(first[3].first, first[3].second));
    EXPECT_FALSE(contains(routeHexes(), first[1]));
}

// A ship of force 0 at (5, 5) in deep water, stepping north into (5, 4).
struct Sailor {
    ScenarioBuilder builder;
    CUnitType* ship;

    Sailor()
    {
        builder.equipScenario();
        for (int c = 0; c <= 19; ++c)
            for (int r = 0; r <= 19; ++r)
                builder.feature(c, r, kFeatureDeepWater);
        ship = builder.addUnit(0, 5, 5);
        ScenarioBuilder::giveSlots(ship, {{kEqShip, 5}});
        ship->fullMovement = 50;
        ship->movementLeft = 50;
        builder.ownAll(0);
    }
};

TEST(NavalMoveCost, StepsIntoWaterPortsAndEnemies)
{
    using Setup = std::function<void(Sailor&)>;
    const auto land = [](Sailor& s) { s.builder.hexByte(5, 4, kFeatureDeepWater, 0); };
    const auto port = [land](Sailor& s) {
        land(s);
        s.builder.conditionFlags(5, 4, kHexAnchorage);
    };
    const auto enemyPort = [port](Sailor& s) {
        port(s);
        s.builder.owner(5, 4, 1);
    };
    struct Case {
        const char* what;
        Setup setup;
        bool enemyTest;
        int cost;
    };
    const Case cases[] = {
        {"deep water", [](Sailor&) {}, true, 1},
        {"shallow water", [land](Sailor& s) { land(s), s.builder.feature(5, 4, kFeatureShallowWater); }, true,
         kImpassable},
        {"land", land, true, kImpassable},
        {"own port", port, true, 1},
        {"enemy port not seen", enemyPort, true, kBlockedByEnemy},
        {"enemy port without the enemy test", enemyPort, false, 1},
        {"enemy port seen and empty", [enemyPort](Sailor& s) { enemyPort(s), s.builder.spotMarks(5, 4, kSpotFull[0]); },
         true, 1},
        {"enemy port seen with enemy ships",
         [enemyPort](Sailor& s) {
             enemyPort(s);
             s.builder.spotMarks(5, 4, kSpotFull[0]);
             s.builder.addUnit(1, 5, 4);
         },
         true, kBlockedByEnemy},
        {"seen enemy in deep water",
         [](Sailor& s) {
             s.builder.spotMarks(5, 4, kSpotFull[0]);
             s.builder.addUnit(1, 5, 4);
         },
         true, kImpassable},
        {"unseen enemy in deep water", [](Sailor& s) { s.builder.addUnit(1, 5, 4); }, true, 1},
        {"non-playable", [](Sailor& s) { s.builder.conditionFlags(5, 4, kHexNonPlayable); }, true, kImpassable},
        {"exclusion zone", [](Sailor& s) { s.builder.hexByte(5, 4, 41, kHexExclusionZone1); }, true, kImpassable},
        {"full stack of its own",
         [](Sailor& s) {
             for (int i = 0; i < 9; ++i)
                 s.builder.addUnit(0, 5, 4);
         },
         true, kImpassable},
        {"enemy waters in a cease-fire",
         [](Sailor& s) {
             s.builder.owner(5, 4, 1);
             scenarioVariables.ceaseFire = 1;
         },
         true, kImpassable},
        {"no movement left", [](Sailor& s) { s.ship->movementLeft = 0; }, true, kImpassable},
        {"not adjacent", [](Sailor&) {}, true, kImpassable},
    };
    for (const Case& c : cases) {
        Sailor sailor;
        c.setup(sailor);
        const int toRow = std::string_view(c.what) == "not adjacent" ? 3 : 4;
        EXPECT_EQ(navalMoveCost(5, 5, 5, toRow, sailor.ship, 0, c.enemyTest, 0), c.cost) << c.what;
    }
    Sailor sailor;
    EXPECT_EQ(navalMoveCost(5, 5, 5, 4, sailor.ship, 0, true, 2), kImpassable) << "a foot class sails nowhere";
}

TEST(NavalUnitPath, ShipSailsRoundAnIslandIntoItsPort)
{
    Sailor sailor;
    for (int c = 8; c <= 10; ++c)
        for (int r = 0; r <= 12; ++r)
            sailor.builder.hexByte(c, r, kFeatureDeepWater, 0);
    sailor.builder.conditionFlags(10, 5, kHexAnchorage);
    EXPECT_TRUE(navalUnitPathTo(5, 5, 14, 5, 0, sailor.ship, true));
    Hexes route = routeHexes();
    EXPECT_TRUE(isConnectedRoute(5, 5, route));
    for (const auto& hex : route)
        EXPECT_FALSE(hex.first >= 8 && hex.first <= 10 && hex.second <= 12) << hex.first << "," << hex.second;
    EXPECT_TRUE(navalUnitPathTo(5, 5, 10, 5, 0, sailor.ship, true));
    route = routeHexes();
    ASSERT_FALSE(route.empty());
    EXPECT_EQ(route.back(), std::make_pair(10, 5));
    EXPECT_EQ(pathStepList.entry[route.size()].cost, 1);
}

TEST(ConnectionPaths, LandRegionsAndTheirShortcut)
{
    ScenarioBuilder builder;
    for (int row = 0; row <= 19; ++row)
        builder.feature(10, row, kFeatureDeepWater);
    EXPECT_TRUE(isLandReachable(2, 2, 8, 8));
    const ConnectionQuery asked = landConnectionQuery();
    // Both hexes lie in the region the last search expanded: answered without a search.
    EXPECT_TRUE(isLandReachable(3, 3, 7, 7));
    EXPECT_EQ(landConnectionQuery().column, asked.column);
    EXPECT_EQ(landConnectionQuery().row2, asked.row2);
    EXPECT_FALSE(isLandReachable(2, 2, 15, 5));
    // The water next to the region is entered only through an impassable step: not joined.
    EXPECT_FALSE(isLandReachable(2, 2, 10, 5));
    EXPECT_TRUE(isLandReachable(4, 4, 4, 4));
    EXPECT_FALSE(isLandReachable(2, 2, 20, 5));
    // A bridged water line carries land movement.
    builder.feature(10, 7, kFeatureDeepWater, 0).feature(10, 7, kFeatureShallowWater);
    builder.link(kFeatureRoad, 9, 7, 10, 7).link(kFeatureRoad, 10, 7, 11, 7);
    forgetRememberedPaths();
    EXPECT_TRUE(isLandReachable(2, 2, 15, 5));
}

TEST(ConnectionPaths, LandSearchReachesTwoHundredAndSixtySteps)
{
    struct Case {
        int column;
        bool joined;
    };
    // Hexes up to 260 steps out are expanded; the goal one step beyond them is still entered.
    const Case cases[] = {{250, true}, {261, true}, {262, false}, {300, false}};
    for (const Case& c : cases) {
        ScenarioBuilder builder(399, 0);
        EXPECT_EQ(isLandReachable(0, 0, c.column, 0), c.joined) << c.column;
    }
}

TEST(ConnectionPaths, SeaRegionsAndPorts)
{
    ScenarioBuilder builder;
    for (int c = 0; c <= 19; ++c)
        for (int r = 0; r <= 8; ++r)
            builder.feature(c, r, kFeatureDeepWater);
    builder.conditionFlags(4, 9, kHexAnchorage).owner(4, 9, 0);
    builder.conditionFlags(12, 9, kHexAnchorage).owner(12, 9, 1);
    currentSide = 0;
    EXPECT_TRUE(isSeaReachable(1, 1, 18, 7));
    EXPECT_TRUE(isSeaReachable(1, 1, 4, 9));
    EXPECT_FALSE(isSeaReachable(1, 1, 12, 9));
    EXPECT_FALSE(isSeaReachable(1, 1, 6, 15));

    // Asked outside a search, a step is priced from the map as it is now.
    int tier = kDefaultTier;
    const PathSearchRequest none;
    EXPECT_EQ(seaConnectionPath().stepCost(4, 8, 4, 9, none, tier, 0).cost, 1);
    builder.owner(4, 9, 1);
    EXPECT_EQ(seaConnectionPath().stepCost(4, 8, 4, 9, none, tier, 0).cost, kImpassable);
    EXPECT_EQ(seaConnectionPath().stepCost(4, 8, 4, 10, none, tier, 0).cost, kImpassable) << "not adjacent";
}

}  // namespace

// Inside a window of questions, a second path object asking the search another has just made
// adopts it: the same route, the battle lines of the hex still being fought over written again in
// their place, and no new search. Outside a window, or with the caches off, it searches afresh.
TEST(LandUnitPath, IdenticalSearchesAreSharedWithTheirBattleLines)
{
    struct Case {
        const char* name;
        bool window;
        bool caches;
        bool shared;
    };
    const Case cases[] = {
        {"in a window", true, true, true},
        {"outside a window", false, true, false},
        {"caches off", true, false, false},
    };
    for (const Case& c : cases) {
        Walker walker(4, 10);
        terrainGrid[hexIndex(6, 10)].roundsUsedTenths = 50;
        searchCaches.enabled = c.caches;
        const SearchCacheTotals before = searchCacheTotals;
        const PathSearchTotals searchesBefore = pathSearchTotals;
        std::vector<std::string> lines[2];
        Hexes routes[2];
        {
            std::optional<SharedSearchWindow> window;
            if (c.window)
                window.emplace();
            for (int i = 0; i < 2; ++i) {
                headlessHost().clear();
                ASSERT_TRUE(walker.routeTo(8, 10, true, i == 0 ? 4 : 0)) << c.name;
                routes[i] = routeHexes();
                for (const auto& entry : headlessHost().log)
                    if (entry.line.rfind("BattleMovement", 0) == 0)
                        lines[i].push_back(entry.line);
            }
        }
        searchCaches = SearchCacheSettings{};
        EXPECT_EQ(routes[0], routes[1]) << c.name;
        EXPECT_FALSE(lines[0].empty()) << c.name;
        EXPECT_EQ(lines[0], lines[1]) << c.name;
        EXPECT_EQ(searchCacheTotals.adopted - before.adopted, c.shared ? 1u : 0u) << c.name;
        EXPECT_EQ(pathSearchTotals.searches - searchesBefore.searches, c.shared ? 1u : 2u) << c.name;
    }
}

namespace {

// What a land route search leaves for the test to compare.
struct RouteOutcome {
    bool reached = false;
    std::vector<std::tuple<int, int, int>> steps;  // column, row, cost
    int expanded = 0;
    std::vector<std::string> battleLines;
    bool operator==(const RouteOutcome&) const = default;
};

// Routes across a random 20 x 20 map (forest, hills, marsh, rivers and escarpments on random
// sides, roads, enemy stacks seen or not, ground of either force, battles) from one seed.
std::vector<RouteOutcome> randomMapRoutes(std::uint32_t seed, bool caches)
{
    forgetRememberedPaths();
    ScenarioBuilder builder;
    builder.equipScenario();
    std::mt19937 random(seed);
    const auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
    for (int column = 0; column <= 19; ++column) {
        for (int row = 0; row <= 19; ++row) {
            for (int feature : {kFeatureForest, kFeatureHills, kFeatureMarsh})
                if (chance(10))
                    builder.feature(column, row, feature);
            for (int feature : {kFeatureRiver, kFeatureEscarpment, kFeatureMajorEscarpment})
                if (chance(8))
                    builder.feature(column, row, feature, static_cast<std::uint8_t>(random() & 63));
            if (row % 5 == 0 && column < 19)
                builder.link(kFeatureRoad, column, row, column + 1, row);
            builder.owner(column, row, column >= 12 && chance(70) ? 1 : 0);
            builder.spotMarks(column, row, chance(60) ? static_cast<std::uint8_t>(0x0F) : std::uint8_t{0});
            if (chance(8))
                terrainGrid[hexIndex(column, row)].roundsUsedTenths = static_cast<std::uint8_t>(1 + random() % 40);
            if (column >= 8 && chance(6))
                builder.addUnit(1, column, row);
        }
    }
    CUnitType* mover = builder.addUnit(0, 1, 10);
    mover->fullMovement = 60;
    mover->movementLeft = 60;
    mover->transportPercent = 100;
    mover->characteristics = 0x4;
    searchCaches.enabled = caches;
    std::vector<RouteOutcome> outcomes;
    for (const auto& [goalColumn, goalRow] : Hexes{{18, 10}, {18, 2}, {10, 18}, {5, 0}}) {
        headlessHost().clear();
        RouteOutcome outcome;
        CQRLandUnitPath& path = landUnitPathForKind(0);
        outcome.reached = landUnitPathTo(path, 1, 10, goalColumn, goalRow, 0, mover, true, 0);
        for (int i = 1; i < kPathStepRoom && pathStepList.entry[i].column != kRouteEndColumn; ++i)
            outcome.steps.emplace_back(pathStepList.entry[i].column, pathStepList.entry[i].row,
                                       pathStepList.entry[i].cost);
        outcome.expanded = path.expandedCount();
        for (const auto& entry : headlessHost().log)
            if (entry.line.rfind("BattleMovement", 0) == 0)
                outcome.battleLines.push_back(entry.line);
        outcomes.push_back(outcome);
    }
    searchCaches = SearchCacheSettings{};
    return outcomes;
}

// The search prices each step of a land route from the kept figures, given the side from the
// neighbour's place in its loop; the routes, their step costs, the hexes expanded and the battle
// lines must be the ones fresh prices give.
TEST(LandUnitPath, KeptPricesGiveTheSearchesOfFreshPrices)
{
    std::size_t battleLines = 0;
    for (std::uint32_t seed : {21u, 22u, 23u, 24u, 25u, 26u}) {
        const std::vector<RouteOutcome> kept = randomMapRoutes(seed, true);
        const std::vector<RouteOutcome> fresh = randomMapRoutes(seed, false);
        ASSERT_EQ(kept.size(), fresh.size());
        for (std::size_t i = 0; i < kept.size(); ++i) {
            EXPECT_GT(fresh[i].expanded, 1) << "seed " << seed << " route " << i;
            battleLines += fresh[i].battleLines.size();
            EXPECT_TRUE(kept[i] == fresh[i]) << "seed " << seed << " route " << i << ": expanded " << kept[i].expanded
                                             << " against " << fresh[i].expanded;
        }
    }
    EXPECT_GT(battleLines, 0u);  // the maps have battles on the routes' way
}

}  // namespace

namespace {

// What a stretch of route questions leaves: each route with its costs and whether it reached its
// goal, the battle lines, the hexes the last search expanded and the hexes expanded in all.
struct QuestionsOutcome {
    std::vector<std::pair<bool, std::vector<std::tuple<int, int, int>>>> routes;
    std::vector<std::string> battleLines;
    int lastExpanded = 0;
    std::uint64_t expandedInAll = 0;
    std::uint64_t expandedByFirst = 0;
    bool operator==(const QuestionsOutcome& o) const
    {
        return routes == o.routes && battleLines == o.battleLines && lastExpanded == o.lastExpanded;
    }
};

// A foot unit at (4, 10) asks, inside one window, for routes to the hexes in turn (with the path
// kinds given), on a map whose (10, 10) holds a seen enemy: its route ends in that hex at the
// blocked price, and the search would go on closing the whole map after the route is settled.
QuestionsOutcome askInAWindow(bool keepTails, const std::vector<std::tuple<int, int, int>>& questions,
                              bool battleNearby)
{
    forgetRememberedPaths();
    Walker walker(4, 10);
    for (const auto& [column, row] : Hexes{{10, 10}, {12, 14}}) {
        walker.builder.addUnit(1, column, row);
        walker.builder.spotMarks(column, row, 0x0F);
    }
    if (battleNearby)
        terrainGrid[hexIndex(15, 3)].roundsUsedTenths = 50;
    searchCaches.keepTails = keepTails;
    headlessHost().clear();
    QuestionsOutcome outcome;
    const std::uint64_t before = pathSearchTotals.expanded;
    {
        const SharedSearchWindow window;
        for (const auto& [column, row, kind] : questions) {
            const bool reached = walker.routeTo(column, row, true, kind);
            std::vector<std::tuple<int, int, int>> steps;
            for (int i = 1; i < kPathStepRoom && pathStepList.entry[i].column != kRouteEndColumn; ++i)
                steps.emplace_back(pathStepList.entry[i].column, pathStepList.entry[i].row,
                                   pathStepList.entry[i].cost);
            outcome.routes.emplace_back(reached, steps);
            if (outcome.routes.size() == 1)
                outcome.expandedByFirst = pathSearchTotals.expanded - before;
        }
    }
    outcome.expandedInAll = pathSearchTotals.expanded - before;
    outcome.lastExpanded = landUnitPathForKind(std::get<2>(questions.back())).expandedCount();
    for (const auto& entry : headlessHost().log)
        if (entry.line.rfind("BattleMovement", 0) == 0)
            outcome.battleLines.push_back(entry.line);
    searchCaches = SearchCacheSettings{};
    return outcome;
}

}  // namespace

// A search whose goal is entered only through a blocked step keeps the rest of its search once
// the route is settled, and searches it only when a question needs it: every answer is the one
// of the whole search. Only a tail nobody asks about before its search is replaced is spared.
TEST(LandUnitPath, KeptTailsGiveTheAnswersOfWholeSearches)
{
    struct Case {
        const char* name;
        std::vector<std::tuple<int, int, int>> questions;  // column, row, path kind
        bool battleNearby;
        bool tailKept;    // the first search stopped early
        bool tailSpared;  // and its tail was never searched
    };
    const Case cases[] = {
        // (2, 18) is closed only by the tail: the remembered search answers once it is finished.
        {"a hex the tail closes", {{10, 10, 0}, {2, 18, 0}}, false, true, false},
        // No step enters a hex with a seen enemy: the tail is not needed to know it is not closed.
        {"a hex no step enters", {{10, 10, 0}, {12, 14, 0}}, false, true, true},
        {"the same goal again", {{10, 10, 0}, {10, 10, 0}, {12, 14, 0}}, false, true, true},
        // Still held when the window closes: searched before anything may change the map.
        {"held at the window's end", {{10, 10, 0}}, false, true, false},
        // Another path object adopts the search; the first moves on, the adopter asks.
        {"asked by an adopter", {{10, 10, 4}, {10, 10, 0}, {12, 14, 4}, {2, 18, 0}}, false, true, false},
        // A battle within reach could write its lines in the tail: nothing is kept.
        {"a battle within reach", {{10, 10, 0}, {12, 14, 0}}, true, false, false},
    };
    for (const Case& c : cases) {
        const QuestionsOutcome kept = askInAWindow(true, c.questions, c.battleNearby);
        const QuestionsOutcome whole = askInAWindow(false, c.questions, c.battleNearby);
        EXPECT_TRUE(kept == whole) << c.name;
        EXPECT_EQ(kept.routes, whole.routes) << c.name;
        EXPECT_EQ(kept.battleLines, whole.battleLines) << c.name;
        EXPECT_EQ(kept.lastExpanded, whole.lastExpanded) << c.name;
        // The route runs up to the enemy's hex, entered at the blocked price.
        ASSERT_GT(kept.routes.front().second.size(), 3u) << c.name;
        EXPECT_EQ(kept.routes.front().second.back(), std::make_tuple(10, 10, kBlockedByEnemy)) << c.name;
        if (c.tailKept) {
            EXPECT_LT(kept.expandedByFirst, whole.expandedByFirst) << c.name;
        } else {
            EXPECT_EQ(kept.expandedByFirst, whole.expandedByFirst) << c.name;
        }
        if (c.tailSpared) {
            EXPECT_LT(kept.expandedInAll, whole.expandedInAll) << c.name;
        } else {
            EXPECT_EQ(kept.expandedInAll, whole.expandedInAll) << c.name;
        }
        if (c.battleNearby) {
            EXPECT_FALSE(kept.battleLines.empty()) << c.name;
        }
    }
}

// The hexes no land step enters, whatever hex it comes from: each must price every step into it
// blocked or impassable; the others are entered from some side.
TEST(LandMoveCost, EveryEntrySpecialOnlyWhereEveryStepIs)
{
    struct Case {
        const char* name;
        std::function<void(ScenarioBuilder&)> setUp;
        bool enemyTest;
        bool special;
    };
    const Case cases[] = {
        {"an empty hex", [](ScenarioBuilder&) {}, true, false},
        {"a seen enemy", [](ScenarioBuilder& b) { b.addUnit(1, 8, 8); }, true, true},
        {"a seen enemy without the enemy test", [](ScenarioBuilder& b) { b.addUnit(1, 8, 8); }, false, false},
        {"an unseen enemy",
         [](ScenarioBuilder& b) {
             b.addUnit(1, 8, 8);
             b.spotMarks(8, 8, 0);
         },
         true, false},
        {"an exclusion zone", [](ScenarioBuilder&) { terrainGrid[hexIndex(8, 8)].turnState |= kHexExclusionZone1; },
         true, true},
        {"a full stack of its own",
         [](ScenarioBuilder& b) {
             for (int i = 0; i < 9; ++i)
                 b.addUnit(0, 8, 8);
         },
         true, true},
        {"a stack of its own with room",
         [](ScenarioBuilder& b) {
             for (int i = 0; i < 8; ++i)
                 b.addUnit(0, 8, 8);
         },
         true, false},
        {"enemy ground in a cease-fire",
         [](ScenarioBuilder& b) {
             b.owner(8, 8, 1);
             scenarioVariables.ceaseFire = 1;
         },
         true, true},
    };
    for (const Case& c : cases) {
        Walker walker(2, 2);
        walker.builder.spotAll(0x0F);
        c.setUp(walker.builder);
        const CUnitType* unit = walker.unit;
        const int movementClass = getUnitMovementClass(unit, false);
        EXPECT_EQ(everyLandEntrySpecial(8, 8, unit, 0, c.enemyTest, movementClass), c.special) << c.name;
        int specialSteps = 0;
        for (int column = 7; column <= 9; ++column)
            for (int row = 7; row <= 9; ++row)
                if (areHexesAdjacent(column, row, 8, 8) &&
                    isSpecialCost(landMoveCost(column, row, 8, 8, unit, 0, c.enemyTest, movementClass, 0, false, 0).cost))
                    ++specialSteps;
        if (c.special) {
            EXPECT_EQ(specialSteps, 6) << c.name;
        } else {
            EXPECT_LT(specialSteps, 6) << c.name;
        }
        scenarioVariables.ceaseFire = 0;
    }
}
