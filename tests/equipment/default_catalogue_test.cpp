// Tests of the built-in catalogue's frame: header, spare and zero rows, text keys, the telling rows.
#include "catalogue_reference_rows.h"
#include "catalogue_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>

using namespace catalogue_test;

namespace {

// Compares the built-in records and their text sources with fixed expectations, from header, spare
// and zero rows to rows listed in full. Record and source are read under the same row number, and
// the slots in a record are resolved through textKeyList(). Checks of row contents pass over
// categories that are not complete, while the counts returned by expectTellingRows show whether
// rows were really compared. At the end a checksum over the text columns guards names and keys as
// a whole. The helper here tests raw bytes, so it serves records and character arrays alike.
bool allBytesZero(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        if (bytes[i] != 0) {
            return false;
        }
    }
    return true;
}

TEST(DefaultCatalogue, OnlyTheThirteenHeadersCarryTheInvalidBit) {
    std::vector<int> expected;
    for (const auto& category : defaultEquipmentCategories) {
        expected.push_back(category.headerRow);
    }
    EXPECT_EQ(expected, (std::vector<int>{0, 43, 264, 423, 558, 707, 807, 941, 1021, 1336, 1355, 1395, 1926}));
    // {0, 1} is flag byte 0 with value 1. The search covers the whole table, so the bit may appear
    // in no row but the headers.
    EXPECT_EQ(rowsWithBit(0, 2099, {0, 1}), expected);
}

TEST(DefaultCatalogue, HeaderRowsHoldTheirTitlesAndOddValues) {
    struct Case {
        int row;
        int EQUIP1;
        int NUKE;
        int VOL;
        int SHELL_W;
        int ARMOR;
    };
    const Case cases[] = {
        {0, 0, 0, 999, 0, 1},    {43, 0, 0, 999, 0, 1},   {1395, 0, 0, 999, 0, 1},
        {1336, 89, 0, 999, 0, 1}, {1355, 89, 0, 999, 0, 1}, {423, 89, 0, 0, 0, 1},
        {558, 89, 0, 0, 0, 1},   {807, 89, 0, 0, 0, 1},   {1021, 89, 0, 0, 0, 1},
        {264, 0, 0, 0, 0, 1},    {707, 0, 0, 0, 0, 1},    {941, 0, 0, 0, 0, 1},
        // The last header keeps 999 and 1 one field before where the others hold them; stored
        // games' checksums depend on it.
        {1926, 0, 999, 0, 1, 0},
    };
    const auto& keys = textKeyList();
    for (const auto& c : cases) {
        const EquipmentRecord& r = defaultEquipmentTable[c.row];
        SCOPED_TRACE(c.row);
        EXPECT_EQ(r.EQUIP1, c.EQUIP1);
        EXPECT_EQ(r.EQUIP2, 0);
        // The whole word equals 1, so a header has the Invalid bit and no other flag of this word.
        EXPECT_EQ(r.flagWord1, 1u);
        EXPECT_EQ(r.flagWord2, 0u);
        // An OR of integers is zero only if each of them is zero, so one line covers eight fields.
        // The fields that differ between headers are compared one by one.
        EXPECT_EQ(r.AT | r.AP | r.AA | r.DF | r.ARTY_RNG | r.EARLY_RNG | r.SAM_RNG | r.WEIGHT, 0);
        EXPECT_EQ(r.NUKE, c.NUKE);
        EXPECT_EQ(r.VOL, c.VOL);
        EXPECT_EQ(r.SHELL_W, c.SHELL_W);
        EXPECT_EQ(r.ARMOR, c.ARMOR);
        EXPECT_EQ(keys.keys.at(r.groupText), "COMMON_USE");
    }
    const std::map<int, std::pair<std::string, std::string>> titles = {
        {0, {"STR_INFANTRY_AND_SUPPORT_TROOPS", "Infantry & Support Troops"}},
        {43, {"STR_GUNS_AND_MORTARS", "Guns & Mortars"}},
        {264, {"STR_SELF_PROPELLED_GUNS_AND_MORTARS", "Self Propelled Guns & Mortars"}},
        {423, {"STR_ROCKETS_AND_MISSILES", "Rockets & Missiles"}},
        {558, {"STR_ANTI_AIRCRAFT_WEAPONS", "Anti-Aircraft Weapons"}},
        {707, {"STR_RECONNAISSANCE_VEHICLES", "Reconnaissance Vehicles"}},
        {807, {"STR_TRANSPORT", "Transport, APC's, & IFV's"}},
        {941, {"STR_ANTI_TANK_VEHICLES", "Anti-Tank Vehicles"}},
        {1021, {"STR_TANKS", "Tanks"}},
        {1336, {"STR_SHIPS", "Ships"}},
        {1355, {"STR_HELICOPTERS", "Helicopters"}},
        {1395, {"STR_AIRCRAFT", "Fixed Wing Aircraft"}},
        {1926, {"STR_NEW_EQUIPMENT", "New Equipment"}},
    };
    for (const auto& [row, title] : titles) {
        // The key is looked up from the slot in the record, while the English title comes from the
        // row source, so a header must be right in both tables.
        EXPECT_EQ(keys.keys.at(defaultEquipmentTable[row].nameText), title.first) << row;
        EXPECT_EQ(defaultEquipmentRowSources[row].englishName, title.second) << row;
    }
}

