// One computer move of a side of 2,000 ground units in 200 formations (with headquarters,
// Independent formations, aircraft and ships) against 500 enemy units on a 100 x 100 map: the
// planning pass of a takeover (no hand-over), timed with the search caches off and then on, with
// the random draws, path searches, hexes expanded and steps priced as counters.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdint>
#include <ctime>

#if ZARVONNE_HAVE_TEST_SUPPORT

#include "engine/path_search.h"
#include "engine/search_caches.h"
#include "engine/turn_state.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "opponent/computer_player.h"
#include "opponent/opponent_state.h"
#include "support/computer_battlefield.h"

namespace {

int drawsBetween(std::uint32_t from, std::uint32_t to)
{
    for (int count = 0; count < 50'000'000; ++count) {
        if (from == to)
            return count;
        nextRandomBits(from);
    }
    return -1;
}

// Processor time of this thread: the machine may be shared, so the per-step figures leave waits out.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double peakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The time of the last run with the caches off, for the ratio reported beside the run with them on.
double secondsWithCachesOff = 0;

void BM_ComputerMove2000Units(benchmark::State& state)
{
    const bool caches = state.range(0) != 0;
    double draws = 0;
    double searches = 0;
    double expanded = 0;
    double priced = 0;
    double afterGoal = 0;
    double adopted = 0;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        zarvonne::test::buildComputerBattlefield({});
        currentSide = 0;
        computerSides = 2;
        computerTakeover = 1;
        searchCaches.enabled = caches;
        const std::uint32_t before = rndState;
        const PathSearchTotals pathsBefore = pathSearchTotals;
        const SearchCacheTotals cachesBefore = searchCacheTotals;
        const double start = threadSeconds();
        state.ResumeTiming();
        benchmark::DoNotOptimize(runComputerPlayer(true, -1));
        state.PauseTiming();
        seconds += threadSeconds() - start;
        draws += drawsBetween(before, rndState);
        searches += static_cast<double>(pathSearchTotals.searches - pathsBefore.searches);
        expanded += static_cast<double>(pathSearchTotals.expanded - pathsBefore.expanded);
        priced += static_cast<double>(pathSearchTotals.priced - pathsBefore.priced);
        afterGoal +=
            static_cast<double>(pathSearchTotals.expandedAfterGoalEntered - pathsBefore.expandedAfterGoalEntered);
        adopted += static_cast<double>(searchCacheTotals.adopted - cachesBefore.adopted);
        searchCaches.enabled = true;
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["draws"] = benchmark::Counter(draws / runs);
    state.counters["path_searches"] = benchmark::Counter(searches / runs);
    state.counters["searches_adopted"] = benchmark::Counter(adopted / runs);
    state.counters["hexes_expanded"] = benchmark::Counter(expanded / runs);
    state.counters["expanded_after_goal"] = benchmark::Counter(afterGoal / runs);
    state.counters["steps_priced"] = benchmark::Counter(priced / runs);
    state.counters["ns_per_hex"] = benchmark::Counter(expanded > 0 ? seconds * 1e9 / expanded : 0);
    state.counters["ns_per_step"] = benchmark::Counter(priced > 0 ? seconds * 1e9 / priced : 0);
    state.counters["cpu_seconds"] = benchmark::Counter(seconds / runs);
    state.counters["peak_rss_mb"] = benchmark::Counter(peakResidentMegabytes());
    if (!caches)
        secondsWithCachesOff = seconds / runs;
    else if (secondsWithCachesOff > 0 && seconds > 0)
        state.counters["speedup"] = benchmark::Counter(secondsWithCachesOff / (seconds / runs));
}
// Off first, so that the run with the caches on reports its speed-up over it.
BENCHMARK(BM_ComputerMove2000Units)->ArgName("caches")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

#endif
