// Shared set-up of the screen tests: the real toolkit (offscreen), a main window of a known client
// size with the screen buffers made and ready, the test clock, and a record of the calls into
// parts not built yet with scripted answers.
#pragma once

#include "app/program_startup.h"
#include "editor/editor_handlers.h"
#include "engine/turn_state.h"
#include "fonts/font_table.h"
#include "fonts/game_font.h"
#include "graphics/map_zoom.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "model/program_state.h"
#include "model/stand_in_calls.h"
#include "panels/map_panel_manager.h"
#include "platform/draw_context.h"
#include "platform/input_state.h"
#include "platform/main_window.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "platform/platform_app.h"
#include "platform/surface.h"
#include "platform/timers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

class ScreenTest : public ::testing::Test {
protected:
    static constexpr platform::WindowSize kClient{400, 300};

    void SetUp() override
    {
        platform::ensureToolkit();
        platform::setTestClock(true);
        // The map view writes the status lines and reaches the panels, dialogs and editors through
        // the hooks the program registers at start-up.
        registerShellHooks();
        registerMapViewHooks();
        registerEditorHandlers();
        platform::clearMessageQueue();
        platform::resetInputState();
        programState = kStatePlay;
        turnState.automatedRunTarget = kRunNone;
        setStandInObserver([this](std::string_view name) -> std::optional<int> {
            calls.emplace_back(name);
            if (const auto action = actions.find(std::string(name)); action != actions.end())
                action->second();
            if (const auto answer = answers.find(std::string(name)); answer != answers.end())
                return answer->second;
            return std::nullopt;
        });
        platform::MainWindowOptions options;
        options.title = "screen test";
        options.clientSize = kClient;
        options.proc = windowProc();
        mainWindow = platform::createMainWindow(options);
        backBufferSize = kMinimumBackBufferSize;
        ASSERT_TRUE(createScreenBuffers());
        screenSize = LayoutSize{kClient.width, kClient.height};
        computeMapOnlyLayout();
        screenReady = 1;
        screenDirty = 0;
        mapDrawNesting = 0;
        platform::clearMessageQueue();
        calls.clear();
    }

    void TearDown() override
    {
        setStandInObserver(nullptr);
        // The shell's events open the map-side panels; the next test starts without them.
        closeMapPanels();
        // Dialogs and status lines measure texts while a game is in play: the fonts' caches go
        // back to how the program starts.
        for (const FontEntry& entry : FontTable)
            entry.gameFont->clearTextCache();
        releaseScreenBuffers();
        platform::destroyWindow(mainWindow);
        mainWindow = platform::WindowHandle::none;
        platform::clearMessageQueue();
        platform::setTestClock(false);
        programState = kStateEntryScreen;
        screenReady = 0;
        screenDirty = 0;
        mapDrawNesting = 0;
        screenSize = {};
        setZoomFactor(1.0f);
        platform::clearMessageQueue();
    }

    // The window's procedure; the app tests give it the real one.
    virtual platform::WindowProc windowProc() { return nullptr; }

    static platform::Surface& surfaceOf(DrawContext* dc) { return *dc->target(); }

    // A whole buffer in one colour; the composition buffer when none is named.
    static void fill(DrawContext* dc, platform::ColorRef c)
    {
        platform::Surface& s = surfaceOf(dc);
        dc->fillRect(platform::Rect::fromSize(0, 0, s.width(), s.height()), c);
    }
    static void fill(platform::ColorRef c) { fill(screenBufferDc, c); }

    static platform::Pixel opaque(platform::ColorRef c)
    {
        return platform::pixelForFormat(c, platform::SurfaceFormat::Argb32);
    }

    static platform::Pixel windowPixel(int x, int y)
    {
        const platform::WindowPixels w = platform::windowPixels(mainWindow);
        return reinterpret_cast<const platform::Pixel*>(reinterpret_cast<const char*>(w.pixels) +
                                                        static_cast<std::ptrdiff_t>(y) * w.strideBytes)[x];
    }

    static bool pending(std::uint32_t message)
    {
        platform::Message m;
        return platform::peekMessage(m, mainWindow, message, message, platform::PM_NOREMOVE);
    }

    bool called(const std::string& name) const
    {
        return std::find(calls.begin(), calls.end(), name) != calls.end();
    }

    // The recorded calls, keeping only the names given, in their order.
    std::vector<std::string> callsAmong(const std::vector<std::string>& names) const
    {
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (std::find(names.begin(), names.end(), c) != names.end())
                out.push_back(c);
        return out;
    }

    std::vector<std::string> calls;
    std::map<std::string, int> answers;
    std::map<std::string, std::function<void()>> actions;
};
