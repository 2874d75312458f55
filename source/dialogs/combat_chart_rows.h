// The rows of the round-by-round combat chart, one list per side, rebuilt from a battle's report
// lines whenever the chart is opened. The builder reads nothing but the lines it is given and the
// phrases of the text table, so a log written in another language parses the same way.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int kChartCells = 14;   // side and unit cooperation, unit name, R1..R10, after R10
constexpr int kChartRounds = 10;  // R1..R10: cells 3..12
constexpr int kChartFirstRoundCell = 3;
constexpr int kChartAfterBattleCell = 13;

// Fill colours are kept as 0xRRGGBB, text colours as 0x00BBGGRR; chartColorToRgb converts the
// second form where the chart is drawn.
constexpr std::uint32_t kChartRedSide = 0xA21B00;
constexpr std::uint32_t kChartBlueSide = 0x1A87A3;
constexpr std::uint32_t kChartGold = 0xFFC000;
constexpr std::uint32_t kChartSilver = 0xB7C0CC;
constexpr std::uint32_t kChartBlack = 0x121314;
constexpr std::uint32_t kChartGray = 0x7D9294;
constexpr std::uint32_t kChartVeryDarkGray = 0x171F30;
constexpr std::uint32_t kChartDarkGray = 0x3F7176;
constexpr std::uint32_t kChartNameText = 0x14D8EF;
constexpr std::uint32_t kChartSubUnitText = 0xFFFFFF;
constexpr std::uint32_t kChartAdverseText = 0x0000C0;
constexpr std::uint32_t kChartBeneficialText = 0x09DA27;

struct ChartCell {
    std::string text;
    std::uint32_t fill = kChartGray;  // 0xRRGGBB
    std::uint32_t textColor = 0;      // 0x00BBGGRR
};

struct CombatReportRecord {
    std::array<ChartCell, kChartCells> cells;
    std::int32_t entryRound = 0;  // 0-based round the unit joined the battle
};

// 0x00BBGGRR to 0xRRGGBB: the one place where the text colours meet the drawing.
constexpr std::uint32_t chartColorToRgb(std::uint32_t colorRef)
{
    return ((colorRef & 0xFF) << 16) | (colorRef & 0xFF00) | ((colorRef >> 16) & 0xFF);
}

// Empty until a chart is first built; they keep their rows until the next one.
std::vector<CombatReportRecord>& chartAttackerRows();
std::vector<CombatReportRecord>& chartDefenderRows();
int chartAttackerRowCount();
int chartDefenderRowCount();

// What the builder reads of one battle: its report lines (line 0 the headline that names the
// attacking force), the two force names and whether it was a land battle.
struct ChartReportLines {
    std::vector<std::string> lines;
    std::string firstForce;
    std::string secondForce;
    bool landBattle = false;
};

// The rounds of a battle as its report gives them: the start round (the digit after the header's
// "[R"), and from the duration line the length and Total (the round after the last one fought).
// Missing lines leave start 0, length 0 and Total 1; unreadable numbers read 0.
struct ChartRounds {
    long long start = 0;
    long long length = 0;
    long long total = 1;
    bool hasDuration = false;
};
ChartRounds readChartRounds(const std::vector<std::string>& lines);

// Empties both lists and fills them from the report's lines. Malformed lines give defaults and
// empty cells; nothing outside a line, a cell or the round table is read or written.
void buildCombatChartRows(const ChartReportLines& report);
