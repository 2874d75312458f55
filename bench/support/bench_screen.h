// Shared start of the screen benchmarks: a main window of a frame's size with its buffers, laid
// out for the map alone, in play; the floor they are measured against is in frame_floor.h.
#pragma once

#include "model/program_state.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "model/stand_in_calls.h"
#include "platform/main_window.h"
#include "platform/platform_app.h"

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
}
