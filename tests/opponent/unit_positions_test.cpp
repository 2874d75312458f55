// Tests of the hexes the computer player picks for a unit: fall-back and holding positions,
// assault positions and spreading out.
#include "opponent/unit_positions.h"

#include <gtest/gtest.h>

#include <string>

#include "computer_move_run.h"

#include "engine/path_step_list.h"
#include "engine/turn_state.h"
#include "engine/unit_selection.h"
#include "equipment/equipment_record.h"
#include "model/formation_table.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/shell_settings.h"
#include "model/unit_table.h"
#include "opponent/computer_moves.h"
#include "opponent/opponent_state.h"
#include "opponent/po_log.h"
#include "support/po_log_capture.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

// Force 0 owns and sees a 20 x 20 map; the selected unit is in the active formation 0.
class UnitPositions : public ::testing::Test {
protected:
    ComputerMoveRun run;
    ScenarioBuilder builder;
    CUnitType* unit = nullptr;

    void place(int column, int row, int movement = 20)
    {
        builder.equipScenario().ownAll(0).spotAll(0xFF).formation(0, 0, kOrdersAdvance, 999, 999).seed(3);
        scenarioCalendar.startHour = 6;
        formationAt(0, 0)->state = 1;
        selectedFormation = formationAt(0, 0);
        currentSide = 0;
        unit = builder.addUnit(0, column, row);
        unit->fullMovement = unit->movementLeft = movement;
        builder.inFormation(unit, 0);
        selectedUnit = unit;
        poAssaultHex = PoLocation{999, 999, 0};
    }

    void TearDown() override
    {
        computerTakeover = 0;
        GorrinIntelligence = 0;
        poLocalOrders = kLocalDoNothing;
        poAssaultHex = PoLocation{999, 999, 0};
        selectedFormation = nullptr;
        selectedUnit = nullUnit;
    }

    static PoLocation hex(int column, int row) { return PoLocation{static_cast<std::int16_t>(column), static_cast<std::int16_t>(row), 0}; }
    bool isAt(PoLocation location, int column, int row) { return location.column == column && location.row == row; }
};

}  // namespace

TEST_F(UnitPositions, ARetreatSearchOfRadiusZeroKeepsTheUnitWhereItIs)
{
    place(5, 5);
    const PoLocation result = localRetreatPosition(0, hex(2, 5));
    EXPECT_TRUE(isAt(result, 5, 5));
}

TEST_F(UnitPositions, TheRetreatGoesToAKeyHexNoFartherFromTheReference)
{
    place(5, 5);
    // An objective on each side of the unit, the one away from the reference on hills as well:
    // only the one toward the reference may be taken.
    builder.hexByte(4, 5, 44, 5).hexByte(6, 5, 44, 5).feature(6, 5, kFeatureHills);
    const PoLocation result = localRetreatPosition(1, hex(1, 5));
    EXPECT_TRUE(isAt(result, 4, 5)) << result.column << "," << result.row;
}

TEST_F(UnitPositions, TheDefensivePositionStaysOnTheRearSideOfTheAssemblyPoint)
{
    place(10, 10);
    // Attractive hexes on both sides of the assembly point (10, 10); the rear lies to the west.
    builder.hexByte(9, 10, 44, 5).feature(9, 10, kFeatureImprovedRoad);
    builder.hexByte(11, 10, 44, 5).feature(11, 10, kFeatureImprovedRoad).feature(11, 10, kFeatureRoad);
    const PoLocation result = defensivePosition(hex(10, 10), hex(5, 10));
    EXPECT_TRUE(isAt(result, 9, 10)) << result.column << "," << result.row;
    EXPECT_GE(hexDistance(result.column, result.row, 15, 10), hexDistance(result.column, result.row, 5, 10));
}

TEST_F(UnitPositions, AnAdjacentTargetIsAssaultedDirectlyEarlyInTheGame)
{
    struct Case {
        int turn;
        int orders;
    };
    const Case cases[] = {{0, kLocalDoNothing}, {2, kLocalPushForward}, {8, kLocalLungeForward}};
    for (const Case& c : cases) {
        place(5, 5);
        builder.addUnit(1, 5, 4);
        scenarioCalendar.currentTurn = c.turn;
        poLocalOrders = c.orders;
        PoLocation target = hex(5, 4);
        EXPECT_EQ(deployForSpecificAssault(target), 100000) << c.turn;
        EXPECT_TRUE(isAt(poAssaultHex, 5, 4));
        // The unit assaults from where it stands.
        EXPECT_TRUE(isAt(target, 5, 5));
    }
}

