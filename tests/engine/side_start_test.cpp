// Tests of the side-start steps: unit supply with its air ration and decay, readiness recovery,
// and attrition with its draws pinned to the seeded generator.
#include "engine/readiness.h"
#include "engine/side_start_supply.h"

#include <gtest/gtest.h>

#include "engine/supply_paths.h"
#include "model/figures_fixture.h"
#include "model/formation_table.h"
#include "model/game_news.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/supply_levels.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

// Fixture for the side-start steps. Each test gets a new one, and SetUp puts the shared game
// globals into a known state: day turns, turn 1, optional rules off. Tests place units through
// builder, write supply levels, marks and force values straight into the globals, run a step and
// compare with hand-worked numbers. A test that needs other values sets them in its body, after
// SetUp has run.
class SideStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        installFixtureEquipment();
        scenarioEnvironment.scale = 9;
        gameOptions.option[kOptionNewSupplyRules] = 0;
        gameOptions.option[kOptionHighSupply] = 0;
        gameOptions.option[kOptionEnvironment] = 0;
        scenarioCalendar.turnLength = 2;  // day turns: never at night
        scenarioCalendar.currentTurn = 1;
        forceVariables.globalAirHandicap[0] = forceVariables.globalAirHandicap[1] = 100;
        // Empties the news left by earlier tests; the evaporation test expects exactly one
        // message.
        takePostedNews();
        // The levels are laid down by hand: the trace must leave them.
        setSupplyTraceOverride([](int) {});
    }
    // The override outlives the fixture, so without this later tests would run with a trace that
    // does nothing.
    void TearDown() override { setSupplyTraceOverride(nullptr); }
    CUnitType* unitAt(int force, int column, int row, int icon, std::initializer_list<std::pair<int, int>> slots)
    {
        CUnitType* unit = builder.addUnit(force, column, row, icon);
        giveSlots(unit, slots);
        return unit;
    }
    ScenarioBuilder builder;
};

// The first delivery is 120 points, so 100 + 120 = 220 is cut to the ceiling of 150. For a
// committed unit both the delivery and the ceiling are lower.
TEST_F(SideStart, SuppliedUnitWithHeadquartersAndDepot)
{
    forceNames[0].supply = 80;
    CUnitType* infantry = unitAt(0, 5, 5, 10, {{kRifle, 10}});
    CUnitType* hq = unitAt(0, 5, 5, 0, {{kSupport, 1}});
    CUnitType* depot = unitAt(0, 5, 6, 123, {{kRifle, 1}});
    for (CUnitType* unit : {infantry, hq, depot})
        builder.inFormation(unit, 0);
    terrainGrid[hexIndex(5, 5)].supplyLevels = 0x01;
    terrainGrid[hexIndex(5, 6)].supplyLevels = 0x01;
    infantry->supply = 100;
    replenishUnitSupply(0);
    EXPECT_NE(infantry->characteristics & kCharInSupply, 0u);
    EXPECT_EQ(infantry->supply, 150);  // 80 * 100 / 100 * 3 / 2 = 120, held at 150

    // Starts again from 90. The delivery of 80 would give 170, so a result of 100 shows the
    // committed ceiling and not the ordinary 150.
    infantry->supply = 90;
    infantry->characteristics |= kCharCommitted;
    replenishUnitSupply(0);
    EXPECT_EQ(infantry->supply, 100);  // 120 * 2 / 3 = 80, committed units stop at 100
}

// On turn 0 a unit on a supplied hex gets no delivery, but a unit without supply still pays the
// decay: 70 - 1 = 69.
TEST_F(SideStart, TurnZeroLeavesSupplyOfSuppliedUnits)
{
    scenarioCalendar.currentTurn = 0;
    scenarioCalendar.turnLength = 0;
    CUnitType* supplied = unitAt(0, 5, 5, 10, {{kRifle, 10}});
    CUnitType* cut = unitAt(0, 9, 9, 10, {{kRifle, 10}});
    terrainGrid[hexIndex(5, 5)].supplyLevels = 0x01;
    supplied->supply = 70;
    cut->supply = 70;
    replenishUnitSupply(0);
    EXPECT_EQ(supplied->supply, 70);
    EXPECT_EQ(cut->supply, 69);  // six-hour turns: one point of decay on turn 0
    EXPECT_EQ(cut->characteristics & kCharInSupply, 0u);
}

// Decay and ration act in the same call: 50 - 5 + 6 = 51.
TEST_F(SideStart, UnsuppliedInfantryInRainOnMarsh)
{
    gameOptions.option[kOptionEnvironment] = 1;
    forceNames[0].supply = 30;
    forceVariables.globalAircap[0][1] = 100000;
    CUnitType* unit = unitAt(0, 5, 5, 10, {{kRifle, 10}});
    builder.feature(5, 5, kFeatureMarsh);
    terrainGrid[hexIndex(5, 5)].ownerAndWeather |= kHexLightPrecipitation;
    unit->supply = 50;
    replenishUnitSupply(0);
    // Decay of day turns: 4 + 1; ration 30 -> 20 (rain) -> 10 (not airborne) -> 6 (marsh).
    EXPECT_EQ(unit->supply, 51);
}

