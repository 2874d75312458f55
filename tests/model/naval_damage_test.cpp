// Tests of naval fire hits and of the damage naval hits do to unit slots.
#include "model/naval_damage.h"

#include <gtest/gtest.h>

#include <cstring>

#include "model/movement_figures.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"
#include "figures_fixture.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

class NavalDamage : public ::testing::Test {
protected:
    ScenarioBuilder builder;
    void SetUp() override
    {
        installFixtureEquipment();
        scenarioVariables.navalAttritionDivider = 10;
    }
    CUnitType* shipUnit(int ships, int damage, int type = kShip)
    {
        CUnitType* u = builder.addUnit(0, 4, 4, 65, 1);  // a naval task force
        giveSlots(u, {{type, ships}});
        u->slots[0].damage = damage;
        return u;
    }
};

TEST_F(NavalDamage, ShipSlotsCountDamagePoints)
{
    struct Case {
        int ships, damage, points;
        int answer, number, damageAfter;
    };
    const Case cases[] = {
        {2, 95, 10, 0, 1, 0},  // only 5 points taken: one ship lost, the next starts afresh
        {1, 95, 10, 1, 0, 0},  // the last ship sinks
        {2, 10, 30, 0, 2, 40},
    };
    for (const Case& c : cases) {
        CUnitType* u = shipUnit(c.ships, c.damage);
        ASSERT_TRUE(isSeagoingNavalUnit(u));
        EXPECT_EQ(applyNavalDamage(u, 0, c.points, nullptr, 0), c.answer);
        EXPECT_EQ(u->slots[0].number, c.number);
        EXPECT_EQ(u->slots[0].damage, c.damageAfter);
    }
}

TEST_F(NavalDamage, SingleHitsStopAtTheClassCap)
{
    equipmentTable[20] = equipmentTable[kShip];
    setEquipmentFlag(equipmentTable[20], EquipmentFlag::LightNaval, false);
    setEquipmentFlag(equipmentTable[20], EquipmentFlag::HeavyNaval, true);
    CUnitType* heavy = shipUnit(1, 5, 20);
    EXPECT_EQ(applyOneNavalHit(heavy, 0, nullptr, 0), 0);
    EXPECT_EQ(heavy->slots[0].damage, 5);

    CUnitType* light = shipUnit(1, 19);
    applyOneNavalHit(light, 0, nullptr, 0);
    EXPECT_EQ(light->slots[0].damage, 20);
    applyOneNavalHit(light, 0, nullptr, 0);
    EXPECT_EQ(light->slots[0].damage, 20);
}

TEST_F(NavalDamage, GroundItemsSoakUpTheirWeight)
{
    struct Case {
        int trucks, points, answer, left;
    };
    const Case cases[] = {
        {5, 7, 0, 2},  // 3 + 3 + 3 points: three trucks
        {2, 7, 1, 0},  // the slot empties: no further loop on an empty slot
        {5, 0, 0, 5},
    };
    for (const Case& c : cases) {
        CUnitType* u = builder.addUnit(0, 2, 2);
        giveSlots(u, {{kTruck, c.trucks}});
        EXPECT_EQ(applyNavalDamage(u, 0, c.points, nullptr, 0), c.answer);
        EXPECT_EQ(u->slots[0].number, c.left);
    }
    // A unit carried on ships (status 23) passes its points on to the embarked sum and loses
    // nothing itself; without a sum to add to, its items soak up the points.
    CUnitType* embarked = builder.addUnit(0, 2, 2);
    giveSlots(embarked, {{kTruck, 5}});
    embarked->status = kStatusAtSea;
    ASSERT_TRUE(isShipEmbarked(embarked));
    int sum = 4;
    EXPECT_EQ(applyNavalDamage(embarked, 0, 7, &sum, 0), 0);
    EXPECT_EQ(sum, 11);
    EXPECT_EQ(embarked->slots[0].number, 5);
    EXPECT_EQ(applyNavalDamage(embarked, 0, 7, nullptr, 0), 0);
    EXPECT_EQ(embarked->slots[0].number, 2);
    EXPECT_EQ(applyNavalDamage(nullUnit, 0, 7, &sum, 0), 0);
    EXPECT_EQ(applyNavalDamage(embarked, 24, 7, &sum, 0), 0);
    EXPECT_EQ(sum, 11);
}

