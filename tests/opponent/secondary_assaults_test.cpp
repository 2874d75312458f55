// Tests of the computer player's secondary force assaults, strike scans and friendly fire check.
#include "engine/assault_checks.h"
#include "opponent/secondary_assaults.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "assault_fixture.h"
#include "equipment/equipment_record.h"

#include "model/attack_orders.h"
#include "combat/fire_targets.h"
#include "model/formation_table.h"
#include "model/unit_classes.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/random_numbers.h"
#include "model/unit_table.h"
#include "opponent/assault_list.h"
#include "opponent/opponent_state.h"
#include "support/icon_types.h"

namespace {

using namespace zarvonne::test;

// Guns and ships that reach a few hexes.
CUnitType* ranged(AssaultFront& front, int force, int column, int row, int icon, int type)
{
    // Writes the gun's entry in the shared equipment table whatever type the unit gets. A ship has
    // its range from armShips, which the tests with ships call as well.
    equipmentTable[kEqGun].ARTY_RNG = 60;
    CUnitType* unit = front.unit(force, column, row, 0, icon);
    ScenarioBuilder::giveSlots(unit, {{type, 10}});
    // A value of -1 does not cap the reach: the tests below still measure a fire range of several
    // hexes for these units.
    unit->maxRange = -1;
    return unit;
}

void armShips()
{
    equipmentTable[kEqShip].ARTY_RNG = 60;
    equipmentTable[kEqShip].effectiveAntiPersonnel = 10;
}

// The status must match exactly, so another kind of attack order on the same hex does not pass.
bool aimsAt(const CUnitType* unit, int status, int column, int row)
{
    return unitStatus(unit) == status && unit->targetColumn == column && unit->targetRow == row;
}

TEST(CancelFriendlyFire, AbortsOrdersOnHexesWithoutAnEnemyOnTop)
{
    AssaultFront front;
    front.unit(1, 10, 5);
    front.unit(0, 8, 5);
    // Three orders by the same force, on an enemy stack, an empty hex and an own stack; only the
    // first has a valid target.
    CUnitType* onEnemy = front.attacker(9, 5, 10, 5);
    CUnitType* onEmpty = front.attacker(9, 6, 10, 6);
    CUnitType* onOwn = front.attacker(9, 4, 8, 5);
    // The other force's orders are not this call's business.
    CUnitType* theirs = front.unit(1, 11, 5);
    // Aims at an empty hex on purpose: the order would be cancelled too if the call did not keep
    // to the force it was given.
    BattleFront::attack(theirs, 11, 6);

    cancelFriendlyFire(0);
    EXPECT_TRUE(aimsAt(onEnemy, kStatusAttack, 10, 5));
    EXPECT_FALSE(hasAttackOrder(onEmpty));
    EXPECT_FALSE(hasAttackOrder(onOwn));
    EXPECT_EQ(unitStatus(onOwn), kStatusDefending);  // back to what it did before the order
    EXPECT_TRUE(hasAttackOrder(theirs));

    cancelFriendlyFire(7);  // no such force: nothing happens
    EXPECT_TRUE(hasAttackOrder(theirs));
}

TEST(CancelLateSecondaryAssaults, CancelsEntriesStartingTooManyRoundsAfterTheFirst)
{
    struct Case {
        const char* name;
        int maxRounds;
        int first;
        int later;
        bool cancelled;
    };
    // The allowed gap grows with the first start: after round 3 one round is accepted and two are
    // not, after round 5 two are accepted and three are not, and after round 7 even three pass. A
    // battle of one round accepts no gap at all. The length of 99 keeps that last rule out of the
    // other rows.
    const Case cases[] = {
        {"two rounds after an early start", 99, 3, 5, true},
        {"one round after an early start", 99, 3, 4, false},
        {"three rounds after round 5", 99, 5, 8, true},
        {"two rounds after round 5", 99, 5, 7, false},
        {"nothing is late after round 7", 99, 7, 10, false},
        {"one round per battle", 1, 7, 8, true},
        {"one round per battle, same round", 1, 7, 7, false},
        {"a battle length of 0 counts as one round", 0, 7, 8, true},
        {"a negative battle length too", -4, 7, 7, false},
    };
    for (const Case& c : cases) {
        AssaultFront front(2);
        scenarioVariables.maxRoundsPerBattle = c.maxRounds;
        AssaultList list;
        // The third value is the starting round. This entry is the one the later entry is measured
        // against.
        list.items[0] = {10, 5, c.first, 0};
        list.items[1] = {10, 7, c.later, 0};
        list.count = 2;
        cancelLateSecondaryAssaults(list);
        EXPECT_EQ(list.items[0].column, 10) << c.name;
        // A cancelled entry is marked by an off-map column, so code reading the list has to check
        // for kOffMap.
        EXPECT_EQ(list.items[1].column == kOffMap, c.cancelled) << c.name;
    }
}

TEST(CancelLateSecondaryAssaults, KeepsEverythingBelowIntelligenceTwoAndAfterAnIdlePhase)
{
    for (int variant = 0; variant < 2; ++variant) {
        // Variant 0 fails the intelligence condition; variant 1 meets it and is spared by the idle
        // phase flag instead.
        AssaultFront front(variant == 0 ? 1 : 2);
        poAfterIdlePhase = variant == 1;
        AssaultList list;
        list.items[0] = {10, 5, 1, 0};
        // Eight rounds after the first entry, far beyond the gaps cancelled in the test above.
        list.items[1] = {10, 7, 9, 0};
        list.count = 2;
        cancelLateSecondaryAssaults(list);
        EXPECT_EQ(list.items[1].column, 10) << variant;
        // The flag is global and would otherwise carry over into later tests.
        poAfterIdlePhase = false;
    }
}

TEST(GroundStrikeScan, AirfieldsComeFirstThenAnyEnemyInRange)
{
    for (bool airfield : {false, true}) {
        AssaultFront front;
        CUnitType* guns = ranged(front, 0, 6, 5, kIconArtillery, kEqGun);
        // Four hexes from (6, 5) cover both (10, 4) and (10, 7), so preference and not reach
        // decides between the two targets.
        ASSERT_GE(unitFireRange(guns), 4);
        // This enemy stands there in both runs. With the airfield added the guns must turn away
        // from it, and without the airfield it is the target.
        front.unit(1, 10, 4);
        if (airfield) {
            front.builder.conditionFlags(10, 7, kHexAirfield);
            CUnitType* wing = front.unit(1, 10, 7, 0, kIconFighter);
            ScenarioBuilder::giveSlots(wing, {{kEqPlane, 10}});
        }
        groundStrikeScan();
        if (airfield)
            EXPECT_TRUE(aimsAt(guns, kStatusAirfieldAttack, 10, 7));
        else
            EXPECT_TRUE(aimsAt(guns, kStatusAttack, 10, 4));
    }
}

TEST(GroundStrikeScan, OneCounterServesEveryUnitOfAScan)
{
    // Two batteries reach the same lone enemy stack: the first always gets it, the second on a
    // draw of 0 from rnd(0, 1), and nothing else is drawn.
    bool sawBoth = false;
    bool sawOne = false;
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        AssaultFront front;
        CUnitType* first = ranged(front, 0, 8, 4, kIconArtillery, kEqGun);
        CUnitType* second = ranged(front, 0, 8, 6, kIconArtillery, kEqGun);
        front.unit(1, 11, 5);
        ASSERT_GE(unitFireRange(first), hexDistanceAccumulate(8, 6, 11, 5));
        // Set after the units are built and right before the scan, so that nothing in the set-up
        // can shift the sequence.
        rndState = seed;
        // Drawing from a copy foretells the scan's own draw without touching the game's generator.
        std::uint32_t copy = seed;
        const bool secondOrdered = rndFrom(copy, 0, 1) == 0;
        groundStrikeScan();
        EXPECT_TRUE(aimsAt(first, kStatusAttack, 11, 5));
        EXPECT_EQ(aimsAt(second, kStatusAttack, 11, 5), secondOrdered) << "seed " << seed;
        // Equal states mean that the scan drew exactly once: an extra draw, or none for the second
        // battery, would leave them apart.
        EXPECT_EQ(rndState, copy);
        (secondOrdered ? sawBoth : sawOne) = true;
    }
    // The ten seeds must produce both results; otherwise the check on the second battery would
    // have covered only one branch.
    EXPECT_TRUE(sawBoth);
    EXPECT_TRUE(sawOne);
}

