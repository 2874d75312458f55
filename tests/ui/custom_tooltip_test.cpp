// The tooltip's text joining, size, placement and its show and hide delays on the test clock.
#include "ui/custom_tooltip.h"

#include "base/game_host.h"
#include "model/game_timers.h"
#include "platform/surface.h"
#include "support/tooltip_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace zarvonne::test;

// Checks the tooltip in two stages. Text joining, size and placement are run as plain calls on
// tables of inputs, with no clock or window. The rest drive a whole CustomToolTip on a hand-moved
// clock: one helper sets the text and reports a hover, the other advances the ticks and hands an
// ended show or hide delay to the tip with the cursor position of that moment. Such a test
// therefore has to report the hover first and wait afterwards, and the cursor passed to the wait
// decides whether the delay takes effect.
TEST(CustomTooltipText, LinesJoinAsTheBalloonShowsThem)
{
    struct Case {
        bool picture;
        const char* hex;
        const char* line1;
        const char* line2;
        const char* expected;
    };
    // Without a picture the hex text is dropped and a newline stands just between two non-empty
    // lines. With a picture the newline after the hex text stays even when nothing follows
    // ("hex\n"). An empty hex text leaves a leading newline when both lines are set, but none when
    // there is one line.
    const Case cases[] = {
        {false, "", "", "", ""},
        {false, "", "a", "", "a"},
        {false, "", "", "b", "b"},
        {false, "ignored", "a", "b", "a\nb"},
        {true, "", "a", "b", "\na\nb"},
        {true, "hex", "", "", "hex\n"},
        {true, "hex", "a", "", "hex\na"},
        {true, "hex", "a", "b", "hex\na\nb"},
        {true, "", "a", "", "a"},
        {true, "", "", "", ""},
    };
    for (const Case& c : cases) {
        TipDataPlus tip(c.line1, c.line2);
        tip.hasImage = c.picture;
        tip.hexText = c.hex;
        EXPECT_EQ(tip.getText(), c.expected) << c.hex << "|" << c.line1 << "|" << c.line2;
    }
}

TEST(CustomTooltipSize, TextPaddingAndThePictureBesideIt)
{
    // Fractional text sizes become whole pixels: a width of 100.6 with 8 of padding gives 109, and
    // a height of 16.9 gives 22.
    TipSize size = measureTipSize(false, 100.6, 16.9, false, {});
    EXPECT_EQ(size.width, 109);
    EXPECT_EQ(size.height, 22);
    // The picture adds its 40 pixels and a gap of 4 to the width. The height is the larger of the
    // text's 22 and the picture's 30 + 38 = 68.
    size = measureTipSize(false, 100.6, 16.9, true, {40, 30});
    EXPECT_EQ(size.width, 109 + 44);
    EXPECT_EQ(size.height, 68) << "at least the picture and 38";
    // With the first argument true the size is zero both ways, although a text size and a picture
    // are passed.
    size = measureTipSize(true, 100, 16, true, {40, 30});
    EXPECT_EQ(size.width, 0);
    EXPECT_EQ(size.height, 0);
}

