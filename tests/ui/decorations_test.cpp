// Tests of dividers and decorations: the health pie table, progress pips, the full divider's
// reach, roundel and flag cells and their range, swatches, and drawing scaled about a point.
#include "ui/decorations.h"

#include "graphics/bitmap_drawing.h"
#include "graphics/standard_bitmaps.h"
#include "model/play_state.h"
#include "support/ui_tree_fixture.h"
#include "ui/scaled_drawing.h"

#include <gtest/gtest.h>

namespace {

using zarvonne::test::UiTreeTest;

// Draws single components or small trees on a test surface and reads the pixels back. Most bitmaps
// are filled so that each pixel tells its own source position, which lets a check name the exact
// sheet cell that arrived at a screen point; no value there means nothing was drawn. Solid colours
// are used where just the covered area matters. Tests that draw twice refill the ground in
// between, or pixels of the first drawing would answer for the second. The pips in side mode read
// a global round count, which is put back after each test.
class Decorations : public UiTreeTest {
protected:
    // The round count is global and would otherwise carry over into later tests.
    void TearDown() override
    {
        turnRoundsUsed = 0;
        UiTreeTest::TearDown();
    }
};

TEST_F(Decorations, HealthPiesByPercent)
{
    struct Case {
        int percent;
        SheetCell cell;
    };
    // The first number of the cell is the column. Below 10 percent it is 0. From 10 to 99 it runs
    // backwards as 10 minus the tens: 10 gives 9, 95 gives 1. From 100 it is the tens themselves,
    // so 149 gives 14, held at 15 from 150 on.
    const Case cases[] = {{-5, {0, 1}},  {0, {0, 1}},    {9, {0, 1}},    {10, {9, 1}},  {95, {1, 1}},
                          {100, {10, 1}}, {149, {14, 1}}, {150, {15, 1}}, {200, {15, 1}}};
    for (const Case& c : cases)
        EXPECT_EQ(healthPieCell(HealthpieComponent(c.percent).pieIndex), c.cell) << c.percent;
}

TEST_F(Decorations, ProgressPipsFilledThenEmpty_13PixelsApart)
{
    giveCoordinates(unitViewNewBitmap, 260, 140);
    ProgressComponent progress(0, false, false);
    progress.pipCount = 5;
    progress.filledPips = 2;
    progress.x = 10;
    progress.y = 100;
    progress.draw(0, 0, 0);
    // Pip i starts at x 10 + 13 * i and is sampled 6 pixels in. Filled and empty pips come from
    // the same column of the sheet, 40 rows apart, so the source y tells them apart: 60 for the
    // first two, 20 for the rest.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(sourceAt(10 + 13 * i + 6, 106), (SourcePlace{220, i < 2 ? 60 : 20})) << "pip " << i;
    // The place of a sixth pip stays bare, so the count ends the row.
    EXPECT_EQ(sourceAt(10 + 13 * 5 + 6, 106), std::nullopt);

    surface_.fill(platform::pixelFromColor(kGround));
    // In this mode one pip is drawn at its usual place, 13 * 3 = 39 pixels along, and from another
    // row of the sheet; the places before it stay empty.
    progress.singlePipMode = true;
    progress.singlePip = 3;
    progress.draw(0, 0, 0);
    EXPECT_EQ(sourceAt(10 + 39 + 6, 106), (SourcePlace{220, 80 + 20}));
    EXPECT_EQ(sourceAt(10 + 6, 106), std::nullopt);
}

TEST_F(Decorations, SideModeShowsTenPipsOfTheTurnAlreadyUsed)
{
    ProgressComponent side(0, true, false);
    struct Case {
        int roundsUsed, filled;
    };
    // The last case goes past the end: 12 rounds used still fill 10 pips.
    for (const Case c : {Case{0, 0}, Case{4, 4}, Case{10, 10}, Case{12, 10}}) {
        // The global is read when the pips are counted, so one component serves all the cases.
        turnRoundsUsed = c.roundsUsed;
        const PipCounts pips = progressPips(side);
        EXPECT_EQ(pips.shown, 10);
        EXPECT_EQ(pips.filled, c.filled) << c.roundsUsed;
    }
}

TEST_F(Decorations, AFullDividerSpansTheDialogLess15OnEachSide)
{
    giveCoordinates(boxesBitmap, 214, 281);
    auto root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, 400, -1, 0, "Dialog");
    auto* column = root->addChildPanel(new StaticStackPanel(false, 0, -1, -1, -1, -1, 0, "VStackPanel"));
    // A box of 100 makes the column much narrower than the dialog's 400, so a divider that took
    // its parent's width would fail the checks at 15 and 384.
    addBox(*column, 100, 10);
    auto* divider = column->addChildPanel(new FullDividerComponent(1));
    root->layoutTree();
    root->drawTree(true);
    const int y = divider->y;
    // Both ends show the same source pixel: the line is not a 370-pixel strip copied from the
    // sheet, which is just 214 wide.
    const SourcePlace line{151, 62};
    EXPECT_EQ(sourceAt(14, y), std::nullopt);
    EXPECT_EQ(sourceAt(15, y), line);
    EXPECT_EQ(sourceAt(384, y), line);
    EXPECT_EQ(sourceAt(385, y), std::nullopt) << "370 pixels";
}

