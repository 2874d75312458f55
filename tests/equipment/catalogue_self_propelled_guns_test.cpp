// Tests of the self-propelled guns and mortars of the built-in catalogue (rows 264..422): the telling
// rows, the names and keys of every row, and the stated facts on flags, strengths, ranges and sizes.
#include "catalogue_row_checks.h"
#include "catalogue_test_support.h"
#include "reference_rows_self_propelled_guns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

using namespace catalogue_test;

namespace {

// The category splits into its header row 264, self-propelled guns 265..339, railway guns
// 340..379, the armored train 380 and mortars 381..422. Without the header that makes 158 rows, a
// total that several counts below add up to. Moving a row means changing these bounds together
// with the literal row numbers in the tests.
constexpr int kHeader = 264;
constexpr int kFirst = 265;
constexpr int kLast = 422;
constexpr int kFirstRailwayGun = 340;
constexpr int kLastRailwayGun = 379;
constexpr int kArmoredTrain = 380;

const EquipmentRecord& row(int r) {
    return defaultEquipmentTable[r];
}

std::string nameOf(int r) {
    return defaultEquipmentRowSources[r].englishName;
}

// Scans from kFirst, so the header row can't appear in the result. Tests that mean to include the
// header loop from kHeader instead.
std::vector<int> rowsWhereAll(const std::function<bool(const EquipmentRecord&)>& pred) {
    return rowsWhere(kFirst, kLast, pred);
}

bool isRailwayGun(int r) {
    return r >= kFirstRailwayGun && r <= kLastRailwayGun;
}

// There is no upper bound here, so this holds only for rows up to kLast, which is as far as the
// callers go.
bool isMortar(int r) {
    return r >= 381;
}

// The calibre in millimetres that a name states as "155mm" or "9.2 inch"; the mortars "VPM 81" and
// "VTM 120" give it without a unit.
std::optional<double> calibreOfName(const std::string& name) {
    // The patterns are static so that they are compiled once, not for each of the many names the
    // tests pass in.
    static const std::regex mm(R"((\d+)mm)");
    static const std::regex inch(R"(([\d.]+) inch)");
    // Anchored to the start of the name, so a bare number counts as a calibre only right after
    // "VPM " or "VTM ".
    static const std::regex bare(R"(^V[PT]M (\d+))");
    std::smatch m;
    // The millimetre form is tried first and the bare form only if that fails; either way group 1
    // of m holds the digits.
    if (std::regex_search(name, m, mm) || std::regex_search(name, m, bare)) {
        return std::strtod(m[1].str().c_str(), nullptr);
    }
    if (std::regex_search(name, m, inch)) {
        // Inches become millimetres so that both kinds of name can be compared and sorted
        // together: "9.2 inch" gives 9.2 * 25.4 = 233.68.
        return std::strtod(m[1].str().c_str(), nullptr) * 25.4;
    }
    return std::nullopt;
}

// The row of the same weapon without " ER" in its name, if any.
std::optional<int> baseRowOf(int r) {
    const std::string name = nameOf(r);
    // The spaces on both sides keep "ER" inside a longer word from matching; a name that ends in "
    // ER" doesn't match either.
    const auto at = name.find(" ER ");
    if (at == std::string::npos) {
        return std::nullopt;
    }
    // Skipping three of the four matched characters leaves the second space in place, so "155mm ER
    // gun" would become "155mm gun" with a single space.
    const std::string base = name.substr(0, at) + name.substr(at + 3);
    for (int other = kFirst; other <= kLast; ++other) {
        if (nameOf(other) == base) {
            return other;
        }
    }
    // A name with " ER " whose base is not in the category ends here too, so callers can't tell it
    // from a plain name. RangesFollowTheKind counts the pairs for that reason.
    return std::nullopt;
}

TEST(SelfPropelledGunsCategory, IsComplete) {
    EXPECT_TRUE(categoryIsComplete(categoryOf(kHeader)));
}

TEST(SelfPropelledGunsCategory, TellingRowsHoldExactlyTheirValues) {
    // expectTellingRow uses only non-fatal checks, so one wrong row is reported and the rest are
    // still compared.
    for (const auto& t : kTellingRowsSelfPropelledGuns) {
        expectTellingRow(t);
    }
}

TEST(SelfPropelledGunsCategory, EveryRowHasItsNameAndKeys) {
    // The text options stay at their defaults, so the names and keys of the row sources are
    // compared but not the slots of the text table. A list of the wrong length stops the check
    // before any row is read.
    expectCategoryRowsListed(kListedRowsSelfPropelledGuns, kHeader);
}

TEST(SelfPropelledGunsCategory, GroupKeys) {
    const std::map<std::string, int> expected = keyCountMap(kGroupKeysSelfPropelledGuns);
    EXPECT_EQ(groupKeyCounts(kHeader, kLast), expected);
    // keyCountMap overwrites the count of a repeated key, so a key listed twice in the reference
    // table would make the map smaller than 84.
    EXPECT_EQ(expected.size(), 84u);
    // The two keys of "Common equipment" keep their own rows.
    std::vector<int> commonUse;
    std::vector<int> commonEquipment;
    for (int r = kHeader; r <= kLast; ++r) {
        // Copied into a std::string so that the comparisons below look at the characters and not
        // at pointers.
        const std::string key = defaultEquipmentRowSources[r].groupKey;
        if (key == "COMMON_USE") {
            commonUse.push_back(r);
        } else if (key == "STR_COMMON_EQUIPMENT") {
            commonEquipment.push_back(r);
        }
    }
    EXPECT_EQ(commonUse.size(), 18u);
    EXPECT_EQ(commonUse.front(), kHeader);
    EXPECT_EQ(commonUse.back(), kArmoredTrain);
    // Seven rows at the start of the guns and ten at the start of the mortars, 17 in all; range()
    // includes both ends.
    EXPECT_EQ(commonEquipment, join(range(265, 271), range(381, 390)));
}

TEST(SelfPropelledGunsCategory, GraphicsAndTheirCounts) {
    const auto equip1 = valueCounts(kFirst, kLast, &EquipmentRecord::EQUIP1);
    EXPECT_EQ(equip1.size(), 36u);
    // valueCounts is ordered by value, so its first and last keys are the smallest and largest
    // graphic in use.
    EXPECT_EQ(equip1.begin()->first, 11);
    EXPECT_EQ(equip1.rbegin()->first, 273);
    EXPECT_EQ(rowsWhereAll([](const EquipmentRecord& r) { return r.EQUIP1 == 259; }), range(340, 380));
    EXPECT_EQ(equip1.at(188), 18);
    EXPECT_EQ(equip1.at(185), 13);
    EXPECT_EQ(equip1.at(165), 11);
    // The named values are the four most common. The least of them, 165, has 11 rows, so any other
    // value with 11 or more would break the ranking.
    for (const auto& [value, count] : equip1) {
        if (value != 259 && value != 188 && value != 185 && value != 165) {
            EXPECT_LT(count, 11) << value;
        }
    }

    const auto equip2 = valueCounts(kFirst, kLast, &EquipmentRecord::EQUIP2);
    EXPECT_EQ(equip2.size(), 43u);
    EXPECT_EQ(equip2.begin()->first, 10);
    EXPECT_EQ(equip2.rbegin()->first, 367);
    // The railway guns share one second graphic and the train has its own, although all of them,
    // 340..380, share the first graphic 259.
    EXPECT_EQ(rowsWhereAll([](const EquipmentRecord& r) { return r.EQUIP2 == 202; }), range(340, 379));
    EXPECT_EQ(rowsWhereAll([](const EquipmentRecord& r) { return r.EQUIP2 == 201; }), (std::vector<int>{380}));
    EXPECT_EQ(equip2.at(279), 16);
    for (const auto& [value, count] : equip2) {
        if (value != 202 && value != 279) {
            EXPECT_LT(count, 16) << value;
        }
    }
}

TEST(SelfPropelledGunsCategory, FlagBitsStandOnTheirRows) {
    // Hides the BitRows of catalogue_test inside this test; the members are the same.
    struct BitRows {
        FlagBit bit;
        std::vector<int> rows;
    };
    // Taken from the ARMOR field rather than from the flags, so the case for bit {0, 2} checks
    // that flag and armor value agree row by row.
    const std::vector<int> armored = rowsWhereAll([](const EquipmentRecord& r) { return r.ARMOR != 0; });
    // This list and the motorized one are read from the flags themselves. What holds them to the
    // expected data is their sizes in expectedCounts, 45 and 68, and the check that each row has
    // one way of moving.
    const std::vector<int> fast = rowsWithBit(kFirst, kLast, {3, 128});
    const std::vector<int> motorized = rowsWithBit(kFirst, kLast, {1, 4});
    const std::vector<BitRows> cases = {
        {{0, 2}, armored},
        {{0, 4}, {265, 283, 284, 287, 291, 292, 293, 296, 297, 317, 321, 380}},
        {{1, 4}, motorized},
        {{1, 32}, without(range(kFirst, kLast), {265, 284, 287, 291, 292, 293, 317, 380})},
        {{2, 16}, join(join({276, 302, 304, 306, 339}, range(393, 397)),
                       join(join({400}, range(402, 405)), join(range(408, 411), join({413}, join(range(415, 418), {421, 422})))))},
        {{3, 16}, range(340, 380)},
        {{3, 64}, {290, 312, 318, 323}},
        {{3, 128}, fast},
        {{4, 4}, join({276, 288, 295, 298, 304, 307, 310, 313, 335, 336, 391, 392, 397, 406, 408, 409, 413}, range(417, 419))},
        {{4, 8}, join({270, 271, 307, 308, 309, 310, 332}, range(334, 338))},
        {{4, 16}, {265, 291, 292, 293, 317, 380, 391, 392, 393, 394, 396}},
        {{5, 1}, {265, 413}},
        {{5, 8}, {265}},
        {{6, 32}, join(join({391, 392}, range(394, 396)), join(range(408, 411), join({413}, range(415, 418))))},
        {{6, 64}, {311}},
        {{6, 128}, join(join(join({267}, range(269, 272)), join(range(277, 279), {282, 288, 294, 295, 298, 299, 301, 302})),
                        join(join(range(305, 310), {313, 320, 332}), join(range(334, 336), range(412, 414))))},
        {{7, 16}, {285, 286, 287, 296, 297, 316, 317}},
    };
    // Rows per bit, by position in `cases`.
    const std::map<int, std::size_t> expectedCounts = {{0, 103}, {1, 12},  {2, 68},  {3, 150}, {4, 26},
                                                       {5, 41},  {7, 45},  {8, 20},  {9, 12},  {10, 11},
                                                       {13, 14}, {15, 31}, {16, 7}};
    // The keys are positions, so inserting or reordering a case shifts them and the map must
    // follow. Position 6, for example, is {3, 64}, whose four rows are written out in full and
    // have no count here.
    for (const auto& [index, count] : expectedCounts) {
        EXPECT_EQ(cases[static_cast<std::size_t>(index)].rows.size(), count) << index;
    }
    for (const auto& c : cases) {
        EXPECT_EQ(rowsWithBit(kFirst, kLast, c.bit), c.rows) << "FLAG" << c.bit.byteIndex << " bit " << c.bit.value;
    }
    // Walks all 64 bits of the eight bytes by doubling the value from 1 to 128. The 17 listed bits
    // are skipped and the other 47 must stand on no row.
    for (int byteIndex = 0; byteIndex < 8; ++byteIndex) {
        for (int value = 1; value < 256; value <<= 1) {
            const bool listed = std::any_of(cases.begin(), cases.end(), [&](const BitRows& c) {
                return c.bit.byteIndex == byteIndex && c.bit.value == value;
            });
            if (!listed) {
                EXPECT_TRUE(rowsWithBit(kFirst, kLast, {byteIndex, value}).empty())
                    << "FLAG" << byteIndex << " bit " << value;
            }
        }
    }
    // The header lies outside kFirst..kLast, so none of the bit checks above reach it and its flag
    // words are compared whole.
    EXPECT_EQ(row(kHeader).flagWord1, 1u);
    EXPECT_EQ(row(kHeader).flagWord2, 0u);

    // Exactly one way of moving per row.
    for (int r = kFirst; r <= kLast; ++r) {
        // The four bits stand on 68, 45, 41 and 4 rows, which add up to the 158 rows. The sum
        // alone would still allow one row with two bits and another with none, so each row is
        // counted.
        int ways = 0;
        for (FlagBit bit : {FlagBit{1, 4}, FlagBit{3, 128}, FlagBit{3, 16}, FlagBit{3, 64}}) {
            ways += hasBit(row(r), bit) ? 1 : 0;
        }
        EXPECT_EQ(ways, 1) << r;
    }

    // The most common combinations, and no other as common as the fourth.
    std::map<std::vector<int>, int> combinations = flagCombinations(kFirst, kLast);
    const std::map<std::vector<int>, int> common = {
        {{0, 32, 0, 16, 0, 0, 0, 0}, 40},
        {{2, 36, 0, 0, 0, 0, 0, 0}, 25},
        {{2, 32, 0, 128, 0, 0, 128, 0}, 8},
        {{2, 32, 0, 128, 0, 0, 0, 0}, 7},
    };
    // Each byte is the sum of its bits: 36 in FLAG1 is 4 + 32. The combination with 40 rows is
    // that of the railway guns, since bit {3, 16} stands on 340..380 and the train lacks {1, 32}.
    for (const auto& [bytes, count] : combinations) {
        const auto it = common.find(bytes);
        if (it != common.end()) {
            EXPECT_EQ(count, it->second) << bytes[0] << " " << bytes[1] << " " << bytes[3];
        } else {
            EXPECT_LT(count, 7) << bytes[0] << " " << bytes[1] << " " << bytes[3];
        }
    }
    // The loop above visits only combinations that occur in the data, so the leading one is also
    // counted directly.
    EXPECT_EQ(rowsWithFlagBytes(kFirst, kLast, 0, {0, 32, 0, 16, 0, 0, 0, 0}), 40);
}

TEST(SelfPropelledGunsCategory, StrengthsFollowTheCalibre) {
    const std::map<int, int> at = {{265, 2}, {291, 3}, {292, 4}, {293, 9}, {380, 5}, {391, 2},
                                   {392, 2}, {393, 1}, {394, 1}, {396, 1}, {403, 2}};
    for (int r = kFirst; r <= kLast; ++r) {
        const auto it = at.find(r);
        // Every row outside the map must have an AT of 0, so a new row with anti-tank strength has
        // to be added there.
        EXPECT_EQ(row(r).AT, it == at.end() ? 0 : it->second) << r;
    }

    const auto ap = valueCounts(kFirst, kLast, &EquipmentRecord::AP);
    EXPECT_EQ(ap.begin()->first, 27);
    EXPECT_EQ(ap.rbegin()->first, 2400);
    EXPECT_EQ(ap.at(258), 19);
    EXPECT_EQ(ap.at(45), 19);
    EXPECT_EQ(ap.at(203), 15);
    EXPECT_EQ(ap.at(128), 14);
    for (const auto& [value, count] : ap) {
        if (value != 258 && value != 45 && value != 203 && value != 128) {
            EXPECT_LT(count, 14) << value;
        }
    }
    for (int r = kFirst; r <= kLast; ++r) {
        const auto calibre = calibreOfName(nameOf(r));
        const int value = row(r).AP;
        SCOPED_TRACE(nameOf(r));
        // Railway guns are sorted out first because their AP is only held within bounds and
        // doesn't depend on the calibre in the name.
        if (isRailwayGun(r)) {
            EXPECT_GE(value, 56);
            EXPECT_LE(value, 2400);
        } else if (!calibre) {
            // Leaves before the optional is read below, since the branches that follow dereference
            // it without asking again.
            continue;
        } else if (isMortar(r)) {
            // The cast drops the fraction. Calibres that no branch names, such as 160 and 240,
            // pass without a check of their AP.
            const int c = static_cast<int>(*calibre);
            if (c == 81 || c == 82) {
                // Row 411 is the one exception among the 81 and 82 mm mortars; it also has its own
                // range in RangesFollowTheKind.
                EXPECT_EQ(value, r == 411 ? 220 : 45);
            } else if (c == 107) {
                EXPECT_EQ(value, 140);
            } else if (c == 120) {
                EXPECT_EQ(value, 203);
            }
        } else {
            // Truncation lets an inch calibre meet its metric branch: 8 inch is 203.2 mm and is
            // compared as 203. For 152 and 155 two strengths are allowed, the higher one and a
            // half times the lower.
            const int c = static_cast<int>(*calibre);
            if (c == 105) {
                EXPECT_EQ(value, 128);
            } else if (c == 152) {
                EXPECT_TRUE(value == 220 || value == 330) << value;
            } else if (c == 155) {
                EXPECT_TRUE(value == 258 || value == 387) << value;
            } else if (c == 203) {
                EXPECT_EQ(value, 93);
            }
        }
    }

    // Comparing the whole map rules out any other value: 74 + 56 + 27 + 1 is all 158 rows.
    EXPECT_EQ(valueCounts(kFirst, kLast, &EquipmentRecord::AA), (std::map<int, int>{{0, 74}, {1, 56}, {2, 27}, {3, 1}}));
    EXPECT_EQ(rowsWhereAll([](const EquipmentRecord& r) { return r.AA == 3; }), (std::vector<int>{380}));

    const auto df = valueCounts(kFirst, kLast, &EquipmentRecord::DF);
    EXPECT_EQ(df.begin()->first, 4);
    EXPECT_EQ(df.rbegin()->first, 55);
    // Forty of these 47 rows are the railway guns, checked one by one at the end of this test,
    // which leaves seven others with a DF of 10.
    EXPECT_EQ(df.at(10), 47);
    EXPECT_EQ(df.at(12), 21);
    for (const auto& [value, count] : df) {
        if (value != 10 && value != 12) {
            EXPECT_LT(count, 21) << value;
        }
    }
    EXPECT_EQ(rowsWhereAll([](const EquipmentRecord& r) { return r.DF == 4; }), (std::vector<int>{283, 317}));
    EXPECT_EQ(rowsWhereAll([](const EquipmentRecord& r) { return r.DF == 55; }), (std::vector<int>{288}));
    for (int r = kFirstRailwayGun; r <= kLastRailwayGun; ++r) {
        EXPECT_EQ(row(r).AA, 0) << r;
        EXPECT_EQ(row(r).DF, 10) << r;
    }
}

TEST(SelfPropelledGunsCategory, RangesFollowTheKind) {
    // These rows have no artillery range at all. They are listed exactly because the limits below
    // pass over zeros.
    EXPECT_EQ(rowsWhereAll([](const EquipmentRecord& r) { return r.ARTY_RNG == 0; }),
              (std::vector<int>{265, 284, 291, 292, 293, 316, 317, 380}));
    struct Span {
        int first;
        int last;
        int low;
        int high;
    };
    const Span spans[] = {
        {265, 339, 8, 40},   // self-propelled guns
        {340, 379, 10, 115}, // railway guns
        {381, 422, 3, 10},   // mortars
    };
    for (const auto& s : spans) {
        // Starts above and below every range in the category, so the first non-zero row of the
        // span replaces both.
        int low = 1000;
        int high = 0;
        for (int r = s.first; r <= s.last; ++r) {
            if (row(r).ARTY_RNG > 0) {
                low = std::min(low, row(r).ARTY_RNG);
                high = std::max(high, row(r).ARTY_RNG);
            }
        }
        EXPECT_EQ(low, s.low) << s.first;
        EXPECT_EQ(high, s.high) << s.first;
    }
    EXPECT_EQ(rowsWhereAll([](const EquipmentRecord& r) { return r.ARTY_RNG == 115; }), (std::vector<int>{348}));

    // Mortar ranges by calibre.
    for (int r = 381; r <= kLast; ++r) {
        // A name without a calibre becomes 0 and falls to the default case, so every mortar must
        // state one of the six calibres handled here.
        const int calibre = static_cast<int>(calibreOfName(nameOf(r)).value_or(0));
        // Hides the range() helper for the rest of the loop body.
        const int range = row(r).ARTY_RNG;
        SCOPED_TRACE(nameOf(r));
        switch (calibre) {
        case 81: EXPECT_EQ(range, 5); break;
        case 82: EXPECT_EQ(range, r == 411 ? 5 : 3); break;
        case 107: EXPECT_EQ(range, 7); break;
        case 120: EXPECT_TRUE(range == 5 || range == 8) << range; break;
        case 160: EXPECT_EQ(range, 8); break;
        case 240: EXPECT_EQ(range, 10); break;
        default: ADD_FAILURE() << "no mortar calibre in the name";
        }
    }

    // An "ER" weapon reaches further than its base and is otherwise as strong.
    int extendedRange = 0;
    for (int r = kFirst; r <= kLast; ++r) {
        // Rows without " ER " and rows whose base can't be found are both skipped here. The total
        // after the loop shows that no pair was lost that way.
        const auto base = baseRowOf(r);
        if (!base) {
            continue;
        }
        ++extendedRange;
        SCOPED_TRACE(nameOf(r));
        EXPECT_GT(row(r).ARTY_RNG, row(*base).ARTY_RNG);
        EXPECT_EQ(row(r).AT, row(*base).AT);
        EXPECT_EQ(row(r).AP, row(*base).AP);
        EXPECT_EQ(row(r).AA, row(*base).AA);
        EXPECT_EQ(row(r).DF, row(*base).DF);
        EXPECT_EQ(row(r).SHELL_W, row(*base).SHELL_W);
    }
    EXPECT_EQ(extendedRange, 13);  // three generic guns and ten railway guns

    for (int r = kHeader; r <= kLast; ++r) {
        EXPECT_EQ(row(r).EARLY_RNG, 0) << r;
        EXPECT_EQ(row(r).SAM_RNG, 0) << r;
    }
}

TEST(SelfPropelledGunsCategory, NuclearStrengths) {
    const std::map<int, int> nuke = {{270, 25}, {271, 25}, {295, 25}, {334, 25},  {335, 25},   {336, 25},  {307, 50},
                                     {308, 50}, {309, 50}, {310, 50}, {332, 125}, {337, 2500}, {338, 2500}};
    for (int r = kHeader; r <= kLast; ++r) {
        // Thirteen rows have a nuclear strength; every other row, the header included, must have
        // 0.
        const auto it = nuke.find(r);
        EXPECT_EQ(row(r).NUKE, it == nuke.end() ? 0 : it->second) << r;
    }
    // Only row 295 has a nuclear strength without the bit.
    EXPECT_EQ(rowsWhereAll([](const EquipmentRecord& r) {
                  // Comparing the two truth values with != catches a mismatch in either direction:
                  // a strength without the flag, or the flag without a strength.
                  return (r.NUKE > 0) != hasEquipmentFlag(r, EquipmentFlag::NuclearCapability);
              }),
              (std::vector<int>{295}));
}

TEST(SelfPropelledGunsCategory, SizesAndArmour) {
    const std::vector<int> railwayGuns = range(kFirstRailwayGun, kLastRailwayGun);
    EXPECT_EQ(rowsWhereAll([](const EquipmentRecord& r) { return r.VOL == 0; }), railwayGuns);
    EXPECT_EQ(rowsWhereAll([](const EquipmentRecord& r) { return r.WEIGHT == 0; }), railwayGuns);
    int lowVolume = 1000;
    int highVolume = 0;
    int lowWeight = 1000000;
    int highWeight = 0;
    for (int r = kFirst; r <= kLast; ++r) {
        // The railway guns have 0 for both sizes and the train has 338 and 99999, so any of them
        // would take over the limits meant for the other rows.
        if (isRailwayGun(r) || r == kArmoredTrain) {
            continue;
        }
        lowVolume = std::min(lowVolume, row(r).VOL);
        highVolume = std::max(highVolume, row(r).VOL);
        lowWeight = std::min(lowWeight, row(r).WEIGHT);
        highWeight = std::max(highWeight, row(r).WEIGHT);
    }
    EXPECT_EQ(lowVolume, 6);
    EXPECT_EQ(highVolume, 117);
    EXPECT_EQ(lowWeight, 3800);
    EXPECT_EQ(highWeight, 65500);
    EXPECT_EQ(rowsWhereAll([](const EquipmentRecord& r) { return r.WEIGHT == 3800; }), (std::vector<int>{317}));
    EXPECT_EQ(rowsWhereAll([](const EquipmentRecord& r) { return r.WEIGHT == 65500; }), (std::vector<int>{309}));
    EXPECT_EQ(row(kArmoredTrain).VOL, 338);
    EXPECT_EQ(row(kArmoredTrain).WEIGHT, 99999);
    // The train's weight is the largest value of any numeric field of the category.
    for (int r = kFirst; r <= kLast; ++r) {
        const EquipmentRecord& rec = row(r);
        // EARLY_RNG and SAM_RNG are left out here; RangesFollowTheKind already holds them at 0 for
        // every row.
        for (int v : {rec.EQUIP1, rec.EQUIP2, rec.AT, rec.AP, rec.AA, rec.DF, rec.ARTY_RNG, rec.NUKE, rec.VOL,
                      rec.SHELL_W, rec.ARMOR}) {
            EXPECT_LT(v, 99999) << r;
        }
        // The train holds the value 99999 itself, so only its WEIGHT is exempt from the strict
        // comparison; its other fields are checked above.
        if (r != kArmoredTrain) {
            EXPECT_LT(rec.WEIGHT, 99999) << r;
        }
    }

    // Read from the flag here and compared with the field below, the reverse of the way
    // FlagBitsStandOnTheirRows builds its list.
    const std::vector<int> armored = rowsWithBit(kFirst, kLast, {0, 2});
    EXPECT_EQ(armored.size(), 103u);
    EXPECT_EQ(rowsWhereAll([](const EquipmentRecord& r) { return r.ARMOR != 0; }), armored);
    const auto armor = valueCounts(kFirst, kLast, &EquipmentRecord::ARMOR);
    EXPECT_EQ(armor.at(2), 40);
    EXPECT_EQ(armor.at(1), 35);
    for (const auto& [value, count] : armor) {
        // Value 0 is exempt as well, because the 158 - 103 = 55 unarmored rows outnumber both 1
        // and 2.
        if (value != 0 && value != 1 && value != 2) {
            EXPECT_LT(count, 35) << value;
        }
    }
    EXPECT_EQ(armor.rbegin()->first, 14);
    EXPECT_EQ(rowsWhereAll([](const EquipmentRecord& r) { return r.ARMOR == 14; }), (std::vector<int>{272}));
    // The header has an armor value of its own but is not part of the counts above, which start at
    // kFirst.
    EXPECT_EQ(row(kHeader).ARMOR, 1);
    EXPECT_EQ(row(kHeader).VOL, 0);
}

TEST(SelfPropelledGunsCategory, ShellWeights) {
    const auto shells = valueCounts(kFirst, kLast, &EquipmentRecord::SHELL_W);
    // The mortars account for 39 of these, 42 rows less the three with a shell weight. No railway
    // gun is at 0, so the other 23 are among rows 265..339 and the train.
    EXPECT_EQ(shells.at(0), 62);
    EXPECT_EQ(shells.at(40), 36);

    // Railway guns: 40 to 4800, never lighter than a gun of smaller calibre.
    std::vector<std::pair<double, int>> railway;
    for (int r = kFirstRailwayGun; r <= kLastRailwayGun; ++r) {
        const auto calibre = calibreOfName(nameOf(r));
        // Fatal, because the next line reads the calibre and a gap would also spoil the comparison
        // of neighbours.
        ASSERT_TRUE(calibre.has_value()) << nameOf(r);
        railway.emplace_back(*calibre, row(r).SHELL_W);
    }
    // Pairs sort by calibre and then by shell weight, so guns of equal calibre may differ in
    // weight and still come out ascending. The first pair is then the lightest shell of the
    // smallest calibre, the last the heaviest of the largest.
    std::sort(railway.begin(), railway.end());
    EXPECT_EQ(railway.front().second, 40);
    EXPECT_EQ(railway.back().second, 4800);
    // Comparing neighbours is enough after the sort. With made-up pairs (200, 90), (200, 100),
    // (210, 95), the last step would fail, since 95 is less than 100.
    for (std::size_t i = 1; i < railway.size(); ++i) {
        EXPECT_GE(railway[i].second, railway[i - 1].second) << railway[i].first << "mm";
    }

    // The other guns use a few standard weights, every one of them.
    std::set<int> gunWeights;
    for (int r = kFirst; r < kFirstRailwayGun; ++r) {
        gunWeights.insert(row(r).SHELL_W);
    }
    // The loop stops before the railway guns, so the train at 380 is added by hand; the mortars
    // are checked separately below.
    gunWeights.insert(row(kArmoredTrain).SHELL_W);
    // Comparing sets works both ways: a weight outside the list fails, and so does a listed weight
    // that no row uses.
    EXPECT_EQ(gunWeights, (std::set<int>{0, 7, 15, 25, 30, 40, 60, 100}));

    EXPECT_EQ(rowsWhere(381, kLast, [](const EquipmentRecord& r) { return r.SHELL_W != 0; }),
              (std::vector<int>{412, 413, 414}));
    EXPECT_EQ(row(412).SHELL_W, 160);
    EXPECT_EQ(row(413).SHELL_W, 25);
    EXPECT_EQ(row(414).SHELL_W, 25);
}

}  // namespace
