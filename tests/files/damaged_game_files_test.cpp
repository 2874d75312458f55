// Damaged and hostile game files fail cleanly with the open game untouched, or load with their
// bad counts and links corrected; files of the older versions load at every version boundary.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "files/game_saves.h"
#include "files/scenario_file.h"
#include "files/scenario_file_stream.h"
#include "files/scenario_loading.h"
#include "files_test_support.h"
#include "game_file_test_support.h"
#include "loader_test_support.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/playback_records.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/turn_reports.h"
#include "model/unit_table.h"

using namespace loader_test;
using files_test::TempFolder;

namespace {

// Version 151, size class 3 and layout 4. Files of older versions also report version 151 once
// they are loaded.
constexpr FileTarget kCurrent{151, 3, 4};

// Each test gets a newly built game and its own temporary folder. The game state is global and
// outlives the fixture object, so the turn report lists are emptied afterwards to keep one test's
// reports out of the next.
class DamagedGameFiles : public ::testing::Test {
protected:
    void SetUp() override { buildGame(); }
    void TearDown() override
    {
        for (auto& list : turnReportLists) {
            list.clear();
        }
    }

    TempFolder folder_;
};

TEST_F(DamagedGameFiles, TruncatedFiles_FailAtEveryOffset)
{
    for (const bool plain : {false, true}) {
        const auto bytes = writtenGame(folder_ / "whole.sal", kFileSavedGame, plain);
        const auto cut = folder_ / "cut.sal";
        for (const double fraction : {0.0001, 0.2, 0.6, 0.9999}) {
            // The cast rounds down, so even 0.9999 drops at least one byte: a file of 50000 bytes
            // is cut to 49995, and 0.0001 leaves 5, which ends inside the header.
            const std::size_t length = static_cast<std::size_t>(static_cast<double>(bytes.size()) * fraction);
            files_test::writeWholeFile(cut, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(length)));
            expectRefused(cut, kLoadOpenSavedGame, std::string(plain ? "plain " : "gzip ") + std::to_string(fraction));
        }
    }
}

TEST_F(DamagedGameFiles, HeaderProblems_AreRefused)
{
    // One valid image serves all cases. Each case damages its own copy, so no fault carries over
    // to the next.
    const auto image = zeroFileImage(kCurrent, "ZRVC NM scenario", false);
    struct Case {
        const char* magic;
        int version;
        bool alert;
    };
    const auto path = folder_ / "header.sce";
    // The magic must match to the letter and in its case. Version 45 is just below 46, the lowest
    // version loaded further down, and is refused without an alert; versions above 151 are refused
    // with one.
    for (const Case c : {Case{"ZRVC NX scenario", 151, false}, Case{"zrvc nm scenario", 151, false},
                         Case{"ZRVC NM scenario", 45, false}, Case{"ZRVC NM scenario", 152, true},
                         Case{"ZRVC NM scenario", 100000, true}}) {
        FileImage copy = image;
        // The first 20 bytes are cleared because strlen leaves out the terminator: a magic of 16
        // characters is then followed by zeros and not by remains of the old text.
        std::memset(copy.bytes.data(), 0, 20);
        std::memcpy(copy.bytes.data(), c.magic, std::strlen(c.magic));
        put(copy, 284, c.version);
        ASSERT_TRUE(writeGzip(path, copy.bytes));
        expectRefused(path, kLoadOpenScenario, c.magic, c.alert);
        EXPECT_EQ(probeScenarioFile(path.string()), 0) << c.magic << c.version;
    }
    // The undamaged image is probed last. Its answer of 3 shows that the zeros above came from the
    // changed header and not from the image; a path without a file also gives 0.
    ASSERT_TRUE(writeGzip(path, image.bytes));
    EXPECT_EQ(probeScenarioFile(path.string()), 3);
    EXPECT_EQ(probeScenarioFile((folder_ / "none.sce").string()), 0);
}

