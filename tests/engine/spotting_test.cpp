// Tests of spotting: the whole-map pass, spotting from a hex, guerrillas, memory, electronic
// support, air bases, the coast and the spotting advantage.
#include "engine/spotting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/movement_costs.h"
#include "model/calendar_figures.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/terrain_tile.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

std::uint8_t marks(int column, int row)
{
    return terrainGrid[hexIndex(column, row)].sideMarks & kSpotAll;
}

struct FogOfWar {
    ScenarioBuilder builder;
    FogOfWar()
    {
        builder.equipScenario();
        gameOptions.option[kOptionFogOfWar] = 1;
    }
};

TEST(Spotting, WithoutFogOfWarEveryHexIsSeen)
{
    ScenarioBuilder builder;
    gameOptions.option[kOptionFogOfWar] = 0;
    builder.addUnit(0, 3, 3);
    spotSide(0, true);
    for (int column = 0; column <= mapMaxColumn; ++column)
        for (int row = 0; row <= mapMaxRow; ++row)
            ASSERT_EQ(marks(column, row), kSpotAll);
    EXPECT_TRUE(hexIdentifiedBySide(7, 7, 1));
    terrainGrid[hexIndex(7, 7)].sideMarks = 0;
    EXPECT_TRUE(hexIdentifiedBySide(7, 7, 1));  // the test itself ignores the marks then
    EXPECT_FALSE(hexSpottedState(7, 7, 1));
}

TEST(Spotting, EnemyGuerrillasAloneAreDetectedNotIdentified)
{
    FogOfWar fog;
    CUnitType* spotter = fog.builder.addUnit(0, 5, 5);
    fog.builder.addUnit(1, 5, 4, 111);  // guerrillas
    fog.builder.addUnit(1, 5, 6);
    spotFromHex(5, 5, 0, spotter, kSpotGroundRecon);
    EXPECT_EQ(marks(5, 4), kSpotDetect[0]);
    EXPECT_EQ(marks(5, 6), kSpotFull[0]);
    EXPECT_EQ(marks(5, 5), kSpotFull[0]);
    EXPECT_TRUE(isGuerrillaOnlyStack(1, 5, 4));
    EXPECT_FALSE(isGuerrillaOnlyStack(0, 5, 4));
    EXPECT_FALSE(isGuerrillaOnlyStack(1, 9, 9));  // an empty hex
}

// A state after which `before` draws of any kind come first and then rnd(1, 100) gives `draw`.
std::uint32_t stateBeforeDraw(int before, int draw)
{
    std::uint32_t state = 0;
    for (;; ++state) {
        std::uint32_t probe = state;
        if (rndFrom(probe, 1, 100) == draw)
            break;
    }
    for (int i = 0; i < before; ++i)
        state = (state - 2531011u) * 3115528533u;  // one step back: 214013 * 3115528533 = 1 (mod 2^32)
    return state;
}

// How many draws force 1's whole-map spotting pass makes on the map as it stands.
int drawsOfPass()
{
    const std::vector<std::uint8_t> saved = [] {
        std::vector<std::uint8_t> marks;
        for (int column = 0; column <= mapMaxColumn; ++column)
            for (int row = 0; row <= mapMaxRow; ++row)
                marks.push_back(terrainGrid[hexIndex(column, row)].sideMarks);
        return marks;
    }();
    rndState = 1;
    std::uint32_t state = rndState;
    spotSide(0, true);
    int draws = 0;
    while (state != rndState && draws < 1000000) {
        nextRandomBits(state);
        ++draws;
    }
    std::size_t i = 0;
    for (int column = 0; column <= mapMaxColumn; ++column)
        for (int row = 0; row <= mapMaxRow; ++row)
            terrainGrid[hexIndex(column, row)].sideMarks = saved[i++];
    return draws;
}

