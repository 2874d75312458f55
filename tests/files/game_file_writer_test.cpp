// Writing scenarios, saved games and turn files, checked by reading the bytes back independently.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/stat.h>

#include "equipment/equipment_record.h"
#include "equipment/checksums.h"
#include "files/game_file_layout.h"
#include "files/game_saves.h"
#include "files/load_settings.h"
#include "files/scenario_file.h"
#include "files/scenario_file_stream.h"
#include "files/scenario_loading.h"
#include "files/turn_password_setting.h"
#include "files/turn_passwords.h"
#include "files_test_support.h"
#include "game_file_test_support.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/turn_reports.h"
#include "model/unit_table.h"
#include "old_file_builder.h"
#include "support/scenario_builder.h"

using namespace game_file_test;
using files_test::TempFolder;

namespace {

// Equals the sum of the sizes in kScenario151. It is written out as a number so that a slip in
// that table shows up against something other than itself.
constexpr std::size_t kScenarioBytes = 66125672;

// A small game: a 100 x 60 map, one unit per force, a force-2 unit index in a stack head.
class GameFileWriterTest : public ::testing::Test {
protected:
    // The game state lives in globals shared by the whole test program, so whatever the tests
    // compare is set here from scratch: header and block are zeroed, the report lists emptied and
    // the selection fixed.
    void SetUp() override
    {
        // The builder takes the highest coordinates, not the counts: 99 and 59 give a map of 100 x
        // 60, and the same 99 and 59 are expected in items 2 and 16.
        builder_.emplace(99, 59);
        std::memset(&scenarioFile.header, 0, sizeof scenarioFile.header);
        std::memset(&scenarioFile.block, 0, sizeof scenarioFile.block);
        scenarioFile.summary.reset();
        scenarioFile.resetGameRecord();
        std::strcpy(scenarioFile.header.name, "Test Scenario");
        std::strcpy(scenarioFile.header.description, "A test.");
        std::strcpy(scenarioFile.header.forceName1, "Alpha");
        std::strcpy(scenarioFile.header.forceName2, "Bravo");
        // Version and magic start out older than what the writer produces, so the tests can tell
        // that writing stamps them: 140 becomes 151, and the magic becomes "ZRVC NM scenario".
        scenarioFile.header.version = 140;
        std::strcpy(scenarioFile.header.magic, "ZRVC M scenario");
        first_ = builder_->addUnit(0, 3, 4);
        second_ = builder_->addUnit(1, 5, 6);
        setUnitName(first_, "First");
        setUnitName(second_, "Second");
        first_->movementLeft = 120;
        first_->fullMovement = 160;
        // Not zero, because the older targets divide movement by it: 120 and 160 left and full
        // become 30 and 40.
        scenarioVariables.roadCost = 4;
        // Force 2's units start at 10000, so this is its unit 5. An older target with 2,000 units
        // per force has to renumber it to 2005, which a force-1 index would not show.
        hexUnitHead[hexIndex(7, 7)] = 10005;
        scenarioCalendar.startHour = 12;
        for (auto& list : turnReportLists) {
            list.clear();
        }
        // A selected unit, no formation and no panel unit: between them they cover a real index
        // and both "none" values in item 37.
        selectedUnit = second_;
        selectedFormation = nullptr;
        unitPanelUnit = nullUnit;
    }

    // The report lists and the two settings outlive the fixture, so they are put back for the next
    // test, whichever one changed them.
    void TearDown() override
    {
        for (auto& list : turnReportLists) {
            list.clear();
        }
        setUseOldSave(false);
        setDefaultTurnPassword("kelvadro");
    }

    // Writes through a stream of the given encoding; true when the file is complete.
    static bool writeFile(const std::filesystem::path& path, int type, std::string_view target = {}, bool plain = false,
                          GzipEffort effort = GzipEffort::smallest)
    {
        // The order is open, write, then exactly one of discard or close. A refused write must be
        // discarded so that nothing appears under the path, and the result of close counts too,
        // since the file is complete only once that succeeds.
        ScenarioFileWriter writer;
        if (!writer.open(path, plain, effort)) {
            return false;
        }
        if (!scenarioFile.write(writer, type, target)) {
            writer.discard();
            return false;
        }
        return writer.close();
    }

