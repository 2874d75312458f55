// Tests of the strength figures: the display divisor and values, hex stack figures and summaries,
// and the sums over a force or a hex.
#include "model/strength_figures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "model/figures_fixture.h"
#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

using StrengthFigures = FiguresTest;

TEST_F(StrengthFigures, ScaleAndDisplayValues)
{
    CUnitType* unit = fullUnit(0, 2, 2);
    giveSlots(unit, {{kRifle, 3}});  // anti-personnel 30
    computeStrengthScale();
    EXPECT_EQ(strengthScale, 1);
    // The new slots replace the old ones: six riflemen give 60, not 90 together with the earlier
    // three.
    giveSlots(unit, {{kRifle, 6}, {kTruck, 1}});  // anti-personnel 60, defence 62 in mode 0
    computeStrengthScale();
    EXPECT_EQ(strengthScale, 2);
    // The divisor is added before dividing: (62 + 2) / 2 = 32. A small figure therefore still
    // shows at least 1 instead of being rounded down to 0.
    EXPECT_EQ(getUnitDisplayStrength(unit, kStrengthDefense), 32);
    EXPECT_EQ(getUnitDisplayStrength(unit, kStrengthAntiArmor), 8);  // optics 33 * 12 / 25 = 15: (15 + 2) / 2
    // The scale is not computed again from here on, so the remaining figures are still divided by
    // 2.
    giveSlots(unit, {{kTruck, 1}});  // defence 2, no fire
    // A unit with no fire at all shows 0 and doesn't get the 1 that the added divisor would give.
    // Defence is treated differently, as the next unit shows.
    EXPECT_EQ(getUnitDisplayStrength(unit, kStrengthAntiPersonnel), 0);
    giveSlots(unit, {{kSupport, 1}});  // no defence at all: still shows 1
    EXPECT_EQ(getUnitDisplayStrength(unit, kStrengthDefense), 1);
    EXPECT_EQ(unitStrengthForKindCode(unit, kStrengthDefense), 1);
    EXPECT_EQ(getUnitDisplayStrength(nullUnit, kStrengthDefense), 0);
}

TEST_F(StrengthFigures, CappedAndUncappedCodes)
{
    CUnitType* unit = fullUnit(0, 2, 2);
    giveSlots(unit, {{kTank, 50}});
    // Set by hand instead of computed, so that the figures stay large enough to reach the caps.
    strengthScale = 1;
    const int measured = getUnitStrength(unit, kStrengthAntiArmor, kModeDefending, 0, 0);
    // Without a strength above 999 the capped and uncapped codes could not be told apart, so the
    // test stops here.
    ASSERT_GT(measured, 999);
    EXPECT_EQ(getUnitDisplayStrength(unit, 21), 999);
    // With a divisor of 1 the display formula gives (measured + 1) / 1, hence the extra 1. Code 21
    // holds the same figure at 999, and the plain anti-personnel code holds its own at 99.
    EXPECT_EQ(getUnitDisplayStrength(unit, 22), measured + 1);
    EXPECT_EQ(getUnitDisplayStrength(unit, kStrengthAntiPersonnel), 99);
}

TEST_F(StrengthFigures, HexStackFigureIsHeldAt99)
{
    strengthScale = 10;
    for (int i = 0; i < 12; ++i) {
        CUnitType* unit = fullUnit(0, 4, 4);
        giveSlots(unit, {{kRifle, 9}});  // 90: shows (90 + 10) / 10 = 10
    }
    // Twelve units showing 10 each would come to 120.
    EXPECT_EQ(hexStackDisplayValue(4, 4, kStrengthAntiPersonnel), 99);
    // Adding 100 to the code asks for the figure of the whole hex through one of its units; the
    // unit alone would show 10.
    EXPECT_EQ(getUnitDisplayStrength(unitAt(0), 100 + kStrengthAntiPersonnel), 99);
    int total = 0, count = 0;
    // Adds the unit's display value to the total and 1 to the count. The call with nullUnit must
    // change neither, so the results stay 10 and 1.
    accumulateHexStrength(unitAt(0), total, count, kStrengthAntiPersonnel);
    accumulateHexStrength(nullUnit, total, count, kStrengthAntiPersonnel);
    EXPECT_EQ(total, 10);
    EXPECT_EQ(count, 1);
}

