// Tests of the unit and formation texts.
#include "model/unit_texts.h"

#include <gtest/gtest.h>

#include "engine/engine_state.h"
#include "model/formation_table.h"
#include "model/scenario_state.h"
#include "model/strength_figures.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"
#include "model/figures_fixture.h"

namespace {

using namespace zarvonne::test;

class UnitTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        installFixtureEquipment();
        scenarioCalendar.turnLength = 2;
    }
    ScenarioBuilder builder;
};

TEST_F(UnitTexts, NamesAndFormations)
{
    CUnitType* a = builder.addUnit(0, 2, 2);
    setUnitName(a, "1st Rifles");
    CUnitType* b = builder.addUnit(1, 3, 3);
    EXPECT_EQ(getUnitFormationName(a), "[unassigned]");
    EXPECT_EQ(getUnitFormationName(b), "[unassigned]");
    EXPECT_EQ(getUnitFullName(a), "Blue, 1st Rifles");
    builder.inFormation(a, 0);
    EXPECT_EQ(getUnitFullName(a), "Blue 1st Formation, 1st Rifles");
    EXPECT_EQ(unitFormationNameText(a), "1st Formation");
    EXPECT_EQ(unitNameText(nullUnit), "Invalid Unit");
    EXPECT_EQ(getUnitForceName(b), "Red");
}

TEST_F(UnitTexts, IconTypeNames)
{
    EXPECT_EQ(getIconTypeName(-1), "");
    EXPECT_EQ(getIconTypeName(128), "");
    EXPECT_FALSE(isIconNameUnique("Headquarters"));
    EXPECT_TRUE(isIconNameUnique("Tank"));
    EXPECT_TRUE(isIconNameUnique("No such icon"));
    CUnitType* unit = builder.addUnit(0, 2, 2, 3);
    EXPECT_EQ(getUnitTypeText(unit), "Tank");
    EXPECT_EQ(getUnitSecondaryTypeText(unit), "");
    EXPECT_LE(getIconTypeName(124).size(), 18u);
}

TEST_F(UnitTexts, StrengthAndLocation)
{
    CUnitType* unit = builder.addUnit(0, 123, 456);
    setMapBounds(699, 699);
    giveSlots(unit, {{kRifle, 1}});
    unit->movementLeft = 5;
    strengthScale = 1;
    replaceUnitStatus(unit, kStatusArrivingOnTurn);
    const std::string arriving = formatUnitStrengthText(unit);
    EXPECT_EQ(arriving.front(), '[');
    EXPECT_NE(arriving.find("Move 05]"), std::string::npos);
    replaceUnitStatus(unit, kStatusMobile);
    const std::string mobile = formatUnitStrengthText(unit);
    EXPECT_EQ(mobile.front(), ' ');
    EXPECT_EQ(mobile.back(), ' ');
    EXPECT_NE(mobile.find("Move 05"), std::string::npos);
    EXPECT_EQ(formatUnitLocationText(unit), "Location 123,456");
    replaceUnitStatus(unit, kStatusNotDeployed);
    EXPECT_EQ(formatUnitLocationText(unit), "[Please deploy]");
    replaceUnitStatus(unit, kStatusExited);
    EXPECT_EQ(formatUnitLocationText(unit), "Off map");
}

TEST_F(UnitTexts, ConditionFigures)
{
    CUnitType* unit = builder.addUnit(0, 2, 2);
    giveSlots(unit, {{kRifle, 5}});
    unit->slots[0].max = 10;
    unit->readiness = 90;
    unit->supply = 90;
    unit->characteristics |= kCharInSupply;
    EXPECT_EQ(getUnitAverageCondition(unit), 76);  // (90 + 50 + 90) / 3
    EXPECT_EQ(getUnitConditionLevel(unit), 3);
    unit->characteristics &= ~kCharInSupply;
    EXPECT_EQ(getUnitAverageCondition(unit), -1);
    EXPECT_EQ(getUnitConditionLevel(unit), 6);
    programState = kStateForceEditor;
    EXPECT_EQ(getUnitConditionLevel(unit), 3);
}

TEST_F(UnitTexts, SubunitsAndFormationTexts)
{
    CUnitType* parent = builder.addUnit(0, 2, 2);
    setUnitName(parent, "Parent");
    for (const char* name : {"A", "B"}) {
        CUnitType* child = builder.addUnit(0, 2, 3);
        setUnitName(child, name);
        child->parent = getUnitIndex(parent);
    }
    EXPECT_EQ(listSubunitNames(parent), "A,B");
    builder.inFormation(parent, 0);
    FormationRecord* formation = &formationTable[0][0];
    EXPECT_EQ(formationOrdersText(formation), "Attack");
    EXPECT_EQ(formationEmphasisText(formation), "Limit Losses");
    EXPECT_EQ(formationLocationText(formation), "Location 2,2");
    EXPECT_EQ(formationLocationText(&formationTable[0][5]), "?");
    EXPECT_EQ(formationCharacteristicsText(formation), "Characteristics - proficiency: 100%, supply: 100%");
}

}  // namespace
