// New Game from the entry screen in the program started without a file: the start dialog's
// "NEW GAME" opens the scenario browser on the tutorials, where the sample is listed; Side changes
// the play mode and Play starts the sample in that mode; Cancel brings the start dialog back.
#include "real_startup_fixture.h"

#include "dialogs/information/play_modes.h"
#include "dialogs/information/scenario_browser.h"
#include "dialogs/information/start_dialog.h"
#include "text/game_text.h"
#include "ui/button_components.h"

#include <algorithm>
#include <string>
#include <vector>

#if defined(ZARVONNE_SCENARIOS_DIR) && defined(ZARVONNE_PROGRAM_FILE)

namespace {

class NewGameFromWindowTest : public RealStartupTest {
protected:
    // The program at its entry screen, the window active, the sample there to be chosen.
    // Call through ASSERT_NO_FATAL_FAILURE.
    void startAtEntryScreen()
    {
        ASSERT_TRUE(std::filesystem::exists(sampleScenario()));
        ASSERT_NO_FATAL_FAILURE(RealStartupTest::startAtEntryScreen());
    }
    static void click(const BaseComponent& c) { clickOn(*topDialog(), c); }
    static void clickNewGame()
    {
        StartTextButtonComponent* newGame = nullptr;
        topDialog()->root->findComponent(topDialog()->root, [&](const ComponentPtr& c) -> ComponentPtr {
            if (auto* b = dynamic_cast<StartTextButtonComponent*>(c.get()); b != nullptr && b->caption == INIT_BUTTON_CHOICE_0)
                newGame = b;
            return nullptr;
        });
        ASSERT_NE(newGame, nullptr);
        click(*newGame);
    }
    static StandardLargeButtonComponent* largeButton(int imageIndex)
    {
        StandardLargeButtonComponent* found = nullptr;
        topDialog()->root->findComponent(topDialog()->root, [&](const ComponentPtr& c) -> ComponentPtr {
            if (auto* b = dynamic_cast<StandardLargeButtonComponent*>(c.get()); b != nullptr && b->imageIndex == imageIndex)
                found = b;
            return nullptr;
        });
        return found;
    }
    static GameSelectDialogNew* browser() { return dynamic_cast<GameSelectDialogNew*>(topDialog().get()); }
    static std::vector<std::string> listed()
    {
        std::vector<std::string> names;
        if (browser() != nullptr)
            for (const ScenarioEntry& e : *browser()->entries)
                names.push_back(e.displayName);
        return names;
    }
};

TEST_F(NewGameFromWindowTest, NewGameListsTheSample_SideThenPlayStartsItInThatMode)
{
    ASSERT_NO_FATAL_FAILURE(startAtEntryScreen());
    // From computer against computer to two players here: the game then waits for the player.
    playMode = kComputerBoth;
    std::vector<std::string> names;
    char chosenMode = 0;
    // Inside the browser's own loop: Side once, then Play.
    whenIdle([&, this] {
        names = listed();
        if (browser() == nullptr || browser()->sideButton == nullptr || largeButton(0) == nullptr) {
            send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
            return;
        }
        click(*browser()->sideButton);
        chosenMode = browser()->playMode;
        // A question the start of play asks is answered as at any start.
        whenIdle([this] { answerStartQuestions(); });
        click(*largeButton(0));
    });
    ASSERT_NO_FATAL_FAILURE(clickNewGame());
    for (int i = 0; i < 20 && programState != kStatePlay; ++i)
        handlePending();
    stopIdleSteps();
    EXPECT_NE(std::find(names.begin(), names.end(), "Verrin Crossing"), names.end());
    EXPECT_EQ(programState, kStatePlay);
    EXPECT_EQ(chosenMode, kHotseat);
    EXPECT_EQ(playMode, kHotseat);
    EXPECT_EQ(computerSides, 2);
}

TEST_F(NewGameFromWindowTest, CancelBringsTheStartDialogBack)
{
    ASSERT_NO_FATAL_FAILURE(startAtEntryScreen());
    bool browserShown = false;
    whenIdle([&] {
        browserShown = browser() != nullptr;
        send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
    });
    ASSERT_NO_FATAL_FAILURE(clickNewGame());
    for (int i = 0; i < 5; ++i)
        handlePending();
    EXPECT_TRUE(browserShown);
    EXPECT_EQ(programState, kStateEntryScreen);
    EXPECT_NE(dynamic_cast<StartDialog*>(topDialog().get()), nullptr);
    EXPECT_EQ(chosenScenarioPath, "");
}

}  // namespace

#endif
