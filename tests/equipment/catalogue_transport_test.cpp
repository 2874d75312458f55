// Tests of the transport, APC and IFV category (rows 807..940): its telling rows, its row list and
// the facts its reference states about flags, weapons, bodies and groups.
#include "catalogue_row_checks.h"
#include "reference_rows_transport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <tuple>
#include <vector>

using namespace catalogue_test;

namespace {

// Starts one past the header row 807, so the ranges below cover 133 rows (940 - 808 + 1). A check
// that must include the header passes 807 itself.
constexpr int kFirst = 808;
constexpr int kLast = 940;

// Looks the category up by its header row 807 and wants all of its rows filled, the header
// included. Each test asks this first and skips itself otherwise, so the exact numbers below are
// compared only against a finished category. If no category starts at 807, categoryOf throws and
// the test fails instead of skipping.
bool categoryDone() {
    return categoryIsComplete(categoryOf(807));
}

// The four kinds of the category.
const std::vector<int> kTransports = join(range(808, 817), {824, 825});
// Together with the transports, these lists split 808..940 without gap or overlap: 12 + 6 + 10 +
// 105 = 133 rows. A row moved from one list to another changes the per-kind counts further down.
const std::vector<int> kEngineerVehicles = range(818, 823);
const std::vector<int> kGenericApcs = range(826, 835);
const std::vector<int> kNationalVehicles = range(836, 940);

bool contains(const std::vector<int>& rows, int row) {
    return std::find(rows.begin(), rows.end(), row) != rows.end();
}

// Walks the category in index order, whatever the order of `rows`, so the result can be compared
// directly with what rowsWithBit and rowsWhere return. The header row 807 is never part of it.
std::vector<int> allBut(const std::vector<int>& rows) {
    std::vector<int> rest;
    for (int r = kFirst; r <= kLast; ++r) {
        if (!contains(rows, r)) {
            rest.push_back(r);
        }
    }
    return rest;
}

// The cast brings the iterator difference of count_if down to int, the element type of the
// expected arrays.
int countWithBit(const std::vector<int>& rows, FlagBit bit) {
    return static_cast<int>(std::count_if(rows.begin(), rows.end(),
                                          [bit](int r) { return hasBit(defaultEquipmentTable[r], bit); }));
}

using Weapons = std::tuple<int, int, int>;  // AT, AP, AA

// Bundling the three strengths in a tuple lets one == compare a whole weapon set, so a row that
// matches in only two of them does not count.
Weapons weaponsOf(int row) {
    const EquipmentRecord& r = defaultEquipmentTable[row];
    return {r.AT, r.AP, r.AA};
}

using Body = std::tuple<int, int, int>;  // VOL, WEIGHT, ARMOR

Body bodyOf(int row) {
    const EquipmentRecord& r = defaultEquipmentTable[row];
    return {r.VOL, r.WEIGHT, r.ARMOR};
}

TEST(TransportCategory, TellingRowsHoldExactlyTheirValues) {
    if (!categoryDone()) {
        GTEST_SKIP() << "category not filled in yet";
    }
    // A mismatch in one row does not stop the loop: expectTellingRow uses EXPECT checks and a
    // trace with the row number, so one run reports the differences of all telling rows.
    for (const auto& t : kTellingRowsTransport) {
        expectTellingRow(t);
    }
}

TEST(TransportCategory, EveryRowHasItsNameAndKeys) {
    if (!categoryDone()) {
        GTEST_SKIP() << "category not filled in yet";
    }
    expectCategoryRowsListed(kListedRowsTransport, 807);
}

// Counts each flag bit separately in the four kinds, so a bit that moves from one kind to another
// is noticed even when its total stays the same.
TEST(TransportCategory, FlagBitCountsPerKind) {
    if (!categoryDone()) {
        GTEST_SKIP() << "category not filled in yet";
    }
    struct Case {
        FlagBit bit;
        std::array<int, 4> counts;  // transports, engineer vehicles, generic APCs, national vehicles
    };
    // The five bits that the next test treats as ways of moving can be cross-checked here: {0,
    // 64}, {3, 4}, {3, 64}, {1, 4} and {3, 128} stand on 1 + 1 + 2 + 30 + 99 = 133 rows, one for
    // each row of the range.
    const Case cases[] = {
        {{0, 2}, {5, 5, 10, 104}},  {{0, 4}, {2, 3, 10, 104}}, {{0, 32}, {0, 5, 0, 0}},  {{0, 64}, {1, 0, 0, 0}},
        {{1, 1}, {12, 0, 10, 104}}, {{1, 4}, {5, 4, 0, 21}},   {{2, 16}, {3, 1, 0, 55}}, {{3, 4}, {1, 0, 0, 0}},
        {{3, 8}, {0, 1, 0, 0}},     {{3, 32}, {0, 1, 0, 0}},   {{3, 64}, {0, 2, 0, 0}},  {{3, 128}, {5, 0, 10, 84}},
        {{4, 4}, {0, 1, 0, 52}},    {{4, 16}, {1, 1, 7, 77}},  {{5, 1}, {4, 0, 0, 4}},   {{5, 2}, {0, 0, 2, 22}},
        {{5, 4}, {0, 0, 0, 10}},    {{5, 8}, {1, 0, 0, 13}},   {{5, 16}, {0, 0, 0, 1}},  {{6, 32}, {0, 0, 0, 47}},
        {{6, 64}, {2, 0, 0, 2}},    {{7, 16}, {0, 0, 0, 4}},   {{7, 32}, {0, 0, 0, 14}},
    };
    std::vector<BitRows> present;
    for (const auto& c : cases) {
        const std::array<int, 4> counts = {countWithBit(kTransports, c.bit), countWithBit(kEngineerVehicles, c.bit),
                                           countWithBit(kGenericApcs, c.bit), countWithBit(kNationalVehicles, c.bit)};
        EXPECT_EQ(counts, c.counts) << "FLAG" << c.bit.byteIndex << " bit " << c.bit.value;
        // Keeps the rows found for this bit, for the two checks after the loop.
        present.push_back({c.bit, rowsWithBit(kFirst, kLast, c.bit)});
    }
    // The rows in `present` were read from the same table, so for listed bits this call agrees by
    // construction. Its weight lies on the unlisted bits, which it expects on no row: a new bit in
    // the data fails here until it gets a case above.
    expectExactlyTheseBits(kFirst, kLast, present);  // no bit outside the table
    // 133 is the size of the range, so no bit may stand on every row. The most frequent one, {1,
    // 1}, reaches 12 + 0 + 10 + 104 = 126.
    for (const auto& p : present) {
        EXPECT_LT(p.rows.size(), 133u) << "FLAG" << p.bit.byteIndex << " bit " << p.bit.value;
    }
}

TEST(TransportCategory, FlagBitsOfNamedRows) {
    if (!categoryDone()) {
        GTEST_SKIP() << "category not filled in yet";
    }
    // Exactly one way of moving per row.
    const FlagBit movement[] = {{0, 64}, {3, 4}, {3, 64}, {1, 4}, {3, 128}};
    // Counting the ways per row catches what totals cannot: one row with two movement bits and
    // another with none would still add up to 133.
    for (int r = kFirst; r <= kLast; ++r) {
        int ways = 0;
        for (FlagBit bit : movement) {
            ways += hasBit(defaultEquipmentTable[r], bit) ? 1 : 0;
        }
        EXPECT_EQ(ways, 1) << r;
    }
    EXPECT_EQ(rowsWithBit(kFirst, kLast, {0, 64}), (std::vector<int>{808}));
    EXPECT_EQ(rowsWithBit(kFirst, kLast, {3, 4}), (std::vector<int>{809}));
    EXPECT_EQ(rowsWithBit(kFirst, kLast, {3, 64}), (std::vector<int>{819, 821}));
    EXPECT_EQ(rowsWithBit(kFirst, kLast, {3, 8}), (std::vector<int>{818}));
    EXPECT_EQ(rowsWithBit(kFirst, kLast, {3, 32}), (std::vector<int>{821}));
    EXPECT_EQ(rowsWithBit(kFirst, kLast, {0, 32}), range(819, 823));
    // The six engineer vehicles and row 880 are the only rows without this bit, which leaves 133 -
    // 7 = 126, the sum of its four counts in the test before.
    EXPECT_EQ(rowsWithBit(kFirst, kLast, {1, 1}), allBut(join(kEngineerVehicles, {880})));
    // What remains is the 10 generic APCs and 104 of the 105 national vehicles, hence the 10 and
    // 104 in the counts of both bits. Row 914 is taken out because it must hold neither bit, which
    // is checked after the inner loop.
    const std::vector<int> armedVehicles = allBut(join(join(kTransports, kEngineerVehicles), {914}));
    for (FlagBit bit : {FlagBit{0, 2}, FlagBit{0, 4}}) {
        for (int r : armedVehicles) {
            EXPECT_TRUE(hasBit(defaultEquipmentTable[r], bit)) << r;
        }
        EXPECT_FALSE(hasBit(defaultEquipmentTable[914], bit));
    }
    // Neighbouring transports differ here: the bit is absent on 811 and present on 812, so the
    // five transports counted for it are not simply the first five.
    EXPECT_FALSE(hasBit(defaultEquipmentTable[811], {0, 2}));
    EXPECT_TRUE(hasBit(defaultEquipmentTable[812], {0, 2}));
    // The rows come back in index order, so front() is the lowest one. No transport or generic APC
    // holds this bit, so the rows after 823 start at 836 or later.
    EXPECT_EQ(rowsWithBit(kFirst, kLast, {4, 4}).front(), 823);  // the engineer tank, then national vehicles
    EXPECT_EQ(rowsWithBit(kFirst, kLast, {5, 1}), join(range(810, 813), range(907, 910)));
    EXPECT_EQ(rowsWithBit(kFirst, kLast, {5, 16}), (std::vector<int>{906}));
    EXPECT_EQ(rowsWithBit(kFirst, kLast, {6, 64}), (std::vector<int>{810, 815, 893, 894}));
    EXPECT_EQ(rowsWithBit(kFirst, kLast, {7, 16}), (std::vector<int>{864, 865, 866, 927}));
    EXPECT_EQ(rowsWhere(kFirst, kLast,
                        [](const EquipmentRecord& r) {
                            // The mask 30 keeps bits 2, 4, 8 and 16 of FLAG5 and leaves out bit 1,
                            // which is checked separately above. Clearing the lowest set bit with
                            // optics & (optics - 1) leaves something only if two or more are set:
                            // 6 & 5 = 4 counts, 16 & 15 = 0 does not.
                            const int optics = equipmentFlagByte(r, 5) & 30;
                            return optics != 0 && (optics & (optics - 1)) != 0;
                        }),
              (std::vector<int>{915, 916}));
    for (int r : {915, 916}) {
        // Pins down which two bits meet on these rows: 6 is 2 + 4, with 8 and 16 clear.
        EXPECT_EQ(equipmentFlagByte(defaultEquipmentTable[r], 5) & 30, 6) << r;
    }

    // Kinetic anti-armour goes with AT 1..5, never with 8 or more, and not with the AGL truck or the
    // wheeled AGL, 20mm and 30mm APCs.
    EXPECT_EQ(rowsWithBit(kFirst, kLast, {4, 16}),
              rowsWhere(kFirst, kLast, [](const EquipmentRecord& r) {
                  // The record does not carry its own index, so the row is worked out by pointer
                  // subtraction. This holds because rowsWhere passes a reference to the table
                  // element itself; on a copy of the record the result would be meaningless.
                  const int row = static_cast<int>(&r - defaultEquipmentTable);
                  // Among the national vehicles this leaves 105 rows less 3 unarmed and 25 with AT
                  // above 5, which gives the 77 counted for the bit. Among the generic APCs it
                  // leaves 10 - 3 = 7.
                  return r.AT >= 1 && r.AT <= 5 && row != 813 && (row < 828 || row > 830);
              }));
    // These three rows are held to more than the missing kinetic bit: their bytes FLAG4..FLAG7
    // must be zero altogether.
    for (int r = 828; r <= 830; ++r) {
        for (int b = 4; b < 8; ++b) {
            EXPECT_EQ(equipmentFlagByte(defaultEquipmentTable[r], b), 0) << r << " FLAG" << b;
        }
    }
    // Rows 833..835 carry the same weapon sets as 828..830, yet they do have the kinetic bit. Bit
    // 2 of FLAG5 stands on 834 and 835 but not on 833, which accounts for both generic APCs
    // counted for it.
    for (int r = 833; r <= 835; ++r) {
        EXPECT_TRUE(hasBit(defaultEquipmentTable[r], {4, 16})) << r;
        EXPECT_EQ(hasBit(defaultEquipmentTable[r], {5, 2}), r != 833) << r;
    }
}

// Strength triples shared by several vehicles are compared as complete row lists, so changing a
// strength on one listed row, or giving a set to a new row, fails the test.
TEST(TransportCategory, WeaponSetsRecur) {
    if (!categoryDone()) {
        GTEST_SKIP() << "category not filled in yet";
    }
    struct Set {
        Weapons weapons;
        std::vector<int> rows;
    };
    const Set sets[] = {
        {{5, 36, 1}, {828, 833}},
        {{3, 60, 3}, {829, 834, 838, 871}},
        {{4, 175, 5}, {830, 835, 863}},
        {{2, 39, 2}, {878, 886, 887, 899, 900, 901}},
        {{3, 72, 3}, {836, 846, 873, 876, 882, 884, 913, 917, 923, 934}},
        {{4, 187, 5}, {902, 915, 924}},
        {{40, 52, 0}, {850, 853, 885, 903, 907}},
        {{55, 187, 5}, {844, 909, 910}},
    };
    for (const auto& s : sets) {
        EXPECT_EQ(rowsWhere(kFirst, kLast,
                            [&s](const EquipmentRecord& r) {
                                // Gets the row index back from the record's place in the table,
                                // which relies on rowsWhere handing out references into that
                                // table.
                                return weaponsOf(static_cast<int>(&r - defaultEquipmentTable)) == s.weapons;
                            }),
                  s.rows)
            << std::get<0>(s.weapons) << "/" << std::get<1>(s.weapons);
    }
    // The machine gun and heavy machine gun sets: the generic APCs and the named rows among them.
    struct Gun {
        Weapons weapons;
        int rows;
        std::vector<int> named;
    };
    // The second member is the total over the whole range. The rows named with it all lie below
    // 836, and the national vehicles sharing the set are only counted.
    const Gun guns[] = {{{1, 12, 1}, 25, {814, 826, 831}}, {{2, 27, 2}, 23, {820, 827, 832}}};
    for (const auto& g : guns) {
        std::vector<int> rows;
        for (int r = kFirst; r <= kLast; ++r) {
            if (weaponsOf(r) == g.weapons) {
                rows.push_back(r);
            }
        }
        EXPECT_EQ(static_cast<int>(rows.size()), g.rows);
        for (int r : g.named) {
            EXPECT_TRUE(contains(rows, r)) << r;
        }
        // Subtracting the three named rows must leave just national vehicles: 25 - 3 = 22 and 23 -
        // 3 = 20. So no fourth row below 836 may hold either set.
        EXPECT_EQ(static_cast<int>(std::count_if(rows.begin(), rows.end(), [](int r) { return r >= 836; })),
                  g.rows - 3);
    }
}

TEST(TransportCategory, StrengthsAndTheirZeroRows) {
    if (!categoryDone()) {
        GTEST_SKIP() << "category not filled in yet";
    }
    // Ten transports, the engineer vehicles 818 and 819, and three national vehicles. The AP and
    // AA checks build on this list, so a row that gains an AT value affects all three.
    const std::vector<int> unarmed = {808, 809, 810, 811, 812, 815, 816, 817, 818, 819, 824, 825, 864, 865, 866};
    EXPECT_EQ(rowsWithValue(kFirst, kLast, &EquipmentRecord::AT, 0), unarmed);
    // Row 937 has an AT strength but no AP, which makes it the one addition to the unarmed rows
    // here.
    EXPECT_EQ(rowsWithValue(kFirst, kLast, &EquipmentRecord::AP, 0), join(unarmed, {937}));
    EXPECT_EQ(rowsWithValue(kFirst, kLast, &EquipmentRecord::AA, 0),
              join(join(unarmed, {813}), {842, 850, 853, 869, 885, 903, 904, 907, 908}));
    // Leaves out 842 and 869, the two other national vehicles that have AT but no AA: the 40 or 55
    // is required only of the rows listed here.
    for (int r : {850, 853, 885, 903, 904, 907, 908}) {
        const int at = defaultEquipmentTable[r].AT;
        EXPECT_TRUE(at == 40 || at == 55) << r;
    }
    EXPECT_EQ(weaponsOf(814), (Weapons{1, 12, 1}));
    EXPECT_EQ(weaponsOf(813), (Weapons{5, 24, 0}));
    for (int r : kGenericApcs) {
        EXPECT_GE(defaultEquipmentTable[r].AT, 1) << r;
        EXPECT_LE(defaultEquipmentTable[r].AT, 5) << r;
    }
    // Starts at 820 because 818 and 819 are unarmed.
    for (int r = 820; r <= 823; ++r) {
        const int at = defaultEquipmentTable[r].AT;
        EXPECT_TRUE(at == 2 || at == 8) << r;
    }
    const std::vector<int> heavyArmed = join(join({843, 844, 849, 850, 853, 855, 860, 874, 880, 883, 885},
                                                  range(903, 910)),
                                             {925, 926, 935, 936, 938, 939});
    EXPECT_EQ(heavyArmed.size(), 25u);
    // The filter asks for AT above 5 while the loop below asks for at least 11, so together they
    // keep the values 6..10 free among the national vehicles.
    EXPECT_EQ(rowsWhere(836, kLast, [](const EquipmentRecord& r) { return r.AT > 5; }), heavyArmed);
    for (int r : heavyArmed) {
        EXPECT_GE(defaultEquipmentTable[r].AT, 11) << r;
    }
    // valueCounts returns an ordered map, so rbegin() is the largest value that occurs and begin()
    // the smallest. The other range checks in these tests read their limits the same way.
    EXPECT_EQ(valueCounts(836, kLast, &EquipmentRecord::AT).rbegin()->first, 76);

    // These three lines say which rows reach the top strengths, and the maxima tell how high the
    // tops are. Both are needed: AP >= 440 on row 880 alone would also pass with 500.
    EXPECT_EQ(rowsWhere(kFirst, kLast, [](const EquipmentRecord& r) { return r.AT >= 76; }), (std::vector<int>{936}));
    EXPECT_EQ(rowsWhere(kFirst, kLast, [](const EquipmentRecord& r) { return r.AP >= 440; }), (std::vector<int>{880}));
    EXPECT_EQ(rowsWhere(kFirst, kLast, [](const EquipmentRecord& r) { return r.AA >= 6; }),
              (std::vector<int>{880, 916}));
    EXPECT_EQ(valueCounts(kFirst, kLast, &EquipmentRecord::AP).rbegin()->first, 440);
    EXPECT_EQ(valueCounts(kFirst, kLast, &EquipmentRecord::AA).rbegin()->first, 6);

    // Defense strength by kind.
    EXPECT_EQ(rowsWithValue(kFirst, kLast, &EquipmentRecord::DF, 1), (std::vector<int>{808, 809, 810}));
    for (int r : kTransports) {
        // Rows 808..810 are skipped because their defense strength is 1, as checked just above.
        if (r > 810) {
            EXPECT_GE(defaultEquipmentTable[r].DF, 4) << r;
            EXPECT_LE(defaultEquipmentTable[r].DF, 12) << r;
        }
    }
    EXPECT_EQ(defaultEquipmentTable[818].DF, 10);
    EXPECT_EQ(defaultEquipmentTable[819].DF, 10);
    for (int r = 820; r <= 823; ++r) {
        EXPECT_GE(defaultEquipmentTable[r].DF, 60) << r;
        EXPECT_LE(defaultEquipmentTable[r].DF, 74) << r;
    }
    for (int r : kGenericApcs) {
        // The generic APCs fall into two runs of five: 826..830 with 10 and 831..835 with 12. The
        // same border at 830 returns in their bodies and pictures.
        EXPECT_EQ(defaultEquipmentTable[r].DF, r <= 830 ? 10 : 12) << r;
    }
    const auto nationalDefense = valueCounts(836, kLast, &EquipmentRecord::DF);
    EXPECT_EQ(nationalDefense.begin()->first, 2);
    EXPECT_EQ(nationalDefense.rbegin()->first, 39);
    EXPECT_EQ(rowsWithValue(kFirst, kLast, &EquipmentRecord::DF, 74), (std::vector<int>{822}));

    // Begins at the header row 807, unlike the other loops here, so the header must have zeros in
    // these fields too.
    for (int r = 807; r <= kLast; ++r) {
        const EquipmentRecord& rec = defaultEquipmentTable[r];
        // The bitwise OR is zero only if all five fields are zero, so one check covers them. On
        // failure it shows the merged bits, not which field was wrong.
        EXPECT_EQ(rec.ARTY_RNG | rec.EARLY_RNG | rec.SAM_RNG | rec.NUKE | rec.SHELL_W, 0) << r;
    }
}

TEST(TransportCategory, BodiesRecur) {
    if (!categoryDone()) {
        GTEST_SKIP() << "category not filled in yet";
    }
    struct Case {
        Body body;
        std::vector<int> rows;
    };
    // Bodies are shared across kinds: the transports 816 and 825 have the body of the generic APCs
    // 826..830, and 817 has that of 831..835. A change to one such body therefore has to be made
    // on all rows of its list.
    const Case bodies[] = {
        {{43, 10300, 2}, join(range(826, 830), {816, 825, 897, 898, 899})},
        {{28, 11200, 3}, join(range(831, 835), {817, 884, 933})},
        {{32, 13900, 4}, {850, 885, 903, 904}},
        {{43, 11500, 2}, {900, 901, 902}},
        {{20, 6700, 2}, {907, 908, 909}},
        {{33, 25700, 15}, {924, 925, 926}},
    };
    for (const auto& c : bodies) {
        EXPECT_EQ(rowsWhere(kFirst, kLast,
                            [&c](const EquipmentRecord& r) {
                                return bodyOf(static_cast<int>(&r - defaultEquipmentTable)) == c.body;
                            }),
                  c.rows)
            << std::get<0>(c.body) << "/" << std::get<1>(c.body);
    }
    // Volume and weight are zero on exactly the same six rows, so neither occurs without the
    // other. Armour is also zero on 811, which does have a volume and a weight.
    const std::vector<int> withoutBody = {808, 809, 810, 815, 819, 824};
    EXPECT_EQ(rowsWithValue(kFirst, kLast, &EquipmentRecord::VOL, 0), withoutBody);
    EXPECT_EQ(rowsWithValue(kFirst, kLast, &EquipmentRecord::WEIGHT, 0), withoutBody);
    EXPECT_EQ(rowsWithValue(kFirst, kLast, &EquipmentRecord::ARMOR, 0), join(withoutBody, {811}));
    EXPECT_EQ(bodyOf(811), (Body{13, 3500, 0}));
    EXPECT_EQ(defaultEquipmentTable[812].ARMOR, 1);

    const auto vol = valueCounts(kFirst, kLast, &EquipmentRecord::VOL);
    // The first key is 0, from the rows without a body, so the step to the next key gives the
    // smallest real volume. The weight check below does the same.
    EXPECT_EQ(std::next(vol.begin())->first, 4);
    EXPECT_EQ(vol.rbegin()->first, 74);
    EXPECT_EQ(vol.count(999), 0u);
    const auto weight = valueCounts(kFirst, kLast, &EquipmentRecord::WEIGHT);
    EXPECT_EQ(std::next(weight.begin())->first, 2100);
    EXPECT_EQ(weight.rbegin()->first, 53200);
    // Ties the extremes to their rows: 864 is both the smallest and the lightest, while the
    // largest volume (930) and the greatest weight (823) belong to different rows.
    EXPECT_EQ(rowsWithValue(kFirst, kLast, &EquipmentRecord::VOL, 74), (std::vector<int>{930}));
    EXPECT_EQ(rowsWithValue(kFirst, kLast, &EquipmentRecord::VOL, 4), (std::vector<int>{864}));
    EXPECT_EQ(rowsWithValue(kFirst, kLast, &EquipmentRecord::WEIGHT, 53200), (std::vector<int>{823}));
    EXPECT_EQ(rowsWithValue(kFirst, kLast, &EquipmentRecord::WEIGHT, 2100), (std::vector<int>{864}));

    const auto nationalArmor = valueCounts(836, kLast, &EquipmentRecord::ARMOR);
    EXPECT_EQ(nationalArmor.begin()->first, 1);
    EXPECT_EQ(nationalArmor.rbegin()->first, 17);
    // Rows 818 and 819 stay outside this loop: 819 has no armour at all, and 818 is checked by its
    // exact value below.
    for (int r = 820; r <= 823; ++r) {
        EXPECT_GE(defaultEquipmentTable[r].ARMOR, 16) << r;
        EXPECT_LE(defaultEquipmentTable[r].ARMOR, 40) << r;
    }
    EXPECT_EQ(defaultEquipmentTable[818].ARMOR, 30);
    EXPECT_EQ(rowsWithValue(kFirst, kLast, &EquipmentRecord::ARMOR, 40), (std::vector<int>{822}));
}

TEST(TransportCategory, Pictures) {
    if (!categoryDone()) {
        GTEST_SKIP() << "category not filled in yet";
    }
    const auto equip1 = valueCounts(kFirst, kLast, &EquipmentRecord::EQUIP1);
    EXPECT_EQ(equip1.begin()->first, 6);
    EXPECT_EQ(equip1.rbegin()->first, 263);
    EXPECT_EQ(rowsWithValue(kFirst, kLast, &EquipmentRecord::EQUIP1, 13), (std::vector<int>{808, 809}));
    EXPECT_EQ(rowsWithValue(kFirst, kLast, &EquipmentRecord::EQUIP1, 11), range(810, 813));
    EXPECT_EQ(rowsWithValue(kFirst, kLast, &EquipmentRecord::EQUIP1, 12), (std::vector<int>{814}));
    for (int r : kGenericApcs) {
        const int e = defaultEquipmentTable[r].EQUIP1;
        // Each run of five generic APCs has its own pair of pictures, so a picture from the other
        // run's pair fails.
        EXPECT_TRUE(r <= 830 ? (e == 182 || e == 209) : (e == 185 || e == 196)) << r;
    }
    for (int r : kEngineerVehicles) {
        EXPECT_GE(defaultEquipmentTable[r].EQUIP1, 208) << r;
        EXPECT_LE(defaultEquipmentTable[r].EQUIP1, 248) << r;
    }
    const auto national = valueCounts(836, kLast, &EquipmentRecord::EQUIP1);
    // at() throws if no national vehicle uses the picture, which fails the test instead of quietly
    // counting zero. The four pictures cover 17 + 12 + 10 + 9 = 48 of the 105 rows.
    EXPECT_EQ(national.at(211), 17);
    EXPECT_EQ(national.at(185), 12);
    EXPECT_EQ(national.at(262), 10);
    EXPECT_EQ(national.at(196), 9);
    // The limit 9 is the count of the rarest of the four, so any further picture may occur at most
    // 8 times.
    EXPECT_EQ(valuesInAtLeast(836, kLast, &EquipmentRecord::EQUIP1, 9), (std::vector<int>{185, 196, 211, 262}));

    const auto equip2 = valueCounts(kFirst, kLast, &EquipmentRecord::EQUIP2);
    EXPECT_EQ(equip2.begin()->first, 49);
    EXPECT_EQ(equip2.rbegin()->first, 386);
    EXPECT_EQ(rowsWithValue(kFirst, kLast, &EquipmentRecord::EQUIP2, 151), (std::vector<int>{808, 809}));
    EXPECT_EQ(rowsWithValue(kFirst, kLast, &EquipmentRecord::EQUIP2, 150), (std::vector<int>{810, 824}));
    // Rows 810..813 share one EQUIP1, but in EQUIP2 row 810 goes with 824 and only 811..813 stay
    // together.
    EXPECT_EQ(rowsWithValue(kFirst, kLast, &EquipmentRecord::EQUIP2, 276), range(811, 813));
    // Only these five rows are required to hold 282; unlike the rowsWithValue checks above, this
    // does not forbid it elsewhere.
    for (int r = 831; r <= 835; ++r) {
        EXPECT_EQ(defaultEquipmentTable[r].EQUIP2, 282) << r;
    }
}

TEST(TransportCategory, GroupKeysAndDates) {
    if (!categoryDone()) {
        GTEST_SKIP() << "category not filled in yet";
    }
    // Counts from the header row 807, so the numbers add up to 134. The maps are compared whole: a
    // row given another group key changes two entries, and a key not listed here fails as well.
    EXPECT_EQ(groupKeyCounts(807, kLast), (std::map<std::string, int>{
        {"COMMON_USE", 1}, {"STR_ARGENTINA_1970_S", 1}, {"STR_AUSTRIA_1960_S", 1}, {"STR_AUSTRIA_1965", 1},
        {"STR_AUSTRIA_1975", 1}, {"STR_AUSTRIA_1995", 1}, {"STR_BRAZIL_1970_S", 1}, {"STR_BRAZIL_1974", 1},
        {"STR_BULGARIA_1980_S", 1}, {"STR_BULGARIA_1990_S", 1}, {"STR_CANADA_1980_S", 1}, {"STR_CANADA_1983", 1},
        {"STR_CHINA_1960_S", 2}, {"STR_CHINA_1970_S", 1}, {"STR_CHINA_1980_S", 2}, {"STR_CHINA_1984", 1},
        {"STR_CHINA_1985", 1}, {"STR_COMMON_EQUIPMENT", 24}, {"STR_CZECHOSLOVAKIA_1948", 1},
        {"STR_CZECHOSLOVAKIA_1960_S", 3}, {"STR_CZECHOSLOVAKIA_1964", 2}, {"STR_CZECHOSLOVAKIA_1982", 1},
        {"STR_EGYPT_1967", 1}, {"STR_EGYPT_1986", 1}, {"STR_EGYPT_1991", 1}, {"STR_FRANCE_1931", 1},
        {"STR_FRANCE_1937", 2}, {"STR_FRANCE_1957", 1}, {"STR_FRANCE_1973", 2}, {"STR_FRANCE_1976", 2},
        {"STR_GERMANY_1939", 1}, {"STR_GERMANY_1970", 1}, {"STR_GERMANY_1970_S", 1}, {"STR_ITALY_1980", 1},
        {"STR_ITALY_1987", 1}, {"STR_ITALY_1997", 1}, {"STR_JAPAN_1959", 1}, {"STR_JAPAN_1974", 1},
        {"STR_JAPAN_1991", 1}, {"STR_NETHERLANDS_1964", 1}, {"STR_NETHERLANDS_1977", 1},
        {"STR_NORTH_KOREA_1970_S", 1}, {"STR_NORWAY_1960_S", 1}, {"STR_POLAND_1960_S", 1}, {"STR_ROMANIA_1960_S", 1},
        {"STR_ROMANIA_1970_S", 2}, {"STR_SOUTH_AFRICA_1979", 3}, {"STR_SOUTH_KOREA_1970_S", 1},
        {"STR_SOVIET_UNION_1950", 1}, {"STR_SOVIET_UNION_1950_S", 2}, {"STR_SOVIET_UNION_1957", 1},
        {"STR_SOVIET_UNION_1960_S", 3}, {"STR_SOVIET_UNION_1961", 1}, {"STR_SOVIET_UNION_1967", 1},
        {"STR_SOVIET_UNION_1969", 1}, {"STR_SOVIET_UNION_1970_S", 3}, {"STR_SOVIET_UNION_1980", 1},
        {"STR_SOVIET_UNION_1980_S", 1}, {"STR_SOVIET_UNION_1981", 1}, {"STR_SOVIET_UNION_1982", 1},
        {"STR_SOVIET_UNION_1990", 2}, {"STR_SPAIN_1979", 1}, {"STR_SPAIN_1998", 1}, {"STR_SWEDEN_1960_S", 1},
        {"STR_SWEDEN_1990_S", 1}, {"STR_SWEDEN_1993", 1}, {"STR_TURKEY_1970_S", 1}, {"STR_UNITED_KINGDOM_1940", 1},
        {"STR_UNITED_KINGDOM_1944", 1}, {"STR_UNITED_KINGDOM_1950_S", 1}, {"STR_UNITED_KINGDOM_1953", 1},
        {"STR_UNITED_KINGDOM_1963", 1}, {"STR_UNITED_KINGDOM_1976", 1}, {"STR_UNITED_KINGDOM_1978", 1},
        {"STR_UNITED_KINGDOM_1980_S", 2}, {"STR_UNITED_KINGDOM_1981", 1}, {"STR_UNITED_KINGDOM_1986", 1},
        {"STR_UNITED_KINGDOM_1994", 1}, {"STR_UNITED_STATES_1943", 1}, {"STR_UNITED_STATES_1952", 2},
        {"STR_UNITED_STATES_1953", 1}, {"STR_UNITED_STATES_1960", 1}, {"STR_UNITED_STATES_1960_S", 1},
        {"STR_UNITED_STATES_1971", 1}, {"STR_UNITED_STATES_1976", 1}, {"STR_UNITED_STATES_1981", 1},
        {"STR_UNITED_STATES_1986", 1}, {"STR_UNITED_STATES_1990_S", 1}, {"STR_YUGOSLAVIA_1965", 1},
        {"STR_YUGOSLAVIA_1975", 1}, {"STR_YUGOSLAVIA_1982", 1}, {"STR_YUGOSLAVIA_1984", 1},
    }));
    // Starts at 808, and the decades come from the group texts in data/text, not from the key
    // names. They add up to 109 of the 133 rows, so 24 have a text without a year, as many as
    // STR_COMMON_EQUIPMENT counts. A group key with no line in the text files makes the lookup
    // throw.
    EXPECT_EQ(decadeCounts(kFirst, kLast),
              (std::map<int, int>{{1930, 4}, {1940, 4}, {1950, 11}, {1960, 25}, {1970, 30}, {1980, 23}, {1990, 12}}));
}

}  // namespace
