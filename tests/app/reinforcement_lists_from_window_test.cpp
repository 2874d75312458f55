// The reinforcement, inventory and replacement priority lists in the running program over the
// sample scenario: each command opens its list over the map, a title click sorts it, Escape closes
// it; in the map editor the inventory switches to the other side in its own place.
#include "support/sample_game_fixture.h"

#include "window_dialog_clicks.h"
#include "window_frames.h"

#include "dialogs/information/expected_reinforcements.h"
#include "dialogs/information/recent_reinforcements.h"
#include "dialogs/information/replacements_dialog.h"
#include "dialogs/units/replacement_priority_dialog.h"
#include "model/program_state.h"
#include "platform/virtual_keys.h"
#include "text/menu_commands.h"
#include "ui/button_components.h"
#include "ui/dialog_stack.h"
#include "ui/scrolling_stack_panel.h"
#include "ui/text_components.h"

#if defined(ZARVONNE_SCENARIOS_DIR)

namespace {

namespace cmd = command_id;
using window_clicks::click;
using window_clicks::find;
using window_clicks::title;

class ReinforcementListsFromWindowTest : public SampleGameTest {
protected:
    void SetUp() override
    {
        SampleGameTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(useClientSize({1024, 768}));
    }
    static int topId() { return dialogStack().empty() ? -1 : dialogStack().back()->dialogId(); }
    static BaseScrollingStackPanel* list()
    {
        const auto& root = dialogStack().back()->root;
        BaseScrollingStackPanel* found = nullptr;
        root->findComponent(root, [&](const ComponentPtr& c) {
            if (auto* l = dynamic_cast<BaseScrollingStackPanel*>(c.get()); l != nullptr && found == nullptr)
                found = l;
            return found != nullptr ? c : nullptr;
        });
        return found;
    }
};

TEST_F(ReinforcementListsFromWindowTest, EachCommandOpensItsList_ATitleClickSorts_EscapeCloses)
{
    ASSERT_NO_FATAL_FAILURE(playSampleScenario());
    struct Case {
        int command;
        int dialogId;
        const char* sortTitle;
        int sortColumn;
    };
    const Case cases[] = {
        {cmd::expectedReinforcements, kExpectedDialogId, "Unit", kExpectedUnitColumn},
        {cmd::recentReinforcements, kRecentDialogId, "Mission", kRecentMissionColumn},
        {cmd::replacements, kReplacementsDialogId, "On Hand", 1},
        {cmd::replacementPriorities, kUnitReplacementDialogId, "Formation", 1},
    };
    const int panels = dialogCount();
    for (const Case& c : cases) {
        command(c.command);
        ASSERT_EQ(topId(), c.dialogId) << c.command;
        ASSERT_NE(list(), nullptr) << c.command;
        TextComponent* heading = title(c.sortTitle);
        ASSERT_NE(heading, nullptr) << c.command;
        click(*heading);
        EXPECT_EQ(list()->sortColumn, c.sortColumn) << c.command;
        EXPECT_TRUE(list()->isSortAscending()) << c.command;
        send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
        EXPECT_EQ(dialogCount(), panels) << c.command;
    }
}

TEST_F(ReinforcementListsFromWindowTest, InTheMapEditorTheInventorySwitchesSidesInItsPlace)
{
    ASSERT_NO_FATAL_FAILURE(playSampleScenario());
    // The map editor's state over the loaded scenario.
    programState = kStateMapEditor;
    const int side = currentSide;
    const int before = dialogCount();
    command(cmd::replacements);
    ASSERT_EQ(topId(), kReplacementsDialogId);
    auto* sides = find<StandardLargeButtonComponent>(
        [](const StandardLargeButtonComponent& b) { return b.imageIndex == kInventorySwitchSidesPicture; });
    ASSERT_NE(sides, nullptr);
    click(*sides);
    EXPECT_NE(currentSide, side);
    EXPECT_EQ(topId(), kReplacementsDialogId);
    EXPECT_EQ(dialogCount(), before + 1) << "the new list took the old one's place";
    send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
    EXPECT_EQ(dialogCount(), before);
}


// The inventory is a modal list: opening it and redrawing it after a title click show only its own
// rectangle in the window, and that frame must be what the screen composed whole shows.
TEST_F(ReinforcementListsFromWindowTest, TheInventoryOpenedAndSortedShowsWhatTheWholeScreenComposedShows)
{
    ASSERT_NO_FATAL_FAILURE(playSampleScenario());
    window_frames::plainRedraw();
    command(cmd::replacements);
    ASSERT_EQ(topId(), kReplacementsDialogId);
    EXPECT_EQ(window_frames::differingPixels(window_frames::shownFrame(), window_frames::wholeComposition()), 0)
        << "opened";
    // A column twice (both directions), then another.
    for (const int column : {1, 1, 2}) {
        const char* heading = inventoryColumnTitle(column, true);
        ASSERT_NE(title(heading), nullptr) << heading;
        click(*title(heading));
        ASSERT_EQ(topId(), kReplacementsDialogId);
        EXPECT_EQ(window_frames::differingPixels(window_frames::shownFrame(), window_frames::wholeComposition()), 0)
            << "sorted by " << heading;
    }
    send(platform::WM_KEYDOWN, platform::VK_ESCAPE);
}

}  // namespace

#endif
