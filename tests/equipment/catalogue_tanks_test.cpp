// Tests of the tank category (rows 1021..1335): its telling rows and row list, the flag bits by
// row, value counts and extremes, the eras and sub-kinds, and the group keys.
#include "catalogue_row_checks.h"
#include "catalogue_test_support.h"
#include "reference_rows_tanks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace catalogue_test;

namespace {

// Row 1021 is the category's own header row. Most loops and counts below run over kFirst..kLast,
// which is 314 rows. The header stays out because its set invalid bit, zero VOL and zero WEIGHT
// would disturb the flag lists and the minima.
constexpr int kHeader = 1021;
constexpr int kFirst = 1022;
constexpr int kLast = 1335;

// Rows written the way the reference lists them: "1041-1044, 1048, 1049". A list that starts with
// "but " names the rows that are left out of the whole category.
std::vector<int> rowList(const std::string& text) {
    // rfind with position 0 can match only at the very start, so this is a prefix test. The four
    // characters of "but " are cut off before the numbers are read.
    const bool complement = text.rfind("but ", 0) == 0;
    std::vector<int> rows;
    std::stringstream in(complement ? text.substr(4) : text);
    std::string item;
    // Pieces after the first begin with a blank, which atoi skips, so the text needs no trimming.
    while (std::getline(in, item, ',')) {
        const auto dash = item.find('-');
        const int first = std::atoi(item.substr(0, dash).c_str());
        // A piece without a hyphen is a range of one row: "1048" gives first and last 1048, while
        // "1041-1044" gives four rows.
        const int last = dash == std::string::npos ? first : std::atoi(item.substr(dash + 1).c_str());
        for (int r = first; r <= last; ++r) {
            rows.push_back(r);
        }
    }
    // binary_search below needs sorted rows, and plain lists are compared with rows collected in
    // ascending order. Repeats are not removed, so a row written twice in a plain list makes the
    // comparison fail.
    std::sort(rows.begin(), rows.end());
    if (!complement) {
        return rows;
    }
    std::vector<int> rest;
    // The complement is taken over the tank rows only, so the header can never appear in it. The
    // list for bit {4, 16} names 52 rows, which leaves 314 - 52 = 262.
    for (int r = kFirst; r <= kLast; ++r) {
        if (!std::binary_search(rows.begin(), rows.end(), r)) {
            rest.push_back(r);
        }
    }
    return rest;
}

// The row number used throughout the tests is the index into the table itself, with no offset for
// the category.
const EquipmentRecord& rec(int row) {
    return defaultEquipmentTable[row];
}

// Tank rows, in index order, for which `pred` holds of the row index.
std::vector<int> tankRows(const std::function<bool(int)>& pred) {
    return rowIndicesWhere(kFirst, kLast, pred);
}

std::vector<int> rowsWithValue(int EquipmentRecord::*field, int value) {
    // The qualified name is needed: the two-argument function defined here hides the helper of the
    // same name.
    return catalogue_test::rowsWithValue(kFirst, kLast, field, value);
}

// The year of a row's group key: STR_GERMANY_1944, STR_GERMANY_1960_S, STR_COMMON_1930S.
int groupYear(int row) {
    std::string key = defaultEquipmentRowSources[row].groupKey;
    // "_S" has to be tried before the bare "S", because it ends in S too. Taking off only the S
    // would leave "1960_", whose last four characters "960_" read as 960.
    if (key.size() > 2 && key.compare(key.size() - 2, 2, "_S") == 0) {
        key.resize(key.size() - 2);
    } else if (!key.empty() && key.back() == 'S') {
        key.pop_back();
    }
    return key.size() >= 4 ? std::atoi(key.substr(key.size() - 4).c_str()) : 0;
}

// A final S covers both spellings of a decade key, "_S" and the bare "S" of STR_COMMON_1930S.
bool isDecadeGroup(int row) {
    const std::string key = defaultEquipmentRowSources[row].groupKey;
    return !key.empty() && key.back() == 'S';
}

// Returns the reference's text for a group key, or null when the key is not listed, so a caller
// has to test the result before building a string from it.
const char* groupTextOf(const char* key) {
    for (const auto& g : kGroupKeysTanks) {
        // One side becomes a std::string so that the characters are compared; == on two char
        // pointers would compare addresses.
        if (std::string(g.key) == key) {
            return g.text;
        }
    }
    return nullptr;
}

TEST(TanksCategory, IsComplete) {
    EXPECT_TRUE(categoryIsComplete(categoryOf(kHeader)));
    // Ties kLast to the table: if the category grew or shrank, the ranges used by the other tests
    // would no longer match it.
    EXPECT_EQ(categoryOf(kHeader).lastRow, kLast);
}

TEST(TanksCategory, TellingRowsHoldExactlyTheirValues) {
    // The loop checks whatever the reference list holds, so without this count a shortened list
    // would pass unnoticed.
    EXPECT_EQ(std::size(kTellingRowsTanks), 24u);
    for (const auto& t : kTellingRowsTanks) {
        expectTellingRow(t);
    }
}

TEST(TanksCategory, EveryRowHasItsNameAndKeys) {
    // A fatal failure inside a helper only leaves the helper. The macro turns it into the end of
    // this test, so the key checks below do not run after it.
    ASSERT_NO_FATAL_FAILURE(expectRowsListed(kListedRowsTanks, kHeader, kLast, {.keys = true}));
    // Keys are case-sensitive: the III42 row keeps its upper-case U beside the III41 row's u.
    EXPECT_STREQ(defaultEquipmentRowSources[1090].nameKey, "STR_STURMGESCHuTZ_III41");
    EXPECT_STREQ(defaultEquipmentRowSources[1091].nameKey, "STR_STURMGESCHUTZ_III42");
}

TEST(TanksCategory, HeaderRowHoldsTheInvalidBitSilhouetteAndArmorOnly) {
    const EquipmentRecord& h = rec(kHeader);
    EXPECT_EQ(h.flagWord1, 1u);
    EXPECT_EQ(h.flagWord2, 0u);
    EXPECT_EQ(h.EQUIP1, 89);
    EXPECT_EQ(h.ARMOR, 1);
    EXPECT_EQ(h.VOL, 0);
    // The OR of the eleven values is 0 only if each one is 0. On failure it shows the combined
    // bits, not which field held them.
    EXPECT_EQ(h.EQUIP2 | h.AT | h.AP | h.AA | h.DF | h.ARTY_RNG | h.EARLY_RNG | h.SAM_RNG | h.NUKE | h.WEIGHT |
                  h.SHELL_W,
              0);
}

TEST(TanksCategory, NamesWithAccentedLettersAreUtf8) {
    std::vector<int> accented;
    for (int r = kFirst; r <= kLast; ++r) {
        const std::string name = defaultEquipmentRowSources[r].englishName;
        // In UTF-8 the bytes of a non-ASCII letter are all 0x80 or higher. The cast is needed
        // because char may be signed, and such bytes would then be negative and never reach 0x80.
        if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
            accented.push_back(r);
        }
    }
    EXPECT_EQ(accented, rowList("1025, 1026, 1049, 1050, 1087-1091, 1093-1096, 1116, 1118-1120"));
    // The bytes C3 BC are the UTF-8 form of the accented u. A hex escape swallows every hex digit
    // after it, so these literals work unsplit only because r and n, which follow the escapes, are
    // not hex digits.
    EXPECT_STREQ(defaultEquipmentRowSources[1025].englishName, "SK 105 K\xC3\xBCrassier");
    EXPECT_STREQ(defaultEquipmentRowSources[1120].englishName, "40/43M Zr\xC3\xADnyi II");
}

