// The equipment a game file brings: its own tables survive every load mode and file kind, the
// scenario's equipment files beside it apply where they should, and the equipment check speaks
// only when the tables in use differ from the ones the file was made with.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "equipment/equipment_record.h"
#include "equipment/naval_classes.h"
#include "equipment/units_database_xml.h"
#include "files/data_file_lookup.h"
#include "files/equipment_setup.h"
#include "files/game_saves.h"
#include "files/load_settings.h"
#include "files/scenario_file.h"
#include "files/scenario_loading.h"
#include "files/xml_game_reader.h"
#include "files/xml_game_writer.h"
#include "files_test_support.h"
#include "loader_test_support.h"
#include "base/game_host.h"
#include "model/turn_reports.h"

namespace {

using files_test::TempFolder;

// A usable catalogue record and a built-in naval class, edited away from the catalogue.
constexpr int kEditedRecord = 120;
constexpr int kEditedClass = 2;

// A snapshot of both tables as raw bytes, so equality covers all fields of all records and not
// only the two that are edited. The byte count comes from sizeof, which is right only while the
// tables are true arrays and not pointers.
struct Tables {
    std::vector<std::uint8_t> equipment;
    std::vector<std::uint8_t> naval;

    static Tables take()
    {
        const auto* e = reinterpret_cast<const std::uint8_t*>(equipmentTable);
        const auto* n = reinterpret_cast<const std::uint8_t*>(navalClassTable);
        return {{e, e + sizeof equipmentTable}, {n, n + sizeof navalClassTable}};
    }
    bool operator==(const Tables&) const = default;
};

class ScenarioEquipmentTest : public ::testing::Test {
protected:
    // The edits come after the reset, which would otherwise undo them. File lookup is pointed at
    // the temporary folder and its index cleared, so equipment files are looked for there. Tests
    // then begin with tables that differ from the catalogue by 12345 and 0.625.
    void SetUp() override
    {
        loader_test::buildGame();
        resetEquipmentTables();
        setDataFileFolders({folder_.path()});
        clearDataFileIndex();
        editTables(12345, 0.625f);
        headlessHost().clear();
    }
    // The lookup is taken off the temporary folder here, before the folder_ member is destroyed.
    // Lists, tables and lookup are global and would otherwise affect later tests.
    void TearDown() override
    {
        for (auto& list : turnReportLists) {
            list.clear();
        }
        resetEquipmentTables();
        setDataFileFolders({});
        clearDataFileIndex();
    }

    // The durabilities used, 0.625 and 0.25, are exact in binary, which is why the tests can
    // compare them for equality after a trip through a file.
    static void editTables(int antiArmour, float durability)
    {
        ASSERT_TRUE(equipmentIndexIsValid(kEditedRecord));
        equipmentTable[kEditedRecord].AT = antiArmour;
        navalClassTable[kEditedClass].durability = durability;
    }

    // The equipment files "Loader Scenario.eqp" and ".nqp" beside the game, written from the
    // tables as they are when called.
    void writeEquipmentFilesBeside()
    {
        std::string error;
        ASSERT_TRUE(exportUnitsDatabaseXml(folder_ / "Loader Scenario.eqp", error)) << error;
        ASSERT_TRUE(exportNavalXml(folder_ / "Loader Scenario.nqp", error)) << error;
        // The index has to be cleared after the files are written, or a lookup could still rely on
        // a list made before they existed.
        clearDataFileIndex();
    }

    // Only the title is compared, so other alerts do not count. Alerts add up across loads, which
    // is why tests clear the host before the load they judge.
    bool equipmentCheckShown() const
    {
        for (const auto& alert : headlessHost().alerts) {
            if (alert.title == "Equipment Check") {
                return true;
            }
        }
        return false;
    }

