// Tests of the computer player's revisions of its attack orders: adjacent artillery, amphibious
// attacks, the emphasis of late attackers, late and weak assaults, and formation units joining.
#include "engine/assault_checks.h"
#include "opponent/assault_adjustments.h"

#include <gtest/gtest.h>

#include "assault_fixture.h"
#include "combat/support_fire.h"
#include "engine/spotting.h"
#include "model/attack_order_queries.h"
#include "model/attack_orders.h"
#include "model/formation_table.h"
#include "opponent/assault_list.h"

namespace {

using namespace zarvonne::test;

// A gun crew that fights by assault when it stands next to its target and still reaches
// beyond it.
CUnitType* assaultingGuns(AssaultFront& front, int column, int row, int formation = 0)
{
    CUnitType* u = front.unit(0, column, row, formation, 16);
    ScenarioBuilder::giveSlots(u, {{kEqGun, 1}, {kEqRifle, 100}});
    return u;
}

// Guns only: they bombard from two hexes away.
CUnitType* battery(AssaultFront& front, int column, int row, int formation = 0)
{
    CUnitType* u = front.unit(0, column, row, formation, 16);
    ScenarioBuilder::giveSlots(u, {{kEqGun, 5}});
    return u;
}

TEST(AssaultAdjustments, AdjacentArtilleryStopsBombardingExceptWhereTheAssaultComesFromTheSea)
{
    AssaultFront front;
    // The enemy is seen but not identified: the ground strike scan that follows the cancelling
    // takes only identified hexes, so it cannot hand the guns their bombardment back.
    gameOptions.option[kOptionFogOfWar] = 1;
    front.builder.spotAll(kSpotDetect[0] | kSpotFull[1]);
    front.builder.feature(9, 9, kFeatureDeepWater);
    front.unit(1, 10, 5);
    front.unit(1, 10, 9);
    CUnitType* guns = assaultingGuns(front, 9, 5);
    BattleFront::attack(guns, 10, 5);
    CUnitType* infantry = front.attacker(9, 6, 10, 5);
    CUnitType* seaGuns = assaultingGuns(front, 9, 10);
    BattleFront::attack(seaGuns, 10, 9);
    CUnitType* landing = front.attacker(9, 9, 10, 9);
    CUnitType* limited = front.attacker(11, 9, 10, 9);
    limited->status = static_cast<std::uint32_t>(kStatusMobile) << 16 | kStatusLimitedAttack;
    ASSERT_TRUE(canExecuteAttackOrder(guns));
    ASSERT_GT(unitRangedSupportReach(guns), 0);

    reconfigureArtilleryAttacks();
    EXPECT_FALSE(hasAttackOrder(guns));
    EXPECT_TRUE(canExecuteAttackOrder(infantry));
    EXPECT_TRUE(canExecuteAttackOrder(seaGuns));
    EXPECT_TRUE(canExecuteAttackOrder(landing));
    // The limited attack on the landing hex becomes a full one; the status before it is kept.
    EXPECT_EQ(unitStatus(limited), kStatusAttack);
    EXPECT_EQ(previousUnitStatus(limited), kStatusMobile);
}

TEST(AssaultAdjustments, PendingOrdersAreDroppedAfterRoundSevenOnlyUnderDefensiveOrders)
{
    struct Case {
        int orders;
        int roundsUsed;
        bool dropped;
    };
    const Case cases[] = {
        {kPoFlee, 7, true},     {kPoRetreat, 8, true},  {kPoStand, 7, true},
        {kPoStand, 6, false},   {kPoAdvance, 7, false}, {kPoBanzai, 9, false},
    };
    for (const Case& c : cases) {
        AssaultFront front;
        front.builder.feature(9, 9, kFeatureDeepWater);
        front.unit(1, 10, 5);
        front.unit(1, 10, 9);
        front.attacker(9, 5, 10, 5);
        CUnitType* pending = front.attacker(4, 5, 10, 5);
        front.attacker(9, 9, 10, 9);
        CUnitType* pendingOnLanding = front.attacker(4, 9, 10, 9);
        poGeneralOrders = c.orders;
        turnRoundsUsed = c.roundsUsed;
        reconfigureArtilleryAttacks();
        EXPECT_EQ(!hasAttackOrder(pending), c.dropped) << c.orders << " " << c.roundsUsed;
        EXPECT_TRUE(hasPendingAttackOrder(pendingOnLanding)) << c.orders << " " << c.roundsUsed;
    }
}

TEST(AssaultAdjustments, LateAttackersLimitTheirLossesByHowLateTheyArrive)
{
    struct Case {
        int latestStart;
        int roundsUsed;
        int tenthsMoved;
        int fullMovement;
        int emphasis;
    };
    const Case cases[] = {
        {2, 0, 0, 100, 2}, {2, 0, 1, 100, 1}, {2, 0, 2, 100, 0}, {5, 0, 9, 100, 0},
        {1, 0, 0, 100, 1}, {0, 0, 0, 100, 0}, {3, 3, 4, 100, 1}, {2, 0, 0, 0, 2},
    };
    for (const Case& c : cases) {
        AssaultFront front;
        front.unit(1, 10, 5);
        CUnitType* ready = front.attacker(9, 5, 10, 5);
        ready->emphasis = 1;
        CUnitType* pending = front.unit(0, 4, 5);
        pending->fullMovement = c.fullMovement;
        BattleFront::attack(pending, 10, 5, kStatusAttack, c.tenthsMoved);
        pending->emphasis = 1;
        turnRoundsUsed = c.roundsUsed;
        setAttackersEmphasisByDelay(10, 5, c.latestStart);
        const int line = static_cast<int>(&c - cases);
        EXPECT_EQ(pending->emphasis, c.emphasis) << line;
        EXPECT_EQ(ready->emphasis, 1) << line;
    }
}

TEST(AssaultAdjustments, AssaultsStartingTooLongAfterTheFirstAreCancelled)
{
    struct Case {
        int firstTenths;
        int laterTenths;
        int battleLength;
        bool afterIdlePhase;
        bool cancelled;
    };
    const Case cases[] = {
        {3, 4, 99, false, false}, {3, 5, 99, false, true},  {5, 7, 99, false, false}, {5, 8, 99, false, true},
        {0, 1, 99, false, false}, {0, 2, 99, false, true},  {7, 9, 99, false, false}, {7, 9, 2, false, true},
        {7, 8, 2, false, false},  {3, 6, 99, true, false},
        // A battle length below 1 counts as 1 round: any later start is a whole battle late.
        {7, 8, 0, false, true},   {7, 8, -3, false, true},
    };
    for (const Case& c : cases) {
        AssaultFront front;
        front.unit(1, 10, 5);
        front.unit(1, 10, 7);
        CUnitType* first = front.attacker(9, 5, 10, 5, c.firstTenths);
        CUnitType* later = front.attacker(9, 7, 10, 7, c.laterTenths);
        scenarioVariables.maxRoundsPerBattle = c.battleLength;
        poAfterIdlePhase = c.afterIdlePhase;
        terminateLateAssaults();
        const int line = static_cast<int>(&c - cases);
        EXPECT_TRUE(canExecuteAttackOrder(first)) << line;
        EXPECT_EQ(!hasAttackOrder(later), c.cancelled) << line;
    }
}

TEST(AssaultAdjustments, ALaterAssaultWithNobodyReadyIsCancelledEvenAfterAnIdlePhase)
{
    AssaultFront front;
    poAfterIdlePhase = true;
    front.unit(1, 10, 5);
    front.unit(1, 10, 7);
    front.unit(1, 10, 9);
    front.attacker(9, 5, 10, 5);
    CUnitType* sameRound = front.attacker(4, 7, 10, 7);
    CUnitType* laterRound = front.attacker(4, 9, 10, 9, 1);
    terminateLateAssaults();
    EXPECT_TRUE(hasPendingAttackOrder(sameRound));
    EXPECT_FALSE(hasAttackOrder(laterRound));
}

// Two assaults on neighbouring hexes, the first earlier than the second, both scoring `score`
// or less.
struct WeakPair {
    AssaultFront front;
    CUnitType* early = nullptr;
    CUnitType* late = nullptr;
    int score = 0;

