// The tree and bucket open lists against the sorted array on random maps: every search must find
// the same route, the same result and the same closed and reached hexes with each list.
#include "engine/path_search.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/path_step_list.h"
#include "engine/spotting.h"
#include "engine/unit_paths.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

// Step costs drawn per hex from a table that includes 0, -1, the special values and costs large
// enough to wrap the 16-bit totals, so that priorities of 0, negative priorities and every branch
// of the insertion rule turn up.
class RandomCostPath : public CQRPath {
public:
    // Both costs of each hex are drawn once from the seed, so objects built with the same seed
    // hold identical maps. That lets the three members of a Trio differ in nothing but their open
    // list.
    explicit RandomCostPath(std::uint32_t seed) : cost_(kHexCount), search_(kHexCount)
    {
        // The value 1 fills four of the eighteen places and 2 fills two, so cheap steps come up
        // more often than the special and very large ones.
        static const int costs[] = {0, 1, 1, 1, 1, 2, 2, 3, 5, 8, 13, 100, 4000, 16000, 19997, 19998, 19999, -1};
        std::mt19937 random(seed);
        for (int i = 0; i < kHexCount; ++i) {
            cost_[i] = static_cast<std::int16_t>(costs[random() % std::size(costs)]);
            // One hex in four searches by its real cost; the others get an unrelated 0 to 6, so
            // the order of expansion often disagrees with the cost being totalled. The second draw
            // happens only in that other branch, so a change here shifts the costs of later hexes
            // too.
            search_[i] = static_cast<std::int16_t>(random() % 4 == 0 ? cost_[i] : random() % 7);
        }
    }

    // The cost depends on the hex entered, not on the direction or the unit. The last field hands
    // back the amount spent so far cut to 16 bits: 40000 would come back as -25536.
    MoveCost stepCost(int fromColumn, int fromRow, int toColumn, int toRow, const PathSearchRequest&, int&,
                      int spentBefore) override
    {
        // Tested before the lookup, so the cost tables are read only for hexes on the map.
        if (!isOnMap(toColumn, toRow) || !areHexesAdjacent(fromColumn, fromRow, toColumn, toRow))
            return {kImpassable, kImpassable, kImpassable, 0};
        const int index = hexIndex(toColumn, toRow);
        return {cost_[index], cost_[index], search_[index], static_cast<std::int16_t>(spentBefore)};
    }

private:
    std::vector<std::int16_t> cost_;
    std::vector<std::int16_t> search_;
};

// A copy of what one search left behind. It has to be a copy because pathStepList is shared by the
// three searches being compared.
struct Outcome {
    bool result = false;
    std::vector<PathStep> route;
    std::vector<std::uint8_t> marks;  // 1 closed, 2 reached, per hex of the map
    int expanded = 0;
};

Outcome runOnce(CQRPath& path, const PathSearchRequest& request)
{
    Outcome out;
    out.result = path.search(request);
    // Copying starts at entry 1 and includes the end marker, so the route lengths compared count
    // it as well. The room limit ends the loop if no marker is found. The list is copied even when
    // the search fails or no route was asked for.
    for (int i = 1; i < kPathStepRoom; ++i) {
        out.route.push_back(pathStepList.entry[i]);
        if (pathStepList.entry[i].column == kRouteEndColumn)
            break;
    }
    // Hexes go column by column: with 30 rows, hex (2, 3) is mark 2 * 30 + 3 = 63. A hex that is
    // both closed and reached would give 3.
    for (int c = 0; c <= mapMaxColumn; ++c)
        for (int r = 0; r <= mapMaxRow; ++r)
            out.marks.push_back(static_cast<std::uint8_t>((path.isClosed(c, r) ? 1 : 0) | (path.isReached(c, r) ? 2 : 0)));
    out.expanded = path.expandedCount();
    return out;
}

void expectSame(const Outcome& a, const Outcome& b, const std::string& what)
{
    ASSERT_EQ(a.result, b.result) << what;
    ASSERT_EQ(a.expanded, b.expanded) << what;
    // The sizes must match before the loop, which indexes both routes by the length of the first.
    ASSERT_EQ(a.route.size(), b.route.size()) << what;
    // The message says i + 1 because route[0] was copied from entry 1 of the step list.
    for (std::size_t i = 0; i < a.route.size(); ++i) {
        ASSERT_EQ(a.route[i].column, b.route[i].column) << what << " entry " << i + 1;
        ASSERT_EQ(a.route[i].row, b.route[i].row) << what << " entry " << i + 1;
        ASSERT_EQ(a.route[i].cost, b.route[i].cost) << what << " entry " << i + 1;
    }
    ASSERT_TRUE(a.marks == b.marks) << what << ": closed or reached hexes differ";
}

// The same search with each open list, on three objects of one class.
template <typename Path>
struct Trio {
    // Separate objects, so no search sees the marks or the queue of another kind.
    Path sorted;
    Path tree;
    Path buckets;

    // The arguments are taken by value and passed on as copies, since three constructors use the
    // same ones.
    template <typename... Args>
    explicit Trio(Args... args) : sorted(args...), tree(args...), buckets(args...)
    {
        sorted.setOpenQueueKind(OpenQueueKind::SortedArray);
        tree.setOpenQueueKind(OpenQueueKind::Tree);
        buckets.setOpenQueueKind(OpenQueueKind::Buckets);
    }

