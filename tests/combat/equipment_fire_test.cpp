// Single shots: cross sections, weapon choice, saturation, salvo limits and anti-aircraft
// evasion.
#include "combat/equipment_fire.h"

#include "combat/fire_kind.h"
#include "combat_fixture.h"
#include "model/calendar_figures.h"
#include "model/equipment_queries.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"

namespace zarvonne::test {
namespace {

class EquipmentFireTest : public CombatFixture {
protected:
    static constexpr int kHeavyTank = 20;   // armour no fixture gun pierces
    static constexpr int kCannon = 21;      // pierces the fixture tank
    static constexpr int kBigCannon = 22;   // pierces it by far
    static constexpr int kJet = 23;

    // The base set-up has to run first, because the tank record it fills is copied here. Each copy
    // then differs from the fixture tank in a single figure, armour or anti-tank value, so a
    // changed weapon choice can come only from that figure.
    void SetUp() override
    {
        CombatFixture::SetUp();
        EquipmentRecord& heavy = equipmentTable[kHeavyTank];
        heavy = equipmentTable[kEqTank];
        heavy.ARMOR = 1000;
        equipmentTable[kCannon] = equipmentTable[kEqTank];
        equipmentTable[kCannon].AT = 200;
        equipmentTable[kBigCannon] = equipmentTable[kEqTank];
        equipmentTable[kBigCannon].AT = 900;
        // The jet starts from a blank record, so it has only the high-altitude flag and the
        // defence value set below.
        equipmentTable[kJet] = EquipmentRecord{};
        setEquipmentFlag(equipmentTable[kJet], EquipmentFlag::HighAltitudeAircraft, true);
        equipmentTable[kJet].effectiveDefense = 120;
    }

