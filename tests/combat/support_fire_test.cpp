// Air support totals, anti-aircraft contributions, odds figures, suppression and the passive share.
#include "combat/support_fire.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/game_host.h"
#include "model/scenario_state.h"
#include "equipment/equipment_record.h"
#include "model/attack_order_queries.h"
#include "model/unit_classes.h"
#include "model/strength_figures.h"
#include "combat/fire_targets.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

using zarvonne::test::ScenarioBuilder;

namespace {

// Icon numbers for addUnit. They, and not the equipment in the slots, decide here whether a unit
// counts as air or ground.
constexpr int kInfantry = 10;
constexpr int kFighter = 40;
constexpr int kAntiAircraft = 20;

TEST(SumSupportStrength, EmptyOrIneligibleListsGiveZeroTotals)
{
    ScenarioBuilder builder;
    CUnitType* ground = builder.addUnit(0, 5, 5, kInfantry);
    CUnitType* offMap = builder.addUnitOffMap(0, kFighter);
    // An empty list, a ground unit, and a list of entries that are not on the map or no unit at
    // all. The last one shows that such entries are skipped without an error.
    const std::vector<std::vector<CUnitType*>> lists = {{}, {ground}, {offMap, nullUnit, nullptr}};
    for (const auto& list : lists) {
        const SupportTotals totals = sumSupportStrength(0, 6, 6, list, kNoUnit, false);
        EXPECT_EQ(totals.flag, 0);
        EXPECT_EQ(totals.airAttack[0], 0);
        EXPECT_EQ(totals.airAttack[1], 0);
        EXPECT_EQ(totals.airDefence[0], 0);
        EXPECT_EQ(totals.airDefence[1], 0);
    }
}

// Four wings of 400 planes with a raised AA value push the sum past what a 16-bit integer can
// hold. The expected total is built from the strength of each wing, so the test does not depend on
// the strength formula itself.
TEST(SumSupportStrength, TotalsPastSixteenBitsAreKept)
{
    ScenarioBuilder builder;
    builder.equipScenario();
    equipmentTable[zarvonne::test::kEqPlane].AA = 2000;
    // Cached capabilities may stem from the old record, so the cache is cleared after each change
    // to equipmentTable.
    clearUnitCapabilityCache();
    forceVariables.globalAirHandicap[0] = 100;
    std::vector<CUnitType*> wings;
    long long expected = 0;
    for (int i = 0; i < 4; ++i) {
        CUnitType* wing = builder.addUnit(0, 5, 5, kFighter);
        ScenarioBuilder::giveSlots(wing, {{zarvonne::test::kEqPlane, 400}});
        wing->proficiency = 100;
        wing->readiness = 100;
        wing->supply = 100;
        expected += unitFireStrengthAtHex(wing, 5, 5, kStrengthAntiAirHigh);
        wings.push_back(wing);
    }
    // Makes sure the figures really pass the 16-bit limit; otherwise the comparison below would
    // show nothing about it.
    ASSERT_GT(expected, 32767);
    const SupportTotals totals = sumSupportStrength(0, 5, 5, wings, kNoUnit, false);
    EXPECT_EQ(totals.airAttack[0], expected);
    EXPECT_EQ(totals.airAttack[1], 0);
    // The index names a unit to leave out, so the total must fall by exactly that wing's share.
    const SupportTotals without = sumSupportStrength(0, 5, 5, wings, getUnitIndex(wings[0]), false);
    EXPECT_EQ(without.airAttack[0], expected - unitFireStrengthAtHex(wings[0], 5, 5, kStrengthAntiAirHigh));
}

TEST(CanSupportHex, OwnHexAnyStatusOtherHexOnlyOnMissionOverAir)
{
    struct Case {
        const char* name;
        int status;
        int column;
        int row;
        bool airAtTarget;
        bool airToAir;
        bool expected;
    };
    // For a wing the status Entrenched stands for the air superiority mission. Its own hex is open
    // to it in any status. Another hex needs the mission and also either air units at the target
    // or a wing able to fight air to air.
    const Case cases[] = {
        {"own hex, any status", kStatusMoving, 5, 5, false, false, true},
        {"other hex, not on air superiority", kStatusMoving, 7, 5, true, false, false},
        {"other hex without air units", kStatusEntrenched, 7, 5, false, false, false},
        {"other hex with air units", kStatusEntrenched, 7, 5, true, false, true},
        {"air-to-air on its mission reaches any hex", kStatusEntrenched, 7, 5, false, true, true},
    };
    for (const Case& c : cases) {
        ScenarioBuilder builder;
        builder.equipScenario();
        // With an AA value of 0 the wing loses its air-to-air ability, which the assertion further
        // down confirms before the rule is tested.
        if (!c.airToAir)
            equipmentTable[zarvonne::test::kEqPlane].AA = 0;
        // Far enough to reach the target hex two columns away.
        equipmentTable[zarvonne::test::kEqPlane].ARTY_RNG = 500;
        clearUnitCapabilityCache();
        CUnitType* wing = builder.addUnit(0, 5, 5, kFighter);
        ScenarioBuilder::giveSlots(wing, {{zarvonne::test::kEqPlane, 6}});
        replaceUnitStatus(wing, c.status);
        if (c.airAtTarget)
            ScenarioBuilder::giveSlots(builder.addUnit(1, 7, 5, kFighter), {{zarvonne::test::kEqPlane, 2}});
        ASSERT_EQ(isAirToAirCapable(wing), c.airToAir) << c.name;
        EXPECT_EQ(canSupportHex(wing, c.column, c.row, true, false), c.expected) << c.name;
    }
    // The table was changed for these cases, so results cached from it must not reach the next
    // test.
    clearUnitCapabilityCache();
}

// With kOffMap in place of a hex the question is only whether the unit can fly air superiority. A
// ground unit and a wing on another status can't; a wing on the mission can if it is air-to-air
// capable.
TEST(CanSupportHex, NoHexAsksForAirSuperiorityAlone)
{
    ScenarioBuilder builder;
    CUnitType* ground = builder.addUnit(0, 5, 5, kInfantry);
    CUnitType* wing = builder.addUnit(0, 5, 5, kFighter);
    replaceUnitStatus(wing, kStatusMoving);
    EXPECT_FALSE(canSupportHex(ground, kOffMap, kOffMap, false, false));
    EXPECT_FALSE(canSupportHex(wing, kOffMap, kOffMap, false, false));
    replaceUnitStatus(wing, kStatusEntrenched);
    EXPECT_EQ(canSupportHex(wing, kOffMap, kOffMap, false, false), isAirToAirCapable(wing));
}

TEST(AntiAircraftContribution, OnlyGroundUnitsOfTheForceWithItemsCount)
{
    ScenarioBuilder builder;
    builder.equipScenario();
    CUnitType* own = builder.addUnit(0, 5, 5, kAntiAircraft);
    CUnitType* enemy = builder.addUnit(1, 6, 6, kAntiAircraft);
    CUnitType* wing = builder.addUnit(0, 5, 5, kFighter);
    CUnitType* empty = builder.addUnit(0, 5, 5, kAntiAircraft);
    empty->slots[0].number = 0;
    // All three get the same planes in their slots, so the enemy is left out for its force and the
    // wing for its icon, not for lack of strength.
    for (CUnitType* u : {own, enemy, wing})
        ScenarioBuilder::giveSlots(u, {{zarvonne::test::kEqPlane, 10}});
    int total = 0;
    // The function adds to the total passed by reference, so one zero after the loop covers all
    // four units.
    for (const CUnitType* u : {enemy, wing, empty, static_cast<CUnitType*>(nullptr)})
        antiAircraftContribution(u, 0, 0, kStrengthAntiAirHigh, total);
    EXPECT_EQ(total, 0);
    antiAircraftContribution(own, 0, 0, kStrengthAntiAirHigh, total);
    EXPECT_EQ(total, getUnitStrength(own, kStrengthAntiAirHigh, kModePlain, 0, 0));
}

TEST(AntiAircraftContribution, AwayFromTheHexOutOfRangeNeedsTheAirDefenceNet)
{
    int contributed = 0;
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        ScenarioBuilder builder;
        builder.seed(seed).equipScenario();
        CUnitType* own = builder.addUnit(0, 5, 5, kAntiAircraft);
        ScenarioBuilder::giveSlots(own, {{zarvonne::test::kEqPlane, 10}});
        // One hex past this range is the nearest distance at which the unit's own reach no longer
        // helps.
        const int range = unitAirDefenceRange(own);
        // The contest fails: the other force's electronic support always wins.
        forceVariables.forceElectronicSupport[0] = 0;
        forceVariables.forceElectronicSupport[1] = 100;
        int total = 0;
        antiAircraftContribution(own, 0, range + 1, kStrengthAntiAirHigh, total);
        EXPECT_EQ(total, 0);
        // The contest and the communication check both hold nearly always.
        forceVariables.forceElectronicSupport[0] = 30000;
        forceVariables.forceElectronicSupport[1] = 0;
        forceVariables.forceCommunication[0] = 100;
        antiAircraftContribution(own, 0, range + 1, kStrengthAntiAirHigh, total);
        // A seed also counts when the strength at that distance is itself 0, because the total
        // can't then show whether the contest was won.
        contributed += total != 0 || getUnitStrength(own, kStrengthAntiAirHigh, kModePlain, range + 1, 0) == 0;
    }
    EXPECT_GT(contributed, 0);
}

