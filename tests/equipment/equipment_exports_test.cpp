// Tests of the weapons dump, the reference exports and the scenario's equipment XML files.
#include "equipment/equipment_exports.h"

#include <climits>

#include "equipment/equipment_reset.h"
#include "equipment/equipment_texts.h"
#include "equipment_test_support.h"

namespace {

using equipment_test::EquipmentTest;
using equipment_test::readText;
using equipment_test::setFlagBytes;
using equipment_test::TempFolder;

using WeaponsDump = EquipmentTest;
using ReferenceExports = EquipmentTest;
using ScenarioEquipmentFiles = EquipmentTest;

// Input fields of one record and the end of the line expected for it. Flag bytes left out of the
// list count as 0. Build the cases in place with braces: an initializer_list does not own its
// values, and a copy of a Case would not keep them alive.
struct Case {
    const char* what;
    std::initializer_list<std::uint8_t> flags;  // FLAG0..FLAG7
    std::int32_t AT, VOL, ARMOR, ARTY_RNG, SHELL_W, SAM_RNG;
    const char* line;  // without "Name~Group~"
};

// Flags are printed as bit numbers, byte times 8 plus the bit's place: 16 in byte 4 is 36. The
// RCSB values fit 100 * sqrt(VOL / 24), capped at 100: VOL 6 gives 50 and VOL 1 gives 20. Armour
// 10 prints as 11 and 15 vs. HEAT when composite, 12 and 20 when laminate, and 10 and 40 when
// reactive. Where both results clamp to the same limit, the HEAT part is left out.
TEST_F(WeaponsDump, DataLinesFollowTheRecordsValues) {
    const Case cases[] = {
        {"plain record", {}, 0, 0, 0, 0, 0, 0, "0~None~0~0~0~None~~n/a"},
        {"armoured VOL 24", {2}, 0, 24, 0, 0, 0, 0, "0~None~0~0~0~0~1~100"},
        {"armoured VOL 6", {2}, 0, 6, 0, 0, 0, 0, "0~None~0~0~0~0~1~50"},
        {"armoured VOL 999", {2}, 0, 999, 0, 0, 0, 0, "0~None~0~0~0~0~1~100"},
        {"armoured VOL 1", {2}, 0, 1, 0, 0, 0, 0, "0~None~0~0~0~0~1~20"},
        {"armoured VOL 0 has no RCSB", {2}, 0, 0, 0, 0, 0, 0, "0~None~0~0~0~0~1"},
        {"armoured negative VOL has no RCSB", {2}, 0, -24, 0, 0, 0, 0, "0~None~0~0~0~0~1"},
        {"composite armour", {2, 0, 0, 0, 1}, 0, 0, 10, 0, 0, 0, "0~None~0~0~0~11, 15 vs. HEAT~1,32"},
        {"laminate armour", {2, 0, 0, 0, 2}, 0, 0, 10, 0, 0, 0, "0~None~0~0~0~12, 20 vs. HEAT~1,33"},
        {"plain armour", {2}, 0, 0, 10, 0, 0, 0, "0~None~0~0~0~10~1"},
        {"reactive armour", {2, 0, 0, 0, 0, 0, 1}, 0, 0, 10, 0, 0, 0, "0~None~0~0~0~10, 40 vs. HEAT~1,48"},
        {"huge composite armour is clamped", {2, 0, 0, 0, 1}, 0, 0, INT32_MAX, 0, 0, 0,
         "0~None~0~0~0~2147483647~1,32"},
        {"lowest laminate armour is clamped", {2, 0, 0, 0, 2}, 0, 0, INT32_MIN, 0, 0, 0,
         "0~None~0~0~0~-2147483648~1,33"},
        {"kinetic with optics 1 and 3", {0, 0, 0, 0, 16, 2 | 8}, 5, 0, 0, 0, 0, 0,
         "5~kinetic, targeting+~0~0~0~None~36,41,43~n/a"},
        {"HEAT with optics 4", {0, 0, 0, 0, 0, 16}, 3, 0, 0, 0, 0, 0, "3~HEAT, targeting++++~0~0~0~None~44~n/a"},
        {"bits 61 to 63 are not listed", {0, 0, 0, 0, 0, 0, 0, 16 | 32 | 64 | 128}, 0, 0, 0, 0, 0, 0,
         "0~None~0~0~0~None~60~n/a"},
        {"ranges", {4, 32}, 0, 0, 0, 12, 40, 7, "0~None~0~0~0~None~2,13, range=12, shell weight=40kg, aa range=7~n/a"},
    };
    for (const Case& c : cases) {
        EquipmentRecord& r = equipmentTable[30];
        // The same record serves each case, so it is zeroed first to keep values of the previous
        // case out of the line.
        r = {};
        setFixedFieldText(r.NAME, "Name");
        setFixedFieldText(r.COUNTRY, "Group");
        setFlagBytes(r, c.flags);
        r.AT = c.AT;
        r.VOL = c.VOL;
        r.ARMOR = c.ARMOR;
        r.ARTY_RNG = c.ARTY_RNG;
        r.SHELL_W = c.SHELL_W;
        r.SAM_RNG = c.SAM_RNG;
        r.effectiveDefense = 0;
        EXPECT_EQ(weaponsDumpEntry(30), std::string("Name~Group~") + c.line + "\r\n") << c.what;
    }
}

TEST_F(WeaponsDump, InvalidRecordsGiveAHeadingAndEmptyRecordsALine) {
    resetEquipmentTable();
    // Row 0 of the catalogue has the Invalid bit set, which turns its entry into a blank line and
    // its name, without data columns.
    EXPECT_EQ(weaponsDumpEntry(0), "\r\nInfantry & Support Troops\r\n");
    // A zeroed record has the Invalid bit clear, so it still counts as a type and gets a full data
    // line with empty texts.
    equipmentTable[40] = {};
    EXPECT_EQ(weaponsDumpEntry(40), "~~0~None~0~0~0~None~~n/a\r\n");
    // Index 5000 exists in the table but lies past the last type, 4999, so it gives no text, just
    // like a negative index.
    EXPECT_EQ(weaponsDumpEntry(5000), "");
    EXPECT_EQ(weaponsDumpEntry(-1), "");
}

TEST_F(WeaponsDump, LongLinesAreCutAtAWholeCharacterAndKeepTheirEnd) {
    EquipmentRecord& r = equipmentTable[31];
    setFixedFieldText(r.NAME, std::string(33, 'n') + "\xC3\xA4");
    setFixedFieldText(r.COUNTRY, std::string(35, 'c'));
    // Bits 1 to 59 are set. Bit 0 stays clear, or the record would print as a heading. The 59
    // numbers with their commas take 167 bytes, and the two 35-byte texts with their separators
    // take 72 more, so the ranges push the line past 255 bytes.
    r.flagWord1 = 0xFFFFFFFEu;
    r.flagWord2 = 0x0FFFFFFFu;
    r.ARTY_RNG = INT32_MAX;
    r.SAM_RNG = INT32_MIN;
    const std::string line = weaponsDumpEntry(31);
    EXPECT_LE(line.size(), 255u);
    EXPECT_EQ(line.substr(line.size() - 2), "\r\n");
    // Finding the first line end at the very end shows that the cut left exactly one. The limit of
    // 255 bytes includes it.
    EXPECT_EQ(line.find("\r\n"), line.size() - 2);
}

TEST_F(WeaponsDump, WholeDumpHasTitleHeaderEntriesAndNotes) {
    resetEquipmentTable();
    const std::string text = weaponsDumpText();
    const std::string head = std::string(EQUIPMENT_TABLE_TITLE) + EQUIPMENT_TABLE_HEADER + "\r\nInfantry & Support Troops\r\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    // The numbers are the flag bits that the data lines refer to. The list starts at 1 because bit
    // 0 marks headings.
    EXPECT_NE(text.find("\r\nNotes\r\n1:armored\r\n2:active defender\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n63:torpedo\r\nRCSB: Relative Cross Section Bias, a measure of size."), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 5), "size.") << "the last sentence has no line end";
}

