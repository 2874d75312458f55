// What the player sees of the program's own boxes after the real start-up: a question's letters on
// its plate, the status line naming the hex under the mouse, a window that shows what the program
// composed after every change of size, and the map-side panels under the notice of a loaded game.
#include "real_startup_fixture.h"

#include "graphics/map_geometry.h"
#include "graphics/presentation.h"
#include "panels/status_line.h"
#include "platform/draw_context.h"
#include "platform/file_dialogs.h"
#include "text/menu_commands.h"

#include <optional>

#if defined(ZARVONNE_SCENARIOS_DIR) && defined(ZARVONNE_PROGRAM_FILE)

namespace {

// Steps handed to whenIdle run while a modal box is waiting, so each test registers its step
// before sending the command that opens the box. A flag set inside the step then proves that the
// box really came up.
class RealStartupView : public RealStartupTest {
protected:
    void TearDown() override
    {
        // The loading test installs a script that captures a local variable by reference. Clearing
        // it here covers tests that end early on a failed ASSERT too, so no later file request can
        // call into a dead stack frame.
        platform::setFileDialogScript(nullptr);
        RealStartupTest::TearDown();
    }

    // The non-modal panels shown now, with their boxes.
    static std::vector<std::pair<int, platform::Rect>> shownPanels()
    {
        std::vector<std::pair<int, platform::Rect>> panels;
        for (const auto& d : dialogStack())
            if (d != nullptr && d->visible && !d->modal && d->root != nullptr)
                panels.emplace_back(d->dialogId(), boxOf(*d));
        return panels;
    }

    // A client point over a map hex that no panel covers.
    static std::optional<platform::WindowPoint> openMapPoint()
    {
        const auto panels = shownPanels();
        // Scans row by row in steps of 7 pixels, keeping 40 pixels away from the edges, and takes
        // the first point that fits. With a map area at x = 0 and 760 wide, x runs 40, 47, 54 and
        // so on, staying below 720. An area 80 pixels or less in width or height gives no point at
        // all.
        for (int y = mapAreaRect.y + 40; y < mapAreaRect.y + mapAreaRect.height - 40; y += 7)
            for (int x = mapAreaRect.x + 40; x < mapAreaRect.x + mapAreaRect.width - 40; x += 7) {
                bool covered = false;
                for (const auto& [id, box] : panels)
                    covered = covered || box.contains({x, y});
                const MapHex hex = hexUnderScreenPoint(x, y);
                if (!covered && hex.column >= 0 && hex.row >= 0 && hex.column < 1000)
                    return platform::WindowPoint{x, y};
            }
        return std::nullopt;
    }

