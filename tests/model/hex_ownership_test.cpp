// Tests of the hex ownership changes: a hex changing hands, control spreading from units into
// empty hexes, and guerrillas taking empty enemy hexes.
#include "model/hex_ownership.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "model/hex_map.h"
#include "model/random_numbers.h"
#include "model/unit_table.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

// The masked bit is used directly as a force number: the tests compare it with 0 and 1, which
// works only while kHexOwnerForce2 is the lowest bit. The position is not checked here, so callers
// must pass a hex on the map.
int ownerAt(int column, int row) { return terrainGrid[hexIndex(column, row)].ownerAndWeather & kHexOwnerForce2; }

TEST(HexOwnership, Update_ChangesHandsWithItsMarks)
{
    ScenarioBuilder builder;
    builder.ownAll(1);
    forceVariables.interdiction[1] = 40;
    // Held by reference, so the checks after the call read the live grid and not a copy taken
    // before the hex changed hands.
    TerrainTile& tile = terrainGrid[hexIndex(3, 3)];
    tile.entrenchment = 8;
    updateHexOwnership(3, 3, 0, true);
    EXPECT_EQ(ownerAt(3, 3), 0);
    EXPECT_EQ(tile.entrenchment, 6);
    EXPECT_EQ(tile.interdiction, 40) << "the level of the force that lost it";
    EXPECT_EQ(tile.turnState & (kHexCaptured | kHexCapturedShown), kHexCaptured | kHexCapturedShown);

    // Already the force's: only the side mark.
    TerrainTile& own = terrainGrid[hexIndex(4, 4)];
    // Force 1 takes a hex it already holds. The entrenchment stays at 8, where a real change would
    // leave 6, and the exact comparison of turnState shows that kHexCaptured is not set.
    own.entrenchment = 8;
    updateHexOwnership(4, 4, 1, true);
    EXPECT_EQ(own.entrenchment, 8);
    EXPECT_EQ(own.turnState, kHexCapturedShown);

    // Outside play the hex changes hands without the turn's marks.
    programState = kStateMapEditor;
    // The state set above stays in force for the rest of this test, so the two calls with bad
    // arguments further down also run as in the map editor.
    updateHexOwnership(5, 5, 0, false);
    EXPECT_EQ(ownerAt(5, 5), 0);
    EXPECT_EQ(terrainGrid[hexIndex(5, 5)].turnState, 0);

    // A position off the map and a force number other than 0 or 1 must both be ignored. The second
    // call names a valid hex, so its unchanged owner can be checked.
    updateHexOwnership(-1, 700, 0, true);
    updateHexOwnership(2, 2, 7, true);
    EXPECT_EQ(ownerAt(2, 2), 1);
}

TEST(HexOwnership, RandomChanges_TakeOnlyEmptyUnwatchedOpenEnemyHexes)
{
    struct Case {
        const char* name;
        int guerrillas;
        // Runs after the common map is laid out, so a case adds just the one thing that should
        // allow or prevent the change.
        std::function<void(ScenarioBuilder&)> setup;
        bool taken;
    };
    // The outcomes must not depend on the dice. A value of 0 never takes the hex and 100 always
    // does; the two cases at 50 become certain only through the doubling, 2 x 50 = 100.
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
        // The order matters: ownAll would overwrite the single hex of force 1 if it came second.
        // The result is one enemy hex surrounded by force 0's ground.
        builder.equipScenario().ownAll(0).owner(5, 5, 1);
        c.setup(builder);
        forceVariables.globalGuerillas[0] = c.guerrillas;
        randomHexOwnershipChanges(0);
        EXPECT_EQ(ownerAt(5, 5), c.taken ? 0 : 1) << c.name;
    }
}