TEST_F(StrengthFigures, StackSummaryStopsAtAUnitWithoutEquipment)
{
    CUnitType* a = fullUnit(0, 5, 5);
    giveSlots(a, {{kTank, 1}});
    CUnitType* b = fullUnit(0, 5, 5);
    // An empty slot list leaves b in the stack but without equipment. The summary ends at b, so
    // the five tanks of c below it don't count and the stack equals a alone.
    giveSlots(b, {});
    CUnitType* c = fullUnit(0, 5, 5);
    giveSlots(c, {{kTank, 5}});
    const StrengthSummary one = unitStrengthSummary(a, false, false, false, false);
    const StrengthSummary stack = getHexStackSummary(5, 5, false);
    EXPECT_EQ(stack.defense, one.defense);
    EXPECT_EQ(stack.armorDefense, one.armorDefense);
    EXPECT_EQ(stack.armorPercent, 100);
}

TEST_F(StrengthFigures, StackSummaryAddsTheArmourDefenceOfEveryUnit)
{
    // Mixed stacks: each unit's defence and armour defence add up, and the armour share comes
    // from the totals; the first nine units count.
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> units;  // equipment type, items
        int counted;
    };
    const Case cases[] = {
        {"tanks and riflemen", {{kTank, 2}, {kRifle, 10}}, 2},
        {"two tank units", {{kTank, 1}, {kTank, 3}}, 2},
        {"riflemen under tanks", {{kRifle, 10}, {kTank, 4}, {kRifle, 5}}, 3},
        {"ten tank units", std::vector<std::pair<int, int>>(10, {kTank, 1}), 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScenarioBuilder fresh;
        builder = fresh;
        // The test framework runs SetUp once per test, so it is repeated by hand after the builder
        // has been replaced for the next case.
        SetUp();
        long long defense = 0;
        long long armor = 0;
        int n = 0;
        for (const auto& [type, items] : c.units) {
            CUnitType* unit = fullUnit(0, 5, 5);
            giveSlots(unit, {{type, items}});
            // Units past the counted number are still placed in the hex but left out of the
            // expected sums. With ten tank units the tenth stands there and must not show up in
            // the summary.
            if (n++ < c.counted) {
                const StrengthSummary one = unitStrengthSummary(unit, false, false, false, false);
                defense += one.defense;
                armor += one.armorDefense;
            }
        }
        const StrengthSummary stack = getHexStackSummary(5, 5, false);
        ASSERT_GT(armor, 0);
        EXPECT_EQ(stack.defense, defense);
        EXPECT_EQ(stack.armorDefense, armor);
        // Multiplies before dividing, because armor / defense in whole numbers would be 0 for any
        // share below the full one.
        EXPECT_EQ(stack.armorPercent, armor * 100 / defense);
    }
}

TEST_F(StrengthFigures, CrossingStrengthOfAForceInAHex)
{
    CUnitType* engineers = fullUnit(0, 3, 3, 55);
    giveSlots(engineers, {{kEngineer, 8}, {kFording, 1}});
    CUnitType* enemy = fullUnit(1, 3, 3, 55);
    giveSlots(enemy, {{kEngineer, 8}});
    // Only force 0 is asked for. The enemy unit in the same hex has engineers too, and they must
    // not be added.
    EXPECT_EQ(hexForceStrengthOfKind(3, 3, kStrengthCrossing, 0), 90);
    EXPECT_EQ(hexForceStrengthOfKind(3, 3, kStrengthMajorFording, 0), 18);
    EXPECT_EQ(hexForceStrengthOfKind(3, 3, kStrengthDefense, 0), 0);
    // A hex that is not playable holds nothing that counts.
    builder.conditionFlags(3, 3, kHexNonPlayable);
    // The units are still in the hex, so the drop from 90 to 0 comes from the flag alone.
    EXPECT_EQ(hexForceStrengthOfKind(3, 3, kStrengthCrossing, 0), 0);
    EXPECT_EQ(hexTotalStrengthKind8(3, 3), 0);
}

