// The combat chart and the loss lists of a battle report, each beside a floor measured in the
// same run:
// - building the chart rows of a 500-line report that gives 100 rows, beside one memchr pass over
//   the report's 66,000 line bytes per row (goal: under 5 times the floor; the builder finds the
//   lines of each phrase in one search of the whole report and reads only the event lines per
//   row);
// - one frame of the chart (17 rows of 14 cells built, laid out and drawn with the cells' face
//   made once for the chart), beside a memcpy of the dialog's picture (goal: under 30 times);
// - a title click's sort of a 5000-row loss list, beside std::stable_sort of 5000 precomputed
//   keys (goal: under 3 times the floor);
// - opening the written report of a full 500-line battle report: both parts split by the line
//   flag and the page's 34 rows read, beside one strnlen pass over the 500 line buffers (goal:
//   under 3 times the floor).
#include "dialogs/combat/combat_chart_dialog.h"
#include "dialogs/combat/combat_loss_list.h"
#include "dialogs/combat/combat_report_dialog.h"
#include "app/turn_reports.h"
#include "dialogs/combat_chart_rows.h"
#include "model/scenario_state.h"
#include "support/bench_surface.h"
#include "support/frame_floor.h"
#include "ui/stack_panels.h"

#include "equipment/equipment_record.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <cstring>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kUnitsPerSide = 50;

ChartReportLines bigReport()
{
    ChartReportLines report;
    report.firstForce = "Allies";
    report.secondForce = "Axis";
    report.landBattle = true;
    auto& lines = report.lines;
    lines.push_back("Allies attack the ridge at 40,22 (Hill 203) in the early morning.");
    lines.push_back("[R0, Red, FC, LC]");
    lines.push_back("Rounds(Start/Length/Total) : 0/10/10, the defenders held their ground to the end.");
    for (int i = 0; i < kUnitsPerSide; ++i)
        lines.push_back("Allies 1st Mechanised Brigade Group " + std::to_string(i) + " attacks [FC, R0].");
    for (int i = 0; i < kUnitsPerSide; ++i)
        lines.push_back("Axis 12th Grenadier Regiment Battle Group " + std::to_string(i) + " defends [LC].");
    for (int round = 2; lines.size() < kReportLines; ++round) {
        lines.push_back("Allies continue attack to round " + std::to_string(std::min(round, 10)) + ".");
        for (int i = 0; i < 40 && lines.size() < kReportLines; ++i)
            lines.push_back("Fire exchanged along the ridge line; losses are recorded for both sides in sector " +
                            std::to_string(i) + ".");
    }
    return report;
}

void BM_ChartRowsBuild(benchmark::State& state)
{
    const ChartReportLines report = bigReport();
    for (auto _ : state) {
        buildCombatChartRows(report);
        benchmark::DoNotOptimize(chartAttackerRows().data());
    }
    state.counters["rows"] = chartAttackerRowCount() + chartDefenderRowCount();
}
BENCHMARK(BM_ChartRowsBuild)->Unit(benchmark::kMicrosecond);

void BM_ChartRowsFloor(benchmark::State& state)
{
    std::vector<char> bytes(kReportLines * kReportLineSize, 'x');
    for (auto _ : state)
        for (int row = 0; row < 2 * kUnitsPerSide; ++row) {
            benchmark::DoNotOptimize(std::memchr(bytes.data(), row + 1, bytes.size()));
            benchmark::ClobberMemory();
        }
}
BENCHMARK(BM_ChartRowsFloor)->Unit(benchmark::kMicrosecond);

// The chart's report: 20 attackers and 20 defenders over the ten rounds.
std::shared_ptr<const TurnReport> chartReport()
{
    resetNewsLists();
    TurnReport& r = createTurnReport(0, "Allies attack the ridge at 40,22 (Hill 203).", 1, 0, 40, 22);
    addNewsEntry(r, 0, "[R0, Red, FC, LC]", 0);
    addNewsEntry(r, 0, "Rounds(Start/Length/Total) : 0/10/10", 0);
    for (int i = 0; i < 20; ++i)
        addNewsEntry(r, 0, "Allies 1st Mechanised Brigade " + std::to_string(i) + " attacks [FC, R0].", 0);
    for (int i = 0; i < 20; ++i)
        addNewsEntry(r, 0, "Axis 12th Grenadier Regiment " + std::to_string(i) + " defends [LC].", 0);
    auto report = std::make_shared<const TurnReport>(r);
    resetNewsLists();
    return report;
}

constexpr int kChartScreenWidth = 1100;
constexpr int kChartScreenHeight = 900;

// The chart of chartReport() with its window over both sides.
std::unique_ptr<CombatReportChartDialog> benchChart()
{
    std::strcpy(forceNames[0].name, "Allies");
    std::strcpy(forceNames[1].name, "Axis");
    auto chart = std::make_unique<CombatReportChartDialog>(chartReport(), "Allies attack the ridge.", 40, 22, 1, 0);
    chart->windowEnd = 20;
    chart->buildPanels();
    chart->root->layoutTree();
    return chart;
}

