// Tests of the side-start maintenance: disease losses and where they go, rail repairs, ship
// repairs in port, and the reset of the transport capacities.
#include "engine/side_start_maintenance.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "equipment/equipment_record.h"
#include "model/core_hooks.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/hex_marks.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

// The tests set this mark on hexes for force index 0, despite the 1 in its name.
constexpr std::uint8_t kSupplyMarkForce1 = 0x10;
constexpr int kShipIcon = 65;

// Force 0 owns the whole map here, so a test that needs an enemy hex must hand it over explicitly,
// as the rail repair test does with column 12.
struct Camp {
    ScenarioBuilder builder;

    Camp()
    {
        builder.equipScenario().ownAll(0);
        // The pools are global and outlive a Camp. Clearing them on construction lets each case
        // compare inventory and available with absolute figures instead of differences.
        for (auto& pools : replacementPools)
            for (ReplacementNode& node : pools)
                node = ReplacementNode{0, 0, 0, 1999, 0};
    }

    // Places a unit of force 0 with its equipment in slot 0 and leaves the icon to the builder, so
    // the naval tests set iconId themselves afterwards. The supply mark belongs to the hex, not to
    // the unit.
    CUnitType* unitWith(int column, int row, int type, int number, bool supplied)
    {
        CUnitType* unit = builder.addUnit(0, column, row);
        unit->slots[0] = {type, number, number, 0};
        if (supplied)
            builder.spotMarks(column, row, kSupplyMarkForce1);
        return unit;
    }
};

