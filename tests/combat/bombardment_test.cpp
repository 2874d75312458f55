// Bombardment battles: when they happen, the round summary, round limits, counter-battery fire
// and the hex lookups over the attacker slots.
#include "combat/battle_table.h"
#include "combat/bombardment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/game_news.h"
#include "model/hex_map.h"
#include "model/scenario_state.h"
#include "model/unit_record.h"
#include "model/unit_table.h"
#include "naval_fixture.h"
#include "support/scenario_builder.h"

using zarvonne::test::NavalScene;
using zarvonne::test::ScenarioBuilder;

namespace {

// Icon types handed to addUnit. The icon decides how the battle code treats a unit: in the round
// limit test an artillery attacker raises the limit, while an infantry attacker with a higher
// emphasis is ignored.
constexpr int kInfantry = 10;
constexpr int kArtillery = 16;
constexpr int kFighter = 40;
constexpr int kCoastalGuns = 62;

// Taking the news also empties it, which is why the tests discard old lines with takePostedNews
// before a battle and then keep this result in a variable when they have several things to look
// for.
std::vector<std::string> newsTexts()
{
    std::vector<std::string> texts;
    for (const NewsLine& line : takePostedNews())
        texts.push_back(line.text);
    return texts;
}

// Matches substrings, so a test can pin the stable part of a line and leave unit names or varying
// numbers out. An empty list gives false.
bool anyContains(const std::vector<std::string>& lines, const std::string& needle)
{
    for (const std::string& line : lines)
        if (line.find(needle) != std::string::npos)
            return true;
    return false;
}

// Artillery of force 0 at (3, 5) aiming at the hex (5, 5).
CUnitType* addBombarder(ScenarioBuilder& builder, BattleLocation& battle, int slot, int icon = kArtillery)
{
    // The unit stands two hexes from (5, 5). Its target is copied from the battle, so
    // battle.column and battle.row must be set before this helper is called. A unit already in the
    // slot is replaced without notice.
    CUnitType* unit = builder.addUnit(0, 3, 5, icon);
    setUnitStatus(unit, kStatusAttack);
    unit->targetColumn = battle.column;
    unit->targetRow = battle.row;
    battle.attackers[slot] = unit;
    return unit;
}

// The endings are tried in a fixed order and only one is posted. Row three shows the precedence: 8
// + 2 = 10 reaches both the limit of 10 and the end of the turn, and "Turn over" wins. The three
// numbers are start + 1, the length raised to at least 1, and start + length, so start 2 with 3
// rounds reads 3/3/5.
TEST(PostBattleRoundsNews, FirstMatchingEndingIsPosted)
{
    struct Case {
        bool attackers;
        bool defenders;
        int startRound;
        int rounds;
        int limit;
        int maxRounds;
        const char* expected;
    };
    const Case cases[] = {
        {false, false, 0, 2, 10, 99, "1/2/2, Attackers broke off"},
        {true, false, 0, 2, 10, 99, "1/2/2, Defenders broke off"},
        {true, true, 8, 2, 10, 99, "9/2/10, Turn over"},
        {true, true, 2, 3, 5, 99, "3/3/5, Bombardment over"},
        {true, true, 0, 0, 5, 99, "1/1/1, Bridge Attack Bombardment over"},  // length at least 1
        {true, true, 0, 2, 5, 2, "1/2/2, Max Rounds Per Battle Exceeded"},
    };
    for (const Case& c : cases) {
        ScenarioBuilder builder;
        scenarioVariables.maxRoundsPerBattle = c.maxRounds;
        BattleLocation battle{};
        battle.startRound = c.startRound;
        // Drops lines left over from earlier work, so that the count of one below covers this call
        // alone.
        takePostedNews();
        postBattleRoundsNews(battle, c.attackers, c.defenders, c.rounds, c.limit);
        const auto news = takePostedNews();
        // Must stop the test on failure, because the next lines read news[0], which does not exist
        // in an empty list.
        ASSERT_EQ(news.size(), 1u) << c.expected;
        EXPECT_EQ(news[0].kind, 6);
        EXPECT_EQ(news[0].text, std::string("Rounds(Start/Length/Total) : ") + c.expected);
    }
}

// Each row removes one precondition of a battle. A refusal has to show in three ways at once: zero
// rounds, the happened flag still false and no news posted.
TEST(StartBombardmentBattle, NoBattleWhenThereIsNothingToHit)
{
    struct Case {
        const char* name;
        int kind;
        int defenders;
        bool destroyedBridge;
    };
    const Case cases[] = {
        {"bridge already destroyed", kStatusBridgeAttack, 1, true},
        {"defending force has nothing", kStatusAttack, 0, false},
        {"airfield without aircraft", kStatusAirfieldAttack, 1, false},
        {"port without ships or deep water", kStatusPortAttack, 1, false},
    };
    for (const Case& c : cases) {
        ScenarioBuilder builder;
        builder.equipScenario();
        BattleLocation battle{};
        battle.column = 5;
        battle.row = 5;
        battle.kind = c.kind;
        // The infantry is present in every row, so the airfield and port rows show that a ground
        // unit alone is not a target there.
        builder.addUnit(1, 5, 5, kInfantry);
        if (c.destroyedBridge) {
            // A road and a river in the same hex make the bridge; the flag then marks it as
            // destroyed.
            builder.feature(5, 5, kFeatureRoad, 1).feature(5, 5, kFeatureRiver, 1);
            builder.conditionFlags(5, 5, kHexBridgeDestroyed);
        }
        addBombarder(builder, battle, 0);
        // Indexed by force. In the second row the count is 0 although the infantry stands in the
        // hex, so the refusal comes from the count.
        const int counts[2] = {1, c.defenders};
        bool happened = false;
        std::string line;
        takePostedNews();
        EXPECT_EQ(startBombardmentBattle(battle, 0, counts, happened, line), 0) << c.name;
        EXPECT_FALSE(happened) << c.name;
        EXPECT_TRUE(takePostedNews().empty()) << c.name;
    }
}

// The return value is 0 both here and when no battle takes place, so a caller has to read the
// happened flag to tell the two apart. The summary still prints a length of 1, because a length of
// 0 is raised to 1.
TEST(StartBombardmentBattle, BridgeAttackFightsOneRoundAndReportsNone)
{
    ScenarioBuilder builder;
    builder.equipScenario();
    BattleLocation battle{};
    battle.column = 5;
    battle.row = 5;
    battle.kind = kStatusBridgeAttack;
    builder.feature(5, 5, kFeatureRoad, 1).feature(5, 5, kFeatureRiver, 1);
    builder.addUnit(1, 5, 5, kInfantry);
    addBombarder(builder, battle, 0);
    const int counts[2] = {1, 1};
    bool happened = false;
    std::string line;
    takePostedNews();
    EXPECT_EQ(startBombardmentBattle(battle, 0, counts, happened, line), 0);
    EXPECT_TRUE(happened);
    EXPECT_NE(line.find("bridge attack location 5,5."), std::string::npos);
    const auto news = newsTexts();
    // The outcome is left open; the test only requires that one of the two results is reported.
    EXPECT_TRUE(anyContains(news, "Bridge destroyed.") || anyContains(news, "Bridge not destroyed."));
    EXPECT_TRUE(anyContains(news, "Rounds(Start/Length/Total) : 1/1/1"));
}

TEST(StartBombardmentBattle, PlainBombardmentPostsItsTagsDefendersAndSummary)
{
    ScenarioBuilder builder;
    builder.equipScenario();
    BattleLocation battle{};
    battle.column = 5;
    battle.row = 5;
    battle.kind = kStatusAttack;
    builder.addUnit(1, 5, 5, kInfantry);
    addBombarder(builder, battle, 0);
    const int counts[2] = {1, 1};
    bool happened = false;
    std::string line;
    takePostedNews();
    const int rounds = startBombardmentBattle(battle, 0, counts, happened, line);
    EXPECT_TRUE(happened);
    EXPECT_NE(line.find("bombard location 5,5."), std::string::npos);
    const auto news = newsTexts();
    EXPECT_TRUE(anyContains(news, "[R0, Blue, FC, FC]"));
    EXPECT_TRUE(anyContains(news, "defends [FC]."));
    // The summary never shows a length below 1, hence the max. The text stops before the total, so
    // the ending that follows may vary.
    EXPECT_TRUE(anyContains(news, "Rounds(Start/Length/Total) : 1/" + std::to_string(std::max(rounds, 1))));
}

// Aircraft and infantry share the hex, so the battle has to choose between them.
TEST(StartBombardmentBattle, AirfieldAttackFiresOnlyAtTheAircraft)
{
    ScenarioBuilder builder;
    builder.equipScenario();
    BattleLocation battle{};
    battle.column = 5;
    battle.row = 5;
    battle.kind = kStatusAirfieldAttack;
    builder.conditionFlags(5, 5, kHexAirfield);
    CUnitType* wing = builder.addUnit(1, 5, 5, kFighter);
    ScenarioBuilder::giveSlots(wing, {{zarvonne::test::kEqPlane, 5}});
    builder.addUnit(1, 5, 5, kInfantry);
    CUnitType* guns = addBombarder(builder, battle, 0);
    // addBombarder sets the plain attack status, so it is replaced here to agree with the battle's
    // kind.
    setUnitStatus(guns, kStatusAirfieldAttack);
    const int counts[2] = {1, 2};
    bool happened = false;
    std::string line;
    takePostedNews();
    const int rounds = startBombardmentBattle(battle, 0, counts, happened, line);
    EXPECT_TRUE(happened);
    EXPECT_NE(line.find("airfield attack location 5,5."), std::string::npos);
    EXPECT_TRUE(anyContains(newsTexts(), "airfield attacks ["));
    // One line per round means one target per round. If the infantry were fired at too, three
    // rounds would log six lines instead of three.
    EXPECT_EQ(NavalScene::countLog("Defending unit under fire"), std::max(rounds, 1));
}

// A turn has ten rounds, so a start at 9 leaves one. Emphasis 2 alone would allow three rounds,
// and the maximum of 99 keeps that setting from being the cap, which leaves the end of the turn as
// the deciding limit. The check is "at most", since fewer rounds are also valid.
TEST(StartBombardmentBattle, LateBattleFightsAtMostOneRound)
{
    ScenarioBuilder builder;
    builder.equipScenario();
    scenarioVariables.maxRoundsPerBattle = 99;
    BattleLocation battle{};
    battle.column = 5;
    battle.row = 5;
    battle.kind = kStatusAttack;
    battle.startRound = 9;
    builder.addUnit(1, 5, 5, kInfantry);
    CUnitType* guns = addBombarder(builder, battle, 0);
    guns->emphasis = 2;
    const int counts[2] = {1, 1};
    bool happened = false;
    std::string line;
    EXPECT_LE(startBombardmentBattle(battle, 0, counts, happened, line), 1);
    EXPECT_TRUE(happened);
}

// The target (5, 5) is written out and has to agree with the hex named in the log line. The count
// of exactly one also catches a battle that is started twice.
TEST(StartBombardmentBattle, ShipsOutsideAPortAreFoughtByTheFleet)
{
    NavalScene scene;
    scene.battle.kind = kStatusAttack;
    CUnitType* guns = scene.builder.addUnit(0, 3, 5, kArtillery);
    setUnitStatus(guns, kStatusAttack);
    guns->targetColumn = 5;
    guns->targetRow = 5;
    scene.battle.attackers[0] = guns;
    const int counts[2] = {1, 1};
    bool happened = false;
    std::string line;
    startBombardmentBattle(scene.battle, 0, counts, happened, line);
    EXPECT_TRUE(happened);
    EXPECT_EQ(NavalScene::countLog("starts bombard location 5,5."), 1);
}

// The limit is the highest emphasis among the bombarding attackers plus one: no attackers give 0 +
// 1 = 1, and guns at 1 and then 2 give 2 and 3. Counting the infantry would already give 3 at the
// first check.
TEST(BombardmentRoundLimit, OneMoreThanTheBoldestBombarder)
{
    ScenarioBuilder builder;
    BattleLocation battle{};
    battle.column = 5;
    battle.row = 5;
    EXPECT_EQ(bombardmentRoundLimit(battle), 1);
    builder.addUnit(1, 5, 5);
    CUnitType* guns = addBombarder(builder, battle, 0);
    guns->emphasis = 1;
    CUnitType* infantry = addBombarder(builder, battle, 1, kInfantry);
    infantry->emphasis = 2;  // not a bombarder: does not count
    EXPECT_EQ(bombardmentRoundLimit(battle), 2);
    guns->emphasis = 2;
    EXPECT_EQ(bombardmentRoundLimit(battle), 3);
}

// Three units share the hex and differ only in status. Routed becomes reorganizing, retreated
// becomes moving and loses its target, and the attacking unit keeps both order and target.
TEST(CounterBatteryAttrition, BeatenAttackersBreakOff)
{
    ScenarioBuilder builder;
    CUnitType* routed = builder.addUnit(0, 3, 5, kArtillery);
    CUnitType* retreated = builder.addUnit(0, 3, 5, kArtillery);
    CUnitType* steady = builder.addUnit(0, 3, 5, kArtillery);
    setUnitStatus(routed, kStatusRouted);
    setUnitStatus(retreated, kStatusRetreated);
    setUnitStatus(steady, kStatusAttack);
    // Both units get a target so that clearing it for one and keeping it for the other can be told
    // apart.
    retreated->targetColumn = 5;
    steady->targetColumn = 5;
    takePostedNews();
    counterBatteryAttrition(3, 5, 0, 1000);
    EXPECT_EQ(unitStatus(routed), kStatusReorganizing);
    EXPECT_EQ(unitStatus(retreated), kStatusMoving);
    EXPECT_EQ(retreated->targetColumn, kOffMap);
    EXPECT_EQ(unitStatus(steady), kStatusAttack);
    EXPECT_EQ(steady->targetColumn, 5);
    int breaks = 0;
    // The comparison adds 1 for each matching line, so the total is the number of units that broke
    // off.
    for (const NewsLine& line : takePostedNews())
        breaks += line.kind == 4 && line.text.find("breaks off attack.") != std::string::npos;
    EXPECT_EQ(breaks, 2);
    // All three units are processed, including the steady one that posts no break-off news.
    EXPECT_EQ(NavalScene::countLog("(attrit: 0)"), 3);
}

TEST(CounterBatteryTargetHex, UnspottedShipsDrawNoFire)
{
    NavalScene scene;
    scene.battle.attackers[0] = scene.firer;
    // Starting at 0 proves that the lookup writes kOffMap itself when it finds no target.
    int column = 0;
    int row = 0;
    findCounterBatteryTargetHex(scene.battle, 0, column, row, true);
    EXPECT_EQ(column, kOffMap);
    EXPECT_EQ(row, kOffMap);
    scene.builder.spotMarks(4, 5, 0x0A);  // the defending force (1) sees the ships
    findCounterBatteryTargetHex(scene.battle, 0, column, row, true);
    EXPECT_EQ(column, 4);
    EXPECT_EQ(row, 5);
}

// Distance decides, not slot order: the unit in slot 1 is one hex away and beats the one in slot
// 0. With no attackers, the hex comes back as kOffMap and the coastal lookup as null.
TEST(AttackerHexLookups, NearestLandAttackerAndCoastalGuns)
{
    ScenarioBuilder builder;
    BattleLocation battle{};
    battle.column = 5;
    battle.row = 5;
    int column = 0;
    int row = 0;
    findNearestAttackerHex(battle, column, row);
    EXPECT_EQ(column, kOffMap);
    EXPECT_EQ(pickCoastalArtilleryAttacker(battle), nullptr);

    builder.addUnit(1, 5, 5);
    addBombarder(builder, battle, 0);  // at (3, 5), two hexes away
    CUnitType* near = builder.addUnit(0, 4, 5, kArtillery);
    setUnitStatus(near, kStatusAttack);
    near->targetColumn = 5;
    near->targetRow = 5;
    battle.attackers[1] = near;
    findNearestAttackerHex(battle, column, row);
    EXPECT_EQ(column, 4);
    // Only the terrain changes, not the unit, so the hex under an attacker decides whether it
    // counts as a land attacker. The answer falls back to column 3.
    builder.feature(4, 5, kFeatureDeepWater);  // ships are not land attackers
    findNearestAttackerHex(battle, column, row);
    EXPECT_EQ(column, 3);
}

// The same guns are enough for both answers: changing only their status turns them into a nuclear
// attacker.
TEST(PresenceTests, KindsOfAttackers)
{
    ScenarioBuilder builder;
    BattleLocation battle{};
    battle.column = 5;
    battle.row = 5;
    builder.addUnit(1, 5, 5);
    EXPECT_FALSE(hasBombardingAttacker(battle));
    EXPECT_FALSE(hasNuclearAttacker(battle));
    CUnitType* guns = addBombarder(builder, battle, 0);
    EXPECT_TRUE(hasBombardingAttacker(battle));
    EXPECT_FALSE(hasAirAttacker(battle));
    setUnitStatus(guns, kStatusNuclearAttack);
    EXPECT_TRUE(hasNuclearAttacker(battle));
}

}  // namespace