    WeakPair()
    {
        front.unit(1, 10, 5);
        front.unit(1, 10, 6);
        early = front.attacker(9, 5, 10, 5, 0);
        late = front.attacker(11, 6, 10, 6, 3);
        score = std::max(assaultProbability(10, 5), assaultProbability(10, 6)) / 10;
    }
};

TEST(AssaultAdjustments, WeakAssaultsFallBelowTheThresholdOfTheRound)
{
    struct Case {
        int roundsUsed;
        int battleLength;
        int generalOrders;
        bool keepNextToLater;
        bool earlyKept;
        bool lateKept;
    };
    // Early and middle thresholds lie above both scores, the late one below them; Banzai's are
    // all below.
    const Case cases[] = {
        {3, 99, kPoStand, false, false, false},  {3, 99, kPoStand, true, true, false},
        {5, 99, kPoStand, false, false, false},  {7, 99, kPoStand, false, true, true},
        {3, 10, kPoStand, false, true, true},    {3, 99, kPoBanzai, false, true, true},
        {3, 99, kPoAdvance, false, false, false},
    };
    for (const Case& c : cases) {
        WeakPair pair;
        ASSERT_GT(pair.score, 0);
        aiThresholds[0] = {pair.score + 5, pair.score + 1, pair.score / 2, 0, 0, 0};
        aiThresholds[1] = {0, 0, 0, 0, 0, 0};  // the other force's are not read
        turnRoundsUsed = c.roundsUsed;
        scenarioVariables.maxRoundsPerBattle = c.battleLength;
        poGeneralOrders = c.generalOrders;
        terminateWeakAssaults(c.keepNextToLater);
        const int line = static_cast<int>(&c - cases);
        EXPECT_EQ(hasAttackOrder(pair.early), c.earlyKept) << line;
        EXPECT_EQ(hasAttackOrder(pair.late), c.lateKept) << line;
    }
}

TEST(AssaultAdjustments, AMassedAttackStillGatheringSurvivesFromRoundFive)
{
    for (const int roundsUsed : {4, 5}) {
        AssaultFront front;
        front.unit(1, 10, 5, 0, 10, 1);
        std::vector<CUnitType*> attackers;
        for (int i = 0; i < 10; ++i)
            attackers.push_back(front.attacker(i < 5 ? 9 : 11, 5, 10, 5, 0, 40));
        front.attacker(4, 5, 10, 5);  // on its way
        ASSERT_GT(strengthMixPercent(0, 10, 5, 0), 100);
        aiThresholds[0] = {1000000, 1000000, 1000000, 0, 0, 0};
        turnRoundsUsed = roundsUsed;
        terminateWeakAssaults(false);
        EXPECT_EQ(hasAttackOrder(attackers[0]), roundsUsed >= 5) << roundsUsed;
    }
}

TEST(AssaultAdjustments, FormationUnitsJoinTheAssaultsTheyCanReach)
{
    AssaultFront front(2);
    front.unit(1, 10, 5);
    front.unit(1, 10, 7);
    formationAt(0, 4)->emphasis = 1;
    CUnitType* leader = front.unit(0, 9, 5, 4);
    BattleFront::attack(leader, 10, 5);
    CUnitType* second = front.unit(0, 9, 7, 4);
    BattleFront::attack(second, 10, 7, kStatusAttack, 1);
    // Next to both targets: the last entry of the formation's list (the later assault) keeps it.
    CUnitType* between = front.unit(0, 10, 6, 4);
    CUnitType* tardy = front.unit(0, 9, 6, 4);
    tardy->movementLeft = 20;  // has used 8 tenths of its allowance in round 0
    CUnitType* guns = battery(front, 8, 5, 4);
    CUnitType* outsider = front.unit(0, 11, 6, 5);

    joinNearbyAssaults(4);
    EXPECT_EQ(unitStatus(between), kStatusAttack);
    EXPECT_EQ(between->targetColumn, 10);
    EXPECT_EQ(between->targetRow, 7);
    EXPECT_FALSE(hasAttackOrder(tardy));
    EXPECT_EQ(unitStatus(guns), kStatusAttack);
    EXPECT_EQ(guns->targetRow, 5);
    EXPECT_FALSE(hasAttackOrder(outsider));

    // Without a loss emphasis of at least 1 the guns stay silent.
    AssaultFront again(2);
    again.unit(1, 10, 5);
    formationAt(0, 4)->emphasis = 0;
    CUnitType* lead = again.unit(0, 9, 5, 4);
    BattleFront::attack(lead, 10, 5);
    CUnitType* quiet = battery(again, 8, 5, 4);
    joinNearbyAssaults(4);
    EXPECT_FALSE(hasAttackOrder(quiet));
}

}  // namespace
