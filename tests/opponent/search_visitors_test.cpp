// The ford, naval support and air base visitors of the computer player's ring searches.
#include "opponent/search_visitors.h"

#include <gtest/gtest.h>

#include "model/hex_geometry.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "support/scenario_builder.h"

using namespace zarvonne::test;

namespace {

// A river hex carrying a road whose bridge was blown.
void blownBridge(ScenarioBuilder& b, int column, int row)
{
    b.feature(column, row, kFeatureRiver).feature(column, row, kFeatureRoad);
    // The flag alone makes the hex a ford: the same river and road without it is the "bridge
    // intact" case below, which the visitor refuses.
    b.conditionFlags(column, row, kHexBridgeDestroyed);
}

}  // namespace

// Calls the visitor directly on one hex, without a ring walk, so each row tests only the rule for
// accepting a hex. An own unit on top does not spoil the ford; an enemy unit does.
TEST(PrimaryFordVisitor, TakesBlownBridgesNotUnderEnemyUnits)
{
    struct Case {
        const char* what;
        int topForce;  // -1 empty
        bool blown;
        bool hit;
    };
    const Case cases[] = {
        {"empty blown bridge", -1, true, true},
        {"own unit on the bridge", 0, true, true},
        {"enemy unit on the bridge", 1, true, false},
        {"river and road, bridge intact", -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScenarioBuilder b;
        b.feature(5, 5, kFeatureRiver).feature(5, 5, kFeatureRoad);
        if (c.blown)
            b.conditionFlags(5, 5, kHexBridgeDestroyed);
        if (c.topForce >= 0)
            b.addUnit(c.topForce, 5, 5);
        // 999 lies off the map and marks "nothing found". A refused hex must leave it in place,
        // which the column check below relies on.
        Objective result{999, 999, 0};
        // The return value is what ends a ring walk: true means the hex was taken, false means
        // keep looking.
        EXPECT_EQ(primaryFordVisitor(result)(5, 5, 1), c.hit);
        EXPECT_EQ(result.column, c.hit ? 5 : 999);
    }
}

TEST(PrimaryFordVisitor, RingWalkTakesTheNearestRing)
{
    ScenarioBuilder b;
    // The farther bridge is set up first, so the order of building cannot be what makes the nearer
    // one win.
    blownBridge(b, 10, 13);  // ring 3
    blownBridge(b, 10, 8);   // ring 2
    Objective result{999, 999, 0};
    // Both bridges lie within five rings of (10, 10). The hit in ring 2 ends the walk, so (10, 13)
    // in ring 3 never overwrites the result.
    EXPECT_TRUE(searchHexRings(10, 10, 5, primaryFordVisitor(result)));
    EXPECT_EQ(result.column, 10);
    EXPECT_EQ(result.row, 8);
}

TEST(SecondaryFordVisitor, RiversCanalsAndGreatRivers)
{
    struct Case {
        const char* what;
        int feature;
        bool playable;
        // Decides only the super river and the Suez canal; plain rivers and canals are taken
        // without it.
        bool allowGreat;
        int topForce;
        bool hit;
    };
    // The refusals for a non-playable hex, an enemy unit and open ground all run with great rivers
    // allowed, so that switch cannot be the reason for the miss.
    const Case cases[] = {
        {"river", kFeatureRiver, true, false, -1, true},
        {"canal", kFeatureCanal, true, false, -1, true},
        {"super river without great rivers", kFeatureSuperRiver, true, false, -1, false},
        {"super river with great rivers", kFeatureSuperRiver, true, true, -1, true},
        {"Suez canal without great rivers", kFeatureSuezCanal, true, false, -1, false},
        {"Suez canal with great rivers", kFeatureSuezCanal, true, true, -1, true},
        {"river on a non-playable hex", kFeatureRiver, false, true, -1, false},
        {"river under an enemy unit", kFeatureRiver, true, true, 1, false},
        {"river under an own unit", kFeatureRiver, true, false, 0, true},
        {"open ground", kFeatureCropland, true, true, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScenarioBuilder b;
        b.feature(4, 4, c.feature);
        if (!c.playable)
            b.conditionFlags(4, 4, kHexNonPlayable);
        if (c.topForce >= 0)
            b.addUnit(c.topForce, 4, 4);
        Objective result{999, 999, 0};
        EXPECT_EQ(secondaryFordVisitor(c.allowGreat, result)(4, 4, 1), c.hit);
        EXPECT_EQ(result.column, c.hit ? 4 : 999);
    }
}

namespace {

// Deep water everywhere but a coast of land from column 12 on, the side's forces set up around
// the sea hex (8, 10): an enemy unit ashore at (12, 10), four hexes east.
struct SeaFixture {
    ScenarioBuilder b;
    static constexpr int kColumn = 8;
    static constexpr int kRow = 10;

    // The order matters. The terrain must be in place before the sea is labelled, and the coast
    // goes to side 1 only after the whole map went to side 0; the other way round no land would be
    // left to the enemy.
    SeaFixture()
    {
        b.equipScenario();
        for (int c = 0; c <= 19; ++c)
            for (int r = 0; r <= 19; ++r)
                if (c < 12)
                    b.feature(c, r, kFeatureDeepWater);
        b.ownAll(0);
        b.ownColumns(12, 19, 1);
        b.addUnit(1, 12, 10);
        // The visitors are given no side by their callers, so the side has to be set here before
        // any of them runs.
        currentSide = 0;
        // Labels the water joined to (2, 10), which includes the scored hex (8, 10). Without the
        // label the naval score skips the hex, as the "sea not reached from the ship" case shows.
        labelSeaRegionsFrom(2, 10);
    }
    // An own unit ashore within reach makes the side's land near.
    void ownLandNear() { b.owner(12, 12, 0), b.addUnit(0, 12, 12); }
    // Puts the road on the scored hex itself, where it costs 40 points.
    void road() { b.feature(kColumn, kRow, kFeatureRoad, 0x09); }
};

}  // namespace

TEST(NavalSupportVisitors, ScoreOneSeaHexFromItsTerms)
{
    // dL = 4 (the coast at column 12), dE = 4 (the enemy at (12, 10)), R1 = 6, R2 = 5, ring 2.
    const int terms = 9 * 4 + 4 * 4 + 6 - 2;
    // The terms add up to 36 + 16 + 6 - 2 = 56, so the plain score starts from 2036 and the deep
    // one from 1,000,056.
    const int base = 1980 + terms;
    struct Case {
        const char* what;
        bool ownLand;
        bool road;
        int plain;  // navalSupportScore's score less the base
        int deep;   // navalSupportScoreDeep's score less 1,000,000 and the terms (no 1980 there)
    };
    // The last row tells the two scores apart. The plain score adds both effects, 20 - 40 = -20,
    // while the deep score drops the road's penalty once own land is near and keeps the full 20.
    const Case cases[] = {
        {"open sea", false, false, 0, 0},
        {"road", false, true, -40, -40},
        {"own land near", true, false, 20, 20},
        {"own land near and a road", true, true, -20, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SeaFixture f;
        if (c.ownLand)
            f.ownLandNear();
        if (c.road)
            f.road();
        NavalBestRecord plain;
        plain.ring = 6;
        // False although the hex is scored: these visitors keep the best hex in the record and let
        // the walk go on, unlike the ford visitors, which end it at the first hit.
        EXPECT_FALSE(navalSupportScore(0, 6, 5, plain)(SeaFixture::kColumn, SeaFixture::kRow, 2));
        EXPECT_EQ(plain.score, base + c.plain);
        NavalBestRecord deep;
        deep.ring = 6;
        EXPECT_FALSE(navalSupportScoreDeep(6, 5, deep)(SeaFixture::kColumn, SeaFixture::kRow, 2));
        EXPECT_EQ(deep.score, 1000000 + terms + c.deep);
        EXPECT_EQ(deep.ring, 2);
        EXPECT_EQ(deep.column, SeaFixture::kColumn);
    }
}

TEST(NavalSupportVisitors, SkipHexesTheyMayNotScore)
{
    struct Case {
        const char* what;
        // The least distance to land that the caller accepts. The coast is 4 hexes away, so 0 lets
        // the hex through and 5 refuses it.
        int k;
        // The reach to an enemy. The nearest one is 4 hexes away, so 5 covers it and 3 does not.
        int r2;
        bool relabelFromLand;
        bool hit;
    };
    const Case cases[] = {
        {"reachable, open, enemy in reach", 0, 5, false, true},
        {"land closer than the open-sea distance", 5, 5, false, false},
        {"enemy beyond the reach", 0, 3, false, false},
        {"sea not reached from the ship", 0, 5, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SeaFixture f;
        // (15, 15) is land, so labelling from there leaves the sea at (8, 10) without a label. It
        // replaces the labels the fixture made.
        if (c.relabelFromLand)
            labelSeaRegionsFrom(15, 15);
        NavalBestRecord best;
        best.ring = 6;
        navalSupportScore(c.k, 6, c.r2, best)(SeaFixture::kColumn, SeaFixture::kRow, 1);
        // The score shows whether the hex was accepted; the visitor's return value says only
        // whether to stop.
        EXPECT_EQ(best.score > 0, c.hit);
    }
}

TEST(NavalSupportVisitors, DeepScoreCountsShipsUnderWayAndShunsCrowds)
{
    // The same terms as above but in ring 1: 36 + 16 + 6 - 1 = 57.
    const int base = 1000000 + 9 * 4 + 4 * 4 + 6 - 1;
    struct Case {
        const char* what;
        int ships;
        int left;  // movement left of each, of 10
        int expected;
    };
    // A ship counts only when it has spent some movement and has some left, so 10 of 10 and 0 of
    // 10 add nothing. Each counted ship adds 35: nine earn 315, then lose 1100 for the crowd,
    // which puts the hex 785 below the base.
    const Case cases[] = {
        {"one ship under way", 1, 5, base + 5 * 7},
        {"two ships under way", 2, 5, base + 5 * 14},
        {"a ship that has not moved", 1, 10, base},
        {"a ship without movement left", 1, 0, base},
        {"nine ships under way: crowded", 9, 5, base + 5 * (63 - 220)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SeaFixture f;
        for (int i = 0; i < c.ships; ++i) {
            CUnitType* ship = f.b.addUnit(0, SeaFixture::kColumn, SeaFixture::kRow, 77);
            ScenarioBuilder::giveSlots(ship, {{kEqShip, 2}});
            ship->fullMovement = 10;
            ship->movementLeft = c.left;
        }
        NavalBestRecord best;
        best.ring = 6;
        navalSupportScoreDeep(6, 5, best)(SeaFixture::kColumn, SeaFixture::kRow, 1);
        EXPECT_EQ(best.score, c.expected);
    }
}

TEST(NavalSupportVisitors, OnlyTheNavalScoresStopTwoRingsPastTheBest)
{
    SeaFixture f;
    struct Case {
        const char* what;
        int bestScore;
        int bestRing;
        int ring;
        bool stops;
    };
    // With the best hex in ring 2 the walk still looks at ring 3 and stops at ring 4. A score of 0
    // means no best hex yet, so the ring stored with it is ignored.
    const Case cases[] = {
        {"next ring after the best", 2000, 2, 3, false},
        {"two rings after the best", 2000, 2, 4, true},
        {"nothing found yet", 0, 2, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each visitor gets a record of its own, because a call may write a better hex into it and
        // change what the next visitor sees.
        NavalBestRecord plain{1, 1, c.bestScore, c.bestRing};
        NavalBestRecord deep{1, 1, c.bestScore, c.bestRing};
        NavalBestRecord coastal{1, 1, c.bestScore, c.bestRing};
        EXPECT_EQ(navalSupportScore(0, 6, 5, plain)(SeaFixture::kColumn, SeaFixture::kRow, c.ring), c.stops);
        EXPECT_EQ(navalSupportScoreDeep(6, 5, deep)(SeaFixture::kColumn, SeaFixture::kRow, c.ring), c.stops);
        EXPECT_FALSE(coastalSupportScore(6, 5, coastal)(SeaFixture::kColumn, SeaFixture::kRow, c.ring));
    }
    // A land hex never stops the walk.
    NavalBestRecord best{1, 1, 2000, 1};
    // Ring 5 is four past the best ring 1, far enough to stop the walk on a sea hex.
    EXPECT_FALSE(navalSupportScore(0, 6, 5, best)(15, 15, 5));
}

TEST(CoastalSupportVisitor, ScoresOnlyGroundUnitsAtSeaInContact)
{
    struct Case {
        const char* what;
        int topIcon;    // 0: empty hex
        bool sideNext;  // a unit of the side in a neighbouring hex
        bool scored;
    };
    // Only the first row meets every condition; each of the others breaks one: no neighbour of the
    // side, a ship instead of a ground unit, or nothing on the hex.
    const Case cases[] = {
        {"embarked ground unit beside the side's unit", 10, true, true},
        {"embarked ground unit alone", 10, false, false},
        {"a ship beside the side's unit", 77, true, false},
        {"empty sea", 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SeaFixture f;
        // The enemy lands at (10, 10), two hexes from (8, 10).
        f.b.addUnit(1, 10, 10);
        if (c.topIcon != 0)
            f.b.addUnit(0, SeaFixture::kColumn, SeaFixture::kRow, c.topIcon);
        if (c.sideNext)
            f.b.addUnit(0, 8, 9);
        NavalBestRecord best;
        best.ring = 6;
        coastalSupportScore(6, 5, best)(SeaFixture::kColumn, SeaFixture::kRow, 1);
        EXPECT_EQ(best.score > 0, c.scored);
    }
}

TEST(AirBaseSlotVisitor, StopsOnlyAtOrBeyondTheMinimumRing)
{
    ScenarioBuilder b;
    b.equipScenario();
    equipmentTable[kEqPlane].ARTY_RNG = 400;  // 20 hexes at 20 km a hex
    b.ownAll(0);
    // Seen from the plane at (2, 10) these bases lie in rings 1, 2 and 3. The farthest from the
    // target at (15, 10) is column 3, 12 hexes away and within the range of 20.
    for (int c : {3, 4, 5})
        b.conditionFlags(c, 10, kHexAirfield);
    CUnitType* plane = b.addUnit(0, 2, 10, 40);
    ScenarioBuilder::giveSlots(plane, {{kEqPlane, 4}});
    plane->maxRange = 20;
    b.addUnit(1, 15, 10);  // a spotted target in reach of every base
    b.spotAll(0x05);
    currentSide = 0;

    AirBaseRecord record;
    // The three calls below share this record, so their order matters: the first must leave a
    // positive score for the third to stop on.
    const auto visit = airBaseSlotVisitor(plane, record, 3);
    EXPECT_FALSE(visit(3, 10, 1)) << "a base in ring 1 does not end the walk below ring 3";
    EXPECT_GT(record.score, 0);
    EXPECT_EQ(record.column, 3);
    EXPECT_FALSE(visit(2, 12, 2)) << "no base here";
    EXPECT_TRUE(visit(2, 13, 3)) << "the last score stays positive across a hex without room";
    EXPECT_EQ(record.column, 3);
}

TEST(SeaRegions, LabelOnlyWaterJoinedToTheStart)
{
    ScenarioBuilder b;
    for (int r = 0; r <= 19; ++r) {
        b.feature(2, r, kFeatureDeepWater);
        b.feature(6, r, kFeatureDeepWater);
    }
    // The shallow hex touches the sea in column 2 and the port touches the shallow hex, so the
    // port is reached only through it. Column 5 stays land and keeps the sea in column 6 apart.
    b.feature(3, 5, kFeatureShallowWater);
    b.conditionFlags(4, 5, kHexAnchorage);
    labelSeaRegionsFrom(2, 0);
    EXPECT_TRUE(isLabelledSeaHex(2, 19));
    EXPECT_TRUE(isLabelledSeaHex(3, 5)) << "shallow water joins";
    EXPECT_TRUE(isLabelledSeaHex(4, 5)) << "a port joins";
    EXPECT_FALSE(isLabelledSeaHex(6, 0)) << "another sea";
    EXPECT_FALSE(isLabelledSeaHex(1, 5)) << "land";
    // Being labelled and being a sea hex are separate questions: the port is both, while shallow
    // water carries the label and lets it spread without being a sea hex.
    EXPECT_TRUE(isSeaHex(4, 5));
    EXPECT_FALSE(isSeaHex(3, 5)) << "shallow water is no sea hex";
}