TEST_F(Decorations, RoundelsAndFlagsByNumber_NothingOutsideTheTable)
{
    giveCoordinates(flagRoundelsBitmap, 1100, 300);
    giveCoordinates(flagsBitmap, 180, 480);
    RoundelComponent roundel(129, 0);
    roundel.x = 0;
    roundel.y = 0;
    roundel.draw(10, 10, 0);
    // Roundels are 50 pixels square and counted along the rows. A sheet 1100 wide holds 22 in a
    // row, so 129 = 5 * 22 + 19. The cell's first row lands at y 11, one pixel below the origin.
    EXPECT_EQ(sourceAt(10, 11), (SourcePlace{19 * 50, 5 * 50})) << "column 19, row 5";

    FlagComponent flag(-1, 30, false, 0);
    flag.x = 100;
    flag.y = 0;
    flag.draw(0, 100, 0);
    // Flags are 30 by 20 and counted down the columns. A sheet 480 high holds 24 in a column, so
    // 30 = 1 * 24 + 6.
    EXPECT_EQ(sourceAt(100, 100), (SourcePlace{30, 6 * 20})) << "flag 30: column 1, row 6";

    surface_.fill(platform::pixelFromColor(kGround));
    // 130 is the first number past the table, although a flag sheet of 6 columns by 24 would still
    // have a cell there. The limit therefore comes from the table and not from the bitmap.
    for (int index : {-1, 130, 5000}) {
        RoundelComponent outside(index, 0);
        outside.x = outside.y = 0;
        outside.draw(10, 10, 0);
        FlagComponent badFlag(-1, index, true, 0);
        badFlag.x = badFlag.y = 0;
        badFlag.draw(100, 100, 0);
        EXPECT_TRUE(outside.toolTipStatus.empty());
    }
    // The whole surface is scanned because a wrong index could put a picture anywhere, not just at
    // the origins used above.
    for (int y = 0; y < surface_.height(); ++y)
        for (int x = 0; x < surface_.width(); ++x)
            ASSERT_EQ(colourAt(x, y), kGround) << x << "," << y;
}

