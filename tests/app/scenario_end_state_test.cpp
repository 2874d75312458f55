// A scenario's script, environment, options and rule presets made in the window with scripted
// input only, saved with "Save As", then loaded by a fresh program (a process of its own): its
// tables come back equal and a second save is the same file byte for byte. The saved scenario is
// then played hot-seat for two turns (the presets applied at the first side start) and handed
// over by e-mail once between two more programs.
#include "real_startup_fixture.h"

#include "box_answers.h"
#include "window_dialog_clicks.h"

#include "support/own_process.h"

#include "app/program_states.h"
#include "dialogs/events/event_editor.h"
#include "dialogs/events/event_rows.h"
#include "dialogs/information/environment_editor.h"
#include "dialogs/information/play_modes.h"
#include "dialogs/information/start_dialog.h"
#include "dialogs/options/game_option_dialog.h"
#include "dialogs/options/rule_presets_dialog.h"
#include "equipment/equipment_record.h"
#include "files/scenario_file.h"
#include "files/scenario_loading.h"
#include "model/advanced_rules.h"
#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/play_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "text/menu_commands.h"
#include "ui/button_components.h"
#include "ui/dialog_services.h"

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#if defined(ZARVONNE_SCENARIOS_DIR) && defined(ZARVONNE_PROGRAM_FILE)

