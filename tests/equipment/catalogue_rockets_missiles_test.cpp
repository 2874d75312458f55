// Tests of the rockets and missiles category (rows 423..557): its telling rows and row list, the
// flag bits by row, the value counts and extremes, and its group keys.
#include "catalogue_row_checks.h"
#include "catalogue_test_support.h"
#include "reference_rows_rockets_missiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

using namespace catalogue_test;

namespace {

// Checks rows 423..557 of the equipment table family by family: anti-tank missiles in 424..449,
// launchers in 451..522 split into transported and self-propelled ones, surface-to-surface
// missiles in 523..554, and three last rows 555..557. The row lists at the top serve several tests
// as expected results, so editing one changes what the flag, name, strength and volume tests
// demand together. The tests only read the table and may run in any order. Completeness is a test
// of its own and guards no other, so unfilled rows show up as failures, not as skips.
constexpr int kHeader = 423;
constexpr int kFirst = 424;
constexpr int kLast = 557;

// Row families of the category.
const std::vector<int> kAntiTankMissiles = range(424, 449);
// All 15 lie within 451..522, which selfPropelledLaunchers() relies on: it takes them out of the
// 72 launchers and keeps 57. The order is ascending because the list is also compared directly
// with search results.
const std::vector<int> kTransportedLaunchers = {454, 455, 456, 457, 475, 476, 477, 488,
                                                491, 496, 500, 502, 504, 506, 518};
// 25 rows: 520, nine from 526, then 539, 540 and thirteen from 542. The list is the expected
// result both for FLAG4 bit 8 and for a nonzero NUKE, so the bit and the strength have to change
// together.
const std::vector<int> kNuclearRows = join(join({520}, range(526, 534)), join({539, 540}, range(542, 554)));
// Serves as the expected result both for FLAG0 bit 2 and for a nonzero ARMOR, so a row that gains
// armour needs the bit as well.
const std::vector<int> kArmoredRows = {451, 473, 474, 478, 487, 499, 519, 520, 522, 533, 534};

const EquipmentRecord& row(int r) {
    return defaultEquipmentTable[r];
}

// The qualified call is required. Inside this namespace the two-argument function hides the
// four-argument one from catalogue_test, so an unqualified call would not find it.
std::vector<int> rowsWithValue(int EquipmentRecord::*field, int value) {
    return catalogue_test::rowsWithValue(kFirst, kLast, field, value);
}

// Looks only at the rows given, so a count says nothing about matches elsewhere in the category.
int countIn(const std::vector<int>& rows, const std::function<bool(const EquipmentRecord&)>& pred) {
    int count = 0;
    for (int r : rows) {
        count += pred(row(r)) ? 1 : 0;
    }
    return count;
}

std::vector<int> launchers() {
    return range(451, 522);
}

// Whatever launcher is not listed as transported counts as self-propelled, including rows 473 and
// 474, which the name and range tests treat as exceptions.
std::vector<int> selfPropelledLaunchers() {
    std::vector<int> rows;
    for (int r : launchers()) {
        if (std::find(kTransportedLaunchers.begin(), kTransportedLaunchers.end(), r) == kTransportedLaunchers.end()) {
            rows.push_back(r);
        }
    }
    return rows;
}

TEST(RocketsMissilesCategory, IsComplete) {
    EXPECT_TRUE(categoryIsComplete(categoryOf(kHeader)));
}

TEST(RocketsMissilesCategory, TellingRowsHoldExactlyTheirValues) {
    for (const TellingRow& t : kTellingRowsRocketsMissiles) {
        expectTellingRow(t);
    }
    // Pins the size of the reference table itself, since the loop above would pass just as well
    // with rows dropped from it.
    EXPECT_EQ(std::size(kTellingRowsRocketsMissiles), 16u);
}

TEST(RocketsMissilesCategory, EveryRowHasItsNameAndKeys) {
    // A fatal failure inside a helper ends only that helper. The macro passes it on and ends this
    // test too, before the single keys below are read.
    ASSERT_NO_FATAL_FAILURE(expectRowsListed(kListedRowsRocketsMissiles, kHeader, kLast, {.nameText = true}));
    // Keys are fixed identifiers, not derived from the names.
    EXPECT_STREQ(defaultEquipmentRowSources[475].nameKey, "STR_150MM_NBW_MRL");
    EXPECT_STREQ(defaultEquipmentRowSources[500].nameKey, "STR_82MM_MRL_KATYUSHA");
    EXPECT_STREQ(defaultEquipmentRowSources[533].nameKey, "STR_PLUTON");
}

TEST(RocketsMissilesCategory, NamesOfTheFamilies) {
    // The length is compared first because size() is unsigned: for a name shorter than the tail
    // the subtraction would wrap round to a huge position and compare() would throw.
    auto endsWith = [](const std::string& s, const std::string& tail) {
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    };
    int selfPropelled = 0;
    for (int r : kAntiTankMissiles) {
        EXPECT_TRUE(endsWith(defaultEquipmentRowSources[r].englishName, "ATGM")) << r;
    }
    for (int r : launchers()) {
        const std::string name = defaultEquipmentRowSources[r].englishName;
        const bool transported =
            std::find(kTransportedLaunchers.begin(), kTransportedLaunchers.end(), r) != kTransportedLaunchers.end();
        // The text SPMRL contains MRL, so finding MRL alone would accept a self-propelled name.
        // The second check is what tells the two kinds apart.
        if (transported) {
            EXPECT_NE(name.find("MRL"), std::string::npos) << r;
            EXPECT_EQ(name.find("SPMRL"), std::string::npos) << r;
        } else if (r != 473 && r != 474) {
            EXPECT_TRUE(endsWith(name, "SPMRL")) << r;
            ++selfPropelled;
        }
    }
    // 72 launchers less 15 transported ones and less rows 473 and 474, whose names are not checked
    // here, leaves 55.
    EXPECT_EQ(selfPropelled, 55);
    for (int r = 533; r <= 554; ++r) {
        EXPECT_TRUE(endsWith(defaultEquipmentRowSources[r].englishName, "SSM")) << r;
    }
}

TEST(RocketsMissilesCategory, FlagBitsStandOnTheirRows) {
    struct BitRows {
        FlagBit bit;
        std::vector<int> rows;
    };
    // The four lists for FLAG5 bits 2, 4, 8 and 16 have 2, 8, 10 and 6 rows and share none.
    // Together they are the 26 anti-tank missiles, so each of those carries exactly one of the
    // four bits; a row moved between lists must leave the old one.
    const std::vector<BitRows> cases = {
        {{1, 4}, {}},  // the motorized rows are counted in EveryRowMovesOneWay
        {{3, 128}, {}},
        {{1, 2}, range(424, 450)},
        {{0, 16}, kTransportedLaunchers},
        {{0, 128}, {555, 556, 557}},
        {{1, 32}, range(451, 557)},
        {{6, 64}, join(join(join({452, 453, 461, 464, 465}, range(467, 472)),
                            join({479, 480, 484, 485, 486, 489, 490}, range(492, 495))),
                       join(join({497, 498, 501, 503, 505}, range(507, 515)),
                            join(join(range(523, 527), {529, 531, 532}), range(535, 553))))},
        {{5, 1}, join(kAntiTankMissiles, {454, 491, 512, 521})},
        {{5, 2}, {437, 438}},
        {{5, 4}, {424, 426, 427, 428, 432, 434, 439, 446}},
        {{5, 8}, {425, 429, 430, 431, 435, 440, 441, 442, 445, 447}},
        {{5, 16}, {433, 436, 443, 444, 448, 449}},
        {{4, 128}, join(join({424, 425}, range(430, 432)), join({434, 435}, join(range(437, 442), {444, 446, 449})))},
        {{4, 8}, kNuclearRows},
        {{0, 2}, kArmoredRows},
        {{4, 4}, {451, 479, 489, 490, 499}},
        {{4, 16}, {444, 449}},
        {{6, 128}, {468, 479, 492, 511, 512}},
        {{5, 128}, {473, 474}},
        {{3, 2}, {555, 556, 557}},
        {{3, 32}, {555, 556, 557}},
        {{2, 16}, {487, 499}},
        {{6, 32}, {451}},
        {{7, 16}, {478}},
    };
    for (const auto& c : cases) {
        // An empty list does not mean that no row has the bit. It marks a bit that does occur but
        // whose rows are checked in EveryRowMovesOneWay, so comparing it here would fail.
        if (!c.rows.empty()) {
            EXPECT_EQ(rowsWithBit(kFirst, kLast, c.bit), c.rows) << "FLAG" << c.bit.byteIndex << " bit " << c.bit.value;
        }
    }
    // Totals for the four longest nested lists, such as 26 anti-tank missiles + 4 launchers = 30
    // for FLAG5 bit 1. They expose a row slipped into or out of a range even when table and list
    // were changed alike.
    EXPECT_EQ(rowsWithBit(kFirst, kLast, {6, 64}).size(), 63u);
    EXPECT_EQ(rowsWithBit(kFirst, kLast, {5, 1}).size(), 30u);
    EXPECT_EQ(rowsWithBit(kFirst, kLast, {4, 128}).size(), 16u);
    EXPECT_EQ(rowsWithBit(kFirst, kLast, {4, 8}).size(), 25u);
    // Takes the same cases, the two with empty lists included, so that those bits are known to it
    // as well.
    expectNoOtherBits(kFirst, kLast, cases);
    // Only the header of this category carries the header mark.
    EXPECT_EQ(rowsWithBit(kHeader, kLast, {0, 1}), (std::vector<int>{kHeader}));
}

TEST(RocketsMissilesCategory, EveryRowMovesOneWay) {
    // The expected sizes below follow this order, so both arrays must be edited in step. 55 + 34 +
    // 27 + 15 + 3 = 134, the number of rows in 424..557, which agrees with the loop finding
    // exactly one of the bits on each row.
    const FlagBit movement[] = {{1, 4}, {3, 128}, {1, 2}, {0, 16}, {0, 128}};
    const std::size_t expected[] = {55, 34, 27, 15, 3};
    for (int r = kFirst; r <= kLast; ++r) {
        int bits = 0;
        for (FlagBit bit : movement) {
            bits += hasBit(row(r), bit) ? 1 : 0;
        }
        EXPECT_EQ(bits, 1) << r;
    }
    for (std::size_t i = 0; i < std::size(movement); ++i) {
        EXPECT_EQ(rowsWithBit(kFirst, kLast, movement[i]).size(), expected[i])
            << "FLAG" << movement[i].byteIndex << " bit " << movement[i].value;
    }
    // The self-propelled launchers and the surface-to-surface missiles are the motorized ones.
    EXPECT_EQ(join(rowsWithBit(kFirst, kLast, {1, 4}), rowsWithBit(kFirst, kLast, {3, 128})),
              join(selfPropelledLaunchers(), range(523, 554)));
}

TEST(RocketsMissilesCategory, MostCommonFlagCombinations) {
    // Not const, because operator[] inserts a missing key with count 0. An absent combination
    // therefore fails the comparison without throwing, and the inserted zero stays below the
    // threshold of 7 used further down.
    std::map<std::vector<int>, int> combinations = flagCombinations(kFirst, kLast);
    using Bytes = std::vector<int>;
    EXPECT_EQ(combinations[(Bytes{0, 32, 0, 128, 0, 0, 64, 0})], 21);
    EXPECT_EQ(combinations[(Bytes{0, 36, 0, 0, 8, 0, 64, 0})], 19);
    EXPECT_EQ(combinations[(Bytes{0, 36, 0, 0, 0, 0, 64, 0})], 16);
    // FLAG0 bit 16 and FLAG1 bit 32 with nothing else: the 15 transported launchers without 454
    // and 491, which also carry FLAG5 bit 1.
    EXPECT_EQ(combinations[(Bytes{16, 32, 0, 0, 0, 0, 0, 0})], 13);
    // The 9 is 8 + 1 in FLAG5 and the 128 stands in FLAG4. Seven anti-tank missiles are in both
    // lists of the flag test: 425, 430, 431, 435, 440, 441 and 442.
    EXPECT_EQ(combinations[(Bytes{0, 2, 0, 0, 128, 9, 0, 0})], 7);
    // Those five are the most common: every other combination is rarer.
    int common = 0;
    for (const auto& [bytes, count] : combinations) {
        common += count >= 7 ? 1 : 0;
    }
    EXPECT_EQ(common, 5);
}

TEST(RocketsMissilesCategory, SilhouettesAndImages) {
    const auto equip1 = valueCounts(kFirst, kLast, &EquipmentRecord::EQUIP1);
    EXPECT_EQ(equip1.size(), 14u);
    EXPECT_EQ(equip1.begin()->first, 26);
    EXPECT_EQ(equip1.rbegin()->first, 264);
    EXPECT_EQ(rowsWithValue(&EquipmentRecord::EQUIP1, 264), range(523, 557));
    // The three counts 21 + 4 + 1 make up all 26 anti-tank missiles, so no other EQUIP1 value can
    // occur among them.
    EXPECT_EQ(countIn(kAntiTankMissiles, [](const EquipmentRecord& r) { return r.EQUIP1 == 246; }), 21);
    EXPECT_EQ(countIn(kAntiTankMissiles, [](const EquipmentRecord& r) { return r.EQUIP1 == 214; }), 4);
    EXPECT_EQ(countIn(kAntiTankMissiles, [](const EquipmentRecord& r) { return r.EQUIP1 == 243; }), 1);
    EXPECT_EQ(countIn(launchers(), [](const EquipmentRecord& r) { return r.EQUIP1 == 212; }), 32);
    EXPECT_EQ(countIn(launchers(), [](const EquipmentRecord& r) { return r.EQUIP1 == 190; }), 13);
    EXPECT_EQ(countIn(kTransportedLaunchers, [](const EquipmentRecord& r) { return r.EQUIP1 == 78; }), 12);

    const auto equip2 = valueCounts(kFirst, kLast, &EquipmentRecord::EQUIP2);
    EXPECT_EQ(equip2.size(), 14u);
    EXPECT_EQ(equip2.begin()->first, 26);
    EXPECT_EQ(equip2.rbegin()->first, 372);
    // Row 547 is the one gap in 523..557; it has an image of its own, checked on the next line.
    EXPECT_EQ(rowsWithValue(&EquipmentRecord::EQUIP2, 372), join(range(523, 546), range(548, 557)));
    EXPECT_EQ(row(547).EQUIP2, 326);
    EXPECT_EQ(countIn(kAntiTankMissiles, [](const EquipmentRecord& r) { return r.EQUIP2 == 369; }), 21);
    EXPECT_EQ(countIn(kAntiTankMissiles, [](const EquipmentRecord& r) { return r.EQUIP2 == 371; }), 5);
    EXPECT_EQ(countIn(kTransportedLaunchers, [](const EquipmentRecord& r) { return r.EQUIP2 == 171; }), 14);
}

TEST(RocketsMissilesCategory, StrengthsFollowTheFamilies) {
    // Anti-armour: exactly the anti-tank missiles, 35 (row 437) to 80 (row 430).
    EXPECT_EQ(rowsWhere(kFirst, kLast, [](const EquipmentRecord& r) { return r.AT != 0; }), kAntiTankMissiles);
    // Limited to the missile rows on purpose. Over the whole category the zeros of the other rows
    // would come first, and begin() would give 0 instead of 35.
    const auto at = valueCounts(kFirst, 449, &EquipmentRecord::AT);
    EXPECT_EQ(at.at(60), 9);
    EXPECT_EQ(at.at(50), 6);
    EXPECT_EQ(rowsWithValue(&EquipmentRecord::AT, 35), (std::vector<int>{437}));
    EXPECT_EQ(rowsWithValue(&EquipmentRecord::AT, 80), (std::vector<int>{430}));
    EXPECT_EQ(at.begin()->first, 35);
    EXPECT_EQ(at.rbegin()->first, 80);

    // Anti-personnel.
    EXPECT_EQ(rowsWithValue(&EquipmentRecord::AP, 0), kAntiTankMissiles);
    EXPECT_EQ(row(450).AP, 30);
    const auto launcherAP = valueCounts(451, 522, &EquipmentRecord::AP);
    EXPECT_EQ(launcherAP.begin()->first, 60);
    EXPECT_EQ(launcherAP.rbegin()->first, 1344);
    EXPECT_EQ(rowsWithValue(&EquipmentRecord::AP, 1344), (std::vector<int>{514}));
    // These nine rows are also in kNuclearRows. Being nuclear does not by itself mean an AP of 1,
    // though: row 554, for instance, is nuclear and not in this list.
    EXPECT_EQ(rowsWithValue(&EquipmentRecord::AP, 1), join(range(528, 534), {552, 553}));
    // The split leaves a gap: values from 2 to 99 are rejected, and so is 0.
    for (int r = 523; r <= 554; ++r) {
        const int ap = row(r).AP;
        EXPECT_TRUE(ap == 1 || (ap >= 100 && ap <= 500)) << r;
    }
    EXPECT_EQ(row(555).AP, 120);
    EXPECT_EQ(row(556).AP, 300);
    EXPECT_EQ(row(557).AP, 450);

    // Anti-air: a few launchers only.
    EXPECT_EQ(rowsWithValue(&EquipmentRecord::AA, 1), join({458, 459, 460, 473, 474}, range(484, 487)));
    EXPECT_EQ(rowsWithValue(&EquipmentRecord::AA, 2), (std::vector<int>{451, 489, 499}));
    // The counts 122 + 9 + 3 cover the 134 rows, so no row has an AA above 2.
    EXPECT_EQ(valueCounts(kFirst, kLast, &EquipmentRecord::AA), (std::map<int, int>{{0, 122}, {1, 9}, {2, 3}}));

    // Defense.
    EXPECT_EQ(rowsWithValue(&EquipmentRecord::DF, 1), join(range(424, 450), kTransportedLaunchers));
    EXPECT_EQ(countIn(launchers(), [](const EquipmentRecord& r) { return r.DF == 7; }), 34);
    EXPECT_EQ(countIn(range(523, 554), [](const EquipmentRecord& r) { return r.DF == 7; }), 29);
    // 34 launchers and 29 missiles already make 63, so a defence of 7 occurs nowhere outside those
    // two ranges.
    EXPECT_EQ(rowsWithValue(&EquipmentRecord::DF, 7).size(), 63u);
    EXPECT_EQ(rowsWithValue(&EquipmentRecord::DF, 10), (std::vector<int>{555, 556, 557}));
    EXPECT_EQ(rowsWithValue(&EquipmentRecord::DF, 33), (std::vector<int>{482, 483}));
    for (int r = kFirst; r <= kLast; ++r) {
        const int df = row(r).DF;
        EXPECT_TRUE(df == 1 || (df >= 4 && df <= 33)) << r;
    }
}

TEST(RocketsMissilesCategory, RangesAndNuclearStrength) {
    EXPECT_EQ(rowsWithValue(&EquipmentRecord::ARTY_RNG, 0), join(range(424, 450), {473, 474}));
    std::vector<int> launcherRanges;
    for (int r : launchers()) {
        // These two launchers have a range of 0, as the first check states, and would otherwise
        // become the minimum in place of 3.
        if (r != 473 && r != 474) {
            launcherRanges.push_back(row(r).ARTY_RNG);
        }
    }
    EXPECT_EQ(*std::min_element(launcherRanges.begin(), launcherRanges.end()), 3);
    EXPECT_EQ(*std::max_element(launcherRanges.begin(), launcherRanges.end()), 96);
    EXPECT_EQ(rowsWithValue(&EquipmentRecord::ARTY_RNG, 96), (std::vector<int>{520}));
    const auto missileRanges = valueCounts(523, 554, &EquipmentRecord::ARTY_RNG);
    EXPECT_EQ(missileRanges.begin()->first, 13);
    EXPECT_EQ(missileRanges.rbegin()->first, 10000);
    // The generic missiles carry the range of their name.
    const int generic[] = {100, 150, 250, 500, 750, 1500, 740, 1500, 10000, 10000};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(row(523 + i).ARTY_RNG, generic[i]) << 523 + i;
    }
    EXPECT_EQ(rowsWithValue(&EquipmentRecord::ARTY_RNG, 10000), (std::vector<int>{531, 532}));
    EXPECT_EQ(row(555).ARTY_RNG, 20);
    EXPECT_EQ(row(556).ARTY_RNG, 50);
    EXPECT_EQ(row(557).ARTY_RNG, 300);