TEST(DefaultCatalogue, SpareRowsAreAlikeAndZeroRowsEmpty) {
    const EquipmentRecord& first = defaultEquipmentTable[kFirstSpareEquipmentRow];
    for (int r = kFirstSpareEquipmentRow; r <= kLastSpareEquipmentRow; ++r) {
        // Each spare row is compared with the first one byte by byte, so the flag check after the
        // loop holds for all of them.
        EXPECT_EQ(std::memcmp(&defaultEquipmentTable[r], &first, sizeof first), 0) << r;
        EXPECT_STREQ(defaultEquipmentRowSources[r].nameKey, "STR_SPARE_EQUIPMENT") << r;
        EXPECT_STREQ(defaultEquipmentRowSources[r].groupKey, "STR_DO_NOT_USE") << r;
    }
    EXPECT_EQ(first.flagWord1, 128u);  // Fixed: a usable type that cannot move
    for (int r = kFirstZeroEquipmentRow; r < kDefaultEquipmentTableSize; ++r) {
        EXPECT_TRUE(allBytesZero(&defaultEquipmentTable[r], sizeof(EquipmentRecord))) << r;
        EXPECT_STREQ(defaultEquipmentRowSources[r].nameKey, "") << r;
    }
}

TEST(DefaultCatalogue, InlineTextsAndDerivedWordsAreLeftToTheReset) {
    for (int r = 0; r < kDefaultEquipmentTableSize; ++r) {
        const EquipmentRecord& rec = defaultEquipmentTable[r];
        EXPECT_TRUE(allBytesZero(rec.NAME, sizeof rec.NAME)) << r;
        EXPECT_TRUE(allBytesZero(rec.COUNTRY, sizeof rec.COUNTRY)) << r;
        // The reset fills these words. A value already present here would mean that derived data
        // had found its way into the built-in table.
        EXPECT_EQ(rec.baseDefense | rec.effectiveAntiPersonnel | rec.effectiveDefense, 0) << r;
    }
}

