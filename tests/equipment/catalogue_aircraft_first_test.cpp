// Tests of the first part of the fixed-wing aircraft (rows 1395..1632): its telling rows and row list,
// the countries and dates, icons and images, value counts, and the flag conventions of aircraft.
#include "catalogue_vehicle_category_checks.h"
#include "reference_rows_aircraft_first.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace catalogue_test;

namespace {

// Holds the catalogue's rows against the reference lists and against counts written out here. Most
// checks scan the range for rows that meet a condition and compare the resulting row list with one
// built from names, so both must be in rising order. Names are resolved through the reference
// list, and group texts through the text key list, from which country and year are cut. The tests
// only read the table, so they can run in any order. Many totals depend on each other, so a
// changed row usually needs several numbers updated.
constexpr int kHeader = 1395;
// Both ends are included and the header is left out, which makes 1632 - 1396 + 1 = 237 aircraft.
// Counts that split up the whole range must add up to this.
constexpr int kFirst = 1396;
constexpr int kLast = 1632;

// The row is used directly as an index, so it must lie within the table.
const EquipmentRecord& rec(int row) {
    return defaultEquipmentTable[row];
}

// The row of a name, looked up in the reference row list rather than in the data, so that the tests
// name rows the way the reference does.
int rowNamed(const std::string& name) {
    // Compares the text, not the pointers, and takes the first match. That is enough because
    // another test proves that each name occurs once.
    for (const auto& l : kListedRowsAircraftFirst) {
        if (name == l.name) {
            return l.row;
        }
    }
    // Marks the running test as failed without stopping it. The -1 matches no row, so a list built
    // with it cannot pass as correct.
    ADD_FAILURE() << "no row named " << name;
    return -1;
}

// Sorted by row, so names may be given in any order and the result can be compared with a scan or
// used in a binary search.
std::vector<int> rowsNamed(std::initializer_list<const char*> names) {
    std::vector<int> rows;
    for (const char* name : names) {
        rows.push_back(rowNamed(name));
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Walks the range upward, so the result is already sorted, and never offers the header to the
// condition.
std::vector<int> aircraftRows(const std::function<bool(int)>& pred) {
    std::vector<int> rows;
    for (int r = kFirst; r <= kLast; ++r) {
        if (pred(r)) {
            rows.push_back(r);
        }
    }
    return rows;
}

// Goes from the row's key to its slot and from the slot to the text. A missing key or slot throws
// and fails the test instead of yielding some other text.
const std::string& groupText(int row) {
    const auto& keys = textKeyList();
    return keys.texts.at(keys.slotOf.at(defaultEquipmentRowSources[row].groupKey));
}

// The year of a row's group text: "France - 1914" 1914, "China - 1950's" 1950.
int groupYear(int row) {
    const std::string& text = groupText(row);
    // The last separator is taken, so one inside a country name would do no harm. Three characters
    // are skipped and four read, which drops the ending of a decade; a text without a separator
    // gives 0.
    const auto dash = text.rfind(" - ");
    return dash == std::string::npos ? 0 : std::stoi(text.substr(dash + 3, 4));
}

// Cuts at the same last separator as groupYear. Without one the whole text is returned.
std::string country(int row) {
    const std::string& text = groupText(row);
    return text.substr(0, text.rfind(" - "));
}

// Each flag is a byte index from 0 to 7 and the value of one bit in that byte, so {2, 4} and {2,
// 8} are two bits of the third byte.
constexpr FlagBit kFighter{0, 4};
constexpr FlagBit kLongRange{1, 32};
constexpr FlagBit kLow{2, 4};
constexpr FlagBit kHigh{2, 8};
constexpr FlagBit kNaval{2, 32};
constexpr FlagBit kAllWeather{3, 1};
constexpr FlagBit kAntiShipping{3, 2};
constexpr FlagBit kAntiShippingOnly{3, 32};
constexpr FlagBit kNuclear{4, 8};
constexpr FlagBit kGun{4, 16};
constexpr FlagBit kGuided{4, 32};
constexpr FlagBit kOptics1{5, 2};
constexpr FlagBit kTorpedo{7, 128};

bool has(int row, FlagBit bit) {
    return hasBit(rec(row), bit);
}

bool isFighter(int row) {
    return has(row, kFighter);
}

// The member pointer lets one function serve any integer field. Equal values are kept, since
// dropping them would move the median.
std::vector<int> sortedValues(const std::vector<int>& rows, int EquipmentRecord::*field) {
    std::vector<int> values;
    for (int r : rows) {
        values.push_back(rec(r).*field);
    }
    std::sort(values.begin(), values.end());
    return values;
}

// ---------------------------------------------------------------- rows and texts

TEST(AircraftFirstPart, EveryRowIsFilledAndTheCategoryRunsOn) {
    for (int r = kHeader; r <= kLast; ++r) {
        EXPECT_TRUE(defaultEquipmentRowSources[r].filled) << r;
    }
    // The header opens a category that the second part continues up to the next header.
    EXPECT_EQ(categoryOf(kHeader).lastRow, 1925);
    EXPECT_STREQ(categoryOf(kHeader).nameKey, "STR_AIRCRAFT");
    // Bit 1 of byte 0 marks a header. It is searched for in the whole category up to 1925, so a
    // second header in the rows beyond this part would also be found.
    EXPECT_EQ(rowsWithBit(kHeader, 1925, {0, 1}), std::vector<int>{kHeader});
}

TEST(AircraftFirstPart, TellingRowsHoldExactlyTheirValues) {
    // Fixes the size of the reference list, because a row lost from it would otherwise just go
    // unchecked.
    EXPECT_EQ(std::size(kTellingRowsAircraftFirst), 17u);
    for (const auto& t : kTellingRowsAircraftFirst) {
        expectTellingRow(t);
    }
}

TEST(AircraftFirstPart, HeaderRowHasTheHeaderForm) {
    const EquipmentRecord& h = rec(kHeader);
    // The value 1 means that the header bit is the only one set in the first flag word.
    EXPECT_EQ(h.flagWord1, 1u);
    EXPECT_EQ(h.flagWord2, 0u);
    EXPECT_EQ(h.VOL, 999);
    EXPECT_EQ(h.ARMOR, 1);
    // The fields are joined with OR, which gives 0 only when every one of them is 0.
    EXPECT_EQ(h.EQUIP1 | h.EQUIP2 | h.AT | h.AP | h.AA | h.DF | h.ARTY_RNG | h.EARLY_RNG | h.SAM_RNG | h.NUKE |
                  h.WEIGHT | h.SHELL_W,
              0);
}

TEST(AircraftFirstPart, EveryRowHasItsNameAndKeys) {
    // With the size fixed and each entry required to be the next row, the list covers header and
    // aircraft once each, without gaps.
    ASSERT_EQ(std::size(kListedRowsAircraftFirst), static_cast<std::size_t>(kLast - kHeader + 1));
    const auto& keys = textKeyList();
    int row = kHeader;
    for (const auto& l : kListedRowsAircraftFirst) {
        const auto& source = defaultEquipmentRowSources[l.row];
        SCOPED_TRACE(l.row);
        EXPECT_EQ(l.row, row++);
        EXPECT_STREQ(source.englishName, l.name);
        EXPECT_STREQ(source.nameKey, l.nameKey);
        EXPECT_STREQ(source.groupKey, l.groupKey);
        // The record stores text numbers while the source row stores keys. Turning the numbers
        // back into keys proves that both point to the same text.
        EXPECT_EQ(keys.keys.at(rec(l.row).nameText), l.nameKey);
        EXPECT_EQ(keys.keys.at(rec(l.row).groupText), l.groupKey);
    }
    // Names and keys that do not follow each other letter for letter.
    const std::pair<const char*, const char*> oddKeys[] = {
        {"Zeppelinj Staaken R.VI", "STR_ZEPPELIN_STAAKEN_R_VI"},
        {"D.500/510", "STR_D_510"},
        {"Ph\xC3\xB6nix D.I", "STR_PHoNIX_D_I"},
        {"Myst\xC3\xA8re IV", "STR_MYSTeRE_IV"},
        {"Super Mystere", "STR_SUPER_MYSTeRE"},
    };
    // An accented letter leaves a small unaccented one in the key, as in PHoNIX. Super Mystere has
    // the small letter too, although its name is written without an accent.
    for (const auto& [name, key] : oddKeys) {
        EXPECT_STREQ(defaultEquipmentRowSources[rowNamed(name)].nameKey, key) << name;
    }
}

TEST(AircraftFirstPart, OnlyTwoNamesHoldNonAsciiLetters) {
    const auto accented = aircraftRows([](int r) {
        // The cast is needed because char may be signed; bytes from 0x80 up would then be negative
        // and never be found.
        const std::string name = defaultEquipmentRowSources[r].englishName;
        return std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    });
    EXPECT_EQ(accented, (std::vector<int>{1418, 1475}));
}

TEST(AircraftFirstPart, NamesOccurNowhereElseInTheCatalogue) {
    std::set<std::string> ours;
    std::size_t longest = 0;
    for (int r = kFirst; r <= kLast; ++r) {
        const std::string name = defaultEquipmentRowSources[r].englishName;
        // The insertion reports false for a name already in the set, so duplicates within the
        // range fail here. Looking up rows by name depends on this.
        EXPECT_TRUE(ours.insert(name).second) << name;
        longest = std::max(longest, name.size());
    }
    // Length is counted in bytes. The longest name, checked next, has no space before its bracket;
    // with one it would be 34.
    EXPECT_EQ(longest, 33u);
    EXPECT_EQ(std::string(defaultEquipmentRowSources[1410].englishName), "Monoplane Heavy Bomber(primitive)");
    // Against every other row that is filled in so far.
    for (int r = 0; r < kDefaultEquipmentTableSize; ++r) {
        // Skips this part's own rows, which are in the set by design, and rows not filled in yet.
        if ((r >= kFirst && r <= kLast) || !defaultEquipmentRowSources[r].filled) {
            continue;
        }
        EXPECT_EQ(ours.count(defaultEquipmentRowSources[r].englishName), 0u) << r;
    }
}

// ---------------------------------------------------------------- groups, countries and dates

TEST(AircraftFirstPart, GroupKeysInOrderOfFirstUse) {
    // A vector with a linear search keeps the order of first use, which a set or map would replace
    // by alphabetical order.
    std::vector<std::string> order;
    for (int r = kHeader; r <= kLast; ++r) {
        const std::string key = defaultEquipmentRowSources[r].groupKey;
        if (std::find(order.begin(), order.end(), key) == order.end()) {
            order.push_back(key);
        }
    }
    ASSERT_EQ(std::size(kGroupKeysAircraftFirst), 106u);
    // Fatal, because the loop below uses one index for both lists and would otherwise read past
    // the shorter one.
    ASSERT_EQ(order.size(), 106u);
    const auto counts = groupKeyCounts(kHeader, kLast);
    const auto& keys = textKeyList();
    std::size_t longest = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto& g = kGroupKeysAircraftFirst[i];
        SCOPED_TRACE(g.key);
        EXPECT_EQ(order[i], g.key);
        EXPECT_EQ(counts.at(g.key), g.rows);
        EXPECT_EQ(keys.texts.at(keys.slotOf.at(g.key)), g.text);
        longest = std::max(longest, std::string(g.text).size());
    }
    EXPECT_EQ(longest, 25u);  // "Common equipment - 1910's"
}

TEST(AircraftFirstPart, GroupTextsNameACountryOrCommonUseAndADate) {
    for (int r = kFirst; r <= kLast; ++r) {
        const std::string& text = groupText(r);
        SCOPED_TRACE(r);
        const auto dash = text.rfind(" - ");
        ASSERT_NE(dash, std::string::npos);
        const std::string date = text.substr(dash + 3);
        // The size is tested first, so the later parts look only at text of the right length. For
        // "1950's" the last three characters must be "0's" and the first three digits; a plain
        // year is four digits.
        const bool year = date.size() == 4 && date.find_first_not_of("0123456789") == std::string::npos;
        const bool decade = date.size() == 6 && date.compare(3, 3, "0's") == 0 &&
                            date.substr(0, 3).find_first_not_of("0123456789") == std::string::npos;
        EXPECT_TRUE(year || decade) << text;
        if (r <= 1412) {
            EXPECT_EQ(text.substr(0, dash), "Common equipment");
            EXPECT_TRUE(decade) << text;
        }
    }
    // Rows 1396 to 1412 make 17, and the counts per decade below add up to the same: 11 + 4 + 1 +
    // 1.
    EXPECT_EQ(aircraftRows([](int r) { return r <= 1412; }).size(), 17u);
    EXPECT_EQ(groupKeyCounts(kFirst, 1412),
              (std::map<std::string, int>{{"STR_COMMON_1910S", 11}, {"STR_COMMON_1920S", 4}, {"STR_COMMON_1930S", 1},
                                          {"STR_COMMON_1950S", 1}}));
    // The two names are separate countries to the catalogue, so neither row may be moved to the
    // other's group.
    EXPECT_EQ(groupText(1432), "Czech - 1995");
    EXPECT_EQ(groupText(1430), "Czechoslovakia - 1959");
}

TEST(AircraftFirstPart, CountriesFollowInAlphabeticalOrder) {
    struct Country {
        const char* name;
        int first;
        int last;
        int minYear;
        int maxYear;
    };
    const Country countries[] = {
        {"Argentina", 1413, 1414, 1974, 1984},      {"Australia", 1415, 1415, 1943, 1943},
        {"Austria Hungary", 1416, 1418, 1916, 1918}, {"Brazil", 1419, 1419, 1980, 1980},
        {"China", 1420, 1428, 1950, 1993},          {"Czechoslovakia", 1429, 1431, 1935, 1974},
        {"Czech", 1432, 1432, 1995, 1995},          {"Finland", 1433, 1433, 1944, 1944},
        {"France", 1434, 1491, 1914, 1997},         {"Germany", 1492, 1552, 1914, 1945},
        {"India", 1553, 1554, 1964, 1967},          {"Israel", 1555, 1555, 1976, 1976},
        {"Italy", 1556, 1590, 1915, 1981},          {"Japan", 1591, 1620, 1935, 1972},
        {"Netherlands", 1621, 1623, 1938, 1939},    {"Poland", 1624, 1627, 1932, 1938},
        {"Romania", 1628, 1631, 1942, 1992},        {"South Africa", 1632, 1632, 1977, 1977},
    };
    // Each country must start where the one before it ended, beginning after the common rows and
    // ending at kLast + 1. This rules out gaps and overlaps, so a row added to one country moves
    // all the ranges behind it.
    int next = 1413;
    for (const auto& c : countries) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.first, next);
        next = c.last + 1;
        std::vector<int> years;
        for (int r = c.first; r <= c.last; ++r) {
            EXPECT_EQ(country(r), c.name) << r;
            years.push_back(groupYear(r));
        }
        // The extremes are searched for because the years inside a country are not sorted, so the
        // first and last rows need not hold them.
        EXPECT_EQ(*std::min_element(years.begin(), years.end()), c.minYear);
        EXPECT_EQ(*std::max_element(years.begin(), years.end()), c.maxYear);
    }
    EXPECT_EQ(next, kLast + 1);
    // The catalogue's own order within a country, not sorted by year.
    std::vector<int> french;
    for (int r = 1434; r <= 1441; ++r) {
        french.push_back(groupYear(r));
    }
    EXPECT_EQ(french, (std::vector<int>{1914, 1915, 1917, 1914, 1915, 1914, 1917, 1915}));
    // The common rows are not in order of date either: a 1920's row stands between two of the
    // 1910's.
    EXPECT_EQ(groupYear(1400), 1910);
    EXPECT_EQ(groupYear(1401), 1920);
    EXPECT_EQ(groupYear(1402), 1910);
}

