// One frame of the about box's credits scroll (the picture, the visible ones of 999 credit lines,
// the present) beside a memcpy of its 400 x 278 area (goal: under 10 copies, well inside the 50 ms
// step), and the weather briefing's zone map of a 400 x 300-hex area beside a memcpy of its
// 800 x 600 pixels (goal: under 20 copies); each floor is measured in the same run. The pictures
// are the placeholder sheets (no picture folder).
#include "dialogs/information/about_dialog.h"
#include "dialogs/information/weather_dialog.h"
#include "files/data_file_lookup.h"
#include "graphics/bitmap_drawing.h"
#include "graphics/bitmap_sets.h"
#include "graphics/presentation.h"
#include "model/scenario_state.h"
#include "platform/message_queue.h"
#include "support/bench_screen.h"
#include "support/synthetic_map.h"
#include "ui/dialog_stack.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kScreenWidth = 1152;
constexpr int kScreenHeight = 864;

struct Screen {
    Screen()
    {
        openDialogBenchScreen(kScreenWidth, kScreenHeight);
        folder = std::filesystem::temp_directory_path() / "weather_about_bench_pictures";
        std::filesystem::create_directories(folder);
        setDataFileFolders({folder});
        buildSyntheticMap();
        loadMicrotiles();
        // Three zones, both boundary markers and labels drawn.
        scenarioEnvironment.boundary1 = 100;
        scenarioEnvironment.boundary2 = 200;
    }
    std::filesystem::path folder;
};

Screen& screen()
{
    static Screen s;
    return s;
}

void BM_AboutFrameOf999CreditLines(benchmark::State& state)
{
    screen();
    auto about = std::make_shared<AboutDialog>();
    pushDialog(about);
    about->creditLines.clear();
    for (int i = 0; i < kMostCreditLines; ++i)
        about->creditLines.push_back(i % 10 == 0 ? "*Section " + std::to_string(i)
                                                 : "A credited name of the project, line " + std::to_string(i));
    // The first credits frame draws the box whole; the steps after it are what the player waits on.
    about->frameCounter = 1;
    about->drawFrame();
    for (auto _ : state) {
        if (about->frameCounter >= kLastAboutFrame)
            about->frameCounter = 1;
        about->drawFrame();
        showPostedFrame();
    }
    closeDialog(about, 0, 0);
}
BENCHMARK(BM_AboutFrameOf999CreditLines)->Unit(benchmark::kMicrosecond);

void BM_MemcpyOfTheAboutArea(benchmark::State& state) { copyFramesFor(state, 400, 278); }
BENCHMARK(BM_MemcpyOfTheAboutArea)->Unit(benchmark::kMicrosecond);

void BM_WeatherZoneMapOf400By300Hexes(benchmark::State& state)
{
    screen();
    for (auto _ : state) {
        drawWeatherZoneMap(8, 8);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WeatherZoneMapOf400By300Hexes)->Unit(benchmark::kMicrosecond);

void BM_MemcpyOfTheZoneMapPixels(benchmark::State& state) { copyFramesFor(state, 800, 600); }
BENCHMARK(BM_MemcpyOfTheZoneMapPixels)->Unit(benchmark::kMicrosecond);

}  // namespace