// ---------------------------------------------------------------- flag bits

struct BitCase {
    // The pair is the flag byte's index and the value of the bit in that byte, not the bit's
    // position: {3, 64} is the bit 0x40 of byte 3.
    FlagBit bit;
    // Written in the form rowList reads, including the "but " form for a bit that is missing from
    // few rows.
    const char* rows;
};

// This table is also the list of permitted bits: FlagBitsStandOnTheirRows requires every bit that
// is not in it to be absent from all tank rows. The one exception is {1, 4}, whose rows are
// derived there from the two other movement bits.
const BitCase kBitCases[] = {
    {{0, 2}, "1022-1335"},
    {{0, 4}, "1022-1335"},
    {{0, 8}, "1156, 1165, 1168-1172, 1306"},
    {{0, 32}, "1266"},
    {{1, 1}, "1301"},
    {{3, 64}, "1041-1044, 1048, 1049, 1060, 1086, 1099, 1122, 1123, 1177, 1195-1197, 1207, 1237-1245, 1247, "
              "1253-1258, 1261, 1264-1268, 1271, 1276, 1277, 1279-1281, 1283, 1323"},
    {{3, 128}, "1024-1026, 1033, 1053-1059, 1063, 1106-1114, 1121, 1133-1136, 1148, 1155, 1158, 1160-1162, 1173, "
               "1214-1222, 1228, 1229, 1236, 1299, 1302, 1304, 1305, 1316, 1317, 1329-1335"},
    {{2, 16}, "1143, 1168, 1169, 1300, 1301"},
    {{4, 1}, "1033-1035, 1111-1113, 1155, 1160, 1214-1218, 1220, 1335"},
    {{4, 2}, "1059, 1114, 1125-1127, 1133, 1134, 1148, 1149, 1161, 1162, 1221, 1222, 1236, 1289-1291, 1330-1333"},
    {{4, 4}, "1031-1035, 1057-1059, 1106-1114, 1125-1127, 1133-1136, 1147-1149, 1155, 1158-1162, 1200, "
             "1202-1205, 1208-1212, 1214-1218, 1220-1222, 1228, 1229, 1231, 1233-1236, 1286-1291, 1324-1335"},
    {{4, 16}, "but 1025, 1026, 1029, 1031, 1040, 1054-1058, 1095, 1109-1112, 1122, 1123, 1146, 1158, 1159, 1181, "
              "1191-1193, 1195, 1200-1208, 1213, 1228, 1229, 1262, 1265, 1266, 1269, 1274, 1283, 1300, 1303, 1304, "
              "1312, 1314, 1316, 1317, 1327, 1329"},
    {{5, 1}, "1250, 1302, 1329"},
    {{5, 2}, "1030, 1085, 1099, 1100, 1104, 1106, 1200, 1201, 1204, 1205, 1208-1210, 1233, 1281, 1283, 1317-1319, "
             "1323, 1324"},
    {{5, 4}, "1024, 1025, 1053, 1054, 1056, 1057, 1107, 1109, 1122-1124, 1158, 1160, 1206, 1211, 1213, 1214, 1216, "
             "1230, 1234, 1282, 1287, 1320, 1325, 1327, 1329"},
    {{5, 8}, "1026, 1055, 1110-1112, 1202, 1203"},
    {{5, 16}, "1032-1035, 1039, 1058, 1059, 1108, 1113, 1114, 1121, 1125-1127, 1133-1136, 1147-1149, 1155, 1159, "
              "1161, 1162, 1212, 1215, 1217-1222, 1228, 1229, 1231, 1235, 1236, 1286, 1288-1291, 1326, 1328, "
              "1330-1335"},
    {{6, 1}, "1149, 1155, 1203, 1212, 1215, 1218, 1220-1222, 1236, 1290, 1326"},
    {{6, 32}, "1024, 1057-1059, 1106-1108, 1113, 1114, 1121, 1133, 1134, 1136, 1148, 1149, 1161, 1162, 1220-1222, "
              "1228, 1229, 1236, 1316, 1317, 1321, 1330-1335"},
    {{6, 64}, "1060"},
    {{7, 16}, "1022, 1023, 1027, 1028, 1036-1038, 1040-1051, 1060-1082, 1084-1100, 1104, 1115-1120, 1128, "
              "1139-1145, 1150-1154, 1156, 1157, 1163-1182, 1187, 1188, 1223-1227, 1232, 1237-1258, 1261, 1262, "
              "1264-1279, 1292-1312"},
    {{7, 32}, "1025, 1026, 1052-1056, 1083, 1101-1103, 1105, 1122, 1123, 1136, 1146, 1183-1186, 1189-1196, 1198, "
              "1259, 1260, 1263, 1280-1283, 1313-1316, 1321"},
};

