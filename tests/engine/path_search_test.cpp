// Tests of the path search core on hand-made cost maps: routes and their costs, the fallback to
// the nearest expanded hex and its tie rule, the cost limit, a full open list, the 992-step cut
// and the costs the route shows for enemies and exclusion zones.
#include "engine/path_search.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/path_open_buckets.h"
#include "engine/path_open_list.h"
#include "engine/path_open_queue.h"
#include "engine/path_step_list.h"
#include "engine/search_caches.h"
#include "engine/spotting.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/scenario_state.h"
#include "support/scenario_builder.h"

namespace {

using zarvonne::test::ScenarioBuilder;

// Every hex costs what the table says to enter; impassable unless set.
class TableCostPath : public CQRPath {
public:
    TableCostPath() : cost_(kHexCount, kImpassable) {}

    void set(int column, int row, int cost) { cost_[hexIndex(column, row)] = cost; }
    void openRectangle(int c0, int r0, int c1, int r1, int cost = 1)
    {
        for (int c = c0; c <= c1; ++c)
            for (int r = r0; r <= r1; ++r)
                set(c, r, cost);
    }

    MoveCost stepCost(int fromColumn, int fromRow, int toColumn, int toRow, const PathSearchRequest&, int&,
                      int spentBefore) override
    {
        int cost = kImpassable;
        if (isOnMap(toColumn, toRow) && areHexesAdjacent(fromColumn, fromRow, toColumn, toRow))
            cost = cost_[hexIndex(toColumn, toRow)];
        const auto c = static_cast<std::int16_t>(cost);
        return {c, c, c, static_cast<std::int16_t>(spentBefore)};
    }

private:
    std::vector<int> cost_;
};

using Hexes = std::vector<std::pair<int, int>>;

Hexes routeHexes()
{
    Hexes hexes;
    for (int i = 1; i < kPathStepRoom && pathStepList.entry[i].column != kRouteEndColumn; ++i)
        hexes.emplace_back(pathStepList.entry[i].column, pathStepList.entry[i].row);
    return hexes;
}

int routeCost()
{
    int sum = 0;
    for (int i = 1; i < kPathStepRoom && pathStepList.entry[i].column != kRouteEndColumn; ++i)
        sum += pathStepList.entry[i].cost;
    return sum;
}

PathSearchRequest request(int c0, int r0, int c1, int r1, int limit = 1000)
{
    PathSearchRequest r;
    r.startColumn = c0;
    r.startRow = r0;
    r.goalColumn = c1;
    r.goalRow = r1;
    r.buildRoute = true;
    r.costLimit = limit;
    return r;
}

class PathSearch : public ::testing::TestWithParam<OpenQueueKind> {
protected:
    PathSearch() { path.setOpenQueueKind(GetParam()); }
    ScenarioBuilder builder{19, 19};
    TableCostPath path;
};

TEST_P(PathSearch, RouteTakesTheCheaperCorridorAtItsSummedCost)
{
    // Two corridors from (2, 10) to (12, 10): straight along row 10 through a costly stretch, or
    // round by row 4 at cost 1 a hex.
    path.openRectangle(2, 10, 12, 10);
    for (int c = 5; c <= 9; ++c)
        path.set(c, 10, 9);
    path.openRectangle(2, 4, 2, 10);
    path.openRectangle(2, 4, 12, 4);
    path.openRectangle(12, 4, 12, 10);
    EXPECT_TRUE(path.search(request(2, 10, 12, 10)));
    const Hexes route = routeHexes();
    ASSERT_FALSE(route.empty());
    EXPECT_EQ(route.back(), std::make_pair(12, 10));
    EXPECT_EQ(routeCost(), static_cast<int>(route.size()));  // every step of the detour costs 1
    EXPECT_TRUE(areHexesAdjacent(2, 10, route[0].first, route[0].second));
    for (std::size_t i = 1; i < route.size(); ++i)
        EXPECT_TRUE(areHexesAdjacent(route[i - 1].first, route[i - 1].second, route[i].first, route[i].second));
    for (const auto& hex : route)
        EXPECT_FALSE(hex.second == 10 && hex.first >= 5 && hex.first <= 9) << "costly hex at column " << hex.first;

    // Cheapen the stretch and the straight way wins, with each step's cost in the list.
    for (int c = 5; c <= 9; ++c)
        path.set(c, 10, 2);
    EXPECT_TRUE(path.search(request(2, 10, 12, 10)));
    EXPECT_EQ(routeHexes().size(), 10u);
    EXPECT_EQ(routeCost(), 5 * 1 + 5 * 2);
    EXPECT_EQ(pathStepList.entry[4].cost, 2);
    EXPECT_EQ(pathStepList.entry[11].column, kRouteEndColumn);
}

TEST_P(PathSearch, StartAtTheGoalGivesAnEmptyRouteAndFalse)
{
    path.openRectangle(0, 0, 19, 19);
    EXPECT_FALSE(path.search(request(7, 7, 7, 7)));
    EXPECT_EQ(pathStepList.entry[1].column, kRouteEndColumn);
    EXPECT_TRUE(path.isClosed(7, 7));
    EXPECT_EQ(path.expandedCount(), 1);
}

TEST_P(PathSearch, UnreachableGoalEndsAtTheNearestClosedHex)
{
    // Goal (10, 10) with every hex from column 9 to 11 impassable; rows 9, 10 and 11 of
    // columns 8 and 12 are all two hexes from it, and the higher column, then row, wins.
    struct Case {
        const char* what;
        bool eastSide;
        std::pair<int, int> end;
    };
    const Case cases[] = {
        {"west side only: the highest of the tied rows", false, {8, 11}},
        {"both sides: the higher column", true, {12, 11}},
    };
    for (const Case& c : cases) {
        TableCostPath local;
        local.setOpenQueueKind(GetParam());
        local.openRectangle(0, 0, 8, 19);
        if (c.eastSide) {
            local.openRectangle(0, 19, 19, 19);  // the south edge joins the two sides
            local.openRectangle(12, 0, 19, 19);
            for (int column = 9; column <= 11; ++column)
                local.set(column, 19, 1);
        }
        EXPECT_FALSE(local.search(request(1, 1, 10, 10))) << c.what;
        const Hexes route = routeHexes();
        ASSERT_FALSE(route.empty()) << c.what;
        EXPECT_EQ(route.back(), c.end) << c.what;
        int column = -1;
        int row = -1;
        ASSERT_TRUE(local.nearestClosedHex(column, row));
        EXPECT_EQ(std::make_pair(column, row), c.end);
    }
}

TEST_P(PathSearch, CostLimitStopsExpansionAndImpassableStepsStillReachTheGoal)
{
    path.openRectangle(0, 5, 19, 5);
    // Limit 4: hexes up to four steps out are expanded, the fifth is only reached.
    EXPECT_FALSE(path.search(request(0, 5, 10, 5, 4)));
    EXPECT_TRUE(path.isClosed(4, 5));
    EXPECT_FALSE(path.isClosed(5, 5));
    EXPECT_TRUE(path.isReached(5, 5));
    EXPECT_EQ(routeHexes().back(), std::make_pair(4, 5));

    // A goal behind an impassable hex next to the expanded region is entered through that step:
    // reached, and the list shows the impassable cost.
    path.set(10, 5, kImpassable);
    EXPECT_TRUE(path.search(request(0, 5, 10, 5)));
    EXPECT_EQ(routeHexes().back(), std::make_pair(10, 5));
    EXPECT_EQ(pathStepList.entry[10].cost, kImpassable);
    EXPECT_FALSE(path.isClosed(10, 5));
    PathSearchRequest plain = request(0, 5, 10, 5);
    plain.buildRoute = false;
    EXPECT_TRUE(path.search(plain));
    // ... but never beyond it: the impassable hex is not expanded below a limit of 19999.
    EXPECT_FALSE(path.search(request(0, 5, 12, 5)));
    EXPECT_FALSE(path.isClosed(11, 5));
    // Nor with any larger limit: a total in the special range is never expanded.
    EXPECT_FALSE(path.search(request(0, 5, 12, 5, 40000)));
    EXPECT_FALSE(path.isClosed(10, 5));
}

TEST_P(PathSearch, FullOpenListEndsTheSearchAsIfItRanOut)
{
    struct RoomGuard {
        RoomGuard(int room)
        {
            sharedOpenList().setRoom(room);
            sharedFastOpenQueue().setRoom(room);
            sharedBucketOpenQueue().setRoom(room);
        }
        ~RoomGuard()
        {
            sharedOpenList().setRoom(kOpenListRoom);
            sharedFastOpenQueue().setRoom(kOpenListRoom);
            sharedBucketOpenQueue().setRoom(kOpenListRoom);
        }
    };
    path.openRectangle(0, 0, 19, 19);
    {
        RoomGuard guard(5);  // the sentinel and four open hexes
        EXPECT_FALSE(path.search(request(10, 10, 18, 10)));
        EXPECT_EQ(path.expandedCount(), 1);
        EXPECT_EQ(routeHexes().size(), 0u);  // the start is the nearest closed hex
    }
    EXPECT_TRUE(path.search(request(10, 10, 18, 10)));
}

TEST_P(PathSearch, LongRouteKeepsItsFirst992Steps)
{
    ScenarioBuilder big(699, 699);
    TableCostPath serpent;
    serpent.setOpenQueueKind(GetParam());
    // Down column 0, across at the bottom, up column 2, across at the top to column 4: about
    // 1,400 steps.
    serpent.openRectangle(0, 0, 0, 699);
    serpent.set(1, 699, 1);
    serpent.openRectangle(2, 0, 2, 699);
    serpent.set(3, 0, 1);
    serpent.set(4, 0, 1);
    EXPECT_TRUE(serpent.search(request(0, 0, 4, 0, 5000)));
    const Hexes route = routeHexes();
    ASSERT_EQ(route.size(), static_cast<std::size_t>(kMaxRouteSteps));
    EXPECT_EQ(pathStepList.entry[kMaxRouteSteps + 1].column, kRouteEndColumn);
    // The steps kept run on from the start without a gap and end partway up column 2.
    EXPECT_EQ(route.front(), std::make_pair(0, 1));
    for (std::size_t i = 1; i < route.size(); ++i)
        ASSERT_TRUE(areHexesAdjacent(route[i - 1].first, route[i - 1].second, route[i].first, route[i].second)) << i;
    EXPECT_EQ(route.back().first, 2);
    EXPECT_GT(route.back().second, 0);
}

TEST_P(PathSearch, RouteShowsSeenEnemiesAndExclusionZones)
{
    struct Case {
        const char* what;
        bool enemyTest;
        bool fog;
        std::uint8_t spotMarks;
        bool exclusion;
        int cost;
    };
    const Case cases[] = {
        {"plain step", true, false, 0, false, 3},
        {"enemy without fog", true, false, 0, false, kBlockedByEnemy},
        {"enemy not tested", false, false, 0, false, 3},
        {"enemy hidden by fog", true, true, 0, false, 3},
        {"enemy spotted under fog", true, true, kSpotFull[0], false, kBlockedByEnemy},
        {"exclusion zone", true, false, 0, true, kExclusionZoneCost},
        {"enemy in an exclusion zone", true, false, 0, true, kBlockedByEnemy},
    };
    for (const Case& c : cases) {
        ScenarioBuilder scenario;
        TableCostPath local;
        local.setOpenQueueKind(GetParam());
        local.openRectangle(0, 3, 19, 3);
        local.set(6, 3, 3);
        const std::string what = c.what;
        if (what.find("enemy") != std::string::npos)
            scenario.addUnit(1, 6, 3);
        gameOptions.option[kOptionFogOfWar] = c.fog ? 1 : 0;
        scenario.spotMarks(6, 3, c.spotMarks);
        if (c.exclusion)
            scenario.hexByte(6, 3, 41, kHexExclusionZone1);
        PathSearchRequest r = request(2, 3, 9, 3);
        r.enemyTest = c.enemyTest;
        EXPECT_TRUE(local.search(r)) << c.what;
        EXPECT_EQ(pathStepList.entry[4].column, 6) << c.what;
        EXPECT_EQ(pathStepList.entry[4].cost, c.cost) << c.what;
    }
}

// The order the steps out of a hex are priced in decides which of two equal routes is kept: the
// previous column, the same column, the next column, rising rows in each, neighbours only, and
// none outside the grid.
TEST_P(PathSearch, StepsOutOfAHexArePricedInColumnThenRowOrder)
{
    class RecordingPath : public TableCostPath {
    public:
        MoveCost stepCost(int fromColumn, int fromRow, int toColumn, int toRow, const PathSearchRequest& r, int& tier,
                          int spentBefore) override
        {
            asked.emplace_back(toColumn, toRow);
            return TableCostPath::stepCost(fromColumn, fromRow, toColumn, toRow, r, tier, spentBefore);
        }
        Hexes asked;
    };
    struct Case {
        int column;
        int row;
        Hexes asked;
    };
    const Case cases[] = {
        {5, 5, {{4, 4}, {4, 5}, {5, 4}, {5, 6}, {6, 4}, {6, 5}}},
        {6, 5, {{5, 5}, {5, 6}, {6, 4}, {6, 6}, {7, 5}, {7, 6}}},
        {0, 0, {{0, 1}, {1, 0}, {1, 1}}},
        {699, 699, {{698, 698}, {698, 699}, {699, 698}}},
        {0, 699, {{0, 698}, {1, 699}}},
    };
    for (const Case& c : cases) {
        // Every hex impassable: only the start is expanded.
        RecordingPath local;
        local.setOpenQueueKind(GetParam());
        local.search(request(c.column, c.row, 10, 10));
        EXPECT_EQ(local.asked, c.asked) << "from (" << c.column << ", " << c.row << ")";
    }
}

// Whether a battle lies within reach is asked of small boxes first and of a list of the map's
// battle hexes once a version has asked about more hexes than the map holds: either way the answer
// is the one of a walk over the whole map, at the map's edges and corners too.
TEST(BattleHexWithin, AnswersAsAWalkOverTheMap)
{
    ScenarioBuilder builder(79, 79);
    const std::vector<std::pair<int, int>> battles{{20, 20}, {21, 40}, {60, 61}, {79, 0}, {0, 79}};
    for (const auto& [column, row] : battles)
        terrainGrid[hexIndex(column, row)].roundsUsedTenths = 30;
    const auto walk = [&](int column, int row, int distance) {
        for (const auto& [c, r] : battles)
            if (hexDistance(column, row, c, r) <= distance)
                return true;
        return false;
    };
    noteMovementStateChange();
    int near = 0;
    // Small distances first (looked through box by box), then larger ones (from the list).
    for (const int distance : {0, 1, 2, 3, 5, 9, 17, 30, 200}) {
        for (int column = 0; column <= 79; column += 3) {
            for (int row = 0; row <= 79; row += 3) {
                const bool expected = walk(column, row, distance);
                near += expected ? 1 : 0;
                ASSERT_EQ(battleHexWithin(column, row, distance), expected)
                    << "(" << column << ", " << row << ") within " << distance;
            }
        }
        // A battle exactly at the distance, in each direction from it.
        for (const auto& [c, r] : battles) {
            for (const auto& [dc, dr] : std::vector<std::pair<int, int>>{{0, 1}, {1, 0}, {1, 1}, {-1, -1}, {0, -1}, {-1, 0}}) {
                const int column = c + dc * distance;
                const int row = r + dr * distance;
                if (column < 0 || column > 79 || row < 0 || row > 79)
                    continue;
                ASSERT_EQ(battleHexWithin(column, row, distance), walk(column, row, distance))
                    << "(" << column << ", " << row << ") within " << distance;
                ASSERT_EQ(battleHexWithin(column, row, distance - 1), walk(column, row, distance - 1))
                    << "(" << column << ", " << row << ") within " << distance - 1;
            }
        }
        noteMovementStateChange();
    }
    EXPECT_GT(near, 0);
    // A battle fought later is seen once the version has moved.
    terrainGrid[hexIndex(40, 5)].roundsUsedTenths = 10;
    noteMovementStateChange();
    EXPECT_TRUE(battleHexWithin(42, 6, 2));
    EXPECT_FALSE(battleHexWithin(45, 5, 4));
}

INSTANTIATE_TEST_SUITE_P(BothOpenLists, PathSearch,
                         ::testing::Values(OpenQueueKind::SortedArray, OpenQueueKind::Tree, OpenQueueKind::Buckets),
                         [](const ::testing::TestParamInfo<OpenQueueKind>& info) {
                             return info.param == OpenQueueKind::Buckets ? std::string("Buckets")
                                    : info.param == OpenQueueKind::Tree  ? std::string("Tree")
                                                                         : std::string("SortedArray");
                         });

}  // namespace
