// Nuclear strikes: the blast's fall-off, craters and ruins, bridges, the contamination shape, the
// force's stock and flags, hostile values, and the event strike through the battle resolution.
#include "combat/battle_table.h"
#include "combat/nuclear_strikes.h"

#include <cstdint>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "combat/bombardment.h"
#include "combat/combat_phase.h"
#include "combat/nuclear_effects.h"
#include "base/game_host.h"
#include "model/game_news.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stack_queries.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/region_labels.h"
#include "model/scenario_state.h"
#include "model/unit_record.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using zarvonne::test::ScenarioBuilder;
using zarvonne::test::kEqGun;

constexpr int kArtillery = 16;
constexpr int kFighter = 40;
// Map scale codes: 0.25, 0.5 and 200 km a hex. Below a kilometre a hex's area truncates to 0,
// so the blast's fire is not divided down and shows in the log as fire x 100.
constexpr int kScaleQuarterKm = 7;
constexpr int kScaleHalfKm = 8;
constexpr int kScale200Km = 11;

BattleLocation battleAt(int column, int row, int kind = kBattleNuclear)
{
    BattleLocation battle{};
    battle.column = column;
    battle.row = row;
    battle.preparation = 1;
    battle.kind = kind;
    return battle;
}

void nameUnit(CUnitType* unit, const std::string& name)
{
    std::memset(unit->name, 0, sizeof unit->name);
    std::memcpy(unit->name, name.data(), std::min(name.size(), sizeof unit->name - 1));
}

// The attrition that the fire on a hex stack logged for the unit; -1 when it took no fire.
int loggedAttrition(const std::string& name)
{
    const std::string head = "Defending unit under fire: " + name + " (attrit: ";
    for (const HeadlessHost::LogEntry& entry : headlessHost().log)
        if (entry.line.rfind(head, 0) == 0)
            return std::stoi(entry.line.substr(head.size()));
    return -1;
}

bool contaminated(int column, int row)
{
    return (terrainGrid[hexIndex(column, row)].conditionFlags & kHexContaminated) != 0;
}

bool anyContains(const std::vector<std::string>& lines, const std::string& needle)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(needle) != std::string::npos; });
}

std::vector<std::string> postedTexts()
{
    std::vector<std::string> texts;
    for (const NewsLine& line : takePostedNews())
        texts.push_back(line.text);
    return texts;
}

class NuclearStrike : public ::testing::Test {
protected:
    NuclearStrike() : builder(29, 19)
    {
        builder.equipScenario().ownAll(1).seed(12345);
        forceVariables.nukesAvailable[0][1] = 3;
        forceVariables.nukesAvailable[1][1] = 3;
        takePostedNews();
        takeMessageLog();
    }

    // Force 0 strikes with the yield of an event only.
    std::string strike(int column, int row, int extraYield, int force = 0)
    {
        BattleLocation battle = battleAt(column, row);
        std::string line = "untouched";
        resolveNuclearStrike(battle, force, line, extraYield);
        return line;
    }

    ScenarioBuilder builder;
};

TEST_F(NuclearStrike, FireFallsWithTheSquareOfTheDistance)
{
    scenarioEnvironment.scale = kScaleHalfKm;
    const int yield = 10000;
    const int radius = nuclearBlastRadius(yield);
    ASSERT_EQ(radius, 5);
    struct Case {
        int distance;
        int fire;  // what the hex's units take, -1 for none
    };
    // Yield / (d + 1)^2, a tenth of it fired, against a defence of 0.
    const Case cases[] = {
        {0, 1000 * 100}, {1, 250 * 100}, {2, 111 * 100}, {3, 62 * 100},
        {4, 40 * 100},   {5, 27 * 100},  {6, -1},        {7, -1},
    };
    const int column = 4;
    const int row = 2;
    for (const Case& c : cases) {
        CUnitType* unit = builder.addUnit(1, column, row + c.distance);
        nameUnit(unit, "Target " + std::to_string(c.distance));
        ASSERT_EQ(hexDistance(column, row, column, row + c.distance), c.distance);
    }
    strike(column, row, yield);
    for (const Case& c : cases)
        EXPECT_EQ(loggedAttrition("Target " + std::to_string(c.distance)), c.fire) << "distance " << c.distance;
}

