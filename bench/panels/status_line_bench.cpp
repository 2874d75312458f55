// The hover refresh of the status lines with texts that did not change, beside an empty loop over
// the same calls: the comparing setters make the refresh nearly free (no drawing, no present).
#include "platform/draw_target.h"
#include "graphics/screen_layout.h"
#include "panels/status_line.h"
#include "platform/draw_context.h"
#include "platform/platform_app.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

struct ClassicLines {
    ClassicLines()
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        platform::ensureToolkit();
        saved = drawTargetDc;
        drawTargetDc = &dc;
        screenLayout.frameworkPanelsOn = 0;
        statusLineRect = LayoutRect{8, 560, 884, 32};
        setStatusLines(line1, line2);
    }
    ~ClassicLines() { drawTargetDc = saved; }
    platform::Surface surface{900, 600};
    platform::DrawContext dc{&surface};
    DrawContext* saved = nullptr;
    std::string line1 = "12,34 (Stalingrad)";
    std::string line2 = "Clear terrain, city, river crossing";
};

void BM_HoverRefresh_UnchangedTexts(benchmark::State& state)
{
    ClassicLines lines;
    for (auto _ : state) {
        setStatusLines(lines.line1, lines.line2);
        benchmark::ClobberMemory();
    }
}

void BM_EmptyLoop(benchmark::State& state)
{
    ClassicLines lines;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lines.line1.data());
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(BM_HoverRefresh_UnchangedTexts);
BENCHMARK(BM_EmptyLoop);
