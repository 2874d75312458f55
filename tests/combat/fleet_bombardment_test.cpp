// Fleet bombardment: the opening log line, the targets it collects and the seaborne hits.
#include "combat/battle_table.h"
#include "combat/fleet_bombardment.h"

#include <gtest/gtest.h>
#include <string>

#include "model/hex_map.h"
#include "model/unit_record.h"
#include "model/unit_table.h"
#include "naval_fixture.h"

using zarvonne::test::NavalScene;
using zarvonne::test::ScenarioBuilder;

namespace {

// Runs fleet bombardment against a prepared battle and checks what it leaves behind: the log line,
// the target list with its parallel damage array, and the losses of embarked units. Targets are
// collected into the battle first, and the seaborne hits are then resolved from the damage stored
// at the same index.
TEST(FleetBombardment, OpeningLineFollowsTheRoundsFought)
{
    struct Case {
        int roundsFought;
        const char* verb;
    };
    // No rounds fought gives the opening verb, ten the interdiction, and a count in between the
    // continuation. A new scene per case lets the check demand exactly one matching line.
    for (const Case c : {Case{0, "starts"}, Case{10, "interdicts"}, Case{4, "continues"}}) {
        NavalScene scene;
        scene.battle.roundsFought = c.roundsFought;
        fleetBombardment(scene.battle, 0, false);
        EXPECT_EQ(NavalScene::countLog(std::string(c.verb) + " bombard location 5,5."), 1) << c.verb;
    }
}

TEST(FleetBombardment, TargetsAreTheUnitsOfTheHex)
{
    NavalScene scene;
    CUnitType* second = scene.builder.addUnit(1, 5, 5, zarvonne::test::kIconDestroyer);
    // Stale damage from an earlier use of the slot; collecting must reset it, or the new target
    // would start with 7 points against it.
    scene.battle.targetDamage[0] = 7;
    collectBombardmentTargets(scene.battle, true, 1);
    EXPECT_EQ(scene.battle.targets[0], scene.target);
    EXPECT_EQ(scene.battle.targets[1], second);
    // A null entry follows the last target collected.
    EXPECT_EQ(scene.battle.targets[2], nullptr);
    EXPECT_EQ(scene.battle.targetDamage[0], 0);
    EXPECT_EQ(targetDamageOf(scene.battle, second), &scene.battle.targetDamage[1]);
    // The firer is not among the targets, so the lookup yields null and callers must check before
    // writing through it.
    EXPECT_EQ(targetDamageOf(scene.battle, scene.firer), nullptr);
}

TEST(ResolveSeaborneHits, EmbarkedUnitsLoseItemsByTheirShareOfTheDamage)
{
    struct Case {
        const char* name;
        int status;
        int damage;
        int firstLeft;
        int secondLeft;
    };
    // In the first case the weights sum to 3, so damage 3 splits into 3 * 1 / 3 = 1 and 3 * 2 / 3
    // = 2, which empties both slots.
    const Case cases[] = {
        {"damage 3 over weights 1 and 2 takes one and two items", kStatusAtSea, 3, 0, 0},
        {"a unit not embarked loses nothing", kStatusDefending, 3, 1, 2},
        {"no damage, no loss", kStatusAtSea, 0, 1, 2},
    };
    for (const Case& c : cases) {
        ScenarioBuilder builder;
        builder.equipScenario();
        // Foot soldiers weigh one a man at sea.
        CUnitType* convoy = builder.addUnit(1, 5, 5);
        ScenarioBuilder::giveSlots(convoy, {{zarvonne::test::kEqRifle, 1}, {zarvonne::test::kEqRifle, 2}});
        replaceUnitStatus(convoy, c.status);
        // Zero initialisation leaves the other target entries null, so the convoy is the only
        // target.
        BattleLocation battle{};
        battle.column = 5;
        battle.row = 5;
        battle.targets[0] = convoy;
        battle.targetDamage[0] = c.damage;
        resolveSeaborneHits(battle, false);
        EXPECT_EQ(convoy->slots[0].number, c.firstLeft) << c.name;
        EXPECT_EQ(convoy->slots[1].number, c.secondLeft) << c.name;
        // A unit whose last items are lost must also change status, not remain at sea with empty
        // slots.
        if (c.firstLeft + c.secondLeft == 0) {
            EXPECT_EQ(unitStatus(convoy), kStatusEliminated) << c.name;
        }
    }
}

}  // namespace