TEST(AircraftFirstPart, RowsByDecade) {
    // The counts add up to 237. Decade texts count by their first year, so "1910's" falls under
    // 1910, and the 77 and 5 rows before 1930 are the 82 that the biplane check expects.
    EXPECT_EQ(decadeCounts(kFirst, kLast), (std::map<int, int>{{1910, 77},
                                                               {1920, 5},
                                                               {1930, 49},
                                                               {1940, 60},
                                                               {1950, 12},
                                                               {1960, 11},
                                                               {1970, 14},
                                                               {1980, 4},
                                                               {1990, 5}}));
}

// ---------------------------------------------------------------- icons and images

TEST(AircraftFirstPart, IconsAndImagesPairAsStated) {
    // The five icons add up to 237, so no row has any other icon.
    EXPECT_EQ(valueCounts(kFirst, kLast, &EquipmentRecord::EQUIP1),
              (std::map<int, int>{{256, 68}, {257, 17}, {269, 31}, {276, 90}, {277, 31}}));
    std::map<std::pair<int, int>, int> pairs;  // (image, icon) -> rows
    for (int r = kFirst; r <= kLast; ++r) {
        // A new pair starts at 0. As the whole maps are compared, an unlisted combination fails
        // just as a wrong count does; for icon 276 the pairs give 79 + 11 = 90, as in the icon
        // counts.
        ++pairs[{rec(r).EQUIP2, rec(r).EQUIP1}];
    }
    const std::map<std::pair<int, int>, int> expected = {
        {{182, 256}, 7},  {{183, 256}, 5},  {{184, 276}, 79}, {{185, 256}, 5},  {{186, 256}, 28}, {{187, 256}, 10},
        {{188, 256}, 1},  {{188, 257}, 5},  {{188, 269}, 5},  {{189, 257}, 7},  {{190, 256}, 1},  {{190, 257}, 1},
        {{191, 257}, 1},  {{192, 256}, 9},  {{192, 277}, 5},  {{193, 256}, 2},  {{193, 277}, 25}, {{194, 277}, 1},
        {{352, 269}, 11}, {{353, 269}, 1},  {{354, 257}, 2},  {{354, 269}, 7},  {{356, 269}, 6},  {{360, 257}, 1},
        {{360, 269}, 1},  {{381, 276}, 11},
    };
    EXPECT_EQ(pairs, expected);
    EXPECT_EQ(rec(rowNamed("Vautour II")).EQUIP2, 191);
    EXPECT_EQ(rec(rowNamed("Rafale")).EQUIP2, 353);

    // Every icon and image has its name in the text table.
    const auto& keys = textKeyList();
    for (int r = kFirst; r <= kLast; ++r) {
        // The key is built from the number, so a row given a new icon or image also needs an entry
        // such as ICON_STRING_276 in the text table.
        EXPECT_TRUE(keys.slotOf.count("ICON_STRING_" + std::to_string(rec(r).EQUIP1))) << r;
        EXPECT_TRUE(keys.slotOf.count("IMAGE_STRING_" + std::to_string(rec(r).EQUIP2))) << r;
    }
}

