// Flanking by attack directions, flank security under the New Flanking Rules, and the way out.
#include "combat/flanking.h"

#include "combat_fixture.h"
#include "model/scenario_state.h"

namespace zarvonne::test {
namespace {

// Checks flank decisions on small hand-built positions. Attack directions are set as bits in a
// unit's characteristics, and whether two of them flank depends on how far apart the sides lie and
// on whether neighbouring hexes exempt the unit. The last test turns to retreat, which depends on
// the hexes around the unit.
class FlankingTest : public CombatFixture {};

TEST_F(FlankingTest, DirectionBitsFlankFromOppositeOrSeparatedSides)
{
    struct Case {
        std::uint32_t bits;
        bool flanked;
        bool flankedWhenExempt;
    };
    // The six sides are the bits 0x010 to 0x200 in a ring. Three steps apart (0x010 and 0x080)
    // flank even an exempt unit, two steps (0x010 and 0x040) only one without exemption, and
    // neighbouring sides never do; 0x200 and 0x010 are neighbours across the wrap.
    const Case cases[] = {
        {0x000, false, false}, {0x010, false, false}, {0x010 | 0x080, true, true},  {0x020 | 0x100, true, true},
        {0x040 | 0x200, true, true}, {0x010 | 0x040, true, false}, {0x020 | 0x200, true, false},
        {0x010 | 0x020, false, false}, {0x200 | 0x010, false, false}, {0x3F0, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(attackDirectionsFlank(c.bits, false), c.flanked) << std::hex << c.bits;
        EXPECT_EQ(attackDirectionsFlank(c.bits, true), c.flankedWhenExempt) << std::hex << c.bits;
    }
}

TEST_F(FlankingTest, OnlyFormedGroundUnitsOnTheMapAreFlanked)
{
    CUnitType* ground = unitAt(1, 5, 5, kEqRifle, 500);
    ground->characteristics |= 0x10 | 0x80;
    EXPECT_TRUE(isUnitFlanked(ground));
    CUnitType* plane = unitAt(1, 6, 6, kEqPlane, 500, 40);
    plane->characteristics |= 0x10 | 0x80;
    EXPECT_FALSE(isUnitFlanked(plane));
    EXPECT_FALSE(isUnitFlanked(scenario.addUnitOffMap(1)));
    EXPECT_FALSE(isUnitFlanked(nullptr));
    // No direction bits are set here, and 500 men in the hex are too many for the rule on thinly
    // held hexes to apply.
    CUnitType* calm = unitAt(1, 7, 7, kEqRifle, 500);
    EXPECT_FALSE(isUnitFlanked(calm));
}

TEST_F(FlankingTest, AThinlyHeldHexIsAlwaysFlankedUnderAdvancedRules)
{
    // 50 riflemen in an 850-item hex: 5 per cent.
    CUnitType* thin = unitAt(1, 5, 5, kEqRifle, 50);
    EXPECT_TRUE(isUnitFlanked(thin));
    advancedRulesOff = 1;
    EXPECT_FALSE(isUnitFlanked(thin));
}

TEST_F(FlankingTest, SecureNeighboursOnTwoSidesExemptUnderTheNewRules)
{
    // Unit at odd column 5: neighbours (4,4) (4,5) (5,4) (5,6) (6,4) (6,5).
    CUnitType* unit = unitAt(1, 5, 5, kEqRifle, 500);
    unitAt(1, 4, 4);
    unitAt(1, 4, 5);
    EXPECT_FALSE(flankingExemption(unit)) << "the option is off";
    gameOptions.option[kOptionNewFlankingRules] = 1;
    EXPECT_FALSE(flankingExemption(unit)) << "two neighbours side by side secure only one flank";
    unitAt(1, 5, 6);
    EXPECT_TRUE(flankingExemption(unit));
    // These sides are two steps apart, so only the exemption gained above keeps the unit
    // unflanked. Adding 0x80 then forms an opposite pair with 0x10.
    unit->characteristics |= 0x10 | 0x40;
    EXPECT_FALSE(isUnitFlanked(unit));
    unit->characteristics |= 0x80;
    EXPECT_TRUE(isUnitFlanked(unit)) << "opposite attacks flank whatever the neighbours";
}

TEST_F(FlankingTest, NeighboursOffTheMapCountAsSecure)
{
    gameOptions.option[kOptionNewFlankingRules] = 1;
    // No friendly unit stands near either unit, so the corner's exemption comes from the map edge
    // alone.
    CUnitType* corner = unitAt(1, 0, 0, kEqRifle, 500);
    EXPECT_TRUE(flankingExemption(corner));
    CUnitType* middle = unitAt(1, 9, 9, kEqRifle, 500);
    EXPECT_FALSE(flankingExemption(middle));
}

TEST_F(FlankingTest, RetreatIsBlockedOnlyWhenEveryNeighbourIsClosed)
{
    CUnitType* unit = unitAt(1, 5, 5, kEqRifle, 100);
    unit->movementLeft = 100;
    EXPECT_FALSE(retreatIsBlocked(unit));
    const int around[6][2] = {{4, 4}, {4, 5}, {5, 4}, {5, 6}, {6, 4}, {6, 5}};
    // Stops at five of the six neighbours, leaving (6, 5) as the only way out.
    for (int i = 0; i < 5; ++i)
        unitAt(0, around[i][0], around[i][1]);
    EXPECT_FALSE(retreatIsBlocked(unit));
    // The last open side is an exclusion zone.
    scenario.hexByte(6, 5, 41, kHexExclusionZone1);
    EXPECT_TRUE(retreatIsBlocked(unit));
    EXPECT_TRUE(retreatIsBlocked(nullptr));
}

}  // namespace
}  // namespace zarvonne::test