    EXPECT_EQ(rowsWhere(kFirst, kLast, [](const EquipmentRecord& r) { return r.NUKE != 0; }), kNuclearRows);
    // Counted over kNuclearRows only, so no entry for 0 appears. The check above has already shown
    // that no other row has a strength, and the counts below add up to those 25 rows.
    std::map<int, int> nuke;
    for (int r : kNuclearRows) {
        ++nuke[row(r).NUKE];
    }
    EXPECT_EQ(nuke, (std::map<int, int>{{2500, 1},
                                        {6250, 1},
                                        {10000, 5},
                                        {12500, 4},
                                        {15000, 1},
                                        {25000, 8},
                                        {50000, 2},
                                        {125000, 1},
                                        {250000, 1},
                                        {1000000, 1}}));
    EXPECT_EQ(rowsWithValue(&EquipmentRecord::NUKE, 2500), (std::vector<int>{554}));
    EXPECT_EQ(rowsWithValue(&EquipmentRecord::NUKE, 1000000), (std::vector<int>{532}));
}

TEST(RocketsMissilesCategory, VolumeWeightAndArmour) {
    const auto noVolume = rowsWhere(kFirst, kLast, [](const EquipmentRecord& r) { return r.VOL == 0; });
    // Volume and weight must be zero on the same rows, so a row given one without the other fails
    // here.
    EXPECT_EQ(noVolume, rowsWhere(kFirst, kLast, [](const EquipmentRecord& r) { return r.WEIGHT == 0; }));
    EXPECT_EQ(noVolume.size(), 110u);
    // Lists 74 of the 110 rows without volume. Rows 533 and 534 are left out of the ranges, as are
    // row 450 and the self-propelled launchers, among which both cases are possible.
    for (int r : join(join(kAntiTankMissiles, kTransportedLaunchers), join(range(523, 532), range(535, 557)))) {
        EXPECT_EQ(row(r).VOL, 0) << r;
    }
    int carried = 0;
    for (int r = kFirst; r <= kLast; ++r) {
        const EquipmentRecord& rec = row(r);
        if (rec.VOL != 0) {
            ++carried;
            EXPECT_GE(rec.VOL, 16) << r;
            EXPECT_LE(rec.VOL, 99) << r;
            EXPECT_GE(rec.WEIGHT, 7500) << r;
            EXPECT_LE(rec.WEIGHT, 43700) << r;
        }
    }
    // Completes the 110 rows without volume to 134.
    EXPECT_EQ(carried, 24);
    EXPECT_EQ(rowsWithValue(&EquipmentRecord::VOL, 99), (std::vector<int>{514}));
    EXPECT_EQ(rowsWithValue(&EquipmentRecord::WEIGHT, 43700), (std::vector<int>{514}));
    // The loop proves only that nothing lies below 16 and 7500. Finding rows at exactly these
    // values makes them the true minimum.
    EXPECT_FALSE(rowsWithValue(&EquipmentRecord::VOL, 16).empty());
    EXPECT_FALSE(rowsWithValue(&EquipmentRecord::WEIGHT, 7500).empty());

    EXPECT_EQ(rowsWhere(kFirst, kLast, [](const EquipmentRecord& r) { return r.ARMOR != 0; }), kArmoredRows);
    // Nine rows with armour 1 and the two named below account for the 11 armoured rows.
    EXPECT_EQ(countIn(kArmoredRows, [](const EquipmentRecord& r) { return r.ARMOR == 1; }), 9);
    EXPECT_EQ(row(499).ARMOR, 4);
    EXPECT_EQ(row(451).ARMOR, 6);

    for (int r = kHeader; r <= kLast; ++r) {
        const EquipmentRecord& rec = row(r);
        // A bitwise OR is zero only if each field is zero; with a sum, a negative value could
        // cancel a positive one.
        EXPECT_EQ(rec.EARLY_RNG | rec.SAM_RNG | rec.SHELL_W, 0) << r;
    }
    // The anti-tank missiles are light teams with no range of their own.
    for (int r : kAntiTankMissiles) {
        const EquipmentRecord& rec = row(r);
        EXPECT_EQ(rec.AP | rec.ARTY_RNG | rec.VOL | rec.WEIGHT | rec.ARMOR, 0) << r;
        EXPECT_EQ(rec.DF, 1) << r;
    }
}

