// The scenario browser on a folder of 100 and 1,000 scenario files: opening it (cold: every file
// probed; warm: the probes remembered), a row click (the row selected in place) and one
// scroll step of the list, beside the floor measured in the same run: reading every file's header
// once, and one header read. Goals: a warm open within 1.5 times the floor of all headers, a click
// or a scroll step within 2 header reads. The files are copies of one: their descriptions measure
// alike, so after the first selection the texts' measures are found kept.
#include "dialogs/information/scenario_browser.h"
#include "dialogs/information/scenario_list.h"
#include "dialogs/information/scenario_text_dialogs.h"
#include "files/game_saves.h"
#include "files/new_scenario.h"
#include "files/program_folders.h"
#include "files/scenario_file.h"
#include "fonts/font_table.h"
#include "fonts/fonts_ini.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "support/bench_screen.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A program tree whose "Scenarios/Tutorials" holds `count` copies of one written scenario.
const std::vector<std::string>& scenarioFolder(int count)
{
    static std::map<int, std::vector<std::string>> folders;
    static bool screen = false;
    if (!screen) {
        openBenchScreen(1000, 800);
        setFontsIniFolder({});
        loadFontSettings();
        screen = true;
    }
    auto& files = folders[count];
    if (!files.empty())
        return files;
    const fs::path root = fs::temp_directory_path() / ("zarvonne-bench-browser-" + std::to_string(count));
    fs::remove_all(root);
    const fs::path tutorials = root / "install" / "Scenarios" / "Tutorials";
    fs::create_directories(tutorials);
    fs::create_directories(root / "user");
    newScenario();
    std::strcpy(scenarioFile.header.name, "Bench");
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "A sentence of the scenario's description that wraps in the browser. ";
    std::strncpy(scenarioFile.header.description, text.c_str(), sizeof scenarioFile.header.description - 1);
    const fs::path first = tutorials / "Scenario 0000.SCE";
    writeGameFile(kFileScenario, first.string());
    files.push_back(first.string());
    for (int i = 1; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Scenario %04d.SCE", i);
        fs::copy_file(first, tutorials / name, fs::copy_options::overwrite_existing);
        files.push_back((tutorials / name).string());
    }
    return files;
}

void useFolder(int count)
{
    const std::vector<std::string>& files = scenarioFolder(count);
    const fs::path tutorials = fs::path(files.front()).parent_path();
    const fs::path root = tutorials.parent_path().parent_path().parent_path();
    setProgramFolders((root / "install").string(), (root / "user").string());
    setActiveScenarioFolder(tutorials.string() + "/");
    programState = kStateEntryScreen;
}

std::shared_ptr<GameSelectDialogNew> openBrowser(char& mode, const std::string& selected = {})
{
    auto dialog = std::make_shared<GameSelectDialogNew>(mode, selected, false, 0);
    dialog->buildPanels();
    return dialog;
}

void BM_FloorReadEveryHeader(benchmark::State& state)
{
    const std::vector<std::string>& files = scenarioFolder(static_cast<int>(state.range(0)));
    auto header = std::make_unique<ScenarioHeader>();
    for (auto _ : state)
        for (const std::string& file : files)
            benchmark::DoNotOptimize(readHeaderOfFile(file, *header));
}

void BM_FloorOneHeaderRead(benchmark::State& state)
{
    const std::vector<std::string>& files = scenarioFolder(static_cast<int>(state.range(0)));
    auto header = std::make_unique<ScenarioHeader>();
    for (auto _ : state)
        benchmark::DoNotOptimize(readHeaderOfFile(files.front(), *header));
}

void BM_BrowserOpenCold(benchmark::State& state)
{
    useFolder(static_cast<int>(state.range(0)));
    char mode = 'v';
    for (auto _ : state) {
        clearScenarioProbeCache();
        benchmark::DoNotOptimize(openBrowser(mode).get());
    }
}

void BM_BrowserOpenWarm(benchmark::State& state)
{
    useFolder(static_cast<int>(state.range(0)));
    char mode = 'v';
    openBrowser(mode);
    for (auto _ : state)
        benchmark::DoNotOptimize(openBrowser(mode).get());
}

// `newTexts`: the texts' measures forgotten before each click, as for scenarios whose texts differ
// (the widths of the characters their lines are composed of stay kept, as in the program).
// `withLayout`: the click followed by the layout of the refresh it asks for, the one layout a click
// gets, where rows sized at layout take their measures. Without it only the selection's rebuild.
void browserRowClick(benchmark::State& state, bool newTexts, bool withLayout = false)
{
    useFolder(static_cast<int>(state.range(0)));
    char mode = 'v';
    const std::shared_ptr<GameSelectDialogNew> open = openBrowser(mode);
    int row = 0;
    for (auto _ : state) {
        if (newTexts) {
            state.PauseTiming();
            KeptTextExtent::forgetRecentMeasures();
            state.ResumeTiming();
        }
        // What a click does: the row selected in place, one header read.
        row = (row + 1) % static_cast<int>(open->entries->size());
        open->selectRow(row);
        if (withLayout)
            open->root->layoutTree();
        benchmark::DoNotOptimize(open.get());
    }
}

void BM_BrowserRowClick(benchmark::State& state) { browserRowClick(state, false); }
void BM_BrowserRowClickNewTexts(benchmark::State& state) { browserRowClick(state, true); }
void BM_BrowserRowClickAndLayout(benchmark::State& state) { browserRowClick(state, false, true); }
void BM_BrowserRowClickNewTextsAndLayout(benchmark::State& state) { browserRowClick(state, true, true); }

void BM_BrowserScrollStep(benchmark::State& state)
{
    useFolder(static_cast<int>(state.range(0)));
    char mode = 'v';
    const std::shared_ptr<GameSelectDialogNew> open = openBrowser(mode);
    int direction = 1;
    for (auto _ : state) {
        if (open->selectedIndex + direction < 0 || open->selectedIndex + direction >= static_cast<int>(open->entries->size()))
            direction = -direction;
        open->list->scrollBy(direction);
    }
}

}  // namespace

BENCHMARK(BM_FloorReadEveryHeader)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowserOpenCold)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowserOpenWarm)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorOneHeaderRead)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BrowserRowClick)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BrowserRowClickNewTexts)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BrowserRowClickAndLayout)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BrowserRowClickNewTextsAndLayout)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BrowserScrollStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
