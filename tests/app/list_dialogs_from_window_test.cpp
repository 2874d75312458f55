// The list dialogs of the sample scenario reached as the player reaches them: the A key opens the
// air unit report and closes it again, Shift+A the air briefing, the menu commands the same, and
// the planned combats list opens and closes, through the program's own window procedure.
#include "support/sample_game_fixture.h"

#include "app/command_handlers.h"
#include "app/dialog_prompts.h"
#include "app/program_startup.h"
#include "app/window_host.h"
#include "dialogs/dialog_entry_points.h"
#include "graphics/bitmap_sets.h"
#include "base/game_host.h"
#include "model/player_prompts.h"
#include "text/menu_commands.h"
#include "ui/base_dialog.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"
#include "ui/tooltip_services.h"

#include <filesystem>

#if defined(ZARVONNE_SCENARIOS_DIR)

namespace {

namespace cmd = command_id;

class ListDialogsFromWindowTest : public SampleGameTest {
protected:
    void TearDown() override
    {
        destroyTooltipWindow();
        holdKey(platform::VK_SHIFT, false);
        SampleGameTest::TearDown();
    }
    void key(int virtualKey) { send(platform::WM_KEYDOWN, static_cast<std::uintptr_t>(virtualKey)); }
    static int topId() { return dialogStack().empty() ? -1 : dialogStack().back()->dialogId(); }
    static int modalCount() { return countModalDialogs(); }
};

TEST_F(ListDialogsFromWindowTest, KeysAndMenusOpenAndCloseTheAirAndPlannedCombatLists)
{
    ASSERT_NO_FATAL_FAILURE(playSampleScenario());
    const int panels = modalCount();

    key('A');
    EXPECT_EQ(topId(), 2) << "the air unit report";
    key('A');  // its exit key
    EXPECT_EQ(modalCount(), panels);

    holdKey(platform::VK_SHIFT, true);
    key('A');
    holdKey(platform::VK_SHIFT, false);
    EXPECT_EQ(topId(), 1) << "the air briefing";
    key(platform::VK_ESCAPE);
    EXPECT_EQ(modalCount(), panels);

    command(cmd::airUnits);
    EXPECT_EQ(topId(), 2);
    key(platform::VK_RETURN);
    command(cmd::airBriefing);
    EXPECT_EQ(topId(), 1);
    key(platform::VK_RETURN);
    EXPECT_EQ(modalCount(), panels);

    ASSERT_TRUE(openDialogByClass("AllPlannedCombats", DialogOpening::Push, 1));
    EXPECT_EQ(topId(), 6);
    key('O');
    EXPECT_EQ(modalCount(), panels);
}

}  // namespace

#endif
