// The cost of one turn-password derivation: what setting or checking a password costs a player,
// and what each guess costs someone holding a turn file. The iteration count aims at about 50 ms.
#include "files/turn_passwords.h"

#include <benchmark/benchmark.h>

namespace {

void BM_SetTurnPassword(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(setTurnPassword(0, "Vorkuta-44"));
    }
}
BENCHMARK(BM_SetTurnPassword)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TurnPasswordMatches(benchmark::State& state)
{
    setTurnPassword(0, "Vorkuta-44");
    for (auto _ : state) {
        benchmark::DoNotOptimize(turnPasswordMatches(0, "Vorkuta-45"));
    }
}
BENCHMARK(BM_TurnPasswordMatches)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
