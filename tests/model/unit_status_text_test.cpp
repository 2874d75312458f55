// Tests of the unit status text: every status word, the entry marks, the order labels and the
// mission words of air units.
#include "model/unit_status_text.h"

#include <gtest/gtest.h>

#include <string>

#include "model/figures_fixture.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"
#include "text/game_text.h"

namespace {

using namespace zarvonne::test;

// Compares the status text of a rifle unit and an air unit, placed on the map by SetUp, with the
// exact words expected. Each test changes the status word, target, entry or game text and reads
// the result back. The event table, program state and texts are global, so whatever a test changes
// there has to be undone by the test itself or by TearDown.
class UnitStatusText : public ::testing::Test {
protected:
    void SetUp() override
    {
        installFixtureEquipment();
        // The fixture's equipment has just replaced the records, so capabilities remembered from
        // earlier ones must not be used for these units.
        clearUnitCapabilityCache();
        forceVariables.globalAirHandicap[0] = 100;
        // Entries count turns from 0 while the text counts from 1: with a final turn of 9, entry 9
        // reads "Turn: 10" unmarked and entry 10 is the first to get the question mark.
        scenarioCalendar.finalTurn = 9;
        rifles = builder.addUnit(0, 2, 2);
        giveSlots(rifles, {{kRifle, 10}});
        bomber = builder.addUnit(0, 3, 3, 43);
        giveSlots(bomber, {{kPlane, 4}});
    }
    void TearDown() override
    {
        clearUnitCapabilityCache();
        // The length test replaces texts for the whole program; without this, later tests would
        // read its rows of letters.
        restoreBuiltInTexts();
    }
    ScenarioBuilder builder;
    CUnitType* rifles = nullptr;
    CUnitType* bomber = nullptr;
};

TEST_F(UnitStatusText, EveryStatusOfAGroundUnit)
{
    struct Case {
        int status;
        const char* text;
    };
    // The attack kinds add the target as column,row. The two committed reserves give an empty
    // text, as do the numbers 31 and 0x7FFF, which no status name here covers.
    const Case cases[] = {
        {kStatusNotDeployed, "Not Deployed"}, {kStatusDefending, "Defending"},
        {kStatusEntrenched, "Entrenched"},     {kStatusFortified, "Fortified"},
        {kStatusTacticalReserve, "Tactical Reserve"}, {kStatusLocalReserve, "Local Reserve"},
        {kStatusMobile, "Mobile"},             {kStatusMoving, "Moving"},
        {kStatusAttack, "Attack:12,34"},       {kStatusLimitedAttack, "L Attack:12,34"},
        {kStatusRetreated, "Retreated"},       {kStatusRouted, "Routed"},
        {kStatusAdvanced, "Advanced"},         {kStatusWithdrawn, "Withdrawn"},
        {kStatusExited, "Exited"},             {kStatusEmbarked, "Embarked"},
        {kStatusEliminated, "Eliminated"},     {kStatusTacticalReserveCommitted, ""},
        {kStatusLocalReserveCommitted, ""},    {kStatusOnTrain, "Embarked"},
        {kStatusAirTransported, "Embarked"},   {kStatusAtSea, "Embarked"},
        {kStatusDivided, "Divided"},           {kStatusNuclearAttack, "Nuke:12,34"},
        {kStatusHelicopterLifted, "Embarked"}, {kStatusBridgeAttack, "BrdgAtk:12,34"},
        {kStatusAirfieldAttack, "ArfdAtk:12,34"}, {kStatusReorganizing, "Reorganizing"},
        {kStatusPortAttack, "PortAtk:12,34"},  {31, ""},
        {0x7FFF, ""},
    };
    rifles->targetColumn = 12;
    rifles->targetRow = 34;
    for (const Case& c : cases) {
        // Writing the word directly leaves its upper half zero, so only the status under test is
        // present.
        rifles->status = static_cast<std::uint32_t>(c.status);
        EXPECT_EQ(getUnitStatusText(rifles), c.text) << c.status;
    }
}

TEST_F(UnitStatusText, TheCurrentHalfOfTheWordDecides)
{
    // The status word holds two 16-bit halves. Mobile sits in the upper one and attack in the
    // lower, and the text must come from the lower: "Attack:5,6", not "Mobile".
    rifles->status = (kStatusMobile << 16) | kStatusAttack;
    rifles->targetColumn = 5;
    rifles->targetRow = 6;
    EXPECT_EQ(getUnitStatusText(rifles), "Attack:5,6");
}

TEST_F(UnitStatusText, AirUnitsReadTheirMission)
{
    struct Case {
        int status;
        const char* ground;
        const char* air;
    };
    // The same status number reads differently for an air unit. Moving is the row where both units
    // share one word, so the air wording replaces certain statuses only.
    const Case cases[] = {
        {kStatusDefending, "Defending", "Interdiction"},
        {kStatusEntrenched, "Entrenched", "Air Superiority"},
        {kStatusFortified, "Fortified", "Combat Support"},
        {kStatusMobile, "Mobile", "Rest"},
        {kStatusAtSea, "Embarked", "Sea Interdiction"},
        {kStatusMoving, "Moving", "Moving"},
    };
    for (const Case& c : cases) {
        replaceUnitStatus(rifles, c.status);
        replaceUnitStatus(bomber, c.status);
        EXPECT_EQ(getUnitStatusText(rifles), c.ground) << c.status;
        EXPECT_EQ(getUnitStatusText(bomber), c.air) << c.status;
    }
}

TEST_F(UnitStatusText, ReinforcementsShowTheirTurnAndEvent)
{
    // The entry is an index into eventTable, shown one higher, so this record appears as "Event:
    // 4".
    EventRecord& event = eventTable[3];
    event = EventRecord{};
    event.trigger = 3;
    event.effect = 1;
    struct Case {
        int programState;
        int status;
        int entry;
        int trigger;
        const char* text;
    };
    // The mark follows the number when the entry cannot be relied on: a turn past the last, an
    // event with trigger 0 or 16, or an entry such as 10000 or -2, which gets it although event 3
    // has a good trigger. In play the number itself is withheld.
    const Case cases[] = {
        {kStatePlay, kStatusArrivingOnTurn, 4, 3, "Turn: 5"},
        {kStatePlay, kStatusArrivingOnTurn, 9, 3, "Turn: 10"},
        {kStatePlay, kStatusArrivingOnTurn, 10, 3, "Turn: 11?"},   // beyond the last turn
        {kStatePlay, kStatusArrivingByEvent, 3, 3, "Event: ?"},    // hidden in play
        {kStateForceEditor, kStatusArrivingByEvent, 3, 3, "Event: 4"},
        {kStateForceEditor, kStatusArrivingByEvent, 3, 0, "Event: 4?"},   // no trigger
        {kStateForceEditor, kStatusArrivingByEvent, 3, 16, "Event: 4?"},  // unknown trigger
        {kStateForceEditor, kStatusArrivingByEvent, 10000, 3, "Event: 10001?"},
        {kStateForceEditor, kStatusArrivingByEvent, -2, 3, "Event: -1?"},
    };
    for (const Case& c : cases) {
        programState = c.programState;
        event.trigger = c.trigger;
        replaceUnitStatus(rifles, c.status);
        rifles->entry = c.entry;
        EXPECT_EQ(getUnitStatusText(rifles), c.text) << c.status << " " << c.entry;
    }
    // The trigger is valid again, so the mark can now come only from the effect.
    event.effect = 74;
    event.trigger = 3;
    rifles->entry = 3;
    EXPECT_EQ(getUnitStatusText(rifles), "Event: 4?");
    // The event and the program state are globals, so both are reset before the next test.
    event = EventRecord{};
    programState = kStatePlay;
}

TEST_F(UnitStatusText, NothingForAUnitThatIsNotValid)
{
    EXPECT_EQ(getUnitStatusText(nullUnit), "");
    // Unlike nullUnit this is a real table record, but it was given no equipment, and a status
    // alone does not make it valid.
    CUnitType* blank = unitAt(9999);
    blank->status = kStatusDefending;
    EXPECT_EQ(getUnitStatusText(blank), "");
}

TEST_F(UnitStatusText, LongTranslationsAreCutTo33Characters)
{
    ASSERT_TRUE(setGameText("DEFENDING_STATUS_STRING", std::string(60, 'D')));
    // These 33 letters use up the whole length, so neither the turn number nor the mark after it
    // can appear.
    ASSERT_TRUE(setGameText("TURN_STATUS_STRING", std::string(33, 'T')));
    replaceUnitStatus(rifles, kStatusDefending);
    EXPECT_EQ(getUnitStatusText(rifles), std::string(33, 'D'));
    replaceUnitStatus(rifles, kStatusArrivingOnTurn);
    rifles->entry = 20;  // beyond the last turn, but no room is left for the mark
    EXPECT_EQ(getUnitStatusText(rifles), std::string(33, 'T'));
}

}  // namespace
