// A modal dialog over a game in play, with input posted to the window's queue as the player gives
// it: menu commands, the close command and shortcut keys wait until the dialog closes.
#include "support/sample_game_fixture.h"

#include "dialogs/units/formation_dialog.h"
#include "app/preferences.h"
#include "model/formation_table.h"
#include "model/play_state.h"
#include "platform/choice_dialogs.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "support/test_dialog.h"
#include "text/menu_commands.h"
#include "ui/dialog_stack.h"
#include "ui/stack_panels.h"

#include <string>
#include <vector>

#if defined(ZARVONNE_SCENARIOS_DIR)

namespace {

class ModalDialogFromWindowTest : public SampleGameTest {
protected:
    void TearDown() override
    {
        platform::setChoiceDialogScript(nullptr);
        SampleGameTest::TearDown();
    }

    // The grid command, the close command and the formation key, through the queue.
    static void postPlayerInput()
    {
        platform::postMessage(mainWindow, platform::WM_COMMAND, static_cast<std::uintptr_t>(command_id::gridVisible));
        platform::postMessage(mainWindow, platform::WM_CLOSE);
        platform::postMessage(mainWindow, platform::WM_KEYDOWN, 'F');
        platform::Message m;
        for (int i = 0; i < 500 && platform::peekMessage(m, platform::WindowHandle::none, 0, 0, platform::PM_REMOVE);
             ++i)
            platform::dispatchMessage(m);
    }
};

TEST_F(ModalDialogFromWindowTest, CommandsCloseAndKeysAreIgnoredUnderIt_AndTakenAfterItCloses)
{
    ASSERT_NO_FATAL_FAILURE(playSampleScenario());
    std::vector<std::string> asked;
    // The leave prompt is cancelled: the game stays.
    platform::setChoiceDialogScript([&asked](const platform::ChoiceRequest& request) {
        asked.push_back(request.title);
        return 1;
    });
    selectedFormation = formationAt(0, 0);
    ASSERT_NE(selectedFormation, nullptr);
    mapOptions.grid = 0;

    auto modal = std::make_shared<zarvonne::test::TestDialog>(24);
    ASSERT_TRUE(modal->modal);
    modal->build = [](zarvonne::test::TestDialog& d) {
        d.root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 0, "Root");
        d.root->addChildPanel(new BaseComponent("box"))->setPreferredSize(120, 40);
    };
    pushDialog(modal, [] {});
    ASSERT_EQ(dialogStack().back(), modal);
    postPlayerInput();
    EXPECT_EQ(mapOptions.grid, 0) << "menu command";
    EXPECT_TRUE(asked.empty()) << "close command";
    EXPECT_EQ(dialogStack().back(), modal) << "shortcut key";
    EXPECT_EQ(programState, kStatePlay);

    closeDialog(modal);
    ASSERT_TRUE(dialogStack().empty() || dialogStack().back() != modal);
    postPlayerInput();
    EXPECT_EQ(mapOptions.grid, 1) << "menu command";
    EXPECT_EQ(asked.size(), 1U) << "close command: the leave prompt";
    ASSERT_FALSE(dialogStack().empty());
    EXPECT_EQ(dialogStack().back()->dialogId(), kFormationDialogId) << "shortcut key";
    EXPECT_EQ(programState, kStatePlay);
    selectedFormation = nullptr;
}

}  // namespace

#endif
