// Advance after combat: who follows into a cleared hex, in which order and by what chance.
#include "combat/advance.h"

#include <cstdint>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "combat/battle_table.h"
#include "equipment/equipment_record.h"
#include "model/game_news.h"
#include "model/hex_map.h"
#include "model/scenario_state.h"
#include "model/unit_record.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

using zarvonne::test::ScenarioBuilder;

namespace {

// Each test places a few units around one cleared hex, calls advanceAfterCombat and looks at which
// units then stand in that hex. AdvanceScene prepares the scenario, and its attacker() adds units
// one at a time; the order of those calls is the order of the candidates, on which the chance to
// advance depends. Where chance matters, a test repeats the scene over a fixed range of seeds, so
// its outcome is repeatable. News, the message log and the advanced-rules switch are global, so
// tests drain the logs just before the call they measure.
constexpr int kInfantry = 10;
constexpr int kArtillery = 16;
constexpr int kHeadquarters = 0;
constexpr int kFerryEngineers = 84;
constexpr int kDestroyer = 74;

// The battle hex (6, 5), cleared of defenders; attackers stand at (5, 5) or where told.
struct AdvanceScene {
    ScenarioBuilder builder;
    // Zeroed as a whole, so the entries of `attackers` past the last added unit hold no stray
    // values.
    BattleLocation battle{};
    // Index of the next free entry in `battle.attackers`. A scene must not add more units than
    // that list has room for.
    int slots = 0;

    explicit AdvanceScene(std::uint32_t seed = 1)
    {
        builder.seed(seed).equipScenario().ownAll(0);
        battle.column = 6;
        battle.row = 5;
    }

    // Adds a unit of force 0 with ten rifles and enters it as the next candidate. It also aims the
    // unit at the battle hex: a unit aiming elsewhere is not considered. Tests that need other
    // equipment, strength or targets change the returned unit afterwards.
    CUnitType* attacker(int icon, int status = kStatusAttack, int column = 5, int row = 5)
    {
        CUnitType* unit = builder.addUnit(0, column, row, icon);
        ScenarioBuilder::giveSlots(unit, {{zarvonne::test::kEqRifle, 10}});
        unit->movementLeft = 30000;  // enough for any entry cost, even from the water
        unit->fullMovement = 100;
        setUnitStatus(unit, status);
        unit->targetColumn = battle.column;
        unit->targetRow = battle.row;
        battle.attackers[slots++] = unit;
        return unit;
    }
};

// The hex is written out here and must agree with the one set in AdvanceScene's constructor.
bool standsInBattleHex(const CUnitType* unit)
{
    return unit->column == 6 && unit->row == 5;
}

TEST(AdvanceAfterCombat, FirstCandidateAlwaysAdvancesAndTheNewsFollows)
{
    // Several seeds show that the first candidate advances whatever the dice say. Whether the
    // second and third follow may differ from seed to seed, so nothing is claimed about them.
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        AdvanceScene scene(seed);
        CUnitType* first = scene.attacker(kInfantry);
        scene.attacker(kInfantry);
        scene.attacker(kInfantry);
        // Discards whatever was posted while the scene was set up, so that front() and back()
        // below belong to the advance.
        takePostedNews();
        ASSERT_TRUE(advanceAfterCombat(scene.battle, 0));
        EXPECT_TRUE(standsInBattleHex(first));
        // An advance uses up the order: the target is cleared once the unit has arrived.
        EXPECT_EQ(first->targetColumn, kOffMap);
        const auto news = takePostedNews();
        // At least two items: one for the first unit at the front and a summary naming the hex at
        // the back. More may lie between them when other candidates follow.
        ASSERT_GE(news.size(), 2u);
        EXPECT_NE(news.front().text.find("advances."), std::string::npos);
        EXPECT_EQ(news.front().kind, 11);
        EXPECT_NE(news.back().text.find("advance on location 6,5."), std::string::npos);
        EXPECT_EQ(news.back().kind, 7);
    }
}

