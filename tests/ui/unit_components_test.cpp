// Tests of the unit components: which counters a hex's cascade shows, the hover that picks the
// counter under the mouse, and the unit-view pieces by view index.
#include "ui/unit_components.h"

#include "app/preferences.h"
#include "graphics/standard_bitmaps.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"
#include "support/ui_tree_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace zarvonne::test {
namespace {

// Checks the cascade of unit counters on a hex and the pieces that show a unit view by index. The
// stack tests place units on hex (4, 4) through a scenario builder, make a component from one of
// them, and look at the units it collects, at the sizes it asks for and at the selection that
// hovering leaves. The piece tests fill the bitmaps with pixels that encode their own position, so
// a drawn pixel tells which cell of the sheet it was copied from. UI scale and map options are
// shared state that some tests change.
constexpr int kGuerrilla = 111;

class UnitStack : public UiTreeTest {
protected:
    // `count` units of force 0 at (4, 4); the first heads the hex.
    std::vector<CUnitType*> stackOf(int count)
    {
        std::vector<CUnitType*> units;
        for (int i = 0; i < count; ++i)
            units.push_back(builder.addUnit(0, 4, 4));
        return units;
    }
    ScenarioBuilder builder;
};

TEST_F(UnitStack, ShowsAtMostNineCountersFromTheHeadOfTheHex)
{
    const std::vector<CUnitType*> units = stackOf(12);
    // The component is made from the third unit, yet the cascade must start at the head: places 0
    // to 8 of the twelve are shown, and the third is only the selected one.
    UnitStackComponent fromThird(units[2], {});
    const std::vector<CUnitType*> shown = fromThird.collectUnits();
    EXPECT_EQ(shown, std::vector<CUnitType*>(units.begin(), units.begin() + 9));
    EXPECT_EQ(fromThird.selectedUnit, units[2]);
    EXPECT_EQ(fromThird.preferredWidth, 39);
    EXPECT_EQ(UnitStackComponent(units[0], {.largeCounters = true}).preferredHeight, 94);
}

TEST_F(UnitStack, WhatEndsOrThinsTheCascade)
{
    struct Case {
        const char* name;
        bool showAll;
        int guerrillaAt;       // -1 none
        int emptyAt;           // a unit without equipment at this place; -1 none
        bool helicopterLifted; // the stack unit rides helicopters
        std::vector<int> expected;
    };
    // The first and third rows show the difference between thinning and ending. A hidden guerrilla
    // at place 1 is skipped and the cascade goes on with 2 and 3, while a unit without equipment
    // at place 2 also cuts off place 3, which does have equipment.
    const Case cases[] = {
        {"guerrillas hidden", false, 1, -1, false, {0, 2, 3}},
        {"guerrillas shown with showAll", true, 1, -1, false, {0, 1, 2, 3}},
        {"stops before a unit without equipment", false, -1, 2, false, {0, 1}},
        {"a lifted stack unit shows its first unit only", false, -1, -1, true, {0}},
    };
    for (const Case& c : cases) {
        // A builder for each case keeps the units of the case before out of this cascade.
        ScenarioBuilder fresh;
        std::vector<CUnitType*> units;
        for (int i = 0; i < 4; ++i)
            units.push_back(fresh.addUnit(0, 4, 4, i == c.guerrillaAt ? kGuerrilla : 10, i == c.emptyAt ? 0 : 10));
        if (c.helicopterLifted)
            replaceUnitStatus(units[0], kStatusHelicopterLifted);
        const UnitStackComponent stack(units[0], {.showAll = c.showAll});
        std::vector<CUnitType*> expected;
        for (int i : c.expected)
            expected.push_back(units[i]);
        EXPECT_EQ(stack.collectUnits(), expected) << c.name;
    }
}

TEST_F(UnitStack, AMovingGuerrillaStaysInView)
{
    const std::vector<CUnitType*> units = stackOf(2);
    // `showAll` is off, so the icon alone would hide this unit and leave one counter; the moving
    // status has to bring the count back to two.
    units[1]->iconId = kGuerrilla;
    replaceUnitStatus(units[1], kStatusMoving);
    EXPECT_EQ(UnitStackComponent(units[0], {}).collectUnits().size(), 2u);
}

TEST_F(UnitStack, HoverDownTheCascadeSelectsEachCounterOnce_TheSelectedOneHoldsOnTheWayBack)
{
    const std::vector<CUnitType*> units = stackOf(12);
    UnitStackComponent stack(units[0], {});
    std::vector<CUnitType*> told;
    stack.onSelect = [&told](CUnitType* unit) { told.push_back(unit); };
    // Just above the bottom edge of counter k: counters k and k + 1 hold the point.
    for (int k = 0; k < 9; ++k)
        EXPECT_TRUE(stack.onHoverTest(k + 1, 4 * k + 33)) << k;
    // Nine hovers give eight calls. The point for k selects unit k + 1, up to units[8] at k = 7;
    // at k = 8 there is no further counter, so the selection stays and `onSelect` is not called
    // again.
    EXPECT_EQ(told, std::vector<CUnitType*>(units.begin() + 1, units.begin() + 9));
    // Back up the cascade inside the last counter's columns: it keeps the selection.
    for (int k = 7; k >= 0; --k)
        stack.onHoverTest(9, 4 * k + 33);
    EXPECT_EQ(stack.selectedUnit, units[8]) << "the selected counter wins where it lies";
    // Still eight: hovering over the counter that is already selected must not report it a second
    // time.
    EXPECT_EQ(told.size(), 8u);
    EXPECT_FALSE(stack.onHoverTest(60, 5)) << "beside the counters";
    EXPECT_FALSE(stack.onHoverTest(4, 4 * 8 + 36)) << "below the last one";
}

TEST_F(UnitStack, LargeAndScaledCountersCoverMore)
{
    const std::vector<CUnitType*> units = stackOf(2);
    UnitStackComponent large(units[0], {.largeCounters = true});
    // This point lies beyond the reach of the small counters, so it is hit only if the hover test
    // uses the large size.
    EXPECT_TRUE(large.onHoverTest(64, 70));
    EXPECT_EQ(large.selectedUnit, units[1]);
    setUiScaleFactor(2.0F);
    UnitStackComponent scaledSmall(units[0], {.scaled = true});
    // At a factor of 2 the point (66, 78) corresponds to (33, 39) at normal size, near the lower
    // right of the second small counter.
    EXPECT_TRUE(scaledSmall.onHoverTest(66, 78));
    EXPECT_EQ(scaledSmall.selectedUnit, units[1]);
}

TEST_F(UnitStack, DrawingLeavesTheUnitVisibilityOptionAsItWas)
{
    const std::vector<CUnitType*> units = stackOf(3);
    // Drawing with `showAll` while the option is 0 is the case where the option could be changed
    // for the draw, so it must read 0 again afterwards.
    mapOptions.unitVisibility = 0;
    UnitStackComponent stack(units[1], {.showAll = true});
    stack.x = stack.y = 0;
    stack.draw(10, 20, 0);
    EXPECT_EQ(stack.lastDrawX, 10);
    EXPECT_EQ(stack.lastDrawY, 20);
    EXPECT_EQ(mapOptions.unitVisibility, 0);
    // `mapOptions` outlives the test, so the 0 is not left behind for the tests that follow.
    mapOptions.unitVisibility = 1;
}

TEST_F(UnitStack, UnitViewPiecesByIndex_AnIndexOutsideTheTableDrawsNothing)
{
    // Both sheets have 6 columns and 5 rows, with cells of 40 and of 20 pixels.
    giveCoordinates(unitViewNewBitmap, 240, 200);
    giveCoordinates(smallUnitViewNewBitmap, 120, 100);
    struct Case {
        int viewIndex;
        int column;
        int row;
    };
    // The places do not follow from a division of the index: 24 sits at column 5, row 4, the
    // thirtieth cell. That is why the last valid index is tested as well as the first.
    for (const Case& c : {Case{0, 0, 0}, Case{7, 1, 4}, Case{20, 5, 3}, Case{24, 5, 4}}) {
        surface_.fill(platform::pixelFromColor(kGround));
        UnitViewNewComponent view(5, 0, c.viewIndex, 2, 3);
        view.x = view.y = 0;
        view.width = 40;
        view.height = 40;
        view.draw(10, 10, 0);
        // The view is drawn at (10, 10) with its own offset (2, 3), and the sample is 5 across and
        // 6 down inside the piece. For index 7, at column 1 and row 4, the source must be (45,
        // 166).
        EXPECT_EQ(sourceAt(10 + 2 + 5, 10 + 3 + 6), (SourcePlace{c.column * 40 + 5, c.row * 40 + 6})) << c.viewIndex;
        SmallUnitViewNewComponent small(0, c.viewIndex);
        small.x = small.y = 0;
        small.draw(100, 100, 0);
        // The small piece sits 3 pixels below the drawing position; for index 7 the sampled source
        // is (24, 84).
        EXPECT_EQ(sourceAt(100 + 4, 100 + 3 + 4), (SourcePlace{c.column * 20 + 4, c.row * 20 + 4})) << c.viewIndex;
    }
    for (int outside : {-1, 25, 1000}) {
        surface_.fill(platform::pixelFromColor(kGround));
        UnitViewNewComponent view(0, outside);
        view.x = view.y = 0;
        view.width = view.height = 40;
        view.draw(10, 10, 0);
        SmallUnitViewNewComponent small(0, outside);
        small.x = small.y = 0;
        small.draw(100, 100, 0);
        // Both points lie well inside the areas the two pieces would cover, so no source there
        // means that nothing was drawn.
        EXPECT_EQ(sourceAt(30, 30), std::nullopt) << outside;
        EXPECT_EQ(sourceAt(110, 110), std::nullopt) << outside;
    }
    // The choice of constructor decides `scaled`: the short form scales with the UI, the one with
    // explicit offsets does not.
    EXPECT_TRUE(UnitViewNewComponent(0, 3).scaled);
    EXPECT_FALSE(UnitViewNewComponent(1, 0, 3, 0, 0).scaled);
}

}  // namespace
}  // namespace zarvonne::test
