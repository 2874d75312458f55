// Tests of the resolution of one battle: the round limits, the blocked retreat, the defence that
// holds, and a battle whose attackers bring nothing.
#include "combat/battle_resolution.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "battle_fixture.h"
#include "model/shell_settings.h"
#include "combat/battle_table.h"
#include "combat/support_fire.h"
#include "equipment/equipment_record.h"
#include "model/attack_orders.h"
#include "model/core_hooks.h"
#include "model/game_news.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/turn_reports.h"
#include "model/unit_texts.h"

namespace {

using namespace zarvonne::test;

int countNews(const std::vector<NewsLine>& news, int kind, const std::string& tail)
{
    int count = 0;
    for (const NewsLine& line : news)
        if (line.kind == kind && line.text.size() >= tail.size() &&
            line.text.compare(line.text.size() - tail.size(), tail.size(), tail) == 0)
            ++count;
    return count;
}

std::string forceTitle(int force) { return prefixedName(forceName(force)); }

int countLog(const std::string& prefix)
{
    int count = 0;
    for (const HeadlessHost::LogEntry& entry : headlessHost().log)
        if (entry.line.rfind(prefix, 0) == 0)
            ++count;
    return count;
}

// One attacker next to one defender at (10, 5), opened as the phase would open it. Sides that can
// defend but not fire (type 20) fight until the time runs out.
BattleLocation& openBattle(BattleFront& front, int tenthsUsed, bool unarmed = false)
{
    CUnitType* defender = front.unit(1, 10, 5);
    CUnitType* attacker = front.unit(0, 9, 5);
    if (unarmed) {
        constexpr int kEqWall = 20;
        equipmentTable[kEqWall] = equipmentTable[kEqRifle];
        equipmentTable[kEqWall].effectiveAntiPersonnel = 0;
        ScenarioBuilder::giveSlots(defender, {{kEqWall, 10}});
        ScenarioBuilder::giveSlots(attacker, {{kEqWall, 10}});
    }
    BattleFront::attack(attacker, 10, 5, kStatusAttack, tenthsUsed);
    resetBattleTable();
    addUnitToBattle(attacker, kStatusAttack);
    return battleTable[0];
}

TEST(BattleResolution, RoundsStopAtTheTurnsEndOrTheScenarioLimit)
{
    struct Case {
        int tenthsUsed;
        int maxRounds;
        int startRound;
        int rounds;
        bool progressMessages = true;
    };
    const Case cases[] = {
        {0, 99, 0, 10},
        {8, 99, 8, 2},  // a battle starting at round 8 fights at most 2 rounds
        {0, 1, 0, 1},
        {3, 4, 3, 4},
        {3, 4, 3, 4, false},
        {0, 0, 0, 1},   // a file's 0 still fights the first round
        {0, -5, 0, 1},
    };
    for (const Case& c : cases) {
        BattleFront front;
        scenarioVariables.maxRoundsPerBattle = c.maxRounds;
        moveDisplayOptions.progressMessages = c.progressMessages;
        BattleLocation& battle = openBattle(front, c.tenthsUsed, true);
        headlessHost().unitPanelModes.clear();
        resolveBattle(battle);
        EXPECT_EQ(battle.startRound, c.startRound) << c.tenthsUsed << " " << c.maxRounds;
        EXPECT_EQ(battle.roundsFought, c.rounds) << c.tenthsUsed << " " << c.maxRounds;
        // With progress messages on, every round fought moves the combat marker of the unit panels on.
        EXPECT_EQ(headlessHost().unitPanelModes,
                  std::vector<int>(c.progressMessages ? static_cast<std::size_t>(c.rounds) : 0u, 1));
        EXPECT_EQ(battleEndTime(battle), c.startRound + c.rounds);
    }
    scenarioVariables.maxRoundsPerBattle = 99;
    moveDisplayOptions = MoveDisplayOptions{};
}

TEST(BattleResolution, AHeldDefenceIsReportedOnceForItsTown)
{
    BattleFront front;
    scenarioVariables.maxRoundsPerBattle = 1;
    front.builder.feature(10, 5, kFeatureUrban);
    for (int i : {0, 1}) {  // two place entries at the hex
        placeNames[i].column = 10;
        placeNames[i].row = 5;
        std::strcpy(placeNames[i].name, i == 0 ? "Harlow" : "Harlow East");
    }
    BattleLocation& battle = openBattle(front, 0);
    (void)takeMessageLog();
    resolveBattle(battle);
    const std::vector<NewsLine> news = takePostedNews();
    EXPECT_EQ(countNews(news, 9, "successfully defend location 10,5 (Harlow)."), 1);
    const std::vector<std::string> messages = takeMessageLog();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("successfully defend Harlow."), std::string::npos);
    EXPECT_EQ(countLog("Begin "), 1);
    EXPECT_EQ(countLog("End " + forceTitle(0) + " attack on location 10,5."), 1);
    scenarioVariables.maxRoundsPerBattle = 99;
}

