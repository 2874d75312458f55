// "S&et Equipment" on a full force: 10,000 units of 24 slots each, rnd seeded, beside the floor
// of the same run, a plain loop over the same 240,000 slots that writes each one's share:
//   the levels set over the force's records (the command's work)   beside the plain loop;
//   the whole command: its questions answered, the undo snapshot, the walk  (reported alone; the
//   snapshot of the changed unit table is most of it).
#include <benchmark/benchmark.h>

#include <cstring>

#include "editor/force_bulk_commands.h"
#include "engine/undo_snapshot.h"
#include "equipment/equipment_record.h"
#include "model/equipment_levels.h"
#include "model/player_prompts.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/unit_table.h"

namespace {

constexpr int kSetPercent = 80;

// Every record of force 1 holds 24 slots of usable types with odd authorized counts.
void fillForce()
{
    static bool filled = false;
    if (filled)
        return;
    std::memset(equipmentTable, 0, sizeof equipmentTable);
    for (int u = 0; u < kUnitsPerForce; ++u) {
        CUnitType& unit = unitTable[u];
        for (int s = 0; s < kSlotsPerUnit; ++s)
            unit.slots[s] = {1 + s, 0, 1 + (u * 7 + s * 13) % 250, 0};
    }
    filled = true;
}

void BM_SetEquipmentLevels(benchmark::State& state)
{
    fillForce();
    rndState = 12345;
    for (auto _ : state) {
        for (int u = 0; u < kUnitsPerForce; ++u)
            setEquipmentLevel(&unitTable[u], kSetPercent);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kUnitsPerForce * kSlotsPerUnit);
}
BENCHMARK(BM_SetEquipmentLevels)->Unit(benchmark::kMillisecond);

// The floor: the same slots, each given its share of the authorized count, nothing drawn.
void BM_PlainSlotLoopFloor(benchmark::State& state)
{
    fillForce();
    for (auto _ : state) {
        for (int u = 0; u < kUnitsPerForce; ++u)
            for (EquipmentSlot& slot : unitTable[u].slots) {
                slot.number = slot.max * kSetPercent / 100;
                slot.damage = 0;
            }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kUnitsPerForce * kSlotsPerUnit);
}
BENCHMARK(BM_PlainSlotLoopFloor)->Unit(benchmark::kMillisecond);

// The menu command itself: "Yes", the percentage, the undo snapshot of the tables and the walk.
void BM_SetEquipmentCommand(benchmark::State& state)
{
    fillForce();
    rndState = 12345;
    programState = kStateForceEditor;
    currentSide = 0;
    // The first snapshot copies every block; each command after it copies what changed since.
    saveUndoSnapshot();
    for (auto _ : state) {
        scriptedPrompts() = ScriptedPrompts{};
        scriptedPrompts().answers = {1};
        scriptedPrompts().numberAnswers = {kSetPercent};
        modifyUnits(ModifyScope::Force, ModifiedQuantity::UnitEquipment, ModifyOperation::Set);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kUnitsPerForce * kSlotsPerUnit);
}
BENCHMARK(BM_SetEquipmentCommand)->Unit(benchmark::kMillisecond);

}  // namespace
