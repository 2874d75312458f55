// Tests of the reconnaissance vehicles category (rows 707..806): its telling rows, its row list and
// the facts its reference states about flags, values and groups.
#include "catalogue_row_checks.h"
#include "reference_rows_reconnaissance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace catalogue_test;

namespace {

// Checks the reconnaissance part of defaultEquipmentTable against the reference rows and against
// expectations written out here: which rows carry which flag bits, how often field values occur,
// where the extremes lie, and how rows spread over group keys and decades. Each test first asks
// categoryDone() and skips itself while the category is incomplete, so none depends on another
// having run. Row 707 lies outside kFirst..kLast, and the checks that include it name 707
// directly. Many totals rest on the 99 rows from 708 to 806, so adding or moving a row means
// recounting them.
constexpr int kFirst = 708;
constexpr int kLast = 806;

// GTEST_SKIP() returns from the test body, so while this is false the checks below it do not run
// and the test is reported as skipped instead of failed.
bool categoryDone() {
    return categoryIsComplete(categoryOf(707));
}

// The rows of kFirst..kLast that are not in `rows`.
std::vector<int> allBut(const std::vector<int>& rows) {
    // The search is linear, so the rows passed in may stand in any order, while the result is in
    // ascending row order. For example, allBut({743, 797}) leaves 97 of the 99 rows.
    std::vector<int> rest;
    for (int r = kFirst; r <= kLast; ++r) {
        if (std::find(rows.begin(), rows.end(), r) == rows.end()) {
            rest.push_back(r);
        }
    }
    return rest;
}

std::vector<int> rowsWith(int EquipmentRecord::*field, int value) {
    return rowsWithValue(kFirst, kLast, field, value);
}

TEST(ReconnaissanceCategory, TellingRowsHoldExactlyTheirValues) {
    if (!categoryDone()) {
        GTEST_SKIP() << "category not filled in yet";
    }
    for (const auto& t : kTellingRowsReconnaissance) {
        expectTellingRow(t);
    }
}

TEST(ReconnaissanceCategory, EveryRowHasItsNameAndKeys) {
    if (!categoryDone()) {
        GTEST_SKIP() << "category not filled in yet";
    }
    expectCategoryRowsListed(kListedRowsReconnaissance, 707);
}

TEST(ReconnaissanceCategory, FlagBitsStandOnTheirRows) {
    if (!categoryDone()) {
        GTEST_SKIP() << "category not filled in yet";
    }
    // These are 27 rows, 15 up to row 735 and 12 from row 745 on. The six rows added in
    // motorizedAll make the 33 asserted below.
    const std::vector<int> motorized = join(join(join({708}, range(718, 721)), join({723, 724, 727}, range(729, 735))),
                                            join(join({745}, range(756, 759)), join({762, 763}, range(766, 770))));
    const std::vector<int> motorizedAll = join(motorized, {772, 779, 780, 782, 783, 801});
    // Rows that lack FLAG4 bit 16. The case below inverts the list with allBut, so the other 99 -
    // 20 = 79 rows must carry the bit.
    const std::vector<int> withoutKinetic = join(join({711, 722}, range(726, 728)),
                                                 {735, 737, 740, 741, 743, 764, 765, 772, 775, 786, 791, 793, 795,
                                                  805, 806});
    const std::vector<int> poorGeometry =
        join(join(join({708, 723, 724}, range(730, 733)), join(range(745, 753), range(756, 759))),
             join(join({762, 763}, range(766, 769)), join(range(779, 783), {800, 801})));
    // Read from the table instead of being listed, so its entry in the cases matches by
    // construction. What pins these rows down is the count of 34, the empty overlap with
    // poorGeometry and the three rows looked up further below.
    const std::vector<int> agile = rowsWithBit(kFirst, kLast, {6, 32});
    // An entry reads {{flag byte, bit value}, rows that carry the bit}. FLAG1 bit 4 and FLAG3 bit
    // 128 both come from motorizedAll, once directly and once through allBut, so each row must
    // have exactly one of the two: 33 + 66 = 99. Moving a row between them means editing
    // motorizedAll, and the sizes and combination counts below may shift with it.
    const std::vector<BitRows> cases = {
        {{0, 2}, allBut(range(709, 713))},
        {{0, 4}, range(kFirst, kLast)},
        {{0, 8}, allBut({743, 797})},
        {{1, 1}, {776}},
        {{1, 4}, motorizedAll},
        {{2, 16}, join(join({713}, range(727, 729)), join({736, 740, 741, 755, 761},
                                                          join(range(773, 778), {790, 794, 802, 803, 805, 806})))},
        {{3, 128}, allBut(motorizedAll)},
        {{4, 4}, join(join({722, 727, 739, 740, 744, 754}, range(774, 777)), join({793, 795, 796, 797}, {805, 806}))},
        {{4, 16}, allBut(withoutKinetic)},
        {{5, 1}, {755}},
        {{5, 2}, {725, 726, 735, 755, 760, 772, 776, 777, 791, 794, 796, 797}},
        {{5, 4}, {737, 741, 764, 765, 793, 795}},
        {{5, 16}, {740, 743, 805, 806}},
        {{6, 32}, agile},
        {{7, 16}, poorGeometry},
        {{7, 32}, {765, 805, 806}},
    };
    expectExactlyTheseBits(kFirst, kLast, cases);
    EXPECT_EQ(motorizedAll.size(), 33u);
    EXPECT_EQ(withoutKinetic.size(), 20u);
    EXPECT_EQ(poorGeometry.size(), 33u);

    // Agile and poor geometry exclude each other; the fair-geometry rows are agile; 32 rows have none.
    EXPECT_EQ(agile.size(), 34u);
    std::vector<int> both;
    // set_intersection and the binary_search below need ascending input. poorGeometry is written
    // in that order, and agile relies on rowsWithBit returning rows in table order.
    std::set_intersection(agile.begin(), agile.end(), poorGeometry.begin(), poorGeometry.end(),
                          std::back_inserter(both));
    EXPECT_TRUE(both.empty());
    for (int r : {765, 805, 806}) {
        EXPECT_TRUE(std::binary_search(agile.begin(), agile.end(), r)) << r;
    }
    // The two lists do not overlap, so 34 + 33 = 67 rows are taken and 99 - 67 = 32 remain.
    EXPECT_EQ(allBut(join(agile, poorGeometry)).size(), 32u);

    const auto combinations = flagCombinations(kFirst, kLast);
    // A key holds the bytes FLAG0 to FLAG7 with their bits added up: 14 in the first place is 2 +
    // 4 + 8. The two keys ending in 16 cover 23 + 10 = 33 rows, which is the whole of
    // poorGeometry. at() throws on a missing key, so a combination that vanishes also fails the
    // test.
    EXPECT_EQ(combinations.at({14, 4, 0, 0, 16, 0, 0, 16}), 23);
    EXPECT_EQ(combinations.at({14, 0, 0, 128, 16, 0, 0, 0}), 11);
    EXPECT_EQ(combinations.at({14, 0, 0, 128, 16, 0, 0, 16}), 10);
    EXPECT_EQ(combinations.at({14, 4, 0, 0, 16, 0, 0, 0}), 6);
    // The threshold 6 is the smallest of the four counts above. Four combinations reaching it
    // means that no fifth one is as common.
    int fourMostCommon = 0;
    for (const auto& [bytes, count] : combinations) {
        fourMostCommon += count >= 6 ? 1 : 0;
    }
    EXPECT_EQ(fourMostCommon, 4);
}

TEST(ReconnaissanceCategory, PicturesAndStrengths) {
    if (!categoryDone()) {
        GTEST_SKIP() << "category not filled in yet";
    }
    // The map is ordered by value, so begin() is the smallest value in use and rbegin() the
    // largest.
    const auto equip1 = valueCounts(kFirst, kLast, &EquipmentRecord::EQUIP1);
    EXPECT_EQ(equip1.size(), 47u);
    EXPECT_EQ(equip1.begin()->first, 10);
    EXPECT_EQ(equip1.rbegin()->first, 274);
    EXPECT_EQ(valuesInAtLeast(kFirst, kLast, &EquipmentRecord::EQUIP1, 4),
              (std::vector<int>{74, 211, 239, 242, 244, 254, 260, 274}));
    // Together with the list of values used at least four times, these counts fix the whole top
    // group: no value outside the map reaches 4.
    const std::map<int, int> mostUsedSilhouettes = {{254, 7}, {242, 5}, {274, 5}, {239, 4},
                                                    {211, 4}, {260, 4}, {244, 4}, {74, 4}};
    for (const auto& [value, count] : mostUsedSilhouettes) {
        EXPECT_EQ(equip1.at(value), count) << value;
    }

    const auto equip2 = valueCounts(kFirst, kLast, &EquipmentRecord::EQUIP2);
    EXPECT_EQ(equip2.size(), 48u);
    EXPECT_EQ(equip2.rbegin()->first, 363);
    // Zero counts as a value of its own, so these four rows supply one of the 48 distinct values.
    EXPECT_EQ(rowsWith(&EquipmentRecord::EQUIP2, 0), (std::vector<int>{730, 732, 733, 780}));
    EXPECT_EQ(valuesInAtLeast(kFirst, kLast, &EquipmentRecord::EQUIP2, 5), (std::vector<int>{25, 50, 110, 248, 275}));
    const std::map<int, int> mostUsedImages = {{25, 8}, {50, 7}, {248, 6}, {275, 5}, {110, 5}};
    for (const auto& [value, count] : mostUsedImages) {
        EXPECT_EQ(equip2.at(value), count) << value;
    }

    const auto at = valueCounts(kFirst, kLast, &EquipmentRecord::AT);
    EXPECT_EQ(at.size(), 15u);
    EXPECT_EQ(at.begin()->first, 1);
    EXPECT_EQ(at.rbegin()->first, 76);
    EXPECT_EQ(at.at(1), 29);
    EXPECT_EQ(at.at(3), 21);
    EXPECT_EQ(at.at(2), 14);
    EXPECT_EQ(at.at(38), 9);
    EXPECT_EQ(valuesInAtLeast(kFirst, kLast, &EquipmentRecord::AT, 9), (std::vector<int>{1, 2, 3, 38}));
    // The same rows as withoutKinetic in the flag test, except 711 and 786, whose AT is below 28.
    // A change to one list probably concerns the other.
    const std::vector<int> heavyArmed = join(join({722}, range(726, 728)),
                                             {735, 737, 740, 741, 743, 764, 765, 772, 775, 791, 793, 795, 805, 806});
    EXPECT_EQ(rowsWhere(kFirst, kLast, [](const EquipmentRecord& r) { return r.AT >= 28; }), heavyArmed);
    std::set<int> heavyValues;
    for (int r : heavyArmed) {
        heavyValues.insert(defaultEquipmentTable[r].AT);
    }
    EXPECT_EQ(heavyValues, (std::set<int>{28, 38, 40, 60, 76}));

    const auto ap = valueCounts(kFirst, kLast, &EquipmentRecord::AP);
    EXPECT_EQ(ap.size(), 26u);
    EXPECT_EQ(ap.at(12), 31);
    // The threshold equals the count of value 12, so this shows that no other AP value is as
    // frequent.
    EXPECT_EQ(valuesInAtLeast(kFirst, kLast, &EquipmentRecord::AP, 31), (std::vector<int>{12}));
    EXPECT_EQ(rowsWith(&EquipmentRecord::AP, 4), (std::vector<int>{780, 781}));
    EXPECT_EQ(rowsWith(&EquipmentRecord::AP, 215), (std::vector<int>{740}));
    EXPECT_EQ(ap.begin()->first, 4);
    EXPECT_EQ(ap.rbegin()->first, 215);

    // Comparing the whole map leaves no room for an unlisted value: the counts add up to the 99
    // rows.
    EXPECT_EQ(valueCounts(kFirst, kLast, &EquipmentRecord::AA),
              (std::map<int, int>{{0, 22}, {1, 49}, {2, 12}, {3, 10}, {4, 1}, {5, 5}}));
    EXPECT_EQ(rowsWith(&EquipmentRecord::AA, 5), (std::vector<int>{776, 777, 794, 796, 797}));
    EXPECT_EQ(rowsWith(&EquipmentRecord::AA, 4), (std::vector<int>{727}));

    const auto df = valueCounts(kFirst, kLast, &EquipmentRecord::DF);
    EXPECT_EQ(df.size(), 22u);
    EXPECT_EQ(df.at(6), 12);
    EXPECT_EQ(df.at(11), 11);
    EXPECT_EQ(df.at(10), 10);
    EXPECT_EQ(valuesInAtLeast(kFirst, kLast, &EquipmentRecord::DF, 10), (std::vector<int>{6, 10, 11}));
    EXPECT_EQ(rowsWith(&EquipmentRecord::DF, 2), (std::vector<int>{709, 710, 711, 762, 763, 769}));
    EXPECT_EQ(rowsWith(&EquipmentRecord::DF, 38), (std::vector<int>{765}));
    EXPECT_EQ(df.begin()->first, 2);
    EXPECT_EQ(df.rbegin()->first, 38);
}

TEST(ReconnaissanceCategory, BodiesAndZeroFields) {
    if (!categoryDone()) {
        GTEST_SKIP() << "category not filled in yet";
    }
    // These three rows have zero volume, weight and armour at once, so the one list serves all
    // three checks.
    const std::vector<int> unarmoredCars = {709, 710, 711};
    const auto vol = valueCounts(kFirst, kLast, &EquipmentRecord::VOL);
    EXPECT_EQ(vol.size(), 31u);
    EXPECT_EQ(rowsWith(&EquipmentRecord::VOL, 0), unarmoredCars);
    EXPECT_EQ(rowsWith(&EquipmentRecord::VOL, 42), (std::vector<int>{754, 805, 806}));
    EXPECT_EQ(vol.rbegin()->first, 42);
    EXPECT_EQ(vol.at(17), 11);
    EXPECT_EQ(vol.at(23), 10);
    EXPECT_EQ(valuesInAtLeast(kFirst, kLast, &EquipmentRecord::VOL, 10), (std::vector<int>{17, 23}));

    EXPECT_EQ(rowsWith(&EquipmentRecord::WEIGHT, 0), unarmoredCars);
    EXPECT_EQ(rowsWith(&EquipmentRecord::WEIGHT, 28000), (std::vector<int>{765}));
    EXPECT_EQ(valueCounts(kFirst, kLast, &EquipmentRecord::WEIGHT).rbegin()->first, 28000);
    // The lower bound keeps out the three rows of unarmoredCars, whose weight of 0 would otherwise
    // pass as light.
    EXPECT_EQ(rowsWhere(kFirst, kLast, [](const EquipmentRecord& r) { return r.WEIGHT > 0 && r.WEIGHT < 3000; }),
              (std::vector<int>{755, 762, 763, 769, 770}));
    const std::map<int, int> lightWeights = {{755, 2800}, {762, 2100}, {763, 2100}, {769, 2300}, {770, 2400}};
    for (const auto& [row, weight] : lightWeights) {
        EXPECT_EQ(defaultEquipmentTable[row].WEIGHT, weight) << row;
    }

    const auto armor = valueCounts(kFirst, kLast, &EquipmentRecord::ARMOR);
    // The counts and single rows checked here account for 97 of the 99 rows; two rows hold armour
    // values that are not named.
    EXPECT_EQ(armor.at(2), 36);
    EXPECT_EQ(armor.at(1), 24);
    EXPECT_EQ(armor.at(3), 13);
    EXPECT_EQ(armor.at(6), 9);
    EXPECT_EQ(armor.at(4), 8);
    EXPECT_EQ(rowsWith(&EquipmentRecord::ARMOR, 0), unarmoredCars);
    EXPECT_EQ(rowsWith(&EquipmentRecord::ARMOR, 17), (std::vector<int>{806}));
    EXPECT_EQ(rowsWith(&EquipmentRecord::ARMOR, 9), (std::vector<int>{805}));
    EXPECT_EQ(rowsWith(&EquipmentRecord::ARMOR, 8), (std::vector<int>{765}));
    EXPECT_EQ(rowsWith(&EquipmentRecord::ARMOR, 7), (std::vector<int>{740}));
    EXPECT_EQ(armor.rbegin()->first, 17);

    // Starts at 707, so that row is covered too. The OR is zero only when all five fields are
    // zero, which makes one check do for five. For rows 708..806 the largest VOL of 42 already
    // rules out 999, so the second check adds row 707.
    for (int r = 707; r <= kLast; ++r) {
        const EquipmentRecord& rec = defaultEquipmentTable[r];
        EXPECT_EQ(rec.ARTY_RNG | rec.EARLY_RNG | rec.SAM_RNG | rec.NUKE | rec.SHELL_W, 0) << r;
        EXPECT_NE(rec.VOL, 999) << r;
    }
    // The unarmoured cars are still usable types.
    for (int r : unarmoredCars) {
        // Zero volume, weight and armour must not go along with the Invalid flag here, and the
        // defence value must stay at least 1; the previous test puts it at 2 for these rows.
        EXPECT_FALSE(hasEquipmentFlag(defaultEquipmentTable[r], EquipmentFlag::Invalid)) << r;
        EXPECT_GE(defaultEquipmentTable[r].DF, 1) << r;
    }
}

TEST(ReconnaissanceCategory, GroupKeysAndDates) {
    if (!categoryDone()) {
        GTEST_SKIP() << "category not filled in yet";
    }
    // Counted from 707, so the values add up to 100, one more than the rows in kFirst..kLast.
    EXPECT_EQ(groupKeyCounts(707, kLast), (std::map<std::string, int>{
        {"COMMON_USE", 1}, {"STR_AUSTRIA_1990_S", 1}, {"STR_BELGIUM_1914", 2}, {"STR_BRAZIL_1970_S", 2},
        {"STR_BULGARIA_1980_S", 1}, {"STR_CANADA_1979", 1}, {"STR_CANADA_1980_S", 1}, {"STR_COMMON_1900S", 1},
        {"STR_COMMON_1930S", 2}, {"STR_COMMON_1940S", 2}, {"STR_COMMON_1960S", 1}, {"STR_COMMON_EQUIPMENT", 8},
        {"STR_FRANCE_1930", 1}, {"STR_FRANCE_1935", 1}, {"STR_FRANCE_1936", 1}, {"STR_FRANCE_1937", 1},
        {"STR_FRANCE_1950_S", 1}, {"STR_FRANCE_1951", 1}, {"STR_FRANCE_1960_S", 1}, {"STR_FRANCE_1961", 1},
        {"STR_FRANCE_1971", 1}, {"STR_FRANCE_1978", 1}, {"STR_FRANCE_1979", 1}, {"STR_FRANCE_1980", 1},
        {"STR_FRANCE_1980_S", 1}, {"STR_FRANCE_1981", 1}, {"STR_FRANCE_1990", 1}, {"STR_GERMANY_1934", 1},
        {"STR_GERMANY_1935", 1}, {"STR_GERMANY_1937", 2}, {"STR_GERMANY_1943", 2}, {"STR_GERMANY_1944", 2},
        {"STR_GERMANY_1945", 1}, {"STR_GERMANY_1975", 1}, {"STR_GERMANY_1989", 1}, {"STR_HUNGARY_1939", 1},
        {"STR_ITALY_1935", 1}, {"STR_ITALY_1941", 1}, {"STR_ITALY_1942", 1}, {"STR_JAPAN_1975", 1},
        {"STR_NETHERLANDS_1970_S", 1}, {"STR_POLAND_1930", 1}, {"STR_POLAND_1934", 1}, {"STR_RUSSIA_1916", 1},
        {"STR_SOUTH_AFRICA_1980_S", 1}, {"STR_SOUTH_AFRICA_1989", 1}, {"STR_SOVIET_UNION_1930_S", 1},
        {"STR_SOVIET_UNION_1934", 1}, {"STR_SOVIET_UNION_1936", 1}, {"STR_SOVIET_UNION_1942", 1},
        {"STR_SOVIET_UNION_1950", 1}, {"STR_SOVIET_UNION_1955", 1}, {"STR_SOVIET_UNION_1957", 1},
        {"STR_SOVIET_UNION_1966", 1}, {"STR_SOVIET_UNION_1970_S", 1}, {"STR_SOVIET_UNION_1980_S", 1},
        {"STR_SOVIET_UNION_1990_S", 1}, {"STR_SPAIN_1978", 1}, {"STR_UNITED_KINGDOM_1928", 1},
        {"STR_UNITED_KINGDOM_1938", 1}, {"STR_UNITED_KINGDOM_1939", 1}, {"STR_UNITED_KINGDOM_1940", 1},
        {"STR_UNITED_KINGDOM_1941", 2}, {"STR_UNITED_KINGDOM_1942", 3}, {"STR_UNITED_KINGDOM_1943", 1},
        {"STR_UNITED_KINGDOM_1944", 1}, {"STR_UNITED_KINGDOM_1952", 2}, {"STR_UNITED_KINGDOM_1953", 1},
        {"STR_UNITED_KINGDOM_1970_S", 3}, {"STR_UNITED_KINGDOM_1972", 1}, {"STR_UNITED_KINGDOM_1973", 1},
        {"STR_UNITED_STATES_1941", 1}, {"STR_UNITED_STATES_1943", 2}, {"STR_UNITED_STATES_1945", 1},
        {"STR_UNITED_STATES_1960_S", 2}, {"STR_UNITED_STATES_1966", 1}, {"STR_UNITED_STATES_1981", 1},
        {"STR_UNITED_STATES_1990_S", 1},
    }));
    // The decades add up to 91. The other eight of the 99 rows match the eight under
    // STR_COMMON_EQUIPMENT, a key without a year. A key such as STR_BELGIUM_1914 falls under 1910.
    EXPECT_EQ(decadeCounts(kFirst, kLast), (std::map<int, int>{{1900, 1}, {1910, 3}, {1920, 1}, {1930, 19}, {1940, 22},
                                                               {1950, 8}, {1960, 7}, {1970, 16}, {1980, 10}, {1990, 4}}));
}

}  // namespace