TEST(Spotting, TheaterReconnaissanceSpotsOnADrawUpToItsChanceHalvedAtNight)
{
    // One hex, held by the other force: the pass makes one draw, force 1's theater
    // reconnaissance of it (the last draw of the pass). The chance is the stack's size times the
    // force's reconnaissance, doubled on a road, halved in hills, at night and in light rain,
    // quartered in heavy rain; the hex is detected when the chance is at least the draw.
    struct Case {
        const char* what;
        int base;
        bool road, hills, night;
        std::uint8_t precipitation;
        int chance;
    };
    const Case cases[] = {
        {"day", 60, false, false, false, 0, 60},
        {"night", 60, false, false, true, 0, 30},
        {"hills", 60, false, true, false, 0, 30},
        {"hills at night", 60, false, true, true, 0, 15},
        {"road", 30, true, false, false, 0, 60},
        {"road in hills", 60, true, true, false, 0, 60},
        {"light rain", 60, false, false, false, kHexLightPrecipitation, 30},
        {"heavy rain", 60, false, false, false, kHexHeavyPrecipitation, 15},
    };
    for (const Case& c : cases) {
        for (int draw : {c.chance, c.chance + 1}) {
            SCOPED_TRACE(testing::Message() << c.what << ", draw " << draw);
            ScenarioBuilder builder(0, 0);
            builder.equipScenario().ownAll(1);
            gameOptions.option[kOptionFogOfWar] = 1;
            gameOptions.option[kOptionEnvironment] = c.precipitation != 0 ? 1 : 0;
            forceVariables.forceElectronicSupport[0] = forceVariables.forceElectronicSupport[1] = 33;
            scenarioCalendar.turnLength = 0;  // six-hour turns from noon: turn 2 is a night turn
            scenarioCalendar.startHour = 12;
            scenarioCalendar.currentTurn = c.night ? 2 : 0;
            ASSERT_EQ(isNightTurn(scenarioCalendar, scenarioCalendar.currentTurn), c.night);
            if (c.hills)
                builder.feature(0, 0, kFeatureHills);
            if (c.road)
                builder.feature(0, 0, kFeatureRoad, 0x3F);
            terrainGrid[hexIndex(0, 0)].ownerAndWeather |= c.precipitation;
            ASSERT_EQ(makeHexRef(0, 0).hexHasAnyUsableRoad(), c.road);
            builder.addUnit(1, 0, 0);
            const int size = hexStackingCount(0, 0, nullUnit);
            ASSERT_GT(size, 0);
            ASSERT_EQ(c.base % size, 0);
            forceVariables.globalRecce[0] = c.base / size;
            rndState = stateBeforeDraw(drawsOfPass() - 1, draw);
            spotSide(0, true);
            EXPECT_EQ((marks(0, 0) & kSpotDetect[0]) != 0, draw <= c.chance);
        }
    }
}

TEST(Spotting, OwnTerritoryIsWatchedOnlyWhenThePassAsksForIt)
{
    // An empty hex of the force's own: detected by the pass with own territory, not without;
    // a town of its own is always seen in full. Deep water of its own is left to the sea.
    struct Case {
        int feature;
        bool ownTerritory;
        std::uint8_t marks;
    };
    const Case cases[] = {
        {0, true, kSpotDetect[0]},
        {0, false, 0},
        {kFeatureUrban, false, kSpotFull[0]},
        {kFeatureDeepWater, true, 0},
    };
    for (const Case& c : cases) {
        ScenarioBuilder builder(0, 0);
        builder.equipScenario().ownAll(0);
        gameOptions.option[kOptionFogOfWar] = 1;
        forceVariables.forceElectronicSupport[0] = forceVariables.forceElectronicSupport[1] = 33;
        forceVariables.globalRecce[0] = forceVariables.globalRecce[1] = 0;
        if (c.feature != 0)
            builder.feature(0, 0, c.feature);
        spotSide(0, c.ownTerritory);
        EXPECT_EQ(marks(0, 0) & kSpotFull[0], c.marks) << "feature " << c.feature << " own " << c.ownTerritory;
    }
}

TEST(Spotting, AReconnaissanceRollUpToTheStacksStrengthLooksIntoTheNextHexes)
{
    // The force's own scouts at (0, 0), an enemy next to them at (1, 0): the first draw of the
    // pass is the scouts' roll. When their reconnaissance strength is at least the draw they see
    // the next hexes in full, else they only detect them.
    for (int offset : {0, 1}) {
        ScenarioBuilder builder(1, 0);
        builder.equipScenario().ownColumns(0, 0, 0).ownColumns(1, 1, 1);
        gameOptions.option[kOptionFogOfWar] = 1;
        gameOptions.option[kOptionEnvironment] = 0;
        forceVariables.forceElectronicSupport[0] = forceVariables.forceElectronicSupport[1] = 33;
        forceVariables.globalRecce[0] = forceVariables.globalRecce[1] = 0;
        scenarioCalendar.currentTurn = 0;
        CUnitType* scouts = builder.addUnit(0, 0, 0);
        ScenarioBuilder::giveSlots(scouts, {{kEqScout, 2}});
        scouts->proficiency = scouts->readiness = scouts->supply = 100;
        builder.addUnit(1, 1, 0);
        const int recon = getUnitStrength(scouts, kStrengthReconnaissance, kModePlain, 0, 0);
        ASSERT_GT(recon, 0);
        ASSERT_LT(recon, 100);
        // The scouts' roll comes before the two theater draws that end the pass.
        rndState = stateBeforeDraw(drawsOfPass() - 3, recon + offset);
        spotSide(0, true);
        EXPECT_EQ(marks(1, 0) & kSpotFull[0], offset == 0 ? kSpotFull[0] : kSpotDetect[0]) << "draw recon + " << offset;
    }
}