namespace {

namespace fs = std::filesystem;
namespace cmd = command_id;

constexpr int kVariableInitiative = 14;

std::uint64_t hashBytes(const void* data, std::size_t size, std::uint64_t h = 1469598103934665603ull)
{
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
        h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// The scenario's tables by name, each compared on its own so a difference names its table.
struct Table {
    const char* name;
    const void* data;
    std::size_t size;
};
std::vector<Table> scenarioTables()
{
    return {{"events", eventTable, sizeof eventTable},
            {"environment", &scenarioEnvironment, sizeof scenarioEnvironment},
            {"options", &gameOptions, sizeof gameOptions},
            {"presets", &designerRulePresets, sizeof designerRulePresets},
            {"units", unitTable, sizeof unitTable},
            {"formations", formationTable, sizeof formationTable},
            {"equipment", equipmentTable, sizeof equipmentTable},
            {"terrain", terrainGrid, sizeof terrainGrid},
            {"places", placeNames, sizeof placeNames},
            {"supply", supplyPoints, sizeof supplyPoints},
            {"forces", forceNames, sizeof forceNames},
            {"calendar", &scenarioCalendar, sizeof scenarioCalendar}};
}
std::map<std::string, std::string> tableHashes()
{
    std::map<std::string, std::string> h;
    for (const Table& t : scenarioTables())
        h[t.name] = std::to_string(hashBytes(t.data, t.size));
    return h;
}
// Each table's bytes kept beside `path`, for the test to say where two programs' tables differ.
void keepTables(const std::filesystem::path& path)
{
    for (const Table& t : scenarioTables()) {
        std::ofstream out(path.string() + "." + t.name, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(t.data), static_cast<std::streamsize>(t.size));
    }
}

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::vector<char> fileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream inside a saved (gzip) game file.
std::vector<char> unpacked(const fs::path& path)
{
    std::vector<char> bytes;
    gzFile in = gzopen(path.c_str(), "rb");
    if (in == nullptr)
        return bytes;
    char buffer[65536];
    for (int n; (n = gzread(in, buffer, sizeof buffer)) > 0;)
        bytes.insert(bytes.end(), buffer, buffer + n);
    gzclose(in);
    return bytes;
}
std::size_t firstDifference(const std::vector<char>& a, const std::vector<char>& b)
{
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    return at;
}

class ScenarioEndStateTest : public RealStartupTest {
protected:
    void SetUp() override
    {
        RealStartupTest::SetUp();
        boxes.lookAtBox = [this](BaseDialog& box) {
            if (auto* presets = dynamic_cast<DesignerGameOptionPresetDialog*>(&box))
                presetDialogs.push_back(presets->mode);
        };
    }
    void TearDown() override
    {
        answering_ = false;
        platform::setFileDialogScript(nullptr);
        RealStartupTest::TearDown();
    }

    template <typename T>
    static std::shared_ptr<T> top()
    {
        return std::dynamic_pointer_cast<T>(topDialog());
    }
    void closeTop()
    {
        send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
        handlePending();
    }
    void choose(std::vector<std::string> paths)
    {
        files_ = std::move(paths);
        platform::setFileDialogScript([this](const platform::FileDialogRequest&) -> std::optional<std::string> {
            if (files_.empty())
                return std::nullopt;
            std::string next = files_.front();
            files_.erase(files_.begin());
            return next;
        });
    }

    // Every modal box answered as a player would (BoxAnswers) while `action` runs.
    void answering(const std::function<void()>& action)
    {
        answering_ = true;
        whenIdle([this] { answerTopBox(); });
        action();
        answering_ = false;
        stopIdleSteps();
        handlePending();
    }
    void command(int id)
    {
        answering([id] { send(platform::WM_COMMAND, static_cast<std::uintptr_t>(id)); });
    }

    // The program at its entry screen, the window active.
    void startAtEntryScreen()
    {
        ASSERT_TRUE(startWithoutFile());
        for (int i = 0; i < 20 && dynamic_cast<StartDialog*>(topDialog().get()) == nullptr; ++i)
            handlePending();
        ASSERT_EQ(programState, kStateEntryScreen);
        activateWindow();
    }
    // The saved scenario opened for editing from the entry screen, as a player opens it.
    void openForEditing(const fs::path& scenario)
    {
        ASSERT_NO_FATAL_FAILURE(startAtEntryScreen());
        choose({scenario.string()});
        command(cmd::openScenario);
        ASSERT_EQ(programState, kStateMapEditor) << seenText();
    }
    // The saved scenario started for a game in `mode`, as the browser starts it.
    void startGame(const fs::path& scenario, char mode)
    {
        ASSERT_NO_FATAL_FAILURE(startAtEntryScreen());
        closeAllDialogs();
        playMode = mode;
        const std::string path = scenario.string();
        answering([path] { goToGameWith([path] { return loadScenarioFile(path, kLoadStartScenario) ? 1 : 0; }); });
        ASSERT_EQ(programState, kStatePlay) << seenText();
    }

    std::map<std::string, std::string> runStep(const std::string& step, const fs::path& in, const fs::path& out)
    {
        const fs::path result = home_ / (step + ".result");
        return zarvonne::test::runTestInOwnProcess(
            "ScenarioEndStateTest.OneProgram", "ZARVONNE_END_",
            {"ZARVONNE_END_STEP=" + step, "ZARVONNE_END_IN=" + in.string(), "ZARVONNE_END_OUT=" + out.string(),
             "ZARVONNE_END_RESULT=" + result.string()},
            result.string());
    }

    BoxAnswers boxes;
    std::deque<std::string>& typed = boxes.typed;
    std::deque<int>& keys = boxes.keys;
    std::string seenText() const { return boxes.seenText(); }
    int promptsSeen() const { return boxes.promptsSeen(); }
    std::vector<PresetDialogMode> presetDialogs;

private:
    void answerTopBox()
    {
        if (!answering_)
            return;
        boxes.answer(topDialog());
        whenIdle([this] { answerTopBox(); });
    }

    bool answering_ = false;
    std::vector<std::string> files_;
};

// One program of the run below, as a process of its own (skipped otherwise). Steps: "load" (the
// scenario IN opened for editing, its tables hashed, saved again as OUT), "email-start" (IN started
// by e-mail, the first turn ended into OUT), "email-reply" (the turn file IN opened by the other
// side, who plays and ends its turn into OUT).
TEST_F(ScenarioEndStateTest, OneProgram)
{
    const std::string step = environment("ZARVONNE_END_STEP");
    if (step.empty())
        GTEST_SKIP() << "one program of the scenario's road: started by the test below";
    const fs::path in = environment("ZARVONNE_END_IN");
    const fs::path out = environment("ZARVONNE_END_OUT");
    std::map<std::string, std::string> result;
    if (step == "load") {
        ASSERT_NO_FATAL_FAILURE(openForEditing(in));
        result = tableHashes();
        keepTables(out);
        choose({out.string()});
        command(cmd::saveAs);
        result["saved"] = fs::exists(out) ? "1" : "0";
    } else if (step == "email-start") {
        typed = {"Amber7", "Amber7"};
        ASSERT_NO_FATAL_FAILURE(startGame(in, kPlayByEmail));
        result["side"] = std::to_string(currentSide);
        choose({out.string()});
        keys = {1, 1, 1};
        command(cmd::endTurn);
        result["sent"] = fs::exists(out) ? "1" : "0";
    } else if (step == "email-reply") {
        ASSERT_NO_FATAL_FAILURE(startAtEntryScreen());
        typed = {"birch-22", "birch-22"};
        choose({in.string()});
        closeAllDialogs();
        command(cmd::openPbemGame);
        result["opened"] = programState == kStatePlay ? "1" : "0";
        result["side"] = std::to_string(currentSide);
    }
    result["prompts"] = std::to_string(promptsSeen());
    zarvonne::test::writeOwnProcessResult(environment("ZARVONNE_END_RESULT"), result);
}

TEST_F(ScenarioEndStateTest, MadeInTheWindow_LoadedByAFreshProgram_PlayedHotSeatAndByEmail)
{
    ASSERT_NO_FATAL_FAILURE(startEditingSample());
    stopIdleSteps();

    // ---- The event script, from an empty list ----
    for (EventRecord& e : eventTable)
        clearEventRecord(e);
    send(platform::WM_COMMAND, cmd::events);
    handlePending();
    auto events = top<EventsDialogNew>();
    ASSERT_NE(events, nullptr);
    const auto insertNew = [] {
        return window_clicks::find<StandardLargeButtonComponent>(
            [](const StandardLargeButtonComponent& b) { return b.imageIndex == 1112 && b.visible; });
    };
    ASSERT_NE(insertNew(), nullptr);
    window_clicks::click(*insertNew());
    handlePending();
    window_clicks::click(*insertNew());
    handlePending();
    ASSERT_TRUE(eventIsDefined(eventTable[0]));
    ASSERT_TRUE(eventIsDefined(eventTable[1]));
    // The first row's effect stepped once by a left click, to the next effect valid for its trigger.
    events = top<EventsDialogNew>();
    ASSERT_NE(events, nullptr);
    const std::vector<WideTextButtonComponent*> rowButtons = visibleComponentsOf<WideTextButtonComponent>(*events);
    ASSERT_GE(rowButtons.size(), 2u);
    const std::int32_t nextEffect = nextValidEffect(eventTable[0]);
    ASSERT_NE(nextEffect, eventTable[0].effect);
    window_clicks::click(*rowButtons[1]);
    handlePending();
    EXPECT_EQ(eventTable[0].effect, nextEffect);
    closeTop();
    EXPECT_EQ(top<EventsDialogNew>(), nullptr);
    EXPECT_NE(eventTable[0].state, 0) << "Done arms the events";

    // ---- Environment: the scale stepped once ----
    const std::int32_t scale = scenarioEnvironment.scale;
    whenIdle([this] {
        if (const auto editor = top<EnvironmentEditor>()) {
            clickOn(*editor, *visibleComponentsOf<WideTextButtonComponent>(*editor).front());
            whenIdle([] { platform::postMessage(mainWindow, platform::WM_KEYDOWN, platform::VK_ESCAPE); });
        }
    });
    send(platform::WM_COMMAND, cmd::environment);
    handlePending();
    EXPECT_EQ(scenarioEnvironment.scale, nextMapScale(scale));

    // ---- Game options: Fog of War switched ----
    send(platform::WM_COMMAND, cmd::gameOptions);
    handlePending();
    auto options = top<GameOptionDialog>();
    ASSERT_NE(options, nullptr);
    const std::int32_t fog = gameOptions.option[kOptionFogOfWar];
    clickOn(*options, *visibleComponentsOf<WideTextButtonComponent>(*options).at(2));
    EXPECT_EQ(gameOptions.option[kOptionFogOfWar], fog == 0 ? 1 : 0);
    closeTop();

    // ---- Rule presets: Variable Initiative preset ON ----
    send(platform::WM_COMMAND, cmd::advancedRulesPreset);
    handlePending();
    auto presets = top<DesignerGameOptionPresetDialog>();
    ASSERT_NE(presets, nullptr);
    clearDesignerRulePresets();
    refreshTopDialog();
    presets = top<DesignerGameOptionPresetDialog>();
    const std::vector<CheckBoxComponent*> presetBoxes = visibleComponentsOf<CheckBoxComponent>(*presets);
    ASSERT_EQ(presetBoxes.size(), 48u);
    clickOn(*presets, *presetBoxes[kVariableInitiative * 3 + kPresetOn]);
    EXPECT_EQ(designerRulePresets.preset[kVariableInitiative], kPresetOn);
    closeTop();

    // ---- Save As, then a fresh program loads it and saves it again ----
    const fs::path folder = home_ / "made";
    fs::create_directories(folder);
    const fs::path saved = folder / "Made Here.sce";
    choose({saved.string()});
    command(cmd::saveAs);
    ASSERT_TRUE(fs::exists(saved)) << seenText();
    // Titled after the file, with nothing of the sample's longer title left behind it.
    const std::vector<char> firstSave = unpacked(saved);
    ASSERT_GE(firstSave.size(), sizeof(ScenarioHeader));
    const char* title = firstSave.data() + offsetof(ScenarioHeader, name);
    EXPECT_STREQ(title, "Made Here");
    EXPECT_TRUE(std::all_of(title + std::strlen("Made Here"), title + sizeof(ScenarioHeader::name),
                            [](char c) { return c == '\0'; }))
        << "the sample's title shows behind the new one: " << std::string(title, sizeof(ScenarioHeader::name));
    const std::map<std::string, std::string> made = tableHashes();
    std::map<std::string, std::vector<char>> madeBytes;
    for (const Table& t : scenarioTables())
        madeBytes[t.name].assign(static_cast<const char*>(t.data), static_cast<const char*>(t.data) + t.size);
    stopProgram();

    // The options switched in the editor are the player's, not the scenario's: the file carries
    // them but a load keeps the options' reset values (the designer's say is the presets).
    const fs::path again = folder / "Made Here again.sce";
    const std::map<std::string, std::string> loaded = runStep("load", saved, again);
    EXPECT_EQ(loaded.at("saved"), "1");
    for (const auto& [table, hash] : made) {
        if (table == "options" || loaded.at(table) == hash)
            continue;
        const std::vector<char> there = fileBytes(again.string() + "." + table);
        const std::vector<char>& here = madeBytes[table];
        std::string where;
        int differing = 0;
        for (std::size_t i = 0; i < here.size() && i < there.size(); ++i)
            if (here[i] != there[i] && ++differing <= 4)
                where += " " + std::to_string(i);
        ADD_FAILURE() << table << " differ after the load in " << differing << " bytes, first at" << where << " of "
                      << here.size();
    }
    // Loaded and saved again: the same tables, and the same file, byte for byte.
    const fs::path copy = folder / "copy" / again.filename();
    fs::create_directories(copy.parent_path());
    const std::map<std::string, std::string> reloaded = runStep("load", again, copy);
    EXPECT_EQ(reloaded.at("saved"), "1");
    for (const auto& [table, hash] : loaded)
        EXPECT_EQ(reloaded.at(table), hash) << table;
    const std::vector<char> secondSave = unpacked(again);
    const std::vector<char> thirdSave = unpacked(copy);
    EXPECT_GT(secondSave.size(), 0u);
    EXPECT_EQ(firstDifference(secondSave, thirdSave), std::max(secondSave.size(), thirdSave.size()))
        << "the same scenario saved again writes the same bytes; sizes " << secondSave.size() << " and "
        << thirdSave.size();

    // ---- Hot-seat: two turns at one computer, the presets applied at the first side start ----
    ASSERT_NO_FATAL_FAILURE(startGame(saved, kHotseat));
    EXPECT_EQ(presetDialogs, std::vector<PresetDialogMode>{PresetDialogMode::FirstPlayer}) << seenText();
    EXPECT_EQ(gameOptions.option[kOptionVariableInitiative], 1) << "the preset applied";
    const int first = currentSide;
    const int turn = scenarioCalendar.currentTurn;
    keys = {1, 1, 1, 1};
    command(cmd::endTurn);
    EXPECT_EQ(currentSide, 1 - first);
    EXPECT_EQ(programState, kStatePlay);
    keys = {1, 1, 1, 1};
    command(cmd::endTurn);
    EXPECT_EQ(scenarioCalendar.currentTurn, turn + 1);
    // With the preset's Variable Initiative on, the turn opens with the side that won it.
    EXPECT_EQ(currentSide, firstSide);
    EXPECT_EQ(programState, kStatePlay);
    EXPECT_EQ(promptsSeen(), 0) << seenText();
    stopProgram();

    // ---- By e-mail: A's first turn ends into a turn file that B's program opens ----
    const fs::path mail = folder / "Made_A1.pbl";
    const fs::path reply = folder / "Made_B1.pbl";
    const auto a = runStep("email-start", saved, mail);
    EXPECT_EQ(a.at("sent"), "1");
    EXPECT_EQ(a.at("prompts"), "2") << "A's password chosen twice";
    ASSERT_TRUE(fs::exists(mail));
    const auto b = runStep("email-reply", mail, reply);
    EXPECT_EQ(b.at("opened"), "1");
    EXPECT_EQ(b.at("side"), std::to_string(1 - std::stoi(a.at("side"))));
    EXPECT_EQ(b.at("prompts"), "2") << "B chooses its own password";
}

}  // namespace

#endif