TEST(BattleResolution, AFoughtBattleShowsItsReportWhenTheOptionIsOnAndAHumanPlays)
{
    struct Case {
        int option;
        int computerSides;
        bool shown;
    };
    const Case cases[] = {{1, 0, true}, {4, 2, true}, {0, 0, false}, {1, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "option " << c.option << ", computer sides " << c.computerSides);
        BattleFront front;
        scenarioVariables.maxRoundsPerBattle = 1;
        BattleLocation& battle = openBattle(front, 0);
        // The report combat writes through the shell's hook, which is not registered here.
        currentSide = 0;
        turnReportLists[2].assign(2, TurnReport{});
        std::strcpy(turnReportLists[2][1].lines[0], "2Allies attack");
        coreHooks().detailedCombatReportsOption = [&c] { return c.option; };
        computerSides = c.computerSides;
        headlessHost().battleReports.clear();
        resolveBattle(battle);
        if (c.shown) {
            ASSERT_EQ(headlessHost().battleReports.size(), 1u);
            const HeadlessHost::BattleReport& shown = headlessHost().battleReports[0];
            EXPECT_EQ(shown.list, 2);
            EXPECT_EQ(shown.index, 1);
            EXPECT_EQ(shown.title, "Allies attack");
            EXPECT_EQ(shown.column, 10);
            EXPECT_EQ(shown.row, 5);
            EXPECT_EQ(shown.defendingSide, 1);
        } else {
            EXPECT_TRUE(headlessHost().battleReports.empty());
        }
        (void)takePostedNews();
        (void)takeMessageLog();
        coreHooks().detailedCombatReportsOption = {};
        computerSides = 0;
        turnReportLists[2].clear();
        scenarioVariables.maxRoundsPerBattle = 99;
    }
}

TEST(BattleResolution, AttackersWithoutEquipmentFightNothing)
{
    BattleFront front;
    BattleLocation& battle = openBattle(front, 0);
    for (CUnitType* unit : battle.attackers)
        if (isBattleAttacker(unit))
            unit->slots[0].number = 0;
    resolveBattle(battle);
    EXPECT_EQ(battle.roundsFought, 0);
    EXPECT_EQ(countLog("Begin "), 1);
    EXPECT_EQ(countLog("End " + forceTitle(0) + " attack on location 10,5."), 0);
    EXPECT_TRUE(takePostedNews().empty());
}

TEST(BattleResolution, ABlockedRetreatKeepsTheBattleGoingUntilTheBusiestNeighbourIsDone)
{
    BattleFront front;
    front.unit(1, 10, 5);
    CUnitType* blocker = front.unit(0, 11, 5);
    CUnitType* attacker = front.unit(0, 9, 5);
    CUnitType* far = front.unit(0, 3, 3);
    BattleFront::attack(attacker, 10, 5, kStatusAttack, 9);
    blocker->movementLeft = 30;  // 7/10 of its allowance used
    far->movementLeft = 0;
    (void)takePostedNews();
    struct Case {
        int roundsUsed;
        int expected;
    };
    for (const Case& c : {Case{2, 7}, Case{8, 8}}) {
        turnRoundsUsed = c.roundsUsed;
        EXPECT_EQ(blockedRetreatRounds(0, 10, 5), c.expected);
    }
    const std::vector<NewsLine> news = takePostedNews();
    EXPECT_EQ(countNews(news, 0, "blocked retreat [FC, R7]."), 2);  // the blocker, once per call
    EXPECT_EQ(countNews(news, 0, "blocked retreat [FC, R9]."), 0);  // the attacker itself is not blocking
    blocker->fullMovement = 0;
    turnRoundsUsed = 0;
    EXPECT_EQ(blockedRetreatRounds(0, 10, 5), 0);
    EXPECT_EQ(blockedRetreatRounds(3, 10, 5), 0);
}

}  // namespace

