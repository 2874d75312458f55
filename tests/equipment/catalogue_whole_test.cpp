// Facts of the built-in catalogue as a whole: row kinds, distinct texts, group texts, bit totals.
#include "catalogue_test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace catalogue_test;

namespace {

// Checks totals and extremes of the finished catalogue against fixed numbers. Most tests walk
// equipmentRows(), a list built once from defaultEquipmentCategories without the header rows, and
// collect counts, sets or bounds from it. A record in defaultEquipmentTable and its entry in
// defaultEquipmentRowSources share one row number, and the record's text slots are resolved
// through textKeyList(). The WholeCatalogue fixture skips its tests until each category is
// complete, so the totals are not compared with a partly filled table.
constexpr int kLastEquipmentRow = 1927;

bool isHeaderRow(int row) {
    for (const auto& category : defaultEquipmentCategories) {
        if (category.headerRow == row) {
            return true;
        }
    }
    return false;
}

// The 1915 equipment rows: every row up to 1927 but the category headers.
const std::vector<int>& equipmentRows() {
    // The lambda runs on the first call only, and later calls get the same vector. Rows 0 to 1927
    // are 1928 rows, and 13 headers taken out leave 1915. The rows ascend, which the tests
    // comparing lists of row numbers rely on.
    static const std::vector<int> rows = [] {
        std::vector<int> result;
        for (int r = 0; r <= kLastEquipmentRow; ++r) {
            if (!isHeaderRow(r)) {
                result.push_back(r);
            }
        }
        return result;
    }();
    return rows;
}

bool catalogueIsComplete() {
    for (const auto& category : defaultEquipmentCategories) {
        if (!categoryIsComplete(category)) {
            return false;
        }
    }
    return true;
}

// Everything below describes the finished catalogue; while a category is missing only the frame
// tests elsewhere apply.
class WholeCatalogue : public ::testing::Test {
protected:
    // A skip raised in SetUp also keeps the test body from running, so an unfinished catalogue is
    // reported as skipped and not as failed.
    void SetUp() override {
        if (!catalogueIsComplete()) {
            GTEST_SKIP() << "catalogue not complete yet";
        }
    }
};

int countEquipmentRows(const std::function<bool(const EquipmentRecord&)>& pred) {
    int count = 0;
    for (int r : equipmentRows()) {
        count += pred(defaultEquipmentTable[r]) ? 1 : 0;
    }
    return count;
}

TEST_F(WholeCatalogue, RowsFallIntoHeadersEquipmentSpareAndZeroRows) {
    EXPECT_EQ(equipmentRows().size(), 1915u);
    std::vector<int> headers;
    std::vector<int> defined;
    for (int r = 0; r < kDefaultEquipmentTableSize; ++r) {
        // The headers are found by their flag over all 2100 rows, so a stray Invalid bit in an
        // equipment, spare or zero row makes the list below differ.
        if (hasEquipmentFlag(defaultEquipmentTable[r], EquipmentFlag::Invalid)) {
            headers.push_back(r);
        }
        // A non-empty name key is what marks a row as defined. Spare rows have one too, so they
        // count here although they are no equipment.
        if (defaultEquipmentRowSources[r].nameKey[0] != '\0') {
            defined.push_back(r);
        }
    }
    EXPECT_EQ(headers, (std::vector<int>{0, 43, 264, 423, 558, 707, 807, 941, 1021, 1336, 1355, 1395, 1926}));
    // 2019 defined rows of 2100: rows 0..2018 have their texts, the rest none.
    EXPECT_EQ(defined, range(0, 2018));
    EXPECT_EQ(kDefaultEquipmentTableSize, 2100);
    // The blocks add up to the table: 1928 header and equipment rows, 91 spare rows and 81 zero
    // rows make 2100.
    EXPECT_EQ(kLastSpareEquipmentRow - kFirstSpareEquipmentRow + 1, 91);
    EXPECT_EQ(kDefaultEquipmentTableSize - kFirstZeroEquipmentRow, 81);
    for (int r = 0; r <= kLastEquipmentRow; ++r) {
        EXPECT_STRNE(defaultEquipmentRowSources[r].nameKey, "STR_SPARE_EQUIPMENT") << r;
    }
}

TEST_F(WholeCatalogue, EachCategoryHoldsItsNumberOfEquipmentRows) {
    const std::map<int, int> expected = {
        {0, 42},   {43, 220},  {264, 158},  {423, 134},  {558, 148},  {707, 99},  {807, 133},
        {941, 79}, {1021, 314}, {1336, 18}, {1355, 39}, {1395, 530}, {1926, 1},
    };
    int total = 0;
    for (const auto& category : defaultEquipmentCategories) {
        // The last category is cut at row 1927 instead of its own lastRow, so that nothing behind
        // its one equipment row is counted.
        const int last = category.headerRow == 1926 ? kLastEquipmentRow : category.lastRow;
        // The header itself drops out of the difference: the category of header 43 ends at row
        // 263, which gives 220 equipment rows.
        const int rows = last - category.headerRow;
        EXPECT_EQ(rows, expected.at(category.headerRow)) << category.nameKey;
        total += rows;
    }
    // The loop sees only the categories that are in the list. One that is missing altogether would
    // pass the checks above and show up in this sum.
    EXPECT_EQ(total, 1915);
}

TEST_F(WholeCatalogue, NamesAndNameKeysAreAllDifferent) {
    std::set<std::string> names;
    std::set<std::string> keys;
    for (int r : equipmentRows()) {
        names.insert(defaultEquipmentRowSources[r].englishName);
        keys.insert(defaultEquipmentRowSources[r].nameKey);
    }
    // A set keeps one copy of equal strings, so a size equal to the number of rows means that no
    // two rows share a name; the same holds for the keys.
    EXPECT_EQ(names.size(), 1915u);
    EXPECT_EQ(keys.size(), 1915u);
    // Keys are case-sensitive: the text table also holds STR_STURMGESCHuTZ_III42, which no row uses.
    EXPECT_STREQ(defaultEquipmentRowSources[1091].nameKey, "STR_STURMGESCHUTZ_III42");
    EXPECT_EQ(keys.count("STR_STURMGESCHuTZ_III42"), 0u);
    // The key with the small u must exist in the text table, otherwise its absence from the rows
    // would prove nothing.
    EXPECT_EQ(textKeyList().slotOf.count("STR_STURMGESCHuTZ_III42"), 1u);
}

TEST_F(WholeCatalogue, NonAsciiNamesStayUtf8) {
    // The comparison at the end depends on order and the found rows ascend. The pieces here do
    // not, as 1118 to 1120 come after 1475, so the test relies on join giving a sorted list.
    const std::vector<int> expected = join(
        join(join(std::vector<int>{624, 865, 1025, 1026, 1049, 1050}, range(1087, 1091)), range(1093, 1096)),
        join(std::vector<int>{1116, 1418, 1475}, range(1118, 1120)));
    std::vector<int> found;
    for (int r = 0; r < kDefaultEquipmentTableSize; ++r) {
        const std::string name = defaultEquipmentRowSources[r].englishName;
        bool nonAscii = false;
        // The bytes are read as unsigned char because a signed char is negative for UTF-8 lead and
        // continuation bytes and would never reach 0x80.
        for (unsigned char c : name) {
            nonAscii = nonAscii || c >= 0x80;
        }
        if (nonAscii) {
            found.push_back(r);
            // The name table's text of the key is the same UTF-8.
            EXPECT_EQ(textKeyList().texts.at(defaultEquipmentTable[r].nameText), name) << r;
        }
    }
    EXPECT_EQ(found.size(), 21u);
    EXPECT_EQ(found, expected);
}

TEST_F(WholeCatalogue, GroupKeysAreSharedAcrossTheCatalogue) {
    std::set<std::string> keys;
    std::map<std::string, TextSlotRef> slotOfKey;
    for (int r : equipmentRows()) {
        const std::string key = defaultEquipmentRowSources[r].groupKey;
        keys.insert(key);
        // All rows of one key point to the one text slot.
        const auto [it, inserted] = slotOfKey.emplace(key, defaultEquipmentTable[r].groupText);
        // emplace leaves an existing entry alone, so the iterator points to the slot of the first
        // row with this key and each later row is compared with that one.
        EXPECT_EQ(it->second, defaultEquipmentTable[r].groupText) << r << " " << key;
    }
    EXPECT_EQ(keys.size(), 548u);

    // The tanks' 183 group keys count their header's COMMON_USE, which every other header and 71
    // equipment rows share as well.
    const auto& tanks = categoryOf(1021);
    std::set<std::string> tankKeys;
    std::set<std::string> otherKeys;
    // Unlike the loop above, this one includes the header rows, because their COMMON_USE key
    // belongs to the counts. Spare rows stay out, so their group key does not enter otherKeys.
    for (int r = 0; r <= kLastEquipmentRow; ++r) {
        (r >= tanks.headerRow && r <= tanks.lastRow ? tankKeys : otherKeys).insert(defaultEquipmentRowSources[r].groupKey);
    }
    // Counts distinct keys and not rows. Of the 183 tank keys 118 also occur outside the tanks,
    // which leaves 65 that only tank rows use.
    int shared = 0;
    for (const auto& key : tankKeys) {
        shared += otherKeys.count(key) != 0 ? 1 : 0;
    }
    EXPECT_EQ(tankKeys.size(), 183u);
    EXPECT_EQ(shared, 118);
}

// A group text is "Country - 1944", "Country - 1970's", "Country - 1985+" or "Common equipment".
enum class GroupForm { Year, Decade, YearPlus, Common, Other };

// Splits the text at its last separator, requires four digits after it and then decides by what
// follows the digits. Whatever does not fit exactly becomes Other, so the caller can list the
// exceptions by row.
GroupForm groupForm(const std::string& text) {
    if (text == "Common equipment") {
        return GroupForm::Common;
    }
    const auto dash = text.rfind(" - ");
    // A separator at position 0 would mean that there is no country. "Jordan from UK- 1981" ends
    // here as well, since it has no blank before the dash.
    if (dash == std::string::npos || dash == 0) {
        return GroupForm::Other;
    }
    const std::string date = text.substr(dash + 3);
    // The length must be known before the loop reads four characters and before substr(4), which
    // throws when the text is shorter than that.
    if (date.size() < 4) {
        return GroupForm::Other;
    }
    for (int i = 0; i < 4; ++i) {
        // The cast is needed because isdigit is undefined for negative values, which a plain char
        // can hold for non-ASCII text. "Brazil - ex US M3" leaves at the first character of "ex US
        // M3".
        if (std::isdigit(static_cast<unsigned char>(date[i])) == 0) {
            return GroupForm::Other;
        }
    }
    const std::string rest = date.substr(4);
    if (rest.empty()) {
        return GroupForm::Year;
    }
    if (rest == "'s") {
        return GroupForm::Decade;
    }
    if (rest == "+") {
        return GroupForm::YearPlus;
    }
    return GroupForm::Other;
}

TEST_F(WholeCatalogue, GroupTextsNameACountryAndADate) {
    const auto& texts = textKeyList();
    std::map<GroupForm, int> counts;
    std::vector<int> others;
    std::vector<int> doubleBlank;
    int commonUse = 0;
    int commonEquipment = 0;
    for (int r : equipmentRows()) {
        const std::string key = defaultEquipmentRowSources[r].groupKey;
        // Goes from key to slot to text. Both at() calls throw for an unknown key, so a bad key
        // fails the test instead of adding an empty text.
        const std::string& text = texts.texts.at(texts.slotOf.at(key));
        const GroupForm form = groupForm(text);
        ++counts[form];
        if (form == GroupForm::Other) {
            others.push_back(r);
        }
        // A doubled blank does not change the form: in "Syria  - 1970" the separator starts at the
        // second blank, so row 314 still counts as a Year.
        if (text.find("  ") != std::string::npos) {
            doubleBlank.push_back(r);
        }
        // The two common keys are counted by key because both resolve to the same text and the
        // form cannot tell them apart. Their 71 and 164 rows make up the 235 of GroupForm::Common.
        commonUse += key == "COMMON_USE" ? 1 : 0;
        commonEquipment += key == "STR_COMMON_EQUIPMENT" ? 1 : 0;
    }
    // The five forms cover each equipment row once: 1246 + 424 + 5 + 235 and the 5 rows in others
    // make 1915.
    EXPECT_EQ(counts[GroupForm::Year], 1246);
    EXPECT_EQ(counts[GroupForm::Decade], 424);
    EXPECT_EQ(counts[GroupForm::YearPlus], 5);
    EXPECT_EQ(counts[GroupForm::Common], 235);
    EXPECT_EQ(others, (std::vector<int>{452, 453, 950, 1149, 1373}));
    EXPECT_EQ(doubleBlank, std::vector<int>{314});
    EXPECT_EQ(commonUse, 71);
    EXPECT_EQ(commonEquipment, 164);
    EXPECT_EQ(texts.texts.at(texts.slotOf.at("COMMON_USE")), "Common equipment");
    EXPECT_EQ(texts.texts.at(texts.slotOf.at("STR_COMMON_EQUIPMENT")), "Common equipment");

    struct Odd {
        int row;
        const char* text;
    };
    for (const Odd& odd : {Odd{452, "Bosnia"}, Odd{453, "Bosnia"}, Odd{950, "Brazil - ex US M3"},
                           Odd{1149, "Jordan from UK- 1981"}, Odd{1373, "France/Yugoslavia"},
                           Odd{314, "Syria  - 1970"}}) {
        // Reads the text through the slot stored in the record, while the loop above started from
        // the key in the row source, so both ways are checked for the odd rows.
        EXPECT_EQ(texts.texts.at(defaultEquipmentTable[odd.row].groupText), odd.text) << odd.row;
    }
}

TEST_F(WholeCatalogue, VolumeAndArmorMarkersHaveTheirTotals) {
    // Header rows must stay out of these totals. Five of them hold VOL 999 and twelve hold ARMOR
    // 1, so counting them would give 853 and 1057.
    EXPECT_EQ(countEquipmentRows([](const EquipmentRecord& r) { return r.VOL == 999; }), 848);
    EXPECT_EQ(countEquipmentRows([](const EquipmentRecord& r) { return r.ARMOR == 1; }), 1045);
    EXPECT_EQ(countEquipmentRows([](const EquipmentRecord& r) { return r.VOL == 0; }), 230);
    EXPECT_EQ(countEquipmentRows([](const EquipmentRecord& r) { return r.ARMOR == 0; }), 267);
}

// The ranges are those the rows actually reach: each bound is held by at least one row.
TEST_F(WholeCatalogue, FieldsSpanTheirStatedRanges) {
    struct Range {
        const char* name;
        // A pointer to member lets one loop check all listed fields. It fits int members only, so
        // a field of another type needs its own check.
        int EquipmentRecord::*field;
        int low;
        int high;
    };
    const Range ranges[] = {
        {"EQUIP1", &EquipmentRecord::EQUIP1, 0, 277},    {"EQUIP2", &EquipmentRecord::EQUIP2, 0, 386},
        {"AT", &EquipmentRecord::AT, 0, 89},             {"AP", &EquipmentRecord::AP, 0, 6000},
        {"AA", &EquipmentRecord::AA, 0, 240},            {"DF", &EquipmentRecord::DF, 1, 800},
        {"ARTY_RNG", &EquipmentRecord::ARTY_RNG, 0, 12500}, {"SAM_RNG", &EquipmentRecord::SAM_RNG, 0, 300},
        {"NUKE", &EquipmentRecord::NUKE, 0, 1000000},    {"VOL", &EquipmentRecord::VOL, 0, 999},
        {"WEIGHT", &EquipmentRecord::WEIGHT, 0, 188000}, {"SHELL_W", &EquipmentRecord::SHELL_W, 0, 4800},
        {"ARMOR", &EquipmentRecord::ARMOR, 0, 69},
    };
    for (const Range& range : ranges) {
        // Starts from row 1, the first equipment row, and not from row 0. The header there has DF
        // 0, which would pull the minimum below the expected 1.
        int low = defaultEquipmentTable[1].*range.field;
        int high = low;
        for (int r : equipmentRows()) {
            low = std::min(low, defaultEquipmentTable[r].*range.field);
            high = std::max(high, defaultEquipmentTable[r].*range.field);
        }
        // Both bounds are compared for equality, so a new row outside a range fails, and so does
        // the loss of the only row that reached a bound.
        EXPECT_EQ(low, range.low) << range.name;
        EXPECT_EQ(high, range.high) << range.name;
    }
}

TEST_F(WholeCatalogue, FlagBitTotals) {
    std::array<int, 64> counts{};
    for (int r : equipmentRows()) {
        for (int bit = 0; bit < 64; ++bit) {
            // Bits are numbered through all eight flag bytes: bit 13 is byte 1 with value 1 << 5,
            // that is 32.
            counts[bit] += hasBit(defaultEquipmentTable[r], FlagBit{bit / 8, 1 << (bit % 8)}) ? 1 : 0;
        }
    }
    // Every bit but Invalid occurs.
    EXPECT_EQ(counts[0], 0);
    for (int bit = 1; bit < 64; ++bit) {
        EXPECT_GT(counts[bit], 0) << "FLAG" << bit / 8 << " bit " << (1 << (bit % 8));
    }
    // The seven most frequent bits, most frequent first.
    struct Total {
        FlagBit bit;
        int rows;
    };
    const Total top[] = {
        {{0, 4}, 1124}, {{1, 32}, 1001}, {{4, 16}, 1000}, {{0, 2}, 787},
        {{1, 4}, 464},  {{2, 4}, 425},   {{3, 128}, 408},
    };
    std::set<int> topBits;
    for (const Total& t : top) {
        // Turns byte and value back into the bit number, one step for each halving of the value:
        // {1, 32} starts at 8 and takes five steps to 13. This works only while each value has a
        // single bit set.
        int bit = t.bit.byteIndex * 8;
        for (int v = t.bit.value; v > 1; v >>= 1) {
            ++bit;
        }
        topBits.insert(bit);
        EXPECT_EQ(counts[bit], t.rows) << "FLAG" << t.bit.byteIndex << " bit " << t.bit.value;
    }
    for (int bit = 0; bit < 64; ++bit) {
        if (topBits.count(bit) == 0) {
            // 408 is the smallest of the seven totals. The strict comparison also rules out a tie
            // for the last place.
            EXPECT_LT(counts[bit], 408) << "FLAG" << bit / 8 << " bit " << (1 << (bit % 8));
        }
    }
}

// The new-equipment "T-64A" is the tanks' "T-64" with its own group, volume and armour.
TEST_F(WholeCatalogue, NewT64ADiffersFromTheT64OnlyInGroupVolumeAndArmor) {
    const EquipmentRecord& t64 = defaultEquipmentTable[1214];
    const EquipmentRecord& t64a = defaultEquipmentTable[1927];
    EXPECT_STREQ(defaultEquipmentRowSources[1214].englishName, "T-64");
    EXPECT_STRNE(defaultEquipmentRowSources[1214].groupKey, defaultEquipmentRowSources[1927].groupKey);
    EXPECT_EQ(t64.VOL, 26);
    EXPECT_EQ(t64a.VOL, 38);
    EXPECT_EQ(t64.ARMOR, 28);
    EXPECT_EQ(t64a.ARMOR, 34);
    // Works on a copy of the T-64 with the four differing fields taken from the T-64A. Anything
    // still different, flags and derived words included, then shows in the byte comparison without
    // naming each field.
    EquipmentRecord same = t64;
    same.nameText = t64a.nameText;
    same.groupText = t64a.groupText;
    same.VOL = t64a.VOL;
    same.ARMOR = t64a.ARMOR;
    EXPECT_EQ(std::memcmp(&same, &t64a, sizeof(EquipmentRecord)), 0);
}

// A reset copies the texts into the inline fields; none of the catalogue's is cut there.
TEST_F(WholeCatalogue, NamesAndGroupTextsFitTheInlineFields) {
    const auto& texts = textKeyList();
    // The loop takes in headers and spare rows, which have texts too. It stops before the zero
    // rows, whose slots are kNoTextSlot.
    for (int r = 0; r < kFirstZeroEquipmentRow; ++r) {
        const EquipmentRecord& rec = defaultEquipmentTable[r];
        // The text must be shorter than the field to leave room for the terminating zero. size()
        // counts UTF-8 bytes, so an umlaut takes two.
        EXPECT_LT(texts.texts.at(rec.nameText).size(), kEquipmentNameSize) << r;
        EXPECT_LT(texts.texts.at(rec.groupText).size(), kEquipmentNameSize) << r;
    }
}

}  // namespace
