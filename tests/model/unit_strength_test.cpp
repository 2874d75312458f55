// Tests of the unit strength by kind and mode: per-slot rules, terrain and deployment factors,
// day and night, quality and the raw modes.
#include "model/unit_strength.h"

#include <gtest/gtest.h>

#include <vector>

#include "equipment/equipment_record.h"
#include "model/figures_fixture.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

// The figures' fixture with its own scenario settings only: the strength tests leave the display
// divisor and the air handicaps as they are. `fullUnit` gives a unit of full quality, every
// whole-unit factor neutral.
class UnitStrength : public FiguresTest {
protected:
    // This replaces the base fixture's SetUp without calling it, so settings made there do not
    // apply here. A test that needs another scale or turn length changes it itself, and later
    // calls in that test keep the change.
    void SetUp() override
    {
        installFixtureEquipment();
        scenarioEnvironment.scale = 9;
        // Six-hour turns starting at noon: turn 0 is a day turn.
        scenarioCalendar.turnLength = 0;
        scenarioCalendar.startHour = 12;
        scenarioCalendar.currentTurn = 0;
    }
};

TEST_F(UnitStrength, NoItemsOnHandIsZeroForEveryKindAndMode)
{
    CUnitType* unit = fullUnit(0, 2, 2);
    giveSlots(unit, {{kRifle, 0}, {kTank, 0}});
    // The maximum is set while the number on hand stays 0, so a figure that wrongly counted the
    // slot's full strength would show up here.
    unit->slots[0].max = 10;
    for (int kind = 0; kind <= 21; ++kind)
        for (int mode = 0; mode <= 13; ++mode)
            EXPECT_EQ(getUnitStrength(unit, kind, mode, 1, 100), 0) << kind << "/" << mode;
}

TEST_F(UnitStrength, HeadcountCountsTenPerValidItem)
{
    CUnitType* unit = fullUnit(0, 2, 2);
    giveSlots(unit, {{kTruck, 5}, {kInvalid, 3}, {kSupport, 1}});
    // Five trucks and one support item count, (5 + 1) x 10 = 60; the three invalid items add
    // nothing.
    EXPECT_EQ(getUnitStrength(unit, kStrengthAntiArmor, kModeHeadcount, 0, 0), 60);
}

TEST_F(UnitStrength, RawModeSkipsQualityAndNight)
{
    CUnitType* unit = fullUnit(0, 2, 2);
    giveSlots(unit, {{kRifle, 10}});
    unit->proficiency = 0;
    unit->readiness = 0;
    unit->supply = 0;
    // With all three quality values at 0 the raw figure keeps its full 100, while the plain one
    // falls to 0.
    EXPECT_EQ(getUnitStrength(unit, kStrengthAntiPersonnel, kModeRaw, 0, 0), 100);
    EXPECT_EQ(getUnitStrength(unit, kStrengthAntiPersonnel, kModePlain, 0, 0), 0);
    unit->proficiency = 50;
    unit->readiness = 100;
    unit->supply = 100;
    // Proficiency weighs twice as much as readiness or supply: 2 x 50 + 100 + 100 = 300 of a
    // possible 400, so 75 of the raw 100 remain.
    EXPECT_EQ(getUnitStrength(unit, kStrengthAntiPersonnel, kModePlain, 0, 0), 75);  // 300 / 400
}

TEST_F(UnitStrength, NightAndTrain)
{
    CUnitType* unit = fullUnit(0, 2, 2);
    giveSlots(unit, {{kRifle, 10}});
    EXPECT_EQ(getUnitStrength(unit, kStrengthAntiPersonnel, kModePlain, 0, 0), 100);
    scenarioCalendar.currentTurn = 1;  // 18:00: night, night proficiency 33
    // At night the proficiency of 33 counts double in percent, 2 x 33 = 66.
    EXPECT_EQ(getUnitStrength(unit, kStrengthAntiPersonnel, kModePlain, 0, 0), 66);
    scenarioCalendar.turnLength = 2;  // day turns mix day and night
    // A turn that covers both phases takes the middle of the two figures, (100 + 66) / 2 = 83.
    EXPECT_EQ(getUnitStrength(unit, kStrengthAntiPersonnel, kModePlain, 0, 0), 83);
    scenarioCalendar.turnLength = 0;
    // Back to the noon turn, so that the 25 below shows the train's quarter alone and not the
    // night as well.
    scenarioCalendar.currentTurn = 0;
    replaceUnitStatus(unit, kStatusOnTrain);
    EXPECT_EQ(getUnitStrength(unit, kStrengthAntiPersonnel, kModePlain, 0, 0), 25);
}

