// Shared start of the screen benchmarks: a main window of a frame's size with its buffers, laid
// out for the map alone, in play; and the floor they are measured against, one memcpy of a frame.
#pragma once

#include "engine/engine_state.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "model/stand_in_calls.h"
#include "platform/main_window.h"
#include "platform/platform_app.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

inline void openBenchScreen(int width, int height)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::ensureToolkit();
    platform::MainWindowOptions options;
    options.title = "bench";
    options.clientSize = platform::WindowSize{width, height};
    mainWindow = platform::createMainWindow(options);
    chooseBackBufferSize(width, height, [](int, int) { return true; });
    createScreenBuffers();
    screenSize = LayoutSize{width, height};
    computeMapOnlyLayout();
    programState = kStatePlay;
    screenReady = 1;
    // Parts not built yet stay out of the measurement with their log lines.
    setStandInObserver([](std::string_view) { return std::nullopt; });
}

inline void measureFrameMemcpy(benchmark::State& state, int width, int height)
{
    std::vector<std::uint32_t> from(static_cast<std::size_t>(width) * height, 0xFF336699u);
    std::vector<std::uint32_t> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * width * height * 4);
}
