// Taking units off the map and setting them down: deploying at a hex, picking a unit up, and
// clearing a whole force's deployment with a corrupt stack head reported and cleared.
#include "model/unit_deployment.h"

#include <gtest/gtest.h>

#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/hex_stack_queries.h"
#include "model/program_state.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

TEST(ClearForceDeployment, PickingUpTakesEveryUnitOffAndReportsAStaleHead)
{
    ScenarioBuilder builder;
    builder.equipScenario().formation(0, 0, kOrdersAttack, 5, 5);
    programState = kStateDeploymentEditor;
    CUnitType* a = builder.addUnit(0, 3, 3);
    CUnitType* b = builder.addUnit(0, 3, 3);
    CUnitType* enemy = builder.addUnit(1, 8, 8);
    // A head naming a unit of the force that is not on the hex: left by a damaged file.
    CUnitType* stray = builder.addUnitOffMap(0);
    hexUnitHead[hexIndex(6, 6)] = static_cast<std::int16_t>(getUnitIndex(stray));
    clearForceDeployment(0, true);
    EXPECT_FALSE(isUnitOnMap(a));
    EXPECT_FALSE(isUnitOnMap(b));
    EXPECT_EQ(unitStatus(a), kStatusArrivingOnTurn);
    EXPECT_EQ(a->targetColumn, 999);
    EXPECT_EQ(hexUnitHead[hexIndex(3, 3)], kNoUnit);
    EXPECT_EQ(hexUnitHead[hexIndex(6, 6)], kNoUnit) << "the stale head is cleared";
    ASSERT_EQ(headlessHost().notices.size(), 1u);
    EXPECT_EQ(headlessHost().notices[0].title, "WARNING");
    EXPECT_TRUE(isUnitOnMap(enemy)) << "the other force stays";
    EXPECT_EQ(formationAt(0, 0)->objectives[0][0].column, 999) << "the force's tracks are emptied";
}

TEST(ClearForceDeployment, WithoutPickingUpEveryRecordIsReset)
{
    ScenarioBuilder builder;
    builder.equipScenario();
    CUnitType* a = builder.addUnit(0, 3, 3);
    CUnitType* enemy = builder.addUnit(1, 8, 8);
    hexUnitHead[hexIndex(9, 9)] = 31000;  // names no unit at all
    clearForceDeployment(0, false);
    EXPECT_EQ(a->column, 999);
    EXPECT_EQ(a->next, kNoUnit);
    EXPECT_EQ(unitStatus(a), kStatusNotDeployed);
    EXPECT_EQ(hexUnitHead[hexIndex(3, 3)], kNoUnit);
    EXPECT_EQ(hexUnitHead[hexIndex(9, 9)], kNoUnit);
    EXPECT_EQ(hexUnitHead[hexIndex(8, 8)], getUnitIndex(enemy)) << "the other force's stack stays";
    clearForceDeployment(2, false);
    clearForceDeployment(-1, true);
    EXPECT_TRUE(isUnitOnMap(enemy));
}

TEST(DeployUnitHere, RefusedWhereTheUnitMayNotStand)
{
    ScenarioBuilder builder;
    builder.equipScenario().ownAll(1).conditionFlags(4, 4, kHexNonPlayable);
    programState = kStateDeploymentEditor;
    CUnitType* unit = builder.addUnitOffMap(0);
    EXPECT_FALSE(deployUnitHere(4, 4, unit));
    ASSERT_EQ(headlessHost().notices.size(), 1u);
    EXPECT_EQ(headlessHost().notices[0].title, "Deployment");
    EXPECT_FALSE(isUnitOnMap(unit));
    EXPECT_TRUE(deployUnitHere(5, 5, unit));
    EXPECT_EQ(hexOwner(5, 5), 0);
    EXPECT_EQ(hexUnitHead[hexIndex(5, 5)], getUnitIndex(unit));
}

}  // namespace
