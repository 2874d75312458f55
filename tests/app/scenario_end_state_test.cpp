// A scenario made in the window from an empty new one, with scripted input only: the editor
// entered from the entry screen and New Scenario chosen, the map's bounds set through their
// prompts and terrain painted by clicks on the palette and the map, the forces read from an
// order-of-battle file and deployed by right clicks, then the event script, environment, options
// and rule presets by clicks, saved with "Save As". A fresh program (a process of its own) loads it: its tables come back
// equal and a second save is the same file byte for byte. The saved scenario is then played
// hot-seat for two turns (the presets applied at the first side start) and handed over by e-mail
// once between two more programs.
#include "two_program_fixture.h"

#include "rule_preset_answers.h"
#include "window_dialog_clicks.h"

#include "app/program_states.h"
#include "dialogs/events/event_editor.h"
#include "dialogs/events/event_rows.h"
#include "dialogs/information/environment_editor.h"
#include "dialogs/information/play_modes.h"
#include "dialogs/options/game_option_dialog.h"
#include "editor/force_editor.h"
#include "equipment/equipment_record.h"
#include "files/scenario_file.h"
#include "files/scenario_loading.h"
#include "graphics/map_geometry.h"
#include "mapview/interaction_modes.h"
#include "model/advanced_rules.h"
#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/play_state.h"
#include "model/scenario_state.h"
#include "model/terrain_tile.h"
#include "model/unit_table.h"
#include "panels/terrain_palette.h"
#include "text/menu_commands.h"
#include "ui/button_components.h"
#include "ui/dialog_services.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#if defined(ZARVONNE_SCENARIOS_DIR) && defined(ZARVONNE_PROGRAM_FILE)

