// The situation briefing, the news summary and the diplomatic message of the sample scenario
// reached as the player reaches them: the game menu's commands, the online client's command with
// a game of its own, and the start of the other side's turn in a game at one computer.
#include "support/sample_game_fixture.h"

#include "app/window_host.h"
#include "model/program_state.h"
#include "model/turn_reports.h"
#include "pbem/online_client.h"
#include "platform/timers.h"
#include "text/menu_commands.h"
#include "ui/dialog_stack.h"

#include <vector>

#if defined(ZARVONNE_SCENARIOS_DIR)

namespace {

namespace cmd = command_id;

class InformationDialogsFromWindowTest : public SampleGameTest {
protected:
    void TearDown() override
    {
        platform::killTimer(mainWindow, kAnswerTimer);
        onlineClient().gameList.currentOnlineGame.reset();
        SampleGameTest::TearDown();
    }
    void key(int virtualKey) { send(platform::WM_KEYDOWN, static_cast<std::uintptr_t>(virtualKey)); }
    static int topId() { return dialogStack().empty() ? -1 : dialogStack().back()->dialogId(); }

    // From now on every briefing or news dialog that comes to the top is recorded and closed with
    // Escape, as the player closes it.
    void answerWithEscape()
    {
        platform::setTimer(mainWindow, kAnswerTimer, 10, [this](platform::WindowHandle, std::uint32_t, std::uint32_t) {
            const int id = topId();
            if ((id == 60 || id == 40) && (answered.empty() || answered.back() != id || !pressed)) {
                answered.push_back(id);
                pressed = true;
                platform::postMessage(mainWindow, platform::WM_KEYDOWN, platform::VK_ESCAPE);
            } else if (id != 60 && id != 40) {
                pressed = false;
            }
        });
    }

    static constexpr std::uint32_t kAnswerTimer = 0x63A;
    std::vector<int> answered;
    bool pressed = false;
};

TEST_F(InformationDialogsFromWindowTest, MenuCommandsOpenTheBriefingAndTheNews)
{
    ASSERT_NO_FATAL_FAILURE(playSampleScenario());
    const int before = dialogCount();

    command(cmd::situationBriefing);
    EXPECT_EQ(topId(), 60);
    key(platform::VK_ESCAPE);
    EXPECT_EQ(dialogCount(), before);

    command(cmd::recentNews);
    EXPECT_EQ(topId(), 40);
    key(platform::VK_RETURN);
    EXPECT_EQ(dialogCount(), before);
}

TEST_F(InformationDialogsFromWindowTest, DiplomacyCommandNeedsAnOnlineGameWithAMessage)
{
    ASSERT_NO_FATAL_FAILURE(playSampleScenario());
    installInformationDialogServices();
    const int before = dialogCount();

    command(cmd::diplomacy);
    EXPECT_EQ(dialogCount(), before) << "no online game";

    onlineClient().gameList.currentOnlineGame = VostrelCPP::Game{};
    command(cmd::diplomacy);
    EXPECT_EQ(dialogCount(), before) << "an empty pouch";

    onlineClient().gameList.currentOnlineGame->miscData.diplomaticPouch = "Greetings\\\\nfrom the north";
    command(cmd::diplomacy);
    EXPECT_EQ(topId(), 20);
    key(platform::VK_ESCAPE);
    EXPECT_EQ(dialogCount(), before);
}

TEST_F(InformationDialogsFromWindowTest, OtherSidesStartOpensTheBriefingThenItsNews)
{
    ASSERT_NO_FATAL_FAILURE(playSampleScenario());
    const int side = currentSide;
    // Both sides at this computer.
    computerSides = 0;
    host.sideStartDialogs = true;
    lastShownNewsCount[1 - side] = -1;  // the other side has news it has not seen
    answerWithEscape();
    choiceAnswers.assign(64, 1);
    command(cmd::endTurn);
    choiceAnswers.clear();
    EXPECT_NE(currentSide, side);
    EXPECT_EQ(answered, (std::vector<int>{60, 40}));
    EXPECT_EQ(lastShownNewsCount[currentSide], messageLogLineCount);
}

}  // namespace

#endif
