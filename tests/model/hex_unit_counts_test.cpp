// Tests of the counts of units tied to a hex: ships under way in it.
#include "model/hex_unit_counts.h"

#include <gtest/gtest.h>

#include "model/formation_table.h"
#include "model/program_state.h"
#include "model/terrain_tile.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"
#include "support/icon_types.h"

namespace {

using namespace zarvonne::test;

TEST(CountMovingNavalUnits, ShipsOfTheSideToMoveThatHaveUsedPartOfTheirMovement)
{
    struct Case {
        const char* name;
        int side;
        int left;  // of a full allowance of 100, for each of the three ships
        int count;
    };
    const Case cases[] = {
        {"under way", 0, 40, 3},
        {"not yet moved", 0, 100, 0},
        {"movement used up", 0, 0, 0},
        {"the other side's ships", 1, 40, 0},
    };
    for (const Case& c : cases) {
        ScenarioBuilder builder;
        builder.equipScenario();
        builder.feature(6, 6, kFeatureDeepWater);
        for (int i = 0; i < 3; ++i) {
            CUnitType* ship = builder.addUnit(0, 6, 6, kIconDestroyer);
            ScenarioBuilder::giveSlots(ship, {{kEqShip, 4}});
            ship->fullMovement = 100;
            ship->movementLeft = c.left;
        }
        currentSide = c.side;
        EXPECT_EQ(countMovingNavalUnits(6, 6), c.count) << c.name;
    }
    currentSide = 0;
    EXPECT_EQ(countMovingNavalUnits(999, 6), 0);
}

}  // namespace