TEST(AdvanceAfterCombat, WhoMayFollow)
{
    struct Case {
        const char* name;
        int icon;
        int status;
        bool fromWater;
        int battleHexFeature;  // 0 none
        bool expected;
    };
    // The ship appears twice with nothing changed but the terrain of the battle hex, and so do the
    // ferry engineers, so terrain alone decides those pairs. The artillery pair changes both its
    // status and its starting hex.
    const Case cases[] = {
        {"artillery in attack status stays", kArtillery, kStatusAttack, false, 0, false},
        {"headquarters in attack status stays", kHeadquarters, kStatusAttack, false, 0, false},
        {"artillery landing from the sea comes ashore", kArtillery, kStatusAtSea, true, 0, true},
        {"a unit not attacking stays", kInfantry, kStatusMobile, false, 0, false},
        {"a ship does not sail onto land", kDestroyer, kStatusAttack, false, 0, false},
        {"a ship follows into deep water", kDestroyer, kStatusAttack, false, kFeatureDeepWater, true},
        {"ferry engineers need a wide river", kFerryEngineers, kStatusAttack, false, 0, false},
        {"ferry engineers cross a super river", kFerryEngineers, kStatusAttack, false, kFeatureSuperRiver, true},
    };
    for (const Case& c : cases) {
        // A fresh scene for each case, so that no unit or terrain is left over from the one
        // before.
        AdvanceScene scene;
        if (c.fromWater)
            scene.builder.feature(5, 5, kFeatureShallowWater);
        if (c.battleHexFeature != 0)
            scene.builder.feature(6, 5, c.battleHexFeature);
        CUnitType* unit = scene.attacker(c.icon, c.status);
        // Ships sail with naval equipment, and ferry engineers carry the ferries that cross a
        // wide river: the hex entry judges the unit by what it holds.
        if (c.icon == kDestroyer)
            ScenarioBuilder::giveSlots(unit, {{zarvonne::test::kEqShip, 4}});
        if (c.icon == kFerryEngineers)
            ScenarioBuilder::giveSlots(unit, {{zarvonne::test::kEqRifle, 10}, {zarvonne::test::kEqFording, 40}});
        // The return value and the position are checked separately, since the function must not
        // claim an advance that did not take place.
        EXPECT_EQ(advanceAfterCombat(scene.battle, 0), c.expected) << c.name;
        EXPECT_EQ(standsInBattleHex(unit), c.expected) << c.name;
    }
}

TEST(AdvanceAfterCombat, NobodyEligiblePostsNothing)
{
    AdvanceScene scene;
    CUnitType* unit = scene.attacker(kInfantry);
    unit->targetColumn = 9;  // aims elsewhere
    // Emptied first, so the check below shows that not even the summary is posted when nobody
    // moves.
    takePostedNews();
    EXPECT_FALSE(advanceAfterCombat(scene.battle, 0));
    EXPECT_TRUE(takePostedNews().empty());
}

TEST(AdvanceAfterCombat, LaterCandidatesPassTheLimitLessOften)
{
    int firsts = 0;
    int thirds = 0;
    // Each seed builds its own scene, and the additions below count a bool as 0 or 1. The first
    // candidate must enter all 12 times. For the third it is enough that one seed keeps it out,
    // which shows that its limit is stricter without fixing the exact chance.
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        AdvanceScene scene(seed);
        CUnitType* a = scene.attacker(kInfantry);
        scene.attacker(kInfantry);
        CUnitType* c = scene.attacker(kInfantry);
        advanceAfterCombat(scene.battle, 0);
        firsts += standsInBattleHex(a);
        thirds += standsInBattleHex(c);
    }
    EXPECT_EQ(firsts, 12);
    EXPECT_LT(thirds, 12);
}

// A crowded hex takes no further unit unless Advanced Rules are off: the density limit is one of
// the rules they switch off.
TEST(AdvanceAfterCombat, TheDensityLimitHoldsOnlyUnderAdvancedRules)
{
    for (int rulesOff : {0, 1}) {
        int seconds = 0;
        for (std::uint32_t seed = 1; seed <= 60; ++seed) {
            AdvanceScene scene(seed);
            // A global that advanceAfterCombat reads, so it has to be set before the call.
            advancedRulesOff = rulesOff;
            // Riflemen who fight crowd a hex; 3000 of them fill it.
            setEquipmentFlag(equipmentTable[zarvonne::test::kEqRifle], EquipmentFlag::ActiveDefender, true);
            CUnitType* a = scene.attacker(kInfantry);
            CUnitType* b = scene.attacker(kInfantry);
            ScenarioBuilder::giveSlots(a, {{zarvonne::test::kEqRifle, 3000}});
            ScenarioBuilder::giveSlots(b, {{zarvonne::test::kEqRifle, 3000}});
            advanceAfterCombat(scene.battle, 0);
            // The first unit finds the hex empty and must get in under either setting. Without it
            // there would be no crowd for the second unit to meet.
            ASSERT_TRUE(standsInBattleHex(a));
            seconds += standsInBattleHex(b);
        }
        // With the rules on, the limit is absolute and the second unit never enters. With them off
        // it still has to pass its chance, so only a lower bound is asked for, more than 25 of 60
        // seeds.
        if (rulesOff == 0)
            EXPECT_EQ(seconds, 0);
        else
            EXPECT_GT(seconds, 25);
    }
    // Put back because the switch is global and would carry over into later tests.
    advancedRulesOff = 0;
}

TEST(AdvanceAfterCombat, CapturedTownIsReported)
{
    AdvanceScene scene;
    scene.builder.feature(6, 5, kFeatureUrban);
    // The report finds the name through the coordinates of the place, so they must be those of the
    // battle hex.
    placeNames[0].column = 6;
    placeNames[0].row = 5;
    std::strcpy(placeNames[0].name, "Harwick");
    scene.attacker(kInfantry);
    takeMessageLog();
    ASSERT_TRUE(advanceAfterCombat(scene.battle, 0));
    const auto messages = takeMessageLog();
    // Exactly one message: the capture is reported once for the hex, in the log that was emptied
    // just before the call.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("capture Harwick."), std::string::npos);
}

}  // namespace
