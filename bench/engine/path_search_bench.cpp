// The path search on a random 700 x 700 map: land routes of 10 and 200 hexes, a goal that cannot
// be reached and a land connection test that misses at its limit of 260, with the sorted-array
// open list, the tree and the buckets, and Boost Graph Library's Dijkstra on the same step costs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/connection_paths.h"
#include "engine/path_open_buckets.h"
#include "engine/path_search.h"
#include "engine/unit_paths.h"
#include "engine/weather.h"
#include "equipment/equipment_record.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/scenario_defaults.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"
#include "support/play_world.h"

#if ZARVONNE_HAVE_BGL
#include <boost/graph/compressed_sparse_row_graph.hpp>
#include <boost/graph/dijkstra_shortest_paths_no_color_map.hpp>
#endif

namespace {

constexpr int kStartColumn = 350;
constexpr int kStartRow = 350;
// The unreachable goal lies on a one-hex island 100 hexes from the start; the connection test
// asks for another island far out of its reach.
constexpr int kIslandColumn = 350;
constexpr int kIslandRow = 450;
constexpr int kFarIslandColumn = 620;
constexpr int kFarIslandRow = 620;

CUnitType* mover = nullptr;

void ringOfWater(int column, int row)
{
    for (int radius = 1; radius <= 2; ++radius)
        walkHexRing(column, row, radius, [](int c, int r, int) {
            TerrainTile& tile = terrainGrid[hexIndex(c, r)];
            tile = TerrainTile{};
            tile.byteAt(kFeatureDeepWater) = 1;
            return false;
        });
}

// Mixed terrain with a twentieth of deep water, a road every 50 rows, one foot unit of force 0.
void buildRandomMap()
{
    if (mover != nullptr)
        return;
    resetPlayWorld();
    computerSides = 2;
    scenarioEnvironment = ScenarioEnvironment{4, 0, 1, 5, 999, 999};
    setupWeatherZones();
    std::mt19937 random(700700);
    for (int column = 0; column < kMapSize; ++column) {
        for (int row = 0; row < kMapSize; ++row) {
            TerrainTile& tile = terrainGrid[hexIndex(column, row)];
            const int pick = static_cast<int>(random() % 100);
            const int feature = pick < 55   ? 0
                                : pick < 65 ? kFeatureForest
                                : pick < 72 ? kFeatureHills
                                : pick < 78 ? kFeatureCropland
                                : pick < 82 ? kFeatureMarsh
                                : pick < 86 ? kFeatureRocky
                                : pick < 89 ? kFeatureMountains
                                : pick < 95 ? kFeatureUrban
                                            : kFeatureDeepWater;
            if (feature != 0)
                tile.byteAt(feature) = 1;
            if (row % 50 == 0 && column + 1 < kMapSize) {
                // The side bits toward the next column's neighbour on the same row.
                tile.byteAt(kFeatureRoad) |= static_cast<std::uint8_t>(hexsideBitToward(column + 1, row, column, row));
                terrainGrid[hexIndex(column + 1, row)].byteAt(kFeatureRoad) |=
                    static_cast<std::uint8_t>(hexsideBitToward(column, row, column + 1, row));
            }
        }
    }
    for (int column : {kStartColumn, kStartColumn + 10, kStartColumn + 200})
        terrainGrid[hexIndex(column, kStartRow)] = TerrainTile{};
    ringOfWater(kIslandColumn, kIslandRow);
    ringOfWater(kFarIslandColumn, kFarIslandRow);
    setEquipmentFlag(equipmentTable[1], EquipmentFlag::SlowMovement, true);
    setEquipmentFlag(equipmentTable[1], EquipmentFlag::Infantry, true);
    mover = unitAt(0);
    resetUnitRecord(mover, true);
    mover->slots[0] = {1, 10, 10, 0};
    replaceUnitStatus(mover, kStatusDefending);
    mover->column = kStartColumn;
    mover->row = kStartRow;
    mover->fullMovement = 1000;
    mover->movementLeft = 1000;
    mover->transportPercent = 100;
    mover->characteristics = 0x4;
    hexUnitHead[hexIndex(kStartColumn, kStartRow)] = 0;
}

struct Target {
    int column;
    int row;
    int limit;
};

// Range argument: 10 and 200 are routes of that many hexes east; 0 the island 100 hexes south,
// searched with a computer unit's budget of twice the distance.
Target targetOf(int distance)
{
    if (distance == 0)
        return {kIslandColumn, kIslandRow, 200};
    return {kStartColumn + distance, kStartRow, 1000};
}

PathSearchRequest requestFor(const Target& target)
{
    PathSearchRequest request;
    request.startColumn = kStartColumn;
    request.startRow = kStartRow;
    request.goalColumn = target.column;
    request.goalRow = target.row;
    request.force = 0;
    request.unit = mover;
    request.movementClass = getUnitMovementClass(mover, false);
    request.enemyTest = true;
    request.buildRoute = true;
    request.costLimit = target.limit;
    return request;
}

// The six neighbour slots of a hex: the previous column's upper and lower neighbour, the hexes
// above and below, the next column's upper and lower neighbour; -1 for a hex that is none.
int neighbourSlot(int column, int row, int toColumn, int toRow)
{
    const int upper = (column & 1) != 0 ? row - 1 : row;
    switch (toColumn - column) {
    case -1:
        return toRow == upper ? 0 : toRow == upper + 1 ? 1 : -1;
    case 0:
        return toRow == row - 1 ? 2 : toRow == row + 1 ? 3 : -1;
    case 1:
        return toRow == upper ? 4 : toRow == upper + 1 ? 5 : -1;
    default:
        return -1;
    }
}

// The land unit's own step prices, computed once for every hex and direction.
struct PricedMap {
    std::vector<std::int16_t> search;  // 6 per hex by neighbour slot; -1 where impassable
    std::vector<std::int16_t> effective;
};

const PricedMap& pricedMap()
{
    static const PricedMap map = [] {
        buildRandomMap();
        PricedMap m;
        m.search.assign(static_cast<std::size_t>(kHexCount) * 6, -1);
        m.effective.assign(static_cast<std::size_t>(kHexCount) * 6, -1);
        CQRLandUnitPath pricing;
        const PathSearchRequest request = requestFor(targetOf(10));
        for (int column = 0; column < kMapSize; ++column) {
            for (int row = 0; row < kMapSize; ++row) {
                anyNeighbour(column, row, [&](int c, int r) {
                    int tier = 6;
                    const MoveCost step = pricing.stepCost(column, row, c, r, request, tier, 0);
                    const std::size_t at =
                        static_cast<std::size_t>(hexIndex(column, row)) * 6 + neighbourSlot(column, row, c, r);
                    if (!isSpecialCost(step.cost)) {
                        m.search[at] = step.searchCost;
                        m.effective[at] = step.effectiveCost;
                    }
                    return false;
                });
            }
        }
        return m;
    }();
    return map;
}

// Our search over the table of prices, so that the search itself is timed beside the graph
// library on exactly the same costs.
class PricedPath : public CQRPath {
public:
    MoveCost stepCost(int fromColumn, int fromRow, int toColumn, int toRow, const PathSearchRequest&, int&,
                      int) override
    {
        const int slot = neighbourSlot(fromColumn, fromRow, toColumn, toRow);
        if (slot < 0 || !isOnMap(toColumn, toRow))
            return {kImpassable, kImpassable, kImpassable, 0};
        const PricedMap& map = pricedMap();
        const std::size_t at = static_cast<std::size_t>(hexIndex(fromColumn, fromRow)) * 6 + slot;
        if (map.search[at] < 0)
            return {kImpassable, kImpassable, kImpassable, 0};
        return {map.effective[at], map.effective[at], map.search[at], 0};
    }
};

OpenQueueKind kindOf(const benchmark::State& state)
{
    return static_cast<OpenQueueKind>(state.range(1));
}

void labelRun(benchmark::State& state, const CQRPath& path, bool reached)
{
    state.counters["expanded"] = path.expandedCount();
    const char* names[] = {"sorted array", "tree", "buckets"};
    const bool fellBack = kindOf(state) == OpenQueueKind::Buckets && sharedBucketOpenQueue().usingTree();
    state.SetLabel(std::string(names[state.range(1)]) + (fellBack ? " (moved to the tree)" : "") +
                   (reached ? ", reached" : ", not reached"));
}

// The land unit path with its live step prices (landMoveCost for every neighbour).
void BM_LandUnitRoute(benchmark::State& state)
{
    buildRandomMap();
    static CQRLandUnitPath path;
    path.setOpenQueueKind(kindOf(state));
    const PathSearchRequest request = requestFor(targetOf(static_cast<int>(state.range(0))));
    bool reached = false;
    for (auto _ : state)
        benchmark::DoNotOptimize(reached = path.search(request));
    labelRun(state, path, reached);
}
BENCHMARK(BM_LandUnitRoute)
    ->ArgsProduct({{10, 200, 0}, {0, 1, 2}})
    ->ArgNames({"hexes", "list"})
    ->Unit(benchmark::kMillisecond);

// The same searches over the priced table.
void BM_PricedRoute(benchmark::State& state)
{
    pricedMap();
    static PricedPath path;
    path.setOpenQueueKind(kindOf(state));
    const PathSearchRequest request = requestFor(targetOf(static_cast<int>(state.range(0))));
    bool reached = false;
    for (auto _ : state)
        benchmark::DoNotOptimize(reached = path.search(request));
    labelRun(state, path, reached);
}
BENCHMARK(BM_PricedRoute)
    ->ArgsProduct({{10, 200, 0}, {0, 1, 2}})
    ->ArgNames({"hexes", "list"})
    ->Unit(benchmark::kMillisecond);

// A land connection test that misses: every hex within 260 steps is expanded.
void BM_IsLandReachableMiss(benchmark::State& state)
{
    buildRandomMap();
    landConnectionPath().setOpenQueueKind(kindOf(state));
    bool joined = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(joined = isLandReachable(kStartColumn, kStartRow, kFarIslandColumn, kFarIslandRow));
    labelRun(state, landConnectionPath(), joined);
}
BENCHMARK(BM_IsLandReachableMiss)->ArgsProduct({{260}, {0, 1, 2}})->ArgNames({"limit", "list"})->Unit(benchmark::kMillisecond);

#if ZARVONNE_HAVE_BGL

using Graph = boost::compressed_sparse_row_graph<boost::directedS, boost::no_property, int>;

struct Stop {};

// Dijkstra from the start, stopped at the goal or once the nearest open vertex is past the bound.
struct StopAt : boost::default_dijkstra_visitor {
    int goal;
    int bound;
    const std::vector<int>* distance;
    int* examined;
    void examine_vertex(std::size_t vertex, const Graph&) const
    {
        if (static_cast<int>(vertex) == goal || (*distance)[vertex] > bound)
            throw Stop{};
        ++*examined;
    }
};

// unitSteps: every passable step costs 1 (the land connection test); otherwise the search costs.
const Graph& graphOf(bool unitSteps)
{
    auto build = [](bool unit) {
        const PricedMap& map = pricedMap();
        std::vector<std::pair<int, int>> edges;
        std::vector<int> weights;
        edges.reserve(static_cast<std::size_t>(kHexCount) * 6);
        for (int column = 0; column < kMapSize; ++column) {
            for (int row = 0; row < kMapSize; ++row) {
                anyNeighbour(column, row, [&](int c, int r) {
                    const std::size_t at =
                        static_cast<std::size_t>(hexIndex(column, row)) * 6 + neighbourSlot(column, row, c, r);
                    if (map.search[at] >= 0) {
                        edges.emplace_back(hexIndex(column, row), hexIndex(c, r));
                        weights.push_back(unit ? 1 : map.search[at]);
                    }
                    return false;
                });
            }
        }
        return Graph(boost::edges_are_sorted, edges.begin(), edges.end(), weights.begin(), kHexCount);
    };
    static const Graph searchGraph = build(false);
    static const Graph stepGraph = build(true);
    return unitSteps ? stepGraph : searchGraph;
}

int bglExamined = 0;

bool bglRun(const Graph& graph, int goal, int bound, std::vector<int>& distance, std::vector<std::size_t>& parent)
{
    StopAt visitor;
    visitor.goal = goal;
    visitor.bound = bound;
    visitor.distance = &distance;
    bglExamined = 0;
    visitor.examined = &bglExamined;
    try {
        boost::dijkstra_shortest_paths_no_color_map(
            graph, static_cast<std::size_t>(hexIndex(kStartColumn, kStartRow)),
            boost::predecessor_map(parent.data()).distance_map(distance.data()).weight_map(boost::get(boost::edge_bundle, graph)).visitor(visitor));
    } catch (const Stop&) {
    }
    return distance[static_cast<std::size_t>(goal)] <= bound;
}

// The graph library on the priced costs; the unreachable case stops at the same budget (in
// search cost, twice the effective cost).
void BM_BglDijkstraRoute(benchmark::State& state)
{
    const Graph& graph = graphOf(false);
    const Target target = targetOf(static_cast<int>(state.range(0)));
    std::vector<int> distance(kHexCount);
    std::vector<std::size_t> parent(kHexCount);
    bool reached = false;
    for (auto _ : state)
        benchmark::DoNotOptimize(reached = bglRun(graph, hexIndex(target.column, target.row), 2 * target.limit,
                                                  distance, parent));
    state.counters["examined"] = bglExamined;
    state.SetLabel(reached ? "reached" : "not reached");
}
BENCHMARK(BM_BglDijkstraRoute)->Arg(10)->Arg(200)->Arg(0)->ArgName("hexes")->Unit(benchmark::kMillisecond);

void BM_BglLandMiss(benchmark::State& state)
{
    const Graph& graph = graphOf(true);
    std::vector<int> distance(kHexCount);
    std::vector<std::size_t> parent(kHexCount);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            bglRun(graph, hexIndex(kFarIslandColumn, kFarIslandRow), kConnectionSearchLimit, distance, parent));
    state.counters["examined"] = bglExamined;
}
BENCHMARK(BM_BglLandMiss)->Arg(260)->ArgName("limit")->Unit(benchmark::kMillisecond);

#endif

}  // namespace
