// Tests of rebuilding the working equipment table from the built-in catalogue.
#include "equipment/equipment_reset.h"

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "equipment/effective_values.h"
#include "equipment/equipment_texts.h"
#include "equipment_test_support.h"

namespace {

using equipment_test::EquipmentTest;
using equipment_test::TempFolder;

using ResetEquipmentTable = EquipmentTest;

// Returns its own string, so the result stays as it was when a later reset rewrites the field.
std::string name(int index) {
    return std::string(fixedFieldText(equipmentTable[index].NAME));
}

std::string country(int index) {
    return std::string(fixedFieldText(equipmentTable[index].COUNTRY));
}

TEST_F(ResetEquipmentTable, SpreadsTheSpareRowOverTheRestOfTheTable) {
    // A value left by earlier use, in a record that the catalogue has no row for; the reset has to
    // overwrite it.
    equipmentTable[3000].AT = 99;
    resetEquipmentTable();
    EXPECT_EQ(std::memcmp(&equipmentTable[2500], &equipmentTable[2017], sizeof(EquipmentRecord)), 0);
    // Catalogue row 2017 is the pattern for everything after it. The catalogue goes on to row
    // 2099, but from 2018 to 4999 the table holds copies of 2017, derived words included.
    for (int i = 2018; i < kEquipmentTypeCount; ++i) {
        ASSERT_EQ(std::memcmp(&equipmentTable[i], &equipmentTable[2017], sizeof(EquipmentRecord)), 0) << i;
    }
    EXPECT_EQ(name(2018), "Spare Equipment") << "catalogue row 2018 never reaches the table";
    EXPECT_EQ(country(4999), "Do not use");
    EXPECT_EQ(equipmentTable[4999].baseDefense, 1);
    EXPECT_EQ(equipmentTable[4999].effectiveAntiPersonnel, 0);
    EXPECT_EQ(equipmentTable[4999].effectiveDefense, 1);
    EXPECT_TRUE(equipmentIndexIsValid(2500));

    // Record 5000 is a copy too, but the derivation never reaches it.
    const EquipmentRecord& last = equipmentTable[5000];
    // The comparison stops at byte 144, where the derived words begin. They differ here:
    // baseDefense is 1 in row 2017 and 0 in record 5000.
    EXPECT_EQ(std::memcmp(&last, &equipmentTable[2017], offsetof(EquipmentRecord, baseDefense)), 0);
    EXPECT_EQ(last.baseDefense, 0);
    EXPECT_EQ(last.effectiveDefense, 0);
}

TEST_F(ResetEquipmentTable, KeepsTheCatalogueValuesAndFillsTheTexts) {
    resetEquipmentTable();
    for (int i = 0; i <= 2017; ++i) {
        const EquipmentRecord& got = equipmentTable[i];
        const EquipmentRecord& row = defaultEquipmentTable[i];
        // Only the 72 bytes before NAME can match the catalogue, because the reset fills the two
        // text fields and the derived words afterwards. Row 2017 is the last one taken over as it
        // is.
        ASSERT_EQ(std::memcmp(&got, &row, offsetof(EquipmentRecord, NAME)), 0) << "row " << i;
    }
    EXPECT_EQ(name(0), "Infantry & Support Troops");
    EXPECT_EQ(country(0), "Common equipment");
    EXPECT_EQ(name(1926), "New Equipment");
    EXPECT_EQ(equipmentTable[1926].NUKE, 999) << "the header row's odd values stay as they are";
    EXPECT_EQ(equipmentTable[1926].SHELL_W, 1);
    EXPECT_EQ(equipmentTable[1926].ARMOR, 0);
    // Row 1926 is a heading with the Invalid bit set, so its values are kept but it is no usable
    // type.
    EXPECT_FALSE(equipmentIndexIsValid(1926));
    ASSERT_FALSE(host().log.empty());
    EXPECT_EQ(host().log.back().category, "Start    :");
    EXPECT_EQ(host().log.back().line, "EQP Resetting Equipment File");
}

TEST_F(ResetEquipmentTable, TakesTheTextsOfTheCurrentLanguageAtTheNextReset) {
    resetEquipmentTable();
    // Changes the stored text only. The records hold copies made at the last reset, which is why
    // the next line still finds the old name.
    ASSERT_TRUE(setGameText("STR_SPARE_EQUIPMENT", "Ersatzger\xC3\xA4t"));
    EXPECT_EQ(name(1928), "Spare Equipment") << "the working table changes only at a reset";
    resetEquipmentTable();
    EXPECT_EQ(name(1928), "Ersatzger\xC3\xA4t");
    // Record 4000 has no catalogue row of its own; it gets the new name through the copies of row
    // 2017.
    EXPECT_EQ(name(4000), "Ersatzger\xC3\xA4t");

    // Texts longer than the field are cut at a whole character.
    ASSERT_TRUE(setGameText("STR_SPARE_EQUIPMENT", std::string(40, 'x')));
    // The 34 letters leave room for one more byte, but the next character takes two. It is dropped
    // whole, so the result has 34 bytes rather than 35.
    ASSERT_TRUE(setGameText("STR_DO_NOT_USE", std::string(34, 'y') + "\xC3\xA4" "z"));
    resetEquipmentTable();
    EXPECT_EQ(name(1928), std::string(35, 'x'));
    EXPECT_EQ(country(1928), std::string(34, 'y'));
}

// What a reset stands for, computed step by step: the catalogue, its texts, the derived words.
std::vector<EquipmentRecord> plainReset() {
    std::memset(equipmentTable, 0, sizeof equipmentTable);
    std::memcpy(equipmentTable, defaultEquipmentTable, sizeof defaultEquipmentTable);
    fillEquipmentTexts();
    for (int i = 0; i < kEquipmentTypeCount; ++i) {
        deriveEffectiveValues(i);
    }
    return {std::begin(equipmentTable), std::end(equipmentTable)};
}

std::string keyOf(TextSlotRef slot) {
    return std::string(GameTextKeys[slot]);
}

// A reset copies a table it made before while the texts it took are the ones in force; each
// change of text, and of the working table, between resets gives the table of the plain steps.
TEST_F(ResetEquipmentTable, EqualsThePlainStepsAsTextsAndTheTableChange) {
    const std::string firstName = name(1);
    struct Case {
        const char* name;
        // Has to return void, because ASSERT_TRUE leaves its function with a plain return. A
        // failure there ends only the change, not the test.
        std::function<void()> change;
    };
    // The cases build on each other: a text set in one stays in force for the next until
    // restoreBuiltInTexts. Changing their order changes what is tested, for example setting
    // "Gewehr" a second time.
    const Case cases[] = {
        {"built-in texts", [] {}},
        {"the working table written over", [] {
             equipmentTable[5].AT = 99;
             equipmentTable[3000].DF = 7;
         }},
        {"a type's name", [] { ASSERT_TRUE(setGameText(keyOf(defaultEquipmentTable[1].nameText), "Gewehr")); }},
        {"the same text again", [] { ASSERT_TRUE(setGameText(keyOf(defaultEquipmentTable[1].nameText), "Gewehr")); }},
        {"a group text", [] { ASSERT_TRUE(setGameText(keyOf(defaultEquipmentTable[1].groupText), "Gruppe")); }},
        {"a name cut at the field", [] {
             ASSERT_TRUE(setGameText(keyOf(defaultEquipmentTable[2].nameText), std::string(40, 'x')));
         }},
        {"the spare name", [] { ASSERT_TRUE(setGameText("STR_SPARE_EQUIPMENT", "Ersatz")); }},
        {"a name one letter shorter", [&firstName] {
             ASSERT_TRUE(setGameText(keyOf(defaultEquipmentTable[1].nameText), firstName.substr(0, firstName.size() - 1)));
         }},
        {"built-in texts back", [] { restoreBuiltInTexts(); }},
        {"the last type's name", [] {
             TextSlotRef last = kNoTextSlot;
             // Rows without a name slot are skipped, so this ends with the slot of the last
             // catalogue row that has one.
             for (const EquipmentRecord& row : defaultEquipmentTable) {
                 last = row.nameText != kNoTextSlot ? row.nameText : last;
             }
             ASSERT_TRUE(setGameText(keyOf(last), "Zuletzt"));
         }},
    };
    resetEquipmentTable();
    for (const Case& c : cases) {
        c.change();
        resetEquipmentTable();
        // A copy is needed because plainReset works in the same global table and overwrites it.
        const std::vector<EquipmentRecord> reset(std::begin(equipmentTable), std::end(equipmentTable));
        const std::vector<EquipmentRecord> plain = plainReset();
        EXPECT_EQ(std::memcmp(reset.data(), plain.data(), sizeof equipmentTable), 0) << c.name;
    }
}

TEST_F(ResetEquipmentTable, WritesNoFileWithTheExportsOffButDerivesAll) {
    TempFolder folder;
    // The folder is given although the exports are off, so a file written by mistake would land
    // where the next check looks.
    setEquipmentReferenceExports(false, folder.path());
    resetEquipmentTable();
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    // Row 1928 is a valid type with DF 1: derived like any other.
    EXPECT_EQ(equipmentTable[1928].effectiveDefense, 1);
    EXPECT_EQ(equipmentTable[1928].baseDefense, 1);
}

TEST_F(ResetEquipmentTable, FillTextsLeavesRecordsWithoutTextSlots) {
    // The reset gives texts only to records whose slot refers to a real text. A record without a
    // slot, or with a slot number past the end, keeps the text it already has.
    equipmentTable[5].nameText = kNoTextSlot;
    std::strcpy(equipmentTable[5].NAME, "From a file");
    equipmentTable[6].nameText = static_cast<TextSlotRef>(kGameTextSlotCount + 5);  // a bad slot from a stored file
    std::strcpy(equipmentTable[6].NAME, "Kept");
    fillEquipmentTexts();
    EXPECT_EQ(name(5), "From a file");
    EXPECT_EQ(name(6), "Kept");
}

TEST(TerminateEquipmentTableTexts, EndsEveryFixedTextField) {
    // Fills all 36 bytes without a closing zero, as a damaged field might be. strlen would run on
    // past such a field, so it is used only after the call, which makes the last byte zero and
    // leaves 35.
    std::memset(equipmentTable[9].NAME, 'n', sizeof equipmentTable[9].NAME);
    std::memset(equipmentTable[9].COUNTRY, 'c', sizeof equipmentTable[9].COUNTRY);
    NavalClassRecord saved = navalClassTable[700];
    std::memset(navalClassTable[700].name, 'v', sizeof navalClassTable[700].name);
    EXPECT_EQ(fixedFieldText(equipmentTable[9].NAME).size(), 36u) << "an unterminated field is read within its bounds";
    terminateEquipmentTableTexts();
    EXPECT_EQ(std::strlen(equipmentTable[9].NAME), 35u);
    EXPECT_EQ(std::strlen(equipmentTable[9].COUNTRY), 35u);
    EXPECT_EQ(std::strlen(navalClassTable[700].name), 35u);
    // Both tables are shared with other tests. Record 9 is zeroed, and naval class 700 gets its
    // saved contents back.
    equipmentTable[9] = {};
    navalClassTable[700] = saved;
}

}  // namespace