TEST(TanksCategory, FlagBitsStandOnTheirRows) {
    // The counts are stated apart from the lists, so a row dropped from both a list and the
    // equipment table still fails here.
    struct Count {
        FlagBit bit;
        std::size_t rows;
    };
    // The counts the reference states beside each list.
    const Count counts[] = {{{0, 8}, 8},    {{3, 64}, 46}, {{3, 128}, 58}, {{2, 16}, 5},  {{4, 1}, 15},
                            {{4, 2}, 21},   {{4, 4}, 76},  {{4, 16}, 262}, {{5, 2}, 21},  {{5, 4}, 26},
                            {{5, 8}, 7},    {{5, 16}, 51}, {{6, 1}, 12},   {{6, 32}, 32}, {{7, 16}, 170},
                            {{7, 32}, 41}};
    for (const auto& c : kBitCases) {
        EXPECT_EQ(rowsWithBit(kFirst, kLast, c.bit), rowList(c.rows)) << "FLAG" << c.bit.byteIndex << " bit " << c.bit.value;
    }
    for (const auto& c : counts) {
        EXPECT_EQ(rowsWithBit(kFirst, kLast, c.bit).size(), c.rows) << "FLAG" << c.bit.byteIndex << " bit " << c.bit.value;
    }
    // Motorized Movement is every row without one of the other two movement bits.
    const auto slow = rowsWithBit(kFirst, kLast, {3, 64});
    const auto fast = rowsWithBit(kFirst, kLast, {3, 128});
    std::vector<int> motorized;
    for (int r = kFirst; r <= kLast; ++r) {
        // A row goes into the list only when neither of the other two movement bits is set on it.
        // The ascending loop gives the same order as the helper's result, which the comparison
        // below depends on.
        if (std::find(slow.begin(), slow.end(), r) == slow.end() && std::find(fast.begin(), fast.end(), r) == fast.end()) {
            motorized.push_back(r);
        }
    }
    // 314 rows less 46 and 58 leave 210. The sum works only while no row has both bits, which
    // ExclusiveBitsNeverMeet checks row by row.
    EXPECT_EQ(motorized.size(), 210u);
    EXPECT_EQ(rowsWithBit(kFirst, kLast, {1, 4}), motorized);

    // No other bit occurs in any tank row.
    for (int byteIndex = 0; byteIndex < 8; ++byteIndex) {
        // Shifting from 1 up to 128 visits the eight single bits of a byte, so 64 bits are looked
        // at in all.
        for (int value = 1; value < 256; value <<= 1) {
            // {1, 4} is let through by hand because it is checked above and does not stand in
            // kBitCases.
            const bool listed = (byteIndex == 1 && value == 4) ||
                                std::any_of(std::begin(kBitCases), std::end(kBitCases), [&](const BitCase& c) {
                                    return c.bit.byteIndex == byteIndex && c.bit.value == value;
                                });
            if (!listed) {
                EXPECT_TRUE(rowsWithBit(kFirst, kLast, {byteIndex, value}).empty()) << "FLAG" << byteIndex << " bit " << value;
            }
        }
    }
}

TEST(TanksCategory, ExclusiveBitsNeverMeet) {
    for (int r = kFirst; r <= kLast; ++r) {
        const EquipmentRecord& t = rec(r);
        SCOPED_TRACE(r);
        // Each test adds 0 or 1, so a sum of 1 means exactly one movement bit: a row with none
        // fails just as a row with two does.
        const int movement = hasBit(t, {1, 4}) + hasBit(t, {3, 64}) + hasBit(t, {3, 128});
        EXPECT_EQ(movement, 1);
        // At most one of the two may be set; many rows have neither.
        EXPECT_FALSE(hasBit(t, {4, 1}) && hasBit(t, {4, 2}));
        // The limit is 1 rather than an exact count because a row may have none of these bits, as
        // row 1031 does.
        EXPECT_LE(hasBit(t, {5, 2}) + hasBit(t, {5, 4}) + hasBit(t, {5, 8}) + hasBit(t, {5, 16}), 1);
        EXPECT_FALSE(hasBit(t, {7, 16}) && hasBit(t, {7, 32}));
        // Within the category the invalid bit belongs to the header row alone.
        EXPECT_FALSE(hasEquipmentFlag(t, EquipmentFlag::Invalid));
    }
}

TEST(TanksCategory, FlagPatternsAndTheTenMostFrequent) {
    // The eight flag bytes together form the key, so two rows share an entry only if all their
    // flag bits agree. Rows are added in ascending order, which makes front() the lowest row of a
    // pattern.
    std::map<std::array<int, 8>, std::vector<int>> patterns;
    for (int r = kFirst; r <= kLast; ++r) {
        std::array<int, 8> bytes{};
        for (int b = 0; b < 8; ++b) {
            bytes[static_cast<std::size_t>(b)] = equipmentFlagByte(rec(r), b);
        }
        patterns[bytes].push_back(r);
    }
    // This count has to come before the lookups below, since a lookup with [] can add entries to
    // the map.
    EXPECT_EQ(patterns.size(), 76u);
    struct Pattern {
        std::array<int, 8> bytes;
        std::size_t rows;
        std::array<int, 3> examples;
    };
    // Each byte is the sum of its bits from kBitCases. In the first pattern 0x06 is 2 + 4 in byte
    // 0, 0x04 is the movement bit {1, 4}, and the two 0x10 are {4, 16} and {7, 16}. The ten
    // patterns cover 208 of the 314 rows, which leaves 106 rows for the other 66.
    const Pattern top[] = {
        {{0x06, 0x04, 0x00, 0x00, 0x10, 0x00, 0x00, 0x10}, 105, {1022, 1084, 1298}},
        {{0x06, 0x00, 0x00, 0x40, 0x10, 0x00, 0x00, 0x10}, 32, {1041, 1086, 1237}},
        {{0x06, 0x04, 0x00, 0x00, 0x10, 0x00, 0x00, 0x20}, 19, {1083, 1101, 1183}},
        {{0x06, 0x00, 0x00, 0x80, 0x16, 0x10, 0x20, 0x00}, 11, {1059, 1330, 1333}},
        {{0x06, 0x04, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00}, 10, {1130, 1137, 1199}},
        {{0x06, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10}, 8, {1040, 1095, 1181}},
        {{0x06, 0x04, 0x00, 0x00, 0x14, 0x10, 0x00, 0x00}, 7, {1032, 1147, 1286}},
        {{0x0e, 0x04, 0x00, 0x00, 0x10, 0x00, 0x00, 0x10}, 6, {1165, 1170, 1306}},
        {{0x06, 0x04, 0x00, 0x00, 0x16, 0x10, 0x00, 0x00}, 5, {1125, 1289, 1291}},
        {{0x06, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x20}, 5, {1146, 1192, 1314}},
    };
    for (const auto& p : top) {
        // If a pattern is missing, [] adds an empty entry instead of failing; the size check on
        // the next line then reports it.
        const auto& rows = patterns[p.bytes];
        EXPECT_EQ(rows.size(), p.rows) << p.examples[0];
        for (int r : p.examples) {
            EXPECT_NE(std::find(rows.begin(), rows.end(), r), rows.end()) << r;
        }
    }
    // Every other pattern is rarer than the tenth.
    for (const auto& [bytes, rows] : patterns) {
        const bool inTop = std::any_of(std::begin(top), std::end(top), [&](const Pattern& p) { return p.bytes == bytes; });
        if (!inTop) {
            EXPECT_LT(rows.size(), 5u) << rows.front();
        }
    }
}