TEST_F(WeaponsDump, OtherLanguagesGetOnlyTheRangeAsNotes) {
    ASSERT_TRUE(setGameText("LANGUAGE", "Deutsch"));
    EquipmentRecord& r = equipmentTable[32];
    setFixedFieldText(r.NAME, "Name");
    // Bits 1 and 13 are set. The default language would list "1,13, range=12" and the RCSB value
    // of VOL 24; here the last column holds the bare range, or nothing when the range is 0.
    setFlagBytes(r, {2, 32});
    r.ARTY_RNG = 12;
    r.VOL = 24;
    EXPECT_EQ(weaponsDumpEntry(32), "Name~~0~None~0~0~0~0~12\r\n");
    r.ARTY_RNG = 0;
    EXPECT_EQ(weaponsDumpEntry(32), "Name~~0~None~0~0~0~0~\r\n");
    EXPECT_EQ(weaponsDumpText().find("\r\nNotes\r\n"), std::string::npos);
}

TEST_F(ReferenceExports, WrittenOnlyWithTheExportsOn) {
    TempFolder folder;
    setEquipmentReferenceExports(true, folder.path());
    // The reset itself writes the three files once the exports are on; no separate call is needed.
    resetEquipmentTable();
    for (const char* name : {kReferenceEquipmentFileName, kReferenceNavalFileName, kWeaponsDumpFileName}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / name)) << name;
    }
    EXPECT_EQ(readText(folder / kWeaponsDumpFileName), weaponsDumpText());
    // The 21 bytes are the two opening tags with their line ends: 10 + 2 + 7 + 2.
    EXPECT_EQ(readText(folder / kReferenceNavalFileName).substr(0, 21), "<QLMB_EXE>\r\n<NAVAL>\r\n");
    EXPECT_EQ(host().log.back().line, "EQP Resetting Equipment File");
}

