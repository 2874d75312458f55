// Field-by-field checks of catalogue rows against a reference transcription (telling rows, row lists).
#pragma once

#include "catalogue_reference_types.h"
#include "catalogue_test_support.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace catalogue_test {

// Every value, the English name and the group key of one row; a row given in full has no chosen value.
inline void expectRowHoldsTellingValues(const TellingRow& t) {
    const EquipmentRecord& r = defaultEquipmentTable[t.row];
    const auto& source = defaultEquipmentRowSources[t.row];
    SCOPED_TRACE(t.row);
    EXPECT_TRUE(source.filled);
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

// The list covers the category from its header row to its last row, in index order, with the
// names and keys of the data files.
template <std::size_t N>
void expectCategoryRowsListed(const ListedRow (&rows)[N], int headerRow) {
    const auto& category = categoryOf(headerRow);
    ASSERT_EQ(static_cast<int>(N), category.lastRow - category.headerRow + 1);
    for (std::size_t i = 0; i < N; ++i) {
        const ListedRow& l = rows[i];
        const auto& source = defaultEquipmentRowSources[l.row];
        SCOPED_TRACE(l.row);
        EXPECT_EQ(l.row, category.headerRow + static_cast<int>(i));
        EXPECT_TRUE(source.filled);
        EXPECT_STREQ(source.englishName, l.name);
        EXPECT_STREQ(source.nameKey, l.nameKey);
        EXPECT_STREQ(source.groupKey, l.groupKey);
    }
}

inline std::map<std::string, int> groupKeysOfRows(int first, int last) {
    std::map<std::string, int> counts;
    for (int r = first; r <= last; ++r) {
        ++counts[defaultEquipmentRowSources[r].groupKey];
    }
    return counts;
}

// How many rows of first..last carry exactly `bytes` in the flag bytes from FLAG<fromByte> on.
inline int rowsWithFlagBytes(int first, int last, int fromByte, const std::vector<int>& bytes) {
    return static_cast<int>(rowsWhere(first, last, [&](const EquipmentRecord& r) {
                                for (std::size_t b = 0; b < bytes.size(); ++b) {
                                    if (equipmentFlagByte(r, fromByte + static_cast<int>(b)) != bytes[b]) {
                                        return false;
                                    }
                                }
                                return true;
                            }).size());
}

}  // namespace catalogue_test