TEST_F(NuclearStrike, BlastRuinsTownsAndCratersOnlyDryGround)
{
    scenarioEnvironment.scale = kScaleQuarterKm;
    const int yield = 249;  // just below contamination
    ASSERT_EQ(nuclearBlastRadius(yield), 2);
    const int column = 10;
    const int row = 8;
    struct Case {
        const char* what;
        int column;
        int row;
        int feature;  // set before the strike (0: open ground)
        std::uint8_t value;
        bool nonPlayable;
        int rockyAfter;
        int ruinAfter;  // byte of the ruin feature that must hold the town's value, 0 = none
    };
    const Case cases[] = {
        {"ground zero, town", 10, 8, kFeatureUrban, 7, false, 64, kFeatureUrbanRuin},
        {"city at distance 1", 10, 9, kFeatureDenseUrban, 9, false, 64, kFeatureDenseUrbanRuin},
        {"open ground at distance 2", 10, 10, 0, 0, false, 64, 0},
        {"shallow water", 10, 6, kFeatureShallowWater, 1, false, 0, 0},
        {"deep water", 10, 7, kFeatureDeepWater, 1, false, 0, 0},
        {"rocky keeps its value", 11, 8, kFeatureRocky, 3, false, 3, 0},
        {"non-playable hex", 9, 8, 0, 0, true, 0, 0},
        {"open ground at distance 3", 10, 11, 0, 0, false, 0, 0},
        {"town at distance 3", 13, 8, kFeatureUrban, 5, false, 0, 0},
    };
    for (const Case& c : cases) {
        if (c.feature != 0)
            builder.feature(c.column, c.row, c.feature, c.value);
        if (c.nonPlayable)
            builder.conditionFlags(c.column, c.row, kHexNonPlayable);
    }
    strike(column, row, yield);
    for (const Case& c : cases) {
        const TerrainTile& tile = terrainGrid[hexIndex(c.column, c.row)];
        EXPECT_EQ(tile.byteAt(kFeatureRocky), c.rockyAfter) << c.what;
        if (c.ruinAfter != 0) {
            EXPECT_EQ(tile.byteAt(c.ruinAfter), c.value) << c.what;
            EXPECT_EQ(tile.byteAt(c.feature), 0) << c.what;
        } else if (c.feature == kFeatureUrban) {
            EXPECT_EQ(tile.byteAt(kFeatureUrban), c.value) << c.what;
        }
    }
    // Below the threshold nothing is contaminated and the message log only hears of the ruins.
    for (int c = 0; c <= mapMaxColumn; ++c)
        for (int r = 0; r <= mapMaxRow; ++r)
            EXPECT_FALSE(contaminated(c, r)) << c << "," << r;
    EXPECT_FALSE(anyContains(takeMessageLog(), "Nuclear weapon used on location"));
}

TEST_F(NuclearStrike, BlastedUnitsThatFellBackStandAgain)
{
    scenarioEnvironment.scale = kScaleQuarterKm;
    CUnitType* retreated = builder.addUnit(1, 6, 6);
    CUnitType* routed = builder.addUnit(1, 6, 6);
    CUnitType* farAway = builder.addUnit(1, 6, 12);
    setUnitStatus(retreated, kStatusRetreated);
    setUnitStatus(routed, kStatusRouted);
    setUnitStatus(farAway, kStatusRetreated);
    CUnitType* aircraft = builder.addUnit(1, 6, 6, kFighter);
    setUnitStatus(aircraft, kStatusRetreated);
    std::vector<int> changed;
    addUnitChangeListener([&](int index) { changed.push_back(index); });
    strike(6, 6, 5);  // a tenth of it rounds to no fire at all
    clearUnitChangeListeners();
    EXPECT_EQ(unitStatus(retreated), kStatusMobile);
    EXPECT_EQ(unitStatus(routed), kStatusMobile);
    EXPECT_EQ(unitStatus(farAway), kStatusRetreated);
    EXPECT_EQ(unitStatus(aircraft), kStatusMobile);
    // The panels hear of the aircraft standing again.
    EXPECT_NE(std::find(changed.begin(), changed.end(), getUnitIndex(aircraft)), changed.end());
}

