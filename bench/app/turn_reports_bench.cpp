// Turn reports: 200 battle reports of 100 lines, a turn change, and the lists copied out as a
// saved game's raw blocks, beside a plain memcpy of the same bytes (the floor; goal at most 3x).
// Also the options file: one load (one parse) and 85 single-key reads (85 parses).
#include "app/options_ini.h"
#include "options/player_options.h"
#include "app/turn_reports.h"
#include "model/program_state.h"
#include "files/program_folders.h"
#include "model/scenario_state.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

constexpr int kReports = 200;
constexpr int kLinesPerReport = 100;

std::vector<std::uint8_t>& output()
{
    // Both benchmarks write here, so they move the same number of bytes. The static buffer is
    // allocated once, outside all but the first use. The report copy below does not check its end,
    // so the lists may hold at most kReports reports in all.
    static std::vector<std::uint8_t> bytes(std::size_t{kReports} * sizeof(TurnReport));
    return bytes;
}

void BM_MemcpyFloor(benchmark::State& state)
{
    static std::vector<std::uint8_t> source(output().size(), 1);
    for (auto _ : state) {
        std::memcpy(output().data(), source.data(), source.size());
        // Without these two barriers the compiler could drop the copy, since nothing reads its
        // result.
        benchmark::DoNotOptimize(output().data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(source.size()));
}
BENCHMARK(BM_MemcpyFloor)->Unit(benchmark::kMillisecond);

void BM_ReportsCreatedTurnChangedAndWritten(benchmark::State& state)
{
    for (auto _ : state) {
        // Each iteration goes back to turn 0 with empty lists; otherwise reports would pile up
        // from one iteration to the next and run past the output buffer.
        currentSide = 0;
        scenarioCalendar.currentTurn = 0;
        resetNewsLists();
        for (int r = 0; r < kReports; ++r) {
            TurnReport& report = createTurnReport(0, "Battle", 1, 0, r, r);
            // Starts at 1, so 99 entries are added; the title given at creation counts as the
            // first of the 100 lines.
            for (int line = 1; line < kLinesPerReport; ++line)
                addNewsEntry(report, 0, "Second Battalion attacks across the river at dawn", 0);
            addReportLoss(0, r, 3, 0);
        }
        scenarioCalendar.currentTurn = 1;
        syncNewsTurn();
        std::uint8_t* out = output().data();
        for (const auto& list : turnReportLists)
            for (const TurnReport& report : list) {
                // A raw byte copy, which needs TurnReport to stay trivially copyable.
                std::memcpy(out, &report, sizeof report);
                out += sizeof report;
            }
        benchmark::DoNotOptimize(output().data());
        benchmark::ClobberMemory();
    }
    resetNewsLists();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(output().size()));
}
BENCHMARK(BM_ReportsCreatedTurnChangedAndWritten)->Unit(benchmark::kMillisecond);

// A document folder holding a full options file, for the option benchmarks.
struct OptionsFolder {
    OptionsFolder()
    {
        // mkdtemp writes the folder's final name over the X's, so the string must be writable.
        std::string pattern = (std::filesystem::temp_directory_path() / "zarvonne-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        root = pattern;
        // The folders are set before the load and save, so that the file lands in the temporary
        // folder.
        setProgramFolders(root, root);
        loadOptionsIni("");
        saveOptionsIni();
    }
    ~OptionsFolder() { std::filesystem::remove_all(root); }
    std::string root;
};

void BM_LoadOptionsIni(benchmark::State& state)
{
    OptionsFolder folder;
    for (auto _ : state)
        loadOptionsIni("");
}
BENCHMARK(BM_LoadOptionsIni)->Unit(benchmark::kMicrosecond);

void BM_85SingleKeyReads(benchmark::State& state)
{
    OptionsFolder folder;
    // The reported time covers all 85 reads: 850 us would mean 10 us a read.
    for (auto _ : state)
        for (int i = 0; i < 85; ++i)
            benchmark::DoNotOptimize(readOptionInt("JPegQuality", 100));
}
BENCHMARK(BM_85SingleKeyReads)->Unit(benchmark::kMicrosecond);

}  // namespace
