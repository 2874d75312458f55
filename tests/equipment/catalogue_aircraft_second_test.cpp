// Tests of the second part of the aircraft category (rows 1633..1925, after the first part's row
// 1632 and up to the next header row 1926): telling rows and row list, keys and group texts, the
// country runs, icons and images, flag bits and roles, value counts and extremes.
#include "catalogue_test_support.h"
#include "reference_rows_aircraft_second.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace catalogue_test;

namespace {

// Both bounds are inclusive, so the part spans 1925 - 1633 + 1 = 293 rows. That total comes back
// as a literal in several tests (unique names, icon rows, image rows, the Long Range count), so
// moving a bound means revisiting those numbers as well as the reference lists.
constexpr int kFirst = 1633;
constexpr int kLast = 1925;
// Header rows are told apart by the Invalid flag. This one lies above the first part of the
// category, so it is far from kFirst, while kNextHeader directly follows kLast.
constexpr int kCategoryHeader = 1395;
constexpr int kNextHeader = 1926;

using Flags = std::array<int, 8>;

// Takes an absolute row number of the whole catalogue, not an offset from kFirst, and returns a
// reference into the table without copying. The row must be a valid index; nothing is checked
// here.
const EquipmentRecord& rec(int row) {
    return defaultEquipmentTable[row];
}

// The source row holds the texts and keys as written, and rec() the built record of the same row
// number. Tests that compare the two rely on both arrays sharing one numbering.
const DefaultEquipmentRowSource& src(int row) {
    return defaultEquipmentRowSources[row];
}

// A row by its English name as the reference lists it.
int rowNamed(const std::string& name) {
    // A linear search that returns the first match. It reads the reference list and not the
    // catalogue, so the row numbers it yields are only as good as that list;
    // EveryRowHasItsNameKeysAndTexts is what ties the list to the table.
    for (const auto& l : kListedRowsAircraftSecond) {
        if (name == l.name) {
            return l.row;
        }
    }
    // The fatal ASSERT macros need a function returning void, so an unknown name is recorded as a
    // non-fatal failure and the caller goes on with -1, which matches no row of the part.
    ADD_FAILURE() << "no row named " << name;
    return -1;
}

// Lets a test write its expected rows as names, in whatever order reads best. An unknown name adds
// a failure through rowNamed and leaves a -1 in the result.
std::vector<int> rowsNamed(std::initializer_list<const char*> names) {
    std::vector<int> rows;
    for (const char* n : names) {
        rows.push_back(rowNamed(n));
    }
    // rowsWhere yields rows in ascending order and vectors compare element by element, so without
    // this sort the result would depend on the order in which the names were written.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Collects the matching rows of this part in ascending row order. Callers depend on that order:
// they compare the result with rowsNamed and read front() and back() as the lowest and highest
// matching row.
std::vector<int> rowsWhere(const std::function<bool(int)>& pred) {
    std::vector<int> rows;
    for (int r = kFirst; r <= kLast; ++r) {
        if (pred(r)) {
            rows.push_back(r);
        }
    }
    return rows;
}

// Narrows the shared three-argument helper to this part's rows. The qualified name makes it plain
// that the call goes to that helper and not back to this one.
std::vector<int> rowsWithBit(FlagBit bit) {
    return catalogue_test::rowsWithBit(kFirst, kLast, bit);
}

bool bit(int row, FlagBit b) {
    return hasBit(rec(row), b);
}

// Gathers the eight flag bytes by index into one value. Flags is a std::array, so it compares with
// == as a whole and has an ordering, which lets FlagCombinationsAndTheFourteenMostFrequent use it
// as a map key.
Flags flagsOf(int row) {
    Flags f{};
    for (int b = 0; b < 8; ++b) {
        f[static_cast<std::size_t>(b)] = equipmentFlagByte(rec(row), b);
    }
    return f;
}

// The year of a row's group key: STR_UNITED_KINGDOM_1914, STR_SOVIET_UNION_1990_S (a decade, taken
// as its first year), STR_UNITED_STATES_2000_PLUS.
int groupYear(int row) {
    std::string key = src(row).groupKey;
    // Cuts the suffix off so that the year ends the key: STR_SOVIET_UNION_1990_S becomes
    // STR_SOVIET_UNION_1990. A key ending in _PLUS does not match _S, since its last two
    // characters are US, so the order of the two suffixes does not matter.
    for (const std::string suffix : {"_S", "_PLUS"}) {
        if (key.size() > suffix.size() && key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0) {
            key.resize(key.size() - suffix.size());
        }
    }
    // Reads the last four characters as the year. The key must still have at least four characters
    // here, or substr throws; atoi gives 0 when they do not start with a number, which would show
    // up as a year below every expected range.
    return std::atoi(key.substr(key.size() - 4).c_str());
}

// Needed because groupYear maps both 1960 and 1960_S to 1960; only this tells a single year from a
// decade. A 2000_PLUS key is not a decade here, as it ends in US and not in _S.
bool isDecade(int row) {
    const std::string key = src(row).groupKey;
    return key.size() > 2 && key.compare(key.size() - 2, 2, "_S") == 0;
}

// Joins the names with commas for failure messages, so that a failed group comparison shows which
// aircraft are involved. The separator is left out while the text is still empty, and no rows give
// an empty string.
std::string namesOf(const std::vector<int>& rows) {
    std::string text;
    for (int r : rows) {
        text += std::string(text.empty() ? "" : ", ") + src(r).englishName;
    }
    return text;
}

// The flag bits named by the reference.
constexpr FlagBit kAntiPersonnelRange{1, 32};  // Long Range
// A FlagBit is a flag byte index and the value of one bit in that byte. Bits of the same byte add
// up in the literals further down: byte 2 reads 36 for a low-flying naval aircraft (4 + 32), and
// byte 4 reads 120 for nuclear, kinetic, precision-guided and refuelling together (8 + 16 + 32 +
// 64).
constexpr FlagBit kLowAltitude{2, 4};
constexpr FlagBit kHighAltitude{2, 8};
constexpr FlagBit kActiveDefender{0, 4};
constexpr FlagBit kKineticAntiArmor{4, 16};
constexpr FlagBit kAllWeather{3, 1};
constexpr FlagBit kNuclear{4, 8};
constexpr FlagBit kNaval{2, 32};
constexpr FlagBit kOptics1{5, 2};
constexpr FlagBit kAntiShipping{3, 2};
constexpr FlagBit kRefuelling{4, 64};
constexpr FlagBit kPrecisionGuided{4, 32};
constexpr FlagBit kTorpedo{7, 128};
constexpr FlagBit kStandoff{7, 1};
constexpr FlagBit kOptics2{5, 4};
constexpr FlagBit kAntiShippingOnly{3, 32};

// ---------------------------------------------------------------- frame, rows and texts

TEST(AircraftSecondPart, FillsItsRowsUnderTheAircraftHeaderUpToTheNextHeader) {
    // The source must be marked as filled and the built record must not carry the Invalid flag,
    // which marks headers. Any header inside the range would split the category and make the
    // upward walk below meaningless.
    for (int r = kFirst; r <= kLast; ++r) {
        EXPECT_TRUE(src(r).filled) << r;
        EXPECT_FALSE(hasEquipmentFlag(rec(r), EquipmentFlag::Invalid)) << r;
    }
    // Each row falls under the nearest header row above it: the aircraft header of the first part.
    int header = kFirst;
    // Walks up from the first row to the nearest flagged row, passing over the first part. The
    // test on zero stops the walk at the top of the table when no header is found, and the
    // comparison with kCategoryHeader then fails.
    while (header > 0 && !hasEquipmentFlag(rec(header), EquipmentFlag::Invalid)) {
        --header;
    }
    EXPECT_EQ(header, kCategoryHeader);
    EXPECT_EQ(src(header).nameKey, std::string("STR_AIRCRAFT"));
    EXPECT_TRUE(hasEquipmentFlag(rec(kNextHeader), EquipmentFlag::Invalid));
    EXPECT_STREQ(src(kLast).englishName, "J1 Jastreb");
    const auto& category = categoryOf(kCategoryHeader);
    // Checks the computed category as well as the raw flags: its last row must be the row just
    // before the next header.
    EXPECT_EQ(category.lastRow, kLast);
}

TEST(AircraftSecondPart, TellingRowsHoldExactlyTheirValues) {
    // The loop below passes for any length of the reference array, even an empty one, so the count
    // is fixed separately.
    EXPECT_EQ(std::size(kTellingRowsAircraftSecond), 17u);
    for (const auto& t : kTellingRowsAircraftSecond) {
        const EquipmentRecord& r = rec(t.row);
        SCOPED_TRACE(t.row);
        EXPECT_STREQ(src(t.row).englishName, t.name);
        EXPECT_STREQ(src(t.row).groupKey, t.groupKey);
        EXPECT_EQ(r.EQUIP1, t.EQUIP1);
        EXPECT_EQ(r.EQUIP2, t.EQUIP2);
        // The bytes are compared one at a time, so that a failure names the flag byte. Comparing
        // whole flag words would only show two large numbers.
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
        EXPECT_EQ(src(t.row).chosenFields, 0u);
    }
}

TEST(AircraftSecondPart, EveryRowHasItsNameKeysAndTexts) {
    // A fatal check, since the loop below walks the reference list and not the table: with a
    // shorter list, the last rows would go untested.
    ASSERT_EQ(std::size(kListedRowsAircraftSecond), static_cast<std::size_t>(kLast - kFirst + 1));
    const auto& keys = textKeyList();
    std::map<std::string, const char*> groupTexts;
    // Maps each group key to its display text, because the listed rows carry only the key. The
    // text is looked up once per row below.
    for (const auto& g : kGroupKeysAircraftSecond) {
        groupTexts[g.key] = g.text;
    }
    int row = kFirst;
    for (const auto& l : kListedRowsAircraftSecond) {
        SCOPED_TRACE(l.row);
        // The expected row advances by one per entry whatever the entry says, so the list must
        // name the rows from 1633 on without gaps, repeats or swaps. Together with the size check
        // this covers the range exactly.
        EXPECT_EQ(l.row, row++);
        EXPECT_STREQ(src(l.row).englishName, l.name);
        EXPECT_STREQ(src(l.row).nameKey, l.nameKey);
        EXPECT_STREQ(src(l.row).groupKey, l.groupKey);
        // The lines above compare the source row's keys; from here on the built record is followed
        // through its text numbers into the shared key list. Both routes must end at the same key
        // and text, which catches a record that points at a neighbouring entry.
        EXPECT_EQ(keys.keys.at(rec(l.row).nameText), l.nameKey);
        EXPECT_EQ(keys.keys.at(rec(l.row).groupText), l.groupKey);
        EXPECT_EQ(keys.texts.at(rec(l.row).nameText), l.name);
        // Fatal on purpose: operator[] on the map below would insert an empty entry for an unknown
        // key, and the comparison would then run against a null pointer.
        ASSERT_TRUE(groupTexts.count(l.groupKey));
        EXPECT_EQ(keys.texts.at(rec(l.row).groupText), groupTexts[l.groupKey]);
    }
}

// STR_ and the name in capitals, every run of other characters one underscore, none at the end.
std::string keyFromName(const std::string& name) {
    std::string key = "STR_";
    // A separator is only noted here and written when the next letter or digit arrives. That folds
    // a run such as the three characters between "naval" and "early" in "(naval) (early)" into one
    // underscore, and drops a closing bracket at the end of a name.
    bool gap = false;
    for (char c : name) {
        // The cast matters because the character functions are undefined for negative values,
        // which a plain char can hold for characters outside ASCII.
        if (std::isalnum(static_cast<unsigned char>(c))) {
            // The prefix STR_ is four characters long, so a longer key means that part of the name
            // has already been written. Without this condition, a name starting with punctuation
            // would get a second underscore after the prefix.
            if (gap && key.size() > 4) {
                key += '_';
            }
            gap = false;
            key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        } else {
            gap = true;
        }
    }
    return key;
}

TEST(AircraftSecondPart, NameKeysFollowTheNamesButInFiveRows) {
    // Tests the helper itself on a name with a hyphen, spaces and two bracketed suffixes, so that
    // a mistake in the rule is not taken for one in the table.
    EXPECT_EQ(keyFromName("F-4 Phantom II (naval) (early)"), "STR_F_4_PHANTOM_II_NAVAL_EARLY");
    // Rows whose stored key departs from the rule. Row 1824, for example, is named "A-35
    // Vengance", from which the rule makes STR_A_35_VENGANCE, while the table holds STR_A_35.
    const std::map<int, std::string> exceptions = {{1821, "STR_A_20"},
                                                   {1824, "STR_A_35"},
                                                   {1880, "STR_F9F_PANTHER"},
                                                   {1894, "STR_F9F_COUGAR"},
                                                   {1921, "STR_F_22_LIGHTNING_II"}};
    std::map<int, std::string> differing;
    for (int r = kFirst; r <= kLast; ++r) {
        if (keyFromName(src(r).englishName) != src(r).nameKey) {
            differing[r] = src(r).nameKey;
        }
    }
    // Comparing whole maps works both ways: a further row that departs from the rule fails, and so
    // does a listed row whose key is changed to follow it.
    EXPECT_EQ(differing, exceptions);
}

TEST(AircraftSecondPart, NamesAreUniqueInTheWholeCatalogue) {
    std::set<std::string> names;
    std::set<std::string> keys;
    for (int r = kFirst; r <= kLast; ++r) {
        // insert reports false in its second member when the value was already there, so
        // duplicates inside the part are caught while the sets are being filled. The other rows
        // are compared with the finished sets afterwards.
        EXPECT_TRUE(names.insert(src(r).englishName).second) << r;
        EXPECT_TRUE(keys.insert(src(r).nameKey).second) << r;
    }
    EXPECT_EQ(names.size(), 293u);
    for (int r = 0; r < kDefaultEquipmentTableSize; ++r) {
        // Leaves out this part's own rows, which would all collide with themselves, as well as
        // unfilled rows and those with an empty name, which have nothing to compare.
        if ((r < kFirst || r > kLast) && src(r).filled && src(r).englishName[0] != '\0') {
            EXPECT_FALSE(names.count(src(r).englishName)) << r << " " << src(r).englishName;
            EXPECT_FALSE(keys.count(src(r).nameKey)) << r << " " << src(r).nameKey;
        }
    }
}

TEST(AircraftSecondPart, UnusualNamesReadExactly) {
    // These names look like slips or differ in style from their neighbours, such as "Vengance",
    // "Aircobra" or "Handley Page" with and without the hyphen. The test pins them letter by
    // letter, so tidying one up in the table fails here.
    const std::map<int, std::string> names = {
        {1824, "A-35 Vengance"},     {1863, "P-39 Aircobra"},        {1687, "Tu-160 BlackJack"},
        {1666, "Mya-4 Bison"},       {1896, "F-3H Demon"},           {1889, "F4J Fury"},
        {1860, "Hawk 75 / Mohawk II"}, {1719, "Sopwith 1 1/2 Strutter"}, {1730, "DeHavilland D.H. 5/6/9"},
        {1735, "Handley-Page O/100"}, {1736, "Handley-Page O/400"},   {1737, "Handley Page V/1500"},
        {1887, "F-86 Sabre (Improved)"}, {1910, "F-4 Phantom II (naval) (early)"},
    };
    for (const auto& [row, name] : names) {
        EXPECT_EQ(src(row).englishName, name) << row;
    }
    // Variants carry one of five suffixes in brackets.
    std::set<std::string> suffixes;
    for (int r = kFirst; r <= kLast; ++r) {
        const std::string name = src(r).englishName;
        // Visits every opening bracket, since a name may carry two suffixes: "F-4 Phantom II
        // (naval) (early)" gives "(naval)" and then "(early)". The length includes both brackets.
        // If the closing one were missing, the rest of the name would be taken and would not match
        // an allowed suffix.
        for (auto open = name.find('('); open != std::string::npos; open = name.find('(', open + 1)) {
            suffixes.insert(name.substr(open, name.find(')', open) - open + 1));
        }
    }
    EXPECT_EQ(suffixes, (std::set<std::string>{"(early)", "(late)", "(naval)", "(export)", "(Improved)"}));
}

TEST(AircraftSecondPart, GroupKeysAndHowOftenEachIsUsed) {
    std::map<std::string, int> used;
    // Counts from the table, while the expected counts come from the reference. The two maps are
    // compared whole, so a key missing on either side fails as well as a wrong count.
    for (int r = kFirst; r <= kLast; ++r) {
        ++used[src(r).groupKey];
    }
    std::map<std::string, int> expected;
    for (const auto& g : kGroupKeysAircraftSecond) {
        expected[g.key] = g.rows;
        // The text is the country, " - " and the year; the key is built from it.
        std::string text = g.text;
        std::string key = "STR_";
        // Rebuilds the key from the text before the separator. "United States - 1960's" first
        // gives STR_UNITED_STATES; the year part is turned into 1960_S below and joined with an
        // underscore, making STR_UNITED_STATES_1960_S.
        for (char c : text.substr(0, text.find(" - "))) {
            key += c == ' ' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        // Skips the three characters of the separator. What remains has one of three forms: a
        // decade of six characters, the open-ended "2000+", or a plain year, for which only the
        // length is checked here because the key comparison covers its digits.
        std::string year = text.substr(text.find(" - ") + 3);
        if (year.size() == 6 && year.substr(4) == "'s") {
            year = year.substr(0, 4) + "_S";
        } else if (year == "2000+") {
            year = "2000_PLUS";
        } else {
            EXPECT_EQ(year.size(), 4u) << text;
        }
        EXPECT_EQ(key + "_" + year, g.key);
    }
    EXPECT_EQ(expected.size(), 130u);
    EXPECT_EQ(used, expected);

    std::vector<std::string> notAYear;
    for (const auto& g : kGroupKeysAircraftSecond) {
        const std::string text = g.text;
        // A last character that is not a digit singles out the decades and "2000+". The expected
        // list is in the order of the reference array, because the texts are collected in that
        // order and not sorted.
        if (!std::isdigit(static_cast<unsigned char>(text.back()))) {
            notAYear.push_back(text);
        }
    }
    EXPECT_EQ(notAYear, (std::vector<std::string>{"Soviet Union - 1990's", "United States - 1960's",
                                                  "United States - 1970's", "United States - 1990's",
                                                  "United States - 2000+", "Yugoslavia - 1970's",
                                                  "Yugoslavia - 1980's"}));
}

TEST(AircraftSecondPart, CountriesRunInAlphabeticalOrder) {
    struct Run {
        const char* country;  // as in the group key
        int first;
        int last;
        int firstYear;
        int lastYear;
    };
    const Run runs[] = {
        {"RUSSIA", 1633, 1634, 1915, 1917},          {"SOVIET_UNION", 1635, 1700, 1931, 1990},
        {"SPAIN", 1701, 1701, 1977, 1977},           {"SWEDEN", 1702, 1708, 1951, 1995},
        {"SWITZERLAND", 1709, 1709, 1955, 1955},     {"TAIWAN", 1710, 1711, 1955, 1995},
        {"UNITED_KINGDOM", 1712, 1813, 1914, 1989},  {"UNITED_STATES", 1814, 1921, 1932, 2000},
        {"YUGOSLAVIA", 1922, 1925, 1937, 1980},
    };
    // Holds the row at which the next run has to begin. With the check after the loop that the
    // last run ends at kLast, the nine runs cover the part without a gap or an overlap.
    int next = kFirst;
    for (const auto& run : runs) {
        SCOPED_TRACE(run.country);
        EXPECT_EQ(run.first, next);
        next = run.last + 1;
        // Starting values outside any real year, so that the first row of a run replaces both.
        // Decades count as their first year, which is why Yugoslavia, whose latest group is the
        // 1980's, ends at 1980.
        int lo = 9999;
        int hi = 0;
        for (int r = run.first; r <= run.last; ++r) {
            // rfind with position 0 can only match at the start, so it tests for a prefix without
            // searching the whole key. The closing underscore makes sure that the country name
            // ends there.
            EXPECT_EQ(std::string(src(r).groupKey).rfind(std::string("STR_") + run.country + "_", 0), 0u) << r;
            lo = std::min(lo, groupYear(r));
            hi = std::max(hi, groupYear(r));
        }
        EXPECT_EQ(lo, run.firstYear);
        EXPECT_EQ(hi, run.lastYear);
    }
    EXPECT_EQ(next, kLast + 1);
    // The catalogue's own order within a country: neither by date nor by name.
    EXPECT_EQ(rowsNamed({"I-5", "I-15", "I-16", "I-17", "TB-3"}), range(1635, 1639));
}

// ---------------------------------------------------------------- icons and images

TEST(AircraftSecondPart, IconsServeOneEraEach) {
    // Expectations for one EQUIP1 value: how many rows use it, the span of their years, and how
    // many of them fly low and high. Low and high add up to the rows, as in 36 + 7 = 43 for icon
    // 276, because each row carries exactly one of the two altitude bits.
    struct Icon {
        int value;
        int rows;
        int firstYear;
        int lastYear;
        // Tells whether the rows at the upper end of the span are decade rows, a difference
        // groupYear hides. Icon 277 ends with the 1960's (true), icon 256 with the single year
        // 1970 (false), and the 2000_PLUS rows of icon 269 count as false too.
        bool lastIsDecade;
        int low;
        int high;
        std::initializer_list<const char*> examples;
    };
    const Icon icons[] = {
        {276, 43, 1914, 1940, false, 36, 7, {"I-15", "Gladiator", "Swordfish", "Albacore", "P-26"}},
        {277, 35, 1931, 1960, true, 9, 26,
         {"TB-3", "Pe-2", "Wellington", "B-17 (early)", "A-26 Invader", "AC-47 Gunship"}},
        {256, 72, 1936, 1970, false, 70, 2,
         {"I-16", "Il-2", "Spitfire (early)", "F6F Hellcat", "Gannet", "AC-130 Gunship"}},
        {257, 63, 1944, 1980, true, 55, 8, {"MiG-15 Fagot", "Meteor (early)", "Canberra", "Vulcan", "F-86 Sabre"}},
        {269, 80, 1953, 2000, false, 69, 11,
         {"MiG-21 Fishbed", "Su-27 Flanker", "Tornado IDS", "B-52 Stratofortress", "F-22 Raptor"}},
    };
    int total = 0;
    for (const auto& icon : icons) {
        SCOPED_TRACE(icon.value);
        const auto rows = rowsWhere([&](int r) { return rec(r).EQUIP1 == icon.value; });
        total += static_cast<int>(rows.size());
        EXPECT_EQ(rows.size(), static_cast<std::size_t>(icon.rows));
        std::vector<int> years;
        int low = 0;
        int high = 0;
        for (int r : rows) {
            years.push_back(groupYear(r));
            // The bool adds 0 or 1, so both altitude counts come from the same pass that collects
            // the years.
            low += bit(r, kLowAltitude);
            high += bit(r, kHighAltitude);
        }
        EXPECT_EQ(*std::min_element(years.begin(), years.end()), icon.firstYear);
        EXPECT_EQ(*std::max_element(years.begin(), years.end()), icon.lastYear);
        // "to the 1960's": the latest rows are the decade rows themselves, no later year.
        for (int r : rows) {
            if (groupYear(r) == icon.lastYear) {
                EXPECT_EQ(isDecade(r), icon.lastIsDecade) << src(r).englishName;
            }
        }
        EXPECT_EQ(low, icon.low);
        EXPECT_EQ(high, icon.high);
        for (const char* name : icon.examples) {
            EXPECT_EQ(rec(rowNamed(name)).EQUIP1, icon.value) << name;
        }
    }
    // The rows of the five icons add up to the size of the part, and a row has a single EQUIP1, so
    // no row can hold another icon.
    EXPECT_EQ(total, 293);
    for (int r : rowsWhere([](int r) { return groupYear(r) <= 1918; })) {
        EXPECT_EQ(rec(r).EQUIP1, 276) << src(r).englishName;
    }
}

TEST(AircraftSecondPart, ImagesAndTheIconsTheyGoWith) {
    // Expectations for one EQUIP2 value. The set holds exactly the icons found with the image, so
    // an icon that is listed but unused fails too. Image 377 needs both 256 and 277: the AC-130
    // carries the first and the AC-47 the second.
    struct Image {
        int value;
        int rows;
        std::set<int> icons;
        std::initializer_list<const char*> examples;
    };
    const Image images[] = {
        {182, 3, {256}, {"P-51 Mustang (early)", "P-51 Mustang (late)", "F-82 Twin Mustang"}},
        {183, 10, {256}, {"Firebrand", "TBD Devastator", "TBF Avenger"}},
        {184, 37, {276}, {"I-5", "I-15", "Avro 504"}},
        {185, 14, {256, 257}, {"I-17", "LaGG-3", "MiG-1"}},
        {186, 16, {256}, {"I-16", "La-5FN", "La-7"}},
        {187, 19, {256}, {"Il-2", "Il-10", "Battle"}},
        {188, 23, {257, 269}, {"MiG-9 Fargo", "Yak-15 Feather", "Yak-17 Feather"}},
        {189, 17, {257, 269}, {"La-15 Fantail", "MiG-15 Fagot", "MiG-17 Fresco (early)"}},
        {190, 5, {257}, {"Il-28 Beagle", "Tu-14 Bosun", "Meteor (early)"}},
        {191, 2, {257, 269}, {"Yak-25 Flashlight", "Yak-28 Firebar"}},
        {192, 21, {256, 277}, {"Pe-2", "Tu-2", "Yak-4"}},
        {193, 8, {277}, {"SB-2", "Il-4", "Blenheim"}},
        {194, 14, {277}, {"TB-3", "Pe-8", "Halifax"}},
        {352, 7, {257, 269}, {"MiG-21 Fishbed (early)", "MiG-21 Fishbed", "Su-15 Flagon"}},
        {353, 2, {269}, {"J37 Viggen", "J39 Gripen"}},
        {354, 41, {257, 269}, {"MiG-23 Flogger", "MiG-27 Flogger D", "Su-9 Fishpot"}},
        {355, 1, {269}, {"F-22 Raptor"}},
        {356, 5, {257, 269}, {"Su-25 Frogfoot", "A-6 Intruder", "A-6 Intruder (late)"}},
        {357, 5, {269}, {"Tu-160 BlackJack", "Tu-22 Blinder", "Tu-22M/26 Backfire"}},
        {358, 4, {257, 269}, {"Vulcan (early)", "Vulcan", "B-52 Stratofortress"}},
        {359, 6, {269}, {"Su-19 Fencer", "Su-24", "Tornado IDS"}},
        {360, 7, {257, 269}, {"Mya-4 Bison", "Tu-16 Badger", "Tu-20/95 Bear"}},
        {361, 10, {269}, {"MiG-25 Foxbat", "MiG-29 Fulcrum", "MiG-31 Foxhound"}},
        {362, 5, {269}, {"Yak-38 Forger", "Harrier", "Sea Harrier"}},
        {375, 1, {269}, {"B-2 Spirit"}},
        {376, 1, {269}, {"F-117 Nighthawk"}},
        {377, 3, {256, 277}, {"AC-47 Gunship", "AC-119 Gunship", "AC-130 Gunship"}},
        {381, 6, {276}, {"Ilya Mourometz V", "Ilya Mourometz E", "Vickers Vimy"}},
    };
    int total = 0;
    for (const auto& image : images) {
        SCOPED_TRACE(image.value);
        const auto rows = rowsWhere([&](int r) { return rec(r).EQUIP2 == image.value; });
        total += static_cast<int>(rows.size());
        EXPECT_EQ(rows.size(), static_cast<std::size_t>(image.rows));
        // Collected as a set because only the pairing of image and icon matters here; how many
        // rows use each icon is covered by the icon test.
        std::set<int> icons;
        for (int r : rows) {
            icons.insert(rec(r).EQUIP1);
        }
        EXPECT_EQ(icons, image.icons);
        for (const char* name : image.examples) {
            EXPECT_EQ(rec(rowNamed(name)).EQUIP2, image.value) << name;
        }
    }
    EXPECT_EQ(total, 293);  // no other image
    // The three gunships and the six large bombers of 1915 to 1918.
    EXPECT_EQ(rowsWhere([](int r) { return rec(r).EQUIP2 == 377; }),
              rowsNamed({"AC-47 Gunship", "AC-119 Gunship", "AC-130 Gunship"}));
    for (int r : rowsWhere([](int r) { return rec(r).EQUIP2 == 381; })) {
        EXPECT_GE(groupYear(r), 1915);
        EXPECT_LE(groupYear(r), 1918);
        EXPECT_TRUE(bit(r, kHighAltitude)) << src(r).englishName;
    }
}

// ---------------------------------------------------------------- flag bits

TEST(AircraftSecondPart, SixteenFlagBitsAndTheirCounts) {
    // One flag bit and the number of rows that set it. The numbers depend on each other: low and
    // high altitude give 239 + 54 = 293, and the 223 kinetic rows are the 293 less the 70 whose AT
    // is 0. A changed row usually moves more than one of them.
    struct Count {
        FlagBit bit;
        std::size_t rows;
    };
    const Count counts[] = {
        {kAntiPersonnelRange, 293}, {kLowAltitude, 239},    {kHighAltitude, 54},  {kActiveDefender, 204},
        {kKineticAntiArmor, 223},   {kAllWeather, 73},      {kNuclear, 50},       {kNaval, 49},
        {kOptics1, 41},             {kAntiShipping, 31},    {kRefuelling, 30},    {kPrecisionGuided, 21},
        {kTorpedo, 12},             {kStandoff, 8},         {kOptics2, 5},        {kAntiShippingOnly, 1},
    };
    for (const auto& c : counts) {
        EXPECT_EQ(rowsWithBit(c.bit).size(), c.rows) << "FLAG" << c.bit.byteIndex << " bit " << c.bit.value;
    }
    // Goes through all 64 bits of the eight bytes and requires the 48 that are not listed above to
    // be clear in every row. A new flag on any aircraft therefore has to be added to the list with
    // its count.
    for (int byteIndex = 0; byteIndex < 8; ++byteIndex) {
        for (int value = 1; value < 256; value <<= 1) {
            const bool listed = std::any_of(std::begin(counts), std::end(counts), [&](const Count& c) {
                return c.bit.byteIndex == byteIndex && c.bit.value == value;
            });
            if (!listed) {
                EXPECT_TRUE(rowsWithBit({byteIndex, value}).empty()) << "FLAG" << byteIndex << " bit " << value;
            }
        }
    }
    for (int r = kFirst; r <= kLast; ++r) {
        SCOPED_TRACE(src(r).englishName);
        // On two bools, not equal means exactly one is set: a row flies low or high, but not both
        // and not neither. The role test builds on this split.
        EXPECT_NE(bit(r, kLowAltitude), bit(r, kHighAltitude));
        // Ties flags to values in both directions. Raising AT from 0 without setting the kinetic
        // bit fails, and so does setting the bit on a row whose AT is 0; the nuclear bit and NUKE
        // are bound in the same way.
        EXPECT_EQ(bit(r, kKineticAntiArmor), rec(r).AT > 0);
        EXPECT_EQ(bit(r, kNuclear), rec(r).NUKE > 0);
        // One-way rules: a torpedo carrier must have the anti-shipping bit, and a naval aircraft
        // must fly low, but the reverse is not required. Swordfish and the other names below are
        // the complete list of torpedo carriers.
        if (bit(r, kTorpedo)) {
            EXPECT_TRUE(bit(r, kAntiShipping));
        }
        if (bit(r, kNaval)) {
            EXPECT_TRUE(bit(r, kLowAltitude));
        }
    }
    EXPECT_EQ(rowsWithBit(kOptics2), rowsNamed({"A-10 Thunderbolt II", "F-111 Aardvark (late)", "F-117 Nighthawk",
                                                "B-2 Spirit", "F-22 Raptor"}));
    EXPECT_EQ(rowsWithBit(kAntiShippingOnly), rowsNamed({"Gannet"}));
    EXPECT_EQ(rowsWithBit(kTorpedo),
              rowsNamed({"Tu-20/95 Bear", "Tu-22M/26 Backfire", "Swordfish", "Beaufort", "Albacore", "Barracuda",
                         "Firefly", "Gannet", "TBF Avenger", "A-6 Intruder (late)", "B-52 Stratofortress (late)",
                         "F-18 Hornet"}));
    // Splits the anti-shipping rows by the naval bit: six without it, named here, and 25 with it,
    // which together make the 31 counted above.
    EXPECT_EQ(rowsWhere([](int r) { return bit(r, kAntiShipping) && !bit(r, kNaval); }),
              rowsNamed({"Tu-20/95 Bear", "Tu-22M/26 Backfire", "J32 Lansen", "Beaufort", "Buccaneer",
                         "B-52 Stratofortress (late)"}));
    EXPECT_EQ(rowsWhere([](int r) { return bit(r, kAntiShipping) && bit(r, kNaval); }).size(), 25u);
}

TEST(AircraftSecondPart, FlagBitsBeginInTheirYears) {
    // Expectation for one flag bit: the earliest group year among the rows that set it and, where
    // it is known, the single row of that year.
    struct First {
        FlagBit bit;
        int year;
        const char* firstRow;  // "" when the reference names only the year
    };
    const First firsts[] = {
        {kAllWeather, 1943, "Lancaster (late)"}, {kNaval, 1936, "Swordfish"},
        {kOptics1, 1941, "SBD Dauntless"},       {kPrecisionGuided, 1961, "A-6 Intruder"},
        {kStandoff, 1960, "Tu-22 Blinder"},      {kNuclear, 1944, ""},
        {kRefuelling, 1958, ""},
    };
    for (const auto& f : firsts) {
        SCOPED_TRACE(std::string("FLAG") + std::to_string(f.bit.byteIndex) + " bit " + std::to_string(f.bit.value));
        const auto rows = rowsWithBit(f.bit);
        std::vector<int> earliest;
        int year = 9999;
        for (int r : rows) {
            year = std::min(year, groupYear(r));
        }
        EXPECT_EQ(year, f.year);
        if (f.firstRow[0] != '\0') {
            // Runs after the minimum is known and collects all rows up to the expected year.
            // Comparing with a list of one name means that no second row may share the first year.
            for (int r : rows) {
                if (groupYear(r) <= f.year) {
                    earliest.push_back(r);
                }
            }
            EXPECT_EQ(earliest, rowsNamed({f.firstRow}));
        }
    }
    // 46 of the 71 rows dated 1960 or later fly at night and in all weather.
    const auto late = rowsWhere([](int r) { return groupYear(r) >= 1960; });
    EXPECT_EQ(late.size(), 71u);
    EXPECT_EQ(std::count_if(late.begin(), late.end(), [](int r) { return bit(r, kAllWeather); }), 46);
}

// Active Defender and the altitude bits divide the part into roles without overlap: 200 low and 4
// high rows with the defender bit, 50 high and 39 low rows without it, 293 in all. Changing one of
// these bits moves an aircraft from one count to another.
TEST(AircraftSecondPart, FlagsMarkTheRoles) {
    // Fighters: Active Defender, nearly all low; four fly high.
    EXPECT_EQ(rowsWhere([](int r) { return bit(r, kActiveDefender) && bit(r, kLowAltitude); }).size(), 200u);
    EXPECT_EQ(rowsWhere([](int r) { return bit(r, kActiveDefender) && bit(r, kHighAltitude); }),
              rowsNamed({"Tu-2", "P-61 Black Widow", "F-102 Delta Dagger", "F-106 Delta Dart"}));
    // Thirteen pure interceptors: Active Defender without guns against armour.
    const auto interceptors = rowsWhere([](int r) { return bit(r, kActiveDefender) && !bit(r, kKineticAntiArmor); });
    EXPECT_EQ(interceptors.size(), 13u);
    for (int r : rowsNamed({"MiG-25 Foxbat", "Javelin", "Tornado ADV", "F-106 Delta Dart"})) {
        EXPECT_NE(std::find(interceptors.begin(), interceptors.end(), r), interceptors.end()) << src(r).englishName;
    }
    for (int r : interceptors) {
        EXPECT_EQ(rec(r).AT, 0) << src(r).englishName;
    }

    // Bombers fly high without Active Defender, from 1915 to 1997.
    const auto bombers = rowsWhere([](int r) { return bit(r, kHighAltitude) && !bit(r, kActiveDefender); });
    EXPECT_EQ(bombers.size(), 50u);
    std::vector<int> years;
    for (int r : bombers) {
        years.push_back(groupYear(r));
    }
    EXPECT_EQ(*std::min_element(years.begin(), years.end()), 1915);
    EXPECT_EQ(*std::max_element(years.begin(), years.end()), 1997);
    // front() is the lowest row number, which need not be the earliest date. The year limits are
    // therefore taken from the collected years and not from the ends of the list.
    EXPECT_EQ(bombers.front(), rowNamed("Ilya Mourometz V"));

    // Low-level strike and attack: low without Active Defender.
    const auto strike = rowsWhere([](int r) { return bit(r, kLowAltitude) && !bit(r, kActiveDefender); });
    EXPECT_EQ(strike.size(), 39u);
    EXPECT_EQ(std::count_if(strike.begin(), strike.end(), [](int r) { return groupYear(r) <= 1918; }), 10);
    for (int r : rowsNamed({"Avro 504", "Short Bomber", "Swordfish", "Beaufort", "SB2C Helldiver", "A-20 Havoc",
                            "A-6 Intruder", "A-10 Thunderbolt II", "AC-47 Gunship", "AC-119 Gunship",
                            "AC-130 Gunship", "Tu-16 Badger", "Tu-22M/26 Backfire", "F-111", "F-111 Aardvark (late)",
                            "F-117 Nighthawk"})) {
        EXPECT_NE(std::find(strike.begin(), strike.end(), r), strike.end()) << src(r).englishName;
    }

    // Naval aircraft fly low; 22 have the plain naval fighter flags.
    const Flags navalFighter{4, 32, 36, 0, 16, 0, 0, 0};
    EXPECT_EQ(rowsWhere([&](int r) { return flagsOf(r) == navalFighter; }).size(), 22u);
}

TEST(AircraftSecondPart, FlagCombinationsAndTheFourteenMostFrequent) {
    // Groups the rows by their complete flag bytes. Rows are added in ascending order, so each
    // group is sorted by row number.
    std::map<Flags, std::vector<int>> combinations;
    for (int r = kFirst; r <= kLast; ++r) {
        combinations[flagsOf(r)].push_back(r);
    }
    // Has to come before the lookups below, because operator[] adds an empty group for a
    // combination that is not there and would raise this count.
    EXPECT_EQ(combinations.size(), 66u);
    struct Combination {
        Flags flags;
        std::size_t rows;
        std::initializer_list<const char*> examples;
    };
    // The fourteen listed combinations cover 229 rows, which leaves 64 rows for the other 52. The
    // smallest listed groups have three rows, and the loop further down requires fewer than three
    // for the rest, so the list is complete down to that size.
    const Combination top[] = {
        {{4, 32, 4, 0, 16, 0, 0, 0}, 111, {"I-5", "I-15", "I-16"}},
        {{0, 32, 8, 0, 0, 0, 0, 0}, 30, {"Ilya Mourometz V", "Ilya Mourometz E", "TB-3"}},
        {{4, 32, 36, 0, 16, 0, 0, 0}, 22, {"Seafire", "Brigand", "Sea Fury"}},
        {{0, 32, 4, 0, 16, 0, 0, 0}, 16, {"RAF B.E.2", "RAF B.E.12", "Bristol F.2"}},
        {{0, 32, 8, 1, 8, 0, 0, 0}, 10, {"Mya-4 Bison", "Lincoln", "Valiant", "B-29 Superfortress", "B-52 Stratofortress"}},
        {{4, 32, 4, 1, 0, 0, 0, 0}, 7, {"MiG-25 Foxbat", "MiG-31 Foxhound", "Su-15 Flagon"}},
        {{4, 32, 4, 1, 16, 0, 0, 0}, 7, {"J35 Draken", "Lightning", "F-82 Twin Mustang"}},
        {{4, 32, 36, 2, 16, 0, 0, 0}, 5, {"Skua", "Roc", "Fulmar"}},
        {{4, 32, 4, 0, 16, 2, 0, 0}, 4, {"Su-19 Fencer", "Hawk 100", "G4 Super Galeb"}},
        {{4, 32, 4, 1, 120, 2, 0, 0}, 4, {"Tornado IDS", "F-15E Strike Eagle", "F-16 Falcon"}},
        {{0, 32, 4, 0, 16, 2, 0, 0}, 4, {"A-35 Vengance", "AC-47 Gunship", "AC-119 Gunship"}},
        {{4, 32, 4, 1, 56, 2, 0, 0}, 3, {"MiG-27 Flogger D", "MiG-29 Fulcrum", "Su-30 Flanker"}},
        {{4, 32, 4, 1, 56, 2, 0, 1}, 3, {"Su-24", "Su-34 Flanker", "Su-35 Flanker"}},
        {{0, 32, 8, 1, 72, 0, 0, 0}, 3, {"Vulcan", "B-58 Hustler", "B-1B Lancer"}},
    };
    for (const auto& c : top) {
        const auto& rows = combinations[c.flags];
        // The first example serves as the label of the combination in the message, as the flag
        // bytes alone would be hard to recognise.
        EXPECT_EQ(rows.size(), c.rows) << c.examples.begin()[0];
        for (const char* name : c.examples) {
            EXPECT_NE(std::find(rows.begin(), rows.end(), rowNamed(name)), rows.end()) << name;
        }
    }
    for (const auto& [flags, rows] : combinations) {
        const bool inTop = std::any_of(std::begin(top), std::end(top), [&](const Combination& c) { return c.flags == flags; });
        if (!inTop) {
            EXPECT_LT(rows.size(), 3u) << namesOf(rows);
        }
    }
    // The plain fighter combination spans 1914 to 1977.
    std::vector<int> years;
    // The first entry of the list is the plain combination with 111 rows. None of them may be a
    // decade row, so the two limits below are single years.
    for (int r : combinations[top[0].flags]) {
        years.push_back(groupYear(r));
        EXPECT_FALSE(isDecade(r)) << src(r).englishName;
    }
    EXPECT_EQ(*std::min_element(years.begin(), years.end()), 1914);
    EXPECT_EQ(*std::max_element(years.begin(), years.end()), 1977);
}

// ---------------------------------------------------------------- twins and look-alikes

// The fields that differ between two rows: value names, and flag bits as "FLAGb/v".
std::set<std::string> differences(int a, int b) {
    // Collects names and not values, so the result is the same whichever row comes first. Name and
    // group texts are left out on purpose: twins have different names and would otherwise differ
    // in every case.
    std::set<std::string> fields;
    const EquipmentRecord& x = rec(a);
    const EquipmentRecord& y = rec(b);
    // Pairs each value field with its name through a pointer to member, so one loop can compare
    // them all. A field that is not in this table goes unnoticed by the twin test.
    const std::pair<const char*, int EquipmentRecord::*> values[] = {
        {"EQUIP1", &EquipmentRecord::EQUIP1}, {"EQUIP2", &EquipmentRecord::EQUIP2},     {"AT", &EquipmentRecord::AT},
        {"AP", &EquipmentRecord::AP},         {"AA", &EquipmentRecord::AA},             {"DF", &EquipmentRecord::DF},
        {"ARTY_RNG", &EquipmentRecord::ARTY_RNG}, {"EARLY_RNG", &EquipmentRecord::EARLY_RNG},
        {"SAM_RNG", &EquipmentRecord::SAM_RNG}, {"NUKE", &EquipmentRecord::NUKE},       {"VOL", &EquipmentRecord::VOL},
        {"WEIGHT", &EquipmentRecord::WEIGHT}, {"SHELL_W", &EquipmentRecord::SHELL_W},   {"ARMOR", &EquipmentRecord::ARMOR},
    };
    for (const auto& [name, field] : values) {
        if (x.*field != y.*field) {
            fields.insert(name);
        }
    }
    for (int byteIndex = 0; byteIndex < 8; ++byteIndex) {
        // The exclusive or keeps just the bits in which the bytes differ. Values 4 and 36 in byte
        // 2 give 32, reported as "FLAG2/32", which is how the naval versions show up in the twin
        // list.
        const int diff = equipmentFlagByte(x, byteIndex) ^ equipmentFlagByte(y, byteIndex);
        for (int value = 1; value < 256; value <<= 1) {
            if ((diff & value) != 0) {
                fields.insert("FLAG" + std::to_string(byteIndex) + "/" + std::to_string(value));
            }
        }
    }
    return fields;
}

TEST(AircraftSecondPart, TwinsDifferOnlyWhereTheReferenceSays) {
    // Two rows by name and the exact set of fields in which they may differ. An empty set means
    // that they agree in every compared value and flag.
    struct Twin {
        const char* a;
        const char* b;
        std::set<std::string> differ;
    };
    const Twin twins[] = {
        {"Vampire", "Sea Vampire", {"FLAG2/32"}},
        {"Venom", "Sea Venom", {"FLAG2/32"}},
        {"F-4 Phantom II (early)", "F-4 Phantom II (naval) (early)", {"FLAG2/32", "FLAG3/2"}},
        {"F-4 Phantom II", "F-4 Phantom II (naval)", {"FLAG2/32", "FLAG3/2"}},
        {"Su-20 Fitter (export)", "Su-22", {"FLAG3/1"}},
        {"P-40 (late)", "P-40 Warhawk (late)", {"AP", "SHELL_W"}},
        {"RAF B.E.2", "Armstrong-Whitworth FK 8", {}},
        {"RAF S.E.5", "Sopwith 7F.1 Snipe", {}},
        {"Bristol Bullet", "Bristol Scout", {}},
        {"Bulldog", "Fury", {}},
        {"Bulldog", "Demon", {}},
    };
    for (const auto& t : twins) {
        EXPECT_EQ(differences(rowNamed(t.a), rowNamed(t.b)), t.differ) << t.a << " / " << t.b;
    }
    // The twin check reports only that AP and SHELL_W differ, so the values on both sides are
    // pinned here.
    EXPECT_EQ(rec(rowNamed("P-40 (late)")).AP, 6);
    EXPECT_EQ(rec(rowNamed("P-40 Warhawk (late)")).AP, 5);
    EXPECT_EQ(rec(rowNamed("P-40 (late)")).SHELL_W, 100);
    EXPECT_EQ(rec(rowNamed("P-40 Warhawk (late)")).SHELL_W, 250);
    // Only the rows named above share all their values.
    std::map<std::vector<int>, std::vector<int>> byValues;
    for (int r = kFirst; r <= kLast; ++r) {
        const EquipmentRecord& x = rec(r);
        byValues[{x.EQUIP1, x.EQUIP2, static_cast<int>(x.flagWord1), static_cast<int>(x.flagWord2), x.AT, x.AP, x.AA,
                  x.DF, x.ARTY_RNG, x.EARLY_RNG, x.SAM_RNG, x.NUKE, x.VOL, x.WEIGHT, x.SHELL_W, x.ARMOR}]
            .push_back(r);
    }
    std::vector<std::vector<int>> alike;
    for (const auto& [values, rows] : byValues) {
        if (rows.size() > 1) {
            alike.push_back(rows);
        }
    }
    // Bulldog equals both Fury and Demon, so the five twin pairs without differences collapse into
    // four groups, one of them with three rows.
    EXPECT_EQ(alike.size(), 4u);
    for (const auto& rows : {rowsNamed({"RAF B.E.2", "Armstrong-Whitworth FK 8"}),
                             rowsNamed({"RAF S.E.5", "Sopwith 7F.1 Snipe"}), rowsNamed({"Bristol Bullet", "Bristol Scout"}),
                             rowsNamed({"Bulldog", "Fury", "Demon"})}) {
        // The groups come out in the order of their values, not of their rows, so each is searched
        // for. Inside a group the rows ascend, as rowsNamed also returns them, which makes the
        // direct comparison possible.
        EXPECT_NE(std::find(alike.begin(), alike.end(), rows), alike.end()) << namesOf(rows);
    }
}

// ---------------------------------------------------------------- values

TEST(AircraftSecondPart, FieldsHeldAlikeInEveryRow) {
    // The first five fields hold one fixed value throughout the part; range, defence and the first
    // flag word only have to be non-zero. A new aircraft that needs another VOL or ARMOR would
    // break this assumption here first.
    for (int r = kFirst; r <= kLast; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(rec(r).EARLY_RNG, 0);
        EXPECT_EQ(rec(r).SAM_RNG, 0);
        EXPECT_EQ(rec(r).VOL, 999);
        EXPECT_EQ(rec(r).WEIGHT, 0);
        EXPECT_EQ(rec(r).ARMOR, 1);
        EXPECT_GT(rec(r).ARTY_RNG, 0);
        EXPECT_GE(rec(r).DF, 1);
        EXPECT_NE(rec(r).flagWord1, 0u);
    }
}

TEST(AircraftSecondPart, AntiArmorAndAntiPersonnelValues) {
    // Counts per value, adding up to 293. The 70 rows with AT 0 are those without the kinetic bit,
    // so this line and the count of 223 in the flag test have to change together.
    EXPECT_EQ(valueCounts(kFirst, kLast, &EquipmentRecord::AT),
              (std::map<int, int>{{0, 70}, {1, 47}, {2, 31}, {3, 93}, {4, 51}, {7, 1}}));
    EXPECT_EQ(rowsWhere([](int r) { return rec(r).AT == 7; }), rowsNamed({"A-10 Thunderbolt II"}));
    // Of the 54 high-flying rows only these two have an AT above 0, so the other 52 account for
    // most of the 70 zeros.
    EXPECT_EQ(rowsWhere([](int r) { return bit(r, kHighAltitude) && rec(r).AT > 0; }),
              rowsNamed({"Tu-2", "B-2 Spirit"}));
    EXPECT_EQ(rec(rowNamed("Tu-2")).AT, 3);
    EXPECT_EQ(rec(rowNamed("B-2 Spirit")).AT, 4);

    const auto ap = valueCounts(kFirst, kLast, &EquipmentRecord::AP);
    EXPECT_EQ(ap.size(), 63u);
    // The map is ordered by value, so the last entry holds the largest AP in the part.
    EXPECT_EQ(ap.rbegin()->first, 255);
    EXPECT_EQ(rowsWhere([](int r) { return rec(r).AP == 0; }),
              rowsNamed({"MiG-25 Foxbat", "MiG-31 Foxhound", "Su-9 Fishpot", "Su-11 Fishpot", "Su-15 Flagon",
                         "Tu-28 Fiddler", "Yak-25 Flashlight", "Yak-28 Firebar", "J32 Lansen", "J35 Draken",
                         "Beaufort", "Defiant", "Mosquito Mk.II", "Gannet", "Javelin", "Lightning", "Tornado ADV",
                         "F-94 Starfire", "F3D Skynight", "F-89 Scorpion", "F-101B Voodoo", "F-102 Delta Dagger",
                         "F-11 Tiger", "F-8 Crusader", "F-106 Delta Dart"}));
    const auto ap1 = rowsWhere([](int r) { return rec(r).AP == 1; });
    EXPECT_EQ(ap1.size(), 34u);
    for (int r : ap1) {
        EXPECT_LE(groupYear(r), 1940) << src(r).englishName;
    }
    const std::map<std::string, int> large = {{"Victor", 106}, {"Tu-160 BlackJack", 109}, {"B-2 Spirit", 151},
                                              {"F-111 Aardvark (late)", 190}, {"B-52 Stratofortress", 200},
                                              {"B-52 Stratofortress (late)", 200}, {"AC-130 Gunship", 230},
                                              {"B-36 Peacemaker", 240}, {"B-1B Lancer", 255}};
    std::map<std::string, int> above100;
    // Collects the rows by name, which works because names are unique in the part. The comparison
    // covers the complete list: another aircraft raised above 100 fails, as does one of these nine
    // lowered to 100 or less.
    for (int r : rowsWhere([](int r) { return rec(r).AP > 100; })) {
        above100[src(r).englishName] = rec(r).AP;
    }
    EXPECT_EQ(above100, large);
    EXPECT_EQ(rec(rowNamed("AC-47 Gunship")).AP, 25);
    EXPECT_EQ(rec(rowNamed("AC-119 Gunship")).AP, 75);
    // Gannet alone has nothing to attack with.
    EXPECT_EQ(rowsWhere([](int r) { return rec(r).AT == 0 && rec(r).AP == 0 && rec(r).AA == 0; }),
              rowsNamed({"Gannet"}));
}

TEST(AircraftSecondPart, AntiAirAndDefenseValues) {
    const auto aa = valueCounts(kFirst, kLast, &EquipmentRecord::AA);
    EXPECT_EQ(aa.size(), 45u);
    EXPECT_EQ(aa.rbegin()->first, 60);
    EXPECT_EQ(rowsWhere([](int r) { return rec(r).AA == 0; }),
              rowsNamed({"Avro 504", "Gannet", "A-5 Vigilante", "AC-47 Gunship", "AC-119 Gunship", "AC-130 Gunship",
                         "Vulcan (early)", "Vulcan", "Victor", "Tu-160 BlackJack", "B-58 Hustler", "B-1B Lancer",
                         "B-2 Spirit", "F-117 Nighthawk"}));
    EXPECT_EQ(rowsWhere([](int r) { return rec(r).AA == 60; }), rowsNamed({"J39 Gripen", "F-22 Raptor"}));
    for (int r = kFirst; r <= kLast; ++r) {
        SCOPED_TRACE(src(r).englishName);
        if (bit(r, kActiveDefender)) {
            EXPECT_GE(rec(r).AA, 1);
            EXPECT_LE(rec(r).AA, 60);
        } else if (bit(r, kHighAltitude) && r != rowNamed("Defiant")) {
            EXPECT_LE(rec(r).AA, 3);
        }
    }
    EXPECT_EQ(rec(rowNamed("Defiant")).AA, 7);

    const auto df = valueCounts(kFirst, kLast, &EquipmentRecord::DF);
    EXPECT_EQ(df.size(), 46u);
    EXPECT_EQ(df.begin()->first, 1);
    EXPECT_EQ(rowsWhere([](int r) { return rec(r).DF == 1; }),
              rowsNamed({"Avro 504", "Martinsyde S.1", "Sopwith Tabloid", "DeHavilland D.H. 2", "RAF R.E.7",
                         "Vickers FB.5", "RAF F.E.2", "Swordfish"}));
    // Every other row stays at a DF of 60 or below, so these two, with 150 and 175, stand far
    // outside the usual range.
    EXPECT_EQ(rowsWhere([](int r) { return rec(r).DF > 60; }), rowsNamed({"F-117 Nighthawk", "B-2 Spirit"}));
    EXPECT_EQ(rec(rowNamed("F-117 Nighthawk")).DF, 150);
    EXPECT_EQ(rec(rowNamed("B-2 Spirit")).DF, 175);
}

TEST(AircraftSecondPart, RangesInKilometres) {
    const auto ranges = valueCounts(kFirst, kLast, &EquipmentRecord::ARTY_RNG);
    EXPECT_EQ(ranges.size(), 136u);
    EXPECT_EQ(ranges.at(600), 10);
    EXPECT_EQ(ranges.at(300), 9);
    EXPECT_EQ(ranges.at(200), 8);
    // The three most frequent ranges have 10, 9 and 8 rows. Requiring fewer than 8 for every other
    // value shows that no fourth range ties with them.
    for (const auto& [value, rows] : ranges) {
        if (value != 600 && value != 300 && value != 200) {
            EXPECT_LT(rows, 8) << value;
        }
    }
    // The first and last entries of the ordered map are the shortest and longest range; the rows
    // that hold them are listed by name below.
    EXPECT_EQ(ranges.begin()->first, 120);
    EXPECT_EQ(ranges.rbegin()->first, 12500);
    EXPECT_EQ(rowsWhere([](int r) { return rec(r).ARTY_RNG == 120; }),
              rowsNamed({"Martinsyde S.1", "Bristol Bullet", "Bristol Scout"}));
    EXPECT_EQ(rowsWhere([](int r) { return rec(r).ARTY_RNG == 12500; }),
              rowsNamed({"B-52 Stratofortress", "B-52 Stratofortress (late)", "B-1B Lancer"}));
}

TEST(AircraftSecondPart, NuclearStrengths) {
    // The non-zero counts add up to 2 + 31 + 2 + 15 = 50, the number of rows with the nuclear bit.
    // The three groups other than 75000 are then listed in full by name.
    EXPECT_EQ(valueCounts(kFirst, kLast, &EquipmentRecord::NUKE),
              (std::map<int, int>{{0, 243}, {25000, 2}, {75000, 31}, {125000, 2}, {250000, 15}}));
    EXPECT_EQ(rowsWhere([](int r) { return rec(r).NUKE == 25000; }), rowsNamed({"B-29 Superfortress", "Lincoln"}));
    EXPECT_EQ(rowsWhere([](int r) { return rec(r).NUKE == 125000; }),
              rowsNamed({"B-36 Peacemaker", "B-47 Stratojet"}));
    EXPECT_EQ(rowsWhere([](int r) { return rec(r).NUKE == 250000; }),
              rowsNamed({"Mya-4 Bison", "Tu-16 Badger", "Tu-20/95 Bear", "Tu-160 BlackJack", "Tu-22 Blinder",
                         "Tu-22M/26 Backfire", "Valiant", "Vulcan (early)", "Vulcan", "Victor", "B-52 Stratofortress",
                         "B-52 Stratofortress (late)", "B-58 Hustler", "B-1B Lancer", "B-2 Spirit"}));
    // The tactical strike types run from the Il-28 to the F-18 in row order, dated from 1948 on.
    const auto tactical = rowsWhere([](int r) { return rec(r).NUKE == 75000; });
    // The matches are in row order, so these two checks fix the ends of the group by position in
    // the catalogue; the loop below checks the dates separately.
    EXPECT_EQ(tactical.front(), rowNamed("Il-28 Beagle"));
    EXPECT_EQ(tactical.back(), rowNamed("F-18 Hornet"));
    EXPECT_NE(std::find(tactical.begin(), tactical.end(), rowNamed("B-50 Superfortress")), tactical.end());
    for (int r : tactical) {
        EXPECT_GE(groupYear(r), 1948) << src(r).englishName;
    }
}

TEST(AircraftSecondPart, ShellWeightsByEra) {
    EXPECT_EQ(valueCounts(kFirst, kLast, &EquipmentRecord::SHELL_W), (std::map<int, int>{{100, 118}, {250, 175}}));
    struct Era {
        int firstYear;
        int lastYear;  // a decade row counts as its first year
        int rows100;
        int rows250;
    };
    // The eras join without gaps and both limits are inclusive. Their counts add up to the totals
    // above: 37 + 59 + 20 + 2 = 118 rows with 100, and 44 + 74 + 57 = 175 with 250.
    const Era eras[] = {{1914, 1933, 37, 0}, {1934, 1945, 59, 44}, {1946, 1961, 20, 74}, {1962, 2000, 2, 57}};
    for (const auto& era : eras) {
        SCOPED_TRACE(era.firstYear);
        // Since a decade counts as its first year, a row of the 1960's falls into the era that
        // ends in 1961, although its decade runs on into the next one.
        const auto rows = rowsWhere([&](int r) { return groupYear(r) >= era.firstYear && groupYear(r) <= era.lastYear; });
        EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](int r) { return rec(r).SHELL_W == 100; }), era.rows100);
        EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](int r) { return rec(r).SHELL_W == 250; }), era.rows250);
    }
    // Names the two rows behind the count of 2 in the last era. Rows of the 1960's are outside
    // this filter, because their year is read as 1960.
    EXPECT_EQ(rowsWhere([](int r) { return groupYear(r) >= 1962 && rec(r).SHELL_W == 100; }),
              rowsNamed({"MiG-21 Fishbed", "AC-130 Gunship"}));
}

}  // namespace
