// Side text files (.evt, .col, .ai, .oob): round trips, the merge rules of each reader, and
// hostile files that must leave the game exactly as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "files/equipment_files.h"
#include "files/data_file_lookup.h"
#include "files/new_scenario.h"
#include "files/side_text_files.h"
#include "files_test_support.h"
#include "model/event_rules.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/scenario_state.h"
#include "base/text_helpers.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using files_test::TempFolder;
using files_test::tableHashes;
using files_test::readWholeFile;
using files_test::writeWholeFile;
using zarvonne::test::ScenarioBuilder;

// Copies the bytes one for one, so the byte order mark stays at the front of the text and the
// tests can look for it.
std::string fileText(const std::filesystem::path& path)
{
    const auto bytes = readWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// Runs the outside program xmllint through the shell and takes exit status 0 as well-formed. The
// single quotes keep a name with a blank, such as "Test Event.evt", in one argument, so a path
// must hold no single quote itself. Where xmllint is not installed the shell returns a nonzero
// status and the tests fail instead of being skipped.
bool xmllintAccepts(const std::filesystem::path& path)
{
    const std::string command = "xmllint --noout --nonet '" + path.string() + "' 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

// A fingerprint of every table a side file may change.
std::vector<std::size_t> stateFingerprint()
{
    // Only the tables listed here are watched. When a side file reader starts to change another
    // table, add it, or the tests that compare fingerprints will not see the change.
    return tableHashes(unitTable, formationTable, forceNames, eventTable, aiThresholds, unitColorSets,
                       hexUnitHead);
}

// Two forces with a formation each, some events, thresholds and colours.
void buildSideFileScenario(ScenarioBuilder& builder)
{
    // The order of these calls counts: the .oob round trip takes unitTable[0] to be the first unit
    // added for force 0, the one named Rifles.
    CUnitType* a = builder.addUnit(0, 3, 4, 10, 12);
    CUnitType* b = builder.addUnit(0, 5, 5, 10, 6);
    CUnitType* c = builder.addUnit(1, 12, 12, 10, 8);
    setUnitName(a, "Rifles");
    setUnitName(b, "Guns");
    setUnitName(c, "Guard");
    // Formation index 3 of force 1 is written as ID 4, while index 1 has no units in either force.
    // The .ai test relies on this when it looks for ID 4 and expects no ID 2.
    builder.inFormation(a, 0).inFormation(b, 0).inFormation(c, 3);
    builder.formation(0, 0, kOrdersAttack, 10, 10);
    builder.formation(1, 3, kOrdersAttack, 2, 2);
    // Indices count from 0 and the file from 1, so this is objective 5 of track 3. One test reads
    // it back, another empties track 3 and expects it gone.
    formationTable[0][0].objectives[2][4] = {7, 8, 0};
    formationTable[0][0].proficiency = 77;
    copyBoundedText(forceNames[0].name, sizeof forceNames[0].name, "North");
    copyBoundedText(forceNames[1].name, sizeof forceNames[1].name, "South");
    // The first three numbers are the early, mid and late thresholds of the AI element, the last
    // three those of AIBanzai. The twelve values differ from one another, so a swapped attribute
    // or force shows up.
    aiThresholds[0] = {10, 20, 30, 40, 50, 60};
    aiThresholds[1] = {11, 21, 31, 41, 51, 61};
    for (int i = 0; i < kUnitColorSetCount; ++i) {
        // Set 4 becomes 4, 8, 12 and 0x10004, in the order main background, background,
        // foreground, numbers. Later checks work their expected colours out from the index in the
        // same way.
        unitColorSets[i] = {i, i * 2, i * 3, 0x10000 + i};
    }
    // Empties the host's record, so a test that counts alerts counts only what it causes itself.
    headlessHost().clear();
}

// --- Event file ------------------------------------------------------------------------------

TEST(SideTextFiles, EventFile_HoldsDefinedEventsAndReadsBackOverTheDefaults)
{
    TempFolder folder;
    ScenarioBuilder builder;
    // Table indices 11 and 29 are IDs 12 and 30 in the file, since event IDs count from 1.
    builder.event(11, 3, 11, 4, 0).event(29, 1, 5, 9, 250);
    copyBoundedText(eventTable[29].news, sizeof eventTable[29].news, "Relief <column> & \"guns\"");
    eventTable[29].chance = 40;
    const EventRecord twelfth = eventTable[11];
    const EventRecord thirtieth = eventTable[29];
    const auto path = folder / "Test Event.evt";
    ASSERT_TRUE(writeEventFile(path.string()));
    EXPECT_TRUE(xmllintAccepts(path));
    const std::string text = fileText(path);
    // A search with rfind from position 0 can match only at the start, so the byte order mark and
    // the declaration must open the file.
    EXPECT_EQ(text.rfind("\xEF\xBB\xBF<?xml version=\"1.0\"?>", 0), 0u);
    EXPECT_NE(text.find("<EVENTS"), std::string::npos);
    EXPECT_EQ(text.find("<GAME"), std::string::npos);
    EXPECT_NE(text.find("<EVENT ID=\"12\""), std::string::npos);
    EXPECT_NE(text.find("<EVENT ID=\"30\""), std::string::npos);

    // Another table: event 100 is there before the read and not in the file.
    ScenarioBuilder other;
    other.event(99, 2, 4, 1, 0);
    const std::vector<EventRecord> before(std::begin(eventTable), std::end(eventTable));
    resetEventsToDefaults();
    std::vector<EventRecord> expected(std::begin(eventTable), std::end(eventTable));
    // Puts the table with event 100 back after the defaults were taken from it. Without this the
    // read would start from an already reset table, and the test could not tell whether the reader
    // resets events the file lacks.
    std::copy(before.begin(), before.end(), std::begin(eventTable));
    expected[11] = twelfth;
    expected[29] = thirtieth;
    ASSERT_TRUE(readEventFile(path.string()));
    for (int i = 0; i < kEventCount; ++i) {
        // Compares whole records, so event 100 must be back at its default byte for byte, and
        // leftover bytes behind a shorter news text would count as a difference too.
        ASSERT_EQ(std::memcmp(&eventTable[i], &expected[static_cast<std::size_t>(i)], sizeof(EventRecord)), 0)
            << "event " << i + 1;
    }
}

// Files that must be refused whole: the event table is not even reset.
TEST(SideTextFiles, HostileFiles_AreReportedAndChangeNothing)
{
    struct Case {
        const char* name;
        const char* text;
        std::function<bool(const std::string&)> read;
    };
    const auto events = [](const std::string& p) { return readEventFile(p); };
    const auto oob = [](const std::string& p) { return readOobFile(p); };
    const auto ai = [](const std::string& p) { return readAiDocument(p); };
    const auto colors = [](const std::string& p) { return readUnitColorDocument(p); };
    // Some rows put good data ahead of the bad value: the .oob one renames force 1 before X 700,
    // and an .ai one sets EarlyThreshold before Y -7. They catch a reader that writes into the
    // game before it has checked the whole file.
    const Case cases[] = {
        {"not xml", "this is not XML", events},
        {"cut short", "<?xml version=\"1.0\"?><EVENTS><EVENT ID=\"1\" TRIGGER=", events},
        {"wrong top element", "<GAME><EVENTS><EVENT ID=\"3\"/></EVENTS></GAME>", events},
        {"contingency past the table", "<EVENTS><EVENT ID=\"3\" CONTINGENCY=\"10002\"/></EVENTS>", events},
        {"contingency zero", "<EVENTS><EVENT ID=\"9\" CONTINGENCY=\"0\"/></EVENTS>", events},
        {"oob under another top element", "<OOB><FORCE ID=\"1\" NAME=\"X\"/></OOB>", oob},
        {"oob objective off the grid",
         "<GAME><OOB><FORCE ID=\"1\" NAME=\"Renamed\"><FORMATION ID=\"1\" NAME=\"F\"><OBJECTIVES TRACK=\"1\">"
         "<OBJECTIVE ID=\"1\" X=\"700\" Y=\"3\"/></OBJECTIVES></FORMATION></FORCE></OOB></GAME>",
         oob},
        {"ai objective off the grid after good thresholds",
         "<GAME><OOB><FORCE ID=\"1\"><AI EarlyThreshold=\"1\"/><FORMATION ID=\"1\"><OBJECTIVES TRACK=\"2\">"
         "<OBJECTIVE ID=\"1\" X=\"3\" Y=\"-7\"/></OBJECTIVES></FORMATION></FORCE></OOB></GAME>",
         ai},
        {"ai file without GAME", "<OOB/>", ai},
        {"colour file without GAME", "<ICONCOLOR><COLOR ID=\"0\" Background=\"1\"/></ICONCOLOR>", colors},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        ScenarioBuilder builder;
        buildSideFileScenario(builder);
        // An event that differs from the defaults makes a mere reset of the table visible in the
        // fingerprint.
        builder.event(40, 3, 11, 2, 0);
        const auto path = folder / "hostile.xml";
        writeWholeFile(path, std::string(c.text));
        const auto before = stateFingerprint();
        EXPECT_FALSE(c.read(path.string())) << c.name;
        EXPECT_EQ(stateFingerprint(), before) << c.name;
        ASSERT_FALSE(headlessHost().alerts.empty()) << c.name;
        EXPECT_EQ(headlessHost().alerts.back().title, "XML Parsing error") << c.name;
    }
}

TEST(SideTextFiles, MissingFile_IsReportedAndChangesNothing)
{
    TempFolder folder;
    ScenarioBuilder builder;
    buildSideFileScenario(builder);
    const auto before = stateFingerprint();
    EXPECT_FALSE(readEventFile((folder / "none.evt").string()));
    EXPECT_FALSE(readOobFile((folder / "none.oob").string()));
    EXPECT_EQ(stateFingerprint(), before);
    EXPECT_EQ(headlessHost().alerts.size(), 2u);
}

TEST(SideTextFiles, WriteFailures_AreReported)
{
    TempFolder folder;
    ScenarioBuilder builder;
    buildSideFileScenario(builder);
    const std::string missingFolder = (folder / "no such folder" / "x").string();
    // The lambdas give the writers one signature, as writeOobFile takes a second argument. It is 2
    // here, a value the writer accepts, so the failure comes from the path and not from the
    // argument.
    const std::function<bool(const std::string&)> writers[] = {
        [](const std::string& p) { return writeEventFile(p); },
        [](const std::string& p) { return writeUnitColorFile(p); },
        [](const std::string& p) { return writeAiFile(p); },
        [](const std::string& p) { return writeOobFile(p, 2); },
    };
    for (const auto& write : writers) {
        headlessHost().clear();
        EXPECT_FALSE(write(missingFolder));
        ASSERT_EQ(headlessHost().alerts.size(), 1u);
        EXPECT_EQ(headlessHost().alerts[0].title, "WRITE ERROR");
    }
}

// --- Unit colour file ------------------------------------------------------------------------

TEST(SideTextFiles, UnitColorFile_RoundTripsAndLeavesSetsTheFileLacks)
{
    TempFolder folder;
    ScenarioBuilder builder;
    buildSideFileScenario(builder);
    const auto path = folder / "Test.col";
    ASSERT_TRUE(writeUnitColorFile(path.string()));
    EXPECT_TRUE(xmllintAccepts(path));
    const std::string text = fileText(path);
    // Colour IDs count from 0, unlike event IDs. Set 0 holds 0, 0, 0 and 0x10000, which is 65536
    // in the file; the last of the 110 sets has ID 109.
    EXPECT_NE(text.find("<COLOR ID=\"0\" MainBackground=\"0\" Background=\"0\" Foreground=\"0\" Numbers=\"65536\""),
              std::string::npos);
    EXPECT_NE(text.find("<COLOR ID=\"109\""), std::string::npos);
    EXPECT_EQ(text.find("<COLOR ID=\"110\""), std::string::npos);

    // Sets every colour to -1, a value the file does not hold, so a set the reader missed cannot
    // pass the checks below.
    for (UnitColorSet& set : unitColorSets) {
        set = {-1, -1, -1, -1};
    }
    ASSERT_TRUE(readUnitColorDocument(path.string()));
    for (int i = 0; i < kUnitColorSetCount; ++i) {
        EXPECT_EQ(unitColorSets[i].background, i * 2);
        EXPECT_EQ(unitColorSets[i].numbers, 0x10000 + i);
    }

    // Only ID 4 in its plain form is read; "05", "+6", 110 and a missing key change nothing.
    writeWholeFile(path, std::string("<GAME><ICONCOLOR>"
                                     "<COLOR ID=\"4\" Foreground=\"444\"/>"
                                     "<COLOR ID=\"05\" Foreground=\"555\"/><COLOR ID=\"+6\" Foreground=\"666\"/>"
                                     "<COLOR ID=\"110\" Foreground=\"1\"/><COLOR ID=\"4\" Foreground=\"999\"/>"
                                     "</ICONCOLOR></GAME>"));
    ASSERT_TRUE(readUnitColorDocument(path.string()));
    // The first of the two elements with ID 4 wins, so 999 is not taken. The background stays 8,
    // that is 4 * 2 from the earlier read, because the element does not give it.
    EXPECT_EQ(unitColorSets[4].foreground, 444);
    EXPECT_EQ(unitColorSets[4].background, 8);
    // 15 is 5 * 3 and 18 is 6 * 3, the values of the full file read before.
    EXPECT_EQ(unitColorSets[5].foreground, 15);
    EXPECT_EQ(unitColorSets[6].foreground, 18);
}

// Colours outside 0..0xFFFFFF are brought into range as the game-file loader brings them, and logged.
TEST(SideTextFiles, UnitColorFile_ColoursOutOfRangeAreBroughtIntoRange)
{
    TempFolder folder;
    ScenarioBuilder builder;
    buildSideFileScenario(builder);
    const auto path = folder / "Hostile.col";
    writeWholeFile(path, std::string("<GAME><ICONCOLOR><COLOR ID=\"3\" MainBackground=\"-1\" Background=\"16777216\" "
                                     "Foreground=\"16777215\" Numbers=\"-2147483648\"/></ICONCOLOR></GAME>"));
    headlessHost().clear();
    ASSERT_TRUE(readUnitColorDocument(path.string()));
    // -1 and the smallest int go up to 0, and 16777216 comes down by one to 0xFFFFFF. 16777215 is
    // the upper limit itself and is not counted, which leaves the 3 values of the log line.
    EXPECT_EQ(unitColorSets[3].mainBackground, 0);
    EXPECT_EQ(unitColorSets[3].background, 0xFFFFFF);
    EXPECT_EQ(unitColorSets[3].foreground, 0xFFFFFF);
    EXPECT_EQ(unitColorSets[3].numbers, 0);
    int lines = 0;
    for (const auto& entry : headlessHost().log) {
        lines += entry.line == "unit colours out of range (0 to 16777215): 3 values brought into range, the first -1";
    }
    EXPECT_EQ(lines, 1);
}

// --- Computer-player file --------------------------------------------------------------------

TEST(SideTextFiles, AiFile_RoundTripsThresholdsAndObjectivesOnly)
{
    TempFolder folder;
    ScenarioBuilder builder;
    buildSideFileScenario(builder);
    const auto path = folder / "Test.ai";
    ASSERT_TRUE(writeAiFile(path.string()));
    EXPECT_TRUE(xmllintAccepts(path));
    const std::string text = fileText(path);
    EXPECT_NE(text.find("<FORCE ID=\"1\" NAME=\"North\">"), std::string::npos);
    EXPECT_NE(text.find("<AI EarlyThreshold=\"10\" MidThreshold=\"20\" LateThreshold=\"30\""), std::string::npos);
    EXPECT_NE(text.find("<AIBanzai EarlyThreshold=\"41\""), std::string::npos);
    // Formations with units only, without units or other attributes.
    EXPECT_NE(text.find("<FORMATION ID=\"4\""), std::string::npos);
    EXPECT_EQ(text.find("<FORMATION ID=\"2\""), std::string::npos);
    EXPECT_EQ(text.find("<UNIT"), std::string::npos);
    EXPECT_EQ(text.find("PROFICIENCY"), std::string::npos);

    const FormationRecord saved = formationTable[0][0];
    aiThresholds[0] = aiThresholds[1] = {};
    // Takes the objectives off the map first, so those found after the read can only have come
    // from the file.
    for (auto& track : formationTable[0][0].objectives) {
        for (Objective& o : track) {
            o = {kOffMap, kOffMap, 0};
        }
    }
    // Built as 77 and saved so. If the file carried proficiency, the read would bring 77 back; 55
    // has to survive.
    formationTable[0][0].proficiency = 55;
    ASSERT_TRUE(readAiDocument(path.string()));
    EXPECT_EQ(aiThresholds[0].late, 30);
    EXPECT_EQ(aiThresholds[1].banzaiLate, 61);
    EXPECT_EQ(formationTable[0][0].objectives[0][0].column, saved.objectives[0][0].column);
    EXPECT_EQ(formationTable[0][0].objectives[2][4].column, 7);
    EXPECT_EQ(formationTable[0][0].objectives[2][4].row, 8);
    EXPECT_EQ(formationTable[0][0].proficiency, 55);
}

TEST(SideTextFiles, AiFile_LeavesWhatItLacks)
{
    TempFolder folder;
    ScenarioBuilder builder;
    buildSideFileScenario(builder);
    const Objective kept = formationTable[0][0].objectives[0][0];
    const auto path = folder / "part.ai";
    // No AIBanzai for force 1, no FORCE 2; track 3 of formation 1 given and emptied.
    writeWholeFile(path, std::string("<GAME><OOB><FORCE ID=\"1\"><AI LateThreshold=\"99\"/>"
                                     "<FORMATION ID=\"1\"><OBJECTIVES TRACK=\"3\"/></FORMATION>"
                                     "</FORCE></OOB></GAME>"));
    ASSERT_TRUE(readAiDocument(path.string()));
    // Only the late threshold changes, from 30 to 99. Attributes missing from the AI element, the
    // missing AIBanzai element and the missing force 2 keep what the game had.
    const AiThresholds expected0{10, 20, 99, 40, 50, 60};
    const AiThresholds expected1{11, 21, 31, 41, 51, 61};
    EXPECT_EQ(std::memcmp(&aiThresholds[0], &expected0, sizeof expected0), 0);
    EXPECT_EQ(std::memcmp(&aiThresholds[1], &expected1, sizeof expected1), 0);
    // A track element without objectives clears that track, so the objective at 7,8 is gone, while
    // track 1, which the file does not name, keeps its first objective.
    EXPECT_EQ(formationTable[0][0].objectives[2][4].column, kOffMap);
    EXPECT_EQ(formationTable[0][0].objectives[0][0].column, kept.column);
}

TEST(SideTextFiles, ScenarioLoad_ReadsTheScenariosAiAndColourFiles)
{
    TempFolder folder;
    ScenarioBuilder builder;
    buildSideFileScenario(builder);
    ASSERT_TRUE(writeAiFile((folder / "Sample.ai").string()));
    ASSERT_TRUE(writeUnitColorFile((folder / "Sample.col").string()));
    // Wiped so that only the files can bring back 21, the mid threshold of force 2, and 27, the
    // foreground 9 * 3 of set 9.
    aiThresholds[1] = {};
    unitColorSets[9] = {};
    // The two calls below pass just the scenario's name, so the folder must be set and the readers
    // installed before them.
    setDataFileFolders({folder.path()});
    installSideTextFileReaders();
    readAiFile("Sample");
    readUnitColorFile("Sample");
    // Readers, folders and index are global to the program. They are undone before the checks so
    // that later tests do not work with this test's folder.
    setScenarioSideFileReaders(nullptr, nullptr);
    setDataFileFolders({});
    clearDataFileIndex();
    EXPECT_EQ(aiThresholds[1].mid, 21);
    EXPECT_EQ(unitColorSets[9].foreground, 27);
}

// --- Order-of-battle file --------------------------------------------------------------------

TEST(SideTextFiles, OobFile_RoundTripsTheForcesItHolds)
{
    TempFolder folder;
    ScenarioBuilder builder;
    buildSideFileScenario(builder);
    const auto both = folder / "both.oob";
    const auto second = folder / "second.oob";
    // The argument 2 writes both forces and 1 writes force 2 alone; 3 is refused with false.
    ASSERT_TRUE(writeOobFile(both.string(), 2));
    ASSERT_TRUE(writeOobFile(second.string(), 1));
    EXPECT_FALSE(writeOobFile((folder / "bad.oob").string(), 3));
    EXPECT_TRUE(xmllintAccepts(both));
    EXPECT_TRUE(xmllintAccepts(second));
    const std::string secondText = fileText(second);
    EXPECT_EQ(secondText.find("<FORCE ID=\"1\""), std::string::npos);
    EXPECT_NE(secondText.find("<FORCE ID=\"2\""), std::string::npos);

    const std::string rifles(unitName(&unitTable[0]));
    const std::string group(formationName(&formationTable[0][0]));
    setUnitName(&unitTable[0], "Renamed");
    copyBoundedText(formationTable[0][0].name, sizeof formationTable[0][0].name, "Other");
    copyBoundedText(forceNames[1].name, sizeof forceNames[1].name, "Changed");

    // Force 2 alone is never read: force 1 comes first.
    const auto before = stateFingerprint();
    // The read succeeds although it takes nothing: "Changed" stays the name of force 2 even though
    // the file holds "South".
    ASSERT_TRUE(readOobFile(second.string()));
    EXPECT_EQ(stateFingerprint(), before);

    ASSERT_TRUE(readOobFile(both.string()));
    EXPECT_EQ(unitName(&unitTable[0]), rifles);
    EXPECT_EQ(formationName(&formationTable[0][0]), group);
    EXPECT_EQ(forceName(1), "South");
    EXPECT_EQ(formationTable[0][0].objectives[2][4].column, 7);
}

}  // namespace
