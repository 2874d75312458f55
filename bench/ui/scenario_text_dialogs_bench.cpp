// The scenario briefing and the end-of-scenario dialog built on a full-size gzip scenario (the
// 700 x 700 synthetic map, 10,000 units a side) beside one header read of the same file (goal:
// within 1.3 header reads: the dialogs read the file once); the floor is measured in the same run.
// Opened again, the header and the picture kept from the last opening are used; the cold row
// forgets them first.
#include "dialogs/information/scenario_text_dialogs.h"
#include "files/game_saves.h"
#include "files/scenario_file.h"
#include "fonts/font_table.h"
#include "fonts/fonts_ini.h"
#include "model/loaded_scenario.h"
#include "support/bench_screen.h"
#include "support/synthetic_map.h"
#include "ui/text_components.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// The synthetic game written once as a scenario and set as the loaded file.
const std::string& fullScenario()
{
    static const std::string path = [] {
        openBenchScreen(900, 700);
        setFontsIniFolder({});
        loadFontSettings();
        buildSyntheticMap();
        std::strcpy(scenarioFile.header.name, "Bench Scenario");
        std::string text;
        for (int i = 0; i < 300; ++i)
            text += "A sentence of the briefing that wraps over the narrow column. ";
        std::strncpy(scenarioFile.header.description, text.c_str(), sizeof scenarioFile.header.description - 1);
        std::strncpy(scenarioFile.header.outcomesDraw, text.c_str(), sizeof scenarioFile.header.outcomesDraw - 1);
        const std::string file = (std::filesystem::temp_directory_path() / "zarvonne-bench-scenario.sce").string();
        writeGameFile(kFileScenario, file);
        setLoadedScenarioPath(file);
        return file;
    }();
    return path;
}

void BM_BriefingOpened(benchmark::State& state)
{
    fullScenario();
    for (auto _ : state) {
        GameDescription dialog(scenarioFile.header);
        dialog.buildPanels();
        benchmark::DoNotOptimize(dialog.root.get());
    }
}

// Nothing kept from an earlier opening: the header read, the picture looked up and the texts
// measured again.
void BM_BriefingOpenedCold(benchmark::State& state)
{
    fullScenario();
    for (auto _ : state) {
        forgetKeptScenarioFiles();
        KeptTextExtent::forgetRecentMeasures();
        GameDescription dialog(scenarioFile.header);
        dialog.buildPanels();
        benchmark::DoNotOptimize(dialog.root.get());
    }
}

void BM_EndOfScenarioOpened(benchmark::State& state)
{
    fullScenario();
    for (auto _ : state) {
        GameVictory dialog(scenarioFile.header, ScenarioOutcome::Draw);
        dialog.buildPanels();
        benchmark::DoNotOptimize(dialog.root.get());
    }
}

void BM_OneHeaderRead(benchmark::State& state)
{
    const std::string& path = fullScenario();
    auto header = std::make_unique<ScenarioHeader>();
    for (auto _ : state)
        benchmark::DoNotOptimize(readHeaderOfFile(path, *header));
}

}  // namespace

BENCHMARK(BM_BriefingOpened);
BENCHMARK(BM_BriefingOpenedCold);
BENCHMARK(BM_EndOfScenarioOpened);
BENCHMARK(BM_OneHeaderRead);