// ---------------------------------------------------------------- values

struct FieldFacts {
    const char* name;
    // A pointer to member lets one loop run the same checks over every column.
    int EquipmentRecord::*field;
    int min;
    int max;
    // The number of different values in the column, with 0 counted as a value like the rest.
    std::size_t distinct;
    std::map<int, int> leading;  // the most used values and their row counts
    // The bound is exclusive. The 1000 used for DF and SHELL_W can never be reached with 314 rows,
    // so it sets no limit there.
    int othersBelow;             // every other value stands in fewer rows than this
    // For each value given here, the complete list of rows that hold it, in ascending order.
    std::map<int, std::vector<int>> rowsOfValue;
};

TEST(TanksCategory, ValueCountsAndExtremes) {
    // The entries have to agree with each other. EQUIP1 238 is given as used in 9 rows, and its
    // list 1237-1242, 1244, 1245, 1292 has 6 + 2 + 1 = 9. SHELL_W has 3 different values, which
    // are 0 and the two named ones, so rows 1266 and 1095 are the only ones with a shell weight.
    const FieldFacts facts[] = {
        {"EQUIP1", &EquipmentRecord::EQUIP1, 4, 273, 114,
         {{114, 18}, {39, 15}, {198, 13}, {220, 11}, {184, 10}, {238, 9}}, 9,
         {{4, {1315}}, {238, rowList("1237-1242, 1244, 1245, 1292")}}},
        {"EQUIP2", &EquipmentRecord::EQUIP2, 0, 382, 134, {{31, 13}, {330, 13}, {342, 10}, {380, 10}}, 10,
         {{0, {1027, 1028, 1045, 1048, 1060}}, {382, {1150, 1151}}, {380, rowList("1237-1245, 1292")}}},
        {"AT", &EquipmentRecord::AT, 0, 80, 29, {{3, 44}, {40, 28}, {1, 27}, {5, 26}}, 26,
         {{0, {1067, 1076, 1164, 1176, 1266, 1303, 1308}}, {80, {1111}}}},
        {"AP", &EquipmentRecord::AP, 7, 500, 64, {{12, 32}, {78, 32}, {26, 24}, {215, 20}, {230, 16}}, 16,
         {{7, {1028}}, {500, {1275}}}},
        {"DF", &EquipmentRecord::DF, 2, 90, 76, {}, 1000, {{2, {1150}}, {90, {1086}}}},
        {"VOL", &EquipmentRecord::VOL, 3, 79, 49, {{29, 22}, {24, 18}, {23, 14}}, 14,
         {{3, {1137, 1138, 1150, 1151, 1165}}, {79, {1086}}}},
        {"WEIGHT", &EquipmentRecord::WEIGHT, 2500, 188000, 176, {{36000, 9}, {40000, 9}}, 9,
         {{2500, {1150}}, {188000, {1086}}}},
        {"ARMOR", &EquipmentRecord::ARMOR, 1, 69, 41, {{1, 44}, {2, 34}, {3, 26}, {20, 19}}, 19, {{69, {1333}}}},
        {"SHELL_W", &EquipmentRecord::SHELL_W, 0, 800, 3, {}, 1000, {{800, {1095}}, {365, {1266}}}},
    };
    for (const auto& f : facts) {
        SCOPED_TRACE(f.name);
        const auto counts = valueCounts(kFirst, kLast, f.field);
        // The map is ordered by value, so its first key is the column's minimum and its last key
        // the maximum.
        EXPECT_EQ(counts.begin()->first, f.min);
        EXPECT_EQ(counts.rbegin()->first, f.max);
        EXPECT_EQ(counts.size(), f.distinct);
        for (const auto& [value, rows] : counts) {
            const auto it = f.leading.find(value);
            if (it != f.leading.end()) {
                EXPECT_EQ(rows, it->second) << value;
            } else {
                EXPECT_LT(rows, f.othersBelow) << value;
            }
        }
        for (const auto& [value, rows] : f.rowsOfValue) {
            EXPECT_EQ(rowsWithValue(f.field, value), rows) << value;
        }
    }
    // The full distribution is given, and its counts add up to 314: 44 + 186 + 81 + 3 single rows.
    EXPECT_EQ(valueCounts(kFirst, kLast, &EquipmentRecord::AA),
              (std::map<int, int>{{0, 44}, {1, 186}, {2, 81}, {6, 1}, {7, 1}, {12, 1}}));
    EXPECT_EQ(rowsWhere(kFirst, kLast, [](const EquipmentRecord& r) { return r.AA > 2; }),
              (std::vector<int>{1040, 1119, 1275}));
    // With 12 here and 6 in row 1119, the remaining single value 7 from the distribution belongs
    // to row 1275.
    EXPECT_EQ(rec(1040).AA, 12);
    EXPECT_EQ(rec(1119).AA, 6);
    for (int r = kFirst; r <= kLast; ++r) {
        EXPECT_EQ(rec(r).ARTY_RNG | rec(r).EARLY_RNG | rec(r).SAM_RNG | rec(r).NUKE, 0) << r;
    }
}

