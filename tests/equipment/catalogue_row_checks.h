// Checks shared by the catalogue category tests: telling rows and row lists against the reference
// tables, flag bits by row, flag byte combinations, group keys, dates and value counts.
#pragma once

#include "catalogue_reference_types.h"
#include "catalogue_test_support.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace catalogue_test {

// Every value, the English name and the group key of one row; a row given in full is filled and
// has no chosen value.
inline void expectTellingRow(const TellingRow& t) {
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
    EXPECT_EQ(source.chosenFields, 0u) << "a row given in full has no chosen value";
}

// What a row list check asks of the text table beyond the names and keys of the row sources.
struct ListedTextChecks {
    bool keys = false;      // the name and group text slots of the record are the listed keys
    bool nameText = false;  // the name text slot holds the listed English name
};

// The list holds rows first..last, in index order, each filled and with the names and keys of the
// data files; `more` adds a test's own checks of each row.
inline void expectRowsListed(std::span<const ListedRow> rows, int first, int last, ListedTextChecks texts = {},
                             const std::function<void(const ListedRow&)>& more = {}) {
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(last - first + 1));
    const auto& keys = textKeyList();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ListedRow& l = rows[i];
        const EquipmentRecord& r = defaultEquipmentTable[l.row];
        const auto& source = defaultEquipmentRowSources[l.row];
        SCOPED_TRACE(l.row);
        EXPECT_EQ(l.row, first + static_cast<int>(i));
        EXPECT_TRUE(source.filled);
        EXPECT_STREQ(source.englishName, l.name);
        EXPECT_STREQ(source.nameKey, l.nameKey);
        EXPECT_STREQ(source.groupKey, l.groupKey);
        if (texts.keys) {
            EXPECT_EQ(keys.keys.at(r.nameText), l.nameKey);
            EXPECT_EQ(keys.keys.at(r.groupText), l.groupKey);
        }
        if (texts.nameText) {
            EXPECT_EQ(keys.texts.at(r.nameText), l.name);
        }
        if (more) {
            more(l);
            if (::testing::Test::HasFatalFailure()) {
                return;  // a test's own fatal check stops the whole list, as it would in the test
            }
        }
    }
}

// The list covers the whole category, from its header row to its last row.
inline void expectCategoryRowsListed(std::span<const ListedRow> rows, int headerRow, ListedTextChecks texts = {},
                                     const std::function<void(const ListedRow&)>& more = {}) {
    const auto& category = categoryOf(headerRow);
    expectRowsListed(rows, category.headerRow, category.lastRow, texts, more);
}

// The row of a name, looked up in a reference row list rather than in the data, so that the tests
// name rows the way the reference does.
inline int rowNamed(std::span<const ListedRow> list, const std::string& name) {
    for (const auto& l : list) {
        if (name == l.name) {
            return l.row;
        }
    }
    ADD_FAILURE() << "no row named " << name;
    return -1;
}

inline std::vector<int> rowsNamed(std::span<const ListedRow> list, std::initializer_list<const char*> names) {
    std::vector<int> rows;
    for (const char* name : names) {
        rows.push_back(rowNamed(list, name));
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Rows first..last, in index order, for which `pred` holds of the row index.
inline std::vector<int> rowIndicesWhere(int first, int last, const std::function<bool(int)>& pred) {
    std::vector<int> rows;
    for (int r = first; r <= last; ++r) {
        if (pred(r)) {
            rows.push_back(r);
        }
    }
    return rows;
}

struct BitRows {
    FlagBit bit;
    std::vector<int> rows;
};

inline void expectBitRows(int first, int last, const std::vector<BitRows>& cases) {
    for (const auto& c : cases) {
        EXPECT_EQ(rowsWithBit(first, last, c.bit), c.rows) << "FLAG" << c.bit.byteIndex << " bit " << c.bit.value;
    }
}

// Every bit of first..last that no case names (by its `bit`) is absent.
template <typename Cases>
void expectNoOtherBits(int first, int last, const Cases& cases) {
    for (int byteIndex = 0; byteIndex < 8; ++byteIndex) {
        for (int value = 1; value < 256; value <<= 1) {
            bool listed = false;
            for (const auto& c : cases) {
                listed = listed || (c.bit.byteIndex == byteIndex && c.bit.value == value);
            }
            if (!listed) {
                EXPECT_TRUE(rowsWithBit(first, last, {byteIndex, value}).empty())
                    << "FLAG" << byteIndex << " bit " << value;
            }
        }
    }
}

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

// A reference table of group keys and their row counts, as groupKeyCounts gives them.
inline std::map<std::string, int> keyCountMap(std::span<const std::pair<const char*, int>> table) {
    std::map<std::string, int> counts;
    for (const auto& [key, count] : table) {
        counts[key] = count;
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
