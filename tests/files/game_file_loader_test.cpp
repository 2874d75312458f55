// Loading game files: round trips in both encodings and every load mode, and damaged files that
// must fail with the game that was open left as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <optional>
#include <vector>

#include "equipment/checksums.h"
#include "equipment/equipment_record.h"
#include "files/game_file_layout.h"
#include "files/game_saves.h"
#include "files/load_settings.h"
#include "files/scenario_file.h"
#include "files/scenario_file_stream.h"
#include "files/scenario_loading.h"
#include "files/turn_passwords.h"
#include "files_test_support.h"
#include "game_file_test_support.h"
#include "loader_test_support.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/map_extent.h"
#include "model/play_state.h"
#include "model/playback_records.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/theater_options.h"
#include "model/supply_levels.h"
#include "model/turn_reports.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

using namespace game_file_test;
using namespace loader_test;
using files_test::TempFolder;

namespace {

class GameFileLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { buildGame(); }
    void TearDown() override
    {
        for (auto& list : turnReportLists) {
            list.clear();
        }
        setUseOldSave(false);
        setRandomSeedOption(0);
        setPbemPasswordCheck(nullptr);
    }

    TempFolder folder_;
};

// Fields the load changes on purpose: the header (current magic and force names), the summary
// (built by the writer), the checksum, and item 34 (the options come with the game tail).
bool changedByLoad(const GameFileField& field)
{
    return field.item == 1 || field.item == 2 || field.item == 3 || field.item == 34;
}

TEST_F(GameFileLoaderTest, SavedGame_RoundTripsInBothEncodings)
{
    setRandomSeedOption(-1);
    for (const bool plain : {false, true}) {
        buildGame();
        turnReportLists[2].resize(1);
        std::strcpy(turnReportLists[2][0].lines[3], "a line");
        const auto path = folder_ / (plain ? "plain.sal" : "gzip.sal");
        setUseOldSave(plain);
        ASSERT_TRUE(writeGameFile(kFileSavedGame, path));
        const Snapshot before = Snapshot::take();
        const auto reports = turnReportLists;
        scrambleGame();

        ASSERT_TRUE(loadScenarioFile(path.string(), kLoadOpenSavedGame)) << plain;
        for (const GameFileField& field : gameFileFields()) {
            if (field.memory != nullptr && !changedByLoad(field)) {
                EXPECT_TRUE(before.sameAs(field))
                    << field.name << (plain ? " plain" : " gzip") << " at " << before.firstDifference(field);
            }
        }
        EXPECT_EQ(turnReportLists[2].size(), 1u);
        EXPECT_STREQ(turnReportLists[2][0].lines[3], "a line");
        EXPECT_EQ(selectedUnit, unitAt(10000));
        EXPECT_EQ(std::string(scenarioFile.header.name), "Loader Scenario");
        EXPECT_EQ(scenarioFile.header.version, 151);
        EXPECT_TRUE(headlessHost().alerts.empty()) << headlessHost().alerts[0].title;
    }
}

// A game in play holds unit figures at the ends of what the rules give them; a saved game must
// bring every one of them back exactly, not only the scenario's starting values.
TEST_F(GameFileLoaderTest, SavedGameInPlay_UnitTableRoundTripsExactly)
{
    struct Figure {
        int unit;
        std::int32_t CUnitType::*field;
        std::int32_t value;
        const char* what;
    };
    const Figure figures[] = {
        {0, &CUnitType::supply, 150, "supply of an uncommitted ground unit filled at side start"},
        {0, &CUnitType::readiness, 100, "readiness at its cap"},
        {0, &CUnitType::proficiency, 100, "proficiency at its cap"},
        {0, &CUnitType::transportPercent, 200, "transport percent of a unit carrying twice its foot troops"},
        {0, &CUnitType::emphasis, 2, "ignore losses"},
        {10000, &CUnitType::supply, 0, "supply of a unit out of supply decayed away"},
        {10000, &CUnitType::replacementPriority, 5, "low replacement priority"},
        {10000, &CUnitType::maxRange, -1, "no range cap"},
        {10000, &CUnitType::movementLeft, 0, "no movement left"},
    };
    setRandomSeedOption(-1);
    scenarioCalendar.currentTurn = 4;
    for (const Figure& f : figures) {
        unitAt(f.unit)->*f.field = f.value;
    }
    const auto path = folder_ / "in-play.sal";
    ASSERT_TRUE(writeGameFile(kFileSavedGame, path));
    const std::vector<CUnitType> before(unitTable, unitTable + kUnitCount);
    scrambleGame();

    ASSERT_TRUE(loadScenarioFile(path.string(), kLoadOpenSavedGame));
    for (const Figure& f : figures) {
        EXPECT_EQ(unitAt(f.unit)->*f.field, f.value) << f.what;
    }
    for (int i = 0; i < kUnitCount; ++i) {
        if (std::memcmp(&before[static_cast<std::size_t>(i)], unitAt(i), sizeof(CUnitType)) != 0) {
            ADD_FAILURE() << "unit " << i << " differs after the load";
            break;
        }
    }
}