// ---------------------------------------------------------------- eras

struct Spread {
    int min;
    int median;  // 0: not stated
    int max;
};

// Entries are filled by position, so the order of the members must match the table in the test.
// Both years are inclusive. Every row has exactly one movement bit, hence motorized, slow and fast
// add up to rows: 109 + 21 + 4 = 134 for 1939 to 1945.
struct Era {
    int firstYear;
    int lastYear;
    std::size_t rows;
    int motorized;
    int slow;
    int fast;
    // From here to nbc the counts belong to the bits {4, 16}, {7, 16}, {7, 32} and {4, 4}, in that
    // order.
    int kinetic;
    int poorGeometry;
    int fairGeometry;
    int nbc;
    Spread AT, AP, DF, ARMOR, VOL;
    int minWeight;
    int maxWeight;
    // The five bands add up to the era's rows, as in 0 + 4 + 11 + 0 + 0 = 15 for the first era.
    std::array<int, 5> weightBands;  // <5000, <20000, <45000, <60000, the rest
};

TEST(TanksCategory, ErasDifferAsStated) {
    // The eras follow each other from 1916 to 1994 without a gap, and their rows add up to the
    // whole category: 15 + 48 + 134 + 49 + 68 = 314. A change to one row's year therefore often
    // upsets two entries.
    const Era eras[] = {
        {1916, 1919, 15, 1, 14, 0, 15, 15, 0, 0, {1, 1, 8}, {9, 52, 102}, {7, 14, 18}, {1, 1, 3}, {8, 64, 68},
         6800, 37594, {0, 4, 11, 0, 0}},
        {1920, 1938, 48, 42, 4, 2, 48, 45, 0, 0, {0, 3, 5}, {9, 26, 137}, {2, 11, 20}, {1, 2, 6}, {3, 11, 71},
         2500, 70000, {10, 33, 3, 1, 1}},
        {1939, 1945, 134, 109, 21, 4, 119, 110, 20, 0, {0, 5, 24}, {7, 78, 500}, {4, 20, 90}, {1, 0, 35},
         {4, 23, 79}, 3400, 188000, {1, 58, 58, 12, 5}},
        {1946, 1969, 49, 30, 7, 12, 27, 0, 17, 17, {5, 28, 60}, {12, 215, 275}, {7, 52, 88}, {1, 20, 30},
         {11, 30, 47}, 7000, 66044, {0, 5, 29, 14, 1}},
        {1970, 1994, 68, 28, 0, 40, 53, 0, 4, 59, {28, 40, 80}, {12, 0, 258}, {20, 59, 88}, {3, 0, 69},
         {11, 29, 46}, 15000, 63218, {0, 5, 33, 22, 8}},
    };
    for (const auto& e : eras) {
        SCOPED_TRACE(e.firstYear);
        // A decade group is placed by its first year, so a 1960's row falls in the era that ends
        // in 1969 and a 1970's row in the last one.
        const auto rows = tankRows([&e](int r) { return groupYear(r) >= e.firstYear && groupYear(r) <= e.lastYear; });
        // Fatal on purpose: the code below takes front() and back() of the sorted values, which is
        // undefined for an empty vector.
        ASSERT_EQ(rows.size(), e.rows);
        auto count = [&rows](FlagBit bit) {
            return static_cast<int>(std::count_if(rows.begin(), rows.end(), [bit](int r) { return hasBit(rec(r), bit); }));
        };
        EXPECT_EQ(count({1, 4}), e.motorized);
        EXPECT_EQ(count({3, 64}), e.slow);
        EXPECT_EQ(count({3, 128}), e.fast);
        EXPECT_EQ(count({4, 16}), e.kinetic);
        EXPECT_EQ(count({7, 16}), e.poorGeometry);
        EXPECT_EQ(count({7, 32}), e.fairGeometry);
        EXPECT_EQ(count({4, 4}), e.nbc);
        const std::pair<const char*, std::pair<int EquipmentRecord::*, Spread>> spreads[] = {
            {"AT", {&EquipmentRecord::AT, e.AT}},         {"AP", {&EquipmentRecord::AP, e.AP}},
            {"DF", {&EquipmentRecord::DF, e.DF}},         {"ARMOR", {&EquipmentRecord::ARMOR, e.ARMOR}},
            {"VOL", {&EquipmentRecord::VOL, e.VOL}},
        };
        for (const auto& [name, s] : spreads) {
            const auto values = sortedValues(rows, s.first);
            EXPECT_EQ(values.front(), s.second.min) << name;
            EXPECT_EQ(values.back(), s.second.max) << name;
            if (s.second.median != 0) {
                // Both middle values, so that the median holds however an even count is read.
                EXPECT_EQ(values[(values.size() - 1) / 2], s.second.median) << name;
                // With 48 rows the two indices are 23 and 24; with 15 rows both are 7.
                EXPECT_EQ(values[values.size() / 2], s.second.median) << name;
            }
        }
        const auto weights = sortedValues(rows, &EquipmentRecord::WEIGHT);
        EXPECT_EQ(weights.front(), e.minWeight);
        EXPECT_EQ(weights.back(), e.maxWeight);
        std::array<int, 5> bands{};
        for (int w : weights) {
            // Each limit belongs to the band above it: a weight of exactly 20000 goes to index 2,
            // as does 37594, while 188000 goes to index 4.
            ++bands[w < 5000 ? 0 : w < 20000 ? 1 : w < 45000 ? 2 : w < 60000 ? 3 : 4];
        }
        EXPECT_EQ(bands, e.weightBands);
    }
    // No anti-air weapon on a tank of the First World War.
    EXPECT_TRUE(tankRows([](int r) { return groupYear(r) < 1920 && rec(r).AA != 0; }).empty());
    // Optics in the last era: Optics4 in 51 rows, the other levels in 16, none in row 1031.
    const auto modern = tankRows([](int r) { return groupYear(r) >= 1970; });
    // A zero byte 5 means that no optics bit is set. The 51 and 16 rows with optics and this
    // single one make up the era's 68.
    EXPECT_EQ(std::count_if(modern.begin(), modern.end(), [](int r) { return equipmentFlagByte(rec(r), 5) == 0; }), 1);
    EXPECT_EQ(equipmentFlagByte(rec(1031), 5), 0);
}

