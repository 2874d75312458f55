// Tests of the air reconnaissance range of a stack.
#include "model/air_recon_range.h"

#include <gtest/gtest.h>

#include <vector>

#include "equipment/equipment_record.h"
#include "model/air_recon_fixture.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

using AirReconRange = AirReconTest;

// range = min(scaledRange(5000 sqrt(readiness x items x 0.005)), 100 A / B) hundredths, where A
// sums items x (reach + 1) and B the items of the units that count.
TEST_F(AirReconRange, ByItemsReachAndReadiness)
{
    struct Unit {
        int icon;
        int equipment;
        int items;
        int status;
        int readiness;
    };
    struct Case {
        const char* name;
        std::vector<Unit> units;
        int force;
        bool night;
        int range;
    };
    const Unit planes{41, kEqPlane, 4, kStatusAtSea, 100};
    const Unit troops{10, kEqRifle, 4, kStatusEntrenched, 100};
    const Case cases[] = {
        {"recon planes at sea: reach 7 + 1", {planes}, 0, false, 8},
        {"troops in status 4: reach 0 + 1", {troops}, 0, false, 1},
        {"both: (4 x 8 + 4 x 1) / 8 = 4.5", {planes, troops}, 0, false, 4},
        {"both at night: the planes alone", {planes, troops}, 0, true, 8},
        {"troops alone at night", {troops}, 0, true, 0},
        // 5000 x sqrt(0.005) = 353 hundredths, below the reach's 800.
        {"one worn-out plane: readiness limits", {{41, kEqPlane, 1, kStatusAtSea, 1}}, 0, false, 3},
        {"planes at their base do not look", {{41, kEqPlane, 4, kStatusDefending, 100}}, 0, false, 0},
        {"the other force's stack", {planes}, 1, false, 0},
    };
    for (const Case& c : cases) {
        builder = ScenarioBuilder();
        SetUp();
        if (c.night)
            shortNightTurn();
        for (const Unit& u : c.units)
            unitAt5(0, u.icon, u.equipment, u.items, u.status, u.readiness);
        EXPECT_EQ(spottingRangeBetween(5, 5, c.force, false), c.range) << c.name;
    }
    EXPECT_EQ(spottingRangeBetween(-1, 5, 0, false), 0);
}

// Rounding by chance gives the whole hexes or one more, never anything else.
TEST_F(AirReconRange, RoundingByChanceAddsAtMostOne)
{
    unitAt5(0, 41, kEqPlane, 4, kStatusAtSea);
    unitAt5(0, 10, kEqRifle, 4, kStatusEntrenched);
    bool sawFour = false;
    bool sawFive = false;
    for (int i = 0; i < 200; ++i) {
        const int range = spottingRangeBetween(5, 5, 0, true);
        ASSERT_TRUE(range == 4 || range == 5) << range;
        sawFour = sawFour || range == 4;
        sawFive = sawFive || range == 5;
    }
    EXPECT_TRUE(sawFour);
    EXPECT_TRUE(sawFive);
}

}  // namespace
