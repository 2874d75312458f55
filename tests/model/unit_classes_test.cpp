// Tests of unit kinds by icon and of the movement class over the unit's equipment.
#include "model/unit_classes.h"

#include <gtest/gtest.h>

#include "equipment/equipment_record.h"
#include "model/figures_fixture.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using zarvonne::test::ScenarioBuilder;
namespace fx = zarvonne::test;

// Equipment indices for the movement class tests. The fixture has its own kRifle, kTruck and
// others, so its namespace stays behind fx: opening it here would make the plain names ambiguous.
enum Type { kRifle = 1, kFixedGun = 2, kTruck = 3, kPlane = 4, kNavalPlane = 5, kShip = 6, kHorse = 7 };

// Blanks the seven records before setting flags, so that a class follows from these flags and not
// from what an earlier test left in the global table.
void prepareEquipment()
{
    for (int t = 1; t <= 7; ++t)
        equipmentTable[t] = EquipmentRecord{};
    setEquipmentFlag(equipmentTable[kRifle], EquipmentFlag::SlowMovement, true);
    setEquipmentFlag(equipmentTable[kFixedGun], EquipmentFlag::Fixed, true);
    setEquipmentFlag(equipmentTable[kTruck], EquipmentFlag::Transport, true);
    setEquipmentFlag(equipmentTable[kTruck], EquipmentFlag::MotorizedMovement, true);
    setEquipmentFlag(equipmentTable[kPlane], EquipmentFlag::HighAltitudeAircraft, true);
    setEquipmentFlag(equipmentTable[kNavalPlane], EquipmentFlag::NavalAircraft, true);
    setEquipmentFlag(equipmentTable[kShip], EquipmentFlag::LightNaval, true);
    setEquipmentFlag(equipmentTable[kHorse], EquipmentFlag::HorseMovement, true);
}

TEST(MovementClass, FromTheItemsOnHand)
{
    struct Case {
        const char* what;
        EquipmentSlot a, b;
        int status;
        int expected;
    };
    // With ten riflemen, no truck gives class 2, three give 3 and five give 4; two trucks already
    // take ten fixed guns from 0 to 4. One aircraft decides for the whole unit, a naval one before
    // another. The last three cases hold the riflemen of class 2, so 12, 11 and 14 come from the
    // status.
    const Case cases[] = {
        {"fixed guns only", {kFixedGun, 4, 4, 0}, {}, kStatusDefending, 0},
        {"fixed guns and trucks", {kFixedGun, 10, 10, 0}, {kTruck, 2, 2, 0}, kStatusDefending, 4},
        {"riflemen", {kRifle, 10, 10, 0}, {}, kStatusDefending, 2},
        {"riflemen with a few trucks", {kRifle, 10, 10, 0}, {kTruck, 3, 3, 0}, kStatusDefending, 3},
        {"riflemen with trucks", {kRifle, 10, 10, 0}, {kTruck, 5, 5, 0}, kStatusDefending, 4},
        {"aircraft", {kRifle, 10, 10, 0}, {kPlane, 1, 1, 0}, kStatusDefending, 8},
        {"naval aircraft first", {kNavalPlane, 1, 1, 0}, {kPlane, 1, 1, 0}, kStatusDefending, 9},
        {"ship", {kShip, 1, 1, 0}, {}, kStatusDefending, 7},
        {"horses", {kHorse, 10, 10, 0}, {}, kStatusDefending, 2},
        {"air transported", {kRifle, 10, 10, 0}, {}, kStatusAirTransported, 12},
        {"on a train", {kRifle, 10, 10, 0}, {}, kStatusOnTrain, 11},
        {"at sea", {kRifle, 10, 10, 0}, {}, kStatusAtSea, 14},
    };
    for (const Case& c : cases) {
        ScenarioBuilder builder;
        prepareEquipment();
        CUnitType* unit = builder.addUnit(0, 2, 2);
        unit->slots[0] = c.a;
        unit->slots[1] = c.b;
        replaceUnitStatus(unit, c.status);
        EXPECT_EQ(getUnitMovementClass(unit, false), c.expected) << c.what;
    }
}

