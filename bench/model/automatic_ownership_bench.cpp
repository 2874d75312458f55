// Automatic ownership over a 700 x 700 map, with 2 x 10,000 units and with 2 x 20 units, beside
// the floor of one pass over the map's hex bytes. The ring scan of one column with few units shows
// what a ring scan per hex would cost over the whole map (700 such columns).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "model/hex_ownership.h"
#include "model/hex_map.h"
#include "model/random_numbers.h"
#include "model/unit_table.h"
#include "support/play_world.h"
#include "support/unit_placement.h"

namespace {

// Open land everywhere, a lake in the middle and `perForce` units of each force at random hexes.
void buildWorld(int perForce)
{
    resetPlayWorld();
    programState = kStateDeploymentEditor;
    for (int i = 0; i < kUnitCount; ++i)
        resetUnitRecord(unitAt(i), true);
    for (int column = 300; column < 400; ++column)
        for (int row = 300; row < 400; ++row)
            terrainGrid[hexIndex(column, row)].features[kFeatureShallowWater - 1] = 1;
    std::uint32_t seed = 777;
    for (int force = 0; force < 2; ++force) {
        for (int n = 0; n < perForce; ++n) {
            CUnitType* unit = unitAt(force * kUnitsPerForce + n);
            unit->slots[0] = {1, 10, 10, 0};
            replaceUnitStatus(unit, kStatusDefending);
            const int column = rndFrom(seed, 0, kMapSize - 1);
            const int row = rndFrom(seed, 0, kMapSize - 1);
            pushUnitOntoHex(unit, column, row);
        }
    }
}

void BM_AutomaticOwnershipDense(benchmark::State& state)
{
    buildWorld(10000);
    for (auto _ : state)
        assignOwnershipFromDeployments();
}
BENCHMARK(BM_AutomaticOwnershipDense)->Unit(benchmark::kMillisecond);

void BM_AutomaticOwnershipSparse(benchmark::State& state)
{
    buildWorld(20);
    for (auto _ : state)
        assignOwnershipFromDeployments();
}
BENCHMARK(BM_AutomaticOwnershipSparse)->Unit(benchmark::kMillisecond);

void BM_RingScanOneColumnSparse(benchmark::State& state)
{
    buildWorld(20);
    const int radius = 699 * 3 / 2;
    for (auto _ : state)
        for (int row = 0; row < kMapSize; ++row)
            benchmark::DoNotOptimize(nearestUnitInRings(350, row, radius));
}
BENCHMARK(BM_RingScanOneColumnSparse)->Unit(benchmark::kMillisecond);

// The floor: every byte of every hex read once.
void BM_HexBytesPass(benchmark::State& state)
{
    buildWorld(20);
    const auto* bytes = reinterpret_cast<const unsigned char*>(terrainGrid);
    for (auto _ : state) {
        std::uint32_t sum = 0;
        for (std::size_t i = 0; i < sizeof terrainGrid; ++i)
            sum += bytes[i];
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(sizeof terrainGrid));
}
BENCHMARK(BM_HexBytesPass)->Unit(benchmark::kMillisecond);

}  // namespace