TEST(RocketsMissilesCategory, GroupKeysAndTexts) {
    // Starts at the header, so the expected counts add up to 135, while the country and decade
    // maps below cover 134 rows.
    std::map<std::string, int> counts;
    for (int r = kHeader; r <= kLast; ++r) {
        ++counts[defaultEquipmentRowSources[r].groupKey];
    }
    const std::map<std::string, int> expected = {
        {"STR_AUSTRIA_1960_S", 1},        {"STR_BOSNIA", 2},                {"STR_BRAZIL_1980_S", 4},
        {"STR_BRAZIL_1982", 3},           {"STR_CHINA_1960_S", 2},          {"STR_CHINA_1970_S", 4},
        {"STR_CHINA_1980_S", 6},          {"STR_CHINA_1990_S", 2},          {"COMMON_USE", 1},
        {"STR_COMMON_EQUIPMENT", 13},     {"STR_COMMON_1800S", 1},          {"STR_CZECHOSLOVAKIA_1970_S", 1},
        {"STR_CZECHOSLOVAKIA_1980_S", 1}, {"STR_EGYPT_1965", 2},            {"STR_FRANCE_1954", 1},
        {"STR_FRANCE_1957", 1},           {"STR_FRANCE_1962", 1},           {"STR_FRANCE_1970_S", 2},
        {"STR_FRANCE_1972", 1},           {"STR_FRANCE_1973", 1},           {"STR_FRANCE_1990_S", 1},
        {"STR_GERMANY_1941", 2},          {"STR_GERMANY_1942", 1},          {"STR_GERMANY_1944", 1},
        {"STR_GERMANY_1966", 1},          {"STR_GERMANY_1970_S", 1},        {"STR_IRAN_1980_S", 5},
        {"STR_ISRAEL_1970_S", 1},         {"STR_ISRAEL_1980_S", 3},         {"STR_ISRAEL_1990_S", 1},
        {"STR_ITALY_1980_S", 3},          {"STR_JAPAN_1970_S", 3},          {"STR_JAPAN_1974", 1},
        {"STR_NORTH_KOREA_1950_S", 1},    {"STR_NORTH_KOREA_1960_S", 1},    {"STR_NORTH_KOREA_1980_S", 1},
        {"STR_NORTH_KOREA_1990_S", 2},    {"STR_NORTH_KOREA_2000_PLUS", 2}, {"STR_POLAND_1950_S", 1},
        {"STR_SOUTH_AFRICA_1982", 1},     {"STR_SOUTH_AFRICA_1988", 1},     {"STR_SOUTH_AFRICA_1989", 1},
        {"STR_SOUTH_KOREA_1970_S", 1},    {"STR_SOVIET_UNION_1939", 2},     {"STR_SOVIET_UNION_1941", 2},
        {"STR_SOVIET_UNION_1944", 2},     {"STR_SOVIET_UNION_1950", 1},     {"STR_SOVIET_UNION_1950_S", 3},
        {"STR_SOVIET_UNION_1952", 1},     {"STR_SOVIET_UNION_1955", 2},     {"STR_SOVIET_UNION_1959", 2},
        {"STR_SOVIET_UNION_1960", 1},     {"STR_SOVIET_UNION_1964", 1},     {"STR_SOVIET_UNION_1965", 1},
        {"STR_SOVIET_UNION_1967", 1},     {"STR_SOVIET_UNION_1968", 2},     {"STR_SOVIET_UNION_1975", 1},
        {"STR_SOVIET_UNION_1976", 1},     {"STR_SOVIET_UNION_1977", 4},     {"STR_SOVIET_UNION_1978", 2},
        {"STR_SOVIET_UNION_1980", 1},     {"STR_SOVIET_UNION_1981", 1},     {"STR_SOVIET_UNION_1988", 1},
        {"STR_SPAIN_1980_S", 1},          {"STR_SWEDEN_1980_S", 1},         {"STR_TAIWAN_1970_S", 2},
        {"STR_UNITED_KINGDOM_1970", 1},   {"STR_UNITED_STATES_1945", 1},    {"STR_UNITED_STATES_1952", 1},
        {"STR_UNITED_STATES_1970", 1},    {"STR_UNITED_STATES_1970_S", 1},  {"STR_UNITED_STATES_1972", 1},
        {"STR_UNITED_STATES_1975", 1},    {"STR_UNITED_STATES_1980_S", 2},  {"STR_UNITED_STATES_1983", 1},
        {"STR_UNITED_STATES_1990_S", 2},  {"STR_UNITES_STATES_1975", 1},
    };
    EXPECT_EQ(counts, expected);

    // The misspelt group is a group of its own.
    const auto& keys = textKeyList();
    // Row 554 keeps its own spelling in both key and text. Merging it with row 448 would break
    // these checks and the key counts above.
    EXPECT_EQ(keys.texts.at(row(554).groupText), "Unites States - 1975");
    EXPECT_EQ(keys.texts.at(row(448).groupText), "United States - 1975");
    EXPECT_NE(row(554).groupText, row(448).groupText);

    // Countries and decades of the group texts of the equipment rows.
    std::map<std::string, int> countries;
    std::map<std::string, int> decades;
    // Captures the first three digits of the year and needs a fourth after them, so " - 1975"
    // gives 197, which becomes 1970s below.
    const std::regex year(" - (\\d\\d\\d)\\d");
    for (int r = kFirst; r <= kLast; ++r) {
        const std::string& text = keys.texts.at(row(r).groupText);
        // Without a separator find() returns npos, and substr() then keeps the whole text, so a
        // group with no year still counts under its full name.
        std::string country = text.substr(0, text.find(" - "));
        // Folded in for this count only: 11 rows under the usual spelling and row 554 make the 12
        // expected below.
        if (country == "Unites States") {
            country = "United States";
        }
        ++countries[country];
        std::smatch m;
        // The condition is evaluated before m is read, so m[1] is used only after a match. The
        // match refers into text, which therefore has to be a lasting string and not a temporary.
        // Texts without a year go to none: the 13 under STR_COMMON_EQUIPMENT and the 2 under
        // STR_BOSNIA give the 15 expected.
        ++decades[std::regex_search(text, m, year) ? m[1].str() + "0s" : "none"];
    }
    EXPECT_EQ(countries, (std::map<std::string, int>{
                             {"Soviet Union", 32}, {"China", 14},         {"Common equipment", 14}, {"United States", 12},
                             {"France", 8},        {"Brazil", 7},         {"North Korea", 7},       {"Germany", 6},
                             {"Iran", 5},          {"Israel", 5},         {"Japan", 4},             {"Italy", 3},
                             {"South Africa", 3},  {"Bosnia", 2},         {"Czechoslovakia", 2},    {"Egypt", 2},
                             {"Taiwan", 2},        {"Austria", 1},        {"Poland", 1},            {"South Korea", 1},
                             {"Spain", 1},         {"Sweden", 1},         {"United Kingdom", 1}}));
    EXPECT_EQ(decades, (std::map<std::string, int>{{"1800s", 1},
                                                   {"1930s", 2},
                                                   {"1940s", 9},
                                                   {"1950s", 14},
                                                   {"1960s", 14},
                                                   {"1970s", 32},
                                                   {"1980s", 37},
                                                   {"1990s", 8},
                                                   {"2000s", 2},
                                                   {"none", 15}}));
}

}  // namespace
