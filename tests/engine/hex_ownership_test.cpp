// Tests of the hex ownership changes: a hex changing hands, control spreading from units into
// empty hexes, and guerrillas taking empty enemy hexes.
#include "engine/hex_ownership.h"

#include <gtest/gtest.h>

#include <functional>

#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

// Gives 0 or 1, the index of the owning force, by masking off the weather bits that share the
// byte.
int ownerAt(int column, int row) { return terrainGrid[hexIndex(column, row)].ownerAndWeather & kHexOwnerForce2; }

// A real change of hands lowers the entrenchment from 8 to 6, copies the interdiction level of the
// losing force and sets both turn marks. A hex the force already owns keeps its entrenchment and
// gets only the shown mark.
TEST(HexOwnership, Update_ChangesHandsWithItsMarks)
{
    ScenarioBuilder builder;
    builder.ownAll(1);
    forceVariables.interdiction[1] = 40;
    TerrainTile& tile = terrainGrid[hexIndex(3, 3)];
    tile.entrenchment = 8;
    updateHexOwnership(3, 3, 0, true);
    EXPECT_EQ(ownerAt(3, 3), 0);
    EXPECT_EQ(tile.entrenchment, 6);
    EXPECT_EQ(tile.interdiction, 40) << "the level of the force that lost it";
    EXPECT_EQ(tile.turnState & (kHexCaptured | kHexCapturedShown), kHexCaptured | kHexCapturedShown);

    // Already the force's: only the side mark.
    TerrainTile& own = terrainGrid[hexIndex(4, 4)];
    own.entrenchment = 8;
    updateHexOwnership(4, 4, 1, true);
    EXPECT_EQ(own.entrenchment, 8);
    EXPECT_EQ(own.turnState, kHexCapturedShown);

    // Outside play the hex changes hands without the turn's marks.
    programState = kStateMapEditor;
    updateHexOwnership(5, 5, 0, false);
    EXPECT_EQ(ownerAt(5, 5), 0);
    EXPECT_EQ(terrainGrid[hexIndex(5, 5)].turnState, 0);

    // A position outside the map and a force number that does not exist must both be ignored: the
    // first must not reach the grid, and the second leaves (2, 2) with its owner.
    updateHexOwnership(-1, 700, 0, true);
    updateHexOwnership(2, 2, 7, true);
    EXPECT_EQ(ownerAt(2, 2), 1);
}

// The values used make the outcome certain, so no random seed is needed: 100 is sure, 50 doubled
// by hills or forest is 100, and 0 never succeeds. The refused cases use 100 where a terrain or
// unit rule is tested, so the refusal cannot be bad luck.
TEST(HexOwnership, RandomChanges_TakeOnlyEmptyUnwatchedOpenEnemyHexes)
{
    struct Case {
        const char* name;
        int guerrillas;
        std::function<void(ScenarioBuilder&)> setup;
        bool taken;
    };
    const Case cases[] = {
        {"a sure value takes open ground", 100, [](ScenarioBuilder&) {}, true},
        {"no guerrillas", 0, [](ScenarioBuilder&) {}, false},
        {"half in hills is doubled to sure", 50, [](ScenarioBuilder& b) { b.feature(5, 5, kFeatureHills); }, true},
        {"half in forest is doubled to sure", 50, [](ScenarioBuilder& b) { b.feature(5, 5, kFeatureForest); }, true},
        {"urban hexes stay", 100, [](ScenarioBuilder& b) { b.feature(5, 5, kFeatureUrban); }, false},
        {"air bases stay", 100, [](ScenarioBuilder& b) { b.conditionFlags(5, 5, kHexAirfield); }, false},
        {"water stays", 100, [](ScenarioBuilder& b) { b.feature(5, 5, kFeatureShallowWater); }, false},
        {"exclusion zones stay", 100, [](ScenarioBuilder& b) { b.hexByte(5, 5, 41, kHexExclusionZone2); }, false},
        {"an owner's unit next door watches it", 100, [](ScenarioBuilder& b) { b.addUnit(1, 5, 6); }, false},
        {"an owner's unit on it holds it", 100, [](ScenarioBuilder& b) { b.addUnit(1, 5, 5); }, false},
        {"a hex set apart by its extra distance stays", 100, [](ScenarioBuilder& b) { b.hexByte(5, 5, 45, 3); }, false},
    };
    for (const Case& c : cases) {
        ScenarioBuilder builder(9, 9);
        builder.equipScenario().ownAll(0).owner(5, 5, 1);
        // Runs after the common position is laid out, so a case can add to the one enemy hex at
        // (5, 5) or its surroundings.
        c.setup(builder);
        forceVariables.globalGuerillas[0] = c.guerrillas;
        randomHexOwnershipChanges(0);
        EXPECT_EQ(ownerAt(5, 5), c.taken ? 0 : 1) << c.name;
    }
}

// A unit in place and a guerrilla value of 100 give both functions a reason to act, so the
// cease-fire alone has to hold them back. Counting over the map leaves just the hex owned at the
// start.
TEST(HexOwnership, CeaseFire_ChangesNothing)
{
    ScenarioBuilder builder(9, 9);
    builder.equipScenario().ownAll(1).owner(5, 5, 0);
    builder.addUnit(0, 5, 5);
    forceVariables.globalGuerillas[0] = 100;
    scenarioVariables.ceaseFire = 1;
    randomHexOwnershipChanges(0);
    spreadHexOwnership(0);
    int owned = 0;
    for (int column = 0; column <= 9; ++column)
        for (int row = 0; row <= 9; ++row)
            owned += ownerAt(column, row) == 0;
    EXPECT_EQ(owned, 1);
}

TEST(HexOwnership, Spread_FromUnitsIntoEmptyOpenNeighbours)
{
    ScenarioBuilder builder(9, 9);
    builder.equipScenario().ownAll(1).owner(5, 5, 0);
    builder.addUnit(0, 5, 5);
    builder.feature(5, 4, kFeatureShallowWater);   // water: no spread
    builder.feature(5, 6, kFeatureSuperRiver);     // a super river stops it
    builder.addUnit(1, 3, 5);                      // watches (4, 5) and (4, 4)
    spreadHexOwnership(0);
    // Counting the whole map, not just the neighbours, also catches control running on from a
    // newly gained hex within the same call. The total is (5, 5), (6, 4) and (6, 5).
    int gained = 0;
    for (int column = 0; column <= 9; ++column)
        for (int row = 0; row <= 9; ++row)
            gained += ownerAt(column, row) == 0;
    EXPECT_EQ(ownerAt(5, 4), 1);
    EXPECT_EQ(ownerAt(5, 6), 1);
    EXPECT_EQ(ownerAt(6, 4), 0);
    EXPECT_EQ(ownerAt(6, 5), 0);
    EXPECT_EQ(gained, 3) << "the source and its two free eastern neighbours";
}

// Dense urban ground acts as a source by itself: no unit stands anywhere on this map, and control
// still passes to the neighbouring hexes.
TEST(HexOwnership, Spread_FromDenseUrbanWithoutUnits)
{
    ScenarioBuilder builder(9, 9);
    builder.equipScenario().ownAll(1).owner(5, 5, 0);
    builder.feature(5, 5, kFeatureDenseUrban);
    spreadHexOwnership(0);
    EXPECT_EQ(ownerAt(5, 4), 0);
    EXPECT_EQ(ownerAt(5, 6), 0);
}

}  // namespace
