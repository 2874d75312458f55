// Tests of ranged fire and strike targets: which classes may fire at which hex, the strike
// preconditions, fire on an enemy stack, the choice among several stacks, and a unit's fire
// strength at a hex through the weather.
#include "combat/fire_targets.h"

#include <gtest/gtest.h>

#include "engine/path_step_list.h"
#include "model/attack_orders.h"
#include "model/figures_fixture.h"
#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/hex_stack_queries.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"
#include "support/icon_types.h"

namespace {

using namespace zarvonne::test;

class FireTargets : public ::testing::Test {
protected:
    void SetUp() override
    {
        builder.equipScenario().spotAll(0x0F);
        builder.feature(5, 3, kFeatureDeepWater).feature(7, 5, kFeatureDeepWater);
    }
    CUnitType* unitOf(int force, int column, int row, int icon, int type = kEqGun)
    {
        CUnitType* unit = builder.addUnit(force, column, row, icon);
        ScenarioBuilder::giveSlots(unit, {{type, 10}});
        unit->maxRange = -1;
        builder.inFormation(unit, 0);
        formationTable[force][0].state = 1;
        return unit;
    }
    ScenarioBuilder builder;
};

TEST_F(FireTargets, WhichClassesMayFireAtWhichHex)
{
    struct Case {
        int icon;
        int column;
        int row;
        bool answer;
    };
    // Every firer stands at (5, 5); (5, 4) is adjacent dry land, (5, 3) deep water two hexes away,
    // (7, 5) deep water two hexes away.
    const Case cases[] = {
        {kIconHeadquarters, 5, 4, true},   // adjacent
        {kIconHeadquarters, 5, 3, false},  // deep water beyond the neighbours
        {kIconArtillery, 5, 2, true},      // dry land at range
        {kIconArtillery, 7, 5, false},
        {kIconCoastalGuns, 5, 3, true},    // the sea is the coastal guns' own target
        {kIconCoastalGuns, 5, 2, false},
        {kIconInfantry, 5, 4, false},
    };
    for (const Case& c : cases) {
        const CUnitType* firer = unitOf(0, 5, 5, c.icon);
        EXPECT_EQ(canFireAtHexKind(firer, c.column, c.row), c.answer)
            << "icon " << c.icon << " at " << c.column << "," << c.row;
    }
}

TEST_F(FireTargets, BombardmentUnitsAssaultOnlyWithoutRange)
{
    CUnitType* guns = unitOf(0, 5, 5, kIconArtillery);
    guns->maxRange = 0;
    EXPECT_TRUE(attacksByAssault(guns));
    guns->maxRange = 3;
    EXPECT_FALSE(attacksByAssault(guns));
}

TEST_F(FireTargets, StrikesNeedAdvancedRulesButFireDoesNot)
{
    const CUnitType* guns = unitOf(0, 5, 5, kIconArtillery);
    advancedRulesOff = 1;
    EXPECT_FALSE(mayOrderStrikeAt(guns, 5, 4));
    EXPECT_TRUE(mayOrderFireAt(guns, 5, 4));
    advancedRulesOff = 0;
    EXPECT_TRUE(mayOrderStrikeAt(guns, 5, 4));
    EXPECT_FALSE(mayOrderStrikeAt(guns, 99, 4));  // off the map
}

TEST_F(FireTargets, FireOnHexNeedsAnEnemyWithEquipmentInRange)
{
    const CUnitType* guns = unitOf(0, 5, 5, kIconArtillery);
    EXPECT_FALSE(canFireOnHex(guns, 5, 4));  // empty
    unitOf(0, 5, 4, kIconInfantry, kEqRifle);
    EXPECT_FALSE(canFireOnHex(guns, 5, 4));  // own force
    unitOf(1, 6, 5, kIconInfantry, kEqRifle);
    pathStepList.entry[1] = {0, 0, 0};
    EXPECT_TRUE(canFireOnHex(guns, 6, 5));
    // The map shows the order as a one-hex path to the target.
    EXPECT_EQ(pathStepList.entry[1].column, 6);
    EXPECT_EQ(pathStepList.entry[1].row, 5);
    EXPECT_EQ(pathStepList.entry[1].cost, 19998);
    const int range = unitFireRange(guns);
    unitOf(1, 5, 5 + range + 1, kIconInfantry, kEqRifle);
    EXPECT_FALSE(canFireOnHex(guns, 5, 5 + range + 1));  // beyond its range
}

TEST_F(FireTargets, TheOnlyStackInRangeIsAlwaysChosen)
{
    // Stacking sizes are those of ships (and troops at sea): coastal guns against one destroyer.
    const CUnitType* guns = unitOf(0, 5, 4, kIconCoastalGuns);
    unitOf(1, 5, 3, kIconDestroyer, kEqShip);
    EXPECT_GT(sumEnemyStackSizeInRange(guns), 0);
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        rndState = seed;
        EXPECT_TRUE(choosesFireTarget(guns, 5, 3));
    }
    // A hex it cannot fire on is never chosen, and nothing is drawn for it.
    rndState = 9;
    EXPECT_FALSE(choosesFireTarget(guns, 9, 9));
    EXPECT_EQ(rndState, 9u);
}