// Every key of the catalogue names a slot of the text key list, and the record holds that slot.
TEST(DefaultCatalogue, TextSlotsMatchTheKeysOfTheTextTable) {
    const auto& keys = textKeyList();
    // Stops at once if the key list is empty or cut short, which would otherwise raise a failure
    // for row after row.
    ASSERT_GT(keys.keys.size(), 6000u);
    for (int r = 0; r < kDefaultEquipmentTableSize; ++r) {
        const auto& source = defaultEquipmentRowSources[r];
        const EquipmentRecord& rec = defaultEquipmentTable[r];
        SCOPED_TRACE(r);
        // A row without a name key has nothing to look up. Its record must hold kNoTextSlot in
        // both places, and the rest of the loop is passed over.
        if (source.nameKey[0] == '\0') {
            EXPECT_EQ(rec.nameText, kNoTextSlot);
            EXPECT_EQ(rec.groupText, kNoTextSlot);
            continue;
        }
        // These are assertions and not expectations because the at() calls below would throw for a
        // key that is not in the list.
        ASSERT_TRUE(keys.slotOf.count(source.nameKey)) << source.nameKey;
        ASSERT_TRUE(keys.slotOf.count(source.groupKey)) << source.groupKey;
        EXPECT_EQ(static_cast<int>(rec.nameText), keys.slotOf.at(source.nameKey));
        EXPECT_EQ(static_cast<int>(rec.groupText), keys.slotOf.at(source.groupKey));
        // Where the text table already holds the English text, it is the catalogue's name.
        const std::string& text = keys.texts.at(rec.nameText);
        // An empty text is accepted, since the key list may have a key without its English text.
        // Only a text that is present must agree with the catalogue.
        if (!text.empty()) {
            EXPECT_EQ(text, source.englishName) << source.nameKey;
        }
    }
}

TEST(DefaultCatalogue, RowsOfUnfinishedCategoriesBesideTheHeaderAreZero) {
    for (int r = 0; r < kDefaultEquipmentTableSize; ++r) {
        // An unfilled row must be all zero, and its category must not count as complete. Tests
        // limited to complete categories therefore never take such a row for real data.
        if (!defaultEquipmentRowSources[r].filled) {
            EXPECT_TRUE(allBytesZero(&defaultEquipmentTable[r], sizeof(EquipmentRecord))) << r;
            EXPECT_FALSE(rowIsInCompleteCategory(r)) << r;
        }
    }
}

// Conventions of every equipment row of the finished categories.
TEST(DefaultCatalogue, EquipmentRowsFollowTheCatalogueConventions) {
    // The sets live outside the category loop, so a name or key used in two different categories
    // is found as well as one repeated within a category.
    std::set<std::string> names;
    std::set<std::string> nameKeys;
    std::map<std::string, std::string> textOfKey;
    for (const auto& category : defaultEquipmentCategories) {
        if (!categoryIsComplete(category)) {
            continue;
        }
        const int last = category.headerRow == 1926 ? 1927 : category.lastRow;
        // Starts behind the header, which breaks the conventions below: it carries Invalid and has
        // DF 0.
        for (int r = category.headerRow + 1; r <= last; ++r) {
            const EquipmentRecord& rec = defaultEquipmentTable[r];
            const auto& source = defaultEquipmentRowSources[r];
            SCOPED_TRACE(r);
            EXPECT_NE(rec.nameText, kNoTextSlot);
            EXPECT_NE(rec.groupText, kNoTextSlot);
            EXPECT_NE(rec.flagWord1, 0u);
            EXPECT_FALSE(hasEquipmentFlag(rec, EquipmentFlag::Invalid));
            // DF is the one value here that may not be zero; the fields in the list below may be.
            EXPECT_GE(rec.DF, 1);
            for (int v : {rec.EQUIP1, rec.EQUIP2, rec.AT, rec.AP, rec.AA, rec.ARTY_RNG, rec.SAM_RNG, rec.NUKE,
                          rec.VOL, rec.WEIGHT, rec.SHELL_W, rec.ARMOR}) {
                EXPECT_GE(v, 0);
            }
            // These are upper limits only, so they also hold while some categories are unfinished.
            // That the limits are really reached is tested on the whole catalogue.
            EXPECT_LE(rec.EQUIP1, 277);
            EXPECT_LE(rec.AT, 89);
            EXPECT_LE(rec.AP, 6000);
            EXPECT_LE(rec.AA, 240);
            EXPECT_LE(rec.DF, 800);
            EXPECT_LE(rec.SAM_RNG, 300);
            EXPECT_LE(rec.NUKE, 1000000);
            EXPECT_LE(rec.VOL, 999);
            EXPECT_LE(rec.WEIGHT, 188000);
            EXPECT_LE(rec.SHELL_W, 4800);
            EXPECT_LE(rec.ARMOR, 69);
            // Only three guns have an early range.
            EXPECT_EQ(rec.EARLY_RNG, r == 76 ? 1 : (r == 130 || r == 139) ? 3 : 0);
            // insert reports false in second when the string is already there, so the failure
            // names the row that repeats it.
            EXPECT_TRUE(names.insert(source.englishName).second) << source.englishName;
            EXPECT_TRUE(nameKeys.insert(source.nameKey).second) << source.nameKey;
        }
    }
}