TEST_F(DamagedGameFiles, HostileCounts_AreRefusedOrCorrected)
{
    const FileImage image = zeroFileImage(kCurrent, "ZRVC NM scenario", true);
    const auto path = folder_ / "counts.sal";
    // `field` is a key into the image's offsets and `offset` counts bytes from there, so 12
    // reaches the fourth 32-bit count. `loads` separates files that must be refused from those
    // that must load with the value corrected.
    struct Case {
        const char* field;
        std::size_t offset;
        std::int32_t value;
        bool loads;
    };
    // Bad turn report counts refuse the whole file, whether too large or negative. The other
    // values are out of range as well, but the file must load and the value be brought back into
    // its range.
    const Case cases[] = {
        {"turnReportCounts", 0, 1000000, false},
        {"turnReportCounts", 12, -1, false},
        {"playbackRecordCount", 0, 2000000000, true},
        {"messageLogLineCount", 0, 70000, true},
        {"liftLog", 0, 999, true},
        {"currentSide", 0, 7, true},
        {"computerSides", 0, -3, true},
        {"selectionIndices.selectedUnit", 0, -5, true},
        {"selectionIndices.selectedFormation", 0, 123456, true},
    };
    for (const Case& c : cases) {
        FileImage copy = image;
        put(copy, copy.fieldOffset.at(c.field) + c.offset, c.value);
        ASSERT_TRUE(writeGzip(path, copy.bytes));
        if (!c.loads) {
            expectRefused(path, kLoadOpenSavedGame, c.field, true);
            // The range checks below describe a loaded game, so a refused file skips them.
            continue;
        }
        ASSERT_TRUE(loadScenarioFile(path.string(), kLoadOpenSavedGame)) << c.field;
        // All ranges are checked after every load, not just that of the damaged field. The upper
        // bounds are inclusive because a count may equal the capacity of its table.
        EXPECT_TRUE(playbackRecordCount >= 0 && playbackRecordCount <= kPlaybackRecordCount);
        EXPECT_TRUE(messageLogLineCount >= 0 && messageLogLineCount <= kMessageLogLines);
        EXPECT_TRUE(liftLog.count >= 0 && liftLog.count <= kLiftLogEntries);
        EXPECT_TRUE(currentSide == 0 || currentSide == 1);
        EXPECT_TRUE(computerSides >= 0 && computerSides <= 3);
        // The string_view compares the text; comparing the two char pointers would compare
        // addresses. A selected unit of -5 must end as the null unit and not as an index before
        // the table.
        if (std::string_view(c.field) == "selectionIndices.selectedUnit") {
            EXPECT_EQ(selectedUnit, nullUnit);
        }
    }
}

TEST_F(DamagedGameFiles, BadUnitsAndStacks_AreRepaired)
{
    FileImage image = zeroFileImage(kCurrent, "ZRVC NM scenario", false);
    const std::size_t units = image.fieldOffset.at("unitTable");
    // Units 0 to 3 in hex (2, 2) linked in a circle, unit 4 naming itself, unit 5 a negative next,
    // unit 6 with a slot type far outside the table.
    for (int i = 0; i < 7; ++i) {
        const std::size_t at = units + static_cast<std::size_t>(i) * sizeof(CUnitType);
        // The name sits at the start of the record. Giving each unit its own, U0 to U6, lets the
        // alert about U5 be found by its title.
        put(image, at, std::array<char, 4>{'U', static_cast<char>('0' + i), 0, 0});
        // The second word of the first slot gives the unit 5 pieces of equipment. Units without
        // equipment are left out of the stack expected at the end.
        put(image, at + offsetof(CUnitType, slots) + 4, std::int32_t{5});
        put(image, at + offsetof(CUnitType, column), std::int32_t{2});
        put(image, at + offsetof(CUnitType, row), std::int32_t{2});
        put(image, at + offsetof(CUnitType, status), std::int32_t{3});
        // Units 0 to 3 get the links 1, 2, 3 and 0, unit 4 gets 4, unit 5 gets -77, and unit 6
        // ends its chain properly, so its only damage is the slot type set below.
        const std::int32_t next = i < 4 ? (i + 1) % 4 : i == 4 ? 4 : i == 5 ? -77 : kNoUnit;
        put(image, at + offsetof(CUnitType, next), next);
    }
    put(image, units + 6 * sizeof(CUnitType) + offsetof(CUnitType, slots), std::int32_t{123456789});
    // The heads are 16-bit values, hence the factor 2 from hex index to byte offset. Hex (9, 9)
    // holds none of the units, so its head of -300 can only become kNoUnit.
    put(image, image.fieldOffset.at("hexUnitHead") + hexIndex(9, 9) * 2, std::int16_t{-300});
    const auto path = folder_ / "stacks.sce";
    ASSERT_TRUE(writeGzip(path, image.bytes));
    ASSERT_TRUE(loadScenarioFile(path.string(), kLoadOpenScenario));
    EXPECT_EQ(hexUnitHead[hexIndex(9, 9)], kNoUnit);
    // The type 123456789 is replaced by 5000 and its number set to 0. That leaves unit 6 without
    // equipment, which is why it is missing from the stack below.
    EXPECT_EQ(unitAt(6)->slots[0].type, 5000);
    EXPECT_EQ(unitAt(6)->slots[0].number, 0);
    // The stack of (2, 2) holds each unit with equipment once and ends.
    std::vector<int> seen;
    // A link left in a circle would keep this walk from ending or would list a unit twice. The
    // result is sorted because only the membership matters here, not the order in which the stack
    // was relinked.
    forEachUnitInHex(2, 2, [&](CUnitType* unit) { seen.push_back(getUnitIndex(unit)); });
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // Other repairs may raise alerts too, so the whole list is searched. The wanted alert must
    // carry the unit's name as its title and quote the bad link.
    bool alertForNegative = false;
    for (const auto& alert : headlessHost().alerts) {
        alertForNegative |= alert.title == "U5" && alert.text.find("next:-77") != std::string::npos;
    }
    EXPECT_TRUE(alertForNegative);
}

