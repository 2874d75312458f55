// The unit view beside the map in the program as started, while a battle planned on the sample
// is fought through End Turn with progress messages on: each round fought moves the combat marker
// one pip on, and a phase end with time left shows the turn used (without progress messages the
// bars are left alone: the combat tests). Run again under Xvfb on a real X display, with a
// picture of the window at each round.
#include "real_startup_fixture.h"
#include "sample_front.h"

#include "app/window_host.h"
#include "base/game_host.h"
#include "engine/attack_order_commands.h"
#include "graphics/presentation.h"
#include "model/attack_orders.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/shell_settings.h"
#include "options/player_options.h"
#include "panels/map_panel_manager.h"
#include "panels/unit_view_panel.h"
#include "text/menu_commands.h"
#include "ui/alert_dialog.h"
#include "ui/decorations.h"

#include <algorithm>
#include <string>
#include <vector>

#if defined(ZARVONNE_SCENARIOS_DIR) && defined(ZARVONNE_PROGRAM_FILE)

namespace {

// The window's own host, noting each progress mode the game asks for with the unit view's bars as
// they then stand, and a picture of the window for the first rounds.
class WatchedWindowHost : public WindowHost {
public:
    struct Step {
        int mode;
        int marker;
        int used;
    };
    void redrawUnitPanels(int progressMode) override
    {
        WindowHost::redrawUnitPanels(progressMode);
        const auto& view = mapPanelSlots.unitViewNew;
        Step step{progressMode, -2, -2};
        if (view != nullptr && view->combatBar != nullptr && view->turnBar != nullptr)
            step = {progressMode, view->combatBar->singlePip, view->turnBar->filledPips};
        steps.push_back(step);
        if (takePicture && (steps.size() <= 3 || progressMode == 5))
            takePicture(steps.size());
    }
    std::vector<Step> steps;
    std::function<void(std::size_t)> takePicture;
};

class UnitPanelsOnDisplayTest : public RealStartupTest {
protected:
    void TearDown() override
    {
        moveDisplayOptions = MoveDisplayOptions{};
        playerOptions = PlayerOptions{};
        RealStartupTest::TearDown();
    }
    // Every box the turn's end shows is answered: a question with its first button, any other with
    // Escape.
    void answerBoxes()
    {
        if (const auto top = topDialog(); top != nullptr && top->modal) {
            const bool question = dynamic_cast<const AlertDialog*>(top.get()) != nullptr;
            platform::postMessage(mainWindow, platform::WM_KEYDOWN,
                                  question ? static_cast<std::uintptr_t>('1') : platform::VK_ESCAPE);
        }
        whenIdle([this] { answerBoxes(); });
    }
};

TEST_F(UnitPanelsOnDisplayTest, ABattleFoughtInPlayMovesTheCombatMarkerEachRound)
{
    ASSERT_NO_FATAL_FAILURE(startPlayingSample());
    playerOptions.combatReportingNumber = 0;  // no report waits after each battle
    computerSides = 2;                        // both forces played here: no computer turn
    moveDisplayOptions.progressMessages = true;
    const std::shared_ptr<MapPanelUnitViewNew> view = mapPanelSlots.unitViewNew;
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->visible) << "the unit view stands beside the map in play";
    GameHost& programHost = gameHost();

    const SampleFront front = makeSampleFront();
    ASSERT_NE(front.first, nullptr) << "two units of the side to move beside an enemy";
    setUnitAttackTarget(front.first, front.column, front.row, kStatusAttack);
    setUnitAttackTarget(front.second, front.column, front.row, kStatusAttack);
    ASSERT_TRUE(hasAttackOrder(front.first));
    const int markerBefore = view->combatBar->singlePip;
    const platform::Rect bars = screenRectOf(*view, *view->barsPanel);
    presentScreen(true, false);
    copyScreenToWindow(true, true);
    std::vector<platform::Surface> pictures;
    pictures.push_back(windowPicture("unit-view-before-the-battle"));

    WatchedWindowHost watched;
    watched.takePicture = [&](std::size_t step) {
        copyScreenToWindow(true, true);
        pictures.push_back(windowPicture("unit-view-battle-step-" + std::to_string(step)));
    };
    setGameHost(&watched);
    whenIdle([this] { answerBoxes(); });
    send(platform::WM_COMMAND, static_cast<std::uintptr_t>(command_id::endTurn));
    stopIdleSteps();
    setGameHost(&programHost);
    handlePending();
    presentScreen(true, false);
    copyScreenToWindow(true, true);
    const platform::Surface after = windowPicture("unit-view-after-the-battle");
    EXPECT_NE(front.first->targetColumn, front.column) << "the battle was fought and the orders spent";

    std::vector<int> modes;
    for (const WatchedWindowHost::Step& s : watched.steps)
        modes.push_back(s.mode);
    const auto rounds = std::count(modes.begin(), modes.end(), 1);
    // One step of the marker for each round fought, wrapping past the last pip.
    ASSERT_GT(rounds, 0);
    int marker = markerBefore;
    for (const WatchedWindowHost::Step& s : watched.steps) {
        if (s.mode != 1) {
            marker = -1;  // cleared, or the turn's use shown in its place
            continue;
        }
        marker = marker >= 10 ? 0 : marker + 1;
        EXPECT_EQ(s.marker, marker);
        EXPECT_EQ(s.used, -1) << "the turn bar is empty while battles are fought";
    }
    // The marker is seen in the window from the first round on, and moving between rounds.
    ASSERT_GE(pictures.size(), 2u);
    for (std::size_t k = 1; k < pictures.size() && k <= static_cast<std::size_t>(rounds); ++k)
        EXPECT_LT(sameShare(pictures[k - 1], pictures[k], bars), 1.0) << "the bars look the same after round " << k;
    // A phase end with time left shows the turn used; the marker is gone.
    if (std::find(modes.begin(), modes.end(), 5) != modes.end()) {
        EXPECT_EQ(modes.back(), 5);
        EXPECT_EQ(watched.steps.back().marker, -1);
        EXPECT_EQ(watched.steps.back().used, turnRoundsUsed);
        EXPECT_LT(sameShare(pictures[1], after, bars), 1.0);
    }
}

}  // namespace

#endif
