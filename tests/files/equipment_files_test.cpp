// Tests of setting up a scenario's equipment files: fallbacks, order, log lines and bad files.
#include "files/equipment_files.h"

#include <vector>

#include "equipment/equipment_reset.h"
#include "equipment/equipment_texts.h"
#include "equipment/naval_classes.h"
#include "equipment/equipment_test_support.h"
#include "equipment/checksums.h"
#include "base/xml_helpers.h"

namespace {

using equipment_test::EquipmentTest;
using equipment_test::fixturePath;
using equipment_test::TempFolder;
using equipment_test::writeText;

// Filled by the two recorders in call order, one prefixed path per call, so a single comparison
// checks which readers ran, on which file and in what sequence. It outlives each test, so SetUp
// has to empty it.
std::vector<std::string> sideFilesRead;

void recordAiFile(const std::filesystem::path& path) {
    sideFilesRead.push_back("ai " + path.string());
}

void recordColorFile(const std::filesystem::path& path) {
    sideFilesRead.push_back("col " + path.string());
}

// The item number in the tag picks the row: ITEM_3 lands in equipmentTable[3]. The tests read NAME
// there to tell which of several candidate files was used.
std::string equipmentFile(const std::string& itemName) {
    return "<QLMB_EXE><UNITS><UNITS_DATABASE><ITEM_3><NAME>" + itemName +
           "</NAME><FLAG0>4</FLAG0></ITEM_3></UNITS_DATABASE></UNITS></QLMB_EXE>";
}

// The class name becomes the element's own name, so it must be a valid XML tag name. The tests
// look for it in navalClassTable[0].
std::string navalFile(const std::string& className) {
    return "<QLMB_EXE><NAVAL><" + className + " DURABILITY=\"1\" /></NAVAL></QLMB_EXE>";
}

class LoadEquipmentFiles : public EquipmentTest {
protected:
    void SetUp() override {
        EquipmentTest::SetUp();
        // Both folders are searched, and the tests rely on that by placing files in either one.
        setDataFileFolders({scenario_.path(), graphics_.path()});
        // The recorders only note the path and never open the file, so the .ai and .col files
        // written by the tests need to exist but their content does not matter.
        setScenarioSideFileReaders(recordAiFile, recordColorFile);
        sideFilesRead.clear();
    }

    // The lines logged after the resets.
    std::vector<std::string> fileLines() {
        std::vector<std::string> lines;
        for (const auto& entry : host().log) {
            // Checked before the filter below, so the reset lines must carry this category too.
            EXPECT_EQ(entry.category, "Start    :");
            // The filter goes by substring, so any other line containing this word would be
            // dropped as well.
            if (entry.line.find("Resetting") == std::string::npos) {
                lines.push_back(entry.line);
            }
        }
        return lines;
    }