TEST_F(ReferenceExports, AFolderThatCannotBeWrittenIsLoggedAndTheValuesStillDerived) {
    TempFolder folder;
    setEquipmentReferenceExports(true, folder / "missing");
    // AP 12 with only bit 2 set derives to 2, a value that shows the derivation ran although no
    // file could be written.
    equipmentTable[7].AP = 12;
    equipmentTable[7].flagWord1 = 4;
    writeEquipmentReferenceFiles();
    EXPECT_EQ(equipmentTable[7].effectiveAntiPersonnel, 2);
    int failures = 0;
    for (const auto& entry : host().log) {
        // The comparison adds 1 for each matching entry. One failure is expected per file, hence
        // 3, and the user sees no alert.
        failures += entry.category == "Start    :" && entry.line.find("Reference export failed") != std::string::npos;
    }
    EXPECT_EQ(failures, 3);
    EXPECT_TRUE(host().alerts.empty());
}

TEST_F(ReferenceExports, StartUpDerivesOnceAndExportsOnlyWithTheDebugOption) {
    for (const bool debugOption : {false, true}) {
        TempFolder folder;
        resetEquipmentTable();
        equipmentTable[7].AP = 12;
        equipmentTable[7].flagWord1 = 4;
        // The reset above has already derived this value. Clearing it makes sure that the 2
        // checked below comes from startEquipmentDatabase.
        equipmentTable[7].effectiveAntiPersonnel = 0;
        startEquipmentDatabase(debugOption, folder.path());
        EXPECT_EQ(equipmentTable[7].effectiveAntiPersonnel, 2) << debugOption;
        EXPECT_EQ(equipmentReferenceExportsEnabled(), debugOption);
        for (const char* name : {kReferenceEquipmentFileName, kReferenceNavalFileName, kWeaponsDumpFileName}) {
            EXPECT_EQ(std::filesystem::is_regular_file(folder / name), debugOption) << name;
        }
        if (debugOption) {
            EXPECT_EQ(readText(folder / kWeaponsDumpFileName), weaponsDumpText());
        }
        // The export setting outlives the test and still points at this pass's folder, so it is
        // switched off before that folder goes out of scope.
        setEquipmentReferenceExports(false, ".");
    }
}

TEST(EquipmentExportFileName, ReducesATitleToOnePlainFileName) {
    struct Case {
        const char* title;
        bool cutVersion;
        const char* expected;
    };
    // Slashes and backslashes become '_', so a title cannot lead out of the target folder. Cutting
    // the version also drops the space before it. A title that is empty or just ".." becomes "_",
    // which leaves a usable name.
    const Case cases[] = {
        {"Kursk 1943", false, "Kursk 1943.eqp"},
        {"Kursk v.1.2", true, "Kursk.eqp"},
        {"Kursk v.1.2", false, "Kursk v.1.2.eqp"},
        {"../../etc/passwd", false, ".._.._etc_passwd.eqp"},
        {"a\\b", false, "a_b.eqp"},
        {"", false, "_.eqp"},
        {"..", false, "_.eqp"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(equipmentExportFileName(c.title, ".eqp", c.cutVersion), c.expected) << c.title;
    }
    // The title is shortened, not the ending: 251 of the 300 letters plus the 4 of ".nqp" make
    // 255.
    const std::string longName = equipmentExportFileName(std::string(300, 'x'), ".nqp");
    EXPECT_EQ(longName.size(), 255u);
    EXPECT_EQ(longName.substr(251), ".nqp");
}

TEST_F(ScenarioEquipmentFiles, WritesBothFilesAndSaysSavedOnlyOnSuccess) {
    TempFolder folder;
    EXPECT_TRUE(saveScenarioEquipmentFiles(folder.path(), "../Kursk"));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / ".._Kursk.eqp"));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / ".._Kursk.nqp"));
    ASSERT_EQ(host().alerts.size(), 1u);
    EXPECT_EQ(host().alerts[0].title, EQUIPMENT_SAVED_TITLE);
    EXPECT_EQ(host().alerts[0].text, EQUIPMENT_SAVED_PROMPT);

    // Without clearing, the alert of the successful save would be counted again below. The failed
    // save raises one alert in all, not one for each file.
    host().clear();
    EXPECT_FALSE(saveScenarioEquipmentFiles(folder / "missing", "Kursk"));
    ASSERT_EQ(host().alerts.size(), 1u);
    EXPECT_EQ(host().alerts[0].title, WRITE_ERROR_TITLE);
}

}  // namespace
