// Tests of the interdiction check of a moving unit and of a unit at the end of a phase.
#include "engine/unit_interdiction.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/spotting.h"
#include "combat/fire_targets.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "support/air_war_fixture.h"

using namespace zarvonne::test;

namespace {

// The chance of the last check's log line; -1 when no chance was logged.
int loggedChance()
{
    int chance = -1;
    for (const auto& entry : headlessHost().log) {
        // The searched text is 20 characters long, so at + 20 is where the number begins, and stoi
        // stops at the first character after its digits. A later match overwrites an earlier one,
        // which makes the last check count.
        const std::size_t at = entry.line.find("Interdiction chance ");
        if (entry.category == "Spotting :" && at != std::string::npos)
            chance = std::stoi(entry.line.substr(at + 20));
    }
    return chance;
}

// The search is case-sensitive and looks inside lines of every category, so a short text also
// matches within a longer message.
bool logged(const std::string& text)
{
    for (const auto& entry : headlessHost().log)
        if (entry.line.find(text) != std::string::npos)
            return true;
    return false;
}

}  // namespace

// As the rows show, the level is the hex's own on friendly land and twice the enemy's theatre
// level, at least 10, on enemy land. The destination and the start then each double it when
// spotted and halve it when not. With level 30 and only the start spotted, one doubling and one
// halving cancel out and 30 remains.
TEST(InterdictUnit, ChanceFromOwnershipSpottingRoadsAndRail)
{
    struct Case {
        const char* what;
        int destinationOwner;
        int hexLevel;
        int enemyInterdiction;  // the `interdiction` of the destination's owner
        bool destinationSpotted;
        bool startSpotted;
        int movementClass;
        bool roadAtStart;
        bool airBase;
        // The expected values use integer division as well: 10 / 2 / 2 is 2, not 2.5.
        int chance;
    } cases[] = {
        {"enemy land, low theatre level: at least 10", 1, 0, 3, false, false, 2, false, false, 10 / 2 / 2},
        {"enemy land, twice the theatre level", 1, 0, 20, false, false, 2, false, false, 40 / 2 / 2},
        {"own land takes the hex level", 0, 40, 20, false, false, 2, false, false, 40 / 2 / 2},
        {"both spotted, rail, road: four times", 0, 30, 0, true, true, 11, true, false, 120},
        {"only the start spotted, foot on a road", 0, 30, 0, false, true, 2, true, false, 30},
        {"spotted air base draws every strike", 0, 5, 0, true, false, 2, false, true, 100},
        {"unspotted air base does not", 0, 20, 0, false, false, 2, false, true, 5},
    };
    for (const Case& c : cases) {
        ScenarioBuilder b(9, 9);
        equipAirWar(b);
        // Only the destination changes owner; the start hex at 4,5 stays with force 0, the mover's
        // side.
        b.ownAll(0).owner(5, 5, c.destinationOwner).seed(3);
        b.hexByte(5, 5, 0, static_cast<std::uint8_t>(c.hexLevel));
        forceVariables.interdiction[c.destinationOwner] = c.enemyInterdiction;
        // The unit belongs to force 0, so the marks that matter are those of force 1.
        if (c.destinationSpotted)
            b.spotMarks(5, 5, kSpotFull[1]);
        if (c.startSpotted)
            b.spotMarks(4, 5, kSpotFull[1]);
        // The road leads from the start away from the destination, so the move itself does not run
        // along it.
        if (c.roadAtStart)
            b.link(kFeatureRoad, 4, 5, 3, 5);
        if (c.airBase)
            b.conditionFlags(5, 5, kHexAirfield);
        CUnitType* unit = b.addUnit(0, 4, 5);
        // True is expected in every row, even at a chance of 100, since no enemy unit is placed
        // here. This form does not report whether a strike took place; the short form tested at
        // the end does.
        EXPECT_TRUE(interdictUnit(unit, c.movementClass, 1, 4, 5, 5, 5, nullptr, nullptr, true, true)) << c.what;
        EXPECT_EQ(loggedChance(), c.chance) << c.what;
        // Being noticed depends on the destination alone: the row with only the start spotted must
        // count as not noticed. Both texts are checked because the two outcomes are logged in
        // different words.
        EXPECT_EQ(logged("Noticed Interdiction") && !logged("Not noticed"), c.destinationSpotted) << c.what;
    }
}

