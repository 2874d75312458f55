// The classic screen in a game of the sample scenario, through the real window: the pointer over
// the map fills both status lines and the tooltip; in the classic layout the end-turn button,
// confirmed, hands the turn to the other side.
#include "panels/control_panel.h"
#include "panels/map_panel_manager.h"

#include "support/sample_game_fixture.h"
#include "app/command_handlers.h"
#include "app/dialog_prompts.h"
#include "app/program_startup.h"
#include "app/window_host.h"
#include "graphics/bitmap_sets.h"
#include "mapview/hover_status.h"
#include "graphics/map_geometry.h"
#include "graphics/presentation.h"
#include "model/core_hooks.h"
#include "model/player_prompts.h"
#include "model/unit_table.h"
#include "panels/map_side_panel_services.h"
#include "panels/status_line.h"
#include "text/game_text.h"
#include "ui/tooltip_services.h"

#include <gtest/gtest.h>

#include <filesystem>

#if defined(ZARVONNE_SCENARIOS_DIR)

namespace {

class ClassicPlayTest : public SampleGameTest {
protected:
    void pointAt(LayoutPoint p)
    {
        cursorPos = p;
        platform::setCursorPos(platform::clientToScreen(mainWindow, {p.x, p.y}));
        send(platform::WM_MOUSEMOVE, 0, platform::makeLParam(p.x, p.y));
    }
};

TEST_F(ClassicPlayTest, HoverFillsTheLines_TheEndTurnButtonSwitchesSides)
{
    ASSERT_NO_FATAL_FAILURE(playSampleScenario());

    // The pointer in the middle of the map: the upper line names the place, the tooltip follows.
    const LayoutPoint middle{mapAreaRect.x + mapAreaRect.width / 2, mapAreaRect.y + mapAreaRect.height / 2};
    pointAt(middle);
    updateHoverStatus(0, true);
    if (platform::activeWindow() == mainWindow) {
        EXPECT_EQ(statusLineTexts()[1].rfind("Location ", 0), 0u) << statusLineTexts()[1];
        EXPECT_EQ(tooltipWindowTexts().line2, statusLineTexts()[1]);
    }

    // The classic layout, as its switch lays the screen out, on a screen with room for the panel.
    screenSize = LayoutSize{1024, 768};
    computePanelLayout();
    resetMapPanels(true);
    redrawScreen();
    const int side = currentSide;
    const ControlPanelGeometry g = controlPanelGeometry();
    const LayoutPoint endTurn{panelButtonX(g, 3) + 12, panelButtonY(g, 0) + 12};
    std::string line1;
    std::string line2;
    const platform::Cursor* cursor = nullptr;
    cursorPos = endTurn;
    controlPanelHoverTexts(line1, line2, cursor);
    EXPECT_EQ(line1, END_YOUR_TURN_HELP);

    // The rules' calls to the turn gauge reach the panel's gauge.
    ASSERT_GT(turnGauge.diameter, 0);
    hook::animateTurnGauge(0);
    hook::animateTurnGauge(1);
    EXPECT_TRUE(turnGauge.sweeping);
    EXPECT_EQ(turnGauge.sweepAngle, turnGauge.step);

    choiceAnswers.assign(64, 1);  // "Yes", and every notice of the new phase
    pointAt(endTurn);
    send(platform::WM_LBUTTONDOWN, 0, platform::makeLParam(endTurn.x, endTurn.y));
    send(platform::WM_LBUTTONUP, 0, platform::makeLParam(endTurn.x, endTurn.y));
    choiceAnswers.clear();
    EXPECT_NE(currentSide, side);
    EXPECT_FALSE(choices.empty()) << "the end of the turn was asked";
}

}  // namespace

#endif