namespace {

using namespace zarvonne::test;

TEST(BattleResolution, AHexLeftWithoutDefendersIsTakenWithoutARound)
{
    BattleFront front;
    computerSides = 2;
    CUnitType* aircraft = front.unit(1, 10, 5, 0, 41);  // a fighter wing on open ground
    CUnitType* attacker = front.unit(0, 9, 5);
    BattleFront::attack(attacker, 10, 5);
    resetBattleTable();
    addUnitToBattle(attacker, kStatusAttack);
    BattleLocation& battle = battleTable[0];
    (void)takePostedNews();
    resolveBattle(battle);
    EXPECT_EQ(battle.roundsFought, 0);
    EXPECT_FALSE(aircraft->column == 10 && aircraft->row == 5 && unitStatus(aircraft) != kStatusEliminated);
    // The result goes to the attacker: no defence is reported as held, nobody fired.
    const std::vector<NewsLine> news = takePostedNews();
    EXPECT_EQ(countNews(news, 9, "successfully defend location 10,5."), 0);
    EXPECT_EQ(countLog("Anti armor combat begins."), 0);
}

}  // namespace

namespace {

using namespace zarvonne::test;

// Attackers that bring no fire at all have odds of 0: every start check fails.
CUnitType* unarmedAttacker(BattleFront& front, int column, int row)
{
    constexpr int kEqWall = 20;
    equipmentTable[kEqWall] = equipmentTable[kEqRifle];
    equipmentTable[kEqWall].effectiveAntiPersonnel = 0;
    CUnitType* unit = front.unit(0, column, row);
    ScenarioBuilder::giveSlots(unit, {{kEqWall, 10}});
    return unit;
}

TEST(BattleResolution, WithoutOddsAnAttackIsCalledOffOrFoughtVeryWeakly)
{
    struct Case {
        const char* what;
        bool withLateAttacker;
    };
    for (const Case& c : {Case{"called off", true}, Case{"very weak", false}}) {
        BattleFront front;
        computerSides = 2;
        CUnitType* defender = front.unit(1, 10, 5);
        defender->supply = 70;
        CUnitType* ready = unarmedAttacker(front, 9, 5);
        BattleFront::attack(ready, 10, 5);
        resetBattleTable();
        addUnitToBattle(ready, kStatusAttack);
        if (c.withLateAttacker) {
            CUnitType* late = unarmedAttacker(front, 7, 5);  // two hexes away: its order waits
            BattleFront::attack(late, 10, 5);
            addUnitToBattle(late, kStatusAttack);
        }
        ASSERT_EQ(strengthMixPercent(0, 10, 5, 1), 0) << c.what;
        resolveBattle(battleTable[0]);
        if (c.withLateAttacker) {
            // The ready attacker leaves the battle with its order withdrawn.
            EXPECT_FALSE(hasAttackOrder(ready)) << c.what;
            EXPECT_EQ(ready->targetColumn, kOffMap) << c.what;
            EXPECT_EQ(countLog("Anti armor combat begins."), 0) << c.what;
        } else {
            // The assault is fought, but the defenders spend no supply on it.
            EXPECT_GE(countLog("Anti armor combat begins."), 1) << c.what;
            EXPECT_EQ(defender->supply, 70) << c.what;
        }
    }
}

// The attrit figure of the first bombardment line of the battle's log; -1 when there is none.
int firstBombardmentAttrit()
{
    bool begun = false;
    for (const HeadlessHost::LogEntry& entry : headlessHost().log) {
        if (entry.line.find("Bombardment combat begins") != std::string::npos)
            begun = true;
        const std::size_t at = entry.line.find("(attrit: ");
        if (begun && at != std::string::npos)
            return std::stoi(entry.line.substr(at + 9));
    }
    return -1;
}

TEST(BattleResolution, AWeakAttackBombardsWithATenthOfItsFire)
{
    // The same guns behind one infantry attacker: a strong attacker has the odds and bombards
    // with the guns' whole fire; one without fire of its own (odds 0) always makes a weak attack
    // and bombards with a tenth of it.
    struct Case {
        const char* what;
        bool armed;
    };
    const Case cases[] = {{"strong", true}, {"weak", false}};
    long long sums[2] = {0, 0};
    constexpr int kSeeds = 6;
    for (const Case& c : cases) {
        for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
            BattleFront front;
            scenarioVariables.maxRoundsPerBattle = 1;
            forceVariables.forceCommunication[0] = 30000;  // the guns answer the call
            setEquipmentFlag(equipmentTable[kEqRifle], EquipmentFlag::ActiveDefender, true);  // counts in the odds
            front.unit(1, 10, 5, 0, 10, 60);
            CUnitType* attacker = c.armed ? front.unit(0, 9, 5, 0, 10, 2000) : unarmedAttacker(front, 9, 5);
            CUnitType* guns = front.unit(0, 8, 5, 0, 16, 4000);
            ScenarioBuilder::giveSlots(guns, {{kEqGun, 4000}});
            BattleFront::attack(attacker, 10, 5);
            resetBattleTable();
            addUnitToBattle(attacker, kStatusAttack);
            ASSERT_EQ(strengthMixPercent(0, 10, 5, 1), c.armed ? 3337 : 0) << c.what;
            rndState = seed;
            headlessHost().log.clear();
            resolveBattle(battleTable[0]);
            const int attrit = firstBombardmentAttrit();
            ASSERT_GT(attrit, 0) << c.what << " seed " << seed;
            sums[c.armed ? 0 : 1] += attrit;
        }
    }
    scenarioVariables.maxRoundsPerBattle = 99;
    // About a tenth; the defenders' figures vary a little with the draws.
    EXPECT_NEAR(static_cast<double>(sums[0]) / static_cast<double>(sums[1]), 10.0, 0.5);
}