// Late in the game a crowded hex assaults its neighbour directly only with Advanced Rules off,
// where the density limits do not apply.
TEST_F(UnitPositions, ACrowdedHexAssaultsDirectlyOnlyWithAdvancedRulesOff)
{
    for (int rulesOff : {0, 1}) {
        place(5, 5);
        setEquipmentFlag(equipmentTable[kEqRifle], EquipmentFlag::ActiveDefender, true);
        // Two stacks of riflemen who fight crowd the hex past 150 per cent.
        ScenarioBuilder::giveSlots(unit, {{kEqRifle, 6000}});
        ScenarioBuilder::giveSlots(builder.addUnit(0, 5, 5), {{kEqRifle, 6000}});
        builder.addUnit(1, 5, 4);
        scenarioCalendar.currentTurn = 8;
        advancedRulesOff = rulesOff;
        PoLocation target = hex(5, 4);
        const std::int32_t value = deployForSpecificAssault(target);
        EXPECT_EQ(value == 100000, rulesOff == 1) << rulesOff;
    }
    advancedRulesOff = 0;
}

// From afar every neighbour of the target is valued; under Advanced Rules a neighbour crowded past
// the density limit loses a point and one more per 25 per cent above the limit.
TEST_F(UnitPositions, ACrowdedNeighbourOfTheTargetLosesValueOnlyUnderAdvancedRules)
{
    int valueWith[2] = {0, 0};  // by advancedRulesOff
    for (int rulesOff : {0, 1}) {
        place(2, 5);
        setEquipmentFlag(equipmentTable[kEqRifle], EquipmentFlag::ActiveDefender, true);
        CUnitType* crowd = builder.addUnit(0, 5, 5);
        builder.inFormation(crowd, 0);
        ScenarioBuilder::giveSlots(crowd, {{kEqRifle, 6000}, {kEqRifle, 6000}, {kEqRifle, 6000}});
        builder.addUnit(1, 6, 5);
        advancedRulesOff = rulesOff;
        PoLogCapture log("unit_positions_density");
        unitPoLogOn = true;
        openPoLog();
        PoLocation target = hex(6, 5);
        deployForSpecificAssault(target);
        closePoLog();
        unitPoLogOn = false;
        const std::string prefix = "      Value for specific assault location 5,5 is ";
        for (const std::string& line : log.lines())
            if (line.rfind(prefix, 0) == 0)
                valueWith[rulesOff] = std::stoi(line.substr(prefix.size()));
        ASSERT_NE(valueWith[rulesOff], 0) << "no value logged for 5,5 with advanced rules off " << rulesOff;
    }
    advancedRulesOff = 0;
    EXPECT_LE(valueWith[0], valueWith[1] - 2) << "the crowded hex keeps its value under Advanced Rules";
}

TEST_F(UnitPositions, ASpecificAssaultFromAfarPicksAFreeNeighbourOfTheTarget)
{
    place(2, 5, 20);
    builder.addUnit(1, 6, 5);
    PoLocation target = hex(6, 5);
    EXPECT_GT(deployForSpecificAssault(target), 0);
    EXPECT_TRUE(isAt(poAssaultHex, 6, 5));
    EXPECT_TRUE(areHexesAdjacent(target.column, target.row, 6, 5)) << target.column << "," << target.row;
    EXPECT_FALSE(isHexOfForce(target.column, target.row, 1));
}

TEST_F(UnitPositions, AUnitBesideTheEnemyDoesNotSpreadOut)
{
    place(5, 5);
    builder.addUnit(1, 6, 5);
    PoLocation location = hex(9, 9);
    EXPECT_TRUE(avoidConcentration(location));
    EXPECT_TRUE(isAt(location, 5, 5));
    EXPECT_EQ(pathStepList.entry[0].column, 5);
    EXPECT_EQ(pathStepList.entry[1].column, kRouteEndColumn);
}

