// The start dialog over a real window: the five buttons each close it and hand their command to
// the shell, and the layout holds on a play area too small for its margins.
#include "dialogs/information/start_dialog.h"

#include "dialogs/game_screen_services.h"
#include "graphics/screen_layout.h"
#include "platform/virtual_keys.h"
#include "support/modal_dialog_fixture.h"
#include "text/game_text.h"
#include "text/menu_commands.h"
#include "ui/button_components.h"
#include "ui/dialog_stack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zarvonne::test {
namespace {

// Opens the start dialog with pushStartDialogOnce, clicks its buttons by caption, and reads the
// commands they post from the window's message queue. The play area is a global the dialog is laid
// out in, so each test starts from 800 by 600 and the old size is put back afterwards. The queue
// outlives a dialog, so it has to be emptied before a click whose command is to be checked.
class StartDialogTest : public ModalDialogTest {
protected:
    void SetUp() override
    {
        ModalDialogTest::SetUp();
        savedArea_ = layoutArea;
        layoutArea = LayoutSize{800, 600};
    }
    void TearDown() override
    {
        layoutArea = savedArea_;
        ModalDialogTest::TearDown();
    }

    // Null means either that no dialog is open or that the top one is of another type.
    static StartDialog* startDialogOnTop()
    {
        return dialogStack().empty() ? nullptr : dynamic_cast<StartDialog*>(dialogStack().back().get());
    }
    // Gives the first button with this caption, or null; the dialog keeps ownership.
    static StartTextButtonComponent* button(const std::string& caption)
    {
        for (StartTextButtonComponent* b : allInTopDialog<StartTextButtonComponent>())
            if (b->caption == caption)
                return b;
        return nullptr;
    }
    // The commands posted to the main window, taken from the queue.
    static std::vector<int> takePostedCommands()
    {
        std::vector<int> commands;
        platform::Message m;
        // The lowest and highest message are both WM_COMMAND, so other messages stay in the queue.
        // Taking each one out is what brings the loop to an end.
        while (platform::peekMessage(m, platform::WindowHandle::none, platform::WM_COMMAND, platform::WM_COMMAND,
                                     platform::PM_REMOVE))
            commands.push_back(static_cast<int>(m.wParam));
        return commands;
    }

private:
    LayoutSize savedArea_;
};

TEST_F(StartDialogTest, EachButtonClosesTheDialogAndPostsItsCommand)
{
    struct Case {
        const char* caption;
        int command;
    };
    const Case cases[] = {
        {INIT_BUTTON_CHOICE_0, command_id::goToGame},
        {INIT_BUTTON_CHOICE_1, command_id::openSavedGame},
        {INIT_BUTTON_CHOICE_4, command_id::enterScenarioEditor},
        {INIT_BUTTON_CHOICE_5, command_id::onlinePlay},
        {INIT_BUTTON_QUIT_TITLE, command_id::quitProgram},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // Drops commands left from before, so the check at the end of the round sees only what
        // this click posted.
        takePostedCommands();
        pushStartDialogOnce();
        ASSERT_NE(startDialogOnTop(), nullptr);
        EXPECT_FALSE(startDialogOnTop()->modal);
        StartTextButtonComponent* b = button(c.caption);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->toolTipText, c.caption);
        // The click closes the dialog that holds the button, so the pointer is not used after
        // this.
        ScriptedSteps::clickComponent(*b);
        EXPECT_EQ(startDialogOnTop(), nullptr);
        // Comparing with a list of one also catches a command that is posted twice.
        EXPECT_EQ(takePostedCommands(), std::vector<int>{c.command});
    }
}

TEST_F(StartDialogTest, ButtonsStandInTheirOrderWithoutACloseSpot)
{
    pushStartDialogOnce();
    ASSERT_NE(startDialogOnTop(), nullptr);
    EXPECT_FALSE(startDialogOnTop()->showCloseBox);
    EXPECT_EQ(startDialogOnTop()->dialogId(), 64);
    std::vector<std::string> captions;
    // Starts below zero so that a first button at the very top, 0, would still pass.
    int lastTop = -1;
    for (StartTextButtonComponent* b : allInTopDialog<StartTextButtonComponent>()) {
        captions.push_back(b->caption);
        EXPECT_GT(b->top(), lastTop) << b->caption;
        lastTop = b->top();
    }
    EXPECT_EQ(captions, (std::vector<std::string>{INIT_BUTTON_CHOICE_0, INIT_BUTTON_CHOICE_1, INIT_BUTTON_CHOICE_4,
                                                  INIT_BUTTON_CHOICE_5, INIT_BUTTON_QUIT_TITLE}));
    // Escape is no way out: only a button closes it.
    for (int key : {platform::VK_ESCAPE, platform::VK_RETURN})
        filterDialogMessage(platform::activeWindow(), platform::WM_KEYDOWN, static_cast<std::uintptr_t>(key), 0);
    EXPECT_NE(startDialogOnTop(), nullptr);
    EXPECT_TRUE(takePostedCommands().empty());
}

TEST_F(StartDialogTest, PlayAreaWithinTheMarginsLaysOutEmptyPanels)
{
    // The panel height is expected to be 0 for all four areas, so it is held at zero and does not
    // follow the play area below that.
    for (int height : {60, 59, 58, 0}) {
        SCOPED_TRACE(height);
        // The dialog of the round before has to go first: with one still open, pushStartDialogOnce
        // adds no other, and the new area would not be tried.
        closeAllDialogs();
        layoutArea = LayoutSize{800, height};
        pushStartDialogOnce();
        ASSERT_NE(startDialogOnTop(), nullptr);
        const ComponentPtr main = ScriptedSteps::findInTopDialog(
            [](const BaseComponent& c) { return c.name != nullptr && std::string(c.name) == "mainPanel"; });
        ASSERT_NE(main, nullptr);
        // Never a size the layout would read as "from content" or "stretch".
        EXPECT_EQ(main->preferredHeight, 0);
        // The buttons are still created when their panel has no height.
        EXPECT_NE(button(INIT_BUTTON_QUIT_TITLE), nullptr);
    }
}

TEST_F(StartDialogTest, OnlyOneStartDialogAtATime_AndClosingLeavesTheOthers)
{
    auto other = boxDialog(3, 40, 40, panelSettings(1));
    pushDialog(other);
    // Called twice on purpose; the second call must find the first dialog and add nothing.
    pushStartDialogOnce();
    pushStartDialogOnce();
    int starts = 0;
    // The whole stack is searched, since a second start dialog need not be on top.
    for (const auto& dialog : dialogStack())
        starts += dynamic_cast<StartDialog*>(dialog.get()) != nullptr ? 1 : 0;
    EXPECT_EQ(starts, 1);
    closeStartDialogs();
    ASSERT_EQ(dialogStack().size(), 1u);
    // Compares the pointers, so it is the same dialog that remains and not an equal one.
    EXPECT_EQ(dialogStack().front(), other);
}

}  // namespace
}  // namespace zarvonne::test