    TempFolder folder_;
};

TEST_F(ScenarioEquipmentTest, FileTables_SurviveEveryLoadModeAndFileKind)
{
    struct Case {
        int type;
        const char* name;
        int mode;
    };
    const Case cases[] = {
        {kFileScenario, "game.sce", kLoadOpenScenario},   {kFileScenario, "game.sce", kLoadStartScenario},
        {kFileScenario, "game.sce", kLoadStartPbemGame},  {kFileSavedGame, "game.sal", kLoadOpenScenario},
        {kFileSavedGame, "game.sal", kLoadOpenSavedGame}, {kFileSavedGame, "game.sal", kLoadOpenTurnFile},
        {kFileTurn, "game.pbl", kLoadOpenSavedGame},      {kFileTurn, "game.pbl", kLoadOpenTurnFile},
    };
    // The first pass writes the tables edited in SetUp, and each later pass writes what the load
    // before it brought back. All are compared with this one snapshot, so a loss in any pass
    // shows.
    const Tables edited = Tables::take();
    for (const Case& c : cases) {
        const auto path = folder_ / c.name;
        ASSERT_TRUE(writeGameFile(c.type, path)) << c.name;
        resetEquipmentTables();  // a fresh program holds the catalogue
        // Makes sure the reset really removed the edit. If the catalogue held 12345 itself, the
        // checks after the load would pass without the file's tables being read.
        ASSERT_NE(equipmentTable[kEditedRecord].AT, 12345);
        headlessHost().clear();

        ASSERT_TRUE(loadScenarioFile(path.string(), c.mode)) << c.name << " mode " << c.mode;
        EXPECT_TRUE(Tables::take() == edited) << c.name << " mode " << c.mode;
        EXPECT_EQ(equipmentTable[kEditedRecord].AT, 12345) << c.name << " mode " << c.mode;
        EXPECT_FALSE(equipmentCheckShown()) << c.name << " mode " << c.mode;
    }
}

TEST_F(ScenarioEquipmentTest, EquipmentFilesBeside_ApplyOnOpeningAScenarioOnly)
{
    const auto scenario = folder_ / "game.sce";
    ASSERT_TRUE(writeGameFile(kFileScenario, scenario));
    const Tables inFile = Tables::take();
    // Three states are now distinct: the catalogue, the saved file with 12345 and 0.625, and the
    // files beside it with 777 and 0.25. The value found after a load tells which source won.
    editTables(777, 0.25f);
    writeEquipmentFilesBeside();
    const Tables beside = Tables::take();
    ASSERT_FALSE(inFile == beside);

    struct Case {
        int mode;
        bool filesApply;
    };
    // Opening the scenario gives 777 and raises the check, because the tables in use differ from
    // those in the file. Starting a game from it, in either way, gives 12345 and stays silent.
    for (const Case c : {Case{kLoadOpenScenario, true}, Case{kLoadStartScenario, false},
                         Case{kLoadStartPbemGame, false}}) {
        resetEquipmentTables();
        headlessHost().clear();
        ASSERT_TRUE(loadScenarioFile(scenario.string(), c.mode)) << c.mode;
        EXPECT_EQ(equipmentTable[kEditedRecord].AT, c.filesApply ? 777 : 12345) << c.mode;
        EXPECT_EQ(navalClassTable[kEditedClass].durability, c.filesApply ? 0.25f : 0.625f) << c.mode;
        EXPECT_EQ(equipmentCheckShown(), c.filesApply) << "the tables differ from the file's: " << c.mode;
    }
}

TEST_F(ScenarioEquipmentTest, LanguageSwitch_ComesBeforeTheEquipmentFiles)
{
    // The scenario's language is in force before its equipment files are read, so names taken
    // from the text table are in that language.
    const auto scenario = folder_ / "game.sce";
    ASSERT_TRUE(writeGameFile(kFileScenario, scenario));
    editTables(777, 0.25f);
    writeEquipmentFilesBeside();
    std::vector<int> seenBySwitch;
    setScenarioLanguageSwitch([&](std::string_view title, std::string_view path) {
        EXPECT_EQ(title, "Loader Scenario");
        EXPECT_EQ(path, scenario.string());
        // Recording 12345 shows that the file's own tables were already in place at the switch,
        // and the 777 after the load shows that the files beside it came later. The single entry
        // also proves the switch ran once.
        seenBySwitch.push_back(equipmentTable[kEditedRecord].AT);
    });
    resetEquipmentTables();
    const bool loaded = loadScenarioFile(scenario.string(), kLoadOpenScenario);
    // The callback holds references to locals of this test, so it is removed before the assertion
    // that could end the test early.
    setScenarioLanguageSwitch(nullptr);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(seenBySwitch, std::vector<int>{12345});
    EXPECT_EQ(equipmentTable[kEditedRecord].AT, 777);
}

TEST_F(ScenarioEquipmentTest, EquipmentFilesBeside_EqualToTheFileRaiseNoCheck)
{
    const auto scenario = folder_ / "game.sce";
    ASSERT_TRUE(writeGameFile(kFileScenario, scenario));
    // No edit comes between saving the scenario and exporting these files, so both hold the same
    // values. Applying them changes nothing, and the check has no difference to report.
    writeEquipmentFilesBeside();
    const Tables edited = Tables::take();
    resetEquipmentTables();
    headlessHost().clear();
    ASSERT_TRUE(loadScenarioFile(scenario.string(), kLoadOpenScenario));
    EXPECT_EQ(equipmentTable[kEditedRecord].AT, 12345);
    EXPECT_EQ(navalClassTable[kEditedClass].durability, 0.625f);
    EXPECT_TRUE(Tables::take() == edited);
    EXPECT_FALSE(equipmentCheckShown());
}

TEST_F(ScenarioEquipmentTest, OldFileWithoutTables_TakesTheEquipmentFilesInEveryMode)
{
    // A version-135 file holds no tables: the catalogue, then the scenario's files beside it.
    const FileTarget target{135, 1, 1};
    loader_test::FileImage image = loader_test::zeroFileImage(target, "ZRV scenario", false);
    // The 16 bytes are the 15 characters of the name and its closing zero. The name must be set
    // because the equipment files are called after the scenario's title, while the scenario file
    // itself is old.sce.
    std::memcpy(image.bytes.data() + offsetof(ScenarioHeader, name), "Loader Scenario", 16);
    const auto scenario = folder_ / "old.sce";
    ASSERT_TRUE(loader_test::writeGzip(scenario, image.bytes));
    writeEquipmentFilesBeside();
    // Starting a scenario ignores the files beside it when the scenario file has its own tables.
    // Here it has none, so both modes must take the values from those files.
    for (const int mode : {kLoadOpenScenario, kLoadStartScenario}) {
        resetEquipmentTables();
        headlessHost().clear();
        ASSERT_TRUE(loadScenarioFile(scenario.string(), mode)) << mode;
        EXPECT_EQ(equipmentTable[kEditedRecord].AT, 12345) << mode;
        EXPECT_EQ(navalClassTable[kEditedClass].durability, 0.625f) << mode;
    }
}

TEST_F(ScenarioEquipmentTest, ExchangeFile_KeepsTheTablesInMemoryAndTakesTheFilesBeside)
{
    const auto exchange = folder_ / "game.gam";
    ASSERT_TRUE(writeGameExchangeFile(exchange.string()));
    const Tables edited = Tables::take();

    // Read over the loaded scenario with nothing beside it: the tables stay byte for byte.
    ASSERT_TRUE(readGameExchangeFile(exchange.string()));
    EXPECT_TRUE(Tables::take() == edited);

    // Read by a fresh program with the scenario's equipment files beside it.
    writeEquipmentFilesBeside();
    // After the reset the edited values are gone from memory, so finding 12345 and 0.625 again
    // means they came from the files beside the exchange file.
    resetEquipmentTables();
    ASSERT_TRUE(readGameExchangeFile(exchange.string()));
    EXPECT_EQ(equipmentTable[kEditedRecord].AT, 12345);
    EXPECT_EQ(navalClassTable[kEditedClass].durability, 0.625f);
    EXPECT_FALSE(equipmentCheckShown());
}

}  // namespace