TEST_F(UnitStrength, DefendingFactorsOfTerrainAndDeployment)
{
    struct Case {
        const char* what;
        int feature;
        int status;
        int expected;  // kind 4 of 10 riflemen (defence 10 each, slow factor)
    };
    // Ten riflemen at 10 each make the base of 100. Defending doubles it, and a fortification
    // gives eight times even to a mobile unit. Terrain and deployment combine as the root of their
    // squares, cut to a whole number per item before multiplying: 89.4 becomes 89, and 10 x 89 =
    // 890 rather than 894.
    const Case cases[] = {
        {"open, defending", 0, kStatusDefending, 200},
        {"open, mobile", 0, kStatusMobile, 100},
        {"mountains, defending", kFeatureMountains, kStatusDefending, 360},  // sqrt(30^2 + 20^2)
        {"fortification", kFeatureFortified, kStatusMobile, 800},
        {"badlands, fortified", kFeatureBadlands, kStatusFortified, 890},    // sqrt(40^2 + 80^2) = 89
    };
    for (const Case& c : cases) {
        // A new builder starts each case from a fresh scenario, so the terrain of the case before
        // does not carry over. The equipment, scale and start hour are therefore set again after
        // it.
        ScenarioBuilder fresh;
        installFixtureEquipment();
        scenarioEnvironment.scale = 9;
        scenarioCalendar.startHour = 12;
        CUnitType* unit = fullUnit(0, 2, 2);
        giveSlots(unit, {{kRifle, 10}});
        replaceUnitStatus(unit, c.status);
        if (c.feature != 0)
            fresh.feature(2, 2, c.feature);
        EXPECT_EQ(getUnitStrength(unit, kStrengthDefense, kModeDefending, 0, 0), c.expected) << c.what;
    }
}

TEST_F(UnitStrength, OffTheMapMeasuresInModeZero)
{
    CUnitType* unit = builder.addUnitOffMap(0);
    unit->proficiency = 100;
    giveSlots(unit, {{kRifle, 10}});
    // The fortified hex is a trap: none of the three modes below may pick up its factor for a unit
    // that stands on no hex.
    builder.feature(2, 2, kFeatureFortified);
    for (int mode : {kModeDefending, kModeClear, kModeActive})
        EXPECT_EQ(getUnitStrength(unit, kStrengthDefense, mode, 0, 0),
                  getUnitStrength(unit, kStrengthDefense, kModePlain, 0, 0))
            << mode;
}

TEST_F(UnitStrength, WaterPenaltyWhenAttacking)
{
    CUnitType* unit = fullUnit(0, 2, 2);
    giveSlots(unit, {{kRifle, 10}});
    // The 2/3 applies before there is any river, so the drop from 66 to 46 below is the water's
    // doing alone.
    EXPECT_EQ(getUnitStrength(unit, kStrengthAntiPersonnel, kModeAttacking, 1, 0), 66);  // 2/3 of 100
    builder.feature(2, 2, kFeatureRiver, 1);
    // 100 x 7 / 10 = 70, and 2/3 of that is 46 after rounding down.
    EXPECT_EQ(getUnitStrength(unit, kStrengthAntiPersonnel, kModeAttacking, 1, 0), 46);  // * 7 / 10, then 2/3
}

TEST_F(UnitStrength, ReconnaissanceFallsWithDistance)
{
    EquipmentRecord& scout = equipmentTable[20];
    // Starting from a blank record leaves reconnaissance and range as the only things this item
    // can contribute.
    scout = EquipmentRecord{};
    setFlags(scout, {EquipmentFlag::Reconnaissance, EquipmentFlag::LongRange});
    scout.ARTY_RNG = 9;  // effective range 10 hexes
    CUnitType* unit = fullUnit(0, 2, 2);
    giveSlots(unit, {{20, 10}});
    EXPECT_EQ(getUnitStrength(unit, kStrengthReconnaissance, kModePlain, 1, 0), 90);
    EXPECT_EQ(getUnitStrength(unit, kStrengthReconnaissance, kModePlain, 5, 0), 45);
    // The figure reaches 0 at the effective range itself, not one hex beyond it.
    EXPECT_EQ(getUnitStrength(unit, kStrengthReconnaissance, kModePlain, 10, 0), 0);
    unit->iconId = 59;  // special forces see twice as far
    EXPECT_EQ(getUnitStrength(unit, kStrengthReconnaissance, kModePlain, 1, 0), 180);
}