// Each row must leave before the first random number is drawn, so the random state is compared as
// well as the log.
TEST(InterdictUnit, NoRollWithoutACheck)
{
    struct Case {
        const char* what;
        int movementClass;
        int moveMode;
        bool water;
        bool exclusionZone;
    } cases[] = {
        {"move mode 0", 2, 0, false, false},
        {"air movers are never interdicted", 8, 1, false, false},
        {"end of phase on water", kEndOfPhaseClass, 1, true, false},
        {"end of phase in an exclusion zone", kEndOfPhaseClass, 1, false, true},
    };
    for (const Case& c : cases) {
        ScenarioBuilder b(9, 9);
        equipAirWar(b);
        // The whole map belongs to the enemy, where a check would log a chance of at least 10 / 2
        // / 2 = 2. A missing chance therefore means that no check was made, not that the level was
        // zero.
        b.ownAll(1).seed(11);
        if (c.water)
            b.feature(5, 5, kFeatureShallowWater);
        if (c.exclusionZone)
            b.hexByte(5, 5, 41, kHexExclusionZone1);
        CUnitType* unit = b.addUnit(0, 5, 5);
        // Taken after the setup, so that numbers the builder may draw do not count.
        const std::uint32_t before = rndState;
        EXPECT_TRUE(interdictUnit(unit, c.movementClass, c.moveMode, 5, 5, 5, 5, nullptr, nullptr, true, true))
            << c.what;
        EXPECT_EQ(rndState, before) << c.what;
        EXPECT_EQ(loggedChance(), -1) << c.what;
    }
}

// The outcome of one seed proves nothing, so 40 seeds are counted. An even split gives about 20 on
// each side, and the bounds of more than 5 leave wide room for chance while still failing if
// either outcome hardly occurs.
TEST(InterdictUnit, EndOfPhaseCheckRollsHalfTheTime)
{
    int checked = 0;
    int spared = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        // Each seed needs its own builder and an empty log, or loggedChance would find the chance
        // of an earlier seed and count a spared unit as checked.
        ScenarioBuilder b(9, 9);
        b.ownAll(0).seed(seed);
        CUnitType* unit = b.addUnit(0, 5, 5);
        interdictUnit(unit, kEndOfPhaseClass, 1, 5, 5, 5, 5, nullptr, nullptr, true, true);
        (loggedChance() == -1 ? spared : checked) += 1;
    }
    EXPECT_GT(checked, 5);
    EXPECT_GT(spared, 5);
}

// Strikes by enemy aircraft that always answer: a long reach and certain reactions.
class InterdictionStrike : public ::testing::Test {
protected:
    ScenarioBuilder b{19, 19};
    CUnitType* target = nullptr;

    void SetUp() override
    {
        // The table tests call SetUp again for each row, while the fixture object is built once
        // per test. Assigning a new builder keeps units and marks of one row out of the next.
        b = ScenarioBuilder{19, 19};
        equipAirWar(b);
        equipmentTable[kEqPlane].ARTY_RNG = 1000;
        forceVariables.forceElectronicSupport[1] = 300;
        b.ownAll(0).seed(5);
        target = b.addUnit(0, 10, 10);
    }
    // The bomber belongs to force 1 and stands one column from the target. Its status chooses the
    // mission: 3 flies interdiction, 4 air superiority.
    CUnitType* addBomber(int status) { return addAircraft(b, 1, 11, 10, status, 20); }
};

