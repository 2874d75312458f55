// Tests of seaborne landings, the naval air that follows its carriers, and whether the defenders of
// an overrun hex hold, fall back or break.
#include "engine/seaborne_landings.h"

#include <gtest/gtest.h>

#include "model/formation_table.h"
#include "model/hex_stack_queries.h"
#include "model/hex_stacks.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

using namespace zarvonne::test;

namespace {

// A seaborne rifle unit of force 0 on the water at (4, 5), with a full allowance.
struct Landing {
    ScenarioBuilder b{9, 9};
    CUnitType* unit = nullptr;

    Landing()
    {
        b.equipScenario().seed(5).ownAll(1);
        b.feature(4, 5, kFeatureDeepWater).feature(3, 5, kFeatureDeepWater);
        unit = b.addUnit(0, 4, 5);
        ScenarioBuilder::giveSlots(unit, {{kEqRifle, 10}});
        replaceUnitStatus(unit, kStatusAtSea);
        unit->fullMovement = unit->movementLeft = 100;
    }
};

TEST(SeaborneLanding, WaterBeachesAndHeldShores)
{
    struct Case {
        const char* what;
        int column;
        int owner;           // of the hex entered
        bool held;           // an enemy unit with equipment stands there
        bool landing;
        bool overrun;        // the answer
        int percentLeft;     // of the new allowance; -1: not placed by the landing
    } cases[] = {
        {"open water: no overrun, placed", 3, 1, false, false, false, 100},
        {"an empty enemy beach leaves half", 5, 1, false, false, false, 50},
        {"a friendly beach with the landing flag leaves three quarters", 5, 0, false, true, false, 75},
        {"a friendly beach without it keeps the movement", 5, 0, false, false, false, 100},
        {"a held enemy beach is overrun", 5, 1, true, false, true, -1},
    };
    for (const Case& c : cases) {
        Landing l;
        l.b.owner(c.column, 5, c.owner);
        if (c.held)
            ScenarioBuilder::giveSlots(l.b.addUnit(1, c.column, 5), {{kEqTank, 200}});
        EXPECT_EQ(seaborneLanding(l.unit, c.column, 5, c.landing), c.overrun) << c.what;
        if (c.percentLeft < 0)
            continue;
        EXPECT_EQ(l.unit->column, c.column) << c.what;
        EXPECT_EQ(hexOwner(c.column, 5), 0) << c.what;
        if (c.percentLeft == 100)
            EXPECT_EQ(l.unit->movementLeft, 100) << c.what;
        else
            EXPECT_EQ(l.unit->movementLeft, l.unit->fullMovement * c.percentLeft / 100) << c.what;
    }
}

TEST(CarryNavalAir, OnlyNavalAirAndNoMoreThanTheCount)
{
    for (int count : {0, 1, 2, 5}) {
        ScenarioBuilder b(9, 9);
        b.equipScenario();
        b.feature(4, 4, kFeatureDeepWater).feature(5, 4, kFeatureDeepWater);
        CUnitType* ship = b.addUnit(0, 4, 4, 65, 3);
        ScenarioBuilder::giveSlots(ship, {{kEqShip, 3}});
        // Carrier aircraft fly as naval air; a land air group in the same hex does not follow.
        setEquipmentFlag(equipmentTable[kEqPlane], EquipmentFlag::NavalAircraft, true);
        const int navalAir = 3;
        for (int i = 0; i < navalAir; ++i)
            ScenarioBuilder::giveSlots(b.addUnit(0, 4, 4, 41, 4), {{kEqPlane, 4}});
        ScenarioBuilder::giveSlots(b.addUnit(0, 4, 4, 41, 4), {{kEqHeli, 4}});
        carryNavalAir(4, 4, 5, 4, count);
        int moved = 0;
        for (int i = 0; i < kUnitsPerForce; ++i) {
            const CUnitType* u = unitAt(i);
            if (isUnitOnMap(u) && u->column == 5)
                ++moved;
        }
        EXPECT_EQ(moved, std::min(count, navalAir)) << count;
        EXPECT_EQ(ship->column, 4);
    }
}

// Two defending rifle units of force 1 at (5, 5) with the given emphasis.
struct Defenders {
    ScenarioBuilder b{9, 9};
    CUnitType* first = nullptr;
    CUnitType* second = nullptr;