TEST(AircraftFirstPart, BiplaneAndBomberIconsServeTheirEras) {
    // The biplane icon: every row of the 1910's and 1920's, and eight of the 1930's.
    const auto biplanes = rowsWithValue(kFirst, kLast, &EquipmentRecord::EQUIP1, 276);
    // Both lists are equal only if every row before 1930 has the biplane icon. Together with the
    // eight of the 1930's that makes 82 + 8 = 90, all the rows with this icon.
    EXPECT_EQ(aircraftRows([](int r) { return groupYear(r) < 1930; }),
              aircraftRows([](int r) { return groupYear(r) < 1930 && rec(r).EQUIP1 == 276; }));
    EXPECT_EQ(aircraftRows([](int r) { return groupYear(r) < 1930; }).size(), 82u);
    EXPECT_EQ(aircraftRows([](int r) { return groupYear(r) / 10 == 193 && rec(r).EQUIP1 == 276; }).size(), 8u);
    for (int r : biplanes) {
        EXPECT_LT(groupYear(r), 1940) << r;
    }
    // The bomber icon: 28 high-flying rows without the fighter bit, two night fighters, the Ginga.
    const auto bombers = rowsWithValue(kFirst, kLast, &EquipmentRecord::EQUIP1, 277);
    std::vector<int> others;
    int highFlying = 0;
    for (int r : bombers) {
        // Both conditions are needed: two of the exceptions fly high but are fighters, and the
        // Ginga is a fighter that flies low. The split is 28 + 3 = 31.
        if (has(r, kHigh) && !isFighter(r)) {
            ++highFlying;
        } else {
            others.push_back(r);
        }
    }
    EXPECT_EQ(highFlying, 28);
    EXPECT_EQ(others, rowsNamed({"Do-217 J/N", "Ju-88G", "P1Y Ginga"}));
    // Jets are the rows with a jet icon, all dated 1944 or later.
    for (int r : aircraftRows([](int r) { return rec(r).EQUIP1 == 257 || rec(r).EQUIP1 == 269; })) {
        EXPECT_GE(groupYear(r), 1944) << r;
    }
}

