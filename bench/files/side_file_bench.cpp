// Reading the editor's order-of-battle (.ool) and map (.mal) side files of a small scenario in both
// encodings, beside the floor of a gzip read: zlib's gunzip of the same file, nothing else.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "files/editor_side_files.h"
#include "files/game_saves.h"
#include "files/new_scenario.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/unit_table.h"
#include "support/gunzip_floor.h"

namespace {

namespace fs = std::filesystem;

enum Kind { kOob = 0, kMap = 1 };

// A 20 x 20 scenario with a few units, as the editor's files of a small scenario hold it.
void buildSmallScenario()
{
    newScenario();
    setMapBounds(19, 19);
    for (int i = 0; i < 20 * 20; ++i) {
        terrainGrid[hexIndex(i / 20, i % 20)].features[i % 34] = 1;
    }
    for (const int index : {0, 1, 2, kUnitsPerForce, kUnitsPerForce + 1}) {
        setUnitName(&unitTable[index], "Bench unit");
        unitTable[index].slots[0] = EquipmentSlot{1, 10, 10, 0};
    }
}

const fs::path& fileOf(Kind kind, bool plain)
{
    static const fs::path folder = fs::temp_directory_path() / ("zarvonne-side-bench-" + std::to_string(::getpid()));
    static fs::path paths[2][2];
    fs::path& path = paths[kind][plain ? 1 : 0];
    if (path.empty()) {
        fs::create_directories(folder);
        buildSmallScenario();
        setUseOldSave(plain);
        path = folder / (std::string(plain ? "plain" : "gzip") + (kind == kOob ? ".ool" : ".mal"));
        const bool written = kind == kOob ? writeOobSideFile(path) : writeMapSideFile(path);
        setUseOldSave(false);
        if (!written) {
            path.clear();
        }
    }
    return path;
}

void readSideFile(benchmark::State& state, Kind kind)
{
    const bool plain = state.range(0) != 0;
    const fs::path& path = fileOf(kind, plain);
    if (path.empty()) {
        state.SkipWithError("the side file could not be written");
        return;
    }
    for (auto _ : state) {
        const bool read = kind == kOob ? readOobSideFile(path) : readMapSideFile(path);
        benchmark::DoNotOptimize(read);
        headlessHost().clear();
    }
}

void BM_ReadOobSideFile(benchmark::State& state)
{
    readSideFile(state, kOob);
}
BENCHMARK(BM_ReadOobSideFile)->Arg(0)->Arg(1)->ArgNames({"plain"})->Unit(benchmark::kMillisecond);

void BM_ReadMapSideFile(benchmark::State& state)
{
    readSideFile(state, kMap);
}
BENCHMARK(BM_ReadMapSideFile)->Arg(0)->Arg(1)->ArgNames({"plain"})->Unit(benchmark::kMillisecond);

// The floor: the gzip file of each kind decompressed into a small buffer, nothing else.
void BM_GunzipSideFileFloor(benchmark::State& state)
{
    gunzipEach(state, fileOf(state.range(0) == 0 ? kOob : kMap, false));
}
BENCHMARK(BM_GunzipSideFileFloor)->Arg(0)->Arg(1)->ArgNames({"map"})->Unit(benchmark::kMillisecond);

}  // namespace
