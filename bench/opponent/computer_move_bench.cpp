// One computer move of a side of 2,000 units in 200 formations against 500 enemy units on a
// 100 x 100 map: the planning pass of a takeover (no hand-over), timed, with the random draws,
// path searches and hexes expanded it made as counters.
#include <benchmark/benchmark.h>

#include <cstdint>

#if ZARVONNE_HAVE_TEST_SUPPORT

#include "engine/engine_state.h"
#include "engine/path_search.h"
#include "engine/turn_state.h"
#include "model/formation_table.h"
#include "model/random_numbers.h"
#include "model/unit_table.h"
#include "opponent/computer_player.h"
#include "opponent/opponent_state.h"
#include "support/scenario_builder.h"

namespace {

using zarvonne::test::ScenarioBuilder;

constexpr int kSideUnits = 2000;
constexpr int kUnitsPerFormation = 10;
constexpr int kEnemyUnits = 500;

// Blue holds the western half in columns of stacks and attacks toward the middle of the red half;
// red defends the east. Every formation is active, and every unit has rifles.
void buildBattlefield()
{
    static ScenarioBuilder* builder = nullptr;
    delete builder;
    builder = new ScenarioBuilder(99, 99);
    builder->equipScenario().ownColumns(0, 49, 0).ownColumns(50, 99, 1).spotAll(0x0F).seed(4242);
    for (int f = 0; f < kSideUnits / kUnitsPerFormation; ++f) {
        builder->formation(0, f, kOrdersAttack, 75, 30);
        formationAt(0, f)->state = 1;
    }
    for (int f = 0; f < kEnemyUnits / kUnitsPerFormation; ++f) {
        builder->formation(1, f, kOrdersDefend, 60, 30);
        formationAt(1, f)->state = 1;
    }
    for (int i = 0; i < kSideUnits; ++i) {
        CUnitType* unit = builder->addUnit(0, 5 + (i / 50) % 40, 5 + (i % 50) + (i / 2000), 10, 20);
        ScenarioBuilder::giveSlots(unit, {{zarvonne::test::kEqRifle, 20}});
        unit->fullMovement = unit->movementLeft = 20;
        builder->inFormation(unit, i / kUnitsPerFormation);
    }
    for (int i = 0; i < kEnemyUnits; ++i) {
        CUnitType* unit = builder->addUnit(1, 55 + (i / 50) % 40, 5 + (i % 50), 10, 20);
        ScenarioBuilder::giveSlots(unit, {{zarvonne::test::kEqRifle, 20}});
        unit->fullMovement = unit->movementLeft = 20;
        builder->inFormation(unit, i / kUnitsPerFormation);
    }
}

int drawsBetween(std::uint32_t from, std::uint32_t to)
{
    for (int count = 0; count < 50'000'000; ++count) {
        if (from == to)
            return count;
        nextRandomBits(from);
    }
    return -1;
}

void BM_ComputerMove2000Units(benchmark::State& state)
{
    double draws = 0;
    double searches = 0;
    double expanded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        buildBattlefield();
        currentSide = 0;
        computerSides = 2;
        computerTakeover = 1;
        const std::uint32_t before = rndState;
        const PathSearchTotals pathsBefore = pathSearchTotals;
        state.ResumeTiming();
        benchmark::DoNotOptimize(runComputerPlayer(true, -1));
        state.PauseTiming();
        draws += drawsBetween(before, rndState);
        searches += static_cast<double>(pathSearchTotals.searches - pathsBefore.searches);
        expanded += static_cast<double>(pathSearchTotals.expanded - pathsBefore.expanded);
        state.ResumeTiming();
    }
    state.counters["draws"] = benchmark::Counter(draws, benchmark::Counter::kAvgIterations);
    state.counters["path_searches"] = benchmark::Counter(searches, benchmark::Counter::kAvgIterations);
    state.counters["hexes_expanded"] = benchmark::Counter(expanded, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ComputerMove2000Units)->Unit(benchmark::kMillisecond);

}  // namespace

#endif
