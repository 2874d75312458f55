// The rows of the round-by-round combat chart, one list per side, rebuilt from a battle's report
// whenever the chart is opened.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr int kChartCells = 14;  // side and unit cooperation, unit name, R1..R10, after R10
constexpr std::uint32_t kChartGray = 0xC0C0C0;

struct ChartCell {
    std::string text;
    std::uint32_t fill = kChartGray;  // 0xRRGGBB
    std::uint32_t textColor = 0;      // 0x00BBGGRR
};

struct CombatReportRecord {
    std::array<ChartCell, kChartCells> cells;
    std::int32_t entryRound = 0;  // 0-based round the unit joined the battle
};

// Empty until a chart is first built; they keep their rows until the next one.
std::vector<CombatReportRecord>& chartAttackerRows();
std::vector<CombatReportRecord>& chartDefenderRows();
