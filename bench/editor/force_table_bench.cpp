// The force editor's table operations on full forces: 10,000 records a force (9,900 in use, the
// last free so that copies fit), 2,000 formations (the second of 32 units, the others of 5, their
// records in shuffled order), 10,000 events naming units and formations, every unit on a
// 700 x 700 map. Each beside the floor of the same run, a memmove of the force's 10,000 unit
// records by one place (the least a delete or insert at the head must do):
//   delete of the force's first unit, copy of it behind itself      goal <= 3x the floor
//   cut of the 32-unit formation and its paste back (two moves)     goal <= 3x two floors
//     from the shuffled formations (the paste's sort moves nearly every formation record of
//     both forces) and from formations in unit order, as the editor leaves them after a paste
//   refreshMovementAllowances, sortFormationsByFirstUnit            reported
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <random>
#include <vector>

#include "engine/formation_clipboard.h"
#include "engine/undo_snapshot.h"
#include "engine/unit_table_edits.h"
#include "equipment/equipment_record.h"
#include "files/new_scenario.h"
#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_records.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "support/play_world.h"
#include "support/unit_placement.h"

namespace {

constexpr int kUnitsInUse = 9900;
constexpr int kBigFormation = 32;
constexpr int kSmallFormation = 5;

// The tables an operation may change, kept to put back between the measured runs.
struct Tables {
    std::vector<CUnitType> units;
    std::vector<FormationRecord> formations;
    std::vector<std::int16_t> heads;
    std::vector<EventRecord> events;
    std::vector<std::int16_t> formationIndex;

