// Fire on a unit: attrition figures, density, item removal with its books, and whole smites on
// a small stack.
#include "combat/attrition.h"

#include <cstdint>

#include "combat/fire_kind.h"
#include "combat_fixture.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"

namespace zarvonne::test {
namespace {

// Follows fire on a unit from its arithmetic to its effect on the books. The early tests check the
// attrition, density and water barrier figures alone. The next ones call applyEquipmentLoss
// directly and compare the slot with the inventory entry, the replacement pool and the air losses.
// The last ones run smiteUnit, which marks the unit engaged, writes its begin and end lines to the
// log and removes items. Random results are checked either within wide bounds over many draws or
// by setting rndState.
class AttritionTest : public CombatFixture {};

TEST_F(AttritionTest, AttritionIsTheRootOfDensityTimesAttackOverTheDivider)
{
    struct Case {
        int density;
        int attack;
        int divider;
        int attrition;
    };
    // The root is taken before the division: 100 x 400 = 40000, whose root 200 divided by 10 gives
    // 20. Dividing first would give 63. A negative attack gives 0 instead of reaching the root.
    const Case cases[] = {
        {100, 400, 10, 20},
        {100, 1000000, 1, 10000},
        {99999, 2000000000, 10, 1414206},  // the product passes 2^31
        {100, 400, 0, 200},                // a divider of 0 from a damaged file counts as 1
        {100, 400, -5, 200},
        {100, -40, 10, 0},
    };
    for (const Case& c : cases) {
        scenarioVariables.attritionDivider = c.divider;
        EXPECT_EQ(attritionPercent(c.density, c.attack), c.attrition)
            << c.density << " x " << c.attack << " / " << c.divider;
    }
}

TEST_F(AttritionTest, OneUnitFillsAHexOnlyToAHundredUnlessTheNewDensityRulesAreOn)
{
    // 20 km hexes hold 850 items at 100 per cent.
    ASSERT_EQ(hexItemCapacity(), 850);
    // 1000 items against a capacity of 850 make 117 per cent, which is cut to 100 while the unit
    // is alone on the hex.
    unitAt(0, 5, 5, kEqRifle, 1000);
    EXPECT_EQ(hexCombatPercent(5, 5, nullptr, 0, false, false), 100);
    gameOptions.option[kOptionNewDensityRules] = 1;
    EXPECT_EQ(hexCombatPercent(5, 5, nullptr, 0, false, false), 117);
    gameOptions.option[kOptionNewDensityRules] = 0;
    // The same 1000 items split over two units are not cut, even with the option off.
    unitAt(0, 6, 6, kEqRifle, 500);
    unitAt(0, 6, 6, kEqRifle, 500);
    EXPECT_EQ(hexCombatPercent(6, 6, nullptr, 0, false, false), 117);
}

TEST_F(AttritionTest, DensityCountsOnlyActiveDefendersAndHonoursTheFloorAndRate)
{
    unitAt(0, 5, 5, kEqTank, 5000);  // tanks are not active defenders
    EXPECT_EQ(hexCombatPercent(5, 5, nullptr, 0, false, false), 0);
    // The fourth argument is a floor: the tanks add nothing, yet the result is lifted from 0 to
    // 100.
    EXPECT_EQ(hexCombatPercent(5, 5, nullptr, 100, false, false), 100);
    unitAt(0, 6, 6, kEqRifle, 1700);
    // Together 3400 items fill the hex to 400 per cent. Each unit alone passes 100, so the cut for
    // a lone unit is not applied to each member of a stack.
    unitAt(0, 6, 6, kEqRifle, 1700);
    scenarioVariables.combatDensityRate = 50;
    EXPECT_EQ(hexCombatPercent(6, 6, nullptr, 0, false, false), 400);
    // The rate is applied only when the last flag is set: 50 per cent of 400 is 200.
    EXPECT_EQ(hexCombatPercent(6, 6, nullptr, 0, false, true), 200);
    // A unit entering from elsewhere is counted in addition; an air unit ends the question.
    CUnitType* entering = unitAt(0, 1, 1, kEqRifle, 850);
    // The entering unit's 850 items add another 100 per cent to the 400 already there.
    EXPECT_EQ(hexCombatPercent(6, 6, entering, 0, false, false), 500);
    CUnitType* resident = unitAt(0, 7, 7, kEqRifle, 850);
    EXPECT_EQ(hexCombatPercent(7, 7, resident, 0, false, false), 100) << "a unit on the hex is not counted twice";
    CUnitType* plane = unitAt(0, 2, 2, kEqPlane, 10, 40);
    // For an air unit the answer is 100, whatever stands on the hex.
    EXPECT_EQ(hexCombatPercent(6, 6, plane, 0, false, false), 100);
}

TEST_F(AttritionTest, DensityLimitedStrengthAndWaterBarrier)
{
    // 20 km hexes: q = 400, m = 850.
    struct Case {
        int strength;
        int items;
        int factor;
        int result;
    };
    // Never below the square of the hex size, never above the strength itself.
    const Case cases[] = {{1000, 10, 1, 1000}, {100, 100000, 1, 400}, {100, 0, 0, 400}, {2000000000, 1, 6, 2000000000}};
    // The floor of 400 wins even over the strength: 100 comes back as 400, also with no items and
    // factor 0. The last case must come through unchanged, without overflowing on the way.
    for (const Case& c : cases)
        EXPECT_EQ(densityLimitedStrength(c.strength, c.items, c.factor), c.result) << c.strength << "/" << c.items;

    scenario.feature(4, 4, kFeatureSuperRiver);
    // On ordinary ground 500 gives 50, a tenth. On the super river 600 gives only 20, a third of
    // its tenth. Results are held within 1 to 100, and a hex off the map counts as ordinary
    // ground.
    EXPECT_EQ(waterBarrierPercent(3, 3, 500), 50);
    EXPECT_EQ(waterBarrierPercent(4, 4, 600), 20);
    EXPECT_EQ(waterBarrierPercent(3, 3, 5), 1);
    EXPECT_EQ(waterBarrierPercent(3, 3, 50000), 100);
    EXPECT_EQ(waterBarrierPercent(-1, 900, 500), 50);
}

TEST_F(AttritionTest, RemovedItemsAreBookedAsDestroyedAndLostNeverBeyondTheSlot)
{
    CUnitType* unit = unitAt(1, 5, 5, kEqTank, 4);
    int weighted = 0;
    // Ten are asked for but the slot holds four, so the books must show four.
    applyEquipmentLoss(10, 1, unit, 0, false, false, false, 30, &weighted, false, false);
    EXPECT_EQ(unit->slots[0].number, 0);
    const CombatInventoryEntry* e = combatInventoryEntry(1, kEqTank);
    EXPECT_EQ(e->destroyed, 4);
    EXPECT_EQ(e->lost, 4);
    EXPECT_EQ(replacementPools[1][kEqTank].inventory, 4);
    EXPECT_EQ(weighted, 8);  // tanks are not active defenders: two each
    // The slot is now empty, so another loss must leave the books as they are.
    applyEquipmentLoss(1, 1, unit, 0, false, false, false, 30, &weighted, false, false);
    EXPECT_EQ(e->destroyed, 4);

    // Outside a battle the items are destroyed but not counted as lost in it.
    CUnitType* rifles = unitAt(1, 6, 6, kEqRifle, 3);
    applyEquipmentLoss(2, 1, rifles, 0, false, false, false, 30, &weighted, false, true);
    EXPECT_EQ(combatInventoryEntry(1, kEqRifle)->destroyed, 2);
    EXPECT_EQ(combatInventoryEntry(1, kEqRifle)->lost, 0);
    // The total is added to, not replaced: 8 from the tanks and one for each of the two rifles.
    EXPECT_EQ(weighted, 10);

    // The first call names a slot one past the end and the second a force that does not exist.
    // Neither may touch the unit, which keeps the 1 rifle left from 3, and a null total is
    // accepted.
    applyEquipmentLoss(1, 1, rifles, kSlotsPerUnit, false, false, false, 30, nullptr, false, false);
    applyEquipmentLoss(1, 5, rifles, 0, false, false, false, 30, nullptr, false, false);
    EXPECT_EQ(rifles->slots[0].number, 1);
}

TEST_F(AttritionTest, SuppliedUnitsSendAQuarterOfTheirLossesBackForRepair)
{
    CUnitType* unit = unitAt(0, 5, 5, kEqRifle, 1000);
    unit->characteristics |= kCharInSupply;
    // Items are removed one at a time so that each gets its own draw. A quarter of 400 is 100, and
    // the bounds of 60 and 140 lie more than four standard deviations away for independent draws.
    for (int i = 0; i < 400; ++i)
        applyEquipmentLoss(1, 0, unit, 0, false, false, false, 10, nullptr, false, false);
    const CombatInventoryEntry* e = combatInventoryEntry(0, kEqRifle);
    EXPECT_EQ(e->damaged + e->destroyed, 400);
    EXPECT_GT(e->damaged, 60);
    EXPECT_LT(e->damaged, 140);
    // Damaged items go to the pool as available replacements; destroyed ones do not.
    EXPECT_EQ(replacementPools[0][kEqRifle].available, e->damaged);
    // The no-repair flag sends everything to the destroyed books.
    const int damagedBefore = e->damaged;
    for (int i = 0; i < 100; ++i)
        applyEquipmentLoss(1, 0, unit, 0, false, false, false, 10, nullptr, true, false);
    EXPECT_EQ(e->damaged, damagedBefore);
}

TEST_F(AttritionTest, AircraftLossesAreDamagedMoreOftenByBetterCrews)
{
    CUnitType* planes = unitAt(1, 5, 5, kEqPlane, 2000, 40);
    planes->proficiency = 100;
    // Three quarters of 800 is 600, and the bounds leave 60 on either side for chance.
    for (int i = 0; i < 800; ++i)
        applyEquipmentLoss(1, 1, planes, 0, false, false, true, 10, nullptr, false, false);
    const CombatInventoryEntry* e = combatInventoryEntry(1, kEqPlane);
    // rnd(1, 200) > 50: three in four.
    EXPECT_GT(e->damaged, 540);
    EXPECT_LT(e->damaged, 660);
    // Only destroyed aircraft count as recent air losses, not the damaged ones.
    EXPECT_EQ(forceVariables.recentAirLosses[1], e->destroyed);
    // With the no-damage flag every one is destroyed, and the airfield is named.
    applyEquipmentLoss(1, 1, planes, 0, true, true, true, 10, nullptr, false, false);
    EXPECT_EQ(countLog("targeted on airfield."), 1);
    // The entry is read through the pointer again, so both figures must have grown by the same
    // aircraft.
    EXPECT_EQ(forceVariables.recentAirLosses[1], e->destroyed);
}

TEST_F(AttritionTest, NoAttackOnlyMarksTheUnitEngaged)
{
    CUnitType* unit = unitAt(1, 5, 5, kEqRifle, 10);
    // An attack of 0 still books the ten rifles as engaged, but returns before the "Smite:" line
    // and any loss.
    smiteUnit(unit, 0, kFireAntiPersonnel, false, false, false);
    EXPECT_EQ(unit->slots[0].number, 10);
    EXPECT_NE(unit->characteristics & kCharEngaged, 0u);
    EXPECT_EQ(combatInventoryEntry(1, kEqRifle)->engaged, 10);
    EXPECT_EQ(countLog("escapes attrition (insufficient attack)."), 1);
    EXPECT_EQ(countLog("Smite:"), 0);

    CUnitType* other = unitAt(1, 6, 6, kEqRifle, 10);
    // With the fifth argument set, the same empty attack leaves the unit unmarked.
    smiteUnit(other, 0, kFireAntiPersonnel, false, true, false);
    EXPECT_EQ(other->characteristics & kCharEngaged, 0u);
}

TEST_F(AttritionTest, FireOnAUnitOffTheMapOrWithoutEquipmentDoesNothing)
{
    CUnitType* away = scenario.addUnitOffMap(1);
    smiteUnit(away, 1000, kFireAntiPersonnel, false, false, false);
    CUnitType* empty = unitAt(1, 5, 5, kEqRifle, 0);
    smiteUnit(empty, 1000, kFireAntiPersonnel, false, false, false);
    smiteUnit(nullptr, 1000, kFireAntiPersonnel, false, false, false);
    // All three calls must return before anything is logged, the null unit included.
    EXPECT_TRUE(headlessHost().log.empty());
}

TEST_F(AttritionTest, ASmiteRemovesWhatItBooksAndRepeatsUnderTheSameSeed)
{
    const auto run = [this](std::uint32_t seed) {
        // Each run needs fresh books and an empty log, or the counts of one smite below would fail
        // on the second run.
        restart();
        CUnitType* target = unitAt(1, 5, 5, kEqRifle, 40);
        CombatInventoryEntry* fire = combatInventoryEntry(0, kEqRifle);
        // The firing side needs engaged weapons and shots in its books, as the fire is drawn from
        // there.
        fire->engaged = 1;
        fire->shotsAvailable = 1000;
        combatShotLimits[0].antiPersonnelMaxShots = 3;
        // The seed is set after the units are placed, so draws made during the set-up cannot shift
        // the sequence.
        rndState = seed;
        smiteUnit(target, 2500, kFireAntiPersonnel, false, false, false);
        const CombatInventoryEntry* books = combatInventoryEntry(1, kEqRifle);
        EXPECT_EQ(40 - target->slots[0].number, books->damaged + books->destroyed);
        EXPECT_EQ(books->lost, books->damaged + books->destroyed);
        EXPECT_EQ(countLog("Smite:"), 1);
        EXPECT_EQ(countLog("End smite..."), 1);
        // The final random state is part of the result, so two runs that lose the same items but
        // draw a different number of times still count as different.
        return std::to_string(target->slots[0].number) + "/" + std::to_string(unitStatus(target)) + "/" +
               std::to_string(rndState);
    };
    const std::string first = run(777);
    EXPECT_EQ(run(777), first);
}

TEST_F(AttritionTest, SlotsWithTypesOutsideTheTableTakeFireWithoutHarm)
{
    // A damaged file may leave any number in a slot's type.
    CUnitType* unit = unitAt(1, 5, 5, kEqRifle, 10);
    // Three slots hold types outside the table, on both sides of its range, and the last a valid
    // one, so a smite has to get past the bad slots to reach real equipment.
    ScenarioBuilder::giveSlots(unit, {{-7, 20}, {5000, 20}, {999999, 20}, {kEqRifle, 20}});
    combatInventoryEntry(0, kEqRifle)->engaged = 1;
    combatInventoryEntry(0, kEqRifle)->shotsAvailable = 1000;
    for (int kind : {0, 1, 2, 3, 6, 14, 20, 99}) {
        // The seed is reset for each kind, so one kind's draws do not depend on how many the kind
        // before it used.
        rndState = 11;
        smiteUnit(unit, 5000, kind, false, false, false);
    }
    // Every smite begun ends; a unit shot to nothing takes no further fire.
    EXPECT_GT(countLog("Smite:"), 0);
    // Equal counts show that no path leaves a smite after its opening line without closing it.
    EXPECT_EQ(countLog("End smite..."), countLog("Smite:"));
    EXPECT_GE(unit->slots[0].number, 0);
    EXPECT_GE(unit->slots[3].number, 0);
}

TEST_F(AttritionTest, BombardedAircraftOnTheGroundAreLostWithoutEquipmentTests)
{
    CUnitType* planes = unitAt(1, 5, 5, kEqPlane, 30, 40);
    rndState = 5;
    smiteUnit(planes, 1000000, kFireBombardment, false, false, false);
    // The hit chance is capped at 1000, so every item is hit; no shot is resolved one by one.
    EXPECT_EQ(planes->slots[0].number, 0);
    EXPECT_EQ(countLog("weapons firing on"), 0);
    // One line for each of the 30 aircraft shows that they were lost item by item through the
    // airfield branch.
    EXPECT_EQ(countLog("targeted on airfield."), 30);
}

}  // namespace
}  // namespace zarvonne::test
