// Tests of the unit and formation texts.
#include "model/unit_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/figures_fixture.h"
#include "model/formation_table.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/strength_figures.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

// Compares the texts built for units, icons and formations with the exact wording players see. The
// texts depend on global state as much as on the unit: the program state, the formation and event
// tables and the force variables all change the wording, so a test sets these before it asks. The
// builder member is constructed before SetUp runs, and the fixture equipment is then installed on
// top of the scenario it made. Numbers stored from 0, such as turns and events, appear in the
// texts counted from 1.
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
    // Neither unit has joined a formation yet. The placeholder appears when the formation is asked
    // for by name, while the full name below leaves the formation out altogether.
    EXPECT_EQ(getUnitFormationName(a), "[unassigned]");
    EXPECT_EQ(getUnitFormationName(b), "[unassigned]");
    EXPECT_EQ(getUnitFullName(a), "Blue, 1st Rifles");
    // Joining puts the formation between force and unit name, with the comma moving behind it.
    builder.inFormation(a, 0);
    EXPECT_EQ(getUnitFullName(a), "Blue 1st Formation, 1st Rifles");
    EXPECT_EQ(unitFormationNameText(a), "1st Formation");
    EXPECT_EQ(unitNameText(nullUnit), "Invalid Unit");
    EXPECT_EQ(getUnitForceName(b), "Red");
}

TEST_F(UnitTexts, IconTypeNames)
{
    // Icon types run from 0 to 127; a number on either side gives an empty text instead of reading
    // past the names.
    EXPECT_EQ(getIconTypeName(-1), "");
    EXPECT_EQ(getIconTypeName(128), "");
    // More than one icon type is called Headquarters, so this name can't identify a type.
    EXPECT_FALSE(isIconNameUnique("Headquarters"));
    EXPECT_TRUE(isIconNameUnique("Tank"));
    // A name that no icon has also counts as unique, so a true answer does not prove that the icon
    // exists.
    EXPECT_TRUE(isIconNameUnique("No such icon"));
    CUnitType* unit = builder.addUnit(0, 2, 2, 3);
    EXPECT_EQ(getUnitTypeText(unit), "Tank");
    EXPECT_EQ(getUnitSecondaryTypeText(unit), "");
    EXPECT_LE(getIconTypeName(124).size(), 18u);
}

TEST_F(UnitTexts, StrengthAndLocation)
{
    CUnitType* unit = builder.addUnit(0, 123, 456);
    // The unit stands at (123, 456), so the bounds are widened to take that hex in before its
    // location is asked for.
    setMapBounds(699, 699);
    giveSlots(unit, {{kRifle, 1}});
    // A single digit shows the padding: 5 appears as 05, which keeps the text's width steady.
    unit->movementLeft = 5;
    strengthScale = 1;
    replaceUnitStatus(unit, kStatusArrivingOnTurn);
    const std::string arriving = formatUnitStrengthText(unit);
    // A unit still to arrive has its strength in brackets. Other units get a space at both ends
    // instead, so the figures stay in the same columns.
    EXPECT_EQ(arriving.front(), '[');
    EXPECT_NE(arriving.find("Move 05]"), std::string::npos);
    replaceUnitStatus(unit, kStatusMobile);
    const std::string mobile = formatUnitStrengthText(unit);
    EXPECT_EQ(mobile.front(), ' ');
    EXPECT_EQ(mobile.back(), ' ');
    EXPECT_NE(mobile.find("Move 05"), std::string::npos);
    EXPECT_EQ(formatUnitLocationText(unit), "Location 123,456");
    replaceUnitStatus(unit, kStatusNotDeployed);
    // The status comes before the hex: the unit still has its coordinates here, yet the text asks
    // for deployment, and after leaving the map it says so.
    EXPECT_EQ(formatUnitLocationText(unit), "[Please deploy]");
    replaceUnitStatus(unit, kStatusExited);
    EXPECT_EQ(formatUnitLocationText(unit), "Off map");
}