TEST(HexOwnership, CeaseFire_ChangesNothing)
{
    ScenarioBuilder builder(9, 9);
    builder.equipScenario().ownAll(1).owner(5, 5, 0);
    builder.addUnit(0, 5, 5);
    // The argument is the force that gains ground, and its own guerrilla value is the one that
    // counts, hence index 0 above.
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
    // In this odd column the neighbours of (5, 5) are (5, 4), (5, 6), (4, 4), (4, 5), (6, 4) and
    // (6, 5). The set-up below closes the first four, which leaves the two eastern ones.
    builder.equipScenario().ownAll(1).owner(5, 5, 0);
    builder.addUnit(0, 5, 5);
    builder.feature(5, 4, kFeatureShallowWater);   // water: no spread
    builder.feature(5, 6, kFeatureSuperRiver);     // a super river stops it
    builder.addUnit(1, 3, 5);                      // watches (4, 5) and (4, 4)
    spreadHexOwnership(0);
    // Counts every hex of force 0 on the map, the source included. Control that ran on from a
    // newly gained hex would push the count above 3, so this also holds the spread to one step.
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

TEST(HexOwnership, Spread_FromDenseUrbanWithoutUnits)
{
    ScenarioBuilder builder(9, 9);
    builder.equipScenario().ownAll(1).owner(5, 5, 0);
    // No unit is placed on the map, so the dense urban hex itself has to be the source of the
    // spread.
    builder.feature(5, 5, kFeatureDenseUrban);
    spreadHexOwnership(0);
    EXPECT_EQ(ownerAt(5, 4), 0);
    EXPECT_EQ(ownerAt(5, 6), 0);
}

TEST(HexOwnership, Update_WearsDownEntrenchmentAndAnswersTheChange)
{
    struct Case {
        int entrenchment;
        int left;
    };
    // Three quarters of the entrenchment remain, with the fraction dropped: 10 gives 7.5 and so 7,
    // 1 gives 0.75 and so 0, and 100 gives exactly 75.
    for (const Case c : {Case{10, 7}, Case{1, 0}, Case{100, 75}, Case{0, 0}}) {
        ScenarioBuilder builder;
        builder.ownAll(1);
        terrainGrid[hexIndex(3, 3)].entrenchment = static_cast<std::uint8_t>(c.entrenchment);
        EXPECT_TRUE(updateHexOwnership(3, 3, 0, false));
        EXPECT_EQ(terrainGrid[hexIndex(3, 3)].entrenchment, c.left) << c.entrenchment;
    }
    // A new scenario in which (3, 3) belongs to force 0 from the start. The call therefore returns
    // false, since the result reports a change of owner and not whether a mark was written.
    ScenarioBuilder builder;
    EXPECT_FALSE(updateHexOwnership(3, 3, 0, true)) << "already the force's";
    EXPECT_TRUE(hexCapturedMark(3, 3)) << "the mark is set all the same";
    EXPECT_FALSE(hexStateBit0(3, 3));
    EXPECT_FALSE(updateHexOwnership(30, 3, 1, true));
    EXPECT_FALSE(hexCapturedMark(30, 3));
    EXPECT_FALSE(hexStateBit0(-1, 3));
}

TEST(HexOwnership, Update_BreaksRailOnlyInPlayAndUnderTheFullRules)
{
    struct Case {
        const char* name;
        int state;
        bool simple;
        // A percentage, read from the entry of the force taking the hex. With 0 and 100 alone the
        // result is certain whatever the dice give.
        int chance;
        bool broken;
    };
    const Case cases[] = {
        {"in play at 100 %", kStatePlay, false, 100, true},
        {"in move planning at 100 %", kStateMovePlanning, false, 100, true},
        {"in play at 0 %", kStatePlay, false, 0, false},
        {"under the simple rules", kStatePlay, true, 100, false},
        {"in the deployment editor", kStateDeploymentEditor, false, 100, false},
    };
    for (const Case& c : cases) {
        ScenarioBuilder builder;
        // The 9 is the rail byte of the hex. Breaking the rail must move the whole value to the
        // broken rail byte and clear the first, so the checks look at both.
        builder.ownAll(1).feature(4, 4, kFeatureRail, 9);
        programState = c.state;
        advancedRulesOff = c.simple ? 1 : 0;
        forceVariables.globalRailDestruction[0] = c.chance;
        EXPECT_TRUE(updateHexOwnership(4, 4, 0, false)) << c.name;
        const TerrainTile& tile = terrainGrid[hexIndex(4, 4)];
        EXPECT_EQ(tile.byteAt(kFeatureRail), c.broken ? 0 : 9) << c.name;
        EXPECT_EQ(tile.byteAt(kFeatureBrokenRail), c.broken ? 9 : 0) << c.name;
        // This bit follows the program state and not the fate of the rail: it is expected in play
        // even at a chance of 0 %, where the rail survives.
        EXPECT_EQ(hexStateBit0(4, 4), isGameInPlay()) << c.name;
    }
}

// The plain ring scan for every hex, to hold the one-pass search against.
std::vector<std::int32_t> ringScanEverywhere(int radius)
{
    // Filled column by column with the rows inside, so hex (c, r) lands at c x rows + r. On the 12
    // x 9 map, (2, 3) is entry 2 x 9 + 3 = 21. The one-pass search must use the same layout for
    // the vectors to compare equal.
    std::vector<std::int32_t> expected;
    for (int c = 0; c <= mapMaxColumn; ++c)
        for (int r = 0; r <= mapMaxRow; ++r)
            expected.push_back(getUnitIndex(nearestUnitInRings(c, r, radius)));
    return expected;
}

TEST(AutomaticOwnership, OnePassMeetsTheSameUnitsAsTheRingScan)
{
    struct Case {
        int columns;
        int rows;
        int units;
        // The radius of 6 on the 25 x 14 map covers hexes with no unit in reach: six rings hold at
        // most 127 hexes, so two units leave at least 96 of the 350 uncovered.
        int radius;
    };
    // Units near the edges and corners, ties between forces, water and unplayable hexes between.
    for (const Case c : {Case{12, 9, 3, 20}, Case{17, 23, 12, 40}, Case{25, 14, 2, 6}, Case{9, 9, 40, 20}}) {
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            // The builder takes the last column and row, not the sizes, hence the two
            // subtractions.
            ScenarioBuilder builder(c.columns - 1, c.rows - 1);
            // The seed must be set before the first rnd call, so that a failing combination of map
            // and seed can be repeated.
            builder.equipScenario().seed(seed);
            for (int k = 0; k < c.units; ++k)
                builder.addUnit(k % 2, rnd(0, c.columns - 1), rnd(0, c.rows - 1));
            for (int k = 0; k < c.columns; ++k) {
                builder.feature(rnd(0, c.columns - 1), rnd(0, c.rows - 1), kFeatureShallowWater);
                builder.conditionFlags(rnd(0, c.columns - 1), rnd(0, c.rows - 1), kHexNonPlayable);
            }
            // One entry per hex, because the search receives a bare pointer and cannot check the
            // size. An entry it fails to write keeps the -1.
            std::vector<std::int32_t> fast(static_cast<std::size_t>(c.columns) * c.rows, -1);
            nearestUnitsByRings(c.radius, fast.data());
            // Compares unit indices and not distances, so both searches must also settle ties
            // between equally near units in the same way.
            EXPECT_EQ(fast, ringScanEverywhere(c.radius)) << c.columns << "x" << c.rows << " seed " << seed;
        }
    }
}

