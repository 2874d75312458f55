// Shared start of the screen benchmarks: a main window of a frame's size with its buffers, laid
// out for the map alone, in play; the floor they are measured against is in frame_floor.h.
#pragma once

#include "app/program_startup.h"
#include "editor/editor_handlers.h"
#include "model/program_state.h"
#include "graphics/presentation.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "model/stand_in_calls.h"
#include "platform/main_window.h"
#include "platform/message_queue.h"
#include "platform/platform_app.h"
#include "platform/timers.h"
#include "fonts/fonts_ini.h"
#include "fonts/font_table.h"
#include "ui/dialog_stack.h"

#include "support/frame_floor.h"

#include <cstdlib>

// `proc` handles the window's messages (none: the default handling).
inline void openBenchScreen(int width, int height, platform::WindowProc proc = {})
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::ensureToolkit();
    platform::MainWindowOptions options;
    options.title = "bench";
    options.clientSize = platform::WindowSize{width, height};
    options.proc = proc;
    mainWindow = platform::createMainWindow(options);
    chooseBackBufferSize(width, height, [](int, int) { return true; });
    createScreenBuffers();
    screenSize = LayoutSize{width, height};
    computeMapOnlyLayout();
    programState = kStatePlay;
    screenReady = 1;
    // Parts not built yet stay out of the measurement with their log lines.
    setStandInObserver([](std::string_view) { return std::nullopt; });
    // The lower layers reach the panels, dialogs and editors through the hooks the program
    // registers at start-up.
    registerShellHooks();
    registerMapViewHooks();
    registerEditorHandlers();
}

// The same screen with the window's messages handed to the dialog stack first, the fonts loaded
// and the test clock on: the start of the dialog benchmarks.
inline void openDialogBenchScreen(int width, int height)
{
    openBenchScreen(width, height, [](platform::WindowHandle w, std::uint32_t m, std::uintptr_t wp, std::intptr_t lp) {
        if (filterDialogMessage(w, m, wp, lp))
            return std::intptr_t{0};
        return platform::defWindowProc(w, m, wp, lp);
    });
    setFontsIniFolder({});
    loadFontSettings();
    platform::setTestClock(true);
}

// The end of a step as the window's message loop sees it: a present the step asked for is shown
// (the screen composed and copied to the window), then the other messages are dropped.
inline void showPostedFrame()
{
    copyScreenToWindow(false);
    platform::clearMessageQueue();
}
