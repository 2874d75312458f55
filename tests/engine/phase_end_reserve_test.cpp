// Tests of the end-of-phase reserve: which sides it runs for, safe units going into reserve, the
// others entering tactical reserve or digging in, and the emphasis set against a strong opponent.
#include "engine/phase_end_reserve.h"

#include <gtest/gtest.h>

#include "engine/opponent_hooks.h"
#include "engine/turn_state.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/shell_settings.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

// The computer's intelligence is a player option the scenario builder leaves alone.
class PhaseEndReserve : public ::testing::Test {
protected:
    // Runs after a failed check too, so a level set in one test cannot decide the outcome of the
    // next.
    void TearDown() override { GorrinIntelligence = 0; }
};

// A moving unit of side 0 on land all owned by side 0, with a friend next to it when asked.
CUnitType* reserveSetting(ScenarioBuilder& builder, bool friendNear = true)
{
    builder.equipScenario().ownAll(0);
    CUnitType* unit = builder.addUnit(0, 5, 5);
    // The low 16 bits hold the current status and the high 16 the previous one. Filling both lets
    // a test tell a rewritten word from a changed low half.
    unit->status = kStatusMoving | (kStatusDefending << 16);
    if (friendNear)
        builder.addUnit(0, 5, 6);
    // With the rate at 0, the tests expect units that are not safe to enter tactical reserve
    // rather than dig in.
    scenarioVariables.entrenchmentRate = 0;
    // With 2 here side 0 counts as human, so at phase end only the executeMovesUsed flag set below
    // lets the reserve run.
    computerSides = 2;
    GorrinIntelligence = 0;
    executeMovesUsed = 1;
    return unit;
}

TEST_F(PhaseEndReserve, SafeUnitsStandNextToFriendsOnTheirOwnLand)
{
    struct Case {
        const char* name;
        bool friendNear;
        void (*change)(ScenarioBuilder&, CUnitType*);
        bool safe;
    };
    // The first row is the safe baseline and every later row changes one condition. The lambdas
    // capture nothing, as they must convert to plain function pointers.
    const Case cases[] = {
        {"a friend next to it and all land its side's", true, [](ScenarioBuilder&, CUnitType*) {}, true},
        {"no friend next to it", false, [](ScenarioBuilder&, CUnitType*) {}, false},
        {"an enemy hex next to it", true, [](ScenarioBuilder& b, CUnitType*) { b.owner(6, 5, 1); }, false},
        {"an enemy water hex does not count", true,
         [](ScenarioBuilder& b, CUnitType*) { b.owner(6, 5, 1).feature(6, 5, kFeatureShallowWater); }, true},
        {"an artillery unit", true,
         [](ScenarioBuilder&, CUnitType* u) {
             u->iconId = 16;
             ScenarioBuilder::giveSlots(u, {{kEqGun, 4}});
         },
         false},
        {"a unit off the map", true, [](ScenarioBuilder&, CUnitType* u) { u->column = 999; }, false},
    };
    for (const Case& c : cases) {
        ScenarioBuilder builder;
        CUnitType* unit = reserveSetting(builder, c.friendNear);
        // Applied after the setting is complete, so the row's change overrides the baseline.
        c.change(builder, unit);
        EXPECT_EQ(isSafeReserve(unit), c.safe) << c.name;
    }
}

TEST_F(PhaseEndReserve, RunsAfterPlannedMovesOrForAThinkingComputerSide)
{
    struct Case {
        const char* name;
        int state;
        int computer;
        int intelligence;
        bool planned;
        bool runs;
    };
    // For side 0, a computer value of 2 means human, while 0 and 3 make it a computer side. Only
    // the low two bits of the intelligence are a level: 4 & 3 is 0, so that row does not run.
    const Case cases[] = {
        {"a human side after Execute Moves", kStatePlay, 2, 0, true, true},
        {"a human side without Execute Moves", kStatePlay, 2, 3, false, false},
        {"a computer side of some intelligence", kStatePlay, 0, 1, false, true},
        {"a computer side of intelligence 4 only (bit 4 is not a level)", kStatePlay, 3, 4, false, false},
        {"outside play", kStateDeploymentEditor, 2, 0, true, false},
    };
    for (const Case& c : cases) {
        ScenarioBuilder builder;
        CUnitType* unit = reserveSetting(builder);
        programState = c.state;
        computerSides = c.computer;
        GorrinIntelligence = c.intelligence;
        executeMovesUsed = c.planned ? 1 : 0;
        // This entry point checks play state, side and planned moves first; the later tests call
        // reserveIdleUnits directly and skip those conditions.
        reserveIdleUnitsAtPhaseEnd();
        EXPECT_EQ(unitStatus(unit), c.runs ? kStatusTacticalReserve : kStatusMoving) << c.name;
    }
}

