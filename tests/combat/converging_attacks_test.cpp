// Tests of whether the attacks on a hex converge from flanking sides.
#include "combat/converging_attacks.h"

#include <gtest/gtest.h>

#include "combat/battle_fixture.h"
#include "combat/fire_contributions.h"
#include "model/hex_geometry.h"
#include "model/program_state.h"

namespace {

using namespace zarvonne::test;

TEST(HexHasConvergingAttacks, AttackersFromFlankingSidesOnly)
{
    struct Case {
        const char* name;
        int attackers[3][2];  // hexes next to (10, 5); column -1 for none
        bool converging;
    };
    // (10, 5)'s neighbours (an even column): north (10, 4), south (10, 6), north-west (9, 5),
    // south-west (9, 6), north-east (11, 5), south-east (11, 6).
    const Case cases[] = {
        {"one side", {{9, 5}, {-1, 0}, {-1, 0}}, false},
        {"two units from one hex", {{9, 5}, {9, 5}, {-1, 0}}, false},
        {"neighbouring sides", {{9, 5}, {10, 4}, {-1, 0}}, false},
        {"opposite sides", {{10, 4}, {10, 6}, {-1, 0}}, true},
        {"sides one apart", {{9, 5}, {11, 5}, {-1, 0}}, true},
    };
    for (const Case& c : cases) {
        BattleFront front;
        front.unit(1, 10, 5);
        for (const auto& at : c.attackers) {
            if (at[0] < 0)
                continue;
            CUnitType* u = front.unit(0, at[0], at[1]);
            BattleFront::attack(u, 10, 5);
        }
        currentSide = 0;
        EXPECT_EQ(hexHasConvergingAttacks(10, 5), c.converging) << c.name;
    }
}

TEST(HexHasConvergingAttacks, OrdersThatCannotBeCarriedOutYetDoNotCount)
{
    BattleFront front;
    front.unit(1, 10, 5);
    BattleFront::attack(front.unit(0, 10, 4), 10, 5);
    BattleFront::attack(front.unit(0, 10, 2), 10, 5);  // still two hexes away
    currentSide = 0;
    EXPECT_FALSE(hexHasConvergingAttacks(10, 5));
    EXPECT_FALSE(hexHasConvergingAttacks(999, 5));
}

// The sides the defender was attacked from earlier this turn count with the planned attacks; a
// defender flanked already needs no further converging attacker.
TEST(HexHasConvergingAttacks, EarlierAttacksOnTheDefenderCount)
{
    struct Case {
        const char* name;
        std::uint32_t earlierSides;  // the defender's attack-direction bits
        int attacker[2];             // column -1 for none
        bool converging;
    };
    const std::uint32_t north = defenderDirectionBit(hexDirection(10, 5, 10, 4));
    const std::uint32_t south = defenderDirectionBit(hexDirection(10, 5, 10, 6));
    const Case cases[] = {
        {"hit from the north, planned from the south", north, {10, 6}, true},
        {"hit from the north, planned from the north", north, {10, 4}, false},
        {"hit from north and south, nothing planned", north | south, {-1, 0}, true},
        {"never hit, nothing planned", 0, {-1, 0}, false},
    };
    for (const Case& c : cases) {
        BattleFront front;
        CUnitType* defender = front.unit(1, 10, 5);
        defender->characteristics |= c.earlierSides;
        if (c.attacker[0] >= 0)
            BattleFront::attack(front.unit(0, c.attacker[0], c.attacker[1]), 10, 5);
        currentSide = 0;
        EXPECT_EQ(hexHasConvergingAttacks(10, 5), c.converging) << c.name;
    }
}

}  // namespace
