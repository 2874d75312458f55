// Tests of the stated facts of each finished catalogue category: flag bits by row, value counts,
// the rows that hold each minimum and maximum, and the group keys.
#include "catalogue_row_checks.h"
#include "catalogue_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

using namespace catalogue_test;

namespace {

// ---------------------------------------------------------------- infantry and support troops

TEST(InfantryCategory, FlagBitsStandOnTheirRows) {
    // Each case pairs {flag byte, bit value} with the full list of rows that carry the bit. Both
    // ends of range are included, so range(1, 36) holds 36 rows, row 36 among them. Giving one
    // more infantry row an existing flag means adding it to that case; a flag new to this category
    // needs a case of its own.
    const std::vector<BitRows> cases = {
        {{0, 4}, range(1, 36)},
        {{0, 8}, {4, 5, 7, 8, 9, 31, 32}},
        {{0, 32}, {36}},
        {{1, 1}, {42}},
        {{1, 2}, join(join(range(1, 3), range(10, 42)), {})},
        {{3, 4}, range(4, 8)},
        {{3, 8}, {38}},
        {{3, 128}, {9}},
        {{4, 16}, {7, 8, 9, 10, 14, 15, 16, 20, 24, 28, 31, 32, 36}},
        {{5, 1}, join(join({2, 3, 8, 9, 10, 11, 12, 13}, range(16, 41)), {})},
        {{5, 32}, {39}},
        {{5, 64}, {40}},
        {{6, 2}, {2, 3}},
        {{6, 32}, range(1, 42)},
        {{7, 2}, {4, 5, 6}},
        {{7, 4}, {37}},
        {{7, 8}, join(join({1, 2, 3}, range(7, 42)), {})},
    };
    // Both calls must get the same bounds and the same list. The first looks at the listed bits,
    // the second at the bits that have no case, so leaving a case out does not leave its bit
    // unchecked.
    expectBitRows(1, 42, cases);
    expectNoOtherBits(1, 42, cases);
    // Exactly the anti-tank variants and teams share the most common combination.
    EXPECT_EQ(rowsWithFlagBytes(1, 42, 0, {4, 2, 0, 0, 0, 1, 32, 8}), 17);
}

// The expected counts and row lists below leave no row out, so moving a single unit to another
// value breaks at least two numbers. When a row changes on purpose, lower one count and raise
// another, and keep the totals at 42.
TEST(InfantryCategory, ValuesFollowTheFamilies) {
    // A whole map is compared, so an unexpected extra value fails just like a wrong count. The
    // counts add up to the 42 rows: 18 + 7 + 3 + 4 + 1 + 5 + 4.
    EXPECT_EQ(valueCounts(1, 42, &EquipmentRecord::EQUIP1),
              (std::map<int, int>{{0, 18}, {1, 7}, {3, 3}, {7, 4}, {9, 1}, {178, 5}, {275, 4}}));
    EXPECT_EQ(valueCounts(1, 42, &EquipmentRecord::EQUIP2),
              (std::map<int, int>{{176, 31}, {177, 3}, {178, 5}, {179, 1}, {181, 2}}));
    // This list and the AA counts after it describe the same split: rows 1 to 7, five single rows
    // and rows 39 to 42 make the 16 rows with AA 0, which leaves 26 rows with AA 1.
    EXPECT_EQ(rowsWhere(1, 42, [](const EquipmentRecord& r) { return r.AA == 0; }),
              join(join(range(1, 7), {14, 15, 33, 34, 35}), range(39, 42)));
    EXPECT_EQ(valueCounts(1, 42, &EquipmentRecord::AA), (std::map<int, int>{{0, 16}, {1, 26}}));

    struct DefenseCase {
        int df;
        std::vector<int> rows;
    };
    // The row lists are disjoint and cover the category: 22 + 6 + 7 + 2 + 1 + 2 + 2 = 42 rows. A
    // DF value outside this list would therefore take a row away from one of the cases and fail
    // there.
    const DefenseCase defense[] = {
        {10, join(join(range(10, 13), range(16, 32)), {36})},
        {5, {1, 2, 3, 7, 37, 38}},
        {3, {4, 5, 33, 34, 35, 39, 41}},
        {2, {40, 42}},
        {4, {6}},
        {6, {8, 14}},
        {7, {9, 15}},
    };
    for (const auto& c : defense) {
        // The lambda captures a plain copy of the value, and the same value is printed on failure
        // to tell which of the seven cases broke.
        const int df = c.df;
        EXPECT_EQ(rowsWhere(1, 42, [df](const EquipmentRecord& r) { return r.DF == df; }), c.rows) << df;
    }

    // Anti-tank variants: AT 5, 8, 15 and the base squad's AP plus 16.
    struct Family {
        int base;
        int baseAP;
        std::vector<int> variants;
        std::vector<int> variantAT;
    };
    // Variants and their AT values are matched by position, so both lists of a family need the
    // same length and order. Row 28 has two variants only, and they start at AT 8 instead of 5.
    const Family families[] = {
        {10, 19, {11, 12, 13}, {5, 8, 15}}, {16, 25, {17, 18, 19}, {5, 8, 15}},
        {20, 31, {21, 22, 23}, {5, 8, 15}}, {24, 34, {25, 26, 27}, {5, 8, 15}},
        {28, 40, {29, 30}, {8, 15}},
    };
    for (const auto& f : families) {
        EXPECT_EQ(defaultEquipmentTable[f.base].AP, f.baseAP) << f.base;
        // The base squads may have AT 0 or 1; the exact value is left open here, while the closed
        // list of AT values further down still applies to them.
        EXPECT_LE(defaultEquipmentTable[f.base].AT, 1) << f.base;
        for (std::size_t i = 0; i < f.variants.size(); ++i) {
            EXPECT_EQ(defaultEquipmentTable[f.variants[i]].AT, f.variantAT[i]) << f.variants[i];
            // For the squad of row 10 this gives 19 + 16 = 35 for rows 11 to 13. For row 28 it
            // gives 40 + 16 = 56, the value that a later line expects on rows 29 and 30 alone.
            EXPECT_EQ(defaultEquipmentTable[f.variants[i]].AP, f.baseAP + 16) << f.variants[i];
        }
    }
    for (int r : {33, 34, 35}) {
        EXPECT_EQ(defaultEquipmentTable[r].AP, 16) << r;
    }
    EXPECT_EQ(rowsWhere(1, 42, [](const EquipmentRecord& r) { return r.AP == 1; }), range(37, 40));
    EXPECT_EQ(rowsWhere(1, 42, [](const EquipmentRecord& r) { return r.AP == 0; }), (std::vector<int>{41, 42}));
    EXPECT_EQ(rowsWhere(1, 42, [](const EquipmentRecord& r) { return r.AP == 56; }), (std::vector<int>{29, 30}));
    // These rules hold for the whole category, so the loop visits every row instead of listing
    // exceptions. AT is held to a closed set, which means a new strength such as 10 has to be
    // added here as well.
    for (int r = 1; r <= 42; ++r) {
        const EquipmentRecord& rec = defaultEquipmentTable[r];
        EXPECT_TRUE(rec.AT == 0 || rec.AT == 1 || rec.AT == 5 || rec.AT == 8 || rec.AT == 15) << r;
        EXPECT_EQ(rec.VOL, 999) << r;
        EXPECT_EQ(rec.ARMOR, 1) << r;
        // Combining the fields with bitwise or gives 0 only if each of them is 0, so one check
        // covers five fields. A failure names the row but not the field.
        EXPECT_EQ(rec.ARTY_RNG | rec.SAM_RNG | rec.NUKE | rec.WEIGHT | rec.SHELL_W, 0) << r;
    }
}

// The range starts at row 0, one row before the range of the other infantry tests. The counts
// therefore add up to 43 and not 42: 1 + 5 + 1 + 3 + 19 + 1 + 13.
TEST(InfantryCategory, GroupKeys) {
    EXPECT_EQ(groupKeyCounts(0, 42), (std::map<std::string, int>{{"COMMON_USE", 1},
                                                                   {"STR_COMMON_1800S", 5},
                                                                   {"STR_COMMON_1870S", 1},
                                                                   {"STR_COMMON_1930S", 3},
                                                                   {"STR_COMMON_1940S", 19},
                                                                   {"STR_COMMON_1960S", 1},
                                                                   {"STR_COMMON_EQUIPMENT", 13}}));
}

// ---------------------------------------------------------------- anti-tank vehicles

TEST(AntiTankVehiclesCategory, FlagBitsStandOnTheirRows) {
    const std::vector<int> all = range(942, 1020);
    // This list decides two cases at once: its 25 rows are expected to carry bit {1, 4}, and the
    // other 54 of the 79 rows go into fast for bit {3, 128}. A row moved in or out of it changes
    // both expectations, so no vehicle can have both bits or neither.
    const std::vector<int> motorized = {942, 943, 946, 947, 950, 956, 957, 958, 959, 960, 961, 963, 964,
                                        965, 967, 968, 969, 971, 972, 973, 974, 983, 987, 1001, 1017};
    std::vector<int> fast;
    std::vector<int> armored;
    for (int r : all) {
        if (std::find(motorized.begin(), motorized.end(), r) == motorized.end()) {
            fast.push_back(r);
        }
        // Nine rows are left out of the armored list: 942, 943, 970 and 975 to 980. That leaves 70
        // rows for bit {0, 2}.
        if (r != 942 && r != 943 && r != 970 && (r < 975 || r > 980)) {
            armored.push_back(r);
        }
    }
    const std::vector<BitRows> cases = {
        {{0, 2}, armored},
        {{0, 4}, all},
        {{0, 8}, {968}},
        {{1, 1}, {966, 1017}},
        {{1, 4}, motorized},
        {{2, 16}, join(join({948, 949, 951, 952, 954, 962, 966, 989, 990, 996, 997, 999, 1001, 1002, 1003},
                            range(1005, 1013)),
                       {1015, 1016, 1019, 1020})},
        {{3, 128}, fast},
        {{4, 4}, {998, 1005, 1009, 1010, 1011, 1013, 1015, 1017, 1018}},
        {{4, 16}, {942, 943, 948, 956, 957, 958, 959, 960, 963, 964, 966, 968, 971}},
        {{5, 1}, join(join({964, 965}, range(975, 980)), {999, 1014})},
        {{5, 2}, {950, 953, 954, 965}},
        {{5, 4}, join({944, 945, 946, 947, 948, 949, 952, 955, 962, 983, 987}, {1006, 1007, 1008, 1009, 1011, 1014})},
        {{5, 8}, join(join(join({967}, range(975, 982)), join(range(984, 986), range(988, 999))),
                      join(range(1001, 1005), {1010, 1012, 1015, 1016, 1017, 1018, 1019}))},
        {{5, 16}, {951, 1000, 1013, 1020}},
        {{6, 32}, {951, 952, 953, 954, 962, 966, 970, 989, 990, 998, 999, 1005, 1009, 1010, 1011, 1012, 1013, 1015,
                   1016, 1018}},
        {{6, 64}, {942, 943}},
        {{7, 16}, {963}},
        {{7, 32}, {954, 968, 969}},
    };
    expectBitRows(942, 1020, cases);
    expectNoOtherBits(942, 1020, cases);
    // From here on whole rows of eight flag bytes are counted, which checks how bits occur
    // together and not just where each one stands. The first byte 6 is 2 + 4, so these 12 rows
    // have both bits {0, 2} and {0, 4}.
    EXPECT_EQ(rowsWithFlagBytes(942, 1020, 0, {6, 0, 0, 128, 0, 8, 0, 0}), 12);
    EXPECT_EQ(rowsWithFlagBytes(942, 1020, 0, {6, 4, 0, 0, 16, 0, 0, 0}), 6);
    // These six are rows 975 to 980. They lack bit {0, 2}, so their first byte is 4 and not 6, and
    // byte 5 is 9 because they stand in the lists of both {5, 8} and {5, 1}.
    EXPECT_EQ(rowsWithFlagBytes(942, 1020, 0, {4, 0, 0, 128, 0, 9, 0, 0}), 6);
    EXPECT_EQ(rowsWithFlagBytes(942, 1020, 0, {6, 0, 16, 128, 0, 8, 0, 0}), 5);
}

TEST(AntiTankVehiclesCategory, ValueCountsAndExtremes) {
    // The map is ordered by value, so its first key is the minimum, its last key the maximum, and
    // its size the number of distinct values. The tests below read their extremes this way.
    const auto equip1 = valueCounts(942, 1020, &EquipmentRecord::EQUIP1);
    EXPECT_EQ(equip1.size(), 39u);
    EXPECT_EQ(equip1.begin()->first, 11);
    EXPECT_LE(equip1.rbegin()->first, 273);
    EXPECT_EQ(rowsWhere(942, 1020, [](const EquipmentRecord& r) { return r.EQUIP1 == 207; }),
              join(range(1006, 1011), {1014}));
    // The at function throws when the value is missing, so a value that vanished from the table
    // fails the test. The index operator would not compile on this const map.
    EXPECT_EQ(equip1.at(229), 6);
    EXPECT_EQ(equip1.at(182), 6);
    EXPECT_EQ(rowsWhere(942, 1020, [](const EquipmentRecord& r) { return r.EQUIP1 == 11; }),
              (std::vector<int>{979, 980}));

    const auto equip2 = valueCounts(942, 1020, &EquipmentRecord::EQUIP2);
    EXPECT_EQ(equip2.size(), 36u);  // 35 images and 0
    EXPECT_EQ(rowsWhere(942, 1020, [](const EquipmentRecord& r) { return r.EQUIP2 == 0; }),
              (std::vector<int>{942, 943}));
    // Key 0 comes first because rows 942 and 943 have no picture, so the second key is the
    // smallest real picture number. This relies on the check just above that 0 is present.
    EXPECT_EQ(std::next(equip2.begin())->first, 21);
    EXPECT_EQ(equip2.at(283), 9);
    EXPECT_EQ(rowsWhere(942, 1020, [](const EquipmentRecord& r) { return r.EQUIP2 == 232; }),
              join(range(1006, 1011), {1014}));
    // Both the row and the maximum are needed: this line shows that row 945 alone holds 367, the
    // next that no other row goes higher.
    EXPECT_EQ(rowsWhere(942, 1020, [](const EquipmentRecord& r) { return r.EQUIP2 == 367; }), (std::vector<int>{945}));
    EXPECT_EQ(equip2.rbegin()->first, 367);

    const auto at = valueCounts(942, 1020, &EquipmentRecord::AT);
    EXPECT_EQ(at.begin()->first, 1);
    EXPECT_EQ(at.rbegin()->first, 80);
    EXPECT_EQ(at.at(38), 12);
    for (int r : {953, 954, 962, 965}) {
        EXPECT_EQ(defaultEquipmentTable[r].AT, 40) << r;
    }
    EXPECT_EQ(defaultEquipmentTable[972].AT, 23);
    EXPECT_EQ(defaultEquipmentTable[974].AT, 24);
    // Together with the first key above, this shows that the minimum of 1 belongs to row 948
    // alone.
    EXPECT_EQ(rowsWhere(942, 1020, [](const EquipmentRecord& r) { return r.AT == 1; }), (std::vector<int>{948}));

    const auto ap = valueCounts(942, 1020, &EquipmentRecord::AP);
    EXPECT_EQ(ap.at(0), 15);
    EXPECT_EQ(ap.at(12), 27);
    EXPECT_EQ(ap.at(27), 7);
    EXPECT_EQ(ap.at(162), 6);
    EXPECT_EQ(rowsWhere(942, 1020, [](const EquipmentRecord& r) { return r.AP == 215; }), (std::vector<int>{945, 947}));
    EXPECT_EQ(ap.rbegin()->first, 215);

    // The counts cover all 79 rows: 26 + 41 + 11 + 1.
    EXPECT_EQ(valueCounts(942, 1020, &EquipmentRecord::AA), (std::map<int, int>{{0, 26}, {1, 41}, {2, 11}, {3, 1}}));
    EXPECT_EQ(rowsWhere(942, 1020, [](const EquipmentRecord& r) { return r.AA == 3; }), (std::vector<int>{966}));

    const auto df = valueCounts(942, 1020, &EquipmentRecord::DF);
    EXPECT_EQ(df.at(10), 10);
    EXPECT_EQ(df.at(12), 9);
    // Shows that 10 and 12 are the two most common DF values. The limit is 9 because that is the
    // count of the less common one, and both are skipped since neither count is below 9.
    for (const auto& [value, count] : df) {
        if (value != 10 && value != 12) {
            EXPECT_LT(count, 9) << value;
        }
    }
    EXPECT_EQ(rowsWhere(942, 1020, [](const EquipmentRecord& r) { return r.DF == 2; }),
              join({942, 970}, range(975, 978)));
    EXPECT_EQ(rowsWhere(942, 1020, [](const EquipmentRecord& r) { return r.DF == 28; }), (std::vector<int>{953}));
    // Of the rows with bit {0, 2}, row 963 alone has a DF of 3 or less. The rows with DF 2 in the
    // check above all lack that bit.
    EXPECT_EQ(rowsWhere(942, 1020, [](const EquipmentRecord& r) { return hasBit(r, {0, 2}) && r.DF <= 3; }),
              (std::vector<int>{963}));

    // Seven rows with zero in VOL, WEIGHT and ARMOR alike. The list is shorter than the nine rows
    // without bit {0, 2}: rows 979 and 980 also lack the bit, yet their three values are not zero.
    const std::vector<int> unarmoredTrucks = join({942, 943, 970}, range(975, 978));
    EXPECT_EQ(rowsWhere(942, 1020, [](const EquipmentRecord& r) { return r.VOL == 0; }), unarmoredTrucks);
    EXPECT_EQ(rowsWhere(942, 1020, [](const EquipmentRecord& r) { return r.WEIGHT == 0; }), unarmoredTrucks);
    EXPECT_EQ(rowsWhere(942, 1020, [](const EquipmentRecord& r) { return r.ARMOR == 0; }), unarmoredTrucks);
    const auto vol = valueCounts(942, 1020, &EquipmentRecord::VOL);
    EXPECT_EQ(vol.at(24), 9);
    EXPECT_EQ(vol.at(28), 7);
    for (const auto& [value, count] : vol) {
        // Zero has to be skipped too. The seven unarmored trucks give it a count of 7, which is
        // not below the limit, although it is no real volume.
        if (value != 0 && value != 24 && value != 28) {
            EXPECT_LT(count, 7) << value;
        }
    }
    // Key 0 belongs to the unarmored trucks, so the second key is the smallest volume of a vehicle
    // that has one. The weights below are read in the same way.
    EXPECT_EQ(std::next(vol.begin())->first, 6);
    EXPECT_EQ(rowsWhere(942, 1020, [](const EquipmentRecord& r) { return r.VOL == 41; }), (std::vector<int>{965}));
    EXPECT_EQ(vol.rbegin()->first, 41);
    const auto weight = valueCounts(942, 1020, &EquipmentRecord::WEIGHT);
    EXPECT_EQ(std::next(weight.begin())->first, 2800);
    EXPECT_EQ(weight.rbegin()->first, 21000);
    EXPECT_EQ(weight.at(11200), 7);
    const auto armor = valueCounts(942, 1020, &EquipmentRecord::ARMOR);
    EXPECT_EQ(armor.at(1), 22);
    EXPECT_EQ(armor.at(2), 21);
    EXPECT_EQ(armor.at(3), 13);
    EXPECT_EQ(rowsWhere(942, 1020, [](const EquipmentRecord& r) { return r.ARMOR == 18; }), (std::vector<int>{953}));
    EXPECT_EQ(armor.rbegin()->first, 18);
    // The loop starts at 941, one row before the vehicles, so that the row ahead of them must have
    // zeros in these fields as well.
    for (int r = 941; r <= 1020; ++r) {
        const EquipmentRecord& rec = defaultEquipmentTable[r];
        EXPECT_EQ(rec.ARTY_RNG | rec.EARLY_RNG | rec.SAM_RNG | rec.NUKE | rec.SHELL_W, 0) << r;
    }
}

TEST(AntiTankVehiclesCategory, GroupKeys) {
    // Just the total of 45 distinct keys and a few telling counts are fixed here. A change between
    // two keys that are not named can pass, as long as the number of keys stays the same.
    const auto counts = groupKeyCounts(941, 1020);
    EXPECT_EQ(counts.size(), 45u);
    EXPECT_EQ(counts.at("COMMON_USE"), 1);
    EXPECT_EQ(counts.at("STR_COMMON_EQUIPMENT"), 18);
    EXPECT_EQ(counts.at("STR_FRANCE_1970_S"), 5);
    EXPECT_EQ(counts.at("STR_SOVIET_UNION_1970_S"), 4);
    EXPECT_EQ(counts.at("STR_BRAZIL_EX_US_M3"), 1);
}

// ---------------------------------------------------------------- ships

TEST(ShipsCategory, FlagBitsStandOnTheirRows) {
    // Several cases share their rows with a value checked in the next test. Bits {2, 128} and {7,
    // 64} stand on rows 1341 to 1343, the rows with SAM_RNG 20, and bit {4, 8} stands on rows 1343
    // and 1347, the rows with NUKE 125000. Changing one side calls for changing the other.
    const std::vector<BitRows> cases = {
        {{0, 4}, range(1337, 1347)},
        {{1, 1}, {1354}},
        {{1, 32}, join(range(1337, 1347), {1349, 1351, 1352, 1353})},
        {{1, 64}, join(range(1337, 1342), {1349})},
        {{1, 128}, range(1343, 1346)},
        {{2, 1}, {1347}},
        {{2, 2}, {1348}},
        {{2, 64}, range(1350, 1354)},
        {{2, 128}, range(1341, 1343)},
        {{3, 32}, {1342, 1343}},
        {{4, 8}, {1343, 1347}},
        {{4, 16}, {1350, 1353, 1354}},
        {{7, 64}, range(1341, 1343)},
    };
    expectBitRows(1337, 1354, cases);
    expectNoOtherBits(1337, 1354, cases);
    // Exactly one naval class bit per ship.
    for (int r = 1337; r <= 1354; ++r) {
        // The class lists above hold 7 + 4 + 1 + 1 + 5 = 18 rows for 18 ships. That sum alone
        // would not rule out one ship with two classes and another with none, so the bits are
        // counted ship by ship.
        int classes = 0;
        for (FlagBit bit : {FlagBit{1, 64}, FlagBit{1, 128}, FlagBit{2, 1}, FlagBit{2, 2}, FlagBit{2, 64}}) {
            classes += hasBit(defaultEquipmentTable[r], bit) ? 1 : 0;
        }
        EXPECT_EQ(classes, 1) << r;
    }
}

TEST(ShipsCategory, ValuesAndExtremes) {
    EXPECT_EQ(valueCounts(1337, 1354, &EquipmentRecord::EQUIP1), (std::map<int, int>{{258, 18}}));
    // Asking for the rows that differ from 999 fixes the whole column except one number: 17 ships
    // have 999, and row 1350 has some other value that is not stated.
    EXPECT_EQ(rowsWhere(1337, 1354, [](const EquipmentRecord& r) { return r.VOL != 999; }), (std::vector<int>{1350}));
    EXPECT_EQ(rowsWhere(1337, 1354, [](const EquipmentRecord& r) { return r.NUKE == 125000; }),
              (std::vector<int>{1343, 1347}));
    EXPECT_EQ(rowsWhere(1337, 1354, [](const EquipmentRecord& r) { return r.SAM_RNG == 20; }), range(1341, 1343));
    EXPECT_EQ(rowsWhere(1337, 1354, [](const EquipmentRecord& r) { return r.ARTY_RNG == 30; }),
              (std::vector<int>{1347}));
    EXPECT_EQ(rowsWhere(1337, 1354, [](const EquipmentRecord& r) { return r.DF == 10; }), (std::vector<int>{1349}));
    EXPECT_EQ(rowsWhere(1337, 1354, [](const EquipmentRecord& r) { return r.DF == 800; }), (std::vector<int>{1347}));
    for (int r = 1336; r <= 1354; ++r) {
        const EquipmentRecord& rec = defaultEquipmentTable[r];
        EXPECT_EQ(rec.ARMOR, 1) << r;
        EXPECT_EQ(rec.WEIGHT, 0) << r;
        // ARMOR is 1 on each of these rows while the flag is off, so the value alone does not tell
        // whether a unit counts as armored.
        EXPECT_FALSE(hasEquipmentFlag(rec, EquipmentFlag::Armored)) << r;
    }
}

TEST(ShipsCategory, GroupKeys) {
    // The row before the first ship is included, so the counts add up to 19: 1 + 16 + 1 + 1.
    EXPECT_EQ(groupKeyCounts(1336, 1354), (std::map<std::string, int>{{"COMMON_USE", 1},
                                                                        {"STR_COMMON_EQUIPMENT", 16},
                                                                        {"STR_UNITED_STATES_1944", 1},
                                                                        {"STR_UNITED_STATES_1960_S", 1}}));
}

// ---------------------------------------------------------------- helicopters

TEST(HelicoptersCategory, FlagBitsStandOnTheirRows) {
    // Byte 5 divides the 39 helicopters into four groups: these 10 rows with 16, two rows with 4,
    // 21 rows with 8 and six rows with 0.
    const std::vector<int> optics4 = {1362, 1377, 1378, 1381, 1383, 1387, 1390, 1391, 1392, 1393};
    const std::vector<BitRows> cases = {
        {{0, 4}, range(1360, 1394)},
        {{0, 8}, {1356, 1384, 1388, 1389, 1390}},
        {{1, 8}, range(1356, 1394)},
        {{1, 32}, range(1356, 1394)},
        {{4, 16}, range(1356, 1360)},
        {{5, 4}, {1373, 1380}},
        {{5, 8}, rowsWhere(1356, 1394, [](const EquipmentRecord& r) { return equipmentFlagByte(r, 5) == 8; })},
        {{5, 16}, optics4},
        {{6, 4}, {1357, 1379, 1380, 1381}},
        {{6, 8}, {1358}},
        {{6, 16}, {1359}},
    };
    expectBitRows(1356, 1394, cases);
    expectNoOtherBits(1356, 1394, cases);
    // The expected rows for bit {5, 8} are read from the table itself, by byte 5 being exactly 8.
    // That case proves that the bit never stands beside another bit of its byte, but not how many
    // rows have it, so the number is fixed here.
    EXPECT_EQ(rowsWithBit(1356, 1394, {5, 8}).size(), 21u);
    EXPECT_EQ(rowsWhere(1356, 1394, [](const EquipmentRecord& r) { return equipmentFlagByte(r, 5) == 0; }),
              join(range(1356, 1360), {1389}));
    // The second byte 40 is 8 + 32, the two bits that every helicopter has. In the last of these
    // three lines the first byte 12 is 4 + 8, which picks rows 1384 and 1388.
    EXPECT_EQ(rowsWithFlagBytes(1356, 1394, 0, {4, 40, 0, 0, 0, 8, 0, 0}), 18);
    EXPECT_EQ(rowsWithFlagBytes(1356, 1394, 0, {4, 40, 0, 0, 0, 16, 0, 0}), 8);
    EXPECT_EQ(rowsWithFlagBytes(1356, 1394, 0, {12, 40, 0, 0, 0, 8, 0, 0}), 2);
}

TEST(HelicoptersCategory, ValueCountsAndExtremes) {
    // The counts of each of these maps add up to the 39 helicopters, here 7 + 16 + 2 + 2 + 11 + 1.
    // A row that changes its value must therefore change two entries of the map.
    EXPECT_EQ(valueCounts(1356, 1394, &EquipmentRecord::EQUIP1),
              (std::map<int, int>{{191, 7}, {192, 16}, {193, 2}, {194, 2}, {195, 11}, {217, 1}}));
    EXPECT_EQ(valueCounts(1356, 1394, &EquipmentRecord::EQUIP2),
              (std::map<int, int>{{213, 7}, {243, 1}, {302, 3}, {306, 2}, {307, 7}, {340, 1}, {341, 2}, {366, 15},
                                  {374, 1}}));
    EXPECT_EQ(rowsWhere(1356, 1394, [](const EquipmentRecord& r) { return r.EQUIP2 == 302; }), range(1379, 1381));
    EXPECT_EQ(rowsWhere(1356, 1394, [](const EquipmentRecord& r) { return r.EQUIP2 == 341; }),
              (std::vector<int>{1392, 1393}));
    EXPECT_EQ(valueCounts(1356, 1394, &EquipmentRecord::AT),
              (std::map<int, int>{{1, 2}, {2, 4}, {40, 1}, {48, 1}, {60, 17}, {65, 3}, {80, 3}, {89, 8}}));
    EXPECT_EQ(rowsWhere(1356, 1394, [](const EquipmentRecord& r) { return r.AT == 2; }),
              (std::vector<int>{1358, 1359, 1360, 1389}));
    EXPECT_EQ(valueCounts(1356, 1394, &EquipmentRecord::AP),
              (std::map<int, int>{{12, 2}, {27, 1}, {80, 3}, {107, 18}, {160, 2}, {187, 6}, {220, 4}, {335, 3}}));
    EXPECT_EQ(rowsWhere(1356, 1394, [](const EquipmentRecord& r) { return r.AP == 335; }),
              (std::vector<int>{1382, 1383, 1391}));
    EXPECT_EQ(valueCounts(1356, 1394, &EquipmentRecord::DF), (std::map<int, int>{{8, 18}, {12, 7}, {18, 14}}));

    // With 24 different ranges a full map would be hard to read, so the number of values, both
    // ends and the rows of four chosen ranges stand in for it.
    const auto ranges = valueCounts(1356, 1394, &EquipmentRecord::ARTY_RNG);
    EXPECT_EQ(ranges.size(), 24u);
    EXPECT_EQ(ranges.begin()->first, 130);
    EXPECT_EQ(ranges.rbegin()->first, 530);
    EXPECT_EQ(rowsWhere(1356, 1394, [](const EquipmentRecord& r) { return r.ARTY_RNG == 130; }),
              (std::vector<int>{1393}));
    EXPECT_EQ(rowsWhere(1356, 1394, [](const EquipmentRecord& r) { return r.ARTY_RNG == 530; }),
              (std::vector<int>{1378}));
    EXPECT_EQ(rowsWhere(1356, 1394, [](const EquipmentRecord& r) { return r.ARTY_RNG == 200; }),
              join(range(1357, 1361), {1376}));
    EXPECT_EQ(rowsWhere(1356, 1394, [](const EquipmentRecord& r) { return r.ARTY_RNG == 240; }),
              join({1368}, range(1379, 1381)));
    // Row 1355 comes before the first helicopter and has to hold the same constants.
    for (int r = 1355; r <= 1394; ++r) {
        const EquipmentRecord& rec = defaultEquipmentTable[r];
        EXPECT_EQ(rec.VOL, 999) << r;
        EXPECT_EQ(rec.ARMOR, 1) << r;
        EXPECT_EQ(rec.AA | rec.SAM_RNG | rec.NUKE | rec.WEIGHT | rec.SHELL_W, 0) << r;
    }
}

TEST(HelicoptersCategory, GroupKeys) {
    // Row 1355 is counted as well, so the 23 keys share 40 rows.
    EXPECT_EQ(groupKeyCounts(1355, 1394),
              (std::map<std::string, int>{
                  {"COMMON_USE", 1},           {"STR_COMMON_1960S", 6},          {"STR_COMMON_1980S", 1},
                  {"STR_FRANCE_1960_S", 3},    {"STR_FRANCE_1970_S", 5},         {"STR_FRANCE_1973", 1},
                  {"STR_FRANCE_GERMANY_2001", 1}, {"STR_FRANCE_YUGOSLAVIA", 1},  {"STR_GERMANY_1970_S", 1},
                  {"STR_ITALY_1970_S", 2},     {"STR_ITALY_1990", 1},            {"STR_RUSSIA_1990_S", 1},
                  {"STR_RUSSIA_2000_PLUS", 2}, {"STR_SOUTH_AFRICA_1992", 1},     {"STR_SOVIET_UNION_1970_S", 2},
                  {"STR_UNITED_KINGDOM_1960_S", 1}, {"STR_UNITED_KINGDOM_1970_S", 1}, {"STR_UNITED_STATES_1960_S", 1},
                  {"STR_UNITED_STATES_1970_S", 2}, {"STR_UNITED_STATES_1980_S", 3}, {"STR_UNITED_STATES_1984", 1},
                  {"STR_UNITED_STATES_1985", 1}, {"STR_UNITED_STATES_1990_S", 1}}));
}

}  // namespace
