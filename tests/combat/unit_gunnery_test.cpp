// Unit gunnery: preconditions, range, the shot chain's guarded divisions and the damage tally.
#include "combat/unit_gunnery.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

#include "model/game_news.h"
#include "engine/move_placement.h"
#include "model/hex_map.h"
#include "model/scenario_state.h"
#include "model/unit_record.h"
#include "naval_fixture.h"

using zarvonne::test::NavalScene;

namespace {

// Each case spoils one precondition of a scene that otherwise fires, and the proof that nothing
// happened is an empty log.
TEST(FireUnitAtBattleHex, NothingWithoutTargetsOrAFirerThatCanFire)
{
    struct Case {
        const char* name;
        void (*spoil)(NavalScene&);
    };
    const Case cases[] = {
        {"empty battle hex", [](NavalScene& s) { s.target->slots[0].number = 0; }},
        {"firer without items", [](NavalScene& s) { s.firer->slots[0].number = 0; }},
        {"firer off the map", [](NavalScene& s) { s.firer->column = kOffMap; }},
    };
    for (const Case& c : cases) {
        NavalScene scene;
        c.spoil(scene);
        // Cleared after the scene is built and spoiled, so that only lines logged by the call
        // itself can fail the test.
        headlessHost().log.clear();
        fireUnitAtBattleHex(scene.battle, scene.firer, false, false, 0.5f, 0, false);
        EXPECT_TRUE(headlessHost().log.empty()) << c.name;
    }
}

TEST(FireUnitAtBattleHex, SlotsOutOfRangeDoNotFire)
{
    NavalScene scene;
    equipmentTable[zarvonne::test::kEqNavalGun].ARTY_RNG = 0;  // range 1
    // Column 2 lies three columns from (5, 5), the hex the port case below marks for the target,
    // so a range of 1 cannot reach it.
    scene.builder.feature(2, 5, kFeatureDeepWater);
    placeUnitInHex(scene.firer, 2, 5, false, false);
    fireUnitAtBattleHex(scene.battle, scene.firer, false, false, 0.5f, 0, false);
    EXPECT_EQ(NavalScene::countLog("Naval bombard location"), 0);
}

TEST(FireUnitAtBattleHex, EachTargetGetsOneDefendsLineWhateverTheShots)
{
    NavalScene scene;
    // Drains the news posted so far; the second call after the bombardment then returns only what
    // this call posted.
    takePostedNews();
    fireUnitAtBattleHex(scene.battle, scene.firer, false, false, 0.5f, 0, false);
    ASSERT_EQ(NavalScene::countLog("Naval bombard location"), 1);
    int defends = 0;
    for (const NewsLine& line : takePostedNews())
        defends += line.text.find("defends [FC].") != std::string::npos;
    // The shots depend on random rolls, so a run that reaches no target is accepted with no line.
    // As soon as one "Target Unit" line is logged, exactly one "defends" line must exist, however
    // many shots followed.
    EXPECT_EQ(defends, NavalScene::countLog("Target Unit") > 0 ? 1 : 0);
}

TEST(FireUnitAtBattleHex, ZeroAccuracyCountsAsOne)
{
    // Agility 0 passes every shock test; a range of a whole 20 km hex gives odds of
    // 100 / (0.132 x 400 + 1) = 1 with accuracy 1, where accuracy 0 would divide by zero.
    NavalScene scene;
    NavalScene::setNavalClass(zarvonne::test::kGunClass, 100.0f, 10.0f, 0, 0.0f);
    // Scale 4 gives the 20 km hex of the sum above: 0.132 x 400 + 1 = 53.8, and 100 / 53.8 = 1.86,
    // logged as 1.
    scenarioEnvironment.scale = 4;
    fireUnitAtBattleHex(scene.battle, scene.firer, false, false, 1.0f, 0, false);
    // Without this guard the equality below would also hold for zero lines on both sides.
    ASSERT_GT(NavalScene::countLog("Chance guns hit range"), 0);
    EXPECT_EQ(NavalScene::countLog("Chance guns hit .1(odds)"), NavalScene::countLog("Chance guns hit range"));
}

TEST(FireUnitAtBattleHex, ShotFiguresFollowTheSituation)
{
    struct Case {
        const char* name;
        bool targetInPort;
        // With fraction 0 the range term vanishes and the odds are 100 / (0 + 1) = 100, which the
        // third case expects.
        float rangeFraction;
        const char* expectedLine;
    };
    const Case cases[] = {
        {"agility 40 out at sea", false, 0.0f, "rnd(1,40)*100."},
        {"a target in port is half as agile", true, 0.0f, "rnd(1,20)*100."},
        {"adjacent hexes at no range fire at full odds", false, 0.0f, ".100(odds)"},
    };
    for (const Case& c : cases) {
        NavalScene scene;
        NavalScene::setNavalClass(zarvonne::test::kTargetClass, 100.0f, 10.0f, 40, 50.0f);
        // The anchorage is what puts the target in port; the agility of 40 set above is then
        // rolled as 20.
        if (c.targetInPort)
            scene.builder.conditionFlags(5, 5, kHexAnchorage);
        fireUnitAtBattleHex(scene.battle, scene.firer, false, false, c.rangeFraction, 0, false);
        ASSERT_GT(NavalScene::countLog("Chance shock"), 0) << c.name;
        EXPECT_GT(NavalScene::countLog(c.expectedLine), 0) << c.name;
    }
}

TEST(FireUnitAtBattleHex, TargetWithoutDurabilityTakesNoCriticalHit)
{
    // Summed over four seeds, because a single seed may bring no shot as far as the critical roll;
    // the check after the loop needs at least one that did.
    int reached = 0;
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        NavalScene scene(seed);
        NavalScene::setNavalClass(zarvonne::test::kTargetClass, 0.0f, 0.0f, 0, 50.0f);
        forceVariables.navalCriticalScalar[1] = 100;
        scene.target->slots[0].number = 50;
        fireUnitAtBattleHex(scene.battle, scene.firer, false, false, 0.0f, 0, false);
        reached += NavalScene::countLog("Critical chance");
        // Equal counts mean that each critical chance logged was 0, so a durability of 0 neither
        // divides by zero nor yields a chance.
        EXPECT_EQ(NavalScene::countLog("Critical chance"), NavalScene::countLog("Critical chance 0"));
    }
    EXPECT_GT(reached, 0);
}

TEST(TallyGunneryDamage, AddsDamagePointsAndLostItemsAndKeepsTheCriticalMark)
{
    NavalScene scene;
    GunneryTallyEntry entry{"target", 0, false};
    EquipmentSlot& hull = scene.target->slots[0];
    hull.damage = 10;
    // The first two arguments are the slot's damage and item count before the shot. Here 10 - 0
    // damage and 3 - 3 items give 10 points, which relies on the scene's target holding three
    // items.
    tallyGunneryDamage(0, 3, entry, false, scene.target);
    EXPECT_EQ(entry.damagePoints, 10);
    hull.number = 2;
    hull.damage = 5;
    // Damage may fall when a damaged item is lost: 5 - 10 = -5, plus 100 for the one item gone,
    // takes the tally from 10 to 105.
    tallyGunneryDamage(10, 3, entry, true, scene.target);
    EXPECT_EQ(entry.damagePoints, 10 + (5 - 10) + 100);
    EXPECT_TRUE(entry.critical);
    // Nothing changed since the last call and this shot is not critical, yet the mark set earlier
    // must survive.
    tallyGunneryDamage(5, 2, entry, false, scene.target);
    EXPECT_TRUE(entry.critical);
}

}  // namespace
