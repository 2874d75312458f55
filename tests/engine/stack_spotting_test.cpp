// Tests of the spotting range shown for a stack.
#include "engine/stack_spotting.h"

#include <gtest/gtest.h>

#include "engine/weather.h"
#include "model/air_recon_fixture.h"
#include "model/unit_table.h"

namespace {

using namespace zarvonne::test;

using StackSpotting = AirReconTest;

// Patrolling aircraft decide the stack's range before the troops under them; troops ashore take
// the land range; an empty hex sees nothing.
TEST_F(StackSpotting, StackRangeTakesPatrolsFirstThenTroopsAshore)
{
    CUnitType* rifles = unitAt5(0, 10, kEqRifle, 4, kStatusDefending);
    EXPECT_EQ(stackSpottingRange(5, 5, rifles), weatherSpottingRange(rifles, 5, 5, true, false));
    unitAt5(0, 41, kEqPlane, 4, kStatusAtSea);
    EXPECT_EQ(stackSpottingRange(5, 5, rifles), 8);
    EXPECT_EQ(stackSpottingRange(7, 7, rifles), 0);
}

}  // namespace
