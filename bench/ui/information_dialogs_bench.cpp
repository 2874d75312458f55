// The briefing's victory page on a full 700 x 700 map beside one pass over the map's victory
// bytes (goal: within two passes), and the news summary of 500 lines opened (rows built for the
// measuring, laid out, drawn and copied out as a present would) beside a memcpy of its picture
// (goal: within thirty copies; measured as the news opens in play, and once more with the fonts'
// measures dropped before each opening); each floor is measured in the same run.
#include "dialogs/information/situation_briefing.h"
#include "dialogs/information/text_lines_dialog.h"
#include "model/hex_map.h"
#include "model/turn_reports.h"
#include "model/program_state.h"
#include "platform/fonts.h"
#include "fonts/font_table.h"
#include "base/text_helpers.h"
#include "support/bench_surface.h"
#include "support/frame_floor.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 900;
constexpr int kHeight = 700;

// Every hex of the largest map playable, with victory values spread over it.
void fullMap()
{
    mapMaxColumn = kMapSize - 1;
    mapMaxRow = kMapSize - 1;
    for (int i = 0; i < kHexCount; ++i) {
        terrainGrid[i] = TerrainTile{};
        terrainGrid[i].objectiveValue = static_cast<std::uint8_t>(i % 7 == 0 ? i % 50 : 0);
        terrainGrid[i].ownerAndWeather = static_cast<std::uint8_t>(i & 1);
    }
}

void BM_BriefingVictoryPageOnAFullMap(benchmark::State& state)
{
    BenchSurface screen(kWidth, kHeight);
    fullMap();
    for (auto _ : state) {
        auto page = std::make_shared<SituationBriefingDialog3>();
        page->buildPanels();
        benchmark::DoNotOptimize(page->root.get());
    }
}

void BM_OnePassOverTheVictoryBytes(benchmark::State& state)
{
    fullMap();
    for (auto _ : state) {
        long long sum = 0;
        for (int i = 0; i < kHexCount; ++i)
            sum += terrainGrid[i].objectiveValue;
        benchmark::DoNotOptimize(sum);
    }
}

// The news opens only in play, where the fonts keep the measures of short texts: the first
// opening measures every line (`cold`: the measures and the piece widths lines are composed of
// dropped before each opening), a later one finds them kept.
void newsSummaryOpened(benchmark::State& state, bool cold)
{
    BenchSurface screen(kWidth, kHeight);
    const int savedState = programState;
    programState = kStatePlay;
    for (int i = 0; i < kMessageLogLines; ++i)
        copyBoundedText(messageLogLines[i], sizeof messageLogLines[i],
                        "News line " + std::to_string(i) + ": a unit of the other force was seen near the river.");
    messageLogLineCount = kMessageLogLines;
    std::vector<std::uint32_t> window(static_cast<std::size_t>(kWidth) * kHeight);
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            DialogMediumFont.clearTextCache();
            KeptTextExtent::forgetRecentMeasures();
            platform::forgetMeasuredPieces();
            state.ResumeTiming();
        }
        NewsDialogNew dialog(true);
        dialog.buildPanels();
        dialog.root->layoutTree();
        dialog.root->drawTree(true);
        for (int y = 0; y < kHeight; ++y)
            std::memcpy(window.data() + static_cast<std::size_t>(y) * kWidth, screen.surface.row(y), kWidth * 4);
        benchmark::ClobberMemory();
    }
    programState = savedState;
}

void BM_NewsSummaryOf500LinesOpened(benchmark::State& state) { newsSummaryOpened(state, false); }
void BM_NewsSummaryOf500LinesFirstOpened(benchmark::State& state) { newsSummaryOpened(state, true); }

void BM_MemcpyOfTheNewsPicture(benchmark::State& state) { copyFramesFor(state, kWidth, kHeight); }

}  // namespace

BENCHMARK(BM_BriefingVictoryPageOnAFullMap);
BENCHMARK(BM_OnePassOverTheVictoryBytes);
BENCHMARK(BM_NewsSummaryOf500LinesOpened);
BENCHMARK(BM_NewsSummaryOf500LinesFirstOpened);
BENCHMARK(BM_MemcpyOfTheNewsPicture);
