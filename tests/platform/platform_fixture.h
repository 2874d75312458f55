// Shared set-up of the platform tests: the real toolkit (offscreen), an empty queue, the test clock.
#pragma once

#include "platform/input_state.h"
#include "platform/main_window.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "platform/platform_app.h"
#include "platform/timers.h"
#include "platform/window_widgets.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace platform::testing {

// A layer test: toolkit started, queue and input state cleared, test clock on. windowWithProc
// makes a main window whose procedure records every message it receives.
class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureToolkit();
        setTestClock(true);
        clearMessageQueue();
        resetInputState();
    }

    void TearDown() override
    {
        for (WindowHandle w : windows_) {
            // The test's procedures capture its locals, which are gone by now.
            if (internal::WindowRecord* record = internal::findWindow(w))
                record->proc = nullptr;
            destroyWindow(w);
        }
        clearMessageQueue();
        setTestClock(false);
    }

    WindowHandle makeWindow(WindowProc proc = nullptr)
    {
        MainWindowOptions options;
        options.title = "test";
        options.clientSize = WindowSize{320, 240};
        options.proc = std::move(proc);
        const WindowHandle w = createMainWindow(options);
        windows_.push_back(w);
        return w;
    }

    // The widget that receives the window's mouse and keyboard events.
    static QWidget* clientWidget(WindowHandle window)
    {
        internal::WindowRecord* record = internal::findWindow(window);
        return record != nullptr ? record->client : nullptr;
    }

    // Takes every waiting message (without waiting), translating key presses as the loop does.
    static std::vector<Message> drain(bool translate = true)
    {
        std::vector<Message> out;
        Message m;
        while (out.size() < 10000 && peekMessage(m, WindowHandle::none, 0, 0, PM_REMOVE)) {
            out.push_back(m);
            if (translate)
                translateMessage(m);
            if (m.message == WM_PAINT)
                validateWindow(m.window);  // as its dispatch would
        }
        return out;
    }

private:
    std::vector<WindowHandle> windows_;
};

// Message numbers of a list, for compact expectations.
inline std::vector<std::uint32_t> numbersOf(const std::vector<Message>& messages)
{
    std::vector<std::uint32_t> out;
    for (const Message& m : messages)
        out.push_back(m.message);
    return out;
}

}  // namespace platform::testing
