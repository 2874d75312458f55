// Loading a maximal scenario (700 x 700 map, 2 x 10,000 units) in both encodings, with the time
// and the peak memory of the load beside a plain gunzip of the same file in the same run; and a
// small scenario (20 x 20) taken and refused over a small open game, as the loader fuzz target
// reads its inputs, beside the gunzip of that file.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "files/game_saves.h"
#include "files/load_settings.h"
#include "files/new_scenario.h"
#include "files/scenario_file.h"
#include "files/scenario_loading.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/unit_table.h"
#include "support/gunzip_floor.h"

namespace {

namespace fs = std::filesystem;

// Every unit used, units stacked in twos, a varied map.
void buildMaximalScenario()
{
    newScenario();
    std::mt19937 rng(7);
    setMapBounds(kLargestMapIndex, kLargestMapIndex);
    for (int i = 0; i < kHexCount; ++i) {
        terrainGrid[i].features[rng() % 34] = 1;
        terrainGrid[i].ownerAndWeather = static_cast<std::uint8_t>(rng() % 2);
    }
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitType& unit = unitTable[i];
        std::snprintf(unit.name, sizeof unit.name, "Unit %d", i);
        for (int s = 0; s < 6; ++s) {
            unit.slots[s] = EquipmentSlot{static_cast<std::int32_t>(rng() % 2000), 10, 12, 0};
        }
        unit.status = kStatusDefending;
        unit.column = (i / 2) % 700;
        unit.row = (i / 2) / 700 % 700;
        const int head = hexIndex(unit.column, unit.row);
        unit.next = hexUnitHead[head];
        hexUnitHead[head] = static_cast<std::int16_t>(i);
    }
}

const fs::path& fileOf(bool plain)
{
    static const fs::path folder = fs::temp_directory_path() / ("zarvonne-load-bench-" + std::to_string(::getpid()));
    static fs::path paths[2];
    fs::path& path = paths[plain ? 1 : 0];
    if (path.empty()) {
        fs::create_directories(folder);
        buildMaximalScenario();
        setUseOldSave(plain);
        path = folder / (plain ? "plain.sce" : "gzip.sce");
        writeGameFile(kFileScenario, path);
        setUseOldSave(false);
    }
    return path;
}

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void loadScenario(benchmark::State& state, bool plain)
{
    const fs::path& path = fileOf(plain);
    setRandomSeedOption(-1);
    const long before = peakKilobytes();
    for (auto _ : state) {
        const bool loaded = loadScenarioFile(path.string(), kLoadOpenScenario);
        benchmark::DoNotOptimize(loaded);
        headlessHost().clear();
    }
    state.counters["file_MB"] = static_cast<double>(fs::file_size(path)) / 1e6;
    state.counters["peak_growth_MB"] = static_cast<double>(peakKilobytes() - before) / 1024.0;
    state.counters["peak_MB"] = static_cast<double>(peakKilobytes()) / 1024.0;
}

void BM_LoadMaximalScenario_Gzip(benchmark::State& state)
{
    loadScenario(state, false);
}
BENCHMARK(BM_LoadMaximalScenario_Gzip)->Unit(benchmark::kMillisecond);

void BM_LoadMaximalScenario_Plain(benchmark::State& state)
{
    loadScenario(state, true);
}
BENCHMARK(BM_LoadMaximalScenario_Plain)->Unit(benchmark::kMillisecond);

// The reference: the same gzip file decompressed into a buffer, nothing else.
void BM_GunzipSameFile(benchmark::State& state)
{
    gunzipEach(state, fileOf(false));
    state.counters["peak_MB"] = static_cast<double>(peakKilobytes()) / 1024.0;
}
BENCHMARK(BM_GunzipSameFile)->Unit(benchmark::kMillisecond);

// The loader fuzz target's seed of the latest small form (a 20 x 20 saved game with its units),
// and its first half, refused where it ends.
const fs::path& smallFileOf(bool cut)
{
    static const fs::path folder =
        fs::temp_directory_path() / ("zarvonne-load-bench-small-" + std::to_string(::getpid()));
    static fs::path paths[2];
    if (paths[0].empty()) {
        fs::create_directories(folder);
        paths[0] = fs::path(ZARVONNE_LOAD_SEEDS) / "ZRVC_scenario-151-gzip.sal";
        paths[1] = folder / "cut.sal";
        fs::copy_file(paths[0], paths[1], fs::copy_options::overwrite_existing);
        fs::resize_file(paths[1], fs::file_size(paths[0]) / 2);
    }
    return paths[cut ? 1 : 0];
}

// The small saved game taken, or cut and refused, over the same small game.
void BM_LoadSmallSavedGame(benchmark::State& state, bool cut)
{
    const fs::path& path = smallFileOf(cut);
    setRandomSeedOption(-1);
    // The small game is open before the first load, as in play.
    loadScenarioFile(smallFileOf(false).string(), kLoadOpenSavedGame);
    for (auto _ : state) {
        const bool loaded = loadScenarioFile(path.string(), kLoadOpenSavedGame);
        benchmark::DoNotOptimize(loaded);
        headlessHost().clear();
    }
    state.counters["file_kB"] = static_cast<double>(fs::file_size(path)) / 1e3;
}

BENCHMARK_CAPTURE(BM_LoadSmallSavedGame, Taken, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LoadSmallSavedGame, Refused, true)->Unit(benchmark::kMicrosecond);

// The floor of the small loads: the whole small file decompressed into a buffer.
void BM_GunzipSmallFile(benchmark::State& state)
{
    gunzipEach(state, smallFileOf(false));
}
BENCHMARK(BM_GunzipSmallFile)->Unit(benchmark::kMicrosecond);

}  // namespace
