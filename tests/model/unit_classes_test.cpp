// Tests of unit kinds by icon and of the movement class over the unit's equipment.
#include "model/unit_classes.h"

#include <gtest/gtest.h>

#include "equipment/equipment_record.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using zarvonne::test::ScenarioBuilder;

enum Type { kRifle = 1, kFixedGun = 2, kTruck = 3, kPlane = 4, kNavalPlane = 5, kShip = 6, kHorse = 7 };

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
    EXPECT_EQ(getUnitMovementClass(unit, true), 2);
    EXPECT_EQ(getUnitMovementClass(nullUnit, false), 15);
    unit->iconId = 108;  // attack helicopter
    replaceUnitStatus(unit, kStatusDefending);
    EXPECT_EQ(getUnitMovementClass(unit, false), 13);
}

TEST(UnitClasses, IconTests)
{
    ScenarioBuilder builder;
    CUnitType* unit = builder.addUnit(1, 2, 2, 41);
    EXPECT_TRUE(isAirUnit(unit));
    EXPECT_FALSE(isGroundUnit(unit));
    unit->secondaryIconId = 10;
    EXPECT_TRUE(isGroundUnit(unit));
    unit->iconId = 109 + 128 * 3;
    EXPECT_TRUE(isHelicopterUnit(unit));
    EXPECT_FALSE(isAttackHelicopterUnit(unit));
    EXPECT_FALSE(isAirUnit(nullUnit));
    CUnitType* coastal = builder.addUnit(1, 2, 2, 62);
    EXPECT_TRUE(isStaticUnit(coastal, true));
    EXPECT_FALSE(isStaticUnit(coastal, false));
}

}  // namespace
