// A seeded combat phase fought through every real fire, retreat and advance rule: its losses,
// rounds and outcome are pinned so that a change to any rule's draws or arithmetic shows here.
#include "combat/combat_phase.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "battle_fixture.h"
#include "combat/battle_table.h"
#include "model/program_state.h"
#include "model/random_numbers.h"

namespace {

using namespace zarvonne::test;

// Slots with a zero or negative number add nothing, so a negative one can't lower the total of the
// others.
int itemsOf(const CUnitType* unit)
{
    int items = 0;
    for (const EquipmentSlot& slot : unit->slots)
        items += slot.number > 0 ? slot.number : 0;
    return items;
}

TEST(SeededBattles, APhaseOfTwoAssaultsEndsWithTheRecordedLosses)
{
    BattleFront front;
    computerSides = 2;
    // The last argument is the number of items, so the five units start with 20, 12, 30, 25 and
    // 18.
    CUnitType* heldA = front.unit(1, 10, 5, 0, 10, 20);
    CUnitType* heldB = front.unit(1, 10, 12, 0, 10, 12);
    CUnitType* first = front.unit(0, 9, 5, 0, 10, 30);
    CUnitType* second = front.unit(0, 11, 5, 0, 10, 25);
    CUnitType* third = front.unit(0, 9, 12, 1, 10, 18);
    // Splits the same 30 items into 24 rifles and 6 tanks, which brings a second equipment type
    // into the battle.
    ScenarioBuilder::giveSlots(first, {{kEqRifle, 24}, {kEqTank, 6}});
    BattleFront::attack(first, 10, 5, kStatusAttack, 2);
    BattleFront::attack(second, 10, 5, kStatusAttack, 3);
    BattleFront::attack(third, 10, 12, kStatusLimitedAttack, 1);
    for (CUnitType* u : {heldA, heldB, first, second, third}) {
        u->proficiency = 60;
        u->readiness = 90;
        u->supply = 80;
    }
    // Seeded last, directly before the phase. A draw added between this line and the call would
    // shift every recorded figure.
    rndState = 20261213;

    const int result = resolveCombatPhase();

    // The order of this list is the order of expectedItems below.
    const int items[] = {itemsOf(heldA), itemsOf(heldB), itemsOf(first), itemsOf(second), itemsOf(third)};
    // Prints the actual figures when the variable is set. It comes before the checks, so the
    // output appears even if one of them stops the test.
    if (std::getenv("ZARVONNE_PRINT_GOLDEN") != nullptr) {
        std::printf("result %d rounds %d battles %d\n", result, turnRoundsUsed, battleCount);
        for (int i = 0; i < battleCount; ++i)
            std::printf("battle %d,%d start %d fought %d\n", battleTable[i].column, battleTable[i].row,
                        battleTable[i].startRound, battleTable[i].roundsFought);
        for (const int n : items)
            std::printf("items %d\n", n);
        for (const CUnitType* u : {heldA, heldB, first, second, third})
            std::printf("unit %d,%d status %d\n", u->column, u->row, unitStatus(u));
    }

    // Two battles: ends 4 and 3 give the median trunc((4 + 3 + 1) x 0.5) = 4.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(turnRoundsUsed, 4);
    // Fatal, because the lines below index two entries of the table.
    ASSERT_EQ(battleCount, 2);
    EXPECT_EQ(battleTable[0].column, 10);
    EXPECT_EQ(battleTable[0].row, 5);
    // Start round plus rounds fought gives a battle's end: 3 + 1 = 4 here and 1 + 2 = 3 for the
    // second battle.
    EXPECT_EQ(battleTable[0].startRound, 3);
    EXPECT_EQ(battleTable[0].roundsFought, 1);
    EXPECT_EQ(battleTable[1].row, 12);
    EXPECT_EQ(battleTable[1].startRound, 1);
    EXPECT_EQ(battleTable[1].roundsFought, 2);

    // Set against the starting numbers, the losses are 3, 2, 1, 3 and 4.
    const int expectedItems[] = {17, 10, 29, 22, 14};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(items[i], expectedItems[i]) << "unit " << i;
    EXPECT_EQ(unitStatus(heldA), kStatusMobile);
    EXPECT_EQ(unitStatus(heldB), kStatusMobile);
    EXPECT_EQ(unitStatus(first), kStatusReorganizing);  // broke off after its morale check
    EXPECT_EQ(unitStatus(second), kStatusMoving);
    EXPECT_EQ(unitStatus(third), kStatusMoving);
    // Both defenders held their hexes.
    EXPECT_EQ(heldA->column, 10);
    EXPECT_EQ(heldB->column, 10);
}

}  // namespace
