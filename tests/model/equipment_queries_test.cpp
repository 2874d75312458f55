// Tests of the equipment queries: weights, ranges, bombard values, naval values, penetration and
// optics, with the draws of the rolled penetration pinned.
#include "model/equipment_queries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/random_numbers.h"
#include "base/game_host.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"
#include "model/figures_fixture.h"

namespace {

using namespace zarvonne::test;

// Tests change records of equipmentTable in place, so SetUp installs the fixture equipment again
// before each one.
class EquipmentQueries : public ::testing::Test {
protected:
    void SetUp() override
    {
        installFixtureEquipment();
        scenarioEnvironment.scale = 9;  // 1 km hexes: ranges stay in kilometres
    }
    ScenarioBuilder builder;
};

TEST_F(EquipmentQueries, TransportWeightByKind)
{
    struct Case {
        int type, kind, count, expected;
    };
    // Weights are per item times count: ten trucks at 3 make 30. Zero and kCannotBeCarried are
    // different answers: a ship asked for rail or sea gives the marker, while a tank asked for air
    // gives 0. Indices just outside the table, -1 and kEquipmentTypeCount, give 0 as well.
    const Case cases[] = {
        {kTruck, kTransportRailSea, 10, 30},
        {kShip, kTransportRailSea, 1, kCannotBeCarried},
        {kShip, kTransportSupply, 3, 0},
        {kTank, kTransportRailSea, 1, 30},  // base defence 40 * 3 / 4
        {kTank, kTransportAir, 1, 0},
        {kTank, kTransportHelicopter, 1, 0},
        {kTank, kTransportSupply, 2, 60},
        {kHeli, kTransportRailSea, 4, 8},
        {kGun, kTransportRailSea, 5, 10},
        {kRifle, kTransportRailSea, 7, 7},
        {kRifle, kTransportCount, 7, 7},
        {kInvalid, kTransportRailSea, 7, 0},
        {-1, kTransportRailSea, 7, 0},
        {kEquipmentTypeCount, kTransportCount, 7, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(equipmentTransportWeight(c.type, c.kind, c.count), c.expected) << c.type << " kind " << c.kind;
}

TEST_F(EquipmentQueries, AnyShipMakesTheUnitUncarriable)
{
    CUnitType* unit = builder.addUnit(0, 2, 2);
    // Ten trucks at 3 and five rifles at 1 make 35.
    giveSlots(unit, {{kTruck, 10}, {kRifle, 5}});
    EXPECT_EQ(sumEquipmentValue(unit, kTransportRailSea), 35);
    // The ship stands between two ordinary slots, so the marker must replace what was summed
    // before it and survive the slot after it.
    giveSlots(unit, {{kTruck, 10}, {kShip, 1}, {kRifle, 5}});
    EXPECT_EQ(sumEquipmentValue(unit, kTransportRailSea), kCannotBeCarried);
    EXPECT_EQ(sumEquipmentValue(nullUnit, kTransportRailSea), 0);
}

TEST_F(EquipmentQueries, EffectiveRange)
{
    EXPECT_EQ(equipmentEffectiveRange(kRifle, 0, 1), 1);  // not long range
    // One is added to the range in each result here: the gun's 20 gives 21, and a range of 0 gives
    // 1.
    EXPECT_EQ(equipmentEffectiveRange(kGun, 0, 1), 21);
    equipmentTable[kGun].ARTY_RNG = 0;
    EXPECT_EQ(equipmentEffectiveRange(kGun, 0, 1), 1);
    setEquipmentFlag(equipmentTable[kPlane], EquipmentFlag::InFlightRefueling, true);
    // The refuelling value of the force in the second argument multiplies the range and is held
    // between 1 and 10. The plane's 100 becomes 100 * 10 + 1 = 1001, and with 0 it stays 100 * 1 +
    // 1 = 101.
    forceVariables.forceAirRefuel[1] = 25;  // counts as 10
    EXPECT_EQ(equipmentEffectiveRange(kPlane, 1, 0), 1001);
    forceVariables.forceAirRefuel[1] = 0;  // counts as 1
    EXPECT_EQ(equipmentEffectiveRange(kPlane, 1, 0), 101);
    // The flag counts only when the last argument is 1: the range of 20 then becomes 30, plus one.
    setEquipmentFlag(equipmentTable[kFixedGun], EquipmentFlag::ExtendedRangeFire, true);
    EXPECT_EQ(equipmentEffectiveRange(kFixedGun, 0, 1), 31);
    EXPECT_EQ(equipmentEffectiveRange(kFixedGun, 0, 0), 21);
}

TEST_F(EquipmentQueries, NavalValuesFromTheClassTable)
{
    EXPECT_EQ(navalClassOf(kShip), 1);
    EXPECT_EQ(navalClassOf(kRifle), 5);
    EXPECT_EQ(navalSpeed(kShip), 4200);
    EXPECT_EQ(navalSpeedShown(kShip), 13);
    // No own entry: the item's defence value times the class value.
    EXPECT_FLOAT_EQ(navalClassValue0(kShip), 100 * navalClassTable[1].durability);
    EXPECT_EQ(navalClassValue2(kShip), navalClassTable[1].agility);
    // An own entry with a durability counts instead.
    navalClassTable[7] = NavalClassRecord{"Own", 2.0f, 3.0f, 44, 5.0f, 21};
    // WEIGHT picks the entry of navalClassTable, so the ship now reads entry 7. Its durability of
    // 2 is the whole value and is no longer multiplied by the item's defence.
    equipmentTable[kShip].WEIGHT = 7;
    EXPECT_FLOAT_EQ(navalClassValue0(kShip), 2.0f);
    EXPECT_EQ(navalClassValue2(kShip), 44);
    EXPECT_EQ(navalSpeed(kShip), 21);
    // Whole floating-point values are written without decimals. An index of 1000 gives an empty
    // line.
    EXPECT_EQ(navalClassLine(7, false), "<Own DURABILITY=2 ARMOR=3 AGILITY=44 ACCURACY=5 SPEED=21 />\r\n");
    EXPECT_EQ(navalClassLine(1000, false), "");
}

TEST_F(EquipmentQueries, BombardValue)
{
    EXPECT_EQ(equipmentBombardValue(kRifle), 0);
    EXPECT_EQ(equipmentBombardValue(kShip), 50);              // naval: the value itself
    // Roots are cut, not rounded: the root of 80 is 8.9 and gives 8, and for the gun the root of
    // 120 is 10.95 and gives 10.
    EXPECT_EQ(equipmentBombardValue(kPlane), 8);              // high altitude: sqrt(2 * 40)
    EXPECT_EQ(equipmentBombardValue(kGun), 10);               // sqrt(4 * 30)
    setEquipmentFlag(equipmentTable[kPlane], EquipmentFlag::AntiShipping, true);
    EXPECT_EQ(equipmentBombardValue(kPlane), 360);            // 120 * min(40 / 4, 3)
    // With a range of only 4 the gun has no bombard value, though its strength is unchanged.
    equipmentTable[kGun].ARTY_RNG = 4;
    EXPECT_EQ(equipmentBombardValue(kGun), 0);
}

TEST_F(EquipmentQueries, PenetrationWithoutRoll)
{
    EquipmentRecord& weapon = equipmentTable[20];
    weapon = EquipmentRecord{};
    struct Case {
        int at;
        int expected;
    };
    // The chance is the square of the weapon's strength against the tank's armour of 100: half the
    // armour gives 50 * 50 / 100 = 25 percent, not 50.
    for (const Case& c : {Case{100, 100}, Case{50, 25}, Case{0, 0}}) {
        weapon.AT = c.at;
        EXPECT_EQ(armorPenetrationChance(kTank, 20, false), c.expected) << c.at;
    }
    EXPECT_EQ(armorPenetrationChance(kRifle, 20, false), 100);  // not armoured
    EXPECT_EQ(armorPenetrationChance(kInvalid, 20, false), 0);
    // Composite armour against a non-kinetic weapon counts 1.5 times.
    setEquipmentFlag(equipmentTable[kTank], EquipmentFlag::CompositeArmor, true);
    // Armour of 100 now counts as 150, which this strength just equals, so the chance is the full
    // 100.
    weapon.AT = 150;
    EXPECT_EQ(armorPenetrationChance(kTank, 20, false), 100);
}

TEST_F(EquipmentQueries, RolledPenetrationDrawsAngleSideAndHit)
{
    equipmentTable[20] = EquipmentRecord{};
    equipmentTable[20].AT = 60;
    for (std::uint32_t seed : {1u, 77u, 4242u, 999999u}) {
        rndState = seed;
        // The test repeats the function's draws on its own copy of the seed. Comparing the two
        // states at the end proves that the number of draws agrees as well as the result.
        std::uint32_t copy = seed;
        // Three draws summed favour small angles, and the result lies between 0 and 87. C++ does
        // not fix the order in which the three calls run, but their ranges are equal, so the sum
        // is the same.
        const int g = std::abs(rndFrom(copy, -29, 29) + rndFrom(copy, -29, 29) + rndFrom(copy, -29, 29));
        int a = 100;
        int slope = g;
        // The wider the angle, the likelier the side is hit: at 45 the limit is 50, so rolls 1 to
        // 49 pass. The side has half the armour, and its slope is the rest of the right angle.
        if (rndFrom(copy, 1, 100) < g * 100 / 90) {
            a = 50;
            slope = 90 - g;
        }
        // Slope thickens the plate: 100 at 60 degrees counts as 200. The cosine stays above zero,
        // because the slope is at most 87 from the front and 88 from the side, where an angle
        // below 2 cannot pass the roll.
        a = std::max(static_cast<int>(a / std::cos(slope * 3.14159265358979323846 / 180.0) + 0.5), 1);
        const long long x = 60LL * 100 / a;
        const long long s = x * x;
        int expected = s >= 10000 ? 100 : 0;
        // The last number is drawn only when the outcome is open. Unsloped front armour gives x =
        // 60 and s = 3600, a 36 percent chance; from 10000 up or below 5 a draw would leave the
        // states unequal.
        if (s >= 5 && s < 10000)
            expected = rndFrom(copy, 1, 10000) <= s ? 100 : 0;
        EXPECT_EQ(armorPenetrationChance(kTank, 20, true), expected) << seed;
        EXPECT_EQ(rndState, copy) << seed;
    }
    EXPECT_FALSE(headlessHost().log.empty());
}

TEST_F(EquipmentQueries, OpticsByGround)
{
    EquipmentRecord& scope = equipmentTable[kPlane];
    setEquipmentFlag(scope, EquipmentFlag::LowAltitudeAircraft, true);
    setEquipmentFlag(scope, EquipmentFlag::Optics4, true);
    EXPECT_EQ(equipmentFireAccuracy(kPlane, 2, 2), 100);  // 115 on open ground, held at 100
    EXPECT_EQ(opticsFactor(kPlane), 80);
    EXPECT_EQ(opticsFactor(kRifle), 33);
    // Only the hex differs between the next two rifle checks: 50 in the forest, 10 on open ground.
    builder.feature(3, 3, kFeatureForest);
    EXPECT_EQ(equipmentFireAccuracy(kRifle, 3, 3), 50);
    EXPECT_EQ(equipmentFireAccuracy(kRifle, 2, 2), 10);
    EXPECT_EQ(equipmentFireAccuracy(kInvalid, 2, 2), 0);
}

// Low visibility spoils open sight and, with heavy precipitation, hides like close terrain; only
// while weather applies (Environment on, Advanced Rules on).
TEST_F(EquipmentQueries, FireAccuracyInTheWeather)
{
    struct Case {
        int environment;
        int rulesOff;
        std::uint8_t weather;  // hex byte 39: 0x80 low visibility, 0x02 heavy precipitation
        int expected;
    };
    // Low visibility alone raises the rifle from 10 to 33, its optics factor; with heavy
    // precipitation it gets the 50 of a forest. Precipitation alone changes nothing, and neither
    // does any weather once one of the two switches rules it out.
    const Case cases[] = {
        {1, 0, 0x00, 10}, {1, 0, 0x80, 33}, {1, 0, 0x82, 50}, {1, 0, 0x02, 10},
        {0, 0, 0x82, 10}, {1, 1, 0x82, 10}, {0, 0, 0x80, 10}, {1, 1, 0x80, 10},
    };
    for (const Case& c : cases) {
        gameOptions.option[kOptionEnvironment] = c.environment;
        advancedRulesOff = c.rulesOff;
        builder.hexByte(2, 2, 39, c.weather);
        EXPECT_EQ(equipmentFireAccuracy(kRifle, 2, 2), c.expected)
            << c.environment << "/" << c.rulesOff << "/" << int(c.weather);
    }
    // This is a global, so it is put back for the tests that follow.
    advancedRulesOff = 0;
}

TEST_F(EquipmentQueries, UnitClassOfAnItem)
{
    EXPECT_EQ(equipmentUnitClass(kHeli), 13);
    EXPECT_EQ(equipmentUnitClass(kPlane), 8);
    EXPECT_EQ(equipmentUnitClass(kShip), 7);
    EXPECT_EQ(equipmentUnitClass(kTruck), 4);
    EXPECT_EQ(equipmentUnitClass(kGun), 1);
    EXPECT_EQ(equipmentUnitClass(kRifle), 2);
    EXPECT_EQ(equipmentUnitClass(-3), 15);
    EXPECT_EQ(equipmentIndexOf(&equipmentTable[12]), 12);
    const EquipmentRecord copy = equipmentTable[12];
    // The index comes from the record's place in the table, not from its contents, so an equal
    // copy outside it is not found.
    EXPECT_EQ(equipmentIndexOf(&copy), -1);
}

}  // namespace
