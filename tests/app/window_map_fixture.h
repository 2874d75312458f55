// The map in the real main window for the input tests: the window procedure, a map larger than
// the view, and scripted mouse and key input sent to the window.
#pragma once

#include "app/main_window_proc.h"
#include "app/program_startup.h"
#include "mapview/map_view_fixture.h"
#include "platform/virtual_keys.h"

class WindowMapTest : public MapViewTest {
protected:
    platform::WindowProc windowProc() override { return mainWindowProc; }

    void SetUp() override
    {
        MapViewTest::SetUp();
        registerPanelHooks();
        builder = std::make_unique<zarvonne::test::ScenarioBuilder>(59, 59);
        builder->equipScenario().spotAll(0xFF);
        startingUp = false;
        cursorShown = true;
        useView(0);
        centerMapOn(30, 30);
        platform::clearMessageQueue();
        calls.clear();
    }
    void TearDown() override
    {
        holdCtrl(false);
        startingUp = true;
        nestedLoopActive = false;
        mapDragActive = false;
        platform::releaseCapture();
        MapViewTest::TearDown();
    }

    static std::intptr_t send(std::uint32_t message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0)
    {
        return platform::sendMessage(mainWindow, message, wParam, lParam);
    }
    static std::intptr_t at(LayoutPoint p) { return platform::makeLParam(p.x, p.y); }
    // The mouse over a point, then a button message there.
    static void mouse(std::uint32_t message, LayoutPoint p)
    {
        send(platform::WM_MOUSEMOVE, 0, at(p));
        send(message, 0, at(p));
    }
    static void moveTo(LayoutPoint p) { send(platform::WM_MOUSEMOVE, 0, at(p)); }
    // Ctrl as the last input taken from the queue says it is.
    static void holdCtrl(bool down)
    {
        platform::clearMessageQueue();
        platform::appendScriptedInput({mainWindow, down ? platform::WM_KEYDOWN : platform::WM_KEYUP,
                                       static_cast<std::uintptr_t>(platform::VK_CONTROL), 0});
        platform::Message m;
        platform::peekMessage(m, platform::WindowHandle::none, 0, 0, platform::PM_REMOVE);
    }
};
