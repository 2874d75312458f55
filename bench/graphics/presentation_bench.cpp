// presentScreen plus the window copy of a 1920 x 1080 screen, beside the floor of one memcpy of a
// frame of the same size. With the map on the whole screen a frame is two full copies (map view,
// window) plus the composition's bookkeeping; a stretched map view gathers its pixels instead.
#include "graphics/map_zoom.h"
#include "graphics/presentation.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "model/program_state.h"
#include "model/stand_in_calls.h"
#include "platform/main_window.h"
#include "platform/message_queue.h"
#include "platform/platform_app.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// A 1920 x 1080 window with its buffers, laid out for the map alone, in play.
struct Screen {
    Screen()
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        platform::ensureToolkit();
        platform::MainWindowOptions options;
        options.title = "bench";
        options.clientSize = platform::WindowSize{kWidth, kHeight};
        mainWindow = platform::createMainWindow(options);
        chooseBackBufferSize(kWidth, kHeight, [](int, int) { return true; });
        createScreenBuffers();
        screenSize = LayoutSize{kWidth, kHeight};
        computeMapOnlyLayout();
        programState = kStatePlay;
        screenReady = 1;
        // The dialog services are not built yet; their log lines stay out of the measurement.
        setStandInObserver([](std::string_view) { return std::nullopt; });
    }
};

Screen& screen()
{
    static Screen s;
    return s;
}

void BM_FrameMemcpy(benchmark::State& state)
{
    std::vector<std::uint32_t> from(static_cast<std::size_t>(kWidth) * kHeight, 0xFF336699u);
    std::vector<std::uint32_t> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kWidth * kHeight * 4);
}
BENCHMARK(BM_FrameMemcpy);

void BM_PresentScreen(benchmark::State& state)
{
    screen();
    setZoomFactor(static_cast<float>(state.range(0)) / 100.0f);
    for (auto _ : state) {
        presentScreen(false, false);
        copyScreenToWindow(false);
        // The present requests pile up otherwise; the window's loop would take them.
        platform::clearMessageQueue();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kWidth * kHeight * 4);
}
BENCHMARK(BM_PresentScreen)->Arg(100)->Arg(150)->ArgName("zoom%");

}  // namespace

