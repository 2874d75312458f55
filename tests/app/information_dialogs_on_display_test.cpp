// The situation briefing's pages, the news summary and the diplomatic message in the program as
// started for play, drawn over the map: every text shows its letters, the lines at their usual
// value show in the quieter (smaller) face, nothing is cut off by the window's edge; and a hot-seat
// game whose turn is ended opens the other side's briefing and then its news. Run again under
// Xvfb on a real X display, with a picture of the window for each.
#include "real_startup_fixture.h"

#include "app/turn_reports.h"
#include "app/window_host.h"
#include "fonts/font_table.h"
#include "graphics/presentation.h"
#include "model/program_state.h"
#include "options/player_options.h"
#include "pbem/online_client.h"
#include "text/menu_commands.h"
#include "ui/button_components.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#if defined(ZARVONNE_SCENARIOS_DIR) && defined(ZARVONNE_PROGRAM_FILE)

namespace {

class InformationDialogsOnDisplayTest : public RealStartupTest {
protected:
    void TearDown() override
    {
        onlineClient().gameList.currentOnlineGame.reset();
        RealStartupTest::TearDown();
    }

    static void command(int id)
    {
        send(platform::WM_COMMAND, static_cast<std::uintptr_t>(id));
        handlePending();
    }

    // A click on the top dialog's button showing `picture`, through the window.
    static bool clickButton(int picture)
    {
        const auto dialog = topDialog();
        if (dialog == nullptr || dialog->root == nullptr)
            return false;
        BaseComponent* found = nullptr;
        dialog->root->findComponent(dialog->root, [&](const ComponentPtr& c) -> ComponentPtr {
            if (const auto* b = dynamic_cast<const StandardLargeButtonComponent*>(c.get());
                b != nullptr && b->visible && b->imageIndex == picture && found == nullptr)
                found = c.get();
            return nullptr;
        });
        if (found == nullptr)
            return false;
        clickOn(*dialog, *found);
        handlePending();
        return true;
    }

    // Rows of the rectangle holding pixels of the colour: the height of the letters drawn.
    static int inkHeight(const platform::Surface& picture, const platform::Rect& area, platform::ColorRef colour)
    {
        const platform::Rect r = area.intersected(picture.bounds());
        int first = -1;
        int last = -1;
        for (int y = r.top; y < r.bottom; ++y)
            if (pixelsNear(picture, platform::Rect::fromSize(r.left, y, r.width(), 1), colour, 24) > 0) {
                first = first < 0 ? y : first;
                last = y;
            }
        return first < 0 ? 0 : last - first + 1;
    }

    // The quiet lines ("text", a setting at its usual value) are drawn in the smaller quiet face:
    // their letters stand lower than those of the lines around them. Returns the quiet lines seen.
    static int expectQuietLinesSmaller(const platform::Surface& picture, const BaseDialog& dialog)
    {
        int quietHeight = 0;
        int normalHeight = 0;
        int quietLines = 0;
        dialog.root->findComponent(dialog.root, [&](const ComponentPtr& c) -> ComponentPtr {
            const auto* text = dynamic_cast<const TextComponent*>(c.get());
            if (text == nullptr || text->font == nullptr || text->text.find_first_not_of(' ') == std::string::npos)
                return nullptr;
            // The component's name is a C string: compared by its letters.
            const std::string name = text->name != nullptr ? text->name : "";
            const bool quiet = name == "text";
            if (!quiet && name != "Text")
                return nullptr;
            const int h = inkHeight(picture, screenRectOf(dialog, *text), text->font->textColorFor(text->colourMode));
            (quiet ? quietHeight : normalHeight) = std::max(quiet ? quietHeight : normalHeight, h);
            quietLines += quiet ? 1 : 0;
            return nullptr;
        });
        if (quietLines > 0 && normalHeight > 0) {
            EXPECT_LT(quietHeight, normalHeight) << "the quiet lines are drawn as large as the others";
        }
        return quietLines;
    }
};

TEST_F(InformationDialogsOnDisplayTest, BriefingPagesDrawnOverTheMap)
{
    ASSERT_NO_FATAL_FAILURE(startPlayingSample());
    const std::size_t below = dialogStack().size();

    playerOptions.condensedSituationReport = false;
    command(command_id::situationBriefing);
    int quietLines = 0;
    const struct {
        int id;
        const char* name;
    } pages[] = {{60, "briefing-page-1"}, {61, "briefing-page-2"}, {62, "briefing-page-3"}};
    for (const auto& page : pages) {
        const auto dialog = topDialog();
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->dialogId(), page.id);
        const platform::Surface picture = shown(page.name);
        EXPECT_GE(expectTextsShown(picture, *dialog, page.name).size(), 5u) << page.name;
        quietLines += expectQuietLinesSmaller(picture, *dialog);
        expectInsideTheWindow(*dialog, page.name);
        // Next, from page 3 back to page 1.
        ASSERT_TRUE(clickButton(2)) << page.name << " has no next button";
    }
    EXPECT_GT(quietLines, 0) << "the sample's rules at their usual value show no quiet line";
    ASSERT_EQ(topDialog()->dialogId(), 60);
    // Paged on from page 3, the pointer lands on page 1's next button, lit as under the pointer.
    {
        const auto page1 = topDialog();
        const auto buttons = visibleComponentsOf<StandardLargeButtonComponent>(*page1);
        const auto next = std::find_if(buttons.begin(), buttons.end(), [](auto* b) { return b->imageIndex == 2; });
        ASSERT_NE(next, buttons.end());
        const platform::Rect r = screenRectOf(*page1, **next);
        const platform::WindowPoint pointer = platform::screenToClient(mainWindow, platform::cursorPos());
        EXPECT_TRUE(pointer.x >= r.left && pointer.x < r.right && pointer.y >= r.top && pointer.y < r.bottom)
            << "the pointer is at " << pointer.x << "," << pointer.y << ", not on the next button";
        EXPECT_EQ((*next)->buttonState, 2) << "the next button under the pointer is not lit";
    }
    ASSERT_TRUE(clickButton(101)) << "the expanded page 1 has no condense button";
    ASSERT_EQ(topDialog()->dialogId(), 60);
    EXPECT_TRUE(playerOptions.condensedSituationReport);
    const platform::Surface condensed = shown("briefing-condensed");
    EXPECT_GE(expectTextsShown(condensed, *topDialog(), "condensed briefing").size(), 5u);
    expectInsideTheWindow(*topDialog(), "the condensed briefing");
    send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
    handlePending();
    EXPECT_EQ(dialogStack().size(), below);
}

