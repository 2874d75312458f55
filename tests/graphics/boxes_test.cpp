// Box frames, nine-slice plates, button faces and the maximum-contrast fills, probed through skin
// pictures whose pixels name their source position.
#include "graphics/boxes.h"

#include "graphics/standard_bitmaps.h"
#include "skin_fixture.h"

TEST_F(SkinTest, BoxFrame_PiecesAsTheBoxWidthAsks)
{
    giveSkin(frameBitmap, 99, 110, 1);
    struct Probe {
        int dx;  // from the box's left
        int dy;  // from the box's top
        SourcePoint source;
    };
    struct Case {
        int width;
        int height;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        // 8 wide: no top or bottom pieces; the right corner, drawn last, covers x + 3 to x + 7.
        {8, 30, {{0, 0, {0, 0, 1}}, {2, 0, {2, 0, 1}}, {4, 0, {95, 0, 1}}, {7, 29, {98, 55, 1}}, {0, 10, {0, 10, 1}}}},
        // 100 wide: top pieces of 88 and 4 from x + 4, under the 5-pixel corners.
        {100, 30, {{4, 0, {4, 0, 1}}, {5, 0, {6, 0, 1}}, {91, 0, {92, 0, 1}}, {92, 0, {5, 0, 1}}, {94, 3, {7, 3, 1}},
                   {96, 0, {95, 0, 1}}, {50, 27, {51, 52, 1}}}},
    };
    for (const Case& c : cases) {
        surface_.fill(platform::pixelFromColor(kGround));
        drawBoxFrame(dc_, 10, 10, c.width, c.height, FrameStyle::A);
        for (const Probe& p : c.probes)
            EXPECT_EQ(sourceAt(10 + p.dx, 10 + p.dy), p.source) << c.width << " at " << p.dx << "," << p.dy;
        EXPECT_FALSE(sourceAt(10 + c.width, 10).has_value());
    }
    EXPECT_FALSE(sourceAt(60, 25).has_value()) << "inside stays";
    // Style B reads 55 lower.
    drawBoxFrame(dc_, 10, 60, 30, 30, FrameStyle::B);
    EXPECT_EQ(sourceAt(10, 60), (SourcePoint{0, 55, 1}));
}

TEST_F(SkinTest, TextPlate_15Wide_HasAFivePixelLeftColumnAndTheWholeRightCap)
{
    giveSkin(textButtonsBitmap, 60, 144, 2);
    drawTextPlate(dc_, 0, 20, 20, 15, 32);
    EXPECT_EQ(sourceAt(20, 20), (SourcePoint{0, 0, 2}));
    EXPECT_EQ(sourceAt(24, 20), (SourcePoint{4, 0, 2}));
    EXPECT_EQ(sourceAt(25, 20), (SourcePoint{50, 0, 2}));
    EXPECT_EQ(sourceAt(34, 20), (SourcePoint{59, 0, 2}));
    EXPECT_EQ(sourceAt(25, 31), (SourcePoint{50, 12, 2}));  // right edge, second row
    EXPECT_EQ(sourceAt(25, 43), (SourcePoint{50, 23, 2}));  // bottom cap at height - 10
    EXPECT_FALSE(sourceAt(35, 20).has_value());
    // The other variants read further down.
    drawTextPlate(dc_, 1, 100, 20, 40, 40);
    EXPECT_EQ(sourceAt(100, 20), (SourcePoint{0, 34, 2}));
    EXPECT_EQ(sourceAt(112, 32), (SourcePoint{22, 47, 2}));  // a middle column's centre piece
    drawTextPlate(dc_, 8, 150, 20, 40, 40);
    EXPECT_EQ(sourceAt(150, 20), (SourcePoint{0, 110, 2}));
}

TEST_F(SkinTest, LargeBox_CentrePiecesUpTo60High_BlendedWithTheOuterAlpha)
{
    giveSkin(boxesBitmap, 190, 300, 3);
    drawLargeBox(dc_, 0, 0, 100, 150);
    EXPECT_EQ(sourceAt(0, 0), (SourcePoint{60, 0, 3}));
    EXPECT_EQ(sourceAt(30, 30), (SourcePoint{0, 0, 3}));     // centre piece
    EXPECT_EQ(sourceAt(30, 89), (SourcePoint{0, 59, 3}));    // one centre piece covers 60 rows
    EXPECT_EQ(sourceAt(0, 60), (SourcePoint{151, 31, 3}));   // left edge, 30 high
    EXPECT_EQ(sourceAt(99, 149), (SourcePoint{120, 60, 3}));  // bottom right cap's corner
    pictureOptions.outerBackgroundAlpha = 0;
    drawLargeBox(dc_, 120, 0, 100, 100);
    EXPECT_FALSE(sourceAt(150, 50).has_value());
}

TEST_F(SkinTest, MaximumContrast_FillsBackgroundsSolid_AndKeepsTheFrame)
{
    giveSkin(frameBitmap, 99, 110, 1);
    giveSkin(outerPlaqueBitmap, 240, 160, 4);
    drawBox(dc_, 10, 10, 60, 40, 1, true);
    EXPECT_EQ(sourceAt(20, 20), (SourcePoint{20, 20, 4}));  // the plaque in screen coordinates
    pictureOptions.textContrast = 2;
    drawBox(dc_, 10, 10, 60, 40, 1, true);
    EXPECT_EQ(surface_.colorAt(20, 20), kMaximumContrastFill);
    EXPECT_EQ(surface_.colorAt(65, 45), kMaximumContrastFill);
    EXPECT_EQ(sourceAt(10, 10), (SourcePoint{0, 0, 1}));
    EXPECT_EQ(sourceAt(69, 30), (SourcePoint{97, 20, 1}));
}

