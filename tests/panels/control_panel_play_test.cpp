// The classic screen in a game of the sample scenario, through the real window: the pointer over
// the map fills both status lines and the tooltip; in the classic layout the end-turn button,
// confirmed, hands the turn to the other side.
#include "panels/control_panel.h"
#include "panels/map_panel_manager.h"

#include "app/command_fixture.h"
#include "app/command_handlers.h"
#include "app/dialog_prompts.h"
#include "app/program_startup.h"
#include "app/window_host.h"
#include "graphics/bitmap_sets.h"
#include "graphics/display_services.h"
#include "graphics/map_geometry.h"
#include "graphics/presentation.h"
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

class ClassicPlayTest : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        host.skipAnimations = true;
        setGameHost(&host);
        prompts = std::make_unique<DialogPrompts>(mainWindow);
        setPlayerPrompts(prompts.get());
        registerCoreHooks();
        installScenarioGraphicsSetup();
        programState = kStateEntryScreen;
    }
    void TearDown() override
    {
        setPlayerPrompts(nullptr);
        setGameHost(nullptr);
        CommandTest::TearDown();
    }
    void pointAt(LayoutPoint p)
    {
        cursorPos = p;
        platform::setCursorPos(platform::clientToScreen(mainWindow, {p.x, p.y}));
        send(platform::WM_MOUSEMOVE, 0, platform::makeLParam(p.x, p.y));
    }

    WindowHost host;
    std::unique_ptr<DialogPrompts> prompts;
};

TEST_F(ClassicPlayTest, HoverFillsTheLines_TheEndTurnButtonSwitchesSides)
{
    const std::string sample = std::string(ZARVONNE_SCENARIOS_DIR) + "/Verrin Crossing.sce";
    ASSERT_TRUE(std::filesystem::exists(sample));
    EXPECT_FALSE(openCommandLineFile(std::string("--play \"").append(sample).append("\"")));
    ASSERT_TRUE(startCommandLineGame());
    ASSERT_EQ(programState, kStatePlay);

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
