// The exchange-file commands: what each dialog asks, a cancel that does nothing, a game written
// and read back through the commands, and an equipment file that cannot be written being told.
#include "editor/exchange_file_commands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "base/game_host.h"
#include "base/text_helpers.h"
#include "equipment/equipment_record.h"
#include "equipment/units_database_xml.h"
#include "files/scenario_file.h"
#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "platform/file_dialogs.h"
#include "support/redraw_counting_host.h"
#include "support/scenario_builder.h"

namespace {

using zarvonne::test::RedrawCountingHost;
using zarvonne::test::ScenarioBuilder;

// Runs the exchange-file commands against a temporary folder, with the file dialogs answered by a
// script instead of a person. The script records each request and returns whatever answer_ holds
// at that moment, so a test sets a path, calls a command, and then looks at the global tables, the
// folder and the counting host. An answer_ left empty is a cancel. The tables, the dialog script,
// the host and the active scenario folder are shared global state, so the fixture installs them
// before each test and takes them back after it. Files are read in binary, so two saves can be
// compared byte for byte.
std::string fileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ExchangeFileCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device seed;
        // The random number in the folder's name keeps two runs at once, or the leftovers of an
        // earlier run, out of each other's files.
        folder_ = std::filesystem::temp_directory_path() / ("zarvonne-exchange-" + std::to_string(seed()));
        std::filesystem::create_directories(folder_);
        // The lambda holds this fixture's address and reads answer_ when a dialog is asked for,
        // not now, so a test may change the answer between two commands.
        platform::setFileDialogScript([this](const platform::FileDialogRequest& request) {
            requests_.push_back(request);
            return answer_;
        });
        builder_.emplace();
        builder_->equipScenario();
        // The " v.2" matters: the suggested file names are expected to be "Narrow Pass.mml" and
        // the like, without that ending.
        copyBoundedText(scenarioFile.header.name, sizeof scenarioFile.header.name, "Narrow Pass v.2");
        // Read before the next line replaces it, so that TearDown can give the old folder back.
        savedFolder_ = getActiveScenarioFolder();
        setActiveScenarioFolder(folder_.string());
        setGameHost(&host_);
    }
    void TearDown() override
    {
        // The script and the host both point into this object, so they are detached before it is
        // destroyed; a later dialog would otherwise reach a dead fixture.
        platform::setFileDialogScript(nullptr);
        setGameHost(nullptr);
        setActiveScenarioFolder(savedFolder_);
        builder_.reset();
        std::error_code ignored;
        // The overload with an error code does not throw, so a folder that cannot be deleted does
        // not fail the test.
        std::filesystem::remove_all(folder_, ignored);
    }

    std::filesystem::path folder_;
    std::string savedFolder_;
    RedrawCountingHost host_;
    std::optional<ScenarioBuilder> builder_;
    std::vector<platform::FileDialogRequest> requests_;
    // Without a value the dialog counts as cancelled, which is how each test begins.
    std::optional<std::string> answer_;
};

// No answer is set here, so each of the five dialogs is cancelled and its command must return
// false.
TEST_F(ExchangeFileCommands, Dialogs_AskWithTheirTitlePatternAndName_ACancelDoesNothing)
{
    struct Case {
        const char* what;
        std::function<bool()> command;
        bool save;
        const char* title;
        const char* pattern;
        const char* name;
    };
    const Case cases[] = {
        {"save map", [] { return saveMapExchangeFile(); }, true, "Save Map", "*.mml", "Narrow Pass.mml"},
        {"save game", [] { return saveGameExchangeFile(); }, true, "Save Map", "*.gam", "Narrow Pass.gam"},
        {"save equipment", [] { return saveEquipmentExchangeFile(); }, true, "Equipment", "*.eqp", "Narrow Pass.eqp"},
        {"open map", [] { return openMapExchangeFile(); }, false, "Open Map", "*.mml", "NEW.mml"},
        {"open game", [] { return openGameExchangeFile(); }, false, "Open Map", "*.gam", "NEW.gam"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so that the count of one below belongs to this command alone.
        requests_.clear();
        EXPECT_FALSE(c.command());
        ASSERT_EQ(requests_.size(), 1u);
        const platform::FileDialogRequest& r = requests_[0];
        EXPECT_EQ(r.save, c.save);
        EXPECT_EQ(r.title, c.title);
        ASSERT_EQ(r.filters.size(), 1u);
        EXPECT_EQ(r.filters[0].description, "XML Map Files");
        EXPECT_EQ(r.filters[0].patterns, c.pattern);
        // The extension is the pattern without its first two characters: "*.mml" gives "mml".
        EXPECT_EQ(r.defaultExtension, std::string(c.pattern).substr(2));
        EXPECT_EQ(r.initialName, c.name);
        EXPECT_EQ(r.initialFolder, folder_.string()) << "the active scenario's folder";
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder_));
    EXPECT_EQ(host_.redraws, 0) << "a cancelled open reads nothing and redraws nothing";
    EXPECT_TRUE(host_.alerts.empty());
}