// One frame: the panels of the visible rows built again (as after a scroll), laid out and drawn.
void BM_ChartFrame(benchmark::State& state)
{
    BenchSurface screen(kChartScreenWidth, kChartScreenHeight);
    const std::unique_ptr<CombatReportChartDialog> chart = benchChart();
    for (auto _ : state) {
        chart->root.reset();
        chart->buildPanels();
        chart->root->layoutTree();
        chart->root->drawTree(true);
        benchmark::ClobberMemory();
    }
    state.counters["width"] = chart->root->effectiveWidth();
    state.counters["height"] = chart->root->effectiveHeight();
}
BENCHMARK(BM_ChartFrame)->Unit(benchmark::kMicrosecond);

// The floor: a copy of a picture of the chart's size.
void BM_ChartFrameFloor(benchmark::State& state)
{
    int width = 0;
    int height = 0;
    {
        BenchSurface screen(kChartScreenWidth, kChartScreenHeight);
        const std::unique_ptr<CombatReportChartDialog> chart = benchChart();
        width = chart->root->effectiveWidth();
        height = chart->root->effectiveHeight();
    }
    copyFramesFor(state, width, height);
}
BENCHMARK(BM_ChartFrameFloor)->Unit(benchmark::kMicrosecond);

std::vector<LossRow> lossRows()
{
    std::mt19937 random(7);
    std::vector<LossRow> rows;
    for (int type = 0; type < kEquipmentTypeCount; ++type) {
        const int engaged = 1 + static_cast<int>(random() % 500);
        rows.push_back({engaged, 0, 0, static_cast<int>(random() % (engaged + 1)), static_cast<int>(random() % 50),
                        type});
    }
    return rows;
}

// "Total Losses" clicked again and again: the direction flips each time.
void BM_LossListTitleClick(benchmark::State& state)
{
    const std::vector<LossRow> rows = lossRows();
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    bool ascending = true;
    for (auto _ : state) {
        sortLossRows(rows, order, 5, ascending, 0);
        ascending = !ascending;
        benchmark::DoNotOptimize(order.data());
    }
}
BENCHMARK(BM_LossListTitleClick)->Unit(benchmark::kMicrosecond);

void BM_LossListFloor(benchmark::State& state)
{
    const std::vector<LossRow> rows = lossRows();
    std::vector<int> keys(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        keys[i] = rows[i].total;
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    bool ascending = true;
    for (auto _ : state) {
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return ascending ? keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)]
                             : keys[static_cast<std::size_t>(b)] < keys[static_cast<std::size_t>(a)];
        });
        ascending = !ascending;
        benchmark::DoNotOptimize(order.data());
    }
}
BENCHMARK(BM_LossListFloor)->Unit(benchmark::kMicrosecond);

// A full report: 500 lines of the longest a line gets, every fourth one flagged.
std::unique_ptr<TurnReport> fullReport()
{
    auto report = std::make_unique<TurnReport>();
    resetNewsLists();
    TurnReport& r = createTurnReport(0, "Allies attack the ridge at 40,22 (Hill 203).", 1, 0, 40, 22);
    for (int i = 1; i < kReportLines; ++i)
        addNewsEntry(r, 0,
                     "Fire exchanged along the ridge line; losses recorded for both sides in sector " +
                         std::to_string(i) + ", the attack goes on.",
                     i % 4 == 0 ? 1 : 0);
    *report = r;
    resetNewsLists();
    return report;
}

void BM_WrittenReportOpen(benchmark::State& state)
{
    const std::unique_ptr<TurnReport> report = fullReport();
    for (auto _ : state) {
        const std::vector<int> top = reportPartLines(*report, true);
        const std::vector<int> bottom = reportPartLines(*report, false);
        // Each part opens at its end: the last rows of each are read.
        const int topRows = std::min<int>(kReportTopRows, static_cast<int>(top.size()));
        std::size_t bytes = 0;
        for (int i = static_cast<int>(top.size()) - topRows; i < static_cast<int>(top.size()); ++i)
            bytes += reportLineTextAt(*report, top[static_cast<std::size_t>(i)]).size();
        const int bottomRows = std::min<int>(kReportPageRows - topRows, static_cast<int>(bottom.size()));
        for (int i = static_cast<int>(bottom.size()) - bottomRows; i < static_cast<int>(bottom.size()); ++i)
            bytes += reportLineTextAt(*report, bottom[static_cast<std::size_t>(i)]).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["lines"] = reportLineCount(*report);
}
BENCHMARK(BM_WrittenReportOpen)->Unit(benchmark::kMicrosecond);

void BM_WrittenReportFloor(benchmark::State& state)
{
    const std::unique_ptr<TurnReport> report = fullReport();
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (int line = 0; line < kReportLines; ++line)
            bytes += strnlen(report->lines[line], kReportLineSize);
        benchmark::DoNotOptimize(bytes);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WrittenReportFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
