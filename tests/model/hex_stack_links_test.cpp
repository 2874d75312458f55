// Relinking a hex's stack: append, push, head, and bringing a unit to the top.
#include "model/hex_stack_links.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using zarvonne::test::ScenarioBuilder;

std::vector<CUnitType*> chain(int column, int row)
{
    std::vector<CUnitType*> units;
    forEachUnitInHex(column, row, [&](CUnitType* u) { units.push_back(u); });
    return units;
}

TEST(HexStackLinks, BringToTop_KeepsTheOthersInOrder_TopAndForeignHexUnitsUnchanged)
{
    ScenarioBuilder builder;
    CUnitType* a = builder.addUnit(0, 3, 3);
    CUnitType* b = builder.addUnit(0, 3, 3);
    CUnitType* c = builder.addUnit(0, 3, 3);
    bringUnitToTopOfStack(c, false);
    EXPECT_EQ(chain(3, 3), (std::vector<CUnitType*>{c, a, b}));
    bringUnitToTopOfStack(c, true);
    EXPECT_EQ(chain(3, 3), (std::vector<CUnitType*>{c, a, b}));
    bringUnitToTopOfStack(b, false);
    EXPECT_EQ(chain(3, 3), (std::vector<CUnitType*>{b, c, a}));
    // Off the map or without equipment nothing moves.
    ScenarioBuilder::giveSlots(a, {});
    bringUnitToTopOfStack(a, false);
    EXPECT_EQ(chain(3, 3), (std::vector<CUnitType*>{b, c, a}));
}

TEST(HexStackLinks, AppendPushAndHead)
{
    ScenarioBuilder builder;
    CUnitType* a = builder.addUnit(0, 3, 3);
    CUnitType* loose = builder.addUnitOffMap(0);
    loose->column = 3;
    loose->row = 3;
    loose->next = kNoUnit;
    appendUnitToHexStack(3, 3, loose);
    EXPECT_EQ(chain(3, 3), (std::vector<CUnitType*>{a, loose}));
    appendUnitToHexStack(3, 3, loose);  // already there: no loop
    EXPECT_EQ(chain(3, 3), (std::vector<CUnitType*>{a, loose}));

    CUnitType* top = builder.addUnit(0, 6, 6);
    pushUnitOnHex(3, 3, top, false);
    EXPECT_EQ(chain(3, 3), (std::vector<CUnitType*>{top, a, loose}));
    setHexHeadUnit(3, 3, a);
    EXPECT_EQ(chain(3, 3), (std::vector<CUnitType*>{a, loose}));
    setHexHeadUnit(3, 3, nullUnit);
    EXPECT_TRUE(chain(3, 3).empty());
    // An empty hex takes the appended unit as its head.
    appendUnitToHexStack(3, 3, a);
    EXPECT_EQ(chain(3, 3).front(), a);
    // Off the map nothing is written.
    pushUnitOnHex(-1, 3, top, true);
    setHexHeadUnit(3, 999, top);
    EXPECT_EQ(chain(3, 3).front(), a);
}

}  // namespace