namespace {

namespace fs = std::filesystem;
namespace cmd = command_id;
using rule_presets::kVariableInitiative;
using two_programs::hashBytes;
using two_programs::stepValue;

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
void keepTables(const fs::path& path)
{
    for (const Table& t : scenarioTables()) {
        std::ofstream out(path.string() + "." + t.name, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(t.data), static_cast<std::streamsize>(t.size));
    }
}

// What the load works out again from the rest, left out of the comparison with the editing
// session: the hex's "captured" mark that deploying sets (cleared at every side start), and the
// deployed units' characteristics and unit cycle (the session keeps what the order-of-battle file
// and the deployment left there, the load its own).
unsigned char workedOutByTheLoad(const std::string& table, std::size_t at)
{
    if (table == "terrain" && at % sizeof(TerrainTile) == offsetof(TerrainTile, turnState))
        return kHexCapturedShown;
    const std::size_t field = at % sizeof(CUnitType);
    const auto within = [field](std::size_t offset, std::size_t size) { return field >= offset && field < offset + size; };
    if (table == "units" && (within(offsetof(CUnitType, characteristics), sizeof(CUnitType::characteristics)) ||
                             within(offsetof(CUnitType, cycleLink), sizeof(CUnitType::cycleLink))))
        return 0xFF;
    return 0;
}

std::size_t firstDifference(const std::vector<char>& a, const std::vector<char>& b)
{
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    return at;
}

int definedUnits()
{
    return static_cast<int>(std::count_if(std::begin(unitTable), std::end(unitTable),
                                          [](const CUnitType& u) { return isValidUnit(&u); }));
}
int unitsOnMap()
{
    return static_cast<int>(std::count_if(std::begin(unitTable), std::end(unitTable),
                                          [](const CUnitType& u) { return isValidUnit(&u) && isUnitOnMap(&u); }));
}

class ScenarioEndStateTest : public TwoProgramTest {
protected:
    void SetUp() override
    {
        TwoProgramTest::SetUp();
        boxes.lookAtBox = [this](BaseDialog& box) { sideStartPresets.look(box); };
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
    static void clickAt(int x, int y)
    {
        moveMouseTo(x, y);
        send(platform::WM_LBUTTONDOWN, 1, platform::makeLParam(x, y));
        send(platform::WM_LBUTTONUP, 0, platform::makeLParam(x, y));
        handlePending();
    }

    // The saved scenario opened for editing from the entry screen, as a player opens it.
    void openForEditing(const fs::path& scenario)
    {
        ASSERT_NO_FATAL_FAILURE(startAtEntryScreen());
        chooseFiles({scenario.string()});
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
        return runProgram("ScenarioEndStateTest.OneProgram", step, in, out);
    }

    rule_presets::SideStartPresets sideStartPresets;
};

// One program of the run below, as a process of its own (skipped otherwise). Steps: "oob" (the
// scenario IN opened for editing, its order of battle saved as OUT), "load" (the
// scenario IN opened for editing, its tables hashed, saved again as OUT), "email-start" (IN started
// by e-mail, the first turn ended into OUT), "email-reply" (the turn file IN opened by the other
// side, who plays and ends its turn into OUT).
TEST_F(ScenarioEndStateTest, OneProgram)
{
    const std::string step = stepValue("STEP");
    if (step.empty())
        GTEST_SKIP() << "one program of the scenario's road: started by the test below";
    const fs::path in = stepValue("IN");
    const fs::path out = stepValue("OUT");
    std::map<std::string, std::string> result;
    if (step == "oob") {
        ASSERT_NO_FATAL_FAILURE(openForEditing(in));
        chooseFiles({out.string()});
        command(cmd::saveOob);
        result["saved"] = fs::exists(out) ? "1" : "0";
        result["units"] = std::to_string(definedUnits());
        result["columns"] = std::to_string(mapMaxColumn + 1);
        result["rows"] = std::to_string(mapMaxRow + 1);
    } else if (step == "load") {
        ASSERT_NO_FATAL_FAILURE(openForEditing(in));
        result = tableHashes();
        keepTables(out);
        chooseFiles({out.string()});
        command(cmd::saveAs);
        result["saved"] = fs::exists(out) ? "1" : "0";
    } else if (step == "email-start") {
        typed = {"Amber7", "Amber7"};
        ASSERT_NO_FATAL_FAILURE(startGame(in, kPlayByEmail));
        result["side"] = std::to_string(currentSide);
        chooseFiles({out.string()});
        keys = {1, 1, 1};
        command(cmd::endTurn);
        result["sent"] = fs::exists(out) ? "1" : "0";
    } else if (step == "email-reply") {
        ASSERT_NO_FATAL_FAILURE(startAtEntryScreen());
        typed = {"birch-22", "birch-22"};
        chooseFiles({in.string()});
        closeAllDialogs();
        command(cmd::openPbemGame);
        result["opened"] = programState == kStatePlay ? "1" : "0";
        result["side"] = std::to_string(currentSide);
    }
    result["prompts"] = std::to_string(promptsSeen());
    writeResult(result);
}

TEST_F(ScenarioEndStateTest, MadeInTheWindow_LoadedByAFreshProgram_PlayedHotSeatAndByEmail)
{
    // The order of battle the designer brings: the sample's forces written to a file by a program
    // of their own.
    const fs::path folder = home_ / "made";
    fs::create_directories(folder);
    const fs::path forces = folder / "Forces.ool";
    const auto brought = runStep("oob", sampleScenario(), forces);
    ASSERT_EQ(brought.at("saved"), "1");

    // ---- The editor entered from the entry screen, then New Scenario: nothing in it ----
    ASSERT_NO_FATAL_FAILURE(startAtEntryScreen());
    command(cmd::enterScenarioEditor);
    ASSERT_EQ(programState, kStateMapEditor) << seenText();
    command(cmd::newScenario);
    ASSERT_EQ(programState, kStateMapEditor) << seenText();
    EXPECT_EQ(definedUnits(), 0);
    // Only the first turn's standing events a new scenario offers the designer, after a free first slot.
    EXPECT_FALSE(eventIsDefined(eventTable[0]));
    EXPECT_EQ(std::count_if(std::begin(eventTable), std::end(eventTable), eventIsDefined), 7);
    EXPECT_EQ(placeNames[0].name[0], '\0');

    // ---- The map: its bounds through their prompts (the size the forces were placed on),
    // terrain painted by clicks ----
    keys = {1, 2, 3};
    typed = {brought.at("columns"), brought.at("rows")};
    command(cmd::mapBoundaries);
    EXPECT_EQ(std::to_string(mapMaxColumn + 1), brought.at("columns")) << seenText();
    EXPECT_EQ(std::to_string(mapMaxRow + 1), brought.at("rows"));
    // A palette tile chosen, then hexes about the middle of the map area clicked: each gets the
    // feature.
    const MapHex middle =
        hexUnderScreenPoint(mapAreaRect.x + mapAreaRect.width / 2, mapAreaRect.y + mapAreaRect.height / 2);
    ASSERT_TRUE(isOnMap(middle.column, middle.row));
    struct Paint {
        int item;
        std::vector<MapHex> hexes;
    };
    const Paint paints[] = {
        {kFeatureUrban, {middle, {middle.column + 1, middle.row}}},
        {kFeatureRocky, {{middle.column - 2, middle.row + 1}}},
    };
    for (const Paint& paint : paints) {
        SCOPED_TRACE(paint.item);
        int x = 0;
        int y = 0;
        ASSERT_TRUE(paletteTileOrigin(terrainPaletteArea(), paint.item, x, y));
        clickAt(x + kPaletteTileWidth / 2, y + kPaletteTileHeight / 2);
        ASSERT_EQ(currentTerrainItem, storedTerrainItem(paint.item));
        for (const MapHex& hex : paint.hexes) {
            EXPECT_EQ(terrainGrid[hexIndex(hex.column, hex.row)].byteAt(paint.item), 0);
            const auto point = screenPointOf(hex.column, hex.row);
            ASSERT_TRUE(point.has_value()) << hex.column << "," << hex.row << " is not on the screen";
            clickAt(point->x, point->y);
            EXPECT_NE(terrainGrid[hexIndex(hex.column, hex.row)].byteAt(paint.item), 0) << hex.column << "," << hex.row;
        }
    }

    // ---- The forces: the order of battle read from its file ----
    chooseFiles({forces.string()});
    command(cmd::openOob);
    EXPECT_EQ(std::to_string(definedUnits()), brought.at("units")) << seenText();
    EXPECT_EQ(unitsOnMap(), 0) << "the file's forces wait to be deployed";

    // ---- Deployment: each force's units placed by right clicks, one hex each, the first force
    // left of the middle and the second right of it; the force editor switches the force ----
    int placed = 0;
    for (int force = 0; force < 2; ++force) {
        SCOPED_TRACE(force);
        // The force editor opens at the first force's first unit; its switch button goes to the
        // other force's; Done leaves it with that unit selected.
        command(cmd::forceEditor);
        ASSERT_EQ(programState, kStateForceEditor);
        ASSERT_EQ(oobScreen, kOobForce);
        if (force == 1) {
            const LayoutRect switchForces = oobScreenButtonRect(5);
            clickAt(switchForces.x + switchForces.width / 2, switchForces.y + switchForces.height / 2);
        }
        ASSERT_EQ(unitForce(selectedUnit), force);
        const LayoutRect done = oobScreenButtonRect(oobScreenButtonCount() - 1);
        clickAt(done.x + done.width / 2, done.y + done.height / 2);
        handlePending();
        command(cmd::deploymentEditor);
        ASSERT_EQ(programState, kStateDeploymentEditor) << seenText();
        ASSERT_EQ(interactionMode, kModePlaceUnit);
        ASSERT_EQ(unitForce(selectedUnit), force);
        for (int k = 0; k < kUnitsPerForce && isUnitInTable(selectedUnit) && !isUnitOnMap(selectedUnit); ++k) {
            const MapHex hex{middle.column + (force == 0 ? -2 - k / 4 : 2 + k / 4), middle.row - 2 + k % 4};
            const auto point = screenPointOf(hex.column, hex.row);
            ASSERT_TRUE(point.has_value()) << hex.column << "," << hex.row << " is not on the screen";
            const CUnitType* unit = selectedUnit;
            moveMouseTo(point->x, point->y);
            send(platform::WM_RBUTTONDOWN, 2, platform::makeLParam(point->x, point->y));
            send(platform::WM_RBUTTONUP, 0, platform::makeLParam(point->x, point->y));
            handlePending();
            ASSERT_TRUE(isUnitOnMap(unit));
            EXPECT_EQ(unit->column, hex.column);
            EXPECT_EQ(unit->row, hex.row);
            ++placed;
        }
    }
    EXPECT_EQ(placed, definedUnits());
    EXPECT_EQ(unitsOnMap(), definedUnits());

    // ---- The event script: two new events put before the standing ones ----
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
    const auto presets = top<DesignerGameOptionPresetDialog>();
    ASSERT_NE(presets, nullptr);
    EXPECT_FALSE(hasDesignerRulePresets()) << "a new scenario presets nothing";
    ASSERT_NO_FATAL_FAILURE(rule_presets::choose(*presets, kVariableInitiative, kPresetOn));
    EXPECT_EQ(designerRulePresets.preset[kVariableInitiative], kPresetOn);
    closeTop();

    // ---- Save As, then a fresh program loads it and saves it again ----
    const fs::path saved = folder / "Made Here.sce";
    chooseFiles({saved.string()});
    command(cmd::saveAs);
    ASSERT_TRUE(fs::exists(saved)) << seenText();
    // Titled after the file, with nothing of the sample's longer title left behind it.
    const std::vector<char> firstSave = two_programs::gunzip(saved);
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
        const std::vector<char> there = two_programs::fileBytes(again.string() + "." + table);
        const std::vector<char>& here = madeBytes[table];
        std::string where;
        int differing = 0;
        for (std::size_t i = 0; i < here.size() && i < there.size(); ++i) {
            const auto made = static_cast<unsigned char>(here[i] & ~workedOutByTheLoad(table, i));
            const auto back = static_cast<unsigned char>(there[i] & ~workedOutByTheLoad(table, i));
            if (made != back && ++differing <= 4)
                where += " " + std::to_string(i) + " (" + std::to_string(made) + " made, " + std::to_string(back) +
                         " loaded)";
        }
        EXPECT_EQ(differing, 0) << table << " differ after the load, first at" << where << " of " << here.size();
    }
    // Loaded and saved again: the same tables, and the same file, byte for byte.
    const fs::path copy = folder / "copy" / again.filename();
    fs::create_directories(copy.parent_path());
    const std::map<std::string, std::string> reloaded = runStep("load", again, copy);
    EXPECT_EQ(reloaded.at("saved"), "1");
    for (const auto& [table, hash] : loaded)
        EXPECT_EQ(reloaded.at(table), hash) << table;
    const std::vector<char> secondSave = two_programs::gunzip(again);
    const std::vector<char> thirdSave = two_programs::gunzip(copy);
    EXPECT_GT(secondSave.size(), 0u);
    EXPECT_EQ(firstDifference(secondSave, thirdSave), std::max(secondSave.size(), thirdSave.size()))
        << "the same scenario saved again writes the same bytes; sizes " << secondSave.size() << " and "
        << thirdSave.size();

    // ---- Hot-seat: two turns at one computer, the presets applied at the first side start ----
    seen.clear();
    ASSERT_NO_FATAL_FAILURE(startGame(saved, kHotseat));
    EXPECT_EQ(sideStartPresets.modes, std::vector<PresetDialogMode>{PresetDialogMode::FirstPlayer}) << seenText();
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
