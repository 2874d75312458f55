// Tests of the strength gathered against a hex: the attackers whose orders can be carried out and
// the units that could assault it.
#include "combat/attacker_sums.h"

#include <gtest/gtest.h>

#include "model/figures_fixture.h"
#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/unit_table.h"

namespace {

using namespace zarvonne::test;

using AttackerSums = FiguresTest;

TEST_F(AttackerSums, LimitedAttackCountsHalfUnlessActiveOnly)
{
    CUnitType* attacker = fullUnit(0, 5, 5);
    giveSlots(attacker, {{kDigger, 10}});
    attacker->movementLeft = 5;
    CUnitType* target = fullUnit(1, 5, 6);
    giveSlots(target, {{kRifle, 5}});
    builder.inFormation(attacker, 0);
    formationTable[0][0].state = 1;
    attacker->targetColumn = 5;
    attacker->targetRow = 6;
    setUnitStatus(attacker, kStatusLimitedAttack);
    terrainGrid[hexIndex(5, 6)].sideMarks = 0x01;  // spotted by force 1

    const StrengthSummary raw = sumAttackersOnHex(0, 5, 6, false);
    const StrengthSummary active = sumAttackersOnHex(0, 5, 6, true);
    EXPECT_EQ(raw.antiPersonnel, 50);
    EXPECT_EQ(active.antiPersonnel, 100);
    // Unspotted and no anchorage: the order cannot be carried out.
    terrainGrid[hexIndex(5, 6)].sideMarks = 0;
    EXPECT_EQ(sumAttackersOnHex(0, 5, 6, false).antiPersonnel, 0);
    EXPECT_EQ(sumAttackersOnHex(0, 5, 6, false).defense, 1);
}

// The assaulters are the units of the side to move that could go into the hex now, whatever their
// orders; a ground unit on a limited attack brings half its fire.
TEST_F(AttackerSums, AssaultersAreTheSideToMovesUnitsThatCouldGoIn)
{
    CUnitType* assaulter = fullUnit(0, 5, 5);
    giveSlots(assaulter, {{kDigger, 10}});
    assaulter->movementLeft = 5;
    builder.inFormation(assaulter, 0);
    formationTable[0][0].state = 1;
    CUnitType* distant = fullUnit(0, 9, 9);
    giveSlots(distant, {{kDigger, 10}});
    distant->movementLeft = 5;
    builder.inFormation(distant, 0);
    CUnitType* target = fullUnit(1, 5, 6);
    giveSlots(target, {{kRifle, 5}});
    terrainGrid[hexIndex(5, 6)].sideMarks = 0x01;  // spotted by force 1
    currentSide = 0;

    const StrengthSummary one = sumAssaultersOnHex(5, 6);
    ASSERT_GT(one.antiPersonnel, 0);
    // Its attacking strength, not the raw strength the sum of standing orders takes.
    EXPECT_EQ(one.antiPersonnel, unitStrengthSummary(assaulter, true, false, false, false).antiPersonnel);
    EXPECT_NE(one.antiPersonnel, attackerStrengthPart(assaulter, false).antiPersonnel);
    setUnitStatus(assaulter, kStatusLimitedAttack);
    EXPECT_EQ(sumAssaultersOnHex(5, 6).antiPersonnel, one.antiPersonnel / 2);

    struct Case {
        const char* name;
        int side;
        int sideMarks;
    };
    const Case cases[] = {{"the other side to move", 1, 0x01}, {"the hex unspotted", 0, 0}};
    for (const Case& c : cases) {
        currentSide = c.side;
        terrainGrid[hexIndex(5, 6)].sideMarks = c.sideMarks;
        const StrengthSummary none = sumAssaultersOnHex(5, 6);
        EXPECT_EQ(none.antiPersonnel, 0) << c.name;
        EXPECT_EQ(none.defense, 1) << c.name;
    }
    currentSide = 0;
}

}  // namespace