// ---------------------------------------------------------------- sub-kinds

TEST(TanksCategory, RowsUnderFiveTonnes) {
    const auto light = rowsWhere(kFirst, kLast, [](const EquipmentRecord& r) { return r.WEIGHT < 5000; });
    // These eleven rows are the ones the first weight band of the eras counts, 10 for 1920 to 1938
    // and 1 for 1939 to 1945.
    EXPECT_EQ(light, rowList("1022, 1027, 1028, 1137-1139, 1150, 1151, 1165, 1168, 1169"));
    // Each entry holds a name for the failure message, the column, and then its smallest and
    // largest value.
    const std::pair<const char*, std::pair<int EquipmentRecord::*, std::pair<int, int>>> spreads[] = {
        {"WEIGHT", {&EquipmentRecord::WEIGHT, {2500, 4750}}}, {"VOL", {&EquipmentRecord::VOL, {3, 7}}},
        {"DF", {&EquipmentRecord::DF, {2, 8}}},               {"AT", {&EquipmentRecord::AT, {1, 5}}},
        {"AP", {&EquipmentRecord::AP, {7, 35}}},
    };
    for (const auto& [name, s] : spreads) {
        const auto values = sortedValues(light, s.first);
        EXPECT_EQ(values.front(), s.second.first) << name;
        EXPECT_EQ(values.back(), s.second.second) << name;
    }
    for (int r : light) {
        // Rows 1027 and 1028 are the exceptions with 6 and 10; the other nine have armour 1.
        EXPECT_EQ(rec(r).ARMOR, r == 1027 ? 6 : r == 1028 ? 10 : 1) << r;
        EXPECT_GE(groupYear(r), 1930) << r;
        EXPECT_LE(groupYear(r), 1940) << r;
    }
}

TEST(TanksCategory, TanksOf1920To1945ByWeight) {
    struct Band {
        // from is inclusive and below exclusive, so a weight on a limit is counted in one band
        // only.
        int from;
        int below;
        std::size_t rows;
        int minArmor, maxArmor, minDefense, maxDefense;
        const char* listed;  // "" when the reference gives only the count
    };
    // The bands hold 91 + 61 + 13 + 6 = 171 rows. With the eleven rows under 5000 that makes 182,
    // the 48 + 134 rows of the two eras from 1920 to 1945. The last limit of 1000000 stands for no
    // upper end, as the heaviest row weighs 188000.
    const Band bands[] = {
        {5000, 20000, 91, 1, 12, 4, 25, ""},
        {20000, 45000, 61, 1, 15, 15, 56, ""},
        {45000, 60000, 13, 2, 22, 20, 63, "1083, 1084, 1101, 1177, 1179-1182, 1193-1197"},
        {60000, 1000000, 6, 5, 35, 13, 90, "1045, 1085, 1086, 1095, 1099, 1104"},
    };
    for (const auto& b : bands) {
        SCOPED_TRACE(b.from);
        const auto rows = tankRows([&b](int r) {
            return groupYear(r) >= 1920 && groupYear(r) <= 1945 && rec(r).WEIGHT >= b.from && rec(r).WEIGHT < b.below;
        });
        EXPECT_EQ(rows.size(), b.rows);
        if (b.listed[0] != '\0') {
            EXPECT_EQ(rows, rowList(b.listed));
        }
        const auto armor = sortedValues(rows, &EquipmentRecord::ARMOR);
        const auto defense = sortedValues(rows, &EquipmentRecord::DF);
        EXPECT_EQ(armor.front(), b.minArmor);
        EXPECT_EQ(armor.back(), b.maxArmor);
        EXPECT_EQ(defense.front(), b.minDefense);
        EXPECT_EQ(defense.back(), b.maxDefense);
    }
}

TEST(TanksCategory, CloseSupportRowsShareTheHullOfTheirGunRows) {
    // Support row first, gun row second. The pairs are written out because the distance between
    // the rows varies: 1249 follows its gun row, 1256 comes before it, and 1262 is three rows
    // after it.
    const std::pair<int, int> pairs[] = {{1249, 1248}, {1252, 1251}, {1254, 1253}, {1256, 1257},
                                         {1262, 1259}, {1265, 1258}, {1274, 1272}};
    std::vector<int> supportAT, gunAT, supportAP, gunAP;
    for (const auto& [support, gun] : pairs) {
        SCOPED_TRACE(support);
        EXPECT_NE(std::string(defaultEquipmentRowSources[support].englishName).find("CS"), std::string::npos);
        EXPECT_EQ(rec(support).EQUIP1, rec(gun).EQUIP1);
        EXPECT_EQ(rec(support).EQUIP2, rec(gun).EQUIP2);
        EXPECT_EQ(rec(support).VOL, rec(gun).VOL);
        EXPECT_EQ(rec(support).WEIGHT, rec(gun).WEIGHT);
        supportAT.push_back(rec(support).AT);
        gunAT.push_back(rec(gun).AT);
        supportAP.push_back(rec(support).AP);
        gunAP.push_back(rec(gun).AP);
    }
    // The vector is taken by value, so sorting it leaves the caller's copy in pair order. It must
    // not be empty, because front() and back() are read.
    auto spread = [](std::vector<int> v) {
        std::sort(v.begin(), v.end());
        return std::make_pair(v.front(), v.back());
    };
    // The ranges do not overlap: support rows reach an AT of 4 at most where gun rows start at 5,
    // and for AP it is the other way round, with 93 as the lowest support value and 56 as the
    // highest gun value.
    EXPECT_EQ(spread(supportAT), std::make_pair(1, 4));
    EXPECT_EQ(spread(gunAT), std::make_pair(5, 8));
    EXPECT_EQ(spread(supportAP), std::make_pair(93, 135));
    EXPECT_EQ(spread(gunAP), std::make_pair(12, 56));
    for (int r : {1262, 1265, 1274}) {
        // All three are also among the rows left out in the "but " list for this bit, so a change
        // here has to be made there too.
        EXPECT_FALSE(hasBit(rec(r), {4, 16})) << r;
    }
}

