// The turn engine's whole-map work: hex weather over 700 x 700, a spotting pass with 20,000 units
// and the undo snapshot, each beside one memcpy of the same bytes as the floor.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "engine/spotting.h"
#include "engine/undo_snapshot.h"
#include "engine/weather.h"
#include "equipment/equipment_record.h"
#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_defaults.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "support/play_world.h"
#include "support/unit_placement.h"

namespace {

// A full 700 x 700 map with mixed terrain, two forces of 10,000 units each on their own halves.
void buildLargeScenario()
{
    static bool built = false;
    if (built)
        return;
    built = true;
    resetPlayWorld();
    scenarioEnvironment = ScenarioEnvironment{4, 0, 1, 5, 999, 999};
    setupWeatherZones();
    std::uint32_t seed = 12345;
    for (int column = 0; column < kMapSize; ++column) {
        for (int row = 0; row < kMapSize; ++row) {
            TerrainTile& tile = terrainGrid[hexIndex(column, row)];
            const int pick = rndFrom(seed, 0, 19);
            if (pick < 12)
                tile.byteAt(1 + pick * 2) = 1;
            tile.ownerAndWeather = column < kMapSize / 2 ? 0 : 1;
        }
    }
    setEquipmentFlag(equipmentTable[1], EquipmentFlag::SlowMovement, true);
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitType* unit = unitAt(i);
        resetUnitRecord(unit, true);
        unit->slots[0] = {1, 10, 10, 0};
        replaceUnitStatus(unit, kStatusDefending);
        const int force = i / kUnitsPerForce;
        const int column = force * kMapSize / 2 + rndFrom(seed, 0, kMapSize / 2 - 1);
        const int row = rndFrom(seed, 0, kMapSize - 1);
        pushUnitOntoHex(unit, column, row);
    }
    gameOptions.option[kOptionFogOfWar] = 1;
    gameOptions.option[kOptionEnvironment] = 1;
    forceVariables.globalRecce[0] = 20;
    forceVariables.globalRecce[1] = 20;
}

void BM_HexWeather(benchmark::State& state)
{
    buildLargeScenario();
    for (auto _ : state)
        updateHexWeather();
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(sizeof terrainGrid));
}
BENCHMARK(BM_HexWeather)->Unit(benchmark::kMillisecond);

void BM_SpottingPass(benchmark::State& state)
{
    buildLargeScenario();
    for (auto _ : state)
        spotSide(0, true);
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(sizeof terrainGrid));
}
BENCHMARK(BM_SpottingPass)->Unit(benchmark::kMillisecond);

// The floor of both: one copy of the terrain grid.
void BM_TerrainGridMemcpy(benchmark::State& state)
{
    auto copy = std::make_unique<TerrainTile[]>(kHexCount);
    for (auto _ : state) {
        std::memcpy(copy.get(), terrainGrid, sizeof terrainGrid);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(sizeof terrainGrid));
}
BENCHMARK(BM_TerrainGridMemcpy)->Unit(benchmark::kMillisecond);

// Between the snapshot and the undo the tables change as an action changes them, spread over the
// unit table and the map, and the undo must bring every change back.
void BM_UndoSaveAndRestore(benchmark::State& state)
{
    buildLargeScenario();
    constexpr int kChangedUnits = 2000;
    constexpr int kChangedHexes = 10000;
    const auto unitAtStep = [](int i) { return static_cast<int>((static_cast<long long>(i) * 7919) % kUnitCount); };
    const auto hexAtStep = [](int i) { return static_cast<int>((static_cast<long long>(i) * 104729) % kHexCount); };
    const std::int32_t firstColumn = unitTable[unitAtStep(1)].column;
    const std::uint8_t firstFeature = terrainGrid[hexAtStep(1)].features[0];
    for (auto _ : state) {
        saveUndoSnapshot();
        for (int i = 0; i < kChangedUnits; ++i)
            unitTable[unitAtStep(i)].column ^= 1;
        for (int i = 0; i < kChangedHexes; ++i)
            terrainGrid[hexAtStep(i)].features[0] ^= 1;
        undoLastAction(false);
        if (unitTable[unitAtStep(1)].column != firstColumn || terrainGrid[hexAtStep(1)].features[0] != firstFeature) {
            state.SkipWithError("the undo did not bring the tables back");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * 2 * static_cast<long long>(undoSnapshotBytes()));
}
BENCHMARK(BM_UndoSaveAndRestore)->Unit(benchmark::kMillisecond);

// The floor: the same bytes copied out and back with memcpy.
void BM_UndoBytesMemcpy(benchmark::State& state)
{
    const std::size_t bytes = undoSnapshotBytes();
    auto from = std::make_unique<unsigned char[]>(bytes);
    auto to = std::make_unique<unsigned char[]>(bytes);
    std::memset(from.get(), 1, bytes);
    for (auto _ : state) {
        std::memcpy(to.get(), from.get(), bytes);
        std::memcpy(from.get(), to.get(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 2 * static_cast<long long>(bytes));
}
BENCHMARK(BM_UndoBytesMemcpy)->Unit(benchmark::kMillisecond);

}  // namespace