TEST_F(StrengthFigures, SumsOverAHexGoPast32Bits)
{
    // Three units each near the int32 limit: every sum holds their exact total.
    CUnitType* units[3];
    // A reference to the array element, so the units created here are still at hand for the sums
    // below.
    for (CUnitType*& unit : units) {
        unit = fullUnit(0, 4, 4, 55);
        giveSlots(unit, {{kEngineer, 400000000}, {kTank, 400000000}});
    }
    // The expected sums are built in 64 bits from the figures of the single units, so they can't
    // overflow in the way the test looks for.
    std::int64_t crossing = 0, engineering = 0, defense = 0, antiArmor = 0;
    for (const CUnitType* unit : units) {
        crossing += getUnitStrength(unit, kStrengthCrossing, kModePlain, 0, 0);
        engineering += getUnitStrength(unit, kStrengthEngineering, kModePlain, 0, 0);
        const StrengthSummary one = unitStrengthSummary(unit, false, false, false, false);
        defense += one.defense;
        antiArmor += one.antiArmor;
    }
    struct Case {
        const char* sum;
        std::int64_t expected;
        std::int64_t actual;
    };
    const StrengthSummary stack = getHexStackSummary(4, 4, false);
    const Case cases[] = {
        {"crossing", crossing, hexForceStrengthOfKind(4, 4, kStrengthCrossing, 0)},
        {"engineering", engineering, hexTotalStrengthKind8(4, 4)},
        {"stack defense", defense, stack.defense},
        {"stack anti-armour", antiArmor, stack.antiArmor},
    };
    for (const Case& c : cases) {
        // Shows that the case really passes the 32-bit limit; otherwise a sum kept in 32 bits
        // would pass as well.
        EXPECT_GT(c.expected, std::int64_t{INT32_MAX}) << c.sum;
        EXPECT_EQ(c.actual, c.expected) << c.sum;
    }
    // The share multiplies a total that is already past 32 bits by 100, so an overflow there would
    // be likely to push it out of this range.
    EXPECT_GE(stack.armorPercent, 0);
    EXPECT_LE(stack.armorPercent, 100);
}

}  // namespace

namespace {

std::vector<const CUnitType*> walkedUnits(int force)
{
    // Keeps the order of the walk, so comparing the vectors checks which units are visited and in
    // what order.
    std::vector<const CUnitType*> walked;
    forEachForceUnitOnMap(force, [&](const CUnitType* unit) { walked.push_back(unit); });
    return walked;
}

}  // namespace

TEST_F(StrengthFigures, ForceWalkUsesTheListKeptWhileQuestionsAreOpen)
{
    CUnitType* first = fullUnit(0, 2, 2);
    CUnitType* second = fullUnit(0, 3, 3);
    CUnitType* enemy = fullUnit(1, 4, 4);
    const std::vector<const CUnitType*> both = {first, second};

    openKeptUnitsOnMap(true);
    // The first walk after opening is the one that takes the list for the force, and the walks
    // after it are answered from that list.
    EXPECT_EQ(walkedUnits(0), both);
    EXPECT_EQ(walkedUnits(1), std::vector<const CUnitType*>{enemy});
    // Taken at the first walk: a unit leaving the map is not seen until the lists are forgotten.
    takeUnitOffMap(second);
    EXPECT_EQ(walkedUnits(0), both);
    forgetKeptUnitsOnMap();
    // The stretch is still open, so this walk takes a new list, now without the unit that left.
    EXPECT_EQ(walkedUnits(0), std::vector<const CUnitType*>{first});
    // An inner stretch neither keeps afresh nor drops the lists.
    second->column = 3;
    second->row = 3;
    openKeptUnitsOnMap(false);
    EXPECT_EQ(walkedUnits(0), std::vector<const CUnitType*>{first});
    // Openings nest: this closes only the inner stretch, and the outer one goes on answering from
    // its list until its own close.
    closeKeptUnitsOnMap();
    EXPECT_EQ(walkedUnits(0), std::vector<const CUnitType*>{first});
    closeKeptUnitsOnMap();
    EXPECT_EQ(walkedUnits(0), both) << "closed: every walk reads the table";
    // A force number outside the two forces gives an empty walk.
    EXPECT_TRUE(walkedUnits(2).empty());

    // A stretch opened without keeping walks the table each time.
    openKeptUnitsOnMap(false);
    takeUnitOffMap(first);
    EXPECT_EQ(walkedUnits(0), std::vector<const CUnitType*>{second});
    closeKeptUnitsOnMap();
    // A stray close does not underflow into keeping.
    closeKeptUnitsOnMap();
    // No list is kept after the surplus close, so later walks read the table.
    EXPECT_EQ(keptUnitsOnMap(0), nullptr);
}

TEST_F(StrengthFigures, AVisitThatForgetsTheListsFinishesTheWalk)
{
    fullUnit(0, 2, 2);
    fullUnit(0, 3, 3);
    openKeptUnitsOnMap(true);
    int visits = 0;
    forEachForceUnitOnMap(0, [&](CUnitType*) {
        ++visits;
        // Drops the list that the outer walk is going through, and the inner walk then takes
        // another in its place. The outer walk must not depend on the storage of the dropped list.
        forgetKeptUnitsOnMap();
        walkedUnits(0);  // takes a new list while the first is walked
    });
    closeKeptUnitsOnMap();
    // Exactly two: fewer would mean the walk broke off when its list was dropped, more that it
    // started over on the new one.
    EXPECT_EQ(visits, 2);
}
