// Tests of the formation and force figures.
#include "model/formation_figures.h"

#include <gtest/gtest.h>

#include "model/figures_fixture.h"
#include "model/formation_table.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

// Each test builds one or two small units, lists them in formation 0 of force 0 where the figure
// needs it, and checks the result against numbers worked out by hand. The builder member is
// constructed before SetUp runs, so the fixture equipment is laid over whatever it set up. Slots
// have to be given before a figure is read, since strength, command and support are all taken from
// equipment type and number.
class FormationFigures : public ::testing::Test {
protected:
    void SetUp() override
    {
        installFixtureEquipment();
        scenarioEnvironment.scale = 9;
        scenarioCalendar.turnLength = 2;
    }
    FormationRecord* formation() { return &formationTable[0][0]; }
    ScenarioBuilder builder;
};

TEST_F(FormationFigures, HeadquartersWithoutCommandHalvesProficiencyInPlay)
{
    CUnitType* hq = builder.addUnit(0, 2, 2, 0);
    giveSlots(hq, {{kRifle, 5}, {kCommand, 0}});
    builder.inFormation(hq, 0);
    formation()->proficiency = 81;
    // The command slot exists but its number is 0, so the proficiency is halved in whole numbers:
    // 81 / 2 gives 40. The force editor shows the full 81, and so does play once the slot holds 2.
    EXPECT_EQ(formationProficiency(formation()), 40);
    programState = kStateForceEditor;
    EXPECT_EQ(formationProficiency(formation()), 81);
    programState = kStatePlay;
    hq->slots[1].number = 2;
    EXPECT_EQ(formationProficiency(formation()), 81);
    EXPECT_EQ(commandSlot(hq), 1);
    // A search that finds nothing returns kSlotsPerUnit, one past the last slot, so a caller must
    // test the result before using it as an index.
    EXPECT_EQ(supportSlot(hq), kSlotsPerUnit);
}

TEST_F(FormationFigures, SupplyWithAndWithoutHeadquarters)
{
    CUnitType* rifles = builder.addUnit(0, 2, 2);
    builder.inFormation(rifles, 0);
    setFormationSupply(formation(), 70);
    EXPECT_EQ(formation()->supply, 70);
    // Without a headquarters the value is kept in the record and read back unchanged.
    EXPECT_EQ(formationSupplyValue(formation()), 70);
    CUnitType* hq = builder.addUnit(0, 2, 2, 0);
    hq->size = 9;  // need 400
    giveSlots(hq, {{kRifle, 5}, {kSupport, 1}});
    builder.inFormation(hq, 0);
    setFormationSupply(formation(), 80);
    EXPECT_EQ(hq->slots[1].number, 336);  // (4 + 80) * 400 / 100
    // Setting and reading do not mirror each other here: 80 was set, but the extra 4 in the
    // support number comes back as well.
    EXPECT_EQ(formationSupplyValue(formation()), 84);  // 336 * 100 / 400
}

TEST_F(FormationFigures, SupportEquipmentBySize)
{
    struct Case {
        int size, supply, expected;
    };
    // At supply 0 the number still does not fall to 0: size 11 keeps 1296 and size 4 keeps 1.
    for (const Case& c : {Case{0, 100, 1}, Case{11, 0, 1296}, Case{9, 80, 336}, Case{4, 0, 1}}) {
        CUnitType* hq = builder.addUnit(0, 2, 2, 1);
        hq->size = c.size;
        // The starting 7 differs from every expected number, so a slot left untouched would fail.
        giveSlots(hq, {{kSupport, 7}});
        setHqSupportEquipment(hq, c.supply);
        EXPECT_EQ(hq->slots[0].number, c.expected) << c.size << "/" << c.supply;
        EXPECT_EQ(hq->slots[0].max, c.expected);
    }
}

TEST_F(FormationFigures, CentreIsWeightedAndNeverWraps)
{
    // An empty formation has to be asked before the loop adds units: it gives column -1 and weight
    // 0, yet an average of 100.
    EXPECT_EQ(formationAverages(formation()).column, -1);
    EXPECT_EQ(formationAverages(formation()).weight, 0);
    EXPECT_EQ(formationReadinessSupplyAverage(formation()), 100);
    for (int i = 0; i < 32; ++i) {
        CUnitType* unit = builder.addUnit(0, i < 16 ? 4 : 8, 7);
        unit->proficiency = 100;
        giveSlots(unit, {{kRifle, 1000}});  // anti-personnel 10,000 each
        builder.inFormation(unit, 0);
    }
    const FormationCentre centre = formationAverages(formation());
    // Sixteen equal units at column 4 and sixteen at 8 give (64 + 128) / 32 = 6.
    EXPECT_EQ(centre.column, 6);
    EXPECT_EQ(centre.row, 7);
    // The raw sum is 32 * 10,000 = 320,000, so the weight stops at the largest signed 16-bit
    // value.
    EXPECT_EQ(centre.weight, 32767);
}

TEST_F(FormationFigures, ComputerPlayerTests)
{
    CUnitType* a = builder.addUnit(0, 2, 2, 34);  // parachute infantry outside the supply net
    CUnitType* b = builder.addUnit(0, 3, 3, 84);  // ferry engineers inside it
    a->readiness = 60;
    a->supply = 40;
    b->readiness = 100;
    b->supply = 100;
    builder.inFormation(a, 0).inFormation(b, 0);
    terrainGrid[hexIndex(3, 3)].sideMarks |= 0x10;
    // Both units count: (60 + 40 + 100 + 100) / 4 = 75.
    EXPECT_EQ(formationReadinessSupplyAverage(formation()), 75);
    EXPECT_TRUE(formationAirborneReady(formation()));
    EXPECT_TRUE(formationHasFerryEngineer(formation()));
    EXPECT_TRUE(formationHasAirborneUnit(formation()));
    EXPECT_FALSE(formationHasAirDefence(formation()));
    formation()->emphasis = 2;
    // With emphasis 2 the results fit the unit inside the net alone: (100 + 100) / 2 = 100, and no
    // parachute infantry.
    EXPECT_EQ(formationReadinessSupplyAverage(formation()), 100);
    EXPECT_FALSE(formationAirborneReady(formation()));
}

TEST_F(FormationFigures, ForceValueAndStartOfPlay)
{
    CUnitType* nine = builder.addUnit(0, 2, 2);
    giveSlots(nine, {{kRifle, 9}});  // raw 90: adds 0
    CUnitType* ten = builder.addUnitOffMap(0);
    giveSlots(ten, {{kRifle, 10}});  // raw 100: adds 1, off the map only in mode 4
    EXPECT_EQ(sumForceUnitValues(0, 4), 1);
    EXPECT_EQ(sumForceUnitValues(0, 0), 0);
    replacementPools[0][kRifle].inventory = 12;
    forceVariables.globalAircap[0][2] = 5;
    resetForceForPlay(0);
    // The start value matches the mode 4 sum, so the unit off the map is counted.
    EXPECT_EQ(forceStartValue[0], 1);
    EXPECT_EQ(replacementPools[0][kRifle].inventory, 0);
    EXPECT_EQ(forceVariables.globalAircap[0][2], 0);
}

}  // namespace
