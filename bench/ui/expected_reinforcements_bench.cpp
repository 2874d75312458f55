// Collecting and sorting the expected reinforcements list with 10,000 units on the map and
// 10,000 turn events, beside its floor measured in the same run: std::stable_sort of 10,000
// precomputed keys plus one pass over the event table. The withdrawal events are indexed once per
// collection and a title click reads keys taken once per unit, so neither scans the events per
// unit (goal: under 3x the floor).
#include "dialogs/information/expected_reinforcements.h"

#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "support/play_world.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int kUnits = 10000;

void buildWorld()
{
    resetPlayWorld();
    currentSide = 0;
    std::mt19937 random(7);
    for (int n = 0; n < kUnits; ++n) {
        CUnitType* unit = unitAt(n);
        *unit = CUnitType{};
        unit->slots[0] = {1, 10, 10, 0};
        unit->column = static_cast<int>(random() % 60);
        unit->row = static_cast<int>(random() % 60);
        unit->status = 3;
        unit->parent = n;
        unit->iconId = 10 + 128 * static_cast<int>(random() % 8);
        unit->next = kNoUnit;
        std::snprintf(unit->name, sizeof unit->name, "Unit %d", static_cast<int>(random() % 5000));
    }
    for (int e = 0; e < kEventCount; ++e) {
        EventRecord& event = eventTable[e];
        event.trigger = 3;
        event.effect = e % 3 == 0 ? 36 : 12;
        event.turn = static_cast<int>(random() % 40);
        event.value = static_cast<int>(random() % kUnits);
        event.chance = 100;
        event.state = 2;
    }
}

void BM_ExpectedCollectAndSort(benchmark::State& state)
{
    buildWorld();
    for (auto _ : state) {
        std::vector<CUnitType*> units = collectExpectedUnits(0);
        for (const int column : {kExpectedTurnColumn, kExpectedUnitColumn}) {
            stableSortByLeads(
                units, [column](CUnitType* u) { return expectedSortKey(u, column); },
                [column](const ExpectedSortKey& k) { return expectedSortLead(column, true, k); },
                [column](const ExpectedSortKey& a, const ExpectedSortKey& b) {
                    return expectedOrdersBefore(column, true, a, b);
                });
        }
        benchmark::DoNotOptimize(units.data());
    }
}
BENCHMARK(BM_ExpectedCollectAndSort)->Unit(benchmark::kMicrosecond);

// The floor: one pass over the events and a stable sort of precomputed keys.
void BM_ExpectedFloor(benchmark::State& state)
{
    buildWorld();
    std::vector<int> keys(kUnits);
    std::mt19937 random(9);
    for (int& key : keys)
        key = static_cast<int>(random() % 1000);
    for (auto _ : state) {
        int live = 0;
        for (const EventRecord& event : eventTable)
            live += event.chance >= 100 && event.trigger == 3;
        std::vector<int> sorted = keys;
        std::stable_sort(sorted.begin(), sorted.end());
        benchmark::DoNotOptimize(sorted.data());
        benchmark::DoNotOptimize(live);
    }
}
BENCHMARK(BM_ExpectedFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