TEST(NavalStrikeScan, ShipsShellEnemiesInRange)
{
    AssaultFront front;
    armShips();
    front.builder.feature(9, 5, kFeatureDeepWater);
    CUnitType* ship = ranged(front, 0, 9, 5, kIconDestroyer, kEqShip);
    // The target at (12, 5) is three hexes away, so a failure here points to the range set-up and
    // not to the scan.
    ASSERT_GE(unitFireRange(ship), 3);
    front.unit(1, 12, 5);
    navalStrikeScan();
    EXPECT_TRUE(aimsAt(ship, kStatusAttack, 12, 5));
}

TEST(CoastalBombardmentScan, CoastalGunsFireOnSpottedShipsOnly)
{
    for (bool spotted : {true, false}) {
        AssaultFront front;
        armShips();
        front.builder.feature(10, 5, kFeatureDeepWater);
        // The front starts with this hex spotted, so only the unspotted run has to change its
        // marks.
        if (!spotted)
            front.builder.spotMarks(10, 5, 0);
        CUnitType* guns = ranged(front, 0, 9, 5, kIconCoastalGuns, kEqGun);
        ranged(front, 1, 10, 5, kIconDestroyer, kEqShip);
        coastalBombardmentScan();
        EXPECT_EQ(aimsAt(guns, kStatusAttack, 10, 5), spotted);
    }
}

