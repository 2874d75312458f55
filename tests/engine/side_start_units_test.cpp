// Tests of the side-start unit updates: formation command states and reserve orders, the command
// check, units leaving the last phase's statuses and recovering, and the force value accessors.
#include "engine/side_start_units.h"

#include <gtest/gtest.h>

#include "engine/turn_state.h"
#include "model/formation_table.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

// Sets up a scenario with one unit at (5, 5) in formation 0, on turn 3 and with force 0 led by a
// player. Construction writes shared globals such as computerSides and the calendar, so a test
// must set its own values afterwards, and a second Command overwrites what the first one set
// there.
struct Command {
    ScenarioBuilder builder;
    CUnitType* unit;

    explicit Command(int force = 0, int orders = kOrdersAttack)
    {
        builder.equipScenario();
        unit = builder.addUnit(force, 5, 5);
        builder.inFormation(unit, 0).formation(force, 0, orders, 5, 5);
        computerSides = 2;
        computerTakeover = 0;
        scenarioCalendar.currentTurn = 3;
    }

    FormationRecord* formation() const { return formationAt(unitForce(unit), 0); }
};

// The turn is 3, so a computer's reserve order with an untilTurn of 9 or 4 still waits, and one
// with 3 or 2 has ended. For force 0 a computerSides of 0 or 3 means the computer leads it; 2
// means a player, whose Hold or Wait ends whatever untilTurn says.
TEST(CommandAndControl, ReserveOrders_ReleasedByLeaderTurnOrEngagement)
{
    struct Case {
        const char* name;
        int orders;
        int computerSides;
        int untilTurn;
        std::uint32_t unitMarks;
        int ordersAfter;
        bool inReserve;
    };
    const Case cases[] = {
        {"a player's Hold is released at once", kOrdersHold, 2, 9, 0, kOrdersAttack, false},
        {"a player's Wait is released at once", kOrdersWait, 2, 9, 0, kOrdersAttack, false},
        {"the computer's Hold waits for its turn", kOrdersHold, 0, 9, 0, kOrdersHold, true},
        {"the computer's Hold ends when engaged", kOrdersHold, 0, 9, 0x10, kOrdersDefend, false},
        {"the computer's Wait ends on its turn", kOrdersWait, 0, 3, 0, kOrdersAttack, false},
        {"the computer's Delay waits", kOrdersDelay, 3, 4, 0, kOrdersDelay, true},
        {"the computer's Static ends on its turn", kOrdersStatic, 0, 2, 0, kOrdersDefend, false},
        {"Garrison becomes Defend", kOrdersGarrison, 2, 0, 0, kOrdersDefend, false},
        {"Attack stays", kOrdersAttack, 2, 0, 0, kOrdersAttack, false},
    };
    for (const Case& c : cases) {
        Command command;
        computerSides = c.computerSides;
        command.formation()->untilTurn = c.untilTurn;
        setFormationOrders(command.formation(), c.orders);
        command.unit->characteristics |= c.unitMarks;
        updateFormationCommandState(0, 0);
        EXPECT_EQ(formationOrders(command.formation()), c.ordersAfter) << c.name;
        // A change moves the old orders into the upper 16 bits of the word, so that half is
        // compared only when the orders changed.
        if (c.ordersAfter != c.orders) {
            EXPECT_EQ(static_cast<int>(command.formation()->orders >> 16), c.orders) << c.name << ": previous orders kept";
        }
        if (c.inReserve) {
            EXPECT_EQ(command.formation()->state, 3) << c.name;
        } else {
            EXPECT_NE(command.formation()->state, 3) << c.name;
        }
    }
}

// The mark sits in the unit's characteristics and not in the formation record, so it is read there
// and taken off by its own call.
TEST(CommandAndControl, Garrison_MarksTheFormationsUnits)
{
    Command command(0, kOrdersGarrison);
    updateFormationCommandState(0, 0);
    EXPECT_NE(command.unit->characteristics & kCharHeldOutOfPlay, 0u);
    setFormationGarrisonMark(0, 0, false);
    EXPECT_EQ(command.unit->characteristics & kCharHeldOutOfPlay, 0u);
}

// A handicap of 0 fails the ordinary check, as the shocked case shows, so the first pass can come
// only from the simplified rules.
TEST(CommandAndControl, CommandCheck_SimplifiedPassesAndAFormationOffTheMapFails)
{
    Command simplified;
    advancedRulesOff = 1;
    forceVariables.globalHandicap[0] = 0;
    EXPECT_TRUE(formationPassesCommandCheck(0, 0));
    advancedRulesOff = 0;

    Command offMap;
    takeUnitOffMap(offMap.unit);
    EXPECT_FALSE(formationPassesCommandCheck(0, 0));

    Command shocked;
    forceVariables.globalHandicap[0] = 0;  // every draw is above it
    EXPECT_FALSE(formationPassesCommandCheck(0, 0));

    // No handicap is set here: the case counts on the new Command to replace the 0 left by the
    // shocked one.
    Command firstTurn;
    scenarioCalendar.currentTurn = 0;
    EXPECT_TRUE(formationPassesCommandCheck(0, 0)) << "a full handicap passes at turn 0";
    // Formation and force numbers out of range must fail the check, even on turn 0 when formation
    // 0 passes.
    EXPECT_FALSE(formationPassesCommandCheck(0, 2000));
    EXPECT_FALSE(formationPassesCommandCheck(5, 0));
}