TEST(CustomTooltipPlacement, BesideTheCursor_FlippedAtEdges_CornersAndClamped)
{
    // The flips in the table happen at the edges of this screen, while the clamping uses each
    // row's client rectangle. The two differ in the far edge row: 700 + 15 + 100 = 815 fits the
    // screen, so nothing flips, but it passes the client's 750 and x becomes 650.
    const TipSize screen{1024, 768};
    const TipRect wholeScreen{0, 0, 1024, 768};
    struct Case {
        const char* what;
        int cx, cy;
        TipSize size;
        bool picture;
        int position;
        TipRect client;
        TipRect expected;
        // False for a balloon flipped to the left, centred above the cursor, put in a left corner,
        // or empty. Clamping leaves it as it was.
        bool right;
    };
    // The balloon stands 15 pixels from the cursor. At x 950 the right side would end at 1065,
    // past 1024, so x is 950 - 15 - 100 = 835. At y 750 the bottom would be 787, past 768, so y is
    // 750 - 15 - 22 = 713. A picture balloon is centred: 300 - 153 / 2 = 224. Positions 0 to 3 go
    // round the client's corners from the top left by way of the bottom left. An empty size gives
    // the same one-pixel rectangle even when a corner is asked for.
    const Case cases[] = {
        {"right and below", 100, 100, {100, 22}, false, -1, wholeScreen, {115, 115, 100, 22}, true},
        {"flips left at the right edge", 950, 100, {100, 22}, false, -1, wholeScreen, {835, 115, 100, 22}, false},
        {"goes above at the bottom", 100, 750, {100, 22}, false, -1, wholeScreen, {115, 713, 100, 22}, true},
        {"a picture stands centred above", 300, 300, {153, 68}, true, -1, wholeScreen, {224, 217, 153, 68}, false},
        {"corner 0", 300, 300, {100, 22}, false, 0, {10, 20, 800, 600}, {10, 20, 100, 22}, false},
        {"corner 1", 300, 300, {100, 22}, false, 1, {10, 20, 800, 600}, {10, 598, 100, 22}, false},
        {"corner 2", 300, 300, {100, 22}, false, 2, {10, 20, 800, 600}, {710, 598, 100, 22}, true},
        {"corner 3", 300, 300, {100, 22}, false, 3, {10, 20, 800, 600}, {710, 20, 100, 22}, true},
        {"other positions keep the cursor's", 300, 300, {100, 22}, false, 7, wholeScreen, {315, 315, 100, 22}, true},
        {"clamped into the client", -50, -50, {100, 22}, false, -1, wholeScreen, {0, 0, 100, 22}, true},
        {"clamped back from the far edge", 700, 100, {100, 22}, false, -1, {0, 0, 750, 600}, {650, 115, 100, 22},
         true},
        {"empty", 300, 300, {0, 0}, false, 2, wholeScreen, {0, 10, 1, 1}, false},
    };
    for (const Case& c : cases) {
        const TipPlacement place = placeTip(c.cx, c.cy, c.size, c.picture, screen, c.position, c.client);
        EXPECT_EQ(place.rect, c.expected) << c.what;
        EXPECT_EQ(place.onRightSide, c.right) << c.what;
    }
}

// Gives each test a new tip on a fresh environment. The delays are soft timers looked up by id,
// not through the tip, so the fixture has to poll them and pass their ends on.
class CustomTooltipDelays : public ::testing::Test {
protected:
    void SetUp() override
    {
        TipEnvironment env = freshTipEnvironment();
        env.showWindow = [this](const TipRect& rect, bool shown) { shows.push_back({rect, shown}); };
        tip = std::make_unique<CustomToolTip>(env);
    }
    // The timers are reached by id and not through the tip, so a delay left running is stopped
    // here before the next test.
    void TearDown() override { stopTipTimers(); }
    // Advances the test clock and runs the delays that end, with the cursor at (x, y).
    void wait(int ms, int x, int y)
    {
        // The clock jumps before either timer is looked at, so a step longer than a delay ends
        // that delay once, at the new time. The tests use separate waits for showing and for
        // hiding.
        headlessHost().ticks += static_cast<std::uint64_t>(ms);
        if (softTimerExpired(kTipShowTimer))
            tip->showDelayExpired(x, y);
        if (softTimerExpired(kTipHideTimer))
            tip->hideDelayExpired(x, y);
    }
    // Changes just the first line of the current tip; a hex text already there stays. The hover
    // call comes second because it compares the text with the one shown last.
    void say(const char* text, int x, int y)
    {
        tip->currentTip().line1 = text;
        tip->showForCursor(x, y);
    }

    struct Show {
        TipRect rect;
        bool shown;
    };
    std::vector<Show> shows;
    std::unique_ptr<CustomToolTip> tip;
};

TEST_F(CustomTooltipDelays, ShowsAfterTheShowDelay_GoesAfterTheHideDelay_AndStaysAwayAtTheRestPoint)
{
    // The show delay is 1000 ms: still hidden after 999, shown one tick later.
    say("Infantry", 100, 100);
    wait(999, 100, 100);
    EXPECT_FALSE(tip->shown());
    wait(1, 100, 100);
    ASSERT_TRUE(tip->shown());
    // The test font counts 8 pixels a character, so the 8 letters of "Infantry" take 64, plus 8 of
    // padding. The corner is the cursor plus 15.
    EXPECT_EQ(tip->geometry(), (TipRect{115, 115, 64 + 8, 22}));

    // The hide delay of 3000 ms runs from the moment the balloon appeared, not from the hover.
    wait(2999, 100, 100);
    EXPECT_TRUE(tip->shown());
    wait(1, 100, 100);
    EXPECT_FALSE(tip->shown());
    EXPECT_TRUE(tip->hiddenByDelay());

    say("Armour", 100, 100);  // a new text at the rest point
    wait(1000, 100, 100);
    EXPECT_FALSE(tip->shown()) << "no re-show where the mouse rested";

    // Moving 30 pixels from the rest point is enough to lift the block.
    say("Artillery", 130, 100);
    wait(1000, 130, 100);
    EXPECT_TRUE(tip->shown()) << "shown again away from the rest point";
}