TEST_F(UnitStrength, CommandSupportOfAHeadquarters)
{
    CUnitType* hq = fullUnit(0, 2, 2, 0);
    hq->size = 3;  // battalion: need 5
    giveSlots(hq, {{kSupport, 3}});
    hq->slots[0].max = 10;
    // Only 3 support items are on hand, yet a maximum of 10 is enough to meet the need of 5 in
    // full. With the maximum of 4 below, the 3 on hand decide: 3 / 5 = 60.
    EXPECT_EQ(getUnitStrength(hq, kStrengthCommandSupport, kModeRaw, 0, 0), 100);
    hq->slots[0].max = 4;
    EXPECT_EQ(getUnitStrength(hq, kStrengthCommandSupport, kModeRaw, 0, 0), 60);
    hq->iconId = 10;  // not a headquarters
    EXPECT_EQ(getUnitStrength(hq, kStrengthCommandSupport, kModeRaw, 0, 0), 0);
}

// Empty slots are skipped when summing, except where the figure counts more than the items: a
// headquarters' support by the slot's maximum and a nuclear strike by the warhead.
TEST_F(UnitStrength, EmptySlotsCountOnlyForSupportAndWarheads)
{
    // The warhead is added to the shared gun record, so each gun row below has it; only the
    // nuclear attack status brings its 500 into the figure.
    equipmentTable[kGun].NUKE = 500;
    struct Case {
        const char* name;
        int icon;
        int emptyType;
        int status;
        int kind;
        int mode;
        int expected;
    };
    // The second slot is empty in each row but has a maximum of 10. In the last row the 20 comes
    // from the ten riflemen alone; the tank slot gives nothing despite its maximum.
    const Case cases[] = {
        {"support kept by its maximum", 0, kSupport, kStatusDefending, kStrengthCommandSupport, kModeRaw, 100},
        {"warhead of a nuclear strike", 16, kGun, kStatusNuclearAttack, kStrengthBombardment, kModeClear, 500},
        {"no warhead without the strike", 16, kGun, kStatusDefending, kStrengthBombardment, kModeClear, 0},
        {"an empty tank slot fires nothing", 10, kTank, kStatusDefending, kStrengthAntiArmor, kModeRaw, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CUnitType* unit = fullUnit(0, 2, 2, c.icon);
        unit->size = 3;  // battalion: support need 5
        // The riflemen keep the unit from being wholly empty, since a unit with no items at all
        // scores 0 in every kind.
        giveSlots(unit, {{kRifle, 10}, {c.emptyType, 0}});
        unit->slots[1].max = 10;
        unit->status = static_cast<std::uint32_t>(c.status);
        EXPECT_EQ(getUnitStrength(unit, c.kind, c.mode, 1, 0), c.expected);
    }
}

TEST_F(UnitStrength, DamagedShipKeepsItsShare)
{
    CUnitType* ship = fullUnit(0, 2, 2, 75);
    giveSlots(ship, {{kShip, 4}});
    EXPECT_EQ(getUnitStrength(ship, kStrengthAntiPersonnel, kModeRaw, 0, 0), 200);
    // Four ships score 50 each. Damage of 100 in the slot costs 50 of the 200, as much as one
    // ship, although the number on hand stays 4.
    ship->slots[0].damage = 100;
    EXPECT_EQ(getUnitStrength(ship, kStrengthAntiPersonnel, kModeRaw, 0, 0), 150);
}

TEST_F(UnitStrength, RangeLimitsFire)
{
    CUnitType* unit = fullUnit(0, 2, 2);
    giveSlots(unit, {{kRifle, 10}});
    // The 120 equals the 100 anti-personnel and 20 anti-armour points that ten riflemen score
    // elsewhere in these tests. Their reach is one hex, so distance 2 gives 0.
    EXPECT_EQ(getUnitStrength(unit, kStrengthCombinedFire, kModePlain, 1, 0), 120);
    EXPECT_EQ(getUnitStrength(unit, kStrengthCombinedFire, kModePlain, 2, 0), 0);
    CUnitType* gun = fullUnit(0, 3, 3, 16);
    giveSlots(gun, {{kGun, 2}});
    // The last hex of the range still counts in full: two guns give 60 at 21 hexes and nothing at
    // 22.
    EXPECT_EQ(getUnitStrength(gun, kStrengthBombardment, kModeRaw, 21, 0), 60);
    EXPECT_EQ(getUnitStrength(gun, kStrengthBombardment, kModeRaw, 22, 0), 0);
    EXPECT_EQ(getUnitStrength(gun, kStrengthShellWeight, kModeRaw, 5, 0), 300);
}

TEST_F(UnitStrength, EngineeringByMovementLeftAndRate)
{
    CUnitType* unit = fullUnit(0, 2, 2, 55);
    giveSlots(unit, {{kEngineer, 10}});
    unit->fullMovement = 0;  // a file may hold 0: counts as nothing spent
    EXPECT_EQ(getUnitStrength(unit, kStrengthEngineering, kModeRaw, 0, 0), 180);
    unit->fullMovement = 10;
    // The steps from here build on one another and must keep their order. Half the movement left
    // halves 180 to 90, the rate of 50 percent halves it again to 45, and the smaller hexes
    // multiply that by four, back to 180.
    unit->movementLeft = 5;
    EXPECT_EQ(getUnitStrength(unit, kStrengthEngineering, kModeRaw, 0, 0), 90);
    scenarioVariables.engineeringRate = 50;
    EXPECT_EQ(getUnitStrength(unit, kStrengthEngineering, kModeRaw, 0, 0), 45);
    scenarioEnvironment.scale = 7;  // 0.25 km hexes: four times the work per hex
    EXPECT_EQ(getUnitStrength(unit, kStrengthEngineering, kModeRaw, 0, 0), 180);
    // The handicap works out as 10 / 10 = 1, so the figure must stay as it was.
    computerSides = 0;  // the computer's handicap: (2 + 8) / 10
    EXPECT_EQ(getUnitStrength(unit, kStrengthEngineering, kModeRaw, 0, 0), 180);
}

TEST_F(UnitStrength, AntiAirKindsByTheKindOfEquipment)
{
    // AA 30, 7 items. High (kind 2): AA x N for high-altitude AA, aircraft and high/low AA, else
    // 0; its active form (kind 10) only for active defenders. All-round (kind 3): AA x N for
    // aircraft, AA x N / 3 for high-altitude AA, else 2 x AA x N / 5.
    using F = EquipmentFlag;
    struct Case {
        const char* what;
        std::vector<F> flags;
        int high, active, all;
    };
    // With 30 x 7 = 210, the three all-round rules give clearly different results: 210 for
    // aircraft, 210 / 3 = 70 for high-altitude AA and 2 x 210 / 5 = 84 for the rest. A row that
    // took the wrong rule would therefore fail.
    const Case cases[] = {
        {"plain gun", {}, 0, 0, 84},
        {"plain gun, active", {F::ActiveDefender}, 0, 0, 84},
        {"high-altitude AA", {F::HighAltitudeAA}, 210, 0, 70},
        {"high-altitude AA, active", {F::HighAltitudeAA, F::ActiveDefender}, 210, 210, 70},
        {"high/low AA", {F::HighLowAltitudeAA}, 210, 0, 84},
        {"low-altitude aircraft", {F::LowAltitudeAircraft}, 210, 0, 210},
        {"high-altitude aircraft", {F::HighAltitudeAircraft}, 210, 0, 210},
    };
    constexpr int kType = 25;
    for (const Case& c : cases) {
        // The record is blanked for each case, or the flags of the row before would still be set.
        equipmentTable[kType] = EquipmentRecord{};
        equipmentTable[kType].AA = 30;
        for (F flag : c.flags)
            setEquipmentFlag(equipmentTable[kType], flag, true);
        CUnitType* unit = fullUnit(0, 2, 2);
        giveSlots(unit, {{kType, 7}});
        EXPECT_EQ(getUnitStrength(unit, kStrengthAntiAirHigh, kModeRaw, 0, 0), c.high) << c.what;
        EXPECT_EQ(getUnitStrength(unit, kStrengthActiveAntiAirHigh, kModeRaw, 0, 0), c.active) << c.what;
        EXPECT_EQ(getUnitStrength(unit, kStrengthAntiAir, kModeRaw, 0, 0), c.all) << c.what;
    }
}

TEST_F(UnitStrength, VisibilityAndPhase)
{
    EXPECT_EQ(airVisibilityPercent(false, kModeDefending, 2), 0);
    EXPECT_EQ(airVisibilityPercent(false, kModeLightRain, 2), 66);
    // Heavy rain and the phase act together: this is a third of the 66 that light rain alone
    // leaves by day.
    EXPECT_EQ(airVisibilityPercent(false, kModeNavalHeavyRain, 0), 22);
    EXPECT_EQ(airVisibilityPercent(false, kModeClear, 1), 33);
    EXPECT_EQ(airVisibilityPercent(true, kModeHeavyRain, 1), 66);
    // Phase 2 is day and 1 is night. Turn 0 starts at noon; turn 2 starts at 12 + 2 x 6 = 24,
    // midnight.
    EXPECT_EQ(getDayNightPhase(), 2);
    scenarioCalendar.currentTurn = 2;
    EXPECT_EQ(getDayNightPhase(), 1);
    // With the advanced rules off there is no night: the same midnight turn now answers as day.
    advancedRulesOff = 1;
    EXPECT_EQ(getDayNightPhase(), 2);
}

}  // namespace