    Defenders(std::uint32_t seed, int emphasis)
    {
        b.equipScenario().seed(seed);
        for (CUnitType** u : {&first, &second}) {
            *u = b.addUnit(1, 5, 5);
            ScenarioBuilder::giveSlots(*u, {{kEqRifle, 10}});
            (*u)->emphasis = emphasis;
            (*u)->proficiency = (*u)->readiness = (*u)->supply = 100;
            replaceUnitStatus(*u, kStatusDefending);
        }
    }
};

TEST(OverrunDefendersBreak, NothingToBreakInAnEmptyHex)
{
    ScenarioBuilder b(9, 9);
    b.addUnit(1, 5, 5);  // no equipment
    EXPECT_FALSE(overrunDefendersBreak(5, 5, 0, 10, 10, true));
}

TEST(OverrunDefendersBreak, EmphasisDecidesWhetherDefendersThatHoldStandOrFallBack)
{
    // A defence far stronger than the attack makes the hold roll certain; then only the emphasis
    // roll is left: never standing at emphasis 0, two times in three at emphasis 2.
    struct Case {
        int emphasis;
        int leastStanding;
        int mostStanding;
    } cases[] = {{0, 0, 0}, {2, 12, 28}};
    for (const Case& c : cases) {
        int standing = 0;
        for (std::uint32_t seed = 1; seed <= 30; ++seed) {
            Defenders d(seed, c.emphasis);
            const bool cleared = overrunDefendersBreak(5, 5, 0, 1, 100000, true);
            if (unitStatus(d.first) == kStatusDefending && unitStatus(d.second) == kStatusDefending) {
                EXPECT_FALSE(cleared);
                ++standing;
            } else {
                // Falling back is not breaking: nobody is routed.
                EXPECT_NE(unitStatus(d.first), kStatusRouted) << seed;
                EXPECT_NE(unitStatus(d.second), kStatusRouted) << seed;
            }
        }
        EXPECT_GE(standing, c.leastStanding) << c.emphasis;
        EXPECT_LE(standing, c.mostStanding) << c.emphasis;
    }
}

TEST(OverrunDefendersBreak, BrokenDefendersRetreatOrRout)
{
    // An attack far stronger than the defence leaves a hold chance of 1: they always break.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        Defenders d(seed, 2);
        replaceUnitStatus(d.second, kStatusRouted);
        overrunDefendersBreak(5, 5, 0, 100000, 1, true);
        EXPECT_NE(unitStatus(d.first), kStatusDefending) << seed;
        // A routed unit that fails its check evaporates; one that passes stays routed.
        const int second = unitStatus(d.second);
        EXPECT_TRUE(second == kStatusRouted || !isUnitOnMap(d.second) || !unitHasEquipment(d.second)) << seed;
    }
}

TEST(OverrunDefendersBreak, ARoutedUnitThatEvaporatesLeavesTheHexStack)
{
    // A lost unit left in the chain hid the units behind it: the hex looked empty to the
    // attacker, who moved in on top of a defender still standing there.
    int evaporated = 0;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        Defenders d(seed, 2);
        replaceUnitStatus(d.second, kStatusRouted);
        d.second->proficiency = d.second->readiness = 5;
        overrunDefendersBreak(5, 5, 0, 100000, 1, true);
        if (unitHasEquipment(d.second))
            continue;
        ++evaporated;
        EXPECT_FALSE(isUnitOnMap(d.second)) << seed;
        bool inChain = false;
        forEachUnitInHex(5, 5, [&](const CUnitType* u) { inChain = inChain || u == d.second; });
        EXPECT_FALSE(inChain) << seed;
        if (isUnitOnMap(d.first) && d.first->column == 5 && d.first->row == 5 && unitHasEquipment(d.first)) {
            EXPECT_TRUE(hexIsHeld(5, 5)) << seed << ": the defender still there holds the hex";
        }
    }
    EXPECT_GT(evaporated, 0) << "no seed broke the routed unit";
}

}  // namespace