    // The window against the program's own composition of the screen: equal when nothing old or
    // unpainted is left in it.
    static double shownAsComposed(const std::string& name)
    {
        // The window is copied before completeComposition runs, so the comparison judges what was
        // already on show and not a picture taken after the full composition.
        const platform::Surface shown = windowPicture(name);
        completeComposition();
        return sameShare(shown, *screenBufferDc->target(),
                         platform::Rect::fromSize(0, 0, screenSize.width, screenSize.height));
    }
};

TEST_F(RealStartupView, AQuestionShowsItsLettersOnItsOwnPlate_NotOnTheMap)
{
    ASSERT_NO_FATAL_FAILURE(startPlayingSample());
    const platform::Surface before = windowPicture("question-before");
    bool asked = false;
    whenIdle([&] {
        asked = true;
        const auto question = topDialog();
        // A failed ASSERT leaves only this lambda, not the test, and the key that answers the
        // question is then never posted.
        ASSERT_NE(question, nullptr);
        EXPECT_TRUE(question->modal);
        const platform::Surface shown = windowPicture("question-shown");
        const std::vector<std::string> texts = expectTextsShown(shown, *question, "the end-turn question");
        EXPECT_FALSE(texts.empty());
        // The left padding of the box: the plate lies there, not the map seen before.
        const platform::Rect box = boxOf(*question);
        // A strip 18 pixels wide, set in 6 pixels from the left, top and bottom: a box 100 high
        // gives a strip 88 high. It must stay clear of the letters and the frame, or the
        // comparison would no longer be about the plate alone.
        const platform::Rect padding = platform::Rect::fromSize(box.left + 6, box.top + 6, 18, box.height() - 12);
        EXPECT_LT(sameShare(before, shown, padding), 0.2) << "the map shows through the question";
        // "No", the second button, by its key.
        platform::postMessage(mainWindow, platform::WM_KEYDOWN, '2');
    });
    const int side = currentSide;
    send(platform::WM_COMMAND, static_cast<std::uintptr_t>(command_id::endTurn));
    EXPECT_TRUE(asked) << "no question before the turn ended";
    EXPECT_EQ(currentSide, side) << "the turn went on after No";
}

TEST_F(RealStartupView, TheStatusLineNamesTheHexUnderTheMouse)
{
    ASSERT_NO_FATAL_FAILURE(startPlayingSample());
    const auto point = openMapPoint();
    ASSERT_TRUE(point.has_value());
    moveMouseTo(point->x, point->y);
    handlePending();
    const auto line = statusLinePanel();
    ASSERT_NE(line, nullptr);
    const std::vector<std::string> texts = expectTextsShown(windowPicture("status-line"), *line, "the status line");
    EXPECT_FALSE(texts.empty()) << "the status line holds no text";
}

TEST_F(RealStartupView, AfterEveryChangeOfSize_TheWindowShowsWhatTheProgramComposed)
{
    ASSERT_NO_FATAL_FAILURE(startPlayingSample());
    platform::showWindow(mainWindow, platform::ShowMode::normal);
    // The window shrinks and grows between these sizes, so both newly uncovered areas and cut-off
    // ones are tried.
    const platform::WindowSize sizes[] = {{760, 560}, {1000, 720}, {700, 520}};
    for (const platform::WindowSize size : sizes) {
        const std::string name = "resized-" + std::to_string(size.width) + "x" + std::to_string(size.height);
        ASSERT_TRUE(platform::setClientSize(mainWindow, size));
        // The new size may arrive only through pending messages, so up to 50 rounds are allowed.
        // The extra round after the loop handles what the change itself has queued, such as
        // repainting, before the picture is taken.
        for (int i = 0; i < 50 && platform::clientSize(mainWindow) != size; ++i)
            handlePending();
        handlePending();
        ASSERT_EQ(platform::clientSize(mainWindow), size);
        EXPECT_EQ(screenSize.width, size.width) << name;
        EXPECT_DOUBLE_EQ(shownAsComposed(name), 1.0) << name << ": the window keeps pieces the program did not draw";
        for (const auto& [id, box] : shownPanels()) {
            EXPECT_GE(box.left, 0) << name << ": panel " << id;
            EXPECT_LE(box.right, size.width) << name << ": panel " << id;
            EXPECT_LE(box.bottom, size.height) << name << ": panel " << id;
        }
    }
}

TEST_F(RealStartupView, LoadingASavedGame_KeepsTheMapSidePanelsDrawnUnderItsNotice)
{
    ASSERT_NO_FATAL_FAILURE(startPlayingSample());
    const std::filesystem::path saved = home_ / "played.sal";
    std::optional<std::string> fileAnswer = saved.string();
    // One script answers both the save and the later open request with the same path, so the game
    // loaded is the one just saved.
    platform::setFileDialogScript([&](const platform::FileDialogRequest&) { return fileAnswer; });
    send(platform::WM_COMMAND, static_cast<std::uintptr_t>(command_id::saveAs));
    handlePending();
    ASSERT_TRUE(std::filesystem::exists(saved));

    skipLeavePrompt = true;
    const platform::Surface before = windowPicture("load-before");
    // Boxes are recorded before loading, so a panel that vanishes is still checked at its old
    // place.
    const auto panels = shownPanels();
    ASSERT_FALSE(panels.empty());
    bool noticed = false;
    whenIdle([&] {
        noticed = true;
        const auto notice = topDialog();
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(notice->modal);
        const platform::Surface shown = windowPicture("load-notice");
        EXPECT_FALSE(expectTextsShown(shown, *notice, "the notice of the loaded game").empty());
        const platform::Rect noticeBox = boxOf(*notice);
        for (const auto& [id, box] : panels) {
            // A panel the notice overlaps, even partly, is skipped, since its pixels differ there
            // for a good reason.
            if (!box.intersected(noticeBox).isEmpty())
                continue;
            // Half the pixels is enough, which leaves room for panel contents that change with the
            // load.
            EXPECT_GT(sameShare(before, shown, box), 0.5) << "panel " << id << " is gone under the notice";
        }
        // Posted rather than sent, so the key is handled after this step has returned and the
        // follow-up step is registered.
        platform::postMessage(mainWindow, platform::WM_KEYDOWN, platform::VK_RETURN);
        // The side's briefing and news that may follow are closed as a player would.
        whenIdle([this] { answerStartQuestions(); });
    });
    send(platform::WM_COMMAND, static_cast<std::uintptr_t>(command_id::openScenario));
    handlePending();
    stopIdleSteps();
    EXPECT_TRUE(noticed) << "the loaded game showed no notice";
    EXPECT_EQ(programState, kStatePlay);
    EXPECT_DOUBLE_EQ(shownAsComposed("load-after"), 1.0);
}

}  // namespace

#endif
