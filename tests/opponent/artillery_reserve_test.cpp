// Tests of the side-wide planning steps: artillery into tactical reserve, digging in, and
// concentrating idle units on the planned assaults.
#include "engine/assault_checks.h"
#include "opponent/artillery_reserve.h"

#include <gtest/gtest.h>

#include "assault_fixture.h"
#include "model/attack_orders.h"
#include "model/formation_table.h"
#include "model/random_numbers.h"
#include "opponent/assault_list.h"

namespace {

using namespace zarvonne::test;

// The slots hold nothing but guns, and the tests place these units at least two columns from the
// enemy they could fire at, so an attack order on one means a bombardment and not an assault.
CUnitType* battery(AssaultFront& front, int column, int row, int formation = 0)
{
    CUnitType* u = front.unit(0, column, row, formation, 16);
    ScenarioBuilder::giveSlots(u, {{kEqGun, 5}});
    return u;
}

// Packs two statuses into one word, the previous in the upper 16 bits and the current in the
// lower: current 1 with previous 2 gives 0x00020001. Both must be non-negative and fit 16 bits, or
// the halves run into each other.
std::uint32_t statusWord(int current, int previous)
{
    return static_cast<std::uint32_t>(previous) << 16 | static_cast<std::uint32_t>(current);
}

TEST(ArtilleryReserve, IdleGunsGoIntoTacticalReserveWithTheirPreviousStatusCleared)
{
    AssaultFront front;
    front.unit(1, 10, 5);
    CUnitType* idle = battery(front, 5, 5);
    idle->status = statusWord(kStatusMobile, kStatusDefending);
    CUnitType* waiting = battery(front, 4, 5);  // a bombardment it cannot fire yet
    BattleFront::attack(waiting, 10, 5);
    // Without this check the later expectation of an attack status could pass for a unit whose
    // order was never pending.
    ASSERT_TRUE(hasPendingAttackOrder(waiting));
    CUnitType* held = battery(front, 5, 7, 6);
    // Holding applies to formation 6 alone, which is why this battery is not in formation 0 with
    // the others.
    setFormationOrders(formationAt(0, 6), kOrdersHold);
    CUnitType* already = battery(front, 5, 9);
    // A previous status is planted here so that the whole-word comparison below can tell a unit
    // left alone from one put into reserve a second time, which would have zeroed the upper half.
    already->status = statusWord(kStatusTacticalReserve, kStatusDefending);
    CUnitType* infantry = front.unit(0, 6, 5);
    infantry->status = statusWord(kStatusMobile, kStatusDefending);

    poArtilleryReserve();
    // Compares the full word, since unitStatus would not show whether the previous status was
    // cleared.
    EXPECT_EQ(idle->status, statusWord(kStatusTacticalReserve, 0));
    EXPECT_EQ(unitStatus(waiting), kStatusAttack);
    EXPECT_EQ(waiting->targetColumn, 10);
    EXPECT_EQ(unitStatus(held), kStatusDefending);
    EXPECT_EQ(already->status, statusWord(kStatusTacticalReserve, kStatusDefending));
    EXPECT_EQ(infantry->status, statusWord(kStatusMobile, kStatusDefending));
}

TEST(ArtilleryReserve, DiggingInTakesMovingUnitsAndAtIntelligenceTwoSettledOnesToo)
{
    struct Case {
        int intelligence;
        int status;
        int expected;
    };
    // Below intelligence 2 only the moving unit changes; at 2 the defending and entrenched ones
    // change as well, while a mobile one still stays as it is.
    const Case cases[] = {
        {0, kStatusMoving, kStatusTacticalReserve},    {1, kStatusMoving, kStatusTacticalReserve},
        {0, kStatusDefending, kStatusDefending},       {1, kStatusEntrenched, kStatusEntrenched},
        {2, kStatusDefending, kStatusTacticalReserve}, {2, kStatusEntrenched, kStatusTacticalReserve},
        {2, kStatusMobile, kStatusMobile},             {2, kStatusMoving, kStatusTacticalReserve},
    };
    for (const Case& c : cases) {
        AssaultFront front(c.intelligence);
        scenarioVariables.entrenchmentRate = 0;  // with a rate the units would dig in instead
        CUnitType* u = front.unit(0, 5, 5);
        u->status = static_cast<std::uint32_t>(c.status);
        CUnitType* enemy = front.unit(1, 15, 5);
        // Moving is the status that changes at every intelligence in the table, so an enemy left
        // moving shows that only the playing side is handled.
        enemy->status = kStatusMoving;
        poDigIn();
        // The row number comes from pointer subtraction, which works only while c is a reference
        // into cases and not a copy.
        const int line = static_cast<int>(&c - cases);
        EXPECT_EQ(unitStatus(u), c.expected) << line;
        EXPECT_EQ(unitStatus(enemy), kStatusMoving) << line;
    }
}

TEST(ArtilleryReserve, ConcentrationOrdersAnIdleUnitAgainstTheLastAssaultItCanReach)
{
    struct Case {
        int tenthsNorth;
        int tenthsSouth;
        int expectedRow;
    };
    // At intelligence 0 the scored list is in time order: the later assault comes last.
    for (const Case& c : {Case{2, 5, 6}, Case{5, 2, 5}}) {
        AssaultFront front;
        front.unit(1, 10, 5);
        front.unit(1, 10, 6);
        // With tenths 2 and 5 the southern assault is last and the idle unit goes to row 6; with 5
        // and 2 it goes to row 5. Creation order is the same in both cases, so time alone decides.
        front.attacker(9, 5, 10, 5, c.tenthsNorth);
        front.attacker(11, 6, 10, 6, c.tenthsSouth);
        CUnitType* idle = front.unit(0, 9, 6);  // next to both targets
        CUnitType* far = front.unit(0, 3, 3);
        concentrateForceAssaults();
        EXPECT_TRUE(hasAttackOrder(idle)) << c.expectedRow;
        EXPECT_EQ(idle->targetColumn, 10);
        EXPECT_EQ(idle->targetRow, c.expectedRow);
        EXPECT_FALSE(hasAttackOrder(far));
    }
}

TEST(ArtilleryReserve, ConcentrationDoesNothingOutsideAComputerMove)
{
    AssaultFront front(2);
    front.unit(1, 10, 5);
    front.attacker(9, 5, 10, 5);
    CUnitType* idle = front.unit(0, 9, 6);
    CUnitType* guns = battery(front, 8, 5);
    formationAt(0, 0)->emphasis = 1;
    // Set after the units are in place, leaving this flag to stop the planning despite
    // intelligence 2 and an emphasis of 1.
    computerPlayerRunning = 0;
    // Seeded right before the call, so that random numbers used during setup cannot disturb the
    // comparison with 5.
    front.builder.seed(5);
    concentrateForceAssaults();
    EXPECT_FALSE(hasAttackOrder(idle));
    EXPECT_FALSE(hasAttackOrder(guns));
    EXPECT_EQ(rndState, 5u);  // not even the list was scored
}

TEST(ArtilleryReserve, AtIntelligenceTwoGunsOfAnEmphaticFormationBombardThePlannedAssaults)
{
    for (const int emphasis : {0, 1, 2}) {
        AssaultFront front;
        // A default front plays at intelligence 0, so the flag has to be set before the planning
        // call.
        computerTakeover = 1;  // plays at intelligence 2
        front.unit(1, 10, 5);
        front.attacker(9, 5, 10, 5);
        CUnitType* guns = battery(front, 8, 5, 7);
        formationAt(0, 7)->state = 1;
        formationAt(0, 7)->emphasis = emphasis;
        concentrateForceAssaults();
        // The boundary lies between 0 and 1: emphasis 0 leaves the guns silent, 1 and 2 both give
        // them the order against 10, 5.
        EXPECT_EQ(hasAttackOrder(guns), emphasis >= 1) << emphasis;
        if (emphasis >= 1) {
            EXPECT_EQ(guns->targetColumn, 10);
            EXPECT_EQ(guns->targetRow, 5);
        }
    }
    // At intelligence 1 they stay silent.
    AssaultFront front(1);
    front.unit(1, 10, 5);
    front.attacker(9, 5, 10, 5);
    CUnitType* guns = battery(front, 8, 5, 7);
    formationAt(0, 7)->emphasis = 2;
    concentrateForceAssaults();
    EXPECT_FALSE(hasAttackOrder(guns));
}

}  // namespace
