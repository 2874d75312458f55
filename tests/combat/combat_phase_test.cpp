// Tests of the combat phase: the time a phase charges to the turn, the idle computer side, event
// strikes, the alerts that end or continue a turn and the order reset after the battles.
#include "combat/combat_phase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "battle_fixture.h"
#include "model/shell_settings.h"
#include "combat/battle_table.h"
#include "engine/turn_state.h"
#include "model/core_hooks.h"
#include "model/game_news.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/random_numbers.h"

namespace {

using namespace zarvonne::test;

bool logHas(const std::string& line)
{
    for (const HeadlessHost::LogEntry& entry : headlessHost().log)
        if (entry.line == line)
            return true;
    return false;
}

bool newsHas(const std::vector<NewsLine>& news, const std::string& text)
{
    for (const NewsLine& line : news)
        if (line.text == text)
            return true;
    return false;
}

TEST(CombatPhase, BattleEndsAreSummedUpWithTheDocumentedMedian)
{
    struct Case {
        std::vector<int> ends;  // largest first
        BattleEndSummary expected;
    };
    const Case cases[] = {
        {{}, {0, 0, 0, 0, 0}},
        {{9}, {1, 9, 9, 9, 9}},
        {{8, 5, 3}, {3, 3, 8, 5, 5}},
        {{7, 4}, {2, 4, 7, 6, 6}},
        {{6, 6, 2, 1}, {4, 1, 6, 4, 4}},
    };
    for (const Case& c : cases) {
        const BattleEndSummary s = summarizeBattleEnds(c.ends);
        EXPECT_EQ(s.count, c.expected.count);
        EXPECT_EQ(s.minimum, c.expected.minimum);
        EXPECT_EQ(s.maximum, c.expected.maximum);
        EXPECT_EQ(s.mean, c.expected.mean) << c.ends.size();
        EXPECT_EQ(s.median, c.expected.median) << c.ends.size();
    }
}

TEST(CombatPhase, HandicapSlowsAForceAndEveryPhaseMovesTheTurnOn)
{
    struct Case {
        int end;
        int start;
        int handicap;
        int roundsUsed;
        int expected;
    };
    const Case cases[] = {
        {6, 2, 100, 2, 6},   // no handicap
        {6, 2, 200, 2, 4},   // 2 + (400 + 50) / 200
        {3, 2, 200, 2, 3},   // one round is never stretched
        {2, 2, 100, 2, 3},   // median at the start round: one round on
        {0, 0, 100, 0, 1},
        {9, 9, 100, 9, 10},
        {10, 10, 100, 10, 10},  // bounded to 10
        {4, 2, 100, 5, 6},   // behind the rounds already used
    };
    for (const Case& c : cases) {
        const int round = guaranteedEndRound(handicappedEndRound(c.end, c.start, c.handicap), c.start, c.roundsUsed);
        EXPECT_EQ(round, c.expected) << c.end << " " << c.start << " " << c.handicap << " " << c.roundsUsed;
    }
}

TEST(CombatPhase, ASideWithoutOrdersEndsOrAComputerSideSpendsARound)
{
    struct Case {
        int computerSides;
        int roundsBefore;
        int result;
        int roundsAfter;
        bool idle;
    };
    const Case cases[] = {
        {2, 5, 0, 0, false},   // a human side ends its turn at once
        {0, 3, 1, 4, false},   // the computer side moves again
        {3, 0, 1, 1, true},    // its first idle phase is marked
        {0, 10, 0, 0, false},  // no round left
    };
    for (const Case& c : cases) {
        BattleFront front;
        front.unit(0, 5, 5);
        front.unit(1, 12, 5);
        computerSides = c.computerSides;
        turnRoundsUsed = c.roundsBefore;
        idleFirstPhase = 0;
        undoAvailable = 1;
        EXPECT_EQ(resolveCombatPhase(), c.result);
        EXPECT_EQ(turnRoundsUsed, c.roundsAfter);
        EXPECT_EQ(idleFirstPhase != 0, c.idle);
        EXPECT_EQ(undoAvailable, 0);
        EXPECT_TRUE(headlessHost().notices.empty());
    }
    computerSides = 2;
}

TEST(CombatPhase, ASidePlansAttacksOnlyWhileOneOfItsUnitsHoldsAnAttackStatus)
{
    struct Case {
        const char* name;
        int status;
        int previous;
        bool planned;
    };
    const Case cases[] = {
        {"attack", kStatusAttack, kStatusDefending, true},
        {"limited attack", kStatusLimitedAttack, kStatusDefending, true},
        {"nuclear attack", kStatusNuclearAttack, kStatusDefending, true},
        {"bridge attack", kStatusBridgeAttack, kStatusDefending, true},
        {"airfield attack", kStatusAirfieldAttack, kStatusDefending, true},
        {"port attack", kStatusPortAttack, kStatusDefending, true},
        {"defending", kStatusDefending, kStatusDefending, false},
        {"moving", kStatusMoving, kStatusDefending, false},
        {"reorganizing", kStatusReorganizing, kStatusDefending, false},
        {"attacked before, defending now", kStatusDefending, kStatusAttack, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleFront front;
        front.unit(0, 9, 4);
        CUnitType* u = front.unit(1, 10, 4);
        BattleFront::attack(u, 9, 4, c.status);
        u->status = static_cast<std::uint32_t>(c.previous) << 16 | static_cast<std::uint32_t>(c.status);
        EXPECT_EQ(sideHasPlannedAttacks(1), c.planned);
        EXPECT_FALSE(sideHasPlannedAttacks(0));
        EXPECT_FALSE(sideHasPlannedAttacks(2));
        EXPECT_FALSE(sideHasPlannedAttacks(-1));
    }
}

TEST(CombatPhase, TheMedianEndChargesTheTurnAndLongBattlesKeepTheirHexesBusy)
{
    BattleFront front;
    computerSides = 2;
    moveDisplayOptions.progressMessages = true;
    scenarioVariables.maxRoundsPerBattle = 1;
    front.builder.seed(7);
    const int rows[] = {3, 8, 13};
    const int tenths[] = {2, 4, 7};  // battles end at 3, 5 and 8
    CUnitType* attackers[3];
    for (int i = 0; i < 3; ++i) {
        front.unit(1, 10, rows[i]);
        attackers[i] = front.unit(0, 9, rows[i]);
        BattleFront::attack(attackers[i], 10, rows[i], kStatusAttack, tenths[i]);
    }
    CUnitType* bystander = front.unit(0, 2, 2);
    ASSERT_TRUE(sideHasPlannedAttacks(0));
    EXPECT_FALSE(sideHasPlannedAttacks(1));

    EXPECT_EQ(resolveCombatPhase(), 1);
    EXPECT_EQ(battleCount, 3);
    EXPECT_EQ(turnRoundsUsed, 5);
    EXPECT_TRUE(logHas("DEBUG:Round Ending (size, min, max, mean, median) 3(3/8/5/5)"));

    // Only the battle that outlasted the median marks its hex and holds its attackers.
    EXPECT_EQ(makeHexRef(10, 13).roundsUsedTenths(), 80);
    EXPECT_EQ(makeHexRef(10, 8).roundsUsedTenths(), 0);
    EXPECT_EQ(makeHexRef(10, 3).roundsUsedTenths(), 0);
    EXPECT_EQ(attackers[2]->movementLeft, 20);  // 8/10 of 100 gone
    EXPECT_EQ(attackers[0]->movementLeft, 50);  // the phase's 5/10 of the allowance
    EXPECT_EQ(bystander->movementLeft, 50);

    // The orders are spent: the attackers move on without a target.
    for (CUnitType* a : attackers) {
        EXPECT_EQ(unitStatus(a), kStatusMoving);
        EXPECT_EQ(a->targetColumn, kOffMap);
    }
    ASSERT_EQ(headlessHost().notices.size(), 1u);
    EXPECT_EQ(headlessHost().notices[0].title, "TIME REMAINING");
    EXPECT_EQ(headlessHost().notices[0].text, "Approximately|50% of your|turn remains.");
    // The unit panels' combat marker stepped with the battles' rounds, then the bars show the turn.
    const std::vector<int>& modes = headlessHost().unitPanelModes;
    ASSERT_GT(modes.size(), 1u);
    EXPECT_EQ(modes.back(), 5);
    EXPECT_EQ(std::count(modes.begin(), modes.end(), 1), static_cast<long>(modes.size()) - 1);
    EXPECT_TRUE(newsHas(takePostedNews(), "3 assaults have been resolved."));
    scenarioVariables.maxRoundsPerBattle = 99;
    moveDisplayOptions = MoveDisplayOptions{};
}

// Without progress messages the battles and the time left leave the unit panels' bars alone.
TEST(CombatPhase, WithoutProgressMessagesTheUnitPanelBarsAreLeftAlone)
{
    BattleFront front;
    computerSides = 2;
    scenarioVariables.maxRoundsPerBattle = 1;
    front.unit(1, 10, 5);
    BattleFront::attack(front.unit(0, 9, 5), 10, 5);
    moveDisplayOptions.progressMessages = false;
    headlessHost().unitPanelModes.clear();
    EXPECT_EQ(resolveCombatPhase(), 1);
    ASSERT_EQ(headlessHost().notices.size(), 1u);
    EXPECT_EQ(headlessHost().notices[0].title, "TIME REMAINING");
    EXPECT_TRUE(headlessHost().unitPanelModes.empty());
    scenarioVariables.maxRoundsPerBattle = 99;
}

// The turn gauge beside the map sweeps a step for each battle and then shows the turn's time.
TEST(CombatPhase, TheBattlesSweepTheTurnGauge)
{
    BattleFront front;
    computerSides = 2;
    scenarioVariables.maxRoundsPerBattle = 1;
    front.builder.seed(7);
    for (int row : {3, 8}) {
        front.unit(1, 10, row);
        BattleFront::attack(front.unit(0, 9, row), 10, row, kStatusAttack, 2);
    }
    std::vector<int> modes;
    coreHooks().animateTurnGauge = [&modes](int mode) { modes.push_back(mode); };
    const int result = resolveCombatPhase();
    coreHooks().animateTurnGauge = nullptr;
    scenarioVariables.maxRoundsPerBattle = 99;
    // With time left the gauge shows the turn's use; a phase that ends the turn leaves that to
    // the next side's screen.
    const std::vector<int> expected = result == 1 ? std::vector<int>{0, 1, 1, 5} : std::vector<int>{0, 1, 1};
    EXPECT_EQ(modes, expected) << result;

    // A phase without battles leaves the gauge alone.
    modes.clear();
    coreHooks().animateTurnGauge = [&modes](int mode) { modes.push_back(mode); };
    resolveCombatPhase();
    coreHooks().animateTurnGauge = nullptr;
    EXPECT_TRUE(modes.empty());
}

// Puts the generator in a chosen state just before the end-of-phase check: the news of the
// resolved assaults is followed by the formation highlight, then the check's draws.
class CheckDrawHost : public HeadlessHost {
public:
    void redraw(RedrawRequest request) override
    {
        if (request == RedrawRequest::FormationHighlight)
            rndState = stateBeforeCheck;
    }
    std::uint32_t stateBeforeCheck = 0;
};

// A state whose next draw r makes rnd(1, m) answer 1 for every m up to 10 when `checked` (r a
// multiple of 2520), or never (r one above such a multiple), and whose draw after it makes
// rnd(1, 100) answer `draw`.
std::uint32_t stateForCheck(bool checked, int draw)
{
    for (std::uint32_t s = 0;; ++s) {
        std::uint32_t t = s;
        if (nextRandomBits(t) % 2520 != (checked ? 0 : 1))
            continue;
        if (rndFrom(t, 1, 100) == draw)
            return s;
    }
}

TEST(CombatPhase, TheProficiencyCheckFailsOnADrawNotBelowTheForcesProficiency)
{
    struct Case {
        int proficiency;
        bool checked;  // the 1-in-(10 - end round) draw asks for the check
        int draw;
        bool fails;
    };
    const Case cases[] = {
        {40, true, 39, false}, {40, true, 40, true}, {40, true, 100, true}, {100, true, 99, false},
        {100, true, 100, true}, {1, true, 1, true},  {40, false, 100, false},
    };
    CheckDrawHost host;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "proficiency " << c.proficiency << " draw " << c.draw
                                        << (c.checked ? "" : " unchecked"));
        BattleFront front;
        setGameHost(&host);
        host.clear();
        host.stateBeforeCheck = stateForCheck(c.checked, c.draw);
        computerSides = 2;
        scenarioVariables.maxRoundsPerBattle = 1;
        forceNames[0].proficiency = c.proficiency;
        front.unit(1, 10, 5);
        CUnitType* a = front.unit(0, 9, 5);
        BattleFront::attack(a, 10, 5, kStatusAttack, 2);  // ends well before round 9
        turnRoundsUsed = 0;
        const int result = resolveCombatPhase();
        ASSERT_EQ(host.notices.size(), 1u);
        if (c.fails) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(turnRoundsUsed, 0);
            EXPECT_EQ(host.notices[0].text, "Failed force|proficiency check");
        } else {
            EXPECT_EQ(result, 1);
            EXPECT_GT(turnRoundsUsed, 0);
            EXPECT_EQ(host.notices[0].title, "TIME REMAINING");
        }
        setGameHost(nullptr);
    }
    scenarioVariables.maxRoundsPerBattle = 99;
}