// The low 16 bits of a status hold the current one and the high 16 bits the previous one. A mover
// with status 8 put to sea becomes 23 with 8 above it. The attacker with status 10 hands on the 3
// it already carried, not the 10.
TEST_F(InterdictionStrike, SurvivorsOfAStrikeChangeTheirMove)
{
    struct Case {
        const char* what;
        int movementClass;
        std::uint32_t statusBefore;
        std::uint32_t statusAfter;
        int movementAfter;
    } cases[] = {
        {"a rail mover off the train loses its movement", 11, 8, 8, 0},
        {"a rail mover still on a train goes on", 11, 21, 21, 12},
        {"a Retreated rail mover becomes Mobile", 11, 12, 8, 0},
        {"a seaborne mover is put to sea", 14, 8, 23 | (8u << 16), 12},
        {"an attacking seaborne mover keeps its previous status", 14, 10 | (3u << 16), 23 | (3u << 16), 12},
        {"a seaborne mover already at sea stays", 14, 23 | (5u << 16), 23 | (5u << 16), 12},
    };
    for (const Case& c : cases) {
        SetUp();
        addBomber(c.movementClass == 14 ? 23 : 3);
        target->status = c.statusBefore;
        // Every row starts with 12 movement points, so an expected 12 means untouched and 0 means
        // that the strike ended the move.
        target->movementLeft = 12;
        std::uint8_t attacked = 0;
        EXPECT_TRUE(airInterdictionAttack(target, 10, 10, c.movementClass, &attacked, true, true)) << c.what;
        EXPECT_EQ(target->status, c.statusAfter) << c.what;
        EXPECT_EQ(target->movementLeft, c.movementAfter) << c.what;
    }
}

TEST_F(InterdictionStrike, AHumanUnitIsToldOfTheStrike)
{
    addBomber(3);
    EXPECT_TRUE(airInterdictionAttack(target, 10, 10, 2, nullptr, true, true));
    // An assertion that stops the test, because the next line reads the first notice.
    ASSERT_EQ(headlessHost().notices.size(), 1u);
    EXPECT_EQ(headlessHost().notices[0].title, "AIR STRIKE!");
    EXPECT_TRUE(logged("Interdiction attack (bombardment)"));
}

TEST_F(InterdictionStrike, NothingToStrikeWithReportsFalse)
{
    addBomber(4);  // on air superiority, not interdiction
    // The bomber is as near as in the test above; only its mission differs, and false with no
    // notice is the answer.
    EXPECT_FALSE(airInterdictionAttack(target, 10, 10, 2, nullptr, true, true));
    EXPECT_TRUE(headlessHost().notices.empty());
}

TEST_F(InterdictionStrike, CeaseFireKeepsTheRollButNotTheStrike)
{
    addBomber(3);
    scenarioVariables.ceaseFire = 1;
    // Start and destination are the same hex, so this one mark counts for both. Enemy ownership
    // makes the level twice the 75 set below, which is 150.
    b.owner(10, 10, 1).spotMarks(10, 10, kSpotFull[1]);
    forceVariables.interdiction[1] = 75;
    b.link(kFeatureRail, 10, 10, 11, 10).link(kFeatureRoad, 10, 10, 9, 10);
    const std::uint32_t before = rndState;
    EXPECT_TRUE(interdictUnit(target, 11, 1, 10, 10, 10, 10, nullptr, nullptr, true, true));
    EXPECT_NE(rndState, before);
    EXPECT_EQ(loggedChance(), 600);  // 150 doubled twice for the spotted hexes
    // This text is also part of "Naval Interdict unit", so neither kind of strike may have been
    // logged, although a chance of 600 could not fail a percentage roll.
    EXPECT_FALSE(logged("Interdict unit"));
}

TEST_F(InterdictionStrike, NavalMoverWithoutEnemyShipsFallsBackToTheAirCheck)
{
    b.hexByte(10, 10, 0, 10);
    EXPECT_TRUE(interdictUnit(target, 7, 1, 10, 10, 10, 10, nullptr, nullptr, true, true));
    EXPECT_FALSE(logged("Naval Interdict unit"));
    // The hex level of 10 is doubled to 20, then halved for the unspotted start and again for the
    // unspotted destination, which leaves 5.
    EXPECT_EQ(loggedChance(), 2 * 10 / 2 / 2);
}