TEST_F(NuclearStrike, BridgesFallWithTheFireOnlyInsideTheBlast)
{
    // Road and river in one hex make a bridge.
    const auto bridgeAt = [&](int column, int row) {
        builder.feature(column, row, kFeatureRoad, 1).feature(column, row, kFeatureRiver, 1);
        terrainGrid[hexIndex(column, row)].conditionFlags &= static_cast<std::uint8_t>(~kHexBridgeDestroyed);
        ASSERT_TRUE(makeHexRef(column, row).bridgeState(0));
    };
    const auto standing = [](int column, int row) { return makeHexRef(column, row).bridgeState(0); };

    // At 200 km a hex the blast stays in its own hex whatever the yield.
    scenarioEnvironment.scale = kScale200Km;
    ASSERT_EQ(nuclearBlastRadius(100000), 0);

    // Fire below 10 gives the lowest chance, 1 in 100, which the draw of 1..200 never undercuts.
    for (int trial = 0; trial < 50; ++trial) {
        bridgeAt(5, 5);
        strike(5, 5, 9);
        ASSERT_TRUE(standing(5, 5)) << "trial " << trial;
    }

    // Full fire: the draw of 1..200 beats a chance of 100 about half the time.
    int fallen = 0;
    const int trials = 200;
    for (int trial = 0; trial < trials; ++trial) {
        bridgeAt(5, 5);
        bridgeAt(6, 5);  // next door, outside the blast
        strike(5, 5, 100000);
        fallen += standing(5, 5) ? 0 : 1;
        ASSERT_TRUE(standing(6, 5)) << "trial " << trial;
    }
    EXPECT_GT(fallen, trials * 3 / 10);
    EXPECT_LT(fallen, trials * 7 / 10);
}

TEST_F(NuclearStrike, ContaminationReachesFartherEastThanElsewhere)
{
    struct Case {
        int scale;
        int yield;
        int radius;
    };
    const Case cases[] = {
        {kScaleHalfKm, 2500, 3},
        {kScaleQuarterKm, 250, 2},
        {kScale200Km, 250, 0},  // only ground zero, and that always
    };
    const int column = 8;
    const int row = 9;
    for (const Case& c : cases) {
        ScenarioBuilder fresh(29, 19);
        fresh.seed(777);
        scenarioEnvironment.scale = c.scale;
        ASSERT_EQ(nuclearBlastRadius(c.yield), c.radius);
        takeMessageLog();
        strike(column, row, c.yield);
        int farthestEast = -1;
        for (int col = 0; col <= mapMaxColumn; ++col) {
            for (int r = 0; r <= mapMaxRow; ++r) {
                const int d = hexDistance(column, row, col, r);
                const bool inRectangle =
                    col >= column - c.radius && col <= column + 3 * c.radius && r >= row - c.radius && r <= row + c.radius;
                if (inRectangle && d <= c.radius) {
                    EXPECT_TRUE(contaminated(col, r)) << "inside the blast " << col << "," << r;
                }
                if (!inRectangle || d > 3 * c.radius) {
                    EXPECT_FALSE(contaminated(col, r)) << "outside the reach " << col << "," << r;
                }
                if (contaminated(col, r))
                    farthestEast = std::max(farthestEast, col);
            }
        }
        // West, north and south the fallout stops where the blast does; east it drifts on.
        if (c.radius > 0) {
            EXPECT_GT(farthestEast, column + c.radius) << "scale " << c.scale;
        } else {
            EXPECT_EQ(farthestEast, column) << "scale " << c.scale;
        }
        EXPECT_TRUE(anyContains(takeMessageLog(), "Nuclear weapon used on location")) << "scale " << c.scale;
    }
}