// ---------------------------------------------------------------- values

struct FieldFacts {
    const char* name;
    int EquipmentRecord::*field;
    // The smallest and largest value must both occur in some row; they are not just limits.
    int min;
    int max;
    std::vector<int> maxRows;    // empty: not stated
    std::map<int, int> leading;  // the most common values and their row counts
    int othersBelow;             // every other value stands in fewer rows than this
};

TEST(AircraftFirstPart, ValueCountsAndExtremes) {
    // An othersBelow of 1 means that no other value may occur. For AT the listed rows make 94 + 55
    // + 46 + 24 + 18 = 237, so nothing is left over, while for AP other values are allowed in up
    // to 15 rows each.
    const FieldFacts facts[] = {
        {"AT", &EquipmentRecord::AT, 0, 4, {}, {{1, 94}, {0, 55}, {3, 46}, {4, 24}, {2, 18}}, 1},
        {"AP", &EquipmentRecord::AP, 0, 60, {1427}, {{1, 69}, {2, 24}, {5, 16}}, 16},
        {"AA", &EquipmentRecord::AA, 0, 60, {1491}, {{2, 55}, {1, 44}, {4, 25}}, 25},
        {"DF", &EquipmentRecord::DF, 1, 44, {1491}, {{8, 62}, {2, 24}, {5, 19}}, 19},
        {"ARTY_RNG", &EquipmentRecord::ARTY_RNG, 75, 2410, {1601}, {{100, 15}, {200, 15}, {150, 11}}, 11},
        {"NUKE", &EquipmentRecord::NUKE, 0, 250000, {1482}, {{0, 229}, {75000, 7}, {250000, 1}}, 1},
        {"SHELL_W", &EquipmentRecord::SHELL_W, 100, 250, {}, {{100, 180}, {250, 57}}, 1},
    };
    for (const auto& f : facts) {
        SCOPED_TRACE(f.name);
        const auto counts = valueCounts(kFirst, kLast, f.field);
        // The map is sorted by value, so its first and last keys are the extremes.
        EXPECT_EQ(counts.begin()->first, f.min);
        EXPECT_EQ(counts.rbegin()->first, f.max);
        if (!f.maxRows.empty()) {
            EXPECT_EQ(rowsWithValue(kFirst, kLast, f.field, f.max), f.maxRows);
        }
        for (const auto& [value, rows] : counts) {
            const auto it = f.leading.find(value);
            if (it != f.leading.end()) {
                EXPECT_EQ(rows, it->second) << value;
            } else {
                EXPECT_LT(rows, f.othersBelow) << value;
            }
        }
    }
    EXPECT_EQ(rowsWithValue(kFirst, kLast, &EquipmentRecord::ARTY_RNG, 75), (std::vector<int>{rowNamed("Breguet AG 4")}));
    // Fields that hold one value in every row.
    const std::pair<int EquipmentRecord::*, int> constants[] = {
        {&EquipmentRecord::EARLY_RNG, 0}, {&EquipmentRecord::SAM_RNG, 0}, {&EquipmentRecord::VOL, 999},
        {&EquipmentRecord::WEIGHT, 0},    {&EquipmentRecord::ARMOR, 1},
    };
    // One entry holding all 237 rows proves that the value is the same everywhere.
    for (const auto& [field, value] : constants) {
        EXPECT_EQ(valueCounts(kFirst, kLast, field), (std::map<int, int>{{value, kLast - kFirst + 1}}));
    }
}