TEST_F(UnitPositions, SpreadingOutAvoidsCrowdedHexes)
{
    place(2, 5);
    // Every hex around the destination but one is taken by a unit of the side.
    const PoLocation destination = hex(8, 8);
    for (int c = 5; c <= 11; ++c)
        for (int r = 5; r <= 11; ++r)
            if (!(c == 8 && r == 9))
                builder.addUnit(0, c, r);
    PoLocation location = destination;
    ASSERT_TRUE(avoidConcentration(location));
    EXPECT_TRUE(isAt(location, 8, 9)) << location.column << "," << location.row;
}

TEST_F(UnitPositions, DeployingForAnAssaultNamesTheEnemyHexNearby)
{
    place(4, 5);
    builder.addUnit(1, 6, 5);
    for (int level : {0, 2}) {
        GorrinIntelligence = level;
        poAssaultHex = PoLocation{999, 999, 0};
        PoLocation location = hex(5, 5);
        EXPECT_TRUE(deployForAssault(location)) << level;
        EXPECT_TRUE(isAt(poAssaultHex, 6, 5)) << level;
        EXPECT_TRUE(areHexesAdjacent(location.column, location.row, 6, 5)) << level;
    }
    // No enemy beside the hex: nothing to deploy for, and no assault hex is left behind.
    poAssaultHex = PoLocation{999, 999, 0};
    PoLocation away = hex(12, 12);
    EXPECT_FALSE(deployForAssault(away));
    EXPECT_EQ(poAssaultHex.column, 999);
}

TEST_F(UnitPositions, AUnitWithoutEquipmentGetsTheFallbacks)
{
    place(5, 5);
    builder.addUnit(1, 6, 5);
    ScenarioBuilder::giveSlots(unit, {});
    PoLocation location = hex(6, 5);
    EXPECT_TRUE(isAt(localRetreatPosition(2, hex(1, 5)), 5, 5));
    EXPECT_TRUE(isAt(defensivePosition(hex(9, 9), hex(3, 9)), 9, 9));
    EXPECT_FALSE(deployForAssault(location));
    EXPECT_EQ(deployForSpecificAssault(location), 0);
    EXPECT_FALSE(avoidConcentration(location));
    EXPECT_FALSE(assaultMovePath(location));
}

TEST_F(UnitPositions, AtFullIntelligenceAUnitInContactAssaultsFromWhereItStands)
{
    place(5, 5);
    builder.addUnit(1, 6, 5);
    computerTakeover = 1;
    PoLocation location = hex(12, 5);
    EXPECT_TRUE(assaultMovePath(location));
    EXPECT_TRUE(isAt(location, 5, 5));
    EXPECT_TRUE(isAt(poAssaultHex, 6, 5));
}

TEST_F(UnitPositions, AHeadquartersSpreadingOutIsSentOnlyWhereItWillGo)
{
    // Two hexes from the enemy at (9, 5), pushing forward: the hexes next to the enemy score
    // best, but a headquarters refuses to step within its reach of the enemy. Spreading out must
    // then settle on the best hex it will enter (here its own), where a line unit goes next to
    // the enemy.
    struct Case {
        const char* name;
        int iconType;
        int distanceToEnemy;
    };
    const Case cases[] = {
        {"headquarters", 0, 2},
        {"line unit", 10, 1},
    };
    for (const Case& c : cases) {
        place(7, 5);
        unit->iconId = c.iconType;
        builder.addUnit(1, 9, 5);
        computerTakeover = 1;
        poLocalOrders = kLocalPushForward;
        PoLocation location = hex(7, 5);
        ASSERT_TRUE(avoidConcentration(location)) << c.name;
        EXPECT_EQ(hexDistance(location.column, location.row, 9, 5), c.distanceToEnemy)
            << c.name << " sent to " << location.column << "," << location.row;
        const bool stays = isAt(location, unit->column, unit->row);
        EXPECT_TRUE(stays || !poAvoidsHexEntry(unit, 2, location.column, location.row))
            << c.name << ": the move would refuse the objective";
        computerTakeover = 0;
    }
}
