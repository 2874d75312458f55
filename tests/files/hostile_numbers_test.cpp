// Stored numbers at their extremes: every number a saved game holds set to one extreme value; the
// file is refused or loads with its values brought into range, and a side start and a text dump
// of what loaded run without overflow (the sanitizer build aborts on any).
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstring>
#include <string>

#include "engine/side_start.h"
#include "engine/turn_state.h"
#include "files/scenario_dump.h"
#include "files/scenario_file.h"
#include "files/scenario_loading.h"
#include "files_test_support.h"
#include "loader_test_support.h"
#include "model/hex_map.h"
#include "model/scenario_state.h"
#include "model/turn_reports.h"
#include "model/unit_table.h"

using namespace loader_test;
using files_test::TempFolder;

namespace {

constexpr FileTarget kCurrent{151, 3, 4};
const std::int32_t kExtremes[] = {0, -1, INT_MIN, INT_MAX, 99999999};

// Every 4-byte word of the field's bytes in the image := value.
void fill(FileImage& image, const GameFileField& field, std::int32_t value)
{
    const std::size_t at = image.fieldOffset.at(std::string(field.name));
    for (std::size_t i = 0; i + 4 <= field.width; i += 4) {
        std::memcpy(image.bytes.data() + at + i, &value, 4);
    }
}

class HostileNumbers : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (auto& list : turnReportLists) {
            list.clear();
        }
    }
    TempFolder folder_;
};

TEST_F(HostileNumbers, EveryStoredNumberAtAnExtreme_LoadsInRangeOrIsRefused)
{
    const FileImage zero = zeroFileImage(kCurrent, "ZRVC NM scenario", true);
    const auto path = folder_ / "extreme.sal";
    for (const std::int32_t value : kExtremes) {
        SCOPED_TRACE(value);
        FileImage image = zero;
        for (const GameFileField& field : gameFileFields()) {
            if (field.item > 2 && field.kind != ItemKind::reportBlocks && image.fieldOffset.contains(std::string(field.name))) {
                fill(image, field, value);
            }
        }
        // The kinds that refuse a file hold good values here; every other number is extreme.
        put(image, image.fieldOffset.at("scenarioCalendar"), ScenarioCalendar{2, 12, 5, 6, 1944, 3, 20});
        put(image, image.fieldOffset.at("scenarioEnvironment"), std::array<std::int32_t, 2>{1, 0});
        put(image, image.fieldOffset.at("designerRulePresets.preset"), std::array<std::int32_t, 16>{});
        put(image, image.fieldOffset.at("turnReportCounts"), std::array<std::int32_t, 4>{});
        // A live unit of each force on the map, every other number of it extreme, so that the side
        // start and the dump work through its figures.
        for (const std::size_t index : {std::size_t{0}, std::size_t{10000}}) {
            const std::size_t at = image.fieldOffset.at("unitTable") + index * sizeof(CUnitType);
            put(image, at, std::array<char, 4>{'X', 0, 0, 0});
            put(image, at + offsetof(CUnitType, slots), std::int32_t{5});
            put(image, at + offsetof(CUnitType, column), std::int32_t{2 + static_cast<int>(index / 5000)});
            put(image, at + offsetof(CUnitType, row), std::int32_t{2});
            put(image, at + offsetof(CUnitType, status), std::int32_t{3});
            put(image, at + offsetof(CUnitType, next), std::int32_t{kNoUnit});
            put(image, image.fieldOffset.at("hexUnitHead") + hexIndex(2 + static_cast<int>(index / 5000), 2) * 2,
                static_cast<std::int16_t>(index));
        }
        ASSERT_TRUE(writeGzip(path, image.bytes));
        buildGame();
        ASSERT_TRUE(loadScenarioFile(path.string(), kLoadOpenSavedGame));
        for (int i = 0; i < kUnitCount; ++i) {
            for (const EquipmentSlot& slot : unitAt(i)->slots) {
                ASSERT_TRUE(slot.number >= 0 && slot.max >= 0 && slot.damage >= 0) << i;
            }
        }
        EXPECT_TRUE(scenarioCalendar.turnLength >= 0 && scenarioCalendar.turnLength <= 10);
        turnState = TurnState{};
        sideStart(turnState);
        ScenarioDumpWriter dump;
        dump.write();
        EXPECT_FALSE(dump.output().empty());
    }
}

}  // namespace