TEST(TanksCategory, SpecialRowsHoldTheirValues) {
    // Flame-throwers: the early ones lack a gun; the ones from the 1950's keep one.
    for (int r : rowList("1067, 1076, 1164, 1176, 1303, 1308")) {
        // Together with row 1266 these are all the tank rows with an AT of 0, as listed in the AT
        // facts of ValueCountsAndExtremes.
        EXPECT_EQ(rec(r).AT, 0) << r;
    }
    // Rows 1303 and 1308 have no AT either, but their AP is another value, so only four of the six
    // rows appear here.
    EXPECT_EQ(rowsWithValue(&EquipmentRecord::AP, 72), rowList("1067, 1076, 1164, 1176"));
    const auto lateFlame = sortedValues(rowList("1205, 1209, 1322"), &EquipmentRecord::AT);
    EXPECT_EQ(lateFlame.front(), 28);
    EXPECT_EQ(lateFlame.back(), 40);

    // Anti-aircraft rows; the BT-42 still has the category's highest AA.
    EXPECT_EQ(rec(1119).AP, 250);
    EXPECT_EQ(rec(1275).AP, 500);

    // Only the AVRE and the Sturmmörser have a shell weight, only the AVRE the engineer bit.
    EXPECT_EQ(rec(1266).SHELL_W, 365);
    EXPECT_EQ(rec(1095).SHELL_W, 800);
    EXPECT_EQ(rec(1095).AT, 4);

    // The amphibious LVTs.
    for (int r : {1300, 1301}) {
        EXPECT_EQ(rec(r).VOL, 48) << r;
        EXPECT_EQ(rec(r).WEIGHT, 17900) << r;
        EXPECT_EQ(rec(r).AA, 0) << r;
    }

    // Missile tank destroyers: strong against armour, weak against troops.
    for (int r : {1110, 1111, 1112}) {
        EXPECT_GE(rec(r).AT, 60) << r;
        EXPECT_LE(rec(r).AT, 80) << r;
        EXPECT_EQ(rec(r).AP, 12) << r;
        EXPECT_TRUE(hasBit(rec(r), {5, 8})) << r;
    }
    // The loop only keeps the values within 60 to 80. This line shows that 60 is really reached;
    // the upper end, 80, is tied to row 1111 by the AT facts.
    EXPECT_EQ(sortedValues({1110, 1111, 1112}, &EquipmentRecord::AT).front(), 60);

    // Reconnaissance rows are all dated 1931 to 1944.
    for (int r : rowsWithBit(kFirst, kLast, {0, 8})) {
        EXPECT_GE(groupYear(r), 1931) << r;
        EXPECT_LE(groupYear(r), 1944) << r;
    }

    // The armour qualifiers keep a plain thickness; their dated rows begin in 1966, 1979 and the 1970's.
    EXPECT_EQ(rec(1113).ARMOR, 58);
    const std::pair<FlagBit, int> firstYears[] = {{{4, 1}, 1966}, {{4, 2}, 1979}, {{6, 1}, 1970}};
    for (const auto& [bit, year] : firstYears) {
        // Starts above any real year, so the first row lowers it. If no row had the bit, 9999
        // would remain and fail the comparison.
        int earliest = 9999;
        for (int r : rowsWithBit(kFirst, kLast, bit)) {
            earliest = std::min(earliest, groupYear(r));
        }
        EXPECT_EQ(earliest, year) << "FLAG" << bit.byteIndex << " bit " << bit.value;
    }
    // Rows 1214, 1125 and 1203 carry the three bits in the order of the list above. Row 1203
    // stands in a decade group, whose year is read as the first of its decade.
    EXPECT_EQ(groupYear(1214), 1966);
    EXPECT_EQ(groupYear(1125), 1979);
    EXPECT_TRUE(isDecadeGroup(1203));
}

TEST(TanksCategory, FirstWorldWarTanksAndTheirPairs) {
    // Fifteen rows, the same number as in the first entry of the eras table.
    const auto rows = rowList("1041-1044, 1060, 1237-1245, 1292");
    EXPECT_EQ(tankRows([](int r) { return groupYear(r) < 1920; }), rows);
    // Row 1243 is missing here but present in the next list: it shares the value 380 in EQUIP2 but
    // not the 238 in EQUIP1. It is therefore also left out of the loop below.
    EXPECT_EQ(rowsWithValue(&EquipmentRecord::EQUIP1, 238), rowList("1237-1242, 1244, 1245, 1292"));
    EXPECT_EQ(rowsWithValue(&EquipmentRecord::EQUIP2, 380), rowList("1237-1245, 1292"));
    for (int r : rowList("1237-1242, 1244, 1245")) {
        SCOPED_TRACE(r);
        EXPECT_EQ(rec(r).VOL, 64);
        EXPECT_EQ(rec(r).ARMOR, 1);
        EXPECT_EQ(rec(r).AT, 1);
        // The eight rows have two weights, chosen by the year of their group: 29466 for 1918 and
        // 28450 for the others.
        EXPECT_EQ(rec(r).WEIGHT, groupYear(r) == 1918 ? 29466 : 28450);
    }
    // Female first, then Male; the two rows of a pair differ only in AP.
    for (int female : {1237, 1239, 1241, 1244}) {
        // The pairs rely on the Male row standing directly after its Female row, which the two
        // name checks below confirm.
        const int male = female + 1;
        SCOPED_TRACE(female);
        EXPECT_NE(std::string(defaultEquipmentRowSources[female].englishName).find("(Female)"), std::string::npos);
        EXPECT_NE(std::string(defaultEquipmentRowSources[male].englishName).find("(Male)"), std::string::npos);
        EXPECT_EQ(rec(female).AP, 12);
        EXPECT_EQ(rec(male).AP, 52);
        // Copies are needed because the next lines overwrite the two members that may differ, and
        // the table itself must stay as it is.
        EquipmentRecord a = rec(female);
        EquipmentRecord b = rec(male);
        a.AP = b.AP = 0;
        a.nameText = b.nameText;  // each row has its own name
        // Comparing the whole record rather than chosen members means that a difference in any
        // other column fails, including a column added later.
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
    }
    EXPECT_STREQ(defaultEquipmentRowSources[1243].englishName, "Mk-A Medium Tank");
}

