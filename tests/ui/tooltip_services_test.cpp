// The balloon's picture: the hex picture on the side away from the cursor.
#include "ui/tooltip_services.h"

#include "base/game_host.h"
#include "fonts/font_table.h"
#include "model/game_timers.h"
#include "platform/surface.h"
#include "ui/custom_tooltip.h"
#include "support/tooltip_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using namespace zarvonne::test;

// Renders tooltip balloons to an image and checks single pixels of it. Each test takes a fresh
// environment, fills the tip's first line, shows it at a fixed point and then calls
// `renderTipImage`. The environment's `hexAt` callback supplies the hex picture, and the tip's
// `position`, set before it is shown, decides which side of the balloon that picture takes. The
// tip timers are stopped at the end of each pass so that none runs on into the next one.
TEST(TooltipBalloonPicture, TheHexPictureStandsOnTheSideAwayFromTheCursor)
{
    constexpr platform::Pixel kRed = 0xFFFF0000u;
    struct Case {
        const char* what;
        int position;  // 3 puts the balloon right of the cursor
        bool right;
    };
    const Case cases[] = {
        {"centred above: picture on the right", -1, false},
        {"right of the cursor: picture on the left", 3, true},
    };
    for (const Case& c : cases) {
        TipEnvironment env = freshTipEnvironment();
        // A plain red picture of 40 x 30 stands in for the hex, a colour that tells it apart from
        // the balloon at any sampled point.
        env.hexAt = [kRed](int, int) {
            auto picture = std::make_shared<platform::Surface>(40, 30);
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 40; ++x)
                    picture->setPixelAt(x, y, kRed);
            return TipHexView{std::move(picture), "Forest"};
        };
        CustomToolTip tip(env);
        tip.position = c.position;
        tip.currentTip().line1 = "Infantry";
        tip.showAt(300, 300);
        ASSERT_TRUE(tip.shown()) << c.what;
        ASSERT_EQ(tip.onRightSide(), c.right) << c.what;
        const platform::Surface image = renderTipImage(tip);
        const int width = tip.geometry().width;
        ASSERT_EQ(image.width(), width) << c.what;
        // On the left the picture starts at column 2 and covers 2 to 41. On the right it starts at
        // width - 41 and ends at width - 2, leaving one column free. `otherLeft` is the place it
        // would have on the opposite side.
        const int pictureLeft = c.right ? 2 : width - 40 - 1;
        const int otherLeft = c.right ? width - 40 - 1 : 2;
        EXPECT_EQ(image.pixelAt(pictureLeft + 1, 3), kRed) << c.what;
        // Rows 3 and 30 must both be red and row 33 must not, which fits a picture 30 rows high
        // that is not stretched to the balloon's height.
        EXPECT_EQ(image.pixelAt(pictureLeft + 38, 30), kRed) << c.what;
        EXPECT_NE(image.pixelAt(otherLeft + 1, 3), kRed) << c.what;
        EXPECT_NE(image.pixelAt(pictureLeft + 1, 33), kRed) << c.what << ": the picture keeps its own height";
        stopTipTimers();
    }
}

// The text stands in the tooltip font's own grey on the dark balloon, whatever colour a font
// last selected for drawing.
TEST(TooltipBalloonPicture, TextIsDrawnInTheTooltipFontsGrey)
{
    FontSettings settings;
    settings.typeface = "DejaVu Sans";
    settings.Size = 11;
    settings.Weight = 700;
    // Equal channels make it enough to read the red one below.
    settings.TextColor = 0xF8F8F8;
    ToolTipFont.configure(settings);
    TipEnvironment env = freshTipEnvironment();
    CustomToolTip tip(env);
    tip.currentTip().line1 = "Infantry Division";
    tip.showAt(300, 300);
    ASSERT_TRUE(tip.shown());
    const platform::Surface image = renderTipImage(tip);
    // Smoothed letter edges blend with the dark balloon, so only the brightest pixel tells the
    // text colour. Full strokes should come near 0xF8 (248); the limit of 0xF0 (240) leaves a
    // little room.
    int brightest = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            brightest = std::max(brightest, static_cast<int>((image.pixelAt(x, y) >> 16) & 0xFF));
    EXPECT_GE(brightest, 0xF0) << "the text is drawn in the font's light grey";
    stopTipTimers();
}

}  // namespace