TEST(MovementClass, EquipmentOnlyIgnoresTheTransportStatus)
{
    ScenarioBuilder builder;
    prepareEquipment();
    CUnitType* unit = builder.addUnit(0, 2, 2);
    unit->slots[0] = {kRifle, 10, 10, 0};
    replaceUnitStatus(unit, kStatusAirTransported);
    // With true the status is left out: air transported riflemen are class 2, where false gives
    // 12.
    EXPECT_EQ(getUnitMovementClass(unit, true), 2);
    EXPECT_EQ(getUnitMovementClass(nullUnit, false), 15);
    unit->iconId = 108;  // attack helicopter
    // The transport status is taken off again, or it could answer in place of the icon; class 13
    // then comes from icon 108, though the slots hold riflemen.
    replaceUnitStatus(unit, kStatusDefending);
    EXPECT_EQ(getUnitMovementClass(unit, false), 13);
}

TEST(UnitClasses, IconTests)
{
    ScenarioBuilder builder;
    CUnitType* unit = builder.addUnit(1, 2, 2, 41);
    EXPECT_TRUE(isAirUnit(unit));
    EXPECT_FALSE(isGroundUnit(unit));
    // A ground icon in second place makes a unit with air icon 41 count as ground.
    unit->secondaryIconId = 10;
    EXPECT_TRUE(isGroundUnit(unit));
    // The icon type is the remainder by 128: 493 leaves 109, a helicopter but not the attack type
    // 108.
    unit->iconId = 109 + 128 * 3;
    EXPECT_TRUE(isHelicopterUnit(unit));
    EXPECT_FALSE(isAttackHelicopterUnit(unit));
    EXPECT_FALSE(isAirUnit(nullUnit));
    CUnitType* coastal = builder.addUnit(1, 2, 2, 62);
    EXPECT_TRUE(isStaticUnit(coastal, true));
    EXPECT_FALSE(isStaticUnit(coastal, false));
}

TEST(UnitClasses, IconPredicatesByType)
{
    using Test = bool (*)(const CUnitType*);
    struct Case {
        const char* what;
        Test test;
        int yes;
        int no;
    };
    // In many rows the second icon sits right beside the first, to pin the edge of what is
    // accepted. Predicates that accept several kinds of icon have a row for each kind, as recon
    // does with 9, 38, 53 and 109.
    const Case cases[] = {
        {"headquarters", isHeadquartersUnit, 1, 2},
        {"artillery", isArtilleryUnit, 105, 104},
        {"bombardment by artillery", isBombardmentUnit, 121, 77},
        {"bombardment by ship", isBombardmentUnit, 76, 77},
        {"seagoing", isSeagoingNavalUnit, 77, 76},
        {"engineer", isEngineerUnit, 118, 84},
        {"ferry engineer", isFerryEngineerUnit, 84, 55},
        {"amphibious", isAmphibiousUnit, 85, 60},
        {"anti-aircraft", isAntiAircraftUnit, 120, 121},
        {"glider", isGliderUnit, 54, 55},
        {"mountain", isMountainUnit, 33, 34},
        {"mountain by special forces", isMountainUnit, 59, 60},
        {"air transportable", isAirTransportableUnit, 112, 111},
        {"support role", isSupportRoleUnit, 123, 124},
        {"support or defensive", isSupportOrDefensiveUnit, 113, 114},
        {"railbound", isRailboundUnit, 80, 79},
        {"fighter", isFighterUnit, 70, 71},
        {"heavy bomber", isHeavyBomberUnit, 72, 71},
        {"armoured recon", isReconUnit, 9, 8},
        {"airborne recon", isReconUnit, 38, 37},
        {"glider recon", isReconUnit, 53, 52},
        {"recon helicopter", isReconUnit, 109, 110},
        {"cavalry is not recon", isReconUnit, 9, 13},
    };
    for (const Case& c : cases) {
        ScenarioBuilder builder;
        EXPECT_TRUE(c.test(builder.addUnit(0, 2, 2, c.yes))) << c.what;
        EXPECT_FALSE(c.test(builder.addUnit(0, 2, 3, c.no))) << c.what;
    }
}

