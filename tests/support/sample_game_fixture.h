// The running program over the sample scenario, as the tests that play it from the window share
// it: the real main window procedure and window host, the program's prompts, its core hooks and
// its scenario picture set-up; the game started as "--play" starts it.
#pragma once

#include "app/command_fixture.h"
#include "support/window_client_size.h"

#include "app/command_handlers.h"
#include "app/dialog_prompts.h"
#include "app/program_startup.h"
#include "app/window_host.h"
#include "graphics/bitmap_sets.h"
#include "graphics/screen_layout.h"
#include "base/game_host.h"
#include "model/player_prompts.h"
#include "platform/main_window.h"
#include "platform/message_queue.h"
#include "ui/base_dialog.h"
#include "ui/dialog_services.h"
#include "ui/tooltip_services.h"

#include <filesystem>
#include <memory>
#include <string>

#if defined(ZARVONNE_SCENARIOS_DIR)

// The program's window host, except that the situation briefing and the news of a side start,
// which wait until the player closes them, are only counted unless a test opens and answers them.
class SampleGameHost : public WindowHost {
public:
    int showGameDialog(GameDialog dialog, int argument) override
    {
        if (!sideStartDialogs && (dialog == GameDialog::SituationBriefing || dialog == GameDialog::News)) {
            ++sideStartDialogsSkipped;
            return 0;
        }
        return WindowHost::showGameDialog(dialog, argument);
    }

    bool sideStartDialogs = false;
    int sideStartDialogsSkipped = 0;
};

class SampleGameTest : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        closeAllDialogs();  // what earlier tests of the process may have left
        // No dialog opens where an earlier test's window remembered it.
        savedDialogGeometry.reset();
        host.skipAnimations = true;
        setGameHost(&host);
        prompts = std::make_unique<DialogPrompts>(mainWindow);
        setPlayerPrompts(prompts.get());
        registerCoreHooks();
        registerPanelHooks();
        // As the program's start-up does: a scenario read sets up its pictures.
        installScenarioGraphicsSetup();
        programState = kStateEntryScreen;
    }
    void TearDown() override
    {
        closeAllDialogs();
        // The tooltip's window goes before the application does.
        destroyTooltipWindow();
        setPlayerPrompts(nullptr);
        setGameHost(nullptr);
        CommandTest::TearDown();
    }

    static std::string sampleScenario() { return std::string(ZARVONNE_SCENARIOS_DIR) + "/Verrin Crossing.sce"; }

    // Started with "--play": nothing opens before the window is up, then Go To Game plays it.
    // Call through ASSERT_NO_FATAL_FAILURE.
    void playSampleScenario()
    {
        const std::string sample = sampleScenario();
        ASSERT_TRUE(std::filesystem::exists(sample));
        EXPECT_FALSE(openCommandLineFile(std::string("--play \"").append(sample).append("\"")));
        EXPECT_EQ(programState, kStateEntryScreen);
        ASSERT_TRUE(startCommandLineGame());
        ASSERT_EQ(programState, kStatePlay);
    }

    // The window's client area at a size players use, and the map-only layout over it.
    void useClientSize(platform::WindowSize size)
    {
        ASSERT_NO_FATAL_FAILURE(resizeMainWindowClient(size));
        platform::clearMessageQueue();
        screenSize = LayoutSize{size.width, size.height};
        computeMapOnlyLayout();
    }

    SampleGameHost host;
    std::unique_ptr<DialogPrompts> prompts;
};

#endif
