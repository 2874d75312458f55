// Plain blits: the capture picture, copies within the drawing, stretched pictures with the
// four-way rim, and a logged failed blend.
#include "graphics/screen_blits.h"

#include "graphics/bitmap_cache.h"
#include "graphics/bitmap_sets.h"
#include "graphics/standard_bitmaps.h"
#include "base/game_host.h"
#include "skin_fixture.h"

TEST_F(SkinTest, GrabAndCopyWithinTheDrawing)
{
    // The skin's pixels carry their own column and row plus the tag 9, so a colour read back tells
    // which source pixel landed there.
    giveSkin(screwsBitmap, 40, 40, 9);
    drawBitmapAt(10, 10, 20, 20, *screwsBitmap.current.image, 5, 5);
    EXPECT_EQ(sourceAt(10, 10), (SourcePoint{5, 5, 9}));
    captureSurface = platform::Surface(160, 160);
    grabToBitmap(20, 20, 10, 10);
    // Capture pixel (3, 4) comes from (13, 14) in the drawing, which shows skin pixel (5 + 3, 5 +
    // 4): the grab takes its size first, then its corner.
    EXPECT_EQ(captureSurface.colorAt(3, 4), platform::rgb(8, 9, 9));
    copyWithinDrawing(10, 10, 100, 50, 20, 20);
    EXPECT_EQ(sourceAt(100, 50), (SourcePoint{5, 5, 9}));
    // The capture surface outlives the test, so it is emptied again here.
    captureSurface = platform::Surface{};
}

TEST_F(SkinTest, StretchedMaskedPicture_OutlineLeavesAFourWayRim)
{
    UberBitmap dot;
    auto image = std::make_shared<platform::Surface>(3, 3);
    image->fill(platform::pixelFromColor(platform::rgb(255, 255, 255)));
    image->setColorAt(1, 1, platform::rgb(200, 10, 10));
    dot.current.mask = std::make_shared<platform::Surface>(buildMask(*image));
    dot.current.image = image;
    dot.current.hasMask = true;
    // Doubling 3x3 to 6x6 turns the centre pixel into columns and rows 22 to 23, so the rim falls
    // on 21 and 24.
    drawUberBitmapStretched(20, 20, 6, 6, dot, 0, 0, 3, 3, true);
    EXPECT_EQ(surface_.colorAt(22, 22), platform::rgb(200, 10, 10));
    EXPECT_EQ(surface_.colorAt(21, 22), platform::rgb(0, 0, 0));  // rim to the left
    EXPECT_EQ(surface_.colorAt(22, 24), platform::rgb(0, 0, 0));  // and below
    EXPECT_EQ(surface_.colorAt(21, 21), kGround);                 // not diagonally
    EXPECT_EQ(surface_.colorAt(20, 20), kGround);
}

TEST_F(SkinTest, AlphaBlendBlit_OutsideTheSource_IsLogged)
{
    headlessHost().clear();
    platform::Surface small(4, 4);
    // The source rectangle runs from (2, 2) to (10, 10), past the 4x4 surface.
    EXPECT_FALSE(alphaBlendBlit(dc_, 0, 0, 8, 8, small, 2, 2, 8, 8));
    // Stops the test here if nothing was logged, since back() on an empty log is undefined.
    ASSERT_FALSE(headlessHost().log.empty());
    EXPECT_EQ(headlessHost().log.back().line, "Bitmap AlphaBlendBitBlt failed: (00000000) Unknown 10, 10.");
}