// The map holds no units, so both strengths are 0. The figures must come out as 0 and not divide
// by zero, also for a hex off the map.
TEST(OddsFigures, ZeroWhenTheDivisorIsZero)
{
    ScenarioBuilder builder;
    EXPECT_EQ(assaultOddsPercent(5, 5), 0);
    EXPECT_EQ(strengthMixPercent(0, 5, 5, 0), 0);
    EXPECT_EQ(assaultOddsPercent(kOffMap, kOffMap), 0);
}

TEST(EntrenchmentSuppression, SquareRootOfTheWeightPerHexWidth)
{
    struct Case {
        int weight;
        int expected;
    };
    // Scale code 2: 10 km a hex.
    const Case cases[] = {{100000, 0}, {25000, 50}, {0, 100}, {-5, 100}, {400000, 0}, {1000, 90}};
    for (const Case& c : cases) {
        ScenarioBuilder builder;
        scenarioEnvironment.scale = 2;
        EXPECT_EQ(entrenchmentSuppression(3, 4, c.weight), c.expected) << c.weight;
        ASSERT_FALSE(headlessHost().log.empty());
        EXPECT_EQ(headlessHost().log.back().category, "ARTCombat:");
        // The log names the reduction, not what is left: for a weight of 1000 it says 10%, while
        // the function returns 90.
        EXPECT_NE(headlessHost().log.back().line.find("location 3,4 by " + std::to_string(100 - c.expected) + "%."),
                  std::string::npos);
    }
}

TEST(HexPassivePercent, ShareOfItemsThatAreNotActiveDefenders)
{
    ScenarioBuilder builder;
    builder.equipScenario();
    setEquipmentFlag(equipmentTable[zarvonne::test::kEqRifle], EquipmentFlag::ActiveDefender, true);
    CUnitType* a = builder.addUnit(0, 5, 5, kInfantry);
    // Three rifles are active defenders and one truck is not, so the share is 1 of 4, or 25 per
    // cent.
    ScenarioBuilder::giveSlots(a, {{zarvonne::test::kEqRifle, 3}, {zarvonne::test::kEqTruck, 1}});
    EXPECT_EQ(hexPassivePercent(5, 5), 25);
    builder.addUnit(0, 6, 6, kFighter);
    EXPECT_EQ(hexPassivePercent(6, 6), 0);  // an air stack has no passive share
    EXPECT_EQ(hexPassivePercent(7, 7), 0);  // empty
    EXPECT_EQ(hexPassivePercent(kOffMap, 0), 0);
}

}  // namespace