TEST_F(NavalDamage, FireHits)
{
    CUnitType* planes = builder.addUnit(0, 2, 2);
    giveSlots(planes, {{kPlane, 3}});
    planes->proficiency = 100;
    planes->readiness = 100;
    planes->supply = 100;
    ASSERT_EQ(unitQualityScore(planes), 100);
    char text[200];
    rndState = 99;
    EXPECT_EQ(navalFireHits(planes, 0, false, text, sizeof text), 3);  // 30000, then 300
    EXPECT_NE(std::strstr(text, "Aircraft 3=3*.100."), nullptr) << text;

    // A coastal gun without a shell weight fires as if its shell weighed one.
    CUnitType* guns = builder.addUnit(0, 2, 2);
    giveSlots(guns, {{kFixedGun, 2}});
    equipmentTable[kFixedGun].SHELL_W = 0;
    navalFireHits(guns, 0, true, text, sizeof text);
    EXPECT_NE(std::strstr(text, "Coastal Guns"), nullptr);

    // Ground items neither naval nor riverine give one hit.
    CUnitType* rifles = builder.addUnit(0, 2, 2);
    EXPECT_EQ(navalFireHits(rifles, 0, false, text, sizeof text), 1);
    EXPECT_EQ(navalFireHits(rifles, 30, false, text, sizeof text), 0);
    // Naval guns write a line no longer than the buffer allows.
    CUnitType* ship = shipUnit(3, 50);
    navalFireHits(ship, 0, false, text, sizeof text);
    EXPECT_LE(std::strlen(text), 131u);
    EXPECT_NE(std::strstr(text, "Naval Guns"), nullptr);
}

TEST_F(NavalDamage, WeightedSlotAndSums)
{
    CUnitType* empty = builder.addUnit(0, 2, 2);
    giveSlots(empty, {});
    EXPECT_EQ(pickWeightedSlot(empty), 0);

    CUnitType* u = builder.addUnit(0, 2, 2);
    giveSlots(u, {{kRifle, 0}, {kTruck, 4}, {kShip, 2}});
    u->slots[2].damage = 30;
    rndState = 1;
    for (int i = 0; i < 50; ++i) {
        const int slot = pickWeightedSlot(u);
        EXPECT_TRUE(slot == 1 || slot == 2);
    }
    int damage = 0, number = 0;
    sumNavalNumberAndDamage(u, damage, number);
    EXPECT_EQ(number, 2);
    EXPECT_EQ(damage, 30);
}

TEST_F(NavalDamage, WeightedSlotTakesTheFirstSlotWhoseWeightReachesTheDraw)
{
    // Slots: empty riflemen, 4 trucks, 2 ships; the draw r of rnd(1, total) picks the first slot
    // whose weight is at least what is left of r.
    CUnitType* u = builder.addUnit(0, 2, 2);
    giveSlots(u, {{kRifle, 0}, {kTruck, 4}, {kShip, 2}});
    const int trucks = equipmentStackSize(kTruck, 4);
    const int ships = equipmentStackSize(kShip, 2);
    ASSERT_GT(trucks, 1);
    ASSERT_GT(ships, 0);
    struct Case {
        int draw;
        int slot;
    };
    const Case cases[] = {{1, 1}, {trucks, 1}, {trucks + 1, 2}, {trucks + ships, 2}};
    for (const Case& c : cases) {
        // A state whose next rnd(1, total) is the draw.
        std::uint32_t state = 0;
        for (;; ++state) {
            std::uint32_t probe = state;
            if (rndFrom(probe, 1, trucks + ships) == c.draw)
                break;
        }
        rndState = state;
        EXPECT_EQ(pickWeightedSlot(u), c.slot) << "draw " << c.draw << " of " << trucks + ships;
    }
}

}  // namespace
