// The title screen's hot spots: where each lies, what the status lines and the cursor say over
// it, and what a click on it does.
#include "dialogs/title_screen.h"
#include "dialogs/title_screen_clicks.h"
#include "dialogs/title_screen_hover.h"

#include "base/game_host.h"
#include "graphics/map_geometry.h"
#include "graphics/screen_layout.h"
#include "model/stand_in_calls.h"
#include "support/modal_dialog_fixture.h"
#include "text/game_text.h"
#include "text/menu_commands.h"
#include "ui/dialog_stack.h"
#include "graphics/game_cursors.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zarvonne::test {
namespace {

// With the spots' corner at (300, 400), the row of squares spans x 300 to 509 and y 400 to 424.
// That keeps it clear of the status line at y 560 and of the point (10, 10), so a case meant for
// one area can't hit another.
constexpr int kSpotX = 300;
constexpr int kSpotY = 400;

// Hot spot origin, status line rectangle and cursor position are globals that the title screen
// code reads. SetUp saves them before writing its own values, and TearDown puts them back so that
// later tests are unaffected.
class TitleScreenTest : public DialogWindowTest {
protected:
    void SetUp() override
    {
        DialogWindowTest::SetUp();
        savedHotSpot_ = {titleHotSpotX, titleHotSpotY};
        savedStatusLine_ = statusLineRect;
        savedCursor_ = cursorPos;
        titleHotSpotX = kSpotX;
        titleHotSpotY = kSpotY;
        statusLineRect = LayoutRect{0, 560, 800, 40};
        setStandInObserver([this](std::string_view name) -> std::optional<int> {
            standIns.emplace_back(name);
            return std::nullopt;
        });
    }
    void TearDown() override
    {
        setStandInObserver(nullptr);
        titleHotSpotX = savedHotSpot_.x;
        titleHotSpotY = savedHotSpot_.y;
        statusLineRect = savedStatusLine_;
        cursorPos = savedCursor_;
        DialogWindowTest::TearDown();
    }

    // Drains the posted commands and returns them in queue order. Tests also call it and drop the
    // result, to discard leftovers before the action they check.
    static std::vector<int> takePostedCommands()
    {
        std::vector<int> commands;
        platform::Message m;
        // The same message as lower and upper bound limits the removal to WM_COMMAND; other
        // messages stay queued.
        while (platform::peekMessage(m, platform::WindowHandle::none, platform::WM_COMMAND, platform::WM_COMMAND,
                                     platform::PM_REMOVE))
            commands.push_back(static_cast<int>(m.wParam));
        return commands;
    }
    // The click takes its place from `cursorPos`, not from arguments, so the position must be set
    // first. Button 0 is the left one.
    static void clickAt(int x, int y)
    {
        cursorPos = LayoutPoint{x, y};
        titleScreenClick(0);
    }