// Files of every version boundary, written as the layout describes them, load as scenarios and
// fail when one byte short.
TEST_F(DamagedGameFiles, OlderVersions_LoadAtTheirBoundaries)
{
    struct Case {
        const char* magic;
        int sizeClass;
        int layout;
        std::vector<int> versions;
    };
    // The versions where an item changes its form, in the smaller maps that keep the files small.
    const Case cases[] = {
        {"ZRV scenario", 1, 1, {46, 57, 62, 67, 70, 100, 101, 107, 113, 114, 115, 124, 128, 135}},
        {"ZRVP H scenario", 2, 2, {56, 80, 120, 137}},
        {"ZRV huge scenario", 2, 2, {139, 141, 142, 145, 148, 150}},
    };
    const auto path = folder_ / "old.sce";
    for (const Case& c : cases) {
        for (const int version : c.versions) {
            // The last member is true for magics that begin with ZRVP, here those of the second
            // row, because find returns 0 only for a match at the very start.
            const FileTarget target{version, c.sizeClass, c.layout, std::string_view(c.magic).find("ZRVP") == 0};
            const FileImage image = zeroFileImage(target, c.magic, false);
            ASSERT_TRUE(writeGzip(path, image.bytes));
            // The game is rebuilt before each load, so every version starts from the same state
            // and not from what the previous file left.
            buildGame();
            EXPECT_TRUE(loadScenarioFile(path.string(), kLoadOpenScenario)) << c.magic << " " << version;
            // The header in memory holds the current version after loading, whatever number the
            // file carried.
            EXPECT_EQ(scenarioFile.header.version, 151);
            // Only versions divisible by 3 are also tried short: 57, 114, 135, 120, 141 and 150,
            // which covers all three rows. The image is written without its last byte, so the
            // loader must notice that the final item is incomplete.
            if (version % 3 == 0) {
                ASSERT_TRUE(writeGzip(path, image.bytes, image.bytes.size() - 1));
                EXPECT_FALSE(loadScenarioFile(path.string(), kLoadStartScenario)) << c.magic << " " << version << " short";
            }
        }
    }
}