TEST(AircraftFirstPart, RowsWithoutAttackOrAntiAirValues) {
    // Both values must be 0. The four night fighters are among the nine, and so are two jets, so
    // an empty ground attack is no sign of a missing row.
    EXPECT_EQ(aircraftRows([](int r) { return rec(r).AT == 0 && rec(r).AP == 0; }),
              rowsNamed({"Alize", "Mirage 2000N", "Me-110G", "Do-217 J/N", "He-219", "Ju-88G", "Me-163", "He-162",
                         "SM. 79 III"}));
    EXPECT_EQ(rowsWithValue(kFirst, kLast, &EquipmentRecord::AA, 0),
              rowsNamed({"Alize", "Mirage IV", "Albatros C.I", "Aviatik C.II"}));
    // Defence is at least 1 in every row, including those without any attack on ground targets.
    EXPECT_TRUE(aircraftRows([](int r) { return rec(r).DF <= 0; }).empty());
}

// The median taken both ways for an even count, so that it holds however the middle is read.
void expectMedian(const std::vector<int>& rows, int median, std::size_t count) {
    // Fatal within this helper, so an empty or wrong list is never indexed. With 47 values both
    // lines below read index 23; with 142 they read 70 and 71, which must be equal.
    ASSERT_EQ(rows.size(), count);
    const auto values = sortedValues(rows, &EquipmentRecord::ARTY_RNG);
    EXPECT_EQ(values[(values.size() - 1) / 2], median);
    EXPECT_EQ(values[values.size() / 2], median);
}