TEST(Pestilence, LossesGoToThePoolByKindAndSupply)
{
    struct Case {
        const char* name;
        int type;
        // With 10 items the cap is 5, so vehicles and men both end at 5. With a single item, half
        // the slot comes to no whole item, and nothing is lost.
        int number;
        bool supplied;
        int left;
        int inventory;   // the whole loss unless noted
        int available;
    };
    // Pestilence 100: non-living items lose half a percent each, living items a whole one; the loss
    // is capped at half the slot.
    const Case cases[] = {
        {"vehicles in supply go back to available", kEqTruck, 10, true, 5, 0, 5},
        {"vehicles out of supply go to inventory", kEqTruck, 10, false, 5, 5, 0},
        {"men out of supply go to inventory", kEqRifle, 10, false, 5, 5, 0},
        {"a single item never falls ill", kEqRifle, 1, false, 1, 0, 0},
        {"an empty slot loses nothing", kEqRifle, 0, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Camp camp;
        forceVariables.forcePestilence[0] = 100;
        CUnitType* unit = camp.unitWith(3, 3, c.type, c.number, c.supplied);
        // Whatever these trucks lose goes to the truck pool, so the rifle pool checked below must
        // still read zero.
        if (c.number == 0)
            unit->slots[1] = {kEqTruck, 2, 2, 0};  // keeps the unit in play
        applyPestilence(0);
        EXPECT_EQ(unit->slots[0].number, c.left) << c.name;
        EXPECT_EQ(replacementPools[0][c.type].inventory, c.inventory) << c.name;
        EXPECT_EQ(replacementPools[0][c.type].available, c.available) << c.name;
    }
}

TEST(Pestilence, LivingLossesInSupplyAreSplitBetweenInventoryAndAvailable)
{
    Camp camp;
    forceVariables.forcePestilence[0] = 100;
    CUnitType* unit = camp.unitWith(3, 3, kEqRifle, 10, true);
    applyPestilence(0);
    const ReplacementNode& node = replacementPools[0][kEqRifle];
    EXPECT_EQ(unit->slots[0].number, 5);
    // A loss of 5 cannot be halved evenly, so the sum is checked exactly while inventory may be 2
    // or 3. The test does not fix which pool gets the odd man.
    EXPECT_EQ(node.inventory + node.available, 5);
    EXPECT_GE(node.inventory, 2);
    EXPECT_LE(node.inventory, 3);
}

// No level is set here, so the test depends on the Camp setup bringing forcePestilence back to 0
// after the tests that raise it to 100.
TEST(Pestilence, LevelZero_WritesOnlyTheLevelLine)
{
    Camp camp;
    CUnitType* unit = camp.unitWith(3, 3, kEqRifle, 10, false);
    applyPestilence(0);
    EXPECT_EQ(unit->slots[0].number, 10);
    // This has to be an ASSERT: with an empty log, the next line would read past its end.
    ASSERT_EQ(headlessHost().log.size(), 1u);
    EXPECT_NE(headlessHost().log[0].line.find("pestilence level is 0%."), std::string::npos);
}

TEST(RailRepair, RepairsTheBestPlacedSuppliedHexesUpToTheForcesValue)
{
    Camp camp;
    for (int column : {3, 7, 12})
        camp.builder.feature(column, 5, kFeatureBrokenRail, 8);
    for (int column : {3, 7, 12})
        camp.builder.spotMarks(column, 5, kSupplyMarkForce1);
    camp.builder.supplyPoint(0, 7, 5, 0);
    // Column 12 has the same broken rail and supply mark as the others, but force 1 owns it, so it
    // must stay broken while columns 3 and 7 are repaired.
    camp.builder.owner(12, 5, 1);
    forceVariables.globalRailRepair[0] = 5;
    repairRailNetwork(0);
    // Feature constants count from 1 and the features array from 0, hence the subtraction. A
    // repair moves the value, here 8, unchanged from the broken rail entry to the rail entry.
    const auto rail = [](int column) { return terrainGrid[hexIndex(column, 5)].features[kFeatureRail - 1]; };
    const auto broken = [](int column) { return terrainGrid[hexIndex(column, 5)].features[kFeatureBrokenRail - 1]; };
    EXPECT_EQ(rail(7), 8);
    EXPECT_EQ(broken(7), 0);
    EXPECT_EQ(rail(3), 8);
    EXPECT_EQ(broken(12), 8) << "the enemy's hex";
}

TEST(RailRepair, RestoreTakesBackTheRailAndItsBridge)
{
    ScenarioBuilder builder;
    std::vector<std::string> heard;
    // The hook is global and holds a reference to the local list, so it must be reset before the
    // test returns. Checks in this test should stay EXPECT, since a failing ASSERT would return
    // early and leave the reference dangling.
    coreHooks().playSoundAtHex = [&heard](const char* name, int, int) { heard.emplace_back(name); };
    computerSides = 2;
    // Rail without broken rail stays as it is.
    builder.feature(4, 4, kFeatureRail, 9);
    restoreRailAtHex(4, 4, true);
    EXPECT_EQ(terrainGrid[hexIndex(4, 4)].features[kFeatureRail - 1], 9);
    EXPECT_TRUE(heard.empty());
    // Broken rail over a river with its bridge down: both come back.
    builder.feature(6, 6, kFeatureBrokenRail, 9).feature(6, 6, kFeatureRiver, 18);
    builder.conditionFlags(6, 6, kHexBridgeDestroyed);
    restoreRailAtHex(6, 6, true);
    const TerrainTile& tile = terrainGrid[hexIndex(6, 6)];
    EXPECT_EQ(tile.features[kFeatureRail - 1], 9);
    EXPECT_EQ(tile.features[kFeatureBrokenRail - 1], 0);
    EXPECT_EQ(tile.conditionFlags & kHexBridgeDestroyed, 0);
    // Rail and bridge come back in one call and give one sound, not two.
    EXPECT_EQ(heard, std::vector<std::string>{"railrd repair"});
    builder.feature(7, 7, kFeatureBrokenRail, 3);
    restoreRailAtHex(7, 7, false);
    restoreRailAtHex(mapMaxColumn + 1, 7, true);
    // The count stays at 1 because neither call above adds a sound: the first passes false, the
    // second names a column beyond the map edge.
    EXPECT_EQ(heard.size(), 1u);
    coreHooks() = CoreHooks{};
}

TEST(RailRepair, NothingWithoutRepairValueOrSupply)
{
    struct Case {
        int repairs;
        bool supplied;
    };
    // Each case blocks the repair in one way only: the first two have supply but a zero or
    // negative value, the last has a value of 3 but no supply.
    for (const Case& c : {Case{0, true}, Case{-4, true}, Case{3, false}}) {
        Camp camp;
        camp.builder.feature(3, 5, kFeatureBrokenRail, 8);
        if (c.supplied)
            camp.builder.spotMarks(3, 5, kSupplyMarkForce1);
        forceVariables.globalRailRepair[0] = c.repairs;
        repairRailNetwork(0);
        EXPECT_EQ(terrainGrid[hexIndex(3, 5)].features[kFeatureBrokenRail - 1], 8) << c.repairs;
    }
}

TEST(RailRepair, RepairUnitBonusFallsWithDistance)
{
    Camp camp;
    EXPECT_EQ(railRepairUnitBonus(5, 5, 0), 0);
    camp.builder.addUnit(0, 5, 7, 93);
    // The unit stands two rows away and gives 4. The same question for force 1 gives 0, because
    // the unit belongs to force 0.
    EXPECT_EQ(railRepairUnitBonus(5, 5, 0), 4);
    EXPECT_EQ(railRepairUnitBonus(5, 5, 1), 0);
}

TEST(NavalRepair, PortRepairsFasterThanASeaOrAShipThatActed)
{
    struct Case {
        const char* name;
        bool port;
        std::uint32_t acted;
    };
    int repaired[3] = {};
    const Case cases[] = {{"idle in port", true, 0}, {"acted in port", true, 0x4}, {"at sea", false, 0}};
    for (int i = 0; i < 3; ++i) {
        Camp camp;
        scenarioCalendar.turnLength = 4;  // a week
        // The port flag also decides supply, so the ship at sea lacks both the anchorage and the
        // supply mark.
        CUnitType* ship = camp.unitWith(3, 3, kEqShip, 10, cases[i].port);
        ship->iconId = kShipIcon;
        // All three ships start from the same damage, which makes the repaired amounts comparable.
        // It must stay well above one turn's repair, or two fully repaired ships would tie and
        // fail the strict comparisons.
        ship->slots[0].damage = 1000;
        ship->characteristics = cases[i].acted;
        if (cases[i].port)
            camp.builder.conditionFlags(3, 3, kHexAnchorage);
        repairNavalUnits(0);
        repaired[i] = 1000 - ship->slots[0].damage;
        EXPECT_GT(repaired[i], 0) << cases[i].name;
    }
    EXPECT_GT(repaired[0], repaired[1]);
    EXPECT_GT(repaired[0], repaired[2]);
}

TEST(NavalRepair, TypeWithoutValues_RepairsWithoutDividingByZero)
{
    Camp camp;
    // A naval type without defence, fire or class values: its repair weight is 0.
    EquipmentRecord& hulk = equipmentTable[40];
    // The equipment table is shared by all tests, so the record is copied before it is wiped and
    // put back at the end.
    const EquipmentRecord saved = hulk;
    hulk = EquipmentRecord{};
    // The flag must be set after the wipe, which would otherwise clear it.
    setEquipmentFlag(hulk, EquipmentFlag::LightNaval, true);
    CUnitType* ship = camp.unitWith(3, 3, 40, 2, true);
    ship->iconId = kShipIcon;
    ship->slots[0].damage = 2;
    repairNavalUnits(0);
    EXPECT_EQ(ship->slots[0].damage, 0) << "repaired as the lightest ship";
    hulk = saved;
}

// Entry 0 of each capacity is the initial value, 1 the current and 2 the last. Ten trucks at 3
// each load 30, so the current rail capacity becomes 100 - 30 = 70, and the last takes the 70 that
// was current before the reset.
TEST(TransportCapacity, CurrentIsInitialLessTheLoadAndLastKeepsTheOldCurrent)
{
    Camp camp;
    forceVariables.globalRailcap[0][0] = 100;
    forceVariables.globalRailcap[0][1] = 70;
    forceVariables.globalAircap[0][0] = 50;
    forceVariables.globalAircap[0][1] = 50;
    CUnitType* train = camp.unitWith(3, 3, kEqTruck, 10, true);  // 3 per truck
    replaceUnitStatus(train, kStatusOnTrain);
    CUnitType* lifted = camp.unitWith(4, 3, kEqRifle, 100, true);
    replaceUnitStatus(lifted, kStatusAirTransported);
    resetTransportCapacity(0);
    EXPECT_EQ(forceVariables.globalRailcap[0][2], 70);
    EXPECT_EQ(forceVariables.globalRailcap[0][1], 100 - railLoadInUse(0));
    EXPECT_EQ(railLoadInUse(0), 30);
    // A load above the initial 50 must give 0, not a negative capacity.
    EXPECT_EQ(forceVariables.globalAircap[0][1], std::max(0, 50 - airLoadInUse(0)));
    EXPECT_GE(forceVariables.globalAircap[0][1], 0);
}

TEST(TransportCapacity, UncarriableLoadsSaturateInsteadOfOverflowing)
{
    Camp camp;
    forceVariables.globalRailcap[0][0] = 500;
    forceVariables.globalRailcap[0][1] = 500;
    // Several ships are needed, because a sum already at INT_MAX overflows only when another load
    // is added to it.
    for (int i = 0; i < 4; ++i) {
        CUnitType* unit = camp.unitWith(3 + i, 3, kEqShip, 1, true);
        replaceUnitStatus(unit, kStatusOnTrain);
    }
    EXPECT_EQ(railLoadInUse(0), INT_MAX);
    resetTransportCapacity(0);
    // 500 less INT_MAX still fits in an int but is far below zero, so the floor at 0 decides the
    // result.
    EXPECT_EQ(forceVariables.globalRailcap[0][1], 0);
    EXPECT_EQ(forceVariables.globalRailcap[0][2], 500);
}

}  // namespace