TEST_F(GameFileLoaderTest, LoadModes_AcceptTheFilesTheyAreFor)
{
    const auto scenario = folder_ / "game.sce";
    const auto saved = folder_ / "game.sal";
    ASSERT_TRUE(writeGameFile(kFileScenario, scenario));
    ASSERT_TRUE(writeGameFile(kFileSavedGame, saved));
    scenarioFile.game.playMode = 'y';
    const auto pbem = folder_ / "pbem.sal";
    ASSERT_TRUE(writeGameFile(kFileSavedGame, pbem));
    struct Case {
        const std::filesystem::path* path;
        int mode;
        bool loads;
    };
    const Case cases[] = {
        {&scenario, kLoadOpenScenario, true},  {&scenario, kLoadOpenSavedGame, false},
        {&scenario, kLoadStartScenario, true}, {&scenario, kLoadOpenTurnFile, false},
        {&scenario, kLoadStartPbemGame, true}, {&saved, kLoadOpenScenario, true},
        {&saved, kLoadOpenSavedGame, true},    {&saved, kLoadStartScenario, false},
        {&saved, kLoadOpenTurnFile, true},     {&saved, kLoadStartPbemGame, false},
        {&pbem, kLoadOpenScenario, false},     {&pbem, kLoadOpenSavedGame, true},
    };
    for (const Case& c : cases) {
        buildGame();
        setUnitName(unitAt(5), "Old Game");
        const bool loaded = loadScenarioFile(c.path->string(), c.mode);
        EXPECT_EQ(loaded, c.loads) << c.path->filename() << " mode " << c.mode;
        if (!c.loads) {
            EXPECT_EQ(unitName(unitAt(5)), "Old Game") << "the open game stays";
            ASSERT_FALSE(headlessHost().alerts.empty());
            EXPECT_EQ(headlessHost().alerts.back().title, "NOT LOADABLE");
        } else {
            EXPECT_EQ(unitName(unitAt(0)), "First");
        }
    }
}

TEST_F(GameFileLoaderTest, StartModes_SetTheSideTargetsAndPasswords)
{
    unitAt(0)->targetColumn = 8;
    unitAt(0)->targetRow = 9;
    scenarioFile.header.firstPlayer = 0;
    const auto scenario = folder_ / "start.sce";
    ASSERT_TRUE(writeGameFile(kFileScenario, scenario));
    programState = kStateEntryScreen;
    ASSERT_TRUE(setTurnPassword(0, "other"));
    ASSERT_TRUE(loadScenarioFile(scenario.string(), kLoadStartPbemGame));
    EXPECT_EQ(currentSide, 1);
    EXPECT_EQ(unitAt(0)->targetColumn, 999);
    EXPECT_EQ(unitAt(0)->targetRow, 9);
    EXPECT_TRUE(turnPasswordMatches(0, "kelvadro"));
    EXPECT_TRUE(turnPasswordMatches(1, "kelvadro"));
    EXPECT_EQ(scenarioFile.game.pbemPasswordSet[1], 1);
    EXPECT_EQ(selectedUnit, unitAt(0));
    programState = kStatePlay;
}

TEST_F(GameFileLoaderTest, RandomSeedOption_DecidesTheStateAfterTheLoad)
{
    rndState = 1234;
    const auto saved = folder_ / "seed.sal";
    ASSERT_TRUE(writeGameFile(kFileSavedGame, saved));
    struct Case {
        int option;
        std::uint32_t expected;
    };
    headlessHost().ticks = 777;
    for (const Case c : {Case{-1, 1234}, Case{0, 777}, Case{99, 99}}) {
        setRandomSeedOption(c.option);
        headlessHost().log.clear();
        ASSERT_TRUE(loadScenarioFile(saved.string(), kLoadOpenSavedGame));
        EXPECT_EQ(rndState, c.expected) << c.option;
        bool logged = false;
        for (const auto& entry : headlessHost().log) {
            logged |= entry.line == "PORandomSeed : " + std::to_string(c.expected);
        }
        EXPECT_TRUE(logged) << c.option;
    }
}