// ---------------------------------------------------------------- group keys

TEST(TanksCategory, GroupKeysInTheOrderOfTheirFirstRow) {
    std::vector<std::string> order;
    // This loop starts at the header row, unlike most others, because the header's group key is
    // part of the reference list as well.
    for (int r = kHeader; r <= kLast; ++r) {
        const std::string key = defaultEquipmentRowSources[r].groupKey;
        // Searching the vector keeps the keys in order of first appearance; a set would sort them
        // and lose the order under test.
        if (std::find(order.begin(), order.end(), key) == order.end()) {
            order.push_back(key);
        }
    }
    // Fatal because the loop below uses the same index for both lists and would run past the end
    // of the shorter reference list.
    ASSERT_EQ(order.size(), std::size(kGroupKeysTanks));
    EXPECT_EQ(order.size(), 183u);
    const auto& keys = textKeyList();
    for (std::size_t i = 0; i < order.size(); ++i) {
        const TankGroupKey& g = kGroupKeysTanks[i];
        SCOPED_TRACE(g.key);
        EXPECT_EQ(order[i], g.key);
        // Where the text table already holds the English text, it is the reference's.
        const std::string& text = keys.texts.at(static_cast<std::size_t>(keys.slotOf.at(g.key)));
        if (!text.empty()) {
            EXPECT_EQ(text, g.text);
        }
        // A decade text's key ends in "_S" (one old key in "S"); a year text's key in the year.
        const std::string key = g.key;
        const std::string t = g.text;
        if (t.size() > 2 && t.compare(t.size() - 2, 2, "'s") == 0) {
            EXPECT_TRUE(key == "STR_COMMON_1930S" || key.compare(key.size() - 2, 2, "_S") == 0);
        } else if (key != "COMMON_USE") {
            // Compares the last four characters, so a key ending in 1944 needs a text ending in
            // 1944. COMMON_USE is exempt because it has no year. Both strings need four characters
            // or more: a shorter size minus 4 would wrap round and make substr throw.
            EXPECT_EQ(key.substr(key.size() - 4), t.substr(t.size() - 4));
        }
    }
}

TEST(TanksCategory, RowsRunByCountry) {
    struct Country {
        const char* text;
        int first;
        int last;
    };
    const Country countries[] = {
        {"Common equipment", 1022, 1023}, {"Argentina", 1024, 1024},    {"Austria", 1025, 1026},
        {"Belgium", 1027, 1028},          {"China", 1029, 1035},        {"Czechoslovakia", 1036, 1038},
        {"Egypt", 1039, 1039},            {"Finland", 1040, 1040},      {"France", 1041, 1059},
        {"Germany", 1060, 1114},          {"Hungary", 1115, 1120},      {"India", 1121, 1121},
        {"Israel", 1122, 1127},           {"Italy", 1128, 1136},        {"Japan", 1137, 1148},
        {"Jordan from UK", 1149, 1149},   {"Poland", 1150, 1155},       {"Romania", 1156, 1160},
        {"South Korea", 1161, 1162},      {"Soviet Union", 1163, 1222}, {"Sweden", 1223, 1231},
        {"Switzerland", 1232, 1235},      {"Ukraine", 1236, 1236},      {"United Kingdom", 1237, 1291},
        {"United States", 1292, 1334},    {"Yugoslavia", 1335, 1335},
    };
    int next = kFirst;
    for (const auto& c : countries) {
        // Each country has to start on the row after the previous one's last, so a gap and an
        // overlap both fail. "Common equipment" ends at 1023, which makes next 1024, the row of
        // Argentina.
        EXPECT_EQ(c.first, next) << c.text;
        next = c.last + 1;
        for (int r = c.first; r <= c.last; ++r) {
            const char* text = groupTextOf(defaultEquipmentRowSources[r].groupKey);
            // Fatal because the next lines build a std::string from the pointer, which must not be
            // null.
            ASSERT_NE(text, nullptr) << r;
            // The one group text without a blank before its hyphen.
            const std::string prefix = std::string(c.text) + (r == 1149 ? "- " : " - ");
            // The result 0 means the text begins with the country's name; a name found further on
            // in the text would not count.
            EXPECT_EQ(std::string(text).rfind(prefix, 0), 0u) << r << " " << text;
        }
    }
    EXPECT_EQ(next, kLast + 1);

    std::map<int, int> decades;
    int earliest = 9999;
    int latest = 0;
    for (int r = kFirst; r <= kLast; ++r) {
        // Integer division drops the last digit: 1944 / 10 * 10 is 1940.
        ++decades[groupYear(r) / 10 * 10];
        earliest = std::min(earliest, groupYear(r));
        latest = std::max(latest, groupYear(r));
    }
    // The counts add up to 314. A key without a readable year would add a decade 0 to the map and
    // fail, so this also shows that each tank row has a year.
    EXPECT_EQ(decades, (std::map<int, int>{{1910, 15}, {1920, 1}, {1930, 58}, {1940, 129}, {1950, 18},
                                           {1960, 25}, {1970, 23}, {1980, 32}, {1990, 13}}));
    EXPECT_EQ(earliest, 1916);
    EXPECT_EQ(latest, 1994);
    // Rows 1237 and 1238 are among the tanks dated before 1920 and so account for 1916, which
    // leaves 1121 and 1291 for 1994.
    EXPECT_EQ(tankRows([](int r) { return groupYear(r) == 1916 || groupYear(r) == 1994; }),
              (std::vector<int>{1121, 1237, 1238, 1291}));
}

}  // namespace