TEST(CombatPhase, APhaseThatEndsLateEndsTheTurn)
{
    BattleFront front;
    computerSides = 2;
    scenarioVariables.maxRoundsPerBattle = 1;
    front.unit(1, 10, 5);
    CUnitType* a = front.unit(0, 9, 5);
    BattleFront::attack(a, 10, 5, kStatusAttack, 8);  // starts at 8, ends at 9
    turnRoundsUsed = 2;
    EXPECT_EQ(resolveCombatPhase(), 0);
    EXPECT_EQ(turnRoundsUsed, 0);
    ASSERT_EQ(headlessHost().notices.size(), 1u);
    EXPECT_EQ(headlessHost().notices[0].title, "END OF TURN");
    EXPECT_EQ(headlessHost().notices[0].text, "No rounds left");
    scenarioVariables.maxRoundsPerBattle = 99;
}

TEST(CombatPhase, EventStrikesAreScheduledOnlyOnEnemyHexes)
{
    BattleFront front;
    computerSides = 2;
    front.unit(0, 2, 2);
    front.builder.event(4, 1, 67, 0, 3).event(5, 1, 67, 0, 3);
    eventTable[4].column = 15;  // enemy ground
    eventTable[4].row = 6;
    eventTable[5].column = 3;  // our own
    eventTable[5].row = 6;
    eventTable[4].state = 7;
    eventTable[5].state = 7;
    turnRoundsUsed = 3;

    EXPECT_EQ(resolveCombatPhase(), 0);
    EXPECT_EQ(eventTable[4].state, 5);
    EXPECT_EQ(eventTable[5].state, 7);  // tried again at the next phase
    EXPECT_EQ(battleCount, 1);
    EXPECT_EQ(battleTable[0].column, 15);  // the strike took its event's hex
    EXPECT_EQ(battleTable[0].row, 6);
    EXPECT_EQ(turnRoundsUsed, 0);
    ASSERT_EQ(headlessHost().notices.size(), 1u);
    EXPECT_EQ(headlessHost().notices[0].text, "No battles planned");
}