TEST_F(SkinTest, SmallButton_CellByIconAndState_Framed)
{
    giveSkin(standardButtons25pxHoverBitmap, 100, 200, 5);
    giveSkin(frameBitmap, 99, 110, 1);
    drawSmallButton(40, 40, 203, 2, true, true);
    EXPECT_EQ(sourceAt(40, 40), (SourcePoint{50, 100, 5}));
    EXPECT_EQ(sourceAt(64, 64), (SourcePoint{74, 124, 5}));
    EXPECT_EQ(sourceAt(36, 36), (SourcePoint{0, 55, 1}));  // the frame, style B
}

TEST_F(SkinTest, FillRectColour_LeavesTheRightAndBottomEdges)
{
    fillRectColour(dc_, 5, 5, 10, 10, platform::rgb(1, 2, 3), true);
    EXPECT_EQ(surface_.colorAt(5, 5), platform::rgb(1, 2, 3));
    EXPECT_EQ(surface_.colorAt(13, 13), platform::rgb(1, 2, 3));
    EXPECT_EQ(surface_.colorAt(14, 14), kGround);
}

TEST_F(SkinTest, HorizontalTab_BodyAndCapsBySelection)
{
    giveSkin(tabsBitmap, 240, 60, 6);
    drawHorizontalTab(10, 10, 50, 14, true, "", 0);
    EXPECT_EQ(sourceAt(10, 10), (SourcePoint{0, 0, 6}));
    EXPECT_EQ(sourceAt(18, 10), (SourcePoint{9, 0, 6}));
    EXPECT_EQ(sourceAt(32, 12), (SourcePoint{9, 2, 6}));  // the second 14-pixel tile
    EXPECT_EQ(sourceAt(59, 10), (SourcePoint{108, 0, 6}));
    drawHorizontalTab(10, 40, 50, 30, false, "", 0);
    EXPECT_EQ(sourceAt(10, 40), (SourcePoint{110, 0, 6}));
    EXPECT_EQ(sourceAt(18, 40), (SourcePoint{119, 0, 6}));
    EXPECT_EQ(sourceAt(18, 60), (SourcePoint{119, 18, 6}));  // the lower band from y 12
}

TEST_F(SkinTest, VerticalTab_BodyStripAndPiecesBySelection)
{
    giveSkin(boxesBitmap, 30, 281, 4);
    drawVerticalTab(20, 10, 60, 12, false, "");
    struct Probe {
        int x;
        int y;
        SourcePoint source;
    };
    const Probe unselected[] = {
        {19, 10, {0, 61, 4}},   // top piece, body at x - 1
        {45, 10, {19, 61, 4}},  // top piece, strip at x + 25
        {19, 18, {0, 70, 4}},   // first middle tile
        {20, 33, {1, 71, 4}},   // second middle tile
        {19, 62, {0, 162, 4}},  // bottom piece at y + height - 8, 9 high
        {19, 70, {0, 170, 4}},
    };
    for (const Probe& p : unselected)
        EXPECT_EQ(sourceAt(p.x, p.y), p.source) << p.x << "," << p.y;
    EXPECT_FALSE(sourceAt(52, 10).has_value());
    EXPECT_FALSE(sourceAt(18, 10).has_value());
    drawVerticalTab(100, 80, 40, 12, true, "");
    EXPECT_EQ(sourceAt(99, 80), (SourcePoint{0, 171, 4}));
    EXPECT_EQ(sourceAt(99, 88), (SourcePoint{0, 180, 4}));
}

TEST_F(SkinTest, WideFaces_CellOfTheSheet_AndGdiPlusFills_TheWholeRectangle)
{
    giveSkin(wideButtonsBitmap, 165, 20, 7);
    giveSkin(wideTextButtonsBitmap, 250, 34, 8);
    drawWideButtonFace(WideFace::button, 2, 30, 30);
    EXPECT_EQ(sourceAt(30, 30), (SourcePoint{110, 0, 7}));
    EXPECT_EQ(sourceAt(84, 49), (SourcePoint{164, 19, 7}));
    EXPECT_FALSE(sourceAt(85, 30).has_value());
    drawWideButtonFace(WideFace::textButton, 1, 0, 100);
    EXPECT_EQ(sourceAt(50, 133), (SourcePoint{210, 33, 8}));
    drawWideButtonFace(WideFace::textButton, 3, 0, 60);  // no such cell
    EXPECT_FALSE(sourceAt(0, 60).has_value());

    fillRectGdiPlus(dc_, 0x010203u, 5, 5, 10, 10);
    EXPECT_EQ(surface_.colorAt(14, 14), platform::rgb(1, 2, 3));
    EXPECT_EQ(surface_.colorAt(15, 15), kGround);
    fillSwatch(dc_, 0xFF040506u, 200, 100);  // the alpha byte is ignored
    EXPECT_EQ(surface_.colorAt(219, 119), platform::rgb(4, 5, 6));
    EXPECT_EQ(surface_.colorAt(220, 119), kGround);
}
