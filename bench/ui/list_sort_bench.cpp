// Sorting the planned combats list (200 target hexes, each attacked from the hex west of it) by
// each of its columns, beside std::sort of 200 precomputed integer keys in the same run. The list
// works out every hex's estimates when it opens (measured alone: each estimate scans the force),
// so a sort, the first one included, only reads keys, and the cells only read figures. A title
// click as the player makes it also rebuilds the visible rows: measured with them too.
//
// Two floors: the same keys sorted every time, which the processor's branch predictor learns
// after a few rounds, and keys that change every time, which it cannot learn. A sort whose input
// repeats (one column's title clicked again and again flips between two orders) compares with
// the first; a sort whose input keeps changing (Location flips between ordering by column and by
// row, and the ties come out differently each time) compares with the second.
#include "dialogs/units/planned_combats_list.h"

#include "fonts/font_table.h"
#include "fonts/fonts_ini.h"
#include "model/program_state.h"
#include "model/unit_table.h"
#include "platform/platform_app.h"
#include "support/play_world.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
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

// The attacks here meet no defenders, so the estimates would all be equal; varied values stand
// in for them so that a sort really reorders the list.
void varyKeys(std::vector<PlannedCombat>& combats)
{
    std::mt19937 random(5);
    for (PlannedCombat& c : combats) {
        c.keys = {c.column, c.row, static_cast<int>(random() % 100), static_cast<int>(random() % 400) - 1,
                  67 + static_cast<int>(random() % 3) * 16, static_cast<int>(random() % 11)};
        c.knownKeys = ~0u;
    }
}

// What the list does when it opens, without its cells: collect the target hexes, work out
// every estimate, sort by the opening column.
void BM_PlannedCombatsOpen(benchmark::State& state)
{
    buildAttacks();
    for (auto _ : state) {
        std::vector<PlannedCombat> combats = collectPlannedCombats();
        estimatePlannedCombats(combats);
        sortPlannedCombats(combats, kPlannedCombatOpeningColumn, true);
        benchmark::DoNotOptimize(combats.data());
    }
}
BENCHMARK(BM_PlannedCombatsOpen)->Unit(benchmark::kMicrosecond);

// A title click on the open list, clicked again and again (the direction flips each time).
void BM_PlannedCombatsSort(benchmark::State& state)
{
    buildAttacks();
    std::vector<PlannedCombat> combats = collectPlannedCombats();
    varyKeys(combats);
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

// The first title click after the list opened: a copy of the opened list (in its opening order)
// sorted by the column.
void BM_PlannedCombatsFirstSort(benchmark::State& state)
{
    buildAttacks();
    std::vector<PlannedCombat> opened = collectPlannedCombats();
    estimatePlannedCombats(opened);
    varyKeys(opened);
    sortPlannedCombats(opened, kPlannedCombatOpeningColumn, true);
    const int column = static_cast<int>(state.range(0));
    std::vector<PlannedCombat> combats;
    for (auto _ : state) {
        combats = opened;
        sortPlannedCombats(combats, column, true);
        benchmark::DoNotOptimize(combats.data());
    }
}
BENCHMARK(BM_PlannedCombatsFirstSort)->DenseRange(0, kPlannedCombatColumns - 1);

// A title click on the open list as the player makes it: the sort and the 17 visible rows
// rebuilt from the kept figures (each row still sets up its attack plan).
void BM_PlannedCombatsTitleClickWithRows(benchmark::State& state)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::ensureToolkit();
    setFontsIniFolder({});
    loadFontSettings();
    buildAttacks();
    AllPlannedCombatsPanel list(kAnchorNone, kAnchorNone, 0);
    const int column = static_cast<int>(state.range(0));
    for (auto _ : state) {
        list.sortByColumn(column);
        benchmark::DoNotOptimize(list.combats.data());
    }
    releaseFonts();
}
BENCHMARK(BM_PlannedCombatsTitleClickWithRows)->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);

// The floor: the same number of integer keys, already computed, sorted by std::sort; the same
// keys every time.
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

// The same with other keys every time: 64 key sets taken in turn, too many for the branch
// predictor to learn.
void BM_PrecomputedKeySortFloorVaried(benchmark::State& state)
{
    constexpr std::size_t kSets = 64;
    std::mt19937 random(3);
    std::vector<std::vector<int>> sets(kSets, std::vector<int>(kTargets));
    for (std::vector<int>& keys : sets)
        for (int& k : keys)
            k = static_cast<int>(random() % 1000);
    std::vector<int> work;
    std::size_t next = 0;
    for (auto _ : state) {
        work = sets[next];
        next = (next + 1) % kSets;
        std::sort(work.begin(), work.end());
        benchmark::DoNotOptimize(work.data());
    }
}
BENCHMARK(BM_PrecomputedKeySortFloorVaried);

}  // namespace
