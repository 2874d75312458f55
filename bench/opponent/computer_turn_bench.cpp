// A whole first turn of the operational sample "Harrow Front" (150 x 150 hexes, about 1,500 units
// a side), both sides played by the computer through the real turn sequence, with the search
// caches off and then on, with the searches, hexes expanded, steps priced, the time per hex and
// per step and the peak memory as counters. The run with the caches on must end exactly as the
// one with them off (the generator state and the text log); the benchmark fails otherwise.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>

#include <cstdint>
#include <functional>
#include <string>

#if ZARVONNE_HAVE_TEST_SUPPORT && defined(ZARVONNE_SCENARIOS_DIR)

#include "engine/path_search.h"
#include "engine/search_caches.h"
#include "engine/turn_sequence.h"
#include "engine/turn_state.h"
#include "files/new_scenario.h"
#include "files/scenario_loading.h"
#include "base/game_host.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/shell_settings.h"
#include "opponent/opponent_state.h"
#include "support/computer_game_start.h"

namespace {

// Hashes the text log; stops the computer when the second turn begins.
class TurnHost : public HeadlessHost {
public:
    std::uint64_t logHash = 1469598103934665603ULL;
    std::uint64_t lines = 0;

    void logLine(std::string_view category, std::string_view line) override
    {
        for (std::string_view part : {category, line})
            for (char ch : part)
                logHash = (logHash ^ static_cast<unsigned char>(ch)) * 1099511628211ULL;
        ++lines;
        if (line == "SwitchSides" && scenarioCalendar.currentTurn >= 1) {
            computerSides = 2;
            computerMoveActive = 0;
        }
    }
};

struct TurnOutcome {
    bool loaded = false;
    std::uint32_t rnd = 0;
    std::uint64_t logHash = 0;
    std::uint64_t lines = 0;
};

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

TurnOutcome playFirstTurn(double& seconds)
{
    TurnOutcome outcome;
    newScenario();
    zarvonne::test::useDefaultPlayerOptions();
    TurnHost host;
    host.mapScreenUp = true;
    setGameHost(&host);
    const double start = threadSeconds();
    outcome.loaded =
        zarvonne::test::playComputerGame(std::string(ZARVONNE_SCENARIOS_DIR) + "/Harrow Front.sce", 20261214);
    seconds += threadSeconds() - start;
    setGameHost(nullptr);
    computerSides = 2;
    outcome.rnd = rndState;
    outcome.logHash = host.logHash;
    outcome.lines = host.lines;
    return outcome;
}

TurnOutcome outcomeWithCachesOff;
double secondsWithCachesOff = 0;

void BM_HarrowFrontFirstTurn(benchmark::State& state)
{
    const bool caches = state.range(0) != 0;
    double seconds = 0;
    double searches = 0;
    double adopted = 0;
    double expanded = 0;
    double priced = 0;
    TurnOutcome outcome;
    for (auto _ : state) {
        searchCaches.enabled = caches;
        const PathSearchTotals pathsBefore = pathSearchTotals;
        const SearchCacheTotals cachesBefore = searchCacheTotals;
        outcome = playFirstTurn(seconds);
        searches += static_cast<double>(pathSearchTotals.searches - pathsBefore.searches);
        adopted += static_cast<double>(searchCacheTotals.adopted - cachesBefore.adopted);
        expanded += static_cast<double>(pathSearchTotals.expanded - pathsBefore.expanded);
        priced += static_cast<double>(pathSearchTotals.priced - pathsBefore.priced);
        searchCaches.enabled = true;
    }
    if (!outcome.loaded) {
        state.SkipWithError("Harrow Front.sce did not load");
        return;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["cpu_seconds"] = benchmark::Counter(seconds / runs);
    state.counters["path_searches"] = benchmark::Counter(searches / runs);
    state.counters["searches_adopted"] = benchmark::Counter(adopted / runs);
    state.counters["hexes_expanded"] = benchmark::Counter(expanded / runs);
    state.counters["steps_priced"] = benchmark::Counter(priced / runs);
    state.counters["ns_per_hex"] = benchmark::Counter(expanded > 0 ? seconds * 1e9 / expanded : 0);
    state.counters["ns_per_step"] = benchmark::Counter(priced > 0 ? seconds * 1e9 / priced : 0);
    state.counters["peak_rss_mb"] = benchmark::Counter(peakResidentMegabytes());
    state.counters["log_lines"] = benchmark::Counter(static_cast<double>(outcome.lines));
    // The end state in figures, to compare builds: equal across two builds means the same turn.
    state.counters["end_rnd"] = benchmark::Counter(static_cast<double>(outcome.rnd));
    state.counters["end_log_hash_high"] = benchmark::Counter(static_cast<double>(outcome.logHash >> 32));
    state.counters["end_log_hash_low"] = benchmark::Counter(static_cast<double>(outcome.logHash & 0xFFFFFFFFU));
    if (!caches) {
        outcomeWithCachesOff = outcome;
        secondsWithCachesOff = seconds / runs;
        return;
    }
    if (secondsWithCachesOff > 0 && seconds > 0)
        state.counters["speedup"] = benchmark::Counter(secondsWithCachesOff / (seconds / runs));
    if (outcomeWithCachesOff.loaded &&
               (outcome.rnd != outcomeWithCachesOff.rnd || outcome.logHash != outcomeWithCachesOff.logHash)) {
        state.SkipWithError("the turn with the caches on differs from the turn with them off");
    }
}
BENCHMARK(BM_HarrowFrontFirstTurn)->ArgName("caches")->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

#endif