TEST_F(PhaseEndReserve, ReserveTakesTheWholeStatusWord)
{
    ScenarioBuilder builder;
    CUnitType* safe = reserveSetting(builder);
    // Far from the units around (5, 5), so it has no friend next to it and is not safe.
    CUnitType* exposed = builder.addUnit(0, 12, 12);
    exposed->status = kStatusMoving | (kStatusDefending << 16);
    CUnitType* already = builder.addUnit(0, 5, 4);
    already->status = kStatusTacticalReserve | (kStatusDefending << 16);
    int notices = 0;
    // The listener holds a reference to the local counter, so it must be cleared before this test
    // returns.
    addUnitChangeListener([&notices](int) { ++notices; });
    reserveIdleUnits();
    clearUnitChangeListeners();
    EXPECT_EQ(safe->status, static_cast<std::uint32_t>(kStatusTacticalReserve)) << "the previous status is cleared";
    EXPECT_EQ(unitStatus(exposed), kStatusTacticalReserve) << "enters tactical reserve";
    EXPECT_EQ(already->status, static_cast<std::uint32_t>(kStatusTacticalReserve | (kStatusDefending << 16)))
        << "a unit already in reserve is left as it is";
    // The status changes are made without telling the unit change listeners.
    EXPECT_EQ(notices, 0);
}

TEST_F(PhaseEndReserve, NothingUnderTheSimpleRulesAndMarkedUnitsArePassedOver)
{
    ScenarioBuilder builder;
    CUnitType* unit = reserveSetting(builder, false);
    // Tested first because the unit must still be moving when the marked case reuses it.
    advancedRulesOff = 1;
    reserveIdleUnits();
    EXPECT_EQ(unitStatus(unit), kStatusMoving);
    advancedRulesOff = 0;
    // Zeroed so that the 1 expected below can only come from the second call.
    reservePassedOverUnit = 0;
    unit->characteristics |= 0x40000000u;
    reserveIdleUnits();
    EXPECT_EQ(unitStatus(unit), kStatusMoving);
    EXPECT_EQ(reservePassedOverUnit, 1);
}

TEST_F(PhaseEndReserve, AStrongOpponentSetsTheEmphasis)
{
    ScenarioBuilder builder;
    CUnitType* threatened = reserveSetting(builder, false);
    CUnitType* onKeyHex = builder.addUnit(0, 12, 12);
    builder.hexByte(12, 12, 44, 10);
    // Starts at 1 because the expected results are 0 and 2, so either change shows.
    threatened->emphasis = 1;
    onKeyHex->emphasis = 1;
    // The hook outlives the test and holds a pointer to this scenario's unit, which is why it is
    // reset at the end.
    opponentHooks().unitIsThreatened = [threatened](const CUnitType* u) { return u == threatened; };
    GorrinIntelligence = 2;
    reserveIdleUnits();
    EXPECT_EQ(threatened->emphasis, 0) << "minimize losses";
    EXPECT_EQ(onKeyHex->emphasis, 2) << "ignore losses on an objective hex";

    // Put back to 1 since the first pass left 0. The level is then (1 | 4) & 3 = 1, below the
    // strong level 2 used above, although the raw value is 5.
    threatened->emphasis = 1;
    GorrinIntelligence = 1 | 4;  // bit 4 is no level
    reserveIdleUnits();
    EXPECT_EQ(threatened->emphasis, 1) << "a weak opponent leaves it";
    computerTakeover = 1;
    // The status is not reset between calls, so the emphasis must be set even for a unit an
    // earlier call has already handled.
    reserveIdleUnits();
    computerTakeover = 0;
    EXPECT_EQ(threatened->emphasis, 0) << "carrying out planned moves counts as strong";
    opponentHooks().unitIsThreatened = nullptr;
}

}  // namespace
