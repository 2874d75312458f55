// Tests of the fixed-wing aircraft category as a whole (rows 1395..1925): facts that need both of its
// parts, so they wait until rows 1633..1925 are filled in.
#include "catalogue_test_support.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace catalogue_test;

namespace {

constexpr int kHeader = 1395;
constexpr int kFirstOfSecondPart = 1633;
constexpr int kLast = 1925;

bool secondPartFilled() {
    for (int r = kFirstOfSecondPart; r <= kLast; ++r) {
        if (!defaultEquipmentRowSources[r].filled) {
            return false;
        }
    }
    return true;
}

#define SKIP_UNTIL_SECOND_PART_IS_FILLED()                                      \
    if (!secondPartFilled()) {                                                  \
        GTEST_SKIP() << "aircraft rows 1633..1925 are not all filled in yet"; \
    }

TEST(AircraftCategory, OneHeaderAndFiveHundredThirtyAircraft) {
    SKIP_UNTIL_SECOND_PART_IS_FILLED();
    const auto& category = categoryOf(kHeader);
    EXPECT_EQ(category.lastRow, kLast);
    EXPECT_TRUE(categoryIsComplete(category));
    EXPECT_EQ(kLast - kHeader, 530);
    // Only the header carries the Invalid bit; the second part continues the category without a
    // header of its own, and the next header comes right after it.
    EXPECT_EQ(rowsWithBit(kHeader, kLast, {0, 1}), std::vector<int>{kHeader});
    EXPECT_FALSE(hasEquipmentFlag(defaultEquipmentTable[kFirstOfSecondPart], EquipmentFlag::Invalid));
    EXPECT_TRUE(hasEquipmentFlag(defaultEquipmentTable[kLast + 1], EquipmentFlag::Invalid));
}

TEST(AircraftCategory, NamesAndKeysAreAllDifferent) {
    SKIP_UNTIL_SECOND_PART_IS_FILLED();
    std::set<std::string> names;
    std::set<std::string> keys;
    for (int r = kHeader; r <= kLast; ++r) {
        EXPECT_TRUE(names.insert(defaultEquipmentRowSources[r].englishName).second) << r;
        EXPECT_TRUE(keys.insert(defaultEquipmentRowSources[r].nameKey).second) << r;
    }
    // The header's group key is not a decade key, though its text begins with the same words.
    for (int r = kHeader + 1; r <= kLast; ++r) {
        EXPECT_STRNE(defaultEquipmentRowSources[r].groupKey, "COMMON_USE") << r;
    }
}

TEST(AircraftCategory, EveryAircraftFliesLowOrHighWithARange) {
    SKIP_UNTIL_SECOND_PART_IS_FILLED();
    for (int r = kHeader + 1; r <= kLast; ++r) {
        const EquipmentRecord& rec = defaultEquipmentTable[r];
        SCOPED_TRACE(r);
        EXPECT_NE(hasBit(rec, {2, 4}), hasBit(rec, {2, 8}));
        EXPECT_TRUE(hasBit(rec, {1, 32}));
        EXPECT_GT(rec.ARTY_RNG, 0);
    }
    // The catalogue's 425 low-altitude aircraft are all in this category.
    EXPECT_EQ(rowsWithBit(kHeader, kLast, {2, 4}).size(), 425u);
    for (int r : rowsWithBit(0, kDefaultEquipmentTableSize - 1, {2, 4})) {
        if (rowIsInCompleteCategory(r)) {
            EXPECT_TRUE(r > kHeader && r <= kLast) << r;
        }
    }
}

}  // namespace