TEST_F(UnitTexts, ConditionFigures)
{
    CUnitType* unit = builder.addUnit(0, 2, 2);
    giveSlots(unit, {{kRifle, 5}});
    // Five items of ten authorized make the 50 percent in the average below.
    unit->slots[0].max = 10;
    unit->readiness = 90;
    unit->supply = 90;
    unit->characteristics |= kCharInSupply;
    EXPECT_EQ(getUnitAverageCondition(unit), 76);  // (90 + 50 + 90) / 3
    EXPECT_EQ(getUnitConditionLevel(unit), 3);
    // Out of supply the average is -1 whatever the other figures are, and the level becomes 6
    // instead of 3.
    unit->characteristics &= ~kCharInSupply;
    EXPECT_EQ(getUnitAverageCondition(unit), -1);
    EXPECT_EQ(getUnitConditionLevel(unit), 6);
    // The force editor ignores the missing supply and gives level 3 again, so the level depends on
    // the program state.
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
        // The parent's number is what makes the unit a subunit; the list is gathered from these
        // links, with a comma and no space between names.
        child->parent = getUnitIndex(parent);
    }
    EXPECT_EQ(listSubunitNames(parent), "A,B");
    builder.inFormation(parent, 0);
    FormationRecord* formation = &formationTable[0][0];
    EXPECT_EQ(formationOrdersText(formation), "Attack");
    EXPECT_EQ(formationEmphasisText(formation), "Limit Losses");
    // A formation has no place of its own here: the text gives the hex of its unit, and formation
    // 5, which has no units, gives a question mark.
    EXPECT_EQ(formationLocationText(formation), "Location 2,2");
    EXPECT_EQ(formationLocationText(&formationTable[0][5]), "?");
    EXPECT_EQ(formationCharacteristicsText(formation), "Characteristics - proficiency: 100%, supply: 100%");
}

}  // namespace