TEST_F(SideStart, AirUnitsInSupplyStopAt100)
{
    forceNames[0].supply = 100;
    CUnitType* plane = unitAt(0, 5, 5, 42, {{kPlane, 2}});
    builder.inFormation(plane, 0);
    terrainGrid[hexIndex(5, 5)].supplyLevels = 0x01;
    plane->supply = 95;
    replenishUnitSupply(0);
    EXPECT_EQ(plane->supply, 100);
}

// Turn codes 9 and 10 take two points of decay and may give one back, so 40 becomes 38 or 39. The
// same draw on a copy of the seed tells which to expect, and equal states at the end show that
// only one draw was used.
TEST_F(SideStart, ShortTurnsDrawForTheDecayRefund)
{
    for (int code : {9, 10}) {
        ScenarioBuilder fresh;
        installFixtureEquipment();
        scenarioCalendar.turnLength = code;
        scenarioCalendar.currentTurn = 3;
        CUnitType* unit = fresh.addUnit(0, 5, 5);
        unit->supply = 40;
        rndState = 12345;
        std::uint32_t copy = 12345;
        const bool refund = code == 9 ? rndFrom(copy, 1, 6) != 1 : rndFrom(copy, 1, 2) == 1;
        decayUnitSupply(unit);
        EXPECT_EQ(unit->supply, 38 + (refund ? 1 : 0)) << code;
        EXPECT_EQ(rndState, copy) << code;
    }
}

// Readiness may gain 50 points, then supply caps it, with 33 as the floor. So 40 becomes 90 and 10
// becomes 60 under a supply of 100, while 90 falls to a supply of 70, and with a supply of 20
// stops at 33.
TEST_F(SideStart, ReadinessRecoversUpToSupply)
{
    struct Case {
        int readiness, supply, expected;
    };
    for (const Case& c : {Case{90, 70, 70}, Case{90, 20, 33}, Case{40, 100, 90}, Case{10, 100, 60}}) {
        ScenarioBuilder fresh;
        installFixtureEquipment();
        scenarioCalendar.turnLength = 2;
        scenarioEnvironment.scale = 9;  // time scale 80, capped at 50
        CUnitType* unit = fresh.addUnit(0, 5, 5);
        giveSlots(unit, {{kRifle, 10}});
        unit->characteristics |= kCharInSupply;
        unit->proficiency = 100;
        unit->readiness = c.readiness;
        unit->supply = c.supply;
        terrainGrid[hexIndex(5, 5)].supplyLevels = 0x01;
        forceNames[0].supply = 100;
        updateReadinessAtSideStart(0);
        EXPECT_EQ(unit->readiness, c.expected) << c.readiness << "/" << c.supply;
    }
}

// The penalties cut the gain from 50 to 8, rounding down each time, and 40 + 8 = 48. Supply is 100
// so that its cap does not hide the gain.
TEST_F(SideStart, CommittedOutOfSupplyOnContaminatedGround)
{
    CUnitType* unit = unitAt(0, 5, 5, 42, {{kPlane, 1}});  // an air unit: no attrition
    unit->proficiency = 100;
    unit->characteristics |= kCharCommitted;
    terrainGrid[hexIndex(5, 5)].conditionFlags |= kHexContaminated;
    unit->readiness = 40;
    unit->supply = 100;
    const std::uint32_t before = rndState;
    updateReadinessAtSideStart(0);
    EXPECT_EQ(unit->readiness, 48);  // 50 * 2 / 3 = 33, / 2 = 16, / 2 = 8
    EXPECT_EQ(unit->slots[0].number, 1);
    EXPECT_EQ(rndState, before);
}