TEST_F(GameFileLoaderTest, EquipmentCheck_WarnsOfOtherEquipmentAndAcceptsZero)
{
    const auto saved = folder_ / "eqp.sal";
    scenarioFile.block.equipmentChecksum = 12345;  // a saved game keeps the checksum it had
    ASSERT_TRUE(writeGameFile(kFileSavedGame, saved));
    headlessHost().clear();
    ASSERT_TRUE(loadScenarioFile(saved.string(), kLoadOpenSavedGame));
    ASSERT_EQ(headlessHost().alerts.size(), 1u);
    EXPECT_EQ(headlessHost().alerts[0].title, "Equipment Check");
    const std::uint32_t sum = scenarioFile.block.equipmentChecksum;
    scenarioFile.block.equipmentChecksum = 0;
    ASSERT_TRUE(writeGameFile(kFileSavedGame, saved));
    headlessHost().clear();
    ASSERT_TRUE(loadScenarioFile(saved.string(), kLoadOpenSavedGame));
    EXPECT_TRUE(headlessHost().alerts.empty());
    EXPECT_EQ(scenarioFile.block.equipmentChecksum, sum);
}

// The checksum a file without one takes is that of the tables in use after the load, also when a
// load brings other tables than the load before it did (the checksum is kept between loads).
TEST_F(GameFileLoaderTest, EquipmentCheck_FollowsTheTablesOfEachLoad)
{
    struct Case {
        const char* name;
        void (*change)();
    };
    const Case cases[] = {
        // The first word the checksum takes of a record.
        {"equipment record", [] { ++*reinterpret_cast<std::int32_t*>(reinterpret_cast<std::uint8_t*>(&equipmentTable[1]) + 8); }},
        {"naval class", [] { ++navalClassTable[3].agility; }},
    };
    const auto saved = folder_ / "eqp.sal";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::uint32_t sums[2];
        for (std::uint32_t& sum : sums) {
            scenarioFile.block.equipmentChecksum = 0;
            ASSERT_TRUE(writeGameFile(kFileSavedGame, saved));
            ASSERT_TRUE(loadScenarioFile(saved.string(), kLoadOpenSavedGame));
            sum = scenarioFile.block.equipmentChecksum;
            EXPECT_EQ(sum, equipmentTableCrc() + navalTableCrc());
            c.change();  // the tables the next file carries
        }
        EXPECT_NE(sums[0], sums[1]);
    }
}

void buildLargestGame();

// Records near the far end of the tables a load copies only as far as the open game uses them,
// the last one left blank.
void markLastRecords()
{
    eventTable[kEventCount - 2].trigger = 3;
    playbackRecords[kPlaybackRecordCount - 2].unit = 12;
    placeNames[kPlaceCount - 2].name[0] = 'P';
    replacementPools[1][kEquipmentTypeCount - 2].rate = 9;
    hexUnitHead[hexIndex(kLargestMapIndex, kLargestMapIndex - 1)] = 5;
}