    TempFolder scenario_;
    TempFolder graphics_;
};

TEST_F(LoadEquipmentFiles, EmptyNameResetsAndReadsOnlyTheDefaultFiles) {
    writeText(graphics_ / "Equipment.eqp", equipmentFile("Default Three"));
    // Bare extensions are the names a lookup without a scenario name would arrive at. Both files
    // exist so that such a lookup would show up in sideFilesRead.
    writeText(graphics_ / ".ai", "<GAME/>");
    writeText(graphics_ / ".col", "<GAME/>");
    // Row 2500 is not in the file, which holds only item 3, so a zero there afterwards can come
    // only from the reset.
    equipmentTable[2500].AT = 77;
    std::strcpy(navalClassTable[0].name, "Changed");
    EXPECT_TRUE(loadEquipmentFiles("", true, true));
    EXPECT_EQ(equipmentTable[2500].AT, 0) << "reset first";
    EXPECT_STREQ(equipmentTable[3].NAME, "Default Three");
    EXPECT_STREQ(navalClassTable[0].name, "Riverine") << "naval reset, and no naval file anywhere";
    const std::string path = (graphics_ / "Equipment.eqp").string();
    // The expected checksum is taken after the load, so the logged one must describe the table
    // with the file's items already in it. The cast through 32 bits makes a sum with its top bit
    // set print as negative: 0xFFFFFFFF gives -1 even where long has 64 bits.
    const std::vector<std::string> expected = {
        formatText("EQP Reading Equipment File (%ld) : '%s'", static_cast<long>(static_cast<std::int32_t>(equipmentTableCrc())),
                   path.c_str())};
    EXPECT_EQ(fileLines(), expected);
    EXPECT_TRUE(sideFilesRead.empty()) << "no .ai or .col without a scenario name";
}

TEST_F(LoadEquipmentFiles, TheScenariosOwnFileWinsOverTheDefault) {
    writeText(graphics_ / "Equipment.eqp", equipmentFile("Default Three"));
    // Placed in the same folder as the default, so it is the name that decides and not the folder.
    // The naval default lies in the other folder and has no rival.
    writeText(graphics_ / "Kursk.eqp", equipmentFile("Own Three"));
    writeText(scenario_ / "Equipment.nqp", navalFile("Coastal"));
    EXPECT_TRUE(loadEquipmentFiles("Kursk", true, true));
    EXPECT_STREQ(equipmentTable[3].NAME, "Own Three");
    EXPECT_STREQ(navalClassTable[0].name, "Coastal");
    const std::vector<std::string> lines = fileLines();
    // Stops the test here if a line is missing, since both are indexed below.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find((graphics_ / "Kursk.eqp").string()), std::string::npos);
    EXPECT_EQ(lines[1], formatText("Reading Naval Equipment File (%d) : '%s'",
                                   static_cast<std::int32_t>(navalTableCrc()), (scenario_ / "Equipment.nqp").string().c_str()));
}

TEST_F(LoadEquipmentFiles, SideFilesAreReadWithTheNavalChecksumInTheLog) {
    writeText(scenario_ / "Kursk.ai", "<GAME/>");
    writeText(scenario_ / "Kursk.col", "<GAME/>");
    // Row 6 is altered so that an unwanted naval reset would be visible.
    std::strcpy(navalClassTable[6].name, "Extra");
    navalClassTable[6].durability = 3.0f;
    EXPECT_TRUE(loadEquipmentFiles("Kursk", false, false));
    EXPECT_STREQ(navalClassTable[6].name, "Extra") << "nothing reset without the read flag";
    const std::string ai = (scenario_ / "Kursk.ai").string();
    const std::string col = (scenario_ / "Kursk.col").string();
    const std::vector<std::string> expected = {
        formatText("Reading AI File : (%d) '%s'", static_cast<std::int32_t>(navalTableCrc()), ai.c_str()),
        formatText("Reading UnitColor File : '%s'", col.c_str())};
    EXPECT_EQ(fileLines(), expected);
    EXPECT_EQ(sideFilesRead, (std::vector<std::string>{"ai " + ai, "col " + col}));
}

TEST_F(LoadEquipmentFiles, ANameHoldingTheDefaultFileNameTakesNoSideFiles) {
    // The default file name sits in the middle of this one, so the match is by substring and not
    // by equality. All three files exist, yet only the .eqp is read.
    const std::string scenarioName = "My Equipment.eqp copy";
    writeText(scenario_ / (scenarioName + ".eqp"), equipmentFile("Own Three"));
    writeText(scenario_ / (scenarioName + ".ai"), "<GAME/>");
    writeText(scenario_ / (scenarioName + ".col"), "<GAME/>");
    EXPECT_TRUE(loadEquipmentFiles(scenarioName, true, false));
    EXPECT_STREQ(equipmentTable[3].NAME, "Own Three");
    EXPECT_TRUE(sideFilesRead.empty());
}

TEST_F(LoadEquipmentFiles, NoFileAnywhereChangesNothingAndLogsNothing) {
    equipmentTable[3].AT = 5;
    // A missing file is not a failure, and with a scenario name it does not trigger the reset
    // either: row 3 keeps its 5. The raw log is checked because fileLines() would hide a reset
    // line.
    EXPECT_TRUE(loadEquipmentFiles("Kursk", true, false));
    EXPECT_EQ(equipmentTable[3].AT, 5);
    EXPECT_TRUE(host().log.empty());
    EXPECT_TRUE(host().alerts.empty());
}

TEST_F(LoadEquipmentFiles, ABadFileIsReportedOnceAndChangesNothing) {
    std::filesystem::copy_file(fixturePath("malformed.eqp"), scenario_ / "Kursk.eqp");
    std::filesystem::copy_file(fixturePath("wrong_root.nqp"), scenario_ / "Kursk.nqp");
    // A valid default is on offer, so falling back to it would change row 3 and fail the
    // comparison.
    writeText(graphics_ / "Equipment.eqp", equipmentFile("Default Three"));
    resetEquipmentTable();
    const std::vector<EquipmentRecord> resetTable(equipmentTable, equipmentTable + kEquipmentTableSize);
    // Drops what the reset above logged, so the counts below belong to the read alone.
    host().clear();
    EXPECT_FALSE(readEquipmentFile("Kursk", false));
    EXPECT_EQ(std::memcmp(equipmentTable, resetTable.data(), sizeof equipmentTable), 0)
        << "the table stays as it was; a bad own file does not fall back to the default";
    ASSERT_EQ(host().alerts.size(), 1u);
    EXPECT_EQ(host().alerts[0].title, "XML Parsing error");
    EXPECT_NE(host().alerts[0].text.find("Kursk.eqp"), std::string::npos);
    bool logged = false;
    for (const auto& entry : host().log) {
        logged = logged || (entry.category == "Start    :" && entry.line.find("could not be read") != std::string::npos);
    }
    EXPECT_TRUE(logged);

    host().clear();
    // The mark would be lost if the table were reset before the file's root tag is checked.
    std::strcpy(navalClassTable[2].name, "Kept");
    EXPECT_FALSE(readNavalEquipmentFile("Kursk", false));
    EXPECT_STREQ(navalClassTable[2].name, "Kept");
    ASSERT_EQ(host().alerts.size(), 1u);
    EXPECT_NE(host().alerts[0].text.find("First Tag should be 'QLMB_EXE'"), std::string::npos);
}

TEST_F(LoadEquipmentFiles, NamesThatLeaveTheFolderFallBackToTheDefault) {
    std::filesystem::create_directories(scenario_ / "sub");
    writeText(scenario_ / "Evil.eqp", equipmentFile("Outside"));
    writeText(graphics_ / "Equipment.eqp", equipmentFile("Default Three"));
    setDataFileFolders({scenario_ / "sub", graphics_.path()});
    // From the "sub" folder this name resolves to the Evil.eqp written above, which really exists.
    // Reading "Default Three" therefore shows that the name was refused, not that the file was
    // missing.
    EXPECT_TRUE(loadEquipmentFiles("../Evil", true, false));
    EXPECT_STREQ(equipmentTable[3].NAME, "Default Three");
}

}  // namespace
