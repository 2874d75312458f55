// The estimates for many hexes at once equal the single-hex figures, hex by hex, on battlefields
// with attackers of both forces, limited attacks, guns in and out of range, unattacked and
// undefended hexes, a hex off the map and a hex asked twice.
#include "combat/planned_combat_estimates.h"

#include "combat/attack_plans.h"
#include "combat/battle_table.h"
#include "combat/support_fire.h"
#include "combat_fixture.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_record.h"

#include <string>
#include <vector>

namespace zarvonne::test {
namespace {

constexpr int kArtilleryIcon = 16;

class PlannedCombatEstimatesTest : public CombatFixture {
protected:
    CUnitType* gunAt(int column, int row)
    {
        forceVariables.forceCommunication[0] = 1000000;
        return unitAt(0, column, row, kEqGun, 100, kArtilleryIcon);
    }

    // The main front: a held hex attacked from two sides, one of them by another formation on a
    // limited attack, and an enemy unit attacking one of the attackers' hexes.
    void front()
    {
        unitAt(1, 5, 5, kEqRifle, 500);
        attackerAt(0, 5, 4, 5, 5, kStatusAttack, kEqTank, 40)->movementLeft = 40;
        scenario.formation(0, 1, 0, 10, 10);
        formationTable[0][1].state = 1;
        CUnitType* other = attackerAt(0, 4, 5, 5, 5, kStatusLimitedAttack, kEqRifle, 200);
        scenario.inFormation(other, 1);
        other->movementLeft = 70;
        attackerAt(1, 6, 4, 5, 4);
        unitAt(1, 8, 8, kEqRifle, 50);     // held, nobody attacks it
        attackerAt(0, 9, 8, 9, 9)->movementLeft = 10;  // nobody holds it
    }
};

TEST_F(PlannedCombatEstimatesTest, EveryHexEqualsItsSingleHexFigures)
{
    constexpr int kNoGun = -1;
    struct Case {
        const char* name;
        int side;
        bool front;
        int gunColumn;
        int gunRow;
    };
    const Case cases[] = {
        {"attackers only", 0, true, kNoGun, kNoGun},
        {"a gun in range", 0, true, 4, 4},
        {"a gun out of range", 0, true, 30, 30},
        {"the other side to move", 1, true, 4, 4},
        {"nobody attacks", 0, false, 4, 4},
    };
    const std::vector<EstimatedHex> hexes = {{5, 5}, {5, 4}, {8, 8}, {9, 9}, {kOffMap, kOffMap}, {5, 5}, {40, 40}};
    const unsigned all = kWantSuccess | kWantRatio | kWantCooperation | kWantStartRound | kWantMixAll;
    for (const Case& c : cases) {
        restart();
        if (c.front)
            front();
        else
            unitAt(1, 5, 5);
        if (c.gunColumn != kNoGun)
            gunAt(c.gunColumn, c.gunRow);
        currentSide = c.side;
        const std::vector<HexCombatEstimates> got = estimateAttacksOnHexes(hexes, all);
        ASSERT_EQ(got.size(), hexes.size()) << c.name;
        for (std::size_t i = 0; i < hexes.size(); ++i) {
            const EstimatedHex h = hexes[i];
            const HexCombatEstimates& e = got[i];
            SCOPED_TRACE(std::string(c.name).append(" at ").append(std::to_string(h.column)).append(",").append(
                std::to_string(h.row)));
            EXPECT_EQ(e.success, assaultOddsPercent(h.column, h.row));
            EXPECT_EQ(e.ratio, strengthMixPercent(c.side, h.column, h.row, 1));
            EXPECT_EQ(e.mixAll, strengthMixPercent(c.side, h.column, h.row, 0));
            if (e.ratio != 0) {
                EXPECT_EQ(e.stackStrength, hexStackStrength(h.column, h.row, 1));
            }
            EXPECT_EQ(e.cooperation, attackerCooperationLevel(h.column, h.row));
            EXPECT_EQ(e.startRound, battleStartRound(c.side, h.column, h.row));
        }
    }
    currentSide = 0;
}

// The table above would pass on figures that are all zero: the front must give real ones.
TEST_F(PlannedCombatEstimatesTest, TheFrontGivesFiguresThatDiffer)
{
    front();
    currentSide = 0;
    const std::vector<EstimatedHex> hexes = {{5, 5}, {8, 8}};
    const int withoutGun = estimateAttacksOnHexes(hexes, kWantSuccess)[0].success;
    gunAt(4, 4);
    const std::vector<HexCombatEstimates> with = estimateAttacksOnHexes(hexes, kWantSuccess | kWantRatio);
    EXPECT_GT(withoutGun, 0);
    EXPECT_GT(with[0].success, withoutGun);  // the gun's fire counts
    EXPECT_GT(with[0].ratio, 0);
    EXPECT_EQ(with[1].ratio, 0);
    // The mix of all attackers and the ratio of the active ones differ here, so neither can
    // stand in for the other unnoticed.
    const HexCombatEstimates mixes = estimateAttacksOnHexes(hexes, kWantRatio | kWantMixAll).front();
    EXPECT_NE(mixes.mixAll, mixes.ratio);
    EXPECT_NE(attackerCooperationLevel(5, 5), kCooperationFree);
    EXPECT_NE(battleStartRound(0, 5, 5), battleStartRound(0, 9, 9));
}

TEST_F(PlannedCombatEstimatesTest, OnlyTheFiguresAskedForAreWorkedOut)
{
    front();
    currentSide = 0;
    const EstimatedHex hex{5, 5};
    const HexCombatEstimates e = estimateAttacksOnHexes({&hex, 1}, kWantCooperation).front();
    EXPECT_EQ(e.success, 0);
    EXPECT_EQ(e.ratio, 0);
    EXPECT_EQ(e.startRound, 0);
    EXPECT_EQ(e.mixAll, 0);
    EXPECT_EQ(e.cooperation, attackerCooperationLevel(5, 5));
    EXPECT_TRUE(estimateAttacksOnHexes({}, kWantSuccess).empty());
}

}  // namespace
}  // namespace zarvonne::test