// A refused file leaves every byte of the open game as it was: the hexes and supply left outside a
// map the editor shrank too, and hexes the file's grid wrote past the open game's map are cleared
// again, whatever size of grid the file stores, wherever the file ends: in its map, before the
// units and formations are touched, in the units, in the formations or in its last item; over a
// small game, over the largest one, and over tables whose unused records are not zero bytes; in
// every load mode.
TEST_F(GameFileLoaderTest, RefusedFile_LeavesEveryTableByteForByte)
{
    struct OpenGame {
        const char* what;
        void (*build)();
    };
    const OpenGame openGames[] = {
        {"a small game",
         [] {
             buildGame();
             terrainGrid[hexIndex(90, 50)].byteAt(3) = 7;
             forceSupplyGrid[1][hexIndex(95, 55)] = 77;
             setMapBounds(39, 29);
             // The last records of a force: the backup copies units and formations only as far as used.
             unitAt(kUnitsPerForce - 1)->proficiency = 55;
             formationTable[1][kFormationsPerForce - 1].name[0] = 'L';
             markLastRecords();
         }},
        {"the largest game",
         [] {
             buildLargestGame();
             markLastRecords();
         }},
        {"a small game whose unused records are not zero bytes",
         [] {
             buildGame();
             setMapBounds(39, 29);
             for (EventRecord& event : eventTable) {
                 event.turn = 7;
             }
             eventTable[40].turn = 8;
             for (PlaybackRecord& record : playbackRecords) {
                 record.code = 2;
             }
             for (std::int16_t& head : hexUnitHead) {
                 head = 0x0102;
             }
         }},
    };
    struct File {
        FileTarget target;
        const char* magic;
        int column;  // a hex of the file's grid past the open game's map
        int row;
    };
    const File files[] = {
        {{121, 1, 1}, "ZRVC scenario", 97, 98},
        {{121, 2, 2}, "ZRVC H scenario", 250, 260},
        {{151, 3, 4}, "ZRVC NM scenario", 600, 650},
    };
    const int modes[] = {kLoadOpenScenario, kLoadOpenSavedGame, kLoadStartScenario, kLoadOpenTurnFile,
                         kLoadStartPbemGame};
    std::size_t load = 0;
    for (const File& c : files) {
        FileImage image = zeroFileImage(c.target, c.magic, false);
        const int side = c.target.sizeClass == 1 ? 100 : c.target.sizeClass == 2 ? 300 : 700;
        const std::size_t tileSize = c.target.sizeClass == 3 ? sizeof(TerrainTile) : 47;
        image.bytes[image.fieldOffset.at("terrainGrid") +
                    (static_cast<std::size_t>(c.column) * side + c.row) * tileSize + 3] = 9;
        const auto path = folder_ / "cut.sce";
        for (const std::size_t cut : {image.fieldOffset.at("terrainGrid") + 10, image.fieldOffset.at("unitTable") + 10,
                                      image.fieldOffset.at("formationTable") + 10, image.bytes.size() - 2}) {
            ASSERT_TRUE(writeGzip(path, image.bytes, cut));
            for (const OpenGame& open : openGames) {
                // Each load mode in turn: every one meets each file and open game across the cuts.
                const int mode = modes[load++ % std::size(modes)];
                open.build();
                const Snapshot before = Snapshot::take();
                EXPECT_FALSE(loadScenarioFile(path.string(), mode))
                    << c.magic << ", cut at " << cut << ", over " << open.what << ", mode " << mode;
                for (const GameFileField& field : gameFileFields()) {
                    if (field.memory != nullptr) {
                        EXPECT_TRUE(before.sameAs(field))
                            << c.magic << ", cut at " << cut << ", over " << open.what << ", mode " << mode << ": "
                            << field.name << " at " << before.firstDifference(field);
                    }
                }
            }
        }
    }
}

// A game as large as the tables hold: records at the far end of each force's units and
// formations, a unit, terrain and supply at the far corner of the largest map.
void buildLargestGame()
{
    newScenario();
    zarvonne::test::ScenarioBuilder builder(kLargestMapIndex, kLargestMapIndex);
    builder.addUnit(1, 650, 690);
    builder.hexByte(698, 697, 3, 5);
    builder.supplyPoint(1, 690, 691, 40);
    forceSupplyGrid[0][hexIndex(kLargestMapIndex, kLargestMapIndex)] = 99;
    forceSupplyGrid[1][hexIndex(600, 10)] = -5;
    for (int force = 0; force < 2; ++force) {
        unitAt(force * kUnitsPerForce + kUnitsPerForce - 1)->proficiency = 55;
        unitAt(force * kUnitsPerForce + 600)->supply = 7;  // past the records of the smaller layouts
        formationTable[force][kFormationsPerForce - 1].name[0] = 'L';
        formationTable[force][150].proficiency = 3;
    }
    headlessHost().clear();
}

