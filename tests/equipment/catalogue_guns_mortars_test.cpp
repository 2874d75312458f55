// Tests of the guns and mortars of the built-in catalogue (rows 43..263): the telling rows, the names
// and keys of every row, and the stated facts on graphics, flags, strengths, ranges and shells.
#include "catalogue_row_checks.h"
#include "catalogue_test_support.h"
#include "reference_rows_guns_mortars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace catalogue_test;

namespace {

// The header row is kept apart from the 220 weapon rows 44 to 263. Tests of weapon values start at
// kFirst; those that start at kHeader also hold for the header.
constexpr int kHeader = 43;
constexpr int kFirst = 44;
constexpr int kLast = 263;

// Returns a reference into the built-in table and does not check the index itself, so callers must
// pass a valid row number.
const EquipmentRecord& row(int r) {
    return defaultEquipmentTable[r];
}

// Searches the weapon rows only. The header is left out, since its zero values, such as DF 0,
// would otherwise turn up in the expected lists.
std::vector<int> rowsWhereAll(const std::function<bool(const EquipmentRecord&)>& pred) {
    return rowsWhere(kFirst, kLast, pred);
}

TEST(GunsMortarsCategory, IsComplete) {
    EXPECT_TRUE(categoryIsComplete(categoryOf(kHeader)));
}

TEST(GunsMortarsCategory, TellingRowsHoldExactlyTheirValues) {
    for (const auto& t : kTellingRowsGunsMortars) {
        expectTellingRow(t);
    }
}

TEST(GunsMortarsCategory, EveryRowHasItsNameAndKeys) {
    expectCategoryRowsListed(kListedRowsGunsMortars, kHeader);
}

TEST(GunsMortarsCategory, GroupKeysAndTextLengths) {
    const std::map<std::string, int> expected = keyCountMap(kGroupKeysGunsMortars);
    // The expected counts come from the reference list, and the number 89 is written out so that a
    // key dropped from both the list and the catalogue is still noticed.
    EXPECT_EQ(groupKeyCounts(kHeader, kLast), expected);
    EXPECT_EQ(expected.size(), 89u);

    // Names fit in 23 characters and group texts in 25, well inside the inline texts.
    const auto& keys = textKeyList();
    for (int r = kFirst; r <= kLast; ++r) {
        SCOPED_TRACE(r);
        EXPECT_LE(std::string(defaultEquipmentRowSources[r].englishName).size(), 23u);
        EXPECT_LE(keys.texts.at(row(r).groupText).size(), 25u);
    }
}

// The silhouette and picture follow the kind of weapon.
TEST(GunsMortarsCategory, GraphicsFollowTheKind) {
    struct Kind {
        int first;
        int last;
        std::vector<int> equip1;
        int equip2Low;
        int equip2High;
    };
    // The spans follow each other from row 44 to row 263 and leave out just rows 71 and 86, which
    // are checked one by one below. A row inserted in the middle shifts every later span.
    const Kind kinds[] = {
        {44, 47, {5}, 180, 180},          {48, 49, {0}, 180, 180},         {50, 69, {18, 19, 21}, 159, 162},
        {70, 70, {5}, 180, 180},          {72, 85, {25}, 169, 169},        {87, 98, {22}, 370, 370},
        {99, 113, {26}, 169, 169},        {114, 223, {24, 25, 26, 27, 28, 29, 30}, 163, 169},
        {224, 254, {31, 34}, 156, 158},   {255, 263, {20}, 168, 168},
    };
    for (const auto& k : kinds) {
        for (int r = k.first; r <= k.last; ++r) {
            SCOPED_TRACE(r);
            EXPECT_NE(std::find(k.equip1.begin(), k.equip1.end(), row(r).EQUIP1), k.equip1.end());
            EXPECT_GE(row(r).EQUIP2, k.equip2Low);
            EXPECT_LE(row(r).EQUIP2, k.equip2High);
        }
    }
    // "37mm Light Gun" and "150mm Light Gun" have graphics of their own.
    EXPECT_EQ(row(71).EQUIP1, 23);
    EXPECT_EQ(row(71).EQUIP2, 169);
    EXPECT_EQ(row(86).EQUIP1, 25);
    EXPECT_EQ(row(86).EQUIP2, 170);

    const auto equip1 = valueCounts(kFirst, kLast, &EquipmentRecord::EQUIP1);
    const auto equip2 = valueCounts(kFirst, kLast, &EquipmentRecord::EQUIP2);
    // The kinds above and row 71 name 17 different EQUIP1 values between them, so a size of 17
    // shows that each one is really used. The same holds for EQUIP2: 156 to 170 are 15 values, and
    // 180 and 370 make 17.
    EXPECT_EQ(equip1.size(), 17u);
    EXPECT_EQ(equip2.size(), 17u);
    EXPECT_EQ(equip1.begin()->first, 0);
    EXPECT_EQ(equip1.rbegin()->first, 34);
    EXPECT_EQ(equip2.begin()->first, 156);
    EXPECT_EQ(equip2.rbegin()->first, 370);
}

TEST(GunsMortarsCategory, FlagBitsStandOnTheirRows) {
    const std::vector<int> slow = join(join(join(range(44, 49), range(51, 57)), join({70}, range(71, 98))),
                                       join({99, 100, 108, 116, 123}, range(226, 237)));
    const std::vector<int> fixed = range(255, 263);
    // The static weapons are whatever is neither slow nor fixed, so the three groups cannot
    // overlap or miss a row: 59 + 152 + 9 = 220.
    std::vector<int> statics;
    for (int r = kFirst; r <= kLast; ++r) {
        if (std::find(slow.begin(), slow.end(), r) == slow.end() && r < 255) {
            statics.push_back(r);
        }
    }
    const std::vector<int> airborne =
        join(join(join({45, 46, 47, 48, 49, 52, 54, 55, 56, 58, 59, 61}, without(range(87, 98), {97})),
                  {115, 116, 117, 121, 122, 123, 143, 150, 151, 153, 160, 161, 162}),
             join(join(range(226, 229), range(231, 235)), range(239, 241)));
    // Row 70 is listed ahead of rows 50 to 69, so the comparison relies on join giving the rows in
    // ascending order.
    const std::vector<int> kinetic = join({44, 45, 46, 48, 49, 70}, without(range(50, 69), {60, 64, 67, 68}));

    struct BitRows {
        FlagBit bit;
        std::vector<int> rows;
    };
    // The rows of {1, 32} are taken from the table by ARTY_RNG, which ties the flag to the field:
    // a weapon given a range needs the bit, and one that loses its range must lose the bit. The
    // other lists are written out or built from row numbers.
    const std::vector<BitRows> cases = {
        {{0, 16}, statics},
        {{0, 128}, fixed},
        {{1, 2}, slow},
        {{1, 32}, rowsWhereAll([](const EquipmentRecord& r) { return r.ARTY_RNG > 0; })},
        {{3, 2}, range(255, 261)},
        {{3, 32}, {262, 263}},
        {{4, 8}, {183, 188, 189, 193, 197, 198, 199, 249}},
        {{4, 16}, kinetic},
        {{4, 128}, {45, 48, 49}},
        {{5, 1}, airborne},
        {{5, 2}, {64, 65, 68, 69}},
    };
    // The sizes guard the lists themselves, where a slip in a joined range is easy to miss. For
    // slow the parts are 6 + 7 + 1 + 28 + 5 + 12 = 59.
    EXPECT_EQ(statics.size(), 152u);
    EXPECT_EQ(slow.size(), 59u);
    EXPECT_EQ(kinetic.size(), 22u);
    EXPECT_EQ(airborne.size(), 48u);
    EXPECT_EQ(rowsWithBit(kFirst, kLast, {1, 32}).size(), 160u);
    for (const auto& c : cases) {
        EXPECT_EQ(rowsWithBit(kFirst, kLast, c.bit), c.rows) << "FLAG" << c.bit.byteIndex << " bit " << c.bit.value;
    }
    // Walks through all 64 bits of the eight flag bytes, with value doubling from 1 to 128. Eleven
    // bits have a case above; the other 53 must not stand on any weapon row.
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
    // The header carries the header mark and nothing else.
    EXPECT_EQ(row(kHeader).flagWord1, 1u);
    EXPECT_EQ(row(kHeader).flagWord2, 0u);

    struct Pattern {
        int fromByte;
        std::vector<int> bytes;
        int rows;
    };
    // Each pattern gives four whole bytes, starting at byte 0 or at byte 4. They agree with the
    // single bits: 130 + 22 = 152 static rows, 38 + 21 = 59 slow rows and 7 + 2 = 9 fixed rows. In
    // the second half 144 is 128 + 16, which are rows 45, 48 and 49.
    const Pattern patterns[] = {
        {0, {16, 32, 0, 0}, 130}, {0, {0, 2, 0, 0}, 38},     {0, {16, 0, 0, 0}, 22},
        {0, {0, 34, 0, 0}, 21},   {0, {128, 32, 0, 2}, 7},   {0, {128, 32, 0, 32}, 2},
        {4, {0, 0, 0, 0}, 151},   {4, {0, 1, 0, 0}, 37},     {4, {16, 0, 0, 0}, 9},
        {4, {16, 1, 0, 0}, 8},    {4, {8, 0, 0, 0}, 8},      {4, {144, 1, 0, 0}, 3},
        {4, {0, 2, 0, 0}, 2},     {4, {16, 2, 0, 0}, 2},
    };
    int firstHalf = 0;
    int secondHalf = 0;
    for (const auto& p : patterns) {
        const int n = rowsWithFlagBytes(kFirst, kLast, p.fromByte, p.bytes);
        // Adds the count to the total of its own half. The patterns of a half differ from each
        // other, so a row matches one of them at most, and a total of 220 proves that no row has
        // an unlisted combination.
        EXPECT_EQ(n, p.rows) << "from FLAG" << p.fromByte << " " << p.bytes[0] << " " << p.bytes[1];
        (p.fromByte == 0 ? firstHalf : secondHalf) += n;
    }
    EXPECT_EQ(firstHalf, 220);
    EXPECT_EQ(secondHalf, 220);
}

TEST(GunsMortarsCategory, StrengthsAndTheirExtremes) {
    const std::vector<int> withAT =
        join(join(join(range(44, 49), range(50, 69)), range(87, 98)), {74, 75, 99, 113, 118, 127});
    EXPECT_EQ(withAT.size(), 44u);
    EXPECT_EQ(rowsWhereAll([](const EquipmentRecord& r) { return r.AT > 0; }), withAT);
    // The condition is "at least 40" and the next line shows that 40 is the maximum, so these four
    // rows hold exactly 40.
    EXPECT_EQ(rowsWhereAll([](const EquipmentRecord& r) { return r.AT >= 40; }), (std::vector<int>{64, 68, 69, 88}));
    EXPECT_EQ(valueCounts(kFirst, kLast, &EquipmentRecord::AT).rbegin()->first, 40);
    // The automatic gun is kinetic but has no anti-armour strength.
    EXPECT_EQ(row(70).AT, 0);

    const auto ap = valueCounts(kFirst, kLast, &EquipmentRecord::AP);
    EXPECT_EQ(ap.size(), 93u);
    EXPECT_EQ(ap.at(90), 11);
    for (const auto& [value, count] : ap) {
        // Shows that 90 is the single most common AP. It is skipped because its own count of 11 is
        // not below the limit.
        if (value != 90) {
            EXPECT_LT(count, 11) << value;
        }
    }
    EXPECT_EQ(rowsWhereAll([](const EquipmentRecord& r) { return r.AP == 0; }),
              (std::vector<int>{48, 49, 50, 51, 53, 56}));
    EXPECT_EQ(rowsWhereAll([](const EquipmentRecord& r) { return r.AP == 511; }), (std::vector<int>{212, 213}));
    EXPECT_EQ(ap.rbegin()->first, 511);

    EXPECT_EQ(rowsWhereAll([](const EquipmentRecord& r) { return r.AA != 0; }), (std::vector<int>{45, 46}));
    EXPECT_EQ(row(45).AA, 1);
    EXPECT_EQ(row(46).AA, 2);

    // Only the fixed guns stand firmer than DF 1.
    EXPECT_EQ(rowsWhereAll([](const EquipmentRecord& r) { return r.DF == 10; }), range(255, 263));
    // Rows 44 to 254 and the nine fixed guns together make all 220 rows, so no third DF value can
    // occur.
    EXPECT_EQ(rowsWhereAll([](const EquipmentRecord& r) { return r.DF == 1; }), range(44, 254));
    EXPECT_EQ(row(kHeader).DF, 0);
}

TEST(GunsMortarsCategory, RangesFollowTheKind) {
    // These 60 rows and the 160 rows that carry bit {1, 32} make up the whole category.
    const std::vector<int> noRange = join(join(join(range(44, 75), range(87, 98)), range(100, 110)), range(226, 230));
    EXPECT_EQ(noRange.size(), 60u);
    EXPECT_EQ(rowsWhereAll([](const EquipmentRecord& r) { return r.ARTY_RNG == 0; }), noRange);

    struct Span {
        std::vector<int> rows;
        int low;
        int high;
    };
    // The five groups hold 11 + 4 + 110 + 26 + 9 = 160 rows, which is every row with a range. Only
    // the smallest and largest range of a group are fixed, so a value between them can change
    // without failing here.
    const Span spans[] = {
        {range(76, 86), 2, 6},
        {{99, 111, 112, 113}, 2, 3},
        {range(114, 223), 2, 30},
        {join({224, 225}, range(231, 254)), 1, 17},
        {range(255, 263), 17, 42},
    };
    for (const auto& s : spans) {
        // The search starts above the largest range, 42, and at 0, so the first row of a group
        // replaces both values.
        int low = 1000;
        int high = 0;
        for (int r : s.rows) {
            low = std::min(low, row(r).ARTY_RNG);
            high = std::max(high, row(r).ARTY_RNG);
        }
        EXPECT_EQ(low, s.low) << s.rows.front();
        EXPECT_EQ(high, s.high) << s.rows.front();
    }
    EXPECT_EQ(rowsWhereAll([](const EquipmentRecord& r) { return r.ARTY_RNG == 42; }), (std::vector<int>{262, 263}));
    // Compares the ranges 31 to 41 with the ranges 31 to 36 plus row 258. They can only be equal
    // if row 258 is the one row between 37 and 41; the next two lines then show that its range is
    // 37 and that 38 to 41 stay empty.
    EXPECT_EQ(rowsWhereAll([](const EquipmentRecord& r) { return r.ARTY_RNG > 30 && r.ARTY_RNG < 42; }),
              join(rowsWhereAll([](const EquipmentRecord& r) { return r.ARTY_RNG > 30 && r.ARTY_RNG < 37; }), {258}));
    EXPECT_EQ(row(258).ARTY_RNG, 37);
    EXPECT_TRUE(rowsWhereAll([](const EquipmentRecord& r) { return r.ARTY_RNG > 37 && r.ARTY_RNG < 42; }).empty());

    auto ranges = valueCounts(kFirst, kLast, &EquipmentRecord::ARTY_RNG);
    // The 60 rows without a range are removed first. Otherwise 0 would be the most common value
    // and break the claim that 3 is, with 19 rows.
    ranges.erase(0);
    EXPECT_EQ(ranges.at(3), 19);
    for (const auto& [value, count] : ranges) {
        if (value != 3) {
            EXPECT_LT(count, 19) << value;
        }
    }

    EXPECT_EQ(rowsWhereAll([](const EquipmentRecord& r) { return r.EARLY_RNG != 0; }), (std::vector<int>{76, 130, 139}));
    EXPECT_EQ(row(76).EARLY_RNG, 1);
    EXPECT_EQ(row(130).EARLY_RNG, 3);
    EXPECT_EQ(row(139).EARLY_RNG, 3);
}

TEST(GunsMortarsCategory, NuclearStrengthsAndConstantFields) {
    // The eight rows are the same as those listed for bit {4, 8} in the flag test, so a row added
    // to one list belongs in the other too.
    const std::map<int, int> nuke = {{183, 50},   {188, 25},   {189, 25},   {193, 50},
                                     {197, 1250}, {198, 2500}, {199, 2500}, {249, 500}};
    for (int r = kHeader; r <= kLast; ++r) {
        const EquipmentRecord& rec = row(r);
        SCOPED_TRACE(r);
        const auto it = nuke.find(r);
        // A row missing from the map must have a strength of exactly 0, the header included.
        EXPECT_EQ(rec.NUKE, it == nuke.end() ? 0 : it->second);
        EXPECT_EQ(rec.SAM_RNG, 0);
        EXPECT_EQ(rec.WEIGHT, 0);
        EXPECT_EQ(rec.VOL, 999);
        EXPECT_EQ(rec.ARMOR, 1);
    }
}

// The shell weight by the calibre that opens a name, as "105mm", "4.5 inch" or "25 Pounder".
struct CalibreWeight {
    const char* unit;  // "mm", "inch" or "Pounder"
    double low;
    double high;
    int weight;
};

// Both bounds belong to a span. Numbers between two spans, such as 66 to 69 mm, have no weight at
// all, so a weapon of a new calibre needs a new span or a wider one. The spans of one unit do not
// overlap, so their order does not affect the result.
constexpr CalibreWeight kCalibreWeights[] = {
    {"mm", 0, 65, 0},       {"inch", 0, 2.95, 0},    {"Pounder", 2, 6, 0},
    {"mm", 70, 77, 7},      {"inch", 3, 3.7, 7},     {"Pounder", 7, 7, 7},     {"Pounder", 9, 10, 7},
    {"Pounder", 12, 13, 7}, {"Pounder", 15, 15, 7},  {"Pounder", 17, 17, 7},
    {"mm", 80, 88, 9},      {"Pounder", 18, 18, 9},  {"Pounder", 25, 25, 9},
    {"mm", 90, 95, 10},
    {"mm", 100, 107, 15},   {"inch", 4, 4.7, 15},    {"Pounder", 16, 16, 15},  {"Pounder", 20, 20, 15},
    {"mm", 120, 127, 25},   {"inch", 5, 5.5, 25},    {"Pounder", 60, 60, 25},
    {"mm", 128, 128, 28},   {"mm", 130, 130, 30},    {"mm", 140, 149, 35},
    {"mm", 150, 155, 40},   {"inch", 6, 6, 40},      {"mm", 160, 160, 50},
    {"mm", 170, 170, 60},   {"inch", 7, 7.2, 60},    {"mm", 180, 180, 80},     {"mm", 194, 194, 90},
    {"mm", 200, 203, 100},  {"inch", 8, 8, 100},     {"mm", 210, 210, 110},    {"mm", 220, 220, 120},
    {"inch", 9, 9.2, 140},  {"mm", 240, 240, 160},   {"inch", 10, 10, 280},    {"mm", 260, 260, 300},
    {"mm", 270, 270, 320},  {"mm", 280, 280, 350},   {"inch", 11, 11, 350},    {"mm", 300, 305, 380},
    {"inch", 12, 12, 380},  {"mm", 310, 310, 385},   {"mm", 350, 355, 575},    {"mm", 370, 370, 730},
    {"mm", 380, 381, 800},  {"inch", 15, 15, 800},   {"mm", 400, 400, 900},    {"mm", 420, 420, 1000},
};

// Splits a name into number and unit and looks both up. For "4.5 inch", strtod reads 4.5 and stops
// at the space, the space is dropped, "inch" matches, and the span from 4 to 4.7 gives 15. For
// "150mm Light Gun" there is no space to drop, and the span from 150 to 155 gives 40.
std::optional<int> shellWeightOfName(const std::string& name) {
    char* end = nullptr;
    const double calibre = std::strtod(name.c_str(), &end);
    // When a name does not begin with a number, strtod leaves end at the start of the text. This
    // tells "no number" apart from a calibre of 0, since strtod returns 0 in both cases.
    if (end == name.c_str()) {
        return std::nullopt;
    }
    std::string rest(end);
    if (!rest.empty() && rest[0] == ' ') {
        rest.erase(0, 1);
    }
    for (const auto& c : kCalibreWeights) {
        const std::string unit = c.unit;
        // Only the beginning of the remaining text is compared, so the words after the unit do not
        // matter. If the unit fits but the calibre does not, the search goes on to the next span
        // of that unit.
        if (rest.compare(0, unit.size(), unit) == 0 && calibre >= c.low && calibre <= c.high) {
            return c.weight;
        }
    }
    return std::nullopt;
}

TEST(GunsMortarsCategory, ShellWeightFollowsTheCalibreInTheName) {
    // Rows whose weight is not the calibre's: two AT guns without a stated shell, three muzzle
    // loaders weighed by their pounds, and the names without a calibre.
    const std::map<std::string, int> exceptions = {
        {"100mm AT Gun", 0},      {"125mm AT Gun", 0},        {"12 Pounder RML Gun", 12},
        {"8 Pounder RML Gun", 8}, {"24 Pounder RML Gun", 24}, {"MG (Early)", 0},
        {"Medium MG", 0},         {"Heavy MG", 0},            {"Auto Grenade Launcher", 0},
        {"AT Rifle", 0},          {"Heavy AT Rifle", 0},      {"Light SBML Gun", 0},
        {"Medium SBML Gun", 7},   {"Heavy SBML Gun", 15},     {"Very Heavy SBML Gun", 100},
        {"Siege Mortar", 25},     {"Heavy Siege Mortar", 160},
    };
    int exceptionRows = 0;
    for (int r = kFirst; r <= kLast; ++r) {
        const std::string name = defaultEquipmentRowSources[r].englishName;
        SCOPED_TRACE(name);
        // Exceptions are looked up before the name is parsed, because some of them would also
        // match a span: "12 Pounder RML Gun" would give 7, while its row holds 12.
        const auto exception = exceptions.find(name);
        if (exception != exceptions.end()) {
            EXPECT_EQ(row(r).SHELL_W, exception->second);
            ++exceptionRows;
            continue;
        }
        const auto weight = shellWeightOfName(name);
        // This has to be an ASSERT: it leaves the test when no weight was found, and reading an
        // empty optional on the next line would be undefined behaviour.
        ASSERT_TRUE(weight.has_value());
        EXPECT_EQ(row(r).SHELL_W, *weight);
    }
    // Compares the rows met with the 17 names in the map. A renamed weapon lowers the number and a
    // name used twice raises it, so outdated exceptions do not linger unnoticed.
    EXPECT_EQ(exceptionRows, static_cast<int>(exceptions.size()));

    const auto shells = valueCounts(kFirst, kLast, &EquipmentRecord::SHELL_W);
    EXPECT_EQ(shells.at(0), 35);
    EXPECT_EQ(shells.rbegin()->first, 1000);
    // Thirty weapons have a shell weight but no range: 9 + 11 + 7 + 3. The other 30 of the 60 rows
    // without a range have no shell weight either.
    const std::vector<int> shellWithoutRange = join(join(without(range(59, 68), {66}), range(88, 98)),
                                                    join(range(101, 107), {109, 110, 230}));
    EXPECT_EQ(shellWithoutRange.size(), 30u);
    EXPECT_EQ(rowsWhereAll([](const EquipmentRecord& r) { return r.SHELL_W > 0 && r.ARTY_RNG == 0; }),
              shellWithoutRange);
    // The reverse case: five rows have a range but no shell weight. With the 30 rows that have
    // neither, they make up the 35 rows of weight 0 counted above.
    EXPECT_EQ(rowsWhereAll([](const EquipmentRecord& r) { return r.SHELL_W == 0 && r.ARTY_RNG > 0; }),
              (std::vector<int>{76, 77, 79, 80, 99}));
}

}  // namespace
