// Tests of the anti-aircraft category (rows 558..706): its telling rows and row list, the flag bits
// per kind of row, the values by calibre and barrels, the vehicle bodies and the group keys.
#include "catalogue_row_checks.h"
#include "catalogue_test_support.h"
#include "reference_rows_anti_aircraft.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

using namespace catalogue_test;

namespace {

// Row numbers index the whole equipment table. Row 558 is the category's header, so the equipment
// itself is 559..706, which makes 706 - 559 + 1 = 148 rows. Helpers that start at kFirst leave the
// header out, and loops that start at kHeader mean to include it.
constexpr int kHeader = 558;
constexpr int kFirst = 559;
constexpr int kLast = 706;

const EquipmentRecord& row(int r) {
    return defaultEquipmentTable[r];
}

// Gives a std::string so that callers can search and compare by content.
std::string nameOf(int r) {
    return defaultEquipmentRowSources[r].englishName;
}

// The length test has to come first. Sizes are unsigned, so for a string shorter than the tail the
// subtraction would wrap to a huge position and compare would throw.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The six kinds of row, told apart by their names.
enum Kind { MachineGun, TowedGun, SelfPropelledGun, SamSite, SelfPropelledSam, ManPortableSam, kKinds };

// The kind comes from the English name alone, so renaming a row can move it to another kind and
// change the counts in several tests. "AAMG" may stand anywhere in the name, while the other marks
// must end it.
Kind kindOf(int r) {
    const std::string name = nameOf(r);
    if (name.find("AAMG") != std::string::npos) {
        return MachineGun;
    }
    if (endsWith(name, "AA Gun") || endsWith(name, "Dual Purpose Gun")) {
        return TowedGun;
    }
    if (endsWith(name, "SPAAG")) {
        return SelfPropelledGun;
    }
    if (endsWith(name, "MPSAM")) {
        return ManPortableSam;
    }
    if (endsWith(name, "SPSAM")) {
        return SelfPropelledSam;
    }
    // The fallback takes whatever matched nothing above. A gun whose ending is misspelt lands
    // here, and the counts in SixKindsOfRow then fail for both its real kind and this one.
    return SamSite;
}

// Walks the rows upwards, so the result is in ascending order. Tests that compare it with
// range(...) or take back() as the highest row depend on that.
std::vector<int> rowsOf(Kind kind) {
    std::vector<int> rows;
    for (int r = kFirst; r <= kLast; ++r) {
        if (kindOf(r) == kind) {
            rows.push_back(r);
        }
    }
    return rows;
}

// Keeps the order of the given rows. The expected lists in the tests must therefore stand in the
// same order as the input, because vectors are compared element by element.
std::vector<int> where(const std::vector<int>& rows, const std::function<bool(const EquipmentRecord&)>& pred) {
    std::vector<int> out;
    for (int r : rows) {
        if (pred(row(r))) {
            out.push_back(r);
        }
    }
    return out;
}

// Returns the smallest and largest value of one field, which the caller picks with a pointer to
// member. The list must not be empty, since front() is read at once.
std::pair<int, int> minMax(const std::vector<int>& rows, int EquipmentRecord::*field) {
    // Both ends start from the first row instead of 0, otherwise a field whose smallest value is 2
    // would be reported with a minimum of 0.
    int lo = row(rows.front()).*field;
    int hi = lo;
    for (int r : rows) {
        lo = std::min(lo, row(r).*field);
        hi = std::max(hi, row(r).*field);
    }
    return {lo, hi};
}

// The 148 equipment rows without the header, whose own values would otherwise shift the minima and
// maxima.
std::vector<int> all() {
    return range(kFirst, kLast);
}

// These two are MachineGun by name but behave like the towed guns: static, defence 1, and no
// volume or weight.
const std::vector<int> kTowedMachineGuns = {560, 562};
// This list cuts across the kinds: 559, 561 and 563 are machine guns and the other six are
// self-propelled guns. It therefore cannot be had from rowsOf and is kept by hand.
const std::vector<int> kTruckMounts = {559, 561, 563, 566, 591, 594, 599, 600, 605};

TEST(AntiAircraftCategory, IsComplete) {
    EXPECT_TRUE(categoryIsComplete(categoryOf(kHeader)));
}

TEST(AntiAircraftCategory, TellingRowsHoldExactlyTheirValues) {
    for (const TellingRow& t : kTellingRowsAntiAircraft) {
        expectTellingRow(t);
    }
    // The loop above would pass just as well over a shortened list, so the number of telling rows
    // is pinned too.
    EXPECT_EQ(std::size(kTellingRowsAntiAircraft), 26u);
}

// A name key is "STR_" and the upper-cased name with every run of other characters than letters
// and digits made one underscore, but for 19 rows whose keys were named otherwise.
std::string keyFromName(const std::string& name) {
    // For example "ZSU-57-2 SPAAG" becomes "STR_ZSU_57_2_SPAAG".
    std::string key = "STR_";
    bool gap = false;
    // The unsigned type matters: std::isalnum and std::toupper have undefined behaviour for
    // negative values, which plain char can give for UTF-8 bytes. The test against 0x80 then makes
    // such bytes count as separators whatever the locale.
    for (unsigned char c : name) {
        if (c < 0x80 && std::isalnum(c)) {
            // The underscore is written when the next letter or digit arrives, not when the gap
            // begins. A run of separators thus gives one underscore, and a run at the end of the
            // name gives none.
            if (gap) {
                key += '_';
            }
            gap = false;
            key += static_cast<char>(std::toupper(c));
        } else {
            gap = true;
        }
    }
    return key;
}

TEST(AntiAircraftCategory, EveryRowHasItsNameAndKeys) {
    std::vector<int> namedOtherwise;
    ASSERT_NO_FATAL_FAILURE(
        expectRowsListed(kListedRowsAntiAircraft, kHeader, kLast, {.nameText = true}, [&](const ListedRow& l) {
            // The header is left out because it has no equipment name to follow the rule. Rows
            // that break the rule are collected rather than failed one by one.
            if (l.row != kHeader && keyFromName(l.name) != l.nameKey) {
                namedOtherwise.push_back(l.row);
            }
        }));
    // The list is checked both ways: a new irregular key fails, and so does a listed key that
    // becomes regular. Row 624 belongs here because the two bytes of its ö would make one
    // underscore, giving "STR_M_BELWAGEN_SPAAG".
    EXPECT_EQ(namedOtherwise, (std::vector<int>{559, 561, 563, 564, 565, 609, 610, 611, 623, 624, 632, 645, 647, 649,
                                                656, 657, 665, 675, 706}));
    // The ö of row 624 is kept as its two UTF-8 bytes; its key has a lower-case o instead.
    EXPECT_STREQ(defaultEquipmentRowSources[624].englishName, "M\xc3\xb6" "belwagen SPAAG");
    // The name literal above is split after the second byte because a hex escape takes in all hex
    // digits that follow, and the "be" of "belwagen" would be read as part of it.
    EXPECT_STREQ(defaultEquipmentRowSources[624].nameKey, "STR_MoBELWAGEN_SPAAG");
}

TEST(AntiAircraftCategory, SixKindsOfRow) {
    // The counts stand in the order of the Kind enumerators, which serve as indices, so reordering
    // the enum means reordering this array and the perKind arrays below. They add up to 8 + 26 +
    // 59 + 20 + 26 + 9 = 148, the whole category.
    const std::array<std::size_t, kKinds> counts = {8, 26, 59, 20, 26, 9};
    for (int k = 0; k < kKinds; ++k) {
        EXPECT_EQ(rowsOf(static_cast<Kind>(k)).size(), counts[static_cast<std::size_t>(k)]) << k;
    }
    // The order of the rows: guns by calibre up to row 611, national guns, SAMs, then the teams.
    EXPECT_EQ(rowsOf(ManPortableSam), range(698, 706));
    // The two kinds are interleaved (652 is self-propelled, 653 a site), so this comparison needs
    // join to give its rows in ascending order.
    EXPECT_EQ(join(rowsOf(SamSite), rowsOf(SelfPropelledSam)), range(652, 697));
    EXPECT_EQ(rowsOf(SelfPropelledGun).back(), 651);
    // Rows 647 and 636 stand in the middle of the self-propelled guns but are of other kinds, so a
    // kind cannot be worked out from a range of row numbers.
    EXPECT_EQ(kindOf(647), TowedGun);
    EXPECT_EQ(kindOf(636), MachineGun);
    EXPECT_EQ(rowsWithBit(kHeader, kLast, {0, 1}), (std::vector<int>{kHeader}));
}

// Rows per kind that carry each flag bit; no other bit occurs.
TEST(AntiAircraftCategory, FlagBitsPerKind) {
    struct Case {
        // The second number of a bit is its mask within the byte, not its position: {3, 128} is
        // the top bit of byte 3.
        FlagBit bit;
        std::array<std::size_t, kKinds> perKind;  // machine guns, towed, SP guns, SAM sites, SP SAM, MP SAM
    };
    const Case cases[] = {
        {{0, 2}, {3, 0, 48, 1, 18, 0}},   {{0, 4}, {6, 0, 59, 0, 3, 0}},    {{0, 16}, {2, 22, 0, 1, 0, 0}},
        {{0, 128}, {0, 0, 0, 10, 0, 0}},  {{1, 1}, {0, 0, 0, 0, 1, 0}},     {{1, 2}, {0, 4, 0, 0, 0, 9}},
        {{1, 4}, {0, 0, 28, 3, 12, 0}},   {{1, 16}, {0, 13, 3, 9, 1, 0}},   {{2, 16}, {0, 0, 2, 0, 8, 0}},
        {{2, 128}, {0, 0, 0, 6, 12, 0}},  {{3, 1}, {0, 0, 1, 19, 22, 0}},   {{3, 128}, {6, 0, 31, 0, 13, 0}},
        {{4, 4}, {0, 0, 8, 0, 5, 0}},     {{4, 16}, {8, 26, 58, 0, 3, 1}},  {{4, 128}, {0, 0, 0, 0, 0, 9}},
        {{5, 1}, {7, 2, 1, 0, 2, 9}},     {{5, 4}, {0, 0, 1, 0, 0, 0}},     {{5, 8}, {0, 0, 0, 0, 1, 0}},
        {{5, 16}, {0, 0, 0, 0, 2, 1}},    {{6, 32}, {0, 0, 7, 0, 3, 0}},    {{6, 64}, {4, 0, 9, 0, 0, 0}},
        {{7, 16}, {0, 0, 6, 0, 0, 0}},    {{7, 32}, {0, 0, 4, 0, 2, 0}},
    };
    // Each line is checked for all six kinds, zeros included, so a bit that turns up in the wrong
    // kind fails as surely as one that is missing. For {0, 2} the counts 3 + 48 + 1 + 18 make 70
    // of the 148 rows.
    for (const auto& c : cases) {
        for (int k = 0; k < kKinds; ++k) {
            const FlagBit bit = c.bit;
            EXPECT_EQ(where(rowsOf(static_cast<Kind>(k)), [bit](const EquipmentRecord& r) { return hasBit(r, bit); })
                          .size(),
                      c.perKind[static_cast<std::size_t>(k)])
                << "FLAG" << c.bit.byteIndex << " bit " << c.bit.value << " kind " << k;
        }
    }
    // This closes the table: a flag newly given to a row here needs its own line in cases, not
    // just a changed count.
    expectNoOtherBits(kFirst, kLast, cases);
    // No bit is carried by every equipment row.
    for (int byteIndex = 0; byteIndex < 8; ++byteIndex) {
        // The value runs through the eight masks 1, 2, 4 up to 128. The limit 148 is the number of
        // equipment rows. The fullest bit, {4, 16}, reaches 8 + 26 + 58 + 3 + 1 = 96.
        for (int value = 1; value < 256; value <<= 1) {
            EXPECT_LT(rowsWithBit(kFirst, kLast, {byteIndex, value}).size(), 148u);
        }
    }
}

TEST(AntiAircraftCategory, MovementAndRowsOfNamedBits) {
    // Counts the two movement bits instead of testing for either, so that a row carrying both
    // gives 2 and fails just like a row with none.
    auto motorizedBits = [](int r) {
        return (hasBit(row(r), {1, 4}) ? 1 : 0) + (hasBit(row(r), {3, 128}) ? 1 : 0);
    };
    // This agrees with the table above, where the two bits occur 28 and 31 times among the
    // self-propelled guns, together all 59.
    for (int r : rowsOf(SelfPropelledGun)) {
        EXPECT_EQ(motorizedBits(r), 1) << r;
    }
    for (int r : rowsOf(SelfPropelledSam)) {
        EXPECT_EQ(motorizedBits(r), r == 673 ? 0 : 1) << r;  // the SA-10 launcher has no movement bit
    }
    for (int r : rowsOf(MachineGun)) {
        const bool towed = r == 560 || r == 562;
        EXPECT_EQ(hasBit(row(r), {3, 128}), !towed) << r;
    }
    // Towed guns and mounts are static but for four light guns that move slowly by themselves.
    for (int r : join(rowsOf(TowedGun), kTowedMachineGuns)) {
        // Comparing two bools for inequality demands exactly one of the bits. Among the towed guns
        // that is 22 static rows and 4 slow ones, 26 together.
        EXPECT_NE(hasBit(row(r), {0, 16}), hasBit(row(r), {1, 2})) << r;
    }
    EXPECT_EQ(where(rowsOf(TowedGun), [](const EquipmentRecord& r) { return hasBit(r, {1, 2}); }),
              (std::vector<int>{568, 582, 584, 585}));
    for (int r : rowsOf(ManPortableSam)) {
        EXPECT_TRUE(hasBit(row(r), {1, 2})) << r;
        // A team carries neither {3, 1}, which 19 of the 20 SAM sites have, nor {2, 128}.
        EXPECT_FALSE(hasBit(row(r), {3, 1}) || hasBit(row(r), {2, 128})) << r;
    }

    // These 13 rows span two kinds: 559, 561, 563 and 636 are machine guns and the other nine
    // self-propelled guns, matching the 4 and 9 in the table of bits.
    EXPECT_EQ(rowsWithBit(kFirst, kLast, {6, 64}), join(kTruckMounts, {572, 634, 635, 636}));
    // High-altitude guns: the towed guns of 75 mm and more and the three truck-mounted heavy guns.
    const std::vector<int> heavyGuns = {596, 597, 598, 601, 602, 603, 604, 606, 607, 608, 609, 610, 611};
    // The 57 mm gun of row 595 is the largest towed calibre left out of this list.
    EXPECT_EQ(where(join(rowsOf(TowedGun), rowsOf(SelfPropelledGun)),
                    [](const EquipmentRecord& r) { return hasBit(r, {1, 16}); }),
              join(heavyGuns, {599, 600, 605}));
    EXPECT_EQ(where(rowsOf(SelfPropelledSam), [](const EquipmentRecord& r) { return hasBit(r, {1, 16}); }),
              (std::vector<int>{667}));
    // Kinetic anti-armour: every machine gun and gun but the ZSU-57-2.
    EXPECT_EQ(where(join(join(rowsOf(MachineGun), rowsOf(TowedGun)), rowsOf(SelfPropelledGun)),
                    [](const EquipmentRecord& r) { return !hasBit(r, {4, 16}); }),
              (std::vector<int>{637}));
    EXPECT_EQ(rowsWithBit(kFirst, kLast, {1, 1}), (std::vector<int>{697}));
    EXPECT_EQ(where(rowsOf(SamSite), [](const EquipmentRecord& r) { return !hasBit(r, {3, 1}); }),
              (std::vector<int>{653}));
}

// Calibre classes of the towed guns: silhouette, image and anti-armour.
TEST(AntiAircraftCategory, TowedGunsByCalibre) {
    struct Gun {
        // The calibre is not a field of the table. It is written here by hand as the input from
        // which the expected classes are derived. It is a double so that 76.2 falls between 76 and
        // 77.
        int row;
        double calibre;  // mm
    };
    const Gun guns[] = {
        {568, 20},  {571, 20},  {577, 37},   {578, 40},  {579, 23},  {582, 25},    {584, 25},  {585, 25},  {588, 35},
        {590, 37},  {593, 40},  {595, 57},   {596, 75},  {597, 76},  {598, 77},    {601, 76.2}, {602, 80}, {603, 85},
        {604, 90},  {606, 94},  {607, 100},  {608, 130}, {609, 88},  {610, 120},   {611, 127}, {647, 20},
    };
    // Equal sizes, together with the check of the kind inside the loop, show that the list covers
    // all the towed guns, provided no row is listed twice. A new towed gun has to be added here.
    ASSERT_EQ(std::size(guns), rowsOf(TowedGun).size());
    std::map<double, std::vector<int>> heavyAT;  // calibre -> AT, for the rise with calibre
    for (const auto& g : guns) {
        const EquipmentRecord& r = row(g.row);
        SCOPED_TRACE(g.row);
        ASSERT_EQ(kindOf(g.row), TowedGun);
        // Two guns leave the class of their calibre. Row 577 is 37 mm but has image 172 and
        // anti-armour 2, while row 590 of the same calibre has 173 and 4.
        const bool onePounder = g.row == 577;
        const bool twoPounder = g.row == 578;
        if (twoPounder) {
            // Both silhouettes are accepted for row 578, whereas row 593, also 40 mm, must have
            // 15.
            EXPECT_TRUE(r.EQUIP1 == 14 || r.EQUIP1 == 15);  // a 40 mm pom-pom: light gun or the 40 mm class
        } else if (g.calibre <= 37) {
            EXPECT_EQ(r.EQUIP1, 14);
        } else if (g.calibre == 40) {
            EXPECT_EQ(r.EQUIP1, 15);
        } else if (g.calibre < 80) {
            EXPECT_EQ(r.EQUIP1, 16);
        } else {
            EXPECT_EQ(r.EQUIP1, 20);
        }
        // These two heavy guns have no image number and must be caught before the calibre
        // branches, which would demand 174.
        if (g.row == 610 || g.row == 611) {
            EXPECT_EQ(r.EQUIP2, 0);
        } else if ((g.calibre <= 35 && !twoPounder) || onePounder) {
            EXPECT_EQ(r.EQUIP2, 172);
        } else if (g.calibre <= 57) {
            EXPECT_EQ(r.EQUIP2, 173);
        } else {
            EXPECT_EQ(r.EQUIP2, 174);
        }
        // This branch also keeps row 606 out of heavyAT. At 94 mm its value of 2 would come after
        // the 90 mm gun and break the rise checked below.
        if (g.row == 606) {
            EXPECT_EQ(r.AT, 2);  // the 3.7 inch gun keeps the anti-armour of a light one
        } else if (g.calibre <= 30 || onePounder) {
            EXPECT_EQ(r.AT, 2);
        } else if (g.calibre <= 37) {
            EXPECT_EQ(r.AT, 4);
        } else if (g.calibre == 40) {
            EXPECT_EQ(r.AT, 5);
        } else {
            // Reached by calibres of 57 mm and more. The exact value is left open within 11..22,
            // and only its order by calibre is checked afterwards.
            EXPECT_GE(r.AT, 11);
            EXPECT_LE(r.AT, 22);
            heavyAT[g.calibre].push_back(r.AT);
        }
        EXPECT_EQ(r.DF, 1);
        // The bitwise or is zero just when both fields are zero, so one check covers the two.
        EXPECT_EQ(r.VOL | r.WEIGHT, 0);
    }
    int previous = 0;
    // The map yields calibres in ascending order whatever the order of the rows, so the 88 mm gun
    // of row 609 is compared between 85 and 90 mm. Equal neighbours pass, a drop fails.
    for (const auto& [calibre, values] : heavyAT) {
        for (int at : values) {
            EXPECT_GE(at, previous) << calibre;
            previous = std::max(previous, at);
        }
    }
    EXPECT_EQ(minMax(rowsOf(TowedGun), &EquipmentRecord::AT), std::make_pair(2, 22));
    // The four armoured rows are the same four that move slowly by themselves in the movement
    // test, so the two lists should change together.
    EXPECT_EQ(where(rowsOf(TowedGun), [](const EquipmentRecord& r) { return r.ARMOR != 0; }),
              (std::vector<int>{568, 582, 584, 585}));
    for (int r : {568, 582, 584, 585}) {
        EXPECT_EQ(row(r).ARMOR, 1) << r;
    }
    // This looks at the whole category, not just the towed guns, so no other kind may have a shell
    // weight either.
    EXPECT_EQ(rowsWhere(kFirst, kLast, [](const EquipmentRecord& r) { return r.SHELL_W != 0; }),
              (std::vector<int>{596, 597, 598}));
    for (int r : {596, 597, 598}) {
        EXPECT_EQ(row(r).SHELL_W, 7) << r;
    }
}

TEST(AntiAircraftCategory, SilhouettesAndImages) {
    EXPECT_EQ(minMax(all(), &EquipmentRecord::EQUIP1), std::make_pair(6, 268));
    EXPECT_EQ(minMax(all(), &EquipmentRecord::EQUIP2), std::make_pair(0, 365));
    EXPECT_EQ(rowsWhere(kFirst, kLast, [](const EquipmentRecord& r) { return r.EQUIP2 == 0; }),
              (std::vector<int>{599, 600, 605, 610, 611}));
    // The 18 sites here and the two with silhouette 190 make up all 20. The images split the same
    // sites into 9, 9 and 2.
    EXPECT_EQ(where(rowsOf(SamSite), [](const EquipmentRecord& r) { return r.EQUIP1 == 265; }).size(), 18u);
    EXPECT_EQ(where(rowsOf(SamSite), [](const EquipmentRecord& r) { return r.EQUIP1 == 190; }),
              (std::vector<int>{683, 684}));
    EXPECT_EQ(where(rowsOf(SamSite), [](const EquipmentRecord& r) { return r.EQUIP2 == 258; }).size(), 9u);
    EXPECT_EQ(where(rowsOf(SamSite), [](const EquipmentRecord& r) { return r.EQUIP2 == 259; }).size(), 9u);
    EXPECT_EQ(where(rowsOf(SamSite), [](const EquipmentRecord& r) { return r.EQUIP2 == 310; }),
              (std::vector<int>{683, 684}));
    std::map<int, int> launcherSilhouettes;
    for (int r : rowsOf(SelfPropelledSam)) {
        ++launcherSilhouettes[row(r).EQUIP1];
    }
    // If no launcher had silhouette 266, the lookup would insert a zero and the check would fail
    // with 0 against 12. The loop after it makes sure that no other silhouette is more common.
    EXPECT_EQ(launcherSilhouettes[266], 12);
    for (const auto& [silhouette, count] : launcherSilhouettes) {
        EXPECT_LE(count, 12) << silhouette;
    }
    for (int r : rowsOf(ManPortableSam)) {
        EXPECT_EQ(row(r).EQUIP1, 268) << r;
        EXPECT_EQ(row(r).EQUIP2, 176) << r;
    }
}

TEST(AntiAircraftCategory, StrengthsPerKind) {
    struct Range {
        // Each line gives the exact smallest and largest value of a field within a kind. Both ends
        // must be reached by some row, so weakening the strongest row fails just as strengthening
        // it does.
        Kind kind;
        int EquipmentRecord::*field;
        int lo;
        int hi;
    };
    const Range ranges[] = {
        {MachineGun, &EquipmentRecord::AT, 2, 2},        {SelfPropelledGun, &EquipmentRecord::AT, 2, 14},
        {MachineGun, &EquipmentRecord::AP, 27, 110},     {TowedGun, &EquipmentRecord::AP, 20, 586},
        {SelfPropelledGun, &EquipmentRecord::AP, 40, 586}, {MachineGun, &EquipmentRecord::AA, 2, 4},
        {TowedGun, &EquipmentRecord::AA, 2, 7},          {SelfPropelledGun, &EquipmentRecord::AA, 3, 10},
        {SamSite, &EquipmentRecord::AA, 5, 15},          {SelfPropelledSam, &EquipmentRecord::AA, 4, 15},
        {ManPortableSam, &EquipmentRecord::AA, 2, 7},    {SelfPropelledSam, &EquipmentRecord::DF, 1, 32},
        {SamSite, &EquipmentRecord::SAM_RNG, 6, 300},    {SelfPropelledSam, &EquipmentRecord::SAM_RNG, 5, 100},
        {ManPortableSam, &EquipmentRecord::SAM_RNG, 3, 8},
    };
    for (const auto& c : ranges) {
        EXPECT_EQ(minMax(rowsOf(c.kind), c.field), std::make_pair(c.lo, c.hi)) << "kind " << c.kind;
    }

    // Anti-armour of the missile rows.
    EXPECT_EQ(where(join(rowsOf(SamSite), rowsOf(ManPortableSam)), [](const EquipmentRecord& r) { return r.AT != 0; }),
              (std::vector<int>{703}));
    EXPECT_EQ(row(703).AT, 10);
    EXPECT_EQ(where(rowsOf(SelfPropelledSam), [](const EquipmentRecord& r) { return r.AT != 0; }),
              (std::vector<int>{652, 659, 689, 696, 697}));
    // Anti-personnel of the missile rows: only four launchers with guns.
    std::vector<int> gunnedLaunchers;
    // The values are collected, not the row numbers, and then sorted. The check therefore fixes
    // which strengths occur, including the repeated 12, but not which rows have them.
    for (int r : join(join(rowsOf(SamSite), rowsOf(SelfPropelledSam)), rowsOf(ManPortableSam))) {
        if (row(r).AP != 0) {
            gunnedLaunchers.push_back(row(r).AP);
        }
    }
    std::sort(gunnedLaunchers.begin(), gunnedLaunchers.end());
    EXPECT_EQ(gunnedLaunchers, (std::vector<int>{12, 12, 27, 72}));

    // The same weapon scales with its barrels.
    struct Barrels {
        // The three lists run in parallel: entry i of ap and aa belongs to entry i of rows. Both
        // must be as long as rows, except that an empty aa means the anti-air value is not
        // compared.
        std::vector<int> rows;
        std::vector<int> ap;
        std::vector<int> aa;
    };
    const Barrels barrels[] = {
        {{559, 561, 563}, {27, 55, 110}, {2, 3, 4}},   // machine guns on trucks
        {{560, 562}, {55, 110}, {3, 4}},                // towed machine-gun mounts
        {{568, 569, 570, 571}, {40, 80, 120, 160}, {3, 4, 5, 6}},  // 20 mm
        {{582, 584, 585}, {40, 80, 120}, {3, 4, 5}},    // 25 mm
        {{580, 581}, {63, 126}, {}},                   // 23 mm
        {{574, 575, 576}, {40, 80, 120}, {3, 4, 5}},
    };
    // The steps are the table's own figures and not always exact multiples: the 20 mm guns go 40,
    // 80, 120, 160, but the machine guns 27, 55, 110.
    for (const auto& b : barrels) {
        for (std::size_t i = 0; i < b.rows.size(); ++i) {
            EXPECT_EQ(row(b.rows[i]).AP, b.ap[i]) << b.rows[i];
            if (!b.aa.empty()) {
                EXPECT_EQ(row(b.rows[i]).AA, b.aa[i]) << b.rows[i];
            }
        }
    }
    // The 23 mm pair has no anti-air values in the list above, so only the step of one between its
    // two rows is fixed.
    EXPECT_EQ(row(581).AA, row(580).AA + 1);
    // Row 579 is the towed 23 mm gun, and it has the same anti-personnel value as row 581.
    EXPECT_EQ(row(579).AP, 126);

    // Largest values and where they stand.
    EXPECT_EQ(rowsWhere(kFirst, kLast, [](const EquipmentRecord& r) { return r.AT == 60; }), (std::vector<int>{652}));
    EXPECT_EQ(minMax(all(), &EquipmentRecord::AT), std::make_pair(0, 60));
    // The maximum is shared by two kinds: row 588 is a towed 35 mm gun. This is why both gun kinds
    // end at 586 in the ranges above.
    EXPECT_EQ(rowsWhere(kFirst, kLast, [](const EquipmentRecord& r) { return r.AP == 586; }),
              (std::vector<int>{588, 589, 627, 629, 642}));
    EXPECT_EQ(minMax(all(), &EquipmentRecord::AP).second, 586);
    EXPECT_EQ(rowsWhere(kFirst, kLast, [](const EquipmentRecord& r) { return r.AA == 15; }),
              (std::vector<int>{684, 695}));
    EXPECT_EQ(minMax(all(), &EquipmentRecord::AA), std::make_pair(2, 15));
    EXPECT_EQ(rowsWhere(kFirst, kLast, [](const EquipmentRecord& r) { return r.DF == 47; }), (std::vector<int>{627}));
    // Row 627 alone reaches 47, and it is also the heaviest row of the category at 47300.
    EXPECT_EQ(minMax(all(), &EquipmentRecord::DF), std::make_pair(1, 47));
}

TEST(AntiAircraftCategory, DefenseOfEachKind) {
    for (int r : join(join(join(rowsOf(TowedGun), rowsOf(SamSite)), rowsOf(ManPortableSam)), kTowedMachineGuns)) {
        EXPECT_EQ(row(r).DF, 1) << r;
    }
    // Row 572 is not in kTruckMounts but has the same defence, so it is joined in here and
    // wherever else the two are treated alike.
    for (int r : join(kTruckMounts, {572})) {
        EXPECT_EQ(row(r).DF, 2) << r;
    }
    EXPECT_EQ(row(581).DF, 3);
    // Rows 564, 565 and 636 are the machine guns that are neither towed nor truck mounts, and they
    // are held to the same limits as the self-propelled guns.
    for (int r : join(rowsOf(SelfPropelledGun), {564, 565, 636})) {
        const std::vector<int> soft = join(kTruckMounts, {572, 581});
        // The truck mounts, 572 and 581 have defence 2 or 3 as checked above, so they would fail
        // the lower limit of 6 and are passed over.
        if (std::find(soft.begin(), soft.end(), r) == soft.end()) {
            EXPECT_GE(row(r).DF, 6) << r;
            EXPECT_LE(row(r).DF, 47) << r;
        }
    }
}

TEST(AntiAircraftCategory, RangesAndZeroFields) {
    // The loop starts at the header, which must have zeros in these fields as well. The or of the
    // three fields is zero just when each of them is.
    for (int r = kHeader; r <= kLast; ++r) {
        EXPECT_EQ(row(r).ARTY_RNG | row(r).EARLY_RNG | row(r).NUKE, 0) << r;
    }
    for (int r : join(join(rowsOf(SamSite), rowsOf(SelfPropelledSam)), rowsOf(ManPortableSam))) {
        EXPECT_GT(row(r).SAM_RNG, 0) << r;
    }
    // Row 640 is the one gun with a missile range, so having such a range does not by itself make
    // a row a SAM kind.
    EXPECT_EQ(where(join(join(rowsOf(MachineGun), rowsOf(TowedGun)), rowsOf(SelfPropelledGun)),
                    [](const EquipmentRecord& r) { return r.SAM_RNG != 0; }),
              (std::vector<int>{640}));
    EXPECT_EQ(row(640).SAM_RNG, 8);
    EXPECT_EQ(rowsWhere(kFirst, kLast, [](const EquipmentRecord& r) { return r.SAM_RNG == 300; }),
              (std::vector<int>{668}));
}

TEST(AntiAircraftCategory, VolumeWeightArmourAndBodies) {
    // Volume and weight are either both given or both zero, which is why the checks on empty rows
    // below look at the volume alone.
    EXPECT_EQ(rowsWhere(kFirst, kLast, [](const EquipmentRecord& r) { return r.VOL == 0; }),
              rowsWhere(kFirst, kLast, [](const EquipmentRecord& r) { return r.WEIGHT == 0; }));
    const auto empty = rowsWhere(kFirst, kLast, [](const EquipmentRecord& r) { return r.VOL == 0; });
    EXPECT_EQ(empty.size(), 64u);
    std::vector<int> mustBeEmpty = join(join(rowsOf(TowedGun), rowsOf(ManPortableSam)), kTowedMachineGuns);
    // Row 566 is the exception among the truck mounts: it has a full body of 27 / 5700 / 1 and
    // appears with it in the list of bodies below.
    for (int r : kTruckMounts) {
        if (r != 566) {
            mustBeEmpty.push_back(r);
        }
    }
    mustBeEmpty.push_back(696);
    for (int r : mustBeEmpty) {
        EXPECT_EQ(row(r).VOL, 0) << r;
    }
    EXPECT_NE(row(566).VOL, 0);
    // The SAM sites are mostly empty but not all of them, so they are counted instead of being
    // added to mustBeEmpty.
    EXPECT_EQ(where(rowsOf(SamSite), [](const EquipmentRecord& r) { return r.VOL == 0; }).size(), 17u);
    // The 148 - 64 = 84 rows with a volume. The minima are taken over these, since over all rows
    // they would be 0 instead of 7 and 2800.
    std::vector<int> full;
    for (int r = kFirst; r <= kLast; ++r) {
        if (row(r).VOL != 0) {
            full.push_back(r);
        }
    }
    EXPECT_EQ(minMax(full, &EquipmentRecord::VOL), std::make_pair(7, 100));
    EXPECT_EQ(minMax(full, &EquipmentRecord::WEIGHT), std::make_pair(2800, 47300));
    EXPECT_EQ(rowsWhere(kFirst, kLast, [](const EquipmentRecord& r) { return r.VOL == 100; }), (std::vector<int>{667}));
    EXPECT_EQ(rowsWhere(kFirst, kLast, [](const EquipmentRecord& r) { return r.WEIGHT == 47300; }),
              (std::vector<int>{627}));
    EXPECT_TRUE(rowsWhere(kHeader, kLast, [](const EquipmentRecord& r) { return r.VOL == 999; }).empty());

    EXPECT_EQ(minMax(all(), &EquipmentRecord::ARMOR), std::make_pair(0, 24));
    EXPECT_EQ(rowsWhere(kFirst, kLast, [](const EquipmentRecord& r) { return r.ARMOR == 24; }), (std::vector<int>{654}));
    EXPECT_TRUE(where(rowsOf(ManPortableSam), [](const EquipmentRecord& r) { return r.ARMOR != 0; }).empty());
    EXPECT_EQ(where(rowsOf(SamSite), [](const EquipmentRecord& r) { return r.ARMOR != 0; }), (std::vector<int>{653}));

    // Vehicle bodies that several rows share, and exactly those rows.
    struct Body {
        // A body is recognised by volume, weight and armour together.
        int VOL;
        int WEIGHT;
        int ARMOR;
        std::vector<int> rows;
    };
    const Body bodies[] = {
        {27, 5700, 1, {566, 567, 569, 570, 580, 581, 583, 586, 587, 592, 650, 651}},
        {28, 11200, 3, {565, 574, 575, 576, 616, 628, 648, 649}},
        {24, 7000, 1, {564, 573, 645}},
        {25, 9000, 2, {634, 635, 636}},
        {83, 32111, 0, {660, 662, 683, 684, 694, 695}},
        {68, 14000, 1, {670, 674, 678}},
    };
    for (const auto& b : bodies) {
        // The comparison works both ways: a listed row that loses its body fails, and so does
        // another row whose three values happen to match it. Rows must be listed in ascending
        // order.
        EXPECT_EQ(rowsWhere(kFirst, kLast,
                            [&b](const EquipmentRecord& r) {
                                return r.VOL == b.VOL && r.WEIGHT == b.WEIGHT && r.ARMOR == b.ARMOR;
                            }),
                  b.rows)
            << b.VOL << "/" << b.WEIGHT;
    }
}

TEST(AntiAircraftCategory, GroupKeysAndTexts) {
    std::map<std::string, int> counts;
    // The header is counted here, so the numbers add up to 149. It is one of the three COMMON_USE
    // rows, beside 597 and 605.
    for (int r = kHeader; r <= kLast; ++r) {
        ++counts[defaultEquipmentRowSources[r].groupKey];
    }
    const std::map<std::string, int> expected = {
        {"COMMON_USE", 3},                {"STR_COMMON_EQUIPMENT", 35},     {"STR_GERMANY_1942", 3},
        {"STR_UNITED_KINGDOM_1914", 4},   {"STR_SOVIET_UNION_1950_S", 5},   {"STR_SOVIET_UNION_1948", 1},
        {"STR_GERMANY_1914", 1},          {"STR_SOVIET_UNION_1939", 1},     {"STR_UNITED_KINGDOM_1937", 1},
        {"STR_SOVIET_UNION_1955", 1},     {"STR_GERMANY_1933", 1},          {"STR_JAPAN_1930_S", 2},
        {"STR_BRAZIL_1974", 1},           {"STR_CHINA_1960_S", 2},          {"STR_CHINA_1970_S", 1},
        {"STR_CZECHOSLOVAKIA_1958", 1},   {"STR_EGYPT_1980_S", 1},          {"STR_FRANCE_1965", 1},
        {"STR_FRANCE_1972", 1},           {"STR_GERMANY_1939", 2},          {"STR_GERMANY_1944", 4},
        {"STR_GERMANY_1945", 1},          {"STR_GERMANY_1976", 1},          {"STR_ITALY_1985", 1},
        {"STR_JAPAN_1990_S", 1},          {"STR_NORTH_KOREA_1990_S", 1},    {"STR_SOUTH_KOREA_1970_S", 1},
        {"STR_SOVIET_UNION_1944", 1},     {"STR_SOVIET_UNION_1950", 1},     {"STR_SOVIET_UNION_1953", 1},
        {"STR_SOVIET_UNION_1965", 1},     {"STR_SOVIET_UNION_1960_S", 1},   {"STR_SOVIET_UNION_1986", 2},
        {"STR_SWEDEN_1990_S", 1},         {"STR_SWITZERLAND_1980_S", 1},    {"STR_UNITED_KINGDOM_1944", 1},
        {"STR_UNITED_STATES_1943", 1},    {"STR_UNITED_STATES_1946", 1},    {"STR_UNITED_STATES_1953", 1},
        {"STR_UNITED_STATES_1960_S", 4},  {"STR_UNITED_STATES_1968", 1},    {"STR_UNITED_STATES_1984", 1},
        {"STR_YUGOSLAVIA_1982", 2},       {"STR_CANADA_1994", 1},           {"STR_FRANCE_1978", 1},
        {"STR_FRANCE_1971", 1},           {"STR_GERMANY_1970_S", 1},        {"STR_GERMANY_1980", 2},
        {"STR_GERMANY_1989", 1},          {"STR_ISRAEL_1990_S", 1},         {"STR_SAUDI_ARABIA_1980", 1},
        {"STR_SOUTH_AFRICA_1990_S", 1},   {"STR_SOVIET_UNION_1954", 1},     {"STR_SOVIET_UNION_1957", 1},
        {"STR_SOVIET_UNION_1962", 1},     {"STR_SOVIET_UNION_1961", 1},     {"STR_SOVIET_UNION_1964", 2},
        {"STR_SOVIET_UNION_1967", 2},     {"STR_SOVIET_UNION_1974", 1},     {"STR_SOVIET_UNION_1968", 1},
        {"STR_SOVIET_UNION_1978", 2},     {"STR_SOVIET_UNION_1979", 1},     {"STR_SOVIET_UNION_1976", 1},
        {"STR_SOVIET_UNION_1980_S", 2},   {"STR_SWEDEN_1984", 1},           {"STR_TAIWAN_1970_S", 3},
        {"STR_TAIWAN_1990_S", 2},         {"STR_UNITED_KINGDOM_1958", 1},   {"STR_UNITED_KINGDOM_1964", 1},
        {"STR_UNITED_KINGDOM_1971", 1},   {"STR_UNITED_KINGDOM_1983", 1},   {"STR_UNITED_KINGDOM_1990_S", 2},
        {"STR_UNITED_STATES_1950_S", 1},  {"STR_UNITED_STATES_1970_S", 2},  {"STR_UNITED_STATES_1980_S", 2},
        {"STR_UNITED_STATES_1997", 1},    {"STR_UNITED_STATES_1990_S", 2},  {"STR_FRANCE_1986", 1},
        {"STR_SOVIET_UNION_1966", 1},     {"STR_UNITED_KINGDOM_1975", 1},   {"STR_UNITED_KINGDOM_1985", 1},
    };
    EXPECT_EQ(counts, expected);
    EXPECT_EQ(counts.size(), 81u);

    // Two equipment rows take the header rows' group key; they show the same text as the other
    // common rows and are no headers.
    const auto& keys = textKeyList();
    // Row 596 serves as the sample of an ordinary common row. The keys differ but the texts must
    // agree, so the comparison goes through the text list and not through the key.
    for (int r : {597, 605}) {
        EXPECT_STREQ(defaultEquipmentRowSources[r].groupKey, "COMMON_USE") << r;
        EXPECT_EQ(keys.texts.at(row(r).groupText), keys.texts.at(row(596).groupText)) << r;
        EXPECT_EQ(keys.texts.at(row(r).groupText), "Common equipment") << r;
        EXPECT_FALSE(hasEquipmentFlag(row(r), EquipmentFlag::Invalid)) << r;
    }

    // Countries and decades of the equipment rows' group texts; the two common keys are counted by key.
    std::map<std::string, int> countries;
    std::map<std::string, int> decades;
    int years = 0;
    // The first group takes three digits of the year, the second the optional 's. " - 1937" gives
    // "193" and no second group, while " - 1950's" gives "195" and a matched one.
    const std::regex date(" - (\\d\\d\\d)\\d('s)?$");
    for (int r = kFirst; r <= kLast; ++r) {
        const std::string key = defaultEquipmentRowSources[r].groupKey;
        // These rows must leave the loop before the date is looked for, because their text "Common
        // equipment" has none and the assertion would end the test.
        if (key == "COMMON_USE" || key == "STR_COMMON_EQUIPMENT") {
            ++countries["Common equipment"];
            continue;
        }
        const std::string& text = keys.texts.at(row(r).groupText);
        // The country is everything before the first " - ", so names of several words such as
        // "Soviet Union" stay whole.
        ++countries[text.substr(0, text.find(" - "))];
        std::smatch m;
        ASSERT_TRUE(std::regex_search(text, m, date)) << text;
        ++decades[m[1].str() + "0s"];
        // Counts the texts that give an exact year: 71 of the 148 - 37 = 111 dated rows. The other
        // 40 name a decade.
        years += m[2].matched ? 0 : 1;
    }
    EXPECT_EQ(countries, (std::map<std::string, int>{
                             {"Common equipment", 37}, {"Soviet Union", 32}, {"Germany", 17},    {"United States", 17},
                             {"United Kingdom", 14},   {"France", 5},        {"Taiwan", 5},      {"China", 3},
                             {"Japan", 3},             {"Sweden", 2},        {"Yugoslavia", 2},  {"Brazil", 1},
                             {"Canada", 1},            {"Czechoslovakia", 1}, {"Egypt", 1},      {"Israel", 1},
                             {"Italy", 1},             {"North Korea", 1},   {"Saudi Arabia", 1}, {"South Africa", 1},
                             {"South Korea", 1},       {"Switzerland", 1}}));
    EXPECT_EQ(decades, (std::map<std::string, int>{{"1910s", 5},
                                                   {"1930s", 7},
                                                   {"1940s", 13},
                                                   {"1950s", 14},
                                                   {"1960s", 19},
                                                   {"1970s", 20},
                                                   {"1980s", 20},
                                                   {"1990s", 13}}));
    EXPECT_EQ(years, 71);
}

}  // namespace