TEST(Spotting, AStaticUnitOnceDetectedStaysDetected)
{
    FogOfWar fog;
    fog.builder.ownAll(1);
    CUnitType* fixed = fog.builder.addUnit(1, 15, 15);
    ScenarioBuilder::giveSlots(fixed, {{kEqFixedGun, 4}});
    fog.builder.addUnit(1, 15, 10);
    fog.builder.spotMarks(15, 15, kSpotFull[0] | kSpotFull[1]).spotMarks(15, 10, kSpotFull[0] | kSpotFull[1]);
    spotSide(0, true);
    EXPECT_EQ(marks(15, 15), kSpotFull[0] | kSpotFull[1]);
    EXPECT_EQ(marks(15, 10), kSpotFull[1]);  // force 2's marks are not force 1's pass to clear
    EXPECT_EQ(terrainGrid[hexIndex(15, 15)].workMark, 0);
}

TEST(Spotting, ElectronicSupportAtTheNeutralLevelDoesNothing)
{
    for (int level : {33, 100}) {
        FogOfWar fog;
        fog.builder.ownAll(1).seed(1);
        forceVariables.forceElectronicSupport[0] = level;
        forceVariables.forceElectronicSupport[1] = 0;
        if (level == 33)
            forceVariables.forceElectronicSupport[1] = 33;
        fog.builder.addUnit(1, 12, 12, 0);  // a headquarters
        spotSide(0, false);
        if (level == 33)
            EXPECT_EQ(marks(12, 12), 0);
        else
            EXPECT_EQ(marks(12, 12), kSpotDetect[0]);
    }
}

TEST(Spotting, AirBasesWithAircraftAreAlwaysFoundBehindEnemyLines)
{
    FogOfWar fog;
    fog.builder.ownAll(1).feature(12, 12, kFeatureForest).conditionFlags(12, 12, kHexAirfield);
    gameOptions.option[kOptionEnvironment] = 1;
    terrainGrid[hexIndex(12, 12)].ownerAndWeather |= kHexHeavyPrecipitation;
    scenarioCalendar.turnLength = 0;  // a night turn
    CUnitType* plane = fog.builder.addUnit(1, 12, 12, 40);
    ScenarioBuilder::giveSlots(plane, {{kEqPlane, 12}});
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        fog.builder.seed(seed);
        spotSide(0, false);
        EXPECT_EQ(marks(12, 12) & kSpotDetect[0], kSpotDetect[0]) << seed;
    }
}

TEST(Spotting, AUnitOnTheCoastWatchesTheSeaAndTheLand)
{
    FogOfWar fog;
    fog.builder.feature(5, 4, kFeatureDeepWater).feature(6, 4, kFeatureDeepWater);
    CUnitType* unit = fog.builder.addUnit(0, 5, 5);
    spotFromHex(5, 5, 0, unit, kSpotGround);
    EXPECT_EQ(marks(5, 4), kSpotFull[0]);
    EXPECT_EQ(marks(6, 4), kSpotFull[0]);
    EXPECT_EQ(marks(5, 6), kSpotDetect[0]);
    EXPECT_EQ(marks(5, 5), kSpotFull[0]);
}

TEST(Spotting, AdvantageFromHighGroundAndEscarpments)
{
    ScenarioBuilder builder;
    builder.conditionFlags(5, 5, kHexPeak);
    EXPECT_TRUE(hasSpottingAdvantage(5, 5, 5, 4));
    EXPECT_FALSE(hasSpottingAdvantage(5, 4, 5, 5));
    EXPECT_FALSE(hasSpottingAdvantage(5, 5, 5, 3));  // not adjacent
    builder.conditionFlags(5, 5, 0);
    builder.feature(5, 5, kFeatureEscarpment, static_cast<std::uint8_t>(hexSideToward(5, 5, 5, 4)));
    EXPECT_TRUE(hasSpottingAdvantage(5, 5, 5, 4));
    EXPECT_FALSE(hasSpottingAdvantage(5, 4, 5, 5));
    EXPECT_FALSE(hasSpottingAdvantage(5, 5, 6, 4));  // the escarpment is not on that side
    builder.feature(5, 4, kFeatureEscarpment, 1);
    EXPECT_FALSE(hasSpottingAdvantage(5, 5, 5, 4));  // both sides are high
}

TEST(Spotting, ShipsNeverRollToSpotWhenMoving)
{
    ScenarioBuilder builder;
    builder.equipScenario().seed(9);
    CUnitType* ship = builder.addUnit(0, 3, 3, 73);
    EXPECT_FALSE(rollsMoveSpotting(ship));
    EXPECT_EQ(rndState, 9u);
}