TEST_F(NuclearStrike, StockAndFlagsFollowWhoStruckAndWhere)
{
    struct Case {
        const char* what;
        bool units;       // artillery of force 0 fires the weapon
        int extraYield;
        int hexOwner;
        int usedAfter[2];
        bool detonates;
    };
    const Case cases[] = {
        {"by units", true, 0, 1, {1, 0}, true},
        {"by an event on the enemy's hex", false, 2500, 1, {1, 0}, true},
        {"by an event on our own hex", false, 2500, 0, {0, 1}, true},
        {"by units and an event", true, 2500, 0, {1, 1}, true},
        {"nothing to deliver", false, 0, 1, {0, 0}, false},
        {"negative event value", false, -5000, 1, {0, 0}, false},
    };
    for (const Case& c : cases) {
        ScenarioBuilder fresh(29, 19);
        fresh.equipScenario().ownAll(c.hexOwner);
        scenarioEnvironment.scale = kScaleHalfKm;
        forceVariables.nukesAvailable[0][1] = 3;
        forceVariables.nukesAvailable[1][1] = 3;
        BattleLocation battle = battleAt(10, 10);
        CUnitType* defender = fresh.addUnit(1, 10, 10);
        CUnitType before = *defender;
        if (c.units) {
            CUnitType* gun = fresh.addUnit(0, 8, 10, kArtillery);
            ScenarioBuilder::giveSlots(gun, {{kEqGun, 10}});
            gun->targetColumn = 10;
            gun->targetRow = 10;
            setUnitStatus(gun, kStatusNuclearAttack);
            battle.attackers[0] = gun;
            ASSERT_GT(sumBombardmentStrengths(battle)[6], 0) << c.what;
        }
        std::memset(regionLabels, 0, sizeof regionLabels);
        takePostedNews();
        std::string line;
        resolveNuclearStrike(battle, 0, line, c.extraYield);
        const std::vector<std::string> news = postedTexts();

        EXPECT_EQ(forceVariables.nukesUsed[0], c.usedAfter[0]) << c.what;
        EXPECT_EQ(forceVariables.nukesUsed[1], c.usedAfter[1]) << c.what;
        // The weapon is spent whether or not it went off; the other force keeps its stock.
        EXPECT_EQ(forceVariables.nukesAvailable[0][1], 2) << c.what;
        EXPECT_EQ(forceVariables.nukesAvailable[1][1], 3) << c.what;
        const bool sounded = std::count(headlessHost().sounds.begin(), headlessHost().sounds.end(), "nuke") > 0;
        EXPECT_EQ(sounded, c.detonates) << c.what;
        EXPECT_EQ(regionLabels[kLandRegion][hexIndex(10, 10)] != 0, c.detonates) << c.what;
        EXPECT_EQ(anyContains(news, "nuke location"), c.units) << c.what;
        EXPECT_TRUE(anyContains(news, "defends [FC].")) << c.what;
        if (!c.detonates) {
            EXPECT_EQ(line.find("nuclear attack location") != std::string::npos, true) << c.what;
            EXPECT_TRUE(anyContains(news, "Attackers broke off")) << c.what;
            EXPECT_EQ(std::memcmp(defender->slots, before.slots, sizeof before.slots), 0) << c.what;
            EXPECT_EQ(terrainGrid[hexIndex(10, 10)].byteAt(kFeatureRocky), 0) << c.what;
        }
    }
}

TEST_F(NuclearStrike, NothingHappensOffTheMapOrForNoForce)
{
    std::string line = strike(30, 5, 2500);
    EXPECT_EQ(line, "untouched");
    line = strike(5, 5, 2500, 2);
    EXPECT_EQ(line, "untouched");
    EXPECT_EQ(forceVariables.nukesAvailable[0][1], 3);
    EXPECT_TRUE(headlessHost().sounds.empty());
    EXPECT_TRUE(takePostedNews().empty());
}

TEST_F(NuclearStrike, HugeYieldOnASmallScaleStaysOnTheMap)
{
    scenarioEnvironment.scale = kScaleQuarterKm;
    builder.feature(0, 0, kFeatureUrban, 1);
    strike(29, 19, 2147483647);
    // The blast reaches the far corner; everything dry is cratered, nothing past the map is read.
    EXPECT_EQ(terrainGrid[hexIndex(0, 0)].byteAt(kFeatureUrbanRuin), 1);
    EXPECT_EQ(terrainGrid[hexIndex(0, 19)].byteAt(kFeatureRocky), 64);
}

TEST_F(NuclearStrike, ScheduledEventStrikeGoesOffInTheCombatPhase)
{
    constexpr int kEffectNuclearAttack = 67;
    constexpr int kEventStrikePending = 7;
    scenarioEnvironment.scale = kScaleHalfKm;
    builder.ownAll(1).feature(12, 6, kFeatureUrban, 4);
    CUnitType* defender = builder.addUnit(1, 12, 6);
    builder.event(3, 1, kEffectNuclearAttack, 0, 10);  // a strike value of 10 = 2500 yield units
    eventTable[3].column = 12;
    eventTable[3].row = 6;
    eventTable[3].state = kEventStrikePending;
    currentSide = 0;
    computerSides = 2;
    const int itemsBefore = defender->slots[0].number;

    resolveCombatPhase();

    ASSERT_EQ(battleCount, 1);
    EXPECT_EQ(battleTable[0].roundsFought, 1);
    const TerrainTile& ground = terrainGrid[hexIndex(12, 6)];
    EXPECT_EQ(ground.byteAt(kFeatureUrbanRuin), 4);
    EXPECT_EQ(ground.byteAt(kFeatureRocky), 64);
    EXPECT_TRUE(contaminated(12, 6));
    EXPECT_LT(defender->slots[0].number, itemsBefore);
    // The event's strike marks the force that did not hold the hex; the striking force's stock
    // is spent all the same.
    EXPECT_EQ(forceVariables.nukesUsed[0], 1);
    EXPECT_EQ(forceVariables.nukesUsed[1], 0);
    EXPECT_EQ(forceVariables.nukesAvailable[0][1], 2);
    EXPECT_TRUE(anyContains(takeMessageLog(), "Nuclear weapon used on location 12,6"));
}

}  // namespace