    void take()
    {
        units.assign(unitTable, unitTable + kUnitCount);
        formations.assign(&formationTable[0][0], &formationTable[0][0] + 2 * kFormationsPerForce);
        heads.assign(hexUnitHead, hexUnitHead + kHexCount);
        events.assign(eventTable, eventTable + kEventCount);
        formationIndex.assign(std::begin(unitFormationIndex), std::end(unitFormationIndex));
    }
    void putBack() const
    {
        std::copy(units.begin(), units.end(), unitTable);
        std::copy(formations.begin(), formations.end(), &formationTable[0][0]);
        std::copy(heads.begin(), heads.end(), hexUnitHead);
        std::copy(events.begin(), events.end(), eventTable);
        std::copy(formationIndex.begin(), formationIndex.end(), std::begin(unitFormationIndex));
        selectedUnit = unitAt(0);
        selectedFormation = &formationTable[0][0];
        currentSide = 0;
    }
};

Tables& fullForces()
{
    static Tables tables;
    static bool built = false;
    if (built)
        return tables;
    built = true;
    newScenario();
    resetPlayWorld();
    programState = kStateForceEditor;
    int type = 1;
    while (type < kEquipmentTypeCount && !equipmentIndexIsValid(type))
        ++type;
    std::mt19937 rng(73);
    for (int force = 0; force < 2; ++force) {
        // Formation 0 holds the first five units, formation 1 the next 32; the others follow
        // with formation numbers in shuffled order, so that the sort has work.
        std::vector<int> order(kFormationsPerForce - 2);
        std::iota(order.begin(), order.end(), 2);
        std::shuffle(order.begin(), order.end(), rng);
        for (int i = 0; i < kUnitsInUse; ++i) {
            CUnitType* unit = unitAt(force * kUnitsPerForce + i);
            resetUnitRecord(unit, true);
            std::snprintf(unit->name, sizeof unit->name, "U%d", i);
            unit->slots[0] = EquipmentSlot{type, 10, 12, 0};
            unit->status = kStatusDefending;
            pushUnitOntoHex(unit, static_cast<int>(rng() % 700), static_cast<int>(rng() % 700));
            constexpr int kBigEnd = kSmallFormation + kBigFormation;
            const int formation = i < kSmallFormation ? 0
                                  : i < kBigEnd   ? 1
                                                  : order[static_cast<std::size_t>((i - kBigEnd) / kSmallFormation)];
            assignUnitToFormation(unit, formation);
        }
        resetFormationIndex(force);
    }
    for (int e = 0; e < kEventCount; ++e) {
        EventRecord& event = eventTable[e];
        event.trigger = 1;
        event.effect = e % 2 == 0 ? 12 : 51;
        event.value = e % 2 == 0 ? static_cast<std::int32_t>(rng() % kUnitsInUse)
                                 : static_cast<std::int32_t>(rng() % kFormationsPerForce);
    }
    rebuildUnitFormationIndex();
    tables.take();
    return tables;
}

// The same forces with their formations in the order of their first units.
Tables& sortedForces()
{
    static Tables tables;
    static bool built = false;
    if (built)
        return tables;
    built = true;
    fullForces().putBack();
    sortFormationsByFirstUnit();
    tables.take();
    return tables;
}

// Each run starts from the built forces, put back outside the measured time.
template <typename Operation>
void measureFrom(const Tables& tables, benchmark::State& state, Operation operation)
{
    for (auto _ : state) {
        state.PauseTiming();
        tables.putBack();
        state.ResumeTiming();
        operation();
        benchmark::ClobberMemory();
    }
    tables.putBack();
}

template <typename Operation>
void measureFromFullForces(benchmark::State& state, Operation operation)
{
    measureFrom(fullForces(), state, operation);
}

// The floor: the force's records moved up by one place in the table, from the same start as
// the operations (the tables put back, so the caches hold what they hold after a put-back).
void BM_MemmoveForceFloor(benchmark::State& state)
{
    measureFromFullForces(state, [] {
        std::memmove(static_cast<void*>(&unitTable[1]), &unitTable[0], sizeof(CUnitType) * (kUnitsPerForce - 1));
    });
}
BENCHMARK(BM_MemmoveForceFloor)->Unit(benchmark::kMicrosecond);

void BM_DeleteFirstUnit(benchmark::State& state)
{
    measureFromFullForces(state, [] { deleteUnit(unitAt(0)); });
}
BENCHMARK(BM_DeleteFirstUnit)->Unit(benchmark::kMicrosecond);

void BM_CopyFirstUnit(benchmark::State& state)
{
    measureFromFullForces(state, [] {
        if (!copyUnit())
            std::abort();
    });
}
BENCHMARK(BM_CopyFirstUnit)->Unit(benchmark::kMicrosecond);

// Compare with two floors: the block goes out and comes back before the formation after it.
// Argument 0: from the shuffled formations; 1: from formations in unit order.
void BM_CutAndPasteBigFormation(benchmark::State& state)
{
    const Tables& tables = state.range(0) == 0 ? fullForces() : sortedForces();
    measureFrom(tables, state, [] {
        selectedUnit = unitAt(kSmallFormation);
        selectedFormation = &formationTable[0][1];
        cutCurrentFormation();
        if (clipboardUnitCount() != kBigFormation)
            std::abort();
        pasteFormation();
    });
}
BENCHMARK(BM_CutAndPasteBigFormation)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// As the editor runs them: each change after its undo snapshot, every page clean when it starts
// (the put-back is followed by a snapshot outside the measured time). Argument 0 as above; the
// second, 1: the snapshot before the paste and the one the next change takes, which copy what the
// cut and the paste wrote, are measured too; 0: they are not, only the two changes are.
void BM_CutAndPasteBigFormationSnapshotFirst(benchmark::State& state)
{
    const Tables& tables = state.range(0) == 0 ? fullForces() : sortedForces();
    const bool snapshotsMeasured = state.range(1) != 0;
    const auto snapshot = [&state, snapshotsMeasured] {
        if (!snapshotsMeasured)
            state.PauseTiming();
        saveUndoSnapshot();
        if (!snapshotsMeasured)
            state.ResumeTiming();
    };
    for (auto _ : state) {
        state.PauseTiming();
        tables.putBack();
        saveUndoSnapshot();
        state.ResumeTiming();
        selectedUnit = unitAt(kSmallFormation);
        selectedFormation = &formationTable[0][1];
        cutCurrentFormation();
        if (clipboardUnitCount() != kBigFormation)
            std::abort();
        snapshot();
        pasteFormation();
        snapshot();
        benchmark::ClobberMemory();
    }
    tables.putBack();
}
BENCHMARK(BM_CutAndPasteBigFormationSnapshotFirst)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

void BM_RefreshMovementAllowances(benchmark::State& state)
{
    measureFromFullForces(state, [] { refreshMovementAllowances(); });
}
BENCHMARK(BM_RefreshMovementAllowances)->Unit(benchmark::kMicrosecond);

void BM_SortFormationsByFirstUnit(benchmark::State& state)
{
    measureFromFullForces(state, [] { sortFormationsByFirstUnit(); });
}
BENCHMARK(BM_SortFormationsByFirstUnit)->Unit(benchmark::kMicrosecond);

}  // namespace