TEST(CommandAndControl, CommandCheck_ClearsTheActionMarks)
{
    Command command;
    command.unit->characteristics |= 0x400000;
    formationPassesCommandCheck(0, 0);
    EXPECT_EQ(command.unit->characteristics & 0x400000, 0u);
}

// Statuses of the last phase end in Mobile, while Defending and Entrenched stay. Each case starts
// with Defending as previous status in the upper half of the word, and a change must leave 0
// there, which shows that more than the lower half was written.
TEST(UnitStatusAtSideStart, TransientStatusesEndAndRoutedUnitsRecover)
{
    struct Case {
        int before;
        int after;
    };
    // Without the Command & Control rule a reorganizing unit always recovers, so a routed unit is
    // Mobile again in the same side start.
    const Case cases[] = {
        {kStatusMoving, kStatusMobile},   {kStatusRetreated, kStatusMobile},
        {kStatusAdvanced, kStatusMobile}, {kStatusAttack, kStatusMobile},
        {kStatusLimitedAttack, kStatusMobile}, {kStatusTacticalReserveCommitted, kStatusMobile},
        {kStatusRouted, kStatusMobile},   {kStatusReorganizing, kStatusMobile},
        {kStatusDefending, kStatusDefending}, {kStatusEntrenched, kStatusEntrenched},
    };
    for (const Case& c : cases) {
        Command command;
        gameOptions.option[kOptionCommandAndControl] = 0;
        command.unit->status = (static_cast<std::uint32_t>(kStatusDefending) << 16) | static_cast<std::uint32_t>(c.before);
        updateUnitStatusAtSideStart(command.unit);
        EXPECT_EQ(unitStatus(command.unit), c.after) << c.before;
        if (c.after != c.before) {
            EXPECT_EQ(previousUnitStatus(command.unit), 0) << c.before << ": the whole word is written";
        }
    }
}

// The routed plane first becomes Mobile, then its interdiction mark puts it back to Defending.
// That second change keeps Mobile as the previous status, unlike the plain recovery, which leaves
// 0 there.
TEST(UnitStatusAtSideStart, RecoveredAirUnitResumesItsStandingMission)
{
    Command command;
    gameOptions.option[kOptionCommandAndControl] = 0;
    command.builder.giveSlots(command.unit, {{kEqPlane, 4}});
    command.unit->iconId = 40;  // an air unit
    command.unit->characteristics2 = kChar2Interdiction;
    command.unit->status = kStatusRouted;
    updateUnitStatusAtSideStart(command.unit);
    EXPECT_EQ(unitStatus(command.unit), kStatusDefending) << "interdiction";
    EXPECT_EQ(previousUnitStatus(command.unit), kStatusMobile);
}

// A committed unit rolls from 1 and others from 50. With electronic support and communication at 0
// the top falls to the same number, leaving one possible roll. The 20 rolls check only the bounds,
// so no seed is needed.
TEST(CommunicationsRoll, BoundsByCommitment)
{
    struct Case {
        std::uint32_t marks;
        int electronic;
        int communication;
        int low;
        int high;
    };
    for (const Case& c : {Case{0, 0, 0, 50, 50}, Case{kCharCommitted, 0, 0, 1, 1}, Case{0, 33, 100, 50, 100},
                          Case{kCharCommitted, 33, 100, 1, 100}}) {
        Command command;
        forceVariables.forceElectronicSupport[0] = c.electronic;
        forceVariables.forceElectronicSupport[1] = c.electronic;
        forceVariables.forceCommunication[0] = c.communication;
        command.unit->characteristics = c.marks;
        for (int i = 0; i < 20; ++i) {
            const int roll = communicationsRoll(command.unit);
            EXPECT_GE(roll, c.low);
            EXPECT_LE(roll, c.high);
        }
    }
    EXPECT_EQ(communicationsRoll(nullUnit), 100);
}

// The difference is a force's own handicap minus the other's: 80 - 100 = -20 for force 0 and 20
// for force 1. In the force editor, or for an index other than 0 and 1, the handicap reads 100 and
// the difference 0.
TEST(ForceValues, NeutralOutsidePlayOrForOtherIndexes)
{
    ScenarioBuilder builder;
    forceVariables.globalHandicap[0] = 80;
    forceVariables.globalHandicap[1] = 100;
    EXPECT_EQ(forceHandicap(0), 80);
    EXPECT_EQ(handicapDifference(0), -20);
    EXPECT_EQ(handicapDifference(1), 20);
    EXPECT_EQ(forceHandicap(2), 100);
    EXPECT_EQ(handicapDifference(-1), 0);
    programState = kStateForceEditor;
    EXPECT_EQ(forceHandicap(0), 100);
    EXPECT_EQ(handicapDifference(0), 0);
    // Returns to play for the two checks below. Their values of 100 and 0 are the ends where the
    // result is certain on any draw, so no seed is set.
    programState = kStatePlay;
    forceVariables.forceCommunication[0] = 100;
    EXPECT_TRUE(communicationCheck(0));
    forceVariables.forceElectronicSupport[0] = 0;
    EXPECT_FALSE(electronicSupportContest(0)) << "no support never wins";
}

}  // namespace
