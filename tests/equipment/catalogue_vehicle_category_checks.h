// Checks shared by the tests of the vehicle categories: telling rows, row lists, flag bits by row,
// flag byte combinations, group keys and dates.
#pragma once

#include "catalogue_reference_types.h"
#include "catalogue_test_support.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace catalogue_test {

// Every value of a telling row, and no value of it marked as chosen.
inline void expectTellingRow(const TellingRow& t) {
    const EquipmentRecord& r = defaultEquipmentTable[t.row];
    const auto& source = defaultEquipmentRowSources[t.row];
    SCOPED_TRACE(t.row);
    EXPECT_STREQ(source.englishName, t.name);
    EXPECT_STREQ(source.groupKey, t.groupKey);
    EXPECT_EQ(r.EQUIP1, t.EQUIP1);
    EXPECT_EQ(r.EQUIP2, t.EQUIP2);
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
    EXPECT_EQ(source.chosenFields, 0u);
}

// The whole category, header included, in index order with its names and keys.
template <std::size_t N>
void expectListedRows(const ListedRow (&rows)[N], int headerRow) {
    const auto& category = categoryOf(headerRow);
    ASSERT_EQ(static_cast<int>(N), category.lastRow - category.headerRow + 1);
    for (std::size_t i = 0; i < N; ++i) {
        const ListedRow& l = rows[i];
        const auto& source = defaultEquipmentRowSources[l.row];
        SCOPED_TRACE(l.row);
        EXPECT_EQ(l.row, category.headerRow + static_cast<int>(i));
        EXPECT_STREQ(source.englishName, l.name);
        EXPECT_STREQ(source.nameKey, l.nameKey);
        EXPECT_STREQ(source.groupKey, l.groupKey);
        EXPECT_TRUE(source.filled);
    }
}

struct BitRows {
    FlagBit bit;
    std::vector<int> rows;
};

// Each listed bit stands on exactly its rows of first..last, and no other bit stands anywhere there.
inline void expectExactlyTheseBits(int first, int last, const std::vector<BitRows>& cases) {
    for (int byteIndex = 0; byteIndex < 8; ++byteIndex) {
        for (int value = 1; value < 256; value <<= 1) {
            std::vector<int> expected;
            for (const auto& c : cases) {
                if (c.bit.byteIndex == byteIndex && c.bit.value == value) {
                    expected = c.rows;
                }
            }
            EXPECT_EQ(rowsWithBit(first, last, {byteIndex, value}), expected) << "FLAG" << byteIndex << " bit " << value;
        }
    }
}

// How many rows of first..last hold each combination of the eight flag bytes.
inline std::map<std::vector<int>, int> flagCombinations(int first, int last) {
    std::map<std::vector<int>, int> counts;
    for (int r = first; r <= last; ++r) {
        std::vector<int> bytes;
        for (int b = 0; b < 8; ++b) {
            bytes.push_back(equipmentFlagByte(defaultEquipmentTable[r], b));
        }
        ++counts[bytes];
    }
    return counts;
}

inline std::map<std::string, int> groupKeyCounts(int first, int last) {
    std::map<std::string, int> counts;
    for (int r = first; r <= last; ++r) {
        ++counts[defaultEquipmentRowSources[r].groupKey];
    }
    return counts;
}

// Rows of first..last by the decade of the year in their group text ("France - 1970's" counts in
// 1970); rows whose group text holds no year are left out.
inline std::map<int, int> decadeCounts(int first, int last) {
    const auto& keys = textKeyList();
    std::map<int, int> counts;
    for (int r = first; r <= last; ++r) {
        const std::string& text = keys.texts.at(keys.slotOf.at(defaultEquipmentRowSources[r].groupKey));
        for (std::size_t i = 0; i + 4 <= text.size(); ++i) {
            const std::string digits = text.substr(i, 4);
            if (digits.find_first_not_of("0123456789") == std::string::npos) {
                ++counts[std::stoi(digits) / 10 * 10];
                break;
            }
        }
    }
    return counts;
}

// Rows of first..last whose `field` equals `value`.
inline std::vector<int> rowsWithValue(int first, int last, int EquipmentRecord::*field, int value) {
    return rowsWhere(first, last, [field, value](const EquipmentRecord& r) { return r.*field == value; });
}

// The values of first..last that occur in `minCount` rows or more.
inline std::vector<int> valuesInAtLeast(int first, int last, int EquipmentRecord::*field, int minCount) {
    std::vector<int> values;
    for (const auto& [value, count] : valueCounts(first, last, field)) {
        if (count >= minCount) {
            values.push_back(value);
        }
    }
    return values;
}

}  // namespace catalogue_test
