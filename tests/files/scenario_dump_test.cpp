// The scenario text dump: the whole report and the string dump of a small scenario byte for byte,
// and the cases where the scenario's records name things that are not there.
#include "files/scenario_dump.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "equipment/equipment_texts.h"
#include "files/scenario_file.h"
#include "files_test_support.h"
#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/name_table_lookup.h"
#include "model/scenario_state.h"
#include "base/text_helpers.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"
#include "text/game_text.h"

namespace {

using zarvonne::test::ScenarioBuilder;
namespace test = zarvonne::test;

// Golden files are read from, and rewritten in, the test data folder named by the build, so an
// update changes the stored expectations themselves.
std::filesystem::path goldenPath(const std::string& name)
{
    return std::filesystem::path(ZARVONNE_TEST_DATA_DIR) / "files" / name;
}

// Binary mode keeps carriage returns as they are, which the byte-for-byte comparisons need. A file
// that cannot be opened gives an empty string, not an error.
std::string readText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Compares with the golden file; ZARVONNE_UPDATE_GOLDEN=1 rewrites it instead.
void expectGolden(const std::string& dump, const std::string& name)
{
    const std::filesystem::path path = goldenPath(name);
    // Only the presence of the variable matters, not its value. In this mode nothing is compared,
    // so a run that updates the files proves nothing about the dump.
    if (std::getenv("ZARVONNE_UPDATE_GOLDEN") != nullptr) {
        files_test::writeWholeFile(path, dump);
        return;
    }
    const std::string golden = readText(path);
    // An empty golden text means the file is missing or blank. The assertion leaves only this
    // helper, so the calling test goes on with its own checks.
    ASSERT_FALSE(golden.empty()) << path;
    EXPECT_EQ(dump, golden);
}

// Places, pools and the scenario header are global, and leftovers from another test would turn up
// in the dump. Places get kOffMap instead of zero, because zero would still be a coordinate.
void clearTextRecords()
{
    for (PlaceRecord& place : placeNames)
        place = PlaceRecord{kOffMap, kOffMap, {}};
    for (auto& force : replacementPools)
        for (ReplacementNode& node : force)
            node = ReplacementNode{};
    scenarioFile.header = ScenarioHeader{};
    std::memset(scenarioFile.fileName, 0, sizeof scenarioFile.fileName);
}

// The builder sets up the record first, and the name and figures are written over it afterwards.
// The result points into the formation table, so callers can add objectives directly.
FormationRecord* namedFormation(ScenarioBuilder& builder, int force, int index, const char* name, int column, int row)
{
    builder.formation(force, index, 0, column, row);
    FormationRecord* formation = formationAt(force, index);
    copyBoundedText(formation->name, sizeof formation->name, name);
    formation->proficiency = 70;
    formation->supply = 80;
    formation->supportScope = 1;
    return formation;
}

// Returns the unit it was given, so that a unit can be created and named in one expression. All
// named units share the same figures, and tests depend on the differences set afterwards.
CUnitType* named(CUnitType* unit, const char* name)
{
    setUnitName(unit, name);
    unit->proficiency = 60;
    unit->readiness = 90;
    unit->supply = 75;
    unit->size = 4;
    return unit;
}

// A small scenario that reaches every kind of line of the report: events of several triggers and
// effects, a place with display codes, objectives on land and water, both kinds of reinforcement,
// an undeployed unit, formations with and without objectives, and replacement pools.
void buildFixture(ScenarioBuilder& b)
{
    // Order matters in this set-up. The built-in texts and empty records come first, then the
    // builder's equipment, and only then the names below, which replace the text in equipment
    // records.
    restoreBuiltInTexts();
    clearTextRecords();
    b.equipScenario();
    setFixedFieldText(equipmentTable[test::kEqRifle].NAME, "Rifle Squad");
    setFixedFieldText(equipmentTable[test::kEqTruck].NAME, "Truck");
    setFixedFieldText(equipmentTable[test::kEqTank].NAME, "Medium Tank");
    setFixedFieldText(equipmentTable[test::kEqGun].NAME, "Field Gun");

    ScenarioHeader& header = scenarioFile.header;
    copyBoundedText(header.name, sizeof header.name, "Test Ridge");
    header.version = 3;
    copyBoundedText(header.description, sizeof header.description, "Two forces meet at the ridge.\r\nHold it.");
    copyBoundedText(header.outcomesWin, sizeof header.outcomesWin, "Blue holds the ridge.");
    copyBoundedText(header.outcomesDraw, sizeof header.outcomesDraw, "Nobody holds the ridge.");
    copyBoundedText(scenarioFile.fileName, sizeof scenarioFile.fileName, "test_ridge.sce");
    // Daily turns from 06:00 on 1 June 1943 (the stored year is shown plus one).
    scenarioCalendar = ScenarioCalendar{2, 6, 0, 5, 1942, 0, 29};
    forceNames[0].proficiency = 65;
    forceNames[0].supply = 85;
    forceNames[1].proficiency = 55;
    forceNames[1].supply = 95;

    ScenarioBuilder::place(0, 2, 3, "#1Oakford");
    ScenarioBuilder::place(1, 5, 5, "Ferry Landing");

    // Hex 5,5 is used on purpose by several records: the place Ferry Landing, this value, the
    // brigade's first objective, the late battalion's target and event slot 1. The report
    // therefore has to name the same hex in different sections.
    b.hexByte(5, 5, 44, 10);
    b.feature(6, 6, kFeatureShallowWater).hexByte(6, 6, 44, 5);  // water: no objective
    b.hexByte(1, 8, 44, 3);
    b.supplyPoint(0, 2, 3, 100);
    b.supplyPoint(1, 30, 30, 100);  // off this map

    FormationRecord* brigade = namedFormation(b, 0, 0, "1st Brigade", 5, 5);
    brigade->objectives[0][1] = {1, 8, 5};
    // Formation index 3 of force 1 is the one that event value 2003 names in a later test. Moving
    // it to another index would break that case. Its position is off the map, which gives the
    // report a formation without an objective.
    namedFormation(b, 1, 3, "Red Guard", kOffMap, kOffMap);

    CUnitType* rifles = named(b.addUnit(0, 2, 3, 10, 9), "1st Rifles");
    ScenarioBuilder::giveSlots(rifles, {{test::kEqRifle, 9}, {test::kEqTruck, 3}});
    // The maximum is raised above the nine squads held, so assigned and full strength differ in
    // the report.
    rifles->slots[0].max = 12;
    rifles->characteristics |= kCharVeteran;
    b.inFormation(rifles, 0);
    CUnitType* tanks = named(b.addUnit(0, 2, 3, 10, 1), "1st Tanks");
    ScenarioBuilder::giveSlots(tanks, {{test::kEqTank, 4}});
    b.inFormation(tanks, 0);
    CUnitType* late = named(b.addUnitOffMap(0, 10, 6), "Late Battalion");
    // The meaning of entry goes with the status. Here 4 belongs to arrival on a turn, while the
    // landing party below pairs 1 with arrival by event.
    setUnitStatus(late, kStatusArrivingOnTurn);
    late->entry = 4;
    late->targetColumn = 5;
    late->targetRow = 5;
    b.inFormation(late, 0);
    // Off the map, without an arrival status or a formation, so this company covers the unassigned
    // and undeployed cases at once.
    CUnitType* spare = named(b.addUnitOffMap(0, 10, 2), "Spare Company");
    spare->characteristics |= 0x20000000;  // fixed reconstitution, and no formation

    CUnitType* guns = named(b.addUnit(1, 7, 7, 10, 2), "Red Guns");
    ScenarioBuilder::giveSlots(guns, {{test::kEqGun, 2}});
    b.inFormation(guns, 3);
    CUnitType* landing = named(b.addUnitOffMap(1, 10, 5), "Landing Party");
    setUnitStatus(landing, kStatusArrivingByEvent);
    landing->entry = 1;
    landing->targetColumn = 8;
    landing->targetRow = 8;
    landing->characteristics |= kCharWithdrawn;

    replacementPools[0][test::kEqRifle] = {5, 2, 0, 9, 3};
    replacementPools[0][test::kEqTank] = {4, 0, 0, 0, 0};  // nothing assigned, no rate: not listed
    replacementPools[1][test::kEqGun] = {1, 0, 0, 0, 6};

    // Slots 0, 1, 2, 4 and 5 are filled and slot 3 is passed over, so the report has to carry on
    // after a gap. Event numbers in the dump are the slot plus one: slot 1 is shown as event 2.
    b.event(0, 3, 1, 2, 0);
    copyBoundedText(eventTable[0].news, sizeof eventTable[0].news, "Blue reinforcements arrive.");
    b.event(1, 1, 3, 0, 2);
    eventTable[1].column = 5;
    eventTable[1].row = 5;
    b.event(2, 6, 51, 3, 0);
    eventTable[2].contingency = 0;
    eventTable[2].column = 2;  // orders
    eventTable[2].row = 1;     // emphasis
    eventTable[2].chance = 50;
    eventTable[2].variable = 2;
    copyBoundedText(eventTable[2].news, sizeof eventTable[2].news, "The brigade attacks.");
    b.event(4, 3, 6, 5, 0);
    eventTable[4].variable = 1;
    b.event(5, 3, 23, 1, 9999);  // names an event that does not exist
}

// A new writer is made for each call, so one dump does not add to the text of another. Tests that
// depend on options or texts must set them before calling this.
std::string dumpOf(EventCombinationCheck check = nullptr)
{
    ScenarioDumpWriter writer(std::move(check));
    writer.write();
    return writer.output();
}

// The string dump option is global. It is switched off on both sides of each test, because
// TearDown runs even after a failed assertion and keeps the setting from reaching the next test.
class ScenarioDumpTest : public ::testing::Test {
protected:
    void SetUp() override { setStringDumpOption(false); }
    void TearDown() override { setStringDumpOption(false); }
};

TEST_F(ScenarioDumpTest, Report_MatchesGoldenFile)
{
    ScenarioBuilder b(9, 9);
    buildFixture(b);
    const std::string dump = dumpOf();
    expectGolden(dump, "scenario_dump.txt");
    // The dump must not start with a UTF-8 byte order mark.
    EXPECT_NE(dump.substr(0, 3), "\xEF\xBB\xBF");
    // Visits every line feed and requires a carriage return before it. The assertion that the
    // position is above zero protects the look back by one byte.
    for (std::size_t i = dump.find('\n'); i != std::string::npos; i = dump.find('\n', i + 1)) {
        ASSERT_GT(i, 0u);
        EXPECT_EQ(dump[i - 1], '\r') << "bare line feed at byte " << i;
    }
}

TEST_F(ScenarioDumpTest, StringDump_MatchesGoldenFileAndHoldsNothingElse)
{
    ScenarioBuilder b(9, 9);
    buildFixture(b);
    setStringDumpOption(true);
    const std::string dump = dumpOf();
    expectGolden(dump, "scenario_string_dump.txt");
    // These headings belong to the full report. Checking for them separately still catches a wrong
    // mode when the golden file has just been rewritten from the same dump.
    EXPECT_EQ(dump.find("Scenario Information"), std::string::npos);
    EXPECT_EQ(dump.find("Deployment"), std::string::npos);
}

TEST_F(ScenarioDumpTest, EmptyScenario_SaysNoEventsAndNoSupplyPoints)
{
    ScenarioBuilder b(9, 9);
    restoreBuiltInTexts();
    // The full fixture is not used here, so records left by other tests have to be cleared by hand
    // for the scenario to be empty.
    clearTextRecords();
    const std::string dump = dumpOf();
    EXPECT_NE(dump.find("Events:\r\n  No events are defined.\r\n\r\n"), std::string::npos);
    EXPECT_NE(dump.find("Supply Points:\r\n  Caution: No supply points.\r\n\r\n"), std::string::npos);
    EXPECT_NE(dump.find("Caution: This scenario is not fully defined.\r\n"), std::string::npos);
    EXPECT_EQ(dump.find("Assigned units"), std::string::npos);
    EXPECT_EQ(dump.find("Unassigned units"), std::string::npos);
}

TEST_F(ScenarioDumpTest, EventThatDoesNotFit_CarriesTheWarningOnItsFirstLine)
{
    ScenarioBuilder b(9, 9);
    buildFixture(b);
    // The check recognises the event by its address, so it works only if the writer passes the
    // table's own element and not a copy. It rejects slot 1, which has no news text, hence "Event:
    // 2, [no news]".
    const std::string dump = dumpOf([](const EventRecord& event) { return &event != &eventTable[1]; });
    EXPECT_NE(dump.find("\r\nWARNING: The following event is not valid!  Event: 2, [no news]\r\n"), std::string::npos);
    EXPECT_EQ(dump.find("not valid!  Event: 1,"), std::string::npos);
}

// The formation of effect 51 is force * 2000 + index; values from a damaged file name none.
TEST_F(ScenarioDumpTest, FormationEvent_WithValueOutsideBothForces_NamesNoFormation)
{
    struct Case {
        int value;
        const char* formation;
    };
    // Value 0 is index 0 of force 0, and 2003 is 1 * 2000 + 3, index 3 of force 1. 4000 is the
    // first value past both forces, and the last two cover a negative and the largest integer.
    const Case cases[] = {
        {0, "1st Brigade"}, {2003, "Red Guard"}, {4000, ""}, {-1, ""}, {2147483647, ""},
    };
    for (const Case& c : cases) {
        // The scenario is rebuilt for each case, so the values spoiled in one pass do not carry
        // over to the next.
        ScenarioBuilder b(9, 9);
        buildFixture(b);
        eventTable[2].value = c.value;
        eventTable[2].column = 99;  // orders and emphasis beyond their names are clamped
        eventTable[2].row = -4;
        // Orders 99 is printed as name 11 and emphasis -4 as name 0. When the value names no
        // formation the brackets are still printed, with nothing between them.
        const std::string expected = std::string("  Effect: ") + nameOrEmpty(eventEffectNames, 51) + " (" +
                                     c.formation + "), " + nameOrEmpty(formationOrdersNames, 11) + "/" +
                                     nameOrEmpty(emphasisNames, 0) + ".\r\n";
        EXPECT_NE(dumpOf().find(expected), std::string::npos) << c.value;
    }
}

TEST_F(ScenarioDumpTest, Deployment_ListsTenUnitsOfAStackWithGrowingIndent)
{
    ScenarioBuilder b(9, 9);
    buildFixture(b);
    // Twelve units are stacked so that the limit of ten is passed by two.
    for (int i = 0; i < 12; ++i) {
        CUnitType* unit = b.addUnit(1, 4, 8);
        setUnitName(unit, ("Stack " + std::to_string(i)).c_str());
    }
    const std::string dump = dumpOf();
    const std::size_t at = dump.find("units at x=4,y=8:\r\n");
    ASSERT_NE(at, std::string::npos);
    std::string expected = "units at x=4,y=8:\r\n";
    // The indent grows by one space per unit: Stack 0 has one space before it and Stack 9 has ten.
    for (int i = 0; i < 10; ++i)
        expected += std::string(static_cast<std::size_t>(i) + 1, ' ') + "Red, Stack " + std::to_string(i) + "\r\n";
    EXPECT_EQ(dump.substr(at, expected.size()), expected);
    // The search starts at the stack's heading, and the line ending in the pattern makes it match
    // the whole name.
    EXPECT_EQ(dump.find(" Red, Stack 10\r\n", at), std::string::npos);
}

TEST_F(ScenarioDumpTest, TranslatedTable_GivesATranslatedDump)
{
    ScenarioBuilder b(9, 9);
    buildFixture(b);
    ASSERT_TRUE(setGameText("LANGUAGE", "Deutsch"));
    // The literal is split after \xA4 because a hexadecimal escape takes in every hex digit that
    // follows, and the next letter, f, is one. Joined up, it would no longer be the two UTF-8
    // bytes of the umlaut.
    ASSERT_TRUE(setGameText("FORCES_STRING_0", "Streitkr\xC3\xA4" "fte der"));
    ASSERT_TRUE(setGameText("SITREP_FORCE_STRING", "Streitmacht"));
    const std::string dump = dumpOf();
    // The text table is global, so the built-in texts are put back as soon as the dump is taken
    // and before any check.
    restoreBuiltInTexts();
    EXPECT_NE(dump.find("Streitmacht:Blue.\r\n(Streitkr\xC3\xA4" "fte der Blue)\r\n"), std::string::npos);
    EXPECT_EQ(dump.find("pre-conjugated force name needed"), std::string::npos);
}

TEST_F(ScenarioDumpTest, Report_LeavesTheUnitsAsTheyWere)
{
    ScenarioBuilder b(9, 9);
    buildFixture(b);
    for (CUnitType& unit : unitTable)
        unit.transportPercent = 37;  // a share the movement allowance would recompute
    // The whole table is copied and compared as bytes, so a write to any field of any unit is
    // noticed, not just to the transport share. The dump's text is discarded, as only its side
    // effects matter here.
    const std::vector<CUnitType> before(unitTable, unitTable + kUnitCount);
    dumpOf();
    EXPECT_EQ(std::memcmp(before.data(), unitTable, sizeof(CUnitType) * kUnitCount), 0);
}

TEST_F(ScenarioDumpTest, UnitReport_WithoutRoadCost_DoesNotDivideByZero)
{
    ScenarioBuilder b(9, 9);
    buildFixture(b);
    // Zero is set after the fixture so that nothing in the set-up replaces it. Reaching the
    // Movement line shows that the unit report was still written.
    scenarioVariables.roadCost = 0;
    const std::string dump = dumpOf();
    EXPECT_NE(dump.find("      Movement:"), std::string::npos);
}

TEST_F(ScenarioDumpTest, WriteScenarioDump_ReplacesTheFileAndRefusesAMissingFolder)
{
    ScenarioBuilder b(9, 9);
    buildFixture(b);
    files_test::TempFolder folder;
    const std::filesystem::path path = folder / "dump.txt";
    // The file exists beforehand, so the write has to replace its content and not append to it.
    // The count of one entry afterwards shows that no temporary file stays beside it.
    files_test::writeWholeFile(path, std::string("an older dump that is longer than nothing"));
    ASSERT_TRUE(writeScenarioDump(path));
    EXPECT_EQ(readText(path), scenarioDumpText());
    EXPECT_EQ(files_test::folderEntries(folder.path()).size(), 1u);

    EXPECT_FALSE(writeScenarioDump(folder / "missing" / "dump.txt"));
    // Refusing is only half of what is required: the folder must also still be there, so a failed
    // write may not remove what occupies the path.
    EXPECT_FALSE(writeScenarioDump(folder.path()));  // a folder is no file
    EXPECT_TRUE(std::filesystem::is_directory(folder.path()));
}

}  // namespace
