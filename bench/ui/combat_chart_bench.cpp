// The combat chart and the loss lists of a battle report, each beside a floor measured in the
// same run:
// - building the chart rows of a 500-line report that gives 100 rows, beside one memchr pass over
//   the report's 66,000 line bytes per row (the builder scans the lines once per row for its
//   events; goal: under 5 times the floor);
// - a title click's sort of a 5000-row loss list, beside std::stable_sort of 5000 precomputed
//   keys (goal: under 3 times the floor).
#include "dialogs/combat/combat_loss_list.h"
#include "dialogs/combat_chart_rows.h"

#include "equipment/equipment_record.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kReportLines = 500;
constexpr int kLineBytes = 132;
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
    std::vector<char> bytes(kReportLines * kLineBytes, 'x');
    for (auto _ : state)
        for (int row = 0; row < 2 * kUnitsPerSide; ++row) {
            benchmark::DoNotOptimize(std::memchr(bytes.data(), row + 1, bytes.size()));
            benchmark::ClobberMemory();
        }
}
BENCHMARK(BM_ChartRowsFloor)->Unit(benchmark::kMicrosecond);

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

}  // namespace
