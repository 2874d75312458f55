// Calls per second of the hex geometry and the random generator; none of them allocates.
#include <benchmark/benchmark.h>

#include "model/hex_geometry.h"
#include "model/random_numbers.h"

namespace {

void BM_HexDistance(benchmark::State& state)
{
    int c = 0;
    for (auto _ : state) {
        // The masks keep the changing arguments within 0 to 511 while c grows: c = 100 passes 100
        // and 700 & 511 = 188.
        benchmark::DoNotOptimize(hexDistance(c & 511, 17, 300, (c * 7) & 511));
        ++c;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HexDistance);

void BM_HexDirection(benchmark::State& state)
{
    int c = 0;
    for (auto _ : state) {
        // The target steps through (199, 199), (200, 200) and (201, 201), so one call in three, as
        // at c = 1, asks for the direction from a hex to itself.
        benchmark::DoNotOptimize(hexDirection(200, 200, 199 + (c % 3), 199 + (c % 3)));
        ++c;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HexDirection);

void BM_NeighbourWalk(benchmark::State& state)
{
    setMapBounds(699, 699);
    int c = 1;
    for (auto _ : state) {
        int seen = 0;
        anyNeighbour(c & 511, 100, [&seen](int, int) {
            ++seen;
            // Answering false for each neighbour keeps the walk from ending at the first one.
            return false;
        });
        benchmark::DoNotOptimize(seen);
        ++c;
    }
    state.SetItemsProcessed(state.iterations() * 6);
}
BENCHMARK(BM_NeighbourWalk);

void BM_RingWalk(benchmark::State& state)
{
    setMapBounds(699, 699);
    const int radius = static_cast<int>(state.range(0));
    for (auto _ : state) {
        int seen = 0;
        walkHexRing(350, 350, radius, [&seen](int, int, int) {
            ++seen;
            return false;
        });
        benchmark::DoNotOptimize(seen);
    }
    // A ring of radius r holds 6 * r hexes, so the rate is per hex: radius 50 counts 300 a walk.
    state.SetItemsProcessed(state.iterations() * 6 * radius);
}
BENCHMARK(BM_RingWalk)->Arg(1)->Arg(5)->Arg(50);

void BM_Rnd(benchmark::State& state)
{
    // A fixed starting state makes each run draw the same sequence.
    rndState = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(rnd(1, 100));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Rnd);

void BM_RndWideRange(benchmark::State& state)
{
    rndState = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(rnd(0, 100000));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RndWideRange);

}  // namespace