namespace {

using namespace zarvonne::test;

// Reuses the fixture under a second suite name, so SetUp and the builder are the same as above.
class UnitSentences : public UnitTexts {};

TEST_F(UnitSentences, FormationStatusByProgramStateAndFormationState)
{
    CUnitType* unit = builder.addUnit(0, 2, 2);
    builder.inFormation(unit, 0);
    FormationRecord* formation = &formationTable[0][0];
    struct Case {
        int programState;
        int state;
        int orders;
        const char* expected;
    };
    // Reorganizing is reported during play but not in a replay, and state 0 is called invalid only
    // during play. The map and deployment editors name the orders 4, 5, 6, 7 and 9 instead, while
    // the force editor says ready even with orders 4.
    const Case cases[] = {
        {kStatePlay, 1, 0, "Ready for orders."},
        {kStatePlay, 2, 0, "Reorganizing - may not move or attack."},
        {kStateReplay, 2, 0, "Ready for orders."},
        {kStatePlay, 3, 0, "In reserve. Activates on turn 8."},
        {kStatePlay, 0, 0, "Invalid formation!!!"},
        {kStateEntryScreen, 0, 0, "Ready for orders."},
        {kStateForceEditor, 2, 4, "Ready for orders."},
        {kStateMapEditor, 1, 4, "Formation orders - static."},
        {kStateDeploymentEditor, 1, 5, "Formation orders - wait."},
        {kStateDeploymentEditor, 1, 6, "Formation orders - hold."},
        {kStateDeploymentEditor, 1, 7, "Formation orders - delay."},
        {kStateDeploymentEditor, 1, 9, "Formation orders - fixed."},
        {kStateDeploymentEditor, 3, 1, "Ready for orders."},
    };
    // The stored turn counts from 0, so 7 is shown as turn 8.
    formation->untilTurn = 7;
    for (const Case& c : cases) {
        programState = c.programState;
        formation->state = c.state;
        formation->orders = static_cast<std::uint32_t>(c.orders);
        EXPECT_EQ(formationStatusText(formation), c.expected) << c.programState << "/" << c.state << "/" << c.orders;
    }
    // A formation without units is always ready.
    programState = kStatePlay;
    formationTable[0][5].state = 0;
    EXPECT_EQ(formationStatusText(&formationTable[0][5]), "Ready for orders.");
    programState = kStatePlay;
}

TEST_F(UnitSentences, StatusDescriptionOfAGroundUnit)
{
    programState = kStatePlay;
    CUnitType* unit = builder.addUnit(0, 2, 2);
    // The at-sea status has its own short word, unlike the other two embarked ones. Retreated,
    // reorganizing and the unlisted code 31 give an empty text, so callers must expect one.
    const std::pair<int, const char*> cases[] = {
        {kStatusNotDeployed, "Not Deployed"},
        {kStatusDefending, "The unit is in a defensive position."},
        {kStatusEntrenched, "The unit is in an entrenched position."},
        {kStatusFortified, "The unit is in a fortified position."},
        {kStatusTacticalReserve, "The unit is in tactical reserve status."},
        {kStatusLocalReserve, "The unit is in local reserve status."},
        {kStatusMobile, "The unit is in mobile status."},
        {kStatusMoving, "Moving"},
        {kStatusAttack, "The unit is attacking."},
        {kStatusLimitedAttack, "The unit is making a limited attack."},
        {kStatusNuclearAttack, "The unit is making a nuclear attack."},
        {kStatusBridgeAttack, "The unit is attacking a bridge."},
        {kStatusAirfieldAttack, "The unit is attacking an airfield."},
        {kStatusPortAttack, "The unit is attacking a port."},
        {kStatusEmbarked, "The unit is embarked."},
        {kStatusOnTrain, "The unit is embarked."},
        {kStatusAtSea, "Embarked"},
        {kStatusRetreated, ""},
        {kStatusReorganizing, ""},
        {31, ""},
    };
    for (const auto& [status, expected] : cases) {
        replaceUnitStatus(unit, status);
        EXPECT_EQ(getUnitStatusDescription(unit), expected) << status;
    }
}

TEST_F(UnitSentences, StatusDescriptionOfArrivingUnits)
{
    programState = kStateForceEditor;
    CUnitType* unit = builder.addUnit(0, 2, 2);
    // Entry turn 4 lies within the scenario and is shown as 5, while 11 is beyond the final turn
    // 10 and gets the caution.
    scenarioCalendar.finalTurn = 10;
    replaceUnitStatus(unit, kStatusArrivingOnTurn);
    unit->entry = 4;
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the rest of the text open.
    EXPECT_EQ(getUnitStatusDescription(unit).rfind("Entry turn [5]: ", 0), 0u);
    unit->entry = 11;
    EXPECT_EQ(getUnitStatusDescription(unit), "Caution: Unit entry turn is beyond scenario end. (see calendar).");

    replaceUnitStatus(unit, kStatusArrivingByEvent);
    unit->entry = 3;
    // A blank event record counts as undefined. Setting both trigger and effect makes it usable,
    // and event 3 is shown as 4.
    eventTable[3] = EventRecord{};
    EXPECT_EQ(getUnitStatusDescription(unit), "Caution: Unit entry event is not defined (see event editor).");
    eventTable[3].trigger = 1;
    eventTable[3].effect = 1;
    EXPECT_EQ(getUnitStatusDescription(unit).rfind("Entry event [4]: ", 0), 0u);
    // With this effect the event no longer counts as one that brings a unit in, though its trigger
    // is still set.
    eventTable[3].effect = 74;
    EXPECT_EQ(getUnitStatusDescription(unit), "Caution: Unit entry event is not defined (see event editor).");
    // Entry numbers that name no event must end in the same caution, the negative one included.
    for (int entry : {-1, 10000, 123456}) {
        unit->entry = entry;
        EXPECT_EQ(getUnitStatusDescription(unit), "Caution: Unit entry event is not defined (see event editor).");
    }
    // The event table is global, so the record is left blank again.
    eventTable[3] = EventRecord{};
    EXPECT_EQ(getUnitStatusDescription(nullUnit), "");
}

// Collects the labels in the order they are reported, which matters because the tests look at the
// last one.
std::vector<std::string> operationsOf(const CUnitType* unit)
{
    std::vector<std::string> labels;
    forEachUnitOperation(unit, [&](const std::string& label) { labels.push_back(label); });
    return labels;
}

TEST_F(UnitSentences, OperationsLabels)
{
    CUnitType* hq = builder.addUnit(0, 2, 2, 0);
    programState = kStatePlay;
    const std::vector<std::string> hqLabels = operationsOf(hq);
    // Stops the test when there are no labels, since back() on an empty vector is undefined.
    ASSERT_FALSE(hqLabels.empty());
    EXPECT_EQ(hqLabels.back(), "Headquarters");

    CUnitType* supply = builder.addUnit(0, 3, 3, 123);
    forceVariables.roadSupplyRadius[0] = 12;
    std::vector<std::string> labels = operationsOf(supply);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.back(), "Supply (Radius:12)");
    // The radius is known only during play; the deployment editor shows a question mark for the
    // same unit and the same stored 12.
    programState = kStateDeploymentEditor;
    labels = operationsOf(supply);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.back(), "Supply (Radius:?)");

    CUnitType* special = builder.addUnit(0, 4, 4, 59);
    labels = operationsOf(special);
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Special Forces Operations"), labels.end());
    // Having special forces operations must not bring the airborne label with it.
    EXPECT_EQ(std::find(labels.begin(), labels.end(), "Airborne Operations"), labels.end());
    EXPECT_TRUE(operationsOf(nullUnit).empty());
    programState = kStatePlay;
}