void expectTellingRow(const TellingRow& t) {
    const EquipmentRecord& r = defaultEquipmentTable[t.row];
    const auto& source = defaultEquipmentRowSources[t.row];
    SCOPED_TRACE(t.row);
    EXPECT_STREQ(source.englishName, t.name);
    EXPECT_STREQ(source.groupKey, t.groupKey);
    EXPECT_EQ(r.EQUIP1, t.EQUIP1);
    EXPECT_EQ(r.EQUIP2, t.EQUIP2);
    // The flags are compared byte by byte instead of as two words, so a failure names the FLAG
    // byte that differs.
    for (int b = 0; b < 8; ++b) {
        EXPECT_EQ(equipmentFlagByte(r, b), t.flags[b]) << "FLAG" << b;
    }
    EXPECT_EQ(r.AT, t.AT);
    EXPECT_EQ(r.AP, t.AP);
    EXPECT_EQ(r.AA, t.AA);
    EXPECT_EQ(r.DF, t.DF);
    EXPECT_EQ(r.ARTY_RNG, t.ARTY_RNG);
    EXPECT_EQ(r.EARLY_RNG, t.EARLY_RNG);
    EXPECT_EQ(r.SAM_RNG, t.SAM_RNG);
    EXPECT_EQ(r.NUKE, t.NUKE);
    EXPECT_EQ(r.VOL, t.VOL);
    EXPECT_EQ(r.WEIGHT, t.WEIGHT);
    EXPECT_EQ(r.SHELL_W, t.SHELL_W);
    EXPECT_EQ(r.ARMOR, t.ARMOR);
    // A row the reference gives in full has no chosen value.
    EXPECT_EQ(source.chosenFields, 0u);
}

template <std::size_t N>
int expectTellingRows(const TellingRow (&rows)[N]) {
    // Counts the rows that were compared, not those in the list. Without this number a list whose
    // category is incomplete would pass without a single check.
    int checked = 0;
    for (const auto& t : rows) {
        if (rowIsInCompleteCategory(t.row)) {
            expectTellingRow(t);
            ++checked;
        }
    }
    return checked;
}

TEST(DefaultCatalogue, TellingRowsHoldExactlyTheirValues) {
    // The frame rows need at least six comparisons, while the other lists need an exact count. A
    // category that stops being complete therefore fails here instead of being passed over.
    EXPECT_GE(expectTellingRows(kTellingRowsFrame), 6);
    EXPECT_EQ(expectTellingRows(kTellingRowsInfantry), 15);
    EXPECT_EQ(expectTellingRows(kTellingRowsAntiTankVehicles), 15);
    EXPECT_EQ(expectTellingRows(kTellingRowsShips), 19);
    EXPECT_EQ(expectTellingRows(kTellingRowsHelicopters), 15);
    EXPECT_EQ(expectTellingRows(kTellingRowsNewEquipment), 7);
}

template <std::size_t N>
void expectListedRows(const ListedRow (&rows)[N], int headerRow) {
    const auto& category = categoryOf(headerRow);
    // The list must cover the category from header to last row. The assertion leaves only this
    // helper, so the lists after it are still checked.
    ASSERT_EQ(static_cast<int>(N), category.lastRow - category.headerRow + 1);
    for (std::size_t i = 0; i < N; ++i) {
        const ListedRow& l = rows[i];
        const auto& source = defaultEquipmentRowSources[l.row];
        SCOPED_TRACE(l.row);
        // Position and row number must agree, so the list has no gap, repeat or swapped pair:
        // entry 0 is the header and entry 5 is headerRow + 5.
        EXPECT_EQ(l.row, category.headerRow + static_cast<int>(i));
        EXPECT_STREQ(source.englishName, l.name);
        EXPECT_STREQ(source.nameKey, l.nameKey);
        EXPECT_STREQ(source.groupKey, l.groupKey);
        EXPECT_TRUE(source.filled);
    }
}

