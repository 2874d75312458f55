// presentScreen plus the window copy of a 1920 x 1080 screen, beside the floor of one memcpy of a
// frame of the same size. With the map on the whole screen a frame is two full copies (map view,
// window) plus the composition's bookkeeping; a stretched map view gathers its pixels instead.
#include "graphics/map_zoom.h"
#include "graphics/presentation.h"
#include "platform/message_queue.h"
#include "support/bench_screen.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct Screen {
    Screen() { openBenchScreen(kWidth, kHeight); }
};

Screen& screen()
{
    static Screen s;
    return s;
}

void BM_FrameMemcpy(benchmark::State& state)
{
    copyFramesFor(state, kWidth, kHeight);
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