TEST(SecondaryForceAssaults, UncommittedUnitsJoinAStrongAssaultOnlyWhileTheComputerActs)
{
    AssaultFront front;
    // Strength 1 against the lead's 40 makes the assault strong enough to attract other units.
    front.unit(1, 10, 5, 0, kIconInfantry, 1);
    CUnitType* lead = front.attacker(9, 5, 10, 5, 0, 40);
    CUnitType* joiner = front.unit(0, 9, 6);
    // Shows that the joiner could attack from the start, so its staying put in the first call is
    // due to computerPlayerRunning alone.
    ASSERT_TRUE(canAssaultHex(joiner, 10, 5, false));
    ASSERT_GE(assaultProbability(10, 5), 200);  // an entry value of 20 or more

    computerPlayerRunning = 0;  // outside a computer run
    secondaryForceAssaults();
    EXPECT_EQ(unitStatus(joiner), kStatusDefending);

    // The same front is used again: the first call left the joiner uncommitted and the lead's
    // order standing, so the flag is the only change.
    computerPlayerRunning = 1;
    secondaryForceAssaults();
    EXPECT_TRUE(aimsAt(joiner, kStatusAttack, 10, 5));
    EXPECT_TRUE(aimsAt(lead, kStatusAttack, 10, 5));
}

TEST(SecondaryForceAssaults, WeakAssaultsAreCalledOffBelowIntelligenceTwo)
{
    AssaultFront front;
    // The strengths are turned round, 60 against 5, which brings the probability below the 200
    // that a strong assault reaches.
    front.unit(1, 10, 5, 0, kIconInfantry, 60);
    CUnitType* lead = front.attacker(9, 5, 10, 5, 0, 5);
    ASSERT_LT(assaultProbability(10, 5), 200);
    secondaryForceAssaults();
    EXPECT_FALSE(hasAttackOrder(lead));
}

TEST(SecondaryForceAssaults, AtIntelligenceTwoAWeakAssaultOnTheOnlyEnemyNearbyGoesOnCautiously)
{
    for (bool secondEnemy : {false, true}) {
        AssaultFront front(2);
        front.unit(1, 10, 5, 0, kIconInfantry, 60);
        // (9, 4) is next to the lead at (9, 5). With a second enemy that close the weak assault is
        // called off instead of going on.
        if (secondEnemy)
            front.unit(1, 9, 4, 0, kIconInfantry, 60);
        CUnitType* lead = front.attacker(9, 5, 10, 5, 0, 5);
        lead->readiness = 40;
        lead->supply = 20;
        lead->characteristics |= kCharInSupply;
        // Starts at 2 so that the drop to 0, the cautious setting, can be seen after the call.
        lead->emphasis = 2;
        ASSERT_LT(assaultProbability(10, 5), 200);
        secondaryForceAssaults();
        if (secondEnemy) {
            EXPECT_FALSE(hasAttackOrder(lead));
        } else {
            EXPECT_TRUE(aimsAt(lead, kStatusAttack, 10, 5));
            EXPECT_EQ(lead->emphasis, 0);
        }
    }
}

TEST(SecondaryForceAssaults, AtIntelligenceTwoGunsOfFormationsAcceptingLossesBombardPlannedAssaults)
{
    struct Case {
        int emphasis;
        bool joins;
    };
    // The emphasis belongs to the guns' formation, not to the unit: 0 keeps them out, 1 and 2 let
    // them join.
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, true}}) {
        AssaultFront front(2);
        front.unit(1, 10, 5, 0, kIconInfantry, 1);
        front.attacker(9, 5, 10, 5, 0, 40);
        CUnitType* guns = ranged(front, 0, 7, 5, kIconArtillery, kEqGun);
        formationAt(0, 0)->emphasis = c.emphasis;
        // These three checks rule out other reasons for not joining: the assault is strong, the
        // hex is in range and the guns count as a bombardment unit. Only the formation's emphasis
        // is left to decide.
        ASSERT_GE(assaultProbability(10, 5), 200);
        ASSERT_TRUE(canFireOnHex(guns, 10, 5));
        ASSERT_TRUE(isBombardmentUnit(guns));
        secondaryForceAssaults();
        // Whether the order is a full or a limited attack is the order's own business.
        const bool joined = hasAttackOrder(guns) && guns->targetColumn == 10 && guns->targetRow == 5;
        EXPECT_EQ(joined, c.joins) << "emphasis " << c.emphasis;
    }
}

}  // namespace