namespace {

// Each kind that refuses a file does so with one value out of its range, and says which kind.
TEST_F(HostileNumbers, RefusingKinds_RefuseTheFileAndNameTheKind)
{
    const FileImage zero = zeroFileImage(kCurrent, "ZRVC NM scenario", false);
    struct Case {
        const char* field;
        std::size_t offset;
        std::int32_t value;
        const char* kind;
    };
    const Case cases[] = {
        {"scenarioCalendar", 0, 11, "calendar turn length"},
        {"scenarioCalendar", 4, 24, "calendar start hour"},
        {"scenarioCalendar", 4, -1, "calendar start hour"},
        {"scenarioCalendar", 12, 12, "calendar start month"},
        {"scenarioCalendar", 16, 10000, "calendar start year"},
        {"scenarioCalendar", 24, INT_MAX, "calendar turns"},
        {"designerRulePresets.preset", 60, 3, "designer rule presets"},
        {"scenarioEnvironment", 0, 12, "map scale"},
    };
    const auto path = folder_ / "refused.sce";
    for (const Case& c : cases) {
        FileImage image = zero;
        put(image, image.fieldOffset.at(c.field) + c.offset, c.value);
        ASSERT_TRUE(writeGzip(path, image.bytes));
        buildGame();
        headlessHost().clear();
        EXPECT_FALSE(loadScenarioFile(path.string(), kLoadOpenScenario)) << c.kind;
        EXPECT_EQ(std::string(scenarioFile.header.name), "Loader Scenario") << c.kind;
        bool named = false;
        for (const auto& entry : headlessHost().log) {
            named |= entry.line.rfind(std::string(c.kind) + " out of range", 0) == 0;
        }
        EXPECT_TRUE(named) << c.kind;
    }
}

// A value of one unit or record is brought to the nearest end of its range.
TEST_F(HostileNumbers, ClampingKinds_BringValuesIntoRange)
{
    FileImage image = zeroFileImage(kCurrent, "ZRVC NM scenario", false);
    const std::size_t unit = image.fieldOffset.at("unitTable");
    put(image, unit + offsetof(CUnitType, slots) + 4, std::int32_t{INT_MAX});
    put(image, unit + offsetof(CUnitType, slots) + 8, std::int32_t{-5});
    put(image, unit + offsetof(CUnitType, readiness), std::int32_t{250});
    put(image, unit + offsetof(CUnitType, movementLeft), std::int32_t{INT_MIN});
    put(image, image.fieldOffset.at("scenarioVariables.roadCost"), std::int32_t{0});
    put(image, image.fieldOffset.at("eventTable") + offsetof(EventRecord, chance), std::int32_t{99999999});
    const auto path = folder_ / "clamped.sce";
    ASSERT_TRUE(writeGzip(path, image.bytes));
    buildGame();
    ASSERT_TRUE(loadScenarioFile(path.string(), kLoadOpenScenario));
    EXPECT_EQ(unitAt(0)->slots[0].number, 99999);
    EXPECT_EQ(unitAt(0)->slots[0].max, 0);
    EXPECT_EQ(unitAt(0)->readiness, 100);
    EXPECT_EQ(unitAt(0)->movementLeft, 0);
    EXPECT_EQ(scenarioVariables.roadCost, 1);
    EXPECT_EQ(eventTable[0].chance, 100);
}

// Map bounds out of range are brought in and logged with the value found, once per bound.
TEST_F(HostileNumbers, MapBoundsOutOfRange_AreLoggedWithTheValueFound)
{
    struct Case {
        std::int32_t stored;
        int loaded;
        bool logged;
    };
    const Case cases[] = {{0, 19, true}, {-5, 19, true}, {701, 699, true}, {19, 19, false}, {699, 699, false}};
    const auto path = folder_ / "bounds.sce";
    for (const Case& c : cases) {
        FileImage image = zeroFileImage(kCurrent, "ZRVC NM scenario", false);
        put(image, image.fieldOffset.at("mapMaxColumn"), c.stored);
        ASSERT_TRUE(writeGzip(path, image.bytes));
        buildGame();
        headlessHost().clear();
        ASSERT_TRUE(loadScenarioFile(path.string(), kLoadOpenScenario)) << c.stored;
        EXPECT_EQ(mapMaxColumn, c.loaded) << c.stored;
        int lines = 0;
        for (const auto& entry : headlessHost().log) {
            lines += entry.line.rfind("map last column " + std::to_string(c.stored) + " out of range", 0) == 0;
        }
        EXPECT_EQ(lines, c.logged ? 1 : 0) << c.stored;
    }
}

// A refused open leaves the open game's file name: the dump header and the title keep naming it.
TEST_F(HostileNumbers, RefusedOpen_KeepsTheOpenGamesName)
{
    FileImage image = zeroFileImage(kCurrent, "ZRVC NM scenario", false);
    const auto good = folder_ / "good.sce";
    ASSERT_TRUE(writeGzip(good, image.bytes));
    put(image, image.fieldOffset.at("scenarioCalendar") + 12, std::int32_t{99});
    const auto bad = folder_ / "bad.sce";
    ASSERT_TRUE(writeGzip(bad, image.bytes));
    files_test::writeWholeFile(folder_ / "notes.sce", std::string("notes"));
    buildGame();
    ASSERT_TRUE(loadScenarioFile(good.string(), kLoadOpenScenario));
    EXPECT_STREQ(scenarioFile.fileName, "good.sce");
    for (const char* refused : {"bad.sce", "notes.sce", "missing.sce"}) {
        EXPECT_FALSE(loadScenarioFile((folder_ / refused).string(), kLoadOpenScenario)) << refused;
        EXPECT_STREQ(scenarioFile.fileName, "good.sce") << refused;
    }
}

}  // namespace