TEST(DefaultCatalogue, EveryRowOfAFinishedCategoryHasItsNameAndKeys) {
    expectListedRows(kListedRowsInfantry, 0);
    expectListedRows(kListedRowsAntiTankVehicles, 941);
    expectListedRows(kListedRowsShips, 1336);
    expectListedRows(kListedRowsHelicopters, 1355);
}

TEST(DefaultCatalogue, KeysOfTheTextTableNameTheSpareAndNewRows) {
    const auto& keys = textKeyList();
    EXPECT_EQ(keys.keys.at(defaultEquipmentTable[1927].nameText), "STR_T_64A");
    EXPECT_EQ(keys.keys.at(defaultEquipmentTable[1927].groupText), "STR_SOVIET_UNION_1974");
    EXPECT_EQ(keys.keys.at(defaultEquipmentTable[2017].nameText), "STR_SPARE_EQUIPMENT");
    EXPECT_EQ(keys.keys.at(defaultEquipmentTable[2017].groupText), "STR_DO_NOT_USE");
}

}  // namespace

namespace {

// FNV-1a over the key and name columns of one category: an accidental edit of a name or key of a
// finished category (which the value checks above would not notice) changes it.
std::uint32_t textColumnsChecksum(int first, int last) {
    // The starting value of 32-bit FNV-1a. The multiplications below wrap modulo 2^32, which is
    // well defined for an unsigned type.
    std::uint32_t hash = 2166136261u;
    // hash is captured by reference, so each text continues from the one before it and the order
    // of rows and columns counts.
    auto feed = [&hash](const char* text) {
        for (const char* p = text; *p != '\0'; ++p) {
            // The cast keeps bytes of 0x80 and above from being sign-extended where char is
            // signed, which would make the checksum depend on the platform.
            hash = (hash ^ static_cast<unsigned char>(*p)) * 16777619u;
        }
        // 0xff does not occur in UTF-8, so it can mark the end of a text. Without it "AB" and "C"
        // would hash like "A" and "BC". Empty texts feed it too, so the number of rows counts.
        hash = (hash ^ 0xffu) * 16777619u;  // column separator
    };
    for (int r = first; r <= last; ++r) {
        feed(defaultEquipmentRowSources[r].nameKey);
        feed(defaultEquipmentRowSources[r].groupKey);
        feed(defaultEquipmentRowSources[r].englishName);
    }
    return hash;
}

TEST(DefaultCatalogue, KeyAndNameColumnsOfFinishedCategoriesAreUnchanged) {
    struct Case {
        int first;
        int last;
        std::uint32_t checksum;
    };
    // The ranges follow each other without a gap from row 0 to 2099. The aircraft are split after
    // row 1632, and the last range takes in the spare and zero rows. A wanted change of a text
    // needs a new checksum for its range only.
    const Case cases[] = {
        {0, 42, 2662220381u},
        {43, 263, 2162382987u},
        {264, 422, 1915736233u},
        {423, 557, 1498542093u},
        {558, 706, 715770082u},
        {707, 806, 3306199249u},
        {807, 940, 15140138u},
        {941, 1020, 2540145335u},
        {1021, 1335, 3347576233u},
        {1336, 1354, 1910597842u},
        {1355, 1394, 1626618604u},
        {1395, 1632, 4105077937u},
        {1633, 1925, 897673701u},
        {1926, 2099, 349717109u},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(textColumnsChecksum(c.first, c.last), c.checksum) << c.first << ".." << c.last;
    }
}

}  // namespace