// The ships change their status for the fight, so each row ends by checking that the cruiser is
// back at 3.
TEST(NavalInterdiction, EnemyShipsThatSeeTheMoverFightAndGetTheirStatusBack)
{
    struct Case {
        const char* what;
        bool markedByEnemy;
        bool fought;
    } cases[] = {
        {"the enemy has marked the hex", true, true},
        {"unseen movers pass", false, false},
    };
    for (const Case& c : cases) {
        ScenarioBuilder b(9, 9);
        b.equipScenario().seed(2);
        b.feature(5, 5, kFeatureDeepWater).feature(6, 5, kFeatureDeepWater);
        CUnitType* mover = b.addUnit(0, 5, 5, 65, 3);
        ScenarioBuilder::giveSlots(mover, {{kEqShip, 3}});
        equipmentTable[kEqShip].ARTY_RNG = 100;
        equipmentTable[kEqShip].effectiveAntiPersonnel = 10;
        CUnitType* cruiser = b.addUnit(1, 6, 5, 65, 3);
        ScenarioBuilder::giveSlots(cruiser, {{kEqShip, 3}});
        cruiser->status = 3;
        cruiser->readiness = cruiser->supply = cruiser->proficiency = 100;
        b.formation(1, 0, 0, 5, 5).inFormation(cruiser, 0);
        formationAt(1, 0)->state = 1;
        if (c.markedByEnemy) {
            b.spotMarks(5, 5, kSpotAll);
            // Checks the setup first: if the cruiser could not reach the hex, the failure would
            // otherwise look like one of navalInterdiction.
            ASSERT_TRUE(canFireOnHex(cruiser, 5, 5)) << "the cruiser must be able to reach the mover";
        }
        // The call names the cruiser's hex 6,5, yet the bombardment below must fall on 5,5, where
        // the mover stands.
        EXPECT_EQ(navalInterdiction(mover, 6, 5, true), c.fought) << c.what;
        EXPECT_EQ(logged("Naval Interdict unit"), c.fought) << c.what;
        // The ships that joined fight a fleet bombardment of the mover's hex.
        EXPECT_EQ(logged("starts bombard location 5,5"), c.fought) << c.what;
        EXPECT_EQ(logged("Target Unit 1st Cadre"), c.fought) << c.what;
        EXPECT_EQ(cruiser->status & 0xFFFF, 3u) << c.what;
    }
}

// Under a cease-fire the drop passes without drawing a number, unlike the check of a moving unit,
// which still rolls. Without the cease-fire it passes because no enemy aircraft are there.
TEST(AirborneDrop, NoEnemyAirNoAttackAndCeaseFireNoRoll)
{
    ScenarioBuilder b(9, 9);
    equipAirWar(b);
    b.seed(8);
    CUnitType* para = b.addUnit(0, 5, 5);
    scenarioVariables.ceaseFire = 1;
    std::uint32_t before = rndState;
    EXPECT_TRUE(airborneDropInterdiction(para, 5, 5, true));
    EXPECT_EQ(rndState, before);
    scenarioVariables.ceaseFire = 0;
    EXPECT_TRUE(airborneDropInterdiction(para, 5, 5, true));
    EXPECT_FALSE(logged("frictional air support (air superiority)"));  // a chance of 0 never strikes
}

TEST_F(InterdictionStrike, TheShortFormAnswersWhetherAStrikeWasMade)
{
    struct Case {
        const char* what;
        int bomberStatus;
        bool struck;
    } cases[] = {
        {"a bomber on interdiction strikes", 3, true},
        {"nobody on the mission: no strike", 4, false},
    };
    for (const Case& c : cases) {
        SetUp();
        addBomber(c.bomberStatus);
        b.link(kFeatureRail, 10, 10, 9, 10).link(kFeatureRoad, 10, 10, 9, 10);
        b.spotMarks(10, 10, kSpotFull[1]).spotMarks(9, 10, kSpotFull[1]);
        b.hexByte(10, 10, 0, 75);  // 75 doubled twice: every roll strikes
        // Here false means that no strike was made, not that the unit was lost. With the chance
        // far above 100, the bomber's mission alone decides the result.
        EXPECT_EQ(interdictUnit(target, 11, 1, 9, 10, 10, 10, false, true, true), c.struck) << c.what;
    }
}
