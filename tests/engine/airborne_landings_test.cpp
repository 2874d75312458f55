// Tests of airborne drops, landings into enemy hexes and the air defence met by helicopter lifts.
#include "engine/airborne_landings.h"

#include <gtest/gtest.h>

#include "engine/spotting.h"
#include "model/hex_map.h"
#include "model/hex_stack_queries.h"
#include "model/lift_log.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

using namespace zarvonne::test;

namespace {

// A paratroop (or glider, icon 49) unit of force 0 with 40 rifles in one slot and one scout in
// another, flying from (2, 2); force 0 owns the west, force 1 the east of the map.
struct Drop {
    ScenarioBuilder b{9, 9};
    CUnitType* unit = nullptr;

    explicit Drop(int icon = 10, std::uint32_t seed = 3)
    {
        b.equipScenario().seed(seed).ownColumns(0, 4, 0).ownColumns(5, 9, 1);
        unit = b.addUnit(0, 2, 2, icon);
        ScenarioBuilder::giveSlots(unit, {{kEqRifle, 40}, {kEqScout, 1}});
        unit->readiness = 100;
        unit->fullMovement = unit->movementLeft = 100;
    }
};

TEST(AirborneDropLosses, ReadinessByKindAndTheLastItemOfASlotStays)
{
    struct Case {
        const char* what;
        int icon;
        int readinessAfter;
    } cases[] = {
        {"a glider in open dry terrain loses 5", 49, 95},
        {"a parachute unit in the same hex loses 10", 10, 90},
    };
    for (const Case& c : cases) {
        Drop d(c.icon);
        airborneDropLosses(d.unit, 3, 3);
        EXPECT_EQ(d.unit->readiness, c.readinessAfter) << c.what;
        EXPECT_EQ(d.unit->slots[1].number, 1) << c.what;  // a slot of one item keeps it
        EXPECT_GE(d.unit->slots[0].number, 30) << c.what;  // about 5 % of the 40 rifles go
        EXPECT_LE(d.unit->slots[0].number, 40) << c.what;
    }
}

// A drop holds together with the chance e x readiness / 100 (e = 48 for a six-hour turn at the
// largest scale); a night drop loses a tenth of it, unless Advanced Rules are off. A unit that
// cannot be divided and scatters is left reorganizing.
TEST(AirborneDropScatter, NightCostsATenthOfTheChanceUnderAdvancedRules)
{
    struct Case {
        int turn;  // turn 0 of a midnight start is night, turn 1 day
        int rulesOff;
        int chance;
    };
    const Case cases[] = {{0, 0, 43}, {0, 1, 48}, {1, 0, 48}};
    for (const Case& c : cases) {
        int between = 0;  // draws that only the night's tenth decides
        for (std::uint32_t seed = 1; seed <= 100; ++seed) {
            Drop d(10, seed);
            scenarioCalendar.turnLength = 0;
            scenarioCalendar.startHour = 0;
            scenarioCalendar.currentTurn = c.turn;
            scenarioEnvironment.scale = 11;
            advancedRulesOff = c.rulesOff;
            d.unit->parent = getUnitIndex(d.unit) + 1;  // a part of another unit: not divided again
            rndState = seed * 2654435761u;
            std::uint32_t copy = rndState;
            const int draw = rndFrom(copy, 1, 100);
            const bool scatters = draw > c.chance;
            between += draw > 43 && draw <= 48 ? 1 : 0;
            airborneDropScatter(d.unit, 2, 2);
            EXPECT_EQ(unitStatus(d.unit) == kStatusReorganizing, scatters)
                << c.turn << "/" << c.rulesOff << " seed " << seed;
        }
        EXPECT_GT(between, 0);
    }
    advancedRulesOff = 0;
}

TEST(AirborneLanding, OwnAirBaseOwnGroundAndEnemyGround)
{
    struct Case {
        const char* what;
        int column;
        bool airBase;
        bool losses;
        int percentLeft;
    } cases[] = {
        {"own air base: no jump losses", 3, true, false, 100},
        {"own open ground: jump losses", 3, false, true, 100},
        {"empty enemy ground: half the movement fraction, and the hex is taken", 6, false, true, 50},
    };
    for (const Case& c : cases) {
        Drop d;
        if (c.airBase)
            d.b.conditionFlags(c.column, 3, kHexAirfield);
        bool sound = false;
        airborneLanding(d.unit, c.column, 3, sound);
        EXPECT_EQ(d.unit->readiness < 100, c.losses) << c.what;
        EXPECT_EQ(hexOwner(c.column, 3), 0) << c.what;
        // A scattered drop sends a part elsewhere; the unit itself lands where it was aimed.
        ASSERT_EQ(d.unit->column, c.column) << c.what;
        EXPECT_EQ(d.unit->movementLeft, d.unit->fullMovement * c.percentLeft / 100) << c.what;
    }
}

TEST(LandingAssault, AFailedAirborneLandingIsLost)
{
    Drop d;
    // A defender far too strong to be overrun, with equipment that defends actively.
    setEquipmentFlag(equipmentTable[kEqTank], EquipmentFlag::ActiveDefender, true);
    ScenarioBuilder::giveSlots(d.b.addUnit(1, 6, 3), {{kEqTank, 200}});
    const int poolBefore = replacementPools[0][kEqRifle].inventory;
    landingAssault(d.unit, 6, 3, 12);
    EXPECT_EQ(unitStatus(d.unit), kStatusEliminated);
    EXPECT_FALSE(unitHasEquipment(d.unit));
    EXPECT_EQ(replacementPools[0][kEqRifle].inventory, poolBefore + 40);
    EXPECT_EQ(d.unit->emphasis, 2);
}

TEST(AirmobileFlightFire, UndetectedDestinationMeetsNoFireAndDrawsNothing)
{
    Drop d;
    const std::uint32_t before = rndState;
    EXPECT_TRUE(airmobileFlightFire(d.unit, 2, 2, 6, 3, true));
    EXPECT_EQ(rndState, before);
    EXPECT_EQ(d.unit->slots[0].number, 40);
}

TEST(AirmobileFlightFire, TheElectronicContestNeedsTheEnemyStrictlyAhead)
{
    // With no electronic support on either side both draws are 0: the enemy is not ahead, so the
    // lift passes unharmed.
    Drop d;
    d.b.spotMarks(6, 3, 0x0F);
    forceVariables.forceElectronicSupport[0] = forceVariables.forceElectronicSupport[1] = 0;
    EXPECT_TRUE(airmobileFlightFire(d.unit, 2, 2, 6, 3, true));
    EXPECT_EQ(d.unit->slots[0].number, 40);
    EXPECT_EQ(d.unit->readiness, 100);
}

// Over an enemy-held landing hex without flak the lift is seen (and shot at) when rnd(1, 200)
// falls below the hex's density; with Advanced Rules off the density counts as 100.
TEST(AirmobileFlightFire, AHeldHexSpotsTheLiftByItsDensityUnderAdvancedRules)
{
    for (int rulesOff : {0, 1}) {
        int seen = 0;
        for (std::uint32_t seed = 1; seed <= 60; ++seed) {
            Drop d(10, seed);
            advancedRulesOff = rulesOff;
            d.b.addUnit(1, 6, 3);  // riflemen who do not fight: the hex's density is 0
            d.b.spotMarks(6, 3, kSpotFull[1]);
            forceVariables.forceElectronicSupport[1] = 1000;
            forceVariables.forceElectronicSupport[0] = 0;
            rndState = seed * 2654435761u;
            airmobileFlightFire(d.unit, 2, 2, 6, 3, true);
            seen += (terrainGrid[hexIndex(6, 3)].sideMarks & 0x05) != 0 ? 1 : 0;
        }
        if (rulesOff == 0)
            EXPECT_EQ(seen, 0);
        else
            EXPECT_GT(seen, 15);
    }
    advancedRulesOff = 0;
}

TEST(LiftDefence, AtLeastOneAndSharedByLiftGiven)
{
    ScenarioBuilder b(9, 9);
    b.equipScenario();
    liftLog.count = 0;
    EXPECT_EQ(liftDefence(), 1);
    // A helicopter unit that gave no lift adds nothing.
    CUnitType* helicopters = b.addUnit(0, 2, 2, 10);
    ScenarioBuilder::giveSlots(helicopters, {{kEqHeli, 10}});
    liftLog.count = 1;
    liftLog.entries[0] = {getUnitIndex(helicopters), 0};
    EXPECT_EQ(liftDefence(), 1);
    liftLog.count = 0;
}

}  // namespace