TEST(AircraftFirstPart, RangeMediansByKind) {
    for (int r = kFirst; r <= kLast; ++r) {
        // Every aircraft carries this bit and a range above 0, so the medians below cover all rows
        // and are not pulled down by zeros.
        EXPECT_TRUE(has(r, kLongRange)) << r;
        EXPECT_GT(rec(r).ARTY_RNG, 0) << r;
    }
    {
        // The label lasts until the end of its block, so each group has its own braces. The four
        // groups split the range completely: 142 + 4 + 44 + 47 = 237.
        SCOPED_TRACE("fighters flying low");
        expectMedian(aircraftRows([](int r) { return isFighter(r) && has(r, kLow); }), 360, 142);
    }
    {
        SCOPED_TRACE("night fighters");
        expectMedian(aircraftRows([](int r) { return isFighter(r) && has(r, kHigh); }), 850, 4);
    }
    {
        SCOPED_TRACE("other low-flying rows");
        expectMedian(aircraftRows([](int r) { return !isFighter(r) && has(r, kLow); }), 255, 44);
    }
    {
        SCOPED_TRACE("other high-flying rows");
        expectMedian(aircraftRows([](int r) { return !isFighter(r) && has(r, kHigh); }), 560, 47);
    }
}

TEST(AircraftFirstPart, ShellWeightFollowsTheEngine) {
    const auto jetExceptions = rowsNamed({"Me-163", "He-162"});
    const auto propellerExceptions =
        rowsNamed({"Monoplane Heavy Bomber (early)", "IA-58 Pucara", "Alize", "Ju-87 (early)", "Ju-87 (late)", "He-177",
                   "Ar-234", "D3A", "B6N Tenzan", "D4Y Suisei", "B7A Ryusei"});
    // The engine is judged by the icon alone, so a row with any other icon counts as
    // propeller-driven whatever its name suggests. The result is sorted, as the binary search
    // requires.
    const auto jets = aircraftRows([](int r) { return rec(r).EQUIP1 == 257 || rec(r).EQUIP1 == 269; });
    EXPECT_EQ(jets.size(), 48u);
    for (int r = kFirst; r <= kLast; ++r) {
        const bool jet = std::binary_search(jets.begin(), jets.end(), r);
        const auto& exceptions = jet ? jetExceptions : propellerExceptions;
        const bool exception = std::binary_search(exceptions.begin(), exceptions.end(), r);
        // The two conditions act as an exclusive or: an ordinary jet or an exceptional propeller
        // aircraft has 250, the others 100. That gives 48 - 2 + 11 = 57 rows with 250, the count
        // in the value table.
        EXPECT_EQ(rec(r).SHELL_W, jet != exception ? 250 : 100) << r;
    }
}

// ---------------------------------------------------------------- flags

TEST(AircraftFirstPart, FightersAndAltitudes) {
    const auto fighters = rowsWithBit(kFirst, kLast, kFighter);
    const auto low = rowsWithBit(kFirst, kLast, kLow);
    const auto high = rowsWithBit(kFirst, kLast, kHigh);
    EXPECT_EQ(fighters.size(), 146u);
    // The 186 low rows are 142 fighters and 44 others, and the 51 high rows are 4 and 47. As 186 +
    // 51 is 237 and together they cover the range, no row can have both bits.
    EXPECT_EQ(low.size(), 186u);
    EXPECT_EQ(high.size(), 51u);
    EXPECT_EQ(join(low, high), range(kFirst, kLast));  // exactly one altitude each

    const auto nightFighters = rowsNamed({"Me-110G", "Do-217 J/N", "He-219", "Ju-88G"});
    EXPECT_EQ(aircraftRows([](int r) { return isFighter(r) && has(r, kHigh); }), nightFighters);
    for (int r : nightFighters) {
        SCOPED_TRACE(r);
        EXPECT_TRUE(has(r, kAllWeather));
        // The gun bit follows the anti-armour value, which is 0 in these four rows, so setting one
        // without the other would break the rule checked further down.
        EXPECT_FALSE(has(r, kGun));
        EXPECT_EQ(rec(r).AT, 0);
        EXPECT_EQ(rec(r).AP, 0);
    }
}

