// A small hand-made equipment table for the tests of the unit figures: a dozen types with chosen
// flags and values, a helper that fills a unit's slots, and a fixture that installs them.
#pragma once

#include <initializer_list>
#include <utility>

#include <gtest/gtest.h>

#include "equipment/equipment_record.h"
#include "model/scenario_state.h"
#include "model/strength_figures.h"
#include "model/unit_record.h"
#include "support/scenario_builder.h"

namespace zarvonne::test {

enum FixtureType : int {
    kRifle = 1,      // foot, AP 10, DF 10, AT 2
    kTruck = 2,      // transport, motorized
    kTank = 3,       // armoured, motorized: AT 40, AP 20, DF 60, base defence 40, armour 100
    kGun = 4,        // static long-range gun: range 20 km, AP 30, shell 150 kg
    kFixedGun = 5,   // fixed long-range gun
    kPlane = 6,      // high-altitude aircraft, long range 100 km, AA 20, AP 40
    kShip = 7,       // light naval, long range 20 km, AP 50, DF 100
    kEngineer = 8,   // engineer, foot
    kDigger = 9,     // the four digging flags: active defender, foot, airborne allowed, agile
    kHeli = 10,      // heavy transport helicopter
    kSupport = 11,   // headquarters support equipment
    kCommand = 12,   // headquarters command equipment
    kFording = 13,   // major fording support
    kInvalid = 14,   // a category header, never counted
};

inline void setFlags(EquipmentRecord& r, std::initializer_list<EquipmentFlag> flags)
{
    for (EquipmentFlag f : flags)
        setEquipmentFlag(r, f, true);
}

// Clears records 0..30 and fills the fixture types; the naval classes get their built-in values.
inline void installFixtureEquipment()
{
    using F = EquipmentFlag;
    for (int i = 0; i <= 30; ++i)
        equipmentTable[i] = EquipmentRecord{};
    for (int i = 0; i < kBuiltInNavalClassCount; ++i)
        navalClassTable[i] = builtInNavalClasses[i];
    for (int i = kBuiltInNavalClassCount; i < 10; ++i)
        navalClassTable[i] = NavalClassRecord{};

    EquipmentRecord& rifle = equipmentTable[kRifle];
    setFlags(rifle, {F::SlowMovement, F::Infantry});
    rifle.AT = 2;
    rifle.effectiveAntiPersonnel = 10;
    rifle.effectiveDefense = 10;

    setFlags(equipmentTable[kTruck], {F::Transport, F::MotorizedMovement});
    equipmentTable[kTruck].effectiveDefense = 2;

    EquipmentRecord& tank = equipmentTable[kTank];
    setFlags(tank, {F::Armored, F::MotorizedMovement});
    tank.AT = 40;
    tank.effectiveAntiPersonnel = 20;
    tank.effectiveDefense = 60;
    tank.baseDefense = 40;
    tank.ARMOR = 100;

    EquipmentRecord& gun = equipmentTable[kGun];
    setFlags(gun, {F::Static, F::LongRange});
    gun.ARTY_RNG = 20;
    gun.effectiveAntiPersonnel = 30;
    gun.SHELL_W = 150;
    gun.effectiveDefense = 5;

    EquipmentRecord& fixed = equipmentTable[kFixedGun];
    setFlags(fixed, {F::Fixed, F::LongRange});
    fixed.ARTY_RNG = 20;
    fixed.effectiveAntiPersonnel = 30;

    EquipmentRecord& plane = equipmentTable[kPlane];
    setFlags(plane, {F::HighAltitudeAircraft, F::LongRange});
    plane.ARTY_RNG = 100;
    plane.AA = 20;
    plane.effectiveAntiPersonnel = 40;
    plane.effectiveDefense = 8;

    EquipmentRecord& ship = equipmentTable[kShip];
    setFlags(ship, {F::LightNaval, F::LongRange});
    ship.ARTY_RNG = 20;
    ship.effectiveAntiPersonnel = 50;
    ship.effectiveDefense = 100;

    setFlags(equipmentTable[kEngineer], {F::Engineer, F::SlowMovement});
    setFlags(equipmentTable[kDigger], {F::ActiveDefender, F::SlowMovement, F::AirborneMovementAllowed, F::Agile});
    equipmentTable[kDigger].effectiveAntiPersonnel = 10;
    equipmentTable[kDigger].effectiveDefense = 10;
    setFlags(equipmentTable[kHeli], {F::HelicopterMovement, F::HeavyTransportHelicopter});
    setFlags(equipmentTable[kSupport], {F::Support});
    setFlags(equipmentTable[kCommand], {F::Command});
    setFlags(equipmentTable[kFording], {F::MajorFordingSupport});
    setFlags(equipmentTable[kInvalid], {F::Invalid, F::SlowMovement});
    equipmentTable[kInvalid].effectiveAntiPersonnel = 1000;
}

// Replaces the unit's slots by the given ones (type, number), each with MAX = number.
inline void giveSlots(CUnitType* unit, std::initializer_list<std::pair<int, int>> slots)
{
    ScenarioBuilder::giveSlots(unit, slots);
}

// The fixture types installed on a scenario of scale 9 at noon, air handicaps at 100 and the
// display divisor cleared; `fullUnit` places a unit at full proficiency, readiness and supply.
class FiguresTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        installFixtureEquipment();
        scenarioEnvironment.scale = 9;
        scenarioCalendar.turnLength = 0;
        scenarioCalendar.startHour = 12;
        strengthScale = 0;
        forceVariables.globalAirHandicap[0] = forceVariables.globalAirHandicap[1] = 100;
    }
    CUnitType* fullUnit(int force, int column, int row, int icon = 10)
    {
        CUnitType* unit = builder.addUnit(force, column, row, icon);
        unit->proficiency = 100;
        unit->readiness = 100;
        unit->supply = 100;
        return unit;
    }
    ScenarioBuilder builder;
};

}  // namespace zarvonne::test
