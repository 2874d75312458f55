// Sorting the planned combats list (200 target hexes, each attacked from the hex west of it) by
// each of its columns, beside std::sort of 200 precomputed integer keys in the same run. A title
// click on the open list sorts by keys it already holds (within a few times the floor); the first
// sort by a column asks the combat estimates once per hex, and each estimate scans the force.
#include "dialogs/units/planned_combats_list.h"

#include "model/program_state.h"
#include "model/unit_table.h"
#include "support/play_world.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

constexpr int kTargets = 200;

void buildAttacks()
{
    resetPlayWorld();
    currentSide = 0;
    for (int n = 0; n < kTargets; ++n) {
        CUnitType* unit = unitAt(n);
        *unit = CUnitType{};
        unit->slots[0].type = 1;
        unit->slots[0].number = 10;
        unit->column = 10 + (n % 20) * 3;
        unit->row = 10 + (n / 20) * 3;
        unit->status = 10;
        unit->targetColumn = unit->column + 1;
        unit->targetRow = unit->row;
        unit->fullMovement = 100;
        unit->movementLeft = n % 100;
        unit->next = kNoUnit;
    }
}

// A title click on the open list: the column's keys were worked out by an earlier sort. The
// attacks here meet no defenders, so the estimates would all be equal; varied values stand in
// for them so that the click really reorders the list.
void BM_PlannedCombatsSort(benchmark::State& state)
{
    buildAttacks();
    std::vector<PlannedCombat> combats = collectPlannedCombats();
    std::mt19937 random(5);
    for (PlannedCombat& c : combats) {
        c.keys = {c.column, c.row, static_cast<int>(random() % 100), static_cast<int>(random() % 400) - 1,
                  67 + static_cast<int>(random() % 3) * 16, static_cast<int>(random() % 11)};
        c.knownKeys = ~0u;
    }
    const int column = static_cast<int>(state.range(0));
    bool ascending = true;
    for (auto _ : state) {
        sortPlannedCombats(combats, column, ascending);
        ascending = !ascending;
        benchmark::DoNotOptimize(combats.data());
    }
    state.counters["entries"] = static_cast<double>(combats.size());
}
BENCHMARK(BM_PlannedCombatsSort)->DenseRange(0, kPlannedCombatColumns - 1);

// The first sort by a column of a freshly opened list: the estimates asked once per hex.
void BM_PlannedCombatsFirstSort(benchmark::State& state)
{
    buildAttacks();
    const std::vector<PlannedCombat> collected = collectPlannedCombats();
    const int column = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<PlannedCombat> combats = collected;
        sortPlannedCombats(combats, column, true);
        benchmark::DoNotOptimize(combats.data());
    }
}
BENCHMARK(BM_PlannedCombatsFirstSort)->DenseRange(0, kPlannedCombatColumns - 1)->Unit(benchmark::kMillisecond);

// The floor: the same number of integer keys, already computed, sorted by std::sort.
void BM_PrecomputedKeySortFloor(benchmark::State& state)
{
    std::mt19937 random(3);
    std::vector<int> keys(kTargets);
    for (int& k : keys)
        k = static_cast<int>(random() % 1000);
    std::vector<int> work;
    for (auto _ : state) {
        work = keys;
        std::sort(work.begin(), work.end());
        benchmark::DoNotOptimize(work.data());
    }
}
BENCHMARK(BM_PrecomputedKeySortFloor);

}  // namespace