// Two ships in reach of the coastal guns: each is chosen with the chance of its share of the
// stacking in range, by one rnd(1, 100) against the share in per cent.
TEST_F(FireTargets, ChoiceByShareOfTheShipsInRange)
{
    const CUnitType* guns = unitOf(0, 5, 4, kIconCoastalGuns);
    unitOf(1, 5, 3, kIconDestroyer, kEqShip);  // 1000
    unitOf(1, 7, 5, 74, kEqShip);              // a cruiser, 5000
    ASSERT_EQ(sumEnemyStackSizeInRange(guns), 6000);
    struct Case {
        int column;
        int row;
        double share;
    };
    const Case cases[] = {{5, 3, 1000.0 / 6000}, {7, 5, 5000.0 / 6000}};
    for (const Case& c : cases) {
        int chosen = 0;
        for (std::uint32_t seed = 1; seed <= 60; ++seed) {
            rndState = seed * 2654435761u;
            std::uint32_t copy = rndState;
            const bool expected = c.share * 100 >= rndFrom(copy, 1, 100);
            EXPECT_EQ(choosesFireTarget(guns, c.column, c.row), expected) << seed;
            EXPECT_EQ(rndState, copy) << "one draw";
            chosen += expected ? 1 : 0;
        }
        EXPECT_NEAR(chosen / 60.0, c.share, 0.15) << c.column;
    }
}

// At night only ships, coastal guns and units with night-capable equipment react, unless
// Advanced Rules are off; the refusal draws nothing.
TEST_F(FireTargets, NightKeepsOrdinaryGunsQuiet)
{
    const CUnitType* guns = unitOf(0, 5, 4, kIconArtillery);
    const CUnitType* coastal = unitOf(0, 4, 4, kIconCoastalGuns);
    unitOf(1, 5, 3, kIconDestroyer, kEqShip);
    scenarioCalendar.turnLength = 0;
    scenarioCalendar.startHour = 0;
    struct Case {
        int turn;  // turn 0 of a midnight start is night, turn 1 day
        int rulesOff;
        bool artilleryReacts;
    };
    const Case cases[] = {{0, 0, false}, {0, 1, true}, {1, 0, true}, {1, 1, true}};
    for (const Case& c : cases) {
        scenarioCalendar.currentTurn = c.turn;
        advancedRulesOff = c.rulesOff;
        rndState = 77;
        EXPECT_EQ(choosesFireTarget(guns, 5, 3), c.artilleryReacts) << c.turn << "/" << c.rulesOff;
        if (!c.artilleryReacts) {
            EXPECT_EQ(rndState, 77u);
        }
        EXPECT_EQ(sumEnemyStackSizeInRange(coastal), 1000);
        EXPECT_TRUE(choosesFireTarget(coastal, 5, 3));  // the only ship in reach
    }
    advancedRulesOff = 0;
}

// The land units of a hex are no target: only what is at sea there is counted.
TEST_F(FireTargets, LandUnitsAtTheHexAreNotTargets)
{
    const CUnitType* guns = unitOf(0, 5, 4, kIconCoastalGuns);
    unitOf(1, 5, 3, kIconInfantry, kEqRifle);
    unitOf(1, 7, 5, kIconDestroyer, kEqShip);
    rndState = 5;
    EXPECT_FALSE(choosesFireTarget(guns, 5, 3));
    EXPECT_EQ(rndState, 5u);
}

TEST_F(FireTargets, LandStacksHaveNoStackingSizeToChooseBy)
{
    const CUnitType* guns = unitOf(0, 5, 5, kIconArtillery);
    unitOf(1, 6, 5, kIconInfantry, kEqRifle);
    EXPECT_EQ(sumEnemyStackSizeInRange(guns), 0);
    EXPECT_FALSE(choosesFireTarget(guns, 6, 5));
}

TEST_F(FireTargets, HexOwnerIsTheFirstForceOffTheMap)
{
    builder.owner(3, 3, 1);
    EXPECT_EQ(hexOwner(3, 3), 1);
    EXPECT_EQ(hexOwner(2, 3), 0);
    EXPECT_EQ(hexOwner(-1, 3), 0);
}

}  // namespace

namespace {

using FireStrengthAtHex = zarvonne::test::FiguresTest;
using namespace zarvonne::test;

TEST_F(FireStrengthAtHex, FireThroughTheWeather)
{
    gameOptions.option[kOptionEnvironment] = 1;
    CUnitType* plane = fullUnit(0, 5, 5, 42);
    giveSlots(plane, {{kPlane, 4}});
    terrainGrid[hexIndex(5, 5)].ownerAndWeather |= kHexHeavyPrecipitation;
    terrainGrid[hexIndex(7, 5)].ownerAndWeather |= kHexLightPrecipitation;
    const int distance = 2;
    EXPECT_EQ(unitFireStrengthAtHex(plane, 7, 5, kStrengthBombardment),
              getUnitStrength(plane, kStrengthBombardment, kModeHeavyRain, distance, 0));
    EXPECT_NE(getUnitStrength(plane, kStrengthBombardment, kModeHeavyRain, distance, 0),
              getUnitStrength(plane, kStrengthBombardment, kModeClear, distance, 0));
    builder.feature(7, 5, kFeatureDeepWater);
    EXPECT_EQ(unitFireStrengthAtHex(plane, 7, 5, kStrengthBombardment),
              getUnitStrength(plane, kStrengthBombardment, kModeNavalHeavyRain, distance, 0));
    setUnitStatus(plane, kStatusReorganizing);
    EXPECT_EQ(unitFireStrengthAtHex(plane, 7, 5, kStrengthBombardment),
              getUnitStrength(plane, kStrengthBombardment, kModeNavalHeavyRain, distance, 0) / 2);
    // A rifle unit neither bombards nor fires through the weather.
    CUnitType* rifles = fullUnit(0, 6, 5);
    giveSlots(rifles, {{kRifle, 4}});
    EXPECT_EQ(unitFireStrengthAtHex(rifles, 7, 5, kStrengthAntiPersonnel), 0);
}

}  // namespace