TEST_F(ExchangeFileCommands, GameWrittenAndReadBack_LeavesTheTablesAsTheyWere)
{
    CUnitType* unit = builder_->addUnit(0, 4, 5);
    setUnitName(unit, "Osk Rifles");
    // Seven tanks held of nine authorized, with damage 1: different numbers, so that two fields
    // swapped in the file would show.
    unit->slots[1] = {zarvonne::test::kEqTank, 7, 9, 1};
    builder_->inFormation(unit, 0);
    builder_->inFormation(builder_->addUnit(1, 8, 8), 0);
    builder_->hexByte(3, 3, 44, 7);
    copyBoundedText(formationTable[0][0].name, sizeof formationTable[0][0].name, "North Group");

    answer_ = (folder_ / "a.gam").string();
    ASSERT_TRUE(saveGameExchangeFile());
    // A copy of the whole record as it was saved, since unit points at the live one that the next
    // lines change.
    const CUnitType before = *unit;
    // The game in memory moves on; the read brings the file's back.
    setUnitName(unit, "Changed");
    unit->slots[1].number = 1;
    terrainGrid[hexIndex(3, 3)].byteAt(44) = 0;
    ASSERT_TRUE(openGameExchangeFile());
    EXPECT_EQ(unitName(unit), "Osk Rifles");
    EXPECT_EQ(std::memcmp(unit->slots, before.slots, sizeof before.slots), 0);
    EXPECT_EQ(terrainGrid[hexIndex(3, 3)].byteAt(44), 7);
    EXPECT_EQ(formationName(&formationTable[0][0]), "North Group");
    // The counts cover the test so far, one save and one open: the open redraws and presents once,
    // the save not at all.
    EXPECT_EQ(host_.redraws, 1);
    EXPECT_EQ(host_.presents, 1);
    // Everything the file carries came back: written again, the file is the same.
    answer_ = (folder_ / "b.gam").string();
    ASSERT_TRUE(saveGameExchangeFile());
    EXPECT_TRUE(fileText(folder_ / "a.gam") == fileText(folder_ / "b.gam"));

    // The map file carries the map alone.
    answer_ = (folder_ / "a.mml").string();
    ASSERT_TRUE(saveMapExchangeFile());
    // One change on the map and one in a unit: opening the map file must take back the first and
    // leave the second.
    terrainGrid[hexIndex(3, 3)].byteAt(44) = 0;
    setUnitName(unit, "Kept");
    ASSERT_TRUE(openMapExchangeFile());
    EXPECT_EQ(terrainGrid[hexIndex(3, 3)].byteAt(44), 7);
    EXPECT_EQ(unitName(unit), "Kept");
    EXPECT_TRUE(host_.alerts.empty());
}

TEST_F(ExchangeFileCommands, AFileThatIsNoGame_IsReported_AndChangesNothing)
{
    // The file is readable XML with the wrong root element, so the refusal comes from its content
    // and not from a failed open.
    std::ofstream(folder_ / "bad.gam") << "<NOTAGAME/>";
    setUnitName(unitAt(0), "Stays");
    answer_ = (folder_ / "bad.gam").string();
    EXPECT_FALSE(openGameExchangeFile());
    EXPECT_EQ(unitName(unitAt(0)), "Stays");
    EXPECT_EQ(host_.alerts.size(), 1u);
}

TEST_F(ExchangeFileCommands, Equipment_IsWrittenAsTheUnitsDatabase_OrTheFailureIsTold)
{
    copyBoundedText(equipmentTable[77].NAME, sizeof equipmentTable[77].NAME, "Edited Gun");
    equipmentTable[77].AT = 321;
    answer_ = (folder_ / "Narrow Pass.eqp").string();
    ASSERT_TRUE(saveEquipmentExchangeFile());
    EXPECT_TRUE(host_.alerts.empty());
    // The record in memory is spoiled after the save, so the values checked below can only have
    // come from the file.
    copyBoundedText(equipmentTable[77].NAME, sizeof equipmentTable[77].NAME, "Other");
    equipmentTable[77].AT = 1;
    std::string error;
    ASSERT_TRUE(readUnitsDatabaseXml(folder_ / "Narrow Pass.eqp", error)) << error;
    EXPECT_EQ(boundedText(equipmentTable[77].NAME, sizeof equipmentTable[77].NAME), "Edited Gun");
    EXPECT_EQ(equipmentTable[77].AT, 321);

    // A folder that does not exist: the designer is told, nothing is written.
    answer_ = (folder_ / "missing" / "x.eqp").string();
    // The parent folder is missing, so the write fails; the command has to return false and raise
    // one alert, and must not create the folder itself.
    EXPECT_FALSE(saveEquipmentExchangeFile());
    ASSERT_EQ(host_.alerts.size(), 1u);
    EXPECT_EQ(host_.alerts[0].title, "WRITE ERROR");
    EXPECT_FALSE(std::filesystem::exists(folder_ / "missing"));
}

}  // namespace