    TempFolder folder_;
    std::optional<zarvonne::test::ScenarioBuilder> builder_;
    // Not owned: these point to unit 0 and unit 10000 of the current game. Tests that load a file
    // set them again from unitAt.
    CUnitType* first_ = nullptr;
    CUnitType* second_ = nullptr;
};

// The other tests find their bytes through running sums over the same table, so one wrong size
// would shift all the later offsets. This test catches that first.
TEST_F(GameFileWriterTest, DescribedItemSizes_AddUpToTheScenarioStream)
{
    EXPECT_EQ(totalBytes(kScenario151), kScenarioBytes);
}

TEST_F(GameFileWriterTest, Scenario_GzipHoldsTheItemsAtTheirOffsets)
{
    const auto path = folder_ / "test.sce";
    ASSERT_TRUE(writeFile(path, kFileScenario));
    // The gzip program judges the container, its checksum and length included, apart from the zlib
    // calls used to read it below. The quotes keep a path with spaces in one piece.
    EXPECT_EQ(std::system(("gzip -t '" + path.string() + "'").c_str()), 0);

    const auto bytes = gunzipFile(path);
    // This must stop the test on failure: textAt and valueAt copy from the given offset without
    // checking it against the size of the vector.
    ASSERT_EQ(bytes.size(), kScenarioBytes);
    // An item starts where the sizes before it end: item 2 at 65,868, item 3 at 65,868 + 448 =
    // 66,316, item 4 at 67,012 and item 5 at 23,587,012.
    auto at = itemOffsets(kScenario151);
    EXPECT_EQ(textAt(bytes, 0, 20), "ZRVC NM scenario");
    EXPECT_EQ(valueAt<std::int32_t>(bytes, 284), 151);
    EXPECT_EQ(textAt(bytes, 20, 261), "Test Scenario");
    // SetUp gives only the two force names in the header; the joined title is made on writing.
    EXPECT_EQ(textAt(bytes, at[2], 132), "Alpha x Bravo");
    EXPECT_EQ(valueAt<std::int32_t>(bytes, at[2] + 132), 99);
    EXPECT_EQ(valueAt<std::int32_t>(bytes, at[2] + 136), 59);
    // SetUp left the block's checksum at zero, so a match shows that a scenario gets the sum of
    // the two table checksums on writing.
    EXPECT_EQ(valueAt<std::uint32_t>(bytes, at[3] + 424), equipmentTableCrc() + navalTableCrc());
    EXPECT_EQ(textAt(bytes, at[5], 17), "First");
    // Unit records take 500 bytes and force 2 begins at record 10,000, so its first unit lies
    // 5,000,000 bytes in, exactly half of item 5.
    EXPECT_EQ(textAt(bytes, at[5] + 10000 * 500, 17), "Second");
    EXPECT_EQ(valueAt<std::int32_t>(bytes, at[5] + 420), 120);
    // Stack heads are two-byte unit indexes, one per hex, hence the factor 2.
    EXPECT_EQ(valueAt<std::int16_t>(bytes, at[8] + hexIndex(7, 7) * 2), 10005);
    EXPECT_EQ(valueAt<std::int32_t>(bytes, at[9] + 4), 12);
    EXPECT_EQ(valueAt<std::int32_t>(bytes, at[16]), 99);
    EXPECT_EQ(valueAt<std::int32_t>(bytes, at[16] + 4), 59);
    EXPECT_EQ(valueAt<std::int32_t>(bytes, at[30]), 4);
    // Writing also brings the header in memory up to date; it was 140 before.
    EXPECT_EQ(scenarioFile.header.version, 151);
}

TEST_F(GameFileWriterTest, SavedGame_AddsTheGameTailAndStampsTheGameRecord)
{
    struct Case {
        int type;
        std::int32_t pbemActive;
    };
    for (const Case c : {Case{kFileSavedGame, 0}, Case{kFileTurn, 1}}) {
        // One report in list 1 and one in list 3, with lists 0 and 2 empty, so that the counts in
        // item 47 reveal their order: 0, 1, 0, 1. The text goes into list 1 because its report
        // comes first in item 48.
        turnReportLists[1].resize(1);
        std::strcpy(turnReportLists[1][0].lines[0], "line of a report");
        turnReportLists[3].resize(1);
        // The flag and its entry in the option record disagree on purpose. The file has to carry
        // the flag's 1, which shows that the record is filled from the flag on writing.
        advancedRulesOff = 1;
        gameOptions.option[kOptionAdvancedRulesOff] = 0;
        rndState = 0x12345678;
        // A value the tables' sum is not expected to equal, so that keeping it and replacing it
        // can be told apart at the end of the loop.
        scenarioFile.block.equipmentChecksum = 77;
        std::strcpy(scenarioFile.game.fileNotice, "something else");

        const auto path = folder_ / ("game" + std::to_string(c.type) + ".sal");
        ASSERT_TRUE(writeFile(path, c.type));
        const auto bytes = gunzipFile(path);

        std::vector<ItemSize> items = kScenario151;
        items.insert(items.end(), kGameTailHead.begin(), kGameTailHead.end());
        // Item 48 has no fixed size: it grows by 426,524 bytes per report, here to 853,048. It
        // must be added between items 47 and 49, because itemOffsets sums the sizes in list order.
        items.push_back({48, true, 2 * kReportBytes});
        items.push_back({49, false, 4});
        ASSERT_EQ(bytes.size(), totalBytes(items));
        auto at = itemOffsets(items);
        // The selected unit is stored as an index, and force 2's first unit is 10000. With 20,000
        // unit records numbered from 0, the 20000 expected for the panel unit below lies just past
        // the last and can stand for none.
        EXPECT_EQ(valueAt<std::int32_t>(bytes, at[37]), 10000) << "selected unit";
        EXPECT_EQ(valueAt<std::int32_t>(bytes, at[37] + 4), 2000) << "no formation";
        EXPECT_EQ(valueAt<std::int32_t>(bytes, at[37] + 16), 20000) << "no panel unit";
        EXPECT_EQ(textAt(bytes, at[39] + 16, 132), kFileNotice);
        EXPECT_EQ(valueAt<std::int32_t>(bytes, at[39] + 12), c.pbemActive);
        // The turn passwords in their derived form: the marker first.
        EXPECT_EQ(valueAt<std::uint8_t>(bytes, at[39] + 148), 1);
        // The first password's bytes begin right after the notice, at 16 + 132 = 148. The second's
        // begin 17 bytes later, at 165.
        EXPECT_EQ(valueAt<std::uint8_t>(bytes, at[39] + 165), 1);
        EXPECT_EQ(valueAt<std::int32_t>(bytes, at[43] + 4 * kOptionAdvancedRulesOff), 1);
        EXPECT_EQ(valueAt<std::int32_t>(bytes, at[47]), 0);
        EXPECT_EQ(valueAt<std::int32_t>(bytes, at[47] + 4), 1);
        EXPECT_EQ(valueAt<std::int32_t>(bytes, at[47] + 12), 1);
        // The report's first line starts 24 bytes into its record.
        EXPECT_EQ(textAt(bytes, at[48] + 24, 132), "line of a report");
        EXPECT_EQ(valueAt<std::uint32_t>(bytes, at[49]), 0x12345678u);
        // A saved game keeps the checksum it was loaded with; a turn file takes the tables' own.
        const std::uint32_t checksum = c.type == kFileSavedGame ? 77u : equipmentTableCrc() + navalTableCrc();
        EXPECT_EQ(valueAt<std::uint32_t>(bytes, at[3] + 424), checksum);
    }
}

TEST_F(GameFileWriterTest, PlainAndGzip_HoldTheSameLogicalBytes)
{
    // A single report makes item 48 exactly kReportBytes long. Having one at all puts a large
    // block into the tail of the comparison.
    turnReportLists[0].resize(1);
    std::vector<ItemSize> items = kScenario151;
    items.insert(items.end(), kGameTailHead.begin(), kGameTailHead.end());
    items.push_back({48, true, kReportBytes});
    items.push_back({49, false, 4});

    ASSERT_TRUE(writeFile(folder_ / "plain.sal", kFileSavedGame, {}, true));
    ASSERT_TRUE(writeFile(folder_ / "gzip.sal", kFileSavedGame, {}, false));
    ASSERT_TRUE(writeFile(folder_ / "quick.sal", kFileSavedGame, {}, false, GzipEffort::quickest));
    const auto plain = files_test::readWholeFile(folder_ / "plain.sal");
    ASSERT_GE(plain.size(), 3u);
    // In a plain file item 1 is stored raw, so the magic is readable at the very start; a gzip
    // file would begin with its own signature.
    EXPECT_EQ(std::string(plain.begin(), plain.begin() + 3), "ZRV");
    const auto logical = plainLogicalBytes(plain, items);
    // plainLogicalBytes gives an empty vector for a malformed block or leftover bytes, so the size
    // check separates a broken file from one with different contents.
    ASSERT_EQ(logical.size(), totalBytes(items));
    EXPECT_TRUE(logical == gunzipFile(folder_ / "gzip.sal"));
    // The effort changes how hard the data is compressed, not the data, so both gzip files must
    // unpack to the same bytes.
    EXPECT_TRUE(logical == gunzipFile(folder_ / "quick.sal"));
}

// The program's own saves (the turn start's autosave among them) are written quickly: such a file
// loads back to a game that saves to the very same bytes.
TEST_F(GameFileWriterTest, QuickSave_LoadsBackToTheSameGame)
{
    turnReportLists[2].resize(1);
    std::strcpy(turnReportLists[2][0].lines[0], "kept across the load");
    const auto path = folder_ / "auto.sal";
    setRandomSeedOption(-1);
    // The first load settles what the fixture leaves unlike a loaded game (force names, stacks).
    ASSERT_TRUE(writeGameFileQuietly(kFileSavedGame, path, GzipEffort::quickest));
    ASSERT_TRUE(loadScenarioFile(path.string(), kLoadOpenScenario));
    // This second save is the reference, as it is made from a game that has itself been loaded.
    // The load and save that follow must then reproduce it.
    ASSERT_TRUE(writeGameFileQuietly(kFileSavedGame, path, GzipEffort::quickest));
    const auto written = gunzipFile(path);
    ASSERT_FALSE(written.empty());

    ASSERT_TRUE(loadScenarioFile(path.string(), kLoadOpenScenario));
    EXPECT_EQ(unitName(unitAt(0)), "First");
    // Saved without naming the effort. That cannot disturb the comparison, since the unpacked
    // streams are compared and not the files.
    ASSERT_TRUE(writeGameFileQuietly(kFileSavedGame, path));
    const auto again = gunzipFile(path);
    ASSERT_EQ(again.size(), written.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        // Stops at the first difference, because its offset is what helps: looked up in the item
        // sizes it names the item. An offset just past 23,587,012, for example, lies in the first
        // unit record.
        if (again[i] != written[i]) {
            ADD_FAILURE() << "the first byte that differs is at " << i;
            break;
        }
    }
    first_ = unitAt(0);
    second_ = unitAt(kUnitsPerForce);
}

TEST_F(GameFileWriterTest, OlderTargets_HaveTheirMagicSizesAndConversions)
{
    struct Case {
        std::string_view target;
        int version;
        // Bytes per formation record. With 400 formations for each of two forces, item 6 takes 800
        // x 1604 = 1,283,200 bytes for version 110 and 800 x 2540 = 2,032,000 for version 121.
        std::size_t formationBytes;
    };
    for (const Case c : {Case{"3.2", 110, 1604}, Case{"3.4", 121, 2540}}) {
        const auto path = folder_ / ("old" + std::string(c.target) + ".sce");
        ASSERT_TRUE(writeFile(path, kFileScenario, c.target));
        const auto bytes = gunzipFile(path);
        // Both versions lack items 2, 30 and 32 to 36; version 110 also lacks 13, 29 and 31.
        // Offsets after a dropped item therefore differ between the two cases.
        const auto items = olderScenarioItems(c.version);
        ASSERT_EQ(bytes.size(), totalBytes(items)) << c.target;
        auto at = itemOffsets(items);
        EXPECT_EQ(textAt(bytes, 0, 20), "ZRV huge scenario");
        EXPECT_EQ(valueAt<std::int32_t>(bytes, 284), c.version);
        // Units: 392-byte records, force 2 from record 2,000, movement without the road cost.
        EXPECT_EQ(textAt(bytes, at[5], 17), "First");
        // Item 30, which holds the road cost, does not exist in these forms, so movement is stored
        // divided by it: 120 / 4 = 30 left and 160 / 4 = 40 in full.
        EXPECT_EQ(valueAt<std::int32_t>(bytes, at[5] + 320), 30);
        EXPECT_EQ(valueAt<std::int32_t>(bytes, at[5] + 372), 40);
        EXPECT_EQ(textAt(bytes, at[5] + 2000 * 392, 17), "Second");
        // The older table has 2 x 2,000 records, numbered 0 to 3999, so 4000 means no unit.
        EXPECT_EQ(valueAt<std::int32_t>(bytes, at[5] + 2000 * 392 + 340), 4000) << "no next unit";
        // Formations of the older size, 400 per force.
        EXPECT_EQ(at[7] - at[6], 2 * 400 * c.formationBytes);
        // Stack heads of the 300 x 300 map in the 2,000-unit numbering.
        EXPECT_EQ(valueAt<std::int16_t>(bytes, at[8] + (7 * 300 + 7) * 2), 2005);
        EXPECT_EQ(valueAt<std::int16_t>(bytes, at[8] + (3 * 300 + 4) * 2), 0);
        EXPECT_EQ(valueAt<std::int16_t>(bytes, at[8] + (0 * 300 + 0) * 2), 4000);
        EXPECT_EQ(valueAt<std::int32_t>(bytes, at[9] + 4), 2) << "start hour in six-hour periods";
        // The game in memory is unchanged and stays a current one.
        EXPECT_EQ(first_->movementLeft, 120);
        EXPECT_EQ(scenarioCalendar.startHour, 12);
        EXPECT_EQ(hexUnitHead[hexIndex(7, 7)], 10005);
        EXPECT_STREQ(scenarioFile.header.magic, "ZRVC NM scenario");
    }
}

// Any form with the current header, under the magic given: the sizes the format describes for it,
// and a file the loader takes back with the game's units where that form numbers them.
TEST_F(GameFileWriterTest, WriteInForm_SmallerForms_HaveTheirSizesAndLoadBack)
{
    struct Case {
        const char* magic;
        FileTarget target;
        // Follows from the units per force in the form: 500 for size class 1 and 2,000 for size
        // class 2 in the cases below.
        int secondUnitRecord;  // where force 2 begins in the file's unit table
    };
    for (const Case c : {Case{"ZRVP scenario", {80, 1, 1, true}, 500}, Case{"ZRVC scenario", {102, 1, 1}, 500},
                         Case{"ZRVC scenario T", {144, 1, 1}, 500}, Case{"ZRVC scenario", {151, 1, 1}, 500},
                         Case{"ZRV huge scenario", {121, 2, 2}, 2000}}) {
        // The versions in the list all differ, so each case gets a file of its own.
        const auto path = folder_ / ("form" + std::to_string(c.target.version) + ".sce");
        {
            // The inner scope ends the writer's life before the file is read back.
            ScenarioFileWriter writer;
            ASSERT_TRUE(writer.open(path, false));
            ASSERT_TRUE(scenarioFile.writeInForm(writer, kFileScenario, c.target, c.magic)) << c.magic;
            ASSERT_TRUE(writer.close());
        }
        const auto bytes = gunzipFile(path);
        const old_file::Form form{c.target.version, c.target.sizeClass, c.target.unitLayout, c.target.zrvpNumbering};
        std::size_t described = 0;
        std::size_t unitsAt = 0;
        for (const auto& [item, size] : old_file::scenarioItems(form)) {
            // Ends up as the start of item 5, even if a form leaves out some earlier item: it
            // follows the end of the last item numbered below 5 and then stays put. With items 1,
            // 3 and 5 of 10, 20 and 30 bytes it goes 10, 30, 30. This relies on the items coming
            // in ascending order.
            unitsAt = item < 5 ? described + size : unitsAt;
            described += size;
        }
        ASSERT_EQ(bytes.size(), described) << c.magic << " " << c.target.version;
        EXPECT_EQ(textAt(bytes, 0, 20), c.magic);
        EXPECT_EQ(valueAt<std::int32_t>(bytes, 284), c.target.version);
        EXPECT_EQ(textAt(bytes, unitsAt, 17), "First");
        // Records take 392 bytes in all these forms, so force 2 begins 500 x 392 = 196,000 or
        // 2,000 x 392 = 784,000 bytes into the table.
        EXPECT_EQ(textAt(bytes, unitsAt + c.secondUnitRecord * 392, 17), "Second") << c.target.version;
        // The game in memory stays a current one.
        EXPECT_STREQ(scenarioFile.header.magic, "ZRVC NM scenario");

        setRandomSeedOption(-1);
        ASSERT_TRUE(loadScenarioFile(path.string(), kLoadOpenScenario)) << c.target.version;
        EXPECT_EQ(unitName(unitAt(0)), "First");
        // Wherever the file numbered it, force 2's first unit must land at kUnitsPerForce again.
        // The next case then writes this loaded game, so the names have to survive each round.
        EXPECT_EQ(unitName(unitAt(kUnitsPerForce)), "Second");
        first_ = unitAt(0);
        second_ = unitAt(kUnitsPerForce);
    }
}

// What it cannot write it refuses, before a byte is written: what it wrote would not load.
TEST_F(GameFileWriterTest, WriteInForm_RefusesFormsItCannotMake)
{
    struct Case {
        int type;
        int version;
        std::string_view magic;
    };
    const auto path = folder_ / "refused.sce";
    // The long magic has 30 characters, while the header keeps 20 bytes for it before the name.
    // The versions probe the edges: 62 is refused but 63 below is accepted, a saved game is
    // refused at 141 though a scenario is not, and 152 is beyond the current 151.
    for (const Case c : {Case{2, 151, "ZRVC scenario"}, Case{kFileScenario, 151, "ZRVC scenario with a long tail"},
                         Case{kFileScenario, 46, "ZRV scenario"}, Case{kFileScenario, 50, "ZRV scenario"},
                         Case{kFileScenario, 57, "ZRV scenario"},
                         Case{kFileScenario, 62, "ZRV scenario"}, Case{kFileScenario, 148, "ZRVC scenario"},
                         Case{kFileSavedGame, 141, "ZRVC scenario"}, Case{kFileScenario, 152, "ZRVC scenario"}}) {
        ScenarioFileWriter writer;
        ASSERT_TRUE(writer.open(path, false));
        // Opening succeeded, so the refusal comes from the form itself. After the discard no file
        // may be left under the path, which the next case uses again.
        EXPECT_FALSE(scenarioFile.writeInForm(writer, c.type, FileTarget{c.version, 1, 1}, c.magic))
            << c.version << " " << c.magic;
        writer.discard();
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    // The forms next to them are written and load.
    for (const Case c : {Case{kFileScenario, 63, "ZRV scenario"}, Case{kFileScenario, 141, "ZRVC scenario"},
                         Case{kFileSavedGame, 147, "ZRVC scenario"}}) {
        {
            ScenarioFileWriter writer;
            ASSERT_TRUE(writer.open(path, false));
            EXPECT_TRUE(scenarioFile.writeInForm(writer, c.type, FileTarget{c.version, 1, 1}, c.magic)) << c.version;
            EXPECT_TRUE(writer.close());
        }
        setRandomSeedOption(-1);
        // The way of loading has to follow the type written: a saved game is opened as one, a
        // scenario as a scenario.
        EXPECT_TRUE(loadScenarioFile(path.string(), c.type == kFileScenario ? kLoadOpenScenario : kLoadOpenSavedGame))
            << c.version;
        first_ = unitAt(0);
        second_ = unitAt(kUnitsPerForce);
    }
}

// With a road cost of zero there is nothing to divide by, so the stored movement is the plain 120.
TEST_F(GameFileWriterTest, OlderTarget_WithRoadCostZero_KeepsMovementUndivided)
{
    scenarioVariables.roadCost = 0;
    const auto path = folder_ / "old.sce";
    ASSERT_TRUE(writeFile(path, kFileScenario, "3.4"));
    const auto bytes = gunzipFile(path);
    auto at = itemOffsets(olderScenarioItems(121));
    EXPECT_EQ(valueAt<std::int32_t>(bytes, at[5] + 320), 120);
}

TEST_F(GameFileWriterTest, UnknownTargetOrGameOfOlderTarget_WritesNothing)
{
    // Two separate grounds for refusal: "3.3" is not a known target, and "3.4" is known but takes
    // scenarios, not saved games.
    for (const auto& [type, target] : {std::pair{kFileScenario, std::string_view("3.3")},
                                       std::pair{kFileSavedGame, std::string_view("3.4")}}) {
        const auto path = folder_ / "refused.sce";
        EXPECT_FALSE(writeFile(path, type, target)) << target;
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    // Looks at the whole folder rather than the one path, so a temporary file left behind would
    // fail the test as well.
    EXPECT_TRUE(files_test::folderEntries(folder_.path()).empty());
}

TEST_F(GameFileWriterTest, Texts_AreStoredInTheCodePageUnlessMarkedUtf8_AndComeBackWhole)
{
    setUnitName(first_, "Caf\xC3\xA9");            // "Café"
    setUnitName(second_, "\xD0\x96\xD1\x83\xD0\xBA"); // Cyrillic, outside the code page
    auto at = itemOffsets(kScenario151);

    ASSERT_TRUE(writeFile(folder_ / "ansi.sce", kFileScenario));
    auto bytes = gunzipFile(folder_ / "ansi.sce");
    // The accented letter is two bytes in memory and the single byte E9 in the file. The names in
    // memory must stay UTF-8 after the write, the Cyrillic one included, though the code page has
    // no letters for it.
    EXPECT_EQ(textAt(bytes, at[5], 17), "Caf\xE9");
    EXPECT_EQ(unitName(first_), "Caf\xC3\xA9");
    EXPECT_EQ(unitName(second_), "\xD0\x96\xD1\x83\xD0\xBA");

    // Only the description changes between the two writes. Its mention of UTF-8 is the mark that
    // makes the same name go out with both bytes of its last letter.
    std::strcpy(scenarioFile.header.description, "Texts in UTF-8.");
    ASSERT_TRUE(writeFile(folder_ / "utf8.sce", kFileScenario));
    bytes = gunzipFile(folder_ / "utf8.sce");
    EXPECT_EQ(textAt(bytes, at[5], 17), "Caf\xC3\xA9");
}

TEST_F(GameFileWriterTest, TurnPasswords_ComeFromTheSettingAndAreNeverLogged)
{
    setDefaultTurnPassword("a-much-longer-password-than-fits");
    // The new setting reaches the game through the reset, so the order matters. What is kept is
    // cut to 16 characters, and the check that follows passes with just those.
    scenarioFile.resetGameRecord();
    EXPECT_TRUE(turnPasswordMatches(0, "a-much-longer-pa"));
    ASSERT_TRUE(writeGameFile(kFileTurn, folder_ / "turn.pbl"));
    // The search uses the first 13 characters, which both the full password and its shortened form
    // contain, so either one in a log line or an alert would be found.
    for (const auto& entry : headlessHost().log) {
        EXPECT_EQ(entry.line.find("a-much-longer"), std::string::npos);
    }
    for (const auto& alert : headlessHost().alerts) {
        EXPECT_EQ(alert.text.find("a-much-longer"), std::string::npos);
    }
}

TEST_F(GameFileWriterTest, FailedSave_ReportsWriteErrorAndKeepsTheOldFile)
{
    const auto path = folder_ / "game.sce";
    files_test::writeWholeFile(path, std::string("the old game"));

    // A disk that fills up half-way: the file size limit stops the writes.
    std::signal(SIGXFSZ, SIG_IGN);
    // Going over the limit raises SIGXFSZ, which would end the process by default; ignored, it
    // lets the write fail with an error instead. Only the soft limit is lowered, to 8,192 bytes,
    // because it can be raised again up to the hard limit without privileges.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit tiny = saved;
    tiny.rlim_cur = 8192;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    const bool written = writeGameFile(kFileScenario, path);
    // Lifted before anything is checked, since the limit holds for the whole process, including
    // any files the test run itself writes.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);

    EXPECT_FALSE(written);
    ASSERT_EQ(headlessHost().alerts.size(), 1u);
    EXPECT_EQ(headlessHost().alerts[0].title, "WRITE ERROR");
    EXPECT_EQ(headlessHost().alerts[0].text, "Could not write|to file.");
    // The old bytes survive because the path gets the new file only when that is complete. The
    // folder check after it shows that the partial file is gone too.
    EXPECT_EQ(files_test::readWholeFile(path), std::vector<std::uint8_t>({'t', 'h', 'e', ' ', 'o', 'l', 'd', ' ', 'g', 'a', 'm', 'e'}));
    EXPECT_EQ(files_test::folderEntries(folder_.path()), std::vector<std::string>{"game.sce"});

    // A folder that is not there.
    headlessHost().clear();
    EXPECT_FALSE(saveGameToPath(folder_ / "missing" / "game.sal"));
    EXPECT_EQ(headlessHost().alerts.size(), 1u);
}

TEST_F(GameFileWriterTest, FailedSave_InAReadOnlyFolder_KeepsTheOldFile)
{
    const auto sub = folder_ / "locked";
    std::filesystem::create_directory(sub);
    const auto path = sub / "game.sce";
    files_test::writeWholeFile(path, std::string("old"));
    ::chmod(sub.c_str(), 0555);
    // Permission bits do not bind a privileged user such as root, for whom the save would succeed.
    // The test is skipped then, after the folder is made writable again so that it can be cleaned
    // up.
    if (::access(sub.c_str(), W_OK) == 0) {
        ::chmod(sub.c_str(), 0755);
        GTEST_SKIP() << "this user writes into read-only folders";
    }
    // The old file itself could still be writable; it is the folder that takes no new entries. Its
    // mode is restored before the last check, whatever the result.
    EXPECT_FALSE(writeGameFile(kFileScenario, path));
    ::chmod(sub.c_str(), 0755);
    EXPECT_EQ(files_test::readWholeFile(path), std::vector<std::uint8_t>({'o', 'l', 'd'}));
}

TEST_F(GameFileWriterTest, EndOfTurnCopy_HasNoMovementForTheSideToMove)
{
    const auto turnFile = folder_ / "Kursk.pbl";
    // The copy sits beside the turn file, with a prefix before the name and .sal in place of .pbl.
    EXPECT_EQ(endOfTurnCopyPath(turnFile), folder_ / "END_OF_TURN_DO_NOT_SEND_Kursk.sal");
    // Both units have movement, but side 0 is to move: in the copy the first unit's 120 must
    // become 0 while the second keeps its 50.
    second_->movementLeft = 50;
    currentSide = 0;
    turnRoundsUsed = 3;
    scenarioFile.game.pbemActive = 1;
    scenarioFile.block.pbemFlag = 1;
    ASSERT_TRUE(writeEndOfTurnCopy(turnFile));

    const auto bytes = gunzipFile(endOfTurnCopyPath(turnFile));
    // The list can stop at item 47, as nothing from the reports onward is read here and the
    // offsets before them do not depend on how many there are.
    std::vector<ItemSize> items = kScenario151;
    items.insert(items.end(), kGameTailHead.begin(), kGameTailHead.end());
    auto at = itemOffsets(items);
    EXPECT_EQ(valueAt<std::int32_t>(bytes, at[5] + 420), 0);
    EXPECT_EQ(valueAt<std::int32_t>(bytes, at[5] + 10000 * 500 + 420), 50);
    // The rounds used go out as 999 instead of 3, and both play-by-mail marks as 0 instead of 1,
    // so the copy differs from the live game in more than movement.
    EXPECT_EQ(valueAt<std::int32_t>(bytes, at[46]), 999);
    EXPECT_EQ(valueAt<std::int32_t>(bytes, at[39] + 12), 0);
    EXPECT_EQ(valueAt<std::int32_t>(bytes, at[3] + 404), 0);
    // The changes belong to the copy alone: after the write the game in memory must read as it did
    // before.
    EXPECT_EQ(first_->movementLeft, 120);
    EXPECT_EQ(turnRoundsUsed, 3);
    EXPECT_EQ(scenarioFile.game.pbemActive, 1);
    EXPECT_EQ(scenarioFile.block.pbemFlag, 1);
}

}  // namespace