TEST(AircraftFirstPart, BombersAndAttackAircraftByAltitude) {
    const auto lowBombers = aircraftRows([](int r) { return !isFighter(r) && has(r, kLow); });
    const auto highBombers = aircraftRows([](int r) { return !isFighter(r) && has(r, kHigh); });
    EXPECT_EQ(lowBombers.size(), 44u);
    EXPECT_EQ(highBombers.size(), 47u);

    // Low: the five common bombers, 22 national biplane rows of 1914 to 1936, 17 with later icons.
    const auto commonBombers = rowsNamed({"Biplane Bomber (early)", "Biplane Bomber", "Biplane Bomber (late)",
                                          "Monoplane Bomber (primitive)", "Monoplane Bomber (early)"});
    std::vector<int> common, national, later;
    for (int r : lowBombers) {
        // The common rows are taken out by number first, because those with the biplane icon would
        // otherwise count as national rows. The three lists make 5 + 22 + 17 = 44.
        if (r <= 1412) {
            common.push_back(r);
        } else if (rec(r).EQUIP1 == 276) {
            national.push_back(r);
            EXPECT_EQ(rec(r).EQUIP2, 184) << r;
            EXPECT_GE(groupYear(r), 1914) << r;
            EXPECT_LE(groupYear(r), 1936) << r;
        } else {
            later.push_back(r);
        }
    }
    EXPECT_EQ(common, commonBombers);
    EXPECT_EQ(national.size(), 22u);
    EXPECT_EQ(later.size(), 17u);
    const auto lowShipAttackers = rowsNamed({"Alize", "Ju-87 (early)", "Ju-87 (late)", "B5N", "D3A", "B6N Tenzan",
                                             "D4Y Suisei", "B7A Ryusei"});
    EXPECT_EQ(aircraftRows([&](int r) { return has(r, kAntiShipping) && !isFighter(r) && has(r, kLow); }),
              lowShipAttackers);
    // These ten must be among the 17 with later icons, but they are not the whole list.
    for (int r : join(rowsNamed({"Hs-129", "Vautour II"}), lowShipAttackers)) {
        EXPECT_TRUE(std::binary_search(later.begin(), later.end(), r)) << r;
    }

    // High: every row with image 381, 194 or 360, 28 rows with the bomber icon (the one with image
    // 194 among them), five biplane-icon rows with image 184, and the Q5.
    std::vector<int> byImage, byIcon, biplaneRows, rest;
    for (int r : highBombers) {
        const int image = rec(r).EQUIP2;
        // The icon is counted before the image is looked at, so the row with icon 277 and image
        // 194 enters both lists.
        if (rec(r).EQUIP1 == 277) {
            byIcon.push_back(r);
        }
        if (image == 381 || image == 194 || image == 360) {
            byImage.push_back(r);
        } else if (rec(r).EQUIP1 == 277) {
            // Already counted by its icon. Without this step the row would land in the rest, where
            // only the Q5 may remain. The split is 14 by image, 27 more by icon, 5 biplanes and 1
            // other, 47 in all.
            continue;
        } else if (rec(r).EQUIP1 == 276 && image == 184) {
            biplaneRows.push_back(r);
        } else {
            rest.push_back(r);
        }
    }
    const auto withImage = aircraftRows([](int r) {
        const int image = rec(r).EQUIP2;
        return image == 381 || image == 194 || image == 360;
    });
    // The right side searches all aircraft, so equality also proves that these three images stand
    // on no fighter and no low-flying row.
    EXPECT_EQ(byImage, withImage);
    EXPECT_EQ(byIcon.size(), 28u);
    EXPECT_EQ(biplaneRows, rowsNamed({"Monoplane Heavy Bomber(primitive)", "Monoplane Heavy Bomber (early)",
                                      "Caudron R.11", "Siemens-Schuckert RI", "Caproni Ca.30"}));
    EXPECT_EQ(rest, rowsNamed({"Q5"}));
}

TEST(AircraftFirstPart, FlagBitsStandOnTheirRows) {
    // Bits that the reference lists by name.
    const std::pair<FlagBit, std::vector<int>> listed[] = {
        {kNaval, rowsNamed({"Alize", "Etandard IV", "Super Etandard", "CR-42N Falco", "Re. 2000", "A5M",
                            "A6M Reisen (early)", "B5N", "D3A", "B6N Tenzan", "D4Y Suisei", "J2M Raiden",
                            "A6M Reisen (late)", "B7A Ryusei"})},
        {kAllWeather, rowsNamed({"J8-II", "Mirage IV", "Mirage V", "Mirage 50", "Mirage F1", "Super Etandard",
                                 "Mirage 2000", "Mirage 2000N", "Mirage 4000", "Rafale", "Me-110G", "Do-217 J/N",
                                 "He-219", "Ju-88G", "Kfir"})},
        {kAntiShipping, rowsNamed({"Alize", "Etandard IV", "Super Etandard", "Ju-87 (early)", "Ju-87 (late)",
                                   "SM. 79 III", "G3M", "B5N", "D3A", "G4M", "B6N Tenzan", "D4Y Suisei",
                                   "B7A Ryusei"})},
        {kTorpedo, rowsNamed({"Alize", "Super Etandard", "SM. 79 III", "G3M", "B5N", "G4M", "B6N Tenzan",
                              "B7A Ryusei"})},
        {kAntiShippingOnly, rowsNamed({"Alize"})},
        {kNuclear, rowsNamed({"H6", "Vautour II", "Super Etandard", "Mirage 2000N", "Mirage 4000", "Rafale", "Kfir",
                              "Mirage IV"})},
        {kGuided, rowsNamed({"Mirage 2000", "Rafale", "Kfir"})},
        {kOptics1, rowsNamed({"IA-63 Pampa", "Embraer AMX", "L59", "Mirage F1", "Super Etandard", "Mirage 2000",
                              "Mirage 4000", "Rafale", "Ju-87 (early)", "Ju-87 (late)", "Hs-129", "Kfir", "D3A",
                              "D4Y Suisei", "IAR-99 Soim", "IAR-109 Soim", "Cheetah"})},
    };
    // In the same order as the list above; a new flag needs an entry in both. The counts guard
    // against a name lost from the lists themselves.
    const std::size_t counts[] = {14, 15, 13, 8, 1, 8, 3, 17};
    for (std::size_t i = 0; i < std::size(listed); ++i) {
        const auto& [bit, rows] = listed[i];
        EXPECT_EQ(rows.size(), counts[i]);
        // Equality works both ways: each named row has the bit, and no other row in the range has
        // it.
        EXPECT_EQ(rowsWithBit(kFirst, kLast, bit), rows) << "FLAG" << bit.byteIndex << " bit " << bit.value;
    }
    // Nuclear capability goes with a nuclear strength, guided weapons with all weather and optics.
    EXPECT_EQ(rowsWithBit(kFirst, kLast, kNuclear), aircraftRows([](int r) { return rec(r).NUKE > 0; }));
    EXPECT_EQ(rec(rowNamed("Mirage IV")).NUKE, 250000);
    // This holds in one direction only: guided weapons need the other two bits, but many rows have
    // those without guided weapons.
    for (int r : rowsWithBit(kFirst, kLast, kGuided)) {
        EXPECT_TRUE(has(r, kAllWeather) && has(r, kOptics1)) << r;
    }
    // The gun bit: every row with an anti-armour value, and two without.
    EXPECT_EQ(rowsWithBit(kFirst, kLast, kGun),
              join(aircraftRows([](int r) { return rec(r).AT > 0; }), rowsNamed({"H6", "Caudron R.11"})));
    // The 55 rows with an AT of 0 leave 237 - 55 = 182. With the two exceptions, 184 rows have the
    // gun bit.
    EXPECT_EQ(aircraftRows([](int r) { return rec(r).AT > 0; }).size(), 182u);
    for (int r : rowsNamed({"Alize", "SM. 79 III"})) {
        EXPECT_EQ(rec(r).AP, 0) << r;
    }

    // No other bit stands in any row.
    const FlagBit allowed[] = {kFighter,     kLongRange, kLow,    kHigh,   kNaval,   kAllWeather, kAntiShipping,
                               kAntiShippingOnly, kNuclear, kGun, kGuided, kOptics1, kTorpedo};
    // Tries all 64 bits of the eight flag bytes. Thirteen are allowed, so the other 51 must be
    // empty, and a flag new to this part has to be added to the list first.
    for (int byteIndex = 0; byteIndex < 8; ++byteIndex) {
        for (int value = 1; value < 256; value <<= 1) {
            const bool ok = std::any_of(std::begin(allowed), std::end(allowed), [&](FlagBit b) {
                return b.byteIndex == byteIndex && b.value == value;
            });
            if (!ok) {
                EXPECT_TRUE(rowsWithBit(kFirst, kLast, {byteIndex, value}).empty())
                    << "FLAG" << byteIndex << " bit " << value;
            }
        }
    }
    EXPECT_EQ(rowsWithBit(kFirst, kLast, kLongRange), range(kFirst, kLast));
}