TEST_F(DamagedGameFiles, OlderVersions_ConvertTheirFields)
{
    const auto path = folder_ / "convert.sce";
    // The gzip write is checked with EXPECT because the lambda returns a value, and a fatal ASSERT
    // can only stand in a function returning void. The callers assert on the returned result
    // instead.
    auto load = [&](const FileImage& image) {
        EXPECT_TRUE(writeGzip(path, image.bytes));
        buildGame();
        return loadScenarioFile(path.string(), kLoadOpenScenario);
    };
    {   // Layout 1, version 60: the first unit of force 2 is record 500; the start hour in periods.
        const FileTarget target{60, 1, 1};
        FileImage image = zeroFileImage(target, "ZRV scenario", false);
        // Records of this layout take 392 bytes, so record 500 begins 196000 bytes into the table.
        // In memory the same unit must arrive at index 10000, where the second force starts.
        const std::size_t record = image.fieldOffset.at("unitTable") + 500 * 392;
        put(image, record, std::array<char, 4>{'O', 'l', 'd', 0});
        // The stored 2 is a period and must come out as hour 12; the 44 written next is a year
        // without its century and becomes 1944.
        put(image, image.fieldOffset.at("scenarioCalendar") + 4, std::int32_t{2});
        put(image, image.fieldOffset.at("scenarioCalendar") + 16, std::int32_t{44});
        ASSERT_TRUE(load(image));
        EXPECT_EQ(unitName(unitAt(10000)), "Old");
        EXPECT_EQ(scenarioCalendar.startHour, 12);
        EXPECT_EQ(scenarioCalendar.startYear, 1944);
    }
    {   // Version 100: effect 60 with value 499 names no unit; version 115 renumbers effect 49.
        for (const int version : {100, 115, 116}) {
            FileImage image = zeroFileImage({version, 2, 2}, "ZRV huge scenario", false);
            const std::size_t events = image.fieldOffset.at("eventTable");
            put(image, events + offsetof(EventRecord, effect), std::int32_t{60});
            put(image, events + offsetof(EventRecord, value), std::int32_t{499});
            // The second event lies 180 bytes after the first, so both conversions are tested with
            // one file.
            put(image, events + 180 + offsetof(EventRecord, effect), std::int32_t{49});
            put(image, events + 180 + offsetof(EventRecord, value), std::int32_t{1});
            ASSERT_TRUE(load(image));
            // The value 499 becomes 10000 in version 100, while 115 and 116 keep it: the
            // conversion applies below version 107.
            EXPECT_EQ(eventTable[0].value, version < 107 ? 10000 : 499) << version;
            // For effect 49 the value 1 becomes 0 in versions 100 and 115, and stays 1 in 116.
            // Testing 115 next to 116 pins the boundary exactly.
            EXPECT_EQ(eventTable[1].value, version <= 115 ? 0 : 1) << version;
        }
    }
    {   // Version 143 of the largest maps: the points it lacks are free, not at hex (0, 0).
        FileImage image = zeroFileImage({143, 3, 3}, "ZRVC M scenario", false);
        ASSERT_TRUE(load(image));
        // Point 0 is in the file, whose zeros are taken as they stand. Points 399 of the first
        // side and 498 of the second are filled in by the loader and marked free with column 999.
        EXPECT_EQ(supplyPoints[0][0].column, 0);
        EXPECT_EQ(supplyPoints[0][399].column, 999);
        EXPECT_EQ(supplyPoints[1][498].column, 999);
    }
    for (const int version : {128, 129}) {
        FileImage image = zeroFileImage({version, 1, 1}, "ZRV scenario", false);
        put(image, image.fieldOffset.at("scenarioVariables.navalAttritionDivider"), std::int32_t{7});
        put(image, image.fieldOffset.at("scenarioVariables.riversAlongEdges"), std::int32_t{1});
        ASSERT_TRUE(load(image));
        // Version 128 must ignore the stored 7 and use 10; from 129 on the stored value counts.
        // The 1 written for the rivers must come out as 0 in both versions.
        EXPECT_EQ(scenarioVariables.navalAttritionDivider, version < 129 ? 10 : 7);
        EXPECT_EQ(scenarioVariables.riversAlongEdges, 0);
    }
}

TEST_F(DamagedGameFiles, OlderTargets_RoundTripTheirUnitsAndFormations)
{
    for (const char* target : {"3.2", "3.4"}) {
        buildGame();
        const auto path = folder_ / (std::string(target) + ".sce");
        // The file comes from the game's own writer, so writing for an older target and converting
        // back are tested together.
        ScenarioFileWriter writer;
        ASSERT_TRUE(writer.open(path, false));
        ASSERT_TRUE(scenarioFile.write(writer, kFileScenario, target));
        // The writer is closed before the load so that the file is complete on disk, and a failure
        // that shows only on closing is caught here.
        ASSERT_TRUE(writer.close());
        // The game is scrambled between writing and loading. Without this the checks below could
        // pass on values that were never read back.
        scrambleGame();
        ASSERT_TRUE(loadScenarioFile(path.string(), kLoadOpenScenario)) << target;
        EXPECT_EQ(unitName(unitAt(0)), "First");
        EXPECT_EQ(unitName(unitAt(10000)), "Second");
        // These versions keep movement points without the road cost, which they do not store.
        EXPECT_EQ(unitAt(0)->movementLeft, 120 / 4 * scenarioVariables.roadCost);
        // Links between records must survive the conversion of indices: the formation's first unit
        // and the head of hex (5, 6) both have to name unit 10000, the one called Second above.
        EXPECT_EQ(formationTable[1][3].units[0], 10000);
        EXPECT_EQ(std::string(formationName(&formationTable[0][0])), "First Army");
        EXPECT_EQ(hexUnitHead[hexIndex(5, 6)], 10000);
    }
}

}  // namespace