TEST(CombatPhase, OrdersAndStatusesAreResetAfterTheBattles)
{
    struct Case {
        const char* what;
        int iconType;
        int status;
        std::uint32_t missions;
        bool onWater;
        int expectedStatus;
        int expectedPrevious;  // -1: not checked
    };
    constexpr int kInfantry = 10;
    constexpr int kArtillery = 16;
    constexpr int kFighter = 41;
    const Case cases[] = {
        {"ground attack", kInfantry, kStatusAttack, 0, false, kStatusMoving, -1},
        {"limited attack", kInfantry, kStatusLimitedAttack, 0, false, kStatusMoving, -1},
        {"artillery is not sent moving", kArtillery, kStatusAttack, 0, false, kStatusDefending, -1},
        {"committed tactical reserve", kInfantry, kStatusTacticalReserveCommitted, 0, false, kStatusTacticalReserve, 0},
        {"committed local reserve", kInfantry, kStatusLocalReserveCommitted, 0, false, kStatusLocalReserve, 0},
        {"retreated aircraft", kFighter, kStatusRetreated, 0, false, kStatusMobile, -1},
        {"aircraft back to superiority", kFighter, kStatusMobile, kChar2AirSuperiority, false, kStatusEntrenched, -1},
        {"aircraft back to interdiction", kFighter, kStatusMobile, kChar2Interdiction, false, kStatusDefending, -1},
        {"aircraft back to sea patrol", kFighter, kStatusMobile, kChar2SeaInterdiction, false, kStatusAtSea,
         kStatusMobile},
        {"stranded attacker", kInfantry, kStatusAttack, 0, true, kStatusAtSea, kStatusDefending},
        {"stranded mover", kInfantry, kStatusMoving, 0, true, kStatusAtSea, kStatusMoving},
        {"defender", kInfantry, kStatusDefending, 0, false, kStatusDefending, -1},
    };
    for (const Case& c : cases) {
        BattleFront front;
        front.builder.feature(4, 4, kFeatureShallowWater);
        CUnitType* u = front.unit(0, c.onWater ? 4 : 6, c.onWater ? 4 : 6, 0, c.iconType);
        u->characteristics2 = c.missions;
        u->status = static_cast<std::uint32_t>(kStatusDefending) << 16 | static_cast<std::uint32_t>(c.status);
        u->targetColumn = 7;
        u->targetRow = 6;
        endCombatPhaseOrders();
        EXPECT_EQ(unitStatus(u), c.expectedStatus) << c.what;
        if (c.expectedPrevious >= 0) {
            EXPECT_EQ(previousUnitStatus(u), c.expectedPrevious) << c.what;
        }
        EXPECT_EQ(u->targetColumn, kOffMap) << c.what;
        if (c.onWater) {
            EXPECT_EQ(u->movementLeft, 0) << c.what;
        }
    }
}

}  // namespace