TEST(AircraftFirstPart, FlagCombinations) {
    // Groups the rows by their complete set of flag bytes, so two rows share a group only if every
    // bit agrees.
    const auto combinations = flagCombinations(kFirst, kLast);
    EXPECT_EQ(combinations.size(), 26u);
    // Eight values, one for each flag byte. The first entry reads fighter (4), long range (32),
    // low (4) and gun (16); the second has only long range and high.
    const std::pair<std::vector<int>, int> top[] = {
        {{4, 32, 4, 0, 16, 0, 0, 0}, 117},  // most fighters
        {{0, 32, 8, 0, 0, 0, 0, 0}, 39},    // most high-flying rows
        {{0, 32, 4, 0, 16, 0, 0, 0}, 32},   // most low-flying rows without the fighter bit
    };
    for (const auto& [bytes, rows] : top) {
        EXPECT_EQ(combinations.at(bytes), rows);
    }
    for (const auto& [bytes, rows] : combinations) {
        const bool inTop = std::any_of(std::begin(top), std::end(top), [&](const auto& t) { return t.first == bytes; });
        if (!inTop) {
            // The third entry has 32 rows, so staying below 32 makes these three clearly the most
            // common. They cover 117 + 39 + 32 = 188 rows, leaving 49 for the other 23
            // combinations.
            EXPECT_LT(rows, 32) << rows;
        }
    }
    // The row with the most bits.
    std::map<int, std::vector<int>> byBitCount;
    for (int r = kFirst; r <= kLast; ++r) {
        byBitCount[std::popcount(equipmentFlags(rec(r)))].push_back(r);
    }
    // Groups are ordered by the number of bits set, so the last holds the maximum. It must contain
    // this row alone; a tie would fail.
    EXPECT_EQ(byBitCount.rbegin()->second, rowsNamed({"Super Etandard"}));
}

TEST(AircraftFirstPart, OddRowsKeepTheirOddities) {
    const int ginga = rowNamed("P1Y Ginga");
    EXPECT_EQ(rec(ginga).EQUIP1, 277);
    EXPECT_EQ(rec(ginga).EQUIP2, 193);
    // Icon and image are a bomber's, but the flags are those of a low-flying fighter, so the icon
    // must not be used to tell what a row is.
    EXPECT_TRUE(isFighter(ginga) && has(ginga, kLow));
    const int q5 = rowNamed("Q5");
    EXPECT_EQ(rec(q5).EQUIP2, 356);
    // Either jet icon is accepted here. What sets the row apart is the high altitude, as it is the
    // one jet among the high-flying rows without the fighter bit that the image list does not
    // cover.
    EXPECT_TRUE(rec(q5).EQUIP1 == 257 || rec(q5).EQUIP1 == 269);
    EXPECT_TRUE(has(q5, kHigh));
    for (int r : rowsNamed({"H6", "Caudron R.11"})) {
        EXPECT_TRUE(has(r, kGun) && rec(r).AT == 0) << r;
    }
}

}  // namespace