    std::vector<std::string> standIns;

private:
    LayoutPoint savedHotSpot_;
    LayoutRect savedStatusLine_;
    LayoutPoint savedCursor_;
};

// Runs without the fixture, so it saves and restores the origin itself. The checks are EXPECTs,
// which let the test go on to the restoring lines after a mismatch.
TEST(TitleHotSpots, SquaresOf25IncludeBothEdgesAnd37Apart)
{
    const LayoutPoint saved{titleHotSpotX, titleHotSpotY};
    titleHotSpotX = kSpotX;
    titleHotSpotY = kSpotY;
    struct Case {
        int dx;
        int dy;
        int spot;
    };
    // Spot n covers offsets 37n to 37n + 24. Spot 5 therefore starts at 185 and ends at 209; 210
    // is already outside, and 222, where a seventh square would start, gives -1.
    const Case cases[] = {
        {0, 0, 0},         {24, 24, 0},       {25, 0, -1},       {36, 12, -1},     {37, 0, 1},
        {37 + 24, 24, 1},  {5 * 37, 0, 5},    {5 * 37 + 24, 0, 5}, {5 * 37 + 25, 0, -1}, {6 * 37, 0, -1},
        {-1, 0, -1},       {0, -1, -1},       {0, 25, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(titleHotSpotAt(kSpotX + c.dx, kSpotY + c.dy), c.spot) << c.dx << ", " << c.dy;
    titleHotSpotX = saved.x;
    titleHotSpotY = saved.y;
}

TEST_F(TitleScreenTest, HoverNamesTheHotSpotWithTheFinger_ElsewhereTheWelcome)
{
    struct Case {
        int x;
        int y;
        std::string first;
        std::string second;
        CursorId cursor;
    };
    // `first` is preset to this same text, so expecting it means the hover left no other text
    // there.
    const std::string keep = NO_HELP;
    // The texts are not numbered like the spots: spot 0 shows choice 5, while spots 1 to 5 show
    // choices 0 to 4.
    const Case cases[] = {
        {kSpotX + 12, kSpotY + 12, INIT_BUTTON_CHOICE_5, INIT_INFO, CursorId::finger},
        {kSpotX + 37, kSpotY, INIT_BUTTON_CHOICE_0, INIT_INFO, CursorId::finger},
        {kSpotX + 2 * 37 + 24, kSpotY + 24, INIT_BUTTON_CHOICE_1, INIT_INFO, CursorId::finger},
        {kSpotX + 3 * 37, kSpotY, INIT_BUTTON_CHOICE_2, INIT_INFO, CursorId::finger},
        {kSpotX + 4 * 37, kSpotY, INIT_BUTTON_CHOICE_3, INIT_INFO, CursorId::finger},
        {kSpotX + 5 * 37, kSpotY, INIT_BUTTON_CHOICE_4, INIT_INFO, CursorId::finger},
        {kSpotX + 30, kSpotY, keep, INIT_INFO, CursorId::pointer},
        {10, 10, keep, INIT_INFO, CursorId::pointer},
        // The information panel, both edges included.
        {0, 560, "", INFO_PANEL_HELP, CursorId::pointer},
        {800, 600, "", INFO_PANEL_HELP, CursorId::pointer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        cursorPos = LayoutPoint{c.x, c.y};
        std::string first = NO_HELP;
        std::string second = NO_HELP;
        const platform::Cursor* cursor = titleScreenHoverTexts(first, second);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
        EXPECT_EQ(cursor, gameCursor(c.cursor));
    }
}

TEST_F(TitleScreenTest, ClickSoundsWaitsForTheReleaseThenPostsTheHotSpotsCommand)
{
    struct Case {
        int spot;
        int command;
    };
    // Spot 4 is left out because it posts no command; it has its own test below.
    const Case cases[] = {
        {0, command_id::onlinePlay},         {1, command_id::goToGame},
        {2, command_id::openSavedGame},      {3, command_id::openPbemGame},
        {5, command_id::enterScenarioEditor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spot);
        headlessHost().clear();
        headlessHost().mouseReleaseWaits = 0;
        takePostedCommands();
        // Offset 24 in both directions is the last point inside the square, so the far corner is
        // tested too.
        clickAt(kSpotX + 37 * c.spot + 24, kSpotY + 24);
        EXPECT_EQ(takePostedCommands(), std::vector<int>{c.command});
        EXPECT_EQ(headlessHost().sounds, std::vector<std::string>{"click"});
        EXPECT_EQ(headlessHost().mouseReleaseWaits, 1);
    }
    EXPECT_TRUE(standIns.empty());
}

TEST_F(TitleScreenTest, ClickBetweenSpotsOrWithTheRightButtonDoesNothing)
{
    headlessHost().clear();
    headlessHost().mouseReleaseWaits = 0;
    takePostedCommands();
    // Walks all twelve columns of the gap between spots 0 and 1.
    for (int dx = 25; dx <= 36; ++dx)
        clickAt(kSpotX + dx, kSpotY);
    // The cursor is on spot 0 here, so the button number alone must stop the click.
    cursorPos = LayoutPoint{kSpotX, kSpotY};
    titleScreenClick(1);
    EXPECT_TRUE(takePostedCommands().empty());
    EXPECT_TRUE(headlessHost().sounds.empty());
    EXPECT_EQ(headlessHost().mouseReleaseWaits, 0);
}

TEST_F(TitleScreenTest, OptionsSpotRunsTheGameOptionsThenThePlayerOptions_PostsNothing)
{
    takePostedCommands();
    // Both are built dialogs: each is seen and closed as it opens, the game options first.
    std::vector<int> shown;
    // Closing each dialog from the observer lets the click run through both without input. The
    // lambda refers to the local `shown`, so the observer is removed before the test ends.
    setDialogShownObserver([&shown](const std::shared_ptr<BaseDialog>& dialog) {
        shown.push_back(dialog->dialogId());
        closeDialog(dialog);
    });
    clickAt(kSpotX + 4 * 37, kSpotY);
    setDialogShownObserver(nullptr);
    EXPECT_TRUE(standIns.empty());
    EXPECT_EQ(shown, (std::vector<int>{31, 51}));
    EXPECT_TRUE(takePostedCommands().empty());
}

}  // namespace
}  // namespace zarvonne::test
