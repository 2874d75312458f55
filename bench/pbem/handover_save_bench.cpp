// The e-mail hand-over's save of a full-size game (the sender's end-of-turn copy and the turn file,
// through the save of a turn file) beside two plain saves of the same game in the same run: the
// floor the hand-over is measured against (goal: at most 1.2 times the floor).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

#include "app/game_file_dialogs.h"
#include "engine/turn_state.h"
#include "files/game_file_layout.h"
#include "files/game_saves.h"
#include "files/scenario_file.h"
#include "files/turn_passwords.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "platform/file_dialogs.h"

namespace {

namespace fs = std::filesystem;

// A 700 x 700 map and every unit used: the largest game a turn file carries in practice.
void buildFullGame()
{
    static bool built = false;
    if (built)
        return;
    built = true;
    std::mt19937 rng(11);
    setMapBounds(kLargestMapIndex, kLargestMapIndex);
    for (int i = 0; i < kHexCount; ++i) {
        TerrainTile& tile = terrainGrid[i];
        tile.features[rng() % 34] = 1;
        tile.ownerAndWeather = static_cast<std::uint8_t>(rng() % 2);
        hexUnitHead[i] = kNoUnit;
    }
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitType& unit = unitTable[i];
        std::snprintf(unit.name, sizeof unit.name, "Unit %d", i);
        unit.status = kStatusDefending;
        unit.column = static_cast<std::int32_t>(rng() % 700);
        unit.row = static_cast<std::int32_t>(rng() % 700);
        unit.next = kNoUnit;
        unit.movementLeft = unit.fullMovement = 40;
    }
    std::strcpy(scenarioFile.header.forceName1, "Force One");
    std::strcpy(scenarioFile.header.forceName2, "Force Two");
    programState = kStatePlay;
    playMode = 'y';
    pbemActive = 1;
    pbemFlag = 1;
    setTurnPassword(0, "first");
    setTurnPassword(1, "second");
}

fs::path benchFolder()
{
    const fs::path folder = fs::temp_directory_path() / ("zarvonne-handover-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    return folder;
}

void BM_TwoPlainSaves(benchmark::State& state)
{
    buildFullGame();
    const fs::path folder = benchFolder();
    for (auto _ : state) {
        benchmark::DoNotOptimize(writeGameFile(kFileSavedGame, folder / "plain1.sal"));
        benchmark::DoNotOptimize(writeGameFile(kFileTurn, folder / "plain2.pbl"));
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_TwoPlainSaves)->Unit(benchmark::kMillisecond);

void BM_HandOverSave(benchmark::State& state)
{
    buildFullGame();
    const fs::path folder = benchFolder();
    const std::string turnFile = (folder / "Turn.pbl").string();
    platform::setFileDialogScript([&](const platform::FileDialogRequest&) { return turnFile; });
    for (auto _ : state)
        benchmark::DoNotOptimize(saveGameAs(kFileTurn, "", false));
    platform::setFileDialogScript({});
    if (!fs::exists(folder / "END_OF_TURN_DO_NOT_SEND_Turn.sal"))
        state.SkipWithError("the end-of-turn copy was not written");
    fs::remove_all(folder);
}
BENCHMARK(BM_HandOverSave)->Unit(benchmark::kMillisecond);

}  // namespace
