// Tests of the ring searches round a hex: the nearest hex of a force, over dry land only, in
// contact, and reachable by land.
#include "engine/hex_rings.h"

#include <gtest/gtest.h>

#include "model/terrain_tile.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

TEST(ForEachHexAround, AnswersTheRingOfTheNearestHexOfTheForce)
{
    struct Case {
        const char* name;
        int column;
        int row;
        int rings;
        bool landOnly;
        int ring;
    };
    // Force 1 holds (10, 7) three hexes north of the centre (10, 10), and (12, 10) on deep water
    // two hexes east; force 0 stands on the centre itself.
    const Case cases[] = {
        {"nearest hex, water counting", 10, 10, 5, false, 2},
        {"dry land only", 10, 10, 5, true, 3},
        {"beyond the rings: the ring count", 10, 10, 1, false, 1},
        {"a hit in the last ring gives the same value", 10, 10, 2, false, 2},
        {"no ring to search", 10, 10, 0, false, 0},
        {"centre off the map", 999, 10, 4, false, 4},
        {"centre off the map, negative", -1, -1, 4, false, 4},
    };
    for (const Case& c : cases) {
        ScenarioBuilder builder;
        builder.equipScenario();
        builder.addUnit(1, 10, 7);
        builder.feature(12, 10, kFeatureDeepWater);
        builder.addUnit(1, 12, 10);
        builder.addUnit(0, 10, 10);
        EXPECT_EQ(forEachHexAround(c.column, c.row, 1, c.rings, c.landOnly), c.ring) << c.name;
    }
    // The centre's own unit never counts.
    ScenarioBuilder builder;
    builder.addUnit(0, 10, 10);
    EXPECT_EQ(forEachHexAround(10, 10, 0, 3, false), 3);
}

TEST(ContactRingDistance, CountsOnlyWhileTheCentreIsAGroundUnitInContact)
{
    struct Case {
        const char* name;
        bool centreUnit;
        bool contact;
        int ring;
    };
    // Force 1 holds (10, 7), three rings from the centre (10, 10); the centre may hold a unit of
    // force 1 and its neighbour (10, 11) a unit of force 0, the contact.
    const Case cases[] = {
        {"ground unit in contact", true, true, 3},
        {"ground unit without contact", true, false, 5},
        {"empty centre", false, true, 5},
    };
    for (const Case& c : cases) {
        ScenarioBuilder builder;
        builder.equipScenario();
        builder.addUnit(1, 10, 7);
        if (c.centreUnit)
            builder.addUnit(1, 10, 10);
        if (c.contact)
            builder.addUnit(0, 10, 11);
        EXPECT_EQ(contactRingDistance(10, 10, 1, 5), c.ring) << c.name;
    }
}

TEST(ReachableForceRing, FourWhenNothingWithinThreeRings)
{
    ScenarioBuilder builder;
    builder.equipScenario();
    builder.addUnit(1, 10, 8);
    EXPECT_EQ(reachableForceRing(10, 10, 1), 2);
    EXPECT_EQ(reachableForceRing(10, 10, 0), 4);
    EXPECT_EQ(reachableForceRing(999, 10, 1), 4);
}

}  // namespace

namespace {

// With landOnly a centre held by the force itself measures 0 unless it is dry land; otherwise the
// search runs as without the rule.
TEST(ForceRingDistance, ACentreOfTheForceOnWaterIsDistanceZeroOverLand)
{
    struct Case {
        const char* name;
        bool centreOnWater;
        int centreForce;
        bool landOnly;
        int ring;
    };
    // Force 1 also holds (10, 7), three rings north of the centre (10, 10).
    const Case cases[] = {
        {"own ships, land only", true, 1, true, 0},
        {"own ships, any hex", true, 1, false, 3},
        {"own troops ashore, land only", false, 1, true, 3},
        {"enemy ships, land only", true, 0, true, 3},
    };
    for (const Case& c : cases) {
        ScenarioBuilder builder;
        builder.equipScenario();
        builder.addUnit(1, 10, 7);
        if (c.centreOnWater)
            builder.feature(10, 10, kFeatureDeepWater);
        builder.addUnit(c.centreForce, 10, 10);
        EXPECT_EQ(forceRingDistance(10, 10, 1, 5, c.landOnly), c.ring) << c.name;
        EXPECT_EQ(forceRingDistance(10, 10, 1, 5, c.landOnly) == 0,
                  c.landOnly && c.centreOnWater && c.centreForce == 1)
            << c.name;
    }
    EXPECT_EQ(forceRingDistance(999, 10, 1, 4, true), 4);
}

}  // namespace
