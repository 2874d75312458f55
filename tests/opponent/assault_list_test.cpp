// Tests of the computer player's assault list: building, timing, scoring and its draws,
// probabilities, cancelling, the text and the operations that put a unit into an attack.
#include "engine/assault_checks.h"
#include "opponent/assault_list.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "assault_fixture.h"
#include "combat/battle_table.h"
#include "combat/support_fire.h"

#include "model/attack_orders.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/strength_figures.h"

namespace {

using namespace zarvonne::test;

using Hex = std::pair<int, int>;

// Reads just the first count slots, in list order. A cancelled entry still lies within the count,
// so it would show up here with kOffMap as its column.
std::vector<Hex> hexesOf(const AssaultList& list)
{
    std::vector<Hex> out;
    for (int i = 0; i < list.count; ++i)
        out.push_back({list.items[i].column, list.items[i].row});
    return out;
}

// An entry's time is the latest time among the attackers able to strike, but never earlier than
// the rounds already used. With 0 rounds used, (10,5) has attackers at 2 and 4 and gets 4, and
// (10,7) gets 3 and goes first. With 5 rounds used both are raised to 5, so the order in which
// they were found decides.
TEST(AssaultList, BuildGivesOneEntryPerTargetTimedByItsLatestAttackerInTimeOrder)
{
    struct Case {
        int roundsUsed;
        std::vector<Hex> order;
        std::vector<int> times;
    };
    const Case cases[] = {
        {0, {{10, 7}, {10, 5}}, {3, 4}},
        // Equal times keep the order in which the targets were found.
        {5, {{10, 5}, {10, 7}}, {5, 5}},
    };
    for (const Case& c : cases) {
        AssaultFront front;
        front.unit(1, 10, 5);
        front.unit(1, 10, 7);
        front.unit(1, 10, 9);
        front.attacker(9, 5, 10, 5, 2);
        front.attacker(9, 6, 10, 5, 4);  // the later of the two sets the time
        front.attacker(9, 7, 10, 7, 3);
        front.attacker(4, 4, 10, 7);  // too far to attack yet: pending, still listed
        // This unit stands next to a defended hex with a valid order, but its slots are emptied.
        // The expected lists leave out (10,9), so an order from a unit without equipment must not
        // create an entry.
        CUnitType* empty = front.attacker(9, 9, 10, 9);
        for (EquipmentSlot& s : empty->slots)
            s.number = 0;
        CUnitType* lost = front.attacker(9, 8, kOffMap, 8);  // an order without a hex adds nothing
        (void)lost;
        turnRoundsUsed = c.roundsUsed;

        AssaultList list;
        buildAssaultList(list);
        EXPECT_EQ(hexesOf(list), c.order) << c.roundsUsed;
        for (int i = 0; i < list.count; ++i) {
            EXPECT_EQ(list.items[i].value, c.times[i]) << c.roundsUsed;
            EXPECT_EQ(list.items[i].key, c.times[i]) << c.roundsUsed;
        }
        // Slots past the count hold kOffMap as column and 99 as value. The scoring test below
        // relies on that 99, because unused slots take part in the draws with it.
        EXPECT_EQ(list.items[list.count].column, kOffMap);
        EXPECT_EQ(list.items[kAssaultListSlots - 1].value, 99);
    }
}

// The generator state after two draws of rnd(1, value) for every slot, in slot order.
std::uint32_t stateAfterShuffle(std::uint32_t state, const std::vector<int>& values)
{
    // The results are thrown away because only the advance of the generator matters. The state is
    // a by-value parameter, so the caller's own copy stays where it was.
    for (int v : values) {
        rndFrom(state, 1, v);
        rndFrom(state, 1, v);
    }
    return state;
}

TEST(AssaultList, ScoringDrawsTwiceForEverySlotOnlyWithOrdersAndAtIntelligenceOne)
{
    {
        // Both hexes are occupied but no unit has an attack order. The list stays empty, and even
        // at intelligence 2 the seed must come through untouched.
        AssaultFront front(2);
        front.unit(1, 10, 5);
        front.unit(0, 9, 5);
        front.builder.seed(1234);
        AssaultList list;
        scoreAssaultList(list);
        EXPECT_EQ(list.count, 0);
        EXPECT_EQ(rndState, 1234u);
    }
    // The lone defender holds its hex thinly, so from intelligence 2 on the attacks on it count
    // as converging and weigh half as much again.
    struct Case {
        int intelligence;
        bool draws;
        int tenths;
    };
    // The expected value multiplies by the tenths first and then divides by 10 twice, dropping
    // fractions at each step. A probability of 137 gives 137 and then 13 at 10 tenths, but 205 and
    // then 20 at 15 tenths.
    for (const Case& c : {Case{0, false, 10}, Case{1, true, 10}, Case{2, true, 15}}) {
        AssaultFront front(c.intelligence);
        front.unit(1, 10, 5);
        front.attacker(9, 5, 10, 5, 0, 40);
        // Seeded after the units are placed and right before scoring, so that the state compared
        // below reflects the draws of scoreAssaultList and nothing from the setup.
        front.builder.seed(99);
        AssaultList list;
        scoreAssaultList(list);
        ASSERT_EQ(list.count, 1);
        const int value = list.items[0].value;
        EXPECT_EQ(value, assaultProbability(10, 5) * c.tenths / 10 / 10) << c.intelligence;
        EXPECT_GT(value, 1);  // the scored slot draws as well
        if (!c.draws) {
            EXPECT_EQ(rndState, 99u) << c.intelligence;
            EXPECT_EQ(list.items[0].key, value);
            continue;
        }
        // Models the whole table: slot 0 draws within its scored value and the remaining slots
        // within 99. A change to kAssaultListSlots or to the filler value therefore shifts the
        // random numbers of everything that follows in a game.
        std::vector<int> values(kAssaultListSlots, 99);
        values[0] = value;
        EXPECT_EQ(rndState, stateAfterShuffle(99, values)) << c.intelligence;
        // The first empty slot's key is its own two draws, made right after the scored slot's.
        std::uint32_t state = stateAfterShuffle(99, {value});
        const int first = rndFrom(state, 1, 99);
        const int second = rndFrom(state, 1, 99);
        EXPECT_EQ(list.items[1].key, first + second + 99) << c.intelligence;
        EXPECT_EQ(list.items[1].column, kOffMap);
    }
}

// The sea assault is given a value of at least 9999 at all three levels, but at level 0 that does
// not move it forward: its time of 5 keeps it behind the land assault at 0. From level 1 on the
// score decides the order and outweighs the 400 rifles attacking over land.
TEST(AssaultList, AnAssaultFromTheSeaLeadsFromIntelligenceOneWhileLevelZeroKeepsTimeOrder)
{
    struct Case {
        int intelligence;
        Hex first;
    };
    for (const Case& c : {Case{0, {10, 5}}, Case{1, {10, 9}}, Case{2, {10, 9}}}) {
        AssaultFront front(c.intelligence);
        // The deep water lies under the attacker at (9,9), not under the target. The hex an attack
        // comes from is what makes it an assault from the sea.
        front.builder.feature(9, 9, kFeatureDeepWater);
        front.unit(1, 10, 5);
        front.unit(1, 10, 9);
        // A strong, early assault over land and a weak, late one from the sea.
        front.attacker(9, 5, 10, 5, 0, 200);
        front.attacker(9, 6, 10, 5, 0, 200);
        front.attacker(9, 9, 10, 9, 5, 2);
        front.builder.seed(7);
        AssaultList list;
        scoreAssaultList(list);
        ASSERT_EQ(list.count, 2);
        EXPECT_EQ(hexesOf(list)[0], c.first) << c.intelligence;
        // The expected first hex tells where the sea entry must be: slot 0 when it leads,
        // otherwise slot 1. The value can then be checked at each level despite the different
        // order.
        const AssaultItem& sea = list.items[c.first == Hex{10, 9} ? 0 : 1];
        EXPECT_GE(sea.value, 9999) << c.intelligence;
        EXPECT_TRUE(hexAttackedFromDeepWater(10, 9));
        EXPECT_FALSE(hexAttackedFromDeepWater(10, 5));
    }
}

// The defender is the same lone unit as in the scoring test, whose thin hold alone already earns
// the extra half at intelligence 2. Here it is flanked as well, and the factor is still 150
// percent, so the two reasons do not multiply to 225.
TEST(AssaultList, AFlankedTargetScoresHalfAgainOnlyAtIntelligenceTwo)
{
    struct Case {
        int intelligence;
        int percent;
    };
    for (const Case& c : {Case{1, 100}, Case{2, 150}}) {
        AssaultFront front(c.intelligence);
        front.unit(1, 10, 5);
        // From the west and the east: opposite sides of the hex.
        front.attacker(9, 5, 10, 5, 0, 20);
        front.attacker(11, 5, 10, 5, 0, 20);
        const int p = assaultProbability(10, 5);
        ASSERT_GT(p, 0);
        AssaultList list;
        scoreAssaultList(list);
        ASSERT_EQ(list.count, 1);
        EXPECT_EQ(list.items[0].value, p * c.percent / 100 / 10) << c.intelligence;
    }
}

// Covers the two ends of the calculation: nothing to divide by, which must give 0, and sums too
// large for 32 bits, which must not wrap.
TEST(AssaultList, ProbabilityIsZeroWithoutDefenceAndHoldsForForcesBeyond32BitSums)
{
    {
        AssaultFront front;
        front.unit(0, 9, 5);
        EXPECT_EQ(assaultProbability(10, 5), 0);  // an empty hex with no enemy support
        EXPECT_EQ(potentialAssaultProbability(10, 5), 0);
        EXPECT_EQ(assaultProbability(kOffMap, 5), 0);
        EXPECT_EQ(potentialAssaultProbability(-1, 5), 0);
    }
    // The same fight at a thousand times the size: the ratio stays, the sums no longer fit
    // 32 bits.
    int probability[2] = {};
    int potential[2] = {};
    const int sizes[2] = {1000, 1000000};
    for (int i = 0; i < 2; ++i) {
        AssaultFront front;
        front.unit(1, 10, 5, 0, 10, sizes[i]);
        CUnitType* a = front.attacker(9, 5, 10, 5);
        // Replaces the default 10 rifles, so both sides grow by the same factor between passes:
        // 1000 rifles and 100 tanks against 1000 rifles, then 1000000 and 100000 against 1000000.
        ScenarioBuilder::giveSlots(a, {{kEqRifle, sizes[i]}, {kEqTank, sizes[i] / 10}});
        // Guards the comparison below: without defence the probability would be 0 whatever the
        // size, and nothing would be learned about large sums.
        ASSERT_GT(getHexStackSummary(10, 5, false).defense, 0);
        probability[i] = assaultProbability(10, 5);
        potential[i] = potentialAssaultProbability(10, 5);
    }
    EXPECT_GT(probability[0], 100);
    EXPECT_NEAR(probability[1], probability[0], 2);
    EXPECT_GT(potential[0], 0);
    EXPECT_NEAR(potential[1], potential[0], 2);
}

// The same hex is measured before and after a friendly unit arrives beside it, so the rise comes
// from that unit. The status and order checks then show that asking the question leaves the unit
// as it was.
TEST(AssaultList, PotentialProbabilityCountsWhoCouldAssaultWithoutGivingOrders)
{
    AssaultFront front;
    front.unit(1, 10, 5);
    const int alone = potentialAssaultProbability(10, 5);
    CUnitType* a = front.unit(0, 9, 5, 0, 10, 50);
    const int withUnit = potentialAssaultProbability(10, 5);
    EXPECT_GT(withUnit, alone);
    EXPECT_EQ(unitStatus(a), kStatusDefending);
    EXPECT_FALSE(hasAttackOrder(a));
}

// A cancelled entry keeps its slot: the count stays 2 and (10,7) stays at index 1, so indexes a
// caller already holds remain good. The unit still too far away to attack loses its order too,
// although it is not yet able to carry it out.
TEST(AssaultList, CancellingAbortsEveryOrderOnTheHexAndMarksTheSlot)
{
    AssaultFront front;
    front.unit(1, 10, 5);
    front.unit(1, 10, 7);
    CUnitType* ready = front.attacker(9, 5, 10, 5);
    CUnitType* pending = front.attacker(4, 4, 10, 5);
    CUnitType* other = front.attacker(9, 7, 10, 7, 3);
    AssaultList list;
    buildAssaultList(list);
    ASSERT_EQ(hexesOf(list), (std::vector<Hex>{{10, 5}, {10, 7}}));

    cancelAssault(list, 0);
    EXPECT_EQ(list.count, 2);
    EXPECT_EQ(list.items[0].column, kOffMap);
    EXPECT_EQ(list.items[0].value, 0);
    for (CUnitType* u : {ready, pending}) {
        EXPECT_FALSE(hasAttackOrder(u));
        EXPECT_EQ(u->targetColumn, kOffMap);
    }
    EXPECT_TRUE(canExecuteAttackOrder(other));

    // Cancelling again or outside the list changes nothing.
    for (int index : {0, -1, 2, kAssaultListSlots})
        cancelAssault(list, index);
    EXPECT_EQ(list.items[1].column, 10);
    EXPECT_TRUE(canExecuteAttackOrder(other));
}

// The probability, odds and cooperation come from the same functions the program offers, so this
// pins the layout and not those figures. The count of 2 and the time of 3, the later of 2 and 3,
// are written out.
TEST(AssaultList, TextDescribesTheEntry)
{
    AssaultFront front;
    front.unit(1, 10, 5);
    front.attacker(9, 5, 10, 5, 2);
    front.attacker(9, 6, 10, 5, 3);
    AssaultList list;
    buildAssaultList(list);
    char expected[256];
    std::snprintf(expected, sizeof expected, "Assault # 0 (10,5) cnt    2 prb %4d odds %4d tim  3 coop %1d",
                  assaultProbability(10, 5), strengthMixPercent(0, 10, 5, 0), attackerCooperationLevel(10, 5));
    EXPECT_EQ(assaultText(list, 0), expected);
    EXPECT_EQ(assaultText(list, 1), "");
    EXPECT_EQ(assaultText(list, -1), "");
}

enum class Join { Bombardment, Airfield, Port, Nuclear, Attack };

// Lets the tables below run the five operations that take a unit and a hex through one call.
// poAddToAssault is tested separately because it takes a list and an index instead.
void join(Join how, CUnitType* u, int column, int row)
{
    switch (how) {
    case Join::Bombardment: poAddToBombardment(u, column, row); break;
    case Join::Airfield: poAddToAirfieldAssault(u, column, row); break;
    case Join::Port: poAddToPortAssault(u, column, row); break;
    case Join::Nuclear: poAddToNuclearAssault(u, column, row); break;
    case Join::Attack: poAddToAttack(u, column, row); break;
    }
}

// A unit coming from an ordinary status has that status saved as its previous one. A unit already
// in some kind of attack only changes the kind and keeps the older saved status, so the status
// from before the orders is not lost. When nothing changes, as in the first row, no listener is
// called.
TEST(AssaultList, JoiningAnAttackSetsTheStatusAndKeepsTheOneBeforeTheOrders)
{
    struct Case {
        Join how;
        int current;
        int previous;
        int expectedCurrent;
        int expectedPrevious;
        bool notified;
    };
    const Case cases[] = {
        {Join::Port, kStatusPortAttack, kStatusMobile, kStatusPortAttack, kStatusMobile, false},
        {Join::Port, kStatusMobile, 0, kStatusPortAttack, kStatusMobile, true},
        {Join::Port, kStatusAttack, kStatusDefending, kStatusPortAttack, kStatusDefending, true},
        {Join::Airfield, kStatusMobile, 0, kStatusAirfieldAttack, kStatusMobile, true},
        {Join::Airfield, kStatusNuclearAttack, kStatusDefending, kStatusAirfieldAttack, kStatusDefending, true},
        {Join::Nuclear, kStatusDefending, 0, kStatusNuclearAttack, kStatusDefending, true},
        {Join::Bombardment, kStatusMobile, 0, kStatusAttack, kStatusMobile, true},
        {Join::Attack, kStatusDefending, 0, kStatusLimitedAttack, kStatusDefending, true},
    };
    for (const Case& c : cases) {
        AssaultFront front;
        // Differs from the fixture's kStatusAttack on purpose of the last two rows: poAddToAttack
        // takes over this setting, while poAddToBombardment gives kStatusAttack regardless.
        poAttackStatus = kStatusLimitedAttack;
        front.unit(1, 10, 5);
        CUnitType* u = front.unit(0, 9, 5);
        // One word holds both statuses, the previous in the upper 16 bits and the current in the
        // lower 16. A previous status of 2 with a current status of 5 would be 0x00020005.
        u->status = static_cast<std::uint32_t>(c.previous) << 16 | static_cast<std::uint32_t>(c.current);
        u->targetColumn = 10;
        u->targetRow = 5;
        int notifications = 0;
        // The counter is captured by reference and is local to this pass. The front's destructor
        // clears the listeners, so the next row starts without this one.
        addUnitChangeListener([&](int) { ++notifications; });
        join(c.how, u, 10, 5);
        // The loop variable refers into the array itself, so the pointer difference is the row
        // number, 0 to 7, shown when a check fails.
        const int line = static_cast<int>(&c - cases);
        EXPECT_EQ(unitStatus(u), c.expectedCurrent) << line;
        EXPECT_EQ(previousUnitStatus(u), c.expectedPrevious) << line;
        EXPECT_EQ(notifications > 0, c.notified) << line;
        EXPECT_EQ(u->targetColumn, 10) << line;
    }
}

// Five kinds of formation orders are each tried with the five direct operations and then with
// joining a list entry. A refusal must leave the status, the target and the entry's value as they
// were.
TEST(AssaultList, UnitsOfFormationsHeldInPlaceJoinNothing)
{
    for (int orders : {kOrdersStatic, kOrdersWait, kOrdersHold, kOrdersDelay, kOrdersManual}) {
        for (Join how : {Join::Bombardment, Join::Airfield, Join::Port, Join::Nuclear, Join::Attack}) {
            AssaultFront front;
            front.unit(1, 10, 5);
            CUnitType* u = front.unit(0, 9, 5, 3);
            setFormationOrders(formationAt(0, 3), orders);
            join(how, u, 10, 5);
            EXPECT_EQ(unitStatus(u), kStatusDefending) << orders;
            EXPECT_NE(u->targetColumn, 10) << orders;
        }
        AssaultFront front;
        front.unit(1, 10, 5);
        front.attacker(9, 5, 10, 5);
        // The held unit is in formation 3 while the attacker is in formation 0, so the orders set
        // next bind the joiner and leave the existing assault in place.
        CUnitType* held = front.unit(0, 9, 6, 3);
        setFormationOrders(formationAt(0, 3), orders);
        AssaultList list;
        buildAssaultList(list);
        const int before = list.items[0].value;
        poAddToAssault(held, list, 0);
        EXPECT_EQ(list.items[0].value, before) << orders;
        EXPECT_EQ(unitStatus(held), kStatusDefending) << orders;
    }
}

// After buildAssaultList the value holds a time, and joining adds the unit's two strength figures
// on top of it. The value is therefore a running figure whose meaning depends on the steps taken
// before.
TEST(AssaultList, JoiningAnEntryAimsTheUnitAtItsHexAndAddsItsStrength)
{
    AssaultFront front;
    front.unit(1, 10, 5);
    front.unit(1, 10, 7);
    front.attacker(9, 5, 10, 5);
    front.attacker(9, 7, 10, 7, 3);
    CUnitType* joiner = front.unit(0, 9, 6, 0, 10, 30);
    AssaultList list;
    buildAssaultList(list);
    ASSERT_EQ(hexesOf(list)[0], (Hex{10, 5}));
    const int before = list.items[0].value;
    poAddToAssault(joiner, list, 0);
    EXPECT_EQ(joiner->targetColumn, 10);
    EXPECT_EQ(joiner->targetRow, 5);
    EXPECT_EQ(unitStatus(joiner), kStatusAttack);
    EXPECT_EQ(list.items[0].value,
              before + unitStrengthForKindCode(joiner, 4) + unitStrengthForKindCode(joiner, 1));
    EXPECT_GT(list.items[0].value, before);

    // A cancelled entry has no hex to aim at.
    CUnitType* late = front.unit(0, 11, 7);
    // Index 1 is now cancelled and index 5 lies past the count of 2. Both must be refused, or the
    // unit would be given an attack without a hex.
    cancelAssault(list, 1);
    poAddToAssault(late, list, 1);
    poAddToAssault(late, list, 5);
    EXPECT_EQ(unitStatus(late), kStatusDefending);
    EXPECT_EQ(list.items[1].value, 0);
}

// Here the value is 10 minus the allowance used, so a higher value means an earlier attack: 2 used
// gives 8 and 6 used gives 4. This runs opposite to buildAssaultList, where the value is the time
// itself.
TEST(AssaultList, AFormationsTargetsAreAddedWithoutClearingAndOrderedEarliestFirst)
{
    AssaultFront front;
    front.unit(1, 10, 5);
    front.unit(1, 10, 7);
    front.unit(1, 10, 9);
    front.attacker(9, 9, 10, 9, 1);  // formation 0
    // The later attacker is created first, so the expected order cannot come merely from the order
    // in which the units were made.
    CUnitType* late = front.unit(0, 9, 5, 2);
    BattleFront::attack(late, 10, 5, kStatusAttack, 6);
    CUnitType* early = front.unit(0, 9, 7, 2);
    BattleFront::attack(early, 10, 7, kStatusAttack, 2);

    AssaultList list;
    list.items[0] = {10, 9, 9, 9};  // an entry left by an earlier step
    list.count = 1;
    buildFormationAssaultList(list, 2);
    EXPECT_EQ(hexesOf(list), (std::vector<Hex>{{10, 9}, {10, 7}, {10, 5}}));
    EXPECT_EQ(list.items[1].value, 10 - 2);
    EXPECT_EQ(list.items[2].value, 10 - 6);
    EXPECT_EQ(list.items[2].key, 10 - 6);
}

TEST(AssaultList, NumbersOutsideTheTablesAreIgnored)
{
    AssaultFront front;
    front.unit(1, 10, 5);
    CUnitType* a = front.attacker(9, 5, 10, 5);
    // A copy taken before the calls. nullUnit is a real object shared by the program, so the byte
    // comparison at the end reveals an order written into it by mistake.
    const CUnitType blank = *nullUnit;
    AssaultList list;
    for (int formation : {-1, kNoFormation, 70000})
        buildFormationAssaultList(list, formation);
    EXPECT_EQ(list.count, 0);
    for (CUnitType* nobody : {static_cast<CUnitType*>(nullptr), nullUnit}) {
        poAddToBombardment(nobody, 10, 5);
        poAddToPortAssault(nobody, 10, 5);
        poAddToAttack(nobody, 10, 5);
        poAddToAssault(nobody, list, 0);
    }
    EXPECT_EQ(std::memcmp(nullUnit, &blank, sizeof blank), 0);

    // No side to move: nothing is listed or cancelled.
    currentSide = 2;
    buildAssaultList(list);
    EXPECT_EQ(list.count, 0);
    currentSide = 0;
    buildAssaultList(list);
    ASSERT_EQ(list.count, 1);
    // The list is still filled from side 0, but with no side to move the cancel must leave the
    // order alone. The side is set back before the order is examined.
    currentSide = 2;
    cancelAssault(list, 0);
    currentSide = 0;
    EXPECT_TRUE(canExecuteAttackOrder(a));
}

}  // namespace
