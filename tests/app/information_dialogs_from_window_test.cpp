// The situation briefing, the news summary and the diplomatic message of the sample scenario
// reached as the player reaches them: the game menu's commands and the online client's command
// with a game of its own.
#include "support/sample_game_fixture.h"

#include "app/window_host.h"
#include "graphics/main_window_messages.h"
#include "ui/base_dialog.h"
#include "model/program_state.h"
#include "pbem/online_client.h"
#include "text/menu_commands.h"
#include "ui/dialog_stack.h"

#if defined(ZARVONNE_SCENARIOS_DIR)

namespace {

namespace cmd = command_id;

// Opens the information dialogs through window messages and follows them by the dialog stack: a
// command should put a known dialog id on top, and a key should bring the count back to where it
// was. Dialogs that stay open are checked while they are up. Those that run their own loop need
// their closing key queued beforehand and are checked by the trace they leave.
class InformationDialogsFromWindowTest : public SampleGameTest {
protected:
    void TearDown() override
    {
        // The client is shared between tests, and the diplomacy test expects to begin with no
        // online game.
        onlineClient().gameList.currentOnlineGame.reset();
        SampleGameTest::TearDown();
    }
    void key(int virtualKey) { send(platform::WM_KEYDOWN, static_cast<std::uintptr_t>(virtualKey)); }
    // An empty stack gives -1, so a dialog that failed to open shows as a wrong id instead of a
    // crash.
    static int topId() { return dialogStack().empty() ? -1 : dialogStack().back()->dialogId(); }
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

    // A default game has an empty message, which separates "no game" from "nothing to read". It
    // must also be set before the pouch below is filled through it.
    onlineClient().gameList.currentOnlineGame = VostrelCPP::Game{};
    command(cmd::diplomacy);
    EXPECT_EQ(dialogCount(), before) << "an empty pouch";

    // The literal holds two backslashes and an n, not a line break character.
    onlineClient().gameList.currentOnlineGame->miscData.diplomaticPouch = "Greetings\\\\nfrom the north";
    command(cmd::diplomacy);
    EXPECT_EQ(topId(), 20);
    key(platform::VK_ESCAPE);
    EXPECT_EQ(dialogCount(), before);
}

TEST_F(InformationDialogsFromWindowTest, BriefingCommandAndTheGameEndRunTheirDialogsToTheEnd)
{
    ASSERT_NO_FATAL_FAILURE(playSampleScenario());
    const int before = dialogCount();
    struct Case {
        const char* what;
        std::function<void()> open;
        int id;
    };
    const Case cases[] = {
        {"Scenario Briefing", [this] { command(cmd::scenarioBriefing); }, 32},
        {"game over", [this] { send(kMsgGameEnded); }, 34},
    };
    for (const Case& c : cases) {
        // Clears the stored positions to -1, so a place found afterwards belongs to this case's
        // dialog.
        savedDialogGeometry.reset();
        // Waits in the dialog's own loop until the Escape closes it.
        platform::appendScriptedInput({mainWindow, platform::WM_KEYDOWN, platform::VK_ESCAPE, 0});
        c.open();
        // The dialog is already closed when `open` returns, so its stored position is what proves
        // it was shown.
        EXPECT_NE(savedDialogGeometry.x[static_cast<std::size_t>(c.id)], -1) << c.what << ": never placed";
        EXPECT_EQ(dialogCount(), before) << c.what;
    }
}

}  // namespace

#endif
