// The rebuild of hex stacks after loading, on broken links of every kind.
#include "model/stack_repair.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

std::vector<int> stackOf(int column, int row)
{
    std::vector<int> units;
    forEachUnitInHex(column, row, [&](CUnitType* unit) { units.push_back(getUnitIndex(unit)); });
    return units;
}

TEST(StackRepair, EmptyHeadsAreRebuiltAndChainsCombined)
{
    zarvonne::test::ScenarioBuilder builder;
    CUnitType* a = builder.addUnit(0, 2, 2);
    CUnitType* b = builder.addUnit(0, 2, 2);
    CUnitType* c = builder.addUnit(1, 4, 4);
    std::fill(std::begin(hexUnitHead), std::end(hexUnitHead), static_cast<std::int16_t>(kNoUnit));
    a->next = kNoUnit;
    b->next = kNoUnit;
    repairUnitLocations();
    EXPECT_EQ(stackOf(2, 2), (std::vector<int>{0, 1}));
    EXPECT_EQ(stackOf(4, 4), (std::vector<int>{getUnitIndex(c)}));
}

TEST(StackRepair, CirclesJoinsAndForeignLinksEndInWellFormedStacks)
{
    zarvonne::test::ScenarioBuilder builder;
    CUnitType* u[6];
    for (int i = 0; i < 6; ++i) {
        u[i] = builder.addUnit(0, i < 4 ? 3 : 7, 3);
    }
    u[0]->next = 1;
    u[1]->next = 2;
    u[2]->next = 3;
    u[3]->next = 0;  // a circle
    u[4]->next = 2;  // a second link into unit 2, from another hex
    u[5]->next = 5;  // itself
    repairUnitLocations();
    auto first = stackOf(3, 3);
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::vector<int>{0, 1, 2, 3}));
    auto second = stackOf(7, 3);
    std::sort(second.begin(), second.end());
    EXPECT_EQ(second, (std::vector<int>{4, 5}));
}

}  // namespace
