// The attack planner's hover tests for one mouse move: a neighbour tile holding nine own units,
// the target with nine defenders and the support grid with 27 entries, each asked once at a
// point over a unit; beside an empty loop over the same 45 units in the same run.
#include "combat/attack_plans.h"
#include "dialogs/combat/attack_plan_components.h"

#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/unit_table.h"
#include "support/play_world.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kTargetColumn = 100;
constexpr int kTargetRow = 100;
constexpr int kTileColumn = 99;
constexpr int kTileRow = 100;

// Nine units of the force in a chain at the hex, from unit index `first`.
void stackUnits(int first, int column, int row, int status)
{
    for (int k = 0; k < kTileUnits; ++k) {
        CUnitType* unit = unitAt(first + k);
        *unit = CUnitType{};
        unit->slots[0].type = 1;
        unit->slots[0].number = 10;
        unit->slots[0].max = 10;
        unit->column = column;
        unit->row = row;
        unit->status = static_cast<std::uint32_t>(status);
        unit->fullMovement = 100;
        unit->movementLeft = 100;
        unit->next = k + 1 < kTileUnits ? first + k + 1 : kNoUnit;
    }
    hexUnitHead[hexIndex(column, row)] = static_cast<std::int16_t>(first);
}

struct World {
    AttackPlan plan;
    World()
    {
        resetPlayWorld();
        currentSide = 0;
        stackUnits(0, kTileColumn, kTileRow, kStatusDefending);
        stackUnits(kUnitsPerForce, kTargetColumn, kTargetRow, kStatusDefending);
        // The supporters stand two hexes and more away, three to a hex.
        for (int i = 0; i < kSupportEntries; ++i) {
            CUnitType* unit = unitAt(20 + i);
            *unit = *unitAt(0);
            unit->column = 95 - i / 3;
            unit->row = 100;
            unit->next = kNoUnit;
        }
        initAttackPlan(plan, 0, kTargetColumn, kTargetRow);
        for (int i = 0; i < kSupportEntries; ++i)
            plan.others[i] = 20 + i;
        plan.otherCount = kSupportEntries;
    }
};

void BM_AttackPlanHoverPerMouseMove(benchmark::State& state)
{
    World world;
    MacroTerrainWithUnit tile(world.plan, kTileColumn, kTileRow, "MacroTerrainUnit", {});
    ObjectiveComponent objective(world.plan, "ObjectiveComponent", {});
    SupportComponent support(world.plan, "SupportComponent", {});
    int move = 0;
    for (auto _ : state) {
        const PlanBox cell = attackTileCounterBox(move % kTileUnits);
        const PlanBox entry = supportEntryBox(move % kSupportEntries);
        benchmark::DoNotOptimize(tile.hoverTest(cell.left + 5, cell.top + 5));
        benchmark::DoNotOptimize(objective.hoverTest(70, 50));
        benchmark::DoNotOptimize(support.hoverTest(entry.left + 5, entry.top + 5));
        ++move;
    }
}
BENCHMARK(BM_AttackPlanHoverPerMouseMove);

// The floor: a loop over the same 45 units that only touches each.
void BM_EmptyLoopOverTheSameUnits(benchmark::State& state)
{
    World world;
    for (auto _ : state) {
        int sum = 0;
        for (int i = 0; i < kTileUnits + kTileUnits + kSupportEntries; ++i) {
            const int index = i < kTileUnits ? i : i < 2 * kTileUnits ? kUnitsPerForce + i - kTileUnits : 20 + i - 18;
            sum += unitAt(index)->column;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_EmptyLoopOverTheSameUnits);

}  // namespace