TEST(Spotting, AMovingUnitRollsToSpotOnADrawUpToItsReconnaissanceOrByNightOnHalfTheDraws)
{
    // By day one draw against the unit's reconnaissance strength; by night a first draw below 51
    // spots at once, and only a failed one goes on to the strength draw.
    struct Case {
        const char* name;
        bool night;
        int nightDraw;  // 0: no night draw
        int offset;     // the strength draw minus the unit's strength
        bool rolls;
    };
    const Case cases[] = {
        {"day, draw equal to the strength", false, 0, 0, true},
        {"day, draw one above", false, 0, 1, false},
        {"day, draw one below", false, 0, -1, true},
        {"night, first draw 50", true, 50, 1, true},
        {"night, first draw 51, then one above", true, 51, 1, false},
        {"night, first draw 51, then equal", true, 51, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScenarioBuilder builder;
        builder.equipScenario();
        scenarioCalendar.turnLength = 0;  // six-hour turns from noon: turn 2 is a night turn
        scenarioCalendar.startHour = 12;
        scenarioCalendar.currentTurn = c.night ? 2 : 0;
        ASSERT_EQ(isNightTurn(scenarioCalendar, scenarioCalendar.currentTurn), c.night);
        CUnitType* scouts = builder.addUnit(0, 3, 3);
        ScenarioBuilder::giveSlots(scouts, {{kEqScout, 30}});
        scouts->proficiency = scouts->readiness = scouts->supply = 100;
        const int recon = getUnitStrength(scouts, kStrengthReconnaissance, kModePlain, 0, 0);
        ASSERT_GT(recon, 1);
        ASSERT_LT(recon, 99);
        if (c.nightDraw == 0) {
            rndState = stateBeforeDraw(0, recon + c.offset);
        } else {
            // The night draw first, then the strength draw from the state it leaves.
            std::uint32_t state = 0;
            bool found = false;
            for (std::uint32_t tries = 0; tries < 2000000 && !found; ++tries) {
                std::uint32_t probe = state;
                // The strength draw is fixed too: a night draw that wrongly fails shows in it.
                found = rndFrom(probe, 1, 100) == c.nightDraw && rndFrom(probe, 1, 100) == recon + c.offset;
                if (!found)
                    state += 1;
            }
            ASSERT_TRUE(found);
            rndState = state;
        }
        EXPECT_EQ(rollsMoveSpotting(scouts), c.rolls);
    }
    scenarioCalendar.currentTurn = 0;
}

TEST(Spotting, PassesAreRepeatable)
{
    std::uint8_t first[20][20];
    for (int run = 0; run < 2; ++run) {
        FogOfWar fog;
        fog.builder.seed(31).ownColumns(0, 9, 0).ownColumns(10, 19, 1);
        forceVariables.globalRecce[0] = 40;
        fog.builder.addUnit(0, 8, 8);
        fog.builder.addUnit(1, 12, 9);
        fog.builder.addUnit(1, 11, 3, 111);
        spotSide(0, true);
        spotSide(1, true);
        for (int c = 0; c < 20; ++c)
            for (int r = 0; r < 20; ++r) {
                if (run == 0)
                    first[c][r] = marks(c, r);
                else
                    ASSERT_EQ(marks(c, r), first[c][r]) << c << "," << r;
            }
    }
}

}  // namespace

namespace {

TEST(Spotting, ReconHelicoptersAreTheActiveReconOnesAndEveryValidAttackOne)
{
    ScenarioBuilder builder;
    builder.equipScenario();
    struct Case {
        const char* name;
        CUnitType* unit;
        bool listed;
    };
    CUnitType* invalidAttack = builder.addUnitOffMap(0, 108);
    for (EquipmentSlot& slot : invalidAttack->slots)
        slot.max = 0;
    const Case cases[] = {
        {"recon helicopter on the map", builder.addUnit(0, 3, 3, 109), true},
        {"recon helicopter off the map", builder.addUnitOffMap(0, 109), false},
        {"attack helicopter on the map", builder.addUnit(0, 4, 4, 108), true},
        {"attack helicopter off the map", builder.addUnitOffMap(0, 108), true},
        {"attack helicopter with no slot", invalidAttack, false},
        {"ground unit", builder.addUnit(0, 5, 5), false},
        {"enemy recon helicopter", builder.addUnit(1, 6, 6, 109), false},
    };
    const std::vector<const CUnitType*> listed = collectReconHelicopters(0);
    for (const Case& c : cases) {
        const bool found = std::find(listed.begin(), listed.end(), c.unit) != listed.end();
        EXPECT_EQ(found, c.listed) << c.name;
    }
    EXPECT_EQ(listed.size(), 3U);
}

}  // namespace