// Replays the expected draws on a copy of the seed: for each slot a rounding draw, then a spread
// draw, and one more only when the spread applies. An added or dropped draw shows in the final
// state comparison, even when the losses happen to agree.
TEST_F(SideStart, AttritionDrawsRoundingThenSpread)
{
    CUnitType* unit = unitAt(0, 5, 5, 10, {{kRifle, 10}, {kTruck, 1}});
    unit->readiness = 33;
    unit->supply = 10;
    unit->proficiency = 40;
    for (std::uint32_t seed : {3u, 500u, 77777u}) {
        giveSlots(unit, {{kRifle, 10}, {kTruck, 1}});
        unit->readiness = 33;
        replacementPools[0][kRifle] = {};
        replacementPools[0][kTruck] = {};
        rndState = seed;
        std::uint32_t copy = seed;
        // Out of supply on day turns: base 50, 714 hundredths of a percent.
        int rifleLoss = rndFrom(copy, 1, 100) <= 71 ? 1 : 0;  // t = 71: K = 0, q = 71
        if (rndFrom(copy, 1, 100) < 10)
            rifleLoss += rndFrom(copy, 0, 2) - 1;
        // A rounding loss of 0 with a spread of -1 would give -1, so the loss is held between none
        // and all ten rifles.
        rifleLoss = std::clamp(rifleLoss, 0, 10);
        int truckLoss = rndFrom(copy, 1, 100) <= 7 ? 1 : 0;  // t = 7
        // This call moves copy past the truck's spread draw, without which the states could not
        // match below.
        EXPECT_GE(rndFrom(copy, 1, 100), 1);  // the spread draw is taken; below 1 it never is
        updateReadinessAtSideStart(0);
        EXPECT_EQ(unit->slots[0].number, 10 - rifleLoss) << seed;
        EXPECT_EQ(unit->slots[1].number, 1 - truckLoss) << seed;
        // This unit is out of supply and its losses go to inventory; those of the in-supply unit
        // in the transport test go to available.
        EXPECT_EQ(replacementPools[0][kRifle].inventory, rifleLoss) << seed;
        EXPECT_EQ(replacementPools[0][kRifle].available, 0) << seed;
        EXPECT_EQ(rndState, copy) << seed;
    }
}

TEST_F(SideStart, NoAttritionWhenWellSupplied)
{
    CUnitType* unit = unitAt(0, 5, 5, 10, {{kRifle, 10}});
    unit->characteristics |= kCharInSupply;
    unit->readiness = 70;
    unit->supply = 50;
    unit->proficiency = 50;
    // At 100 the threshold cannot exempt the unit, so the negative base of 100 - 60 - 50 = -10 has
    // to stop attrition by itself, before any draw.
    forceVariables.extendedSupply[0] = 100;  // the hex is below the threshold
    const std::uint32_t before = rndState;
    updateReadinessAtSideStart(0);
    EXPECT_EQ(unit->slots[0].number, 10);  // base 100 - 60 - 50 < 0
    EXPECT_EQ(rndState, before);
}

// No seed is set, because the long turn at zero supply and proficiency must cost the only rifle on
// any draw. Elimination must also unlink the unit from its hex and post one message.
TEST_F(SideStart, AUnitLosingItsLastItemEvaporates)
{
    scenarioCalendar.turnLength = 8;  // a year out of supply
    CUnitType* unit = unitAt(0, 5, 5, 10, {{kRifle, 1}});
    unit->readiness = 33;
    unit->supply = 0;
    unit->proficiency = 0;
    updateReadinessAtSideStart(0);
    EXPECT_EQ(unitStatus(unit), kStatusEliminated);
    EXPECT_EQ(unit->column, kOffMap);
    EXPECT_EQ(hexUnitHead[hexIndex(5, 5)], kNoUnit);
    const auto news = takePostedNews();
    ASSERT_EQ(news.size(), 1u);
    EXPECT_NE(news[0].text.find("evaporates"), std::string::npos);
}

// The transport ratio has to be read anew during the pass. A value kept from the start would leave
// the held unit at the threshold of 3 and spare it.
TEST_F(SideStart, AttritionSeesTheTransportLostByEarlierUnits)
{
    scenarioCalendar.turnLength = 8;  // a year: every item of a poor unit is lost
    forceNames[0].supply = 0;         // the delivery is the transport ratio alone
    forceVariables.extendedSupply[0] = 3;
    // Added before held, because the trucks have to be lost before the pass reaches the held unit.
    CUnitType* carriers = unitAt(0, 5, 5, 10, {{kTruck, 10}});
    CUnitType* held = unitAt(0, 8, 8, 10, {{kRifle, 100}});
    for (CUnitType* unit : {carriers, held}) {
        unit->readiness = 33;
        unit->supply = 0;
        unit->proficiency = 0;
    }
    held->characteristics |= kCharInSupply;
    terrainGrid[hexIndex(8, 8)].supplyLevels = 0x01;
    // Before the pass the ratio is 30 * 15 / 130 = 3: the held unit's hex reaches the threshold.
    ASSERT_EQ(forceTransportSupplyRatio(0, 2), 3);
    updateReadinessAtSideStart(0);
    // The trucks went first, so the held unit's hex fell to 0 and it suffered attrition too.
    EXPECT_EQ(unitStatus(carriers), kStatusEliminated);
    EXPECT_LT(held->slots[0].number, 100);
    EXPECT_EQ(replacementPools[0][kRifle].available, 100 - held->slots[0].number);
}

}  // namespace