TEST(UnitClasses, IconTypeAndSignedRemainder)
{
    ScenarioBuilder builder;
    CUnitType* unit = builder.addUnit(0, 2, 2);
    unit->iconId = 130;  // type 2 in colour 1
    EXPECT_EQ(iconTypeOf(unit->iconId), 2);
    EXPECT_TRUE(isGroundUnit(unit));
    // In C++ a remainder takes the sign of the dividend, so -126 stays -126 by 128 instead of
    // wrapping to type 2.
    unit->iconId = -126;  // a negative type: ground, and nothing else
    EXPECT_TRUE(isGroundUnit(unit));
    EXPECT_FALSE(isHeadquartersUnit(unit));
    EXPECT_FALSE(isAirUnit(unit));
    unit->iconId = 41;
    unit->secondaryIconId = -1;  // never read as type -1
    EXPECT_FALSE(isGroundUnit(unit));
    // Icon-only tests answer for a unit that is not valid; the others do not.
    unit->iconId = 1;
    // Empty slots and the status not deployed make the unit invalid: the headquarters test then
    // denies icon 1, while the fighter test reads the icon alone and still accepts 70.
    unit->slots[0] = {};
    replaceUnitStatus(unit, kStatusNotDeployed);
    EXPECT_FALSE(isHeadquartersUnit(unit));
    EXPECT_TRUE(isSupportRoleUnit(unit) == false);
    unit->iconId = 70;
    EXPECT_TRUE(isFighterUnit(unit));
}

// Either icon can make a unit airborne: 34 as the second, or 36 as the first. Once the unit is
// rebuilt, 36 as the first no longer suffices, and a second icon such as 120 has to vouch for it.
TEST(UnitClasses, AirborneRules)
{
    ScenarioBuilder builder;
    CUnitType* unit = builder.addUnit(0, 2, 2, 10);
    EXPECT_FALSE(isAirborneUnit(unit));
    unit->secondaryIconId = 34;
    EXPECT_TRUE(isAirborneUnit(unit));
    EXPECT_TRUE(hasParachuteSecondaryIcon(unit));
    unit->secondaryIconId = -1;
    unit->iconId = 36;
    EXPECT_TRUE(isAirborneUnit(unit));
    unit->characteristics |= kCharRebuilt;  // rebuilt without the parachute mark
    EXPECT_FALSE(isAirborneUnit(unit));
    unit->secondaryIconId = 120;
    EXPECT_TRUE(isAirborneUnit(unit));
    CUnitType* hq = builder.addUnit(0, 3, 3, 0);
    EXPECT_TRUE(isAirborneUnit(hq));
    EXPECT_TRUE(isAirTransportableUnit(hq));
}

// Two trucks make the guns movable: not static with true and out of movement class 0, though still
// static with false. Without them the class is 0, while the move cost class is 2, a scale of its
// own.
TEST(UnitClasses, FixedGunsWithTrucksAreStaticOnlyLoosely)
{
    ScenarioBuilder builder;
    fx::installFixtureEquipment();
    CUnitType* unit = builder.addUnit(0, 2, 2);
    fx::giveSlots(unit, {{fx::kFixedGun, 10}, {fx::kTruck, 2}});
    EXPECT_FALSE(isStaticUnit(unit, true));
    EXPECT_TRUE(isStaticUnit(unit, false));
    EXPECT_NE(getUnitMovementClass(unit, false), 0);
    fx::giveSlots(unit, {{fx::kFixedGun, 10}});
    EXPECT_EQ(getUnitMovementClass(unit, false), 0);
    EXPECT_EQ(getUnitMoveCostClass(unit), 2);
}