TEST_F(CustomTooltipDelays, AMoveDuringTheShowDelayCancelsTheShow_AndTheSameTextStartsNoDelay)
{
    say("Infantry", 100, 100);
    // The delay began at x 100 and ends with the cursor at 101; one pixel of movement is enough to
    // drop the show.
    wait(1000, 101, 100);
    EXPECT_FALSE(tip->shown());
    tip->showForCursor(101, 100);  // hover change, text unchanged since the last show? never shown
    wait(1000, 101, 100);
    EXPECT_TRUE(tip->shown()) << "a text never shown counts as changed";
    // The text now equals the one on show, so no new show delay starts. The 1000 ms that follow
    // are also well short of the 3000 ms hide delay.
    tip->showForCursor(101, 100);
    wait(1000, 101, 100);
    EXPECT_TRUE(tip->shown()) << "the same text does not hide the balloon";
}

TEST_F(CustomTooltipDelays, TheMouseOnTheBalloonHidesIt_AndAMovedRestPointKeepsIt)
{
    say("Infantry", 100, 100);
    wait(1000, 100, 100);
    ASSERT_TRUE(tip->shown());
    // The hide delay ends with the cursor 20 pixels from where it was at the show. The tip takes
    // the new point as the rest point and waits again, so the second 3000 ms at the same place
    // hides it.
    wait(3000, 120, 100);
    EXPECT_TRUE(tip->shown()) << "the mouse moved: the hide delay starts again";
    wait(3000, 120, 100);
    EXPECT_FALSE(tip->shown());

    // A point away from (120, 100), where the balloon was just hidden; there even a new text would
    // stay hidden.
    say("Armour", 200, 200);
    wait(1000, 200, 200);
    ASSERT_TRUE(tip->shown());
    tip->mouseOverTip();
    EXPECT_FALSE(tip->shown());
    // 5000 ms is longer than both delays, so a timer still pending from before would have ended
    // here.
    wait(5000, 200, 200);
    EXPECT_FALSE(tip->shown()) << "the hide delay was cancelled with it";
}

TEST_F(CustomTooltipDelays, AnEmptyTextShrinksTheWindowToOnePixel)
{
    // An empty text passes through the show delay like any other and ends in the rectangle of the
    // "empty" placement row.
    say("", 100, 100);
    wait(1000, 100, 100);
    EXPECT_EQ(tip->geometry(), (TipRect{0, 10, 1, 1}));
}

TEST_F(CustomTooltipDelays, OverAMapHexThePictureStandsAboveTheCursor_AskedOncePerPoint)
{
    int asked = 0;
    TipEnvironment env = freshTipEnvironment();
    // The map covers the left half of the window.
    env.hexAt = [&asked](int x, int) {
        ++asked;
        if (x >= 400)
            return TipHexView{};
        return TipHexView{std::make_shared<platform::Surface>(40, 30), "Forest"};
    };
    // Replaces the fixture's tip, since the environment is handed over at construction and hexAt
    // has to be set by then.
    tip = std::make_unique<CustomToolTip>(env);

    say("Infantry", 300, 300);
    wait(1000, 300, 300);
    ASSERT_TRUE(tip->shown());
    EXPECT_EQ(tip->currentTip().hexText, "Forest");
    EXPECT_EQ(tip->currentTip().getText(), "Forest\nInfantry");
    // "Forest\nInfantry" is 15 characters: 120 + 8 wide, the picture's 40 + 4 beside it, and at
    // least the picture's 30 + 38 high; centred above the cursor.
    EXPECT_EQ(tip->geometry(), (TipRect{300 - 172 / 2, 300 - 68 - 15, 172, 68}));
    EXPECT_FALSE(tip->onRightSide());
    // The picture is remembered by cursor point, so repeating (300, 300) leaves the count at 1.
    tip->updateImage(300, 300);
    EXPECT_EQ(asked, 1) << "the same point asks no new picture";

    // x 500 lies beyond the map's 400, so the lookup runs again and returns an empty view. That
    // clears both picture and hex text, and the balloon goes back beside the cursor.
    say("Armour", 500, 300);
    wait(1000, 500, 300);
    ASSERT_TRUE(tip->shown());
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(tip->currentTip().hasImage) << "off the map the picture goes";
    EXPECT_EQ(tip->currentTip().hexText, "");
    EXPECT_EQ(tip->geometry(), (TipRect{515, 315, 6 * 8 + 8, 22}));
}

}  // namespace