TEST_F(UnitSentences, ConditionText)
{
    CUnitType* unit = builder.addUnit(0, 2, 2);
    giveSlots(unit, {{kRifle, 5}});
    builder.inFormation(unit, 0);
    formationTable[0][0].state = 1;
    replaceUnitStatus(unit, kStatusDefending);
    unit->characteristics |= kCharVeteran;

    // In the deployment editor the text gives the quality and the weight but says nothing about
    // supply.
    programState = kStateDeploymentEditor;
    formationTable[0][0].orders = 0;
    std::string text = formatUnitConditionText(unit);
    EXPECT_EQ(text.rfind("Ready for orders. (veteran", 0), 0u) << text;
    EXPECT_NE(text.find(", weight: "), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - 2), ").");
    EXPECT_EQ(text.find("supplied"), std::string::npos);

    programState = kStatePlay;
    // Clearing both bits turns veteran into untried, and in play the missing supply is now named.
    unit->characteristics &= ~(kCharVeteran | kCharInSupply);
    text = formatUnitConditionText(unit);
    EXPECT_NE(text.find("(untried,unsupplied"), std::string::npos) << text;

    unit->characteristics |= kCharInSupply;
    forceVariables.extendedSupply[0] = 101;  // no hex reaches it
    text = formatUnitConditionText(unit);
    EXPECT_NE(text.find("(untried,overextended"), std::string::npos) << text;
    // Any hex reaches a threshold of 0, so the unit changes from overextended to supplied though
    // nothing about the unit itself has changed.
    forceVariables.extendedSupply[0] = 0;
    text = formatUnitConditionText(unit);
    EXPECT_NE(text.find("(untried,supplied"), std::string::npos) << text;

    // The condition text never outgrows its 132-byte buffer.
    EXPECT_LE(text.size(), 131u);
    EXPECT_EQ(formatUnitConditionText(nullUnit), "");
}

}  // namespace