    // Writes the shots straight into the force's inventory, without a unit that would bring them.
    // Tests can therefore set an exact number and count what is spent.
    static void giveShots(int force, int type, int shots)
    {
        CombatInventoryEntry* e = combatInventoryEntry(force, type);
        e->engaged = 1;
        e->shotsAvailable = shots;
    }
};

// The figure is 100 x root(VOL / 24), rounded down: VOL 6 gives 100 x 0.5 = 50, and VOL 12 gives
// 70.7, so 70. Zero and negative volumes give 0. VOL 999 stands apart: the root would give 645,
// but 100 is expected.
TEST_F(EquipmentFireTest, CrossSectionGrowsWithTheRootOfTheVolume)
{
    struct Case {
        int volume;
        int cross;
    };
    const Case cases[] = {{999, 100}, {24, 100}, {6, 50}, {12, 70}, {96, 200}, {0, 0}, {-50, 0}};
    for (const Case& c : cases) {
        equipmentTable[kEqTank].VOL = c.volume;
        EXPECT_EQ(targetCrossSection(kEqTank), c.cross) << "VOL " << c.volume;
    }
    EXPECT_EQ(targetCrossSection(5000), 100);
}

TEST_F(EquipmentFireTest, AntiArmourChoicePrefersTheLeastWastefulPenetratingWeapon)
{
    // The case needs both guns to reach 100, with the big one higher. Otherwise picking the
    // smaller gun would not show a preference for the least surplus.
    ASSERT_GE(armorPenetrationChance(kEqTank, kCannon, false), 100);
    ASSERT_GT(armorPenetrationChance(kEqTank, kBigCannon, false), armorPenetrationChance(kEqTank, kCannon, false));
    giveShots(0, kCannon, 5);
    giveShots(0, kBigCannon, 5);
    combatShotLimits[0].antiArmourMaxShots = 10;
    rndState = 1;
    // Attempt 0 never draws the flat score, so the scores are the penetration figures.
    EXPECT_EQ(pickAntiArmourWeapon(kEqTank, 0, 0), kCannon);
    // Choosing a weapon also fires it: the chosen type drops from 5 shots to 4, and the rejected
    // one keeps its 5.
    EXPECT_EQ(combatInventoryEntry(0, kCannon)->shotsAvailable, 4);
    EXPECT_EQ(combatInventoryEntry(0, kBigCannon)->shotsAvailable, 5);
}

TEST_F(EquipmentFireTest, WithoutAPenetratingWeaponTheStrongestFiresAnyway)
{
    // When no weapon reaches 100 the preference turns round, and the highest figure wins instead
    // of the lowest sufficient one.
    ASSERT_LT(armorPenetrationChance(kHeavyTank, kBigCannon, false), 100);
    giveShots(0, kEqTank, 5);
    giveShots(0, kBigCannon, 5);
    EXPECT_EQ(pickAntiArmourWeapon(kHeavyTank, 0, 1), kBigCannon);
    EXPECT_EQ(combatInventoryEntry(0, kBigCannon)->shotsAvailable, 4);
}

TEST_F(EquipmentFireTest, AForceWithoutShotsIsSaturated)
{
    // No shots are booked for force 0 here, so both choices must return the saturated marker
    // instead of an equipment type.
    EXPECT_EQ(pickAntiArmourWeapon(kEqTank, 0, 1), kShotSaturated);
    EXPECT_EQ(pickAntiPersonnelWeapon(kEqRifle, 0), kShotSaturated);
    CUnitType* target = unitAt(1, 5, 5);
    EXPECT_FALSE(resolveEquipmentHit(kEqTank, 0, kFireAntiArmour, 5, 5, 50, target, false));
    EXPECT_FALSE(resolveEquipmentHit(kEqRifle, 0, kFireAntiPersonnel, 5, 5, 50, target, false));
    // The anti-personnel choice says so itself; the anti-armour choice leaves it to the shot.
    EXPECT_EQ(countLog("(saturated)"), 3);
}

TEST_F(EquipmentFireTest, AntiPersonnelFireHitsUntilTheShotsRunOut)
{
    // Riflemen are not agile: every anti-personnel shot that finds a weapon tells.
    giveShots(0, kEqRifle, 3);
    CUnitType* target = unitAt(1, 5, 5);
    int hits = 0;
    for (int i = 0; i < 5; ++i)
        hits += resolveEquipmentHit(kEqRifle, 0, kFireAntiPersonnel, 5, 5, 50, target, false) ? 1 : 0;
    // Five attempts on three shots give three hits; the last two find no weapon and count as
    // misses. The stock then stands at 0 and has not gone below it.
    EXPECT_EQ(hits, 3);
    EXPECT_EQ(combatInventoryEntry(0, kEqRifle)->shotsAvailable, 0);
}

TEST_F(EquipmentFireTest, AnAntiArmourSalvoSpendsAtMostItsLimit)
{
    giveShots(0, kEqTank, 1000);
    for (int limit = 1; limit <= 4; ++limit) {
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            // Refilled for each salvo, so the difference from 1000 is what this salvo spent and a
            // shortage of shots can never end it early.
            combatInventoryEntry(0, kEqTank)->shotsAvailable = 1000;
            combatShotLimits[0].antiArmourMaxShots = limit;
            rndState = seed;
            const bool hit = antiArmourSalvo(kHeavyTank, 0, 5, 5);
            const int spent = 1000 - combatInventoryEntry(0, kEqTank)->shotsAvailable;
            // A salvo fires at least once and may stop at its first hit, so only a missing salvo
            // is bound to reach the limit.
            EXPECT_GE(spent, 1);
            EXPECT_LE(spent, limit);
            if (!hit) {
                EXPECT_EQ(spent, limit) << "a salvo that never tells uses its whole limit";
            }
        }
    }
}

TEST_F(EquipmentFireTest, SeededShotSequenceRepeatsExactly)
{
    giveShots(0, kEqTank, 50);
    giveShots(0, kCannon, 50);
    combatShotLimits[0] = {3, 3};
    // Twelve salvos of at most 3 shots spend at most 36, so neither stock of 50 can run dry.
    const auto run = [] {
        rndState = 12345;
        combatInventoryEntry(0, kEqTank)->shotsAvailable = 50;
        combatInventoryEntry(0, kCannon)->shotsAvailable = 50;
        std::string outcome;
        for (int i = 0; i < 12; ++i)
            outcome += antiArmourSalvo(kEqTank, 0, 5, 5) ? 'H' : '.';
        // The generator's final state is added to the outcome, so two runs that hit alike but draw
        // a different number of random values still compare as different.
        return outcome + std::to_string(rndState);
    };
    const std::string first = run();
    EXPECT_EQ(run(), first);
}

TEST_F(EquipmentFireTest, BombardmentOnAgileTroopsMayFindThemUnderCover)
{
    setEquipmentFlag(equipmentTable[kEqRifle], EquipmentFlag::Agile, true);
    CUnitType* target = unitAt(1, 5, 5);
    int covered = 0;
    // No shots are booked for force 0, yet most of these attempts hit: bombardment does not draw
    // on the inventory.
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        rndState = seed;
        if (!resolveEquipmentHit(kEqRifle, 0, kFireBombardment, 5, 5, 50, target, false))
            ++covered;
    }
    // Not fast: below 15 in 100, about one in seven.
    EXPECT_GT(covered, 20);
    // One in seven of 400 is about 57, so the bounds leave wide room for chance on both sides.
    EXPECT_LT(covered, 110);
    // Each miss must have its own cover line, which rules out saturation or another cause for it.
    EXPECT_EQ(countLog("(taking cover)"), covered);
}

TEST_F(EquipmentFireTest, NightAntiAircraftFireNeverHitsAWellFlownDefensiveAircraft)
{
    // Six-hour turns: the first turn starting at 18 hours lies at night.
    scenarioCalendar.turnLength = 0;
    scenarioCalendar.startHour = 18;
    scenarioCalendar.currentTurn = 0;
    // Guards the calendar figures above: by day the jet can be hit, and the loop would fail for
    // the wrong reason.
    ASSERT_TRUE(isCurrentTurnNight());
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        rndState = seed;
        EXPECT_FALSE(airTargetHit(kJet, 50));
    }
    // The turn number stays 0, so moving the start hour alone turns the same jet's night into day.
    scenarioCalendar.startHour = 6;
    ASSERT_FALSE(isCurrentTurnNight());
    int hits = 0;
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        rndState = seed;
        hits += airTargetHit(kJet, 50) ? 1 : 0;
    }
    // By day the evasion is 50 + rnd(0, 60): hits come, but less than half the time.
    EXPECT_GT(hits, 0);
    EXPECT_LT(hits, 200);
}

}  // namespace
}  // namespace zarvonne::test
