// The button bar rebuilt and drawn from scratch (what every state-changing button costs) beside a
// memcpy of the bar's picture (goal: under 30 times the copy); and a burst of 1,000 unit changes
// heard by the bar beside 1,000 calls of an empty function object: a change only marks the bar, so
// the burst ends in one rebuild at the next refresh pass.
#include "fonts/fonts_ini.h"
#include "model/unit_table.h"
#include "panels/button_bar.h"
#include "platform/message_queue.h"
#include "support/bench_screen.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;
constexpr int kBurst = 1000;

// The screen of the benchmarks with the fonts configured and the bar open and shown.
struct BarScreen {
    BarScreen()
    {
        openBenchScreen(kWidth, kHeight);
        setFontsIniFolder({});
        loadFontSettings();
        openButtonsPanel();
        bar = buttonsPanel();
        bar->visible = true;
        bar->RefreshDialog(true);
    }
    // The window and buffers last as long as the program, as in the other screen benchmarks.
    ~BarScreen()
    {
        bar.reset();
        closeAllDialogs();
        platform::clearMessageQueue();
    }
    std::shared_ptr<MapPanelButtons> bar;
};

void BM_RebuildAndRefreshTheBar(benchmark::State& state)
{
    BarScreen screen;
    for (auto _ : state) {
        screen.bar->rebuildButtonPanel();
        screen.bar->RefreshDialog(true);
        benchmark::ClobberMemory();
    }
    state.counters["barBytes"] = static_cast<double>(screen.bar->width) * screen.bar->height * 4;
    platform::clearMessageQueue();
}

// The two halves of the above: building the components, and laying out, drawing and showing them.
void BM_RebuildOnly(benchmark::State& state)
{
    BarScreen screen;
    for (auto _ : state) {
        screen.bar->rebuildButtonPanel();
        benchmark::ClobberMemory();
    }
}
void BM_RefreshOnly(benchmark::State& state)
{
    BarScreen screen;
    for (auto _ : state) {
        screen.bar->RefreshDialog(true);
        benchmark::ClobberMemory();
    }
}

// The bar is about 261 x 215 pixels.
void BM_MemcpyOfTheBarPicture(benchmark::State& state) { copyFramesFor(state, 261, 215); }

void BM_BurstOfUnitChangesHeardByTheBar(benchmark::State& state)
{
    BarScreen screen;
    int rebuilds = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBurst; ++i)
            notifyUnitChanged(i);
        // The refresh pass after the burst: one rebuild for all of it.
        if (screen.bar->dirty) {
            screen.bar->rebuildButtonPanel();
            ++rebuilds;
            screen.bar->dirty = false;
        }
        benchmark::ClobberMemory();
    }
    state.counters["rebuildsPerBurst"] = static_cast<double>(rebuilds) / static_cast<double>(state.iterations());
    platform::clearMessageQueue();
}

void BM_BurstOfEmptyCalls(benchmark::State& state)
{
    std::function<void(int)> empty = [](int index) { benchmark::DoNotOptimize(index); };
    for (auto _ : state) {
        for (int i = 0; i < kBurst; ++i)
            empty(i);
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(BM_RebuildAndRefreshTheBar);
BENCHMARK(BM_RebuildOnly);
BENCHMARK(BM_RefreshOnly);
BENCHMARK(BM_MemcpyOfTheBarPicture);
BENCHMARK(BM_BurstOfUnitChangesHeardByTheBar);
BENCHMARK(BM_BurstOfEmptyCalls);