TEST(AutomaticOwnership, LandHexesGoToTheNearestForce)
{
    ScenarioBuilder builder(9, 5);
    builder.equipScenario().ownAll(0);
    builder.addUnit(1, 8, 2);
    builder.addUnit(0, 1, 2);
    // Both hexes lie close to force 1's unit on (8, 2), so they would change owner if water and
    // unplayable ground were not left out.
    builder.feature(7, 2, kFeatureShallowWater).conditionFlags(8, 4, kHexNonPlayable);
    programState = kStateDeploymentEditor;
    // Hex (6, 2) is two columns from force 1's unit and five from force 0's; for (3, 2) it is the
    // other way round.
    assignOwnershipFromDeployments();
    EXPECT_EQ(ownerAt(8, 2), 1) << "a hex with a unit is its force's";
    EXPECT_EQ(ownerAt(6, 2), 1);
    EXPECT_EQ(ownerAt(3, 2), 0);
    EXPECT_EQ(ownerAt(7, 2), 0) << "water keeps its owner";
    EXPECT_EQ(ownerAt(8, 4), 0) << "an unplayable hex keeps its owner";
    EXPECT_FALSE(hexCapturedMark(6, 2)) << "no taken mark from the editor";
}

TEST(AutomaticOwnership, WithoutUnitsEveryHexKeepsItsOwner)
{
    ScenarioBuilder builder(9, 9);
    builder.ownColumns(0, 4, 1);
    std::vector<int> columnsSeen;
    // The callback is given each column number once, even though no hex changes owner on a map
    // without units.
    assignOwnershipFromDeployments([&](int column) { columnsSeen.push_back(column); });
    for (int column = 0; column <= 9; ++column)
        EXPECT_EQ(ownerAt(column, 3), column <= 4 ? 1 : 0) << column;
    EXPECT_EQ(columnsSeen.front(), 9) << "columns from the last";
    EXPECT_EQ(columnsSeen.size(), 10u);
}

TEST(HexOwnership, BordersOtherForce_OnlyPlayableLandAgainstPlayableLand)
{
    ScenarioBuilder builder;
    builder.ownAll(0);
    EXPECT_FALSE(bordersOtherForce(5, 5));
    builder.owner(5, 4, 1);  // the hex above in the same column
    EXPECT_TRUE(bordersOtherForce(5, 5));
    EXPECT_TRUE(bordersOtherForce(5, 3)) << "the hex below it";
    EXPECT_FALSE(bordersOtherForce(5, 2)) << "two rows away";
    builder.feature(5, 4, kFeatureShallowWater);
    EXPECT_FALSE(bordersOtherForce(5, 5)) << "water does not count as the enemy's ground";
    // The water is cleared first, so the unplayable flag alone must keep (5, 4) from counting.
    builder.feature(5, 4, kFeatureShallowWater, 0).conditionFlags(5, 4, kHexNonPlayable);
    EXPECT_FALSE(bordersOtherForce(5, 5));
    builder.conditionFlags(5, 4, 0).owner(6, 5, 1);  // a diagonal neighbour in the next column
    EXPECT_TRUE(bordersOtherForce(5, 5));
    builder.feature(5, 5, kFeatureDeepWater);
    EXPECT_FALSE(bordersOtherForce(5, 5)) << "the hex itself must be land";
    EXPECT_FALSE(bordersOtherForce(-1, 0));
    // Three of the six neighbours of the corner hex are off the map; (1, 0) is one of the three
    // that remain.
    builder.owner(1, 0, 1);
    EXPECT_TRUE(bordersOtherForce(0, 0)) << "neighbours off the map are skipped";
}

}  // namespace
