// Tests of whether the attacks on a hex converge from flanking sides.
#include "combat/converging_attacks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "combat/battle_fixture.h"
#include "combat/fire_contributions.h"
#include "equipment/equipment_record.h"
#include "model/hex_geometry.h"
#include "model/program_state.h"
#include "model/scenario_state.h"

namespace {

using namespace zarvonne::test;

// (10, 5) is an even column: north (10, 4), south (10, 6), north-west (9, 5), north-east (11, 5),
// south-west (9, 6), south-east (11, 6).
struct Hex {
    int column;
    int row;
};
constexpr Hex kN{10, 4};
constexpr Hex kS{10, 6};
constexpr Hex kNW{9, 5};
constexpr Hex kNE{11, 5};
constexpr Hex kSW{9, 6};
constexpr Hex kSE{11, 6};

// The defender's bit for an attack that came from the neighbour.
std::uint32_t hitFrom(Hex from) { return defenderDirectionBit(hexDirection(10, 5, from.column, from.row)); }
std::uint32_t hitFrom(std::initializer_list<Hex> sides)
{
    std::uint32_t bits = 0;
    for (const Hex& h : sides)
        bits |= hitFrom(h);
    return bits;
}

// 500 items hold the hex firmly; 10 leave it thinly held.
constexpr int kFirm = 500;
constexpr int kThin = 10;

CUnitType* defender(BattleFront& front, int items = kFirm)
{
    // Riflemen hold ground: the density counts them.
    setEquipmentFlag(equipmentTable[kEqRifle], EquipmentFlag::ActiveDefender, true);
    CUnitType* unit = front.unit(1, 10, 5);
    ScenarioBuilder::giveSlots(unit, {{kEqRifle, items}});
    return unit;
}

void attackFrom(BattleFront& front, const std::vector<Hex>& attackers)
{
    for (const Hex& at : attackers)
        BattleFront::attack(front.unit(0, at.column, at.row), 10, 5);
}

TEST(HexHasConvergingAttacks, AStackWithAFlankedUnitConvergesWithoutAttackers)
{
    struct Case {
        const char* name;
        int topItems;
        std::uint32_t topBits;
        int lowerItems;  // 0: no second unit
        std::uint32_t lowerBits;
        bool rulesOff;
        bool converging;
    };
    const Case cases[] = {
        {"firm, never hit", kFirm, 0, 0, 0, false, false},
        {"thinly held", kThin, 0, 0, 0, false, true},
        {"thinly held under simplified rules", kThin, 0, 0, 0, true, false},
        {"top hit from opposite sides", kFirm, hitFrom({kN, kS}), 0, 0, false, true},
        {"lower unit hit from sides one apart", kFirm, 0, kFirm, hitFrom({kNW, kNE}), false, true},
        {"lower unit hit from neighbouring sides", kFirm, 0, kFirm, hitFrom({kN, kNE}), false, false},
    };
    for (const Case& c : cases) {
        BattleFront front;
        advancedRulesOff = c.rulesOff ? 1 : 0;
        defender(front, c.topItems)->characteristics |= c.topBits;
        if (c.lowerItems > 0)
            defender(front, c.lowerItems)->characteristics |= c.lowerBits;
        currentSide = 0;
        EXPECT_EQ(hexHasConvergingAttacks(10, 5), c.converging) << c.name;
    }
    advancedRulesOff = 0;
}

// With nothing earlier, the first attacker's hex is the first source: a second one not touching
// it converges, a touching one is kept, and a third distinct one converges.
TEST(HexHasConvergingAttacks, PlannedAttackersConvergeFromSeparatedOrThreeSides)
{
    struct Case {
        const char* name;
        std::vector<Hex> attackers;
        bool converging;
    };
    const Case cases[] = {
        {"nobody", {}, false},
        {"one side", {kNW}, false},
        {"two units from one hex", {kNW, kNW}, false},
        {"neighbouring sides", {kNW, kN}, false},
        {"neighbouring sides, the first again", {kNW, kN, kNW}, false},
        {"neighbouring sides, the second again", {kNW, kN, kN}, false},
        {"three neighbouring sides", {kNW, kN, kNE}, true},
        {"opposite sides", {kN, kS}, true},
        {"sides one apart", {kNW, kNE}, true},
        {"the untouching one last", {kN, kNE, kSW}, true},
    };
    for (const Case& c : cases) {
        BattleFront front;
        defender(front);
        attackFrom(front, c.attackers);
        currentSide = 0;
        EXPECT_EQ(hexHasConvergingAttacks(10, 5), c.converging) << c.name;
    }
}

TEST(HexHasConvergingAttacks, OnlyTheSideToMovesAttackersThatCanGoInCount)
{
    {
        BattleFront front;
        defender(front);
        BattleFront::attack(front.unit(0, 10, 4), 10, 5);
        BattleFront::attack(front.unit(0, 10, 2), 10, 5);  // still two hexes away
        currentSide = 0;
        EXPECT_FALSE(hexHasConvergingAttacks(10, 5));
        EXPECT_FALSE(hexHasConvergingAttacks(999, 5));
    }
    {
        BattleFront front;
        defender(front);
        attackFrom(front, {kN, kS});
        currentSide = 1;
        EXPECT_FALSE(hexHasConvergingAttacks(10, 5)) << "the other side's attackers";
    }
    {
        BattleFront front;
        defender(front);
        CUnitType* other = front.unit(1, 12, 5);
        ScenarioBuilder::giveSlots(other, {{kEqRifle, kFirm}});
        BattleFront::attack(front.unit(0, 10, 4), 10, 5);
        BattleFront::attack(front.unit(0, 11, 6), 12, 5);  // next to both, aimed at the other
        currentSide = 0;
        EXPECT_FALSE(hexHasConvergingAttacks(10, 5)) << "an attacker aimed elsewhere";
    }
}

// Earlier hits on the top unit name the first two neighbours (north, south, then the side columns
// on the same row, then on the parity row) from which one more attack would flank it; those are
// the first sources the planned attackers are compared with.
TEST(HexHasConvergingAttacks, EarlierHitsOnTheTopUnitSeedTheSources)
{
    struct Case {
        const char* name;
        std::uint32_t topBits;
        std::uint32_t lowerBits;  // a second, firm unit when not 0
        std::vector<Hex> attackers;
        bool converging;
    };
    // Hit from the north: south and south-west are the sources (south-east is the third).
    // Hit from north and north-east: south and north-west. Hit from north and north-west: south
    // and north-east (south-west comes after it).
    const Case cases[] = {
        {"hit from the north, nothing planned", hitFrom(kN), 0, {}, false},
        {"hit from the north, planned from the south", hitFrom(kN), 0, {kS}, false},
        {"hit from the north, planned from the south-west", hitFrom(kN), 0, {kSW}, false},
        {"hit from the north, planned from the south-east", hitFrom(kN), 0, {kSE}, true},
        {"hit from the north, planned from the north", hitFrom(kN), 0, {kN}, true},
        {"hit from the north, planned from the north-east", hitFrom(kN), 0, {kNE}, true},
        {"hit from north and north-east, planned from the north-west", hitFrom({kN, kNE}), 0, {kNW}, false},
        {"hit from north and north-east, planned from the south-west", hitFrom({kN, kNE}), 0, {kSW}, true},
        {"hit from north and north-west, planned from the south-west", hitFrom({kN, kNW}), 0, {kSW}, true},
        {"hit from north and north-west, planned from the north-east", hitFrom({kN, kNW}), 0, {kNE}, false},
        {"hit from the south, planned from the north-west", hitFrom(kS), 0, {kNW}, false},
        {"hit from the south, planned from the north-east", hitFrom(kS), 0, {kNE}, true},
        {"only a lower unit hit from the north", 0, hitFrom(kN), {kNE}, false},
    };
    for (const Case& c : cases) {
        BattleFront front;
        CUnitType* top = defender(front);
        top->characteristics |= c.topBits;
        if (c.lowerBits != 0)
            defender(front)->characteristics |= c.lowerBits;
        attackFrom(front, c.attackers);
        const std::uint32_t before = top->characteristics;
        currentSide = 0;
        EXPECT_EQ(hexHasConvergingAttacks(10, 5), c.converging) << c.name;
        EXPECT_EQ(top->characteristics, before) << c.name << ": the tried sides stay behind";
    }
}

}  // namespace