TEST(BattleResolution, AWeakAttackWaitingForALateAttackerAlsoBombardsWithATenth)
{
    // Odds of at least 10 but below 100, and a second attacker two hexes away whose order waits:
    // a failed start is never called off (the second draw cannot pass the odds), it is fought
    // weakly with a tenth of the guns' fire. Draws that pass the start fight with the whole fire.
    long long sums[2] = {0, 0};  // strong, weak
    int counts[2] = {0, 0};
    for (std::uint32_t seed = 1; seed <= 40 && (counts[0] < 4 || counts[1] < 4); ++seed) {
        BattleFront front;
        scenarioVariables.maxRoundsPerBattle = 1;
        forceVariables.forceCommunication[0] = 30000;
        setEquipmentFlag(equipmentTable[kEqRifle], EquipmentFlag::ActiveDefender, true);
        front.unit(1, 10, 5, 0, 10, 60);
        CUnitType* attacker = front.unit(0, 9, 5, 0, 10, 30);
        CUnitType* late = unarmedAttacker(front, 7, 5);
        CUnitType* guns = front.unit(0, 8, 5, 0, 16, 4000);
        ScenarioBuilder::giveSlots(guns, {{kEqGun, 4000}});
        BattleFront::attack(attacker, 10, 5);
        BattleFront::attack(late, 10, 5);
        resetBattleTable();
        addUnitToBattle(attacker, kStatusAttack);
        addUnitToBattle(late, kStatusAttack);
        const int odds = strengthMixPercent(0, 10, 5, 1);
        ASSERT_GE(odds, 10);
        ASSERT_LT(odds, 100);
        bool weak = false;
        const auto kept = coreHooks().openTurnReport;
        coreHooks().openTurnReport = [&](const std::string& head, int, int, int, int) {
            weak = head.find(" weakly attack location") != std::string::npos;
        };
        rndState = seed;
        headlessHost().log.clear();
        resolveBattle(battleTable[0]);
        coreHooks().openTurnReport = kept;
        const int attrit = firstBombardmentAttrit();
        ASSERT_GT(attrit, 0) << "seed " << seed;
        sums[weak ? 1 : 0] += attrit;
        ++counts[weak ? 1 : 0];
    }
    scenarioVariables.maxRoundsPerBattle = 99;
    ASSERT_GE(counts[0], 4);
    ASSERT_GE(counts[1], 4);
    const double strong = static_cast<double>(sums[0]) / counts[0];
    const double weak = static_cast<double>(sums[1]) / counts[1];
    EXPECT_NEAR(strong / weak, 10.0, 0.5);
}

}  // namespace