TEST_F(InformationDialogsOnDisplayTest, NewsAndDiplomaticMessageDrawnOverTheMap)
{
    ASSERT_NO_FATAL_FAILURE(startPlayingSample());
    const std::size_t below = dialogStack().size();
    for (int i = 0; i < 30; ++i)
        recordNewsMessage("A patrol reports movement near the ford, report " + std::to_string(i) + ".");
    command(command_id::recentNews);
    auto news = topDialog();
    ASSERT_NE(news, nullptr);
    ASSERT_EQ(news->dialogId(), 40);
    const platform::Surface withNews = shown("news-summary");
    // The title, 16 rows and the exit button's caption at least.
    EXPECT_GE(expectTextsShown(withNews, *news, "news summary").size(), 17u);
    expectInsideTheWindow(*news, "the news summary");
    send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
    handlePending();
    EXPECT_EQ(dialogStack().size(), below);

    installInformationDialogServices();
    onlineClient().gameList.currentOnlineGame = VostrelCPP::Game{};
    std::string pouch;
    for (int i = 1; i <= 20; ++i)
        pouch += "Line " + std::to_string(i) + " of our terms for the exchange of prisoners\\\\n";
    pouch += std::string(90, 'w');
    onlineClient().gameList.currentOnlineGame->miscData.diplomaticPouch = pouch;
    command(command_id::diplomacy);
    auto message = topDialog();
    ASSERT_NE(message, nullptr);
    ASSERT_EQ(message->dialogId(), 20);
    const platform::Surface withMessage = shown("diplomatic-message");
    EXPECT_GE(expectTextsShown(withMessage, *message, "diplomatic message").size(), 17u);
    expectInsideTheWindow(*message, "the diplomatic message");
    send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
    handlePending();
    EXPECT_EQ(dialogStack().size(), below);
}

// Hot seat: the turn ended with Yes, every later box closed with Escape. The other side starts
// with its briefing, then the news it has not seen.
TEST_F(InformationDialogsOnDisplayTest, HotSeatTurnEnd_OtherSideSeesBriefingThenNews)
{
    ASSERT_NO_FATAL_FAILURE(startPlayingSample());
    computerSides = 0;  // both forces played at this machine
    const std::size_t below = dialogStack().size();
    const int side = currentSide;
    recordNewsMessage("The bridge at the ford is held.");
    std::vector<int> boxes;
    std::function<void()> answer = [&] {
        if (const auto top = topDialog(); top != nullptr && top->modal) {
            boxes.push_back(top->dialogId());
            if (top->dialogId() == 60 || top->dialogId() == 40) {
                const std::string name = top->dialogId() == 60 ? "hot-seat-briefing" : "hot-seat-news";
                const platform::Surface picture = shown(name);
                EXPECT_FALSE(expectTextsShown(picture, *top, name).empty());
            }
            // The end-turn question is answered Yes, by its first button's key.
            platform::postMessage(mainWindow, platform::WM_KEYDOWN,
                                  boxes.size() == 1 ? '1' : platform::VK_ESCAPE);
        }
        whenIdle(answer);
    };
    whenIdle(answer);
    send(platform::WM_COMMAND, static_cast<std::uintptr_t>(command_id::endTurn));
    handlePending();
    stopIdleSteps();
    EXPECT_NE(currentSide, side) << "the turn did not pass to the other side";
    const auto briefing = std::find(boxes.begin(), boxes.end(), 60);
    ASSERT_NE(briefing, boxes.end()) << "no briefing at the other side's start";
    EXPECT_NE(std::find(briefing, boxes.end(), 40), boxes.end()) << "no news after the briefing";
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), 40), 1) << "the news opens once";
    EXPECT_EQ(dialogStack().size(), below);
}

}  // namespace

#endif
