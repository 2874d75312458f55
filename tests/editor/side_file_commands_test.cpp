// The side-file commands: what each dialog asks, what a cancelled dialog does, and a chosen name
// reaching the writer and reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "editor/side_file_commands.h"
#include "files/editor_side_files.h"
#include "files/scenario_file.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "base/text_helpers.h"
#include "model/unit_table.h"
#include "platform/file_dialogs.h"
#include "support/redraw_counting_host.h"
#include "support/scenario_builder.h"

namespace {

using zarvonne::test::RedrawCountingHost;
using zarvonne::test::ScenarioBuilder;

// Runs the editor's file commands against a scripted file dialog and a host that counts redraws
// and keeps messages. The dialog script stores each request in requests_ and returns answer_,
// which is either a path or, while empty, a cancelled dialog. Each test builds its ScenarioBuilder
// first and then calls useTestHost, because the builder replaces the host. Files are written to a
// temporary folder that TearDown removes.
class SideFileCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device seed;
        // The random number keeps runs apart, so files left by one run or written by a parallel
        // one do not disturb the checks.
        folder_ = std::filesystem::temp_directory_path() / ("zarvonne-side-" + std::to_string(seed()));
        std::filesystem::create_directories(folder_);
        // The script reads answer_ when a dialog opens, so a test can change the answer between
        // commands without installing the script again.
        platform::setFileDialogScript([this](const platform::FileDialogRequest& request) {
            requests_.push_back(request);
            return answer_;
        });
    }
    void TearDown() override
    {
        // The script and the host pointer both refer to members of this fixture, so they are
        // dropped before it is destroyed.
        platform::setFileDialogScript(nullptr);
        setGameHost(nullptr);
        std::error_code ignored;
        // With the error code passed in, a folder that cannot be removed does not throw out of the
        // teardown.
        std::filesystem::remove_all(folder_, ignored);
    }

    // The builder resets the game state and the host; the test's host goes in after it.
    void useTestHost() { setGameHost(&host_); }

    std::filesystem::path folder_;
    RedrawCountingHost host_;
    std::vector<platform::FileDialogRequest> requests_;
    std::optional<std::string> answer_;
};

TEST_F(SideFileCommands, Dialogs_AskWithTheirTitleFilterAndSuggestedName)
{
    ScenarioBuilder builder;
    useTestHost();
    CUnitType* unit = builder.addUnit(0, 2, 2);
    setUnitName(unit, "Rifles");
    selectedUnit = unit;
    // The suggested names leave off the version ending: "Narrow Pass v.2" becomes "Narrow Pass"
    // before " Event.evt", ".col" or ".MAL" is added.
    copyBoundedText(scenarioFile.header.name, sizeof scenarioFile.header.name, "Narrow Pass v.2");
    struct Case {
        std::function<bool()> command;
        bool save;
        const char* title;
        const char* pattern;
        const char* extension;
        const char* name;
    };
    // Saving a unit suggests the selected unit's name, the other saves the scenario's, and reading
    // suggests none. The order of battle and map names end in capitals although their filter and
    // default extension are lower case.
    const Case cases[] = {
        {[] { return dumpEventFile(); }, true, "Dump Event text", "*.evt", "evt", "Narrow Pass Event.evt"},
        {[] { return dumpUnitColorFile(); }, true, "Dump Unit Colors", "*.col", "col", "Narrow Pass.col"},
        {[] { return dumpAiFile(); }, true, "Dump AI text", "*.ai", "ai", "Narrow Pass.ai"},
        {[] { return dumpOobFile(2); }, true, "Dump OOB text", "*.oob", "oob", "Narrow Pass.oob"},
        {[] { return readEventFileCommand(); }, false, "Read Event text", "*.evt", "evt", ""},
        {[] { return readOobFileCommand(); }, false, "Read OOB text", "*.oob", "oob", ""},
        {[] { return saveUnitFile(); }, true, "Save Unit", "*.unt", "unt", "Rifles.unt"},
        {[] { return openUnitFile(); }, false, "Open Unit", "*.unt", "unt", ""},
        {[] { return saveOobFile(); }, true, "Save Order of Battle", "*.ool", "ool", "Narrow Pass.OOL"},
        {[] { return openOobFile(); }, false, "Open Order of Battle", "*.ool", "ool", ""},
        {[] { return saveMapFile(); }, true, "Save Map", "*.mal", "mal", "Narrow Pass.MAL"},
        {[] { return openMapFile(); }, false, "Open Map", "*.mal", "mal", ""},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that the count of one below covers this command's dialog
        // alone.
        requests_.clear();
        EXPECT_FALSE(c.command()) << c.title;  // cancelled
        ASSERT_EQ(requests_.size(), 1u) << c.title;
        const platform::FileDialogRequest& r = requests_[0];
        EXPECT_EQ(r.save, c.save) << c.title;
        EXPECT_EQ(r.title, c.title);
        ASSERT_EQ(r.filters.size(), 1u) << c.title;
        EXPECT_EQ(r.filters[0].patterns, c.pattern);
        EXPECT_EQ(r.defaultExtension, c.extension);
        EXPECT_EQ(r.initialName, c.name);
    }
}

TEST_F(SideFileCommands, CancelledSave_SaysSoOnTheStatusLine_AndCancelledOobReadStillRedraws)
{
    ScenarioBuilder builder;
    useTestHost();
    host_.mapScreenUp = true;
    EXPECT_FALSE(dumpEventFile());
    ASSERT_EQ(host_.statusLines[1].size(), 1u);
    EXPECT_EQ(host_.statusLines[1][0], "Failed to get save file name.");
    EXPECT_TRUE(std::filesystem::is_empty(folder_));

    EXPECT_FALSE(readOobFileCommand());
    // The counts run from the start of the test, so one redraw here also shows that the cancelled
    // dump before it drew nothing.
    EXPECT_EQ(host_.redraws, 1);
    EXPECT_EQ(host_.presents, 1);
}

TEST_F(SideFileCommands, ChosenNames_ReachTheWriterAndReader)
{
    ScenarioBuilder builder;
    useTestHost();
    // The unit and the hex byte are set before saving, so the checks after reopening can show that
    // the unit is off the map and the objective value is 0.
    builder.addUnit(0, 4, 4);
    builder.hexByte(3, 3, 44, 7);
    answer_ = (folder_ / "Pass.mal").string();
    ASSERT_TRUE(saveMapFile());
    ASSERT_TRUE(std::filesystem::exists(folder_ / "Pass.mal"));
    // Opens the file just saved, since answer_ still holds the same path; the save therefore has
    // to come first.
    ASSERT_TRUE(openMapFile());
    EXPECT_EQ(unitTable[0].column, kOffMap);
    EXPECT_EQ(terrainGrid[hexIndex(3, 3)].objectiveValue, 0);
    EXPECT_EQ(host_.redraws, 1);

    answer_ = (folder_ / "Pass Event.evt").string();
    ASSERT_TRUE(dumpEventFile());
    // Reads back the text just dumped, so the writer's output must be accepted by the reader
    // without an alert.
    ASSERT_TRUE(readEventFileCommand());
    EXPECT_TRUE(host_.alerts.empty());
}

}  // namespace