TEST_F(Decorations, ASwatchFills20PixelsOfIts31PixelHitArea)
{
    auto swatch = std::make_shared<ColorSwatchComponent>(0x102030U, "Swatch");
    swatch->resetLayout(false);
    swatch->x = 50;
    swatch->y = 50;
    swatch->draw(0, 0, 0);
    EXPECT_EQ(colourAt(50, 50), platform::rgb(0x10, 0x20, 0x30));
    EXPECT_EQ(colourAt(69, 69), platform::rgb(0x10, 0x20, 0x30));
    EXPECT_EQ(colourAt(70, 70), kGround);
    // The point is 31 pixels from the corner at 50, so the far edge still counts as a hit although
    // the colour stops at 69.
    EXPECT_TRUE(swatch->handleMouse(swatch, 81, 81, swatch, nullptr));
}

TEST_F(Decorations, CooperationMarksOnlyForLevelsZeroToTwo)
{
    giveCoordinates(combatViewStuffBitmap, 47, 72);
    for (int level : {-1, 3}) {
        CooperationComponent mark(0, level);
        mark.x = mark.y = 0;
        mark.draw(0, 0, 0);
    }
    EXPECT_EQ(sourceAt(0, 0), std::nullopt);
    // Each level has a row 24 pixels high, so level 2 starts at source y 2 * 24 = 48. In a
    // rectangle 20 wide the mark begins 3 pixels in.
    CooperationComponent mark(0, 2);
    mark.x = mark.y = 0;
    mark.width = 20;
    mark.height = 24;
    mark.draw(0, 0, 0);
    EXPECT_EQ(sourceAt(3, 0), (SourcePlace{0, 48})) << "centred in its rectangle";
}

TEST_F(Decorations, CustomDrawGetsTheComponentAndTheOrigin)
{
    CustomDrawComponent custom;
    CustomDrawComponent* seen = nullptr;
    int ox = 0;
    custom.drawFunction = [&](CustomDrawComponent* c, int originX, int) {
        seen = c;
        ox = originX;
    };
    // The third argument is the layer being drawn. The component sits on layer 0, so a pass for
    // layer 1 must not reach the callback.
    custom.draw(0, 0, 1);
    EXPECT_EQ(seen, nullptr) << "another layer";
    custom.draw(7, 8, 0);
    EXPECT_EQ(seen, &custom);
    EXPECT_EQ(ox, 7);
}

TEST_F(Decorations, AScaledPictureKeepsItsTopLeftAndDoubles)
{
    giveSolid(picture, 10, 10, platform::rgb(1, 2, 3));
    setUiScaleFactor(2.0F);
    {
        // The scaling lasts as long as this object. Scaling by 2 about (100, 100) keeps that point
        // fixed, so 10 pixels cover 100 to 119. The inner block ends it before the transform is
        // checked.
        const ScaledTransform scaling(100, 100);
        drawStandardBitmap(dc_, 100, 100, 10, 10, picture, 0, 0, false, kSizeKindPlain);
    }
    EXPECT_TRUE(dc_.transform().isIdentity()) << "ended with its scope";
    EXPECT_EQ(colourAt(99, 100), kGround);
    EXPECT_EQ(colourAt(100, 100), platform::rgb(1, 2, 3));
    EXPECT_EQ(colourAt(119, 119), platform::rgb(1, 2, 3));
    EXPECT_EQ(colourAt(120, 119), kGround);

    setUiScaleFactor(1.0F);
    // A transform other than identity is set first, so that leaving it alone can be told from
    // resetting it.
    const platform::Transform shifted = platform::Transform::translation(3, 4);
    dc_.setTransform(shifted);
    {
        const ScaledTransform scaling(5, 5);
        EXPECT_EQ(dc_.transform(), shifted) << "nothing changes at 1.0";
    }
    // Takes the shift away again; otherwise the identity check at the end would see it.
    dc_.resetTransform();

    setUiScaleFactor(2.0F);
    try {
        const ScaledTransform scaling(0, 0);
        // Leaves the block by unwinding, so the transform can be restored just by the destructor
        // of the scaling object.
        throw 1;
    } catch (int) {
    }
    EXPECT_TRUE(dc_.transform().isIdentity()) << "ended when drawing is left by an exception";
}

}  // namespace
