// The outcome of fire on a unit: evaporation, the ouch value, the morale check and its results.
#include "combat/morale.h"

#include <cstdint>

#include "combat/fire_kind.h"
#include "combat_fixture.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_texts.h"

namespace zarvonne::test {
namespace {

// Puts units through the aftermath of fire, calling resolveUnitCombatOutcome with hand-picked
// losses or moraleCheck with a chosen ouch value, then reads unit fields, the log and the posted
// news. The outcome runs in stages: a unit cut too low evaporates first, a survivor gets an ouch
// value that is weighed against a threshold, and a failed check changes its status and drops its
// target. Draws come from rndState, so the tests fix it, sweep many seeds, or set emphasis to 0,
// which makes the loss tolerance certain to be exceeded.
class MoraleTest : public CombatFixture {};

TEST_F(MoraleTest, UnitsLeftWithATenthOfTheirItemsEvaporateWithoutACheck)
{
    CUnitType* unit = unitAt(1, 5, 5, kEqRifle, 1);
    // One item is left of 12 authorized, and a tenth of 12 is 1 in whole numbers. The missing
    // "Check morale" line shows that evaporation is settled before the check.
    resolveUnitCombatOutcome(unit, kFireAntiPersonnel, false, 5, 5, kStatusDefending, true, 50, 12, 12, 22, 1, false);
    EXPECT_EQ(unitStatus(unit), kStatusEliminated);
    EXPECT_EQ(countLog("Check morale"), 0);
    EXPECT_TRUE(takePostedNews().empty()) << "evaporation after fire is quiet";
}

TEST_F(MoraleTest, BadlyReducedShipsAndAircraftNeverEvaporateGroundUnitsMay)
{
    // 30 authorized and 7 left: 30 > 28.
    struct Case {
        int type;
        int icon;
        bool mayEvaporate;
    };
    const Case cases[] = {{kEqRifle, 10, true}, {kEqShip, 65, false}, {kEqPlane, 40, false}};
    for (const Case& c : cases) {
        int evaporated = 0;
        // With 7 of 30 left the unit is above a tenth (3), so evaporation is a matter of chance.
        // Over 60 seeds a single loss is enough for the rifle unit, while one loss of a ship or
        // plane fails the test.
        for (std::uint32_t seed = 1; seed <= 60; ++seed) {
            CUnitType* unit = unitAt(1, 5, 5, c.type, 7, c.icon);
            unit->proficiency = 10;
            unit->readiness = 10;
            rndState = seed;
            resolveUnitCombatOutcome(unit, kFireAntiPersonnel, false, 5, 5, kStatusDefending, true, 0, 30, 30, 0, 7,
                                     false);
            evaporated += unitStatus(unit) == kStatusEliminated ? 1 : 0;
        }
        if (c.mayEvaporate)
            EXPECT_GT(evaporated, 0) << "icon " << c.icon;
        else
            EXPECT_EQ(evaporated, 0) << "icon " << c.icon;
    }
}

TEST_F(MoraleTest, OuchGrowsWithAttritionAndFlanking)
{
    // 10 of 100 weighted losses: B = 900 x 10 / 100 = 90.
    ASSERT_EQ(ouchBase(10, 100), 90);
    // A total of 0 counts as 1, giving 900 x 10 / 1 = 9000 instead of a division by zero.
    EXPECT_EQ(ouchBase(10, 0), 9000);
    struct Case {
        int attrition;
        bool notFlanked;
        bool exemptB;
        int ouch;
    };
    // Attrition raises the base of 90 by halves: 1.5 x 90 = 135 at 30, 2 x 90 = 180 at 60 and 2.5
    // x 90 = 225 at 80. Being flanked adds one more half, so 60 gives 225, unless exemptB is set,
    // which brings it back to 180.
    const Case cases[] = {
        {10, true, false, 90},   {30, true, false, 135},  {60, true, false, 180},
        {80, true, false, 225},  {60, false, false, 225}, {60, false, true, 180},
    };
    for (const Case& c : cases) {
        // firstLog finds the earliest match, so lines of the previous case must go first.
        headlessHost().clear();
        CUnitType* unit = unitAt(1, 5, 5, kEqRifle, 100);
        resolveUnitCombatOutcome(unit, kFireAntiPersonnel, false, 5, 5, kStatusDefending, c.notFlanked, c.attrition,
                                 100, 100, 10, 100, c.exemptB);
        EXPECT_EQ(firstLog("Check morale:"),
                  "Check morale: " + getUnitFullName(unit) + ", ouch=" + std::to_string(c.ouch) +
                      ",ouch threshold=50.")
            << "attrition " << c.attrition;
    }
}

TEST_F(MoraleTest, LowCasualtiesPassWithoutFurtherTests)
{
    CUnitType* unit = unitAt(1, 5, 5);
    // False means that the unit held: an ouch of 0 lies under the threshold of 50.
    EXPECT_FALSE(moraleCheck(0, 50, false, unit, 5, 5, kFireAntiPersonnel, false));
    EXPECT_EQ(countLog("Morale check passed (low casualties)."), 1);
}

TEST_F(MoraleTest, UnitsIgnoringLossesNeverExceedTheirTolerance)
{
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        CUnitType* unit = unitAt(1, 5, 5);
        unit->emphasis = 2;
        rndState = seed;
        // The result is dropped on purpose, as this test judges only whether the tolerance line
        // was logged.
        moraleCheck(1000, 50, false, unit, 5, 5, kFireBombardment, false);
    }
    EXPECT_EQ(countLog("loss tolerance exceeded"), 0);
    // Minimizing losses exceeds it every time (rnd(0, 1) >= 0).
    CUnitType* careful = unitAt(1, 6, 6);
    careful->emphasis = 0;
    EXPECT_TRUE(moraleCheck(1000, 50, false, careful, 6, 6, kFireBombardment, false));
    EXPECT_EQ(countLog("loss tolerance exceeded"), 1);
}

TEST_F(MoraleTest, FailedMoraleSendsGroundUnitsBackAndAircraftHome)
{
    struct Case {
        int type;
        int icon;
        int statusBefore;
        int statusAfter;
    };
    // The status before the fire decides how far a unit falls: a defender retreats, while one
    // still reorganizing routs.
    const Case cases[] = {
        {kEqRifle, 10, kStatusDefending, kStatusRetreated},
        {kEqRifle, 10, kStatusReorganizing, kStatusRouted},
        {kEqShip, 65, kStatusDefending, kStatusRetreated},
    };
    for (const Case& c : cases) {
        CUnitType* unit = unitAt(1, 5, 5, c.type, 100, c.icon);
        unit->emphasis = 0;  // always exceeds its tolerance
        unit->status = static_cast<std::uint32_t>(c.statusBefore);
        // Any column on the map will do here; it lets the check below see that a failed unit gives
        // up its target.
        unit->targetColumn = 7;
        rndState = 3;
        resolveUnitCombatOutcome(unit, kFireBombardment, false, 5, 5, c.statusBefore, true, 90, 100, 100, 100, 100,
                                 false);
        EXPECT_EQ(unitStatus(unit), c.statusAfter) << "icon " << c.icon << " from " << c.statusBefore;
        EXPECT_EQ(unit->targetColumn, kOffMap);
    }
    CUnitType* plane = unitAt(1, 6, 6, kEqPlane, 100, 40);
    plane->emphasis = 0;
    plane->status = kStatusFortified;  // combat support
    resolveUnitCombatOutcome(plane, kFireAntiAirLow, false, 6, 6, kStatusFortified, true, 90, 100, 100, 100, 100,
                             false);
    // The status is overwritten when the plane leaves, so its support role has to survive in this
    // flag. Either resting status is accepted.
    EXPECT_NE(plane->characteristics2 & kChar2CombatSupport, 0u);
    EXPECT_TRUE(unitStatus(plane) == kStatusMobile || unitStatus(plane) == kStatusReorganizing);
}

TEST_F(MoraleTest, AUnitThrownOffItsTrainLosesItsMovement)
{
    CUnitType* unit = unitAt(1, 5, 5, kEqRifle, 100);
    unit->emphasis = 0;
    // Starts above 0 so that the zero checked below can only come from losing the train.
    unit->movementLeft = 40;
    resolveUnitCombatOutcome(unit, kFireBombardment, false, 5, 5, kStatusOnTrain, true, 90, 100, 100, 100, 100, false);
    ASSERT_NE(unitStatus(unit), kStatusOnTrain);
    EXPECT_NE(unit->characteristics & kCharLostEmbarkMovement, 0u);
    EXPECT_EQ(unit->movementLeft, 0);
}

}  // namespace
}  // namespace zarvonne::test
