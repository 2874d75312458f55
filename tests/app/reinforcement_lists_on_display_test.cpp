// The expected reinforcements list over the map of the program as started for play, and the
// inventory list of the map editor with a pool number typed into its prompt and the side switched,
// all drawn into the window: every text shows its letters there. Run again under Xvfb on a real X
// display, with a picture of the window for each step.
#include "real_startup_fixture.h"

#include "window_dialog_clicks.h"

#include "dialogs/information/expected_reinforcements.h"
#include "dialogs/information/replacements_dialog.h"
#include "graphics/presentation.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "text/menu_commands.h"
#include "ui/button_components.h"
#include "ui/scrolling_stack_panel.h"

#include <string>

#if defined(ZARVONNE_SCENARIOS_DIR) && defined(ZARVONNE_PROGRAM_FILE)

namespace {

namespace cmd = command_id;

class ReinforcementListsOnDisplayTest : public RealStartupTest {
protected:
    static void command(int id) { send(platform::WM_COMMAND, static_cast<std::uintptr_t>(id)); }
    // The box of a dialog lies inside a window of the smallest screen the lists are laid out
    // for: nothing cut off by its edge. (The offscreen window is narrower than that.)
    static void expectInsideWindow(const BaseDialog& dialog, const platform::Surface& picture)
    {
        if (picture.width() < 1024)
            return;
        const platform::Rect box = boxOf(dialog);
        EXPECT_GE(box.left, 0);
        EXPECT_GE(box.top, 0);
        EXPECT_LE(box.right, picture.width());
        EXPECT_LE(box.bottom, picture.height());
    }
};

TEST_F(ReinforcementListsOnDisplayTest, ExpectedReinforcementsListOverTheMap)
{
    ASSERT_NO_FATAL_FAILURE(startPlayingSample());
    const std::size_t below = dialogStack().size();
    command(cmd::expectedReinforcements);
    handlePending();
    auto list = std::dynamic_pointer_cast<ReinforcementsExpectedDialogNew>(topDialog());
    ASSERT_NE(list, nullptr);
    const platform::Surface picture = shown("expected-reinforcements");
    expectInsideWindow(*list, picture);
    const std::vector<std::string> texts = expectTextsShown(picture, *list, "expected reinforcements");
    for (const char* title : {"Turn", "Date", "Location", "Unit", "Formation", "Icon Type", "Unit Info"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), title), texts.end()) << title;
    send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
    handlePending();
    EXPECT_EQ(dialogStack().size(), below);
}

// In the map editor the inventory's numbers are buttons: one is clicked, its prompt answered by
// typing, and the pool holds the typed number; then the other side's list takes the list's place.
TEST_F(ReinforcementListsOnDisplayTest, InTheMapEditorAPoolNumberIsTypedIn_ThenTheSideSwitched)
{
    ASSERT_NO_FATAL_FAILURE(startEditingSample());
    const std::size_t below = dialogStack().size();
    const int side = currentSide;
    command(cmd::replacements);
    handlePending();
    auto inventory = std::dynamic_pointer_cast<ReplacementsDialog>(topDialog());
    ASSERT_NE(inventory, nullptr);
    ASSERT_NE(inventory->list, nullptr);
    ASSERT_GT(inventory->list->rowCount(), 0) << "the sample's side uses equipment";
    EXPECT_FALSE(inventory->list->play);
    const platform::Surface listPicture = shown("inventory-editor");
    expectInsideWindow(*inventory, listPicture);
    expectTextsShown(listPicture, *inventory, "inventory in the map editor");

    // The first row's "On Hand" button, found in drawing order.
    const std::string prompt = replacementFieldPrompt(kAvailableField);
    auto* onHand = window_clicks::find<WideButtonComponent>(
        [&](const WideButtonComponent& b) { return b.toolTipText == prompt; });
    ASSERT_NE(onHand, nullptr);
    const int type = inventory->list->entries[static_cast<std::size_t>(inventory->list->firstRow)];
    const int wanted = replacementPools[side][type].available == 4321 ? 1234 : 4321;
    bool asked = false;
    whenIdle([&] {
        // The prompt is the modal dialog on top while its own loop waits.
        const auto top = topDialog();
        asked = top != nullptr && top->modal && top != inventory;
        if (asked)
            shown("inventory-number-prompt");
        for (int i = 0; i < 6; ++i)
            platform::postMessage(mainWindow, platform::WM_KEYDOWN, platform::VK_BACK);
        for (const char c : std::to_string(wanted))
            platform::postMessage(mainWindow, platform::WM_CHAR, static_cast<unsigned char>(c));
        platform::postMessage(mainWindow, platform::WM_KEYDOWN, platform::VK_RETURN);
    });
    window_clicks::click(*onHand);
    handlePending();
    EXPECT_TRUE(asked) << "the number was asked for in a prompt";
    EXPECT_EQ(replacementPools[side][type].available, wanted);
    ASSERT_EQ(topDialog(), inventory);
    auto* edited = window_clicks::find<WideButtonComponent>(
        [&](const WideButtonComponent& b) { return b.toolTipText == prompt; });
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(edited->caption, std::to_string(wanted));
    const platform::Surface editedPicture = shown("inventory-number-edited");
    expectTextsShown(editedPicture, *inventory, "inventory after the edit");

    auto* sides = window_clicks::find<StandardLargeButtonComponent>(
        [](const StandardLargeButtonComponent& b) { return b.imageIndex == kInventorySwitchSidesPicture; });
    ASSERT_NE(sides, nullptr);
    window_clicks::click(*sides);
    handlePending();
    EXPECT_NE(currentSide, side);
    auto other = std::dynamic_pointer_cast<ReplacementsDialog>(topDialog());
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, inventory);
    EXPECT_EQ(other->list->force, currentSide);
    EXPECT_EQ(dialogStack().size(), below + 1) << "the other side's list took the list's place";
    expectTextsShown(shown("inventory-other-side"), *other, "inventory of the other side");
    send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
    handlePending();
    EXPECT_EQ(dialogStack().size(), below);
}

}  // namespace

#endif