TEST(UnitClasses, CarriersAndStackSize)
{
    ScenarioBuilder builder;
    fx::installFixtureEquipment();
    setEquipmentFlag(equipmentTable[20], EquipmentFlag::CarrierNaval, true);
    CUnitType* fleet = builder.addUnit(0, 2, 2, 77);
    fx::giveSlots(fleet, {{20, 2}, {20, 1}, {fx::kShip, 3}});
    // Damage 67 puts the single carrier in slot 1 out of use, which leaves the two in slot 0.
    fleet->slots[1].damage = 67;
    EXPECT_EQ(countUsableCarriers(fleet), 2);
    EXPECT_TRUE(hasUsableCarrier(fleet));
    EXPECT_EQ(unitStackSize(fleet), 150000);
    CUnitType* rifles = builder.addUnit(0, 2, 3);
    fx::giveSlots(rifles, {{fx::kRifle, 10}, {fx::kTruck, 2}});
    // On land this unit has no stack size; on ships its items count, 400 for the ten riflemen and
    // 240 for the two trucks, 640 together.
    EXPECT_EQ(unitStackSize(rifles), 0);
    replaceUnitStatus(rifles, kStatusAtSea);  // embarked on ships: its items count
    EXPECT_EQ(unitStackSize(rifles), 40 * 10 + 40 * 6);
}

TEST(UnitClasses, AirRolesAreTheSameFromTheCache)
{
    ScenarioBuilder builder;
    fx::installFixtureEquipment();
    forceVariables.globalAirHandicap[0] = 100;
    CUnitType* bomber = builder.addUnit(0, 2, 2, 43);
    fx::giveSlots(bomber, {{fx::kPlane, 4}});
    CUnitType* rifles = builder.addUnit(0, 3, 3);
    fx::giveSlots(rifles, {{fx::kRifle, 4}});
    // Clearing first makes these answers come from the unit itself; the second round, after the
    // build, has the cache to read and must agree.
    clearUnitCapabilityCache();
    const bool before[5] = {isAirGroundAttackUnit(bomber), isAirToAirCapable(bomber), hasAirCapabilityBit8(bomber),
                            isNavalStrikeAirUnit(bomber, kOffMap, kOffMap), showsRestLabel(bomber)};
    buildUnitCapabilityCache();
    const bool after[5] = {isAirGroundAttackUnit(bomber), isAirToAirCapable(bomber), hasAirCapabilityBit8(bomber),
                           isNavalStrikeAirUnit(bomber, kOffMap, kOffMap), showsRestLabel(bomber)};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(before[i], after[i]) << i;
    // Fixed values are checked too, since two rounds that agree could both be wrong.
    EXPECT_TRUE(after[0]);
    EXPECT_TRUE(after[1]);
    EXPECT_FALSE(after[2]);
    EXPECT_EQ(unitCapabilityCache(rifles), 0);
    // A naval strike aircraft over a playable hex without ships is no naval striker there.
    EXPECT_TRUE(isNavalStrikeAirUnit(bomber, kOffMap, kOffMap));
    EXPECT_FALSE(isNavalStrikeAirUnit(bomber, 5, 5));
    // An enemy ship on the hex turns the answer, with nothing changed on the aircraft and the
    // cache not rebuilt.
    CUnitType* ship = builder.addUnit(1, 5, 5, 75);
    fx::giveSlots(ship, {{fx::kShip, 1}});
    EXPECT_TRUE(isNavalStrikeAirUnit(bomber, 5, 5));
    // The cache is global and would otherwise carry this test's entries into later tests.
    clearUnitCapabilityCache();
}

// Icon 86 makes a bicycle unit until its own hex is very cold while the environment option is on;
// the test sets both before it asks again.
TEST(UnitClasses, BicycleTroopsWalkInTheDeepCold)
{
    ScenarioBuilder builder;
    CUnitType* unit = builder.addUnit(0, 2, 2, 86);
    EXPECT_TRUE(isBicycleUnit(unit));
    gameOptions.option[kOptionEnvironment] = 1;
    terrainGrid[hexIndex(2, 2)].ownerAndWeather |= kHexVeryCold;
    EXPECT_FALSE(isBicycleUnit(unit));
}

}  // namespace