    // The sorted array is the reference for both others. The objects are kept between calls, so
    // each search after the first also shows whether anything left over from the one before leaks
    // in.
    void compare(const PathSearchRequest& request, const std::string& what)
    {
        const Outcome a = runOnce(sorted, request);
        const Outcome b = runOnce(tree, request);
        const Outcome c = runOnce(buckets, request);
        expectSame(a, b, what + " (tree)");
        expectSame(a, c, what + " (buckets)");
    }
};

TEST(PathDifferential, RandomCostsAndOddPriorities)
{
    // 29 is the highest column and row, which is why the coordinates below are drawn modulo 30.
    ScenarioBuilder builder(29, 29);
    std::mt19937 random(7001);
    for (int map = 0; map < 6; ++map) {
        Trio<RandomCostPath> paths(static_cast<std::uint32_t>(1000 + map));
        for (int search = 0; search < 40; ++search) {
            PathSearchRequest request;
            request.startColumn = static_cast<int>(random() % 30);
            request.startRow = static_cast<int>(random() % 30);
            request.goalColumn = static_cast<int>(random() % 30);
            request.goalRow = static_cast<int>(random() % 30);
            // The last two limits do not fit a signed 16-bit total, and 19998 is itself one of the
            // step costs, just under 19999.
            const int limits[] = {20, 200, 19998, 40000, 65535};
            request.costLimit = limits[random() % std::size(limits)];
            request.buildRoute = random() % 4 != 0;
            paths.compare(request, "map " + std::to_string(map) + " search " + std::to_string(search));
        }
    }
}

// A random 40 x 40 scenario: mixed terrain, rivers, roads, water, units of both forces, some seen.
void randomScenario(ScenarioBuilder& builder, std::mt19937& random)
{
    builder.equipScenario();
    builder.ownAll(0);
    // Three of the twelve places are 0, which leaves about a quarter of the hexes without a
    // terrain feature.
    const int terrain[] = {0, 0, 0, kFeatureForest, kFeatureHills, kFeatureMarsh, kFeatureMountains,
                           kFeatureDeepWater, kFeatureShallowWater, kFeatureRocky, kFeatureCropland, kFeatureUrban};
    for (int c = 0; c <= 39; ++c) {
        for (int r = 0; r <= 39; ++r) {
            const int feature = terrain[random() % std::size(terrain)];
            if (feature != 0)
                builder.feature(c, r, feature);
            if (random() % 12 == 0)
                builder.feature(c, r, kFeatureRiver, static_cast<std::uint8_t>(random() % 64));
            // The link runs to column c + 1, so the last column starts none.
            if (random() % 6 == 0 && c < 39)
                builder.link(random() % 2 == 0 ? kFeatureRoad : kFeatureImprovedRoad, c, r, c + 1, r);
            if (random() % 40 == 0)
                builder.hexByte(c, r, 41, kHexExclusionZone1);
            if (random() % 3 == 0)
                builder.spotMarks(c, r, kSpotAll);
        }
    }
    for (int i = 0; i < 60; ++i)
        builder.addUnit(static_cast<int>(random() % 2), static_cast<int>(random() % 40), static_cast<int>(random() % 40));
}

TEST(PathDifferential, LandAndShipRoutesOnRandomScenarios)
{
    // One generator serves all maps and searches, so adding or removing a draw anywhere changes
    // every scenario after it.
    std::mt19937 random(424242);
    for (int map = 0; map < 4; ++map) {
        ScenarioBuilder builder(39, 39);
        randomScenario(builder, random);
        CUnitType* walker = builder.addUnit(0, 0, 0);
        CUnitType* truck = builder.addUnit(0, 0, 0);
        ScenarioBuilder::giveSlots(truck, {{kEqTruck, 10}, {kEqTank, 4}});
        CUnitType* ship = builder.addUnit(0, 0, 0);
        ScenarioBuilder::giveSlots(ship, {{kEqShip, 3}});
        // The three units get the same movement values, and their characteristics are replaced,
        // not added to.
        for (CUnitType* unit : {walker, truck, ship}) {
            unit->fullMovement = 60;
            unit->movementLeft = 60;
            unit->transportPercent = 50;
            unit->characteristics = 0x4;
        }
        Trio<CQRLandUnitPath> land;
        Trio<CQRNavalUnitPath> naval;
        for (int search = 0; search < 60; ++search) {
            // The units take turns, 20 searches each per map: search 0 is the walker, 1 the truck,
            // 2 the ship.
            CUnitType* unit = search % 3 == 0 ? walker : search % 3 == 1 ? truck : ship;
            PathSearchRequest request;
            // The start is drawn freely, although the units themselves were placed at (0, 0).
            request.startColumn = static_cast<int>(random() % 40);
            request.startRow = static_cast<int>(random() % 40);
            request.goalColumn = static_cast<int>(random() % 40);
            request.goalRow = static_cast<int>(random() % 40);
            request.force = 0;
            request.unit = unit;
            request.movementClass = getUnitMovementClass(unit, false);
            request.zocPercent = static_cast<int>(random() % 30);
            request.enemyTest = random() % 2 == 0;
            request.buildRoute = true;
            // From a limit that ends most long searches early to one far above the units' 60
            // movement points.
            const int limits[] = {8, 60, 400};
            request.costLimit = limits[random() % std::size(limits)];
            const std::string what = "map " + std::to_string(map) + " search " + std::to_string(search);
            // The ship needs the naval path class; walker and truck share the land one, so its
            // objects change unit between searches.
            if (unit == ship)
                naval.compare(request, what + " (ship)");
            else
                land.compare(request, what);
        }
    }
}

}  // namespace
