// Fuzz target: the combat chart built from arbitrary report lines never reads or writes outside a
// line, a cell or the round table, and every row keeps its 14 cells.
#include "dialogs/combat_chart_rows.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t kLines = 500;
constexpr std::size_t kLineText = 131;

}  // namespace

// Input: the first byte's low bit says land battle; then lines separated by '\n': the two force
// names, then the report lines (at most 500 of at most 131 bytes, as a report holds them).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    ChartReportLines report;
    report.landBattle = (data[0] & 1) != 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::size_t start = 0;
    int field = 0;
    while (start <= text.size() && report.lines.size() < kLines) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        if (field == 0)
            report.firstForce = std::string(line.substr(0, 51));
        else if (field == 1)
            report.secondForce = std::string(line.substr(0, 51));
        else
            report.lines.emplace_back(line.substr(0, kLineText));
        ++field;
        start = end + 1;
    }
    buildCombatChartRows(report);
    for (const auto* rows : {&chartAttackerRows(), &chartDefenderRows()})
        for (const CombatReportRecord& row : *rows)
            if (row.cells[2].text.empty() || row.entryRound < 0 || row.entryRound > 9)
                std::abort();
    return 0;
}
