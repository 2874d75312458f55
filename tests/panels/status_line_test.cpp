// Tests of the status lines as they are drawn until their panel exists: a dark strip at the map's
// bottom (the classic status line with the classic panels), kept where the map or the drawing
// buffer keeps it, and not drawn again for the same texts while it is still there.
#include "panels/status_line.h"

#include "graphics/screen_fixture.h"

namespace {

constexpr platform::ColorRef kStrip = platform::rgb(24, 24, 24);

class StatusLineTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        storeStatusTexts("", "");
        fill(drawTargetDc, platform::rgb(200, 0, 0));
        fill(mapBackBufferDc, platform::rgb(0, 200, 0));
        fill(screenBufferDc, platform::rgb(0, 0, 200));
    }
    static platform::Pixel at(DrawContext* dc, int x, int y) { return surfaceOf(dc).pixelAt(x, y); }
};

TEST_F(StatusLineTest, WithTheMapAlone_TheStripLiesOnTheMapsBottom)
{
    setStatusLines("lower", "upper");
    EXPECT_EQ(statusLineTexts()[0], "lower");
    EXPECT_EQ(statusLineTexts()[1], "upper");
    const int right = kClient.width - 1;
    const int bottom = kClient.height - 1;
    EXPECT_EQ(at(screenBufferDc, right, bottom), opaque(kStrip));
    EXPECT_EQ(at(mapBackBufferDc, mapBufferRect.x + mapBufferRect.width - 1, mapBufferRect.y + mapBufferRect.height - 1),
              opaque(kStrip));
    EXPECT_EQ(at(screenBufferDc, right, kClient.height / 2), opaque(platform::rgb(0, 0, 200)));
    EXPECT_EQ(windowPixel(right, bottom), opaque(kStrip));
}

TEST_F(StatusLineTest, WithTheClassicPanels_TheClassicStatusLineIsUsed)
{
    computePanelLayout();
    setStatusLines("lower", "upper");
    const int x = statusLineRect.x + statusLineRect.width - 1;
    const int y = statusLineRect.y + statusLineRect.height - 1;
    EXPECT_EQ(at(drawTargetDc, x, y), opaque(kStrip));
    EXPECT_EQ(at(screenBufferDc, x, y), opaque(kStrip));
    EXPECT_EQ(at(mapBackBufferDc, mapBufferRect.x + mapBufferRect.width - 1, mapBufferRect.y + mapBufferRect.height - 1),
              opaque(platform::rgb(0, 200, 0)));
}

TEST_F(StatusLineTest, TheSameTextsDrawNothing_UntilSomethingPaintedOverTheStrip)
{
    setStatusLines("4,3", "");
    const int right = kClient.width - 1;
    const int bottom = kClient.height - 1;
    // A mark inside the strip tells whether it was drawn again.
    screenBufferDc->fillRect(platform::Rect::fromSize(right - 3, bottom - 3, 1, 1), platform::rgb(9, 9, 9));
    setStatusLines("4,3", "");
    EXPECT_EQ(at(screenBufferDc, right - 3, bottom - 3), opaque(platform::rgb(9, 9, 9)));
    setStatusLines("4,4", "");
    EXPECT_EQ(at(screenBufferDc, right - 3, bottom - 3), opaque(kStrip));

    // A map redraw covers the strip: the same texts bring it back.
    fill(mapBackBufferDc, platform::rgb(0, 200, 0));
    setStatusLines("4,4", "");
    EXPECT_EQ(at(mapBackBufferDc, mapBufferRect.x + mapBufferRect.width - 1, mapBufferRect.y + mapBufferRect.height - 1),
              opaque(kStrip));
}

TEST_F(StatusLineTest, NothingIsDrawnBeforeTheLayoutOrOutsideTheMapStates)
{
    programState = kStateEntryScreen;
    setStatusLines("a", "b");
    EXPECT_EQ(at(screenBufferDc, kClient.width - 1, kClient.height - 1), opaque(platform::rgb(0, 0, 200)));
    programState = kStatePlay;
    screenLayout.screenLayoutReady = 0;
    setStatusLines("c", "d");
    EXPECT_EQ(at(screenBufferDc, kClient.width - 1, kClient.height - 1), opaque(platform::rgb(0, 0, 200)));
    EXPECT_EQ(statusLineTexts()[0], "c");
}

}  // namespace