// Loads and resets go only as far as the open game and the file reach: whatever a larger game
// held past that must be gone as if the small file were loaded into a new scenario.
TEST_F(GameFileLoaderTest, SmallFileAfterLargestGame_LeavesTheTablesOfAFreshLoad)
{
    struct Case {
        const char* what;
        int mode;
        std::vector<std::uint8_t> bytes;  // gzip encoded when written by the test
    };
    std::vector<Case> cases;
    cases.push_back({"scenario of this program", kLoadOpenScenario, writtenGame(folder_ / "w.sce", kFileScenario, false)});
    cases.push_back({"saved game of this program", kLoadOpenSavedGame,
                     writtenGame(folder_ / "w.sal", kFileSavedGame, true)});
    struct Old {
        FileTarget target;
        const char* magic;
    };
    // The first versions' 1,000 units, and the layouts of 500 and 2,000 units a force.
    for (const Old& old : {Old{{46, 1, 1}, "ZRV scenario"}, Old{{121, 1, 1}, "ZRVC scenario"},
                           Old{{141, 2, 2}, "ZRV huge scenario"}}) {
        FileImage image = zeroFileImage(old.target, old.magic, false);
        const auto path = folder_ / "old.sce";
        EXPECT_TRUE(writeGzip(path, image.bytes));
        cases.push_back({old.magic, kLoadOpenScenario, files_test::readWholeFile(path)});
    }
    const auto path = folder_ / "small.sal";
    for (const Case& c : cases) {
        files_test::writeWholeFile(path, c.bytes);
        newScenario();
        rndState = 17;
        ASSERT_TRUE(loadScenarioFile(path.string(), c.mode)) << c.what;
        const Snapshot fresh = Snapshot::take();
        const MapExtent freshExtent = usedMapExtent();

        buildLargestGame();
        rndState = 17;
        ASSERT_TRUE(loadScenarioFile(path.string(), c.mode)) << c.what;
        for (const GameFileField& field : gameFileFields()) {
            if (field.memory != nullptr) {
                EXPECT_TRUE(fresh.sameAs(field)) << c.what << ": " << field.name << " at " << fresh.firstDifference(field);
            }
        }
        EXPECT_EQ(usedMapExtent().columns, freshExtent.columns) << c.what;
        EXPECT_EQ(usedMapExtent().rows, freshExtent.rows) << c.what;
    }
}

TEST_F(GameFileLoaderTest, TheaterOptions_RoundTripAsOneBlockAndHostileEntriesAreMended)
{
    static_assert(sizeof theaterOptions == 17920);
    for (int force = 0; force < 2; ++force)
        for (int slot = 0; slot < kTheaterOptionsPerForce; ++slot) {
            TheaterOption& option = theaterOptions[force][slot];
            std::snprintf(option.text, sizeof option.text, "Option %d of force %d", slot, force + 1);
            option.event = force * 100 + slot;
            option.chosen = slot % 2;
        }
    const auto path = folder_ / "options.sal";
    ASSERT_TRUE(writeGameFile(kFileSavedGame, path));
    TheaterOption before[2][kTheaterOptionsPerForce];
    std::memcpy(before, theaterOptions, sizeof before);
    scrambleGame();
    ASSERT_TRUE(loadScenarioFile(path.string(), kLoadOpenSavedGame));
    EXPECT_EQ(std::memcmp(before, theaterOptions, sizeof before), 0);

    // Text without its end, an event past the table, a chosen flag of 7, a gap before the next.
    buildGame();
    clearTheaterOptions();
    std::memset(theaterOptions[0][0].text, 'x', sizeof theaterOptions[0][0].text);
    theaterOptions[0][0].event = 12345;
    theaterOptions[0][0].chosen = 7;
    std::strcpy(theaterOptions[0][2].text, "Later");
    theaterOptions[0][2].event = 3;
    theaterOptions[0][2].chosen = 1;
    theaterOptions[0][5].event = -4;  // a free slot with rubbish in it
    ASSERT_TRUE(writeGameFile(kFileSavedGame, path));
    scrambleGame();
    ASSERT_TRUE(loadScenarioFile(path.string(), kLoadOpenSavedGame));
    EXPECT_EQ(std::string(theaterOptions[0][0].text), std::string(131, 'x'));
    EXPECT_EQ(theaterOptions[0][0].event, kNoEvent);
    EXPECT_EQ(theaterOptions[0][0].chosen, 0);
    EXPECT_STREQ(theaterOptions[0][1].text, "Later");
    EXPECT_EQ(theaterOptions[0][1].event, 3);
    EXPECT_EQ(theaterOptions[0][1].chosen, 1);
    EXPECT_EQ(countTheaterOptions(0), 2);
    for (int slot = 2; slot < kTheaterOptionsPerForce; ++slot)
        EXPECT_EQ(theaterOptions[0][slot].event, kNoEvent) << slot;
}

TEST_F(GameFileLoaderTest, PasswordRefusal_FailsTheLoad)
{
    const auto saved = folder_ / "turn.pbl";
    ASSERT_TRUE(writeGameFile(kFileTurn, saved));
    int asked = -1;
    setPbemPasswordCheck([&](int kind) {
        asked = kind;
        return false;
    });
    EXPECT_FALSE(loadScenarioFile(saved.string(), kLoadOpenTurnFile));
    EXPECT_EQ(asked, 3);
}

}  // namespace
