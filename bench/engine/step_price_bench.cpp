// Step prices on a 700 x 700 map with 8,000 units of each force in stacks of one to three: every
// step out of every hex of a 300 x 300 block of the front, priced as route searches price them,
// with the search caches off and on. On, the first pass of a search fills the kept figures; the
// passes of a sharing window read them (the same unit again, and units of another profile, which
// keep the stack figures but price the entries afresh). The memory the kept figures hold is sized
// for the largest map and reported beside.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <ctime>
#include <random>
#include <utility>

#include "engine/movement_costs.h"
#include "engine/path_search_loop.h"
#include "engine/search_caches.h"
#include "engine/weather.h"
#include "equipment/equipment_record.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"
#include "support/play_world.h"

namespace {

constexpr int kBlockFirst = 200;
constexpr int kBlockLast = 499;
constexpr int kUnitsEachForce = 8000;

CUnitType* movers[2] = {nullptr, nullptr};

void place(CUnitType* unit, int column, int row, int type, int number)
{
    resetUnitRecord(unit, true);
    unit->slots[0] = {static_cast<std::int16_t>(type), static_cast<std::int16_t>(number),
                      static_cast<std::int16_t>(number), 0};
    replaceUnitStatus(unit, kStatusDefending);
    unit->column = static_cast<std::int16_t>(column);
    unit->row = static_cast<std::int16_t>(row);
    unit->fullMovement = 100;
    unit->movementLeft = 100;
    unit->transportPercent = 50;
    unit->characteristics = 0x4;
    std::int16_t& head = hexUnitHead[hexIndex(column, row)];
    setNextUnitInStack(unit, unitAt(head));
    head = static_cast<std::int16_t>(getUnitIndex(unit));
}

// Random terrain with a road every 20 rows; force 0 owns and holds the western half of the block,
// force 1 the eastern; every hex is seen by both.
void buildFront()
{
    if (movers[0] != nullptr)
        return;
    resetPlayWorld();
    scenarioEnvironment = ScenarioEnvironment{7, 0, 1, 5, 999, 999};
    setupWeatherZones();
    setEquipmentFlag(equipmentTable[1], EquipmentFlag::SlowMovement, true);
    setEquipmentFlag(equipmentTable[1], EquipmentFlag::Infantry, true);
    setEquipmentFlag(equipmentTable[2], EquipmentFlag::Transport, true);
    setEquipmentFlag(equipmentTable[2], EquipmentFlag::MotorizedMovement, true);
    std::mt19937 random(300300);
    const int middle = (kBlockFirst + kBlockLast) / 2;
    for (int column = 0; column < kMapSize; ++column) {
        for (int row = 0; row < kMapSize; ++row) {
            TerrainTile& tile = terrainGrid[hexIndex(column, row)];
            // Each feature covers its share of the hexes, in percent; the rest is open ground.
            static constexpr std::pair<int, int> kCover[] = {{kFeatureForest, 10}, {kFeatureHills, 7},
                                                             {kFeatureCropland, 6}, {kFeatureMarsh, 3},
                                                             {kFeatureRiver, 3},    {kFeatureUrban, 6},
                                                             {kFeatureRocky, 5}};
            int pick = static_cast<int>(random() % 100);
            for (const auto& [feature, percent] : kCover) {
                if (pick < percent) {
                    tile.byteAt(feature) =
                        feature == kFeatureRiver ? static_cast<std::uint8_t>(random() & 63) : std::uint8_t{1};
                    break;
                }
                pick -= percent;
            }
            if (row % 20 == 0 && column + 1 < kMapSize) {
                tile.byteAt(kFeatureRoad) |= static_cast<std::uint8_t>(hexsideBitToward(column + 1, row, column, row));
                terrainGrid[hexIndex(column + 1, row)].byteAt(kFeatureRoad) |=
                    static_cast<std::uint8_t>(hexsideBitToward(column, row, column + 1, row));
            }
            tile.sideMarks = 0x0F;
            tile.ownerAndWeather = static_cast<std::uint8_t>(column > middle ? kHexOwnerForce2 : 0);
        }
    }
    for (int force = 0; force < 2; ++force) {
        int placed = 0;
        while (placed < kUnitsEachForce) {
            const int column = force == 0 ? kBlockFirst + static_cast<int>(random() % (middle - kBlockFirst + 1))
                                          : middle + 1 + static_cast<int>(random() % (kBlockLast - middle));
            const int row = kBlockFirst + static_cast<int>(random() % (kBlockLast - kBlockFirst + 1));
            const int stack = 1 + static_cast<int>(random() % 3);
            for (int s = 0; s < stack && placed < kUnitsEachForce; ++s, ++placed)
                place(unitAt(force * kUnitsPerForce + placed), column, row, 1 + static_cast<int>(random() % 2),
                      5 + static_cast<int>(random() % 40));
        }
    }
    movers[0] = unitAt(kUnitsEachForce - 1);
    movers[1] = unitAt(kUnitsEachForce - 2);
    movers[1]->transportPercent = 80;  // another profile
}

// Processor time of this thread: the machine may be shared.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Prices every step out of every hex of the block once; returns the steps priced. In the loop's
// form the steps are settled once and each is given its side, as the route search prices them.
std::int64_t priceBlock(const CUnitType* unit, bool loopForm)
{
    std::int64_t steps = 0;
    int sum = 0;
    const bool settled = loopForm && beginLandSearchSteps(unit, 0, true, 4, 0);
    for (int column = kBlockFirst; column <= kBlockLast; ++column)
        for (int row = kBlockFirst; row <= kBlockLast; ++row) {
            if (settled)
                prefetchLandSearchSteps(column, row);
            for (const path_loop::Neighbour& n : path_loop::neighbours()[static_cast<std::size_t>(column & 1)]) {
                const int c = column + n.column;
                const int r = row + n.row;
                sum += settled ? landSearchStep(column, row, c, r, n.side, 0).cost
                               : landMoveCostInSearch(column, row, c, r, unit, 0, true, 4, 0, 0).cost;
                ++steps;
            }
        }
    benchmark::DoNotOptimize(sum);
    return steps;
}

// Mode 0: caches off; 1: every pass a search of its own; 2: passes of the same unit inside a
// window; 3: units of two profiles in turn inside a window; 4 and 5: 1 and 2 in the search loop's
// form.
void BM_PriceEveryStep(benchmark::State& state)
{
    buildFront();
    const bool loopForm = state.range(0) >= 4;
    const int mode = static_cast<int>(state.range(0)) - (loopForm ? 3 : 0);
    searchCaches.enabled = mode != 0;
    std::int64_t steps = 0;
    double seconds = 0;
    std::uint64_t search = 1;
    {
        const SharedSearchWindow window;
        for (auto _ : state) {
            if (mode < 2) {
                state.PauseTiming();
                noteMovementStateChange();
                state.ResumeTiming();
            }
            runningSearchNumber = search;
            const double start = threadSeconds();
            steps += priceBlock(movers[mode == 3 ? search % 4 / 2 : 0], loopForm);
            seconds += threadSeconds() - start;
            search += 2;
        }
    }
    runningSearchNumber = 0;
    searchCaches.enabled = true;
    state.counters["ns_per_step"] = benchmark::Counter(steps > 0 ? seconds * 1e9 / static_cast<double>(steps) : 0);
    state.counters["kept_mb"] = benchmark::Counter(static_cast<double>(stepPriceMemoryBytes()) / 1e6);
}
BENCHMARK(BM_PriceEveryStep)->ArgName("mode")->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace
